// The maize capture as the clerk works it: the document's key checked field
// by field with the contract's amount and balance shown, then a line typed in
// the grid with its amounts worked out, numbered after the document's lines
// and committed with the document when the grid is left.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"

#include "single_window/maize_payment/TMAIZ.h"
#include "runtime/core/Currency.h"
#include "runtime/screens/TransactionGrid.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class MaizeCapture : public zeptest::ScreenTest {
protected:
    MaizeCapture()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.MAIZ1"_s, u"ZEP.MAIZ"_s, u"ZEP.CONTRATOS1"_s, u"ZEP.CONTRATOS"_s}}) {}
    void SetUp() override
    {
        single_window::RegisterMaizePaymentScreens();
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"INSERT INTO ZEP.CONTRATOS (maidcontrato) VALUES ('K-TEST')"_s,
              u"INSERT INTO ZEP.CONTRATOS1 (maidcontrato, macvehojas, mahojas, mavigente, mavolcontrato, "
              "mactocontrato, matasaiva, MaTasaIeps) VALUES ('K-TEST', 'C-1', 1, 1, 1000, 2.50, 0.16, 0)"_s});
    }
    void TearDown() override
    {
        screen.reset();
        ScreenTest::TearDown();
    }
    void Open()
    {
        if (screen && screen->isLoaded()) {
            screen->Unload();
            Pump();
        }
        screen = std::make_unique<single_window::TMAIZ>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen->QVObjDsp();
        Pump();
    }
    QLineEdit* F(const char* name) { return screen->Field(QString::fromLatin1(name)); }
    QString Text(const char* name) { return F(name)->text(); }
    void Type(const char* field, const QString& text)
    {
        F(field)->setFocus();
        Pump();
        F(field)->selectAll();
        QTest::keyClicks(F(field), text);
    }
    void Focus(const char* field)
    {
        F(field)->setFocus();
        Pump();
    }
    // The whole key of a document of a contract (K-TEST unless given),
    // warehouse 1/1/3, provider 101, an invoice.
    void TypeKey(const QString& folio, const QString& contract = u"K-TEST"_s)
    {
        Type("edtQVA288", contract);
        Type("edtQVA41", u"1"_s);
        Type("edtQVA42", u"1"_s);
        Type("edtQVA67", u"3"_s);
        Type("edtQVA636", u"101"_s);
        Type("edtQVA638", folio);
    }
    // The demo invoice F-0001 of contract CM-2026-001: line 1 paid, line 2 open.
    void OpenDemoInvoice()
    {
        Open();
        TypeKey(u"F-0001"_s, u"CM-2026-001"_s);
        Focus("edtQVA288");
        gridtest::Click(Grid(), 0, 1);
    }
    void LeaveLines() { Focus("edtQVA288"); }
    QString Lines(const char* contract, const char* what)
    {
        return Peek(u"SELECT %1 FROM ZEP.MAIZ1 WHERE maidcontrato = '%2'"_s.arg(QLatin1String(what),
                                                                              QLatin1String(contract)));
    }
    qv::screens::TransactionGridView* Grid() { return screen->GridView(); }
    int NewRow() { return screen->GridModel()->rowCount() - 1; }
    std::unique_ptr<single_window::TMAIZ> screen;
};

