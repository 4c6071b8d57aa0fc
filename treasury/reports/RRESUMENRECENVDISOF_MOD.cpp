/*
 * Prints summaries of dispersed amounts: two weekly ones that set chapters against the days Monday
 * to Friday, and one that lists sums per budget item over a date range. The weekly reports share
 * Run, which holds the period, the week's dates and the column layout, and which turns sorted rows
 * into chapter lines and totals. The period has to be read before the amounts, because its dates
 * bound those queries and appear in the header. The two reports over ranges go unit by unit and
 * then read the whole range again for a consolidated block, closing with the total gathered from
 * the units.
 */
#include "treasury/reports/RRESUMENRECENVDISOF_MOD.h"

#include "treasury/reports/ReportLookups.h"
#include "treasury/reports/TreasuryReport.h"
#include "treasury/reports/TreasuryWeek.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QString>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;
using qv::data::Cursor;
using treasury::reports::TreasuryReport;
using treasury::reports::kAmount;
using treasury::reports::kDate;

namespace {

// Left and right of the five day columns and of the total: head office, branch.
using Columns = std::array<std::array<int, 2>, 6>;
// The pairs follow the order of Sums, because amounts() prints sum i in box i: pair 0 is Monday
// and pair 5 the total.
constexpr Columns kOfficeColumns{{{295, 392}, {410, 507}, {525, 622}, {640, 737}, {755, 852}, {880, 977}}};
constexpr Columns kBranchColumns{{{262, 359}, {392, 489}, {521, 618}, {650, 747}, {779, 876}, {890, 987}}};

using Sums = std::array<qv::Currency, 6>;   // Monday .. Friday, total

// State shared by the two weekly reports. readPeriod has to set fein and fefi before a query binds
// them, and the week has to be filled before the header prints. `office` picks the amount columns
// as well as the positions of names, shading and labels.
struct Run {
    TreasuryReport& r;
    short year = 0;
    short period = 0;
    qv::Date fein, fefi;
    treasury::reports::WeekDates week{};
    bool office = true;
    const Columns& columns() const { return office ? kOfficeColumns : kBranchColumns; }

    void amounts(const Sums& sums, int y)
    {
        for (std::size_t i = 0; i < sums.size(); ++i)
            r.run().Text(qv_stdfu_mod::FormatNumber(sums[i], kAmount), columns()[i][0], y, columns()[i][1], y + 14, 258);
    }

    // The chapter lines of the rows read, each chapter's sums added to `totals`.
    void chapters(Cursor& c, Sums* totals)
    {
        // Rows must arrive sorted by chapter: amounts gather until the chapter number changes, and
        // then one line is printed. Unsorted rows would print a chapter more than once. With 100
        // on Monday and 50 and 25 on Wednesday, the day sums are 100, 0, 75, 0, 0 and the total is
        // 175.
        Sums sums{};
        int chapter = 0;
        bool any = false;
        auto flush = [&] {
            // Without this test the closing flush would print a line for chapter 0 when no row was
            // read.
            if (!any)
                return;
            // The line's total is worked out here, before the sums go into `totals`, so that the
            // sixth entry there receives the totals too and needs no second pass.
            for (std::size_t i = 0; i < 5; ++i)
                sums[5] += sums[i];
            if (totals)
                for (std::size_t i = 0; i < sums.size(); ++i)
                    (*totals)[i] += sums[i];
            // The name is looked up through statement 4 while the rows of `c` are still being
            // read, so `c` has to come from another ordinal; the callers use 7, 8 and 9.
            const QString name = chapterName(chapter);
            const Sums line = sums;
            r.Block(25, [&, chapter](int y) {
                r.run().Font(u"Arial"_s, 9);
                r.run().Text(qv_stdfu_mod::FormatNumber(chapter, u"###0;-##0"_s), 10, y + 5, 65, y + 19, 258);
                r.run().Text(name, office ? 110 : 85, y + 5, office ? 284 : 259, y + 19);
                amounts(line, y + 5);
            });
            // Cleared so that the next chapter starts from zero; the line and the totals have
            // already taken these sums.
            sums = {};
        };
        TreasuryReport::Rows(c, [&](Cursor& row) {
            const int ch = row.GetLong(1);
            // `any` marks the first row, so a chapter numbered 0 is not mistaken for the state
            // before reading. The flush must come before `chapter` changes, as it prints the old
            // number.
            if (any && ch != chapter)
                flush();
            chapter = ch;
            any = true;
            const int day = treasury::reports::DayColumn(row.GetDateValue(2));
            // A date with a negative day column adds to neither a day nor the total, but its row
            // has already set `any`, so the chapter's line is still printed.
            if (day >= 0)
                sums[std::size_t(day)] += row.GetCurrency(3);
        });
        // The last chapter has no following row to trigger its line.
        flush();
    }

