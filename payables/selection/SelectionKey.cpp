/*
 * Reads, locks and writes contra-recibos of ZEP.CORE1 by their seven-column key, and tells which
 * suppliers a mass mark passes over. A set is read with its rows locked, PayMarkHeld and
 * PassedOverSuppliers judge each row, and the keys that remain go to UpdateByKeys. No commit or
 * rollback is issued here, so the caller must keep the read and the write in one unit of work for
 * the locks to cover both. ContraReciboKey, KeyWhere, BindKey, KeyColumns and KeyOf share one
 * column order; a change to one must be made in all.
 */
#include "payables/selection/SelectionKey.h"

#include "payables/contra_recibo_elaboration/PBUSCA1_MOD.h"

#include "common/factoring/CoreMarks.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/KeyList.h"
#include "runtime/data/LockedSet.h"

#include <QLatin1StringView>

#include <algorithm>
#include <cstddef>
#include <set>
#include <tuple>

namespace payables::selection {

int LockedMarks(const QString& name, const QString& object, const ContraReciboKey& k,
                qv::factoring::PayableMarks& marks, bool* publishedFactored)
{
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, name, object,
        QStringLiteral("SELECT corepublicado, corefacto, %1 FROM ZEP.CORE1 WHERE %2 FOR UPDATE OF corepaga NOWAIT")
            .arg(QLatin1StringView(qv::factoring::kCoreMarkColumns), KeyWhere()));
    // NOWAIT makes the server refuse a held row at once; the waiting comes from this retry.
    c.SetLockRetry(true);
    BindKey(c, k, 1);
    const int st = c.FetchFirst();
    // On any other status marks and publishedFactored keep what the caller had in them, so the
    // status must be checked before either is used.
    if (st == 0) {
        marks = qv::factoring::CoreMarks(c, 3);
        if (publishedFactored)
            *publishedFactored = !c.GetDateValue(1).isEmptyDay() && qv::Trim(c.GetText(2)) == QLatin1String("S");
    }
    c.SetClosable();
    return st;
}

namespace {

ContraReciboKey KeyOf(const qv::data::Cursor& c)
{
    // Read by position: a SELECT whose rows come here must begin with the seven key columns in the
    // order of the struct's fields.
    return {c.GetShort(1), c.GetShort(2), c.GetShort(3), c.GetShort(4), c.GetLong(5), c.GetShort(6), c.GetLong(7)};
}

} // namespace

int ReadMarkedSet(const QString& name, const QString& object, const QString& select, const BindParams& bind,
                  std::vector<MarkedRow>& rows, std::vector<ContraReciboKey>& busy)
{
    rows.clear();
    busy.clear();
    // The key takes columns 1 to 7, which is why the marks are read from 8 on. A busy row yields
    // its key alone, as its marks could still change under the other program.
    const qv::data::LockedSet got = qv::data::ReadLockedSet(
        {.name = name, .object = object, .select = select, .lock = QStringLiteral("FOR UPDATE OF corepaga"),
         .keyColumns = 7},
        [&](qv::data::Cursor& c) {
            if (bind)
                bind(c);
        },
        [&](const qv::data::Cursor& c) { rows.push_back({KeyOf(c), qv::factoring::CoreMarks(c, 8)}); },
        [&](const qv::data::Cursor& c) { busy.push_back(KeyOf(c)); });
    return got.status;
}

QString PayMarkHeld(const ContraReciboKey& k, const qv::factoring::PayableMarks& marks)
{
    const qv::factoring::Hold h = qv::factoring::HeldForPayment(marks, qv::factoring::PayableWriter::Request);
    return h == qv::factoring::Hold::Free ? QString() : qv::factoring::HeldNote(QString::number(k.corenume), h, marks);
}

