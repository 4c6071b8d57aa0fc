/*
 * Prints two weekly expense request forms, one for a single branch and unit, one for the range of
 * branches a central office serves. Both ask for year, period and area, open the report, run
 * kSelect with their own filter and order, and pass each row as a Line to Form::detail. The page
 * header is a callback that reads Form::current and Form::week, so the row handlers refresh both
 * before they print the first line of a new group. Groups are found by comparing a row with the
 * one before it, which makes each ORDER BY part of the logic.
 */
#include "treasury/reports/RGASTOSSUCDIS_MOD.h"

#include "treasury/reports/ReportLookups.h"
#include "treasury/reports/TreasuryReport.h"
#include "treasury/reports/TreasuryWeek.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QString>
#include <array>

using namespace Qt::StringLiterals;
using qv::data::Cursor;
using treasury::reports::TreasuryReport;
using treasury::reports::kArial;
using treasury::reports::kAmount;
using treasury::reports::kFolio;
using treasury::reports::kDate;

namespace {

// Whole pesos, for the unit and branch total boxes; detail lines and the period total use kAmount.
// The part after the semicolon is the pattern for negative amounts.
const QString kWhole = u"###,###,###,##0;-##,###,###,##0"_s;

// The lines of the form, with their header, week and names.
const QString kSelect = u"SELECT T1.SucCve, T1.UopCve, T1.foldis, T1.ayodis, T1.fecha_solpago, T1.importetotal, "
                        "T1.ppartida, T4.foldis2, T4.periodo, T4.fecdis, T5.fein, T5.fefi, T2.SucDesc, T3.UopRazon "
                        "FROM ZEP.DISPERSION1 T1 "
                        "JOIN ZEP.DISPERSION T4 ON T4.SucCve = T1.SucCve AND T4.UopCve = T1.UopCve "
                        "AND T4.foldis = T1.foldis AND T4.ayodis = T1.ayodis AND T4.fecha_solpago = T1.fecha_solpago "
                        "JOIN ZEP.VW_SUCURSAL_VOSK T2 ON T2.SucCve = T1.SucCve "
                        "JOIN ZEP.VW_UO_VOSK T3 ON T3.SucCve = T1.SucCve AND T3.UopCve = T1.UopCve "
                        "LEFT JOIN ZEP.PERIODO T5 ON T5.anio = T4.anio AND T5.periodo = T4.periodo "
                        "WHERE T4.periodo = ? AND T1.area_solicitante = ? AND T1.ayodis = ? "_s;

struct Line {
    short branch = 0, unit = 0, year = 0, period = 0;
    int folio = 0, item = 0, uniqueFolio = 0;
    qv::Date payDate, requested, fein, fefi;
    qv::Currency amount;
    QString branchName, unitName;

    // Columns are read by position, counted from 1, so this list must follow the select list of
    // kSelect: a column inserted there shifts every number after it here.
    void read(Cursor& c)
    {
        branch = c.GetShort(1);
        unit = c.GetShort(2);
        folio = c.GetLong(3);
        year = c.GetShort(4);
        payDate = c.GetDateValue(5);
        amount = c.GetCurrency(6);
        item = c.GetLong(7);
        uniqueFolio = c.GetLong(8);
        period = c.GetShort(9);
        requested = c.GetDateValue(10);
        fein = c.GetDateValue(11);
        fefi = c.GetDateValue(12);
        branchName = qv::RTrim(c.GetText(13)).toUpper();
        unitName = qv::RTrim(c.GetText(14)).toUpper();
    }
    // The period is left-joined in kSelect, so a line can come without a week start; it then gives
    // 0 to the item lookup. The year is that of the week's first day, not the line's own `year`: a
    // week that starts on 30 December 2024 gives 2024 even for lines paid in January.
    short budgetYear() const { return fein.isEmptyDay() ? short(0) : short(fein.year()); }
};

// Where the columns of a detail line and the headings stand in each variant.
struct Layout {
    // Each pair is the left and right x of a column; the y comes from the block being printed.
    // `days` runs from Monday to Friday, in the order of the headings, and is indexed by the
    // number that DayColumn returns.
    std::array<int, 2> item, name, folio, total;
    std::array<std::array<int, 2>, 5> days;
    int dayDrop;   // the day amounts sit this much lower
};
constexpr Layout kBranch{{30, 69}, {80, 404}, {415, 444}, {905, 974},
                         {{{465, 534}, {555, 624}, {645, 714}, {730, 799}, {815, 884}}}, 0};
constexpr Layout kOffices{{5, 44}, {50, 374}, {385, 414}, {820, 889},
                          {{{420, 489}, {500, 569}, {580, 649}, {660, 729}, {740, 809}}}, 2};

// What both variants keep while they print.
struct Form {
    // The header callback holds the form by reference, so the form has to stay alive for as long
    // as the report prints pages.
    TreasuryReport& r;
    const Layout& layout;
    // Read by the page header at the moment it is drawn. The branch's form replaces it at each new
    // folio, the office's form at each new branch; in between, the header keeps the values of the
    // group's first line.
    Line current;
    treasury::reports::WeekDates week{};
    // Number handed to ItemOfYear for its lookup. It differs from those the caller gives to
    // Statement: the branch's form uses 2, 3 and 4 itself and sets 5 here, the office's form uses
    // 2 and sets 3.
    int itemOrdinal = 0;

