#pragma once
// What the selection procedures share: the key of one contra-recibo of
// ZEP.CORE1, its WHERE clause and binding, its payment marks read with the
// row locked (one row, or a clerk's whole selection in one statement), the
// writes of a set of contra-recibos by their keys, and the supplier's
// payment status as the provider lookup answers it.
//
//   std::vector<MarkedRow> rows;
//   ReadMarkedSet(u"P00815"_s, object, select, bind, true, rows);   // locked, one statement
//   for (const MarkedRow& r : rows) ... HeldForPayment(r.marks, ...) ...
//   UpdateByKeys(u"P00816"_s, object, u"corepaga = ?"_s, 1, {}, free,
//                [](Cursor& c, int) { c.SetText(1, u"S"_s); });

#include "common/factoring/PaymentHold.h"

#include "runtime/core/Currency.h"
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
// mark another program is writing is waited for); false when the row is gone
// or the read failed. The statement is declared under `name` for `object`.
bool LockedMarks(const QString& name, const QString& object, const ContraReciboKey& k,
                 qv::factoring::PayableMarks& marks, bool* publishedFactored = nullptr);

// What a contra-recibo adds to the weeks' sums (ZEP.CORE1SUMA) through its
// pay mark: its group's columns besides the key's, its total and VAT, read
// after kCoreMarkColumns as kSumColumns names them.
inline constexpr const char* kSumColumns = "coreiden, coreflujo, coreimtot, coreiva";

struct SumPart {
    QString corestat, coreiden, corepaga;
    short coreflujo = 0;
    bool inSums = false;   // status, payment kind and flow given: in a group
    qv::Currency total;    // a null total adds nothing
    bool noVat = false;    // VAT null or 0
};

// A contra-recibo of a set and its payment marks (with what it adds to the
// sums when the set was read with kSumColumns).
struct MarkedRow {
    ContraReciboKey key;
    qv::factoring::PayableMarks marks;
    SumPart sums;
};

// Binds a statement's own parameters from 1; returns the next free position.
using BindParams = std::function<int(qv::data::Cursor&)>;

// The contra-recibos `select` reads (a SELECT whose columns are the seven key
// columns in the key's order, then kCoreMarkColumns), with their marks, in
// its order; the statement is declared under `name` (and names made from it)
// for `object`. Locked, the whole set is taken with its rows locked in the
// one statement (a row another program is writing is waited for, as
// LockedMarks waits); when the clerk gives up waiting for the set, each row
// is taken as LockedMarks takes it, and a row the clerk gives up on is left
// out, as that one-row form leaves it. 0, or the status of a read that failed.
// With `withSums` the SELECT's columns go on with kSumColumns after the
// marks, and each row's `sums` is read from them.
int ReadMarkedSet(const QString& name, const QString& object, const QString& select, const BindParams& bind,
                  bool locked, std::vector<MarkedRow>& rows, bool withSums = false);

// The weeks' sums of a pay mark written to a set of contra-recibos, kept by
// the writer itself: a set lies in few groups, and the triggers add it up
// row by row (the embedded engine) or a statement of up to 512 rows at a
// time (the server). While the writer's flag row (ZEP.CORE1SUMA_APARTE) is
// there, in its own unfinished work, no other writer sees it and the
// triggers stand aside for its updates; the writer adds each group's
// difference (one statement per group on the embedded engine, a few groups
// to a statement on the server, each group's row taken as the server's
// trigger takes it), then takes the flag away, all in the same transaction.
//
//   PayMarkSums sums;
//   if (sums.StandAside(object) != 0) return;
//   for (const MarkedRow& r : written) sums.Add(r.sums, u"S"_s);
//   UpdateByKeys(...);
//   if (sums.Apply(object) != 0) return;
class PayMarkSums {
public:
    PayMarkSums();
    // Sets the flag (nothing on the server). 0, or the failed write's status.
    int StandAside(const QString& object);
    // The row given the pay mark `corepaga`.
    void Add(const ContraReciboKey& key, const SumPart& row, const QString& corepaga);
    // Adds each group's difference and takes the flag away. 0, or the
    // failed write's status.
    int Apply(const QString& object);

private:
    struct Group {
        ContraReciboKey key;   // its year, branch, unit, class and week
        QString corestat, coreiden;
        short coreflujo = 0;
        qv::Currency paga, nafin;
    };
    int takeFlagAway(const QString& object);
    int applyOnServer(const QString& object);
    bool server_ = false;
    std::vector<Group> groups_;
};

// `UPDATE ZEP.CORE1 SET <set> WHERE <key> IN (keys)[ AND <andWhere>]`, a
// few statements for the whole set (up to 512 keys each), declared under
// `name` and names made from it. `set` holds `setParams` markers; `bind`
// binds them from 1 and andWhere's from the position it is given. Stops at
// the first statement that fails and returns its status (0: all written).
int UpdateByKeys(const QString& name, const QString& object, const QString& set, int setParams,
                 const QString& andWhere, const std::vector<ContraReciboKey>& keys,
                 const std::function<void(qv::data::Cursor&, int andFrom)>& bind);

// The contra-recibos of `keys` still there, each read with its row locked
// (`SELECT <key columns>, <columns> ... FOR UPDATE OF <lockOf> NOWAIT`), a few
// statements for the whole set, declared under `name` and names made from
// it; `row` is given each row read (its columns from 8 on), in the key's
// order within each statement. A row another program is writing is waited
// for; when the clerk gives up waiting, each row of that statement is taken
// on its own, and a row the clerk gives up on is left out, as the one-row
// form leaves it. 0, or the status of a read that failed.
int LockByKeys(const QString& name, const QString& object, const QString& columns, const QString& lockOf,
               const std::vector<ContraReciboKey>& keys, const std::function<void(const qv::data::Cursor&)>& row);

// The supplier's payment status flag (provminsa) as trimmed text, empty when
// the supplier is not found.
QString SupplierStatus(short provcls, std::int32_t provnum);

// Passed over by the bulk passes: payment blocked (1) or inactive (5).
inline bool PassedOver(const QString& status)
{
    return status == QLatin1String("1") || status == QLatin1String("5");
}

// The suppliers the bulk passes pass over among those of the contra-recibos
// `core1Where` selects (a WHERE over ZEP.CORE1, its parameters bound by
// `bind`), each supplier read once, all in one statement declared under
// `name`; as PassedOver(SupplierStatus(...)) answers for each.
class PassedOverSuppliers {
public:
    // 0, or the status of the read that failed.
    int Read(const QString& name, const QString& object, const QString& core1Where, const BindParams& bind);
    bool operator()(short provcls, std::int32_t provnum) const;

private:
    QSet<std::int64_t> passed_;
};

} // namespace payables::selection
