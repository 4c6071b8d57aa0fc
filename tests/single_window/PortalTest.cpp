// The single window's portal CFDI selection: the unit's name, a fiscal folio
// already captured, and the due date of a contra-recibo with and without
// working days and the move to a Friday.
#include "tests/screens/GridDriver.h"
#include "tests/support/Programs.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Simulator.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "single_window/catalogs/NonWorkingDays.h"
#include "single_window/invoices/TFFACTURASIEPS.h"
#include "runtime/core/Clock.h"
#include "runtime/screens/TransactionGrid.h"
#include "single_window/invoices/PMVASIGNACION_MOD.h"
#include "single_window/portal/PBUSCAFOLIODUPLI_MOD.h"
#include "single_window/portal/PBUSCAFOLIOFISCAL_MOD.h"
#include "single_window/portal/PCAPFOLIOCFD_MOD.h"
#include "single_window/portal/PMVASIGNACIONCFDI_MOD.h"
#include "single_window/portal/CfdiTaxes.h"
#include "single_window/portal/PortalIeps.h"
#include "single_window/portal/WVUCOMPLEMENTOCFDI2.h"
#include "single_window/portal/PBUSCANOMBREUO_MOD.h"
#include "single_window/portal/PortalDueDate.h"
#include "single_window/portal/WVUSELECCIONCFDI2.h"

#include "runtime/core/Date.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QJsonObject>
#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the portal tests: it owns one selection panel and the helpers that type, tick and
// read it as a clerk would. Each test starts from the demo data and fills or empties the tables it
// depends on itself, so the expected folios and counts hold only together with the rows written at
// the top of that test.
class Portal : public zeptest::ScreenTest {
protected:
    // The reset list names the IEPS detail before its head and both before the documents, the same
    // child-first order in which the tests below delete them. Keep that order when adding a table
    // that refers to another one.
    Portal()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.FFACTURASIEPSDET"_s, u"ZEP.FFACTURASIEPS"_s, u"ZEP.FFACTURAS1"_s,
                                      u"ZEP.FFACTURAS"_s, u"ZEP.FOLIOS"_s, u"ZEP.DIASDESCANSO"_s,
                                      u"ZEP.BCUOPERATIVAS"_s, u"CFD.CFDI"_s}},
                     {u"Default"_s, u"CFD"_s}) {}
    // The panel is unloaded and its pending events run before it is destroyed, and all of that
    // comes before the base class tears down what the panel works on. The null check covers the
    // tests that never call Open.
    void TearDown() override
    {
        if (panel && panel->isLoaded())
            panel->Unload();
        Pump();
        panel.reset();
        ScreenTest::TearDown();
    }
    // The panel for the demo supplier, as the capture panel opens it.
    void Open(short kind, short branch = 1)
    {
        // Assigning here destroys a panel left from an earlier Open, so a test that opens twice
        // first calls Unload and Pump itself.
        panel = std::make_unique<single_window::WVUSELECCIONCFDI2>();
        // The non-waiting entry lets QVObjDsp come back while the panel stays open; otherwise Open
        // could not return and the test could not drive the panel.
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short b = branch, u = 1, k = kind, company = 1;
        int supplier = 101;
        QString rfc = u"PAP900101AB1"_s, name = u"Papeleria Arcos"_s, user = u"CAPTURA"_s, branchName = u"CENTRAL"_s;
        panel->QVObjDsp(b, u, rfc, supplier, name, k, user, branchName, company);
        Pump();
    }
    // Types into a box and then leaves it with Tab, because the panel's checks and derived values
    // are looked at right after the box is left. Typing 0 into the term, for example, has already
    // put its message in the list when this returns.
    void Type(const QString& field, const QString& text)
    {
        zeptest::Type(panel.get(), field, text);
        // Tab goes to whichever widget has the focus, so the typing just before must have left the
        // focus in the box meant.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // leaves the box
        Pump();
    }
    void Click(const QString& tick)
    {
        auto* box = panel->findChild<QCheckBox*>(tick);
        // A fatal assertion in a helper leaves the helper only: the calling test goes on after a
        // tick box that was not found, with this failure recorded.
        ASSERT_NE(box, nullptr) << tick.toStdString();
        // The click lands 4 pixels from the left edge at half height, on the tick mark itself. The
        // centre of a box wider than its label can lie outside the area that reacts to a click.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        Pump();
    }
    // Gives the folios in the order of the model's rows, so a comparison with a list checks the
    // sorting as well as the selection.
    QStringList Listed() const
    {
        QStringList out;
        auto* m = panel->Model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->cellText(r, single_window::WVUSELECCIONCFDI2::ColFolio);
        return out;
    }
    // Stores one CFDI with fixed amounts (100 + 16 = 116) whose UUID is derived from the folio:
    // folio F-1 gets UUID-F-1, which other tests write by hand to refer to it. A cr of 0 means no
    // contra-recibo yet.
    void AddCfdi(const QString& folio, const QString& rfc, int kind, const QString& date, int cr = 0,
                 const QString& receiver = u"ZEP850101AA1"_s)
    {
        // The placeholders are filled in several passes, each taking the lowest numbers left:
        // folio and RFC first, then the kind, then date and receiver, then the contra-recibo. A
        // percent sign followed by a digit in an early value would therefore be taken for a
        // placeholder by a later pass.
        Exec({u"INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo, CFDiFolio, CFDiFecha, CFDiSubtotal, "
              "CFDiMontoImpuesto, CFDiMontoTotal, CFDiVersion, CFDiRfcReceptor, CFDiPolizaContraRecibo) VALUES "
              "('UUID-%1', '%2', %3, '%1', '%4', 100, 16, 116, '3.3', '%5', %6)"_s.arg(folio, rfc)
                  .arg(kind)
                  .arg(date, receiver)
                  .arg(cr)});
    }
    // Null until Open is called; the fixture owns it and TearDown destroys it.
    std::unique_ptr<single_window::WVUSELECCIONCFDI2> panel;
};

