/*
 * Prints a summary of the amounts to send to branches, grouped by programme and then by branch and
 * unit, with a grand total and a signature block. All lines are read into memory in group order
 * first, so the printing loops find the end of each group by comparing rows. The office's own
 * branch decides which range of branches counts, and that filter is applied while printing, not in
 * the query. Programme and report totals are built from the same unit sums as the printed rows. A
 * refused viewer ends the run before either query is made.
 */
#include "treasury/authorisation/PRESUMENCODI_MOD.h"
#include "treasury/programmes/Programmes.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/Clock.h"

#include <QDateTime>
#include <QList>
#include <array>

using qv::Currency;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PRESUMENCODI_MOD {

namespace {

const QString kObject = u"PRESUMENCODI"_s;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kFont = u"Arial"_s;

// A type without a name keeps the one before.
QString programName(int type, const QString& previous)
{
    const QString name = treasury::programmes::Name(type, treasury::programmes::Form::Summary);
    return name.isEmpty() ? previous : name;
}

// One line as read. Execute fills it by position, so the field order must follow the order of the
// selected columns.
struct Row {
    short program = 0, branch = 0, unit = 0;
    QString unitName;
    Currency amount;
};

QString money(const Currency& c) { return qv_stdfu_mod::FormatNumber(c, kAmount); }

} // namespace

void Execute(short SucCve, short UopCve)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // Taken once, so every page heading shows the same date and time however long the drawing
    // takes.
    const QDateTime now = qv::clock::Now();

    qv::report::ReportRun run(15, {.headingStep = 80});
    if (!run.OpenGraphic(u"SCR"_s, u"Informe Resumen de Movimientos CODI"_s, {.orientation = 1}))
        return;
    // Runs while pages are being made and holds references to locals of Execute, so it must not
    // outlive this call. Its lowest box ends at 63, inside the 80 it returns, which is also the
    // headingStep given to the run.
    run.SetHeading([&](qv::report::ReportRun& r) {
        r.Logo(u"ReportLogo"_s, 5, 5, 274, 54);
        r.Font(kFont, 8);
        r.Text(now.toString(u"dd/MM/yy"_s), 745, 15, 786, 28, 258);
        r.Text(now.toString(u"hh:mm:ss"_s), 720, 32, 799, 45, 258);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 745, 49, 780, 62, 258);
        r.Font(kFont, 8, true);
        r.Text(u"Fecha:"_s, 685, 16, 719, 29, 256);
        r.Text(u"Hora:"_s, 685, 33, 712, 46, 256);
        r.Text(u"Página:"_s, 685, 50, 723, 63, 256);
        r.Font(kFont, 12, true);
        r.Text(u"Resumen de Importes a Radicar"_s, 325, 20, 567, 38, 256);
        r.Text(u"para cubrir Gastos Locales en Sucursales"_s, 300, 45, 617, 63, 256);
        return 80;
    });

    // The branches the office serves.
    short low = 0, high = 0;
    // Any other branch leaves the range 0 to 0, so rows of branches 40 or 21, for instance, are
    // then passed over.
    if (SucCve == 1) {
        low = 40;
        high = 59;
    } else if (SucCve == 20) {
        low = 21;
        high = 39;
    }

    // Every line handed over for payment whose unit is known.
    Cursor& lines = Cursor::Declare(
        conn, u"P08422"_s, kObject,
        u"SELECT T1.TpoProgramtmp, T1.SucCve, T1.UopCve, T2.UopRazon, T1.importetotaltmp FROM ZEP.DISPERSIONTMP1 T1 "
        "INNER JOIN ZEP.VW_UO_VOSK T2 ON T2.SucCve = T1.SucCve AND T2.UopCve = T1.UopCve "
        "ORDER BY T1.TpoProgramtmp, T1.SucCve, T1.UopCve"_s);
    lines.SetFetchSize(10);
    QList<Row> rows;
    for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext())
        rows.append({lines.GetShort(1), lines.GetShort(2), lines.GetShort(3), lines.GetText(4), lines.GetCurrency(5)});
    lines.SetClosable();

    Currency toSend;
    QString name;
    // The header does not advance i: the innermost loop does, and the outer loops carry on from
    // the row where it stopped. Each group takes at least its own first row, so the loops come to
    // an end.
    for (int i = 0; i < rows.size();) {
        const short program = rows[i].program;
        name = programName(program, name);
        run.Band(35, [&](int y) {
            run.Font(kFont, 10, true);
            run.Text(u"PROGRAMA:"_s, 10, y + 5, 89, y + 20, 256);
            const QString number = qv_stdfu_mod::FormatNumber(int(program), u"#0;-0"_s);
            run.Text(number, 125, y + 5, 138, y + 20, 258);
            run.Text(number, 150, y + 5, 163, y + 20, 258);
            run.Text(name.toUpper(), 175, y + 5, 294, y + 20, 256);
        });
        Currency programSum;
        while (i < rows.size() && rows[i].program == program) {
            // Still names the group after i has moved past it; the reference stays valid because
            // rows is not changed once read.
            const Row& first = rows[i];
            Currency unitSum;
            for (; i < rows.size() && rows[i].program == program && rows[i].branch == first.branch
                   && rows[i].unit == first.unit;
                 ++i)
                unitSum += rows[i].amount;
            // Tested after the summing loop because that loop is what moves i; skipping earlier
            // would stay on the same row for ever. The programme's heading and total are printed
            // even when all its units are skipped.
            if (first.branch < low || first.branch > high)
                continue;
            // Two rows of branch 21, unit 1 with 100.00 and 50.00 print as one line of 150.00, and
            // that 150.00 goes once into each total.
            toSend += unitSum;
            programSum += unitSum;
            run.Band(17, [&](int y) {
                run.Font(kFont, 9);
                run.Text(qv_stdfu_mod::FormatNumber(int(first.branch), u"#0;-0"_s), 5, y, 18, y + 14, 258);
                run.Text(qv_stdfu_mod::FormatNumber(int(first.unit), u"#0;-0"_s), 25, y, 38, y + 14, 258);
                run.Text(first.unitName.toUpper(), 45, y, 294, y + 14, 256);
                run.Text(money(unitSum), 485, y, 582, y + 14, 258);
            });
        }
        run.Band(31, [&](int y) {
            run.Rule(0, y, 800, y);
            run.Rule(5, y, 810, y);
            run.Rule(5, y + 30, 810, y + 30);
            run.Font(kFont, 9, true);
            run.Text(u"Total Programa -->"_s, 15, y + 5, 119, y + 19, 256);
            run.Text(name.toUpper(), 155, y + 5, 274, y + 19, 256);
            run.Text(money(programSum), 485, y + 6, 596, y + 22, 2);
        });
    }
    // Printed even when no row was read, with a total of zero.
    run.Band(70, [&](int y) {
        run.Shade(15, y + 20, 810, y + 60, 200);
        run.Font(kFont, 9, true);
        run.Text(u"Total a Enviar"_s, 209, y + 32, 283, y + 46, 256);
        run.Font(kFont, 9, true, false, true);
        run.Text(money(toSend), 485, y + 32, 582, y + 46, 258);
    });

    // The office's signatories: the last in order.
    Cursor& signers = Cursor::Declare(conn, u"P08423"_s, kObject,
                                      u"SELECT tesorero, dispersor, pagador, titulo1, titulo2, titulo3 "
                                      "FROM ZEP.FIRMASTESORERIA WHERE SucCve = ? AND UopCve = ? ORDER BY numtesorero"_s);
    signers.SetFetchSize(10);
    signers.SetShort(1, SucCve).SetShort(2, UopCve);
    // Names in 0 to 2 and their titles in 3 to 5, as selected. Each row overwrites the one before,
    // which is how the last signatory wins; with no row all six stay blank and only the captions
    // print.
    std::array<QString, 6> sign;
    for (int st = signers.FetchFirst(); st == 0; st = signers.FetchNext())
        for (int c = 0; c < 6; ++c)
            sign[c] = signers.GetText(c + 1);
    signers.SetClosable();
    run.Band(135, [&](int y) {
        run.Font(kFont, 9, true);
        run.Text(u"ELABORÓ"_s, 118, y + 20, 173, y + 34, 256);
        run.Text(u"Vo. Bo."_s, 395, y + 20, 432, y + 34, 256);
        run.Text(u"ENVÍO RECURSOS"_s, 605, y + 20, 706, y + 34, 256);
        // The preparer, the treasurer and the payer, each over its title.
        const int left[3] = {15, 285, 555};
        // Index into sign for each printed column; the title is three places further on. The first
        // column prints sign[1] over sign[4], the second sign[0] over sign[3].
        const int names[3] = {1, 0, 2};
        for (int c = 0; c < 3; ++c) {
            run.Text(sign[names[c]].toUpper(), left[c], y + 85, left[c] + 239, y + 99, 257);
            run.Text(sign[names[c] + 3].toUpper(), left[c], y + 110, left[c] + 239, y + 124, 257);
        }
    });
    run.End();
}

} // namespace PRESUMENCODI_MOD
