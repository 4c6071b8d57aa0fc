/*
 * Writes the delivery-note history as HTML tables in a text file and returns its path, or an empty
 * string when it was not written. Execute prepares the path, and HistorySheet::Run writes the
 * titles and column headings before the inherited Walk calls back for lines and totals. Each row
 * passes through table() and band() and is a table of its own. The rows correspond only by their
 * fixed count of 15 cells with the four amounts last, so headings, detail and totals have to
 * change together.
 */
#include "payables/reports/delivery_note_validation/RVH_XLS_MOD.h"

#include "payables/reports/delivery_note_validation/DeliveryNoteHistory.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "payables/reports/delivery_note_validation/ReportPictures.h"
#include "runtime/report/ReportFrame.h"

#include <QStringList>

using namespace qv::report;
using payables::reports::DeliveryNoteFilter;
using payables::reports::DeliveryNoteLine;
using payables::reports::HistoryGroup;
using payables::reports::LineSums;

using namespace payables::reports::pictures;

namespace {

const QString kTable = QStringLiteral("<TABLE border = 1>");
const QString kTd = QStringLiteral("<TD>");
// Used both for the ReportRun and for the band heights, so that one string takes exactly one line
// of the run.
constexpr int kLine = 17;

QString n(int v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }
QString money(const qv::Currency& v) { return qv_stdfu_mod::FormatNumber(v, kP1); }
QString day(const qv::Date& d) { return qvdtfun_mod::FormatDate(d, kDay); }

// SupplierHeading is not overridden here; Detail repeats the supplier and the unit on each row
// instead.
class HistorySheet : public payables::reports::HistoryWalk {
public:
    explicit HistorySheet(const DeliveryNoteFilter& f) : f_(f), run_(kLine) {}

    // Answers false before any line is read when the file does not open, and otherwise what End
    // reports.
    bool Run(const QString& path)
    {
        if (!run_.OpenTextFile(path))
            return false;
        const QString div = QStringLiteral("<DIV><B>");
        QStringList head{QStringLiteral("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                                        "charset=windows-1252\"></HEAD><BODY> <FONT FACE=\"ARIAL\", SIZE=\"-7\">")};
        // These seven titles, the opening string and the dates make 9 strings, a band 153 high.
        for (const QString& t : {f_.sucnom1, QStringLiteral("MODULO DE CUENTAS POR PAGAR"), f_.titestatus,
                                 f_.titmerc, f_.titpago, f_.titfecha, f_.titlinea})
            head << div + HtmlText(t.toUpper());
        head << div + day(f_.fein) + QStringLiteral(" AL ") + day(f_.fefi) + QStringLiteral(" </DIV>");
        band(head);
        QStringList columns;
        // The blank caption stands over the type number, whose text follows under DESCRIPCIÓN. The
        // accents are why the conversion is fromUtf8.
        for (const char* c : {"No.", "PROVEEDOR", "U.OPERATIVA", "N/ENTRADA", "FACTURA", "", "DESCRIPCIÓN",
                              "CONTRA RECIBO", "F/MOVIMIENTO", "F/VENCIMIENTO", "F/PAGO", "IMPORTE", "IEPS", "I.V.A.",
                              "TOTAL"})
            columns << QStringLiteral("<TD><B>") + QString::fromUtf8(c) + QStringLiteral(" </TD>");
        table(kTable, columns);
        Walk(f_, QStringLiteral("RVH_XLS"), QStringLiteral("R01642"));
        return run_.End();
    }

private:
    // The band is as high as all its strings together, and string i starts at i * 17, so the
    // strings keep their order and do not overlap.
    void band(const QStringList& lines)
    {
        run_.Band(int(lines.size()) * kLine, [&](int y) {
            for (int i = 0; i < lines.size(); ++i)
                run_.Text(lines[i], 0, y + i * kLine, 8000, y + (i + 1) * kLine);
        });
    }

    // A table of one row: the cells one per line.
    void table(const QString& open, const QStringList& cells)
    {
        // Four strings surround the cells, so a row of 15 cells makes 19 strings, 323 high.
        QStringList lines{open, QStringLiteral("<TR>")};
        lines << cells;
        lines << QStringLiteral("</TR>") << QStringLiteral("</TABLE>");
        band(lines);
    }