// The stored name has trailing blanks and must come back without them. The preset text proves the
// second half: for a unit without a row the call leaves the caller's variable as it was, rather
// than emptying it.
TEST_P(Portal, UnitNameIsReadOrKept)
{
    // Branch 7 is emptied first, so that the insert meets no earlier row and unit 4 is certain to
    // be missing.
    Exec({u"DELETE FROM ZEP.BCUOPERATIVAS WHERE SucCve = 7"_s,
          u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (7, 3, 'UNIDAD NORTE   ')"_s});
    QString name = u"sin cambio"_s;
    PBUSCANOMBREUO_MOD::Execute(7, 3, name);
    EXPECT_EQ(name, u"UNIDAD NORTE"_s);
    name = u"sin cambio"_s;
    PBUSCANOMBREUO_MOD::Execute(7, 4, name);
    EXPECT_EQ(name, u"sin cambio"_s);
}

// The stored row differs from the demo supplier in branch, unit, RFC and document type, and the
// lookup is given nothing but the UUID, so a hit shows that none of those narrow the search.
TEST_P(Portal, FiscalFolioFoundInAnyBranchUnitOrSupplier)
{
    const QString uuid = u"AAAA1111-2222-3333-4444-555566667777"_s;
    Exec({u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FFolioFiscal) "
          "VALUES (9, 8, 'OTRO900101AB1', 'X-1', 2, '%1')"_s.arg(uuid)});
    // Blanks around the UUID are ignored, one different last digit is a miss, and a text of blanks
    // alone finds nothing.
    struct Case { QString uuid; short found; } cases[] = {
        {uuid, 1},
        {u"  "_s + uuid + u" "_s, 1},
        {u"AAAA1111-2222-3333-4444-555566667778"_s, 0},
        {u"   "_s, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that is neither answer, so the call has to write the result for a miss
        // as well as for a hit.
        short found = 7;
        PBUSCAFOLIOFISCAL_MOD::Execute(c.uuid, found);
        EXPECT_EQ(found, c.found) << c.uuid.toStdString();
    }
}

// Every case counts from Thursday 17 December 2026. With three working days and the weekend
// listed, Friday 18 is the first, Monday 21 the second and Tuesday 22 the third; asking for a
// Friday then moves the 22nd on to the 25th. The term is applied first and the Friday afterwards,
// which the negative term shows: back to Wednesday 16, then on to Friday 18.
TEST_P(Portal, DueDateOutcomes)
{
    const auto day = [](int y, int m, int d) { return qv::Date::fromYmd(y, m, d); };
    const qv::Date thu = day(2026, 12, 17);
    // The weekend is skipped in the working-day cases that list it in the rest-day table; the
    // calendar-day case lists it too and still falls due on Sunday 20, as the table plays no part
    // there.
    const QStringList weekend = {u"2026-12-19"_s, u"2026-12-20"_s};
    struct Case {
        const char* what;
        int term;
        bool working, friday;
        QStringList listed;
        qv::Date due;
        // Expected to be true only when the Friday itself is a listed day and the date goes one
        // week on. Skipping rest days while counting the term, or moving to a Friday, does not set
        // it.
        bool moved;
    } cases[] = {
        {"calendar days, even onto a listed Sunday", 3, false, false, weekend, day(2026, 12, 20), false},
        {"working days pass the weekend", 3, true, false, weekend, day(2026, 12, 22), false},
        {"a listed weekday is passed like the weekend", 3, true, false, weekend + QStringList{u"2026-12-21"_s},
         day(2026, 12, 23), false},
        {"working days then the Friday of that week", 3, true, true, weekend, day(2026, 12, 25), false},
        {"a listed Friday moves one week", 3, true, true, weekend + QStringList{u"2026-12-25"_s}, day(2027, 1, 1),
         true},
        {"the later Friday is not looked up again", 3, true, true,
         weekend + QStringList{u"2026-12-25"_s, u"2027-01-01"_s}, day(2027, 1, 1), true},
        {"a Saturday goes to the next Friday", 2, false, true, {}, day(2026, 12, 25), false},
        {"a zero term stays on the day", 0, true, false, weekend, thu, false},
        {"a negative term moves before the Friday", -1, true, true, {}, day(2026, 12, 18), false},
    };
    for (const Case& c : cases) {
        // The rest days belong to one case only: without this the days listed by an earlier case
        // would lengthen the terms of the later ones.
        Exec({u"DELETE FROM ZEP.DIASDESCANSO"_s});
        // The days are added through the program's own procedure, and a failure stops the test,
        // because a due date worked out on an incomplete calendar would tell nothing.
        for (const QString& d : c.listed)
            ASSERT_EQ(PAGREGAFECHADESCANSO_MOD::Execute(qv::Date::fromQDate(QDate::fromString(d, Qt::ISODate))).status, 0);
        const single_window::PortalDueDate r = single_window::ComputePortalDueDate(thu, c.term, c.working, c.friday);
        EXPECT_EQ(r.due.toQDate(), c.due.toQDate()) << c.what;
        EXPECT_EQ(r.movedOffHoliday, c.moved) << c.what;
    }
}

// What a refresh lists: the supplier's kind-4 documents without contra-recibo
// in the period (an issuer differing in its first character included); with
// "Activar..." also kinds 1 and 2 and those received by the supplier or an
// added RFC.
TEST_P(Portal, TheListingFollowsTheSupplierThePeriodAndTheTick)
{
    // Clears the dated demo documents, so the lists below consist of nothing but the rows added
    // here.
    Exec({u"DELETE FROM CFD.CFDI WHERE CFDiFecha IS NOT NULL"_s});
    AddCfdi(u"F-1"_s, u"PAP900101AB1"_s, 4, u"2026-12-01 00:00:00"_s);
    // The time of 23:59 also checks that the final day counts to its end, although only a date is
    // typed; F-4, at midnight of the next day, is already outside.
    AddCfdi(u"F-2"_s, u"XAP900101AB1"_s, 4, u"2026-12-31 23:59:00"_s);   // first character apart
    AddCfdi(u"F-3"_s, u"PAP900101AB1"_s, 4, u"2026-12-05 10:00:00"_s, 77);   // has a contra-recibo
    AddCfdi(u"F-4"_s, u"PAP900101AB1"_s, 4, u"2027-01-01 00:00:00"_s);   // after the period
    AddCfdi(u"F-5"_s, u"PAP900101AB1"_s, 1, u"2026-12-06 00:00:00"_s);   // kind 1
    AddCfdi(u"F-6"_s, u"OTR900101AB1"_s, 2, u"2026-12-07 00:00:00"_s, 0, u" pap900101ab1 "_s);   // to the supplier
    AddCfdi(u"F-7"_s, u"OTR900101AB1"_s, 4, u"2026-12-08 00:00:00"_s, 0, u"ADD900101AB1"_s);   // to an added RFC
    AddCfdi(u"F-8"_s, u"OTR900101AB1"_s, 4, u"2026-12-09 00:00:00"_s);   // someone else's

    Open(1);
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    EXPECT_TRUE(Listed().isEmpty());   // no period yet
    Type(u"edtQVVFechainicial"_s, u"01/12/2026"_s);
    Type(u"edtQVVFechafinal"_s, u"31/12/2026"_s);
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    // F-3 drops out for its contra-recibo, F-4 for its date, F-5 for its kind, and F-6 to F-8
    // because another RFC issued them. F-2 stays although its issuer begins with another letter.
    EXPECT_EQ(Listed(), (QStringList{u"F-1"_s, u"F-2"_s}));
    EXPECT_EQ(panel->Model()->cellText(0, single_window::WVUSELECCIONCFDI2::ColFecha), "01/12/2026 00:00");
    EXPECT_EQ(panel->Model()->cellText(0, single_window::WVUSELECCIONCFDI2::ColTotal), "116.00");
    Click(u"chkQVVNotacargo"_s);
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    // The rows come grouped by issuer RFC, OTR before PAP before XAP, which is why F-6 stands
    // first. F-6 is matched through its receiver, stored in small letters with blanks around it.
    // The tick does not bring back F-3, which still has its contra-recibo, and F-7 needs an added
    // RFC.
    EXPECT_EQ(Listed(), (QStringList{u"F-6"_s, u"F-1"_s, u"F-5"_s, u"F-2"_s}));
    panel->Unload();
    Pump();

    Open(2);   // an order of service takes added RFCs
    Type(u"edtQVVFechainicial"_s, u"01/12/2026"_s);
    Type(u"edtQVVFechafinal"_s, u"31/12/2026"_s);
    // Typed in small letters while the stored receiver of F-7 is in capitals, so the comparison
    // has to ignore the case.
    Type(u"edtQVVRfc3"_s, u"add900101ab1"_s);
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    EXPECT_EQ(Listed(), (QStringList{u"F-1"_s, u"F-2"_s}));   // not issued by it
    Click(u"chkQVVNotacargo"_s);
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    // F-7 joins now because the added RFC is its receiver and the tick is on; without the tick the
    // same RFC changed nothing. F-8 was issued by the same outsider but received by neither RFC,
    // and stays out.
    EXPECT_EQ(Listed(), (QStringList{u"F-6"_s, u"F-7"_s, u"F-1"_s, u"F-5"_s, u"F-2"_s}));
}

// Ticking a document already captured is refused; "Confirmar" waits for the
// term, the area and the period; the term and the ticks give the due date.
TEST_P(Portal, TickingTermAreaAndDueDate)
{
    Exec({u"DELETE FROM CFD.CFDI WHERE CFDiFecha IS NOT NULL"_s});
    AddCfdi(u"F-1"_s, u"PAP900101AB1"_s, 4, u"2026-12-01 00:00:00"_s);
    // The UUID of F-1 is already on a document with another number in branch 2. The refusal of the
    // tick below therefore rests on the UUID and not on the folio or the branch of the panel.
    Exec({u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FFolioFiscal) "
          "VALUES (2, 1, 'PAP900101AB1', 'Z-1', 1, 'UUID-F-1')"_s});
    AddCfdi(u"F-2"_s, u"PAP900101AB1"_s, 4, u"2026-12-02 00:00:00"_s);
    Open(1);
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVTxttipomov"_s)->text(), "Factura");
    // Entry kind 1 keeps the box for an added RFC hidden; the listing test fills such a box after
    // opening the panel as kind 2.
    EXPECT_FALSE(panel->findChild<QWidget*>(u"edtQVVRfc1"_s)->isVisible());
    Type(u"edtQVVFechainicial"_s, u"01/12/2026"_s);
    EXPECT_FALSE(panel->Button(u"Btn_enter"_s)->isEnabled());
    Type(u"edtQVVFechafinal"_s, u"31/12/2026"_s);
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    ASSERT_EQ(Listed(), (QStringList{u"F-1"_s, u"F-2"_s}));
    auto* m = panel->Model();
    // The refused tick must also be taken back: the message alone would leave the row selected for
    // the confirmation.
    zeptest::ClickTick(panel->Grid(), m->index(0, single_window::WVUSELECCIONCFDI2::ColSel));
    Pump();
    EXPECT_EQ(messages, QStringList{u"Este Documento Ya Tiene Contra Recibo"_s});
    EXPECT_FALSE(m->ticked(0, single_window::WVUSELECCIONCFDI2::ColSel));
    messages.clear();
    zeptest::ClickTick(panel->Grid(), m->index(1, single_window::WVUSELECCIONCFDI2::ColSel));
    Pump();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(m->ticked(1, single_window::WVUSELECCIONCFDI2::ColSel));

    // Zero counts as no term at all, so leaving the box with it brings the message for a missing
    // value.
    Type(u"edtQVVDiasplazo"_s, u"0"_s);
    EXPECT_EQ(messages, QStringList{u"Los Dias de Plazo son un Dato Obligatorio ..."_s});
    messages.clear();
    // An area that does not exist gets the message for a missing one, and the box falls back to 0
    // so that the wrong number cannot stay behind. Area 10 is in the demo data and fills in its
    // name.
    Type(u"edtQVVAreares"_s, u"999"_s);
    EXPECT_EQ(messages, QStringList{u"El Area Responsable es un Dato Obligatorio ... "_s});
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVAreares"_s)->text(), "0");
    messages.clear();
    Type(u"edtQVVAreares"_s, u"10"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_FALSE(zeptest::LineEdit(panel.get(), u"edtQVVAreanom"_s)->text().trimmed().isEmpty());

    // The due date: the presentation date (the server's day) plus the term.
    Exec({u"DELETE FROM ZEP.DIASDESCANSO"_s});
    Type(u"edtQVVDiasplazo"_s, u"3"_s);
    // The day is read back from the panel instead of from the test's own clock, so the expected
    // due dates follow from the date the panel really used.
    const QDate presented =
        QDate::fromString(zeptest::LineEdit(panel.get(), u"edtQVVFechapresenta"_s)->text(), u"dd/MM/yyyy"_s);
    ASSERT_TRUE(presented.isValid());
    // Neither tick is on, so the three days are plain calendar days.
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFvencimiento"_s)->text(),
              presented.addDays(3).toString(u"dd/MM/yyyy"_s));
    Click(u"chkQVVVenceviernes"_s);
    const QDate due = presented.addDays(3);
    // Days to add to reach the Friday, indexed by the day of the week with Monday as 1 and Sunday
    // as 7; index 0 is not a day of a valid date. A Tuesday takes 3, a Friday 0 and a Saturday 6,
    // on to the Friday of the next week.
    static constexpr int kToFriday[8] = {0, 4, 3, 2, 1, 0, 6, 5};
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFvencimiento"_s)->text(),
              due.addDays(kToFriday[due.dayOfWeek()]).toString(u"dd/MM/yyyy"_s));
    // Term, area and both dates are filled by now and the button is still off: it is reconsidered
    // when the start of the period is left, not when the last missing value arrives. Retyping the
    // same date is enough, and the tests that confirm rely on this.
    EXPECT_FALSE(panel->Button(u"Btn_enter"_s)->isEnabled());
    Type(u"edtQVVFechainicial"_s, u"01/12/2026"_s);   // the period's start enables it
    EXPECT_TRUE(panel->Button(u"Btn_enter"_s)->isEnabled());
}

// Outside the central branch the working-days, Friday and deposit ticks are off.
TEST_P(Portal, OtherBranchesCannotUseTheTicks)
{
    // The second argument opens the panel as branch 2; the same ticks are then looked at again as
    // branch 1.
    Open(1, 2);
    for (const QString& tick : {u"chkQVVHabilnat"_s, u"chkQVVVenceviernes"_s, u"chkQVVFgarantia"_s})
        EXPECT_FALSE(panel->findChild<QCheckBox*>(tick)->isEnabled()) << tick.toStdString();
    // The first panel has to be closed and its events handled before the second Open replaces the
    // object.
    panel->Unload();
    Pump();
    Open(1, 1);
    EXPECT_TRUE(panel->findChild<QCheckBox*>(u"chkQVVHabilnat"_s)->isEnabled());
    EXPECT_FALSE(zeptest::LineEdit(panel.get(), u"edtQVVDepositoreintegro"_s)->isEnabled());
    // In the central branch the deposit box itself is closed until its tick is set, so two
    // conditions open it: the branch and the tick.
    Click(u"chkQVVFgarantia"_s);
    EXPECT_TRUE(zeptest::LineEdit(panel.get(), u"edtQVVDepositoreintegro"_s)->isEnabled());
}