    void detail(const Line& line)
    {
        const treasury::reports::BudgetItem item =
            treasury::reports::ItemOfYear(r, itemOrdinal, line.item, line.budgetYear());
        // The amount goes into the one day column whose index equals this number, and the other
        // four get a zero amount. With 2 in the branch's layout it lands at x 645 to 714, under
        // "Miércoles". A number outside 0 to 4 would leave all five at zero, while the total
        // column still shows the amount.
        const int day = treasury::reports::DayColumn(line.payDate);
        r.Block(17, [&](int y) {
            auto& p = r.run();
            p.Font(kArial, 7);
            p.Text(qv_stdfu_mod::FormatNumber(line.item, kFolio), layout.item[0], y, layout.item[1], y + 11, 258);
            p.Text(item.name.toUpper(), layout.name[0], y, layout.name[1], y + 17, 16);
            p.Text(qv_stdfu_mod::FormatNumber(line.uniqueFolio, kFolio), layout.folio[0], y, layout.folio[1], y + 11,
                   258);
            for (int i = 0; i < 5; ++i) {
                const qv::Currency amount = i == day ? line.amount : qv::Currency();
                const int top = y + layout.dayDrop;
                p.Text(qv_stdfu_mod::FormatNumber(amount, kAmount), layout.days[std::size_t(i)][0], top,
                       layout.days[std::size_t(i)][1], top + 11, 258);
            }
            p.Text(qv_stdfu_mod::FormatNumber(line.amount, kAmount), layout.total[0], y, layout.total[1], y + 11, 258);
        });
    }

