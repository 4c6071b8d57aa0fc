// Print masks of a diverse client: the mask amounts (one implementation with
// the documents), the mask screen with its lines driven through the real
// cells, and the masks panel.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"

#include "revenue/clients/Clients.h"
#include "revenue/clients/TCLIENTEDIVERMASK.h"
#include "revenue/clients/WMASCARAFACT.h"
#include "revenue/documents/DocumentAmounts.h"
#include "runtime/screens/TransactionGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using qv::Currency;
using qv::data::Engine;
using zeptest::EngineName;

namespace {

// Amounts are given as text so that no binary floating literal stands between the tables below and
// the Currency values compared.
Currency M(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

// Each tax is rounded to the cent by itself and then takes its adjustment: 3 x 10.55 = 31.65, at
// 16 % gives 5.064, so 5.06, and an adjustment of -0.01 makes it 5.05. The total adds the rounded
// parts.
TEST(MaskAmounts, EachTaxIsRoundedOnTheSubtotalWithItsAdjustment)
{
    struct Case {
        int quantity;
        const char *price, *vat, *ieps, *vatAdj, *iepsAdj;
        const char *sub, *vatAmount, *iepsAmount, *total;
    };
    // The first row also fixes the base of the VAT: 16 % of 37.65 is 6.02, while 16 % of 37.65
    // plus the IEPS of 3.01 would be 6.51. The fourth row lands on the half cent, 0.25 x 0.02 =
    // 0.005, and expects 0.01.
    const Case cases[] = {
        {3, "12.55", "0.16", "0.08", "0", "0", "37.65", "6.02", "3.01", "46.68"},
        {3, "10.55", "0.16", "0.03", "0", "0", "31.65", "5.06", "0.95", "37.66"},
        {3, "10.55", "0.16", "0.03", "-0.01", "0", "31.65", "5.05", "0.95", "37.65"},
        {1, "0.25", "0", "0.02", "0", "0", "0.25", "0.00", "0.01", "0.26"},     // a half goes up
        {1, "10", "0", "0.035", "0", "0.02", "10.00", "0.00", "0.37", "10.37"},   // any rate, adjusted
    };
    for (const Case& c : cases) {
        const auto a = revenue::documents::ComputeLine(
            {.quantity = Currency::fromInt(c.quantity), .unitPrice = M(c.price), .vatRate = M(c.vat),
             .iepsRate = M(c.ieps)},
            revenue::documents::TaxOptions::ForMask(M(c.vatAdj), M(c.iepsAdj)));
        SCOPED_TRACE(std::string(c.price) + " " + c.ieps);
        EXPECT_EQ(a.amount, M(c.sub));
        EXPECT_EQ(a.vat, M(c.vatAmount));
        EXPECT_EQ(a.ieps, M(c.iepsAmount));
        EXPECT_EQ(a.lineTotal, M(c.total));
    }
}

// Column positions in the line grid, passed as plain indexes to the grid driver. The order must
// follow the grid's own columns; a column put in between shifts every value after it.
enum Col { ColId, ColConc, ColCant, ColPuni, ColSub, ColTasaIva, ColIva, ColAjIva, ColTasaIeps, ColIeps, ColAjIeps,
           ColTotal };

// Opens the mask screen on unit 1/1 and drives its lines. The tests reuse client 2 and expect
// exact row counts, zero among them, so the mask tables have to be back at their starting rows
// before each test.
class Masks : public zeptest::ScreenTest {
protected:
    Masks()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.CLIENTEDIVERMASK1"_s, u"ZEP.CLIENTEDIVERMASK"_s, u"ZEP.CATEMP"_s}}) {}
    void SetUp() override
    {
        revenue::RegisterClientScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override
    {
        // Left to the member's own destructor, the screen would outlive the base's TearDown; it is
        // closed here first.
        screen.reset();
        ScreenTest::TearDown();
    }
    void Open(int client, short mask, const QString& mode)
    {
        screen = std::make_unique<revenue::TCLIENTEDIVERMASK>();
        // With this kind of entry QVObjDsp comes back while the screen is still open, which lets
        // the test go on to type and click in it.
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short suc = 1, uop = 1;
        QString b = u"Oficinas Centrales"_s, u = u"Unidad Central"_s, m = mode;
        screen->QVObjDsp(suc, uop, client, mask, b, u, m);
        Pump();
    }
    qv::screens::TransactionGridView* Grid() { return screen->GridView(); }
    // The line to be filled in is the last row of the model, below the lines already there.
    int NewRow() { return screen->GridModel()->rowCount() - 1; }
    // Moving the focus to the grid is what leaves the header. Callers check that Level() is then 2
    // before they type a line, since the header may have refused.
    void EnterLines()
    {
        Grid()->setFocus();
        Pump();
    }
    void TypeLine(const char* text, const char* quantity, const char* price, const QString& vat,
                  const QString& ieps)
    {
        // Taken once, before anything is typed, so that all the cells go to the same row even if
        // the model grows.
        const int row = NewRow();
        gridtest::TypeIn(Grid(), row, ColConc, QString::fromLatin1(text));
        gridtest::TypeIn(Grid(), row, ColCant, QString::fromLatin1(quantity));
        gridtest::TypeIn(Grid(), row, ColPuni, QString::fromLatin1(price));
        // The rates are picked by the captions of their lists, such as "16 %" and "8.0", not by
        // the stored values 0.16 and 0.08. A failed ASSERT returns from this helper only; the
        // calling test goes on.
        ASSERT_TRUE(gridtest::Pick(Grid(), row, ColTasaIva, vat));
        ASSERT_TRUE(gridtest::Pick(Grid(), row, ColTasaIeps, ieps));
        QTest::mouseClick(screen->Button(u"Btn_enter"_s), Qt::LeftButton);   // the line is written
        Pump();
    }
    QString Box(const char* name) { return screen->Field(QString::fromLatin1(name))->text(); }
    // Trimmed so that blanks padding a stored text do not count in the comparisons.
    QString Peek1(const QString& sql) { return Peek(sql).trimmed(); }
    std::unique_ptr<revenue::TCLIENTEDIVERMASK> screen;
};

TEST_P(Masks, NewMaskLinesAndCounterAreCommittedTogetherWhenTheLinesAreLeft)
{
    Open(2, 1, u"INS"_s);
    EXPECT_EQ(Box("edtQVA3149"), "PAPELERIA LA ESTRELLA");
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    TypeLine("bebida", "3", "12.55", u"16 %"_s, u"8.0"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColId), "1");
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColTotal), "46.68");
    // With a single line the four totals equal that line's amounts: 37.65 + 6.02 + 3.01 = 46.68.
    EXPECT_EQ(Box("edtQVA3161"), "37.65");
    EXPECT_EQ(Box("edtQVA3162"), "6.02");
    EXPECT_EQ(Box("edtQVA3163"), "3.01");
    EXPECT_EQ(Box("edtQVA3164"), "46.68");
    // Another program sees nothing until the lines are left.
    EXPECT_EQ(Peek1(u"SELECT COUNT(*) FROM ZEP.CLIENTEDIVERMASK1 WHERE CteNEmp = 2"_s), "0");
    // Once in the lines, cancel does not discard them: it leaves the lines, and that commits the
    // header, its counter and the line together.
    QTest::mouseClick(screen->Button(u"Btn_cancel"_s), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_EQ(Peek1(u"SELECT ConsecutivoMascaraReng FROM ZEP.CLIENTEDIVERMASK WHERE CteSucCve = 1 AND CteUopCve = 1 "
                    "AND CteNEmp = 2 AND ConsecutivoMascara = 1"_s),
              "1");
    EXPECT_EQ(Peek1(u"SELECT ConcMas FROM ZEP.CLIENTEDIVERMASK1 WHERE CteNEmp = 2 AND IdMascara = 1"_s), "bebida");
}

// The counterpart of the test above: the same button pressed before the lines are entered leaves
// no header row behind.
TEST_P(Masks, ClosingAtTheHeaderWritesNothing)
{
    Open(2, 1, u"INS"_s);
    QTest::mouseClick(screen->Button(u"Btn_cancel"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Peek1(u"SELECT COUNT(*) FROM ZEP.CLIENTEDIVERMASK WHERE CteNEmp = 2"_s), "0");
}

TEST_P(Masks, NewLineTakesTheCounterPlusOne)
{
    // The counter stands at 7 while the stored lines are 1, 2 and 5. The new line must be 8, which
    // tells the counter apart from the highest line plus one (6) and from the first gap (3).
    Exec({u"INSERT INTO ZEP.CLIENTEDIVERMASK (CteSucCve, CteUopCve, CteNEmp, ConsecutivoMascara, "
          "ConsecutivoMascaraReng) VALUES (1, 1, 3, 4, 7)"_s});
    for (int id : {1, 2, 5})
        Exec({u"INSERT INTO ZEP.CLIENTEDIVERMASK1 (CteSucCve, CteUopCve, CteNEmp, ConsecutivoMascara, IdMascara, "
              "ConcMas, CantidadMas, PuniMas, TasaIepsMas, TasaIvaMas, AjusteIvaMas, AjusteIepsMas) VALUES (1, 1, 3, "
              "4, %1, 'X', 1, 10, 0, 0.16, 0, 0)"_s.arg(id)});
    Open(3, 4, u"UPD"_s);
    // Three lines of 1 x 10 are summed as soon as the mask is read, before the grid has the focus.
    EXPECT_EQ(Box("edtQVA3161"), "30.00");
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    TypeLine("nuevo", "3", "10.55", u"16 %"_s, u"0"_s);
    EXPECT_EQ(Box("edtQVA3164"), "71.51");   // three lines of 11.60, and 31.65 + 5.06
    QTest::mouseClick(screen->Button(u"Btn_cancel"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Peek1(u"SELECT ConcMas FROM ZEP.CLIENTEDIVERMASK1 WHERE CteNEmp = 3 AND IdMascara = 8"_s), "nuevo");
    // The counter moves on with the line, from 7 to 8, so the next line cannot take the same
    // number.
    EXPECT_EQ(Peek1(u"SELECT ConsecutivoMascaraReng FROM ZEP.CLIENTEDIVERMASK WHERE CteNEmp = 3"_s), "8");
}

// The adjustments typed into their cells: cents either way on a tax the line
// carries. A refused one leaves the row in edit on its cell; corrected, the
// line is written.
TEST_P(Masks, AdjustmentsAreCentsOnATaxTheLineCarries)
{
    const QString notCents = u"El ajuste no es correcto, solo se permiten decimales"_s;
    const QString noVat = u"Es Necesario seleccionar la tasa del IVA para poder hacer el ajuste"_s;
    const QString noIeps = u"Es Necesario seleccionar la tasa del IEPS para poder hacer el ajuste"_s;
    struct Case {
        QString vat, ieps;
        int column;
        const char* typed;
        QString refusal;     // empty: accepted
        const char* stored;  // the adjustment written
        const char* vatShown;
    };
    // The line is 3 x 10 = 30.00, so 16 % is 4.80 before the adjustment: 0.99 gives 5.79 and -0.99
    // gives 3.81. The limit is below one whole unit either way, as 1.00 and -1 are refused. Zero
    // is accepted even without a tax. A null vatShown leaves the VAT cell unchecked.
    const Case cases[] = {
        {u"16 %"_s, u"0"_s, ColAjIva, "0.99", {}, "0.99", "5.79"},
        {u"16 %"_s, u"0"_s, ColAjIva, "-0.99", {}, "-0.99", "3.81"},
        {u"16 %"_s, u"0"_s, ColAjIva, "1.00", notCents, "0", "5.80"},   // the amount shows the refused value
        {u"16 %"_s, u"0"_s, ColAjIva, "1234.5", notCents, "0", nullptr},   // capped at 999.99, still refused
        {u"0"_s, u"0"_s, ColAjIva, "0.50", noVat, "0", nullptr},
        {u"0"_s, u"0"_s, ColAjIva, "0", {}, "0", "0.00"},
        {u"16 %"_s, u"8.0"_s, ColAjIeps, "-0.02", {}, "-0.02", nullptr},
        {u"16 %"_s, u"8.0"_s, ColAjIeps, "-1", notCents, "0", nullptr},
        {u"16 %"_s, u"0"_s, ColAjIeps, "0.01", noIeps, "0", nullptr},
    };
    // Each case adds a mask of its own to client 2, numbered from 1, because the masks of earlier
    // cases stay stored during the loop and the queries below pick the case by this number.
    short mask = 0;
    for (const Case& c : cases) {
        ++mask;
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.column));
        Open(2, mask, u"INS"_s);
        EnterLines();
        ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
        // Whatever was said on the way to the lines must not count among the refusals examined
        // below.
        messages.clear();
        const int row = NewRow();
        gridtest::TypeIn(Grid(), row, ColConc, u"linea"_s);
        gridtest::TypeIn(Grid(), row, ColCant, u"3"_s);
        gridtest::TypeIn(Grid(), row, ColPuni, u"10"_s);
        ASSERT_TRUE(gridtest::Pick(Grid(), row, ColTasaIva, c.vat));
        ASSERT_TRUE(gridtest::Pick(Grid(), row, ColTasaIeps, c.ieps));
        // The adjustment goes in after both rates, since it is judged against the rate of its own
        // tax.
        gridtest::TypeIn(Grid(), row, c.column, QString::fromLatin1(c.typed));
        QTest::mouseClick(screen->Button(u"Btn_enter"_s), Qt::LeftButton);
        Pump();
        if (c.vatShown)
            EXPECT_EQ(gridtest::Text(Grid(), row, ColIva), c.vatShown);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        } else {
            ASSERT_FALSE(messages.isEmpty());
            // The refusal may be shown more than once; what matters is that no other message comes
            // with it.
            EXPECT_EQ(messages.count(c.refusal), messages.size()) << messages.join(u'|').toStdString();
            EXPECT_EQ(screen->Level(), 2);
            // Corrected, the line goes through.
            messages.clear();
            // Zero is a correction that suits every refusal, including the two for a tax the line
            // does not carry.
            gridtest::TypeIn(Grid(), row, c.column, u"0"_s);
            QTest::mouseClick(screen->Button(u"Btn_enter"_s), Qt::LeftButton);
            Pump();
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        }
        QTest::mouseClick(screen->Button(u"Btn_cancel"_s), Qt::LeftButton);
        Pump();
        EXPECT_FALSE(screen->isLoaded());
        const QString column = c.column == ColAjIva ? u"AjusteIvaMas"_s : u"AjusteIepsMas"_s;
        // Exactly one line is stored: the refused attempt left none of its own, and neither did an
        // empty new row.
        EXPECT_EQ(Peek1(u"SELECT COUNT(*) FROM ZEP.CLIENTEDIVERMASK1 WHERE CteNEmp = 2 AND ConsecutivoMascara = %1"_s
                            .arg(mask)),
                  "1");
        // Compared as numbers, so that 0 and 0.00 are equal however the engine writes the
        // decimals.
        EXPECT_EQ(Peek1(u"SELECT %1 FROM ZEP.CLIENTEDIVERMASK1 WHERE CteNEmp = 2 AND ConsecutivoMascara = %2"_s
                            .arg(column)
                            .arg(mask))
                      .toDouble(),
                  QString::fromLatin1(c.stored).toDouble());
    }
}

