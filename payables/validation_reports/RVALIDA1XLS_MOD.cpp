/*
 * Writes the validated contra-recibos as a run of small HTML tables, one row in each, with column
 * order as the only link between them. SpreadsheetRun holds the state: Run writes the headings,
 * passes the rows read to line(), and closes with the last supplier's total and the grand total.
 * line() watches for a change of supplier and sends its cells through table(), as total() does.
 * Execute asks for the output path first and creates the run when there is one.
 */
#include "payables/validation_reports/RVALIDA1XLS_MOD.h"

#include "payables/validation_reports/ValidatedContraRecibos.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/report/ReportFrame.h"

#include <QList>
#include <QStringList>

using namespace qv::report;
using payables::validation::ValidatedContraRecibo;
using payables::validation::ValidationRequest;
using payables::validation::ValidationSums;

namespace {

const QString kObject = QStringLiteral("RVALIDA1XLS");
const QString kMoney = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString kMoneyPlain = QStringLiteral("########0.00;-#######0.00");
const QString kN6 = QStringLiteral("#####0;-####0");
const QString kN4 = QStringLiteral("###0;-##0");
const QString kDay = QStringLiteral("dd/mm/yyyy");
constexpr int kLine = 17;

// One cell: its value, the columns of its field and whether it stands on the right.
struct Cell {
    // A cell with a value needs a width as well, because its box is measured from it; a default
    // cell is simply empty.
    QString value;
    int width = 0;
    bool right = false;
};

QString num(long long v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }
QString day(const qv::Date& d) { return qvdtfun_mod::FormatDate(d, kDay); }

// The 26 headings stand in the order of the cells that line() builds. A column added in one place
// has to be added in the other, and total() counts on the sums starting in the eighth.
const QStringList& headings()
{
    static const QStringList h{
        QStringLiteral("No."),          QStringLiteral("PROVEEDOR"),    QStringLiteral("No."),
        QStringLiteral("UNIDAD OPERATIVA"), QStringLiteral("CONTRA RECIBO"), QStringLiteral("FOLIO"),
        QStringLiteral("SEMANA"),       QStringLiteral("IMPORTE"),      QStringLiteral("IVA"),
        QStringLiteral("IEPS"),         QStringLiteral("AJUSTE"),       QStringLiteral("AJUSTE IVA"),
        QStringLiteral("BONIFICACIÓN"), QStringLiteral("BON - IVA"),    QStringLiteral("NETO"),
        QStringLiteral("EMISIÓN"),      QStringLiteral("VENCIMIENTO"),  QStringLiteral("PUBLICACIÓN"),
        QStringLiteral("VEN-NAFIN"),    QStringLiteral("DESCONTADO"),   QStringLiteral("PAGO"),
        QStringLiteral("PAGO - BANCO"), QStringLiteral("ZAVOD"),        QStringLiteral("ZAVOD DESC."),
        QStringLiteral("ZAVOD BANCO"),  QStringLiteral("ID NAFIN")};
    return h;
}

class SpreadsheetRun {
public:
    // Keeps a reference to the request, which therefore has to outlive the run.
    explicit SpreadsheetRun(const ValidationRequest& r) : r_(r), run_(kLine) {}

    bool Run(const QString& path)
    {
        if (!run_.OpenTextFile(path))
            return false;
        QList<Cell> head;
        for (const QString& h : headings())
            head << Cell{h, int(h.size())};
        table(head, true);
        // Marks the first row explicitly, so that no supplier number has to be reserved to mean
        // "none yet".
        bool first = true;
        payables::validation::ReadValidatedContraRecibos(r_, kObject, QStringLiteral("R01592"),
                                                         [&](const ValidatedContraRecibo& c) {
                                                             line(c, first);
                                                             first = false;
                                                         });
        // The last supplier's total is still pending when the reading ends. With no rows, both
        // totals are written with a count of 0.
        total(supplier_);
        total(report_);
        return run_.End();
    }

private:
    // One table of one row: "<TABLE>", "<TR>", a line per cell, "</TR>", "</TABLE>".
    void table(const QList<Cell>& cells, bool heading = false)
    {
        // The four extra lines are the opening and closing tags of table and row: 26 cells make 30
        // lines, or 510 units.
        const int lines = int(cells.size()) + 4;
        const int close = heading ? 312 : 392;
        run_.Band(lines * kLine, [&](int y) {
            run_.Text(QStringLiteral("<TABLE>"), 10, y, 65, y + 16, 256);
            run_.Text(QStringLiteral("<TR>"), heading ? 24 : 20, y + kLine + (heading ? 0 : 4),
                      heading ? 55 : 51, y + kLine + 16, 256);
            for (int k = 0; k < cells.size(); ++k) {
                const int t = y + (k + 2) * kLine;
                const Cell& c = cells[k];
                run_.Text(QStringLiteral("<TD>"), 40, t, 71, t + 16, 256);
                // An empty cell keeps its pair of tags, so the cells after it stay in their
                // columns.
                if (!c.value.isEmpty()) {
                    // The engine lays texts from their left edge: a right-aligned value is padded to its field.
                    const QString v = HtmlText(c.value);
                    // Escaping comes before padding, so the width is measured on the text that is
                    // really written. A "5" in a field of 4 becomes three spaces and the digit; a
                    // longer value is not cut. The box is 8 units per column, so a width of 14
                    // runs from 96 to 207.
                    run_.Text(c.right ? v.rightJustified(c.width) : v, 96, t, 95 + 8 * c.width, t + 16,
                              c.right ? 258 : 256);
                }
                run_.Text(QStringLiteral("</TD>"), close, t, close + 39, t + 16, 256);
            }
            const int t = y + (cells.size() + 2) * kLine;
            run_.Text(QStringLiteral("</TR>"), 20, t, 59, t + 16, 256);
            run_.Text(QStringLiteral("</TABLE>"), 10, t + kLine, 73, t + kLine + 16, 256);
        });
    }