// The number a captured folio takes: the folio while free, then the next
// prefix of its series; none left or longer than 20 characters is refused.
TEST_P(Portal, DocumentNumberOfACapturedFolio)
{
    // Build the numbers a folio can take in the order they are given out: A_ to Z_, then AA_ to
    // ZA_, then the same letters followed by B and by C. With the bare folio that makes 1 + 26 * 4
    // = 105 numbers, after which there is none left.
    QStringList ones, twos;
    for (char c = 'A'; c <= 'Z'; ++c) {
        ones << QString(QChar(c)) + u"_123"_s;
        twos << QString(QChar(c)) + u"A_123"_s;
    }
    QStringList all = QStringList{u"123"_s} + ones + twos;
    for (const char* series : {"B", "C"})
        for (char c = 'A'; c <= 'Z'; ++c)
            all << QString(QChar(c)) + QString::fromLatin1(series) + u"_123"_s;
    // A one-letter prefix adds two characters, so the 18-character folio becomes a number of
    // exactly 20 and is accepted, while the 19-character one would need 21 and is refused.
    const QString f18 = u"ABCDEFGHIJ12345678"_s, f19 = f18 + u"9"_s;
    // A free folio leaves the number empty and used at 0, so the caller keeps its own folio. The
    // lookup ignores the case, but the new number keeps the spelling it was given: stored F15 and
    // asked f15 give A_f15. A longer number also takes up a prefix: with A_123 stored, folio 12
    // goes on to B_12.
    struct Case {
        QStringList stored;
        QString folio;
        short used;
        QString number;
        bool refused;
    } cases[] = {
        {{}, u" 123 "_s, 0, {}, false},
        {{u"123"_s}, u"123"_s, 1, u"A_123"_s, false},
        {{u"123"_s, u"A_123"_s, u"B_123"_s}, u"123"_s, 1, u"C_123"_s, false},
        {QStringList{u"123"_s} + ones, u"123"_s, 1, u"AA_123"_s, false},
        {QStringList{u"123"_s} + ones + twos, u"123"_s, 1, u"AB_123"_s, false},
        {all, u"123"_s, 1, {}, true},
        {{u"F15"_s}, u"f15"_s, 1, u"A_f15"_s, false},
        {{u"12"_s, u"A_123"_s}, u"12"_s, 1, u"B_12"_s, false},
        {{f18}, f18, 1, u"A_"_s + f18, false},
        {{f19}, f19, 1, {}, true},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty table plus three decoys that carry the very folio asked
        // for, under another document type, another branch and another supplier. The first case
        // has no other rows, so any decoy that counted would turn its used from 0 to 1.
        QStringList sql{u"DELETE FROM ZEP.FFACTURAS1"_s,
                        // the same number of another type, branch, unit or supplier counts for nothing
                        u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc) VALUES "
                        "(1, 1, 'PAP900101AB1', '%1', 2)"_s.arg(qv::Trim(c.folio)),
                        u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc) VALUES "
                        "(2, 1, 'PAP900101AB1', '%1', 1)"_s.arg(qv::Trim(c.folio)),
                        u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc) VALUES "
                        "(1, 1, 'OTR900101AB1', '%1', 1)"_s.arg(qv::Trim(c.folio))};
        for (const QString& n : c.stored)
            sql << u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc) VALUES "
                   "(1, 1, 'PAP900101AB1', '%1', 1)"_s.arg(n);
        Exec(sql);
        // Neither 0 nor 1, so the call has to set it in every case, the refused ones included.
        short used = 9;
        QString number;
        // The RFC goes in with small letters while the rows hold capitals. The text returned is
        // empty unless the folio is refused, and a refusal still reports the folio as used.
        const QString refusal = PBUSCAFOLIODUPLI_MOD::Execute(1, 1, u"pap900101ab1"_s, c.folio, 1, used, number);
        EXPECT_EQ(used, c.used) << c.folio.toStdString() << " " << c.stored.size();
        EXPECT_EQ(number, c.number) << c.folio.toStdString() << " " << c.stored.size();
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << refusal.toStdString();
    }
}

// A document whose amounts add up: 1000 + 160 + 50 + 10 - 10.67 - 10 = 1199.33. Only the UUID, the
// number and the branch vary, as these decide whether a capture is new, a repeat or refused; a
// change to any amount has to keep the sum and the checks of the stored columns in step.
PCAPFOLIOCFD_MOD::Document Sample(const QString& uuid, const QString& number, short branch = 1)
{
    PCAPFOLIOCFD_MOD::Document d;
    d.branch = branch;
    d.unit = 1;
    d.rfc = u"PAP900101AB1"_s;
    d.uuid = uuid;
    d.number = number;
    d.concepto = u"PAPEL"_s;
    d.type = 1;
    d.area = 10;
    d.subtotal = qv::Currency::fromText(u"1000"_s);
    d.vat = qv::Currency::fromText(u"160"_s);
    d.total = qv::Currency::fromText(u"1199.33"_s);
    d.tua = qv::Currency::fromText(u"50"_s);
    d.yr = qv::Currency::fromText(u"10"_s);
    d.retainedVat = qv::Currency::fromText(u"10.67"_s);
    d.retainedIsr = qv::Currency::fromText(u"10"_s);
    d.vatRate = qv::Currency::fromText(u"0.16"_s);
    d.user = u"CAPTURA"_s;
    d.company = 1;
    return d;
}

// A captured CFDI: its row selected and pending; a re-capture keeps the
// contra-recibo; a number or a CFDI recorded for another document is refused
// with the document named, whatever the letter case or blanks of the UUID.
TEST_P(Portal, CapturedDocumentIsRecordedOnceAndRefusedWhenTaken)
{
    // Checks both edges of the range: branches 20 and 39 give type 4, while their neighbours 19
    // and 40 give 0.
    for (auto [branch, type] : {std::pair{19, 0}, std::pair{20, 4}, std::pair{39, 4}, std::pair{40, 0}})
        EXPECT_EQ(PCAPFOLIOCFD_MOD::ContraReciboType(short(branch)), type) << branch;
    Exec({u"DELETE FROM ZEP.FFACTURASIEPSDET"_s, u"DELETE FROM ZEP.FFACTURASIEPS"_s, u"DELETE FROM ZEP.FFACTURAS1"_s});

    EXPECT_EQ(PCAPFOLIOCFD_MOD::Execute(Sample(u"U-1"_s, u"B-1"_s)), QString());
    const QString row = u"SELECT %1 FROM ZEP.FFACTURAS1 WHERE FactNumero = 'B-1' AND Fatipodoc = 1"_s;
    // The TUA and the YR are stored as one sum: 50 + 10 = 60.
    EXPECT_EQ(Peek(row.arg(u"FTUA"_s)).toDouble(), 60.0);
    EXPECT_EQ(Peek(row.arg(u"Fstatus"_s)).trimmed(), "C");
    EXPECT_EQ(Peek(row.arg(u"Fselect"_s)).trimmed(), "S");
    EXPECT_EQ(Peek(row.arg(u"FactCR"_s)).toInt(), 0);
    // The capture also creates the supplier's own row for this branch and unit, and just one.
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS WHERE SucCve = 1 AND UopCve = 1 AND FProvrfc = 'PAP900101AB1'"_s),
              "1");

    // Gives the document a contra-recibo by hand, to see that the capture after it overwrites the
    // concept but not this number.
    Exec({u"UPDATE ZEP.FFACTURAS1 SET FactCR = 7 WHERE FactNumero = 'B-1'"_s});
    // The same UUID in small letters with a blank behind it: it must be taken for the same
    // document and update it, not be refused as another CFDI.
    PCAPFOLIOCFD_MOD::Document again = Sample(u"u-1 "_s, u"B-1"_s);
    again.concepto = u"OTRO"_s;
    EXPECT_EQ(PCAPFOLIOCFD_MOD::Execute(again), QString());
    EXPECT_EQ(Peek(row.arg(u"FactConcep"_s)).trimmed(), "OTRO");
    EXPECT_EQ(Peek(row.arg(u"FactCR"_s)).toInt(), 7);

    // Recorded elsewhere: told which document holds it, the stored row untouched.
    EXPECT_EQ(PCAPFOLIOCFD_MOD::Execute(Sample(u"U-2"_s, u"B-1"_s)),
              u"El documento B-1 del proveedor ya fue capturado en otra sesión con otro C.F.D.I.; no se capturó."_s);
    // Three ways of being another document for the same CFDI: another number, another number with
    // the UUID spelled differently, and the same number in another branch. The message repeats the
    // UUID as the caller wrote it, without its blanks, and names the number already stored.
    struct Elsewhere { QString uuid, number; short branch; } elsewhere[] = {
        {u"U-1"_s, u"A_B-1"_s, 1}, {u"u-1"_s, u"B-9"_s, 1}, {u" U-1"_s, u"B-1"_s, 2},
    };
    for (const Elsewhere& e : elsewhere)
        EXPECT_EQ(PCAPFOLIOCFD_MOD::Execute(Sample(e.uuid, e.number, e.branch)),
                  u"El C.F.D.I. %1 ya fue capturado como el documento B-1; no se capturó de nuevo."_s.arg(e.uuid.trimmed()))
            << e.uuid.toStdString() << " " << e.number.toStdString();
    // The stored spelling is that of the accepted second capture. A refused attempt that had
    // written anyway would show here or in the count of rows.
    EXPECT_EQ(Peek(row.arg(u"FFolioFiscal"_s)).trimmed(), "u-1");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'PAP900101AB1'"_s), "1");
}

// The database itself holds a UUID on one document (blanks and letter case
// aside), whoever writes it; documents without one do not collide.
TEST_P(Portal, TheDatabaseKeepsACfdiOnOneDocument)
{
    Exec({u"DELETE FROM ZEP.FFACTURASIEPSDET"_s, u"DELETE FROM ZEP.FFACTURASIEPS"_s, u"DELETE FROM ZEP.FFACTURAS1"_s,
          u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FFolioFiscal) VALUES "
          "(1, 1, 'PAP900101AB1', 'D-0', 1, 'ABC-1')"_s});
    // The texts are SQL literals with their own quotes, so that a real NULL can be tried beside
    // the empty and blank strings. Six of the nine are accepted.
    struct Case { const char* uuid; bool taken; } cases[] = {
        {"NULL", false}, {"NULL", false}, {"' '", false}, {"'   '", false}, {"''", false},
        {"'ABC-1'", true}, {"'abc-1'", true}, {"' ABC-1  '", true}, {"'ABC-2'", false},
    };
    // The rows are written over a separate connection with plain SQL, so the refusal has to come
    // from the database and not from the capture procedure.
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    int n = 0;
    // Every row gets a number of its own, D-1 to D-9, which leaves the UUID as the only thing that
    // can collide.
    for (const Case& c : cases) {
        const QString sql = u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FFolioFiscal) "
                            "VALUES (2, 1, 'PAP900101AB1', 'D-%1', 1, %2)"_s.arg(++n).arg(QLatin1String(c.uuid));
        // The first run only finds out whether the insert is accepted. The rollback clears the
        // failed transaction, which PostgreSQL needs before it takes further statements, and the
        // accepted rows are then inserted a second time and committed.
        EXPECT_EQ(other->exec(sql) != 0, c.taken) << c.uuid;
        other->rollback();
        if (!c.taken)
            EXPECT_EQ(other->exec(sql), 0) << c.uuid << ": " << other->error().message.toStdString();
        ASSERT_EQ(other->commit(), 0);
    }
    // The first document plus the six accepted cases; the three spellings of ABC-1 left nothing.
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1"_s), "7");
}