TEST_P(Masks, PanelListsTheClientsMasksWithTheirAmountsAndAddsTheNextNumber)
{
    revenue::WMASCARAFACT panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short suc = 1, uop = 1;
    panel.QVObjDsp(suc, uop);
    Pump();
    // No client has been given yet, so the list starts empty.
    EXPECT_EQ(panel.Model()->rowCount(), 0);
    auto* client = panel.findChild<QLineEdit*>(u"edtQVVCtenemp"_s);
    client->setFocus();
    client->selectAll();
    QTest::keyClicks(client, u"1"_s);
    // Taking the focus out of the client box makes the panel read that client's masks.
    panel.Grid()->setFocus();
    Pump();
    ASSERT_EQ(panel.Model()->rowCount(), 1);
    // 2 x 150 at 16 %, and 3 x 12.55 at 16 % and 8 %.
    EXPECT_EQ(gridtest::Text(panel.Grid(), 0, 4), "337.65");
    // The taxes are summed over the lines: 48.00 on 300.00 and 6.02 on 37.65 give 54.02, while
    // only the second line carries IEPS, 3.01.
    EXPECT_EQ(gridtest::Text(panel.Grid(), 0, 5), "54.02");
    EXPECT_EQ(gridtest::Text(panel.Grid(), 0, 6), "3.01");
    EXPECT_EQ(gridtest::Text(panel.Grid(), 0, 7), "394.68");
    EXPECT_EQ(panel.findChild<QLineEdit*>(u"edtQVVNomclientetmp"_s)->text(), "TRANSPORTES DEL NORTE SA DE CV");

    bool seen = false;
    QTimer poll;
    // The panel opens the mask screen inside the click on "Agrega", which does not return until
    // that screen closes, so a timer started beforehand has to check and close it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* s = qobject_cast<revenue::TCLIENTEDIVERMASK*>(frame->ActiveScreen());
        // The timer may fire before the screen exists or while it is still being filled; those
        // ticks are passed over and the next one tries again.
        if (seen || !s || !s->isOpen() || s->isInitialising())
            return;
        // Marked and stopped before the cancel click, so that a further tick during the closing
        // cannot run the checks twice.
        seen = true;
        poll.stop();
        EXPECT_EQ(s->Field(u"edtQVA3151"_s)->text(), "2");
        EXPECT_EQ(s->Mode(), "INS");
        QTest::mouseClick(s->Button(u"Btn_cancel"_s), Qt::LeftButton);
    });
    poll.start(10);
    QTest::mouseClick(panel.findChild<QPushButton*>(u"Agrega"_s), Qt::LeftButton);
    poll.stop();
    // Without this the test would pass with the checks in the timer never run.
    EXPECT_TRUE(seen);
    // The panel shows the mask the screen was opened on.
    const auto* number = panel.findChild<QLineEdit*>(u"edtQVVNomascara"_s);
    ASSERT_TRUE(number);
    // The number stays in the panel although the new mask was cancelled at its header.
    EXPECT_EQ(number->text().trimmed(), "2");
    panel.Unload();
    Pump();
}

} // namespace

// Every test of the fixture runs once on each engine, so its SQL has to be valid for both.
INSTANTIATE_TEST_SUITE_P(Engines, Masks, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
