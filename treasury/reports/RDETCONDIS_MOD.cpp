/*
 * Lists a unit's movements from ZEP.V_DETCONDIS in date order, one line each, and adds them into
 * the sums of the day and of the range. A change of date or year closes the day: its balance is
 * worked out, the sums are added to the range, and its totals are printed before the new day's
 * first line. The last day is closed after the loop, and the totals of the range follow. The row
 * function, closeDay and the page header share Execute's local variables by reference.
 */
#include "treasury/reports/RDETCONDIS_MOD.h"

#include "treasury/reports/ReportLookups.h"
#include "treasury/reports/TreasuryReport.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>
#include <array>

using namespace Qt::StringLiterals;
using qv::data::Cursor;
using treasury::reports::TreasuryReport;
using treasury::reports::kArial;
using treasury::reports::kAmount;

namespace {


// Income, outgoings and balance, as a day and the range add them up.
using Sums = std::array<qv::Currency, 3>;

// The week a dispersion's date falls in: any of its weekdays, or its Sunday
// in the date's own year; the last week found gives the period (0: none).
short periodOf(TreasuryReport& r, const qv::Date& date)
{
    // The seven date markers take the same date. When two weeks hold it, such as week 52 of one
    // year and week 1 of the next, the order by year makes week 1 the last one read and so the
    // answer.
    Cursor& c = r.Statement(7, u"SELECT periodo FROM ZEP.PERIODO WHERE fein = ? OR fema = ? OR femi = ? OR feju = ? "
                               "OR fefi = ? OR fesa = ? OR (fedo = ? AND anio = ?) ORDER BY anio, periodo"_s);
    for (int i = 1; i <= 7; ++i)
        c.SetDate(i, date);
    c.SetShort(8, short(date.year()));
    short period = 0;
    TreasuryReport::Rows(c, [&](Cursor& row) { period = row.GetShort(1); });
    return period;
}

} // namespace

