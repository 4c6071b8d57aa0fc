// A branch's weekly request for funds as its clerk types it: the header's
// week, the lines one at a time with their VAT and totals, the refusals of the
// week's liquid availability and of a missing programme, the folio taken at
// the header's write (the next free one, told, when another clerk's request
// took the proposed one, also while that request is being written), the
// whole request deleted (or, with a line held by another user, nothing of
// it), the unique folio given when the lines are left; and the selection
// lists of weeks, branches and units.
#include "tests/support/Refusal.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "treasury/expense_requests/RequestLists.h"
#include "treasury/expense_requests/RequestScreens.h"
#include "treasury/expense_requests/TDISPERSIONPRUEBA.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/screens/ListScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <tuple>

using namespace Qt::StringLiterals;
using qv::Currency;
using qv::Date;

namespace {

// The week the tests' requests belong to: one of the request's year that the
// demo leaves free, with the cash each test gives it.
constexpr int kWeek = 98;

class RequestScreen : public zeptest::ScreenTest {
protected:
    RequestScreen()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s, u"ZEP.CAPDISPONIBLE"_s,
                                      u"ZEP.PERIODO"_s, u"ZOZIDIZER3.V_MODIFICADO"_s, u"CATALOGOS.AREAS"_s}})
    {
    }
    void SetUp() override
    {
        treasury::RegisterRequestScreens();
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UKRAVEN"_s);
        // A payment-request date a week ahead, in a week of its own year.
        const QDate ahead = Date::Today().toQDate().addDays(7);
        payDate = Date::fromYmd(ahead.year(), ahead.month(), ahead.day());
        year = short(ahead.year());
        Exec({u"INSERT INTO ZEP.PERIODO (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES (%1, %2, "
              "'%3 00:00:00', '%3 00:00:00', '%3 00:00:00', '%3 00:00:00', '%3 00:00:00', '%3 00:00:00', "
              "'%3 00:00:00')"_s.arg(year).arg(kWeek).arg(ahead.toString(u"yyyy-MM-dd"_s))});
    }
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        screen.reset();
        ScreenTest::TearDown();
    }
    void GiveCash(const char* amount)
    {
        Exec({u"INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, impdisponible, "
              "impdisponible2, UsuAutoriza) VALUES (7, 3, %1, %2, %1, %3, %3, 'TESORERO')"_s.arg(kWeek)
                 .arg(year)
                 .arg(QString::fromLatin1(amount))});
    }
    void Open(const QString& mode, int folio, short branch = 7, short unit = 3)
    {
        OpenOn(mode, folio, payDate, year, branch, unit);
    }
    void OpenOn(const QString& mode, int folio, const Date& date, short y, short branch = 7, short unit = 3)
    {
        screen = std::make_unique<treasury::TDISPERSIONPRUEBA>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short b = branch, u = unit, yy = y;
        int f = folio;
        Date d = date;
        QString m = mode;
        screen->QVObjDsp(b, u, f, yy, d, m);
        Pump();
    }
    // The week typed, then the lines entered with the confirm button.
    void EnterLines()
    {
        zeptest::Type(screen.get(), u"edtQVA369"_s, QString::number(kWeek));
        Pump();
        zeptest::Press(screen.get(), u"Btn_enter"_s);
        Pump();
    }
    void TypeTab(const QString& text)
    {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(f)) << (f ? f->objectName().toStdString() : "no focus");
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Tab);
        Pump();
    }
    // Item, area and amount typed; the rate and the programme chosen from their lists.
    void TypeLine(const char* item, const char* area, const char* amount, int rate, int programme)
    {
        TypeTab(QString::fromLatin1(item));
        TypeTab(QString::fromLatin1(area));
        TypeTab(QString::fromLatin1(amount));
        zeptest::Choose(screen.get(), u"tasaiva"_s, rate);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
        if (programme >= 0)
            zeptest::Choose(screen.get(), u"TpoProgram"_s, programme);
    }
    void Confirm()
    {
        zeptest::Press(screen.get(), u"Btn_enter"_s);
        Pump();
    }
    // Back to the header: the request is committed.
    void LeaveLines()
    {
        zeptest::LineEdit(screen.get(), u"edtQVA369"_s)->setFocus();
        Pump();
    }
    QString Shown(const char* field) { return zeptest::LineEdit(screen.get(), QString::fromLatin1(field))->text(); }
    // The rows of a folio, of every year or of one (the demo holds its
    // request 1 in the year it is made in too).
    QString Header(const QString& column, int folio, int ofYear = 0)
    {
        return Peek(u"SELECT %1 FROM ZEP.DISPERSION WHERE SucCve = 7 AND UopCve = 3 AND foldis = %2%3"_s.arg(column)
                        .arg(folio)
                        .arg(ofYear ? u" AND ayodis = %1"_s.arg(ofYear) : QString()));
    }
    QString Lines(const QString& what, int folio, int ofYear = 0)
    {
        return Peek(u"SELECT %1 FROM ZEP.DISPERSION1 WHERE SucCve = 7 AND UopCve = 3 AND foldis = %2%3"_s.arg(what)
                        .arg(folio)
                        .arg(ofYear ? u" AND ayodis = %1"_s.arg(ofYear) : QString()));
    }
    QString Joined() const { return messages.join(u" | "_s); }
    // Another clerk's request of branch 7, unit 3 under a folio, paid the
    // given days after ours, not yet given its unique folio.
    QString AnotherRequest(int folio, int daysAfter) const
    {
        return u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, fecha_pago, "
               "DisponibilidadLiquida, foldis2, movimientoimpreso0, movimientoimpreso1, anio, periodo) VALUES "
               "(7, 3, %1, %2, '%3 00:00:00', '%3 00:00:00', '0001-01-01 00:00:00', 77, 0, 0, 0, %2, %4)"_s.arg(folio)
            .arg(year)
            .arg(payDate.toQDate().addDays(daysAfter).toString(u"yyyy-MM-dd"_s))
            .arg(kWeek);
    }

    std::unique_ptr<treasury::TDISPERSIONPRUEBA> screen;
    Date payDate;
    short year = 0;
};

