/*
 * Works the widgets through key and mouse events instead of setting their values, so that a test
 * goes through the same handlers as a user's input. A widget is looked up by object name under a
 * root, and a missing one is reported there as a failure, after which the action does nothing.
 * Actions run the pending events before they return, so that the test sees their effects. The
 * window standing for another program hangs on the object of ThisTest(), which a test listener
 * deletes at the end of the test.
 */
#include "tests/support/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace zeptest {

namespace {
// An empty name would find any widget of the kind.
template <class W>
W* Named(QWidget* root, const QString& name, const char* what) {
    if (name.isEmpty()) {
        ADD_FAILURE() << "no name given for the " << what;
        return nullptr;
    }
    auto* w = root->findChild<W*>(name);
    // Not fatal, since a function that returns a value cannot use ASSERT: the null goes back, and
    // callers must check it.
    EXPECT_TRUE(w) << "no " << what << " " << name.toStdString();
    return w;
}
} // namespace

QLineEdit* LineEdit(QWidget* root, const QString& name) { return Named<QLineEdit>(root, name, "field"); }

QPushButton* Button(QWidget* root, const QString& name) { return Named<QPushButton>(root, name, "button"); }

// Replaces what the field holds: the old text is selected first, so the first key typed overwrites
// it.
void Type(QWidget* root, const QString& field, const QString& text) {
    QLineEdit* e = LineEdit(root, field);
    if (!e)
        return;
    e->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    e->selectAll();
    // Typing an empty text would send no key and leave the old one in place; Delete removes the
    // selection.
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
    QApplication::processEvents();
}

namespace {
// The pointer turns null when the window is deleted at the end of a test, so the next test that
// needs one makes its own.
QPointer<QWidget>& otherProgram() {
    static QPointer<QWidget> w;
    return w;
}
}   // namespace

void TurnToAnotherProgram() {
    if (!otherProgram()) {
        otherProgram() = new QWidget(nullptr, Qt::Window);
        otherProgram()->setObjectName(QStringLiteral("anotherProgram"));
        otherProgram()->resize(200, 100);
        // gone with the test
        QObject::connect(ThisTest(), &QObject::destroyed, [] { delete otherProgram().data(); });
    }
    QWidget* other = otherProgram();
    other->show();
    QApplication::setActiveWindow(other);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), other) << "the other program did not take the keyboard";
}

void BackFromAnotherProgram(QWidget* window) {
    if (otherProgram()) otherProgram()->hide();
    // Any widget inside the window will do: the top-level one is looked up, as only that can be
    // active.
    QWidget* w = window ? window->window() : nullptr;
    ASSERT_TRUE(w);
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), w) << "the program's window did not get the keyboard back";
}