namespace {

// The key of ZEP.CORE1 as a list of keys gives it.
const std::vector<qv::data::KeyColumn>& KeyColumns()
{
    // KeyIn writes the columns in this order and BindKey fills the markers in the same order;
    // swapping two entries here would compare values with the wrong columns.
    static const std::vector<qv::data::KeyColumn> columns{
        {QStringLiteral("anio"), QStringLiteral("NUMERIC")},    {QStringLiteral("emprempr"), QStringLiteral("NUMERIC")},
        {QStringLiteral("emprsuc"), QStringLiteral("NUMERIC")}, {QStringLiteral("provcls"), QStringLiteral("NUMERIC")},
        {QStringLiteral("provnum"), QStringLiteral("NUMERIC")}, {QStringLiteral("periodo"), QStringLiteral("NUMERIC")},
        {QStringLiteral("corenume"), QStringLiteral("NUMERIC")}};
    return columns;
}

// Binds the list's `size` keys of the set from `from` on, from position
// `at`; returns the next free position.
int BindKeys(qv::data::Cursor& c, const std::vector<ContraReciboKey>& keys, std::size_t from, int size, int at)
{
    // Each key takes seven positions: two keys bound from position 2 fill 2 to 15, and 16 is
    // returned. KeyAt chooses the key for each slot, because a list may have more slots than keys
    // left; a key repeated in an IN list changes nothing.
    for (int i = 0; i < size; ++i)
        at = BindKey(c, keys[qv::data::KeyAt(keys.size(), from, i)], at);
    return at;
}

} // namespace

int UpdateByKeys(const QString& name, const QString& object, const QString& set, int setParams,
                 const QString& andWhere, const std::vector<ContraReciboKey>& keys,
                 const std::function<void(qv::data::Cursor&, int andFrom)>& bind)
{
    const QString tail = andWhere.isEmpty() ? QString() : QStringLiteral(" AND ") + andWhere;
    // Written a week after another: each statement's rows then lie in few of
    // the weeks' sums, which the server's trigger moves once per statement
    // and group.
    std::vector<ContraReciboKey> byWeek = keys;
    // periodo is compared before provnum, unlike in the key's own order. Suppliers 10 and 20 with
    // weeks 1 and 2 are written as week 1 (10, 20), then week 2 (10, 20), so a week's rows stay
    // together across suppliers of one class.
    std::sort(byWeek.begin(), byWeek.end(), [](const ContraReciboKey& a, const ContraReciboKey& b) {
        return std::tie(a.anio, a.emprempr, a.emprsuc, a.provcls, a.periodo, a.provnum, a.corenume)
               < std::tie(b.anio, b.emprempr, b.emprsuc, b.provcls, b.periodo, b.provnum, b.corenume);
    });
    return qv::data::ForEachKeyList(byWeek.size(), [&](int size, std::size_t from) {
        // The list's size is part of the name because the number of markers, and so the
        // statement's text, changes with it.
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, name + u'_' + QString::number(size), object,
            QStringLiteral("UPDATE ZEP.CORE1 SET %1 WHERE %2%3").arg(set, qv::data::KeyIn(KeyColumns(), size), tail));
        // Rows another program is writing are waited for, as a locking read
        // waits for them (the embedded engine would refuse the write at once).
        c.SetLockRetry(true);
        // Markers are numbered as they stand in the text: SET, keys, then andWhere. With setParams
        // 1 and a list of two keys, the keys fill 2 to 15 and bind is told 16 for andWhere's first
        // marker.
        const int p = BindKeys(c, byWeek, from, size, setParams + 1);
        if (bind)
            bind(c, p);
        // A failure here leaves the lists already executed in the unit of work; a caller that
        // wants all or nothing must roll back, as the mass pay mark does.
        const int st = c.Execute();
        c.SetClosable();
        return st;
    });
}

