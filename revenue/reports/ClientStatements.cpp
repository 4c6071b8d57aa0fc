/*
 * Asks for a client or a date, reads invoices from ZEP.FACTURACIONKELD and prints them as one of
 * three reports. The entry points share no state and follow the same order: ask, open the run,
 * install the heading, declare the cursors, print bands while rows come, release the cursor, end
 * the run. When the dialog or the opening of the run gives false, they return before a cursor is
 * declared. The two client reports print a band per invoice; the analysis adds the invoices up and
 * prints a band per channel. The helpers at the top keep number layouts, the run's time stamp and
 * the client question alike.
 */
#include "revenue/reports/ClientStatements.h"

#include "runtime/report/ReportFrame.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QString>
#include <QTime>
#include <array>

using qv::Currency;
using qv::data::Cursor;

namespace {

using namespace qv::report;

const QString kArial = QStringLiteral("Arial");
// The part after the semicolon is the negative layout. It has one digit place less, which makes
// room for the minus sign and keeps both layouts equally wide.
const QString kMoney = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString kPage = QStringLiteral("#####0;-####0");

// The number typed in a box: 0 when it is not a number.
short typedNumber(const QString& text)
{
    // The range is checked before narrowing, so a large number becomes 0 instead of wrapping to
    // another client: "12" gives 12, while "", "abc" and "40000" all give 0.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= -32768 && v <= 32767 ? short(v) : short(0);
}

QString money(const Currency& v) { return qv_stdfu_mod::FormatNumber(v, kMoney); }

// The date and time of the run, shown in every page heading.
struct Stamp {
    // Both values are taken when the Stamp is built, once per run, so the pages of a long report
    // agree even if printing passes midnight.
    QString date = qvdtfun_mod::FormatDate(qv::Date::Today(), QStringLiteral("dd/mm/yy"));
    QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
};

// Shared by the two client reports. The answer comes back as text in the entry's value and goes
// through typedNumber; the starting value is "0".
AskEntry clientEntry()
{
    return {.kind = 0, .length = 3, .label = QStringLiteral("Cliente: "), .value = QStringLiteral("0"),
            .picture = QStringLiteral("ZZ9")};
}

} // namespace

