// The collections list read page after page as the panels read it (each page
// after the last row of the one before) holds, over the scale database divided
// by 20 on both engines, the rows of the period's plain statement in its
// order: the first 32 pages of each filter set, whichever way the list reads
// its part of the period (a month and four months day by day, a whole year in
// the year's order, a period over a year's end, periods of decades with years
// that hold no documents, the busiest unit as a filter of the year's rows, a
// quiet unit by its key, units either side of the documents of a year read by
// their key, a client by its RFC, review periods either side of a month and a
// review date, folio ranges with and without their series, a document type),
// with the commercial system's copies among the own documents, for the
// collections control, its follow-up and the query.
#include "tests/bench/CollectionFilters.h"
#include "tests/bench/ScalePlace.h"

#include "bench/scale/BenchScale.h"
#include "bench/scale/ScaleData.h"

#include "revenue/collections/CollectionsList.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QLatin1Char>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using qv::data::Engine;
using revenue::WWPCONTROLCOBRANZAVW;
namespace col = revenue::collections;
using Variant = WWPCONTROLCOBRANZAVW::Variant;

constexpr int kPages = 32;
constexpr int kPageRows = 100;

// A row by its place in the list's order, as text.
QString keyText(const QString& serie, const QString& folio, int system, int branch, int unit, int warehouse,
                int tipcte, int tipdoc)
{
    return QStringLiteral("%1-%2 %3 %4/%5/%6 %7 %8")
        .arg(serie.trimmed(), folio.trimmed())
        .arg(system)
        .arg(branch)
        .arg(unit)
        .arg(warehouse)
        .arg(tipcte)
        .arg(tipdoc);
}

// The first `pages` pages of the list, each read after the last row of the
// page before.
QStringList listed(const col::ListPage& pages, int count)
{
    QStringList rows;
    std::optional<col::ListKey> last;
    for (int n = 0; n < count; ++n) {
        qv::data::Cursor& page = pages(kPageRows, last ? &*last : nullptr);
        int read = 0;
        for (int st = page.FetchFirst(); st == 0; st = page.FetchNext(), ++read) {
            const col::ListKey k = col::ListRowKey(page);
            rows << keyText(k.serie, k.folio, k.sistema, k.sucursal, k.unidad, k.almacen, k.tipcte, k.tipdoc);
            last = k;
        }
        page.SetClosable();
        if (read < kPageRows)
            break;
    }
    return rows;
}