// Each part of the key is checked before the next; the contract shows its
// amount and balance.
TEST_P(MaizeCapture, KeyFieldsAreCheckedInTurn)
{
    struct Case {
        const char* field;
        QString text;
        const char* next;
        QString message;   // "" = accepted
    };
    const QList<Case> cases = {
        {"edtQVA288", u"NO-EXISTE"_s, "edtQVA41", u"No existe 'Contratos de maíz y servicios de ventanilla única - maestro'."_s},
        {"edtQVA288", u"K-SINHOJA"_s, "edtQVA41", u"Error: No existe el contrato, favor de registrarlo..."_s},
        {"edtQVA288", u"K-TEST"_s, "edtQVA41", QString()},
        {"edtQVA41", u"99"_s, "edtQVA42", u"No existe 'BCSucursales'."_s},
        {"edtQVA41", u"1"_s, "edtQVA42", QString()},
        {"edtQVA42", u"1"_s, "edtQVA67", QString()},
        {"edtQVA67", u"999"_s, "edtQVA636", u"No existe 'BCAlmacenes'."_s},
        {"edtQVA67", u"3"_s, "edtQVA636", QString()},
        {"edtQVA636", u"999"_s, "edtQVA638", QString()},   // an unknown provider is taken, nameless
    };
    Exec({u"INSERT INTO ZEP.CONTRATOS (maidcontrato) VALUES ('K-SINHOJA')"_s});   // in the master, without a sheet
    Open();
    for (const Case& c : cases) {
        messages.clear();
        Type(c.field, c.text);
        Focus(c.next);
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.field;
        EXPECT_EQ(QApplication::focusWidget(), F(c.message.isEmpty() ? c.next : c.field)) << c.field;
    }
    EXPECT_EQ(Text("edtQVA631"), "2,900.00");
    EXPECT_EQ(Text("edtQVVSaldo"), "2,900.00");
    EXPECT_EQ(Text("edtQVVCpprovrazonsocial"), "");
    EXPECT_EQ(Text("edtQVVCpprovrfc"), "");
}

// A line of 1000 at 2.50 with VAT 0.16 takes the whole contract: its amounts,
// the totals and a zero balance; it is committed with the document when the
// grid is left, numbered 1, and a second one after reopening takes number 2.
TEST_P(MaizeCapture, LineAmountsTotalsAndNumbering)
{
    Open();
    TypeKey(u"F-9"_s);
    gridtest::Click(Grid(), NewRow(), 1);
    ASSERT_EQ(screen->Level(), 2);
    EXPECT_EQ(Text("edtQVA631"), "2,900.00");
    ASSERT_TRUE(gridtest::Pick(Grid(), 0, 1, u"Maíz"_s));
    ASSERT_TRUE(gridtest::Pick(Grid(), 0, 3, u"MAIZ BLANCO"_s));
    gridtest::TypeIn(Grid(), 0, 8, u"1000"_s);
    gridtest::TypeIn(Grid(), 0, 9, u"2.50"_s);
    gridtest::TypeIn(Grid(), 0, 11, u"0.16"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, 10), "2,500.00");
    EXPECT_EQ(gridtest::Text(Grid(), 0, 12), "400.00");
    gridtest::TypeIn(Grid(), 0, 21, u"N"_s);   // the last cell: the row is written
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(gridtest::Text(Grid(), 0, 17), "2,900.00");
    EXPECT_EQ(Text("edtQVA632"), "2,500.00");
    EXPECT_EQ(Text("edtQVA633"), "400.00");
    EXPECT_EQ(Text("edtQVA635"), "2,900.00");
    EXPECT_EQ(Text("edtQVVSaldo"), "0.00");
    Focus("edtQVA288");
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.MAIZ WHERE maidcontrato = 'K-TEST'"_s), "1");
    EXPECT_EQ(Peek(u"SELECT maconsecutivo || '/' || maestatu || '/' || mapartida FROM ZEP.MAIZ1 "
                   "WHERE maidcontrato = 'K-TEST'"_s),
              "1/C/22100001");
}

