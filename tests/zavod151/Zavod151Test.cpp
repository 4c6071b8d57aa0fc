// The ZAVOD voucher of issued movement-151 invoices, from the panel the way a
// user works it: the period typed, the area entered, invoices ticked with the
// space bar, "Confirmar". Demo invoices of branch 1, unit 1: FM-00000151
// (2 x 50.00 plus its VAT row of 16.00) and FM-00000152 (200.00 of branch 2,
// unit 3 carrying 32.00 of VAT); FM-00000153 is cancelled and FM-00000154 has
// its voucher already.

#include "tests/support/Refusal.h"
#include "tests/support/Simulator.h"
#include "tests/support/SoapFailureCases.h"
#include "tests/support/StampingTest.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "revenue/zavod151/WSELECCIONCEGAP151.h"
#include "revenue/zavod151/ServicesZavod.h"
#include "common/zavod/IncomeZavod.h"
#include "common/zavod/raridevodizido_FolioErogacion_WS.h"
#include "revenue/zavod151/Zavod151.h"
#include "runtime/core/Date.h"
#include "runtime/core/Error.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

using revenue::WSELECCIONCEGAP151;

namespace {

using zeptest::Sim;

// The ZAVOD prints of production and of QA.
// The voucher's year: that of the payment date, which the panel sets to today.
QString TodaysYear()
{
    // The year comes from the clock, so the expected folios and page addresses follow the day the
    // tests run. The demo invoices and the income receipts keep their fixed dates of 2026.
    return QString::number(qv::Date::Today().year());
}

// The first host is the one expected in the page opened under "Produccion", the second under
// "Ambiente QA". Under "Desarrollo" the tests expect no page, so there is no third pair.
const zeptest::PrintHosts kZavodPrintHosts{{QStringLiteral("zavod_print"), QStringLiteral("zavod.zep.test")},
                                           {QStringLiteral("zavod_print_qa"), QStringLiteral("zavodqa.zep.test")}};

// Each test drives a panel through its widgets and then reads the outcome from outside it: Peek
// and Exec go straight to the database, `messages` and `opened` hold what the clerk was shown and
// which pages were opened, and Sim() holds what the portal received. A test that presses
// "Confirmar" several times has to clear these lists and the simulator's calls itself between
// presses.
class Zavod151 : public zeptest::StampingTest {
protected:
    // The list names tables these tests change. CATALOGOS.AREAS and ZEP.BCUOPERATIVAS are among
    // them because the cases for other branches insert an area and a unit there, and one case
    // takes a unit's series away. The designated initializers have to stay in the order in which
    // the options are declared.
    Zavod151()
        : StampingTest({.demo = true,
                        .resetTables = {QStringLiteral("ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("ZOZIDIZER3.ZAVOD"),
                                        QStringLiteral("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"),
                                        QStringLiteral("ZOZIDIZER3.FOLIO"), QStringLiteral("CATALOGOS.AREAS"),
                                        QStringLiteral("ZEP.BCUOPERATIVAS"), QStringLiteral("ZEP.FACT1"),
                                        QStringLiteral("ZEP.FACT2"), QStringLiteral("ZEP.FACT")}},
                       {QStringLiteral("Default"), QStringLiteral("finan")}, kZavodPrintHosts)
    {
    }
    // Header() reads ZAVOD without a condition and many tests expect a count of exactly "0" or
    // "1", so both tables have to be empty before a test starts. The lines are deleted before
    // their headers, the order kept throughout these tests.
    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp returns from that function only, and control
        // comes back here. Both are therefore asked about before any statement is sent to the
        // database.
        StampingTest::SetUp();
        // The single window's demo ZAVODs set aside: these tests count the vouchers they make.
        if (!IsSkipped() && !HasFatalFailure())
            Exec({QStringLiteral("DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("DELETE FROM ZOZIDIZER3.ZAVOD")});
    }

    // Shows the panel and hands control back to the test, which then plays the user. The defaults
    // are branch 1, unit 1 and production; the environment text decides which print host the
    // voucher's page is opened on.
    void Open(WSELECCIONCEGAP151& p, short branch = 1, short unit = 1,
              const QString& environment = QStringLiteral("Produccion"))
    {
        // This has to be set before QVObjDsp, since the test must go on working the panel after
        // that call returns instead of waiting for the panel to be closed.
        p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        // The panel is given a local copy to work with, so the caller's text cannot change.
        QString env = environment;
        p.QVObjDsp(branch, unit, env);
        Pump();
    }
    // Replaces the whole content of the box and leaves it. The Tab matters as much as the text:
    // leaving the box is what runs the panel's check of the value, as with the area that has no
    // name. Pump then lets the queued events run, so the caller sees the message and the focus as
    // they end up.
    static void Type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        Pump();
    }
    // Sends a mouse press and release instead of calling the button's handler. A disabled button
    // therefore stays unpressed, and a test that expected it to work fails at its next check.
    static void Click(WSELECCIONCEGAP151& p, const char* button)
    {
        QTest::mouseClick(p.Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    // December's invoices listed, area 20 entered.
    static void December(WSELECCIONCEGAP151& p, const QString& area = QStringLiteral("20"))
    {
        // Dates are typed day first. The period covers the whole of December 2026, which takes in
        // the demo invoices as well as the ones a test inserts with the date 2026-12-11.
        Type(p.Field(QStringLiteral("Fechainicial")), QStringLiteral("01/12/2026"));
        Type(p.Field(QStringLiteral("Fechafinal")), QStringLiteral("31/12/2026"));
        Type(p.Field(QStringLiteral("Area")), area);
        // The reload comes last because the list is read for the period standing in the boxes at
        // that moment. The area has to exist for the panel's branch; for a branch other than 1 the
        // test inserts area 20 first, or the panel complains and "Confirmar" stays disabled.
        Click(p, "Btn_refres");
    }
    // Gives the invoice numbers in grid order, without their series. It sees only the rows the
    // model has loaded so far, so with more invoices than one page it returns just the pages
    // already read.
    static QStringList Listed(WSELECCIONCEGAP151& p)
    {
        QStringList out;
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            out << p.Model()->cellText(r, WSELECCIONCEGAP151::ColNumfact).trimmed();
        return out;
    }
    // Ticks the first row bearing the number, whatever its series, and returns at once. Where two
    // rows share a number the second stays unticked, which the test with the copy in warehouse 5
    // relies on.
    static void Tick(WSELECCIONCEGAP151& p, const char* number)
    {
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            if (p.Model()->cellText(r, WSELECCIONCEGAP151::ColNumfact).trimmed() == QLatin1String(number)) {
                // The click makes the tick cell the current one; the space bar acts on the current
                // cell, so without the click it would go to whichever row was current before.
                zeptest::ClickCell(p.Grid(), p.Model()->index(r, WSELECCIONCEGAP151::ColSeleccionado));
                QTest::keyClick(p.Grid(), Qt::Key_Space);
                return;
            }
        // This records a failure without ending the test, so the steps after it still run and
        // "Confirmar" may then add a complaint about nothing being ticked.
        ADD_FAILURE() << "not listed: " << number;
    }
    // Asks the model for the check state, the same value the grid draws, so the answer holds for
    // rows that are scrolled out of view too.
    static bool Ticked(WSELECCIONCEGAP151& p, int row)
    {
        return p.Model()->index(row, WSELECCIONCEGAP151::ColSeleccionado).data(Qt::CheckStateRole).toInt()
               == Qt::Checked;
    }
    // The count comes back as text, which is why callers compare it with "0" or "3" and turn it
    // into a number before adding to it.
    QString Count(const char* table) { return Peek(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))); }
    // The national folio head office's next voucher of this year takes: the one after the highest drawn.
    int NextNationalFolio()
    {
        // MAX over no rows is NULL, which COALESCE turns into 0, so a year without folios gives 1;
        // with 7 as the highest folio it gives 8. Call it before "Confirmar": afterwards the drawn
        // folio counts as well and the result is one higher.
        return Peek(QStringLiteral("SELECT COALESCE(MAX(CnFolio), 0) + 1 FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL WHERE "
                                   "SucCve = 1 AND UniCve = 1 AND CnAyo = %1")
                        .arg(TodaysYear()))
            .toInt();
    }
    static QString Assigned(int folio)
    {
        // The number is padded with blanks on the left to six places. Folio 1 becomes five blanks
        // and a 1, and with the blank after the arrow that makes six blanks, as in the literal
        // text the services tests compare with.
        return QStringLiteral("Numero de ZAVOD Asignado -> %1").arg(folio, 6);
    }
    // "1" means that the invoice has its movement-151 voucher, "0" that it is still open. The
    // services panel uses a column of its own, ElaboroZavodServ, so this says nothing about a
    // service invoice.
    QString Marked(const char* number)
    {
        return Peek(QStringLiteral("SELECT ElaboroZavod151 FROM ZEP.FACT WHERE numser = 'FM' AND numfact = '%1'")
                        .arg(QLatin1String(number)));
    }
    // Meant for a table holding exactly one voucher. There is no condition on the folio, so with
    // two headers the row answered would be arbitrary; tests that loop empty the table before each
    // round.
    QString Header(const char* column)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZOZIDIZER3.ZAVOD").arg(QLatin1String(column))).trimmed();
    }
    // The demo invoice FM-00000151 moved to another branch, with an area there.
    void MoveInvoice(short branch)
    {
        // The branch stands under a different name in each place: emfc in the header and the
        // lines, SucCve in the distribution, where the number is NumFolioFact too. All three have
        // to move together, or the invoice would be listed without its distribution rows. The area
        // is added because December() types 20 and the panel looks it up in its own branch.
        Exec({QStringLiteral("UPDATE ZEP.FACT SET emfc = %1 WHERE numser = 'FM' AND numfact = '00000151'").arg(branch),
              QStringLiteral("UPDATE ZEP.FACT1 SET emfc = %1 WHERE numser = 'FM' AND numfact = '00000151'").arg(branch),
              QStringLiteral("UPDATE ZEP.FACT2 SET SucCve = %1 WHERE numser = 'FM' AND NumFolioFact = '00000151'")
                  .arg(branch),
              QStringLiteral("INSERT INTO CATALOGOS.AREAS (SUCCVE, UNICVE, AREACVE, AREANOM) VALUES (%1, 1, 20, "
                             "'FINANZAS')")
                  .arg(branch)});
    }

};

TEST_P(Zavod151, ListsTheOpenInvoicesWithTheirTotals)
{
    WSELECCIONCEGAP151 p;
    Open(p);
    EXPECT_EQ(p.Model()->rowCount(), 0);   // empty until the first reload
    EXPECT_FALSE(p.Button(QStringLiteral("Confirmar"))->isEnabled());
    December(p);
    // Neither the cancelled invoice nor the one with its voucher.
    EXPECT_EQ(Listed(p), (QStringList{"00000151", "00000152"}));
    EXPECT_EQ(p.Model()->cellText(0, WSELECCIONCEGAP151::ColSubtot).trimmed(), "100.00");
    EXPECT_EQ(p.Model()->cellText(0, WSELECCIONCEGAP151::ColTotiva).trimmed(), "16.00");
    EXPECT_EQ(p.Model()->cellText(0, WSELECCIONCEGAP151::ColTotfac).trimmed(), "116.00");
    EXPECT_EQ(p.Model()->cellText(1, WSELECCIONCEGAP151::ColTotfac).trimmed(), "232.00");
    EXPECT_TRUE(p.Button(QStringLiteral("Confirmar"))->isEnabled());

    // An area without a name takes "Confirmar" away again; it stays in its
    // box as typed, the keyboard back in it, for the clerk to correct.
    Type(p.Field(QStringLiteral("Area")), QStringLiteral("99"));
    // A count of exactly one also rules out a second complaint when the keyboard is put back into
    // the box.
    EXPECT_EQ(Shown(QStringLiteral("El Area Responsable es un Dato Obligatorio")), 1);
    EXPECT_EQ(p.Field(QStringLiteral("Area"))->text(), "99");
    EXPECT_TRUE(p.Field(QStringLiteral("Area"))->hasFocus());
    EXPECT_FALSE(p.Button(QStringLiteral("Confirmar"))->isEnabled());
    p.Unload();
}

// More invoices than a page, read a page at a time as the grid scrolls:
// each invoice's amounts come from its own lines (one to three, every tenth
// none), the last page's as well as the first's.
TEST_P(Zavod151, EveryPageTakesItsOwnInvoicesLines)
{
    // Each of the 130 invoices gets a pattern of its own so that lines mixed up between invoices
    // change an amount. Invoice 5 has 5 % 3 + 1 = 3 lines with quantities 1, 2 and 3 at a price of
    // 5; invoice 10 has none.
    QStringList rows;
    for (int i = 1; i <= 130; ++i) {
        const QString number = QStringLiteral("%1").arg(1000 + i, 8, 10, QLatin1Char('0'));
        rows << QStringLiteral(
                    "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, "
                    "fecfact, DesctoFact, retban, factreten, cancelfac, FacMov151, ElaboroZavod151, "
                    "ElaboroZavodServ) VALUES (1, 1, 0, 'PG', '%1', 2, 1, 20, 'TIENDA', '2026-12-11 00:00:00', 0, 0, "
                    "0, ' ', 1, 0, 0)")
                    .arg(number);
        // The first part of the condition is false from the start for every tenth invoice, so its
        // loop does not run. In the statement %2 stands twice, as line number and as quantity, and
        // a single arg(k) fills both places.
        for (int k = 1; i % 10 != 0 && k <= i % 3 + 1; ++k)
            rows << QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                                   "cantidad, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 1, 0, 'PG', '%1', 2, 1, %2, "
                                   "%2, %3, 0.16, 0, 0)")
                        .arg(number)
                        .arg(k)
                        .arg(i);
    }
    Exec(rows);
    WSELECCIONCEGAP151 p;
    Open(p);
    December(p);
    // 132 is the 130 inserted invoices plus the demo's two. Fewer rows at first proves that the
    // list really is read in pages; if everything came at once, the rest of the test would say
    // nothing about later pages.
    EXPECT_LT(p.Model()->rowCount(), 132);
    // Ctrl+End goes to the last loaded row, which makes the grid ask for the next page. The limit
    // of five presses lets a list that has stopped growing fail at the count below instead of
    // looping without end.
    for (int i = 0; i < 5 && p.Model()->rowCount() < 132; ++i) {
        QTest::keyClick(p.Grid(), Qt::Key_End, Qt::ControlModifier);
        Pump();
    }
    ASSERT_EQ(p.Model()->rowCount(), 132);
    // The demo's two come first (series FM).
    EXPECT_EQ(p.Model()->cellText(0, WSELECCIONCEGAP151::ColTotfac).trimmed(), "116.00");
    for (int i = 1; i <= 130; ++i) {
        // Rows 0 and 1 are the demo's two invoices, so invoice i stands in row i + 1: the first in
        // row 2, the last in row 131.
        const int row = i + 1;
        const int lines = i % 10 == 0 ? 0 : i % 3 + 1;
        // The sum of the quantities 1 to `lines`, times the price i. For invoice 5 that is 5 * 3 *
        // 4 / 2 = 30, shown as 30.00 and, with 16 % VAT, 34.80. The division is exact because one
        // of two neighbouring numbers is even. An invoice without lines has to show 0.00, not the
        // amounts of its neighbour.
        const int subtotal = i * lines * (lines + 1) / 2;
        // This one stops the test: once a row is out of place, every amount after it would be
        // compared with the wrong invoice.
        ASSERT_EQ(p.Model()->cellText(row, WSELECCIONCEGAP151::ColNumfact).trimmed(),
                  QStringLiteral("%1").arg(1000 + i, 8, 10, QLatin1Char('0')));
        EXPECT_EQ(p.Model()->cellText(row, WSELECCIONCEGAP151::ColSubtot).trimmed(),
                  QString::number(subtotal, 'f', 2)) << i;
        EXPECT_EQ(p.Model()->cellText(row, WSELECCIONCEGAP151::ColTotfac).trimmed(),
                  QString::number(subtotal * 1.16, 'f', 2)) << i;
    }
    p.Unload();
}

TEST_P(Zavod151, NothingTickedIsRefusedWithoutTakingAFolio)
{
    // The count is taken before and compared after, since this table is not emptied in SetUp and
    // may hold folios already.
    const QString folios = Count("ZOZIDIZER3.FOLIOSCEGAPNACIONAL");
    WSELECCIONCEGAP151 p;
    Open(p);
    December(p);
    Click(p, "Confirmar");
    EXPECT_EQ(Shown(QStringLiteral("No hay facturas seleccionadas")), 1);
    EXPECT_EQ(Count("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"), folios);
    EXPECT_EQ(Count("ZOZIDIZER3.ZAVOD"), "0");
    EXPECT_TRUE(opened.isEmpty());
    p.Unload();
}

// Follows one complete voucher: the folio drawn, the header, the lines, the stamps on the
// distribution, the marks on the invoices, the calls to the portal and the page, then the list
// after a reload.
TEST_P(Zavod151, OneVoucherOfTheTickedInvoicesCommittedThenReported)
{
    // Both values are read before the press. Together they show that exactly one folio was drawn
    // and that it was the one after the highest: the count grows by one and the next free folio
    // moves on by one.
    const int folio = NextNationalFolio();
    const QString folios = Count("ZOZIDIZER3.FOLIOSCEGAPNACIONAL");
    WSELECCIONCEGAP151 p;
    Open(p);
    December(p);
    Type(p.Field(QStringLiteral("Concepto")), QStringLiteral("VENTAS MOV 151"));
    Tick(p, "00000151");
    Tick(p, "00000152");
    Click(p, "Confirmar");
    EXPECT_EQ(Shown(Assigned(folio)), 1);

    // Branch 1: the national folio, a type-12 voucher whose beneficiary is the first invoice's client.
    EXPECT_EQ(Count("ZOZIDIZER3.FOLIOSCEGAPNACIONAL").toInt(), folios.toInt() + 1);
    EXPECT_EQ(NextNationalFolio(), folio + 1);
    // The expense counter belongs to the other branches, so a voucher of branch 1 must leave it
    // untouched.
    EXPECT_EQ(Count("ZOZIDIZER3.FOLIO"), "0");
    EXPECT_EQ(Header("CGTPODOC"), "12");
    EXPECT_EQ(Header("CGSTATUS"), "11");
    EXPECT_EQ(Header("CGFOLIODEF"), QString::number(folio));
    EXPECT_EQ(Header("CGNUMBEN"), "20");
    EXPECT_EQ(Header("CGAREASOLCVE"), "20");
    EXPECT_EQ(Header("CGAREAREGPAGA"), "20");
    EXPECT_EQ(Header("CGCONCEPTO"), "VENTAS MOV 151");
    // The header keeps the number of lines: two from the first invoice and one from the second.
    EXPECT_EQ(Header("CGCONTACONSEC"), "3");
    // One line per distribution row, signs turned, numbered across both invoices.
    const QString lines = QStringLiteral(
        "SELECT %1 FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMCONSEC = %2");
    struct Line { int n; double amount, vat; const char* vatType; const char* folio; };
    // The first invoice has its VAT as a row of its own, so both its lines carry no VAT and type
    // 11. The second has 32.00 of VAT inside its single row and gives one line with both amounts
    // and type 9. The numbering runs on over the change of invoice, so that line is number 3 and
    // not 1.
    for (const Line& l : {Line{1, -100.00, 0.0, "11", "FM00000151"}, Line{2, -16.00, 0.0, "11", "FM00000151"},
                          Line{3, -200.00, -32.00, "9", "FM00000152"}}) {
        SCOPED_TRACE(l.n);
        EXPECT_EQ(Peek(lines.arg("CGMIMPORTE").arg(l.n)).toDouble(), l.amount);
        EXPECT_EQ(Peek(lines.arg("CGMIMPORTEIVA").arg(l.n)).toDouble(), l.vat);
        EXPECT_EQ(Peek(lines.arg("CGMTPOIVA").arg(l.n)), l.vatType);
        EXPECT_EQ(Peek(lines.arg("CGMFACTFOLIO").arg(l.n)).trimmed(), l.folio);
    }
    EXPECT_EQ(Peek("SELECT CGMFACTRFC FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMCONSEC = 3").trimmed(), "ADN900101AA2");
    // Each distribution row that went into the voucher carries its folio: two rows of the first
    // invoice and one of the second.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT2 WHERE numser = 'FM' AND CgFolioF = %1").arg(folio)),
              "3");
    EXPECT_EQ(Marked("00000151"), "1");
    EXPECT_EQ(Marked("00000152"), "1");

