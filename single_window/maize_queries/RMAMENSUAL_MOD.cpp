/*
 * Prints a year of debts or payments as one row per supplier, with amounts spread over twelve
 * months and a total. The dialog overload gathers year and letter and passes them to the other,
 * which opens the report and walks a single sorted cursor. Amounts build up in two arrays, one for
 * the current supplier and one for the section, and a change of supplier or document type in the
 * sorted rows prints and empties them. That makes the ORDER BY of each statement part of the
 * logic: unsorted rows would split a supplier over several lines.
 */
#include "single_window/maize_queries/RMAMENSUAL_MOD.h"

#include "single_window/maize_payment/PPROVEEDORES_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/Clock.h"
#include "runtime/core/DateText.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <array>
#include <cstdint>
#include <optional>

using namespace Qt::StringLiterals;
using qv::data::Cursor;
using qv::report::ReportRun;

namespace RMAMENSUAL_MOD {

namespace {

const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;
constexpr int L = 256, C = 257, R = 258, R2 = 2;
using Months = std::array<qv::Currency, 13>;   // twelve months and the total

// Types without a case (7, 8, 13, 14, 16 to 18, 20) return `before`, so the caller must step
// through the types in ascending order. Type 8 reached from 5 passes 6 and 7 and ends with the
// caption of 6.
QString captionOf(short type, const QString& before)
{
    switch (type) {
    case 1: return u"( MAÍZ )"_s;
    case 2: return u"( FLETES )"_s;
    case 3: return u"( SERVICIOS MAÍZ)"_s;
    case 4: return u"( RETENSIÓN )"_s;
    case 5: return u"( FERTILIZANTE )"_s;
    case 6: return u"( SERVIVIOS FRIJOL )"_s;
    case 9: return u"( FRIJOL )"_s;
    case 10: return u"( I.V.A. )"_s;
    case 11: return u"( I.E.P.S. )"_s;
    case 12: return u"( RENTENCION 4 % ) "_s;
    case 15: return u"( CANASTA BASICA ) "_s;
    case 19: return u"( UPS ... Falta Partida Presupuestal ) "_s;
    default: return before;   // a type without its own caption keeps the one before it
    }
}

// Left and right edge of each amount cell in a supplier line; index 12 is the yearly total, as in
// Months.
constexpr std::array<std::pair<int, int>, 13> kLineX{{{256, 311}, {315, 370}, {372, 427}, {431, 486}, {490, 545},
                                                      {549, 604}, {609, 664}, {669, 724}, {728, 783}, {787, 842},
                                                      {846, 901}, {905, 960}, {964, 1019}}};
// The same cells for the "TOTAL GLOBAL:" row, at most two units away from kLineX. Move both tables
// together or the totals drift from their columns.
constexpr std::array<std::pair<int, int>, 13> kTotalX{{{256, 311}, {315, 370}, {373, 428}, {432, 487}, {491, 546},
                                                       {549, 604}, {608, 663}, {670, 725}, {730, 785}, {789, 844},
                                                       {848, 903}, {907, 962}, {965, 1020}}};

} // namespace

void Execute()
{
    QList<qv::report::AskEntry> entries{{.kind = 0, .length = 4, .label = u"Año: "_s, .value = u"0"_s,
                                         .picture = u"ZZZ9"_s},
                                        {.kind = 2, .length = 2, .label = u"Adeudos ó Pagos: [ A/P ]"_s,
                                         .picture = u"@!"_s}};
    if (!qv::report::AskValues(u"Reporte mensual de adeudos y pagos"_s, entries))
        return;
    QString year = entries[0].value;
    Execute(short(qv_stdfu_mod::ToNumber(year, u"."_s)), entries[1].value);
}

// Whatever is not "A" gets the payments title, but rows are read only for "A" or "P". With another
// letter the report still opens and ends without lines.
void Execute(short year, const QString& choiceText)
{
    const QString choice = choiceText.trimmed().toUpper();
    const bool debts = choice == u"A"_s;
    const QString title = debts ? u"RESUMEN MENSUAL DE ADEUDOS DE MAÍZ Y SERVICIOS INHERENTES"_s
                                : u"RESUMEN MENSUAL DE PAGO DE MAÍZ Y SERVICIOS INHERENTES"_s;
    const QDateTime started = qv::clock::Now();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ReportRun run(15, {.pageRule = qv::report::PageRule::WholePage, .headingStep = 131});
    if (!run.OpenGraphic(u"SCR"_s, u"Reporte mensual de adeudos y pagos"_s, {.maximised = true})) {
        QApplication::restoreOverrideCursor();
        return;
    }
    QString caption;
    const QString narrow = u"Arial Narrow"_s;
    // The heading captures by reference and reads `caption` when a page is drawn, so each page
    // shows the section current at that moment. The value returned matches headingStep, 131;
    // change both together. `started` is taken once, which gives all pages the same date and time.
    run.SetHeading([&](ReportRun& r) {
        r.Font(u"Garamond"_s, 12, true);
        r.Text(u"VELMORA S.A. DE C.V."_s, 511, 1, 679, 18, L);
        r.Font(u"Garamond"_s, 9, true);
        r.Text(title.toUpper(), 312, 25, 811, 37, C);
        r.Text(caption.toUpper(), 463, 45, 662, 57, C);
        r.Text(qv_stdfu_mod::FormatNumber(int(year), u"###0;-##0"_s), 548, 64, 571, 76, R);
        r.Font(narrow, 8, true);
        r.Text(u"Fecha:"_s, 910, 3, 939, 17, L);
        r.Text(u"Hora:"_s, 910, 20, 934, 34, L);
        r.Text(u"Página:"_s, 910, 37, 943, 51, L);
        r.Text(u"de"_s, 976, 37, 987, 51, L);   // 10.5 units at its font
        r.Font(narrow, 8);
        r.Text(started.date().toString(u"dd/MM/yyyy"_s), 965, 3, 1010, 17, R);
        r.Text(started.time().toString(u"hh:mm:ss"_s), 951, 20, 1012, 35, R2);
        r.Font(narrow, 7);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 957, 37, 980, 49, L);
        r.Text(u"{{Pages}}"_s, 977, 37, 1012, 52, R2);
        const char* months[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO",
                                "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE", "TOTAL"};
        const int x[][2] = {{276, 308}, {325, 370}, {394, 425}, {457, 484}, {521, 543}, {573, 601}, {635, 662},
                            {687, 723}, {737, 784}, {797, 842}, {847, 902}, {909, 961}, {983, 1009}};
        for (int i = 0; i < 13; ++i) {
            // Index 8 is SEPTIEMBRE, the longest of the names, set in the narrow face and in a
            // slightly taller box.
            if (i == 8) {
                r.Font(narrow, 7, true);
                r.Text(QString::fromUtf8(months[i]), x[i][0], 90, x[i][1], 102, L);
            } else {
                r.Font(u"Arial"_s, 7, true);
                r.Text(QString::fromUtf8(months[i]), x[i][0], 91, x[i][1], 101, L);
            }
        }
        r.Rule(0, 84, 1053, 84);
        r.Rule(0, 114, 1045, 114);
        r.Rule(0, 118, 1044, 118);
        return 131;
    });

