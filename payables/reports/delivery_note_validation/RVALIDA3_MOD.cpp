/*
 * Prints the validation listing of delivery notes in one of three groupings: by supplier (21), by
 * unit (22) or by warehouse (23). A run object opens the report, installs the page heading and has
 * the shared reader feed it one line at a time. Each line first closes the groups it ends and
 * opens new ones, then is added to the sums and printed. When the reader is done, the groups still
 * open and the grand total are printed. The sums and previous keys are not reset for a second
 * pass, so a run object serves for one report.
 */
#include "payables/reports/delivery_note_validation/RVALIDA3_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "payables/reports/delivery_note_validation/ReportPictures.h"
#include "runtime/report/ReportFrame.h"

#include <QTime>

using qv::Currency;
using namespace qv::report;
using payables::reports::DeliveryNoteFilter;
using payables::reports::DeliveryNoteLine;
using payables::reports::LineOrder;

using namespace payables::reports::pictures;

namespace {

const QString kN1 = QStringLiteral("#");

// add leaves count alone: the caller raises it only for the grand total and for the group whose
// total band prints a number of records.
struct Sums {
    Currency amount, vat, ieps, net;
    int count = 0;
    void add(const DeliveryNoteLine& l)
    {
        amount += l.amount;
        vat += l.vat;
        ieps += l.ieps;
        net += l.net();
    }
};

QString n(int v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }
QString day(const qv::Date& d) { return qvdtfun_mod::FormatDate(d, kDay); }

class ValidationRun {
public:
    // The time is taken once here, so that every page shows the same hour however long the report
    // runs.
    explicit ValidationRun(const DeliveryNoteFilter& f)
        : f_(f), run_(15, {.pageRule = PageRule::WholePage}),
          started_(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")))
    {
    }

    void Run()
    {
        run_.ResetFont();
        // When the report does not open, nothing is read and End is not called.
        if (!run_.OpenGraphic(QStringLiteral("SCR"), QStringLiteral("03 Validación de Remisiones"),
                              {.orientation = 1, .maximised = true}))
            return;
        // Set before the lines are read, as reading already prints bands.
        run_.SetHeading([this](ReportRun&) { return heading(); });
        // Any other mode opens and ends the report without lines or totals. A mode from 21 to 23
        // that finds no lines still prints its totals, with zero sums.
        if (f_.id >= 21 && f_.id <= 23) {
            const LineOrder order = f_.id == 21 ? LineOrder::Supplier
                                    : f_.id == 22 ? LineOrder::Branch
                                                  : LineOrder::Warehouse;
            // The ORDER BY differs by mode, so each of the three statements has its own cursor
            // name.
            const QString cursor = f_.id == 21 ? QStringLiteral("R01602")
                                   : f_.id == 22 ? QStringLiteral("R01603")
                                                 : QStringLiteral("R01604");
            payables::reports::ReadDeliveryNoteLines(f_, order, QStringLiteral("RVALIDA3"), cursor,
                                                     [this](const DeliveryNoteLine& l) { line(l); });
            closing();
        }
        run_.End();
    }

private:
    // A Font call applies to the Text calls after it, so moving a Text past a Font changes its
    // look. The result, 166, lies just below the outer frame, which ends at 160.
    int heading()
    {
        run_.Shade(11, 115, 755, 157, 255);
        run_.Shade(7, 112, 758, 160, 255);
        run_.Font(kArial, 7);
        run_.Text(f_.titfecha.toUpper(), 677, 66, 756, 77, 258);
        run_.Text(f_.titlinea.toUpper(), 677, 80, 756, 91, 258);
        run_.Font(kArial, 7, true);
        struct Caption {
            const char* text;
            int l, t, r, b;
        };
        static const Caption captions[] = {
            {"NOTA DE", 18, 123, 56, 133}, {"ENTRADA", 17, 138, 58, 148}, {"FACTURA", 89, 131, 130, 141},
            {"ORDEN", 148, 123, 181, 133}, {"SUMINISTRO", 136, 138, 193, 148}, {"PEDIDO", 198, 131, 233, 141},
            {"DESCRIPCION", 267, 131, 332, 141}, {"CONTRA", 353, 123, 390, 133}, {"RECIBO", 353, 138, 389, 148},
            {"<<< ====== FECHAS ===== >>>", 399, 123, 532, 133}, {"MOVTO.", 399, 138, 433, 148},
            {"VENC.", 451, 138, 479, 148}, {"PAGO", 503, 138, 526, 148}, {"IMPORTE", 548, 131, 588, 141},
            {"I V A", 612, 131, 631, 141}, {"IEPS", 660, 131, 680, 141}, {"NETO", 720, 131, 744, 141}};
        for (const Caption& c : captions)
            run_.Text(QString::fromLatin1(c.text), c.l, c.t, c.r, c.b, 256);
        run_.Font(kNarrow, 8);
        run_.Text(QStringLiteral("Fecha:"), 654, 5, 682, 19, 256);
        run_.Text(qvdtfun_mod::FormatDate(f_.fecha, QStringLiteral("dd/mm/yy")), 721, 5, 756, 19, 258);
        run_.Text(QStringLiteral("Hora:"), 654, 22, 675, 36, 256);
        run_.Text(started_, 693, 22, 756, 36, 258);
        run_.Text(QStringLiteral("Página:"), 654, 39, 684, 53, 256);
        run_.Text(n(run_.pages(), kN6), 727, 39, 756, 53, 258);
        run_.Font(kGaramond, 8, true);
        run_.Text(f_.uopnom.toUpper(), 17, 31, 266, 42, 256);
        run_.Font(kGaramond, 9, true);
        run_.Text(f_.sucnom2.toUpper(), 17, 9, 266, 21, 256);
        run_.Font(kGaramond, 10, true);
        run_.Text(f_.sucnom1.toUpper(), 258, 5, 507, 18, 257);
        run_.Font(kTimes, 8);
        run_.Text(f_.titestatus.toUpper(), 283, 41, 482, 54, 257);
        run_.Text(f_.titmerc.toUpper(), 343, 58, 422, 71, 257);
        run_.Text(f_.titpago.toUpper(), 343, 75, 422, 88, 257);
        run_.Font(kTimes, 8, true);
        run_.Text(QStringLiteral("AL"), 375, 93, 389, 105, 256);
        // The end date is drawn first but stands to the right of "AL" (from 407), and the start
        // date to its left (from 306), so the page reads start, AL, end.
        run_.Text(day(f_.fefi), 407, 93, 460, 105, 257);
        run_.Text(day(f_.fein), 306, 93, 359, 105, 257);
        run_.Text(QStringLiteral("MODULO DE CUENTAS POR PAGAR"), 286, 23, 479, 35, 256);
        return 166;
    }

    void line(const DeliveryNoteLine& l)
    {
        ++general_.count;
        // Must come before the sums are added: it prints and clears the groups that ended, and
        // this line already belongs to the new ones.
        breaks(l);
        general_.add(l);
        for (Sums* s : {&supplier_, &unit_, &warehouse_})
            s->add(l);
        // In each mode only the outermost group prints its number of records, so only that one is
        // counted.
        if (f_.id == 21)
            ++supplier_.count;
        else if (f_.id == 22)
            ++unit_.count;
        else
            ++warehouse_.count;
        detail(l);
    }

    // What changed since the last line; a group ends with any of its keys.
    void breaks(const DeliveryNoteLine& l)
    {
        // Key 0 or an empty warehouse stands for no previous line. Example in mode 21: supplier
        // 100, unit 1, warehouse A is followed by supplier 200 with the same branch, unit and
        // warehouse. Only the supplier flag is set, yet the warehouse, unit and supplier totals
        // must all print, which is why the tests below name it each time.
        const bool supplier = prevSupplier_ != 0 && l.supplier != prevSupplier_;
        const bool branch = prevBranch_ != 0 && l.branch != prevBranch_;
        const bool unit = (prevUnit_ != 0 && l.unit != prevUnit_) || branch;
        // A warehouse code can recur in another unit, so a new unit ends the warehouse too: A in
        // unit 1 followed by A in unit 2 makes two groups, also in mode 23.
        const bool warehouse = (!prevWarehouse_.isEmpty() && l.warehouse.trimmed() != prevWarehouse_) ||
                               (!prevWarehouse_.isEmpty() && unit);
        // Totals print from the innermost group outwards: warehouse, unit, supplier here, and
        // warehouse, supplier, unit in mode 22.
        if (f_.id == 21) {
            if (warehouse || supplier)
                warehouseTotal(25, 2, 7);
            if (supplier || unit)
                unitTotal21();
            if (supplier || !headed_) {
                // Before the first line the net is zero, so no total comes above the first
                // heading. The sums are cleared here and not in supplierTotal21, so that they
                // restart whether or not the total was printed.
                if (!supplier_.net.isZero())
                    supplierTotal21();
                supplier_ = {};
                run_.Band(22, [&](int y) {
                    run_.Font(kNarrow, 8, true);
                    run_.Text(n(l.supplier, kN4), 13, y, 42, y + 14, 258);
                    run_.Text(l.supplierName, 49, y, 248, y + 14, 256);
                });
                headed_ = true;
            }
        } else if (f_.id == 22) {
            if (warehouse || supplier || unit)
                warehouseTotal(25, 2, 7);
            if (supplier || unit)
                supplierTotal22();
            if (unit || !headed_) {
                if (!unit_.net.isZero())
                    unitTotal22();
                unit_ = {};
                // Puts the position past the last line of the page, so that the next unit's
                // heading starts a new page. The first unit needs no such step.
                if (headed_)
                    run_.setLine(run_.pageLines() + 1);
                run_.Band(26, [&](int y) {
                    run_.Font(kNarrow, 8, true);
                    run_.Text(n(l.unit, kN1), 18, y, 27, y + 14, 258);
                    run_.Text(l.unitName.toUpper(), 27, y, 106, y + 14, 256);
                });
                headed_ = true;
            }
        } else if (warehouse || !headed_) {
            if (headed_)
                warehouseTotal23();
            run_.Band(18, [&](int y) {
                run_.Font(kNarrow, 8, true);
                run_.Text(l.warehouse.toUpper(), 30, y, 74, y + 14, 256);
                run_.Text(l.warehouseName.toUpper(), 88, y, 187, y + 14, 256);
            });
            headed_ = true;
        }
        // Done last, since the totals above print the keys and names of the group that ended, not
        // those of the new line.
        prevSupplier_ = l.supplier;
        prevSupplierName_ = l.supplierName;
        prevBranch_ = l.branch;
        prevUnit_ = l.unit;
        prevWarehouse_ = l.warehouse.trimmed();
        prevWarehouseName_ = l.warehouseName;
        prevUnitName_ = l.unitName;
    }

    // The net includes ISR, which has no column of its own, so the printed columns need not add up
    // to it. With amount 100, VAT 16, IEPS 0 and ISR -10 the net is 106, not 116.
    void detail(const DeliveryNoteLine& l)
    {
        run_.Band(16, [&](int y) {
            run_.Font(kArial, 7);
            run_.Text(n(l.note, kN6), 23, y, 52, y + 11, 258);
            run_.Text(l.invoice.toUpper(), 87, y, 146, y + 11, 258);
            run_.Text(n(l.supplyOrder, kN6), 150, y, 179, y + 11, 258);
            run_.Text(l.order.toUpper(), 196, y, 235, y + 11, 256);
            run_.Text(n(l.crecib, kN6), 357, y, 386, y + 11, 258);
            run_.Text(day(l.delivered), 394, y, 439, y + 11, 257);
            run_.Text(day(l.due), 443, y, 488, y + 11, 257);
            run_.Text(day(l.paid), 492, y, 537, y + 11, 257);
            run_.Font(kNarrow, 7);
            run_.Text(n(l.tiporne, QStringLiteral("#0;-0")), 248, y, 255, y + 12, 257);
            // Only the report by supplier has texts for codes 25, 26 and 66; in the other two the
            // number stands without a description.
            run_.Text(payables::reports::DocumentTypeText(l.tiporne, f_.id == 21), 258, y, 347, y + 12, 256);
            run_.Text(qv_stdfu_mod::FormatNumber(l.amount, kP1), 541, y, 596, y + 12, 258);
            run_.Text(qv_stdfu_mod::FormatNumber(l.vat, kP1), 599, y, 644, y + 12, 2);
            run_.Text(qv_stdfu_mod::FormatNumber(l.ieps, kP2), 647, y, 694, y + 12, 258);
            run_.Text(qv_stdfu_mod::FormatNumber(l.net(), kP1), 698, y, 753, y + 12, 258);
        });
    }

    // The four sums of a total band at y + top; bold but for the net amount.
    void sums(int y, int top, const Sums& s, bool bold = true)
    {
        run_.Font(kNarrow, 7, bold);
        run_.Text(qv_stdfu_mod::FormatNumber(s.amount, kP1), 541, y + top, 596, y + top + 12, 258);
        run_.Text(qv_stdfu_mod::FormatNumber(s.vat, kP1), 599, y + top, 644, y + top + 12, 2);
        run_.Text(qv_stdfu_mod::FormatNumber(s.ieps, kP1), 647, y + top, 694, y + top + 12, 2);
        run_.Font(kNarrow, 7);
        run_.Text(qv_stdfu_mod::FormatNumber(s.net, kP1), 698, y + top, 753, y + top + 12, 2);
    }

    void rules(int y, int a, int b)
    {
        run_.Rule(7, y + a, 760, y + a);
        run_.Rule(7, y + b, 760, y + b);
    }

    void label(const QString& text, int l, int y, int r, int align = 256)
    {
        run_.Text(text, l, y, r, y + 14, align);
    }

    // The inner total of modes 21 and 22. The offsets must fit the band height: with 25, 2 and 7
    // the rules fall at y + 2 and y + 4, the sums end at y + 19 and the labels at y + 21.
    void warehouseTotal(int h, int rule, int top)
    {
        run_.Band(h, [&](int y) {
            rules(y, rule, rule + 2);
            sums(y, top, warehouse_, false);
            run_.Font(kNarrow, 8);
            label(QStringLiteral("TOTAL POR ALMACEN"), 13, y + top, 113);
            label(prevWarehouse_.toUpper(), 147, y + top, 186);
            label(prevWarehouseName_.toUpper(), 193, y + top, 292);
        });
        warehouse_ = {};
    }

    // Clears unit_ itself, as in mode 21 the unit is an inner group and its total prints at each
    // break, whatever the net.
    void unitTotal21()
    {
        run_.Band(25, [&](int y) {
            rules(y, 2, 4);
            sums(y, 7, unit_);
            run_.Font(kNarrow, 8, true);
            label(QStringLiteral("TOTAL POR UNIDAD OPERATIVA"), 13, y + 7, 163);
            label(n(prevUnit_, kN1), 196, y + 7, 205, 258);
            label(prevUnitName_.toUpper(), 204, y + 7, 283);
        });
        unit_ = {};
    }

    // Does not clear supplier_: breaks does so right afterwards, and at the end of the report no
    // line follows.
    void supplierTotal21()
    {
        run_.Band(35, [&](int y) {
            rules(y, 4, 6);
            sums(y, 10, supplier_);
            run_.Font(kNarrow, 8, true);
            label(QStringLiteral("TOTAL"), 13, y + 10, 42);
            label(n(supplier_.count, kN6), 51, y + 10, 80, 257);
            label(QStringLiteral("REGISTROS DEL PROVEEDOR"), 91, y + 10, 228);
            label(prevSupplierName_, 240, y + 10, 419);
        });
    }

    // Here the supplier is grouped inside the unit: one with notes in two units gets a total in
    // each, so the sums are cleared after printing.
    void supplierTotal22()
    {
        run_.Band(30, [&](int y) {
            rules(y, 4, 6);
            sums(y, 9, supplier_);
            run_.Font(kNarrow, 8, true);
            label(QStringLiteral("TOTAL POR PROVEEDOR"), 13, y + 9, 127);
            label(n(prevSupplier_, kN6), 168, y + 9, 197, 258);
            label(prevSupplierName_, 203, y + 9, 382);
        });
        supplier_ = {};
    }

    // Leaves unit_ as it is, count included; breaks clears it before the next unit's lines are
    // added.
    void unitTotal22()
    {
        run_.Band(30, [&](int y) {
            rules(y, 2, 4);
            sums(y, 8, unit_);
            run_.Font(kNarrow, 8, true);
            label(QStringLiteral("TOTAL"), 13, y + 8, 42);
            label(n(unit_.count, kN6), 56, y + 8, 85, 257);
            label(QStringLiteral("REGISTROS POR U.OPERATIVA"), 101, y + 8, 244);
            label(prevUnitName_.toUpper(), 276, y + 8, 355);
        });
    }

    // Called for each warehouse that ends, without a test of the net, so one whose lines cancel
    // out to zero still gets its total. Clearing the sums also restarts the record count.
    void warehouseTotal23()
    {
        run_.Band(32, [&](int y) {
            rules(y, 3, 5);
            sums(y, 9, warehouse_);
            run_.Font(kNarrow, 8, true);
            label(QStringLiteral("TOTAL"), 30, y + 9, 59);
            label(n(warehouse_.count, kN6), 74, y + 9, 103, 257);
            label(QStringLiteral("REGISTROS DEL ALMACEN"), 120, y + 9, 246);
            label(prevWarehouseName_.toUpper(), 277, y + 9, 376);
        });
        warehouse_ = {};
    }

    // No further line comes to end the last groups, so they are closed here, in the same order as
    // in breaks but without its net test.
    void closing()
    {
        if (f_.id == 21) {
            warehouseTotal(25, 2, 7);
            unitTotal21();
            supplierTotal21();
        } else if (f_.id == 22) {
            warehouseTotal(25, 2, 7);
            supplierTotal22();
            unitTotal22();
            // Moves past the end of the page as between units, so that the grand total does not
            // share a page with the last unit.
            run_.setLine(run_.pageLines() + 1);
        } else {
            warehouseTotal23();
        }
        run_.Band(28, [&](int y) {
            rules(y, 5, 7);
            sums(y, 12, general_);
            run_.Font(kNarrow, 8, true);
            label(QStringLiteral("TOTAL DE REGISTROS DEL SISTEMA"), 13, y + 12, 181);
            label(n(general_.count, kN6), 224, y + 12, 253, 258);
        });
    }

    const DeliveryNoteFilter& f_;
    ReportRun run_;
    QString started_;
    Sums general_, supplier_, unit_, warehouse_;
    std::int32_t prevSupplier_ = 0;
    short prevBranch_ = 0, prevUnit_ = 0;
    QString prevSupplierName_, prevWarehouse_, prevWarehouseName_, prevUnitName_;
    bool headed_ = false;
};

} // namespace

namespace RVALIDA3_MOD {
// The run object lasts only for this call, so the reference it keeps to the filter stays valid
// throughout.
void Execute(const DeliveryNoteFilter& filter)
{
    ValidationRun(filter).Run();
}
} // namespace RVALIDA3_MOD
