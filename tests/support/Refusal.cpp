/*
 * Makes a test database refuse chosen writes by means of helper tables and triggers in the schema
 * of the table written. Refusal holds a RefusalSteps with one step, armed at construction, and
 * leaves the SQL to it. RefusalSteps builds a step's objects at its first use and from then on
 * only updates the step's CAUSE row, which the triggers read: 0 lets the write through, and the
 * cause's enum value plus one picks the refusal. EachCause takes a writer through the causes on
 * one RefusalSteps. The SQL runs through the caller's Exec, in the order of the list.
 */
#include "tests/support/Refusal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace zeptest {

namespace {

// The tables a refusal makes, by the part of their name before its number.
constexpr const char* kTables[] = {"ZZ_REFUSAL_KEY", "ZZ_REFUSAL_CHECK", "ZZ_REFUSAL_NN", "ZZ_REFUSAL_LINE",
                                   "ZZ_REFUSAL_HEAD"};

} // namespace

// Both defaults are causes that Has grants on either engine, so a test over both engines can use
// this form.
Refusal::Refusal(Engine engine, Exec exec, const QString& table, const QString& event, const QString& when, At at)
    : Refusal(engine, std::move(exec), table, event, when, at, at == At::Commit ? Cause::Key : Cause::Duplicate)
{
}

Refusal::Refusal(Engine engine, Exec exec, const QString& table, const QString& event, const QString& when, At at,
                 Cause cause)
    : steps_(std::make_unique<RefusalSteps>(engine, std::move(exec)))
{
    steps_->Arm(table, event, when, at, cause);
}

// Defined here because the header only declares RefusalSteps ahead of Refusal, and unique_ptr
// needs the whole type to delete it. Deleting it drops the step's triggers and tables.
Refusal::~Refusal() = default;

void Refusal::Lift() { steps_->Lift(); }

// Causes, and through it the trigger bodies, follow this table, so a cause granted here needs a
// statement in body that the engine can run. At the statement Postgres has all seven causes and
// the embedded engine the first five; at the commit Postgres has Key, Raise and Deadlock, and the
// embedded engine Key alone.
bool Refusal::Has(Engine engine, At at, Cause cause)
{
    const bool server = engine == Engine::Postgres;
    if (at == At::Commit)
        // the embedded engine defers its keys only
        return cause == Cause::Key || (server && (cause == Cause::Raise || cause == Cause::Deadlock));
    return server || (cause != Cause::Deadlock && cause != Cause::Serialization);
}

QList<Refusal::Cause> Refusal::Causes(Engine engine, At at)
{
    QList<Cause> out;
    for (const Cause c : {Cause::Duplicate, Cause::Check, Cause::NotNull, Cause::Key, Cause::Raise, Cause::Deadlock,
                          Cause::Serialization})
        if (Has(engine, at, c))
            out << c;
    return out;
}

const char* Refusal::Name(Cause cause)
{
    switch (cause) {
    case Cause::Duplicate: return "a duplicate key";
    case Cause::Check: return "a check";
    case Cause::NotNull: return "a not-null";
    case Cause::Key: return "a key";
    case Cause::Raise: return "a trigger's refusal";
    case Cause::Deadlock: return "a deadlock";
    case Cause::Serialization: return "a serialization failure";
    }
    return "?";
}

// The words are put between single quotes in SQL and serve as the format of RAISE EXCEPTION, so
// they must hold neither an apostrophe nor a percent sign.
QString Refusal::RaisedWords() { return QStringLiteral("la regla del sitio no lo permite"); }

// The texts that end in an open parenthesis, or go on after it, are beginnings to search for, not
// whole messages. Check, NotNull and Key share the last one.
QString Refusal::Told(Engine, At at, Cause cause)
{
    if (at == At::Statement && cause == Cause::Duplicate)
        return QStringLiteral("ya existe un registro con esa llave");
    if (cause == Cause::Deadlock)
        return QStringLiteral("el trabajo de otro programa esperaba el suyo y el suyo el de aquel");
    if (cause == Cause::Serialization)
        return QStringLiteral("otro programa cambió los mismos datos al mismo tiempo");
    if (cause == Cause::Raise)
        return QStringLiteral("la base de datos no lo aceptó (") + RaisedWords();
    return QStringLiteral("la base de datos no lo aceptó (");
}

