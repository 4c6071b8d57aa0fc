// Entering and leaving a box: the keyboard going from one widget of a window
// to another, never the window losing the keyboard and getting it back (a
// message box, another program, a list's popup). The hooks of every screen
// go through qv::OnEntry and qv::OnLeave; a class test lists the programs'
// sources, so a box that reads its own focus-out fails.
#include "runtime/core/Message.h"
#include "runtime/ui/BoxFocus.h"
#include "runtime/ui/SelectOnEntry.h"
#include "tests/support/ProgramSources.h"
#include "tests/ui/UiTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A window of two boxes whose entries and leaves are written down, and
// another window that can take the keyboard from it.
class BoxFocus : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::app();
        window = std::make_unique<QWidget>();
        auto* lay = new QVBoxLayout(window.get());
        for (QLineEdit*& box : boxes) {
            box = new QLineEdit(window.get());
            lay->addWidget(box);
        }
        boxes[0]->setObjectName(u"first"_s);
        boxes[1]->setObjectName(u"second"_s);
        for (QLineEdit* box : boxes) {
            qv::OnEntry(box, window.get(), [this, box] { moves << u"enters "_s + box->objectName(); });
            qv::OnLeave(box, window.get(), [this, box] { moves << u"leaves "_s + box->objectName(); });
        }
        qv::OnLeaveEdited(boxes[0], window.get(), [this] { moves << u"leaves first typed in"_s; });
        show(window.get());
        boxes[0]->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(boxes[0]->hasFocus()) << "the window did not take the keyboard";
        moves.clear();
    }
    void TearDown() override {
        other.reset();
        window.reset();
    }
    static void show(QWidget* w) {
        w->show();
        w->activateWindow();
        for (int i = 0; i < 50 && QApplication::activeWindow() != w; ++i)
            QTest::qWait(5);
    }
    // Another window takes the keyboard; `meanwhile` runs while it has it.
    void away(const std::function<void()>& meanwhile = {}) {
        if (!other) other = std::make_unique<QLineEdit>();
        show(other.get());
        ASSERT_EQ(QApplication::activeWindow(), other.get()) << "the other window did not take the keyboard";
        if (meanwhile) meanwhile();
        other->hide();
        show(window.get());
        ASSERT_EQ(QApplication::activeWindow(), window.get()) << "the window did not get the keyboard back";
    }

    std::unique_ptr<QWidget> window;
    std::unique_ptr<QLineEdit> other;
    QLineEdit* boxes[2] = {};
    QStringList moves;
};

TEST_F(BoxFocus, TheWindowLosingTheKeyboardAndGettingItBackNeitherLeavesNorEntersTheBox)
{
    QTest::keyClicks(boxes[0], u"-5"_s);
    away();
    EXPECT_TRUE(boxes[0]->hasFocus());
    EXPECT_EQ(moves.join(u" | "_s), QString()) << "the box was left or entered by the window's loss";
    // twice, and the keys typed after it
    away();
    EXPECT_EQ(moves.join(u" | "_s), QString()) << "the box was left or entered by the window's loss";
    QTest::keyClicks(boxes[0], u"0"_s);
    EXPECT_EQ(boxes[0]->text(), u"-50"_s);
    // the clerk's own leave: once, and the edited leave with it
    ASSERT_TRUE(boxes[0]->hasFocus()) << "the box lost the keyboard";
    QTest::keyClick(boxes[0], Qt::Key_Tab);
    EXPECT_EQ(moves.join(u" | "_s), u"leaves first | leaves first typed in | enters second"_s);
}

TEST_F(BoxFocus, TheFocusMovedWhileTheWindowWasAwayLeavesTheBoxWhenTheWindowIsBack)
{
    away([this] { boxes[1]->setFocus(Qt::OtherFocusReason); });
    EXPECT_TRUE(boxes[1]->hasFocus());
    EXPECT_EQ(moves.join(u" | "_s), u"enters second | leaves first"_s);
    moves.clear();
    // left without typing: no edited leave; back by a click, an entry
    boxes[0]->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(moves.join(u" | "_s), u"leaves second | enters first"_s);
}

TEST_F(BoxFocus, AHookWhoseOwnerIsGoneDoesNotRunAndABoxHiddenUnderTheClerkIsNotLeft)
{
    auto owner = std::make_unique<QObject>();
    qv::OnLeave(boxes[0], owner.get(), [this] { moves << u"the owner's leave"_s; });
    owner.reset();
    QTest::keyClick(boxes[0], Qt::Key_Tab);
    EXPECT_EQ(moves.join(u" | "_s), u"leaves first | enters second"_s);
    moves.clear();
    boxes[1]->hide();   // the keyboard goes on as the box goes
    QApplication::processEvents();
    EXPECT_TRUE(boxes[0]->hasFocus());
    EXPECT_EQ(moves.join(u" | "_s), u"enters first"_s);
}

// What holds the box (its screen's window in the frame, made the active
// one) takes the keyboard for a moment and hands it back: neither a leave
// nor an entry.
TEST_F(BoxFocus, TheKeyboardTakenByWhatHoldsTheBoxAndHandedBackIsNoLeave)
{
    window->setFocusPolicy(Qt::ClickFocus);
    window->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(window->hasFocus());
    boxes[0]->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(moves.join(u" | "_s).toStdString(), "");
    QTest::keyClick(boxes[0], Qt::Key_Tab);
    EXPECT_EQ(moves.join(u" | "_s).toStdString(), "leaves first | enters second");
}

