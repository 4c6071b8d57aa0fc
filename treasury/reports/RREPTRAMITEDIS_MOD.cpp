/*
 * Prints the lines of expense requests in up to three independent sections of one document,
 * depending on the account, the first branch and the requesting area. Execute turns the option
 * into a WHERE clause with its bindings; Run reads the rows in branch and unit order and passes
 * them one at a time to line(). A change of unit or branch there closes the groups before it, so
 * amounts climb from unit sum to branch sum to grand total. Group state restarts with a section,
 * while the grand total lasts as long as the Run. Open has to succeed before a section is printed,
 * and End comes last.
 */
#include "treasury/reports/RREPTRAMITEDIS_MOD.h"

#include "treasury/reports/MovementQuery.h"
#include "treasury/reports/TreasuryReport.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <array>
#include <optional>

using namespace Qt::StringLiterals;
using qv::data::Cursor;
using treasury::reports::TreasuryReport;

namespace RREPTRAMITEDIS_MOD {

namespace {

const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kArial = u"Arial"_s;

// What a printed line shows.
struct Row {
    // Run keeps a copy of the last row printed, so the names must travel with the codes: a
    // subtotal is printed when the next group's row has already arrived and still has to show the
    // old names.
    short branch = 0, unit = 0;
    QString branchName, unitName;
    short period = 0;
    qv::Date paid;
    int folio = 0;
    int item = 0;
    qv::Currency amount;
    short level = 0;
};

// The columns every one-statement section reads, in this order.
const QString kLineSelect =
    u"SELECT L.SucCve, L.UopCve, S.SucDesc, U.UopRazon, H.periodo, H.fecha_pago, H.foldis2, L.ppartida, "
    "L.importetotal, L.nivel_tramite FROM ZEP.DISPERSION1 L "
    "INNER JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = L.SucCve "
    "INNER JOIN ZEP.VW_UO_VOSK U ON U.SucCve = L.SucCve AND U.UopCve = L.UopCve "
    "INNER JOIN ZEP.DISPERSION H ON H.SucCve = L.SucCve AND H.UopCve = L.UopCve AND H.foldis = L.foldis "
    "AND H.ayodis = L.ayodis AND H.fecha_solpago = L.fecha_solpago WHERE "_s;
// Branch and unit have to lead the order, because line() finds a group's end by comparing a row
// with the one just before it. A unit whose rows came in two stretches would get two subtotals.
const QString kLineOrder = u" ORDER BY L.SucCve, L.UopCve, L.ppartida"_s;

class Run {
public:
    // The values are held by reference and must outlive the Run. The module found is dereferenced
    // at once, so its name has to be one that FindModule knows.
    explicit Run(const Values& v) : v_(v), r_(*treasury::reports::FindModule(u"RREPTRAMITEDIS_MOD"_s)) {}

    bool Open()
    {
        // The header callback is registered after a successful Open. On false, Execute leaves
        // without printing a section or calling End.
        if (!r_.Open())
            return false;
        r_.SetHeader([this](TreasuryReport&) { return header(); });
        return true;
    }
    void End() { r_.End(); }

    // A section over one statement of lines.
    void Lines(int ordinal, const QString& where, const std::function<void(Cursor&)>& bind)
    {
        // The caller's condition lands between the fixed SELECT and ORDER BY, so its placeholders
        // count from 1. The column numbers read below follow kLineSelect; a column inserted there
        // shifts them all.
        Cursor& c = r_.Statement(ordinal, kLineSelect + where + kLineOrder);
        bind(c);
        openSection();
        TreasuryReport::Rows(c, [this](Cursor& row) {
            Row l;
            l.branch = row.GetShort(1);
            l.unit = row.GetShort(2);
            l.branchName = qv::RTrim(row.GetText(3));
            l.unitName = qv::RTrim(row.GetText(4));
            l.period = row.GetShort(5);
            l.paid = qvdtfun_mod::IsoToDate(row.GetDate(6));
            // Column 7 is foldis2, the folio printed; foldis serves just to join the line to its
            // request.
            l.folio = row.GetLong(7);
            l.item = row.GetLong(8);
            l.amount = row.GetCurrency(9);
            l.level = row.GetShort(10);
            line(l);
        });
        closeSection();
    }

