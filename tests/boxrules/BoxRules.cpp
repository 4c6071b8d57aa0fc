/*
 * Keeps the registered box-rule cases and runs each as a screen test. Run goes through the case's
 * ways of saving; for each, runSave opens the screen, types the refused value into the box, saves,
 * and checks that the rule was told once and the database kept its value. The case's own functions
 * open, save and close the screen, while the order of steps and the checks are the same for every
 * case.
 */
#include "tests/boxrules/BoxRules.h"

#include "tests/support/UserInput.h"

#include "runtime/data/DataLayer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace zeptest::boxrules {

namespace {

QList<Registered>& cases()
{
    // Built on the first call, so a Register that runs while another source's globals are
    // initialised finds the list ready.
    static QList<Registered> all;
    return all;
}

QList<NoRule>& noRules()
{
    static QList<NoRule> all;
    return all;
}

// A null source gives an empty case, which Run then refuses for having no open function.
BoxRuleCase made(CaseSource source) { return source ? source() : BoxRuleCase{}; }

const char* nameOf(Save how)
{
    switch (how) {
    case Save::InactiveClick: return "the save button clicked from another program";
    case Save::Command: return "the save from the keyboard, the box not left";
    case Save::AfterLeaving: return "the box left, then the save button";
    case Save::LeftThenCommand: return "the box left, then the save from the keyboard";
    }
    return "";
}

// The widget of that object name in the program's windows (the active one first).
template <class W>
W* find(const QString& name)
{
    // The active window wins when two windows hold the same name. The box is not asked to be
    // visible there, as it is in the other windows.
    if (QWidget* active = QApplication::activeWindow())
        if (W* w = active->findChild<W*>(name))
            return w;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (W* w = top->findChild<W*>(name); w && w->isVisible())
            return w;
    return nullptr;
}

// The button by object name or by caption (without "&").
QPushButton* button(const QString& name)
{
    if (QPushButton* b = find<QPushButton>(name))
        return b;
    // With no such object name the caption decides: "&Save" is found as "Save".
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QPushButton* b : top->findChildren<QPushButton*>())
            if (b->isVisible() && QString(b->text()).remove(u'&') == name)
                return b;
    return nullptr;
}

} // namespace

bool Register(const char* id, CaseSource source)
{
    cases() << Registered{QString::fromLatin1(id), source};
    return true;
}

bool RegisterNoRule(const char* id, const char* member, const char* why)
{
    noRules() << NoRule{QString::fromLatin1(id), QString::fromUtf8(member), QString::fromUtf8(why)};
    return true;
}

QList<Registered> RegisteredCases() { return cases(); }

QList<NoRule> NoRules() { return noRules(); }

// The source is called twice here, before ScreenTest is set up, and again in SetUp, so it must
// give the same case each time and need no open screen or database.
BoxRuleTest::BoxRuleTest(CaseSource source)
    : ScreenTest({.demo = true, .resetTables = made(source).resetTables},
                 qv::data::ProgramDatastores(made(source).program)),
      source_(source)
{
}

BoxRuleTest::~BoxRuleTest() = default;

void BoxRuleTest::SetUp()
{
    ScreenTest::SetUp();
    // A skipped or failed setup leaves case_ null.
    if (IsSkipped() || HasFatalFailure())
        return;
    case_ = std::make_unique<BoxRuleCase>(made(source_));
}

void BoxRuleTest::TearDown()
{
    // The case goes first, so that nothing its functions hold outlives the screen test's own
    // teardown.
    case_.reset();
    ScreenTest::TearDown();
}

