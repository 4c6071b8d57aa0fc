#include "payables/selection/SelectionKey.h"

#include "payables/contra_recibo_elaboration/PBUSCA1_MOD.h"

#include "common/factoring/CoreMarks.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/KeyList.h"

#include <QLatin1StringView>
#include <QStringList>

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

// What the row adds to the sums: kCoreMarkColumns from column 8 (the
// status first, the pay mark second), kSumColumns after them.
SumPart SumsOf(const qv::data::Cursor& c)
{
    constexpr int marks = 8, after = marks + 8;
    SumPart p;
    p.corestat = c.GetText(marks);
    p.corepaga = c.GetText(marks + 1);
    p.coreiden = c.GetText(after);
    bool noFlow = false;
    p.coreflujo = c.GetShort(after + 1, &noFlow);
    p.inSums = !c.IsNull(marks) && !c.IsNull(after) && !noFlow;
    p.total = c.GetCurrency(after + 2);
    p.noVat = c.GetCurrency(after + 3).isZero();
    return p;
}

int ReadAll(qv::data::Cursor& c, const BindParams& bind, std::vector<MarkedRow>& rows, bool withSums)
{
    rows.clear();
    if (bind)
        bind(c);
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext())
        rows.push_back({KeyOf(c), qv::factoring::CoreMarks(c, 8), withSums ? SumsOf(c) : SumPart{}});
    c.SetClosable();
    return st == 101 ? 0 : st;
}

} // namespace

int ReadMarkedSet(const QString& name, const QString& object, const QString& select, const BindParams& bind,
                  bool locked, std::vector<MarkedRow>& rows, bool withSums)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::Cursor& plain = qv::data::Cursor::Declare(conn, name, object, select);
    if (!locked)
        return ReadAll(plain, bind, rows, withSums);
    qv::data::Cursor& set =
        qv::data::Cursor::Declare(conn, name + QStringLiteral("L"), object, select + QStringLiteral(" FOR UPDATE OF corepaga NOWAIT"));
    set.SetLockRetry(true);
    const int st = ReadAll(set, bind, rows, withSums);
    if (st != 103)
        return st;
    // The clerk gave up waiting for the set: each row on its own, as the
    // one-row form takes it.
    std::vector<MarkedRow> read;
    if (const int r = ReadAll(plain, bind, read, withSums); r != 0)
        return r;
    rows.clear();
    for (const MarkedRow& row : read) {
        qv::factoring::PayableMarks marks;
        if (!LockedMarks(name + QStringLiteral("R"), object, row.key, marks))
            continue;
        SumPart sums;
        if (withSums) {
            // What it adds as its row stands now, locked.
            qv::data::Cursor& one = qv::data::Cursor::Declare(
                conn, name + QStringLiteral("S"), object,
                QStringLiteral("SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, %1, %2 FROM "
                               "ZEP.CORE1 WHERE %3")
                    .arg(QLatin1StringView(qv::factoring::kCoreMarkColumns), QLatin1StringView(kSumColumns),
                         KeyWhere()));
            BindKey(one, row.key, 1);
            const int found = one.FetchFirst();
            if (found == 0)
                sums = SumsOf(one);
            one.SetClosable();
            if (found != 0 && found != 101)
                return found;
        }
        rows.push_back({row.key, marks, sums});
    }
    return 0;
}

PayMarkSums::PayMarkSums() : server_(qv::data::CurrentSettings().engine == qv::data::Engine::Postgres) {}

int PayMarkSums::StandAside(const QString& object)
{
    qv::data::Cursor& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00817A"), object,
                                                    QStringLiteral("INSERT INTO ZEP.CORE1SUMA_APARTE (apartado) VALUES (1)"));
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

namespace {
bool Pays(const QString& corepaga) { return corepaga.trimmed() == QLatin1String("S"); }
} // namespace

void PayMarkSums::Add(const ContraReciboKey& key, const SumPart& row, const QString& corepaga)
{
    if (!row.inSums || Pays(row.corepaga) == Pays(corepaga))
        return;
    const qv::Currency moved = Pays(corepaga) ? row.total : -row.total;
    if (moved.isZero())
        return;
    const auto same = [&](const Group& g) {
        return g.key.anio == key.anio && g.key.emprempr == key.emprempr && g.key.emprsuc == key.emprsuc
               && g.key.provcls == key.provcls && g.key.periodo == key.periodo && g.coreflujo == row.coreflujo
               && g.corestat == row.corestat && g.coreiden == row.coreiden;
    };
    // A set comes a week after another: its group is most often the last.
    auto g = std::find_if(groups_.rbegin(), groups_.rend(), same);
    if (g == groups_.rend()) {
        groups_.push_back({key, row.corestat, row.coreiden, row.coreflujo, {}, {}});
        g = groups_.rbegin();
    }
    g->paga += moved;
    if (row.noVat)
        g->nafin += moved;
}