    // The portal is told of each invoice, with the voucher.
    const QJsonArray calls = Sim().Calls(QString::fromLatin1(zeptest::Simulator::Polizas));
    ASSERT_EQ(calls.size(), 2);
    const QString first = calls.at(0).toObject().value(QStringLiteral("Strxml")).toString();
    // Each attribute is looked for separately, so their order in the text does not matter. The
    // folio is expected twice, under ZAVOD and under CFDISPREFOLIOCOM.
    for (const QString& attribute :
         {QStringLiteral("UUID=\"1A2B3C4D-5E6F-4A70-8B81-92A3B4C5D6E1\""), QStringLiteral("TIPO=\"7\""),
          QStringLiteral("ZAVOD=\"%1\"").arg(folio), QStringLiteral("ANIO=\"%1\"").arg(TodaysYear()),
          QStringLiteral("CFDISPREFOLIOCOM=\"%1\"").arg(folio), QStringLiteral("SUCURSAL=\"1\""),
          QStringLiteral("FECHA=\"10/12/2026\"")})
        EXPECT_TRUE(first.contains(attribute)) << attribute.toStdString() << " in " << first.toStdString();

    ASSERT_EQ(opened.size(), 1);
    // The address carries branch, unit, year, folio and voucher type in that order; folio 8 of
    // 2026 would end in ?1,1,2026,8,12.
    EXPECT_EQ(opened.first(),
              QStringLiteral("http://zavod.zep.test/zepV3/servlet/oimprimecegapnacional?1,1,%1,%2,12")
                  .arg(TodaysYear())
                  .arg(folio));