// The period's plain statement: every row the filters let through, of both
// sources, written out without any way of reading it, ordered by the list's
// order; its first `rows` rows.
QStringList plain(Variant v, const col::ListFilters& f, int rows)
{
    QStringList own = {QStringLiteral("F.tipdoc <> 2")}, copies = {QStringLiteral("1 = 1")};
    std::vector<qv::Date> dates;   // the markers' dates, the own rows' first
    std::vector<qv::Date> copyDates;
    const auto area = [&](QStringList& w, const char* branch, const char* unit, const char* warehouse) {
        if (f.sucLo == f.sucHi)
            w << QStringLiteral("%1 = %2").arg(QLatin1String(branch)).arg(f.sucLo);
        if (f.uopLo == f.uopHi)
            w << QStringLiteral("%1 = %2").arg(QLatin1String(unit)).arg(f.uopLo);
        if (f.almLo == f.almHi)
            w << QStringLiteral("%1 = %2").arg(QLatin1String(warehouse)).arg(f.almLo);
    };
    area(own, "F.emfc", "F.scfc", "F.alfc");
    area(copies, "K.SucCve", "K.UopCve", "K.numalm");
    const auto range = [&](const char* ownColumn, const char* copyColumn, const qv::Date& from, const char* below,
                           const qv::Date& to) {
        own << QStringLiteral("%1 >= ? AND %1 %2 ?").arg(QLatin1String(ownColumn), QLatin1String(below));
        copies << QStringLiteral("%1 >= ? AND %1 %2 ?").arg(QLatin1String(copyColumn), QLatin1String(below));
        dates.insert(dates.end(), {from, to});
        copyDates.insert(copyDates.end(), {from, to});
    };
    if (!f.fecIni.isEmpty() && !f.fecFin.isEmpty())
        range("F.fecfact", "K.fecfactsc", f.fecIni, "<", f.fecFin.addDays(1));
    // A document type (the copies are invoices).
    if (f.docLo == f.docHi) {
        own << QStringLiteral("F.tipdoc = %1").arg(f.docLo);
        copies << QStringLiteral("%1 = 1").arg(f.docLo);
    }
    // A series, or a range of them.
    if (!(f.serLo.isEmpty() && f.serHi == QStringLiteral("ZZZZZZZ"))) {
        own << QStringLiteral("F.numser >= '%1' AND F.numser <= '%2'").arg(col::OneBlankIfEmpty(f.serLo),
                                                                           col::OneBlankIfEmpty(f.serHi));
        copies << QStringLiteral("K.numseriesc >= '%1' AND K.numseriesc <= '%2'")
                      .arg(col::OneBlankIfEmpty(f.serLo), col::OneBlankIfEmpty(f.serHi));
    }
    if (f.folHi < 99999999) {
        own << QStringLiteral("F.numfact >= '%1' AND F.numfact <= '%2'")
                   .arg(f.folLo, 8, 10, QLatin1Char('0'))
                   .arg(f.folHi, 8, 10, QLatin1Char('0'));
        copies << QStringLiteral("K.numfactsc >= %1 AND K.numfactsc <= %2").arg(f.folLo).arg(f.folHi);
    }
    if (v != Variant::Query) {
        own << QStringLiteral("COALESCE(F.cancelfac, ' ') <> 'X' AND COALESCE(F.statuspago, 0) <> -1")
            << QStringLiteral("(F.fechapago IS NULL OR F.fechapago < ?)");
        copies << QStringLiteral("(COALESCE(K.formapagosc, 0) <= 0 OR COALESCE(K.Statussc, 0) <> -1)")
               << QStringLiteral("(K.fechapagosc IS NULL OR K.fechapagosc < ?)");
        dates.push_back(qv::Date::fromYmd(1, 1, 2));
        copyDates.push_back(qv::Date::fromYmd(1, 1, 2));
    }
    if (v == Variant::FollowUp) {
        own << QStringLiteral("(F.fecrevision IS NULL OR F.fecrevision < ?)");
        copies << QStringLiteral("(K.fecrevisionsc IS NULL OR K.fecrevisionsc < ?)");
        dates.push_back(qv::Date::fromYmd(1, 1, 2));
        copyDates.push_back(qv::Date::fromYmd(1, 1, 2));
    }
    if (!f.rfc.isEmpty()) {
        own << QStringLiteral("F.rfcfact = '%1'").arg(f.rfc);
        copies << QStringLiteral("K.rfcsc = '%1'").arg(f.rfc);
    }
    if (!f.revIni.isEmpty() && !f.revFin.isEmpty()) {
        range("F.fecrevision", "K.fecrevisionsc", f.revIni, "<=", f.revFin);
    } else if (!f.revIni.isEmpty() || !f.revFin.isEmpty()) {
        // a single review date is that day
        own << QStringLiteral("F.fecrevision = ?");
        copies << QStringLiteral("K.fecrevisionsc = ?");
        dates.push_back(f.revIni.isEmpty() ? f.revFin : f.revIni);
        copyDates.push_back(f.revIni.isEmpty() ? f.revFin : f.revIni);
    }
    const QString sql =
        QStringLiteral("SELECT * FROM (SELECT F.numser AS S, F.numfact AS N, 2 AS Y, F.emfc AS B, F.scfc AS U, "
                       "F.alfc AS A, F.tipcte AS C, F.tipdoc AS D FROM ZEP.FACT F WHERE %1 UNION ALL SELECT "
                       "K.numseriesc, CAST(LPAD(CAST(K.numfactsc AS varchar(8)), 8, '0') AS char(8)), 1, K.SucCve, "
                       "K.UopCve, K.numalm, 0, 1 FROM ZEP.FACTURACIONKELD K WHERE %2) L ORDER BY S, N, Y, B, U, A, C, "
                       "D LIMIT %3")
            .arg(own.join(QStringLiteral(" AND ")), copies.join(QStringLiteral(" AND ")))
            .arg(rows);
    static int statements = 0;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("TPLAIN%1").arg(++statements), QStringLiteral("TPLAIN"), sql);
    int p = 0;
    for (const qv::Date& d : dates)
        c.SetDate(++p, d);
    for (const qv::Date& d : copyDates)
        c.SetDate(++p, d);
    QStringList out;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        out << keyText(c.GetText(1), c.GetText(2), c.GetShort(3), c.GetShort(4), c.GetShort(5), c.GetShort(6),
                       c.GetShort(7), c.GetShort(8));
    c.SetClosable();
    return out;
}