    void line(const ValidatedContraRecibo& c, bool first)
    {
        // The grand sums take the row at once, whatever happens to the supplier's sums below.
        report_.Add(c);
        // The old total has to be written before the sums are cleared, and both before this row is
        // added; otherwise the row would count for the wrong supplier. Rows must come grouped by
        // supplier for one total each.
        if (!first && c.provnum != current_) {
            total(supplier_);
            supplier_ = {};
        }
        // The name is taken from the supplier's first row and repeated on the following ones.
        if (first || c.provnum != current_) {
            current_ = c.provnum;
            supplierName_ = c.provnom;
        }
        supplier_.Add(c);
        // The widths are the lengths of the pictures: 14 characters with thousands separators, 12
        // without.
        const auto money = [](const qv::Currency& v, bool plain) {
            return Cell{qv_stdfu_mod::FormatNumber(v, plain ? kMoneyPlain : kMoney), plain ? 12 : 14, true};
        };
        table({{num(current_, kN4), 4, true},
               {supplierName_.toUpper(), 35},
               {num(c.emprsuc, QStringLiteral("#")), 1, true},
               {c.unitName.toUpper(), 20},
               {num(c.corenume, kN6), 6, true},
               {num(c.corefolio, kN4), 4, true},
               {num(c.periodo, QStringLiteral("##;-#")), 2, true},
               money(c.coreimpc, false),
               money(c.coreiva, false),
               money(c.coreieps, true),
               money(c.coreimpa, false),
               money(c.coreimpaiva, false),
               money(c.coreimpbon, true),
               money(c.coreivabon, true),
               money(c.coreimtot, false),
               {day(c.corefrxs), 10},
               {day(c.corefeve), 10},
               {day(c.corepublicado), 10},
               {day(c.corevennafin), 10},
               {day(c.coredescontado), 10},
               {day(c.corefpago), 10},
               {day(c.corefpagobco), 10},
               {num(c.corecegap, kN6), 6, true},
               {num(c.coreprefcegap, kN6), 6, true},
               {num(c.corecegappaga, kN6), 6, true},
               {qv_stdfu_mod::FormatNumber(c.coreidnafin, QStringLiteral("##############0;-#############0")), 15,
                true}});
    }

    // A total table: the count under "No.", six empty cells, the eight sums.
    void total(const ValidationSums& s)
    {
        // The count and six empty cells fill seven columns, which brings the first sum under
        // IMPORTE and the eighth under NETO. The row ends there, without cells for the dates and
        // folios.
        QList<Cell> cells{{num(s.count, kN4), 4, true}};
        for (int i = 0; i < 6; ++i)
            cells << Cell{};
        // The sums share one picture, so IEPS and the bonus columns show thousands separators here
        // but not in the rows.
        for (const qv::Currency& v : s.amounts)
            cells << Cell{qv_stdfu_mod::FormatNumber(v, kMoney), 14, true};
        table(cells);
    }

    const ValidationRequest& r_;
    ReportRun run_;
    std::int32_t current_ = 0;
    QString supplierName_;
    // supplier_ starts afresh at a change of supplier, while report_ runs through to the end.
    ValidationSums supplier_, report_;
};

} // namespace

namespace RVALIDA1XLS_MOD {
QString Execute(const ValidationRequest& request)
{
    const QString path = PrepareOutputFile(request.ArchivoXls);
    if (path.isEmpty())
        return {};
    // The temporary run lasts until the end of this statement, long enough for the writing; a
    // failed write gives an empty path.
    return SpreadsheetRun(request).Run(path) ? path : QString();
}
} // namespace RVALIDA1XLS_MOD