namespace RDETCONDIS_MOD {

void Execute(short& branch, short& unit)
{
    qvcsgral_MOD::ConnectOnce();
    TreasuryReport r(*treasury::reports::FindModule(u"RDETCONDIS_MOD"_s));
    qv::Date from, to;
    if (!treasury::reports::AskDates(r, from, to) || !r.Open())
        return;
    QString branchName, unitName;
    // The names are still blank here; the first row fills them before its line is printed, and the
    // header reads them when it is drawn. Without movements they stay blank.
    r.SetHeader([&](TreasuryReport& t) {
        auto& p = t.run();
        p.Font(kArial, 9, true);
        p.Text(u"DETALLE DE MOVIMIENTOS DE CONCENTRACIÓN Y DISPERSIÓN"_s, 243, 10, 700, 24);
        t.Stamp(780, 946);
        p.Font(kArial, 9, true);
        p.Text(u"Sucursal"_s, 10, 40, 60, 54, 258);
        p.Text(u"U. Operativa"_s, 10, 65, 78, 79, 258);
        p.Font(kArial, 9);
        p.Text(branchName, 110, 40, 600, 54);
        p.Text(unitName, 110, 65, 600, 79);
        p.Rule(10, 90, 955, 90);
        p.Font(kArial, 9, true);
        p.Text(u"Fecha"_s, 29, 94, 80, 108);
        p.Text(u"Concepto"_s, 100, 94, 158, 108, 258);
        p.Text(u"Período"_s, 420, 94, 480, 108, 258);
        p.Text(u"Ingresos"_s, 600, 94, 669, 108, 258);
        p.Text(u"Egresos"_s, 730, 94, 799, 108, 258);
        p.Text(u"Saldo del Día"_s, 830, 94, 922, 108, 258);
        p.Rule(10, 115, 955, 115);
        return 119;
    });
    auto totals = [&](const QString& caption, int captionRight, int grey, int top, const Sums& s) {
        r.Block(45, [&](int y) {
            auto& p = r.run();
            p.Shade(10, y + top, 955, y + top + 30, grey);
            p.Font(kArial, 9, true);
            p.Text(caption, captionRight - 150, y + top + 8, captionRight, y + top + 22, 258);
            // The first two right edges are those of the amounts in the movement lines, so the
            // totals stand under their columns.
            const std::array<int, 3> right{667, 797, 928};
            for (std::size_t i = 0; i < 3; ++i)
                p.Text(qv_stdfu_mod::FormatNumber(s[i], kAmount), right[i] - 110, y + top + 8, right[i], y + top + 22,
                       258);
        });
    };

    Cursor& c = r.Statement(2, u"SELECT tipo, importe, concepto, fecha, ayo FROM ZEP.V_DETCONDIS WHERE succve = ? "
                               "AND uopcve = ? AND fecha >= ? AND fecha <= ? "
                               "ORDER BY succve, uopcve, ayo, fecha, concepto, tipo"_s);
    c.SetShort(1, branch).SetShort(2, unit).SetDate(3, from).SetDate(4, to);
    Sums day{}, range{};
    qv::Date current;
    short currentYear = 0;
    bool any = false;
    auto closeDay = [&] {
        // The balance must come before the addition to the range, and the reset after the
        // printing, which still needs the day's sums.
        day[2] = day[0] - day[1];
        for (std::size_t i = 0; i < 3; ++i)
            range[i] += day[i];
        totals(u"Total por Día:"_s, 522, 200, 5, day);
        day = {};
    };
    TreasuryReport::Rows(c, [&](Cursor& row) {
        const short kind = row.GetShort(1);
        const qv::Currency amount = row.GetCurrency(2);
        const int code = row.GetLong(3);   // a chapter has eight digits
        // The time of day is dropped so that movements of one day at different hours compare
        // equal.
        const qv::Date date = row.GetDateValue(4).datePart();
        const short year = row.GetShort(5);
        // The rows come by year before date, so one date under two years makes two days. The first
        // row only opens a day, as there is none to close.
        if (!any || date != current || year != currentYear) {
            if (any)
                closeDay();
            current = date;
            currentYear = year;
            branchName = treasury::reports::BranchName(r, 5, branch).toUpper();
            unitName = treasury::reports::UnitName(r, 6, branch, unit).toUpper();
        }
        any = true;
        QString description, period;
        qv::Currency income, outgoings;
        // Kind 1 is income and kind 2 outgoings; a row of another kind is printed without a
        // description and with zero amounts, and leaves the totals as they are.
        if (kind == 1) {
            description = treasury::reports::ChapterName(r, 3, short(date.year()), code);
            if (const short p = periodOf(r, date); p != 0)
                period = qv_stdfu_mod::StrNumber(double(p), 2, 0);
            income = amount;
        } else if (kind == 2) {
            description = treasury::reports::ConceptName(r, 4, code);
            outgoings = amount;
        }
        day[0] += income;
        day[1] += outgoings;
        r.Block(17, [&](int y) {
            auto& p = r.run();
            p.Font(kArial, 9);
            p.Text(qvdtfun_mod::FormatDate(date, u"dd/mm/yyyy"_s), 15, y, 100, y + 14);
            p.Text(description.toUpper(), 105, y, 440, y + 14);
            p.Text(period, 450, y, 471, y + 14, 257);
            p.Text(qv_stdfu_mod::FormatNumber(income, kAmount), 557, y, 667, y + 14, 258);
            p.Text(qv_stdfu_mod::FormatNumber(outgoings, kAmount), 687, y, 797, y + 14, 258);
        });
    });
    // No later row closes the last day; with no rows there is no day to close.
    if (any)
        closeDay();
    r.EndOfMainStatement();
    // Days of 500 less 200 and of 100 less 250 give 600 - 450 = 150, the same as their balances,
    // 300 and -150, added up.
    range[2] = range[0] - range[1];
    totals(u"Total:"_s, 479, 151, 8, range);
    r.End();
}

} // namespace RDETCONDIS_MOD
