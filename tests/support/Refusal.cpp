#include "tests/support/Refusal.h"

#include <utility>

namespace zeptest {

Refusal::Refusal(Engine engine, Exec exec, const QString& table, const QString& event, const QString& when, At at)
    : engine_(engine), exec_(std::move(exec))
{
    static int made = 0;
    suffix_ = QString::number(++made);
    schema_ = table.section(QLatin1Char('.'), 0, 0);
    table_ = table.section(QLatin1Char('.'), 1);
    const bool commit = at == At::Commit;
    const QString key = schema_ + QStringLiteral(".ZZ_REFUSAL_KEY") + suffix_;
    const QString head = schema_ + QStringLiteral(".ZZ_REFUSAL_HEAD") + suffix_;
    const QString line = schema_ + QStringLiteral(".ZZ_REFUSAL_LINE") + suffix_;
    QStringList sql;
    // the row the refused write makes the database write, and what refuses it
    QString target;
    if (!commit) {
        sql << QStringLiteral("CREATE TABLE %1 (K INTEGER PRIMARY KEY)").arg(key)
            << QStringLiteral("INSERT INTO %1 (K) VALUES (1)").arg(key);
        target = QStringLiteral("ZZ_REFUSAL_KEY") + suffix_;
    } else {
        sql << QStringLiteral("CREATE TABLE %1 (K INTEGER PRIMARY KEY)").arg(head);
        // a line without its header, checked only at the commit
        sql << (engine_ == Engine::Sqlite
                    ? QStringLiteral("CREATE TABLE %1 (K INTEGER REFERENCES ZZ_REFUSAL_HEAD%2 (K) DEFERRABLE "
                                     "INITIALLY DEFERRED)")
                          .arg(line, suffix_)
                    : QStringLiteral("CREATE TABLE %1 (K INTEGER REFERENCES %2 (K) DEFERRABLE INITIALLY DEFERRED)")
                          .arg(line, head));
        target = QStringLiteral("ZZ_REFUSAL_LINE") + suffix_;
    }
    const QString trigger = QStringLiteral("ZZ_REFUSAL_T") + suffix_;
    if (engine_ == Engine::Sqlite) {
        // a trigger of a schema file writes the tables of that file, named bare
        sql << QStringLiteral("CREATE TRIGGER %1.%2 AFTER %3 ON %4 FOR EACH ROW %5BEGIN INSERT INTO %6 (K) VALUES "
                              "(1); END")
                   .arg(schema_, trigger, event, table_,
                        when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when + QLatin1Char(' '), target);
    } else {
        sql << QStringLiteral("CREATE FUNCTION %1.ZZ_REFUSAL_F%2() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                              "INSERT INTO %1.%3 (K) VALUES (1); RETURN NULL; END $$")
                   .arg(schema_, suffix_, target)
            << QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW %4EXECUTE FUNCTION %5.ZZ_REFUSAL_F%6()")
                   .arg(trigger, event, table,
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
    for (const char* t : {"ZZ_REFUSAL_KEY", "ZZ_REFUSAL_LINE", "ZZ_REFUSAL_HEAD"})
        sql << QStringLiteral("DROP TABLE IF EXISTS %1.%2%3").arg(schema_, QString::fromLatin1(t), suffix_);
    exec_(sql);
}

} // namespace zeptest
