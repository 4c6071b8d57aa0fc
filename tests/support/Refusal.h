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
// database write a row of a table of the refusal's own, as the system's own
// triggers write the totals they keep:
// - At::Statement: a row whose key is taken already; the statement is
//   refused as a duplicate key (status 1), the unit of work still open;
// - At::Commit: a line whose header is missing, checked at the commit (a
//   deferred key); the statement goes through and the commit is refused
//   (status 500).
// The refusal's tables live in the table's schema (the embedded engine keeps
// a trigger and what it writes in one schema file).

#include "tests/support/TestDb.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zeptest {

class Refusal {
public:
    enum class At { Statement, Commit };
    using Exec = std::function<void(const QStringList&)>;
    Refusal(Engine engine, Exec exec, const QString& table, const QString& event, const QString& when, At at);
    ~Refusal();
    Refusal(const Refusal&) = delete;
    Refusal& operator=(const Refusal&) = delete;
    // Takes the refusal away now (the database writes as before).
    void Lift();

private:
    Engine engine_;
    Exec exec_;
    QString schema_, table_, suffix_;
    bool lifted_ = false;
};

} // namespace zeptest
