/*
 * Builds the liquidation spreadsheet as HTML text laid out on the report engine, then hands it
 * over to be saved and opened. Execute passes Write as a callback to SaveAndOpen, which supplies
 * the path; Write reads the payment rows through a cursor and prints one band per row. FileName
 * stands apart from both: the caller passes the finished name to Execute.
 */
#include "payables/sending/PCPHLIQUIDACIONNVAXLS_MOD.h"

#include "payables/reports/debt_ageing/SheetFile.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/report/ReportFrame.h"

#include <QList>

using payables::sending::LiquidationArgs;
using qv::data::Cursor;
using qv::report::ReportRun;
using qv_stdfu_mod::FormatNumber;
using namespace Qt::StringLiterals;

namespace PCPHLIQUIDACIONNVAXLS_MOD {

namespace {
constexpr int kLeft = 256, kRight = 258, kLine = 17;
} // namespace

QString FileName(short branch, short unit, const qv::Date& day)
{
    // Day, month and the year's last two digits are zero-padded, branch and unit are not: branch
    // 3, unit 12 on 5 March 2024 gives HL_S3_U12_050324.XLS.
    return u"HL_S%1_U%2_%3%4%5.XLS"_s.arg(branch)
        .arg(unit)
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.year() % 100, 2, 10, QLatin1Char('0'));
}

bool Write(const LiquidationArgs& a, const QString& path)
{
    ReportRun run(kLine);
    if (!run.OpenTextFile(path, 2))
        return false;
    Cursor& c = payables::sending::PaymentRows(u"P01922"_s, u"PCPHLIQUIDACIONNVAXLS"_s,
                                               u"tcoreiden, tuopcverig, tsuccveorig, tprefolio, tprovnom, timporcr, "
                                               "tprovnum, tprovcls, UopCve, SucCve"_s,
                                               a);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // Each cell pairs its text with a right edge; 0 marks the left-aligned name, which then
        // runs to 479. Column numbers follow the select list above, so 7 is tprovnum and 4 is
        // tprefolio.
        const QList<std::pair<QString, int>> cells{
            {FormatNumber(int(c.GetLong(7)), u"###0"_s), 167},
            {c.GetText(5).toUpper(), 0},
            {FormatNumber(int(c.GetLong(4)), u"#####0"_s), 167},
            {FormatNumber(c.GetCurrency(6), u"###,###,##0.00;-##,###,##0.00"_s), 231}};
        // Six lines per table: the opening tag, four cells and the closing tag, 6 x 17 = 102 high.
        // Another cell needs a taller band.
        run.Band(6 * kLine, [&](int y) {
            run.Text(u"<TABLE>"_s, 24, y, 87, y + 16, kLeft);
            int top = y + kLine;
            for (const auto& [text, right] : cells) {
                run.Text(u"<TD>"_s, 40, top, 71, top + 16, kLeft);
                if (!text.isEmpty())   // escaped: a name holding "<" or "&" stays text
                    run.Text(qv::report::HtmlText(text), 120, top, right ? right : 479, top + 16,
                             right ? kRight : kLeft);
                run.Text(u"</TD>"_s, 520, top, 559, top + 16, kLeft);
                top += kLine;
            }
            run.Text(u"</TABLE>"_s, 24, top, 87, top + 16, kLeft);
        });
    }
    c.SetClosable();
    return run.End();
}

bool Execute(const LiquidationArgs& a, const QString& fileName, QWidget* owner)
{
    return payables::debt_ageing::SaveAndOpen(fileName, owner,
                                              [&](const QString& path) { return Write(a, path); });
}

} // namespace PCPHLIQUIDACIONNVAXLS_MOD
