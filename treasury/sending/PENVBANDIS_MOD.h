#pragma once
// The bank sending list "Envío a Bancos" ("Relación de Importes a Radicar
// para cubrir Gastos Locales en Sucursales") of one transfer for payment:
// the lines that transfer handed over, one row per branch and unit with the
// amount to send on each weekday (Monday to Friday) of the request's
// payment-request date, a row per branch, the totals of the period and the
// signatories of the head office's treasury ("ELABORÓ", "Vo. Bo.", "ENVÍO
// RECURSOS"). It goes to the viewer. Having laid the list out it clears the
// pending marks of exactly those lines (and of their requests once no line of
// theirs is pending), so each handed-over line is listed once and no line is
// cleared unprinted.

#include "treasury/sending/RequestLine.h"

#include <QList>

namespace PENVBANDIS_MOD {

// branch, unit: whose treasury signatories sign the list. False when the
// output could not be opened (nothing read or cleared).
bool Execute(short branch, short unit, const QList<treasury::RequestLine>& lines);

} // namespace PENVBANDIS_MOD