    // The rows stay unticked until a reload, which no longer lists them.
    EXPECT_EQ(p.Model()->rowCount(), 2);
    // With the ticks gone, a second press before the reload meets nothing selected and cannot make
    // another voucher of the same invoices.
    EXPECT_FALSE(Ticked(p, 0));
    Click(p, "Btn_refres");
    EXPECT_EQ(p.Model()->rowCount(), 0);
    p.Unload();
}

TEST_P(Zavod151, OtherBranchesTakeTheExpenseFolioAndTheExpensePage)
{
    // Branch 20 as every branch but 1: one counter for all its type-4 vouchers.
    const QString folios = Count("ZOZIDIZER3.FOLIOSCEGAPNACIONAL");
    // Both branches go through the same demo invoice, which is moved from one to the next. Two
    // branches are tried to show that the expense route is not peculiar to branch 20.
    for (const short branch : {short(20), short(5)}) {
        SCOPED_TRACE(branch);
        // Puts back what the round before left: its voucher, its counter, the mark that would hide
        // the invoice from the list, and the area MoveInvoice added. With the counter emptied,
        // each branch draws folio 1 again.
        Exec({QStringLiteral("DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("DELETE FROM ZOZIDIZER3.ZAVOD"),
              QStringLiteral("DELETE FROM ZOZIDIZER3.FOLIO"),
              QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavod151 = 0 WHERE numser = 'FM' AND numfact = '00000151'"),
              QStringLiteral("DELETE FROM CATALOGOS.AREAS WHERE SUCCVE <> 1")});
        MoveInvoice(branch);
        opened.clear();
        messages.clear();
        Sim().Clear(QString::fromLatin1(zeptest::Simulator::Polizas));
        WSELECCIONCEGAP151 p;
        Open(p, branch, 1, QStringLiteral("Ambiente QA"));
        December(p);
        ASSERT_EQ(Listed(p), QStringList{"00000151"});
        Tick(p, "00000151");
        Click(p, "Confirmar");
        // The counter's row is kept under TipoDoc 3 while the voucher it numbers has CGTPODOC 4.
        // The two values differ on purpose in these checks and should not be made equal.
        EXPECT_EQ(Peek("SELECT FolioNum FROM ZOZIDIZER3.FOLIO WHERE TipoDoc = 3"), "1");
        EXPECT_EQ(Count("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"), folios);
        EXPECT_EQ(Header("CGTPODOC"), "4");
        EXPECT_EQ(Header("CGSTATUS"), "0");
        EXPECT_EQ(Header("CGFOLIODEF"), "0");
        EXPECT_EQ(Header("CGTRANSNAC"), "0");
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGTPODOC = 4 AND CGMIMPORTEIVA = 0"), "2");
        const QJsonArray calls = Sim().Calls(QString::fromLatin1(zeptest::Simulator::Polizas));
        ASSERT_EQ(calls.size(), 1);
        // The portal is given 0, the same value as CGFOLIODEF, and not the expense folio 1 that
        // the page's address carries. In branch 1 both hold the folio drawn.
        EXPECT_TRUE(calls.at(0).toObject().value(QStringLiteral("Strxml")).toString().contains(
            QLatin1String("ZAVOD=\"0\"")));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first(),
                  QStringLiteral("http://zavodqa.zep.test/zepV3/servlet/oimprimeerogacion?%1,1,%2,1,4")
                      .arg(branch)
                      .arg(TodaysYear()));
        p.Unload();
        Pump();
    }
}