int PayMarkSums::Apply(const QString& object)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    if (server_) {
        if (const int st = applyOnServer(object); st != 0)
            return st;
        return takeFlagAway(object);
    }
    const QString group = QStringLiteral("anio = ? AND corestat = ? AND coreiden = ? AND emprempr = ? AND emprsuc = ? "
                                         "AND provcls = ? AND periodo = ? AND coreflujo = ?");
    // The group's first row, as the trigger makes it, when it has none.
    qv::data::Cursor& first = qv::data::Cursor::Declare(
        conn, QStringLiteral("P00817G"), object,
        QStringLiteral("INSERT INTO ZEP.CORE1SUMA (anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, "
                       "coreflujo, neto, paga, publicado, nafin, papel, filas) SELECT ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, "
                       "0, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM ZEP.CORE1SUMA WHERE %1)")
            .arg(group));
    // The difference goes to one row of the group, as the trigger's does.
    qv::data::Cursor& add = qv::data::Cursor::Declare(
        conn, QStringLiteral("P00817S"), object,
        QStringLiteral("UPDATE ZEP.CORE1SUMA SET paga = ROUND(paga + ?, 2), nafin = ROUND(nafin + ?, 2) WHERE rowid = "
                       "(SELECT rowid FROM ZEP.CORE1SUMA WHERE %1 LIMIT 1)")
            .arg(group));
    const auto bindGroup = [](qv::data::Cursor& c, const Group& g, int at) {
        c.SetShort(at, g.key.anio).SetText(at + 1, g.corestat).SetText(at + 2, g.coreiden);
        c.SetShort(at + 3, g.key.emprempr).SetShort(at + 4, g.key.emprsuc).SetShort(at + 5, g.key.provcls);
        c.SetShort(at + 6, g.key.periodo).SetShort(at + 7, g.coreflujo);
    };
    const auto done = [](qv::data::Cursor& c, int st) {
        c.SetClosable();
        return st == 101 ? 0 : st;
    };
    for (const Group& g : groups_) {
        if (g.paga.isZero() && g.nafin.isZero())
            continue;
        bindGroup(first, g, 1);
        bindGroup(first, g, 9);
        if (const int st = done(first, first.Execute()); st != 0)
            return st;
        add.SetCurrency(1, g.paga).SetCurrency(2, g.nafin);
        bindGroup(add, g, 3);
        if (const int st = done(add, add.Execute()); st != 0)
            return st;
    }
    groups_.clear();
    return takeFlagAway(object);
}

int PayMarkSums::takeFlagAway(const QString& object)
{
    qv::data::Cursor& back = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00817B"), object,
                                                       QStringLiteral("DELETE FROM ZEP.CORE1SUMA_APARTE"));
    const int st = back.Execute();
    back.SetClosable();
    return st == 101 ? 0 : st;
}

// The groups' differences as the server's trigger puts them (a row of the
// group no other unfinished work holds, or one of its own), a few groups to
// a statement; a list is filled with groups that move nothing, which the
// server passes over.
int PayMarkSums::applyOnServer(const QString& object)
{
    static const QString row = QStringLiteral("(CAST(? AS NUMERIC), CAST(? AS CHAR(1)), CAST(? AS CHAR(1)), "
                                              "CAST(? AS NUMERIC), CAST(? AS NUMERIC), CAST(? AS NUMERIC), "
                                              "CAST(? AS NUMERIC), CAST(? AS NUMERIC), 0, CAST(? AS NUMERIC), 0, "
                                              "CAST(? AS NUMERIC), 0, 0)");
    const int st = qv::data::ForEachKeyList(groups_.size(), [&](int size, std::size_t from) {
        QStringList rows;
        for (int i = 0; i < size; ++i)
            rows << row;
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("P00817P_") + QString::number(size), object,
            QStringLiteral("SELECT COUNT(ZEP.core1_suma_pon(g)) FROM (VALUES %1) AS g(anio, corestat, coreiden, "
                           "emprempr, emprsuc, provcls, periodo, coreflujo, neto, paga, publicado, nafin, papel, "
                           "filas)")
                .arg(rows.join(QStringLiteral(", "))));
        int at = 1;
        for (int i = 0; i < size; ++i) {
            const std::size_t k = from + std::size_t(i);
            const Group& g = groups_[k < groups_.size() ? k : groups_.size() - 1];
            const bool pad = k >= groups_.size();
            c.SetShort(at, g.key.anio).SetText(at + 1, g.corestat).SetText(at + 2, g.coreiden);
            c.SetShort(at + 3, g.key.emprempr).SetShort(at + 4, g.key.emprsuc).SetShort(at + 5, g.key.provcls);
            c.SetShort(at + 6, g.key.periodo).SetShort(at + 7, g.coreflujo);
            c.SetCurrency(at + 8, pad ? qv::Currency() : g.paga).SetCurrency(at + 9, pad ? qv::Currency() : g.nafin);
            at += 10;
        }
        const int read = c.FetchFirst();
        c.SetClosable();
        return read == 101 ? 0 : read;
    });
    groups_.clear();
    return st;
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