// A line's date that is no date is refused under the screen's title with the
// cursor on it and the line unwritten; the calendar gives the date and the
// calculator the volume, and the line is written with them.
TEST_P(MaizeCapture, LineDatesAreRefusedOrChosenOnTheCalendar)
{
    QStringList titled;
    qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
        titled << r.title + u':' + r.text;
        return qv::MsgAnswer::Ok;
    });
    Open();
    TypeKey(u"F-10"_s);
    gridtest::Click(Grid(), NewRow(), 1);
    ASSERT_EQ(screen->Level(), 2);
    ASSERT_TRUE(gridtest::Pick(Grid(), 0, 1, u"Maíz"_s));
    ASSERT_TRUE(gridtest::Pick(Grid(), 0, 3, u"MAIZ BLANCO"_s));
    for (const QString& bad : {u"31/02/2024"_s, u"15/13/2024"_s}) {
        SCOPED_TRACE(bad.toStdString());
        titled.clear();
        gridtest::TypeIn(Grid(), 0, 5, bad);
        EXPECT_EQ(titled, QStringList{u"Maiz:Fecha inválida"_s});
        EXPECT_EQ(Grid()->currentIndex().column(), 5);
    }
    titled.clear();
    EXPECT_TRUE(gridtest::RightClick(Grid(), 0, 5, [] { gridtest::ChooseOnCalendar(QDate(2024, 2, 29)); }));
    EXPECT_EQ(gridtest::Text(Grid(), 0, 5), "29/02/2024");
    gridtest::Click(Grid(), 0, 8);
    EXPECT_TRUE(gridtest::RightClick(Grid(), 0, 8, [] { gridtest::Calculate(u"500*2="_s); }));
    gridtest::TypeIn(Grid(), 0, 9, u"2.50"_s);
    gridtest::TypeIn(Grid(), 0, 11, u"0.16"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, 10), "2,500.00");
    gridtest::TypeIn(Grid(), 0, 21, u"N"_s);   // the last cell: the row is written
    EXPECT_TRUE(titled.isEmpty()) << titled.join(u'|').toStdString();
    LeaveLines();
    EXPECT_EQ(Lines("K-TEST", "mafedocumento").left(10), "2024-02-29");
    EXPECT_EQ(Lines("K-TEST", "mavolumen").toDouble(), 1000.0);
}

// A paid line keeps its dates, quantities, rates and payment marks; an open
// line with a gross amount takes its VAT from the rate, and its IEPS amount is
// typed when it has no IEPS rate.
TEST_P(MaizeCapture, PaidLineKeepsItsDatesAmountsAndPaymentColumns)
{
    OpenDemoInvoice();
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    ASSERT_EQ(gridtest::Text(Grid(), 0, 2), "P");
    struct Case {
        int row, column;
        const char* what;
        QString typed;
        QString shown;   // "" = the cell keeps its text
    };
    // the paid line's concept is chosen from the catalog by its name
    EXPECT_TRUE(gridtest::Pick(Grid(), 0, 3, u"MANIOBRAS"_s)) << "paid line's concept";
    EXPECT_EQ(gridtest::Text(Grid(), 0, 3), "MANIOBRAS");
    const QList<Case> cases = {
        {0, 5, "document date", u"09/09/2026"_s, QString()},
        {0, 7, "due date", u"09/09/2026"_s, QString()},
        {0, 8, "volume", u"999"_s, QString()},
        {0, 9, "unit cost", u"9"_s, QString()},
        {0, 11, "VAT rate", u"0.16"_s, QString()},
        {0, 12, "VAT", u"9"_s, QString()},
        {0, 13, "retention rate", u"0.5"_s, QString()},
        {0, 18, "contra-recibo", u"77"_s, QString()},
        {0, 21, "movement", u"X"_s, QString()},
        {1, 8, "open line's volume", u"60"_s, u"60.000"_s},
        {1, 12, "open line's VAT", u"9"_s, QString()},
        {1, 16, "open line's IEPS amount", u"5"_s, u"5.00"_s},
    };
    for (const Case& c : cases) {
        const QString before = gridtest::Text(Grid(), c.row, c.column);
        gridtest::TypeIn(Grid(), c.row, c.column, c.typed);
        EXPECT_EQ(gridtest::Text(Grid(), c.row, c.column), c.shown.isEmpty() ? before : c.shown) << c.what;
    }
    EXPECT_FALSE(gridtest::Pick(Grid(), 0, 19, u"Cheques"_s)) << "payment type";
    gridtest::Key(Qt::Key_Escape);
    gridtest::Key(Qt::Key_Escape);
    LeaveLines();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(qv::Currency::fromText(Lines("CM-2026-001", "SUM(mavolumen)")), qv::Currency::fromText(u"150"_s));
    EXPECT_EQ(Lines("CM-2026-001", "MAX(macorenume)"), "0");
    // The paid line's new concept is written with what its payment left.
    EXPECT_EQ(Peek(u"SELECT maconcepto || '/' || mapartida || '/' || mamonpag || '/' || manumbco || '/' || "
                   "TRIM(manumcta) || '/' || TRIM(manametipag) || '/' || maestatu FROM ZEP.MAIZ1 "
                   "WHERE maidcontrato = 'CM-2026-001' AND maconsecutivo = 1"_s)
                  .replace(u".00"_s, QString()),
              "3/33900001/520/2/4455667788/TRANSFERENCIA/P");
    EXPECT_EQ(Peek(u"SELECT mafecpag FROM ZEP.MAIZ1 WHERE maidcontrato = 'CM-2026-001' AND maconsecutivo = 1"_s)
                  .left(10),
              "2026-04-20");
}

