// A concentration as the branch's clerk types it: the programme's concept and
// budget item, the refusals of a missing programme and of an item the
// programme does not admit, the folio handed out at the write (the next free
// one when the proposal was taken meanwhile, also while another clerk holds
// the series), a stored row's values kept as they were, a sent concentration
// never changed, and a row changed by another user refused with its lock let go.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "treasury/concentration/Concentration.h"
#include "treasury/concentration/TCONCENTRACION.h"

#include "runtime/core/Currency.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/screens/ScreenDecl.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using qv::Currency;

namespace {

// Entries of the programme list.
constexpr int kOportunidades = 4;
constexpr int kCorresponsalias = 6;
constexpr int kLimon = 8;

class ConcentrationScreen : public zeptest::ScreenTest {
protected:
    ConcentrationScreen()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.CONCENTRACIONTMP"_s, u"ZEP.CONCENTRACION"_s}})
    {
    }
    void SetUp() override
    {
        treasury::RegisterConcentrationScreens();
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UKRAVEN"_s);
    }
    void TearDown() override
    {
        qv::data::SetLockWaitHook({});
        if (screen && screen->isLoaded())
            screen->Unload();
        screen.reset();
        ScreenTest::TearDown();
    }
    void Open(const QString& mode, int folio, short year = 2026)
    {
        screen = std::make_unique<treasury::TCONCENTRACION>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short b = 7, u = 3, y = year;
        int f = folio;
        QString m = mode;
        screen->QVObjDsp(b, u, f, y, m);
        Pump();
    }
    void TypeTab(const QString& field, const QString& text)
    {
        zeptest::Type(screen.get(), field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
    }
    void Choose(const QString& combo, int entry)
    {
        zeptest::Choose(screen.get(), combo, entry);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
    }
    void Confirm()
    {
        zeptest::Press(screen.get(), u"Btn_enter"_s);
        Pump();
    }
    QString Shown(const QString& field) { return zeptest::LineEdit(screen.get(), field)->text(); }
    QString Stored(const QString& column, int folio)
    {
        return Peek(u"SELECT %1 FROM ZEP.CONCENTRACION WHERE SucCve = 7 AND UopCve = 3 AND folcon = %2 AND "
                    "ayocon = 2026"_s.arg(column)
                        .arg(folio));
    }
    // A new concentration of programme "Oportunidades", typed in full.
    void TypeNew(const QString& amount)
    {
        TypeTab(u"edtQVA1788"_s, u"15/12/2026"_s);
        Choose(u"cmbQVA2730"_s, kOportunidades);
        TypeTab(u"edtQVA186"_s, u"7211053"_s);
        TypeTab(u"edtQVA1787"_s, amount);
        TypeTab(u"edtQVA1775"_s, u"reintegro semanal"_s);
    }
    QString Joined() const { return messages.join(u" | "_s); }

    std::unique_ptr<treasury::TCONCENTRACION> screen;
};

TEST_P(ConcentrationScreen, NewConcentrationTakesItsProgrammesValuesAndIsWrittenWhole)
{
    Open(u"INS"_s, 4);
    EXPECT_EQ(Shown(u"edtQVA1773"_s), u"4"_s);
    EXPECT_EQ(zeptest::ComboBox(screen.get(), u"cmbQVA2730"_s)->currentText(), u"Seleccione uno"_s);
    // Confirm at once: the programme is missing.
    Confirm();
    EXPECT_EQ(messages, QStringList{u"Debe seleccionar un programa"_s});
    EXPECT_TRUE(screen->isLoaded());
    messages.clear();

    TypeTab(u"edtQVA1788"_s, u"15/12/2026"_s);
    Choose(u"cmbQVA2730"_s, kOportunidades);
    EXPECT_EQ(zeptest::ComboBox(screen.get(), u"dynQVA1774"_s)->currentText(), u"DEVOLUCION DE OPORTUNIDADES"_s);
    EXPECT_EQ(Shown(u"edtQVA186"_s), u"7211053"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // the concept as set
    Pump();
    TypeTab(u"edtQVA186"_s, u"7211053"_s);
    EXPECT_EQ(Shown(u"edtQVVPnombre"_s), u"DEVOLUCION DE RECURSOS OPORTUNIDADES"_s);
    TypeTab(u"edtQVA1787"_s, u"1234.5"_s);
    TypeTab(u"edtQVA1775"_s, u"reintegro semanal"_s);
    EXPECT_EQ(Shown(u"edtQVA1775"_s), u"REINTEGRO SEMANAL"_s);
    Choose(u"dynQVA1776"_s, 2);   // BANORTE: its account of branch 7, unit 3
    Choose(u"dynQVA1777"_s, 0);
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << Joined().toStdString();
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_EQ(Stored(u"concepcon"_s, 4), u"11"_s);
    EXPECT_EQ(Stored(u"ppartida"_s, 4), u"7211053"_s);
    EXPECT_EQ(Stored(u"ConTpoProg"_s, 4), u"11"_s);
    EXPECT_EQ(Currency::fromText(Stored(u"importecon"_s, 4)), Currency::fromText(u"1234.50"));
    EXPECT_EQ(Currency::fromText(Stored(u"importeconx"_s, 4)), Currency::fromText(u"1234.50"));
    EXPECT_EQ(Stored(u"obscon"_s, 4), u"REINTEGRO SEMANAL"_s);
    EXPECT_EQ(Stored(u"bcoconor"_s, 4), u"72"_s);
    EXPECT_EQ(Stored(u"ctaconor"_s, 4).trimmed(), u"07200070003"_s);
    EXPECT_EQ(Stored(u"enviadocon"_s, 4), u"0"_s);
    EXPECT_EQ(Stored(u"bcoconde"_s, 4), u"0"_s);
    EXPECT_EQ(Stored(u"fechadepo"_s, 4).left(10), u"0001-01-01"_s);
    EXPECT_EQ(Stored(u"fechacon"_s, 4).left(10), u"2026-12-15"_s);
    EXPECT_EQ(Stored(u"COALESCE(ctaconde, 'NULL')"_s, 4).trimmed(), u""_s);
}

TEST_P(ConcentrationScreen, ProgrammesAdmitOnlyTheirItems)
{
    const struct {
        const char* what;
        int programme;
        const char* item;      // typed over what the programme set
        const char* conceptShown;   // the concept shown after the programme
        QString message;       // "" : the item passes
    } cases[] = {
        {"Oportunidades, its own item", kOportunidades, "7211053", "DEVOLUCION DE OPORTUNIDADES", {}},
        {"Oportunidades, another item", kOportunidades, "7211080", "DEVOLUCION DE OPORTUNIDADES",
         u"La partida para este concepto es 7211053..."_s},
        {"Corresponsalías, its second item", kCorresponsalias, "7212030", "", {}},
        {"Corresponsalías, another item", kCorresponsalias, "7212019", "",
         u"Las partidas para este concepto son: 7212030 y 7211080..."_s},
        {"Limón, any item", kLimon, "7211080", "LIMON", {}},
        {"an item the year lacks", kLimon, "7299999", "LIMON", u"Partida No existe!"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        Open(u"INS"_s, 4);
        TypeTab(u"edtQVA1788"_s, u"15/12/2026"_s);
        Choose(u"cmbQVA2730"_s, c.programme);
        EXPECT_EQ(zeptest::ComboBox(screen.get(), u"dynQVA1774"_s)->currentText(), QString::fromUtf8(c.conceptShown));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
        TypeTab(u"edtQVA186"_s, QString::fromLatin1(c.item));
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget()->objectName(),
                  c.message.isEmpty() ? u"edtQVA1787"_s : u"edtQVA186"_s);
        screen->Unload();
        Pump();
    }
    EXPECT_EQ(Stored(u"COUNT(*)"_s, 4), u"0"_s);
}

// A wrong concept for "Oportunidades" and an impossible date stop at their field.
TEST_P(ConcentrationScreen, ImpossibleDateAndWrongConceptStopAtTheirField)
{
    Open(u"INS"_s, 4);
    TypeTab(u"edtQVA1788"_s, u"31/02/2026"_s);
    EXPECT_EQ(messages, QStringList{u"Fecha inválida"_s});
    messages.clear();
    TypeTab(u"edtQVA1788"_s, u"15/12/2026"_s);
    Choose(u"cmbQVA2730"_s, kOportunidades);
    Choose(u"dynQVA1774"_s, 0);   // not "DEVOLUCION DE OPORTUNIDADES"
    EXPECT_EQ(messages, QStringList{u"El concepto debe ser \"\"DEVOLUCION DE OPORTUNIDADES\"\"..."_s});
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"dynQVA1774"_s);
}

// The proposal another clerk took meanwhile: the next free folio is written and told.
TEST_P(ConcentrationScreen, TakenProposalIsWrittenUnderTheNextFreeFolio)
{
    Open(u"INS"_s, 4);
    TypeNew(u"100"_s);
    Exec({u"INSERT INTO ZEP.CONCENTRACION (folcon, ayocon, fechacon, importeconx, concepcon, ppartida, obscon, "
          "bcoconor, ctaconor, bcoconde, ctaconde, importecon, enviadocon, ConTpoProg, cvebcoconc, numectaconc, "
          "fechadepo, SucCve, UopCve) VALUES (4, 2026, '2026-12-16 00:00:00', 5, 1, 7211080, 'OTRO', 72, "
          "'07200070003', 0, ' ', 5, 0, 20, 0, ' ', '0001-01-01 00:00:00', 7, 3)"_s});
    Confirm();
    EXPECT_EQ(messages,
              QStringList{u"El folio 4 ya fue asignado; la concentración se guardó con el folio 5."_s});
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_EQ(screen->folcon, 5);
    EXPECT_EQ(Stored(u"obscon"_s, 4), u"OTRO"_s);
    EXPECT_EQ(Stored(u"obscon"_s, 5), u"REINTEGRO SEMANAL"_s);
}

// A stored row takes its programme's values when it is loaded: its second
// item gives way to the programme's own; a sent concentration is not opened
// for a change.
TEST_P(ConcentrationScreen, LoadedRowsTakeTheirProgrammesValuesAndSentOnesAreNotChanged)
{
    // Folio 3: programme 20 stored with its second item 7212030.
    Open(u"UPD"_s, 3);
    EXPECT_EQ(Shown(u"edtQVA186"_s), u"7211080"_s);
    TypeTab(u"edtQVA1788"_s, u"12/12/2026"_s);
    TypeTab(u"edtQVA1787"_s, u"700"_s);
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << Joined().toStdString();
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_EQ(Stored(u"ppartida"_s, 3), u"7211080"_s);
    EXPECT_EQ(Currency::fromText(Stored(u"importecon"_s, 3)), Currency::fromText(u"700"));
    EXPECT_EQ(Currency::fromText(Stored(u"importeconx"_s, 3)), Currency::fromText(u"700"));

    // Folio 1 was sent.
    for (const QString& mode : {u"UPD"_s, u"DLT"_s}) {
        SCOPED_TRACE(mode.toStdString());
        messages.clear();
        Open(mode, 1);
        if (screen->isLoaded())
            TypeTab(u"edtQVA1788"_s, u"10/12/2026"_s);
        EXPECT_EQ(messages, QStringList{u"La concentración ya fue enviada: no puede modificarse ni eliminarse."_s});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoaded(); }, 2000));
        EXPECT_EQ(Stored(u"COUNT(*)"_s, 1), u"1"_s);
        EXPECT_EQ(Stored(u"obscon"_s, 1), u"VENTAS SEMANA 49"_s);
    }
}