    // The column headings and the week dates under the day headings.
    void headings(int y, int folioX, const std::array<std::array<int, 2>, 7>& heads, const std::array<int, 5>& dates,
                  int datesY, int itemY)
    {
        // `heads` holds the x pairs of "Partida" first, then the five days, then the week total,
        // which is why the loop over the names reads heads[i + 1]. `dates` has only left edges, as
        // each date gets a fixed width of 60. The week must have been filled by WeekOf before a
        // header is drawn.
        auto& p = r.run();
        p.Font(kArial, 7, true);
        p.Text(u"Partida"_s, heads[0][0], itemY, heads[0][1], itemY + 11, 258);
        p.Text(u"Folio"_s, folioX, y, folioX + 30, y + 11);
        const char* names[6] = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Total por Semana"};
        for (std::size_t i = 0; i < 6; ++i)
            p.Text(QString::fromUtf8(names[i]), heads[i + 1][0], y, heads[i + 1][1], y + 11, 258);
        p.Font(kArial, 7);
        for (std::size_t i = 0; i < 5; ++i)
            p.Text(qvdtfun_mod::FormatDate(week[i], kDate), dates[i], datesY, dates[i] + 60, datesY + 11);
    }
};

// The prompt of both forms: year, period and the authorising area (of
// `areaDigits`). False when the user cancels.
bool ask(TreasuryReport& r, short areaDigits, short& year, short& period, long& area)
{
    // The answers are read back by position further down, so the order of the entries matters. The
    // picture of the area follows its length: 4 digits give ZZZ9, 5 digits give ZZZZ9.
    QList<qv::report::AskEntry> entries{
        {.kind = 0, .length = 4, .label = u"Año :"_s, .value = u"0"_s, .picture = u"ZZZ9"_s},
        {.kind = 0, .length = 2, .label = u"Período: "_s, .value = u"0"_s, .picture = u"ZZ"_s},
        {.kind = 0, .length = areaDigits, .label = u"Área que Autoriza: "_s, .value = u"0"_s,
         .picture = QString(areaDigits - 1, u'Z') + u'9'}};
    // On cancel the three output arguments keep the values the caller gave them.
    if (!r.Ask(entries))
        return false;
    year = short(treasury::reports::AnswerNumber(entries[0].value));
    period = short(treasury::reports::AnswerNumber(entries[1].value));
    area = treasury::reports::AnswerNumber(entries[2].value);
    return true;
}

// "Total Período" in its grey box.
void periodTotal(TreasuryReport& r, const qv::Currency& total, int captionX, int right, int size, int top)
{
    auto& p = r.run();
    p.Shade(5, top + 4, 985, top + 34, 200);
    p.Font(kArial, size, true);
    p.Text(u"Total Período"_s, captionX, top + 12, captionX + 80, top + 26);
    p.Font(kArial, size, true, false, true);
    // The larger type needs a wider field, and it grows to the left so that the right edge stays
    // on the total column. Size 7 with right edge 974 starts at 904; size 9 with right edge 892
    // starts at 892 - 70 - 27 = 795.
    p.Text(qv_stdfu_mod::FormatNumber(total, kAmount), right - 70 - (size > 7 ? 27 : 0), top + 10, right,
           top + 24, 258);
}

} // namespace

