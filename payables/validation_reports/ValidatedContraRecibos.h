#pragma once
// The contra-recibos of ZEP.CORE1 (with their supplier in ZEP.PROV and the
// name of their unit in ZEP.BCUOPERATIVAS) that a validation request selects
// for report types 1 (supplier due date), 3 (NAFIN due date), 4 (bank
// payment), 5 (publication), 6 (discount) and 7 (reference folio), or, for
// the relation of adjustments (type 8), those that carry an adjustment with
// the concept of its last line; ordered by supplier number.
//
//     ReadValidatedContraRecibos(request, "RVALIDA1", "R01583",
//                                [&](const ValidatedContraRecibo& c) { ... });
//
// Each combination of the request's filters (type, DAZ flow or not, one bank
// or all, one resource or all) has its own statement; every value is bound.
// Every fetched line is checked again against the request (Accepts).

#include "payables/validation_reports/ValidationRequest.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace payables::validation {

struct ValidatedContraRecibo {
    short anio = 0, provcls = 0, corebanco = 0, corerecurso = 0, coreflujo = 0;
    QString coreiden, corestat;
    short emprempr = 0, emprsuc = 0;
    qv::Currency coreimpc, coreiva, coreieps, coreimpa, coreimpaiva, coreimpbon, coreivabon, coreimtot;
    QString provnom;
    std::int32_t coreprefcegap = 0, corecegappaga = 0, corecegap = 0;
    qv::Date corefpago, corepublicado, corevennafin, coredescontado, corefpagobco, corefeve, corefrxs;
    std::int32_t corefolio = 0;
    short periodo = 0;
    std::int32_t corenume = 0, provnum = 0;
    qv::Currency coreidnafin;   // a number of up to 15 digits, whole
    std::int32_t coreajufolio = 0;
    QString unitName;   // characters 6 to 20 of the unit's UopRazon; "" without its row
    QString conceptName;    // type 8: the description of the concept of the adjustment's last line
};

// The eight amounts of a line, summed per supplier and per report.
struct ValidationSums {
    int count = 0;
    qv::Currency amounts[8];
    void Add(const ValidatedContraRecibo& c);
};

// Which reports the selection serves: the dated ones (types 1 and 3 to 7)
// or the relation of adjustments (type 8).
enum class ValidationSelection { Dated, Adjustments };

// True when the line meets the request's conditions for its report type.
[[nodiscard]] bool Accepts(const ValidationRequest& r, const ValidatedContraRecibo& c,
             ValidationSelection kind = ValidationSelection::Dated);

// Hands every accepted line to `take`; a report type the kind does not
// serve selects nothing. `cursor` is the base name of the statements.
void ReadValidatedContraRecibos(const ValidationRequest& r, const QString& object, const QString& cursor,
                                const std::function<void(const ValidatedContraRecibo&)>& take,
                                ValidationSelection kind = ValidationSelection::Dated);

} // namespace payables::validation