TEST_P(RequestScreen, NewRequestWorksItsAmountsAndTakesItsUniqueFolioWhenTheLinesAreLeft)
{
    GiveCash("5000.00");
    Open(u"INS"_s, 900);
    // A branch works on its own branch and unit.
    EXPECT_FALSE(zeptest::LineEdit(screen.get(), u"edtQVA47"_s)->isEnabled());
    EXPECT_FALSE(zeptest::LineEdit(screen.get(), u"edtQVA48"_s)->isEnabled());
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
    EXPECT_EQ(Shown("edtQVVDispliq2"), u"5,000.00"_s);

    TypeLine("31010001", "100", "1000", 2, -1);
    EXPECT_EQ(Shown("importeiva"), u"160.00"_s);
    EXPECT_EQ(Shown("importetotal"), u"1,160.00"_s);
    EXPECT_EQ(Shown("edtQVA1880"), u"1,160.00"_s);
    // No programme chosen: the line is not written.
    Confirm();
    EXPECT_EQ(messages, QStringList{u"Debe seleccionar un Programa!!!"_s});
    zeptest::Choose(screen.get(), u"TpoProgram"_s, 1);   // "Gastos"
    messages.clear();
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << Joined().toStdString();
    EXPECT_EQ(frame->Panel(2), u"Done"_s);
    // The next line starts blank; the week's cash left counts the first.
    EXPECT_EQ(screen->GridMode(), u"INS"_s);
    EXPECT_EQ(Shown("ppartida"), u""_s);
    EXPECT_EQ(Shown("edtQVVDispliq2"), u"3,840.00"_s);
    TypeLine("26010001", "500", "100.50", 0, 1);
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << Joined().toStdString();
    EXPECT_EQ(Shown("edtQVA1880"), u"1,260.50"_s);
    // Nothing is durable while the lines are open.
    EXPECT_EQ(Header(u"COUNT(*)"_s, 900), u"0"_s);

    LeaveLines();
    EXPECT_TRUE(messages.isEmpty()) << Joined().toStdString();
    EXPECT_FALSE(screen->isLoaded());   // the branch's one request under this key is done
    const QString unique = Header(u"foldis2"_s, 900);
    EXPECT_GT(unique.toInt(), 2);   // past the demo's folios
    EXPECT_EQ(Lines(u"COUNT(*)"_s, 900), u"2"_s);
    EXPECT_EQ(Lines(u"MIN(foldis3)"_s, 900), unique);
    EXPECT_EQ(Lines(u"MAX(foldis3)"_s, 900), unique);
    EXPECT_EQ(Currency::fromText(Lines(u"SUM(importetotal)"_s, 900)), Currency::fromText(u"1260.50"));
    EXPECT_EQ(Currency::fromText(Header(u"DisponibilidadLiquida"_s, 900)), Currency::fromText(u"5000"));
    // Procedure level: the item without a requesting area is at treasury,
    // the one of area 500 waits for it.
    EXPECT_EQ(Peek(u"SELECT nivel_tramite FROM ZEP.DISPERSION1 WHERE foldis = 900 AND ppartida = 31010001"_s),
              u"1"_s);
    EXPECT_EQ(Peek(u"SELECT nivel_tramite FROM ZEP.DISPERSION1 WHERE foldis = 900 AND ppartida = 26010001"_s),
              u"2"_s);
    EXPECT_EQ(Peek(u"SELECT TpoProgram FROM ZEP.DISPERSION1 WHERE foldis = 900 AND ppartida = 31010001"_s), u"8"_s);
}