    // The chapter and day headings at `y` (left and right of each), the
    // week's dates under the days.
    void headings(const std::array<std::array<int, 2>, 7>& heads, const std::array<std::array<int, 2>, 5>& days, int y)
    {
        auto& p = r.run();
        const char* names[7] = {"Capitulo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Total"};
        // There are seven headings but five dates: the chapter heading comes first, so date i
        // stands under heading i + 1. The names hold an accented letter and are therefore decoded
        // as UTF-8.
        for (std::size_t i = 0; i < heads.size(); ++i)
            p.Text(QString::fromUtf8(names[i]), heads[i][0], y, heads[i][1], y + 14, 258);
        for (std::size_t i = 0; i < days.size(); ++i)
            p.Text(qvdtfun_mod::FormatDate(week[i], kDate), days[i][0], y + 19, days[i][1], y + 33);
    }

    // The period's number and dates from the calendar; as asked when it has none.
    void readPeriod()
    {
        Cursor& w = r.Statement(2, u"SELECT periodo, fein, fefi FROM ZEP.PERIODO WHERE anio = ? AND periodo = ?"_s);
        w.SetShort(1, year).SetShort(2, period);
        // A result of 0 means a row was fetched. Otherwise fein and fefi keep their default
        // values, and those are what the header and the amount queries then use.
        if (w.FetchFirst() == 0) {
            period = w.GetShort(1);
            fein = w.GetDateValue(2);
            fefi = w.GetDateValue(3);
        }
        w.SetClosable();
    }

    // The chapter's name for the report's year; blank when the catalogue has none.
    QString chapterName(int chapter) { return treasury::reports::ChapterName(r, 4, year, chapter).toUpper(); }

    void box(const Sums& sums, const QString& label, int grey, int labelRight)
    {
        // labelRight counts for the head office layout alone; the branch layout ends the label at
        // 219 whatever is passed.
        r.Block(40, [&](int y) {
            r.run().Shade(office ? 15 : 135, y + 5, office ? 995 : 1000, y + 35, grey);
            r.run().Font(u"Arial"_s, 9, true);
            r.run().Text(label, office ? 155 : 150, y + 12, office ? labelRight : 219, y + 26);
            amounts(sums, y + 12);
        });
    }
};

// A unit's line: its branch and unit with their names.
void unitLine(TreasuryReport& r, short branch, short unit, const QString& branchName, const QString& unitName)
{
    r.Block(30, [&](int y) {
        auto& p = r.run();
        p.Font(u"Arial"_s, 9, true);
        p.Text(u"Sucursal:"_s, 15, y + 5, 68, y + 19);
        p.Text(u"Unidad Operativa:"_s, 555, y + 5, 654, y + 19);
        p.Font(u"Arial"_s, 9);
        p.Text(qv_stdfu_mod::FormatNumber(int(branch), u"#0;-0"_s), 85, y + 5, 98, y + 19, 258);
        p.Text(branchName, 120, y + 5, 419, y + 19);
        p.Text(qv_stdfu_mod::FormatNumber(int(unit), u"#0;-0"_s), 685, y + 5, 698, y + 19, 258);
        p.Text(unitName, 720, y + 5, 969, y + 19);
    });
}

// The branch and unit of every operating unit in the ranges, in order.
QList<std::pair<short, short>> unitsOf(TreasuryReport& r, int statement, short branchFrom, short branchTo,
                                       short unitFrom, short unitTo)
{
    // Both ranges include their bounds. The list is read to its end before the caller starts on
    // the units, so the queries run for a unit do not interleave with this cursor. Ranges without
    // units give an empty list.
    Cursor& units = r.Statement(statement, u"SELECT SucCve, UopCve FROM ZEP.VW_UO_VOSK WHERE SucCve BETWEEN ? AND ? "
                                           "AND UopCve BETWEEN ? AND ? ORDER BY SucCve, UopCve"_s);
    units.SetShort(1, branchFrom).SetShort(2, branchTo).SetShort(3, unitFrom).SetShort(4, unitTo);
    QList<std::pair<short, short>> list;
    TreasuryReport::Rows(units, [&](Cursor& row) { list.append({row.GetShort(1), row.GetShort(2)}); });
    return list;
}

// The title of the consolidated block: the range it covers.
void consolidatedTitle(TreasuryReport& r, const qv::Date& from, const qv::Date& to)
{
    r.Block(35, [&](int y) {
        auto& p = r.run();
        p.Font(u"Arial"_s, 9, true);
        p.Text(u"Resúmen Consolidado del "_s, 12, y + 10, 161, y + 24);
        p.Text(u"al"_s, 287, y + 10, 296, y + 24);
        p.Font(u"Arial"_s, 9);
        p.Text(qvdtfun_mod::FormatDate(from, kDate), 207, y + 10, 268, y + 24);
        p.Text(qvdtfun_mod::FormatDate(to, kDate), 310, y + 10, 371, y + 24);
    });
}

} // namespace

