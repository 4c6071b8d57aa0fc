#include "common/lookups/BranchUnitNames.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;

namespace qv::lookups {

std::optional<QString> ReadBranchName(short branch, NameSource source, const NameStatement& statement)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, statement.cursor, statement.object,
                                source == NameSource::View
                                    ? QStringLiteral("SELECT SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ?")
                                    : QStringLiteral("SELECT SucDesc FROM ZEP.BCSUCURSALES WHERE SucCve = ?"));
    c.SetShort(1, branch);
    std::optional<QString> name;
    if (c.FetchFirst() == 0)
        name = c.GetText(1);
    c.SetClosable();
    return name;
}

std::optional<QString> ReadUnitName(short branch, short unit, NameSource source, const NameStatement& statement)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, statement.cursor, statement.object,
        source == NameSource::View
            ? QStringLiteral("SELECT UopRazon FROM ZEP.VW_UO_VOSK WHERE SucCve = ? AND UopCve = ?")
            : QStringLiteral("SELECT UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ?"));
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    std::optional<QString> name;
    if (c.FetchFirst() == 0)
        name = c.GetText(1);
    c.SetClosable();
    return name;
}

} // namespace qv::lookups

namespace PBUSCANOMSUC_MOD {

void Execute(short branch, QString& name, qv::lookups::NameForm form) {
    using namespace qv::lookups;
    const QString object = QStringLiteral("PBUSCANOMSUC");
    if (form == NameForm::Whole) {
        if (const auto n = ReadBranchName(branch, NameSource::View, {QStringLiteral("P05772"), object}))
            name = qv::RTrim(*n);
        return;
    }
    if (const auto n = ReadBranchName(branch, NameSource::Catalog, {QStringLiteral("P00081"), object})) {
        const QString desc = qv::RTrim(n->left(60));
        name = branch == 1 ? desc.left(20) : desc.mid(26, 14);
    }
}

} // namespace PBUSCANOMSUC_MOD

namespace PBUSCANOMUOP_MOD {

void Execute(short branch, short unit, QString& name, qv::lookups::NameForm form) {
    using namespace qv::lookups;
    const QString object = QStringLiteral("PBUSCANOMUOP");
    if (form == NameForm::Whole) {
        if (const auto n = ReadUnitName(branch, unit, NameSource::View, {QStringLiteral("P05782"), object}))
            name = qv::RTrim(*n);
        return;
    }
    if (const auto n = ReadUnitName(branch, unit, NameSource::Catalog, {QStringLiteral("P00082"), object})) {
        const QString razon = qv::RTrim(n->left(50));
        if (branch == 1) name = razon.left(18);
        else if (branch > 1) name = razon.mid(5, 15);
    }
}

} // namespace PBUSCANOMUOP_MOD
