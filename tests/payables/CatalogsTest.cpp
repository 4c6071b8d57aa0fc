// The payables catalogs as the clerk works them: the company data of the
// work area's branch and unit.
#include "tests/support/ScreenTest.h"

#include "payables/catalogs/TDATOS.h"
#include "payables/catalogs/TPERSONAS.h"

#include "runtime/screens/TransactionScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

template <class S>
class CatalogTest : public zeptest::ScreenTest {
protected:
    explicit CatalogTest(QStringList reset) : ScreenTest({.demo = true, .resetTables = std::move(reset)}) {}
    void SetUp() override {
        payables::RegisterCatalogScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override {
        screen.reset();
        ScreenTest::TearDown();
    }
    void Open(short suc, short uop) {
        if (screen && screen->isLoaded()) {
            screen->Unload();
            Pump();
        }
        screen = std::make_unique<S>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short s = suc, u = uop;
        screen->QVObjDsp(s, u);
        Pump();
    }
    QLineEdit* F(const char* name) { return screen->Field(QString::fromLatin1(name)); }
    void Type(const char* field, const QString& text) {
        F(field)->setFocus();
        Pump();
        F(field)->selectAll();
        QTest::keyClicks(F(field), text);
    }
    void Press(const char* button) {
        QTest::mouseClick(screen->Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    std::unique_ptr<S> screen;
};

// ------------------------------------------------------------ company data

class CompanyData : public CatalogTest<payables::TDATOS> {
protected:
    CompanyData() : CatalogTest({u"ZEP.DATOS"_s}) {}
    QString Row(const QString& column, int sist) {
        return Peek(u"SELECT %1 FROM ZEP.DATOS WHERE ctrsist = %2"_s.arg(column).arg(sist));
    }
};

// The unit's lowest system number is shown and only its data can change;
// a confirm writes the typed values and keeps the names, branch and unit.
TEST_P(CompanyData, TheUnitsFirstRowIsShownAndCorrected) {
    Exec({u"INSERT INTO ZEP.DATOS (ctrnums, ctrnumu, ctrsist, ctrnoms2, ctrnoms1, ctrnoms, ctrdire, ctrpobl, "
          "ctrarep, ctrrfc, ctrarea, ctrtele) VALUES (1, 1, 7, 'OTRA', 'OTRA', 'otra', 'X', 'X', 1, 'X', 1, 'X')"_s});
    Open(1, 1);
    EXPECT_EQ(screen->HeaderMode(), "UPD");
    EXPECT_EQ(F("edtQVA477")->text(), "1");
    EXPECT_EQ(F("edtQVA467")->text(), "1");
    EXPECT_EQ(F("edtQVA470")->text(), "UNIDAD CENTRAL");
    EXPECT_EQ(F("edtQVA471")->text(), "AV. INSURGENTES SUR 100");
    for (const char* shownOnly : {"edtQVA477", "edtQVA466", "edtQVA467", "edtQVA468", "edtQVA469", "edtQVA470"})
        EXPECT_FALSE(F(shownOnly)->isEnabled()) << shownOnly;
    for (const char* button : {"Btn_delete", "Btn_first", "Btn_next", "Btn_prev", "Btn_last"})
        if (QPushButton* b = screen->Button(QString::fromLatin1(button))) EXPECT_FALSE(b->isEnabled()) << button;

    Type("edtQVA471", u"CALLE NUEVA 5"_s);
    Type("edtQVA472", u"TOLUCA"_s);
    Type("edtQVA475", u"9999"_s);
    Type("edtQVA473", u""_s);
    Type("edtQVA476", u"0"_s);
    Press("Btn_enter1");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_EQ(Row(u"ctrdire"_s, 1), "CALLE NUEVA 5");
    EXPECT_EQ(Row(u"ctrpobl"_s, 1), "TOLUCA");
    EXPECT_EQ(Row(u"ctrarep"_s, 1), "9999");
    EXPECT_EQ(Row(u"ctrarea"_s, 1), "0");
    EXPECT_EQ(Row(u"ctrnoms2"_s, 1), "ORGANIZACION DE DEMOSTRACION SA DE CV");
    EXPECT_EQ(Row(u"ctrnums"_s, 1) + Row(u"ctrnumu"_s, 1), "11");
    EXPECT_EQ(Row(u"ctrdire"_s, 7), "X");
    EXPECT_EQ(screen->HeaderMode(), "UPD");

    // Closed and opened again, the corrected row is what the clerk sees.
    Open(1, 1);
    EXPECT_EQ(F("edtQVA471")->text(), "CALLE NUEVA 5");
    EXPECT_EQ(F("edtQVA475")->text(), "9999");
}

// A unit without company data whose system number 0 belongs to another
// branch: the screen never loads that row, and its confirm inserting number
// 0 is refused as a duplicate; the other branch's row stays as it was.
TEST_P(CompanyData, AnotherBranchsRowIsNeverTakenOver) {
    Exec({u"INSERT INTO ZEP.DATOS (ctrnums, ctrnumu, ctrsist, ctrnoms2, ctrnoms1, ctrnoms, ctrdire, ctrpobl, "
          "ctrarep, ctrrfc, ctrarea, ctrtele) VALUES (5, 1, 0, 'E', 'S', 'U', 'DIRECCION JALISCO', 'GDL', 1, 'R', "
          "1, 'T')"_s});
    Open(1, 2);
    Type("edtQVA471", u"CALLE NORTE 1"_s);
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(F("edtQVA470")->text(), "");
    Press("Btn_enter1");
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_EQ(Row(u"ctrdire"_s, 0), "DIRECCION JALISCO");
    EXPECT_EQ(Row(u"ctrnums"_s, 0), "5");
}

// A unit without company data and a free number 0: the typed data is
// inserted under number 0 for the branch and unit, with empty names.
TEST_P(CompanyData, AUnitWithoutDataGetsNumberZero) {
    Open(1, 2);
    Type("edtQVA471", u"CALLE NORTE 1"_s);
    Type("edtQVA474", u"5551234"_s);
    Press("Btn_enter1");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"ctrdire"_s, 0), "CALLE NORTE 1");
    EXPECT_EQ(Row(u"ctrtele"_s, 0), "5551234");
    EXPECT_EQ(Row(u"ctrnums"_s, 0) + Row(u"ctrnumu"_s, 0), "12");
    EXPECT_EQ(Row(u"ctrnoms"_s, 0), "");
}

// Another user changed the row since it was read: nothing is written.
TEST_P(CompanyData, RowChangedByAnotherUserIsNotWritten) {
    Open(5, 1);
    Exec({u"UPDATE ZEP.DATOS SET ctrpobl = 'ZAPOPAN' WHERE ctrsist = 2"_s});
    Type("edtQVA471", u"OTRA CALLE"_s);
    Press("Btn_enter1");
    EXPECT_EQ(messages, QStringList{u"DATOS fue modificada."_s});
    EXPECT_EQ(Row(u"ctrdire"_s, 2), "AV. VALLARTA 2000");
    EXPECT_EQ(Row(u"ctrpobl"_s, 2), "ZAPOPAN");
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyData, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