namespace RRESUMENRECENVDISOF_MOD {

void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, short year, short period)
{
    qvcsgral_MOD::ConnectOnce();
    TreasuryReport r(*treasury::reports::FindModule(u"RRESUMENRECENVDISOF_MOD"_s));
    Run run{.r = r, .year = year, .period = period};

    // The week.
    run.readPeriod();
    // The dates under the day headings: the week of the last request of the period.
    Cursor& h = r.Statement(3, u"SELECT fecha_solpago FROM ZEP.DISPERSION WHERE periodo = ? AND SucCve BETWEEN ? AND ? "
                               "AND UopCve BETWEEN ? AND ? AND ayodis = ? ORDER BY periodo"_s);
    h.SetShort(1, period).SetShort(2, branchFrom).SetShort(3, branchTo).SetShort(4, unitFrom).SetShort(5, unitTo)
        .SetShort(6, year);
    // Each row sets the week anew, so the last one read decides. With no request found, the week
    // keeps its default dates.
    TreasuryReport::Rows(h, [&](Cursor& row) { treasury::reports::WeekOf(row.GetDateValue(1), run.week); });

    if (!r.Open())
        return;
    // The header prints from `run` by reference, so the period and the week are read beforehand.
    // The 125 it answers lies just below the rule at 121.
    r.SetHeader([&run](TreasuryReport& t) {
        auto& p = t.run();
        p.Font(u"Arial"_s, 14, true);
        p.Text(u"Resúmen de Recursos a Sucursales"_s, 285, 0, 619, 21);
        t.Stamp(843, 990);
        p.Font(u"Arial"_s, 9, true);
        p.Text(u"Período:"_s, 10, 26, 75, 40);
        p.Text(u"Del:"_s, 10, 46, 40, 60);
        p.Text(u"al"_s, 127, 46, 136, 60);
        p.Font(u"Arial"_s, 9);
        p.Text(qv_stdfu_mod::FormatNumber(int(run.period), u"##;-#"_s), 80, 26, 93, 40, 258);
        p.Text(qvdtfun_mod::FormatDate(run.fein, kDate), 45, 46, 106, 60);
        p.Text(qvdtfun_mod::FormatDate(run.fefi, kDate), 150, 46, 211, 60);
        p.Rule(10, 75, 985, 75);
        p.Font(u"Arial"_s, 9, true);
        run.headings({{{12, 57}, {327, 361}, {445, 484}, {555, 610}, {670, 710}, {790, 833}, {910, 936}}},
                     {{{313, 374}, {435, 496}, {545, 606}, {665, 726}, {785, 846}}}, 80);
        p.Rule(10, 121, 985, 121);
        return 125;
    });

    // Gathers the sums of the units, the total in the sixth entry included, for the box that
    // closes the report.
    Sums report{};
    const QList<std::pair<short, short>> list = unitsOf(r, 7, branchFrom, branchTo, unitFrom, unitTo);
    for (const auto& [branch, unit] : list) {
        // Names are looked up per unit: a unit without a catalogue row shows none.
        const QString branchName = treasury::reports::BranchName(r, 5, branch).toUpper();
        const QString unitName = treasury::reports::UnitName(r, 6, branch, unit).toUpper();
        unitLine(r, branch, unit, branchName, unitName);
        Sums unitSums{};
        // Both date bounds are inclusive, so a line dated exactly fein or fefi counts. The order
        // starts with capitul because chapters() relies on it.
        Cursor& lines = r.Statement(8, u"SELECT capitul, fecha_solpago, importetotal FROM ZEP.DISPERSION1 "
                                       "WHERE SucCve = ? AND UopCve = ? AND fecha_solpago >= ? AND fecha_solpago <= ? "
                                       "ORDER BY capitul, ppartida"_s);
        lines.SetShort(1, branch).SetShort(2, unit).SetDate(3, qvdtfun_mod::ToIsoDate(run.fein))
            .SetDate(4, qvdtfun_mod::ToIsoDate(run.fefi));
        run.chapters(lines, &unitSums);
        // Printed for a unit without lines as well, then with zero sums, since chapters() leaves
        // unitSums untouched.
        run.box(unitSums, u"Total por Día"_s, 200, 224);
        for (std::size_t i = 0; i < report.size(); ++i)
            report[i] += unitSums[i];
    }

    consolidatedTitle(r, run.fein, run.fefi);
    // One statement reads the whole branch range with the chapter first in the order, so rows of
    // different units merge into one line: 100 from one unit and 40 from another, in the same
    // chapter and on the same day, give 140.
    Cursor& all = r.Statement(9, u"SELECT capitul, fecha_solpago, importetotal FROM ZEP.DISPERSION1 "
                                 "WHERE SucCve BETWEEN ? AND ? AND fecha_solpago >= ? AND fecha_solpago <= ? "
                                 "ORDER BY capitul, ppartida"_s);
    all.SetShort(1, branchFrom).SetShort(2, branchTo).SetDate(3, qvdtfun_mod::ToIsoDate(run.fein))
        .SetDate(4, qvdtfun_mod::ToIsoDate(run.fefi));
    // No totals are collected here because the closing box prints `report`, filled by the unit
    // loop.
    run.chapters(all, nullptr);
    run.box(report, u"Total "_s, 161, 184);
    r.End();
}

} // namespace RRESUMENRECENVDISOF_MOD