// In every case the press gets past the panel's own checks and is stopped while the voucher is
// being made. Each case must leave the folio undrawn, the invoices unmarked, the distribution
// unstamped, the portal untold and no page opened.
TEST_P(Zavod151, AStopBeforeTheCommitLeavesNothing)
{
    struct Case {
        const char* what;
        QStringList meanwhile;   // what another program did after the list was shown
        const char* message;
        bool refusedCommit = false;   // the database refuses the voucher's commit
    };
    const QList<Case> cases = {
        {"the commit refused", {}, "No se pudo guardar el ZAVOD: la base de datos no lo aceptó (", true},
        {"the second invoice got its voucher meanwhile",
         {QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavod151 = 1 WHERE numser = 'FM' AND numfact = '00000152'")},
         "La factura FM00000152 ya tiene ZAVOD"},
        {"a voucher holds the folio already",
         {QStringLiteral("INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGCONTACONSEC) "
                         "VALUES (1, 1, %1, 1, 12, 7)")
              .arg(TodaysYear())},
         "El ZAVOD ya existe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // Emptying the national folios makes the next one 1. The last case depends on it: the
        // voucher it plants holds folio 1 of this year, exactly the one the press will draw.
        Exec({QStringLiteral("DELETE FROM ZOZIDIZER3.ZAVOD"), QStringLiteral("DELETE FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL"),
              QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavod151 = 0 WHERE numser = 'FM' AND numfact IN "
                             "('00000151', '00000152')")});
        WSELECCIONCEGAP151 p;
        Open(p);
        December(p);
        Tick(p, "00000151");
        Tick(p, "00000152");
        // This runs after the ticks and before the press, so the panel still shows the invoices as
        // they were. Only a fresh look at the database during "Confirmar" can notice the change.
        Exec(c.meanwhile);
        {
            // The refusal lasts as long as this object, and the block ends it right after the
            // press. The checks below and the next case then work on a database that accepts
            // vouchers again.
            std::optional<zeptest::Refusal> refused;
            if (c.refusedCommit)
                refused.emplace(GetParam(), [this](const QStringList& sql) { Exec(sql); }, QStringLiteral("ZOZIDIZER3.ZAVOD"),
                                QStringLiteral("INSERT"), QString(), zeptest::Refusal::At::Commit);
            Click(p, "Confirmar");
        }
        EXPECT_EQ(Shown(QString::fromUtf8(c.message)), 1) << messages.join(u'|').toStdString();
        // A folio drawn by the failed attempt has to go back with everything else. The table was
        // emptied above, so one row left here would be a gap in the numbering.
        EXPECT_EQ(Count("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"), "0");
        EXPECT_EQ(Count("ZOZIDIZER3.CEGAPMOVTOS"), "0");
        // The first invoice is the telling one: where the second is refused, the first could
        // already have been marked.
        EXPECT_EQ(Marked("00000151"), "0");
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT2 WHERE numser = 'FM' AND CgFolioF <> 0"), "0");
        EXPECT_EQ(Sim().Calls(QString::fromLatin1(zeptest::Simulator::Polizas)).size(), 0);
        EXPECT_TRUE(opened.isEmpty());
        // The ticks stay for another try.
        EXPECT_TRUE(Ticked(p, 0));
        p.Unload();
        Pump();
    }
}

// The portal is told after the commit, so its failure cannot take the voucher back. The clerk sees
// both messages, the folio assigned and the invoice the portal did not learn of, and the page is
// opened all the same.
TEST_P(Zavod151, APortalFailureIsShownWithItsCodeAndTheVoucherStays)
{
    Sim().Fault(QString::fromLatin1(zeptest::Simulator::Polizas));
    const int folio = NextNationalFolio();
    WSELECCIONCEGAP151 p;
    Open(p);
    December(p);
    Tick(p, "00000151");
    Click(p, "Confirmar");
    EXPECT_EQ(Shown(Assigned(folio)), 1);
    EXPECT_EQ(Shown(QStringLiteral("No se informo al portal CFDI la factura FM00000151: -20005 Error in server "
                                   "execution.")),
              1);
    EXPECT_EQ(Count("ZOZIDIZER3.ZAVOD"), "1");
    EXPECT_EQ(Count("ZOZIDIZER3.CEGAPMOVTOS"), "2");
    EXPECT_EQ(Marked("00000151"), "1");
    EXPECT_EQ(opened.size(), 1);
    p.Unload();
}

// Service invoices: demo FS-00000301 of branch 1, unit 1 (series FC), 2 x 50.00
// at 16 %, 10 % discount, the 4 % retention.
TEST_P(Zavod151, AServiceInvoiceIsDistributedTheSameWayTwice)
{
    // The second round repeats the call with the same consecutive, 00000077. It has to replace the
    // rows of the first, so the count stays 3 and does not become 6.
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        ASSERT_EQ(PCREAFACT2SERVICIO_MOD::Execute(1, 1, QStringLiteral("FC"), 1, 1, QStringLiteral("FS"),
                                                  QStringLiteral("00000301"), 0, QStringLiteral("00000077"), 30, 5),
                  0);
        EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT2 WHERE ConsecutivoFact = '00000077'")), "3");
        struct Row { const char* item; double amount; };
        // 2 x 50.00 gives the item's 100.00, kept before the discount. The VAT is taken after it,
        // 16 % of 90.00 = 14.40, and the retention before it, 4 % of 100.00 = 4.00. The amounts
        // are compared exactly, which works because the text read back turns into the same double
        // as the literal.
        for (const Row& r : {Row{"4101001", 100.00}, Row{"7211064", 14.40}, Row{"39908045", 4.00}}) {
            SCOPED_TRACE(r.item);
            EXPECT_EQ(Peek(QStringLiteral("SELECT CgImporteF FROM ZEP.FACT2 WHERE ConsecutivoFact = '00000077' AND "
                                          "CgPartidaF = %1")
                               .arg(QLatin1String(r.item)))
                          .toDouble(),
                      r.amount);
        }
        // The folio stamped on the row is the value of the call's last argument, 5.
        EXPECT_EQ(Peek(QStringLiteral("SELECT CgFolioF FROM ZEP.FACT2 WHERE ConsecutivoFact = '00000077' AND "
                                      "CgPartidaF = 4101001")),
                  "5");
    }
}

// The distribution a service invoice had before under the consecutive is
// taken away before it is written anew: where another program holds one of
// its rows and the wait is given up, nothing of the new one is written, the
// call says so (103), and the earlier rows stay as they were.
TEST_P(Zavod151, ADistributionWhoseEarlierRowAnotherProgramHoldsWritesNothing)
{
    // The planted row has an item and an amount the invoice itself does not produce, so at the end
    // it can be told from a row newly written under the same consecutive.
    Exec({QStringLiteral("DELETE FROM ZEP.FACT2 WHERE ConsecutivoFact = '00000078'"),
          QStringLiteral("INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, "
                         "CgSucOriF, CgUniOriF, CgPartidaF, CgImporteF, CgSerieOrigen) VALUES (1, 1, 0, 'FC', "
                         "'00000078', '00000301', 1, 1, 99999999, 1, 'FS')")});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    // The change is left uncommitted, which keeps the row held until the rollback below. The
    // amount 2 must not be found afterwards.
    ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT2 SET CgImporteF = 2 WHERE ConsecutivoFact = '00000078'")), 0)
        << other->error().message.toStdString();
    int status = 0;
    {
        // the clerk gives the wait up at once
        const auto previous = qv::data::SetLockWaitHook([](int, const QString&) { return false; });
        // The call runs inside a unit of work that this block leaves without committing, so the
        // result is read from what stands in the database once it is over.
        qv::data::UnitOfWork work;
        status = PCREAFACT2SERVICIO_MOD::Execute(1, 1, QStringLiteral("FC"), 1, 1, QStringLiteral("FS"),
                                                 QStringLiteral("00000301"), 0, QStringLiteral("00000078"), 30, 5);
        qv::data::SetLockWaitHook(previous);
    }
    EXPECT_EQ(status, 103);
    // The other connection has to let go before the checks. After its rollback the amount is 1
    // again, and a count of 1 shows that the old row was not deleted and no new one was added.
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT2 WHERE ConsecutivoFact = '00000078'")), "1");
    EXPECT_EQ(Peek(QStringLiteral("SELECT CgImporteF FROM ZEP.FACT2 WHERE ConsecutivoFact = '00000078'")).toDouble(),
              1.0);
}

