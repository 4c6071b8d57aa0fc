#pragma once
// Records a portal CFDI the clerk completed as a single-window supplier
// document: the supplier's header row for the branch and unit, and the
// document selected ("S"), pending ("C"), without contra-recibo, dated the
// server's day. Capturing the same CFDI again replaces its amounts and
// keeps its contra-recibo, ZAVOD and bank data. A CFDI is recorded for one
// document only (the database holds its UUID, blanks and letter case aside,
// on one row at most): a number or a CFDI another session recorded, even
// meanwhile, for another document is not overwritten and the text returned
// says so, naming the document. A database busy with another session's
// write is waited for (the data layer's lock wait); when the wait is given
// up, or the database does not take the write or its commit, the text says
// that nothing was recorded. Empty when the document was recorded. Inside a
// caller's unit of work the rows go in with it.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

namespace PCAPFOLIOCFD_MOD {

struct Document {
    short branch = 0;
    short unit = 0;
    QString rfc;
    QString uuid;
    QString number;
    QString concepto;
    short type = 0;
    int area = 0;
    qv::Currency total, subtotal, vat, ieps, retainedVat, retainedIsr, tua, vatRate, otherRetentions, yr;
    short deposit = 0;
    qv::Currency depositAmount;
    QString user;
    qv::Date due;
    short workingDays = 0;
    short nextFriday = 0;
    short company = 0;
};

// The contra-recibo type of a branch: 4 for branches 20 to 39, else 0.
[[nodiscard]] short ContraReciboType(short branch);

[[nodiscard]] QString Execute(const Document& d);

} // namespace PCAPFOLIOCFD_MOD