namespace RRESUMENRECENVDIS_MOD {

void Execute(short& branch, short& unit)
{
    qvcsgral_MOD::ConnectOnce();
    TreasuryReport r(*treasury::reports::FindModule(u"RRESUMENRECENVDIS_MOD"_s));
    // The answers are read back by position, the year at 0 and the period at 1, so the order of
    // the entries matters.
    QList<qv::report::AskEntry> entries{{.kind = 0, .length = 4, .label = u"Año: "_s, .value = u"0"_s, .picture = u"ZZZ9"_s},
                                        {.kind = 0, .length = 2, .label = u"Período: "_s, .value = u"0"_s, .picture = u"ZZ"_s}};
    // Leaving here comes before any query of this report and before Open, so nothing needs to be
    // ended.
    if (!r.Ask(entries))
        return;
    // Text that is not a number becomes 0. The four digits asked for reach 9999 at most, which
    // fits a short.
    const short year = short(entries[0].value.trimmed().toInt());
    const short period = short(entries[1].value.trimmed().toInt());
    // Selects the branch layout, whose first amount column starts at 262 instead of 295.
    Run run{.r = r, .year = year, .period = period, .office = false};

    run.readPeriod();
    // The dates under the day headings and the names: from the unit's requests of the period.
    QString branchName, unitName;
    Cursor& h = r.Statement(3, u"SELECT fecha_solpago FROM ZEP.DISPERSION WHERE periodo = ? AND SucCve = ? "
                               "AND UopCve = ? AND ayodis = ? ORDER BY periodo"_s);
    h.SetShort(1, period).SetShort(2, branch).SetShort(3, unit).SetShort(4, year);
    QList<qv::Date> dates;
    // The dates are collected first, so the name lookups below run after this cursor has been read
    // through.
    TreasuryReport::Rows(h, [&](Cursor& row) { dates << row.GetDateValue(1); });
    // The names are looked up inside the loop, so a unit without requests in the period prints
    // blank names and default dates under the days. With several requests, the last one decides
    // the week, and the names come out the same each time.
    for (const qv::Date& d : dates) {
        treasury::reports::WeekOf(d, run.week);
        branchName = treasury::reports::BranchName(r, 5, branch).toUpper();
        unitName = treasury::reports::UnitName(r, 6, branch, unit).toUpper();
    }

    if (!r.Open())
        return;
    // The callback refers to the local names and to `run`, so it reads their values when a page is
    // printed. This header is taller than the head office one, and the body starts at 200.
    r.SetHeader([&](TreasuryReport& t) {
        auto& p = t.run();
        p.Font(u"Arial"_s, 14, true);
        p.Text(u"Resúmen de Recursos a Sucursales"_s, 310, 5, 644, 26);
        t.Stamp(813, 961);
        p.Font(u"Arial"_s, 9, true);
        p.Text(u"Sucursal:"_s, 10, 60, 140, 74);
        p.Text(u"Unidad Operativa:"_s, 10, 80, 140, 94);
        p.Text(u"Período:"_s, 10, 100, 140, 114);
        p.Text(u"Del:"_s, 10, 120, 40, 134);
        p.Text(u"al"_s, 127, 120, 136, 134);
        p.Font(u"Arial"_s, 9);
        p.Text(branchName, 150, 60, 449, 74);
        p.Text(unitName, 150, 80, 399, 94);
        p.Text(qv_stdfu_mod::FormatNumber(int(run.period), u"##;-#"_s), 150, 100, 163, 114, 258);
        p.Text(qvdtfun_mod::FormatDate(run.fein, kDate), 45, 120, 106, 134);
        p.Text(qvdtfun_mod::FormatDate(run.fefi, kDate), 150, 120, 211, 134);
        p.Rule(10, 149, 995, 149);
        p.Font(u"Arial"_s, 9, true);
        run.headings({{{12, 57}, {287, 321}, {414, 453}, {533, 588}, {671, 711}, {799, 842}, {945, 971}}},
                     {{{273, 334}, {403, 464}, {532, 593}, {661, 722}, {790, 851}}}, 154);
        p.Rule(10, 195, 995, 195);
        return 200;
    });
    Sums totals{};
    Cursor& lines = r.Statement(7, u"SELECT capitul, fecha_solpago, importetotal FROM ZEP.DISPERSION1 "
                                   "WHERE SucCve = ? AND UopCve = ? AND fecha_solpago >= ? AND fecha_solpago <= ? "
                                   "ORDER BY capitul, ppartida"_s);
    lines.SetShort(1, branch).SetShort(2, unit).SetDate(3, qvdtfun_mod::ToIsoDate(run.fein))
        .SetDate(4, qvdtfun_mod::ToIsoDate(run.fefi));
    // Unlike the consolidated block, this call passes a target for the sums, because the closing
    // box has no other source for them.
    run.chapters(lines, &totals);
    run.box(totals, u"Total por Día"_s, 200, 219);
    r.End();
}

} // namespace RRESUMENRECENVDIS_MOD