// Another program writing the same CFDI at the same moment: this capture
// waits for it and then is told what the other program did. Its CFDI
// committed on another document: refused, naming that document; rolled back:
// recorded here. On SQLite a wait the user gives up says the database was
// busy, and nothing is recorded.
TEST_P(Portal, ACaptureWaitsForAnotherProgramsWriteAndIsToldWhatItDid)
{
    const bool sqlite = GetParam() == zeptest::Engine::Sqlite;
    struct Case { const char* name; bool commit; bool giveUp; QString told; int here; } cases[] = {
        {"committed", true, false, u"El C.F.D.I. U-7 ya fue capturado como el documento X-7; no se capturó de nuevo."_s, 0},
        {"rolled back", false, false, {}, 1},
        {"given up", true, true,
         u"La base de datos está ocupada por otra sesión; el C.F.D.I. U-7 no se capturó, intente de nuevo."_s, 0},
    };
    for (const Case& c : cases) {
        if (c.giveUp && !sqlite)
            continue;   // the server's writes wait for the other session without giving up
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.FFACTURAS1"_s, u"DELETE FROM ZEP.FFACTURAS"_s,
              u"INSERT INTO ZEP.FFACTURAS (SucCve, UopCve, FProvrfc) VALUES (1, 1, 'PAP900101AB1')"_s});
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        // On SQLite the immediate transaction takes the write lock at once and so holds up every
        // other writer. On the server it is the uncommitted row below that the capture runs into.
        ASSERT_EQ(other->exec(sqlite ? u"BEGIN IMMEDIATE"_s : u"BEGIN"_s), 0);
        // Unit and number differ from the document captured below, so the UUID U-7 is all the two
        // have in common.
        ASSERT_EQ(other->exec(u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, "
                              "FFolioFiscal) VALUES (1, 2, 'PAP900101AB1', 'X-7', 1, 'U-7')"_s),
                  0)
            << other->error().message.toStdString();
        // Works on the other connection and is called from exactly one place per case: the wait
        // hook on SQLite, the watching thread on the server, or after the capture when the wait is
        // given up.
        const auto letGo = [&] { return c.commit ? other->commit() : other->rollback(); };
        // Let go once this program waits: at its first wait between tries
        // (SQLite), or when its statement waits for the other's row (server).
        int waits = 0;
        // The hook's answer decides whether the capture tries again; false gives up. Only its
        // first call releases the other program, since a second commit or rollback would find no
        // transaction. The earlier hook is kept to be put back.
        const qv::data::LockWaitHook previous = qv::data::SetLockWaitHook([&](int, const QString&) {
            if (++waits == 1 && !c.giveUp)
                letGo();
            return !c.giveUp;
        });
        std::thread waiter;
        // On the server: whether the capture was seen waiting for the other
        // session's row before that let go (a capture that never waits ends
        // the watch at once).
        std::atomic<bool> waited = false, captured = false;
        // On the server the capture blocks this thread inside its statement, so another thread has
        // to watch for the wait and release the row.
        if (!sqlite)
            waiter = std::thread([&] {
                // The watch ends when a blocked session is seen, when the capture is over, or
                // after 30 seconds. Whichever comes first, the other program lets go afterwards,
                // so the capture cannot stay blocked for good.
                const QDeadlineTimer deadline(30000);
                while (!(waited = Peek(u"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                       "AND wait_event_type = 'Lock'"_s) != "0")
                       && !captured && !deadline.hasExpired())
                    QThread::msleep(5);
                letGo();
            });
        const QString told = PCAPFOLIOCFD_MOD::Execute(Sample(u"U-7"_s, u"B-7"_s));
        // Set before the join: if the capture never waited, this is what ends the loop of the
        // watching thread without its full 30 seconds.
        captured = true;
        if (waiter.joinable())
            waiter.join();
        // The hook refers to variables of this round of the loop and must be gone before they are.
        qv::data::SetLockWaitHook(previous);
        // After a give-up the other program still has its transaction open; it commits now, so X-7
        // is on record although this capture was abandoned.
        if (c.giveUp)
            letGo();
        EXPECT_EQ(told, c.told);
        if (sqlite)
            EXPECT_GE(waits, 1);
        else
            EXPECT_TRUE(waited) << "the capture went on without waiting for the other session";
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactNumero = 'B-7'"_s).toInt(), c.here);
        // One document holds U-7 in each of the three cases: X-7 where the other program
        // committed, B-7 where it rolled back.
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FFolioFiscal = 'U-7'"_s),
                  c.commit || c.here ? "1" : "0");
    }
}

// Four programs record the same 200 CFDIs at once, as their own documents,
// as one number in four units, and as one same document: every CFDI ends on
// one document, and every program is told the truth about its own.
TEST_P(Portal, ProgramsCapturingTheSameCfdisAtOnceRecordEachOnOneDocument)
{
    constexpr int Programs = 4, Cfdis = 200;
    Exec({u"DELETE FROM ZEP.FFACTURASIEPSDET"_s, u"DELETE FROM ZEP.FFACTURASIEPS"_s, u"DELETE FROM ZEP.FFACTURAS1"_s});
    const bool sqlite = GetParam() == zeptest::Engine::Sqlite;
    // Each worker process is told the engine, where its database is, its own number from 0 to 3
    // and how many CFDIs to record.
    std::vector<QStringList> args;
    for (int p = 0; p < Programs; ++p)
        args.push_back({sqlite ? u"sqlite"_s : u"pg"_s, sqlite ? settings.sqlitePath : settings.connInfo,
                        QString::number(p), QString::number(Cfdis)});
    // On the server the programs meet at every CFDI: each waits at its gate
    // (an advisory lock held here) until all of them do.
    std::unique_ptr<qv::data::DriverConnection> gate;
    if (!sqlite) {
        gate = OtherProgram();
        ASSERT_TRUE(gate);
        // Takes one lock per CFDI, with keys 914000 to 914199, before the workers are started, so
        // none of them can pass its first gate early.
        ASSERT_EQ(gate->exec(u"SELECT pg_advisory_lock(g) FROM generate_series(914000, %1) g"_s.arg(914000 + Cfdis - 1)),
                  0);
    }
    // Starting is done in two steps: all the workers must report that they are ready before any
    // gets the signal to go.
    zeptest::Programs programs(u"portal_worker"_s, args);
    ASSERT_TRUE(programs.Ready()) << programs.Problem().toStdString();
    programs.Go();
    // Opens the gates one at a time, CFDI 0 first. Without a gate, on SQLite, the loop does not
    // run and the workers meet as they happen to.
    for (int k = 0; gate && k < Cfdis; ++k) {
        const QDeadlineTimer deadline(30000);
        for (;;) {
            // Counts the requests still waiting for this key. PostgreSQL shows the low half of a
            // 64-bit advisory key in objid, which for these small numbers is the key itself. The
            // gate opens only when all four are waiting, so they go for the same CFDI together.
            auto waiting = gate->prepare(u"SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted "
                                         "AND objid = %1"_s.arg(914000 + k));
            ASSERT_TRUE(waiting && waiting->execute({}) == 0) << gate->error().message.toStdString();
            if (waiting->int64(0) >= Programs)
                break;
            // The 30 seconds count anew for each CFDI, so a worker that has died is reported with
            // the number at which it was missed.
            ASSERT_FALSE(deadline.hasExpired()) << "CFDI " << k << ": " << programs.Problem().toStdString();
            QThread::msleep(1);
        }
        ASSERT_EQ(gate->exec(u"SELECT pg_advisory_unlock(%1)"_s.arg(914000 + k)), 0);
    }
    ASSERT_TRUE(programs.Finish()) << programs.Problem().toStdString();
    // Had the workers run one after the other, every check below could pass without a single
    // conflict, so their overlap is checked too.
    EXPECT_TRUE(programs.Overlapped()) << programs.Problem().toStdString();

    // Where each CFDI was recorded.
    std::map<int, std::pair<short, QString>> recorded;   // k -> unit, number
    std::map<int, int> rows;
    {
        auto c = OtherProgram();
        ASSERT_TRUE(c);
        auto st = c->prepare(u"SELECT FFolioFiscal, UopCve, FactNumero FROM ZEP.FFACTURAS1 WHERE FProvrfc = "
                             "'PAP900101AB1' AND FFolioFiscal LIKE 'UUID-C-%'"_s);
        ASSERT_TRUE(st) << c->error().message.toStdString();
        int len = 0;
        // The first row comes with execute and the following ones with next, each returning 0
        // while there is a row to read.
        for (int r = st->execute({}); r == 0; r = st->next()) {
            // Skips the seven characters of UUID-C- to get the number back: UUID-C-42 gives 42.
            const int k = QString::fromUtf8(st->text(0, &len)).trimmed().mid(7).toInt();
            const char* number = st->text(2, &len);
            recorded[k] = {short(st->int64(1)), QString::fromUtf8(number, len).trimmed()};
            ++rows[k];
        }
    }
    int wrong = 0;
    for (int k = 0; k < Cfdis; ++k) {
        SCOPED_TRACE(k);
        // A CFDI that no one recorded is caught here as well: reading a missing key of the map
        // yields a count of 0.
        ASSERT_EQ(rows[k], 1) << "CFDI UUID-C-" << k << " on " << rows[k] << " documents";
        const auto& [unit, number] = recorded[k];
        int toldOk = 0;
        for (int p = 0; p < Programs; ++p) {
            ASSERT_EQ(programs.Operations(p).size(), size_t(Cfdis)) << programs.Problem().toStdString();
            const QStringList& gave = programs.Operations(p)[size_t(k)].gave;
            ASSERT_GE(gave.size(), 2);
            EXPECT_EQ(gave[0].toInt(), k);
            // The remainder of k by 3 picks the kind of conflict, and these lines must agree with
            // what the workers do. For 0 each program has its own number in unit 1, for 1 the same
            // number in a unit of its own, for 2 one and the same document. Program 2 with k = 4
            // thus used number N-4 in unit 3.
            const short myUnit = short(k % 3 == 1 ? p + 1 : 1);
            const QString myNumber = k % 3 == 0 ? u"P%1-%2"_s.arg(p).arg(k) : k % 3 == 1 ? u"N-%1"_s.arg(k) : u"S-%1"_s.arg(k);
            // A program whose document is the one on record must have been told ok; any other must
            // have been refused with the number that holds the CFDI.
            const bool mine = myUnit == unit && myNumber == number;
            const QStringList truth = mine ? QStringList{u"ok"_s} : QStringList{u"cfdi"_s, number};
            // All wrong answers are counted, but only the first ten are written out, so a general
            // failure does not produce hundreds of lines.
            if (gave.mid(1) != truth && ++wrong <= 10)
                ADD_FAILURE() << "program " << p << " told " << gave.join(u' ').toStdString() << ", recorded on unit "
                              << unit << " number " << number.toStdString();
            toldOk += gave[1] == u"ok"_s;
        }
        // With one shared document all four are told ok, because capturing the same document again
        // is an update. In the other two kinds exactly one program succeeds.
        EXPECT_EQ(toldOk, k % 3 == 2 ? Programs : 1);
    }
    EXPECT_EQ(wrong, 0);
}