// The unique folio refused by the database as the lines are left (its
// number taken at every try, or its lines' write refused): the refusal gave
// the request's whole work up, so the visit ends there, told once in the
// clerk's words, the header back as typed and nothing stored or left open.
// The refusal lifted, the same presses store the request whole.
TEST_P(RequestScreen, AUniqueFolioTheDatabaseRefusesEndsTheVisitAndTheNextStoresTheRequestWhole)
{
    using zeptest::Refusal;
    const struct {
        const char* what;
        QString table, when;
        Refusal::Cause cause;
    } refusals[] = {
        {"every number taken", u"ZEP.DISPERSION"_s, u"NEW.foldis2 <> OLD.foldis2"_s, Refusal::Cause::Duplicate},
        {"the lines' folio refused", u"ZEP.DISPERSION1"_s, u"NEW.foldis3 <> OLD.foldis3"_s, Refusal::Cause::Raise},
    };
    GiveCash("5000.00");
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        messages.clear();
        Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, r.table, u"UPDATE"_s, r.when,
                        Refusal::At::Statement, r.cause);
        Open(u"INS"_s, 900);
        EnterLines();
        ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
        TypeLine("31010001", "100", "1000", 2, 1);
        Confirm();
        ASSERT_TRUE(messages.isEmpty()) << Joined().toStdString();
        LeaveLines();
        ASSERT_EQ(messages.size(), 1) << Joined().toStdString();
        EXPECT_TRUE(messages[0].startsWith(u"No se asignó el folio único a la solicitud: "_s +
                                           Refusal::Told(GetParam(), Refusal::At::Statement, r.cause)))
            << messages[0].toStdString();
        EXPECT_EQ(screen->Level(), 1) << "the lines stay open over work that is gone";
        EXPECT_EQ(Shown("edtQVA369"), QString::number(kWeek));
        EXPECT_FALSE(qv::data::TransactionOpen());
        EXPECT_EQ(Header(u"COUNT(*)"_s, 900), u"0"_s);
        EXPECT_EQ(Lines(u"COUNT(*)"_s, 900), u"0"_s);

        refused.Lift();
        messages.clear();
        EnterLines();
        ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
        TypeLine("31010001", "100", "1000", 2, 1);
        Confirm();
        LeaveLines();
        EXPECT_TRUE(messages.isEmpty()) << Joined().toStdString();
        const QString unique = Header(u"foldis2"_s, 900);
        EXPECT_GT(unique.toInt(), 2);
        EXPECT_EQ(Lines(u"COUNT(*)"_s, 900), u"1"_s);
        EXPECT_EQ(Lines(u"MIN(foldis3)"_s, 900), unique);
        if (screen->isLoaded())
            screen->Unload();
        Pump();
        Exec({u"DELETE FROM ZEP.DISPERSION1 WHERE foldis = 900"_s, u"DELETE FROM ZEP.DISPERSION WHERE foldis = 900"_s});
    }
}

