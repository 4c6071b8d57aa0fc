#pragma once
// The bank sending list "Envío a Bancos" ("Relación de Importes a Radicar
// para cubrir Gastos Locales en Sucursales") of one transfer for payment:
// the lines that transfer handed over, one row per branch and unit with the
// amount to send on each weekday (Monday to Friday) of the request's
// payment-request date, a row per branch, the totals of the period and the
// signatories of the head office's treasury ("ELABORÓ", "Vo. Bo.", "ENVÍO
// RECURSOS"). It goes to the viewer. Having laid the list out it clears the
// pending marks of exactly those lines (and of their requests once no line of
// theirs is pending), read locked and written together, so each handed-over
// line is listed once and no line is cleared unprinted. The list is shown
// whatever the clearing met: the lines are handed over already and this is
// their list; a clearing another program holds rows of clears nothing, and
// the outcome names those rows.

#include "treasury/request_rows/PrintMarks.h"
#include "treasury/request_rows/RequestLine.h"

#include <QList>

namespace PENVBANDIS_MOD {

struct Result {
    bool printed = false;                    // the list reached the viewer
    treasury::print_marks::Outcome marks;    // the clearing's (status 0 unless it failed)
};

// branch, unit: whose treasury signatories sign the list. Not printed with
// the marks' status 0: the output could not be opened (nothing read or
// cleared).
[[nodiscard]] Result Execute(short branch, short unit, const QList<treasury::RequestLine>& lines);

} // namespace PENVBANDIS_MOD