namespace REDOCTACLIENTE_MOD {

// Prints debe, haber and saldo for each invoice of the client and adds up the saldos for the
// closing line.
void Execute()
{
    QList<AskEntry> entries{clientEntry()};
    if (!AskValues(QStringLiteral("Estado de Cuenta"), entries))
        return;
    // Read once here, then used both in the page heading and as the parameter of the query, so the
    // two cannot differ.
    const short client = typedNumber(entries[0].value);
    ReportRun run(18);
    if (!run.OpenGraphic(QStringLiteral("SCR"), QStringLiteral("Estado de Cuenta"), Paper{.orientation = 1}))
        return;
    const Stamp stamp;
    // The heading captures stamp and client by reference, so both must stay alive for as long as
    // pages can start. The returned 126 lies just below the lower rule at 120; if the rules move,
    // it has to move with them.
    run.SetHeading([&](ReportRun& r) {
        r.Rule(5, 120, 960, 120);
        r.Rule(5, 95, 960, 95);
        r.Font(kArial, 9);
        r.Text(stamp.date, 892, 1, 939, 15, 258);
        r.Text(stamp.time, 828, 19, 915, 33, 258);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), kPage), 900, 37, 941, 51, 258);
        r.Text(qv_stdfu_mod::FormatNumber(int(client), QStringLiteral("##0;-#0")), 75, 65, 95, 79, 258);
        r.Font(kArial, 9, true);
        r.Text(QStringLiteral("Fecha:"), 767, 0, 803, 14);
        r.Text(QStringLiteral("Hora:"), 767, 18, 796, 32);
        r.Text(QStringLiteral("Página:"), 767, 36, 808, 50);
        r.Text(QStringLiteral("Cliente"), 10, 65, 48, 79, 258);
        r.Text(QStringLiteral("Debe"), 239, 100, 267, 114, 258);
        r.Text(QStringLiteral("Haber"), 359, 100, 392, 114, 258);
        r.Text(QStringLiteral("Saldo"), 487, 100, 518, 114, 258);
        r.Text(QStringLiteral("Forma de Pago"), 535, 100, 619, 114, 258);
        r.Text(QStringLiteral("Número de Documento"), 650, 100, 779, 114, 258);
        r.Text(QStringLiteral("Depósito en Banco"), 820, 100, 925, 114, 258);
        r.Font(kArial, 14, true);
        r.Text(QStringLiteral("Estado de Cuenta"), 384, 20, 547, 41);
        r.Text(QStringLiteral("Programas Especiales"), 360, 55, 568, 76);
        return 126;
    });
    // The statement imposes no order within the client: by branch, unit,
    // warehouse and invoice, so that two runs list alike.
    Cursor& rows = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("R07212"), QStringLiteral("REDOCTACLIENTE"),
        QStringLiteral("SELECT SucCve, UopCve, numalm, numseriesc, clientesc, bancosc, totalfacturasc, Statussc, "
                       "formapagosc, numcheqsc, numfactsc, fecfactsc FROM ZEP.FACTURACIONKELD WHERE clientesc = ? "
                       "ORDER BY clientesc, SucCve, UopCve, numalm, numfactsc"));
    rows.SetFetchSize(10);
    // Declared once and fetched again for each invoice with that invoice's bank number. It is a
    // cursor of its own, so the lookup does not disturb the position in rows.
    Cursor& banks = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("R07213"), QStringLiteral("REDOCTACLIENTE"),
                                    QStringLiteral("SELECT bnumban, bnomban FROM ZEP.BCBANCO WHERE bnumban = ? ORDER BY "
                                                   "bnumban"));
    Currency total;
    // Status 0 means a row was fetched; any other status ends the loop. The column numbers used
    // below are positions in the SELECT list, so a column added in the middle shifts them.
    for (int st = rows.SetShort(1, client).FetchFirst(); st == 0; st = rows.FetchNext()) {
        const Currency debe = rows.GetCurrency(7);
        // Statussc 1 counts the invoice as settled in full; there are no partial amounts. An
        // invoice of 1,500.00 with status 1 shows debe 1,500.00, haber 1,500.00 and saldo 0.00;
        // with another status haber is 0.00 and saldo 1,500.00.
        const Currency haber = rows.GetShort(8) == 1 ? debe : Currency();
        const Currency saldo = debe - haber;
        total += saldo;
        const short form = rows.GetShort(9);
        // Codes other than 1 and 2 leave the column blank.
        const QString formText = form == 1 ? QStringLiteral("CHEQUE") : form == 2 ? QStringLiteral("EFECTIVO") : QString();
        QString bank;
        // A bank number that is not found leaves the name empty and the invoice is still printed,
        // unlike an inner join, which would drop it.
        if (banks.SetShort(1, rows.GetShort(6)).FetchFirst() == 0)
            bank = qv::RTrim(banks.GetText(2));
        // Released whether or not a bank was found, before the next invoice binds another number.
        banks.SetClosable();
        const QString date = qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDate(rows.GetDate(12)), QStringLiteral("dd/mm/yyyy"));
        const int folio = rows.GetLong(11);
        const Currency cheque = rows.GetCurrency(10);
        // The positions are relative to y, the top of the band that the run hands over, so the
        // same drawing code serves every place on the page.
        run.Band(18, [&](int y) {
            run.Font(kArial, 9);
            run.Text(date, 5, y + 1, 66, y + 15);
            run.Text(qv_stdfu_mod::FormatNumber(folio, QStringLiteral("######0;-#####0")), 95, y + 1, 143, y + 15, 258);
            run.Text(money(debe), 165, y + 1, 262, y + 15, 258);
            run.Text(money(haber), 290, y + 1, 387, y + 15, 258);
            run.Text(money(saldo), 415, y + 1, 512, y + 15, 258);
            run.Text(formText, 550, y, 599, y + 14);
            // The cheque number is read as a Currency, but the picture has no decimals, so it
            // prints as a whole number.
            run.Text(qv_stdfu_mod::FormatNumber(cheque, QStringLiteral("#########0;-########0")), 670, y, 739, y + 14,
                     258);
            run.Text(bank.toUpper(), 835, y, 909, y + 14);
        });
    }
    rows.SetClosable();
    // Outside the loop, so the total line is printed even when the client has no invoices. Its
    // right edge, 509, is close to that of the saldo column, 512.
    run.Band(30, [&](int y) {
        run.Rule(410, y + 5, 525, y + 5);
        run.Font(kArial, 9, true);
        run.Text(QStringLiteral("Total"), 330, y + 10, 356, y + 24, 258);
        run.Text(money(total), 412, y + 10, 509, y + 24, 258);
    });
    run.End();
}

} // namespace REDOCTACLIENTE_MOD