TEST_P(RequestScreen, AmountsAreMeasuredAgainstTheWeeksCashAndTheItemsBudget)
{
    // Item 21010001 of area 500 has 1,234.56 left in every month of the year,
    // of area 40000 (past 16 bits) 2,000.00.
    Exec({u"INSERT INTO ZOZIDIZER3.V_MODIFICADO (succve, unicve, area, ayo, partida, enero, febrero, marzo, abril, "
          "mayo, junio, julio, agosto, septiembre, octubre, noviembre, diciembre) VALUES (7, 3, 500, %1, 21010001, "
          "1234.56, 1234.56, 1234.56, 1234.56, 1234.56, 1234.56, 1234.56, 1234.56, 1234.56, 1234.56, 1234.56, "
          "1234.56)"_s.arg(year),
          u"INSERT INTO ZOZIDIZER3.V_MODIFICADO (succve, unicve, area, ayo, partida, enero, febrero, marzo, abril, "
          "mayo, junio, julio, agosto, septiembre, octubre, noviembre, diciembre) VALUES (7, 3, 40000, %1, 21010001, "
          "2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000)"_s.arg(year),
          u"INSERT INTO CATALOGOS.AREAS (SUCCVE, UNICVE, AREACVE, AREANOM) VALUES (7, 3, 40000, 'ALMACEN REGIONAL')"_s});
    const struct {
        const char* what;
        const char* cash;      // "" : the week has none
        const char* item;      // nullptr: no line typed
        const char* area;
        const char* amount;
        QString message;       // "" : the amount passes
        int level;             // where the screen stands
    } cases[] = {
        {"no cash for the week", "", nullptr, nullptr, nullptr, u"El período no tiene Disponibilidad Líquida!"_s, 1},
        {"more than the cash left", "500.00", "31010001", "100", "500.01",
         u"El Monto Rebasa la Disponibilidad Líquida!"_s, 2},
        {"all the cash left", "500.00", "31010001", "100", "500.00", QString(), 2},
        {"more than the budget left", "5000.00", "21010001", "500", "1234.57",
         u"El Monto Rebasa el Presupuesto!, su disponible es: 1235"_s, 2},
        {"all the budget left", "5000.00", "21010001", "500", "1234.56", QString(), 2},
        {"an area past 16 bits, more than its budget", "5000.00", "21010001", "40000", "2000.01",
         u"El Monto Rebasa el Presupuesto!, su disponible es: 2000"_s, 2},
        {"an area past 16 bits, its budget", "5000.00", "21010001", "40000", "2000.00", QString(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"DELETE FROM ZEP.CAPDISPONIBLE WHERE numper = %1"_s.arg(kWeek)});
        if (*c.cash)
            GiveCash(c.cash);
        messages.clear();
        Open(u"INS"_s, 901);
        EnterLines();
        if (c.item) {
            ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
            TypeTab(QString::fromLatin1(c.item));
            TypeTab(QString::fromLatin1(c.area));
            TypeTab(QString::fromLatin1(c.amount));
        }
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(screen->Level(), c.level);
        // The line typed is dropped; leaving commits the header alone.
        if (c.level == 2)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        screen->Unload();
        Pump();
        EXPECT_FALSE(screen->isLoaded());
        EXPECT_EQ(Header(u"COUNT(*)"_s, 901), c.level == 1 ? u"0"_s : u"1"_s);
        EXPECT_EQ(Lines(u"COUNT(*)"_s, 901), u"0"_s);
        Exec({u"DELETE FROM ZEP.DISPERSION WHERE foldis = 901"_s});
    }
}