TEST_P(Portal, IepsLinesAndTheirTotal)
{
    const single_window::InvoiceKey key{1, 1, u"PAP900101AB1"_s, u"B-9"_s, 1};
    const auto money = [](const char* v) { return qv::Currency::fromText(QString::fromLatin1(v)); };
    // Starts at 5 to show that a document without lines sets the total to 0 and does not leave the
    // caller's value.
    qv::Currency total = money("5");
    EXPECT_EQ(PIEPSTOTAL_MOD::Execute(key, total), 0);
    EXPECT_EQ(total, money("0"));
    EXPECT_EQ(PGUARDA_IEPS_MOD::Execute(key, money("8"), money("80"), 1), 0);
    const QString count = u"SELECT VUIepsLinea FROM ZEP.FFACTURASIEPS WHERE VUIepsFactNumero = 'B-9'"_s;
    EXPECT_EQ(Peek(count).toInt(), 1);
    EXPECT_EQ(PGUARDA_IEPS_MOD::Execute(key, money("6"), money("60"), 2), 0);
    EXPECT_EQ(PGUARDA_IEPS_MOD::Execute(key, money("3"), money("30"), 3), 0);
    EXPECT_EQ(PGUARDA_IEPS_MOD::Execute(key, money("8"), money("8"), 1), 0);   // replaces line 1
    EXPECT_EQ(PGUARDA_IEPS_MOD::Execute(key, money("6"), money("6"), 2), 0);
    EXPECT_EQ(Peek(count).toInt(), 2);
    // The document type is part of the key, so these 500 belong to another document and must not
    // appear in the total.
    EXPECT_EQ(PGUARDA_IEPS_MOD::Execute({1, 1, u"PAP900101AB1"_s, u"B-9"_s, 2}, money("8"), money("500"), 1),
              0);   // other type
    EXPECT_EQ(PIEPSTOTAL_MOD::Execute(key, total), 0);
    EXPECT_EQ(total, money("44"));
}

// Numbering the captured documents: the unit's counter shared with the
// documents typed by hand, the portal told with one Poliza per UUID, a
// failed call naming the UUIDs while the numbers stay.
TEST_P(Portal, NumberingTellsThePortalOrSaysWhatItMissed)
{
    Exec({u"DELETE FROM ZEP.FFACTURASIEPSDET"_s, u"DELETE FROM ZEP.FFACTURASIEPS"_s, u"DELETE FROM ZEP.FFACTURAS1"_s,
          u"DELETE FROM ZEP.FOLIOS"_s});
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    const qv::Date presented = qv::Date::fromYmd(2026, 12, 18);
    const short year = short(qv::clock::Today().year());
    // With nothing to number the answer is 0, no counter is created and the portal is not called,
    // so no number is used up.
    EXPECT_EQ(PMVASIGNACIONCFDI_MOD::Execute(1, 1, u"PAP900101AB1"_s, year, presented, 15), 0);   // nothing captured
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FOLIOS"_s), "0");
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 0);

    ASSERT_EQ(PCAPFOLIOCFD_MOD::Execute(Sample(u"U-1"_s, u"B-1"_s)), QString());
    ASSERT_EQ(PCAPFOLIOCFD_MOD::Execute(Sample(u"U-2"_s, u"B-2"_s)), QString());
    Exec({u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fselect, Fstatus, FactCR, "
          "FechaFact, FFolioFiscal) VALUES (1, 1, 'PAP900101AB1', 'OLD', 1, 'S', 'C', 0, '2001-05-05 00:00:00', 'U-0')"_s});
    // The RFC is given with blanks around it and must still match. Both captured documents share
    // one number, and the 15 is stored with them as their term.
    EXPECT_EQ(PMVASIGNACIONCFDI_MOD::Execute(1, 1, u" PAP900101AB1 "_s, year, presented, 15), 1);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactCR = 1 AND FDiasVen = 15"_s), "2");
    EXPECT_EQ(Peek(u"SELECT FactCR FROM ZEP.FFACTURAS1 WHERE FactNumero = 'OLD'"_s).toInt(), 0);   // earlier year
    ASSERT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 1);
    // The two documents go out in a single call, whose text must equal the report built from both
    // UUIDs, the number 1 and today's date.
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).at(0).toObject().value(u"Strxml"_s).toString(),
              PMVASIGNACIONCFDI_MOD::Report({u"U-1"_s, u"U-2"_s}, 1, qv::clock::Today()));
    EXPECT_TRUE(PMVASIGNACIONCFDI_MOD::Report({u"U-1"_s}, 1, QDate(2026, 12, 5)).contains(u"FECHA=\"05/12/2026\""_s));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // The counter is the one of the documents typed by hand.
    Exec({u"UPDATE ZEP.FFACTURAS1 SET FactCR = 0, Fselect = 'N' WHERE FactCR = 1"_s,
          u"UPDATE ZEP.FFACTURAS1 SET Fselect = 'S', FechaFact = '%1 00:00:00' WHERE FactNumero = 'OLD'"_s.arg(
              qv::clock::Today().toString(Qt::ISODate))});
    // The procedure for hand-typed documents gets 2, the next after the 1 given above, so both
    // draw on the same counter. The captured documents were deselected first, which leaves OLD,
    // now dated today, as the one it numbers.
    EXPECT_EQ(PMVASIGNACION_MOD::Execute(1, 1, u"PAP900101AB1"_s, year, presented, 15), 2);
    messages.clear();
    // Makes the portal's call fail from here on. The document is numbered all the same, as 3, and
    // the one message has to name its UUID so that the portal can be told later.
    sim.Fault(zeptest::Simulator::Polizas);
    ASSERT_EQ(PCAPFOLIOCFD_MOD::Execute(Sample(u"U-3"_s, u"B-3"_s)), QString());
    EXPECT_EQ(PMVASIGNACIONCFDI_MOD::Execute(1, 1, u"PAP900101AB1"_s, year, presented, 15), 3);
    EXPECT_EQ(Peek(u"SELECT FactCR FROM ZEP.FFACTURAS1 WHERE FactNumero = 'B-3'"_s).toInt(), 3);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(u"U-3"_s)) << messages[0].toStdString();
}

// The taxes of the demo supplier's 3.3 and 3.2 CFDI, read by attribute
// name; the taxes repeated under a concept are not counted twice.
TEST_P(Portal, TaxesAreReadFromTheCfdiByName)
{
    const auto money = [](const char* v) { return qv::Currency::fromText(QString::fromLatin1(v)); };
    // The last digit chooses the demo document: 6 is the 3.3 form and 7 the 3.2 form.
    const QString xml = u"SELECT CFDiCadena FROM CFD.CFDI WHERE CFDiuUID = '6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B0%1'"_s;
    // The same tax of 1.60 stands under the concept and again at document level, so a reader that
    // took every transfer it met would arrive at 3.20.
    const QString perConcept =
        u"<cfdi:Comprobante xmlns:cfdi=\"x\" Version=\"3.3\"><cfdi:Conceptos><cfdi:Concepto Importe=\"10\">"
        "<cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Impuesto=\"002\" TasaOCuota=\"0.160000\" Importe=\"1.60\"/>"
        "</cfdi:Traslados></cfdi:Impuestos></cfdi:Concepto></cfdi:Conceptos><cfdi:Impuestos><cfdi:Traslados>"
        "<cfdi:Traslado Impuesto=\"002\" TasaOCuota=\"0.160000\" Importe=\"1.60\"/></cfdi:Traslados>"
        "</cfdi:Impuestos></cfdi:Comprobante>"_s;
    // The code IVA is recognised with a blank behind it and with its attributes in another order,
    // while the unknown code XYZ adds nothing. The 3.2 rate is a percentage, so 11.00 must come
    // out as 0.11, whereas a 3.3 rate is already a fraction.
    const QString otherCodes =
        u"<cfdi:Comprobante xmlns:cfdi=\"x\"><cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado importe=\"5\" "
        "impuesto=\"IVA \" tasa=\"11.00\"/><cfdi:Traslado impuesto=\"XYZ\" importe=\"9\" tasa=\"1\"/>"
        "</cfdi:Traslados></cfdi:Impuestos></cfdi:Comprobante>"_s;
    // One tax amount or rate written otherwise than as a decimal number.
    const auto oneTax = [](const char* attributes) {
        return u"<cfdi:Comprobante xmlns:cfdi=\"x\" Version=\"3.3\"><cfdi:Impuestos><cfdi:Traslados>"
               "<cfdi:Traslado %1/></cfdi:Traslados></cfdi:Impuestos></cfdi:Comprobante>"_s.arg(QLatin1String(attributes));
    };
    // What the reader must give for each document. A value it cannot accept counts as 0 while its
    // neighbours are still read: an amount of 12abc gives no VAT but keeps the rate of 0.16, and a
    // rate of 16% is dropped but keeps the VAT of 16. An amount with six decimals is accepted and
    // rounded to the four that the currency type holds, 1.123456 to 1.1235.
    struct Case {
        const char* what;
        QString xml;
        const char *vat, *rate, *retVat, *retIsr;
        QList<single_window::CfdiIepsLine> ieps;
        // Names the element, the attribute and the raw text that was not accepted. The default is
        // empty, so a case that leaves it out also demands that nothing is reported.
        const char* notANumber = "";
    } cases[] = {
        {"3.3", Peek(xml.arg(6)), "160", "0.16", "106.67", "100",
         {{money("8"), money("80")}, {money("6"), money("60")}}},
        {"3.2", Peek(xml.arg(7)), "80", "0.16", "53.33", "50", {{money("8"), money("40")}, {money("6"), money("30")}}},
        {"taxes under a concept", perConcept, "1.60", "0.16", "0", "0", {}},
        {"attributes in another order, unknown codes", otherCodes, "5", "0.11", "0", "0", {}},
        {"no XML", QString(), "0", "0", "0", "0", {}},
        {"an exponent", oneTax("Impuesto=\"002\" TasaOCuota=\"0.160000\" Importe=\"1e400\""), "0", "0.16", "0", "0",
         {}, "Traslado.Importe=\"1e400\""},
        {"letters after the number", oneTax("Impuesto=\"002\" TasaOCuota=\"0.16\" Importe=\"12abc\""), "0", "0.16", "0",
         "0", {}, "Traslado.Importe=\"12abc\""},
        {"a rate of the 3.2 form", oneTax("impuesto=\"IVA\" tasa=\"16%\" importe=\"16.00\""), "16", "0", "0", "0", {},
         "Traslado.tasa=\"16%\""},
        {"digits beyond any amount", oneTax("Impuesto=\"002\" Importe=\"123456789012345678901234\""), "0", "0", "0",
         "0", {}, "Traslado.Importe=\"123456789012345678901234\""},
        // A 3.3 amount is a t_Importe of the SAT: no sign, at most six
        // decimals; a rate is a decimal, and the 3.2 amounts may carry a sign.
        {"a sign on a 3.3 amount", oneTax("Impuesto=\"002\" TasaOCuota=\"0.16\" Importe=\"-16.00\""), "0", "0.16",
         "0", "0", {}, "Traslado.Importe=\"-16.00\""},
        {"a plus sign and a bare point", oneTax("Impuesto=\"002\" TasaOCuota=\".16\" Importe=\"+16.\""), "0",
         "0.16", "0", "0", {}, "Traslado.Importe=\"+16.\""},
        {"seven decimals", oneTax("Impuesto=\"002\" TasaOCuota=\"0.16\" Importe=\"1.1234567\""), "0", "0.16", "0",
         "0", {}, "Traslado.Importe=\"1.1234567\""},
        {"six decimals", oneTax("Impuesto=\"002\" TasaOCuota=\"0.16\" Importe=\" 1.123456 \""), "1.1235", "0.16",
         "0", "0", {}},
        {"a signed retention",
         u"<cfdi:Comprobante xmlns:cfdi=\"x\" Version=\"3.3\"><cfdi:Impuestos><cfdi:Retenciones><cfdi:Retencion "
         "Impuesto=\"001\" Importe=\"-5\"/></cfdi:Retenciones></cfdi:Impuestos></cfdi:Comprobante>"_s,
         "0", "0", "0", "0", {}, "Retencion.Importe=\"-5\""},
        {"a signed 3.2 amount", oneTax("impuesto=\"IVA\" tasa=\"16\" importe=\"-16.00\""), "-16", "0.16", "0", "0",
         {}},
        // A 3.3 tax (it names its tax "Impuesto") is read by the 3.3 names
        // only, a 3.2 one by the 3.2 names only: what the other form's names
        // say beside them is not read, nor stands in for an empty one.
        {"a 3.2 amount on a 3.3 tax", oneTax("Impuesto=\"002\" TasaOCuota=\"0.16\" importe=\"-16.00\""), "0",
         "0.16", "0", "0", {}},
        {"an empty 3.3 amount beside a 3.2 one",
         oneTax("Impuesto=\"002\" TasaOCuota=\"0.16\" Importe=\"\" importe=\"-16.00\""), "0", "0.16", "0", "0", {}},
        {"a 3.2 rate on a 3.3 tax", oneTax("Impuesto=\"002\" tasa=\"16\" Importe=\"16\""), "16", "0", "0", "0", {}},
        {"an empty 3.3 tax beside a 3.2 one", oneTax("Impuesto=\"\" impuesto=\"IVA\" tasa=\"16\" importe=\"16\""),
         "0", "0", "0", "0", {}},
        {"3.3 names on a 3.2 tax", oneTax("impuesto=\"IVA\" tasa=\"16\" Importe=\"16\" TasaOCuota=\"0.16\""), "0",
         "0.16", "0", "0", {}},
        {"a 3.2 amount on a 3.3 retention",
         u"<cfdi:Comprobante xmlns:cfdi=\"x\" Version=\"3.3\"><cfdi:Impuestos><cfdi:Retenciones><cfdi:Retencion "
         "Impuesto=\"001\" Importe=\"\" importe=\"5\"/></cfdi:Retenciones></cfdi:Impuestos></cfdi:Comprobante>"_s,
         "0", "0", "0", "0", {}},
    };
    for (const Case& c : cases) {
        const single_window::CfdiTaxes t = single_window::ReadCfdiTaxes(c.xml);
        EXPECT_EQ(t.vat, money(c.vat)) << c.what;
        EXPECT_EQ(t.vatRate, money(c.rate)) << c.what;
        EXPECT_EQ(t.retainedVat, money(c.retVat)) << c.what;
        EXPECT_EQ(t.retainedIsr, money(c.retIsr)) << c.what;
        EXPECT_EQ(t.notANumber, QString::fromLatin1(c.notANumber)) << c.what;
        // Fatal, because the loop below indexes both lists by the same position; the order of the
        // lines is part of what is compared.
        ASSERT_EQ(t.ieps.size(), c.ieps.size()) << c.what;
        for (qsizetype i = 0; i < t.ieps.size(); ++i) {
            EXPECT_EQ(t.ieps[i].rate, c.ieps[i].rate) << c.what;
            EXPECT_EQ(t.ieps[i].amount, c.ieps[i].amount) << c.what;
        }
    }
}