TEST_P(Zavod151, TheServicesPanelMakesTheVoucherFromTheDistribution)
{
    struct Case {
        short branch;
        const char* environment;
        const char* page;   // "" for none
        const char* type;
    };
    // The case of branch 1 has to stay first: the later ones move the service invoice to branch 20
    // and nothing moves it back. The last case shows that an environment without a print host
    // still gets its voucher, just no page.
    const QList<Case> cases = {
        {1, "Produccion", "http://zavod.zep.test/zepV3/servlet/oimprimecegapnacional?1,1,%1,1,12", "12"},
        {20, "Ambiente QA", "http://zavodqa.zep.test/zepV3/servlet/oimprimeerogacion?20,1,%1,1,4", "4"},
        {20, "Desarrollo", "", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.branch).arg(QLatin1String(c.environment)).toStdString());
        Exec({QStringLiteral("DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("DELETE FROM ZOZIDIZER3.ZAVOD"),
              QStringLiteral("DELETE FROM ZOZIDIZER3.FOLIO"), QStringLiteral("DELETE FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL"),
              QStringLiteral("DELETE FROM ZEP.FACT2 WHERE NumFolioFact = '00000301'"),
              QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavodServ = 0 WHERE numser = 'FS'")});
        // The area and the unit are deleted before they are inserted because two cases use branch
        // 20. The unit needs its series 'FC'; without one the panel refuses the voucher, as a test
        // further down shows.
        if (c.branch != 1) {
            Exec({QStringLiteral("UPDATE ZEP.FACT SET emfc = %1 WHERE numser = 'FS'").arg(c.branch),
                  QStringLiteral("UPDATE ZEP.FACT1 SET emfc = %1, suc = %1 WHERE numser = 'FS'").arg(c.branch),
                  QStringLiteral("DELETE FROM CATALOGOS.AREAS WHERE SUCCVE = %1").arg(c.branch),
                  QStringLiteral("INSERT INTO CATALOGOS.AREAS (SUCCVE, UNICVE, AREACVE, AREANOM) VALUES (%1, 1, 20, "
                                 "'FINANZAS')")
                      .arg(c.branch),
                  QStringLiteral("DELETE FROM ZEP.BCUOPERATIVAS WHERE SucCve = %1").arg(c.branch),
                  QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon, UopSerFact) VALUES (%1, 1, "
                                 "'UNIDAD FORANEA', 'FC')")
                      .arg(c.branch)});
        }
        opened.clear();
        messages.clear();
        Sim().Clear(QString::fromLatin1(zeptest::Simulator::Polizas));
        // This panel can be passed to helpers written for WSELECCIONCEGAP151, so opening, listing
        // and ticking work the same and the same column constants apply.
        revenue::WSELECCIONFACTURASERVICIO p;
        Open(p, c.branch, 1, QString::fromLatin1(c.environment));
        December(p);
        ASSERT_TRUE(Listed(p).contains(QStringLiteral("00000301")));
        EXPECT_FALSE(Listed(p).contains(QStringLiteral("00000151")));   // movement 151: the other panel's
        Tick(p, "00000301");
        Click(p, "Confirmar");
        EXPECT_EQ(Shown(QStringLiteral("Numero de ZAVOD Asignado ->      1")), 1);
        // Both counters were emptied above, so one row in the right table, together with folio 1
        // in the message, shows which numbering the branch used.
        EXPECT_EQ(Count(c.branch == 1 ? "ZOZIDIZER3.FOLIOSCEGAPNACIONAL" : "ZOZIDIZER3.FOLIO"), "1");
        EXPECT_EQ(Header("CGTPODOC"), c.type);
        // Here the panels differ: the movement-151 voucher puts the area typed into this column,
        // the services voucher leaves it at 0.
        EXPECT_EQ(Header("CGAREAREGPAGA"), "0");
        EXPECT_EQ(Header("CGNUMBEN"), "22");
        EXPECT_EQ(Header("CGCONTACONSEC"), "3");
        // Item, VAT and retention lines; the retention keeps its sign.
        struct Line { int n; const char* item; double amount; };
        // The lines are the three distribution rows, the item and the VAT with their signs turned.
        // Together they come to -100.00 - 14.40 + 4.00 = -110.40.
        for (const Line& l : {Line{1, "4101001", -100.00}, Line{2, "7211064", -14.40}, Line{3, "39908045", 4.00}}) {
            SCOPED_TRACE(l.n);
            const QString where = QStringLiteral(" FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMCONSEC = %1").arg(l.n);
            EXPECT_EQ(Peek(QStringLiteral("SELECT CGMPARTCVE") + where), l.item);
            EXPECT_EQ(Peek(QStringLiteral("SELECT CGMIMPORTE") + where).toDouble(), l.amount);
            EXPECT_EQ(Peek(QStringLiteral("SELECT CGMFACTFOLIO") + where).trimmed(), "FS00000301");
            EXPECT_EQ(Peek(QStringLiteral("SELECT CGTPODOC") + where), c.type);
        }
        EXPECT_EQ(Peek("SELECT ElaboroZavodServ FROM ZEP.FACT WHERE numser = 'FS'"), "1");
        // The invoice's distribution rows were deleted before the press, so the three found here
        // were written by "Confirmar" itself and stamped with folio 1.
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT2 WHERE NumFolioFact = '00000301' AND CgFolioF = 1"), "3");
        // Unlike the movement-151 panel, this one tells the portal nothing about its vouchers.
        EXPECT_EQ(Sim().Calls(QString::fromLatin1(zeptest::Simulator::Polizas)).size(), 0);
        if (*c.page)
            EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.page).arg(TodaysYear())});
        else
            EXPECT_TRUE(opened.isEmpty());
        p.Unload();
        Pump();
    }
}

// Rows made before a series and folio named one document: FS-00000301 also
// in warehouse 5 (listed beside it) and as a charge note (not listed), and
// the same series and number in unit 2. The voucher of the invoice ticked
// alone marks every row of its unit with it, not unit 2's, and the panel
// lists none of them again; both listed rows ticked make one voucher of one
// distribution.
TEST_P(Zavod151, TheServicesMarkCoversEveryDocumentOfTheSeriesAndNumber)
{
    // copies of the invoice's header under another key
    const QString row = QStringLiteral(
        "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cancelfac, fecfact, FacMov151, "
        "ElaboroZavodServ, ncliente, nomcliente, rfcfact, retban, factreten, DesctoFact) SELECT 1, %1, %2, numser, "
        "numfact, tipcte, %3, cancelfac, fecfact, FacMov151, 0, ncliente, nomcliente, rfcfact, retban, factreten, "
        "DesctoFact FROM ZEP.FACT WHERE numser = 'FS' AND numfact = '00000301' AND scfc = 1 AND alfc = 0 AND "
        "tipdoc = 1");
    // The three values are unit, warehouse and document type: warehouse 5, charge note, unit 2.
    // The WHERE clause picks the original alone, by unit 1, warehouse 0 and type 1, so a copy is
    // not itself copied by the next statement. Only headers are copied, no lines.
    Exec({row.arg(1).arg(5).arg(1), row.arg(1).arg(0).arg(4), row.arg(2).arg(0).arg(1)});
    const QString mark = QStringLiteral("SELECT ElaboroZavodServ FROM ZEP.FACT WHERE numser = 'FS' AND numfact = "
                                        "'00000301' AND scfc = %1 AND alfc = %2 AND tipdoc = %3");
    for (const bool both : {false, true}) {
        SCOPED_TRACE(both ? "both listed rows ticked" : "the invoice ticked alone");
        Exec({QStringLiteral("DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("DELETE FROM ZOZIDIZER3.ZAVOD"),
              QStringLiteral("DELETE FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL"),
              QStringLiteral("DELETE FROM ZEP.FACT2 WHERE NumFolioFact = '00000301'"),
              QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavodServ = 0 WHERE numser = 'FS'")});
        messages.clear();
        revenue::WSELECCIONFACTURASERVICIO p;
        Open(p);
        December(p);
        // The original and the copy in warehouse 5. The charge note and the copy in unit 2 must
        // not be counted here.
        ASSERT_EQ(Listed(p).count(QStringLiteral("00000301")), 2);
        if (both) {
            // Tick() stops at the first row with the number, so both rows need a loop of their
            // own.
            for (int r = 0; r < p.Model()->rowCount(); ++r)
                if (p.Model()->cellText(r, WSELECCIONCEGAP151::ColNumfact).trimmed() == QLatin1String("00000301")) {
                    zeptest::ClickCell(p.Grid(), p.Model()->index(r, WSELECCIONCEGAP151::ColSeleccionado));
                    QTest::keyClick(p.Grid(), Qt::Key_Space);
                }
        } else {
            Tick(p, "00000301");
        }
        Click(p, "Confirmar");
        EXPECT_EQ(Shown(QStringLiteral("Numero de ZAVOD Asignado ->      1")), 1) << messages.join(" | ").toStdString();
        // Three lines in both rounds: with both rows ticked there must not be six, since they
        // stand for one document.
        EXPECT_EQ(Count("ZOZIDIZER3.CEGAPMOVTOS"), "3");
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT2 WHERE NumFolioFact = '00000301' AND CgFolioF = 1"), "3");
        EXPECT_EQ(Peek(mark.arg(1).arg(0).arg(1)), "1");
        EXPECT_EQ(Peek(mark.arg(1).arg(5).arg(1)), "1");
        EXPECT_EQ(Peek(mark.arg(1).arg(0).arg(4)), "1");
        // The same series and number in another unit is another document, so its mark stays at 0.
        EXPECT_EQ(Peek(mark.arg(2).arg(0).arg(1)), "0");
        Click(p, "Btn_refres");
        EXPECT_FALSE(Listed(p).contains(QStringLiteral("00000301")));
        p.Unload();
        Pump();
    }
}

TEST_P(Zavod151, AServicesVoucherThatCannotBeMadeLeavesNothing)
{
    struct Case {
        const char* what;
        QStringList before, meanwhile;
        const char* message;
    };
    // The order counts: the first case leaves the invoice marked, and the second begins by
    // clearing that mark, without which the invoice would not be listed and could not be ticked.
    // `before` runs before the panel is opened, `meanwhile` after the tick.
    const QList<Case> cases = {
        {"the invoice got its voucher meanwhile",
         {},
         {QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavodServ = 1 WHERE numser = 'FS'")},
         "La factura FS00000301 ya tiene ZAVOD"},
        {"the unit has no invoice series",
         {QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavodServ = 0 WHERE numser = 'FS'"),
          QStringLiteral("UPDATE ZEP.BCUOPERATIVAS SET UopSerFact = NULL WHERE SucCve = 1 AND UopCve = 1")},
         {},
         "La unidad no tiene serie de facturas"},
    };
    const QString folios = Count("ZOZIDIZER3.FOLIOSCEGAPNACIONAL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        if (!c.before.isEmpty())
            Exec(c.before);
        revenue::WSELECCIONFACTURASERVICIO p;
        Open(p);
        December(p);
        Tick(p, "00000301");
        if (!c.meanwhile.isEmpty())
            Exec(c.meanwhile);
        Click(p, "Confirmar");
        EXPECT_EQ(Shown(QString::fromLatin1(c.message)), 1);
        EXPECT_EQ(Count("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"), folios);
        EXPECT_EQ(Count("ZOZIDIZER3.ZAVOD"), "0");
        // The distribution is written as part of making the voucher, so a voucher that fails must
        // not leave its rows behind.
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT2 WHERE NumFolioFact = '00000301'"), "0");
        EXPECT_TRUE(opened.isEmpty());
        p.Unload();
        Pump();
    }
}

// The national folios of branch 1, unit 1 stand below two vouchers already
// there (written without drawing their folios). Each receipt's income ZAVOD
// passes them over and takes the next free folio; every folio drawn stays
// drawn, and the vouchers there keep what they hold.
TEST_P(Zavod151, AnIncomeZavodPassesOverTheFoliosOtherVouchersHold)
{
    // The year's numbering stands at `base`; the next two folios already
    // hold vouchers written without drawing them.
    const int base = Peek(QStringLiteral("SELECT COALESCE(MAX(CnFolio), 0) + 1 FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL "
                                         "WHERE SucCve = 1 AND UniCve = 1 AND CnAyo = 2026"))
                         .toInt();
    const QString voucher = QStringLiteral("INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, "
                                           "CGNUMBEN, CGNOMBEN, CGSTATUS, CGFCHELAB, CGCONCEPTO, CGFOLIODEF) VALUES "
                                           "(1, 1, 2026, %1, 12, 101, 'MARIO HERNANDEZ MARTINEZ', 1, '%2 00:00:00', "
                                           "'PAGO DE MAIZ', %1)");
    // Say `base` is 8: folio 8 is drawn, while 9 and 10 hold vouchers but were not drawn. The
    // first receipt then draws 9 and 10, finds them taken and gets 11; the second gets 12.
    Exec({QStringLiteral("INSERT INTO ZOZIDIZER3.FOLIOSCEGAPNACIONAL (SucCve, UniCve, CnAyo, CnFolio) "
                         "VALUES (1, 1, 2026, %1)")
              .arg(base),
          voucher.arg(base + 1).arg(QStringLiteral("2026-07-15")),
          voucher.arg(base + 2).arg(QStringLiteral("2026-07-16"))});
    const int cegapLines = Count("ZOZIDIZER3.CEGAPMOVTOS").toInt();
    const struct {
        const char* number;   // the demo's payment receipts RPG of branch 1, unit 1
        int folio;
        const char* lines;    // its distribution rows
    } receipts[] = {{"00000001", base + 3, "1"}, {"00000002", base + 4, "0"}};
    // The second receipt has no distribution rows. It still gets its header and its folio, with no
    // lines under it.
    for (const auto& r : receipts) {
        SCOPED_TRACE(r.number);
        revenue::payments::IncomeZavodRequest q;
        q.branch = 1;
        q.unit = 1;
        q.series = QStringLiteral("RPG");
        q.number = QString::fromLatin1(r.number);
        q.area = 10;
        q.bank = 2;
        q.account = QStringLiteral("0123456789");
        q.incomeDate = qv::Date::fromYmd(2026, 11, 19);
        q.uuid = QStringLiteral("0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8");
        q.year = 2026;
        int folio = 0;
        EXPECT_EQ(revenue::payments::MakeIncomeZavod(q, folio), 0);
        EXPECT_EQ(folio, r.folio);
        EXPECT_TRUE(Peek(QStringLiteral("SELECT CGCONCEPTO FROM ZOZIDIZER3.ZAVOD WHERE CGAYO = 2026 AND CGFOLIO = %1")
                             .arg(r.folio))
                        .contains(QStringLiteral("-- Recibo de Ingreso --RPG/") + q.number));
        EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGAYO = 2026 AND "
                                      "CGFOLIO = %1")
                           .arg(r.folio)),
                  QString::fromLatin1(r.lines));
    }
    // From `base` to base + 4 there are five folios: the one planted, the two passed over and the
    // two used. The ones passed over stay drawn, so a later voucher does not try them again.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL WHERE SucCve = 1 AND "
                                  "UniCve = 1 AND CnAyo = 2026 AND CnFolio BETWEEN %1 AND %2")
                       .arg(base)
                       .arg(base + 4)),
              "5");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD WHERE CGAYO = 2026 AND CGFOLIO IN (%1, %2) "
                                  "AND CGCONCEPTO = 'PAGO DE MAIZ'")
                       .arg(base + 1)
                       .arg(base + 2)),
              "2");
    // One more line in all: one from the first receipt, none from the second.
    EXPECT_EQ(Count("ZOZIDIZER3.CEGAPMOVTOS").toInt(), cegapLines + 1);
}