// A payment asked for a day already past is refused, and nothing is written.
TEST_P(RequestScreen, PaymentDateBeforeTheRequestsDateIsRefused)
{
    GiveCash("5000.00");
    const QDate yesterday = Date::Today().toQDate().addDays(-1);
    OpenOn(u"INS"_s, 904, Date::fromYmd(yesterday.year(), yesterday.month(), yesterday.day()),
           short(yesterday.year()));
    const QString refusal = u"Esta Fecha no puede ser anterior a la fecha del Documento!"_s;
    EXPECT_EQ(messages, QStringList{refusal});
    zeptest::Press(screen.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_EQ(messages, (QStringList{refusal, refusal}));
    EXPECT_EQ(screen->Level(), 1);
    screen->Unload();
    Pump();
    EXPECT_EQ(Header(u"COUNT(*)"_s, 904), u"0"_s);
}

// Another clerk's request took the folio the panel proposed between the key
// check and the entry into the lines (the same payment date, or another one):
// the request is written under the next free folio and the clerk is told it;
// the other request keeps its folio alone.
TEST_P(RequestScreen, TakenFolioIsWrittenUnderTheNextFreeOneAndTold)
{
    const struct {
        const char* what;
        int daysAfter;   // the other request's payment date, from ours
    } cases[] = {{"the same payment date", 0}, {"another payment date", 1}};
    GiveCash("5000.00");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        Exec({u"DELETE FROM ZEP.DISPERSION1 WHERE foldis >= 902"_s, u"DELETE FROM ZEP.DISPERSION WHERE foldis >= 902"_s});
        Open(u"INS"_s, 902);
        zeptest::Type(screen.get(), u"edtQVA369"_s, QString::number(kWeek));
        Pump();
        Exec({AnotherRequest(902, c.daysAfter)});
        zeptest::Press(screen.get(), u"Btn_enter"_s);
        Pump();
        EXPECT_EQ(messages, QStringList{u"El folio 902 ya fue asignado; la solicitud se guardó con el folio 903."_s});
        ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
        TypeLine("31010001", "100", "10", 0, 1);
        Confirm();
        LeaveLines();
        EXPECT_EQ(messages.size(), 1) << Joined().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoaded(); }, 2000));
        EXPECT_EQ(Header(u"COUNT(*)"_s, 902), u"1"_s);
        EXPECT_EQ(Currency::fromText(Header(u"DisponibilidadLiquida"_s, 902)), Currency::fromText(u"77"));
        EXPECT_EQ(Lines(u"COUNT(*)"_s, 902), u"0"_s);
        EXPECT_EQ(Header(u"COUNT(*)"_s, 903), u"1"_s);
        EXPECT_EQ(Lines(u"COUNT(*)"_s, 903), u"1"_s);
        EXPECT_EQ(Header(u"foldis2"_s, 903), u"904"_s);
        EXPECT_EQ(Lines(u"foldis3"_s, 903), u"904"_s);
    }
}