namespace REDOCTAPE_MOD {

// Lists the client's invoices with the names of branch and unit. It adds nothing up, so there is
// no total line.
void Execute()
{
    const QString title = QStringLiteral("Estado de Cuenta Programas Especiales");
    QList<AskEntry> entries{clientEntry()};
    QString output;
    // Besides the client, this dialog fills output, which is passed on to OpenGraphic; the other
    // two reports pass a fixed "SCR".
    if (!AskOutput(title, entries, output))
        return;
    const short client = typedNumber(entries[0].value);
    ReportRun run(18);
    if (!run.OpenGraphic(output, title))
        return;
    const Stamp stamp;
    // Same scheme as in the statement above, with captions spread over a wider page: the lower
    // rule is at 115 and the body starts from 119.
    run.SetHeading([&](ReportRun& r) {
        r.Rule(5, 90, 1225, 90);
        r.Rule(5, 115, 1225, 115);
        r.Font(kArial, 9);
        r.Text(stamp.date, 1162, 0, 1209, 14, 258);
        r.Text(stamp.time, 1098, 17, 1185, 31, 258);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), kPage), 1170, 34, 1211, 48, 258);
        r.Text(qv_stdfu_mod::FormatNumber(int(client), QStringLiteral("##0;-#0")), 70, 50, 90, 64, 258);
        r.Font(kArial, 9, true);
        r.Text(QStringLiteral("Fecha:"), 1040, 1, 1076, 15);
        r.Text(QStringLiteral("Hora:"), 1040, 18, 1069, 32);
        r.Text(QStringLiteral("Página:"), 1040, 35, 1081, 49);
        r.Text(QStringLiteral("Cliente"), 5, 50, 43, 64, 258);
        r.Text(QStringLiteral("Fecha"), 10, 95, 43, 109, 258);
        r.Text(QStringLiteral("Factura"), 86, 95, 128, 109, 258);
        r.Text(QStringLiteral("Total Factura"), 169, 95, 241, 109, 258);
        r.Text(QStringLiteral("Cheque"), 287, 95, 329, 109, 258);
        r.Text(QStringLiteral("Sucursal"), 365, 95, 415, 109);
        r.Text(QStringLiteral("Unidad Operativa"), 735, 95, 831, 109);
        r.Text(QStringLiteral("Almacén"), 1041, 95, 1090, 109, 258);
        r.Text(QStringLiteral("Forma de Pago"), 1109, 95, 1193, 109, 258);
        r.Font(kArial, 10, true);
        r.Text(QStringLiteral("ESTADO DE CUENTA PROGRAMAS ESPECIALES"), 421, 25, 722, 40);
        return 119;
    });
    // The inner joins leave out an invoice whose branch or unit has no match in the joined tables,
    // so this list can be shorter than the client's statement. The unit is matched on branch and
    // unit together, as unit numbers are looked up within their branch.
    Cursor& rows = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("R06912"), QStringLiteral("REDOCTAPE"),
        QStringLiteral("SELECT T1.numseriesc, T1.clientesc, T1.totalfacturasc, T1.numcheqsc, T1.formapagosc, "
                       "T1.fecfactsc, T3.UopRazon, T2.SucDesc, T1.numfactsc, T1.numalm, T1.UopCve, T1.SucCve FROM "
                       "((ZEP.FACTURACIONKELD T1 INNER JOIN ZEP.VW_SUCURSAL_VOSK T2 ON T2.SucCve = T1.SucCve) INNER "
                       "JOIN ZEP.BCUOPERATIVAS T3 ON T3.SucCve = T1.SucCve AND T3.UopCve = T1.UopCve) WHERE "
                       "T1.clientesc = ? ORDER BY T1.SucCve, T1.UopCve, T1.numalm, T1.numfactsc"));
    rows.SetFetchSize(10);
    for (int st = rows.SetShort(1, client).FetchFirst(); st == 0; st = rows.FetchNext()) {
        // The SELECT list is ordered differently from the statement's: here the total is column 3
        // and the cheque column 4, against 7 and 10 there.
        const Currency total = rows.GetCurrency(3);
        const Currency cheque = rows.GetCurrency(4);
        const short form = rows.GetShort(5);
        const QString date = qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDate(rows.GetDate(6)), QStringLiteral("dd/mm/yyyy"));
        const QString unitName = qv::RTrim(rows.GetText(7)).toUpper();
        const QString branchName = qv::RTrim(rows.GetText(8)).toUpper();
        const int folio = rows.GetLong(9);
        const short warehouse = rows.GetShort(10);
        run.Band(30, [&](int y) {
            run.Font(kArial, 9);
            run.Text(date, 5, y + 5, 66, y + 19);
            run.Text(qv_stdfu_mod::FormatNumber(folio, QStringLiteral("######0;-#####0")), 85, y + 5, 133, y + 19, 258);
            run.Text(money(total), 150, y + 5, 247, y + 19, 258);
            run.Text(qv_stdfu_mod::FormatNumber(cheque, QStringLiteral("#########0;-########0")), 275, y + 5, 344,
                     y + 19, 258);
            run.Text(branchName, 365, y + 5, 724, y + 21, 0);
            run.Text(unitName, 735, y + 5, 1034, y + 21, 0);
            run.Text(qv_stdfu_mod::FormatNumber(int(warehouse), QStringLiteral("###0;-##0")), 1055, y + 5, 1082,
                     y + 19, 258);
            // The form of payment is printed as its code, not as CHEQUE or EFECTIVO.
            run.Text(qv_stdfu_mod::FormatNumber(int(form), QStringLiteral("##0;-#0")), 1150, y + 5, 1170, y + 19, 258);
        });
    }
    rows.SetClosable();
    run.End();
}

} // namespace REDOCTAPE_MOD

