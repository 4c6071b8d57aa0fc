#include "tests/support/Refusal.h"

#include <gtest/gtest.h>

#include <utility>

namespace zeptest {

namespace {

// The tables a refusal makes, by the part of their name before its number.
constexpr const char* kTables[] = {"ZZ_REFUSAL_KEY", "ZZ_REFUSAL_CHECK", "ZZ_REFUSAL_NN", "ZZ_REFUSAL_LINE",
                                   "ZZ_REFUSAL_HEAD"};

} // namespace

Refusal::Refusal(Engine engine, Exec exec, const QString& table, const QString& event, const QString& when, At at)
    : Refusal(engine, std::move(exec), table, event, when, at, at == At::Commit ? Cause::Key : Cause::Duplicate)
{
}

Refusal::Refusal(Engine engine, Exec exec, const QString& table, const QString& event, const QString& when, At at,
                 Cause cause)
    : engine_(engine), exec_(std::move(exec))
{
    static int made = 0;
    suffix_ = QString::number(++made);
    schema_ = table.section(QLatin1Char('.'), 0, 0);
    table_ = table.section(QLatin1Char('.'), 1);
    const bool sqlite = engine_ == Engine::Sqlite;
    const bool commit = at == At::Commit;
    // a table of the refusal's: qualified on the server, bare in a trigger
    // of a schema file of the embedded engine (it writes the tables of its file)
    const auto own = [&](const char* name) { return schema_ + u'.' + QString::fromLatin1(name) + suffix_; };
    const auto inTrigger = [&](const char* name) {
        return sqlite ? QString::fromLatin1(name) + suffix_ : own(name);
    };
    QStringList sql;
    QString body;   // what the trigger does for each row
    switch (cause) {
    case Cause::Duplicate:
        sql << QStringLiteral("CREATE TABLE %1 (K INTEGER PRIMARY KEY)").arg(own("ZZ_REFUSAL_KEY"))
            << QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(own("ZZ_REFUSAL_KEY"));
        body = QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(inTrigger("ZZ_REFUSAL_KEY"));
        break;
    case Cause::Check:
        sql << QStringLiteral("CREATE TABLE %1 (K INTEGER CHECK (K < 0))").arg(own("ZZ_REFUSAL_CHECK"));
        body = QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(inTrigger("ZZ_REFUSAL_CHECK"));
        break;
    case Cause::NotNull:
        sql << QStringLiteral("CREATE TABLE %1 (K INTEGER NOT NULL)").arg(own("ZZ_REFUSAL_NN"));
        body = QStringLiteral("INSERT INTO %1 (K) VALUES (NULL)").arg(inTrigger("ZZ_REFUSAL_NN"));
        break;
    case Cause::Key: {
        // at the statement a header its line still refers to, deleted; at the
        // commit a line without its header, checked only then
        const QString deferred = commit ? QStringLiteral(" DEFERRABLE INITIALLY DEFERRED") : QString();
        sql << QStringLiteral("CREATE TABLE %1 (K INTEGER PRIMARY KEY)").arg(own("ZZ_REFUSAL_HEAD"))
            << QStringLiteral("CREATE TABLE %1 (K INTEGER REFERENCES %2 (K)%3)")
                   .arg(own("ZZ_REFUSAL_LINE"), sqlite ? QStringLiteral("ZZ_REFUSAL_HEAD") + suffix_
                                                        : own("ZZ_REFUSAL_HEAD"),
                        deferred);
        if (!commit)
            sql << QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(own("ZZ_REFUSAL_HEAD"))
                << QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(own("ZZ_REFUSAL_LINE"));
        body = commit ? QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(inTrigger("ZZ_REFUSAL_LINE"))
                      : QStringLiteral("DELETE FROM %1 WHERE K = 1").arg(inTrigger("ZZ_REFUSAL_HEAD"));
        break;
    }
    case Cause::Raise:
        body = sqlite ? QStringLiteral("SELECT RAISE(ABORT, '%1')").arg(RaisedWords())
                      : QStringLiteral("RAISE EXCEPTION '%1'").arg(RaisedWords());
        break;
    case Cause::Deadlock:
        body = QStringLiteral("RAISE EXCEPTION 'deadlock detected' USING ERRCODE = '40P01'");
        break;
    case Cause::Serialization:
        body = QStringLiteral("RAISE EXCEPTION 'could not serialize access due to concurrent update' USING ERRCODE = "
                              "'40001'");
        break;
    }
    const QString trigger = QStringLiteral("ZZ_REFUSAL_T") + suffix_;
    if (sqlite) {
        sql << QStringLiteral("CREATE TRIGGER %1.%2 AFTER %3 ON %4 FOR EACH ROW %5BEGIN %6; END")
                   .arg(schema_, trigger, event, table_,
                        when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when + QLatin1Char(' '), body);
    } else {
        // the trigger's own refusals at the commit: a trigger deferred to it
        const bool deferredTrigger = commit && cause != Cause::Key;
        sql << QStringLiteral("CREATE FUNCTION %1.ZZ_REFUSAL_F%2() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                              "%3; RETURN NULL; END $$")
                   .arg(schema_, suffix_, body)
            << QStringLiteral("CREATE %1TRIGGER %2 AFTER %3 ON %4 %5FOR EACH ROW %6EXECUTE FUNCTION %7.ZZ_REFUSAL_F%8()")
                   .arg(deferredTrigger ? QStringLiteral("CONSTRAINT ") : QString(), trigger, event, table,
                        deferredTrigger ? QStringLiteral("DEFERRABLE INITIALLY DEFERRED ") : QString(),
                        when.isEmpty() ? QString() : QStringLiteral("WHEN (") + when + QStringLiteral(") "), schema_,
                        suffix_);
    }
    exec_(sql);
}

Refusal::~Refusal() { Lift(); }

void Refusal::Lift()
{
    if (std::exchange(lifted_, true))
        return;
    const QString trigger = QStringLiteral("ZZ_REFUSAL_T") + suffix_;
    QStringList sql;
    if (engine_ == Engine::Sqlite)
        sql << QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(schema_, trigger);
    else
        sql << QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2.%3").arg(trigger, schema_, table_)
            << QStringLiteral("DROP FUNCTION IF EXISTS %1.ZZ_REFUSAL_F%2()").arg(schema_, suffix_);
    for (const char* t : kTables)
        sql << QStringLiteral("DROP TABLE IF EXISTS %1.%2%3").arg(schema_, QString::fromLatin1(t), suffix_);
    exec_(sql);
}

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

QString Refusal::RaisedWords() { return QStringLiteral("la regla del sitio no lo permite"); }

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

void Refusal::EachCause(Engine engine, const Exec& exec, const QList<Step>& steps, const std::function<void()>& press,
                        const std::function<void(const Step&, Cause)>& refused, const std::function<void()>& done)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (const Cause cause : Causes(engine, step.at)) {
            if (step.except.contains(cause))
                continue;
            SCOPED_TRACE(Name(cause));
            {
                const Refusal refusal(engine, exec, step.table, step.event, step.when, step.at, cause);
                press();
                refused(step, cause);
            }
            press();
            done();
        }
    }
}

} // namespace zeptest
