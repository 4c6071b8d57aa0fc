/*
 * Prints three detail listings of fund allocations. Two of them, for a branch unit and for the
 * office, fill the three slots of kLines with their own column, join and filter and hand the
 * cursor to `listing`, which differs between them only through a Layout. The third works on its
 * own tables: it reads allocation headers and, for each, runs a second query for the item lines.
 * Page headers are callbacks that hold local variables by reference, so the row loops fill these
 * first and the report is ended before the variables go out of scope.
 */
#include "treasury/reports/RRELDETDISPDIS_MOD.h"

#include "treasury/reports/ReportLookups.h"
#include "treasury/reports/TreasuryReport.h"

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

// Used by the consolidated listing alone; the other two print amounts with kAmount.
const QString kPesos = u"$ ###,###,###,##0;- ###,###,###,##0"_s;
const QString kTitle = u"Relación a Detalle de Dispersión de Recursos"_s;

QString day(const qv::Date& d) { return qvdtfun_mod::FormatDate(d, kDate); }

// The request lines with their header, week and names.
const QString kLines = u"SELECT T1.SucCve, T1.UopCve, T1.foldis3, T4.fecdis, T1.fecha_solpago, T1.fecha_pago1, "
                       "T1.numbandis, T1.numctadis, T1.ppartida, T1.importetotal, T4.fecha_pago, T5.fein, T5.fefi, "
                       "T3.UopRazon, %1 "
                       "FROM ZEP.DISPERSION1 T1 "
                       "JOIN ZEP.DISPERSION T4 ON T4.SucCve = T1.SucCve AND T4.UopCve = T1.UopCve "
                       "AND T4.foldis = T1.foldis AND T4.ayodis = T1.ayodis AND T4.fecha_solpago = T1.fecha_solpago "
                       "JOIN ZEP.VW_UO_VOSK T3 ON T3.SucCve = T1.SucCve AND T3.UopCve = T1.UopCve %2"
                       "LEFT JOIN ZEP.PERIODO T5 ON T5.anio = T4.anio AND T5.periodo = T4.periodo "
                       "WHERE %3 ORDER BY T1.SucCve, T1.fecha_pago1, T1.foldis3, T1.ppartida"_s;

struct Line {
    short branch = 0, unit = 0, bank = 0;
    int folio = 0, item = 0;
    // `paid` is the line's own payment date, which forms the groups and fills the payment column.
    // `headerPaid` comes from the joined header record and is printed beside the group's subtotal,
    // so the two can differ.
    qv::Date requested, payRequest, paid, headerPaid, fein, fefi;
    QString account, unitName, branchName;
    qv::Currency amount;

    // Reads by position, counted from 1, so it must follow the select list of kLines. Column 15 is
    // the one each caller supplies through the first slot; a caller without a branch name still
    // has to put something there.
    void read(Cursor& c)
    {
        branch = c.GetShort(1);
        unit = c.GetShort(2);
        folio = c.GetLong(3);
        requested = c.GetDateValue(4);
        payRequest = c.GetDateValue(5);
        paid = c.GetDateValue(6);
        bank = c.GetShort(7);
        account = qv::RTrim(c.GetText(8));
        item = c.GetLong(9);
        amount = c.GetCurrency(10);
        headerPaid = c.GetDateValue(11);
        fein = c.GetDateValue(12);
        fefi = c.GetDateValue(13);
        unitName = qv::RTrim(c.GetText(14)).toUpper();
        branchName = qv::RTrim(c.GetText(15)).toUpper();
    }
};