// A new line typed with the item and area of a stored one is refused with
// the message alone; nothing is added to the request.
TEST_P(RequestScreen, RepeatedLineIsRefusedWithItsMessageOnly)
{
    OpenOn(u"UPD"_s, 1, Date::fromYmd(2026, 12, 14), 2026);
    zeptest::Press(screen.get(), u"Btn_enter"_s);
    Pump();
    ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
    const QString item = Shown("ppartida"), area = Shown("area_registro");
    zeptest::Press(screen.get(), u"Btn_lineLast"_s);
    zeptest::Press(screen.get(), u"Btn_lineNext"_s);
    ASSERT_EQ(screen->GridMode(), u"INS"_s);
    frame->SetPanel(2, QString());
    TypeTab(item);
    TypeTab(area);
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_NE(frame->Panel(2), u"Done"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    LeaveLines();
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_EQ(Lines(u"COUNT(*)"_s, 1, 2026), u"2"_s);
}

// The demo's request 1 of week 50 with its two lines, deleted whole; a line
// another user holds keeps every row in place.
TEST_P(RequestScreen, WholeRequestDeleteGoesAllOrNothing)
{
    const struct {
        bool held;
        QStringList messages;
        const char* lines;
        const char* headers;
    } cases[] = {
        {true, {u"Eliminar toda la información enTabla de movimientos de Dispersión de Recursos para Sucursales  "
                "(Maestro)?"_s, u"Registroreservado por otro"_s},
         "2", "1"},
        {false, {u"Eliminar toda la información enTabla de movimientos de Dispersión de Recursos para Sucursales  "
                 "(Maestro)?"_s},
         "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        messages.clear();
        std::unique_ptr<qv::data::DriverConnection> other;
        if (c.held) {
            other = OtherProgram();
            ASSERT_EQ(other->exec(u"UPDATE ZEP.DISPERSION1 SET importedis = importedis WHERE foldis = 1 AND "
                                  "ppartida = 26010001"_s),
                      0);
        }
        OpenOn(u"DLT"_s, 1, Date::fromYmd(2026, 12, 14), 2026);
        if (other)
            other->rollback();
        EXPECT_EQ(messages, c.messages);
        EXPECT_FALSE(screen->isLoaded());
        EXPECT_EQ(Lines(u"COUNT(*)"_s, 1, 2026), QString::fromLatin1(c.lines));
        EXPECT_EQ(Header(u"COUNT(*)"_s, 1, 2026), QString::fromLatin1(c.headers));
    }
}

// A change of a stored request: its lines as stored count against the week
// already, the period is rewritten, and the screen ends when the lines are left.
TEST_P(RequestScreen, ChangedRequestKeepsItsFolioAndCloses)
{
    OpenOn(u"UPD"_s, 1, Date::fromYmd(2026, 12, 14), 2026);
    ASSERT_TRUE(screen->isLoaded()) << Joined().toStdString();
    // The menu's browse and delete commands do nothing here.
    for (int n = 0; n <= 6; ++n)
        screen->QVMoveMnu(n);
    Pump();
    EXPECT_TRUE(messages.isEmpty()) << Joined().toStdString();
    EXPECT_EQ(Header(u"COUNT(*)"_s, 1, 2026), u"1"_s);
    zeptest::Press(screen.get(), u"Btn_enter"_s);
    Pump();
    ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
    const QString total = Shown("edtQVA1880");
    EXPECT_FALSE(total.isEmpty());
    // The week's figure of the demo (120,000.00), the stored lines not counted twice.
    EXPECT_EQ(Shown("edtQVVDispliq2"), u"120,000.00"_s);
    // The first line deleted: the total drops by its total, the cash left rises by it.
    const QString item = Shown("ppartida");
    const Currency lineTotal = Currency::fromText(
        Peek(u"SELECT importetotal FROM ZEP.DISPERSION1 WHERE SucCve = 7 AND UopCve = 3 AND foldis = 1 AND ayodis = 2026 "
             "AND ppartida = "_s + item));
    zeptest::Press(screen.get(), u"Btn_delete"_s);
    Pump();
    EXPECT_EQ(messages, QStringList{u"Realmente desea eliminar estos datos?"_s});
    EXPECT_EQ(Currency::fromText(Shown("edtQVA1880")), Currency::fromText(total) - lineTotal);
    EXPECT_EQ(Currency::fromText(Shown("edtQVVDispliq2")), Currency::fromText(u"120000") + lineTotal);
    EXPECT_NE(Shown("ppartida"), item);   // the next line
    messages.clear();
    LeaveLines();
    EXPECT_TRUE(messages.isEmpty()) << Joined().toStdString();
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_EQ(Header(u"foldis2"_s, 1, 2026), u"1"_s);
    EXPECT_EQ(Lines(u"COUNT(*)"_s, 1, 2026), u"1"_s);
}

// Two clerks adding requests at once: while the other clerk's request holds
// the folio series (its header written, not yet committed) under the folio
// ours was proposed, entering the lines waits, told; given up, nothing is
// written and the clerk stays on the header. Once the other has committed,
// ours is written under the next folio, told, and takes a unique folio of
// its own.
class RequestScreenAtOnce : public RequestScreen {
protected:
    void TearDown() override
    {
        qv::data::SetLockWaitHook({});
        RequestScreen::TearDown();
    }
    // The other clerk's request written and held uncommitted, with the
    // series' lock where the server has one (the embedded engine's write
    // lock is the series' lock).
    std::unique_ptr<qv::data::DriverConnection> OtherClerkWriting(int folio)
    {
        auto other = GetParam() == qv::data::Engine::Postgres ? HoldSeries(u"ZEP.V_FOLIOSDIS"_s) : OtherProgram();
        if (other)
            EXPECT_EQ(other->exec(AnotherRequest(folio, 1)), 0);
        return other;
    }
};

TEST_P(RequestScreenAtOnce, TwoClerksRequestsNeverShareAFolio)
{
    GiveCash("5000.00");
    Open(u"INS"_s, 903);
    zeptest::Type(screen.get(), u"edtQVA369"_s, QString::number(kWeek));
    Pump();
    auto other = OtherClerkWriting(903);
    ASSERT_TRUE(other);
    int waits = 0;
    qv::data::SetLockWaitHook([&](int, const QString&) { return ++waits < 2; });
    Confirm();
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(screen->Level(), 1) << Joined().toStdString();
    EXPECT_EQ(Header(u"COUNT(*)"_s, 903), u"0"_s);   // the other's is not committed yet

    // The other commits while ours waits.
    messages.clear();
    waits = 0;
    qv::data::SetLockWaitHook([&](int, const QString&) {
        if (++waits == 1)
            EXPECT_EQ(other->commit(), 0);
        return waits < 5;
    });
    Confirm();
    EXPECT_GE(waits, 1);
    EXPECT_EQ(messages, QStringList{u"El folio 903 ya fue asignado; la solicitud se guardó con el folio 904."_s});
    ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
    TypeLine("31010001", "100", "10", 0, 1);
    Confirm();
    LeaveLines();
    EXPECT_EQ(messages.size(), 1) << Joined().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoaded(); }, 2000));
    EXPECT_EQ(Header(u"COUNT(*)"_s, 903), u"1"_s);
    EXPECT_EQ(Lines(u"COUNT(*)"_s, 903), u"0"_s);
    EXPECT_EQ(Header(u"COUNT(*)"_s, 904), u"1"_s);
    const QString unique = Header(u"foldis2"_s, 904);
    EXPECT_GT(unique.toInt(), 904);
    EXPECT_EQ(Lines(u"foldis3"_s, 904), unique);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.DISPERSION WHERE foldis2 = "_s + unique), u"1"_s);
}