// Adds the complement screen to the fixture, opened directly with a ready document. The panel
// stays null in the tests that use it, and everything shown on the screen comes from the arguments
// of OpenComplement and from what is typed.
class Complement : public Portal {
protected:
    // The complement screen goes first, then the base class closes the panel and the rest.
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        Pump();
        screen.reset();
        Portal::TearDown();
    }
    // The digit ends both the UUID and the folio, so 6 means the demo UUID ending in 06 and
    // document B-206. Rows are looked up afterwards by that number. The kind defaults to 4; 2
    // makes it a credit.
    void OpenComplement(const QString& uuidDigit, const QString& xml, const char* total, const char* subtotal,
                        short cfdiType = 4)
    {
        screen = std::make_unique<single_window::WVUCOMPLEMENTOCFDI2>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        single_window::PortalDocument d;
        d.branch = 1;
        d.unit = 1;
        d.area = 10;
        d.rfc = u"PAP900101AB1"_s;
        d.supplier = 101;
        d.supplierName = u"Papeleria Arcos"_s;
        d.uuid = u"6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B0"_s + uuidDigit;
        d.folio = u"B-20"_s + uuidDigit;
        d.type = 1;
        d.xml = xml;
        d.total = qv::Currency::fromText(QString::fromLatin1(total));
        d.subtotal = qv::Currency::fromText(QString::fromLatin1(subtotal));
        d.concepto = u"papel"_s;
        d.cfdiType = cfdiType;
        d.user = u"CAPTURA"_s;
        d.company = 1;
        screen->QVObjDsp(d);
        Pump();
    }
    void TypeAmount(const QString& field, const QString& text)
    {
        // Same pattern as for the panel: the amounts are worked out when the box is left, so Tab
        // has to follow the typing.
        zeptest::Type(screen.get(), field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
    }
    // Reads a box of the complement. It hides the inherited function of the same name, which
    // counts messages, so inside this class the name means the content of a field.
    QString Shown(const QString& field) { return zeptest::LineEdit(screen.get(), field)->text().trimmed(); }
    // The column may also be an expression such as COUNT(*). The search goes by RFC and number
    // only, without branch, unit or type.
    QString Row(const QString& column, const QString& number)
    {
        return Peek(u"SELECT %1 FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'PAP900101AB1' AND FactNumero = '%2'"_s.arg(
                        column, number))
            .trimmed();
    }
    QString IepsLines(const QString& number)
    {
        return Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURASIEPSDET WHERE VUIepsFactNumero = '%1'"_s.arg(number));
    }
    std::unique_ptr<single_window::WVUCOMPLEMENTOCFDI2> screen;
};

// No XML and zero amounts, so all figures come from typing. 1000 + 160 + 50 + 10 - 20.67 gives the
// total of 1,199.33, where the 20.67 are the two retentions. In the stored row the 50 and the 10
// are again one sum of 60, and the concept is in capitals although it was given in small letters.
TEST_P(Complement, TypedAmountsGiveTheTotalAndAreRecorded)
{
    OpenComplement(u"8"_s, QString(), "0", "0");
    EXPECT_EQ(Shown(u"edtQVVFactnumero"_s), "B-208");
    TypeAmount(u"edtQVVSubt"_s, u"1000"_s);
    // The VAT is not typed: choosing the 16 % entry works it out from the subtotal just entered,
    // so the subtotal has to come first.
    zeptest::Choose(screen.get(), u"cmbQVVIvap"_s, 1);   // 16 %
    Pump();
    EXPECT_EQ(Shown(u"edtQVVIvat"_s), "160.00");
    TypeAmount(u"edtQVVImpuestotua"_s, u"50"_s);
    TypeAmount(u"edtQVVYr"_s, u"10"_s);
    TypeAmount(u"edtQVVReteniva"_s, u"10.67"_s);
    TypeAmount(u"edtQVVRetenisr"_s, u"10"_s);
    EXPECT_EQ(Shown(u"edtQVVTott"_s), "1,199.33");
    EXPECT_EQ(Shown(u"edtQVVRetentot"_s), "20.67");
    zeptest::Press(screen.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_TRUE(screen->Accepted());
    EXPECT_EQ(Row(u"FTUA"_s, u"B-208"_s).toDouble(), 60.0);
    EXPECT_EQ(Row(u"FimpoTot"_s, u"B-208"_s).toDouble(), 1199.33);
    EXPECT_EQ(Row(u"Fstatus"_s, u"B-208"_s), "C");
    EXPECT_EQ(Row(u"Fselect"_s, u"B-208"_s), "S");
    EXPECT_EQ(Row(u"FactConcep"_s, u"B-208"_s), "PAPEL");
}

// A CFDI whose taxes are not numbers is refused, named, and nothing of it is
// recorded: the accept stays closed.
TEST_P(Complement, ACfdiWhoseTaxIsNotANumberIsRefused)
{
    // Two kinds of unacceptable amount: one that is not a number at all, and one with a sign,
    // which a 3.3 document may not carry.
    for (const QString amount : {u"12abc"_s, u"-16.00"_s}) {
        SCOPED_TRACE(amount.toStdString());
        messages.clear();
        const QString xml = u"<cfdi:Comprobante xmlns:cfdi=\"x\" Version=\"3.3\"><cfdi:Impuestos><cfdi:Traslados>"
                            "<cfdi:Traslado Impuesto=\"002\" TasaOCuota=\"0.160000\" Importe=\"%1\"/>"
                            "</cfdi:Traslados></cfdi:Impuestos></cfdi:Comprobante>"_s.arg(amount);
        OpenComplement(u"8"_s, xml, "1160", "1000");
        EXPECT_EQ(messages, QStringList{u"El C.F.D.I. 6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B08 trae un valor que no es un "
                                        "número (Traslado.Importe=\"%1\"); no se captura."_s.arg(amount)});
        // The screen does open, but the document cannot be accepted on it; the message alone would
        // not keep the clerk from recording it.
        EXPECT_FALSE(zeptest::Button(screen.get(), u"Btn_enter"_s)->isEnabled());
        EXPECT_FALSE(screen->Accepted());
        EXPECT_EQ(
            Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FFolioFiscal = '6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B08'"_s),
            "0");
        // Closed within the loop, because the next round creates a new screen in the same
        // variable.
        screen->Unload();
        Pump();
    }
}

// The complement shows a 3.3 tax as its 3.3 names give it: a 3.2 amount
// beside an empty 3.3 one is no VAT of the document.
TEST_P(Complement, A33TaxShowsWhatIts33NamesSay)
{
    const QString xml = u"<cfdi:Comprobante xmlns:cfdi=\"x\" Version=\"3.3\"><cfdi:Impuestos><cfdi:Traslados>"
                        "<cfdi:Traslado Impuesto=\"002\" TasaOCuota=\"0.160000\" Importe=\"\" importe=\"-16.00\"/>"
                        "</cfdi:Traslados></cfdi:Impuestos></cfdi:Comprobante>"_s;
    OpenComplement(u"8"_s, xml, "1000", "1000");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Shown(u"edtQVVIvat"_s), "0.00");
    EXPECT_EQ(Shown(u"edtQVVTott"_s), "1,000.00");
}