// Where a variant puts its texts.
struct Layout {
    // Beyond the positions, this flag decides whether branch and unit stand in the page header or
    // the unit name on each line, which headings are used, and which line of a group gives the
    // subtotal its date.
    bool office;
    int titleLeft;
    std::array<int, 4> week;   // "Del", fein, "al", fefi
    // Left and right x of each column. The office's layout starts its folio at 210 instead of 15,
    // as the unit name takes the space from 5 to 204.
    std::array<int, 2> folio, requested, payRequest, paid, bank, account, item, name, total;
    std::array<int, 3> subtotal;   // caption left, amount left, date left
    std::array<int, 2> periodTotal;   // caption left, amount left
};
constexpr Layout kBranch{false, 285, {395, 430, 520, 550}, {15, 44}, {65, 110}, {140, 185}, {215, 260},
                         {290, 349}, {380, 423}, {440, 479}, {485, 929}, {935, 1004}, {704, 935, 839}, {824, 935}};
constexpr Layout kOffice{true, 260, {360, 395, 485, 515}, {210, 239}, {255, 300}, {325, 370}, {385, 430},
                         {440, 499}, {510, 553}, {560, 599}, {610, 939}, {945, 1014}, {780, 945, 890}, {870, 940}};

// Expects a cursor on kLines with its values already bound, and a report that is already open. It
// sets the page header, prints the lines with a subtotal for each payment date, adds the grand
// total and ends the report.
void listing(TreasuryReport& r, const Layout& l, Cursor& c, short branch, short unit)
{
    // The header reads this line, so its names and week stay blank until the first row has been
    // stored.
    Line first;
    bool any = false;
    // Taken from the first line's week and used for each item lookup, so a listing that runs
    // across New Year looks up all its items in the year it began with. It is 0 when that line has
    // no period.
    short catalogueYear = 0;
    // Captures the locals of this function by reference; the call to End therefore has to stay
    // inside it, after the last block.
    r.SetHeader([&](TreasuryReport& t) {
        auto& p = t.run();
        p.Font(kArial, 7, true);
        p.Text(u"CoDi 2"_s, 10, 0, 40, 10);
        p.Font(kArial, 14, true);
        p.Text(kTitle, l.titleLeft, 5, l.titleLeft + 419, 26);
        t.Stamp(880, 999, 7);
        if (!l.office) {
            p.Font(kArial, 9, true);
            p.Text(u"Sucursal"_s, 10, 46, 60, 60);
            p.Text(u"U. Operativa"_s, 10, 66, 78, 80);
            p.Font(kArial, 9);
            p.Text(qv_stdfu_mod::FormatNumber(int(branch), u"#0;-0"_s), 105, 45, 118, 59, 258);
            p.Text(first.branchName, 130, 45, 429, 59);
            p.Text(qv_stdfu_mod::FormatNumber(int(unit), u"#0;-0"_s), 105, 65, 118, 79, 258);
            p.Text(first.unitName, 130, 65, 379, 79);
        }
        p.Font(kArial, 7, true);
        p.Text(u"Del"_s, l.week[0], 95, l.week[0] + 14, 106);
        p.Text(u"al"_s, l.week[2], 95, l.week[2] + 7, 106);
        p.Font(kArial, 7);
        p.Text(day(first.fein), l.week[1], 95, l.week[1] + 45, 106);
        p.Text(day(first.fefi), l.week[3], 95, l.week[3] + 45, 106);
        p.Rule(l.office ? 5 : 10, 115, l.office ? 1010 : 1005, 115);
        p.Font(kArial, 7, true);
        // `row` picks one of two heading lines, at y 120 or 135. Headings too long for one line
        // are split into two entries, such as "Fecha de Sol." above "de Pago".
        struct Head {
            const char* text;
            int row, left, right, align;
        };
        const QList<Head> heads = l.office
            ? QList<Head>{{"Unidad Operativa", 1, 5, 83, 256}, {"Folio", 1, 210, 233, 256},
                          {"Fecha", 1, 260, 286, 256}, {"Fecha de Sol.", 1, 310, 371, 256},
                          {"de Pago", 2, 320, 356, 256}, {"Fecha", 1, 395, 421, 256},
                          {"de Pago", 2, 390, 426, 256}, {"Banco", 2, 455, 483, 256},
                          {"Cuenta", 2, 510, 541, 256}, {"Partida", 2, 560, 591, 258},
                          {"Total por Partida", 1, 930, 1004, 258}}
            : QList<Head>{{"Folio", 1, 23, 46, 256}, {"Fecha", 1, 79, 105, 256},
                          {"Fecha de Sol.", 1, 133, 194, 256}, {"de Pago", 2, 148, 184, 256},
                          {"Fecha de Pago", 1, 210, 276, 256}, {"Banco", 1, 315, 343, 256},
                          {"Cuenta", 1, 385, 416, 256}, {"Partida", 1, 445, 476, 258},
                          {"Total por Partida", 1, 930, 1004, 258}};
        for (const Head& h : heads) {
            const int y = h.row == 1 ? 120 : 135;
            p.Text(QString::fromUtf8(h.text), h.left, y, h.right, y + 10, h.align);
        }
        p.Rule(l.office ? 5 : 10, 155, l.office ? 1015 : 1005, 155);
        return 160;
    });

    qv::Currency subtotal, total;
    // `groupPaid` is the date that rows are compared with; `subtotalDate` is only what the
    // subtotal prints.
    qv::Date groupPaid, subtotalDate;
    // Prints the subtotal and then clears it with its date, so the next group starts from zero. It
    // must run before the new row's amount is added.
    auto closeGroup = [&] {
        r.Block(25, [&](int y) {
            auto& p = r.run();
            p.Font(kArial, 7, true);
            p.Text(l.office ? u"Importe Pagado el Día:"_s : u"Importe pagado el Día:"_s, l.subtotal[0], y + 5,
                   l.subtotal[0] + 103, y + 15);
            p.Text(qv_stdfu_mod::FormatNumber(subtotal, kAmount), l.subtotal[1], y + 5, l.subtotal[1] + 69, y + 15, 258);
            p.Font(kArial, 7, true, false, l.office);
            p.Text(day(subtotalDate), l.subtotal[2], y + 5, l.subtotal[2] + 45, y + 15);
        });
        subtotal = {};
        subtotalDate = qv::Date::empty();
    };
    // Groups depend on kLines sorting by branch and then by payment date, with both callers
    // selecting a single branch. Lines paid on the 3rd, 3rd and 5th give one subtotal when the
    // third row arrives and another after the loop.
    TreasuryReport::Rows(c, [&](Cursor& row) {
        Line line;
        line.read(row);
        if (!any) {
            // the week, the names and the catalogue year of the first line serve the whole run
            first = line;
            catalogueYear = line.fein.isEmptyDay() ? short(0) : short(line.fein.year());
        } else if (line.paid != groupPaid) {
            // Called before groupPaid and subtotalDate take the new row's dates; later, the old
            // group would be printed with the date of the next one.
            closeGroup();
        }
        if (!any || line.paid != groupPaid) {
            groupPaid = line.paid;
            // The office's listing dates a subtotal by the first line of the group, the branch's
            // listing, further down, by the last one read. They differ only when one payment date
            // covers header records with different dates.
            if (l.office)
                subtotalDate = line.headerPaid;
        }
        any = true;
        // The lookups get 4 and 3 while the main query holds 2, so the numbers differ from that of
        // the cursor still being read.
        const QString bank = treasury::reports::BankName(r, 4, line.bank).toUpper();
        const treasury::reports::BudgetItem item =
            treasury::reports::ItemOfYear(r, 3, line.item, catalogueYear);
        r.Block(17, [&](int y) {
            auto& p = r.run();
            p.Font(kArial, 7);
            if (l.office)
                p.Text(line.unitName, 5, y, 204, y + 11, 0);
            p.Text(qv_stdfu_mod::FormatNumber(line.folio, kFolio), l.folio[0], y, l.folio[1], y + 11, 258);
            p.Text(day(line.requested), l.requested[0], y, l.requested[1], y + 11);
            p.Text(day(line.payRequest), l.payRequest[0], y, l.payRequest[1], y + 11);
            p.Text(day(line.paid), l.paid[0], y, l.paid[1], y + 11);
            p.Text(bank, l.bank[0], y, l.bank[1], y + 11, 0);
            p.Text(line.account, l.account[0], y, l.account[1], y + 11, 0);
            p.Text(qv_stdfu_mod::FormatNumber(item.number, kFolio), l.item[0], y, l.item[1], y + 11, 258);
            p.Text(item.name.toUpper(), l.name[0], y, l.name[1], y + 14, 16);
            p.Text(qv_stdfu_mod::FormatNumber(line.amount, kAmount), l.total[0], y, l.total[1], y + 11, 258);
        });
        subtotal += line.amount;
        total += line.amount;
        if (!l.office)
            subtotalDate = line.headerPaid;
    });
    // The last group has no following row to close it.
    if (any)
        closeGroup();
    r.EndOfMainStatement();
    if (any)
        r.Block(45, [&](int y) {
            auto& p = r.run();
            p.Font(kArial, 7, true);
            p.Text(u"Total Período"_s, l.periodTotal[0], y + 12, l.periodTotal[0] + 59, y + 22);
            p.Font(kArial, 7, true, false, true);
            p.Text(qv_stdfu_mod::FormatNumber(total, kAmount), l.periodTotal[1], y + 12, l.periodTotal[1] + 69, y + 22,
                   258);
        });
    r.End();
}

} // namespace

