#pragma once
// Numbers handed out as "last number plus one" (folios, receipt and voucher
// numbers, line consecutives). The series lock, the read of the last number
// and the insert that uses the new one happen in one transaction, so two
// programs issuing at once never get the same number; the caller commits (or
// rolls back) that transaction with the rest of its operation.
//
//     std::int64_t folio = 0;
//     qv::data::NumberSeries s{qvmdlcon_MOD::ConnDefault, "ZEP.FACT", "PEMITE", "P10050",
//         "SELECT MAX(FOLIO) FROM ZEP.FACT WHERE SUCURSAL = ? AND SERIE = ?"};
//     int st = qv::data::AllocateNumber(s,
//         [&](qv::data::Cursor& c) { c.SetShort(1, suc); c.SetText(2, serie); },
//         [&](std::int64_t n) { ins.SetLong(5, n); ...; return ins.Execute(); },
//         &folio);
//     if (st != 0) ... refused: stop the operation (103: series busy, 1: no free number)
//
// The lock of a series is held until the transaction ends: the whole database
// write lock on SQLite, a transaction-scoped named lock on PostgreSQL. While
// another program holds it the call waits through the lock-wait hook.

#include <QString>
#include <cstdint>
#include <functional>

namespace qv::data {

class Cursor;

struct NumberSeries {
    short conn = -1;
    QString series;       // lock name, usually the table (plus scope when useful)
    QString objectName;
    QString cursorName;   // cursor of maxSql
    QString maxSql;       // one row, one column: the last number (NULL: none yet)
};

// Status 0 with *number set; 103 when the series stays locked (user gave up);
// 1 when the insert kept finding the number taken; other statuses from the insert.
// A status other than 0 once the series was locked has ended the work the
// number was drawn for (given up as a refusal of the database gives it up:
// rolled back, the series' lock with it, and inside a unit of work the unit
// marked rolled back): nothing of the operation is left open or held,
// whatever the caller does. The series not had (103) holds nothing: outside
// a unit of work the draw's transaction is ended, inside one the unit goes
// on without the number.
[[nodiscard]] int AllocateNumber(const NumberSeries& series, const std::function<void(Cursor&)>& bindLast,
                   const std::function<int(std::int64_t number)>& insert, std::int64_t* number);

// The lock of a series alone, for work one program at a time does (what is
// made once for a row, common/zavod/MadeOnce.h): taken on the connection, or
// waited for through the lock-wait hook, and held until its transaction ends
// (taken again in the same transaction, it is held already). 0; 103 when the
// wait was given up; another status when it could not be asked.
[[nodiscard]] int LockSeries(short conn, const QString& series, const QString& objectName);

} // namespace qv::data