TEST_P(Complement, TheManualTaxSupplierKeepsItsTypedTaxes)
{
    // The RFC is saved in small letters and still has to match the supplier's. The setting is
    // stored outside the screen, so it is in force from the next time a complement is opened.
    qv::SaveSetting(u"VentanillaUnica"_s, u"ManualTaxSupplierRfc"_s, u"pap900101ab1"_s);
    OpenComplement(u"8"_s, QString(), "0", "0");
    TypeAmount(u"edtQVVSubt"_s, u"1000"_s);
    zeptest::Choose(screen.get(), u"cmbQVVIvap"_s, 1);
    Pump();
    // For this supplier choosing a rate does not work out the VAT, which stays at 0 until it is
    // typed.
    EXPECT_EQ(Shown(u"edtQVVIvat"_s), "0.00");
    TypeAmount(u"edtQVVIvat"_s, u"150"_s);
    TypeAmount(u"edtQVVReteniva"_s, u"10"_s);
    // The sum of the retentions is not worked out for this supplier either, yet the retention of
    // 10 does enter the total: 1000 + 150 - 10 = 1,140.
    EXPECT_EQ(Shown(u"edtQVVRetentot"_s), "0.00");
    EXPECT_EQ(Shown(u"edtQVVTott"_s), "1,140.00");   // the total still follows
    // Taken out again because the setting outlives the screen; the check after it shows that
    // without the setting the supplier is treated like any other.
    qv::DeleteSetting(u"VentanillaUnica"_s, u"ManualTaxSupplierRfc"_s);
    EXPECT_FALSE(single_window::WVUCOMPLEMENTOCFDI2::ManualTaxes(u"PAP900101AB1"_s));
}

// The CFDI's IEPS lines go in with the accepted document only; Esc leaves
// nothing; a credit CFDI is taken negative without reading its XML.
TEST_P(Complement, IepsLinesFollowTheAcceptance)
{
    const QString xml = Peek(u"SELECT CFDiCadena FROM CFD.CFDI WHERE CFDiuUID = '6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B06'"_s);
    // The figures of the XML agree with the total passed in: 1000 + 160 VAT + 140 IEPS - 206.67
    // retained = 1,093.33.
    OpenComplement(u"6"_s, xml, "1093.33", "1000");
    EXPECT_EQ(Shown(u"edtQVVIepstotal"_s), "140.00");
    EXPECT_EQ(Shown(u"edtQVVIvat"_s), "160.00");
    EXPECT_EQ(Shown(u"edtQVVRetentot"_s), "206.67");
    EXPECT_EQ(Shown(u"edtQVVTott"_s), "1,093.33");
    zeptest::Press(screen.get(), u"Btn_cancel"_s);
    Pump();
    EXPECT_FALSE(screen->Accepted());
    EXPECT_EQ(IepsLines(u"B-206"_s), "0");
    EXPECT_EQ(Row(u"COUNT(*)"_s, u"B-206"_s), "0");

    OpenComplement(u"6"_s, xml, "1093.33", "1000");
    zeptest::Press(screen.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_TRUE(screen->Accepted());
    EXPECT_EQ(IepsLines(u"B-206"_s), "2");
    EXPECT_EQ(Row(u"FIepsTotal"_s, u"B-206"_s).toDouble(), 140.0);

    // The XML handed over is the same as before, so the VAT of 0 and the missing IEPS lines are
    // due to the kind alone. Total and subtotal are given as positive amounts and change sign on
    // the screen.
    OpenComplement(u"9"_s, xml, "1160", "1000", 2);
    EXPECT_EQ(Shown(u"edtQVVTotalcfdi"_s), "-1,160.00");
    EXPECT_EQ(Shown(u"edtQVVSubt"_s), "-1,000.00");
    EXPECT_EQ(Shown(u"edtQVVIvat"_s), "0.00");
    zeptest::Press(screen.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_EQ(IepsLines(u"B-209"_s), "0");
}

// "I.E.P.S." opens the document's IEPS lines with the CFDI's two among them;
// a line typed there counts in the complement's IEPS and total. Esc leaves
// none of the lines, the CFDI's nor the typed one; accepting stores them
// all with the document.
TEST_P(Complement, IepsLinesTypedOnTheIepsScreenGoWithTheDocumentOnly)
{
    const QString xml = Peek(u"SELECT CFDiCadena FROM CFD.CFDI WHERE CFDiuUID = '6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B06'"_s);
    // The cancelled round comes first: it has to leave nothing behind, or the second round would
    // not start from the two lines of the CFDI. The checks after the loop read what the accepted
    // round stored.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "left with Esc");
        OpenComplement(u"6"_s, xml, "1093.33", "1000");
        ASSERT_EQ(Shown(u"edtQVVIepstotal"_s), "140.00");
        // The IEPS screen, worked step by step as it waits over the complement.
        QString seenLines, seenTotal;
        // Each step runs in a timer tick of its own, so the screen can handle the events of one
        // before the next begins. The order matters: a click on the last, still empty row, its
        // rate and amount, Confirmar, and then the reading of the total before the screen is
        // closed.
        QList<std::function<void(single_window::TFFACTURASIEPS&)>> steps = {
            [&](single_window::TFFACTURASIEPS& s) {
                seenLines = gridtest::Text(s.GridView(), 0, 2) + u"+"_s + gridtest::Text(s.GridView(), 1, 2);
                gridtest::Click(s.GridView(), s.GridModel()->rowCount() - 1, 1);
            },
            [&](single_window::TFFACTURASIEPS& s) {
                ASSERT_TRUE(gridtest::Pick(s.GridView(), s.GridModel()->rowCount() - 1, 1, u"8"_s));
                gridtest::TypeIn(s.GridView(), s.GridModel()->rowCount() - 1, 2, u"50"_s);
            },
            [&](single_window::TFFACTURASIEPS& s) { QTest::mouseClick(s.Button(u"Btn_enter"_s), Qt::LeftButton); },
            [&](single_window::TFFACTURASIEPS& s) {
                seenTotal = zeptest::LineEdit(&s, u"edtQVA576"_s)->text().trimmed();
                QTest::mouseClick(s.Button(u"Btn_cancel"_s), Qt::LeftButton);
            },
        };
        QTimer driver;
        QElapsedTimer clock;
        clock.start();
        // The timer is what works the IEPS screen while it is open; it does nothing until such a
        // screen is loaded and visible.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::allWidgets()) {
                auto* ieps = qobject_cast<single_window::TFFACTURASIEPS*>(w);
                if (!ieps || !ieps->isLoaded() || !ieps->isVisible())
                    continue;
                if (clock.hasExpired(10000)) {   // stuck: the screen is closed so that the test ends
                    ADD_FAILURE() << "the IEPS screen was not worked through";
                    ieps->Unload();
                } else if (!steps.isEmpty()) {
                    // The step leaves the list before it runs, so a tick that arrives while the
                    // step handles events goes on to the next one and does not repeat it.
                    steps.takeFirst()(*ieps);
                }
                return;
            }
        });
        driver.start(20);
        zeptest::Press(screen.get(), u"Promptieps"_s);
        // Waits for the complement to take over the new sum as well, not just for the last step:
        // 140 from the CFDI + 50 typed = 190. The total rises by the same 50 to 1,143.33.
        ASSERT_TRUE(QTest::qWaitFor([&] { return steps.isEmpty() && Shown(u"edtQVVIepstotal"_s) == "190.00"; },
                                    10000))
            << Shown(u"edtQVVIepstotal"_s).toStdString() << " " << messages.join(u'|').toStdString();
        driver.stop();
        EXPECT_EQ(seenLines, "80.00+60.00");
        EXPECT_EQ(seenTotal, "190.00");
        EXPECT_EQ(Shown(u"edtQVVTott"_s), "1,143.33");
        zeptest::Press(screen.get(), accept ? u"Btn_enter"_s : u"Btn_cancel"_s);
        Pump();
        EXPECT_EQ(screen->Accepted(), accept);
        EXPECT_EQ(IepsLines(u"B-206"_s), accept ? "3" : "0");
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURASIEPS WHERE VUIepsFactNumero = 'B-206'"_s),
                  accept ? "1" : "0");
        EXPECT_EQ(Row(u"COUNT(*)"_s, u"B-206"_s), accept ? "1" : "0");
    }
    EXPECT_EQ(Row(u"FIepsTotal"_s, u"B-206"_s).toDouble(), 190.0);
    EXPECT_EQ(Row(u"FimpoTot"_s, u"B-206"_s).toDouble(), 1143.33);
    // The head's last line number is 3: the two lines of the CFDI and the typed one.
    EXPECT_EQ(Peek(u"SELECT VUIepsLinea FROM ZEP.FFACTURASIEPS WHERE VUIepsFactNumero = 'B-206'"_s), "3");
}

