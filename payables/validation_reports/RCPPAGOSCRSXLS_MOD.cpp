#include "payables/validation_reports/RCPPAGOSCRSXLS_MOD.h"

#include "payables/validation_reports/ContraReciboPayments.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/report/ReportFrame.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

using namespace payables::payments;
using qv::report::HtmlText;
using qv::report::ReportRun;
using qv_stdfu_mod::FormatNumber;
using namespace Qt::StringLiterals;

namespace RCPPAGOSCRSXLS_MOD {

namespace {

constexpr int kLine = 17;
constexpr int kLeft = 256, kRight = 258;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kPlain = u"########0.00;-#######0.00"_s;
const QString kNumber = u"#####0;-####0"_s;
const QString kTable = u"<TABLE border = 1>"_s;

struct Cell {
    QString text;      // as written: escaped by the caller
    int width = 0;     // characters
    bool number = false;
};

// Where a block's cells stand: the left and right cell's "<TD>" and value.
struct Places {
    int leftTd, leftValue, rightTd, rightValue;
};

void text(ReportRun& r, const QString& t, int left, int top, int width = 0, int align = kLeft)
{
    const int w = width > 0 ? width : int(t.size());
    r.Text(t, left, top, left + 8 * w - 1, top + 16, align);
}

// One block: a table of one row, its cells two to a line from line `first`,
// then "</TD>", "</TR>" and "</TABLE>"; `before` lines written ahead of it.
void Block(ReportRun& run, int lines, const QList<Cell>& cells, const Places& p, int first = 2,
           const std::function<void(int y)>& before = {}, int tableX = 8)
{
    run.Band(lines * kLine, [&](int y) {
        const int top = y + (first - 2) * kLine;
        if (before)
            before(y);
        text(run, kTable, tableX, top);
        text(run, u"<TR>"_s, tableX, top + kLine);
        int lineNo = first;
        for (int i = 0; i < int(cells.size()); ++i) {
            const bool right = i % 2 == 1;
            const int at = y + lineNo * kLine;
            text(run, u"<TD>"_s, right ? p.rightTd : p.leftTd, at);
            const Cell& c = cells.at(i);
            if (!c.text.isEmpty())
                text(run, c.text, right ? p.rightValue : p.leftValue, at, std::max<int>(c.width, int(c.text.size())),
                     c.number ? kRight : kLeft);
            if (right || i + 1 == int(cells.size()))
                ++lineNo;
        }
        const int last = y + (lineNo - 1) * kLine;
        text(run, u"</TD>"_s, 752, last);
        text(run, u"</TR>"_s, tableX, last + kLine);
        text(run, u"</TABLE>"_s, tableX, last + 2 * kLine);
    });
}

QString date(const qv::Date& d) { return d.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(d, u"dd/mm/yyyy"_s); }
Cell num(const QString& t, int width) { return {t, width, true}; }

const std::array<const char16_t*, 29> kHeadings{
    u"No.", u"PROVEEDOR", u"No.", u"U.OPERATIVA", u"CONTRA RECIBO", u"F/EMISION", u"F/VENTO.", u"IMPORTE",
    u"IEPS", u"IVA", u"AJUSTE", u"AJ.IVA", u"BON.", u"BON-IVA", u"REDONDEO", u"NETO", u"F/PUBLICADO",
    u"F/DESCONTADO", u"F/PAGO", u"F/PAGO BANCO", u"RECURSO", u"ZAVOD PAGO DIRECTO", u"ZAVOD DESCONTADO",
    u"ZAVOD FACTORAJE", u"IMPORTE PAGO", u"No.BANCO", u"CTA.BANCARIA", u"ID NAFIN", u"PEDIDO"};

// Cells 7 to 16 of a total row: the count and the nine sums.
QList<Cell> Totals(const QString& title, int count, const Sums& s, bool grand)
{
    QList<Cell> cells{{title, 13}, {}, {}, {}, {}, {}};
    cells << num(FormatNumber(count, u"###0;-##0"_s), 4) << num(FormatNumber(s[0], kAmount), 14)
          << num(FormatNumber(s[1], kPlain), 12) << num(FormatNumber(s[2], kAmount), 14)
          << num(FormatNumber(s[3], kAmount), 14) << num(FormatNumber(s[4], kAmount), 14)
          << num(FormatNumber(s[6], grand ? kAmount : kPlain), grand ? 14 : 12)
          << num(FormatNumber(s[7], grand ? kAmount : kPlain), grand ? 14 : 12)
          << num(FormatNumber(s[5], grand ? u"######0.00;-#####0.00"_s : u"0.00;-.00"_s), grand ? 10 : 4)
          << num(FormatNumber(s[8], kAmount), 14);
    while (cells.size() < 27)
        cells << Cell{};
    return cells;
}

QList<Cell> SummaryCells(const QString& number, const QString& name, const Sums& s)
{
    QList<Cell> cells{num(number, 2), {HtmlText(name.toUpper()), 20}};
    for (const auto& v : s)
        cells << num(FormatNumber(v, kAmount), 14);
    return cells;
}

} // namespace

bool WriteTo(const PaymentsRequest& a, const QString& path)
{
    ReportRun run(kLine);
    if (!run.OpenTextFile(path, 2))
        return false;

    QList<Cell> heading;
    for (const char16_t* h : kHeadings)
        heading << Cell{QString::fromUtf16(h)};
    Block(run, 20, heading, {88, 128, 320, 360}, 3, [&](int y) {
        text(run, u"<HTML><HEAD></HEAD><BODY>"_s, 8, y);
        text(run, u"<FONT FACE=\"ARIAL NARROW\", SIZE=\"8\">"_s, 224, y);
    });

    const Places totals{88, 136, 320, 368};
    std::int32_t supplier = 0;
    int supplierCount = 0, count = 0;
    Sums supplierSums{}, sums{};
    ForEachPayment(a, false, u"R00412"_s, u"RCPPAGOSCRSXLS"_s, [&](const PaymentRow& row) {
        if (supplier != 0 && row.provnum != supplier && supplierCount > 0) {
            Block(run, 18, Totals({}, supplierCount, supplierSums, false), totals);
            supplierCount = 0;
            supplierSums = {};
        }
        const QString orders = OrderNumbers(row, u"R00413"_s, u"RCPPAGOSCRSXLS"_s);
        const Sums& m = row.amounts;
        Block(run, 19,
              {num(FormatNumber(int(row.provnum), u"###0;-##0"_s), 6),
               {HtmlText(row.provider), 50},
               num(FormatNumber(int(row.unit), u"#"_s), 2),
               {HtmlText(row.unitName.toUpper()), 20},
               num(FormatNumber(int(row.number), kNumber), 6),
               {date(row.issued), 10},
               {date(row.due), 10},
               num(FormatNumber(m[0], kAmount), 14),
               num(FormatNumber(m[1], kPlain), 12),
               num(FormatNumber(m[2], kAmount), 14),
               num(FormatNumber(m[3], kAmount), 14),
               num(FormatNumber(m[4], kAmount), 14),
               num(FormatNumber(m[6], kPlain), 12),
               num(FormatNumber(m[7], kPlain), 12),
               num(FormatNumber(m[5], u"0.00;-.00"_s), 4),
               num(FormatNumber(m[8], kAmount), 14),
               {date(row.published), 10},
               {date(row.discountedOn), 10},
               {date(row.paid), 10},
               {date(row.paidAtBank), 10},
               num(FormatNumber(int(row.resource), u"0"_s), 1),
               num(FormatNumber(int(row.direct), kNumber), 6),
               num(FormatNumber(int(row.discounted), kNumber), 6),
               num(FormatNumber(int(row.factoring), kNumber), 6),
               num(FormatNumber(row.paidAmount, kAmount), 14),
               num(FormatNumber(int(row.bank), u"###0;-##0"_s), 4),
               {HtmlText(row.account), 18},
               num(FormatNumber(row.nafin, u"##############0;-#############0"_s), 15),
               {HtmlText(orders), 50}},
              {88, 128, 296, 336});
        ++count;
        ++supplierCount;
        Add(sums, row.amounts);
        Add(supplierSums, row.amounts);
        supplier = row.provnum;
    });
    Block(run, 18, Totals({}, supplierCount, supplierSums, false), totals);
    Block(run, 18, Totals(u"TOTAL GENERAL"_s, count, sums, true), totals);

    if (a.frAV68SucCve == 1) {
        QList<Cell> titles;
        for (const char16_t* h : {u"No.", u"UNIDAD OPERATIVA", u"IMPORTE", u"IEPS", u"IVA", u"AJUSTE",
                                  u"AJUSTE - IVA", u"REDONDEO", u"BON.", u"BON-IVA", u"NETO"})
            titles << Cell{QString::fromUtf16(h)};
        const Places summary{88, 136, 424, 472};
        Block(run, 11, titles, summary, 3, [&](int y) {
            for (int x : {34, 84, 134, 184})
                text(run, u"<BR>"_s, x, y);
        }, 34);
        const Sums all = WalkSummary(
            [&](const auto& each) { ForEachPayment(a, true, u"R00414"_s, u"RCPPAGOSCRSXLS"_s, each); },
            [&](short code) {
                run.Band(5 * kLine, [&](int y) {
                    text(run, kTable, 8, y);
                    text(run, u"<TR>"_s, 54, y + kLine);
                    text(run, u"<TD colspan=11>"_s, 86, y + 2 * kLine);
                    text(run, ResourceName(code), 214, y + 2 * kLine, 25);
                    text(run, u"</TD>"_s, 430, y + 2 * kLine);
                    text(run, u"</TR>"_s, 54, y + 3 * kLine);
                    text(run, u"</TABLE>"_s, 8, y + 4 * kLine);
                });
            },
            [&](short unit, const QString& name, const Sums& sums) {
                Block(run, 10, SummaryCells(FormatNumber(int(unit), u"#0;-0"_s), name, sums), summary, 2, {}, 34);
            });
        QList<Cell> total{{}, {}};
        for (const auto& v : all)
            total << num(FormatNumber(v, kAmount), 14);
        Block(run, 10, total, {88, 136, 432, 472}, 2, {}, 34);
    }
    return run.End();
}

QString Execute(const PaymentsRequest& a)
{
    const QString path = qv::report::PrepareOutputFile(a.ArchivoXls);
    if (path.isEmpty())
        return {};
    return WriteTo(a, path) ? path : QString();
}

} // namespace RCPPAGOSCRSXLS_MOD
