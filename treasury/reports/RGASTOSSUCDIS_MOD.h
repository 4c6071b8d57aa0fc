#pragma once
// The expense request form: for a year, a weekly period and an authorising
// area the branches' request lines, each item's amount under the weekday of
// its payment-request date and again under "Total por Semana".
//
// The branch's form: one branch and unit, listed by request folio, closed by
// the period total and the signatures of the area, the treasury and the
// branch manager.

#include <QString>

namespace RGASTOSSUCDIS_MOD {
void Execute(short branch, short unit);
}

// Head office's form: the branches a central office serves (40 to 59 for
// branch 1, 20 to 39 for branch 20) by branch and unit, with unit and branch
// totals and the period total of the branch totals in whole pesos. The user's
// account is printed in the page header.
namespace RGASTOSSUCCONSDIS_MOD {
void Execute(short branch, const QString& user);
}
