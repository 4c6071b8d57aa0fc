#pragma once
// The database refusing a write the way a clerk's day can make it refuse
// one, added to the test's own database on either engine and taken away at
// the end of its scope (or at Lift):
//
//     zeptest::Refusal refused(GetParam(), exec, u"ZEP.CONTRAR1"_s, u"UPDATE"_s,
//                              u"NEW.CrNoZAVOD = 55"_s, zeptest::Refusal::At::Commit);
//     ... the writer runs: its commit is refused ...
//     refused.Lift();
//     ... the next press works ...
//
// Every row the `event` ("INSERT", "UPDATE" or "DELETE") of `table`
// ("ZEP.CONTRAR1") leaves as `when` says (a condition over the NEW. or OLD.
// columns, written once for both engines; "" for every row) makes the
// database refuse the work for `cause`, as the system's own triggers and
// keys refuse it:
// - At::Statement, the statement is refused and the work stays the
//   writer's to tell:
//   - Duplicate: a row is written whose key is taken already (status 1, a
//     statement undone alone, the unit of work still open);
//   - Check, NotNull: a row a check or a not-null refuses (2290, 1400);
//   - Key: a row still referred to is deleted (2292 on the server; the
//     embedded engine tells a key of another statement than a delete as a
//     missing parent, 500);
//   - Raise: a trigger raises its own refusal (20000; RAISE(ABORT) on the
//     embedded engine);
//   - Deadlock, Serialization (the server only): the statement ends as the
//     server ends the one it gives up in a deadlock (40P01) or at a
//     serialization failure (40001);
//   the refusals but the duplicate give the work up (rolled back);
// - At::Commit, the statement goes through and the commit is refused:
//   - Key: a line is written whose header is missing, checked at the
//     commit (a deferred key, status 500);
//   - Raise, Deadlock (the server only): a trigger deferred to the commit
//     raises its refusal, or ends the commit as a deadlock does.
// Has says which causes an engine has at each point. The refusal's tables
// live in the table's schema (the embedded engine keeps a trigger and what
// it writes in one schema file).

#include "tests/support/TestDb.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace zeptest {

class RefusalSteps;

class Refusal {
public:
    enum class At { Statement, Commit };
    enum class Cause { Duplicate, Check, NotNull, Key, Raise, Deadlock, Serialization };
    using Exec = std::function<void(const QStringList&)>;
    // The statement's duplicate, or the commit's deferred key.
    Refusal(Engine engine, Exec exec, const QString& table, const QString& event, const QString& when, At at);
    Refusal(Engine engine, Exec exec, const QString& table, const QString& event, const QString& when, At at,
            Cause cause);
    ~Refusal();
    Refusal(const Refusal&) = delete;
    Refusal& operator=(const Refusal&) = delete;
    // Takes the refusal away now (the database writes as before).
    void Lift();

    // Whether the engine refuses the work for `cause` at `at`.
    static bool Has(Engine engine, At at, Cause cause);
    // Every cause the engine has at `at`, in the order of the enum.
    static QList<Cause> Causes(Engine engine, At at);
    // The cause's name, for a failure message.
    static const char* Name(Cause cause);
    // The words a trigger's own refusal (Raise) says.
    static QString RaisedWords();
    // What the clerk is told of the cause, as qv::data::RefusalCause words
    // it for the status the engine gives: the start of the cause for a
    // refusal told with the database's words ("la base de datos no lo
    // aceptó ("), the whole cause for a deadlock or a serialization failure.
    static QString Told(Engine engine, At at, Cause cause);

    // One write of a writer the database is to refuse, at its statement or
    // at its commit.
    struct Step {
        const char* what;
        QString table, event, when;
        At at;
        QList<Cause> except = {};   // causes the writer handles as its own case (a duplicate it passes over)
    };
    // The class of refusals over one writer: for each step and each cause
    // the engine has there (Causes), the refusal in place, `press` runs the
    // writer as the clerk does and `refused(step, cause)` looks at what it
    // told and left; then, the refusal lifted, `press` runs again and
    // `done()` looks at the work done (and sets it back for the next case).
    static void EachCause(Engine engine, const Exec& exec, const QList<Step>& steps, const std::function<void()>& press,
                          const std::function<void(const Step&, Cause)>& refused, const std::function<void()>& done);

private:
    std::unique_ptr<RefusalSteps> steps_;   // its one step
};

// The refusals of a writer's steps, each made once and armed for one cause
// at a time, for a writer pressed through every cause (Refusal::EachCause,
// the class test over every writer): a step's tables and triggers are made
// at its first cause and stay until the object goes, and a row the triggers
// read arms them for a cause and lifts them again. The database refuses the
// work as a Refusal makes it refuse it, cause for cause; what changes is the
// cost: a change of the schema makes every session of the database read the
// whole schema again and prepare its statements again (on the embedded
// engine, the definitions of a thousand tables at every cause), a row
// written does not.
//
//     zeptest::RefusalSteps refusals(GetParam(), exec);
//     for (each cause) {
//         refusals.Arm(u"ZEP.CONTRAR1"_s, u"UPDATE"_s, u""_s, zeptest::Refusal::At::Commit, cause);
//         ... the writer runs: its commit is refused ...
//         refusals.Lift();
//         ... the next press works ...
//     }
class RefusalSteps {
public:
    RefusalSteps(Engine engine, Refusal::Exec exec);
    ~RefusalSteps();   // every step's tables and triggers dropped
    RefusalSteps(const RefusalSteps&) = delete;
    RefusalSteps& operator=(const RefusalSteps&) = delete;
    // The step (its table, event, condition and point, as Refusal takes
    // them) refused for `cause` until Lift; the refusal armed before, lifted.
    void Arm(const QString& table, const QString& event, const QString& when, Refusal::At at, Refusal::Cause cause);
    // Lifts the refusal armed (the database writes as before).
    void Lift();

private:
    struct Step {
        QString table, event, when;
        Refusal::At at;
        QString schema, suffix;
    };
    // the step's index, made at its first use
    qsizetype made(const QString& table, const QString& event, const QString& when, Refusal::At at);
    void arm(const Step& step, int cause);
    Engine engine_;
    Refusal::Exec exec_;
    QList<Step> steps_;
    qsizetype armed_ = -1;   // the step armed now
};

} // namespace zeptest
