#include "runtime/data/LockedSet.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QChar>
#include <QSet>

namespace qv::data {

namespace {

QString RowKey(const Cursor& c, int columns)
{
    QString key;
    for (int i = 1; i <= columns; ++i) {
        key += c.GetText(i).trimmed();
        key += QChar(0x1f);
    }
    return key;
}

} // namespace

LockedSet ReadLockedSet(const LockedSetStatement& s, const std::function<void(Cursor&)>& bind,
                        const std::function<void(const Cursor&)>& taken, const std::function<void(const Cursor&)>& busy)
{
    const short conn = s.conn < 0 ? qvmdlcon_MOD::ConnDefault : s.conn;
    const QString locking = s.select + u' ' + s.lock;
    Cursor& locked = Cursor::Declare(conn, s.name + u'L', s.object, locking + QStringLiteral(" NOWAIT"));
    locked.SetLockRetry(true);
    if (bind)
        bind(locked);
    // Both engines answer a row held at the statement's start, before any
    // row comes: a set is taken whole or not at all.
    int st = locked.FetchFirst();
    for (; st == 0; st = locked.FetchNext())
        taken(locked);
    locked.SetClosable();
    if (st != 103)
        return {st == 101 ? 0 : st, false};

    // Given up: what is free now, without waiting for anything.
    Cursor& free = Cursor::Declare(conn, s.name + u'K', s.object, locking + QStringLiteral(" SKIP LOCKED"));
    free.SetLockRetry(false);
    if (bind)
        bind(free);
    QSet<QString> took;
    st = free.FetchFirst();
    for (; st == 0; st = free.FetchNext()) {
        took.insert(RowKey(free, s.keyColumns));
        taken(free);
    }
    free.SetClosable();
    if (st != 101 && st != 103)
        return {st, true};
    // Nothing taken, whichever way the engine says it (the embedded engine
    // refuses the read, the server's read of no free row just ends): every
    // row of the set is another program's.
    const bool noneTaken = took.isEmpty();
    // The rest of the set, as it stands, is another program's.
    Cursor& plain = Cursor::Declare(conn, s.name, s.object, s.select);
    if (bind)
        bind(plain);
    st = plain.FetchFirst();
    for (; st == 0; st = plain.FetchNext())
        if (!took.contains(RowKey(plain, s.keyColumns)))
            busy(plain);
    plain.SetClosable();
    if (st != 101)
        return {st, true};
    return {noneTaken ? 103 : 0, true};
}

} // namespace qv::data
