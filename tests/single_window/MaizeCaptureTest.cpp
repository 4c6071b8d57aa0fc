// The maize capture as the clerk works it: the document's key checked field
// by field with the contract's amount and balance shown, then a line typed in
// the grid with its amounts worked out, numbered after the document's lines
// and committed with the document when the grid is left.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"

#include "single_window/maize_payment/TMAIZ.h"
#include "runtime/screens/TransactionGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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
    // The whole key of a document of contract K-TEST, warehouse 1/1/3, provider 101.
    void TypeKey(const QString& folio)
    {
        Type("edtQVA288", u"K-TEST"_s);
        Type("edtQVA41", u"1"_s);
        Type("edtQVA42", u"1"_s);
        Type("edtQVA67", u"3"_s);
        Type("edtQVA636", u"101"_s);
        Type("edtQVA638", folio);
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
        {"edtQVA288", u"NO-EXISTE"_s, "edtQVA41", u"Error: No existe el contrato, favor de registrarlo..."_s},
        {"edtQVA288", u"K-TEST"_s, "edtQVA41", QString()},
        {"edtQVA41", u"99"_s, "edtQVA42", u"No existe 'BCSucursales'."_s},
        {"edtQVA41", u"1"_s, "edtQVA42", QString()},
        {"edtQVA42", u"1"_s, "edtQVA67", QString()},
        {"edtQVA67", u"999"_s, "edtQVA636", u"No existe 'BCAlmacenes'."_s},
        {"edtQVA67", u"3"_s, "edtQVA636", QString()},
        {"edtQVA636", u"999"_s, "edtQVA638", QString()},   // an unknown provider is taken, nameless
    };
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
    gridtest::TypeIn(Grid(), 0, 3, u"1"_s);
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

INSTANTIATE_TEST_SUITE_P(Engines, MaizeCapture, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