    // The branch section by folio: the requests, then the lines of each.
    void Requests(short currentYear)
    {
        // Two folio numbers are in play: the range asked applies to foldis2, while foldis is part
        // of the key that finds the lines. With year 2021 asked during 2024, requests of 2021 and
        // 2024 qualify but not those of 2022 or 2023. When both years are equal, IN still returns
        // a request once.
        Cursor& h = r_.Statement(
            3, u"SELECT H.SucCve, H.UopCve, H.foldis, H.ayodis, H.fecha_solpago, S.SucDesc, U.UopRazon, H.periodo, "
               "H.fecha_pago, H.foldis2 FROM ZEP.DISPERSION H "
               "INNER JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = H.SucCve "
               "INNER JOIN ZEP.VW_UO_VOSK U ON U.SucCve = H.SucCve AND U.UopCve = H.UopCve "
               "WHERE H.SucCve = ? AND H.UopCve = ? AND H.foldis2 BETWEEN ? AND ? AND H.ayodis IN (?, ?) "
               "ORDER BY H.SucCve, H.UopCve, H.foldis2, H.ayodis"_s);
        h.SetShort(1, v_.branchFrom).SetShort(2, v_.unitFrom).SetLong(3, v_.folioFrom).SetLong(4, v_.folioTo)
            .SetShort(5, v_.year).SetShort(6, currentYear);
        struct Request {
            Row head;
            int foldis = 0;
            short year = 0;
            QString requested;
        };
        // The requests are few (one folio range of one unit); their lines are
        // read request by request.
        QList<Request> requests;
        openSection();
        TreasuryReport::Rows(h, [&](Cursor& row) {
            Request q;
            q.head.branch = row.GetShort(1);
            q.head.unit = row.GetShort(2);
            q.foldis = row.GetLong(3);
            q.year = row.GetShort(4);
            // Kept as the text the cursor gave and bound back unchanged as part of the key in the
            // line query. The payment date is converted instead, because it gets formatted for
            // print.
            q.requested = row.GetDate(5);
            q.head.branchName = qv::RTrim(row.GetText(6));
            q.head.unitName = qv::RTrim(row.GetText(7));
            q.head.period = row.GetShort(8);
            q.head.paid = qvdtfun_mod::IsoToDate(row.GetDate(9));
            q.head.folio = row.GetLong(10);
            requests << q;
        });
        // A request without lines prints nothing and breaks no group, since line() is reached from
        // a line row alone. Requests of the same unit share one subtotal: lines of 100 in one and
        // 50 in the next give 150.
        for (const Request& q : requests) {
            Cursor& l = r_.Statement(4, u"SELECT ppartida, importetotal, nivel_tramite FROM ZEP.DISPERSION1 "
                                        "WHERE SucCve = ? AND UopCve = ? AND foldis = ? AND ayodis = ? "
                                        "AND fecha_solpago = ? ORDER BY SucCve, UopCve, foldis, ayodis, "
                                        "fecha_solpago, ppartida"_s);
            l.SetShort(1, q.head.branch).SetShort(2, q.head.unit).SetLong(3, q.foldis).SetShort(4, q.year)
                .SetDate(5, q.requested);
            TreasuryReport::Rows(l, [&](Cursor& row) {
                // The request supplies the names, period, date and folio, and the row adds the
                // other three fields. The local variable hides the method of the same name, hence
                // the explicit this-> in the call.
                Row line = q.head;
                line.item = row.GetLong(1);
                line.amount = row.GetCurrency(2);
                line.level = row.GetShort(3);
                this->line(line);
            });
        }
        closeSection();
    }

private:
    void openSection()
    {
        r_.StartOfMainStatement();
        // Makes the section's first row skip the break test, although last_ may still hold a unit
        // of the previous section.
        inGroup_ = false;
    }

