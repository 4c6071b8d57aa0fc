/*
 * Runs registered cases in which a writer's database work is refused, and checks what the clerk is
 * told and what stays behind. Two function-local lists gather the registrations while static
 * objects are initialised, so that they can be read later. The fixture builds the case from its
 * source function, and Run takes it through its steps: it opens, arms one cause, presses, checks
 * messages, rows and locks, lifts the cause and presses again. Both presses write to the same
 * recorded messages, so these are emptied before each press. The rows must be back to the first
 * reading before the next cause starts.
 */
#include "tests/refusals/RefusedWriters.h"

#include "db/Schema.h"

#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/data/Internal.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <utility>

namespace zeptest::refusals {

namespace {

// A function-local static exists from its first use, so a registration made by a static object of
// another source file finds the list built, whatever order those files are initialised in.
QList<Registered>& cases()
{
    static QList<Registered> all;
    return all;
}

QList<NotAWriter>& notWriters()
{
    static QList<NotAWriter> all;
    return all;
}

// Each call runs the case's block afresh, with a new shared state behind its lambdas. A null
// source gives an empty case, which Run stops at for want of a press.
WriterCase made(CaseSource source)
{
    return source ? source() : WriterCase{};
}

QString joined(const QStringList& messages) { return messages.join(QStringLiteral(" | ")); }

// The message without the database's own words ("la base de datos no lo
// aceptó (...)"): what the writer says for itself.
QString writersOwnWords(QString message)
{
    static const QString opened = QStringLiteral("no lo aceptó (");
    // Cuts the parenthesis with what it holds, counting nested ones: "no lo aceptó (a (b) c): fin"
    // becomes "no lo aceptó : fin". One that is not closed is cut to the end of the message. The
    // search resumes at the cut, so a second such phrase is handled too.
    for (qsizetype at = message.indexOf(opened); at >= 0; at = message.indexOf(opened, at)) {
        qsizetype i = at + opened.size();
        for (int depth = 1; i < message.size() && depth > 0; ++i)
            depth += message[i] == u'(' ? 1 : message[i] == u')' ? -1 : 0;
        message.remove(at + opened.size() - 1, i - (at + opened.size() - 1));
        at += opened.size() - 1;
    }
    return message;
}

// The tables' names a writer must not show: every table of the definitions
// with its schema, and the names alone that are no word (a digit or an
// underscore in them: "CARGA1", "FACT_CXC"); the refusal's own tables.
const QList<QRegularExpression>& tableNames()
{
    static const QList<QRegularExpression> names = [] {
        QList<QRegularExpression> out;
        QStringList alternatives;
        for (const qv::db::Table& t : qv::db::Catalog::Builtin().tables) {
            alternatives << QRegularExpression::escape(t.fullName());
            static const QRegularExpression noWord(QStringLiteral("[0-9_]"));
            if (t.name.contains(noWord))
                alternatives << QRegularExpression::escape(t.name);
        }
        alternatives << QStringLiteral("ZZ_REFUSAL\\w*");
        // The look-arounds keep a name inside a longer one from counting: ZEP.FACT is not found
        // within ZEP.FACT1, since a word character follows it, nor a bare name right after a dot.
        out << QRegularExpression(QStringLiteral("(?<![\\w.])(") + alternatives.join(u'|') + QStringLiteral(")(?!\\w)"),
                                  QRegularExpression::CaseInsensitiveOption);
        return out;
    }();
    return names;
}

} // namespace

bool Register(const char* id, CaseSource source)
{
    cases() << Registered{QString::fromLatin1(id), source};
    return true;
}

bool RegisterNotAWriter(const char* id, const char* writer, const char* why)
{
    notWriters() << NotAWriter{QString::fromLatin1(id), QString::fromUtf8(writer), QString::fromUtf8(why)};
    return true;
}

bool RegisterHeldBy(const char* id, const char* writer, const char* testFile, const char* test, const char* why)
{
    notWriters() << NotAWriter{QString::fromLatin1(id), QString::fromUtf8(writer), QString::fromUtf8(why),
                               QString::fromUtf8(testFile), QString::fromUtf8(test)};
    return true;
}

QList<Registered> RegisteredCases() { return cases(); }

QList<NotAWriter> NotWriters() { return notWriters(); }

// The block runs twice here just to learn its tables and its program, and once more in SetUp for
// the case that is pressed. What it does outside its lambdas is therefore repeated.
RefusedWriterTest::RefusedWriterTest(CaseSource source)
    : ScreenTest({.demo = true, .resetTables = made(source).resetTables},
                 qv::data::ProgramDatastores(made(source).program)),
      source_(source)
{
}

RefusedWriterTest::~RefusedWriterTest() = default;

void RefusedWriterTest::SetUp()
{
    ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    case_ = std::make_unique<WriterCase>(made(source_));
    if (engine() == Engine::Sqlite) {
        outside_ = OtherProgram();
        ASSERT_NE(outside_, nullptr) << "no other program on the embedded database";
    }
}

void RefusedWriterTest::TearDown()
{
    outside_.reset();
    case_.reset();   // the case's own state (its screen) before the frame
    Pump();
    ScreenTest::TearDown();
}

void RefusedWriterTest::toldOnce(const RefusedStep& step, Refusal::Cause cause)
{
    // A duplicate has the writer's own words only when it is met at the statement; at the commit
    // the general phrase for the cause is looked for even when the step names its own.
    const QString words = cause == Refusal::Cause::Duplicate && step.at == Refusal::At::Statement &&
                                  !step.duplicate.isEmpty()
                              ? step.duplicate
                              : Refusal::Told(engine(), step.at, cause);
    QStringList telling;
    for (const QString& m : std::as_const(messages))
        if (m.contains(words, Qt::CaseInsensitive))
            telling << m;
    EXPECT_EQ(telling.size(), 1) << "told: " << joined(messages).toStdString()
                                 << "\nthe cause in the clerk's words, once: " << words.toStdString();
    if (!step.notDone.isEmpty() && !telling.isEmpty())
        EXPECT_TRUE(telling.first().startsWith(step.notDone))
            << "told: " << telling.first().toStdString() << "\nnot: " << step.notDone.toStdString();
    static const QRegularExpression status(QStringLiteral("\\(estado -?\\d+\\)|\\bestado -?\\d{3}\\b"));
    for (const QString& m : std::as_const(messages)) {
        EXPECT_FALSE(m.contains(status)) << "a status number: " << m.toStdString();
        EXPECT_FALSE(m.contains(QLatin1String("Native Code")) || m.contains(u'\r') ||
                     m.contains(QLatin1String("SQLSTATE")))
            << "the driver's text: " << m.toStdString();
        const QString own = writersOwnWords(m);
        for (const QRegularExpression& name : tableNames())
            if (const auto hit = name.match(own); hit.hasMatch())
                ADD_FAILURE() << "a table's name (" << hit.captured(1).toStdString() << "): " << m.toStdString();
    }
}

void RefusedWriterTest::nothingHeld(const char* when)
{
    SCOPED_TRACE(when);
    EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
    EXPECT_FALSE(qv::data::AnySessionInWork()) << "a window's work of the program is still open";
    if (engine() == Engine::Postgres) {
        // The asking session leaves itself out of the count. LIKE also takes in "idle in
        // transaction (aborted)", the state a failed statement leaves behind.
        EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                      "pid <> pg_backend_pid() AND state LIKE 'idle in transaction%'")),
                  QStringLiteral("0"))
            << "a session of the program stays in its transaction";
        EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND database = "
                                      "(SELECT oid FROM pg_database WHERE datname = current_database())")),
                  QStringLiteral("0"))
            << "a named lock is still held";
        return;
    }
    ASSERT_NE(outside_, nullptr);
    // A transaction left open shows on the embedded engine when somebody else cannot write. The
    // rollback below gives the lock back, or the next press would meet the probe's own lock.
    const int taken = outside_->lockSeries(QStringLiteral("refused writers"));
    const qv::data::DbError e = outside_->takeError();
    EXPECT_EQ(taken, 0) << "another program cannot write: " << e.message.toStdString();
    if (outside_->inTransaction())
        outside_->rollback();
}