    Months line{}, section{};
    std::int32_t previous = 0;
    bool any = false;   // a supplier seen since the section opened (supplier 0 included)
    QString name;
    // Prints the supplier held in `previous` and `name`, not the one of the row being read, then
    // empties its months. It has to run before either variable moves on to the next supplier.
    const auto printLine = [&] {
        run.Band(16, [&](int y) {
            run.Font(narrow, 7);
            run.Text(qv_stdfu_mod::FormatNumber(int(previous), u"###0;-##0"_s), 0, y, 23, y + 12, R);
            run.Font(narrow, 6);
            run.Text(name.toUpper(), 28, y, 254, y + 13, 0);
            run.Font(narrow, 7);
            for (int m = 0; m < 13; ++m)
                run.Text(qv_stdfu_mod::FormatNumber(line[m], kMoney), kLineX[m].first, y, kLineX[m].second, y + 12,
                         R);
        });
        line = Months{};
    };
    // Ends a section: the supplier still pending is printed first, since its line appears only
    // when another one follows. The total row depends on section[12] alone, so amounts that cancel
    // out to zero leave no total. With no rows at all nothing is printed.
    const auto closeSection = [&] {
        if (any)
            printLine();
        any = false;
        previous = 0;
        line = Months{};
        if (!section[12].isZero()) {
            run.Band(33, [&](int y) {
                run.Rule(0, y + 6, 1045, y + 6);
                run.Rule(0, y + 9, 1044, y + 9);
                run.Font(u"Arial"_s, 7, true);
                run.Text(u"TOTAL GLOBAL:"_s, 30, y + 18, 100, y + 28, L);
                run.Font(narrow, 7, true);
                for (int m = 0; m < 13; ++m)
                    run.Text(qv_stdfu_mod::FormatNumber(section[m], kMoney), kTotalX[m].first, y + 17,
                             kTotalX[m].second, y + 29, R);
            });
        }
        section = Months{};
    };