void BoxRuleTest::Run()
{
    ASSERT_TRUE(case_);
    const BoxRuleCase& c = *case_;
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.open) << "the case opens no screen";
    ASSERT_FALSE(c.box.isEmpty() || c.refusal.isEmpty() || c.written.isEmpty()) << "the case names no box, words or query";
    // A case with fewer than the four ways must say why.
    if (c.saves.size() < 4)
        ASSERT_FALSE(c.savesWhy.isEmpty()) << "a way to the save left out without why";
    if (c.prepare)
        c.prepare(*this);
    if (HasFatalFailure())
        return;
    for (Save how : c.saves) {
        SCOPED_TRACE(nameOf(how));
        runSave(how);
        // An ASSERT inside runSave only returns from runSave, so the loop has to stop here itself.
        if (HasFatalFailure())
            return;
    }
    // Reached only when no way failed fatally; it runs once, after the last save.
    if (!c.back.isEmpty())
        Exec(c.back);
}

void BoxRuleTest::runSave(Save how)
{
    const BoxRuleCase& c = *case_;
    c.open(*this);
    Pump();
    if (HasFatalFailure())
        return;
    // the clerk clicks into the box and types over it (a grid cell's editor,
    // the box of a case on a grid, is gone once a save wrote or refused its row)
    QPointer<QLineEdit> box = find<QLineEdit>(c.box);
    ASSERT_TRUE(box) << "no box " << c.box.toStdString();
    QTest::mouseClick(box, Qt::LeftButton);
    Pump();
    ASSERT_TRUE(box->hasFocus()) << "the keyboard did not come to the box " << c.box.toStdString()
                                 << " (told: " << messages.join(QStringLiteral(" | ")).toStdString() << ")";
    box->selectAll();
    QTest::keyClicks(box, c.refused);
    ASSERT_TRUE(box->hasFocus());
    // Read after the typing and just before the save, so that whatever opening the screen wrote is
    // not taken for a write of the refused value.
    const QString before = Peek(c.written);
    messages.clear();
    // the box may go with the save (a grid's cell editor): its window stays
    QWidget* window = box->window();
    switch (how) {
    case Save::InactiveClick: {
        // Looked up before turning away, while the program's own window can still be the active
        // one that find asks first.
        QPushButton* b = button(c.button);
        ASSERT_TRUE(b) << "no button " << c.button.toStdString();
        zeptest::TurnToAnotherProgram();
        zeptest::PressInactive(b);
        zeptest::BackFromAnotherProgram(window);
        break;
    }
    case Save::Command:
        ASSERT_TRUE(c.command) << "the case gives no save from the keyboard";
        c.command(*this);
        break;
    case Save::AfterLeaving: {
        QTest::keyClick(box, Qt::Key_Tab);
        Pump();
        EXPECT_EQ(Shown(c.refusal), 1) << "the leave did not tell the rule once: " << messages.join(QStringLiteral(" | ")).toStdString();
        // The leave and the save must each tell the rule once. Without this, the leave's message
        // would still be in the list when the save's are checked.
        messages.clear();
        QPushButton* b = button(c.button);
        ASSERT_TRUE(b) << "no button " << c.button.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        break;
    }
    case Save::LeftThenCommand:
        ASSERT_TRUE(c.command) << "the case gives no save from the keyboard";
        QTest::keyClick(box, Qt::Key_Tab);
        Pump();
        EXPECT_EQ(Shown(c.refusal), 1) << "the leave did not tell the rule once: " << messages.join(QStringLiteral(" | ")).toStdString();
        messages.clear();
        c.command(*this);
        break;
    }
    Pump();
    EXPECT_EQ(Shown(c.refusal), 1) << "the save did not tell the rule once: " << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Peek(c.written), before) << "the refused value was written";
    // A box that went with the save is not checked. One still there may show more than was typed,
    // or in other case: "ab" is found in "AB ".
    if (QLineEdit* still = find<QLineEdit>(c.box))
        EXPECT_TRUE(still->text().contains(c.refused, Qt::CaseInsensitive))
            << "what was typed is gone: " << still->text().toStdString();
    if (c.close)
        c.close(*this);
    Pump();
}

} // namespace zeptest::boxrules
