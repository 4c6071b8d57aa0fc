#pragma once
// The adjustment lines of a date range, branch, unit and concept range with
// the contra-recibos that carry them: the selection of the report of
// adjustments applied at central office, on the viewer and as a spreadsheet.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace payables::payments {

// What the panel "Reporte de ajustes aplicados en Oficina Central" asks.
struct AdjustmentsRequest {
    short SucIni = 1, SucFin = 99, UopIni = 1, UopFin = 5;
    qv::Date Fein, Fefi;
    short ConIni = 1, ConFin = 99;
    QString ArchivoXls;   // spreadsheet file name, no folder
};

// A contra-recibo that carries a line's adjustment.
struct CarryingContraRecibo {
    std::int32_t provnum = 0;
    QString provider;
    qv::Date due, paid;
    QString issuingUnit;   // the unit that issued it; "" when it has no row
    std::int32_t zavod = 0;
};

struct AdjustmentLine {
    std::int32_t folio = 0, contraRecibo = 0, item = 0;
    qv::Currency amount, vat;
    QString unitName;   // "" when the unit has no row
    QString conceptName;   // "" when the concept has no row
    QList<CarryingContraRecibo> carriers;   // in order; none for a line no contra-recibo carries
};

// Every line in the ranges, by year, folio and line; `cursor` and `object`
// name the statement.
void ForEachAdjustment(const AdjustmentsRequest& r, const QString& cursor, const QString& object,
                       const std::function<void(const AdjustmentLine&)>& each);

} // namespace payables::payments