// Each cause takes two presses, one refused and one that goes through: a statement step with no
// exceptions on the embedded engine has 5 causes and so 10 presses. done has to put the data back,
// or the next cause's press starts from work already done.
void Refusal::EachCause(Engine engine, const Exec& exec, const QList<Step>& steps, const std::function<void()>& press,
                        const std::function<void(const Step&, Cause)>& refused, const std::function<void()>& done)
{
    // Shared by all the steps, so a step's tables are made once; they are dropped when this object
    // goes, also when a callback throws.
    RefusalSteps refusals(engine, exec);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (const Cause cause : Causes(engine, step.at)) {
            if (step.except.contains(cause))
                continue;
            SCOPED_TRACE(Name(cause));
            refusals.Arm(step.table, step.event, step.when, step.at, cause);
            press();
            refused(step, cause);
            refusals.Lift();
            press();
            done();
        }
    }
}

RefusalSteps::RefusalSteps(Engine engine, Refusal::Exec exec) : engine_(engine), exec_(std::move(exec)) {}

RefusalSteps::~RefusalSteps()
{
    // The drops go in order of dependence: triggers before the functions they call, and tables
    // last. IF EXISTS covers the D trigger and G function, which only a commit step has.
    QStringList sql;
    for (const Step& step : steps_) {
        const QString table = step.table.section(QLatin1Char('.'), 1);
        if (engine_ == Engine::Sqlite) {
            sql << QStringLiteral("DROP TRIGGER IF EXISTS %1.ZZ_REFUSAL_T%2").arg(step.schema, step.suffix);
        } else {
            sql << QStringLiteral("DROP TRIGGER IF EXISTS ZZ_REFUSAL_T%1 ON %2").arg(step.suffix, step.table)
                << QStringLiteral("DROP TRIGGER IF EXISTS ZZ_REFUSAL_D%1 ON %2").arg(step.suffix, step.table)
                << QStringLiteral("DROP FUNCTION IF EXISTS %1.ZZ_REFUSAL_F%2()").arg(step.schema, step.suffix)
                << QStringLiteral("DROP FUNCTION IF EXISTS %1.ZZ_REFUSAL_G%2()").arg(step.schema, step.suffix);
        }
        // kTables names LINE before HEAD because the line's foreign key would keep Postgres from
        // dropping the header first.
        for (const char* t : kTables)
            sql << QStringLiteral("DROP TABLE IF EXISTS %1.%2%3").arg(step.schema, QString::fromLatin1(t), step.suffix);
        sql << QStringLiteral("DROP TABLE IF EXISTS %1.ZZ_REFUSAL_ARM%2").arg(step.schema, step.suffix);
    }
    if (!sql.isEmpty())
        exec_(sql);
}

void RefusalSteps::Arm(const QString& table, const QString& event, const QString& when, Refusal::At at,
                       Refusal::Cause cause)
{
    // Lifting first keeps at most one step armed. The cause goes in as its enum value plus one,
    // since 0 means none: Duplicate is 1, Key is 4. A cause the engine lacks at this point matches
    // no branch of the triggers, so the write goes through; Has tells beforehand.
    Lift();
    armed_ = made(table, event, when, at);
    arm(steps_.at(armed_), int(cause) + 1);
}

void RefusalSteps::Lift()
{
    if (armed_ < 0)
        return;
    // armed_ is back at -1 before the update runs, so a second Lift does nothing.
    arm(steps_.at(std::exchange(armed_, -1)), 0);
}

void RefusalSteps::arm(const Step& step, int cause)
{
    // The table holds a single row, so the update needs no WHERE. The writer's connection has to
    // see the new value before it writes.
    exec_({QStringLiteral("UPDATE %1.ZZ_REFUSAL_ARM%2 SET CAUSE = %3").arg(step.schema, step.suffix).arg(cause)});
}