namespace RANADOCU_MOD {

// Sums the invoices per channel and spreads them over four age bands, counted in days back from
// the date entered.
void Execute()
{
    const QString title = QStringLiteral("Resúmen Análisis de Documentos");
    QList<AskEntry> entries{{.kind = 1, .length = 10, .label = QStringLiteral("Fecha : "),
                             .picture = QStringLiteral("99/99/9999")}};
    if (!AskValues(title, entries))
        return;
    // The ages are counted back from this date: a blank or invalid one
    // would put every invoice in a meaningless band.
    short invalid = 0;
    const qv::Date entered = qv_stdfu_mod::TextToDate(entries[0].value, QStringLiteral("dd/mm/yyyy"), invalid);
    // Two tests, because a text can fail to convert or can yield the empty day. In both cases the
    // message is shown and no report is opened.
    if (invalid != 0 || entered.isEmptyDay()) {
        qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None, title);
        return;
    }
    ReportRun run(18);
    if (!run.OpenGraphic(QStringLiteral("SCR"), title))
        return;
    const Stamp stamp;
    run.SetHeading([&](ReportRun& r) {
        r.Rule(5, 120, 1285, 120);
        r.Rule(5, 95, 1285, 95);
        r.Font(kArial, 9);
        r.Text(stamp.date, 1225, 1, 1272, 15, 258);
        r.Text(stamp.time, 1161, 19, 1248, 33, 258);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), kPage), 1233, 37, 1274, 51, 258);
        r.Font(kArial, 9, true);
        r.Text(QStringLiteral("Fecha:"), 1100, 0, 1136, 14);
        r.Text(QStringLiteral("Hora:"), 1100, 18, 1129, 32);
        r.Text(QStringLiteral("Página:"), 1100, 36, 1141, 50);
        // The captions share the same height, so the table holds just the text and its left and
        // right edges.
        const struct {
            const char* text;
            int left, right;
        } columns[] = {{"Suc.", 10, 34},     {"U. Op.", 46, 78},    {"Canal", 92, 123},    {"Debe", 496, 524},
                       {"Haber", 616, 649},  {"Saldo", 744, 775},   {"1 - 30", 842, 872},  {"31 - 60", 957, 994},
                       {"61 - 90", 1092, 1129}, {"90 ->", 1217, 1244}};
        for (const auto& c : columns)
            r.Text(QString::fromUtf8(c.text), c.left, 100, c.right, 114, 258);
        r.Font(kArial, 14, true);
        r.Text(QStringLiteral("Resúmen Análisis de Documentos"), 452, 54, 766, 75);
        return 126;
    });
    // There is no WHERE: the invoices of every client and date are read. The order by canalsc is
    // essential, because the loop below closes a group when the channel changes; without it one
    // channel would print several lines.
    Cursor& rows = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("R07202"), QStringLiteral("RANADOCU"),
                                   QStringLiteral("SELECT numalm, numseriesc, canalsc, totalfacturasc, fecfactsc, "
                                                  "Statussc, numfactsc, UopCve, SucCve FROM ZEP.FACTURACIONKELD ORDER "
                                                  "BY canalsc, numfactsc"));
    rows.SetFetchSize(10);
    const short catalogs =
        qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle);
    // The description is looked up once per channel, not per invoice, through the connection
    // number obtained just above.
    Cursor& channels = Cursor::Declare(catalogs, QStringLiteral("R07203"), QStringLiteral("RANADOCU"),
                                       QStringLiteral("SELECT CanalCve, CanalDes FROM catalogos.canal WHERE CanalCve = "
                                                      "? ORDER BY CanalCve"));
    Currency grand;
    // One row is fetched ahead. At the top of the outer loop the current row is therefore already
    // the first invoice of the next channel.
    int st = rows.FetchFirst();
    while (st == 0) {
        // These must be read before the inner loop moves the cursor on, since afterwards the
        // current row belongs to the next channel or there is none.
        const short channel = rows.GetShort(3);
        const short branch = rows.GetShort(9);
        const short unit = rows.GetShort(8);
        QString description;
        if (channels.SetShort(1, channel).FetchFirst() == 0)
            description = qv::RTrim(channels.GetText(2));
        channels.SetClosable();
        // Declared inside the outer loop so that each channel starts from zero; grand stays
        // outside and carries on across channels.
        Currency debe, haber;
        std::array<Currency, 4> bands{};
        // The status is tested first, so no column is read once the rows have run out.
        while (st == 0 && rows.GetShort(3) == channel) {
            const Currency total = rows.GetCurrency(4);
            debe += total;
            if (rows.GetShort(6) == 1)
                haber += total;
            // An invoice without date is in no band.
            const qv::Date date = qvdtfun_mod::IsoToDate(rows.GetDate(5));
            if (!date.isEmptyDay()) {
                // Whole days from the invoice to the date entered. For 31/03/2024, an invoice of
                // 01/03/2024 has age 30 and falls in the first band; one of 29/02/2024 has age 31
                // and falls in the second.
                const int age = entered.dayNumber() - date.dayNumber();
                // Invoices of the same day or later (age 0 or less) enter no band but have already
                // been added to debe, so the four bands can add up to less than debe. The bands
                // split debe, not saldo: the status is not looked at here.
                if (age >= 1)
                    bands[age <= 30 ? 0 : age <= 60 ? 1 : age <= 90 ? 2 : 3] += total;
            }
            // The row that ends the group stays current and is picked up by the outer loop, so no
            // invoice is skipped or counted twice.
            st = rows.FetchNext();
        }
        const Currency saldo = debe - haber;
        grand += saldo;
        // Printed after the channel's last invoice, when its sums are complete.
        run.Band(18, [&](int y) {
            run.Font(kArial, 9);
            run.Text(qv_stdfu_mod::FormatNumber(int(branch), QStringLiteral("#0;-0")), 18, y + 1, 31, y + 15, 258);
            run.Text(qv_stdfu_mod::FormatNumber(int(unit), QStringLiteral("#0;-0")), 60, y + 1, 73, y + 15, 258);
            run.Text(qv_stdfu_mod::FormatNumber(int(channel), QStringLiteral("##0;-#0")), 100, y + 1, 120, y + 15, 258);
            run.Text(description, 130, y, 409, y + 16, 0);
            run.Text(money(debe), 422, y, 519, y + 14, 258);
            run.Text(money(haber), 547, y, 644, y + 14, 258);
            run.Text(money(saldo), 672, y + 1, 769, y + 15, 258);
            // Left edges of the four band columns, in the order of the indexes of bands; each
            // column is 97 wide, like the other amounts.
            const int lefts[] = {800, 920, 1040, 1160};
            for (int b = 0; b < 4; ++b)
                run.Text(money(bands[std::size_t(b)]), lefts[b], y, lefts[b] + 97, y + 14, 258);
        });
    }
    rows.SetClosable();
    // The sum of the channels' saldos, placed under that column; it is printed even when there are
    // no invoices.
    run.Band(30, [&](int y) {
        run.Rule(670, y + 5, 785, y + 5);
        run.Font(kArial, 9, true);
        run.Text(QStringLiteral("Total"), 590, y + 10, 616, y + 24, 258);
        run.Text(money(grand), 672, y + 10, 769, y + 24, 258);
    });
    run.End();
}

} // namespace RANADOCU_MOD
