#pragma once
// The sending of resources to a branch that pays a maize supplier's lines
// there: the supplier's open lines of payment type 3 are marked sent
// ("E", the folio and the destination branch and unit), the sending is
// stored as one row of ZEP.BKVUNICATMP, everything is committed, then the
// transfer request letter to the bank coordination goes to the viewer. A
// line whose mark the write did not leave stays out, named to the clerk; a
// sending left with no line is not made (no row, no letter), told; a mark the
// database refuses undoes the whole run, told.
// The lines of a contra-recibo another path holds for payment (discounted,
// offered, paid, in another request) stay out with it, named to the clerk
// (single_window::MaizeContraRecibos).

#include "runtime/core/Currency.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace PMAENVMAIZSUC_MOD {

struct Sending {
    short branch = 0;       // destination
    short unit = 0;
    short fromBranch = 0;   // the office that sends and pays the transfer
    short fromUnit = 0;
    QString supplierRfc;
    short bank = 0;         // the destination account's bank number
    QString account;
    qv::Currency callerTotal;   // zero: nothing is sent
};

// What a run stored.
struct Result {
    bool stored = false;
    std::int32_t supplier = 0;
    qv::Currency total;
    QString documents;   // "A1,B7"
    short lastType = 0;
};

// Asks the folio ("No. de Folio: "), then sends. A cancelled question
// writes nothing. `contract` comes back as the contract of the last line sent.
// True when the sending was stored (what was not is told).
[[nodiscard]] bool Execute(const Sending& s, QString& contract);

// The run for a folio already given. A folio stored before for the
// destination branch and unit is refused with "Ya existe el registro" before
// any line is marked; a caller's total of zero sends nothing.
[[nodiscard]] Result Send(const Sending& s, std::int32_t folio, QString& contract);

// The texts of the letter's request paragraph for a destination.
QString RequestParagraph(const QString& account, const QString& branchName, const QString& unitName);

} // namespace PMAENVMAIZSUC_MOD
