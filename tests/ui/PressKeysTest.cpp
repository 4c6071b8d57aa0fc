// F5 on a list while its confirm runs (and lets events through, as a wait for
// a record does) reloads nothing in the middle of it; once the confirm is
// over, F5 reloads. A key that asks the list to close, given while the
// confirm runs, closes nothing, then or later. On both engines.
#include "UiTestSupport.h"

#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "runtime/screens/ListScreen.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace qv::screens;

namespace {

const ListDecl& keysList() {
    static const ListDecl decl{
        .object = u"WQVKEYSL"_s,
        .caption = u"Lista de prueba"_s,
        .table = u"ZEP.QVTPADRE"_s,
        .cursor = u"QK0001"_s,
        .gridWidget = u"ctrKeysList"_s,
        .sql = u"SELECT CVE, NOMBRE FROM ZEP.QVTPADRE ORDER BY CVE"_s,
        .columns = {{.column = u"CVE"_s, .field = u"cve"_s, .caption = u"Clave"_s, .type = ColType::Short},
                    {.column = u"NOMBRE"_s, .field = u"nombre"_s, .caption = u"Nombre"_s, .type = ColType::Text,
                     .size = 20}},
    };
    return decl;
}

class KeysList : public ListScreen {
public:
    KeysList() : ListScreen(keysList()) { setEntryKind(EntryKind::NonWaiting); }
    bool Qv_Enter_exec() override {
        ++confirms;
        if (during) during();
        return true;
    }
    // F10 ends the list, as a screen's key that closes it does.
    bool QVKeyDown(QKeyEvent* e) override {
        if (e->key() != Qt::Key_F10) return ListScreen::QVKeyDown(e);
        ++closesAsked;
        RequestClose();
        return true;
    }
    std::function<void()> during;
    int confirms = 0;
    int closesAsked = 0;
};

class PressKeys : public zeptest::ScreenTest {
protected:
    PressKeys() : ScreenTest({.resetTables = {u"ZEP.QVTHIJO"_s, u"ZEP.QVTPADRE"_s}}) {}
    void SetUp() override {
        uitest::app();
        ScreenTest::SetUp();
    }
};

TEST_P(PressKeys, F5GivenWhileTheListsConfirmRunsReloadsNothing) {
    Exec({u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'UNO')"_s});
    KeysList list;
    list.QVObjDsp();
    Pump();
    auto* grid = list.findChild<QTableView*>(u"ctrKeysList"_s);
    ASSERT_NE(grid, nullptr);
    const auto rows = [&] { return grid->model()->rowCount(); };
    ASSERT_EQ(rows(), 1);
    // another program adds a row meanwhile; F5 would show it
    Exec({u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (2, 'DOS')"_s});
    list.during = [&] {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F5);
        QCoreApplication::processEvents();
        EXPECT_EQ(rows(), 1) << "the list reloaded while its confirm ran";
    };
    QTest::mouseClick(zeptest::Button(&list, u"Btn_enter"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(list.confirms, 1);
    EXPECT_EQ(rows(), 1);
    list.during = nullptr;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F5);
    Pump();
    EXPECT_EQ(rows(), 2);
    list.Unload();
    Pump();
}

// The key's close, asked while the confirm runs, is nothing: not made at the
// confirm's end, nor at the end of the next command the frame routes to the
// list (which makes a close the list asked for). Given afterwards, it closes.
TEST_P(PressKeys, ACloseAKeyAsksWhileTheListsConfirmRunsIsNeverMade) {
    KeysList list;
    list.QVObjDsp();
    Pump();
    auto* grid = list.findChild<QTableView*>(u"ctrKeysList"_s);
    ASSERT_NE(grid, nullptr);
    list.during = [&] {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F10);
        QCoreApplication::processEvents();
        EXPECT_TRUE(list.isLoaded()) << "the list closed while its confirm ran";
    };
    QTest::mouseClick(zeptest::Button(&list, u"Btn_enter"_s), Qt::LeftButton);
    Pump();
    ASSERT_EQ(list.closesAsked, 1) << "the key did not reach the list while its confirm ran";
    EXPECT_TRUE(list.isLoaded()) << "closed at the confirm's end";
    frame->RouteCommand(u"Qv_next"_s);
    Pump();
    EXPECT_TRUE(list.isLoaded()) << "closed at the next command's end";
    list.during = nullptr;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F10);
    Pump();
    EXPECT_EQ(list.closesAsked, 2);
    EXPECT_FALSE(list.isLoaded()) << "the key given afterwards did not close the list";
    if (list.isLoaded()) list.Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, PressKeys, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