namespace RGASTOSSUCDIS_MOD {

void Execute(short branch, short unit)
{
    qvcsgral_MOD::ConnectOnce();
    TreasuryReport r(*treasury::reports::FindModule(u"RGASTOSSUCDIS_MOD"_s));
    short year = 0, period = 0;
    long answered = 0;
    if (!ask(r, 4, year, period, answered))
        return;
    // Four digits give at most 9999, which fits a short. The office's form asks for five digits,
    // which can pass 32767, and therefore keeps the area as a long.
    const short area = short(answered);
    if (!r.Open())
        return;
    Form form{.r = r, .layout = kBranch, .itemOrdinal = 5};
    r.SetHeaderValues({QString::number(branch), QString::number(unit)});
    // Runs when a page header is drawn, not here, so names, period and dates are those of
    // form.current at that time. The returned 165 lies just under the last rule at 160 and has to
    // move with it.
    r.SetHeader([&form, branch, unit](TreasuryReport& t) {
        auto& p = t.run();
        const Line& h = form.current;
        t.Logo(5, 5, 269, 69);
        p.Font(kArial, 14, true);
        p.Text(u"Solicitud de Gastos de Sucursales"_s, 355, 0, 700, 21);
        t.Stamp(860, 979, 7);
        p.Font(kArial, 9, true);
        p.Text(u"Sucursal"_s, 335, 30, 400, 44);
        p.Text(u"U. Operativa"_s, 320, 56, 400, 70);
        p.Text(u"Período"_s, 485, 80, 530, 94);
        p.Font(kArial, 9);
        p.Text(qv_stdfu_mod::FormatNumber(int(branch), u"#0;-0"_s), 400, 30, 413, 44, 258);
        p.Text(qv_stdfu_mod::FormatNumber(int(unit), u"#0;-0"_s), 400, 55, 413, 69, 258);
        p.Text(h.branchName, 420, 30, 800, 44);
        p.Text(h.unitName, 420, 55, 800, 69);
        p.Text(qv_stdfu_mod::FormatNumber(int(h.period), u"##;-#"_s), 530, 80, 539, 94, 258);
        p.Font(kArial, 7, true);
        p.Text(u"Fecha"_s, 330, 95, 365, 106);
        p.Text(u"Del"_s, 455, 95, 472, 106);
        p.Text(u"al"_s, 530, 95, 542, 106);
        p.Font(kArial, 7);
        p.Text(qvdtfun_mod::FormatDate(h.requested, kDate), 370, 95, 430, 106);
        p.Text(qvdtfun_mod::FormatDate(h.fein, kDate), 475, 95, 525, 106);
        p.Text(qvdtfun_mod::FormatDate(h.fefi, kDate), 545, 95, 605, 106);
        p.Rule(10, 115, 980, 115);
        form.headings(120, 420,
                      {{{30, 61}, {495, 522}, {580, 608}, {655, 697}, {745, 775}, {835, 868}, {895, 972}}},
                      {490, 570, 655, 740, 830}, 140, 120);
        p.Rule(10, 160, 985, 160);
        return 165;
    });

    qv::Currency total;
    int folios = 0;
    // The sort by folio and year keeps the lines of one request together; without it the same
    // folio would be taken for new several times.
    Cursor& c = r.Statement(2, kSelect + u"AND T1.SucCve = ? AND T1.UopCve = ? ORDER BY T1.foldis, T1.ayodis, "
                                         "T1.ppartida"_s);
    // The first three values fill the placeholders at the end of kSelect, in the order period,
    // area, year; the appended conditions follow from 4 on.
    c.SetShort(1, period).SetShort(2, area).SetShort(3, year).SetShort(4, branch).SetShort(5, unit);
    TreasuryReport::Rows(c, [&](Cursor& row) {
        Line line;
        line.read(row);
        // The test on `folios` covers the first row: form.current still holds zeros then, and a
        // row with folio 0 and year 0 would otherwise not count as new.
        if (folios == 0 || line.folio != form.current.folio || line.year != form.current.year) {
            // a new request folio: its header values and its week
            ++folios;
            // Set before the detail line is printed, so that a header drawn from here on shows
            // this folio. The week comes from the payment date of the folio's first line and stays
            // for its other lines.
            form.current = line;
            treasury::reports::WeekOf(line.payDate, form.week);
        }
        form.detail(line);
        total += line.amount;
    });
    r.EndOfMainStatement();

    // The signatories: the last set gives treasury and manager; the area's
    // from the last set that has a line for the area.
    QString areaName, areaPost, treasurer, treasurerPost, manager, managerPost;
    // Sorted by consfirma, so the last row read, whose values remain, is the one with the highest
    // set number. Without any row the names stay empty.
    Cursor& sets = r.Statement(3, u"SELECT consfirma, nombretesoreria, cargotesoreria, gtesuc, cargogtesuc "
                                  "FROM ZEP.FIRMSOL WHERE SucCve = ? AND UopCve = ? "
                                  "ORDER BY SucCve, UopCve, consfirma"_s);
    sets.SetShort(1, branch).SetShort(2, unit);
    QList<short> setNumbers;
    TreasuryReport::Rows(sets, [&](Cursor& row) {
        setNumbers << row.GetShort(1);
        treasurer = qv::RTrim(row.GetText(2));
        treasurerPost = qv::RTrim(row.GetText(3));
        manager = qv::RTrim(row.GetText(4));
        managerPost = qv::RTrim(row.GetText(5));
    });
    // A set without a line for the area leaves the names found earlier. With sets 1, 2 and 3 and
    // area lines in 1 and 2 only, the area's name comes from set 2 while the treasurer's comes
    // from set 3.
    for (short set : setNumbers) {
        Cursor& a = r.Statement(4, u"SELECT nombreareasol, cargoareasol FROM ZEP.FIRMSOL1 WHERE SucCve = ? "
                                   "AND UopCve = ? AND consfirma = ? AND areasolicitante = ? "
                                   "ORDER BY SucCve, UopCve, consfirma, areasolicitante"_s);
        a.SetShort(1, branch).SetShort(2, unit).SetShort(3, set).SetLong(4, area);
        if (a.FetchFirst() == 0) {
            areaName = qv::RTrim(a.GetText(1));
            areaPost = qv::RTrim(a.GetText(2));
        }
        a.SetClosable();
    }

    // Without request lines neither the total nor the signature block is printed.
    if (folios > 0)
        r.Block(165, [&](int y) {
            auto& p = r.run();
            periodTotal(r, total, 730, 974, 7, y);
            p.Font(kArial, 7, true);
            p.Text(u"Elaboró"_s, 98, y + 45, 160, y + 56);
            p.Text(u"Tesorería"_s, 490, y + 45, 560, y + 56);
            p.Text(u"Gerente o Enc. de Admon. y Finanzas"_s, 790, y + 45, 985, y + 56);
            p.Rule(19, y + 120, 219, y + 120);
            p.Rule(425, y + 120, 625, y + 120);
            p.Rule(780, y + 120, 980, y + 120);
            const std::array<std::array<QString, 2>, 3> names{
                {{areaName, areaPost}, {treasurer, treasurerPost}, {managerPost, manager}}};
            // Each text starts one unit inside its signature line and ends where the line ends:
            // the line from 19 to 219 carries text from 20 to 219.
            constexpr std::array<int, 3> left{20, 426, 781};
            for (std::size_t i = 0; i < 3; ++i) {
                p.Text(names[i][0].toUpper(), left[i], y + 125, left[i] + 199, y + 139, 257);
                p.Text(names[i][1].toUpper(), left[i], y + 145, left[i] + 199, y + 159, 257);
            }
        });
    r.End();
}

} // namespace RGASTOSSUCDIS_MOD

