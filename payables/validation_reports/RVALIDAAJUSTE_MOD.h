#pragma once
// "01 Validacíon de ajustes aplicados a contra recibos" on the viewer: the
// contra-recibos due within the request's range that carry an adjustment,
// one line each with its unit, five amounts, seven dates, the adjustment's
// folio and the description of the concept of its last line, a count and the
// sums per supplier and for the report.
//
//     RVALIDAAJUSTE_MOD::Execute(request);   // type 8; the viewer stays open

#include "payables/validation_reports/ValidationRequest.h"

namespace RVALIDAAJUSTE_MOD {
void Execute(const payables::validation::ValidationRequest& request);
}