// Another program at work on the document: holding its header refuses the
// lines, holding one of its lines refuses the document's delete, and nothing
// is deleted.
TEST_P(MaizeCapture, AnotherProgramHoldingOrChangingTheDocument)
{
    Open();
    TypeKey(u"F-0001"_s, u"CM-2026-001"_s);
    Focus("edtQVA288");
    {
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"UPDATE ZEP.MAIZ SET maizprovrfc = maizprovrfc WHERE maidcontrato = 'CM-2026-001'"_s),
                  0);
        gridtest::Click(Grid(), 0, 1);
        EXPECT_EQ(messages, QStringList{u"Registroreservado por otro"_s});
        EXPECT_EQ(screen->Level(), 1);
        other->rollback();
    }
    messages.clear();
    {
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"UPDATE ZEP.MAIZ1 SET mamovto = mamovto WHERE maidcontrato = 'CM-2026-001' "
                              "AND maconsecutivo = 2"_s),
                  0);
        QTest::mouseClick(screen->Button(u"Btn_delete"_s), Qt::LeftButton);
        Pump();
        ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
        EXPECT_EQ(messages.value(0), u"Eliminar toda la información enMaiz?"_s);
        EXPECT_EQ(messages.value(1), u"Registroreservado por otro"_s);
        other->rollback();
    }
    EXPECT_EQ(Lines("CM-2026-001", "COUNT(*)"), "2");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.MAIZ WHERE maidcontrato = 'CM-2026-001'"_s), "1");
    // Once the other program let go the delete goes through, lines and header.
    messages.clear();
    TypeKey(u"F-0001"_s, u"CM-2026-001"_s);
    Focus("edtQVA288");
    QTest::mouseClick(screen->Button(u"Btn_delete"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(messages, QStringList{u"Eliminar toda la información enMaiz?"_s});
    EXPECT_EQ(Lines("CM-2026-001", "COUNT(*)"), "0");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.MAIZ WHERE maidcontrato = 'CM-2026-001'"_s), "0");
}

// The balance after a line is read again over every line of the contract:
// another program's line booked meanwhile counts, and a line that overdraws
// the contract is written with the warning and the balance in red.
TEST_P(MaizeCapture, OverdrawingLineIsWrittenWithTheWarning)
{
    Open();
    TypeKey(u"F-9"_s);
    Focus("edtQVA288");
    EXPECT_EQ(Text("edtQVVSaldo"), "2,900.00");
    Exec({u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
          "maconsecutivo, matidocumento, maestatu, mavolumen, mactounitario, maiva, maimpretension, MaIepsImporte) "
          "VALUES ('K-TEST', 25, 1, 3, 101, 1, 'OTRO', 1, 1, 'C', 40, 2.50, 0, 0, 0)"_s});
    gridtest::Click(Grid(), NewRow(), 1);
    ASSERT_EQ(screen->Level(), 2);
    ASSERT_TRUE(gridtest::Pick(Grid(), 0, 1, u"Maíz"_s));
    gridtest::TypeIn(Grid(), 0, 8, u"1000"_s);
    gridtest::TypeIn(Grid(), 0, 9, u"2.50"_s);
    gridtest::TypeIn(Grid(), 0, 11, u"0.16"_s);
    gridtest::TypeIn(Grid(), 0, 21, u"N"_s);
    EXPECT_EQ(messages, QStringList{u"¡Error!: Ya se rebaso el monto original del contrato..."_s});
    EXPECT_EQ(Text("edtQVVSaldo"), "-100.00");
    EXPECT_EQ(F("edtQVVSaldo")->palette().color(QPalette::Disabled, QPalette::Text), QColor(255, 0, 0));
    LeaveLines();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Lines("K-TEST", "COUNT(*)"), "2");

    // The contract is overdrawn now: its lines are not entered again.
    messages.clear();
    gridtest::Click(Grid(), 0, 8);
    EXPECT_EQ(messages, QStringList{u"¡Error!: Ya se rebaso el monto original del contrato..."_s});
    EXPECT_EQ(screen->Level(), 1);
}

