#pragma once
// The display names of a branch and of an operative unit. The payables
// screens show a short form, the part of the catalog's long description that
// names the place; the treasury shows the whole name from the organisation's
// views. A branch or unit that does not exist leaves the name as it was.

#include <QString>

#include <optional>

namespace qv::lookups {
enum class NameForm {
    Short,   // payables: part of the description (ZEP.BCSUCURSALES, ZEP.BCUOPERATIVAS)
    Whole,   // treasury: the whole name, trailing blanks removed (ZEP.VW_SUCURSAL_VOSK, ZEP.VW_UO_VOSK)
};

// Where a name is read: the organisation's catalogs of branches and units
// (ZEP.BCSUCURSALES, ZEP.BCUOPERATIVAS) or its views (ZEP.VW_SUCURSAL_VOSK,
// ZEP.VW_UO_VOSK).
enum class NameSource { Catalog, View };

// The caller's names for the statement: its cursor and its object.
struct NameStatement {
    QString cursor;
    QString object;
};

// The branch's description (SucDesc) or the unit's name (UopRazon) as stored,
// blanks kept, on the default connection; nothing when there is no such
// branch or unit. Every screen, print and procedure that shows a branch's or
// unit's name reads it here and cuts or trims it as it shows it.
std::optional<QString> ReadBranchName(short branch, NameSource source, const NameStatement& statement);
std::optional<QString> ReadUnitName(short branch, short unit, NameSource source, const NameStatement& statement);
} // namespace qv::lookups

namespace PBUSCANOMSUC_MOD {
// Short: characters 1 to 20 of the description for branch 1 (the central
// office), the 14 from position 27 for any other.
void Execute(short branch, QString& name, qv::lookups::NameForm form = qv::lookups::NameForm::Short);
} // namespace PBUSCANOMSUC_MOD

namespace PBUSCANOMUOP_MOD {
// Short: characters 1 to 18 of the name for branch 1, the 15 from position 6
// for a branch above 1; a branch below 1 leaves the name as it was.
void Execute(short branch, short unit, QString& name, qv::lookups::NameForm form = qv::lookups::NameForm::Short);
} // namespace PBUSCANOMUOP_MOD
