// A plan the session keeps for a page of the collections list serves every
// value a clerk types into its shape: over the small scale database on the
// server, at the far ends of what a clerk types (the busiest unit and a quiet
// one, every branch and one without documents, a day to two years, the
// client with the most documents and one with a handful; the first page, the
// next one, read after the first page's last row, and a page deep in the
// list) and either side of each edge of the way into a year (periods of 19,
// 20, 21 and 26 years; a review date, 31 and 32 days' review and two months'
// inside four years and decades; units of one less, as many and one more of
// a year's documents than it reads by their key; folio ranges of a hundred
// folios and of thousands, with and without their series), each page's
// statement reads on its kept plan no more of the database than on a plan
// made for its values, within a margin. The blocks
// of the server's buffers each plan meets are its measure: the same on every
// run of the same plan over the same rows, whatever the machine's load.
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

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using qv::data::Engine;
using revenue::WWPCONTROLCOBRANZAVW;
namespace col = revenue::collections;

// A kept plan may meet this many times the blocks of a plan for its values,
// and this many more (the catalogs' and the list's names a plan looks up
// either way): a plan that walks the wrong index over the small database
// meets several times that.
constexpr double kMargin = 2;
constexpr qint64 kSlack = 16;
// Nor does any page, on either plan, meet more than this: whatever the values,
// a page reads some thousand entries of an index, where a way into a year
// that reads the whole of what a filter selects (an area's year sorted)
// meets several times as many over the small database.
constexpr qint64 kMostBlocks = 4000;

struct FarEnd {
    std::string name;
    WWPCONTROLCOBRANZAVW::Variant variant;
    std::function<col::ListFilters()> filters;
    int deep = 0;   // the pages read before the one compared (after the last of them)
};

