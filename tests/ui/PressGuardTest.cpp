// A guarded button runs its action once per press of the clerk's: the second
// press of a double click, and the third of a triple click, start nothing;
// two clicks further apart than a double click's interval are two presses.
// The events are given as the window system delivers them to the button
// (each with its own time), the double click as the application makes it.
#include "runtime/ui/PressGuard.h"

#include "UiTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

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

} // namespace
