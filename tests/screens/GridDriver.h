#pragma once
// A user's hands on a transaction grid: clicks on cells, keys typed into the
// focused cell editor, entries picked from a list cell's drop-down. Nothing
// here reaches into the screen: every step is a mouse or key event on the
// widget a user would touch.
//
//   gridtest::Click(view, 0, 4);                 // the cell gets the cursor
//   gridtest::Type("12.5");                      // opens the editor, types
//   gridtest::Key(Qt::Key_Tab);                  // ends the edit, moves on
//   gridtest::Pick(view, 0, 6, "8.0");           // the list drops down; the entry is chosen

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QDate>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "runtime/ui/Dialogs.h"
#include "tests/support/UserInput.h"

#include <functional>

namespace gridtest {

inline void Pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

inline QWidget* Focused() { return QApplication::focusWidget(); }

// A left click in the middle of a cell.
inline void Click(QTableView* view, int row, int column, Qt::KeyboardModifiers mods = {})
{
    view->scrollTo(view->model()->index(row, column));
    const QRect r = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, r.center());
    Pump();
}

// A key pressed on the focused widget (the grid or its open cell editor).
inline void Key(int key, Qt::KeyboardModifiers mods = {})
{
    QTest::keyClick(Focused(), Qt::Key(key), mods);
    Pump();
}

// Text typed character by character where the focus is (the first character
// typed on a cell opens its editor; the rest go to the editor).
inline void Type(const QString& text)
{
    for (const QChar ch : text) {
        QTest::keyClick(Focused(), ch.toLatin1());
        QApplication::processEvents();
    }
}

// The cell clicked, its text typed and the edit ended with a key.
inline void TypeIn(QTableView* view, int row, int column, const QString& text, int endKey = Qt::Key_Tab)
{
    Click(view, row, column);
    Type(text);
    Key(endKey);
}

// Whether a drop-down list is open.
inline bool ListOpen()
{
    if (QApplication::activePopupWidget())
        return true;
    auto* combo = qobject_cast<QComboBox*>(Focused());
    return combo && combo->view()->isVisible();
}

// In the open drop-down, the entry with the caption chosen with the keys a
// user presses (Home, Down to it, Return). False when no list is open or the
// entry is not in it.
inline bool ChooseEntry(const QString& caption)
{
    QAbstractItemView* list = nullptr;
    if (QWidget* popup = QApplication::activePopupWidget())
        list = popup->findChild<QAbstractItemView*>();
    if (!list || !list->isVisible())
        return false;
    int at = -1;
    for (int r = 0; r < list->model()->rowCount() && at < 0; ++r)
        if (list->model()->index(r, 0).data().toString() == caption)
            at = r;
    if (at < 0)
        return false;
    QTest::keyClick(list, Qt::Key_Home);
    for (int r = 0; r < at; ++r)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    Pump();
    return true;
}

// In the open drop-down, the entry at a position chosen with the keys (for
// entries whose captions repeat).
inline bool ChooseRow(int at)
{
    QAbstractItemView* list = nullptr;
    if (QWidget* popup = QApplication::activePopupWidget())
        list = popup->findChild<QAbstractItemView*>();
    if (!list || !list->isVisible() || at < 0 || at >= list->model()->rowCount())
        return false;
    QTest::keyClick(list, Qt::Key_Home);
    for (int r = 0; r < at; ++r)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    Pump();
    return true;
}

// A list cell clicked (its list drops down) and the entry with the caption chosen.
inline bool Pick(QTableView* view, int row, int column, const QString& caption)
{
    Click(view, row, column);
    return ChooseEntry(caption);
}

// The right button pressed on a cell (on its open editor when the cell is
// being typed); `answer` is run on the window that opens (the calculator or
// the calendar) while it is open. False when no such window opened.
inline bool RightClick(QTableView* view, int row, int column, const std::function<void()>& answer)
{
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, zeptest::ThisTest(), [&] {
        if (qobject_cast<Calc*>(QApplication::activeModalWidget()) || zeptest::ShownCalendar()) {
            poll.stop();
            opened = true;
            answer();
        }
    });
    poll.start(20);
    const QModelIndex ix = view->model()->index(row, column);
    view->scrollTo(ix);
    const QPoint centre = view->visualRect(ix).center();
    QWidget* target = view->viewport();
    QPoint at = centre;
    // The editor open over the cell takes the press.
    if (QWidget* f = QApplication::focusWidget(); f && f->parentWidget() == view->viewport()
                                                  && f->geometry().contains(centre)) {
        target = f;
        at = f->mapFrom(view->viewport(), centre);
    }
    QPointer<QWidget> pressed = target;
    QTest::mousePress(target, Qt::RightButton, {}, at);
    // The editor the press closed takes no release.
    if (pressed)
        QTest::mouseRelease(pressed, Qt::RightButton, {}, at);
    poll.stop();
    Pump();
    return opened;
}

// On the open calculator: its keys pressed (one character a key, as its
// buttons read), then "Select"; with no keys, "OFF".
inline void Calculate(const QString& keys)
{
    auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget());
    if (!calc)
        return;
    if (keys.isEmpty()) {
        QTest::mouseClick(calc->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        return;
    }
    for (const QChar k : keys)
        for (QPushButton* b : calc->findChildren<QPushButton*>())
            if (b->text() == QString(k)) {
                QTest::mouseClick(b, Qt::LeftButton);
                break;
            }
    QTest::mouseClick(calc->findChild<QPushButton*>(QStringLiteral("Select")), Qt::LeftButton);
}

// On the open calendar: the day chosen.
inline void ChooseOnCalendar(const QDate& day) { zeptest::ChooseDay(zeptest::ShownCalendar(), day); }

inline QString Text(QTableView* view, int row, int column)
{
    return view->model()->index(row, column).data(Qt::DisplayRole).toString();
}

inline bool Checked(QTableView* view, int row, int column)
{
    return view->model()->index(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

} // namespace gridtest