namespace RRELDETDISPDIS_MOD {

void Execute(short& branch, short& unit)
{
    qvcsgral_MOD::ConnectOnce();
    TreasuryReport r(*treasury::reports::FindModule(u"RRELDETDISPDIS_MOD"_s));
    qv::Date from, to;
    // Open is reached only when the dates were accepted; on cancel the function leaves without
    // starting the listing.
    if (!treasury::reports::AskDates(r, from, to) || !r.Open())
        return;
    r.SetHeaderValues({QString::number(branch), QString::number(unit)});
    // The text for the second slot ends in a space because the template goes straight on with LEFT
    // JOIN. The filter is on fecdis, the date printed in the "Fecha" column, and includes both end
    // dates.
    Cursor& c = r.Statement(2, kLines.arg(u"T2.SucDesc"_s, u"JOIN ZEP.VW_SUCURSAL_VOSK T2 ON T2.SucCve = T1.SucCve "_s,
                                          u"T1.SucCve = ? AND T1.UopCve = ? AND T4.fecdis >= ? AND T4.fecdis <= ?"_s));
    c.SetShort(1, branch).SetShort(2, unit).SetDate(3, qvdtfun_mod::ToIsoDate(from))
        .SetDate(4, qvdtfun_mod::ToIsoDate(to));
    listing(r, kBranch, c, branch, unit);
}

} // namespace RRELDETDISPDIS_MOD

