#pragma once
// What the selection procedures share: the key of one contra-recibo of
// ZEP.CORE1, its WHERE clause and binding, its payment marks read with the
// row locked (one row, or a clerk's whole selection in one statement), the
// writes of a set of contra-recibos by their keys, and the supplier's
// payment status as the provider lookup answers it.
//
//   std::vector<MarkedRow> rows;
//   std::vector<ContraReciboKey> busy;
//   ReadMarkedSet(u"P00815"_s, object, select, bind, rows, busy);   // locked, one statement
//   for (const MarkedRow& r : rows) ... HeldForPayment(r.marks, ...) ...
//   UpdateByKeys(u"P00816"_s, object, u"corepaga = ?"_s, 1, {}, free,
//                [](Cursor& c, int) { c.SetText(1, u"S"_s); });

#include "common/factoring/PaymentHold.h"

#include "runtime/data/Cursor.h"

#include <QSet>
#include <QString>

#include <compare>
#include <cstdint>
#include <functional>
#include <vector>

namespace payables::selection {

struct ContraReciboKey {
    short anio = 0, emprempr = 0, emprsuc = 0, provcls = 0;
    std::int32_t provnum = 0;
    short periodo = 0;
    std::int32_t corenume = 0;
    auto operator<=>(const ContraReciboKey&) const = default;
};

// The seven key columns, each bound as a parameter, in the key's order.
inline const QString& KeyWhere()
{
    static const QString where = QStringLiteral(
        "anio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND periodo = ? AND corenume = ?");
    return where;
}

// Binds the key from parameter `from` on; returns the next free position.
inline int BindKey(qv::data::Cursor& c, const ContraReciboKey& k, int from)
{
    c.SetShort(from, k.anio).SetShort(from + 1, k.emprempr).SetShort(from + 2, k.emprsuc);
    c.SetShort(from + 3, k.provcls).SetLong(from + 4, k.provnum).SetShort(from + 5, k.periodo);
    c.SetLong(from + 6, k.corenume);
    return from + 7;
}

// The payment marks of the contra-recibo and whether it is published and
// factored (the state that takes a pay mark), read with its row locked (a
// mark another program is writing is waited for): the read's status, 0 read,
// 101 the row is gone, 103 another program holds it (the clerk gave up
// waiting), or another failure. The statement is declared under `name` for
// `object`.
[[nodiscard]] int LockedMarks(const QString& name, const QString& object, const ContraReciboKey& k,
                qv::factoring::PayableMarks& marks, bool* publishedFactored = nullptr);

// A contra-recibo of a set and its payment marks.
struct MarkedRow {
    ContraReciboKey key;
    qv::factoring::PayableMarks marks;
};

// Whether the pay mark may be written to, or taken off, an open published
// and factored contra-recibo whose marks were read with its row locked:
// empty when it may; otherwise the sentence that names it to the clerk (paid,
// a payment to its supplier on it, discounted to a bank, in a payment request
// whose cheque is on its way: taking the mark off would leave the request's
// cheque on its other contra-recibos). A clerk's tick of one row and the mass
// mark of a whole set both ask it.
QString PayMarkHeld(const ContraReciboKey& k, const qv::factoring::PayableMarks& marks);

// Binds a statement's own parameters from 1; returns the next free position.
using BindParams = std::function<int(qv::data::Cursor&)>;

// The contra-recibos `select` reads (a SELECT whose columns are the seven key
// columns in the key's order, then kCoreMarkColumns), with their marks, in
// its order, the whole set taken with its rows locked in one statement (a
// row another program is writing is waited for, as LockedMarks waits); the
// statements are declared under `name` and names made from it for `object`.
// Once the clerk gives up that wait (or one before it in the same unit of
// work), the rows free are taken without waiting and `busy` gets the keys of
// the others, which another program holds (runtime/data/LockedSet.h). 0; 103
// when none could be taken (every row is in `busy`: on the embedded engine
// the other program holds the whole database); or the status of a read that
// failed.
[[nodiscard]] int ReadMarkedSet(const QString& name, const QString& object, const QString& select, const BindParams& bind,
                  std::vector<MarkedRow>& rows, std::vector<ContraReciboKey>& busy);

// `UPDATE ZEP.CORE1 SET <set> WHERE <key> IN (keys)[ AND <andWhere>]`, a
// few statements for the whole set (up to 512 keys each), declared under
// `name` and names made from it. `set` holds `setParams` markers; `bind`
// binds them from 1 and andWhere's from the position it is given. A row
// another program is writing is waited for, as a locking read waits (103
// when the clerk gives up). Stops at the first statement that fails and
// returns its status (0: all written).
[[nodiscard]] int UpdateByKeys(const QString& name, const QString& object, const QString& set, int setParams,
                 const QString& andWhere, const std::vector<ContraReciboKey>& keys,
                 const std::function<void(qv::data::Cursor&, int andFrom)>& bind);

// The contra-recibos of `keys` still there, each read with its row locked
// (`SELECT <key columns>, <columns> ... FOR UPDATE OF <lockOf>`), a few
// statements for the whole set, declared under `name` and names made from
// it; `row` is given each row read (its columns from 8 on), in the key's
// order within each statement. A row another program is writing is waited
// for; once the clerk gives up that wait (or one before it in the same unit
// of work), the rows free are taken without waiting and `busy` gets the keys
// of the others. 0; 103 when none of them could be taken (every row is in
// `busy`: on the embedded engine the other program holds the whole
// database); or the status of a read that failed.
[[nodiscard]] int LockByKeys(const QString& name, const QString& object, const QString& columns, const QString& lockOf,
               const std::vector<ContraReciboKey>& keys, const std::function<void(const qv::data::Cursor&)>& row,
               std::vector<ContraReciboKey>& busy);

// The supplier's payment status flag (provminsa) as trimmed text, empty when
// the supplier is not found.
QString SupplierStatus(short provcls, std::int32_t provnum);

// Passed over by the bulk passes: payment blocked (1) or inactive (5).
[[nodiscard]] inline bool PassedOver(const QString& status)
{
    return status == QLatin1String("1") || status == QLatin1String("5");
}

// The suppliers the bulk passes pass over among those of the contra-recibos
// `core1Where` selects (a WHERE over ZEP.CORE1, its parameters bound by
// `bind`), each supplier read once, all in one statement declared under
// `name`; as PassedOver(SupplierStatus(...)) answers for each.
// What the clerk is told of a supplier whose payment is suspended or who is
// blocked: the payment selection's supplier left, or a mass mark of his
// contra-recibos that passed him over.
QString BlockedSupplierText();

class PassedOverSuppliers {
public:
    // 0, or the status of the read that failed.
    int Read(const QString& name, const QString& object, const QString& core1Where, const BindParams& bind);
    bool operator()(short provcls, std::int32_t provnum) const;

private:
    QSet<std::int64_t> passed_;
};

} // namespace payables::selection