// A document opened again shows its lines as stored: a VAT and a retention
// typed at rates 0 stay, in the line and in the document's totals; a change
// of another value writes the line; a changed rate works out its own amount
// and nothing else.
TEST_P(MaizeCapture, AReopenedDocumentShowsWhatIsStoredAndItsLinesChange)
{
    Exec({u"INSERT INTO ZEP.MAIZ (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
          "mamontocontrato) VALUES ('K-TEST', 1, 1, 3, 101, 1, 'F-4', 2900)"_s,
          u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
          "maconsecutivo, matidocumento, maestatu, maconcepto, mapartida, mavolumen, mactounitario, maivatasa, maiva, "
          "maretension, maimpretension, MaIeps, MaIepsImporte, mamovto) VALUES ('K-TEST', 1, 1, 3, 101, 1, 'F-4', 1, "
          "1, 'C', 1, 22100001, 440, 2.50, 0, 16, 0, 10, 0, 0, 'N')"_s});
    Open();
    TypeKey(u"F-4"_s);
    Focus("edtQVA288");
    gridtest::Click(Grid(), 0, 1);
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    const auto shown = [&] {
        return QStringList{gridtest::Text(Grid(), 0, 10), gridtest::Text(Grid(), 0, 12), gridtest::Text(Grid(), 0, 14),
                           gridtest::Text(Grid(), 0, 17), Text("edtQVA632"), Text("edtQVA633"), Text("edtQVA634"),
                           Text("edtQVA635")};
    };
    const QString stored = u"SELECT maiva || '/' || maimpretension || '/' || mamovto FROM ZEP.MAIZ1 WHERE "
                           "maidcontrato = 'K-TEST' AND madocumento = 'F-4'"_s;
    const auto money = [](QString t) { return t.replace(u".0000"_s, QString()).replace(u".00"_s, QString()); };
    EXPECT_EQ(shown(), (QStringList{u"1,100.00"_s, u"16.00"_s, u"10.00"_s, u"1,106.00"_s, u"1,100.00"_s, u"16.00"_s,
                                    u"10.00"_s, u"1,106.00"_s}));
    EXPECT_EQ(Text("edtQVVSaldo"), "1,794.00");
    gridtest::TypeIn(Grid(), 0, 21, u"X"_s);   // the last cell: the row is written
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(shown().mid(1, 3), (QStringList{u"16.00"_s, u"10.00"_s, u"1,106.00"_s}));
    LeaveLines();   // the document is committed
    EXPECT_EQ(money(Peek(stored)), "16/10/X");

    gridtest::Click(Grid(), 0, 1);
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    gridtest::TypeIn(Grid(), 0, 11, u"0.16"_s);   // the VAT rate
    EXPECT_EQ(gridtest::Text(Grid(), 0, 12), "176.00");
    EXPECT_EQ(gridtest::Text(Grid(), 0, 14), "10.00");
    gridtest::TypeIn(Grid(), 0, 21, u"N"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(shown().mid(3), (QStringList{u"1,266.00"_s, u"1,100.00"_s, u"176.00"_s, u"10.00"_s, u"1,266.00"_s}));
    LeaveLines();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(money(Peek(stored)), "176/10/N");
}

// A line's VAT is taken to cents as it is stored: 3.333 x 1.01 at 0.16 is
// 3.3663 + 0.54, a line of 3.91 on the screen and in the contract's balance.
TEST_P(MaizeCapture, ALineShowsTheVatItStores)
{
    Open();
    TypeKey(u"F-5"_s);
    gridtest::Click(Grid(), NewRow(), 1);
    ASSERT_EQ(screen->Level(), 2);
    ASSERT_TRUE(gridtest::Pick(Grid(), 0, 1, u"Maíz"_s));
    gridtest::TypeIn(Grid(), 0, 8, u"3.333"_s);
    gridtest::TypeIn(Grid(), 0, 9, u"1.01"_s);
    gridtest::TypeIn(Grid(), 0, 11, u"0.16"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, 12), "0.54");
    EXPECT_EQ(gridtest::Text(Grid(), 0, 17), "3.91");
    gridtest::TypeIn(Grid(), 0, 21, u"N"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Text("edtQVA633"), "0.54");
    EXPECT_EQ(Text("edtQVA635"), "3.91");
    EXPECT_EQ(Text("edtQVVSaldo"), "2,896.09");
    LeaveLines();
    EXPECT_EQ(qv::Currency::fromText(Lines("K-TEST", "maiva")), qv::Currency::fromText(u"0.54"_s));
}

