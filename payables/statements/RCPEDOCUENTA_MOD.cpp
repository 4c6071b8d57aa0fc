/*
 * Prints a control-break report: one ordered query is read row by row, and each change of provider
 * number closes a group with its total and opens the next on a new page. Execute keeps the current
 * group (provider, name, count and seven running sums) in locals that its lambdas share by
 * reference, so the order of the calls and of the resets decides what is printed. Text goes
 * through the report run, rules through Line, and the page heading is drawn by a callback at fixed
 * coordinates.
 */
#include "payables/statements/RCPEDOCUENTA_MOD.h"

#include "payables/statements/StatementDrawing.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <algorithm>
#include <array>
#include <cstdint>

using namespace payables::statements;
using qv::data::Cursor;
using qv::report::ReportRun;
using qv_stdfu_mod::FormatNumber;
using namespace Qt::StringLiterals;

namespace RCPEDOCUENTA_MOD {

namespace {

// The part after the semicolon is for negative values. kAmount groups thousands and kPlain does
// not: 1234.5 reads 1,234.50 under gross and 1234.50 under bonus.
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kPlain = u"########0.00;-#######0.00"_s;
const QString kNumber = u"#####0;-####0"_s;

// Gross, VAT, adjustment, VAT of the adjustment, bonus, VAT of the bonus, net.
using Sums = std::array<qv::Currency, 7>;

struct AmountColumn {
    int left, right;
    const QString* picture;
};
// Edges and picture of the amount columns in the order of Sums, index 0 gross to index 6 net. Rows
// and totals share this table and so stay aligned, but the column headings and the bold net of a
// row carry their own coordinates and must be moved along with it.
const std::array<AmountColumn, 7> kColumns{{{377, 446, &kAmount},
                                             {462, 531, &kAmount},
                                             {533, 604, &kAmount},
                                             {606, 661, &kAmount},
                                             {663, 734, &kPlain},
                                             {736, 791, &kPlain},
                                             {793, 862, &kAmount}}};

// Uses whatever font is current, so the caller sets it first. `columns` may not exceed 7, the size
// of both arrays.
void amounts(ReportRun& r, const Sums& s, int top, int bottom, std::size_t columns = 7)
{
    for (std::size_t i = 0; i < columns; ++i)
        r.Text(FormatNumber(s[i], *kColumns[i].picture), kColumns[i].left, top, kColumns[i].right, bottom, kRight);
}

// Frames a heading block. Captions at y + 20 with a height of 12 end at y + 32, clear of the rules
// at y + 37 and y + 40.
void columnRules(int y)
{
    Line(8, y, 951, y, 1);
    Line(8, y + 40, 951, y + 40, 2);
    Line(8, y + 37, 951, y + 37, 1);
}

// Returns the vertical position where the body of the page starts. The time is passed in, not read
// here, so that all pages of a run show the same one.
int heading(ReportRun& r, const StatementArgs& a, const QString& time)
{
    const QString date = qvdtfun_mod::FormatDate(a.reportDate, u"dd/mm/yy"_s);
    r.Font(u"Arial"_s, 7);
    r.Text(a.note.toUpper(), 846, 68, 925, 79, kRight);
    r.Font(u"Arial Narrow"_s, 7);
    r.Text(FormatNumber(r.pages(), kNumber), 887, 40, 910, 52, kLeft);
    r.Text(u"{{Pages}}"_s, 911, 40, 946, 55, kRight);
    r.Font(u"Arial Narrow"_s, 8);
    r.Text(u"Fecha:"_s, 828, 6, 856, 20, kLeft);
    r.Text(a.reportDate.isEmptyDay() ? QString() : date, 904, 6, 939, 20, kRight);
    r.Text(u"Hora:"_s, 828, 23, 849, 37, kLeft);
    r.Text(time, 874, 23, 937, 37, kRight);
    r.Text(u"Página:"_s, 828, 40, 858, 54, kLeft);
    r.Text(u"de"_s, 911, 40, 920, 54, kLeft);
    r.Text(u"Reporte:"_s, 8, 92, 42, 106, kLeft);
    r.Text(FormatNumber(int(a.report), u"##0;-#0"_s), 54, 92, 68, 106, kRight);
    r.Font(u"Garamond"_s, 8, true);
    r.Text(a.unitName.toUpper(), 8, 34, 257, 45, kLeft);
    r.Font(u"Garamond"_s, 9, true);
    r.Text(a.branchName.toUpper(), 8, 8, 307, 20, kLeft);
    r.Font(u"Garamond"_s, 12, true);
    r.Text(u"VELMORA, S.A. DE C.V."_s, 377, 0, 549, 17, kLeft);
    r.Font(u"Times New Roman"_s, 7);
    r.Text(a.programTitle.toUpper(), 434, 75, 513, 86, kCentre);
    r.Font(u"Times New Roman"_s, 8);
    r.Text(a.statusTitle.toUpper(), 434, 59, 513, 72, kCentre);
    r.Font(u"Times New Roman"_s, 8, true);
    r.Text(u"AL"_s, 439, 93, 453, 105, kLeft);
    r.Text(a.end.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(a.end, u"dd/mm/yy"_s), 462, 93, 503, 105,
           kCentre);
    r.Font(u"Times New Roman"_s, 9);
    r.Text(a.title.toUpper(), 334, 41, 583, 55, kCentre);
    r.Font(u"Times New Roman"_s, 9, true);
    r.Text(u"MODULO DE CUENTAS POR PAGAR"_s, 351, 23, 553, 37, kLeft);

    // Column headings.
    const int y = 111;
    columnRules(y);
    r.Font(u"Arial Narrow"_s, 7, true);
    struct Head { const char16_t* text; int x1, x2, y1; };
    // Here x is absolute and y1 an offset from the block's top: with y = 111, offset 4 gives the
    // upper row (115 to 127) and 20 the lower one (131 to 143).
    for (const Head& h : {Head{u"PROVEEDOR", 10, 56, 4}, Head{u"UNIDAD OPERATIVA", 28, 99, 20},
                          Head{u"CONTRA", 165, 195, 4}, Head{u"RECIBO", 168, 195, 20},
                          Head{u"RECIBIDO", 213, 247, 20}, Head{u"VENCIMIENTO", 265, 315, 20},
                          Head{u"FOLIO", 342, 365, 4}, Head{u"AJUSTE", 338, 366, 20}, Head{u"BRUTO", 404, 429, 20},
                          Head{u"IVA", 488, 499, 20}, Head{u"AJUSTE", 549, 577, 20}, Head{u"IVA-AJU", 614, 641, 20},
                          Head{u"BONIFICACIÓN", 662, 714, 20}, Head{u"IVA-BON", 743, 772, 20}})
        r.Text(QString::fromUtf16(h.text), h.x1, y + h.y1, h.x2, y + h.y1 + 12, kLeft);
    r.Font(u"Arial Narrow"_s, 8, true);
    r.Text(u"<<=== FECHA DE ===>>"_s, 213, y + 4, 317, y + 18, kLeft);
    r.Font(u"Courier New"_s, 8, true);
    r.Text(u"<<<<===========  I  M  P  O  R  T  E  S  ===========>>>>"_s, 404, y + 4, 795, y + 17, kRight);
    r.Text(u"NETO"_s, 819, y + 20, 846, y + 33, kLeft);
    // The lowest rule lies at 111 + 40 = 151, so the body starts 5 units below it.
    return 156;
}

// The delivery-note column block that closes a provider's group.
void noteColumns(ReportRun& r)
{
    r.Band(45, [&](int y) {
        columnRules(y);
        r.Font(u"Arial Narrow"_s, 7, true);
        struct Head { const char16_t* text; int x1, x2, y1; };
        for (const Head& h : {Head{u"PROVEEDOR", 10, 56, 4}, Head{u"RNE", 225, 239, 11},
                              Head{u"RECIBIDO", 488, 522, 20}, Head{u"UNIDAD OPERATIVA", 28, 99, 20},
                              Head{u"BRUTO", 628, 653, 20}, Head{u"IVA", 713, 724, 20},
                              Head{u"REDONDEO", 746, 787, 20}, Head{u"FACTURA", 348, 382, 10},
                              Head{u"PEDIDO", 549, 576, 20}, Head{u"ALMACÉN", 149, 184, 11},
                              Head{u"LÍNEA", 263, 284, 11}, Head{u"RUBRO", 299, 324, 11},
                              Head{u"PEDIDO", 423, 450, 10}})
            r.Text(QString::fromUtf16(h.text), h.x1, y + h.y1, h.x2, y + h.y1 + 12, kLeft);
        r.Font(u"Arial Narrow"_s, 8, true);
        r.Text(u"<=== FECHA DE ===>"_s, 485, y + 4, 579, y + 18, kLeft);
        r.Font(u"Courier New"_s, 8, true);
        r.Text(u"<<====== I M P O R T E S ======>>"_s, 613, y + 4, 843, y + 17, kRight);
        r.Text(u"NETO"_s, 819, y + 20, 846, y + 33, kLeft);
    });
}

} // namespace

bool Execute(const StatementArgs& a)
{
    const QString time = StartTime();
    ReportRun run(15, {.pageRule = qv::report::PageRule::WholePage});
    if (!run.OpenGraphic(u"SCR"_s, u"Estado de cuenta general"_s, {.maximised = true}))
        return false;
    // The callback holds references to `a` and `time`; `time` is declared before the run and
    // therefore outlives it.
    run.SetHeading([&](ReportRun& r) { return heading(r, a, time); });

    // Owed at the cut date: received by then and not paid by then (an unpaid
    // one carries the empty payment date). The general statement lists the
    // providers numbered 1 to 150 only.
    constexpr std::int32_t kLastProvider = 150;
    // ORDER BY must start with provnum, because the loop finds a new group by a change of that
    // number; otherwise one provider could be split over several groups. The loop reads columns by
    // position, so a change to the select list shifts its Get calls.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"R00252"_s, u"RCPEDOCUENTA"_s,
        u"SELECT T1.provnum, T1.emprsuc, T1.corefrxs, T2.provnom, T1.coreimpc, T1.coreiva, T1.coreimpa, "
        "T1.coreimpaiva, T1.coreimpbon, T1.coreivabon, T1.coreimtot, T1.coreajufolio, T3.emprnoms, T1.corefeve, "
        "T1.corenume FROM ZEP.CORE1 T1 "
        "INNER JOIN ZEP.PROV T2 ON T2.provcls = T1.provcls AND T2.provnum = T1.provnum "
        "INNER JOIN ZEP.EMPRE1 T3 ON T3.emprempr = T1.emprempr AND T3.emprsuc = T1.emprsuc "
        "WHERE T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND T1.emprsuc <= ? "
        "AND T1.provnum >= ? AND T1.provnum <= ? AND T1.corefrxs <= ? "
        "AND (T1.corefpago IS NULL OR T1.corefpago < ? OR T1.corefpago > ?) "
        "ORDER BY T1.provnum, T1.emprempr, T1.emprsuc, T1.corefrxs, T1.corenume, T1.anio, T1.provcls, "
        "T1.periodo"_s);
    c.SetFetchSize(10);
    // With a cut of 31/03/2024, a contra-recibo received that day and paid on 01/04/2024 is
    // listed, while one paid on 31/03/2024 is not: a payment must be later than the cut to be
    // ignored.
    const qv::Date cut = a.end.datePart();
    c.SetShort(1, a.branchFrom);
    c.SetShort(2, a.branchTo);
    c.SetShort(3, a.unitFrom);
    c.SetShort(4, a.unitTo);
    // Narrows the asked range: 0 to 999999 becomes 1 to 150, while 200 to 300 becomes 200 to 150
    // and matches nothing. The lower bound of 1 also leaves 0 free to mean "no group yet" in the
    // loop.
    c.SetLong(5, std::max<std::int32_t>(a.providerFrom, 1));
    c.SetLong(6, std::min(a.providerTo, kLastProvider));
    c.SetDate(7, cut);
    c.SetDate(8, qv::Date::fromYmd(1, 1, 2));
    c.SetDate(9, cut);

