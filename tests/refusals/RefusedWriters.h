#pragma once
// The class test over every writer of the four programs that begins a unit
// of work (WriterListing.h says what counts): each writer is a registered
// case, pressed as the clerk presses it, through every cause the database
// can refuse it for (zeptest::Refusal) on both engines, at each statement
// and at the commit the case names. `EveryWriter.HasItsRefusedWriterCase`
// lists the writers from the sources and fails for any without a case, so
// a writer added later without its case fails as a dropped status fails
// the build.
//
// For each step and each cause the engine has there, the case's screen
// opened (open), the refusal in place, the writer pressed (press), and
// then, for every case alike:
// - the program lives (the data layer is up);
// - one message tells the cause, in the clerk's words (as
//   qv::data::RefusalCause says it, or the step's own words for a
//   duplicate), starting with what was not done where the step says it;
//   no message holds the words the case names untrue of a refused press;
//   no message shows a status number ("(estado 999)"), the driver's text
//   ("... Native Code: 2291") or a table's name outside the database's own
//   words;
// - nothing of the press is written (the case's query gives what it gave
//   before);
// - nothing is held: no connection of the program has a transaction open;
//   on the server no session of the test's database is idle in a
//   transaction and no named (advisory) lock is held; on the embedded
//   engine another process takes the database's write lock at once;
// - what was typed is still in its boxes (kept, where the case has boxes);
// then the refusal lifted, the same press again (the screen still open, as
// the clerk left it) writes once (the query gives `done`) and holds nothing
// either; the screen closed (close) and the rows set back (back).
//
// A case, in one file per program folder (RevenueWriters.cpp,
// PayablesWriters.cpp, SingleWindowWriters.cpp, TreasuryWriters.cpp,
// CommonWriters.cpp; the runtime's and security's in RuntimeWriters.cpp):
//
//     ZEP_REFUSED_WRITER(ProfileSave)
//     {
//         struct State {
//             std::unique_ptr<WPERFIL> screen;
//         };
//         auto s = std::make_shared<State>();
//         return {
//             .name = "the profile's save",
//             .covers = {u"security/PPERFIL_MOD.cpp: PPERFIL_MOD::Execute"_s},   // as the listing names them
//             .program = u"UTERVAL"_s,
//             .prepare = [](RefusedWriterTest& t) { t.Exec({u"DELETE FROM ZEP.PERFIL WHERE PerCve = 9"_s}); },
//             .steps = {{.what = "the profile's row", .table = u"ZEP.PERFIL"_s, .event = u"INSERT"_s,
//                        .at = Refusal::At::Statement, .notDone = u"No se guardó el perfil 9: "_s},
//                       {.what = "the commit", .table = u"ZEP.PERFIL"_s, .event = u"INSERT"_s,
//                        .at = Refusal::At::Commit}},
//             .open = [s](RefusedWriterTest& t) {
//                 s->screen = std::make_unique<WPERFIL>();
//                 s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
//                 s->screen->QVObjDsp();
//                 zeptest::Type(s->screen.get(), u"edtQVVPercve"_s, u"9"_s);
//             },
//             .press = [s](RefusedWriterTest& t) { zeptest::Press(s->screen.get(), u"Btn_enter1"_s); t.Pump(); },
//             .kept = [s](RefusedWriterTest&) {
//                 EXPECT_EQ(zeptest::LineEdit(s->screen.get(), u"edtQVVPercve"_s)->text(), u"9"_s);
//             },
//             .close = [s](RefusedWriterTest& t) { s->screen.reset(); t.Pump(); },
//             .written = u"SELECT COUNT(*) FROM ZEP.PERFIL WHERE PerCve = 9"_s,
//             .done = u"1"_s,
//             .back = {u"DELETE FROM ZEP.PERFIL WHERE PerCve = 9"_s},
//         };
//     }
//
// The block is a function run afresh for each engine: what its lambdas
// share (the screen, a fixed day, a simulator) lives in a state of its own
// that they capture. A press on a screen types nothing again: the next
// press finds the boxes as the refusal left them. A writer pressed only
// through a procedure (it has no screen) calls it as its screen calls it,
// in `press`, and tells through the program's message function as the
// screen would. A transaction screen's case presses a visit as the clerk
// makes it (the record, a line, back to the header) and stops where a
// refusal stops the clerk: a line the database refuses for its key or its
// parent is told and the visit goes on, so the press drops the line (Esc)
// and leaves the lines as the clerk would (RuntimeWriters.cpp,
// TransactionScreenVisit). One case may cover several listed writers (a screen and the
// procedures its press runs); the listing fails for a covered name that is
// no writer of the code any more. A listed function that begins no unit of
// its own after all (its every commit ends reads alone) is named, with why,
// by ZEP_NOT_A_REFUSED_WRITER(Id, "file: function", "why"). A writer whose
// refused press leaves by design what its press done leaves (so that no
// query tells the two apart) is held by a test of its own instead, named
// with its file and why by ZEP_REFUSED_WRITER_HELD_BY(Id, "file: function",
// "tests/….cpp", "Suite.Case", "why"); the listing fails when that file
// has no such test.
//
// Each case is a test of its own on both engines,
// `Engines/RefusedWriter_<Id>.IsToldEndsItsUnitAndWritesOnceAfterwards/Sqlite`
// (and /Postgres), under the usual time limit: a case of many steps stays
// within it.

#include "tests/support/Refusal.h"
#include "tests/support/ScreenTest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zeptest::refusals {

class RefusedWriterTest;