// A list's own popup takes the keyboard from the list, and gives it back:
// neither is the clerk leaving the list. Going on to the next box is, once.
TEST_F(BoxFocus, AListsOwnPopupIsNoLeave)
{
    auto* list = new QComboBox(window.get());
    list->setObjectName(u"list"_s);
    list->addItems({u"uno"_s, u"dos"_s, u"tres"_s});
    window->layout()->addWidget(list);
    qv::OnLeave(list, window.get(), [this] { moves << u"leaves list"_s; });
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(list->hasFocus());
    moves.clear();
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }, 2000)) << "the popup did not open";
    QApplication::processEvents();
    EXPECT_EQ(moves.join(u" | "_s), QString()) << "the popup's opening was taken as a leave";
    list->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(moves.join(u" | "_s), QString()) << "the popup's closing was taken as a leave";
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(moves.join(u" | "_s), u"leaves list | enters first"_s);
}

// The screen puts the keyboard in a box while its window does not have it
// (a new record's first box as a wait window hides): the box is entered
// before the first key that reaches it, and the box it came from left
// first, so that the key replaces the selected text; the window's own
// focus-in afterwards enters nothing again.
TEST_F(BoxFocus, AKeyReachingABoxPutInWhileItsWindowWasAwayEntersItFirst)
{
    qv::SelectOnEntry(boxes[1]);
    boxes[1]->setText(u"0"_s);
    if (!other) other = std::make_unique<QLineEdit>();
    show(other.get());
    ASSERT_EQ(QApplication::activeWindow(), other.get()) << "the other window did not take the keyboard";
    boxes[1]->setFocus(Qt::OtherFocusReason);   // without a word: the window is not active
    ASSERT_EQ(window->focusWidget(), boxes[1]);
    ASSERT_EQ(moves.join(u" | "_s), QString()) << "the focus moved with events";
    QTest::keyClicks(boxes[1], u"57"_s);
    EXPECT_EQ(boxes[1]->text(), u"57"_s);
    EXPECT_EQ(moves.join(u" | "_s), u"leaves first | enters second"_s);
    other->hide();
    show(window.get());
    ASSERT_EQ(QApplication::activeWindow(), window.get());
    QTest::keyClicks(boxes[1], u"9"_s);
    EXPECT_EQ(boxes[1]->text(), u"579"_s) << "entered again with the window";
    EXPECT_EQ(moves.join(u" | "_s), u"leaves first | enters second"_s);
}

// A click on a button that leaves a box whose leave tells the clerk
// something is no press of the button: the message box over the window
// takes the rest of the click. A click whose leave tells nothing presses it.
TEST_F(BoxFocus, AClickWhoseLeaveToldSomethingPressesNothing)
{
    auto* button = new QPushButton(u"Aceptar"_s, window.get());
    window->layout()->addWidget(button);
    QApplication::processEvents();
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(boxes[0]->hasFocus());
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, window.get(), [&] { ++pressed; });
    bool refuse = true;
    qv::OnLeave(boxes[0], window.get(), [&] {
        if (refuse) qv::ShowMessage(u"El importe debe ser negativo..."_s);
    });
    int told = 0;
    qv::ScopedMessageHandler answer([&](const qv::MessageRequest&) {
        ++told;
        return qv::MsgAnswer::Ok;
    });
    QTest::keyClicks(boxes[0], u"50"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(pressed, 0) << "the click went on to the button after its leave told";
    EXPECT_FALSE(button->isDown());
    // the next click is the button's
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    boxes[0]->setFocus(Qt::MouseFocusReason);
    refuse = false;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(told, 1);
}

// The programs' sources: a box's leave is read through qv::OnLeave only.
TEST(BoxFocusClass, EveryBoxLeftIsReadThroughOnePlace)
{
    static const QRegularExpression own(uR"(QEvent::FocusOut\b|\bfocusOutEvent\b|\beditingFinished\b)"_s);
    static const QRegularExpression through(uR"(\bOnLeave(Edited)?\s*\()"_s);
    const zeptest::OnePlace found =
        zeptest::ThroughOnePlace(own, through, {u"runtime/ui/BoxFocus.cpp"_s, u"runtime/ui/BoxFocus.h"_s});
    // the listing reached the boxes left through it (the forms' and the lists' among them)
    ASSERT_GE(found.through, 8) << "the sources were not found";
    EXPECT_TRUE(found.outside.isEmpty()) << "boxes that read their own focus-out (use qv::OnLeave):\n"
                                         << found.outside.join(u'\n').toStdString();
}

} // namespace

// The class tests' listing reads the headers as well as the sources: a box
// that reads its own focus-out in a header is found as one in a source is.
TEST(ProgramSourcesListing, ReadsTheHeadersAsWellAsTheSources)
{
    int headers = 0;
    bool found = false;
    for (const zeptest::SourceText& s : zeptest::ProgramSources()) {
        if (!s.file.endsWith(u".h"_s))
            continue;
        ++headers;
        if (s.file == u"runtime/ui/BoxFocus.h"_s)
            found = s.lines.join(u'\n').contains(u"void OnLeave(QWidget* box"_s);
    }
    EXPECT_GE(headers, 100) << "the listing reads no headers";
    EXPECT_TRUE(found) << "runtime/ui/BoxFocus.h was not read whole";
}
