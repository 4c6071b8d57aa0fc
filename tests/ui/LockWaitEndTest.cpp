// The wait window "Registro ocupado" as its wait ends by itself, on both
// engines: a statement waits for the row another program holds and the
// other program lets go meanwhile. The window is gone as the statement
// returns, the keyboard is back on the box that had it, and the clerk's next
// key reaches that box: nothing of the window stays to take it.
#include "UiTestSupport.h"

#include "tests/support/ScreenTest.h"
#include "tests/support/WaitWindow.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

bool waitWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("QvLockWait") && w->isVisible())
            return true;
    return false;
}

class LockWaitEnd : public zeptest::ScreenTest {
protected:
    LockWaitEnd() : ScreenTest({.resetTables = {u"ZEP.QVTHIJO"_s, u"ZEP.QVTPADRE"_s}}) {}
    void SetUp() override {
        uitest::app();
        ScreenTest::SetUp();
    }
};

TEST_P(LockWaitEnd, TheWindowClosesAsTheWaitEndsAndTheNextKeyReachesTheScreen) {
    Exec({u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'UNO')"_s});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 1"_s), 0);
    // the box the clerk types into, with the keyboard
    QLineEdit box;
    box.setObjectName(u"edtSiguiente"_s);
    box.show();
    box.activateWindow();
    box.setFocus(Qt::OtherFocusReason);
    Pump();
    ASSERT_EQ(QApplication::focusWidget(), &box);
    {
        // the other program lets go as the window shows: the statement goes through at its next try
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Waits, [&] { EXPECT_EQ(other->rollback(), 0); });
        auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"LWEND1"_s, u"PRUEBA"_s,
                                            u"UPDATE ZEP.QVTPADRE SET NOMBRE = ? WHERE CVE = 1"_s);
        c.SetLockRetry(true).SetText(1, u"PROPIO"_s);
        ASSERT_EQ(c.Execute(), 0);
        EXPECT_EQ(window.Shown(), 1) << "the statement did not wait for the other program's row";
        EXPECT_FALSE(waitWindowShown()) << "the wait window stays up after its wait";
        Pump();
        EXPECT_EQ(QApplication::focusWidget(), &box) << "the keyboard is not back on the box that had it";
        QTest::keyClick(&box, Qt::Key_7);
        EXPECT_EQ(box.text(), u"7"_s) << "the key after the wait did not reach the box";
    }
    EXPECT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1"_s), u"PROPIO"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, LockWaitEnd, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