    std::int32_t provider = 0, previous = 0;
    QString name, previousName;
    int count = 0;
    Sums sums{};
    // Shows the group being opened and, to the right, the one just closed; on the first heading
    // that is number 0 with an empty name.
    const auto providerHeading = [&] {
        run.Band(19, [&](int y) {
            run.Font(u"Arial"_s, 8, true);
            run.Text(FormatNumber(int(provider), u"###0;-##0"_s), 0, y, 35, y + 13, kRight);
            run.Text(name, 45, y, 294, y + 13, kLeft);
            run.Text(previousName.toUpper(), 475, y, 649, y + 13, kLeft);
            run.Font(u"Arial Narrow"_s, 8, true);
            run.Text(FormatNumber(int(previous), kNumber), 430, y, 459, y + 14, kRight);
        });
    };
    const auto totalLine = [&] {
        run.Band(42, [&](int y) {
            Line(8, y + 3, 951, y + 3, 3);
            Line(8, y + 6, 951, y + 6, 1);
            run.Font(u"Arial Narrow"_s, 8, true);
            run.Text(u"TOTAL:"_s, 8, y + 11, 40, y + 25, kLeft);
            run.Text(FormatNumber(count, u"#,##0;-###0"_s), 46, y + 11, 70, y + 25, kCentre);
            run.Text(u"CRS DE"_s, 76, y + 11, 111, y + 25, kLeft);
            run.Text(name.toUpper(), 119, y + 11, 375, y + 26, 0);
            amounts(run, sums, y + 11, y + 25);
        });
    };
    // From position 1100 on, the closing column block is left out and the position moves past the
    // page end instead.
    const auto endOfGroup = [&] {
        if (run.line() >= 1100)
            run.setLine(run.pageLines() + 1);
        else
            noteColumns(run);
    };

    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const std::int32_t number = c.GetLong(1);
        if (provider == 0) {
            provider = number;
            name = c.GetText(4);
            providerHeading();
        } else if (number != provider) {
            // The total reads the group's locals, so it must come before they are overwritten. The
            // old number and name then move to `previous` and `previousName` for the next heading,
            // and the jump past the page end puts that heading on a new page.
            totalLine();
            endOfGroup();
            previous = provider;
            previousName = name;
            count = 0;
            sums = {};
            provider = number;
            name = c.GetText(4);
            run.setLine(run.pageLines() + 1);
            providerHeading();
        }
        ++count;
        // Fields 5 to 11 follow the order of Sums, so an index means the same amount in the row,
        // the totals and kColumns.
        const Sums row{c.GetCurrency(5), c.GetCurrency(6), c.GetCurrency(7), c.GetCurrency(8),
                       c.GetCurrency(9), c.GetCurrency(10), c.GetCurrency(11)};
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] += row[i];
        run.Band(16, [&](int y) {
            run.Font(u"Arial Narrow"_s, 8);
            run.Text(qvdtfun_mod::FormatDate(c.GetDateValue(3), u"dd/mm/yyyy"_s), 210, y, 255, y + 14, kCentre);
            run.Text(qvdtfun_mod::FormatDate(c.GetDateValue(14), u"dd/mm/yyyy"_s), 275, y, 320, y + 14, kCentre);
            run.Text(c.GetText(13).toUpper(), 45, y, 124, y + 14, kLeft);
            run.Text(FormatNumber(int(c.GetShort(2)), u"#"_s), 36, y, 45, y + 14, kRight);
            // Six amounts in normal weight; the net follows below in bold.
            amounts(run, row, y, y + 14, 6);
            run.Text(FormatNumber(int(c.GetLong(12)), kNumber), 340, y, 369, y + 14, kRight);
            run.Text(FormatNumber(int(number), kNumber), 923, y, 952, y + 14, kRight);
            run.Font(u"Arial Narrow"_s, 8, true);
            run.Text(FormatNumber(int(c.GetLong(15)), kNumber), 169, y, 198, y + 14, kRight);
            run.Text(FormatNumber(row[6], kAmount), 793, y, 862, y + 14, kRight);
        });
    }
    c.SetClosable();
    // The loop closes a group only when another follows, so the last one is closed here. With no
    // rows this prints a total line with count 0 and zero amounts.
    totalLine();
    endOfGroup();
    run.End();
    return true;
}

} // namespace RCPEDOCUENTA_MOD
