#pragma once
// The class test over every box of the four programs that has a rule (a
// sign, a limit, a key that must exist, a form a text must have): a value
// the rule refuses is never written, however the save comes. The members are
// listed from the code (BoxRuleListing.h says what counts), and each is a
// registered case. `EveryBoxRule.HasItsCase` fails for a member without one,
// so a rule added later without its case fails as a writer without its
// refused-writer case does.
//
// For each way to the save the case names (by default all four below), the
// case's screen opened as the clerk opens it (open: the rows it needs, the
// screen, the boxes before the one with the rule), the refused value typed
// into the box with the rule, the keyboard still in it, and then:
// - InactiveClick: the clerk turns to another program and comes back by
//   clicking the save button, whose action runs while the window does not
//   have the keyboard yet (a bare X server);
// - Command: the save reached from the keyboard, the box never left (the
//   screen's confirm command, a key or a menu entry: `command`);
// - AfterLeaving: the box left as the clerk leaves it (Tab: the rule told
//   there), then the save button clicked;
// - LeftThenCommand: the box left the same way, then the save from the
//   keyboard (the refused value kept in a box the clerk did not type in
//   again).
// After each: the rule's words told (once for the save, and once more for
// the leave of AfterLeaving), nothing written (the case's query gives what
// it gave before), what was typed still in the box; the screen closed.
//
//     ZEP_BOX_RULE(PenaltySign)
//     {
//         auto s = std::make_shared<zeptest::boxrules::Opened<payables::WCPAJUSTE>>();
//         return {
//             .name = "a penalty's sign",
//             .covers = {u"form: WCPAJUSTE.edtQVVImprne"_s},     // as the listing names them
//             .program = u"UMOSKARIN"_s,
//             .open = [s](BoxRuleTest& t) { ...show, choose the type... },
//             .box = u"edtQVVImprne"_s, .refused = u"50"_s,
//             .refusal = u"El importe debe ser negativo..."_s,
//             .button = u"Btn_enter"_s,
//             .command = [s](BoxRuleTest& t) { s->screen->QVMoveMnu(7); },
//             .written = u"SELECT COUNT(*) FROM ZEP.CARGA1 WHERE ..."_s,
//             .close = [s](BoxRuleTest& t) { s->Close(t); },
//         };
//     }
//
// A member that has no rule after all (a leave that only looks a name up,
// or takes a filter for the next reading) is named, with why, by
// ZEP_NO_BOX_RULE(Id, "member", "why").

#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "runtime/ui/QVScreen.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace zeptest::boxrules {

class BoxRuleTest;

using Action = std::function<void(BoxRuleTest&)>;

enum class Save { InactiveClick, Command, AfterLeaving, LeftThenCommand };

struct BoxRuleCase {
    const char* name = "";
    // The members of the listing it covers ("form: WCPAJUSTE.edtQVVImprne",
    // "screen: TCAPDISPONIBLE", "leave: file: code", "left: file").
    QStringList covers;
    QString program = QStringLiteral("UTERVAL");   // whose datastores
    QStringList resetTables = {};                  // tables it changes, children first
    Action prepare = {};   // once: rows, a fixed day
    Action open;           // the screen opened, typed up to the box (the box not entered yet)
    QString box;           // the box with the rule (object name)
    QString refused;       // what the clerk types into it
    QString refusal;       // the rule's words (a part of them)
    QString button;        // the save's button (object name or caption)
    Action command = {};   // the save from the keyboard, the box not left (Command)
    QList<Save> saves = {Save::InactiveClick, Save::Command, Save::AfterLeaving, Save::LeftThenCommand};
    // Where a way of the list is left out, why (shown with the case).
    QString savesWhy = {};
    QString written;       // one value: what a save that went through would change
    Action close = {};     // the screen closed
    QStringList back = {}; // the rows set back
};

using CaseSource = BoxRuleCase (*)();

bool Register(const char* id, CaseSource source);
bool RegisterNoRule(const char* id, const char* member, const char* why);
struct Registered {
    QString id;
    CaseSource source = nullptr;
};
QList<Registered> RegisteredCases();
struct NoRule {
    QString id, member, why;
};
QList<NoRule> NoRules();

// The fixture of every case: a screen test on the demo database with the
// case's program's datastores, every message recorded.
class BoxRuleTest : public zeptest::ScreenTest {
public:
    explicit BoxRuleTest(CaseSource source);
    ~BoxRuleTest() override;

    using DbTest::Exec;
    using DbTest::Peek;
    using ScreenTest::Pump;
    Engine engine() const { return GetParam(); }
    QStringList& Messages() { return messages; }
    void AnswerYes(bool yes) { answerYes = yes; }
    qv::MainForm* Frame() { return frame.get(); }

protected:
    void SetUp() override;
    void TearDown() override;
    void Run();

private:
    void runSave(Save how);
    CaseSource source_;
    std::unique_ptr<BoxRuleCase> case_;
};

// A screen of a case opened without waiting (its entry returns while it is
// shown) and closed as the clerk closes it.
template <class Screen>
struct Opened {
    std::unique_ptr<Screen> screen;
    void Close(BoxRuleTest& t)
    {
        if (screen && screen->isOpen())
            screen->Unload();
        t.Pump();
        screen.reset();
        t.Pump();
    }
};

// A screen of the program opened as its caller opens it (`show`: its entry
// with the caller's values), the boxes before the one with the rule typed.
template <class Screen>
void openScreen(Opened<Screen>& s, BoxRuleTest& t, const std::function<void(Screen&)>& show,
                const QList<std::pair<QString, QString>>& typed = {})
{
    s.screen = std::make_unique<Screen>();
    s.screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    show(*s.screen);
    t.Pump();
    for (const auto& [box, text] : typed)
        zeptest::Type(s.screen.get(), box, text);
    t.Pump();
}

} // namespace zeptest::boxrules

#define ZEP_BOX_RULE(Id) ZEP_BOX_RULE_(Id, BoxRule_##Id, BoxRuleCase_##Id, boxRule_##Id)
#define ZEP_BOX_RULE_(Id, Suite, Source, Registered)                                                                 \
    static ::zeptest::boxrules::BoxRuleCase Source();                                                                 \
    class Suite : public ::zeptest::boxrules::BoxRuleTest {                                                           \
    public:                                                                                                           \
        Suite() : BoxRuleTest(&Source) {}                                                                             \
    };                                                                                                                \
    TEST_P(Suite, ARefusedValueIsNeverWrittenHoweverTheSaveComes) { Run(); }                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::zeptest::BothEngines(), ::zeptest::EngineName);                        \
    [[maybe_unused]] static const bool Registered = ::zeptest::boxrules::Register(#Id, &Source);                      \
    static ::zeptest::boxrules::BoxRuleCase Source()

#define ZEP_NO_BOX_RULE(Id, member, why)                                                                              \
    [[maybe_unused]] static const bool noBoxRule_##Id = ::zeptest::boxrules::RegisterNoRule(#Id, member, why)