// Another program holds what the CFDI's first IEPS line meets (on the
// embedded engine its write holds the whole database), and the clerk gives
// the wait up in the program's own window, at "Confirmar" or at "I.E.P.S.".
// The document goes in with both its lines or not at all: refused, told
// which, nothing written (the IEPS screen not opened). The give-up ends with
// that press: the next "Confirmar" waits again, and once the other program
// lets go the document is recorded with its two lines.
TEST_P(Complement, AnIepsLineGivenUpLeavesTheDocumentOutAndTheNextPressWaitsAgain)
{
    const QString xml = Peek(u"SELECT CFDiCadena FROM CFD.CFDI WHERE CFDiuUID = '6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B06'"_s);
    const struct Case {
        const char* press;
        QString told;
    } cases[] = {
        {"Btn_enter", u"Otro usuario está modificando las líneas de I.E.P.S. del documento B-206; no se capturó el "
                      "C.F.D.I. 6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B06 ni sus líneas de I.E.P.S., intente de nuevo."_s},
        {"Promptieps", u"Otro usuario está modificando las líneas de I.E.P.S. del documento B-206; no se guardó "
                       "ninguna, intente de nuevo."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        // Both rounds use document B-206 and the first one ends by recording it, so its rows have
        // to go before the second.
        Exec({u"DELETE FROM ZEP.FFACTURASIEPSDET"_s, u"DELETE FROM ZEP.FFACTURASIEPS"_s,
              u"DELETE FROM ZEP.FFACTURAS1 WHERE FactNumero = 'B-206'"_s});
        OpenComplement(u"6"_s, xml, "1093.33", "1000");
        ASSERT_EQ(Shown(u"edtQVVIepstotal"_s), "140.00");
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(u"INSERT INTO ZEP.FFACTURASIEPSDET (VUIepsSucCve, VUIepsUopCve, VUIepsFProvRFC, "
                              "VUIepsFactNumero, VUIepsFaTipoDoc, VUIepsConsecutivo, VUIepsPorcentaje, "
                              "VUIepsImporte) VALUES (1, 1, 'PAP900101AB1', 'B-206', 1, 1, 8, 80)"_s),
                  0)
            << other->error().message.toStdString();
        // The IEPS screen must not open; should it, it is closed so that the test goes on.
        bool iepsOpened = false;
        // A screen opened by mistake could hold up the press below, so a timer looks for it, notes
        // that it was there and closes it.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* ieps = qobject_cast<single_window::TFFACTURASIEPS*>(w); ieps && ieps->isLoaded()) {
                    iepsOpened = true;
                    ieps->Unload();
                }
        });
        closer.start(50);
        messages.clear();
        {
            // The clerk's part is tied to this block: it must be in place before the press that
            // waits and gone before the next one, which is answered differently.
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            zeptest::Press(screen.get(), QString::fromLatin1(c.press));
            Pump();
            EXPECT_TRUE(window.GaveUpAtOnce()) << "the first IEPS line met the other program's row once";
        }
        closer.stop();
        EXPECT_FALSE(iepsOpened);
        EXPECT_FALSE(screen->Accepted());
        EXPECT_EQ(messages, QStringList{c.told});
        EXPECT_EQ(Row(u"COUNT(*)"_s, u"B-206"_s), "0");
        EXPECT_EQ(IepsLines(u"B-206"_s), "0");
        // The complement keeps the lines it read from the XML, so the next Confirmar can record
        // them without the document being opened again.
        EXPECT_EQ(Shown(u"edtQVVIepstotal"_s), "140.00");

        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Waits, [&] { EXPECT_EQ(other->rollback(), 0); });
            zeptest::Press(screen.get(), u"Btn_enter"_s);
            Pump();
            EXPECT_EQ(window.Shown(), 1) << "the next Confirmar waited for the other program again";
        }
        other.reset();
        EXPECT_TRUE(screen->Accepted()) << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_EQ(IepsLines(u"B-206"_s), "2");
        EXPECT_EQ(Row(u"FIepsTotal"_s, u"B-206"_s).toDouble(), 140.0);
    }
}

// The CFDI's IEPS lines written, the document's own row meets another
// program's uncommitted capture of the same document (on the server; the
// embedded engine's other program holds the whole database, the case
// above), and the clerk gives the wait up: the document and its lines are
// refused together, told, and the give-up ends with that press: the next
// "Confirmar" waits for the other program again, and once it lets go the
// document is recorded with both its lines.
class ServerComplement : public Complement {};

TEST_P(ServerComplement, ADocumentGivenUpAtItsOwnRowLeavesItsLinesOutAndTheNextPressWaitsAgain)
{
    const QString xml = Peek(u"SELECT CFDiCadena FROM CFD.CFDI WHERE CFDiuUID = '6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B06'"_s);
    Exec({u"DELETE FROM ZEP.FFACTURASIEPSDET"_s, u"DELETE FROM ZEP.FFACTURASIEPS"_s,
          u"DELETE FROM ZEP.FFACTURAS1 WHERE FactNumero = 'B-206'"_s});
    OpenComplement(u"6"_s, xml, "1093.33", "1000");
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    // The other program's row has a blank UUID, which collides with nothing, so the two meet on
    // the document's own key: same branch, unit, supplier, number and type. It holds no IEPS line,
    // so the capture gets past its lines before it has to wait.
    ASSERT_EQ(other->exec(u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fstatus, "
                          "FFolioFiscal) VALUES (1, 1, 'PAP900101AB1', 'B-206', 1, 'C', ' ')"_s),
              0)
        << other->error().message.toStdString();
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        zeptest::Press(screen.get(), u"Btn_enter"_s);
        Pump();
        EXPECT_TRUE(window.GaveUpAtOnce()) << "the document's row met the other program's once";
    }
    EXPECT_FALSE(screen->Accepted());
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    // The refusal of the document comes first and the sentence about its lines is added on a line
    // of its own, so the clerk is told of both in one message.
    EXPECT_TRUE(messages[0].endsWith(u"\nNo se guardaron sus líneas de I.E.P.S."_s)) << messages[0].toStdString();
    // The lines had been written before the wait began; finding none shows that they were undone
    // together with the document.
    EXPECT_EQ(IepsLines(u"B-206"_s), "0");

    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Waits, [&] { EXPECT_EQ(other->rollback(), 0); });
        zeptest::Press(screen.get(), u"Btn_enter"_s);
        Pump();
        EXPECT_EQ(window.Shown(), 1) << "the next Confirmar waited for the other program again";
    }
    other.reset();
    EXPECT_TRUE(screen->Accepted()) << messages.join(u'|').toStdString();
    EXPECT_EQ(IepsLines(u"B-206"_s), "2");
    EXPECT_EQ(Row(u"FIepsTotal"_s, u"B-206"_s).toDouble(), 140.0);
}

// From the panel: two demo CFDI ticked, the first accepted on the complement
// screen and the second left with Esc; only the first is captured and
// numbered, the portal told of it alone.
TEST_P(Portal, ConfirmingCapturesAndNumbersWhatWasAccepted)
{
    // Without any counter the first number given is 1, which the checks below expect.
    Exec({u"DELETE FROM ZEP.FOLIOS"_s});
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    Open(1);
    Type(u"edtQVVDiasplazo"_s, u"15"_s);
    Type(u"edtQVVAreares"_s, u"10"_s);
    Type(u"edtQVVConcepto"_s, u"papeleria"_s);
    // The final date is typed before the start on purpose of order: Confirmar is enabled when the
    // start is left with the other values in place.
    Type(u"edtQVVFechafinal"_s, u"31/12/2026"_s);
    Type(u"edtQVVFechainicial"_s, u"01/12/2026"_s);
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    ASSERT_EQ(Listed(), (QStringList{u"B-201"_s, u"B-202"_s}));
    for (int r = 0; r < 2; ++r)
        zeptest::ClickTick(panel->Grid(), panel->Model()->index(r, single_window::WVUSELECCIONCFDI2::ColSel));
    Pump();
    // The complement screen opens once per ticked row: accept, then Esc.
    QStringList answers{u"Btn_enter"_s, u"Btn_cancel"_s};
    int seen = 0;
    QTimer driver;
    // Confirming opens the complement for one ticked row after the other while the press is being
    // handled, so a timer has to answer the screens as they appear.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* c = qobject_cast<single_window::WVUCOMPLEMENTOCFDI2*>(w);
            if (c && c->isLoaded() && c->isVisible() && !answers.isEmpty() && c->property("answered").isNull()) {
                // Marks the screen as answered before it is clicked. A later tick may still find
                // it visible while it closes and would otherwise spend the second answer on the
                // first document.
                c->setProperty("answered", true);
                ++seen;
                QTest::mouseClick(c->Button(answers.takeFirst()), Qt::LeftButton);
                return;
            }
        }
    });
    driver.start(20);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    // Waiting for the answers to run out covers both screens; the number of screens seen is then
    // checked separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.isEmpty(); }, 10000));
    driver.stop();
    Pump();
    EXPECT_EQ(seen, 2);
    const QString row = u"SELECT %1 FROM ZEP.FFACTURAS1 WHERE FProvrfc = 'PAP900101AB1' AND FactNumero = '%2'"_s;
    EXPECT_EQ(Peek(row.arg(u"FactCR"_s, u"B-201"_s)).toInt(), 1);
    EXPECT_EQ(Peek(row.arg(u"FDiasVen"_s, u"B-201"_s)).toInt(), 15);
    // The second document left no row at all, so being ticked is not enough to be recorded or
    // numbered.
    EXPECT_EQ(Peek(row.arg(u"COUNT(*)"_s, u"B-202"_s)), "0");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURASIEPSDET WHERE VUIepsFactNumero = 'B-201'"_s), "2");
    ASSERT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 1);
    EXPECT_TRUE(sim.Calls(zeptest::Simulator::Polizas).at(0).toObject().value(u"Strxml"_s).toString().contains(
        u"6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B06"_s));
    EXPECT_EQ(Shown(u"El contra recibo que se le asigno al proveedor es: 1"_s), 1);
    // The tick of the captured row is cleared, so it is not still selected for another
    // confirmation.
    EXPECT_FALSE(panel->Model()->ticked(0, single_window::WVUSELECCIONCFDI2::ColSel));
}

// A double click on a document confirms as "Confirmar" does, and only while
// it is enabled; Esc closes the panel as "Cerrar" does.
TEST_P(Portal, ADoubleClickConfirmsWhileConfirmarIsEnabledAndEscCloses)
{
    Open(1);
    Type(u"edtQVVFechainicial"_s, u"01/12/2026"_s);
    Type(u"edtQVVFechafinal"_s, u"31/12/2026"_s);
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    ASSERT_EQ(Listed(), (QStringList{u"B-201"_s, u"B-202"_s}));
    QTableView* grid = panel->Grid();
    zeptest::ClickTick(grid, panel->Model()->index(0, single_window::WVUSELECCIONCFDI2::ColSel));
    Pump();
    // Each complement screen opened is closed at once, nothing captured.
    int seen = 0;
    QTimer driver;
    // Cancels each complement once. The count of screens opened is what tells whether a double
    // click confirmed anything.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* c = qobject_cast<single_window::WVUCOMPLEMENTOCFDI2*>(w);
                c && c->isLoaded() && c->isVisible() && c->property("answered").isNull()) {
                c->setProperty("answered", true);
                ++seen;
                QTest::mouseClick(c->Button(u"Btn_cancel"_s), Qt::LeftButton);
                return;
            }
    });
    driver.start(20);
    // A plain click comes before the double click, as with a real mouse. The cell is the folio's
    // and not the tick's, so the selection made above stays as it is.
    const auto doubleClick = [&] {
        const QRect cell = grid->visualRect(panel->Model()->index(0, single_window::WVUSELECCIONCFDI2::ColFolio));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        Pump();
    };
    doubleClick();
    EXPECT_EQ(seen, 0);   // no term, area nor period's start left yet
    Type(u"edtQVVDiasplazo"_s, u"15"_s);
    Type(u"edtQVVAreares"_s, u"10"_s);
    // The same start date again: leaving that box, now that term and area are filled, is what
    // turns the button on.
    Type(u"edtQVVFechainicial"_s, u"01/12/2026"_s);
    ASSERT_TRUE(panel->Button(u"Btn_enter"_s)->isEnabled());
    doubleClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == 1; }, 10000));
    driver.stop();
    Pump();
    // Checked again after the events have run, so a second complement opened by the same double
    // click would be noticed.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactNumero = 'B-201'"_s), "0");

    // The key is sent to the list, not to a button or to the panel itself, so Esc has to work from
    // where the clerk is most likely to be.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(panel->isOpen());
}

// A parameterised suite runs only for the engines given here. ServerComplement is a class of its
// own for that reason: it takes over the fixture but none of Complement's tests, and its one test
// can be limited to the server while the other two suites run on both engines.
INSTANTIATE_TEST_SUITE_P(Engines, Complement, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, Portal, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, ServerComplement, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