namespace RRESUMENRECENVDISOFDETA_MOD {

void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& from, const qv::Date& to)
{
    qvcsgral_MOD::ConnectOnce();
    TreasuryReport r(*treasury::reports::FindModule(u"RRESUMENRECENVDISOFDETA_MOD"_s));
    // No period is looked up in this report: the two dates passed in are the bounds of the queries
    // and are printed in the header.
    if (!r.Open())
        return;
    r.SetHeader([&](TreasuryReport& t) {
        auto& p = t.run();
        p.Font(u"Arial"_s, 14, true);
        p.Text(u"Resúmen de Recursos a Sucursales"_s, 300, 0, 634, 21);
        t.Stamp(828, 975);
        p.Font(u"Arial"_s, 9, true);
        p.Text(u"Fecha de solicitud de pago del"_s, 10, 45, 179, 60);
        p.Text(u"al"_s, 317, 45, 326, 60);
        p.Font(u"Arial"_s, 9);
        p.Text(qvdtfun_mod::FormatDate(from, kDate), 235, 45, 296, 60);
        p.Text(qvdtfun_mod::FormatDate(to, kDate), 340, 45, 401, 60);
        p.Rule(10, 75, 990, 75);
        p.Font(u"Arial"_s, 9, true);
        p.Text(u"Total"_s, 900, 80, 926, 94, 258);
        p.Text(u"Partida"_s, 12, 95, 52, 109, 258);
        p.Text(u"Importe Enviado"_s, 462, 95, 552, 109, 258);
        p.Rule(10, 121, 990, 121);
        return 125;
    });
    // The sent lines read, one line per budget item with its sum; answers their total.
    auto items = [&](Cursor& c) {
        qv::Currency all;
        // Column 1 is the item and column 2 the amount. Neighbouring rows with the same item form
        // one run, which is why the callers sort by ppartida. Rows of 40 and 60 for item 2101 and
        // 10 for item 2203 print lines of 100 and 10, and the total answered is 110.
        TreasuryReport::SumRuns(c, 1, 2, [&](long item, const qv::Currency& sum) {
            // Statement 2 runs while the rows of `c` are being read, so `c` must have another
            // ordinal; the callers pass 6 and 7.
            const QString name = treasury::reports::ItemOfLatestYear(r, 2, int(item)).name.toUpper();
            all += sum;
            r.Block(25, [&](int y) {
                auto& p = r.run();
                p.Font(u"Arial"_s, 9);
                p.Text(qv_stdfu_mod::FormatNumber(item, u"#####0;-####0"_s), 10, y + 5, 65, y + 19, 258);
                p.Text(name, 110, y + 5, 354, y + 21, 16);
                p.Text(qv_stdfu_mod::FormatNumber(sum, kAmount), 464, y + 5, 561, y + 19, 258);
            });
        });
        return all;
    };

    const QList<std::pair<short, short>> list = unitsOf(r, 5, branchFrom, branchTo, unitFrom, unitTo);
    qv::Currency total;
    for (const auto& [branch, unit] : list) {
        unitLine(r, branch, unit, treasury::reports::BranchName(r, 3, branch).toUpper(),
                 treasury::reports::UnitName(r, 4, branch, unit).toUpper());
        // Only lines marked with registroenviado = 1 count, here and in the consolidated query.
        // The unit comes from a list already limited to the ranges, so the BETWEEN conditions
        // repeat limits it meets, yet their four values still have to be bound at positions 5 to
        // 8.
        Cursor& lines = r.Statement(6, u"SELECT ppartida, importetotal FROM ZEP.DISPERSION1 WHERE SucCve = ? "
                                       "AND UopCve = ? AND fecha_solpago >= ? AND fecha_solpago <= ? "
                                       "AND registroenviado = 1 AND SucCve BETWEEN ? AND ? AND UopCve BETWEEN ? AND ? "
                                       "ORDER BY ppartida"_s);
        lines.SetShort(1, branch).SetShort(2, unit).SetDate(3, from).SetDate(4, to).SetShort(5, branchFrom)
            .SetShort(6, branchTo).SetShort(7, unitFrom).SetShort(8, unitTo);
        total += items(lines);
    }
    consolidatedTitle(r, from, to);
    Cursor& all = r.Statement(7, u"SELECT ppartida, importetotal FROM ZEP.DISPERSION1 WHERE SucCve BETWEEN ? AND ? "
                                 "AND fecha_solpago >= ? AND fecha_solpago <= ? AND registroenviado = 1 "
                                 "ORDER BY ppartida"_s);
    all.SetShort(1, branchFrom).SetShort(2, branchTo).SetDate(3, from).SetDate(4, to);
    // The total answered is dropped on purpose of the sum: `total` already holds the units'
    // amounts, and adding this one would count lines twice.
    items(all);
    r.Block(40, [&](int y) {
        auto& p = r.run();
        p.Shade(15, y + 5, 980, y + 35, 161);
        p.Font(u"Arial"_s, 9, true);
        p.Text(u"Total "_s, 155, y + 12, 184, y + 26);
        // The same total is printed twice, once under the amounts sent and once under the Total
        // heading at the right.
        p.Text(qv_stdfu_mod::FormatNumber(total, kAmount), 464, y + 12, 561, y + 26, 258);
        p.Text(qv_stdfu_mod::FormatNumber(total, kAmount), 855, y + 12, 952, y + 26, 258);
    });
    r.End();
}

} // namespace RRESUMENRECENVDISOFDETA_MOD
