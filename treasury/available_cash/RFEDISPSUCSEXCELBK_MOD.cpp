/*
 * Writes an HTML page as positioned pieces of text, one cell to a line, in bands sent to the file
 * in the order they are called. Execute opens the file first, then heading() puts out the titles
 * and the seventeen column names. ReadCashFlow hands over one unit at a time to a lambda that
 * writes that unit's table and adds its figures to the running totals. The branch's total table
 * comes last, because it needs those totals and a branch name that arrives only with the units.
 */
#include "treasury/available_cash/RFEDISPSUCSEXCELBK_MOD.h"

#include "treasury/available_cash/CashFlow.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/report/ReportFrame.h"

#include <QStringList>

#include <array>

using qv::Currency;
using qv::report::HtmlText;
using qv::report::ReportRun;

namespace RFEDISPSUCSEXCELBK_MOD {

namespace {

// Both halves of the picture are 18 characters long, the width passed to text() for every amount.
// The half after the semicolon serves negatives and gives its first place to the minus sign.
const QString kAmount = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00");
const QString kLeftCell = QStringLiteral("<TD colspan=1 ALIGN=\"left\"><font face=\"Arial\" size=1>");
const QString kRightCell = QStringLiteral("<TD colspan=1 ALIGN=\"Right\"><font face=\"Arial\" size=1>");
const QString kEnd = QStringLiteral("</TD>");
constexpr int kRow = 21;   // pixels between the lines of a block
constexpr int kChar = 8;   // pixels per character

// Entry 0 heads the unit's name and entry f + 1 heads figures[f]. Only this order ties a name to
// its amount: the first SERVICIOS GERENCIALES stands for figures[3], the second for figures[11].
const std::array<const char*, 17> kHeadings = {
    "U. OPERATIVA", "INGRESOS POR COBRANZA", "RECURSOS FISCALES", "COBRANZA CENTRALIZADA",
    "SERVICIOS GERENCIALES", "FINANCIAMIENTO EXTERNO", "OTROS INGRESOS (*)", "GASTOS Y PROV. LOCALES",
    "PROVEEDORES CENTR.", "ADQUISICION DE MAIZ", "PAGOS DE FACTORAJE", "PAGOS DE MAIZ Y SERVICIOS (***)",
    "SERVICIOS GERENCIALES", "RESERVA P/PAGOS DE MAIZ (***)", "RESERVA P/PAGOS DE FRIJOL (***)",
    "PAGO FINANCIAMIENTO E INT.", "OTROS GASTOS (**)"};

// The left edge of a heading's closing cell tag, by column.
int headingEndX(int column)
{
    // The columns count from 1. Each edge lies to the right of its heading's text, which starts at
    // 640: column 12 has 31 characters, so it ends at 640 + 31 * 8 = 888, before 960. A longer
    // heading may need a larger edge here.
    if (column <= 6)
        return 880;
    if (column == 12)
        return 960;
    if (column == 14 || column == 15)
        return 950;
    if (column >= 16)
        return 920;
    return 870;
}

// A text at left x, `chars` characters wide (a fragment: its own length).
void text(ReportRun& run, int y, int x, const QString& t, int chars = 0, int align = 256)
{
    // With `chars` left at 0 the closing cell tag, 5 characters, is 40 pixels wide; an amount
    // passed with 18 gets 144 whatever its digits.
    const int width = (chars > 0 ? chars : int(t.size())) * kChar;
    run.Text(t, x, y, x + width, y + 16, align);
}

void heading(ReportRun& run, const qv::Date& cutoff)
{
    // The height covers the last line at y + 525 plus one row of 21, which makes 546. Another
    // heading would need 21 more, and the closing tags moved down with it.
    run.Band(546, [&](int y) {
        text(run, y, 10, QStringLiteral("<HTML><HEAD></HEAD><BODY>"));
        text(run, y, 260, QStringLiteral("<DIV ALIGN=CENTER><B>"));
        text(run, y, 480, QStringLiteral("<DIV ALIGN=CENTER><B>"));
        int r = y + kRow;
        text(run, r, 10, QStringLiteral("<TH><font face=\"Arial\" size=3>"));
        text(run, r, 320, QStringLiteral("MODULO DE FLUJO DE EFECTIVO"));
        text(run, r, 920, QStringLiteral("<font>"));
        text(run, r, 980, QStringLiteral("<BR>"));
        text(run, r, 1020, QStringLiteral("</B>"));
        r += kRow;
        text(run, r, 10, QStringLiteral("<TH><font face=\"Arial\" size=2>"));
        text(run, r, 320, QStringLiteral("DIRECCION DE FINANZAS"));
        text(run, r, 920, QStringLiteral("<font>"));
        text(run, r, 980, QStringLiteral("<BR>"));
        r += kRow;
        text(run, r, 10, QStringLiteral("<TH><font face=\"Arial\" size=2"));
        text(run, r, 920, QStringLiteral("<font>"));
        text(run, r, 980, QStringLiteral("</DIV>"));
        r += kRow;
        text(run, r, 10, QStringLiteral("<DIV ALIGN=Left><B>"));
        r += kRow;
        text(run, r, 10, QStringLiteral("<TH><font face=\"Arial\" size=1>"));
        text(run, r, 950, QStringLiteral("<font>"));
        text(run, r, 1010, QStringLiteral("</DIV>"));
        text(run, r, 1070, QStringLiteral("</TR>"));
        r += kRow;
        text(run, r, 10, QStringLiteral("<DIV ALIGN=Right><B>"));
        r += kRow;
        text(run, r, 10, QStringLiteral("<TH><font face=\"Arial\" size=1>"));
        text(run, r, 310, QStringLiteral("Disponibilidades de Sucursales con corte al"));
        text(run, r, 780, qvdtfun_mod::FormatDate(cutoff, QStringLiteral("dd/mm/yyyy")), 10);
        text(run, r, 940, QStringLiteral("<font>"));
        text(run, r, 1000, QStringLiteral("</DIV>"));
        text(run, r, 1060, QStringLiteral("</TR>"));
        r += kRow;
        text(run, r, 10, QStringLiteral("<TABLE>"));
        for (int n = 1; n <= 17; ++n) {
            // Counted from the band's top and no longer from the running r: column 1 falls at y +
            // 189, one row under the table tag at y + 168, and column 17 at y + 525.
            r = y + 189 + kRow * (n - 1);
            text(run, r, 10, kLeftCell);
            text(run, r, 590, QStringLiteral("<B>"));
            text(run, r, 640, QString::fromUtf8(kHeadings[n - 1]));
            text(run, r, headingEndX(n), kEnd);
        }
        text(run, y + 525, 990, QStringLiteral("</TABLE>"));
        text(run, y + 525, 1080, QStringLiteral("<BR>"));
    });
}

} // namespace

bool Execute(short branch, short /*unit*/, const qv::Date& cutoff, const QString& path)
{
    ReportRun run(17);
    // A file that can't be opened ends the run before any cash flow is read.
    if (!run.OpenTextFile(path))
        return false;
    heading(run, cutoff);
    std::array<Currency, treasury::kFigureCount> totals{};
    QString branchName;
    bool any = false;
    treasury::ReadCashFlow({.object = QStringLiteral("RFEDISPSUCSEXCELBK"), .cursorPrefix = QStringLiteral("R0744"),
                            .branch = branch},
                           cutoff, [&](const treasury::UnitCashFlow& u) {
                               any = true;
                               // Every unit read belongs to the one branch asked for, so it does
                               // no harm that each overwrites the name and the last one stays.
                               branchName = u.branchName;
                               run.Band(420, [&](int y) {
                                   text(run, y, 0, QStringLiteral("<TABLE>"));
                                   text(run, y + kRow, 0, kLeftCell);
                                   text(run, y + kRow, 570, HtmlText(qv::RTrim(u.unitName).toUpper()), 50);
                                   text(run, y + kRow, 1100, kEnd);
                                   // n is the column number, so the figure's index is n - 2:
                                   // column 2 writes figures[0] at y + 42 and column 17 writes
                                   // figures[15] at y + 357, one row above the closing tag at y +
                                   // 378.
                                   for (int n = 2; n <= 17; ++n) {
                                       const int r = y + 42 + kRow * (n - 2);
                                       text(run, r, 0, kRightCell);
                                       text(run, r, 570, qv_stdfu_mod::FormatNumber(u.figures[n - 2], kAmount), 18, 258);
                                       text(run, r, 1050, kEnd);
                                   }
                                   text(run, y + 378, 0, QStringLiteral("</TABLE>"));
                               });
                               for (int f = 0; f < treasury::kFigureCount; ++f)
                                   totals[f] += u.figures[f];
                               return true;
                           });
    // A branch that gave no unit gets the headings and no total table. A description of 26
    // characters or fewer leaves the short name empty, and the total row is still written.
    if (any) {
        // The branch's short name: characters 27 to 36 of its description.
        const QString shortName = qv::RTrim(qv::RTrim(branchName).mid(26, 10)).toUpper();
        run.Band(420, [&](int y) {
            text(run, y, 20, QStringLiteral("<TABLE>"));
            text(run, y + kRow, 20, kLeftCell);
            text(run, y + kRow, 560, QStringLiteral("<B>"));
            text(run, y + kRow, 610, HtmlText(shortName), 60);
            text(run, y + kRow, 1210, kEnd);
            for (int n = 2; n <= 17; ++n) {
                const int r = y + 42 + kRow * (n - 2);
                text(run, r, 20, kRightCell);
                text(run, r, 560, QStringLiteral("<B>"));
                // The same index rule as in the unit tables, so each total falls under the heading
                // of the figures it sums.
                text(run, r, 610, qv_stdfu_mod::FormatNumber(totals[n - 2], kAmount), 18, 258);
                text(run, r, 1070, kEnd);
            }
            text(run, y + 399, 10, QStringLiteral("</TABLE>"));
        });
    }
    return run.End();
}

} // namespace RFEDISPSUCSEXCELBK_MOD
