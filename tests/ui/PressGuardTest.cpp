// A guarded button runs its action once per press of the clerk's: the second
// press of a double click, and the third of a triple click, start nothing;
// two clicks further apart than a double click's interval are two presses.
// The events are given as the window system delivers them to the button
// (each with its own time), the double click as the application makes it.
// And while a screen's action runs and lets events through (a wait for a
// record), a menu entry or Enter on another of its buttons starts nothing,
// then or after the action.
#include "runtime/ui/PressGuard.h"

#include "UiTestSupport.h"

#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace {

struct Given {
    QEvent::Type type;
    int at;   // milliseconds after the first press
};

// Gives the button the events, each at its time.
void give(QPushButton& b, const std::vector<Given>& events) {
    const QPointF p(b.rect().center());
    const quint64 start = 100000;
    for (const Given& g : events) {
        const bool down = g.type != QEvent::MouseButtonRelease;
        QMouseEvent e(g.type, p, b.mapToGlobal(p), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        e.setTimestamp(start + quint64(g.at));
        QApplication::sendEvent(&b, &e);
    }
}

// The keys queued while a press ran are taken in at its end and dropped,
// but for those given after the end by the X server's clock: one of the
// end's own millisecond counts as given before it (a key the server held
// may have been given then), one of the next millisecond is the clerk's
// answer to what the end shows and is kept.
TEST(PressGuard, AKeyOfTheEndsOwnMillisecondIsDroppedAndOneOfTheNextIsKept) {
    uitest::app();
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Aceptar"), &window);
    lay->addWidget(box);
    lay->addWidget(button);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const std::uint32_t end = 0x7ffffff0u;   // near the wrap, as the server's clock may be
    qv::SetPressEndClock([end] { return std::optional<std::uint32_t>(end); });
    const auto unset = qScopeGuard([] { qv::SetPressEndClock({}); });
    qv::GuardPresses(button, &window, [&] {
        const struct {
            char key;
            std::uint32_t at;
        } keys[] = {{'a', end - 1}, {'b', end}, {'c', end + 1}, {'d', end + 20}};
        for (const auto& k : keys) {
            auto* e = new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (k.key - 'a'), Qt::NoModifier, QString(QChar(k.key)));
            e->setTimestamp(k.at);
            QCoreApplication::postEvent(box, e);
        }
    });
    box->setFocus();
    button->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(box->text().toStdString(), "cd");
}

TEST(PressGuard, ADoubleOrTripleClickIsOnePressAndClicksApartAreTwo) {
    uitest::app();
    const int interval = QApplication::doubleClickInterval();
    const auto P = QEvent::MouseButtonPress;
    const auto R = QEvent::MouseButtonRelease;
    const auto D = QEvent::MouseButtonDblClick;
    const struct {
        const char* what;
        std::vector<Given> events;
        int runs;
    } cases[] = {
        {"a double click", {{P, 0}, {R, 60}, {P, 160}, {D, 160}, {R, 220}}, 1},
        // the application makes no double click of a third press
        {"a triple click", {{P, 0}, {R, 60}, {P, 160}, {D, 160}, {R, 220}, {P, 320}, {R, 380}}, 1},
        {"a second press soon after, given without its double click", {{P, 0}, {R, 60}, {P, 160}, {R, 220}}, 1},
        {"two clicks a double click's interval apart",
         {{P, 0}, {R, 60}, {P, 60 + interval}, {R, 120 + interval}}, 2},
        {"three clicks apart",
         {{P, 0}, {R, 60}, {P, 60 + interval}, {R, 120 + interval}, {P, 120 + 2 * interval},
          {R, 180 + 2 * interval}},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget owner;
        auto* button = new QPushButton(QStringLiteral("Guardar"), &owner);
        int runs = 0;
        qv::GuardPresses(button, &owner, [&] { ++runs; });
        owner.show();
        give(*button, c.events);
        EXPECT_EQ(runs, c.runs);
        EXPECT_FALSE(button->isDown());
    }
}

// A screen with two guarded buttons; "Guardar" runs `during` as its action,
// standing for a wait that lets the program's events through.
class Busy : public qv::QVScreen {
public:
    Busy() : QVScreen(QStringLiteral("TBUSY")) {
        setEntryKind(EntryKind::NonWaiting);
        auto* lay = new QVBoxLayout(this);
        save = new QPushButton(QStringLiteral("Guardar"), this);
        other = new QPushButton(QStringLiteral("Otro"), this);
        for (QPushButton* b : {save, other}) {
            b->setAutoDefault(false);
            lay->addWidget(b);
        }
        qv::GuardPresses(save, this, [this] {
            ++saves;
            if (during) during();
        });
        qv::GuardPresses(other, this, [this] { ++others; });
    }
    void QVMoveMnu(int n) override { moves << n; }
    QPushButton* save;
    QPushButton* other;
    std::function<void()> during;
    int saves = 0;
    int others = 0;
    QList<int> moves;
};

class PressDuringAction : public uitest::FrameTest {};

TEST_F(PressDuringAction, AMenuEntryOrEnterGivenWhileTheActionRunsStartsNothing) {
    Busy s;
    s.QVObjDsp();
    QCoreApplication::processEvents();
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    QAction* next = mb.entry(mb.GetLevel(QStringLiteral("Qv_next")))->action;
    ASSERT_NE(next, nullptr);
    // pumps what is due, the timers of an animated click among them
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QTest::qWait(60);
    };
    const struct {
        const char* what;
        std::function<void()> given;
    } cases[] = {
        {"the menu entry chosen in the action's last pass of events",
         [&] {
             QCoreApplication::processEvents();
             next->trigger();
         }},
        {"the menu entry chosen while the action waits",
         [&] {
             next->trigger();
             QCoreApplication::processEvents();
         }},
        {"Enter on the other button while the action waits",
         [&] {
             s.other->setFocus();
             QTest::keyClick(s.other, Qt::Key_Return);
             QCoreApplication::processEvents();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.saves = s.others = 0;
        s.moves.clear();
        s.during = c.given;
        QTest::mouseClick(s.save, Qt::LeftButton);
        settle();
        EXPECT_EQ(s.saves, 1);
        EXPECT_EQ(s.others, 0);
        EXPECT_EQ(s.moves, QList<int>());
    }
    // Given once the action is over, each does what it does.
    s.during = nullptr;
    next->trigger();
    s.other->setFocus();
    QTest::keyClick(s.other, Qt::Key_Return);
    settle();
    EXPECT_EQ(s.moves, QList<int>{1});
    EXPECT_EQ(s.others, 1);
    s.Unload();
}

} // namespace