    // Puts only the opening tag before each value, as HTML lets the next cell end the one before.
    // Nothing is escaped here, so free text must already have gone through HtmlText.
    static QStringList cells(const QString& open, const QStringList& values)
    {
        QStringList out;
        for (const QString& v : values)
            out << open + v;
        return out;
    }

    // IEPS comes before VAT, as in the headings. Appended to 11 cells, these four fill columns 12
    // to 15.
    static QStringList sums(const LineSums& s)
    {
        return {money(s.amount), money(s.ieps), money(s.vat), money(s.net)};
    }

    void Detail(const DeliveryNoteLine& l) override
    {
        QStringList values{n(l.supplier, kN4),
                           HtmlText(l.supplierName),
                           HtmlText(l.unitName.toUpper()),
                           n(l.note, kN6),
                           HtmlText(l.invoice.toUpper()),
                           n(l.tiporne, QStringLiteral("#0;-0")),
                           HtmlText(payables::reports::HistoryTypeText(l.tiporne)),
                           n(l.crecib, kN6),
                           day(l.delivered),
                           day(l.due),
                           day(l.paid),
                           money(l.amount),
                           qv_stdfu_mod::FormatNumber(l.ieps, QStringLiteral("########0.00;-#######0.00")),
                           money(l.vat),
                           money(l.net())};
        // Detail rows close their cells explicitly; the total rows use the result of cells() as it
        // is.
        QStringList row = cells(kTd, values);
        for (QString& c : row)
            c += QStringLiteral(" </TD>");
        table(QStringLiteral("<TABLE>"), row);
    }

    // Three cells name the warehouse and eight stay empty, which makes the 11 that precede the
    // sums.
    void WarehouseTotal(const HistoryGroup& g, const LineSums& s) override
    {
        table(kTable, cells(kTd, QStringList{QStringLiteral("TOTAL ALMACEN"), HtmlText(g.warehouse.toUpper()),
                                             HtmlText(g.warehouseName.toUpper()), {}, {}, {}, {}, {}, {}, {}, {}} +
                                     sums(s)));
    }

    void UnitTotal(const HistoryGroup& g, const LineSums& s) override
    {
        table(kTable, cells(kTd, QStringList{QStringLiteral("TOTAL U.OPERATIVA"), n(g.unit, QStringLiteral("#")),
                                             HtmlText(g.unitName.toUpper()), {}, {}, {}, {}, {}, {}, {}, {}} +
                                     sums(s)));
    }

    // Five cells and six blanks make the 11 here. The opening tag carries the bold type, so it
    // applies to the sums as well.
    void SupplierTotal(const HistoryGroup& g, const LineSums& s) override
    {
        table(kTable, cells(QStringLiteral("<TD><B>"),
                            QStringList{QStringLiteral("TOTAL"), n(s.count, kN6),
                                        QStringLiteral("REGISTROS DEL PROVEEDOR"), n(g.supplier, kN4),
                                        HtmlText(g.supplierName), {}, {}, {}, {}, {}, {}} +
                                sums(s)));
    }

    // Two cells and nine blanks keep the sums in columns 12 to 15.
    void ReportTotal(const LineSums& s) override
    {
        table(kTable, cells(kTd, QStringList{QStringLiteral("TOTAL DE REGISTROS"), n(s.count, kN6), {}, {}, {}, {},
                                             {}, {}, {}, {}, {}} +
                                     sums(s)));
    }

    const DeliveryNoteFilter& f_;
    ReportRun run_;
};

} // namespace

namespace RVH_XLS_MOD {
QString Execute(const DeliveryNoteFilter& filter, const QString& fileName)
{
    const QString path = PrepareOutputFile(fileName);
    // Without a path no HistorySheet is built and Walk never runs.
    if (path.isEmpty())
        return {};
    return HistorySheet(filter).Run(path) ? path : QString();
}
} // namespace RVH_XLS_MOD