void RefusedWriterTest::Run()
{
    if (IsSkipped() || HasFatalFailure())
        return;
    WriterCase& c = *case_;
    ASSERT_TRUE(c.press) << c.name << ": no press";
    ASSERT_FALSE(c.steps.isEmpty()) << c.name << ": no step to refuse";
    SCOPED_TRACE(c.name);
    if (c.prepare)
        c.prepare(*this);
    // A failed ASSERT inside a case's lambda only leaves that lambda, so the fixture asks for the
    // failure itself before it goes on.
    ASSERT_FALSE(HasFatalFailure());
    const auto exec = [this](const QStringList& sql) { Exec(sql); };
    const QString nothing = Peek(c.written);
    ASSERT_NE(nothing, c.done) << "the case's query tells no press from none";
    RefusalSteps refusals(engine(), exec);
    for (const RefusedStep& step : c.steps) {
        SCOPED_TRACE(step.what);
        for (const Refusal::Cause cause : Refusal::Causes(engine(), step.at)) {
            if (step.except.contains(cause))
                continue;
            SCOPED_TRACE(Refusal::Name(cause));
            if (c.open)
                c.open(*this);
            ASSERT_FALSE(HasFatalFailure());
            // Armed once the screen is open, so that the refusal meets the press and not the
            // opening; the messages of the opening are dropped for the same reason.
            refusals.Arm(step.table, step.event, step.when, step.at, cause);
            messages.clear();
            c.press(*this);
            ASSERT_FALSE(HasFatalFailure());
            toldOnce(step, cause);
            for (const QString& m : std::as_const(messages))
                for (const QString& words : c.untrue)
                    EXPECT_FALSE(m.contains(words)) << "told of work not made: " << m.toStdString();
            EXPECT_EQ(Peek(c.written), nothing) << "written in part";
            nothingHeld("after the refused press");
            if (c.kept)
                c.kept(*this);
            ASSERT_FALSE(HasFatalFailure());
            refusals.Lift();
            // the cause lifted, the same press does the work, once
            messages.clear();
            c.press(*this);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(Peek(c.written), c.done) << "told: " << joined(messages).toStdString();
            nothingHeld("after the next press");
            if (c.close)
                c.close(*this);
            Pump();
            Exec(c.back);
            // Fatal, because the next cause compares with the reading taken before the first
            // press.
            ASSERT_EQ(Peek(c.written), nothing) << "the case's rows were not set back";
        }
    }
}

} // namespace zeptest::refusals
