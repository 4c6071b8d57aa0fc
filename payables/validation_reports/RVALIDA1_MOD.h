#pragma once
// "01 Validación de Contrarecibos" on the viewer: the contra-recibos of
// report types 1 and 3 to 7 (ValidatedContraRecibos), one line each with its
// unit, eight amounts, seven dates and three ZAVOD folios, a count and the
// sums per supplier and for the report, under a landscape page heading with
// the request's titles, the bank's name and "Página: n de {{Pages}}".
//
//     RVALIDA1_MOD::Execute(request);   // the viewer stays open

#include "payables/validation_reports/ValidationRequest.h"

namespace RVALIDA1_MOD {
void Execute(const payables::validation::ValidationRequest& request);
}