    // A line of another unit or branch closes the groups before it.
    void line(const Row& l)
    {
        // Must run before last_ is replaced, because the totals take their names from it. Say
        // branch 2 has 150 in unit 1 and 30 in unit 2, and branch 3 follows. The first row of unit
        // 2 prints 150; the first row of branch 3 prints 30 for unit 2 and then 180 for branch 2.
        // The unit is closed first so that its sum is in the branch sum when that is printed.
        if (inGroup_ && (l.branch != last_.branch || l.unit != last_.unit)) {
            endUnit();
            if (l.branch != last_.branch)
                endBranch();
        }
        inGroup_ = true;
        last_ = l;
        const QString description = itemDescription(l.item);
        r_.Block(17, [&](int y) {
            auto& p = r_.run();
            p.Font(kArial, 9);
            p.Text(l.branchName.toUpper(), 5, y, 214, y + 16, 0);
            p.Text(l.unitName.toUpper(), 220, y, 374, y + 16, 0);
            p.Text(qv_stdfu_mod::FormatNumber(l.folio, u"#####0;-####0"_s), 380, y + 2, 421, y + 16, 258);
            p.Text(qv_stdfu_mod::FormatNumber(int(l.period), u"##;-#"_s), 435, y, 448, y + 14, 258);
            p.Text(qvdtfun_mod::FormatDate(l.paid, u"dd/mm/yyyy"_s), 470, y, 531, y + 14, 256);
            p.Text(qv_stdfu_mod::FormatNumber(l.item, u"#####0;-####0"_s), 540, y, 595, y + 14, 258);
            p.Text(description.toUpper(), 600, y, 774, y + 16, 16);
            p.Text(StatusText(l.level), 780, y, 879, y + 14, 257);
            p.Text(qv_stdfu_mod::FormatNumber(l.amount, kAmount), 885, y, 982, y + 14, 258);
        });
        // Added after the break test, so the amount counts for the unit of this row and not for
        // the one just closed.
        unitSum_ += l.amount;
    }

    void endUnit()
    {
        // The sum moves up before the zero test, so the branch sum does not depend on whether a
        // subtotal line is printed.
        branchSum_ += unitSum_;
        // Amounts that cancel out, such as 100.00 and -100.00, leave the unit without a subtotal
        // line although its rows were printed.
        if (!unitSum_.isZero()) {
            const qv::Currency sum = unitSum_;
            r_.Block(30, [&](int y) {
                auto& p = r_.run();
                p.Font(kArial, 9, true);
                p.Text(u"Total por U. Operativa"_s, 255, y + 5, 375, y + 19);
                p.Text(last_.unitName.toUpper(), 455, y + 5, 754, y + 19);
                p.Font(kArial, 9, true, false, true);
                p.Text(qv_stdfu_mod::FormatNumber(sum, kAmount), 884, y + 5, 981, y + 19, 258);
            });
        }
        unitSum_ = {};
    }

    void endBranch()
    {
        if (!branchSum_.isZero()) {
            const qv::Currency sum = branchSum_;
            r_.Block(25, [&](int y) {
                auto& p = r_.run();
                p.Font(kArial, 9, true);
                p.Text(u"Total por Sucursal"_s, 255, y, 357, y + 14);
                p.Text(last_.branchName.toUpper(), 455, y, 814, y + 14);
                p.Font(kArial, 9, true, false, true);
                p.Text(qv_stdfu_mod::FormatNumber(sum, kAmount), 884, y, 981, y + 14, 258);
            });
        }
        // The branch sum enters the grand total here and nowhere else, and is then cleared for the
        // next branch.
        grand_ += branchSum_;
        branchSum_ = {};
    }

    void closeSection()
    {
        // The last unit and branch have no following row to close them. This has to happen before
        // grand_ is read below, or the last branch would be missing from the total. A section
        // without rows skips it and still prints its total.
        if (inGroup_) {
            endUnit();
            endBranch();
        }
        inGroup_ = false;
        // A page the closing total starts has no page header.
        r_.EndOfMainStatement();
        // grand_ is not cleared between sections: if the first adds up to 1,000 and the second to
        // 200, the second closes with 1,200. A line selected by both sections is counted in both.
        const qv::Currency total = grand_;
        r_.Block(35, [&](int y) {
            auto& p = r_.run();
            p.Rule(860, y + 10, 995, y + 10);
            p.Font(kArial, 10, true);
            // The caption's box holds its last ">" (70.4 units at 10 bold).
            p.Text(u"Total --->>>"_s, 805, y + 15, 876, y + 30);
            p.Text(qv_stdfu_mod::FormatNumber(total, kAmount), 870, y + 15, 967, y + 30, 258);
        });
    }