    if (debts || choice == u"P"_s) {
        // Debts are sorted by supplier only, so the types of one supplier merge into a single
        // line. Payments are sorted by type first and limited to 1 to 20, which leaves 0 free
        // below as the mark for "no section yet".
        qvcsgral_MOD::ConnectOnce();
        // One statement for the year: payments by type and supplier, debts by supplier.
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, debts ? u"R01023"_s : u"R01022"_s, u"RMAMENSUAL"_s,
            debts ? u"SELECT matidocumento, MaProvNum, mafedocumento, mavolumen, mactounitario, maiva, maimpretension, "
                    "MaIepsImporte FROM ZEP.MAIZ1 WHERE MaProvNum <> 0 AND maestatu = 'C' AND mafedocumento >= ? AND "
                    "mafedocumento <= ? ORDER BY MaProvNum"_s
                  : u"SELECT matidocumento, MaProvNum, mafecpag, mavolumen, mactounitario, maiva, maimpretension, "
                    "MaIepsImporte FROM ZEP.MAIZ1 WHERE maestatu = 'P' AND matidocumento >= 1 AND matidocumento <= 20 "
                    "AND mafecpag >= ? AND mafecpag <= ? ORDER BY matidocumento, MaProvNum"_s);
        c.SetFetchSize(100);
        // A year no date can have has no rows.
        const std::optional<qv::YearBounds> dates = qv::BoundsOfYear(year);
        c.SetDateTime(1, dates ? dates->first : QString());
        c.SetDateTime(2, dates ? dates->last : QString());
        short type = 0;
        QElapsedTimer idle;
        idle.start();
        // 100 stands in for a fetch status when the year has no bounds, so the loop is skipped. A
        // status other than 0 ends the reading.
        for (int st = dates ? c.FetchFirst() : 100; st == 0; st = c.FetchNext()) {
            const short rowType = c.GetShort(1);
            if (!debts && rowType != type) {
                // The old section closes while `caption` still names it; changing the caption
                // first would put the new name on a page opened for the old lines.
                if (type != 0) {
                    closeSection();
                    run.setLine(run.pageLines() + 1);   // the next section opens a page
                }
                for (short t = short(type + 1); t <= rowType; ++t)
                    caption = captionOf(t, caption);
                type = rowType;
            }
            const std::int32_t supplier = c.GetLong(2);
            // every supplier its own line, the supplier 0 too
            if (any && supplier != previous)
                printLine();
            // The name is looked up once per supplier, after printLine has used the former one.
            // closeSection clears `any`, so a supplier that opens the next section is looked up
            // again even if its number is the same.
            if (!any || supplier != previous) {
                QString rfc;
                short group = 0;
                name.clear();
                PPROVEEDORES_MOD::Execute(supplier, name, rfc, group);
            }
            const qv::Date when = c.GetDateValue(3);
            const qv::Currency amount = qv::Currency::netAmount(c.GetCurrency(4), c.GetCurrency(5), c.GetCurrency(6),
                                                                c.GetCurrency(7), c.GetCurrency(8));
            // March gives index 2. An invalid date has month 0, hence -1, and its amount goes only
            // into the total column. Payments of 100.00 in January and 50.00 in March leave
            // 100.00, 50.00 and 150.00 at indexes 0, 2 and 12.
            const int month = when.toQDate().month() - 1;
            if (month >= 0 && month < 12) {
                line[month] += amount;
                section[month] += amount;
            }
            line[12] += amount;
            section[12] += amount;
            previous = supplier;
            any = true;
            // Pending window events are handled at most about every 10 ms, so a long read does not
            // freeze the screen and short ones lose little time to it.
            if (idle.elapsed() > 10) {
                QApplication::processEvents();
                idle.restart();
            }
        }
        c.SetClosable();
        // The loop closes a section only when another type follows, so the last one is closed
        // here, before End.
        if (debts || type != 0)
            closeSection();
    }
    run.End();
    QApplication::restoreOverrideCursor();
}

} // namespace RMAMENSUAL_MOD
