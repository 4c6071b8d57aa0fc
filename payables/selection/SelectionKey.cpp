#include "payables/selection/SelectionKey.h"

#include "payables/contra_recibo_elaboration/PBUSCA1_MOD.h"

#include "common/factoring/CoreMarks.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/KeyList.h"

#include <QLatin1StringView>

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace payables::selection {

bool LockedMarks(const QString& name, const QString& object, const ContraReciboKey& k,
                 qv::factoring::PayableMarks& marks, bool* publishedFactored)
{
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, name, object,
        QStringLiteral("SELECT corepublicado, corefacto, %1 FROM ZEP.CORE1 WHERE %2 FOR UPDATE OF corepaga NOWAIT")
            .arg(QLatin1StringView(qv::factoring::kCoreMarkColumns), KeyWhere()));
    c.SetLockRetry(true);
    BindKey(c, k, 1);
    const bool found = c.FetchFirst() == 0;
    if (found) {
        marks = qv::factoring::CoreMarks(c, 3);
        if (publishedFactored)
            *publishedFactored = !c.GetDateValue(1).isEmptyDay() && qv::Trim(c.GetText(2)) == QLatin1String("S");
    }
    c.SetClosable();
    return found;
}

namespace {

ContraReciboKey KeyOf(const qv::data::Cursor& c)
{
    return {c.GetShort(1), c.GetShort(2), c.GetShort(3), c.GetShort(4), c.GetLong(5), c.GetShort(6), c.GetLong(7)};
}

int ReadAll(qv::data::Cursor& c, const BindParams& bind, std::vector<MarkedRow>& rows)
{
    rows.clear();
    if (bind)
        bind(c);
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext())
        rows.push_back({KeyOf(c), qv::factoring::CoreMarks(c, 8)});
    c.SetClosable();
    return st == 101 ? 0 : st;
}

} // namespace

int ReadMarkedSet(const QString& name, const QString& object, const QString& select, const BindParams& bind,
                  bool locked, std::vector<MarkedRow>& rows)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::Cursor& plain = qv::data::Cursor::Declare(conn, name, object, select);
    if (!locked)
        return ReadAll(plain, bind, rows);
    qv::data::Cursor& set =
        qv::data::Cursor::Declare(conn, name + QStringLiteral("L"), object, select + QStringLiteral(" FOR UPDATE OF corepaga NOWAIT"));
    set.SetLockRetry(true);
    const int st = ReadAll(set, bind, rows);
    if (st != 103)
        return st;
    // The clerk gave up waiting for the set: each row on its own, as the
    // one-row form takes it.
    std::vector<MarkedRow> read;
    if (const int r = ReadAll(plain, bind, read); r != 0)
        return r;
    rows.clear();
    for (const MarkedRow& row : read) {
        qv::factoring::PayableMarks marks;
        if (!LockedMarks(name + QStringLiteral("R"), object, row.key, marks))
            continue;
        rows.push_back({row.key, marks});
    }
    return 0;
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
    std::sort(byWeek.begin(), byWeek.end(), [](const ContraReciboKey& a, const ContraReciboKey& b) {
        return std::tie(a.anio, a.emprempr, a.emprsuc, a.provcls, a.periodo, a.provnum, a.corenume)
               < std::tie(b.anio, b.emprempr, b.emprsuc, b.provcls, b.periodo, b.provnum, b.corenume);
    });
    return qv::data::ForEachKeyList(byWeek.size(), [&](int size, std::size_t from) {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, name + u'_' + QString::number(size), object,
            QStringLiteral("UPDATE ZEP.CORE1 SET %1 WHERE %2%3").arg(set, qv::data::KeyIn(KeyColumns(), size), tail));
        // Rows another program is writing are waited for, as a locking read
        // waits for them (the embedded engine would refuse the write at once).
        c.SetLockRetry(true);
        const int p = BindKeys(c, byWeek, from, size, setParams + 1);
        if (bind)
            bind(c, p);
        const int st = c.Execute();
        c.SetClosable();
        return st;
    });
}

int LockByKeys(const QString& name, const QString& object, const QString& columns, const QString& lockOf,
               const std::vector<ContraReciboKey>& keys, const std::function<void(const qv::data::Cursor&)>& row)
{
    const QString select = QStringLiteral("SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, %1 "
                                          "FROM ZEP.CORE1 WHERE ")
                               .arg(columns);
    const QString lock = QStringLiteral(" FOR UPDATE OF %1 NOWAIT").arg(lockOf);
    return qv::data::ForEachKeyList(keys.size(), [&](int size, std::size_t from) {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, name + u'_' + QString::number(size), object,
            select + qv::data::KeyIn(KeyColumns(), size)
                + QStringLiteral(" ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume") + lock);
        c.SetLockRetry(true);
        BindKeys(c, keys, from, size, 1);
        int st = c.FetchFirst();
        for (; st == 0; st = c.FetchNext())
            row(c);
        c.SetClosable();
        if (st != 103)
            return st == 101 ? 0 : st;
        // The clerk gave up waiting for these rows: each on its own, as the
        // one-row form takes it; a row given up is left out.
        qv::data::Cursor& one = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, name + QStringLiteral("_1"),
                                                          object, select + KeyWhere() + lock);
        one.SetLockRetry(true);
        const std::size_t to = std::min(keys.size(), from + std::size_t(size));
        for (std::size_t i = from; i < to; ++i) {
            BindKey(one, keys[i], 1);
            st = one.FetchFirst();
            if (st == 0)
                row(one);
            one.SetClosable();
            if (st != 0 && st != 101 && st != 103)
                return st;
        }
        return 0;
    });
}

namespace {
std::int64_t SupplierId(short provcls, std::int32_t provnum) { return std::int64_t(provcls) * 10000000 + provnum; }
} // namespace

int PassedOverSuppliers::Read(const QString& name, const QString& object, const QString& core1Where,
                              const BindParams& bind)
{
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
    return st == 101 ? 0 : st;
}

bool PassedOverSuppliers::operator()(short provcls, std::int32_t provnum) const
{
    return passed_.contains(SupplierId(provcls, provnum));
}

QString SupplierStatus(short provcls, std::int32_t provnum)
{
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