// A new line starts with the type, budget item, dates and contra-recibo of
// the last line inserted since the screen opened; the first one with none.
TEST_P(MaizeCapture, ANewLineTakesTheLastInsertedLinesValues)
{
    Open();
    TypeKey(u"F-6"_s);
    gridtest::Click(Grid(), NewRow(), 1);
    ASSERT_EQ(screen->Level(), 2);
    const auto carried = [&](int row) {
        return QStringList{gridtest::Text(Grid(), row, 1), gridtest::Text(Grid(), row, 4), gridtest::Text(Grid(), row, 5),
                           gridtest::Text(Grid(), row, 6), gridtest::Text(Grid(), row, 7), gridtest::Text(Grid(), row, 18)};
    };
    ASSERT_TRUE(gridtest::Pick(Grid(), 0, 1, u"Fletes"_s));
    // The first line: nothing carried.
    EXPECT_EQ(carried(0).mid(1), (QStringList{u"0"_s, QString(), QString(), QString(), u"0"_s}));
    ASSERT_TRUE(gridtest::Pick(Grid(), 0, 3, u"MAIZ BLANCO"_s));
    gridtest::TypeIn(Grid(), 0, 5, u"01/12/2026"_s);
    gridtest::TypeIn(Grid(), 0, 6, u"02/12/2026"_s);
    gridtest::TypeIn(Grid(), 0, 7, u"31/12/2026"_s);
    gridtest::TypeIn(Grid(), 0, 8, u"10"_s);
    gridtest::TypeIn(Grid(), 0, 9, u"2.50"_s);
    gridtest::TypeIn(Grid(), 0, 18, u"77"_s);
    gridtest::TypeIn(Grid(), 0, 21, u"N"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    const QStringList first = carried(0);
    EXPECT_EQ(first, (QStringList{u"Fletes"_s, u"22100001"_s, u"01/12/2026"_s, u"02/12/2026"_s, u"31/12/2026"_s,
                                  u"77"_s}));

    gridtest::Click(Grid(), NewRow(), 8);
    gridtest::TypeIn(Grid(), 1, 8, u"5"_s);
    EXPECT_EQ(carried(1), first);
    gridtest::TypeIn(Grid(), 1, 9, u"2.50"_s);
    gridtest::TypeIn(Grid(), 1, 21, u"N"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    LeaveLines();
    EXPECT_EQ(Peek(u"SELECT matidocumento || '/' || mapartida || '/' || macorenume FROM ZEP.MAIZ1 WHERE "
                   "maidcontrato = 'K-TEST' AND maconsecutivo = 2"_s),
              "2/22100001/77");
    EXPECT_EQ(Peek(u"SELECT mafevencimiento FROM ZEP.MAIZ1 WHERE maidcontrato = 'K-TEST' AND maconsecutivo = 2"_s)
                  .left(10),
              "2026-12-31");
}

// A line's concept shows by its name in the catalog; a key the catalog
// does not have shows an empty cell and stays as stored.
TEST_P(MaizeCapture, ALinesConceptShowsItsCatalogName)
{
    Exec({u"UPDATE ZEP.MAIZ1 SET maconcepto = 9 WHERE maidcontrato = 'CM-2026-001' AND maconsecutivo = 2"_s});
    OpenDemoInvoice();
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    EXPECT_EQ(gridtest::Text(Grid(), 0, 3), "MAIZ BLANCO");
    EXPECT_EQ(gridtest::Text(Grid(), 1, 3), "");
    LeaveLines();
    EXPECT_EQ(Peek(u"SELECT maconcepto FROM ZEP.MAIZ1 WHERE maidcontrato = 'CM-2026-001' AND maconsecutivo = 2"_s),
              "9");
}

// Lines added after the document is opened again follow its highest line.
TEST_P(MaizeCapture, NewLinesAfterReopeningFollowTheHighest)
{
    for (const char* volume : {"10", "20"}) {
        OpenDemoInvoice();
        ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
        const int row = NewRow();
        gridtest::Click(Grid(), row, 1);
        ASSERT_TRUE(gridtest::Pick(Grid(), row, 1, u"Maíz"_s));
        gridtest::TypeIn(Grid(), row, 8, QString::fromLatin1(volume));
        gridtest::TypeIn(Grid(), row, 9, u"1"_s);
        gridtest::TypeIn(Grid(), row, 21, u"N"_s);
        LeaveLines();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    }
    EXPECT_EQ(Peek(u"SELECT COUNT(*) || '/' || MAX(maconsecutivo) FROM ZEP.MAIZ1 WHERE maidcontrato = 'CM-2026-001'"_s),
              "4/4");
    EXPECT_EQ(Peek(u"SELECT mavolumen FROM ZEP.MAIZ1 WHERE maidcontrato = 'CM-2026-001' AND maconsecutivo = 4"_s)
                  .left(2),
              "20");
    // The last one deleted from the grid: the balance is read anew.
    OpenDemoInvoice();
    EXPECT_EQ(Text("edtQVVSaldo"), "490.00");
    gridtest::Click(Grid(), 3, 8);
    QTest::mouseClick(screen->Button(u"Btn_delete"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(messages, QStringList{u"Realmente desea eliminar estos datos?"_s});
    EXPECT_EQ(Text("edtQVVSaldo"), "510.00");
    LeaveLines();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) || '/' || MAX(maconsecutivo) FROM ZEP.MAIZ1 WHERE maidcontrato = 'CM-2026-001'"_s),
              "3/3");
}

// Two programs writing at once (the server): a line another program changed
// since the grid showed it is refused, shown again as stored, and not
// written; a line it holds is refused as reserved.
class MaizeCaptureOnServer : public MaizeCapture {};

TEST_P(MaizeCaptureOnServer, LineChangedOrHeldElsewhereIsNotWritten)
{
    OpenDemoInvoice();
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    const auto confirm = [&](const QString& volume) {
        messages.clear();
        gridtest::TypeIn(Grid(), 1, 8, volume);
        QTest::mouseClick(screen->Button(u"Btn_enter"_s), Qt::LeftButton);
        Pump();
    };
    {
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"UPDATE ZEP.MAIZ1 SET mamovto = mamovto WHERE maidcontrato = 'CM-2026-001' "
                              "AND maconsecutivo = 2"_s),
                  0);
        confirm(u"80"_s);
        EXPECT_EQ(messages, QStringList{u"Registroreservado por otro"_s});
        other->rollback();
    }
    gridtest::Key(Qt::Key_Escape);
    // Another program marks the open line for a payment request meanwhile.
    Exec({u"UPDATE ZEP.MAIZ1 SET maseleccion = 1 WHERE maidcontrato = 'CM-2026-001' AND maconsecutivo = 2"_s});
    confirm(u"70"_s);
    EXPECT_EQ(messages, QStringList{u"MAIZ1 fue modificada."_s});
    EXPECT_EQ(gridtest::Text(Grid(), 1, 8), "50.000");
    EXPECT_TRUE(gridtest::Checked(Grid(), 1, 20));
    confirm(u"70"_s);   // typed again over the row as stored: written, the mark kept
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    LeaveLines();
    EXPECT_EQ(qv::Currency::fromText(Lines("CM-2026-001", "SUM(mavolumen)")), qv::Currency::fromText(u"170"_s));
    EXPECT_EQ(Lines("CM-2026-001", "SUM(maseleccion)"), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, MaizeCapture, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, MaizeCaptureOnServer, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