namespace RRELDETDISPOFCDIS_MOD {

void Execute()
{
    qvcsgral_MOD::ConnectOnce();
    TreasuryReport r(*treasury::reports::FindModule(u"RRELDETDISPOFCDIS_MOD"_s));
    // Branch and unit are asked for here, whereas the branch's listing gets them from its caller.
    // The answers are read back by position: the first two as numbers, the last two as dates.
    QList<qv::report::AskEntry> entries{
        {.kind = 0, .length = 2, .label = u"Sucursal: "_s, .value = u"0"_s, .picture = u"Z9"_s},
        {.kind = 0, .length = 2, .label = u"U. Operativa: "_s, .value = u"0"_s, .picture = u"Z9"_s},
        {.kind = 1, .length = 10, .label = u"Fecha Inicial: "_s, .picture = u"99/99/9999"_s},
        {.kind = 1, .length = 10, .label = u"Fecha Final: "_s, .picture = u"99/99/9999"_s}};
    if (!r.Ask(entries))
        return;
    const short branch = short(treasury::reports::AnswerNumber(entries[0].value));
    const short unit = short(treasury::reports::AnswerNumber(entries[1].value));
    const qv::Date from = treasury::reports::AnswerDate(entries[2].value);
    const qv::Date to = treasury::reports::AnswerDate(entries[3].value);
    if (!r.Open())
        return;
    // This listing filters on the header's payment date. No branch name is joined; T1.SucCve
    // merely fills column 15 so that Line::read finds its columns, and the office's header does
    // not print it. The unit is the last placeholder, hence position 4.
    Cursor& c = r.Statement(2, kLines.arg(u"T1.SucCve"_s, QString(),
                                          u"T1.SucCve = ? AND T4.fecha_pago >= ? AND T4.fecha_pago <= ? "
                                          "AND T1.UopCve = ?"_s));
    c.SetShort(1, branch).SetDate(2, qvdtfun_mod::ToIsoDate(from)).SetDate(3, qvdtfun_mod::ToIsoDate(to))
        .SetShort(4, unit);
    listing(r, kOffice, c, branch, unit);
}

} // namespace RRELDETDISPOFCDIS_MOD

