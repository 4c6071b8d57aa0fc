#pragma once
// A set of rows a writer takes with their rows locked before it writes them
// (a week's payment marks, a clerk's selection), read in one statement: a
// row another program is writing is waited for through the lock-wait hook,
// as a row's own locking read waits. Once that wait, or an earlier wait of
// the same unit of work, is given up (DataLayer.h), the rows that are free
// are taken without waiting and the others are left, each told to the caller
// so that it can name them to the clerk: on the server the same statement
// passes over the rows another session holds (SKIP LOCKED); on the embedded
// engine another program's write holds the whole database, so nothing is
// taken and every row is told.
//
//   const qv::data::LockedSet got = qv::data::ReadLockedSet(
//       {.name = u"P00815"_s, .object = u"PCPSELMAS"_s, .select = select,
//        .lock = u"FOR UPDATE OF corepaga"_s, .keyColumns = 7},
//       bind, [&](const Cursor& c) { rows.push_back(...); }, [&](const Cursor& c) { busy << ...; });
//   if (got.status == 103) ... nothing taken: every row was told busy ...
//   else if (got.status != 0) ... the read failed ...

#include <QString>

#include <functional>

namespace qv::data {

class Cursor;

struct LockedSetStatement {
    short conn = -1;   // -1: the default datastore's
    // The statements are declared under this name and names made from it
    // ("L": the locked read that waits, "K": the one that passes over rows
    // held, and the name itself: the set read without a lock).
    QString name;
    QString object;
    QString select;    // the SELECT of the set, without a locking clause
    QString lock;      // its locking clause, without how it waits: "FOR UPDATE OF corepaga"
    int keyColumns = 1;   // the set's first columns name a row
};

struct LockedSet {
    // 0; 103 when nothing could be taken (every row was told busy); else the
    // status of the read that failed.
    int status = 0;
    // A wait was given up: the rows another program holds were left (each
    // given to `busy`).
    bool givenUp = false;
};

// Reads the set of `statement`, its parameters bound by `bind` (each of the
// statements is bound the same), and gives `taken` each row read with its
// row locked, in the statement's order; after a give-up, `busy` each row the
// set lists that was not taken (read without a lock, as it stands now).
[[nodiscard]] LockedSet ReadLockedSet(const LockedSetStatement& statement, const std::function<void(Cursor&)>& bind,
                        const std::function<void(const Cursor&)>& taken, const std::function<void(const Cursor&)>& busy);

} // namespace qv::data