struct FilterSet {
    const char* name;
    Variant variant;
    std::function<col::ListFilters()> filters;
};

class ListPages : public testing::TestWithParam<Engine> {};

TEST_P(ListPages, EachPageFollowsTheLastAsThePeriodsPlainStatementOrdersItsRows)
{
    const Engine engine = GetParam();
    scaletest::Place place(engine);
    SKIP_WITHOUT_SERVER(place);
    scale::BenchOptions options = scaletest::SmallOptions();
    options.options = scale::ScaleOptions::Divided(20);
    options.options.sessions = 2;
    options.options.newerPrograms = false;
    QString where = place.Where(), why;
    if (engine == Engine::Sqlite) {
        ASSERT_TRUE(scale::BuildSqliteScale(where, options.options, &why)) << why.toStdString();
    } else {
        ASSERT_TRUE(scale::MakePostgresDatabase(place.Where(), place.Database(), QStringLiteral("bench_scale"), false,
                                                &where, &why)
                    && scale::BuildPostgresScale(where, options.options, &why))
            << why.toStdString();
    }
    qv::clock::FixTodayForTests(scale::LastDay());
    ASSERT_TRUE(scale::ConnectScale(engine, options, where, &why)) << why.toStdString();

    const qv::Date today = qv::Date::Today().datePart();
    const int y = today.year();
    // The panel's filters as it opens for the head office (or the quiet
    // unit's clerk), the control's review period cleared.
    const auto opening = [today](Variant v, short branch = 0, short unit = 0) {
        return scaletest::Opening(v, branch, unit, today);
    };
    const auto period = scaletest::Period;
    const auto busiest = [](col::ListFilters f) {
        f.sucLo = f.sucHi = f.uopLo = f.uopHi = f.almLo = f.almHi = 1;
        return f;
    };
    // A unit of branch 1 (the edge units: 3, 4 and 5 hold one less, as many
    // and one more of the last year's documents than a year's few).
    const auto unit = [](col::ListFilters f, short u) {
        f.sucLo = f.sucHi = 1;
        f.uopLo = f.uopHi = u;
        return f;
    };
    const std::vector<FilterSet> sets = {
        {"every branch, the month", Variant::Collections, [&] { return opening(Variant::Collections); }},
        {"every branch, the last four months", Variant::FollowUp,
         [&] { return period(opening(Variant::FollowUp), qv::Date::fromYmd(y, 9, 1), today); }},
        {"every branch, the whole year", Variant::Collections,
         [&] { return period(opening(Variant::Collections), qv::Date::fromYmd(y, 1, 1), qv::Date::fromYmd(y, 12, 31)); }},
        {"every branch, over a year's end", Variant::FollowUp,
         [&] { return period(opening(Variant::FollowUp), qv::Date::fromYmd(y - 1, 12, 1), qv::Date::fromYmd(y, 11, 30)); }},
        {"every branch, more than twenty years", Variant::FollowUp,
         [&] { return period(opening(Variant::FollowUp), qv::Date::fromYmd(2000, 1, 1), today); }},
        {"the busiest unit, the last four months", Variant::Collections,
         [&] { return busiest(period(opening(Variant::Collections), qv::Date::fromYmd(y, 9, 1), today)); }},
        {"the busiest unit, two years", Variant::FollowUp,
         [&] { return busiest(period(opening(Variant::FollowUp), qv::Date::fromYmd(y - 1, 1, 1), today)); }},
        {"a quiet unit's clerk, two years", Variant::Collections,
         [&] { return period(opening(Variant::Collections, 1, 2), qv::Date::fromYmd(y - 1, 1, 1), today); }},
        {"the client with the most documents, two years", Variant::FollowUp, [&] {
             col::ListFilters f = period(opening(Variant::FollowUp), qv::Date::fromYmd(y - 1, 1, 1), today);
             f.rfc = scale::RfcOfClient(scale::kReportClient);
             return f;
         }},
        {"the year's review period", Variant::Collections, [&] {
             col::ListFilters f = period(opening(Variant::Collections), qv::Date::fromYmd(y, 1, 1), today);
             f.revIni = qv::Date::fromYmd(y, 1, 1);
             f.revFin = today;
             return f;
         }},
        {"every branch, from 1990, the follow-up", Variant::FollowUp,
         [&] { return period(opening(Variant::FollowUp), qv::Date::fromYmd(1990, 1, 1), today); }},
        {"a unit of a few documents less than read by its key, the whole year", Variant::Collections,
         [&] { return unit(period(opening(Variant::Collections), qv::Date::fromYmd(y, 1, 1), today), 3); }},
        {"a unit of a few documents more than read by its key, two years", Variant::FollowUp,
         [&] { return unit(period(opening(Variant::FollowUp), qv::Date::fromYmd(y - 1, 1, 1), today), 5); }},
        {"a warehouse of as many documents as read by its key, the whole year", Variant::Collections, [&] {
             col::ListFilters f = unit(period(opening(Variant::Collections), qv::Date::fromYmd(y, 1, 1), today), 4);
             f.almLo = f.almHi = 1;
             return f;
         }},
        {"32 days' review, four years", Variant::Collections, [&] {
             col::ListFilters f = period(opening(Variant::Collections), qv::Date::fromYmd(y - 3, 1, 1), today);
             f.revIni = qv::Date::fromYmd(y - 1, 6, 1);
             f.revFin = f.revIni.addDays(31);
             return f;
         }},
        {"a review date, decades", Variant::Collections, [&] {
             col::ListFilters f = period(opening(Variant::Collections), qv::Date::fromYmd(2001, 1, 1), today);
             f.revIni = qv::Date::fromYmd(y - 1, 6, 11);
             return f;
         }},
        {"a folio range, the whole year", Variant::FollowUp, [&] {
             col::ListFilters f = period(opening(Variant::FollowUp), qv::Date::fromYmd(y, 1, 1), today);
             f.folLo = 36000;
             f.folHi = 40000;
             return f;
         }},
        {"a hundred folios, the whole year", Variant::Query, [&] {
             col::ListFilters f = period(opening(Variant::Query), qv::Date::fromYmd(y, 1, 1), today);
             f.folLo = 36000;
             f.folHi = 36099;
             return f;
         }},
        {"a folio range of its series, two years", Variant::Collections, [&] {
             col::ListFilters f = period(opening(Variant::Collections), qv::Date::fromYmd(y - 1, 1, 1), today);
             f.serLo = f.serHi = QStringLiteral("FC");
             f.folLo = 30000;
             f.folHi = 40000;
             return f;
         }},
        {"every branch's credit notes, the last four months", Variant::Collections, [&] {
             col::ListFilters f = period(opening(Variant::Collections), qv::Date::fromYmd(y, 9, 1), today);
             f.docLo = f.docHi = 3;
             return f;
         }},
        {"the query, the last four months", Variant::Query,
         [&] { return period(opening(Variant::Query), qv::Date::fromYmd(y, 9, 1), today); }},
    };
    int full = 0;
    for (const FilterSet& set : sets) {
        SCOPED_TRACE(set.name);
        const col::ListFilters f = set.filters();
        const auto pages = col::ListPages(col::ListKind(int(set.variant)), f);
        ASSERT_TRUE(pages);
        const QStringList got = listed(pages, kPages);
        const QStringList wanted = plain(set.variant, f, kPages * kPageRows);
        ASSERT_FALSE(wanted.isEmpty());
        EXPECT_EQ(got.size(), wanted.size());
        for (int i = 0; i < std::min(got.size(), wanted.size()); ++i)
            if (got[i] != wanted[i]) {
                ADD_FAILURE() << "row " << i + 1 << " (page " << i / kPageRows + 1 << "): " << got[i].toStdString()
                              << ", the plain statement's " << wanted[i].toStdString();
                break;
            }
        full += wanted.size() == kPages * kPageRows ? 1 : 0;
    }
    // Most sets run past the pages compared.
    EXPECT_GE(full, 10);
    qvdatadc_mod::EndDataLayer();
}

INSTANTIATE_TEST_SUITE_P(Engines, ListPages, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