// VoucherYear returns the year and may also change the payment date it is given, so both are
// checked. It needs no database, hence a plain test that runs once and not per engine.
TEST(Zavod151Year, APaymentDateOfAnEarlierYearMovesToTheLastDayOfThePreviousYear)
{
    struct Case { qv::Date payment; short year; qv::Date after; };
    const qv::Date server = qv::Date::fromYmd(2026, 1, 10);
    // With the server at 10 January 2026, any payment before 2026 gives 2025 and 31 December 2025,
    // even one of 2019: the year is the one before the server's, not the payment's own. A payment
    // of 2026 is left alone. One of 2027 keeps its date too, while the voucher's year stays 2026.
    for (const Case& c : {Case{qv::Date::fromYmd(2025, 12, 15), 2025, qv::Date::fromYmd(2025, 12, 31)},
                          Case{qv::Date::fromYmd(2019, 3, 1), 2025, qv::Date::fromYmd(2025, 12, 31)},
                          Case{qv::Date::fromYmd(2026, 1, 5), 2026, qv::Date::fromYmd(2026, 1, 5)},
                          Case{qv::Date::fromYmd(2027, 2, 1), 2026, qv::Date::fromYmd(2027, 2, 1)}}) {
        qv::Date payment = c.payment;
        EXPECT_EQ(revenue::zavod151::VoucherYear(server, payment), c.year);
        EXPECT_TRUE(payment == c.after);
    }
}

// The expense-folio client on the services simulator.
const QString FolioService = QStringLiteral("folio_erogacion");

TEST(FolioErogacion, SendsTheFourValuesAndTakesBackWhatTheServiceAnswers)
{
    // These tests have no fixture, so each one checks that the simulator is up and clears it of
    // calls and answers set by other tests.
    ASSERT_TRUE(Sim().Ok()) << Sim().Error().toStdString();
    Sim().Reset();
    int year = 2024;
    qv::Currency folio = qv::Currency::fromInt(15);
    short branch = 3, unit = 1;
    raridevodizido_FolioErogacion_WS client;
    // The four variables are both question and answer: the service receives them and its reply is
    // written back into them. Here the folio goes out as 15 and comes back as 16, the others
    // unchanged.
    client.execute(year, folio, branch, unit);
    EXPECT_EQ(client.ErrCode(), 0);
    const QJsonArray calls = Sim().Calls(FolioService);
    ASSERT_EQ(calls.size(), 1);
    const QJsonObject sent = calls.at(0).toObject();
    EXPECT_EQ(sent.value(QStringLiteral("Cgayo")).toString(), "2024");
    EXPECT_EQ(sent.value(QStringLiteral("Folioupdate")).toString(), "15");
    EXPECT_EQ(sent.value(QStringLiteral("Succve")).toString(), "3");
    EXPECT_EQ(sent.value(QStringLiteral("Unicve")).toString(), "1");
    EXPECT_TRUE(folio == qv::Currency::fromInt(16));
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(branch, 3);
    EXPECT_EQ(unit, 1);

    // An answer with the folio only leaves the other three as sent.
    Sim().Raw(FolioService,
              QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
                             "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                             "<FolioErogacion_WS.ExecuteResponse xmlns=\"raridevodizido\"><Folioupdate>41"
                             "</Folioupdate></FolioErogacion_WS.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>"));
    // The year is changed from the 2024 of the first call, so finding 2025 afterwards shows that
    // this call's own value stayed and nothing was carried over from the earlier answer.
    year = 2025;
    client.execute(year, folio, branch, unit);
    EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrCode, 0);
    EXPECT_TRUE(folio == qv::Currency::fromInt(41));
    EXPECT_EQ(year, 2025);
    EXPECT_EQ(branch, 3);

    // A number at the edge of its variable is taken as it is; one past it is
    // no answer and leaves the variable as it was, never wrapped.
    const struct {
        const char* element;
        const char* text;
        bool read;
    } edges[] = {
        {"Folioupdate", "922337203685477.5807", true}, {"Folioupdate", "-922337203685477.5808", true},
        {"Folioupdate", "922337203685477.5808", false}, {"Folioupdate", "1E30", false},
        {"Succve", "32767", true},  {"Succve", "32768", false},   {"Succve", "-32769", false},
        {"Cgayo", "2147483648", false}, {"Cgayo", "123456789012345678901234567890", false},
    };
    // The limits are those of a 64-bit count of ten-thousandths for the folio, a 16-bit number for
    // the branch and a 32-bit one for the year. Wrapped, 32768 would turn up in the branch as
    // -32768, a number that looks valid.
    for (const auto& e : edges) {
        SCOPED_TRACE(std::string(e.element) + " " + e.text);
        Sim().Raw(FolioService,
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
                                 "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                                 "<FolioErogacion_WS.ExecuteResponse xmlns=\"raridevodizido\"><%1>%2</%1>"
                                 "</FolioErogacion_WS.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
                      .arg(QString::fromLatin1(e.element), QString::fromLatin1(e.text)));
        // Set anew for each edge, since the one before may have changed them. They match the texts
        // in `before` below. The unit is not reset because no edge touches it.
        year = 2025;
        folio = qv::Currency::fromInt(41);
        branch = 3;
        // A refused number can show itself in two ways, as an error code left behind or as an
        // error thrown. Either one counts as no answer.
        bool answered = true;
        try {
            client.execute(year, folio, branch, unit);
        } catch (const qv::QvError&) {
            answered = false;   // the service's error, raised to the caller
        }
        EXPECT_EQ(answered && qv::net::SOAPParm_mod::SoapErrCode == 0, e.read);
        // Picks the variable the element belongs to. The names are compared as std::string because
        // == on two const char* would compare addresses.
        const QString got = std::string(e.element) == "Folioupdate" ? folio.toString()
                            : std::string(e.element) == "Succve"    ? QString::number(branch)
                                                                    : QString::number(year);
        const QString before = std::string(e.element) == "Folioupdate" ? QStringLiteral("41")
                               : std::string(e.element) == "Succve"    ? QStringLiteral("3")
                                                                       : QStringLiteral("2025");
        EXPECT_EQ(got.toStdString(), e.read ? e.text : before.toStdString());
    }
    // Takes the prepared reply away, so that the service answers normally for the tests that come
    // after.
    Sim().Answer(FolioService);
}

