#pragma once
// The delivery-note history of the validation panel (mode 24): the lines of
// ZEP.CARGA1 moved within the date range and not paid by its end (no payment
// date, or one after the range), for the supplier, branch and unit ranges,
// in the order supplier, branch, unit, warehouse, note. The viewer report and
// the spreadsheet walk the same lines with the same groups and sums; each
// draws its own bands through the hooks.
//
//     class Listing : public HistoryWalk { ...hooks... };
//     Listing(...).Walk(filter, "RVH", "R01632");
//
// A group closes whenever any of its keys changes: the warehouse total also
// closes with the unit and the supplier, the unit total with the branch and
// the supplier.

#include "payables/reports/delivery_note_validation/DeliveryNoteLines.h"

namespace payables::reports {

// The cost, IEPS, VAT and net amount of a group, and its line count.
struct LineSums {
    qv::Currency amount, vat, ieps, net;
    int count = 0;
    void add(const DeliveryNoteLine& l)
    {
        amount += l.amount;
        vat += l.vat;
        ieps += l.ieps;
        net += l.net();
        ++count;
    }
};

// The group a total closes, as its last line left it.
struct HistoryGroup {
    std::int32_t supplier = 0;
    short branch = 0, unit = 0;
    QString warehouse, warehouseName, unitName;
    QString supplierName;   // of the supplier heading printed last
};

// True when the line belongs to the history of the filter's date range.
bool InHistory(const DeliveryNoteFilter& f, const DeliveryNoteLine& l);

// The description of a document type in the history.
QString HistoryTypeText(short code);

class HistoryWalk {
public:
    virtual ~HistoryWalk() = default;
    // Mode 24 only: reads the lines and calls the hooks, then closes the
    // warehouse, unit, supplier and report totals. Other modes read nothing.
    void Walk(const DeliveryNoteFilter& f, const QString& object, const QString& cursor);

protected:
    virtual void SupplierHeading(const DeliveryNoteLine&) {}
    virtual void Detail(const DeliveryNoteLine& l) = 0;
    virtual void WarehouseTotal(const HistoryGroup& g, const LineSums& s) = 0;
    virtual void UnitTotal(const HistoryGroup& g, const LineSums& s) = 0;
    virtual void SupplierTotal(const HistoryGroup& g, const LineSums& s) = 0;
    virtual void ReportTotal(const LineSums& s) = 0;

private:
    void line(const DeliveryNoteLine& l);

    HistoryGroup group_;
    LineSums warehouse_, unit_, supplier_, report_;
    bool headed_ = false;
};

} // namespace payables::reports
