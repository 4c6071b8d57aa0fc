// The payables sending panel takes one payment-request folio per press of
// its "Aceptar", on both engines: a double click is one press, and a click
// the window system hands over after the run (given while it held the
// screen) takes none.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/sending/WCPENVIOCHE.h"

#include "runtime/core/Message.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class SendingPress : public zeptest::ScreenTest {
protected:
    SendingPress() : ScreenTest({.demo = true, .resetTables = {u"ZEP.PROVTEM"_s, u"ZEP.FOLIOS"_s}}) {}

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.FOLIOS WHERE UopCve = 9"_s});
    }
    QString Counter(int branch)
    {
        return Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = %1 AND UopCve = 9 AND folio1 = 5"_s.arg(branch));
    }
};

// A click of the mouse, queued as the window system queues what it was given
// while the program did not take its events.
void QueueClick(QPushButton* b)
{
    const QPointF at = QRectF(b->rect()).center();
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            b, new QMouseEvent(t, at, b->mapToGlobal(at), Qt::LeftButton,
                               t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
}

// Head office: the panel takes the folio alone; a branch applies its
// payments first and tells how many it applied, while the run holds the
// screen.
TEST_P(SendingPress, OnePressTakesOneRequestFolio)
{
    const auto open = [](short branch) {
        auto panel = std::make_unique<payables::WCPENVIOCHE>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel->QVObjDsp(branch, short(9));
        Pump();
        auto* date = qobject_cast<QLineEdit*>(panel->Field(u"edtQVVFeccegap"_s));
        EXPECT_TRUE(date);
        if (date) {
            date->setFocus();
            QTest::keyClicks(date, u"18/12/2026"_s);
            QTest::keyClick(date, Qt::Key_Tab);
            Pump();
        }
        return panel;
    };

    auto head = open(1);
    zeptest::DoubleClick(head->EnterButton());
    Pump();
    EXPECT_EQ(Counter(1), u"1"_s);
    zeptest::Press(head.get(), u"Btn_enter1"_s);
    EXPECT_EQ(Counter(1), u"2"_s);
    head->Unload();
    Pump();

    // a click given while the branch's run tells its count is not run after it
    auto branch = open(5);
    QPointer<QPushButton> enter = branch->EnterButton();
    int told = 0;
    const qv::ScopedMessageHandler answer([&](const qv::MessageRequest&) {
        if (told++ == 0 && enter)
            QueueClick(enter);
        return qv::MsgAnswer::Ok;
    });
    zeptest::Press(branch.get(), u"Btn_enter1"_s);
    Pump();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Counter(5), u"1"_s);
    branch->Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, SendingPress, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