// Head office types the branch and unit of the request it works on; a
// branch the catalogue lacks is refused with the offer of the list.
TEST_P(RequestScreen, HeadOfficeTypesTheBranchAndUnit)
{
    answerYes = false;
    OpenOn(u"UPD"_s, 1, Date::fromYmd(2026, 12, 14), 2026, 1, 1);
    ASSERT_TRUE(screen->isLoaded()) << Joined().toStdString();
    zeptest::Type(screen.get(), u"edtQVA47"_s, u"99"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Pump();
    EXPECT_EQ(messages, QStringList{u"No existe 'Catálogo de Sucursales'.. DESEA VISUALIZAR?"_s});
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"edtQVA47"_s);
    messages.clear();
    zeptest::Type(screen.get(), u"edtQVA47"_s, u"7"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Pump();
    zeptest::Type(screen.get(), u"edtQVA48"_s, u"3"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Pump();
    EXPECT_TRUE(messages.isEmpty()) << Joined().toStdString();
    // The request of branch 7, unit 3 is shown: its week and its names.
    EXPECT_EQ(Shown("edtQVA369"), u"50"_s);
    EXPECT_FALSE(Shown("edtQVA50").isEmpty());
    EXPECT_FALSE(Shown("edtQVA51").isEmpty());
    EXPECT_EQ(Shown("edtQVA1867"), u"1"_s);
}

// ----------------------------------------------------------------- lists

class RequestLists : public RequestScreen {};

TEST_P(RequestLists, ListsHandBackTheConfirmedKeyOfTheirCallersRows)
{
    // The weeks of 2026 from week 50 on.
    {
        treasury::WQV0261 list;
        list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short y = 2026, chosen = -1;
        list.QVObjDsp(y, chosen);
        Pump();
        EXPECT_FALSE(list.Filter(u"edtQVA368"_s)->isEnabled());
        EXPECT_EQ(list.Filter(u"edtQVA368"_s)->text(), u"2026"_s);
        zeptest::Type(&list, u"edtQVVC369"_s, u"50"_s);
        zeptest::Press(&list, u"Btn_enter"_s);
        Pump();
        EXPECT_EQ(list.Results().value(0).toInt(), 50);
    }
    // The units of branch 7 only.
    {
        treasury::WQV02Q1 list;
        list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 7, chosen = -1;
        list.QVObjDsp(branch, chosen);
        Pump();
        const auto* model = list.Grid()->model();
        ASSERT_GT(model->rowCount(), 0);
        EXPECT_EQ(list.Store().rowCount(),
                  Peek(u"SELECT COUNT(*) FROM ZEP.VW_UO_VOSK WHERE SucCve = 7"_s).toInt());
        zeptest::Type(&list, u"edtQVVCuopcve"_s, u"3"_s);
        zeptest::Press(&list, u"Btn_enter"_s);
        Pump();
        EXPECT_EQ(list.Results().value(0).toInt(), 3);
    }
    // Every branch whose filtered columns hold a value; closed without a choice: 0.
    {
        treasury::WQV02J0 list;
        list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short chosen = -1;
        list.QVObjDsp(chosen);
        Pump();
        EXPECT_EQ(list.Store().rowCount(),
                  Peek(u"SELECT COUNT(*) FROM ZEP.VW_SUCURSAL_VOSK WHERE SucRfc IS NOT NULL AND SucCd IS NOT NULL "
                       "AND SucCp IS NOT NULL AND SucEdo IS NOT NULL AND SucTel IS NOT NULL AND SucHost IS NOT NULL"_s)
                      .toInt());
        zeptest::Press(&list, u"Btn_cancel"_s);
        Pump();
        EXPECT_EQ(list.Results().value(0).toInt(), 0);
    }
}

// An impossible day in the periods list's date filter is told and leaves the
// field blank; a real one stays as typed.
TEST_P(RequestLists, APeriodsDateFilterThatIsNoDateIsToldAndLeftBlank)
{
    treasury::WQV0261 list;
    list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short y = 2026, chosen = -1;
    list.QVObjDsp(y, chosen);
    Pump();
    for (const auto& [typed, kept, told] :
         {std::tuple{u"31/02/2039"_s, QString(), 1}, std::tuple{u"28/02/2039"_s, u"28/02/2039"_s, 0}}) {
        SCOPED_TRACE(typed.toStdString());
        messages.clear();
        zeptest::Type(&list, u"edtQVVC792"_s, typed);
        zeptest::LineEdit(&list, u"edtQVVC793"_s)->setFocus();
        Pump();
        EXPECT_EQ(ScreenTest::Shown(u"Fecha inválida"_s), told);
        EXPECT_EQ(list.Filter(u"edtQVVC792"_s)->text(), kept);
    }
    list.Unload();
    Pump();
}

TEST(RequestDeclarations, PassTheGenericChecks)
{
    treasury::RegisterRequestScreens();
    for (const qv::screens::ListDecl* d : {&treasury::WQV0261::Declaration(), &treasury::WQV02J0::Declaration(),
                                           &treasury::WQV02Q1::Declaration()})
        EXPECT_EQ(qv::screens::CheckDeclaration(*d), QStringList()) << d->object.toStdString();
    EXPECT_EQ(qv::screens::CheckDeclaration(treasury::TDISPERSIONPRUEBA::Declaration()), QStringList());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, RequestScreen, testing::Values(qv::data::Engine::Sqlite, qv::data::Engine::Postgres),
                         zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, RequestScreenAtOnce, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, RequestLists, testing::Values(qv::data::Engine::Sqlite, qv::data::Engine::Postgres),
                         zeptest::EngineName);