    // The budget item's description of the latest year in the catalogue;
    // blank when the catalogue has none.
    QString itemDescription(int item)
    {
        // This runs while the rows of another statement are still being read, so ordinal 10 must
        // stay apart from those of the sections. It also names its own connection, that of the
        // catalogue.
        Cursor& c = r_.Statement(10, u"SELECT PARTDES FROM CATALOGOS.V_PARTIDA WHERE PARTCVE = ? "
                                     "ORDER BY PARTAYO, CAPITCVE, CONCPTCVE, PARTCVE"_s,
                                 qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle));
        c.SetLong(1, item);
        QString text;
        // Later rows overwrite earlier ones and the years ascend, so the last row wins: with
        // descriptions for 2021 and 2023, that of 2023 remains. Reversing the order would pick the
        // oldest.
        TreasuryReport::Rows(c, [&](Cursor& row) { text = qv::RTrim(row.GetText(1)); });
        return text;
    }

    int header()
    {
        auto& p = r_.run();
        p.Rule(0, 85, 980, 85);
        p.Rule(0, 125, 985, 125);
        r_.Logo(15, 10, 274, 59);
        r_.Stamp(823, 970);
        p.Font(kArial, 14, true);
        p.Text(u"Reporte de Trámite"_s, 435, 5, 610, 26);
        p.Font(kArial, 9);
        // Widening to qlonglong lets the short and int parameters share one helper.
        const auto value = [&](qlonglong n, const char* picture, int left, int right, int top) {
            p.Text(qv_stdfu_mod::FormatNumber(n, QString::fromLatin1(picture)), left, top, right, top + 14, 258);
        };
        value(v_.branchFrom, "#0;-0", 395, 408, 40);
        value(v_.branchTo, "#0;-0", 425, 438, 40);
        value(v_.unitFrom, "#0;-0", 465, 478, 40);
        value(v_.unitTo, "#0;-0", 500, 513, 40);
        value(v_.area, "####0;-###0", 525, 559, 40);
        p.Text(v_.user, 570, 40, 669, 54);
        value(v_.status, "0", 395, 401, 60);
        value(v_.option, "0", 425, 431, 60);
        value(v_.year, "###0;-##0", 450, 477, 60);
        value(v_.periodFrom, "##;-#", 490, 503, 60);
        value(v_.periodTo, "##;-#", 510, 523, 60);
        value(v_.folioFrom, "#####0;-####0", 535, 576, 60);
        value(v_.folioTo, "#####0;-####0", 585, 626, 60);
        p.Font(kArial, 9, true);
        p.Text(u"Sucursal"_s, 5, 109, 55, 124);
        p.Text(u"U. Operativa"_s, 215, 109, 283, 124);
        p.Text(u"Folio"_s, 390, 109, 415, 124);
        p.Text(u"Período"_s, 425, 109, 468, 124);
        p.Text(u"Fecha"_s, 490, 90, 523, 104);
        p.Text(u"de Pago"_s, 480, 109, 525, 124);
        p.Text(u"Partida"_s, 590, 109, 630, 124, 258);
        p.Text(u"Trámite"_s, 805, 109, 847, 124, 258);
        p.Text(u"Total por Semana"_s, 875, 109, 973, 124, 258);
        // The y position answered lies below the column headings and the rule at 125; it has to
        // grow if the header gets taller.
        return 145;
    }

    const Values& v_;
    TreasuryReport r_;
    bool inGroup_ = false;
    Row last_;
    qv::Currency unitSum_, branchSum_, grand_;
};

} // namespace

qv::AccountList AllBranchesAccounts()
{
    return {u"UKRAVEN"_s, u"AllBranchesAccounts"_s, qv::AccountMatch::TrailingBlanks};
}

QString StatusText(int level)
{
    return treasury::reports::LevelName(level, treasury::reports::LevelTexts::Report);
}