// Changed by another user after it was read: refused, and the row is not
// held, so the other user can write it again at once.
TEST_P(ConcentrationScreen, RowChangedElsewhereIsRefusedAndLetGo)
{
    Open(u"UPD"_s, 2);
    TypeTab(u"edtQVA1788"_s, u"17/12/2026"_s);
    ASSERT_TRUE(messages.isEmpty()) << Joined().toStdString();
    Exec({u"UPDATE ZEP.CONCENTRACION SET obscon = 'CAMBIADA' WHERE SucCve = 7 AND UopCve = 3 AND folcon = 2"_s});
    TypeTab(u"edtQVA1787"_s, u"1"_s);
    Confirm();
    EXPECT_EQ(messages, QStringList{u"CONCENTRACION fue modificada."_s});
    EXPECT_TRUE(screen->isLoaded());
    EXPECT_NE(frame->Panel(2), u"Done"_s);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->exec(u"UPDATE ZEP.CONCENTRACION SET obscon = 'OTRA VEZ' WHERE SucCve = 7 AND UopCve = 3 AND "
                          "folcon = 2"_s),
              0);
    EXPECT_EQ(other->commit(), 0);
    EXPECT_EQ(Stored(u"obscon"_s, 2), u"OTRA VEZ"_s);
    EXPECT_EQ(Currency::fromText(Stored(u"importecon"_s, 2)), Currency::fromText(u"950"));
}