namespace RRELDETDISPCONS_MOD {

void Execute(short& branch)
{
    qvcsgral_MOD::ConnectOnce();
    TreasuryReport r(*treasury::reports::FindModule(u"RRELDETDISPCONS_MOD"_s));
    qv::Date from, to;
    if (!treasury::reports::AskDates(r, from, to) || !r.Open())
        return;
    r.SetHeaderValues({QString::number(branch)});
    // The allocation being listed: its week and branch name head the page.
    struct Header {
        // `unit`, `year` and `folio` are the key for reading the item lines, while `folio2` is the
        // number that is printed.
        short unit = 0, year = 0;
        int folio = 0, folio2 = 0;
        qv::Date date, fein, fefi;
        QString branchName;
    } h;
    // Sees `h` as it stands when the page is drawn, so each page shows the week of the allocation
    // read last. The returned 175 leaves a gap under the rule at 165.
    r.SetHeader([&h, branch](TreasuryReport& t) {
        auto& p = t.run();
        p.Font(kArial, 7, true);
        p.Text(u"CoDi 3"_s, 10, 0, 45, 14);
        p.Font(kArial, 14, true);
        p.Text(kTitle, 221, 5, 729, 31, 257);
        p.Text(u"(Consolidado)"_s, 397, 30, 554, 56, 257);
        t.Stamp(800, 931, 7);
        p.Font(kArial, 9, true);
        p.Text(u"Sucursal"_s, 10, 86, 71, 103);
        p.Font(kArial, 9);
        p.Text(qv_stdfu_mod::FormatNumber(int(branch), u"#0;-0"_s), 105, 85, 120, 101, 258);
        p.Text(h.branchName, 130, 85, 549, 101);
        p.Font(kArial, 7, true);
        p.Text(u"Del"_s, 365, 120, 382, 134);
        p.Text(u"al"_s, 490, 120, 499, 134);
        p.Font(kArial, 7);
        p.Text(day(h.fein), 400, 120, 461, 134);
        p.Text(day(h.fefi), 520, 120, 581, 134);
        p.Rule(10, 140, 940, 140);
        p.Font(kArial, 7, true);
        p.Text(u"Folio"_s, 23, 145, 48, 159);
        p.Text(u"Fecha"_s, 94, 145, 127, 159);
        p.Text(u"Partida"_s, 160, 145, 200, 159, 258);
        p.Text(u"Total por Partida"_s, 845, 145, 938, 159, 258);
        p.Rule(10, 165, 940, 165);
        return 175;
    });

    // Left joins keep an allocation whose period or branch entry is missing. Its amounts still
    // count, only the week or the name is lacking.
    Cursor& heads = r.Statement(2, u"SELECT R.UopCve, R.ayorad, R.folrad, R.fecrad, R.folrad2, S.SucDesc, P.fein, "
                                   "P.fefi FROM ZEP.RADICACION R "
                                   "LEFT JOIN ZEP.PERIODO P ON P.anio = R.anio AND P.periodo = R.periodo "
                                   "LEFT JOIN ZEP.BCSUCURSALES S ON S.SucCve = R.SucCve "
                                   "WHERE R.SucCve = ? AND R.fecrad >= ? AND R.fecrad <= ? "
                                   "ORDER BY R.SucCve, R.folrad, R.ayorad"_s);
    heads.SetShort(1, branch).SetDate(2, qvdtfun_mod::ToIsoDate(from)).SetDate(3, qvdtfun_mod::ToIsoDate(to));
    qv::Currency total;
    int read = 0;
    // The whole of `h` is replaced before any line of the allocation is printed, because the inner
    // query, the line blocks and the page header all read from it.
    TreasuryReport::Rows(heads, [&](Cursor& row) {
        h.unit = row.GetShort(1);
        h.year = row.GetShort(2);
        h.folio = row.GetLong(3);
        h.date = row.GetDateValue(4);
        h.folio2 = row.GetLong(5);
        h.branchName = qv::RTrim(row.GetText(6)).toUpper();
        h.fein = row.GetDateValue(7);
        h.fefi = row.GetDateValue(8);
        // Counts allocations, not item lines: one without any lines still brings up the total box
        // at the end.
        ++read;
        // Unlike the other two listings, the year is worked out again for each allocation, so
        // items of weeks in different years are looked up in their own year.
        const short catalogueYear = h.fein.isEmptyDay() ? short(0) : short(h.fein.year());
        // Runs once for each allocation while the outer cursor is still being read, so it needs a
        // number other than 2; the item lookup inside takes 4.
        Cursor& lines = r.Statement(3, u"SELECT ppartida, implunes, impmartes, impmiercoles, impjueves, impviernes "
                                       "FROM ZEP.RADICACION1 WHERE SucCve = ? AND UopCve = ? AND folrad = ? "
                                       "AND ayorad = ? ORDER BY SucCve, UopCve, folrad, ayorad, ppartida"_s);
        lines.SetShort(1, branch).SetShort(2, h.unit).SetLong(3, h.folio).SetShort(4, h.year);
        TreasuryReport::Rows(lines, [&](Cursor& l) {
            // Columns 2 to 6 are the amounts of Monday to Friday; column 1 is the item. Amounts of
            // 100, 0, 50, 0 and 25 print as one line of 175.
            qv::Currency lineTotal;
            for (int i = 2; i <= 6; ++i)
                lineTotal += l.GetCurrency(i);
            const treasury::reports::BudgetItem item =
                treasury::reports::OlderItem(r, 4, l.GetLong(1), catalogueYear);
            r.Block(17, [&](int y) {
                auto& p = r.run();
                p.Font(kArial, 7);
                p.Text(qv_stdfu_mod::FormatNumber(h.folio2, kFolio), 15, y, 56, y + 14, 258);
                p.Text(day(h.date), 80, y, 141, y + 14);
                // Prints the number that the lookup returned, not the one read from the line.
                p.Text(qv_stdfu_mod::FormatNumber(item.number, kFolio), 160, y, 201, y + 14, 258);
                p.Text(item.name.toUpper(), 210, y, 774, y + 14, 0);
                p.Text(qv_stdfu_mod::FormatNumber(lineTotal, kPesos), 820, y, 938, y + 14, 258);
            });
            total += lineTotal;
        });
    });
    r.EndOfMainStatement();
    // The total is kept with full amounts and formatted in whole pesos only here, so it can differ
    // slightly from the sum of the printed lines.
    if (read > 0)
        r.Block(45, [&](int y) {
            auto& p = r.run();
            p.Font(kArial, 7, true);
            p.Text(u"Total Período"_s, 730, y + 12, 804, y + 26);
            p.Font(kArial, 7, true, false, true);
            p.Text(qv_stdfu_mod::FormatNumber(total, kPesos), 820, y + 12, 938, y + 26, 258);
        });
    r.End();
}

} // namespace RRELDETDISPCONS_MOD