// Clicks without activating the button's window first, and insists that it is inactive, for
// otherwise this would be an ordinary press.
void PressInactive(QPushButton* button) {
    ASSERT_TRUE(button);
    ASSERT_NE(QApplication::activeWindow(), button->window()) << "the button's window has the keyboard";
    QTest::mouseClick(button, Qt::LeftButton);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void Press(QWidget* root, const QString& button) {
    QPushButton* b = Button(root, button);
    if (!b)
        return;
    // A disabled button is reported, but the click is still sent; the button ignores it.
    EXPECT_TRUE(b->isEnabled()) << button.toStdString() << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

void DoubleClick(QPushButton* b) {
    if (!b)
        return;
    const QPoint at = b->rect().center();
    // After the clicks the test library sent before, and with room after it
    // so that its next click is a click of its own.
    const int interval = QApplication::doubleClickInterval();
    // With an interval of 400 and a last timestamp of 1000, the first press is at 1401 and the
    // last release at 1541. The library's clock is moved on to 2601, more than an interval later,
    // so its next click is not taken for part of this one.
    const quint64 start = quint64(QTest::lastMouseTimestamp) + quint64(interval) + 1;
    QTest::lastMouseTimestamp = int(start + quint64(3 * interval));
    // The second press is sent as a double-click event, as Qt delivers it. A push button treats
    // that as another press, so one that stays enabled is clicked twice.
    const struct {
        QEvent::Type type;
        quint64 at;
    } steps[] = {{QEvent::MouseButtonPress, start},
                 {QEvent::MouseButtonRelease, start + 20},
                 {QEvent::MouseButtonDblClick, start + 120},
                 {QEvent::MouseButtonRelease, start + 140}};
    // The handler of the first click may delete the button, for instance with its dialog; the
    // steps left are then dropped.
    QPointer<QPushButton> button(b);
    for (const auto& step : steps) {
        if (!button)
            break;
        // A release reports the buttons still held after it, so the left one is no longer among
        // them.
        const Qt::MouseButtons held = step.type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(step.type, QPointF(at), QPointF(button->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
        e.setTimestamp(step.at);
        QApplication::sendEvent(button, &e);
    }
    QApplication::processEvents();
}

void DoubleClick(QWidget* root, const QString& button) { DoubleClick(Button(root, button)); }

QComboBox* ComboBox(QWidget* root, const QString& name) { return Named<QComboBox>(root, name, "list"); }

// Opens the list and walks it by keyboard, so an entry the user could not choose is not reached
// here either.
void Choose(QComboBox* combo, int entry) {
    if (!combo)
        return;
    EXPECT_TRUE(combo->isEnabled()) << combo->objectName().toStdString() << " is disabled";
    combo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(combo, Qt::Key_F4);
    QApplication::processEvents();
    QAbstractItemView* list = combo->view();
    if (!list->isVisible()) {
        ADD_FAILURE() << "the list of " << combo->objectName().toStdString() << " does not open";
        return;
    }
    QTest::keyClick(list, Qt::Key_Home);
    // Down until the entry (entries that cannot be chosen are passed over).
    for (int row = -1; list->currentIndex().row() < entry && list->currentIndex().row() != row;) {
        // Kept to see whether Down moved: at the last entry it does not, and the loop ends instead
        // of going on for ever.
        row = list->currentIndex().row();
        QTest::keyClick(list, Qt::Key_Down);
    }
    // With entry 2 disabled, Down goes 0, 1, 3: asked for 3 it is reached, asked for 2 it was
    // passed over, and Escape closes the list with the choice unchanged.
    const bool reached = list->currentIndex().row() == entry;
    QTest::keyClick(list, reached ? Qt::Key_Return : Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(reached) << "entry " << entry << " of " << combo->objectName().toStdString() << " not reached";
}

void Choose(QWidget* root, const QString& combo, int entry) { Choose(ComboBox(root, combo), entry); }

void Choose(QComboBox* combo, const QString& caption) {
    if (!combo) {
        ADD_FAILURE() << "no list to choose " << caption.toStdString() << " from";
        return;
    }
    // The whole caption must match, case included; of equal captions the first is taken.
    const int entry = combo->findText(caption);
    if (entry < 0) {
        ADD_FAILURE() << combo->objectName().toStdString() << " has no entry " << caption.toStdString();
        return;
    }
    Choose(combo, entry);
}

void ClickCell(QAbstractItemView* view, const QModelIndex& index) {
    if (!view || !index.isValid()) {
        ADD_FAILURE() << "no cell to click";
        return;
    }
    // The cell must be in sight before its rectangle is taken, since the click goes to a point of
    // the viewport.
    view->scrollTo(index);
    QApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QApplication::processEvents();
    EXPECT_EQ(view->currentIndex(), index) << "the click did not reach the cell (" << index.row() << ", "
                                           << index.column() << ")";
}

// Clicks the check box itself, as a click elsewhere in the cell need not change the tick. The
// result is not checked here, so the test must look at the model.
void ClickTick(QAbstractItemView* view, const QModelIndex& index) {
    if (!view || !index.isValid()) {
        ADD_FAILURE() << "no cell to tick";
        return;
    }
    view->scrollTo(index);
    QApplication::processEvents();
    // Where the style draws the check box of the cell.
    QStyleOptionViewItem option;
    // The style places the box according to the cell's rectangle, text and alignment, so the
    // option is filled from the same roles the cell is drawn from.
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    option.index = index;
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    option.text = index.data(Qt::DisplayRole).toString();
    if (!option.text.isEmpty())
        option.features |= QStyleOptionViewItem::HasDisplay;
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    option.displayAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    QApplication::processEvents();
}

void ClickHeading(QTableView* view, int column) {
    if (!view || column < 0 || column >= view->model()->columnCount()) {
        ADD_FAILURE() << "no heading " << column << " to click";
        return;
    }
    // Sideways only, to the heading (the top row shown stays).
    view->scrollTo(view->model()->index(std::max(0, view->rowAt(0)), column));
    QApplication::processEvents();
    // The section's position already allows for sideways scrolling: one starting at 120 and 80
    // wide is clicked at x = 160.
    QHeaderView* h = view->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
    QApplication::processEvents();
}

QCalendarWidget* ShownCalendar() {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return nullptr;
    // findChild looks only below the popup, so a calendar that is itself the popup has to be
    // tested for first.
    if (auto* own = qobject_cast<QCalendarWidget*>(popup))
        return own;
    return popup->findChild<QCalendarWidget*>();
}

// Goes to the month by Page Up or Page Down, to the day by Home and Right, and only then clicks
// it.
void ChooseDay(QCalendarWidget* calendar, const QDate& day) {
    if (!calendar || !day.isValid()) {
        ADD_FAILURE() << "no calendar or no day to choose";
        return;
    }
    auto* days = calendar->findChild<QAbstractItemView*>();
    if (!days) {
        ADD_FAILURE() << "the calendar shows no days";
        return;
    }
    days->setFocus(Qt::OtherFocusReason);
    // Numbers months without a gap across years: December 2023 is 24288 and January 2024 is 24289.
    const auto month = [](const QDate& d) { return d.year() * 12 + d.month(); };
    // At most a hundred years either way; a key that moves nothing stops.
    for (int i = 0; i < 1200 && month(calendar->selectedDate()) != month(day); ++i) {
        // The date stays the same when the calendar's range ends; the check after the keys then
        // reports the day as not reached.
        const QDate before = calendar->selectedDate();
        QTest::keyClick(days, month(before) < month(day) ? Qt::Key_PageDown : Qt::Key_PageUp);
        if (calendar->selectedDate() == before)
            break;
    }
    // From the first of the month, day 15 takes 14 steps to the right.
    QTest::keyClick(days, Qt::Key_Home);
    for (int i = 1; i < day.day(); ++i)
        QTest::keyClick(days, Qt::Key_Right);
    if (calendar->selectedDate() != day) {
        ADD_FAILURE() << "the calendar does not reach " << day.toString(Qt::ISODate).toStdString() << " (it shows "
                      << calendar->selectedDate().toString(Qt::ISODate).toStdString() << ")";
        return;
    }
    // The keys only moved the selection; the click is what the calendar announces as a day
    // clicked.
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(days->currentIndex()).center());
    QApplication::processEvents();
}

namespace {
// Deletes the test's object when the test ends (after its fixture's TearDown
// and destruction), with every timer hung on it.
class EndWithTest : public testing::EmptyTestEventListener {
public:
    // Null again after each deletion, and deleting null does nothing in tests that never asked for
    // the object.
    QPointer<QObject> scope;
    void OnTestEnd(const testing::TestInfo&) override { delete scope.data(); }
};
} // namespace

QObject* ThisTest() {
    // Registered once, at the first call, and kept for the run; the object it deletes is made anew
    // for each test that asks.
    static EndWithTest* listener = [] {
        auto* l = new EndWithTest;
        testing::UnitTest::GetInstance()->listeners().Append(l);   // owned by the test run
        return l;
    }();
    if (!listener->scope)
        listener->scope = new QObject;
    return listener->scope.data();
}

} // namespace zeptest
