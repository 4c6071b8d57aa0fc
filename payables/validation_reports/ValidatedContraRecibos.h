#pragma once
// The contra-recibos of ZEP.CORE1 (with their supplier in ZEP.PROV) that a
// validation request selects for report types 1 (supplier due date),
// 3 (NAFIN due date), 4 (bank payment), 5 (publication), 6 (discount) and
// 7 (reference folio), ordered by supplier number; the unit name of a line
// in ZEP.BCUOPERATIVAS.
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
};

// The eight amounts of a line, summed per supplier and per report.
struct ValidationSums {
    int count = 0;
    qv::Currency amounts[8];
    void Add(const ValidatedContraRecibo& c);
};

// True when the line meets the request's conditions for its report type.
bool Accepts(const ValidationRequest& r, const ValidatedContraRecibo& c);

// Hands every accepted line to `take`; a report type outside 1 and 3 to 7
// selects nothing. `cursor` is the base name of the statements.
void ReadValidatedContraRecibos(const ValidationRequest& r, const QString& object, const QString& cursor,
                                const std::function<void(const ValidatedContraRecibo&)>& take);

// The name of the unit of a line: characters 6 to 20 of its UopRazon; ""
// when the unit has no row (never the name of the line before).
QString ValidationUnitName(const QString& object, const QString& cursor, short branch, short unit);

} // namespace payables::validation