TEST(FolioErogacion, EveryFailureIsReportedWithItsCodeAndText)
{
    ASSERT_TRUE(Sim().Ok()) << Sim().Error().toStdString();
    Sim().Reset();
    zeptest::CheckSoapFailures(Sim(), {"folio_erogacion", "raridevodizido",
                                       "FolioErogacion_WS.ExecuteResponse", "Folioupdate", [] {
                                           // The call starts from new variables and a new client
                                           // each time, so a folio left from an earlier answer
                                           // cannot pass for a result. An empty text stands for a
                                           // failure.
                                           int year = 2024;
                                           qv::Currency folio = qv::Currency::fromInt(15);
                                           short branch = 3, unit = 1;
                                           raridevodizido_FolioErogacion_WS().execute(year, folio, branch, unit);
                                           return qv::net::SOAPParm_mod::SoapErrCode == 0 ? folio.toString()
                                                                                           : QString();
                                       }});
}

TEST(FolioErogacion, TheFactoryMakesItAndACloneStartsAfresh)
{
    qv::net::QVObjectFactory factory;
    RegisterFolioErogacion(factory);
    const auto made = factory.Create(QStringLiteral("raridevodizido_FolioErogacion_WS"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->TypeName(), "raridevodizido_FolioErogacion_WS");
    ASSERT_TRUE(Sim().Ok());
    Sim().Reset();
    // execute is called below without a catch, so under this setting the fault has to come back as
    // a code. It is put back to 0 at the end, together with the service's normal answer, because
    // the simulator is shared.
    Sim().SetCancelOnError(2);
    // The fault code is written in mixed case deliberately: it still has to be recognised as a
    // server fault and give -20005.
    Sim().Fault(FolioService, QStringLiteral("SoAp-EnV:sErVeR"), QStringLiteral("sin folio"));
    raridevodizido_FolioErogacion_WS client;
    int year = 2024;
    qv::Currency folio;
    short branch = 1, unit = 1;
    client.execute(year, folio, branch, unit);
    EXPECT_EQ(client.ErrCode(), -20005);
    EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrText, "Error in server execution.\r\nMessage: sin folio\r\nDetail: ");
    // The client was left with an error, and the clone must not take that over. The cast is
    // unchecked and relies on Clone making an object of the client's own type.
    const auto clone = std::static_pointer_cast<raridevodizido_FolioErogacion_WS>(client.Clone());
    EXPECT_EQ(clone->ErrCode(), 0);
    Sim().SetCancelOnError(0);
    Sim().Answer(FolioService);
}

// Another program writing while a receipt's voucher is written: its header
// and its lines wait for it as every write does, the wait told (the clerk's
// "being used by another user" with its Cancel), and are written once it lets
// go. The embedded engine: the other program holds the database's write lock;
// the server: an uncommitted row of the same key.
TEST_P(Zavod151, TheVoucherWaitsForAnotherProgramsWriteAndTellsIt)
{
    const bool sqlite = GetParam() == zeptest::Engine::Sqlite;
    const int folio = 9901;
    std::unique_ptr<qv::data::DriverConnection> other = OtherProgram();
    ASSERT_TRUE(other);
    const auto hold = [&](const QString& sameKey) {
        // IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at the first
        // write, and there would be nothing to wait for.
        if (sqlite)
            return other->exec(QStringLiteral("BEGIN IMMEDIATE"));
        // On the server the uncommitted row makes an insert with the same key wait until its
        // transaction ends. The 1 stands for a BEGIN that failed, so callers can test for 0 alone.
        return other->exec(QStringLiteral("BEGIN")) == 0 ? other->exec(sameKey) : 1;
    };
    int told = 0;
    // At the first attempt of each wait the hook counts it and lets the other program go, so a
    // later attempt succeeds. `told` thus counts waits, not attempts. The limit of 100 ends the
    // test if the lock does not clear. The hook refers to local variables and therefore has to be
    // replaced before the test returns.
    const auto previous = qv::data::SetLockWaitHook([&](int attempt, const QString&) {
        if (attempt == 1) {
            ++told;
            other->rollback();
        }
        return attempt < 100;
    });
    PELABORACEGAPINGCAB_MOD::Args a;
    a.branch = a.receiptBranch = 1;
    a.unit = a.receiptUnit = 1;
    a.series = QStringLiteral("RPG");
    a.number = QStringLiteral("00000001");
    a.area = 10;
    a.bank = 2;
    a.account = QStringLiteral("0123456789");
    a.incomeDate = qv::Date::fromYmd(2026, 11, 19);
    a.folio = folio;
    a.uuid = QStringLiteral("0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8");
    a.year = 2026;
    ASSERT_EQ(hold(QStringLiteral("INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGNUMBEN, "
                                  "CGNOMBEN, CGSTATUS, CGFCHELAB, CGCONCEPTO, CGFOLIODEF) VALUES (1, 1, 2026, %1, 12, "
                                  "101, 'MARIO HERNANDEZ MARTINEZ', 1, '2026-07-15 00:00:00', 'PAGO DE MAIZ', %1)")
                       .arg(folio)),
              0)
        << other->error().message.toStdString();
    EXPECT_EQ(PELABORACEGAPINGCAB_MOD::Execute(a), 0);
    EXPECT_EQ(told, 1);
    // It also makes sure that no transaction is open on that connection, since the next hold
    // begins a new one.
    other->rollback();   // let go, whatever the header did
    ASSERT_EQ(hold(QStringLiteral("INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, "
                                  "CGMCONSEC, CGMSUCCVE, CGMUNICVE, CGMPARTCVE, CGMIMPORTE, CGMIMPORTEIVA, "
                                  "CGMFACTFOLIO, CgmFolioCECOPRE) VALUES (1, 1, 2026, %1, 12, 1, 1, 1, 22100001, 700, "
                                  "0, 'ZV-0001', 0)")
                       .arg(folio)),
              0)
        << other->error().message.toStdString();
    EXPECT_EQ(PELABORACEGAPINGDETPE_MOD::Execute(1, 1, QStringLiteral("RPG"), folio, QStringLiteral("00000001"), 2026),
              0);
    // One wait for the header and one for the lines.
    EXPECT_EQ(told, 2);
    qv::data::SetLockWaitHook(previous);
    EXPECT_TRUE(Peek(QStringLiteral("SELECT CGCONCEPTO FROM ZOZIDIZER3.ZAVOD WHERE CGAYO = 2026 AND CGFOLIO = %1")
                         .arg(folio))
                    .contains(QStringLiteral("-- Recibo de Ingreso --RPG/00000001")));
    // The other program's row bears 'ZV-0001' and was rolled back; the condition leaves it out in
    // any case. What remains is the single distribution row of receipt 00000001.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGAYO = 2026 AND CGFOLIO = %1 AND "
                                  "CGMFACTFOLIO <> 'ZV-0001'")
                       .arg(folio)),
              "1");
}