namespace RGASTOSSUCCONSDIS_MOD {

void Execute(short branch, const QString& user)
{
    qvcsgral_MOD::ConnectOnce();
    TreasuryReport r(*treasury::reports::FindModule(u"RGASTOSSUCCONSDIS_MOD"_s));
    short year = 0, period = 0;
    long area = 0;
    if (!ask(r, 5, year, period, area))
        return;
    // The branches a central office serves; no other office has any.
    const short from = branch == 1 ? 40 : branch == 20 ? 20 : 1;
    // For any other branch the limits are 1 and 0, a range no branch number can satisfy. The
    // report is still opened, but it gets no lines and no total.
    const short to = branch == 1 ? 59 : branch == 20 ? 39 : 0;
    if (!r.Open())
        return;
    Form form{.r = r, .layout = kOffices, .itemOrdinal = 3};
    r.SetHeaderValues({QString::number(branch), user});
    r.SetHeader([&form, user](TreasuryReport& t) {
        auto& p = t.run();
        const Line& h = form.current;
        t.Logo(5, 10, 259, 74);
        p.Font(kArial, 14, true);
        p.Text(u"Solicitudes de Gastos de Sucursales"_s, 320, 15, 700, 36);
        t.Stamp(860, 979, 7);
        p.Font(kArial, 7);
        p.Text(user, 900, 95, 979, 106, 258);
        p.Font(kArial, 9, true);
        p.Text(u"Período"_s, 445, 55, 495, 69);
        p.Font(kArial, 9);
        p.Text(qv_stdfu_mod::FormatNumber(int(h.period), u"##;-#"_s), 495, 55, 504, 69, 258);
        p.Font(kArial, 7, true);
        p.Text(u"Del"_s, 390, 85, 415, 96);
        p.Text(u"al"_s, 475, 85, 495, 96);
        p.Font(kArial, 7);
        p.Text(qvdtfun_mod::FormatDate(h.fein, kDate), 420, 85, 470, 96);
        p.Text(qvdtfun_mod::FormatDate(h.fefi, kDate), 500, 85, 560, 96);
        p.Rule(10, 115, 975, 115);
        form.headings(120, 385,
                      {{{5, 36}, {460, 487}, {540, 568}, {605, 647}, {695, 725}, {765, 798}, {810, 887}}},
                      {460, 535, 605, 685, 760}, 145, 125);
        p.Rule(10, 165, 975, 165);
        return 170;
    });

    auto groupHead = [&](short code, const QString& name, int nameRight) {
        r.Block(25, [&](int y) {
            auto& p = r.run();
            p.Font(kArial, 7, true);
            p.Text(qv_stdfu_mod::FormatNumber(int(code), u"#0;-0"_s), 20, y + 5, 29, y + 16, 258);
            p.Text(name, 45, y + 5, nameRight, y + 16);
        });
    };
    // Shared by unit and branch totals. `amountLeft` fixes the right edge too, 74 further on;
    // `rule` draws the line above the amount, which only unit totals have.
    auto groupBox = [&](int height, int grey, int captionX, const QString& name, int nameRight,
                        const qv::Currency& amount, int amountLeft, bool rule) {
        r.Block(height, [&](int y) {
            auto& p = r.run();
            if (rule)
                p.Rule(785, y + 5, 896, y + 5);
            p.Shade(5, y + 10, 985, y + 40, grey);
            p.Font(kArial, 7, true);
            p.Text(u"Total --->>>"_s, captionX, y + 20, captionX + 60, y + 31);
            p.Text(name, 495, y + 20, nameRight, y + 31);
            p.Text(qv_stdfu_mod::FormatNumber(amount, kWhole), amountLeft, y + 20, amountLeft + 74, y + 31, 258);
        });
    };

    qv::Currency total, branchTotal, unitTotal;
    int units = 0;
    Line previous;
    // Works on `previous`, the last line of the unit that ends, because the row in hand may
    // already belong to another unit. The unit's total has to reach branchTotal before it is
    // cleared.
    auto closeUnit = [&] {
        groupBox(45, 235, 435, previous.unitName, 694, unitTotal, 820, true);
        branchTotal += unitTotal;
        unitTotal = {};
        ++units;
    };
    // Must follow closeUnit, which adds the last unit to branchTotal. Unit totals are shown in
    // whole pesos but added with their cents: two units of 10.40 make 20.80, and the branch then
    // adds 21 to the period total.
    auto closeBranch = [&] {
        groupBox(50, 208, 420, previous.branchName, 734, branchTotal, 825, false);
        // each branch counts in whole pesos, halves up
        total += qv_stdfu_mod::Round(branchTotal, 0);
        branchTotal = {};
    };
    bool any = false;
    Cursor& c = r.Statement(2, kSelect + u"AND T1.SucCve >= ? AND T1.SucCve <= ? "
                                         "ORDER BY T1.SucCve, T1.UopCve, T1.ppartida"_s);
    c.SetShort(1, period).SetLong(2, area).SetShort(3, year).SetShort(4, from).SetShort(5, to);
    TreasuryReport::Rows(c, [&](Cursor& row) {
        Line line;
        line.read(row);
        // A change of branch also counts as a change of unit. Otherwise unit 1 of branch 40
        // followed by unit 1 of branch 41 would run on as one group.
        const bool newBranch = !any || line.branch != previous.branch;
        const bool newUnit = newBranch || line.unit != previous.unit;
        if (any && newUnit)
            closeUnit();
        if (any && newBranch)
            closeBranch();
        if (newBranch) {
            // Done after the old groups are closed and before the new heading is printed. The week
            // is set once for each branch, from its first line.
            form.current = line;
            treasury::reports::WeekOf(line.payDate, form.week);
            groupHead(line.branch, line.branchName, 284);
        }
        if (newUnit)
            groupHead(line.unit, line.unitName, 244);
        form.detail(line);
        unitTotal += line.amount;
        // Moved on only at the end of the row, since the comparisons and the closing boxes above
        // need the line before it.
        previous = line;
        any = true;
    });
    // No further row comes to trigger the last boxes, so the open unit and branch are closed here.
    // With no rows there is nothing to close.
    if (any) {
        closeUnit();
        closeBranch();
    }
    r.EndOfMainStatement();
    if (units > 0)
        r.Block(40, [&](int y) { periodTotal(r, total, 710, 892, 9, y); });
    r.End();
}

} // namespace RGASTOSSUCCONSDIS_MOD