int LockByKeys(const QString& name, const QString& object, const QString& columns, const QString& lockOf,
               const std::vector<ContraReciboKey>& keys, const std::function<void(const qv::data::Cursor&)>& row,
               std::vector<ContraReciboKey>& busy)
{
    // In key order, each statement's share the same whatever order the
    // set came in.
    std::vector<ContraReciboKey> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    std::set<ContraReciboKey> held;   // a list's last key may be bound twice to fill it
    const QString select = QStringLiteral("SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, %1 "
                                          "FROM ZEP.CORE1 WHERE ")
                               .arg(columns);
    std::size_t taken = 0;
    const int st = qv::data::ForEachKeyList(sorted.size(), [&](int size, std::size_t from) {
        const qv::data::LockedSet got = qv::data::ReadLockedSet(
            {.name = name + u'_' + QString::number(size), .object = object,
             .select = select + qv::data::KeyIn(KeyColumns(), size)
                       + QStringLiteral(" ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume"),
             .lock = QStringLiteral("FOR UPDATE OF ") + lockOf, .keyColumns = 7},
            [&](qv::data::Cursor& c) { BindKeys(c, sorted, from, size, 1); },
            [&](const qv::data::Cursor& c) {
                ++taken;
                // Unlike the optional bind of the other functions, row is called without a test,
                // so it must hold a function.
                row(c);
            },
            [&](const qv::data::Cursor& c) { held.insert(KeyOf(c)); });
        // A statement that could take none of its rows goes on to the next:
        // its rows are told busy, the others' are taken as they are free.
        return got.status == 103 ? 0 : got.status;
    });
    // Filled before the status is looked at, so the caller also gets the held keys when a later
    // list fails.
    busy.assign(held.begin(), held.end());
    if (st != 0)
        return st;
    // 103 is judged over the whole set: if the first list is all held and the second gives 5 rows,
    // taken is 5 and the result is 0. Keys that no longer exist count in neither, so a set that is
    // gone altogether also gives 0.
    return taken == 0 && !held.empty() ? 103 : 0;
}

namespace {
// Packs class and number into one value: class 2, number 345 gives 20000345. Two suppliers stay
// distinct as long as provnum lies between 0 and 9999999. The class is widened first so that the
// product does not overflow 32 bits.
std::int64_t SupplierId(short provcls, std::int32_t provnum) { return std::int64_t(provcls) * 10000000 + provnum; }
} // namespace

int PassedOverSuppliers::Read(const QString& name, const QString& object, const QString& core1Where,
                              const BindParams& bind)
{
    // Emptied first, so the object answers for the last Read only.
    passed_.clear();
    // The status as the provider lookup gives it (a whole number); a
    // supplier not found is not passed over.
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, name, object,
        QStringLiteral("SELECT provcls, provnum, provminsa FROM ZEP.PROV WHERE provcls <> 0 AND (provcls, provnum) IN "
                       "(SELECT provcls, provnum FROM ZEP.CORE1 WHERE %1)")
            .arg(core1Where));
    if (bind)
        bind(c);
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext())
        if (const short status = c.GetShort(3); status == 1 || status == 5)
            passed_.insert(SupplierId(c.GetShort(1), c.GetLong(2)));
    c.SetClosable();
    // 101 is the normal end of the rows. After any other status the set may be partial and must
    // not be relied on.
    return st == 101 ? 0 : st;
}

QString BlockedSupplierText()
{
    return QStringLiteral("Este proveedor tiene suspendido su pago o esta bloqueado, para más información favor de "
                          "comunicarse a Tesorería de Oficinas Centrales con el Coordinador de Cuentas por Pagar.");
}

bool PassedOverSuppliers::operator()(short provcls, std::int32_t provnum) const
{
    // Also false for a supplier outside the last Read's set, and for every supplier before the
    // first Read.
    return passed_.contains(SupplierId(provcls, provnum));
}

QString SupplierStatus(short provcls, std::int32_t provnum)
{
    // The lookup is given local variables, so what it writes does not reach the caller's
    // arguments; only status is used afterwards.
    short kind = 3, branch = 0, unit = 0, cls = provcls;
    std::int32_t number = provnum;
    QString branchName, unitName, name, status, third, rfc;
    qv::Currency accumulator;
    qv::Date due;
    PBUSCA1_MOD::Execute(kind, branch, unit, branchName, unitName, cls, number, name, status, third, accumulator, due,
                         rfc);
    return qv::Trim(status);
}

} // namespace payables::selection