// Another program writes an invoice the clerk ticked and does not commit;
// "Confirmar" meets it through the program's own "Registro ocupado" window
// and the clerk presses its "Cancelar". One press gives the voucher up: the
// window is not shown again, and nothing of it is written (no folio drawn,
// no header, no line, no mark, no distribution stamped, nothing told to the
// portal, no page), the clerk told which invoice stopped it. An invoice left
// unmarked under a committed voucher would enter a second one. So with
// another program making a voucher of that kind (the server: its folios'
// lock). On the embedded engine the other program holds the whole database:
// the folio is what waits, nothing is written either, and the clerk is told
// the database was held (not that there was no folio).
TEST_P(Zavod151, OneCancelAtAnInvoiceAnotherProgramWritesLeavesNoVoucher)
{
    // On the embedded engine this text is expected in every case. On the server it is expected
    // only where the other program holds the lock for the folios and not an invoice.
    const char* kDatabaseBusy =
        "Otra sesión está elaborando un ZAVOD u ocupando la base de datos; no se elaboro el ZAVOD. Intente de nuevo.";
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const struct Case {
        const char* what;
        bool services;
        QStringList ticked;
        // In the second case the invoice held is the second of the two ticked, so the first has
        // been dealt with when the wait begins. Its mark and its stamps then have to be undone.
        const char* held;   // the invoice the other program writes
        const char* busy;
        const char* series = nullptr;   // on the server: the series lock it holds instead
    } cases[] = {
        {"services", true, {QStringLiteral("00000301")}, "FS' AND numfact = '00000301",
         "Otro usuario está modificando la factura FS00000301; no se elaboro el ZAVOD"},
        {"movement 151", false, {QStringLiteral("00000151"), QStringLiteral("00000152")}, "FM' AND numfact = '00000152",
         "Otro usuario está modificando la factura FM00000152; no se elaboro el ZAVOD"},
        {"movement 151, another voucher taking its folio", false, {QStringLiteral("00000151")},
         "FM' AND numfact = '00000151", kDatabaseBusy, "ZEP.FACT/ElaboroZavod151"},
    };
    const QString folios = Count("ZOZIDIZER3.FOLIOSCEGAPNACIONAL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavod151 = 0, ElaboroZavodServ = 0 WHERE numser IN ('FM', "
                             "'FS') AND numfact IN ('00000151', '00000152', '00000301')"),
              QStringLiteral("DELETE FROM ZEP.FACT2 WHERE NumFolioFact = '00000301'")});
        messages.clear();
        opened.clear();
        Sim().Clear(QString::fromLatin1(zeptest::Simulator::Polizas));
        // Both panels are handled through the same pointer type, so everything after this choice
        // is the same for movement 151 and for services.
        std::unique_ptr<WSELECCIONCEGAP151> p;
        if (c.services)
            p = std::make_unique<revenue::WSELECCIONFACTURASERVICIO>();
        else
            p = std::make_unique<WSELECCIONCEGAP151>();
        Open(*p);
        // the wait window of the case before had the focus
        p->window()->activateWindow();
        Pump();
        December(*p);
        for (const QString& number : c.ticked)
            Tick(*p, number.toLatin1().constData());
        // The other program starts only after the panel has been opened, filled and ticked;
        // otherwise the lock could stop the listing instead of "Confirmar".
        std::unique_ptr<qv::data::DriverConnection> other =
            server && c.series ? HoldSeries(QString::fromLatin1(c.series)) : OtherProgram();
        ASSERT_TRUE(other);
        // The text in `held` closes the first quote itself and leaves the last one to the
        // statement, giving numser = 'FS' AND numfact = '00000301'. Setting the name to itself
        // holds the row without changing anything in it.
        if (!server || !c.series)
            ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = '%1'")
                                      .arg(QLatin1String(c.held))),
                      0)
                << other->error().message.toStdString();
        {
            // The window object plays the clerk who cancels, and it exists just around this one
            // press.
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            Click(*p, "Confirmar");
            ASSERT_TRUE(window.GaveUpAtOnce()) << "the voucher met the invoice the other program holds once: "
                                         << messages.join(u'|').toStdString();
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        // The whole list is compared, so a second message, whatever its text, fails the test as
        // well.
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(server ? c.busy : kDatabaseBusy)});
        EXPECT_EQ(Count("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"), folios);
        EXPECT_EQ(Count("ZOZIDIZER3.ZAVOD"), "0");
        EXPECT_EQ(Count("ZOZIDIZER3.CEGAPMOVTOS"), "0");
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT WHERE ElaboroZavod151 = 1 AND numfact IN ('00000151', "
                       "'00000152')"),
                  "0");
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT WHERE ElaboroZavodServ = 1 AND numser = 'FS'"), "0");
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT2 WHERE (numser = 'FM' AND CgFolioF <> 0) OR NumFolioFact = "
                       "'00000301'"),
                  "0");
        EXPECT_EQ(Sim().Calls(QString::fromLatin1(zeptest::Simulator::Polizas)).size(), 0);
        EXPECT_TRUE(opened.isEmpty());
        p->Unload();
        Pump();
    }
}

// A voucher whose header or lines the database refuses for the work itself
// (a duplicate, a check, a not-null, a key, a trigger's refusal, a
// deadlock, a serialization failure), or whose commit it refuses (a
// deferred key, a deferred trigger's refusal, a deadlock), is told once,
// the program going on: nothing of it is written (no header, no line, no
// mark, no distribution stamped, nothing told to the portal, no page), and
// the next press, the cause gone, makes it. The movement-151 and the
// services vouchers.
TEST_P(Zavod151, AVoucherTheDatabaseRefusesIsToldAndLeavesNothing)
{
    using zeptest::Refusal;
    // Four counts in one text: headers, lines, marked invoices, stamped or made distribution rows.
    // After `back` it reads 0/0/0/0; a voucher of invoice 00000151 alone would make it 1/2/1/2,
    // one of the service invoice 1/3/1/3. A single comparison thus shows any part left behind.
    const QString written = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD) || '/' || (SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS) || "
        "'/' || (SELECT COUNT(*) FROM ZEP.FACT WHERE (numser = 'FM' AND ElaboroZavod151 = 1) OR (numser = 'FS' AND "
        "ElaboroZavodServ = 1)) || '/' || (SELECT COUNT(*) FROM ZEP.FACT2 WHERE (numser = 'FM' AND CgFolioF <> 0) "
        "OR NumFolioFact = '00000301')");
    // Used both to prepare the first round and to clear up after each voucher that goes through.
    // It unmarks every invoice of series FM, the one that had its voucher from the start included,
    // so that one is listed here too; the ticks go by number and are not affected.
    const QStringList back{QStringLiteral("DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"),
                           QStringLiteral("DELETE FROM ZOZIDIZER3.ZAVOD"),
                           QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavod151 = 0, ElaboroZavodServ = 0 WHERE numser "
                                          "IN ('FM', 'FS')"),
                           QStringLiteral("UPDATE ZEP.FACT2 SET CgFolioF = 0 WHERE numser = 'FM'"),
                           QStringLiteral("DELETE FROM ZEP.FACT2 WHERE NumFolioFact = '00000301'")};
    Exec(back);
    const QString nothing = Peek(written);
    // The first and the last step name the same table and statement. They differ in the moment of
    // the refusal: at the insert itself, or later when the finished voucher is to be committed.
    const QList<Refusal::Step> steps = {
        {"the header", QStringLiteral("ZOZIDIZER3.ZAVOD"), QStringLiteral("INSERT"), {}, Refusal::At::Statement},
        {"a line", QStringLiteral("ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("INSERT"), {}, Refusal::At::Statement},
        {"the commit", QStringLiteral("ZOZIDIZER3.ZAVOD"), QStringLiteral("INSERT"), {}, Refusal::At::Commit},
    };
    for (const bool services : {false, true}) {
        SCOPED_TRACE(services ? "services" : "movement 151");
        // One complete attempt with a panel of its own. What earlier attempts left in the
        // messages, pages and calls is cleared first, so the checks see this press alone.
        const auto press = [&] {
            messages.clear();
            opened.clear();
            Sim().Clear(QString::fromLatin1(zeptest::Simulator::Polizas));
            std::unique_ptr<WSELECCIONCEGAP151> p;
            if (services)
                p = std::make_unique<revenue::WSELECCIONFACTURASERVICIO>();
            else
                p = std::make_unique<WSELECCIONCEGAP151>();
            Open(*p);
            December(*p);
            Tick(*p, services ? "00000301" : "00000151");
            Click(*p, "Confirmar");
            p->Unload();
            Pump();
        };
        Refusal::EachCause(
            GetParam(), [this](const QStringList& sql) { Exec(sql); }, steps, press,
            [&](const Refusal::Step&, Refusal::Cause) {
                EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
                // The check stops here if the list is empty, because the next one reads its first
                // message. It leaves this function only; the remaining causes are still tried.
                ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
                EXPECT_TRUE(messages.first().contains(QStringLiteral("no se elaboro"))) << messages.first().toStdString();
                EXPECT_EQ(Peek(written), nothing) << "written in part";
                EXPECT_EQ(Sim().Calls(QString::fromLatin1(zeptest::Simulator::Polizas)).size(), 0);
                EXPECT_TRUE(opened.isEmpty());
            },
            [&] {
                EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
                // The test for an empty list is needed because the check before it does not stop
                // on failure.
                EXPECT_TRUE(!messages.isEmpty() && messages.first().startsWith(QStringLiteral("Numero de ZAVOD Asignado")))
                    << messages.join(u'|').toStdString();
                EXPECT_NE(Peek(written), nothing);
                // A voucher was made this time, so its traces have to go before the next cause is
                // tried; the invoice would otherwise no longer be listed.
                Exec(back);
            });
    }
}

// Runs each TEST_P above once per engine, with the engine as GetParam(). The plain tests for the
// voucher's year and the folio client are not affected and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Zavod151, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