void Execute(const Values& v)
{
    qvcsgral_MOD::ConnectOnce();
    Run run(v);
    if (!run.Open())
        return;
    // Both binders fill two neighbouring positions starting at the one given: period(c, 6) sets 6
    // and 7.
    const auto period = [&](Cursor& c, int at) { c.SetShort(at, v.periodFrom).SetShort(at + 1, v.periodTo); };
    const auto folio = [&](Cursor& c, int at) { c.SetLong(at, v.folioFrom).SetLong(at + 1, v.folioTo); };

    // The three section tests are independent, not alternatives, so one run can print them all. An
    // option other than 1, 2 or 4 selects no section, and the document is still opened and ended.
    if (AllBranchesAccounts().Contains(v.user)) {
        if (v.option == 1)
            run.Lines(11, u"L.SucCve BETWEEN ? AND ? AND L.UopCve BETWEEN ? AND ? AND L.ayodis = ? "
                          "AND H.periodo BETWEEN ? AND ?"_s,
                      [&](Cursor& c) {
                          c.SetShort(1, v.branchFrom).SetShort(2, v.branchTo).SetShort(3, v.unitFrom)
                              .SetShort(4, v.unitTo).SetShort(5, v.year);
                          period(c, 6);
                      });
        else if (v.option == 2)
            run.Lines(12, u"L.ayodis = ? AND H.foldis2 BETWEEN ? AND ?"_s, [&](Cursor& c) {
                // Position 1 is the year, so the folio range takes 2 and 3. The branch and unit
                // ranges play no part in this selection.
                c.SetShort(1, v.year);
                folio(c, 2);
            });
        else if (v.option == 4)
            run.Lines(14, u"L.nivel_tramite = ? AND L.ayodis = ?"_s,
                      [&](Cursor& c) { c.SetShort(1, v.status).SetShort(2, v.year); });
    }
    // The current year, as the page header prints the run date.
    const short currentYear = short(qv::Date::Today().year());
    // This section uses the first branch and first unit alone: with branches 3 to 7 asked, it
    // covers branch 3.
    if (v.branchFrom != 1 && v.branchFrom != 20) {
        if (v.option == 1)
            run.Lines(2, u"L.SucCve = ? AND L.UopCve = ? AND L.ayodis = ? AND H.periodo BETWEEN ? AND ?"_s,
                      [&](Cursor& c) {
                          c.SetShort(1, v.branchFrom).SetShort(2, v.unitFrom).SetShort(3, v.year);
                          period(c, 4);
                      });
        else if (v.option == 2)
            run.Requests(currentYear);
        else if (v.option == 4)
            run.Lines(5, u"L.SucCve = ? AND L.UopCve = ? AND L.nivel_tramite = ? AND L.ayodis = ?"_s,
                      [&](Cursor& c) {
                          c.SetShort(1, v.branchFrom).SetShort(2, v.unitFrom).SetShort(3, v.status)
                              .SetShort(4, v.year);
                      });
    }
    // The area's lines may come from several branches and units, since neither restricts these
    // queries; the subtotals separate them.
    if (v.area != 0) {
        if (v.option == 1)
            run.Lines(6, u"L.area_solicitante = ? AND L.ayodis = ? AND H.periodo BETWEEN ? AND ?"_s, [&](Cursor& c) {
                c.SetLong(1, v.area).SetShort(2, v.year);
                period(c, 3);
            });
        else if (v.option == 2)
            run.Lines(7, u"L.area_solicitante = ? AND L.ayodis = ? AND H.foldis2 BETWEEN ? AND ?"_s,
                      [&](Cursor& c) {
                          c.SetLong(1, v.area).SetShort(2, v.year);
                          folio(c, 3);
                      });
        else if (v.option == 4)
            run.Lines(9, u"L.area_solicitante = ? AND L.nivel_tramite = ? AND L.ayodis = ?"_s, [&](Cursor& c) {
                c.SetLong(1, v.area).SetShort(2, v.status).SetShort(3, v.year);
            });
    }
    run.End();
}

} // namespace RREPTRAMITEDIS_MOD
