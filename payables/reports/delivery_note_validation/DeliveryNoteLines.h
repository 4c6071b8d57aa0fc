#pragma once
// The delivery-note lines of ZEP.CARGA1 that the validation reports list: the
// values the validation panel forms (the same for every report of the panel),
// the statement that selects the lines of class-1 suppliers within them, and
// the re-check of every fetched line against the same values.
//
//     DeliveryNoteFilter f = ...;                       // from WCPVALIDARNE
//     ReadDeliveryNoteLines(f, LineOrder::Supplier, "RVALIDA3", "R01602",
//                           [&](const DeliveryNoteLine& l) { ... });
//
// The branch scope of the panel is the report panels' own (ApplyBranchScope).

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace payables::reports {

// The report values of the validation panel, in the panel's order.
struct DeliveryNoteFilter {
    short id = 0;                 // 21 by supplier, 22 by branch, 23 by warehouse, 24 history
    qv::Date fecha;               // report date
    QString sucnom1, sucnom2, uopnom;
    QString titfecha;
    QString tipago1, tipago2, titpago;
    QString titmerc;
    std::int32_t prov1 = 0, prov2 = 0;
    short suc1 = 0, suc2 = 0, uop1 = 0, uop2 = 0;
    QString estatus1, estatus2, estatus3, titestatus;
    std::int32_t crecib1 = 0, crecib2 = 0;
    short rubro1 = 0, rubro2 = 0;
    QString titlinea;
    qv::Date fein, fefi;
    short tiporne1 = 0, tiporne2 = 0;
    short fechade = 0;            // 2 delivery date, 3 payment date
};

// "Todos los Proveedores": every supplier number.
inline constexpr std::int32_t kLastSupplier = 999999;

struct DeliveryNoteLine {
    short rubro = 0, provcls = 0, tiporne = 0, branch = 0, unit = 0;
    QString tipago, status, supplierName, warehouseName, unitName, warehouse, invoice, order;
    std::int32_t supplier = 0, supplyOrder = 0, crecib = 0, note = 0;
    qv::Date paid, delivered, due;
    qv::Currency amount, vat, ieps, isr;
    qv::Currency net() const { return amount + isr + ieps + vat; }
};

enum class LineOrder {
    Supplier,        // supplier, branch, unit, warehouse, note
    Branch,          // branch, unit, supplier, warehouse, note
    Warehouse,       // warehouse, branch, unit (the names of warehouse only)
    BranchWarehouse, // branch, unit, warehouse, supplier, note
};

// True when the line satisfies the filter (the statement's own condition,
// evaluated once more on the line's values).
bool Accepts(const DeliveryNoteFilter& f, const DeliveryNoteLine& l);

// Runs the statement of the filter's date kind (delivery or payment date) and
// hands every accepted line to `take`, in the order asked. A date kind other
// than 2 and 3, or a mode other than 21 to 23, selects nothing. The cursor
// name is the base name; the payment-date statement adds "P".
void ReadDeliveryNoteLines(const DeliveryNoteFilter& f, LineOrder order, const QString& object,
                           const QString& cursor, const std::function<void(const DeliveryNoteLine&)>& take);

// The description of a document type as the reports print it; the codes 25,
// 26 and 66 are known only with `adjustments`.
QString DocumentTypeText(short code, bool adjustments);

} // namespace payables::reports