// A step's tables, its row of the cause armed (0: none) and its triggers,
// which do at each row the step writes what the cause armed makes them do
// (as Refusal's one trigger does for its one cause).
qsizetype RefusalSteps::made(const QString& table, const QString& event, const QString& when, Refusal::At at)
{
    // Steps are matched by their exact texts: the same condition written with other spacing makes
    // a second step with its own tables.
    for (qsizetype i = 0; i < steps_.size(); ++i) {
        const Step& s = steps_.at(i);
        if (s.table == table && s.event == event && s.when == when && s.at == at)
            return i;
    }
    // The count is shared by all objects in the program, so two refusals alive at once in one
    // schema get different names, such as ZZ_REFUSAL_KEYS1 and ZZ_REFUSAL_KEYS2.
    static int made = 0;
    // The table must come as schema.table: "ZEP.CONTRAR1" gives the schema ZEP, where the helper
    // tables go.
    Step step{table, event, when, at, table.section(QLatin1Char('.'), 0, 0), QStringLiteral("S%1").arg(++made)};
    const bool sqlite = engine_ == Engine::Sqlite;
    const bool commit = at == Refusal::At::Commit;
    const QString& n = step.suffix;
    const auto own = [&](const char* name) { return step.schema + u'.' + QString::fromLatin1(name) + n; };
    // SQLite takes no schema name on a table written inside a trigger and looks in the trigger's
    // own schema, so the name stands bare there; Postgres gets the full name.
    const auto inTrigger = [&](const char* name) { return sqlite ? QString::fromLatin1(name) + n : own(name); };
    const QString deferred = commit ? QStringLiteral(" DEFERRABLE INITIALLY DEFERRED") : QString();
    // The rows and constraints are chosen so that the triggers' writes fail: KEY already holds 1,
    // CHECK takes only numbers below 0, and NN takes no null.
    QStringList sql{
        QStringLiteral("CREATE TABLE %1 (CAUSE INTEGER NOT NULL)").arg(own("ZZ_REFUSAL_ARM")),
        QStringLiteral("INSERT INTO %1 (CAUSE) VALUES (0)").arg(own("ZZ_REFUSAL_ARM")),
        QStringLiteral("CREATE TABLE %1 (K INTEGER PRIMARY KEY)").arg(own("ZZ_REFUSAL_KEY")),
        QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(own("ZZ_REFUSAL_KEY")),
        QStringLiteral("CREATE TABLE %1 (K INTEGER CHECK (K < 0))").arg(own("ZZ_REFUSAL_CHECK")),
        QStringLiteral("CREATE TABLE %1 (K INTEGER NOT NULL)").arg(own("ZZ_REFUSAL_NN")),
        // at the statement a header its line still refers to, deleted; at the
        // commit a line without its header, checked only then
        QStringLiteral("CREATE TABLE %1 (K INTEGER PRIMARY KEY)").arg(own("ZZ_REFUSAL_HEAD")),
        QStringLiteral("CREATE TABLE %1 (K INTEGER REFERENCES %2 (K)%3)")
            .arg(own("ZZ_REFUSAL_LINE"), sqlite ? QStringLiteral("ZZ_REFUSAL_HEAD") + n : own("ZZ_REFUSAL_HEAD"),
                 deferred),
    };
    if (!commit)
        sql << QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(own("ZZ_REFUSAL_HEAD"))
            << QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(own("ZZ_REFUSAL_LINE"));
    using Cause = Refusal::Cause;
    // what each cause the engine has here does (the statement of its own,
    // or "" for a cause the trigger deferred to the commit raises)
    const auto body = [&](Cause cause) -> QString {
        // On the embedded engine these texts are rewritten below, so their shape matters: an
        // INSERT needs " VALUES (" and a closing parenthesis at its end, and a DELETE needs a
        // WHERE that can be extended.
        switch (cause) {
        case Cause::Duplicate: return QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(inTrigger("ZZ_REFUSAL_KEY"));
        case Cause::Check: return QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(inTrigger("ZZ_REFUSAL_CHECK"));
        case Cause::NotNull: return QStringLiteral("INSERT INTO %1 (K) VALUES (NULL)").arg(inTrigger("ZZ_REFUSAL_NN"));
        case Cause::Key:
            return commit ? QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(inTrigger("ZZ_REFUSAL_LINE"))
                          : QStringLiteral("DELETE FROM %1 WHERE K = 1").arg(inTrigger("ZZ_REFUSAL_HEAD"));
        case Cause::Raise:
            return sqlite ? QStringLiteral("SELECT RAISE(ABORT, '%1')").arg(Refusal::RaisedWords())
                          : QStringLiteral("RAISE EXCEPTION '%1'").arg(Refusal::RaisedWords());
        // Only the error code is raised; no second session has to be caught in a real deadlock.
        case Cause::Deadlock: return QStringLiteral("RAISE EXCEPTION 'deadlock detected' USING ERRCODE = '40P01'");
        case Cause::Serialization:
            return QStringLiteral(
                "RAISE EXCEPTION 'could not serialize access due to concurrent update' USING ERRCODE = '40001'");
        }
        return {};
    };
    const QList<Cause> causes = Refusal::Causes(engine_, at);
    if (sqlite) {
        // each statement of the trigger gated by the cause armed (the
        // embedded engine's trigger has no IF: a statement that reads the
        // row of the cause, for the cause's own value only)
        const QString arm = inTrigger("ZZ_REFUSAL_ARM");
        QStringList gated;
        for (const Cause c : causes) {
            const QString b = body(c);
            const QString gate = QStringLiteral("(SELECT CAUSE FROM %1) = %2").arg(arm).arg(int(c) + 1);
            if (b.startsWith(QLatin1String("INSERT"))) {
                // The 9 is the length of " VALUES (". For Duplicate in step S1, "INSERT INTO
                // ZZ_REFUSAL_KEYS1 (K) VALUES (1)" becomes "INSERT INTO ZZ_REFUSAL_KEYS1 (K)
                // SELECT 1 WHERE (SELECT CAUSE FROM ZZ_REFUSAL_ARMS1) = 1", which writes no row
                // under any other cause.
                const qsizetype values = b.indexOf(QLatin1String(" VALUES ("));
                gated << b.left(values) + QStringLiteral(" SELECT ") + b.mid(values + 9).chopped(1) +
                             QStringLiteral(" WHERE ") + gate;
            } else if (b.startsWith(QLatin1String("DELETE"))) {
                gated << b + QStringLiteral(" AND ") + gate;
            } else {
                // This is the SELECT of Raise: RAISE is evaluated only for a row that passes the
                // WHERE, so other causes do not abort.
                gated << b + QStringLiteral(" WHERE ") + gate;
            }
        }
        // The caller's condition is put in parentheses so that an OR inside it does not escape the
        // AND. With CAUSE at 0 the trigger body does not run at all.
        sql << QStringLiteral("CREATE TRIGGER %1.ZZ_REFUSAL_T%2 AFTER %3 ON %4 FOR EACH ROW WHEN %5(SELECT CAUSE FROM "
                              "%6) <> 0 BEGIN %7; END")
                   .arg(step.schema, n, event, table.section(QLatin1Char('.'), 1),
                        when.isEmpty() ? QString() : QStringLiteral("(") + when + QStringLiteral(") AND "), arm,
                        gated.join(QStringLiteral("; ")));
    } else {
        // the trigger's own refusals at the commit: a trigger deferred to it
        const auto deferredToCommit = [&](Cause c) { return commit && c != Cause::Key; };
        // Shares the causes out between F, which acts as the row is written, and G, which acts at
        // the commit. Key stays in F even for a commit step: its line is written at once, and the
        // deferred foreign key does the refusing later.
        const auto function = [&](const char* name, bool atCommit) {
            QStringList branches;
            for (const Cause c : causes)
                if (deferredToCommit(c) == atCommit)
                    branches << QStringLiteral("WHEN %1 THEN %2;").arg(int(c) + 1).arg(body(c));
            // ELSE NULL is needed because a PL/pgSQL CASE with no matching branch raises an error;
            // both a lifted step (0) and a cause that belongs to the other function come this way.
            // The NULL returned is ignored after a row trigger of this kind.
            return QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN CASE (SELECT "
                                  "CAUSE FROM %2) %3 ELSE NULL; END CASE; RETURN NULL; END $$")
                .arg(own(name), own("ZZ_REFUSAL_ARM"), branches.join(u' '));
        };
        // Postgres allows no subquery in a trigger's WHEN, so only the caller's condition stands
        // here and the cause is tested inside the function.
        const QString condition = when.isEmpty() ? QString() : QStringLiteral("WHEN (") + when + QStringLiteral(") ");
        sql << function("ZZ_REFUSAL_F", false)
            << QStringLiteral("CREATE TRIGGER ZZ_REFUSAL_T%1 AFTER %2 ON %3 FOR EACH ROW %4EXECUTE FUNCTION %5()")
                   .arg(n, event, table, condition, own("ZZ_REFUSAL_F"));
        // Postgres defers only constraint triggers. The condition is tested as the row is written,
        // but G reads CAUSE when it runs at the commit, so the step has to stay armed until the
        // writer has committed. A statement step has no causes for G, and its CASE would have no
        // WHEN.
        if (commit)
            sql << function("ZZ_REFUSAL_G", true)
                << QStringLiteral("CREATE CONSTRAINT TRIGGER ZZ_REFUSAL_D%1 AFTER %2 ON %3 DEFERRABLE INITIALLY DEFERRED "
                                  "FOR EACH ROW %4EXECUTE FUNCTION %5()")
                       .arg(n, event, table, condition, own("ZZ_REFUSAL_G"));
    }
    exec_(sql);
    // Recorded once its SQL has run, so an index in steps_ stands for a step whose tables exist.
    // Steps are never removed from the list, which keeps armed_ valid.
    steps_ << step;
    return steps_.size() - 1;
}

} // namespace zeptest
