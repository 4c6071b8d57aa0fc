#include "payables/validation_reports/RCPINSTITUCIONESXLS_MOD.h"

#include "payables/validation_reports/ContraReciboPayments.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/report/ReportFrame.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

using namespace payables::payments;
using qv::report::HtmlText;
using qv::report::ReportRun;
using qv_stdfu_mod::FormatNumber;
using namespace Qt::StringLiterals;

namespace RCPINSTITUCIONESXLS_MOD {

namespace {

constexpr int kLine = 17;
constexpr int kLeft = 256, kRight = 258;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kPlain = u"########0.00;-#######0.00"_s;
const QString kNumber = u"#####0;-####0"_s;

struct Cell {
    QString text;   // escaped by the caller
    int width = 0;
    bool number = false;
};
Cell num(const QString& t, int width) { return {t, width, true}; }

void text(ReportRun& r, const QString& t, int left, int top, int width = 0, int align = kLeft)
{
    const int w = std::max<int>(width, int(t.size()));
    r.Text(t, left, top, left + 8 * w - 1, top + 16, align);
}

// A table of one row, a cell a line from line `first` ("<TD>" at 40, the
// value at 88); `closeAt` is where the last cell's "</TD>" stands.
void Block(ReportRun& run, const QList<Cell>& cells, int first = 2, const std::function<void(int y)>& before = {},
           int closeAt = 504, int rowAt = 24, int rowCloseAt = 24)
{
    const int lines = first + int(cells.size()) + 2;
    run.Band(lines * kLine, [&](int y) {
        if (before)
            before(y);
        text(run, u"<TABLE border = 1>"_s, 16, y + (first - 2) * kLine);
        text(run, u"<TR>"_s, rowAt, y + (first - 1) * kLine);
        for (int i = 0; i < int(cells.size()); ++i) {
            const int top = y + (first + i) * kLine;
            text(run, u"<TD>"_s, 40, top);
            if (!cells[i].text.isEmpty())
                text(run, cells[i].text, 88, top, cells[i].width, cells[i].number ? kRight : kLeft);
        }
        const int last = y + (first + int(cells.size()) - 1) * kLine;
        text(run, u"</TD>"_s, closeAt, last);
        text(run, u"</TR>"_s, rowCloseAt, last + kLine);
        text(run, u"</TABLE>"_s, 16, last + 2 * kLine);
    });
}

QString date(const qv::Date& d) { return d.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(d, u"dd/mm/yyyy"_s); }

const std::array<const char16_t*, 29> kHeadings{
    u"No.", u"PROVEEDOR", u"No.", u"U.OPERATIVA", u"CONTRA RECIBO", u"F/EMISION", u"F/VENTO.", u"IMPORTE",
    u"IEPS", u"IVA", u"AJUSTE", u"AJ.IVA", u"BON.", u"BON-IVA", u"REDONDEO", u"NETO", u"F/PUBLICADO",
    u"F/DESCONTADO", u"F/PAGO", u"F/PAGO BANCO", u"RECURSO", u"ZAVOD", u"ZAVOD DESC.", u"ZAVOD BANCO",
    u"IMPORTE PAGO", u"No.BANCO", u"CTA.BANCARIA", u"ID NAFIN", u"PEDIDO"};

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
    while (cells.size() < 29)
        cells << Cell{};
    return cells;
}

QList<Cell> SummaryCells(const Cell& first, const Cell& second, const Sums& s)
{
    QList<Cell> cells{first, second};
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
    Block(run, heading, 3, [&](int y) {
        text(run, u"<HTML><HEAD></HEAD><BODY>"_s, 8, y);
        text(run, u"<FONT FACE=\"ARIAL NARROW\", SIZE=\"8\">"_s, 216, y);
    }, 248);

    std::int32_t supplier = 0;
    int supplierCount = 0, count = 0;
    Sums supplierSums{}, sums{};
    ForEachInstitutionPayment(a, false, u"R01802"_s, u"RCPINSTITUCIONESXLS"_s, [&](const PaymentRow& row) {
        if (supplier != 0 && row.provnum != supplier && supplierCount > 0) {
            Block(run, Totals({}, supplierCount, supplierSums, false));
            supplierCount = 0;
            supplierSums = {};
        }
        const Sums& m = row.amounts;
        Block(run, {num(FormatNumber(int(row.provnum), u"###0;-##0"_s), 6),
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
                    {HtmlText(OrderNumbers(row, u"R01803"_s, u"RCPINSTITUCIONESXLS"_s)), 50}});
        ++count;
        ++supplierCount;
        Add(sums, row.amounts);
        Add(supplierSums, row.amounts);
        supplier = row.provnum;
    });
    Block(run, Totals({}, supplierCount, supplierSums, false));
    Block(run, Totals(u"TOTAL GENERAL"_s, count, sums, true));

    if (a.frAV68SucCve == 1) {
        QList<Cell> titles;
        for (const char16_t* h : {u"No.", u"UNIDAD OPERATIVA", u"IMPORTE", u"IEPS", u"IVA", u"AJUSTE",
                                  u"AJUSTE - IVA", u"REDONDEO", u"BON.", u"BON-IVA", u"NETO"})
            titles << Cell{QString::fromUtf16(h)};
        Block(run, titles, 3, [&](int y) {
            for (int x : {16, 59, 102, 144})
                text(run, u"<BR>"_s, x, y);
        });
        const Sums all = WalkSummary(
            [&](const auto& each) { ForEachInstitutionPayment(a, true, u"R01804"_s, u"RCPINSTITUCIONESXLS"_s, each); },
            [&](short code) {
                run.Band(5 * kLine, [&](int y) {
                    text(run, u"<TABLE border = 1>"_s, 16, y);
                    text(run, u"<TR>"_s, 24, y + kLine);
                    text(run, u"<TD colspan=11>"_s, 40, y + 2 * kLine);
                    text(run, ResourceName(code), 168, y + 2 * kLine);
                    text(run, u"</TD>"_s, 504, y + 2 * kLine);
                    text(run, u"</TR>"_s, 24, y + 3 * kLine);
                    text(run, u"</TABLE>"_s, 16, y + 4 * kLine);
                });
            },
            [&](short unit, const QString& name, const Sums& s) {
                Block(run, SummaryCells(num(FormatNumber(int(unit), u"#0;-0"_s), 2), {HtmlText(name.toUpper()), 20}, s),
                      2, {}, 504, 24, 20);
            });
        Block(run, SummaryCells({}, {u"TOTAL GENERAL"_s, 13}, all), 3, [&](int y) {
            for (int x : {16, 59})
                text(run, u"<BR>"_s, x, y);
        }, 504, 20, 20);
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

} // namespace RCPINSTITUCIONESXLS_MOD