TEST(KeptPlans, EveryCollectionsPageReadsOnItsKeptPlanAsOnAPlanForItsValues)
{
    scaletest::Place place(Engine::Postgres);
    SKIP_WITHOUT_SERVER(place);
    // The scale database divided by 20 (50,000 documents): a plan walking
    // the wrong index meets there many times what a plan for the values
    // meets, well above what either meets besides.
    scale::BenchOptions options = scaletest::SmallOptions();
    options.options = scale::ScaleOptions::Divided(20);
    options.options.sessions = 2;
    // The plans compared on the same database on every build: the rows of
    // each table in one order on its pages, every table's statistics of all
    // its rows and no autovacuum (a sample drawn anew, rows loaded side by
    // side, or a table's statistics there or not as autovacuum happened to
    // come by, gave some builds a kept plan of another shape, or other
    // blocks).
    options.options.reproducible = true;
    QString conninfo, why;
    ASSERT_TRUE(scale::MakePostgresDatabase(place.Where(), place.Database(), QStringLiteral("bench_scale"), false,
                                            &conninfo, &why)
                && scale::BuildPostgresScale(conninfo, options.options, &why))
        << why.toStdString();
    qv::clock::FixTodayForTests(scale::LastDay());
    ASSERT_TRUE(scale::ConnectScale(Engine::Postgres, options, conninfo, &why)) << why.toStdString();

    using Variant = WWPCONTROLCOBRANZAVW::Variant;
    const qv::Date today = qv::Date::Today().datePart();
    const int y = today.year();
    // The panel's filters as it opens for a work area (the head office's,
    // or branch 1, unit 2's clerk's), the control's review period cleared.
    const auto opening = [today](Variant v, short branch, short unit) {
        return scaletest::Opening(v, branch, unit, today);
    };
    const auto period = scaletest::Period;
    const auto area = [](col::ListFilters f, short branch, short unit, short warehouse) {
        f.sucLo = f.sucHi = branch;
        if (unit > 0)
            f.uopLo = f.uopHi = unit;
        if (warehouse > 0)
            f.almLo = f.almHi = warehouse;
        return f;
    };
    const qv::Date day = today, yearStart = qv::Date::fromYmd(y, 1, 1), yearEnd = qv::Date::fromYmd(y, 12, 31),
                   lastYear = qv::Date::fromYmd(y - 1, 1, 1), quietDay = qv::Date::fromYmd(y, 12, 1);
    std::vector<FarEnd> ends;
    for (const Variant v : {Variant::Collections, Variant::FollowUp}) {
        const auto add = [&](const std::string& name, std::function<col::ListFilters()> f, int deep = 0) {
            ends.push_back({name, v, std::move(f), deep});
        };
        const auto busiest = [=] { return area(opening(v, 0, 0), 1, 1, 1); };
        const auto quiet = [=] { return opening(v, 1, 2); };
        add("the busiest unit, a day", [=] { return period(busiest(), day, day); });
        add("the busiest unit, the month", busiest);
        add("the busiest unit, the whole year", [=] { return period(busiest(), yearStart, yearEnd); });
        add("the busiest unit, two years", [=] { return period(busiest(), lastYear, yearEnd); });
        add("a quiet unit, a day", [=] { return period(quiet(), quietDay, quietDay); });
        add("a quiet unit, the month", quiet);
        add("a quiet unit, the whole year", [=] { return period(quiet(), yearStart, yearEnd); });
        add("a quiet unit, two years", [=] { return period(quiet(), lastYear, yearEnd); });
        add("a quiet warehouse typed, the whole year",
            [=] { return period(area(opening(v, 0, 0), 1, 2, 2), yearStart, yearEnd); });
        add("every branch, a day", [=] { return period(opening(v, 0, 0), day, day); });
        add("every branch, the whole year", [=] { return period(opening(v, 0, 0), yearStart, yearEnd); });
        add("every branch, two years", [=] { return period(opening(v, 0, 0), lastYear, yearEnd); });
        add("every branch, the month, a page deep in it", [=] { return opening(v, 0, 0); }, 8);
        add("every branch, the whole year, a page deep in it",
            [=] { return period(opening(v, 0, 0), yearStart, yearEnd); }, 8);
        add("the busiest unit, two years, a page deep in it", [=] { return period(busiest(), lastYear, yearEnd); }, 8);
        add("every branch's credit notes, the last four months", [=] {
            col::ListFilters f = period(opening(v, 0, 0), qv::Date::fromYmd(y, 9, 1), today);
            f.docLo = f.docHi = 3;
            return f;
        });
        add("a branch without documents, the whole year",
            [=] { return period(area(opening(v, 0, 0), 5, 0, 0), yearStart, yearEnd); });
        // Either side of each edge of the way into a year.
        for (const int years : {19, 20, 21, 26})
            add(QStringLiteral("every branch, %1 years").arg(years).toStdString(),
                [=] { return period(opening(v, 0, 0), qv::Date::fromYmd(y - years + 1, 1, 1), yearEnd); });
        add("a quiet unit, 26 years", [=] { return period(quiet(), qv::Date::fromYmd(y - 25, 1, 1), yearEnd); });
        add("the busiest unit, 21 years",
            [=] { return period(busiest(), qv::Date::fromYmd(y - 20, 1, 1), yearEnd); });
        for (const short unit : {3, 4, 5}) {
            add(QStringLiteral("edge unit %1, the whole year").arg(unit).toStdString(),
                [=] { return period(area(opening(v, 0, 0), 1, unit, 0), yearStart, yearEnd); });
            add(QStringLiteral("edge unit %1, two years").arg(unit).toStdString(),
                [=] { return period(area(opening(v, 0, 0), 1, unit, 0), lastYear, yearEnd); });
        }
        add("the warehouse of edge unit 5, the whole year",
            [=] { return period(area(opening(v, 0, 0), 1, 5, 1), yearStart, yearEnd); });
        for (const bool series : {false, true})
            for (const int folios : {100, 5000}) {
                const QString name = QStringLiteral("every branch, the whole year, %1 folios%2")
                                         .arg(folios)
                                         .arg(series ? QStringLiteral(" of a series") : QString());
                add(name.toStdString(), [=] {
                    col::ListFilters f = period(opening(v, 0, 0), yearStart, yearEnd);
                    f.folLo = 36000;
                    f.folHi = 36000 + folios - 1;
                    if (series)
                        f.serLo = f.serHi = QStringLiteral("FC");
                    return f;
                });
            }
        if (v == Variant::Collections) {
            for (const int span : {4, 26}) {
                const qv::Date from = qv::Date::fromYmd(y - span + 1, 1, 1), mid = qv::Date::fromYmd(y - 1, 6, 1);
                const auto reviewed = [=](const qv::Date& first, const qv::Date& lastDay) {
                    col::ListFilters f = period(opening(v, 0, 0), from, yearEnd);
                    f.revIni = first;
                    f.revFin = lastDay;
                    return f;
                };
                const QString of = QStringLiteral("%1 years, ").arg(span);
                add((of + QStringLiteral("a review date")).toStdString(),
                    [=] { return reviewed(mid, qv::Date()); });
                add((of + QStringLiteral("31 days' review")).toStdString(),
                    [=] { return reviewed(mid, mid.addDays(30)); });
                add((of + QStringLiteral("32 days' review")).toStdString(),
                    [=] { return reviewed(mid, mid.addDays(31)); });
                add((of + QStringLiteral("two months' review")).toStdString(),
                    [=] { return reviewed(mid, mid.addDays(60)); });
            }
            // As the control opens: the year's review period; and one review day.
            add("every branch, the year's review period",
                [=] { return WWPCONTROLCOBRANZAVW::OpeningBounds(v, 0, 0, today); });
            add("every branch, the whole year, a review day", [=] {
                col::ListFilters f = period(opening(v, 0, 0), yearStart, yearEnd);
                f.revIni = f.revFin = qv::Date::fromYmd(y, 12, 10);
                return f;
            });
        }
        if (v == Variant::FollowUp) {
            const QString most = scale::RfcOfClient(scale::kReportClient);
            add("the client with the most documents, two years", [=] {
                col::ListFilters f = period(opening(v, 0, 0), lastYear, yearEnd);
                f.rfc = most;
                return f;
            });
            add("a client with a handful, the whole year", [=] {
                col::ListFilters f = period(opening(v, 0, 0), yearStart, yearEnd);
                f.rfc = QStringLiteral("ADP770707DD4");
                return f;
            });
        }
    }

    int compared = 0, continued = 0;
    for (const FarEnd& end : ends) {
        const std::string name = std::string(end.variant == Variant::Collections ? "control, " : "follow-up, ") + end.name;
        SCOPED_TRACE(name);
        const auto pages = col::ListPages(col::ListKind(int(end.variant)), end.filters());
        ASSERT_TRUE(pages);
        // The page compared, and the next one after its last row (for the
        // far end of a page deep in it, after the pages before it): the
        // pages read before are read whole, as the panel reads them.
        std::optional<col::ListKey> last;
        for (int n = 0; n < end.deep; ++n) {
            qv::data::Cursor& before = pages(100, last ? &*last : nullptr);
            int rows = 0;
            for (int st = before.FetchFirst(); st == 0; st = before.FetchNext(), ++rows)
                last = col::ListRowKey(before);
            before.SetClosable();
            ASSERT_EQ(rows, 100) << "page " << n + 1;
        }
        for (const bool next : {false, true}) {
            if (next && end.deep > 0)
                break;
            qv::data::Cursor& page = pages(100, last ? &*last : nullptr);
            ASSERT_TRUE(page.IsPlannedOnce());
            qv::data::PlanReadings r;
            ASSERT_TRUE(page.ComparePlans(&r));
            ++compared;
            continued += last ? 1 : 0;
            EXPECT_LE(double(r.keptBlocks), kMargin * double(r.plannedBlocks) + double(kSlack))
                << (last ? "a page after a row, " : "the first page, ") << "kept plan: " << r.keptBlocks
                << " blocks, " << r.keptMs << " ms; planned for its values: " << r.plannedBlocks << " blocks, "
                << r.plannedMs << " ms (its plan " << r.planningMs << " ms)";
            EXPECT_LE(r.keptBlocks, kMostBlocks) << (last ? "a page after a row" : "the first page");
            // The first page's last row, for the next page.
            int rows = 0;
            for (int st = page.FetchFirst(); st == 0; st = page.FetchNext(), ++rows)
                last = col::ListRowKey(page);
            page.SetClosable();
            if (rows < 100)
                break;
        }
    }
    EXPECT_EQ(compared - continued, 74);
    EXPECT_EQ(continued, 53);
    qvdatadc_mod::EndDataLayer();
}

} // namespace