class ConcentrationAtOnce : public ConcentrationScreen {};

// Two clerks add at once: the second waits for the first's series and takes
// the folio after the first's.
TEST_P(ConcentrationAtOnce, TwoClerksAddingAtOnceGetDistinctFolios)
{
    Open(u"INS"_s, 4);
    TypeNew(u"100"_s);
    auto other = HoldSeries(u"ZEP.CONCENTRACION:7:3"_s);
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"INSERT INTO ZEP.CONCENTRACION (folcon, ayocon, fechacon, importeconx, concepcon, "
                          "ppartida, obscon, bcoconor, ctaconor, bcoconde, ctaconde, importecon, enviadocon, "
                          "ConTpoProg, cvebcoconc, numectaconc, fechadepo, SucCve, UopCve) VALUES (4, 2026, "
                          "'2026-12-16 00:00:00', 5, 1, 7211080, 'OTRO', 72, '07200070003', 0, ' ', 5, 0, 20, 0, "
                          "' ', '0001-01-01 00:00:00', 7, 3)"_s),
              0);
    int waits = 0;
    qv::data::SetLockWaitHook([&](int, const QString&) {
        if (++waits == 1)
            EXPECT_EQ(other->commit(), 0);
        return waits < 5;
    });
    Confirm();
    EXPECT_GE(waits, 1);
    EXPECT_FALSE(screen->isLoaded()) << Joined().toStdString();
    EXPECT_EQ(Stored(u"obscon"_s, 4), u"OTRO"_s);
    EXPECT_EQ(Stored(u"obscon"_s, 5), u"REINTEGRO SEMANAL"_s);
}

TEST(ConcentrationDeclarations, PassTheGenericChecks)
{
    EXPECT_EQ(qv::screens::CheckDeclaration(treasury::TCONCENTRACION::Declaration()), QStringList());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ConcentrationScreen, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, ConcentrationAtOnce, zeptest::ServerOnly(), zeptest::EngineName);
