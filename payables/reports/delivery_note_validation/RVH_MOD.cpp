/*
 * Prints the delivery-note history on graphic pages. Execute asks for the output, and
 * HistoryReport::Run opens it, registers the page heading and calls the inherited Walk, which
 * calls back the overrides for supplier headings, lines and totals. The sums arrive ready made, so
 * the class keeps no totals or group keys of its own. Each override draws one band at the position
 * the engine hands it. The column positions are fixed numbers repeated in the heading, the detail
 * and the totals, and have to be moved together.
 */
#include "payables/reports/delivery_note_validation/RVH_MOD.h"

#include "payables/reports/delivery_note_validation/DeliveryNoteHistory.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "payables/reports/delivery_note_validation/ReportPictures.h"
#include "runtime/report/ReportFrame.h"

#include <QTime>

using namespace qv::report;
using payables::reports::DeliveryNoteFilter;
using payables::reports::DeliveryNoteLine;
using payables::reports::HistoryGroup;
using payables::reports::LineSums;

using namespace payables::reports::pictures;

namespace {


QString n(int v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }
QString day(const qv::Date& d) { return qvdtfun_mod::FormatDate(d, kDay); }
QString money(const qv::Currency& v) { return qv_stdfu_mod::FormatNumber(v, kP1); }

// The filter is held by reference and has to outlive the report; Execute meets this by running a
// temporary while its own argument is still alive.
class HistoryReport : public payables::reports::HistoryWalk {
public:
    // The start time is taken once, so every page shows the same hour however long the printing
    // lasts.
    explicit HistoryReport(const DeliveryNoteFilter& f)
        : f_(f), run_(15, {.pageRule = PageRule::WholePage}),
          started_(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")))
    {
    }

    void Run(const QString& output)
    {
        run_.ResetFont();
        // When the output does not open, no line is read and End is not called.
        if (!run_.OpenGraphic(output, QStringLiteral("Historico"), {.orientation = 1, .maximised = true}))
            return;
        // Registered before Walk prints its first band, so that the first page gets its heading as
        // well.
        run_.SetHeading([this](ReportRun&) { return heading(); });
        Walk(f_, QStringLiteral("RVH"), QStringLiteral("R01632"));
        run_.End();
    }

private:
    // Draws the page top from fixed coordinates and returns 159, which is 6 below the lowest rule
    // at 153, clear of the captions. It leaves Arial 7 bold as the current font, so each band has
    // to set its own font before it prints.
    int heading()
    {
        run_.Font(kGaramond, 10, true);
        run_.Text(f_.sucnom1.toUpper(), 256, 0, 505, 13, 257);
        run_.Text(f_.sucnom2.toUpper(), 17, 5, 266, 18, 256);
        run_.Font(kNarrow, 8);
        run_.Text(QStringLiteral("Fecha:"), 664, 5, 692, 19, 256);
        run_.Text(qvdtfun_mod::FormatDate(f_.fecha, QStringLiteral("dd/mm/yy")), 715, 5, 750, 19, 258);
        run_.Text(QStringLiteral("Hora:"), 664, 22, 685, 36, 256);
        run_.Text(started_, 687, 22, 750, 36, 258);
        run_.Text(QStringLiteral("Página:"), 664, 39, 694, 53, 256);
        // Read afresh on each call, unlike the start time, so the number follows the page being
        // headed.
        run_.Text(n(run_.pages(), kN6), 721, 39, 750, 53, 258);
        run_.Font(kTimes, 9, true);
        run_.Text(QStringLiteral("MÓDULO  DE CUENTAS POR PAGAR"), 278, 19, 483, 33, 256);
        run_.Font(kGaramond, 9, true);
        run_.Text(f_.uopnom.toUpper(), 17, 29, 266, 41, 256);
        run_.Font(kTimes, 9);
        run_.Text(f_.titestatus.toUpper(), 256, 37, 505, 51, 257);
        run_.Font(kTimes, 8);
        run_.Text(f_.titmerc.toUpper(), 341, 55, 420, 68, 257);
        run_.Text(f_.titpago.toUpper(), 341, 71, 420, 84, 257);
        run_.Font(QStringLiteral("MS Sans Serif"), 16, true);
        run_.Text(QStringLiteral("H"), 17, 67, 32, 91, 256);
        run_.Font(kArial, 7);
        run_.Text(f_.titfecha.toUpper(), 671, 75, 750, 86, 258);
        run_.Text(f_.titlinea.toUpper(), 671, 89, 750, 100, 258);
        run_.Font(kTimes, 8, true);
        run_.Text(day(f_.fein), 304, 89, 357, 101, 257);
        run_.Text(QStringLiteral("AL"), 373, 89, 387, 101, 256);
        run_.Text(day(f_.fefi), 405, 89, 458, 101, 257);
        run_.Font(kArial, 7, true);
        struct Caption {
            const char* text;
            int l, t, r, b;
        };
        // A caption of two lines is two entries over the same column: CONTRA at 120 stands above
        // RECIBO at 136. The texts are plain ASCII, which fromLatin1 reads correctly; an accented
        // one in a UTF-8 source would need fromUtf8.
        static const Caption captions[] = {
            {"CONTRA", 274, 120, 311, 130},     {"<<<< ========  FECHAS  ======== >>>>", 317, 120, 491, 130},
            {"N / ENTRADA", 26, 129, 83, 139},  {"FACTURA", 112, 129, 153, 139},
            {"DESCRIPCION", 186, 129, 251, 139}, {"COSTO", 515, 129, 546, 139},
            {"IEPS", 578, 129, 598, 139},       {"I V A", 637, 129, 656, 139},
            {"NETO", 692, 129, 716, 139},       {"RECIBO", 274, 136, 310, 146},
            {"MOVIMIENTO", 323, 136, 380, 146}, {"VENCIMIENTO", 385, 136, 448, 146},
            {"PAGO", 461, 136, 484, 146}};
        for (const Caption& c : captions)
            run_.Text(QString::fromLatin1(c.text), c.l, c.t, c.r, c.b, 256);
        run_.Rule(7, 110, 751, 110);
        run_.Rule(7, 112, 751, 112);
        run_.Rule(7, 150, 751, 150);
        run_.Rule(7, 153, 751, 153);
        return 159;
    }

    // The text takes 14 of the band's 22 units, which leaves 8 between the supplier and the first
    // line.
    void SupplierHeading(const DeliveryNoteLine& l) override
    {
        run_.Band(22, [&](int y) {
            run_.Font(kNarrow, 8, true);
            run_.Text(n(l.supplier, kN4), 13, y, 42, y + 14, 258);
            run_.Text(l.supplierName, 52, y, 251, y + 14, 256);
        });
    }

    // The four amounts end at 558, 616, 674 and 732, the same right edges that sums() uses, so a
    // total stands under its column. Their order is amount, IEPS, VAT, net, as in the captions.
    void Detail(const DeliveryNoteLine& l) override
    {
        run_.Band(12, [&](int y) {
            run_.Font(kArial, 7);
            run_.Text(n(l.note, kN6), 39, y, 68, y + 11, 258);
            run_.Text(l.invoice.toUpper(), 105, y, 164, y + 11, 258);
            run_.Text(n(l.tiporne, QStringLiteral("#0;-0")), 175, y, 184, y + 11, 257);
            run_.Text(payables::reports::HistoryTypeText(l.tiporne), 189, y, 236, y + 11, 256);
            run_.Text(n(l.crecib, kN6), 275, y, 304, y + 11, 258);
            run_.Text(day(l.delivered), 325, y, 370, y + 11, 257);
            run_.Text(day(l.due), 390, y, 435, y + 11, 257);
            run_.Text(day(l.paid), 446, y, 491, y + 11, 257);
            run_.Text(money(l.amount), 505, y, 558, y + 11, 2);
            run_.Text(qv_stdfu_mod::FormatNumber(l.ieps, kP2), 563, y, 616, y + 11, 2);
            run_.Text(money(l.vat), 621, y, 674, y + 11, 2);
            run_.Text(money(l.net()), 679, y, 732, y + 11, 2);
        });
    }

    // The four sums of a total band from y + top; IEPS one size smaller
    // except in the report total.
    void sums(int y, int top, const LineSums& s, bool bold, int iepsSize = 6, int iepsTop = 0)
    {
        run_.Font(kNarrow, 7, bold);
        run_.Text(money(s.amount), 503, y + top, 558, y + top + 12, 258);
        run_.Text(money(s.vat), 619, y + top, 674, y + top + 12, 258);
        run_.Text(money(s.net), 677, y + top, 732, y + top + 12, 258);
        // IEPS is drawn last although its column is the second, because it alone may need another
        // size and offset.
        run_.Font(kNarrow, iepsSize, bold);
        run_.Text(money(s.ieps), 561, y + top + iepsTop, 616, y + top + iepsTop + 12, 258);
        // This is the font the labels of a total band are printed in, so sums() has to be called
        // before label().
        run_.Font(kNarrow, 8, bold);
    }

    // The two offsets count from the top of the band and may come in either order: 2 and 0 draw
    // the same pair of rules as 0 and 2.
    void rules(int y, int a, int b)
    {
        run_.Rule(7, y + a, 751, y + a);
        run_.Rule(7, y + b, 751, y + b);
    }

    // Sets no font of its own: the text takes the one that is current, which in the total bands is
    // the one left by sums().
    void label(const QString& text, int l, int y, int r, int align = 256) { run_.Text(text, l, y, r, y + 14, align); }

    // The only total in plain type; the unit, supplier and report totals pass true for bold. Its
    // text runs from 5 to 19 in a band of 20.
    void WarehouseTotal(const HistoryGroup& g, const LineSums& s) override
    {
        run_.Band(20, [&](int y) {
            rules(y, 2, 0);
            sums(y, 5, s, false);
            label(QStringLiteral("TOTAL POR ALMACEN"), 13, y + 5, 113);
            label(g.warehouse.toUpper(), 147, y + 5, 186);
            label(g.warehouseName.toUpper(), 193, y + 5, 292);
        });
    }

    void UnitTotal(const HistoryGroup& g, const LineSums& s) override
    {
        run_.Band(25, [&](int y) {
            rules(y, 4, 2);
            sums(y, 7, s, true);
            label(QStringLiteral("TOTAL POR UNIDAD OPERATIVA"), 13, y + 7, 163);
            label(n(g.unit, QStringLiteral("#")), 196, y + 7, 205, 258);
            label(g.unitName.toUpper(), 204, y + 7, 283);
        });
    }

    // The text ends at 24 in a band of 39, so 15 units stay blank before whatever follows the
    // supplier.
    void SupplierTotal(const HistoryGroup& g, const LineSums& s) override
    {
        run_.Band(39, [&](int y) {
            rules(y, 4, 6);
            sums(y, 10, s, true);
            label(QStringLiteral("TOTAL"), 13, y + 10, 42);
            label(n(s.count, kN6), 51, y + 10, 80, 257);
            label(QStringLiteral("REGISTROS DEL PROVEEDOR"), 91, y + 10, 228);
            label(g.supplierName, 261, y + 10, 440);
        });
    }

    // With 7 and 1, IEPS gets the size of the other sums but stands one unit lower, from 13 to 25
    // in a band of 27.
    void ReportTotal(const LineSums& s) override
    {
        run_.Band(27, [&](int y) {
            rules(y, 7, 5);
            sums(y, 12, s, true, 7, 1);
            label(QStringLiteral("TOTAL DE REGISTROS DEL SISTEMA"), 13, y + 12, 181);
            label(n(s.count, kN6), 224, y + 12, 253, 258);
        });
    }

    const DeliveryNoteFilter& f_;
    ReportRun run_;
    QString started_;
};

} // namespace

namespace RVH_MOD {
void Execute(const DeliveryNoteFilter& filter)
{
    QString output;
    // A false answer ends the report before anything is read; otherwise output carries the user's
    // choice to OpenGraphic.
    if (!AskOutput(QStringLiteral("Historico"), output))
        return;
    HistoryReport(filter).Run(output);
}
} // namespace RVH_MOD