// One write of a writer the database is to refuse, at its statement or at
// its commit (zeptest::Refusal's table, event and condition).
struct RefusedStep {
    const char* what = "";
    QString table, event, when;
    Refusal::At at = Refusal::At::Statement;
    // The start of the message that tells the refusal (what was not done);
    // "" when any message may tell it.
    QString notDone = {};
    // The words told for a duplicate key where the writer names it its own
    // way ("Ya existe el registro"); "" for RefusalCause's.
    QString duplicate = {};
    // Causes the writer handles as a case of its own (a duplicate it passes
    // over to update the row instead): not pressed.
    QList<Refusal::Cause> except = {};
};

using Action = std::function<void(RefusedWriterTest&)>;

struct WriterCase {
    const char* name = "";
    // The writers of the listing this press runs ("file: function", "screen: T...").
    QStringList covers;
    // The program whose datastores the case runs on ("UTERVAL", "UMOSKARIN",
    // "UPELDORIX", "UKRAVEN").
    QString program = QStringLiteral("UTERVAL");
    // Tables the case changes, children first (emptied and given their demo
    // rows again before a later case of the same process).
    QStringList resetTables = {};
    Action prepare = {};   // once, before the first press: rows, fixed day, simulator
    QList<RefusedStep> steps;
    Action open = {};      // before each refused press: the screen opened and typed into
    Action press;          // the clerk's press (the button, or the procedure as its screen calls it)
    Action kept = {};      // after the refused press: what was typed is still in its boxes
    Action close = {};     // after the next press went through: the screen closed
    // Words no message of a refused press holds: what it tells of work that
    // was not made ("El Recibo No Fue Posible Timbrar" of a receipt refused).
    QStringList untrue = {};
    QString written;       // one value: what the press leaves written
    QString done;          // that value once the press went through
    QStringList back = {}; // the rows set back for the next cause
};

using CaseSource = WriterCase (*)();

// The registrations (ZEP_REFUSED_WRITER, ZEP_NOT_A_REFUSED_WRITER, ZEP_REFUSED_WRITER_HELD_BY).
bool Register(const char* id, CaseSource source);
bool RegisterNotAWriter(const char* id, const char* writer, const char* why);
struct Registered {
    QString id;
    CaseSource source = nullptr;
};
QList<Registered> RegisteredCases();
struct NotAWriter {
    QString id, writer, why;
    // held by a test of its own: its file and "Suite.Case" ("" for a
    // function that begins no unit)
    QString testFile = {}, test = {};
};
QList<NotAWriter> NotWriters();
bool RegisterHeldBy(const char* id, const char* writer, const char* testFile, const char* test, const char* why);

// The fixture of every case: a screen test on the demo database with the
// case's program's datastores, every message recorded (and answered Yes, or
// No with answerYes false).
class RefusedWriterTest : public zeptest::ScreenTest {
public:
    explicit RefusedWriterTest(CaseSource source);
    ~RefusedWriterTest() override;

    using DbTest::Exec;
    using DbTest::Peek;
    using ScreenTest::Pump;
    Engine engine() const { return GetParam(); }
    // The messages shown since the press began.
    QStringList& Messages() { return messages; }
    // Questions answered Yes (true) or No.
    void AnswerYes(bool yes) { answerYes = yes; }
    qv::MainForm* Frame() { return frame.get(); }
    const qv::data::DataSettings& Settings() const { return settings; }

protected:
    void SetUp() override;
    void TearDown() override;
    // The case pressed through every step and cause, then through each
    // again with the cause lifted.
    void Run();

private:
    void toldOnce(const RefusedStep& step, Refusal::Cause cause);
    void nothingHeld(const char* when);
    CaseSource source_;
    std::unique_ptr<WriterCase> case_;
    std::unique_ptr<qv::data::DriverConnection> outside_;   // another program (the embedded engine's)
};

} // namespace zeptest::refusals

// A registered case: the block after it returns the WriterCase.
#define ZEP_REFUSED_WRITER(Id) ZEP_REFUSED_WRITER_(Id, RefusedWriter_##Id, RefusedWriterCase_##Id, refusedWriter_##Id)
#define ZEP_REFUSED_WRITER_(Id, Suite, Source, Registered)                                                           \
    static ::zeptest::refusals::WriterCase Source();                                                                  \
    class Suite : public ::zeptest::refusals::RefusedWriterTest {                                                     \
    public:                                                                                                           \
        Suite() : RefusedWriterTest(&Source) {}                                                                       \
    };                                                                                                                \
    TEST_P(Suite, IsToldEndsItsUnitAndWritesOnceAfterwards) { Run(); }                                                \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::zeptest::BothEngines(), ::zeptest::EngineName);                        \
    [[maybe_unused]] static const bool Registered = ::zeptest::refusals::Register(#Id, &Source);                      \
    static ::zeptest::refusals::WriterCase Source()

// A function the listing finds that begins no unit of its own (`why`).
#define ZEP_NOT_A_REFUSED_WRITER(Id, writer, why) ZEP_NOT_A_REFUSED_WRITER_(Id, notARefusedWriter_##Id, writer, why)
#define ZEP_NOT_A_REFUSED_WRITER_(Id, Registered, writer, why)                                                        \
    [[maybe_unused]] static const bool Registered = ::zeptest::refusals::RegisterNotAWriter(#Id, writer, why)

// A writer held by a test of its own (`test`, "Suite.Case", in `testFile`).
#define ZEP_REFUSED_WRITER_HELD_BY(Id, writer, testFile, test, why)                                                   \
    [[maybe_unused]] static const bool refusedWriterHeldBy_##Id =                                                     \
        ::zeptest::refusals::RegisterHeldBy(#Id, writer, testFile, test, why)
