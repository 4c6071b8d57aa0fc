// The collections control and its follow-up (Cases.h): the combinations of
// filters a clerk gives most, and the far ends of what a clerk types.
#include "bench/scale/Cases.h"

#include "bench/scale/Driving.h"
#include "bench/scale/Figures.h"
#include "bench/scale/PageClock.h"
#include "bench/scale/ScaleData.h"

#include "revenue/collections/CollectionsList.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "runtime/core/Clock.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLatin1String>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>
#include <QString>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace scale {

namespace {

using Filters = Typed;

// The filters of a collection panel set as a clerk sets them: a box ticked
// or cleared by a click, an entry of a list chosen, a text typed.
template <class Panel>
void setFilters(Panel& panel, const Filters& filters)
{
    for (const auto& [control, text] : filters) {
        const QString name = QString::fromLatin1(control);
        if (auto* box = panel.template findChild<QCheckBox*>(name)) {
            box->click();
        } else if (auto* list = panel.template findChild<QComboBox*>(name)) {
            Choose(list, text);
        } else if (auto* e = panel.template findChild<QLineEdit*>(name)) {
            e->setFocus();
            e->setText(text);
        } else {
            CaseFault(qPrintable(panel.objectName()), control);
        }
        Pump();
    }
}

// Which page of the list a figure times: the first (F5), the n-th or the
// last one (the grid scrolled to its end page by page, as the clerk
// scrolls, the page before untimed; a list of one page: its first).
struct Paging {
    int page = 1;   // 0: the last
};

// Opens a collection panel (its parameters already given), sets its filters
// and times F5 (the panel's own statement for the filters given and the
// first page painted in the grid), or the reading of a later page. *rows:
// the rows the grid shows once the timed page is in.
template <class Panel, class... Params>
Page collectionsPage(const Filters& filters, Paging paging, int* rows, Params... params)
{
    Panel panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel.QVObjDsp(params...);
    QApplication::setActiveWindow(panel.window());
    Pump();
    setFilters(panel, filters);
    Page page = TimedPage([&] { panel.QVMoveMnu(4); });
    // The next page comes as the grid is scrolled to its end: the page
    // before the one timed is read untimed, and the last is the one after
    // which the grid holds no more.
    const auto next = [&] { return TimedPage([&] { panel.Grid()->scrollToBottom(); }); };
    for (int n = 2; paging.page == 0 || n <= paging.page; ++n) {
        const int before = panel.Model()->rowCount();
        const Page scrolled = next();
        if (panel.Model()->rowCount() == before) {
            if (paging.page != 0)
                CaseFaults() << QStringLiteral("the list ends before its page %1").arg(n);
            break;   // the page before was the last
        }
        page = scrolled;
    }
    *rows = panel.Model()->rowCount();
    panel.Unload();
    Pump();
    return page;
}

// The dates a clerk types, "dd/mm/yyyy".
QString typed(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The period a clerk types.
Filters period(const QDate& from, const QDate& to)
{
    return Filters{{"edtQVVVfechainicio", typed(from)}, {"edtQVVVfechafin", typed(to)}};
}

// The filters with more typed after them.
Filters with(Filters f, const Filters& more)
{
    f.insert(f.end(), more.begin(), more.end());
    return f;
}

// The collections control and its follow-up over the scale data: the pending
// documents of the current month (every twentieth with its review date), for
// the combinations of filters a clerk gives most; the year typed is the year
// of the run's day.
void collectionPanels(const char* engine, const Args& a)
{
    const auto run = [&](const QString& what, const std::function<Page(int*)>& once) {
        TimeList(engine, a, what, once);
    };
    const QDate today = qv::clock::Today();
    const QString yearStart = typed(QDate(today.year(), 1, 1));
    const QString yearEnd = typed(QDate(today.year(), 12, 31));
    const QString rfc = scale::RfcOfClient(scale::SampleClient(a.options));
    const Filters area = {{"chkQVVVallsuc", {}},   {"cmbQVVVsuccvefin", QStringLiteral("Oficinas")},
                          {"chkQVVValluo", {}},    {"cmbQVVVcveuofin", QStringLiteral("Unidad Central")},
                          {"chkQVVVallalm", {}},   {"cmbQVVValmcvefin", QStringLiteral("ALMACEN CENTRAL")}};
    const Filters noReview = {{"edtQVVVfecharevini", {}}, {"edtQVVVfecharevfin", {}}};
    const Filters year = {{"edtQVVVfechainicio", yearStart}, {"edtQVVVfechafin", yearEnd}};
    const std::vector<std::pair<const char*, Filters>> control = {
        {"branch, unit, warehouse", area},
        {"no review period", noReview},
        {"no review period, one series", with(noReview, {{"chkQVVVallseries", {}}, {"edtQVVVseriefin", "NC"}})},
        {"invoices, pending", with({{"chkQVVValltipdocto", {}}, {"cmbQVVVtipodocumentofin", "Facturas"}},
                                   {{"chkQVVVallstatus", {}}, {"cmbQVVVstatusfacturafin", "Pendiente"}})},
        {"the commercial system", {{"chkQVVVallsistema", {}}, {"cmbQVVVsistemafin", "KELD"}}},
        {"the year's review period", with(year, {{"edtQVVVfecharevini", yearStart}})},
        {"the year, no review period", with(year, noReview)},
    };
    for (const auto& set : control)
        run(QStringLiteral("collections control: %1").arg(QString::fromLatin1(set.first)), [&](int* rows) {
            return collectionsPage<revenue::WWPCONTROLCOBRANZAVW>(set.second, {}, rows, short(0), short(0),
                                                                   QStringLiteral("ADMIN"));
        });
    const std::vector<std::pair<const char*, Filters>> followUp = {
        {"branch, unit, warehouse", area},
        {"an RFC", {{"edtQVVRfc", rfc}}},
        {"the year, an RFC", with(year, {{"edtQVVRfc", rfc}})},
        {"one series, a folio range", {{"chkQVVVallseries", {}}, {"edtQVVVseriefin", "FC"},
                                       {"edtQVVVfolioini", "100"}, {"edtQVVVfoliofin", "99999999"}}},
        {"the year", year},
    };
    for (const auto& set : followUp)
        run(QStringLiteral("collections follow-up: %1").arg(QString::fromLatin1(set.first)), [&](int* rows) {
            return collectionsPage<revenue::WWSEGUIMIENTOX>(set.second, {}, rows, short(0), short(0));
        });
}

// The far ends of what a clerk types into the collections control (its
// review period cleared) and its follow-up, each a figure of its own with
// the same goal, so that a way of reading chosen for one end shows at the
// other: the busiest unit (every one of the scale's documents) and a quiet
// one (a unit of a few documents, its clerk's own work area, and typed as
// its branch, unit and warehouse), every branch, and a branch without
// documents; a document type of a few documents a day; a day, the month, the
// longest part of a year read day by day, the whole year and two; in the
// follow-up the client with the most documents and one with a handful; the
// first page, a page deep in the list (each page read after the last row of
// the one before it) and the last.
void farEnds(const char* engine, const Args& a)
{
    const QDate today = qv::clock::Today();
    const int y = today.year();
    const Filters day = period(today, today), month = {},   // the month is what the panels open with
        wholeYear = period(QDate(y, 1, 1), QDate(y, 12, 31)), twoYears = period(QDate(y - 1, 1, 1), QDate(y, 12, 31));
    // The longest part of a year read day by day (shorter than the days before it).
    const Filters fromJuly = period(QDate(y, 7, 3), QDate(y, 12, 31));
    // The quiet unit's documents lie in the last month; its day is the first one.
    const Filters quietDay = period(QDate(y, 12, 1), QDate(y, 12, 1));
    const auto areaOf = [](const char* branch, const char* unit, const char* warehouse) {
        Filters f{{"chkQVVVallsuc", {}}, {"cmbQVVVsuccvefin", QString::fromLatin1(branch)}};
        if (unit)
            f.insert(f.end(), {{"chkQVVValluo", {}}, {"cmbQVVVcveuofin", QString::fromLatin1(unit)}});
        if (warehouse)
            f.insert(f.end(), {{"chkQVVVallalm", {}}, {"cmbQVVValmcvefin", QString::fromLatin1(warehouse)}});
        return f;
    };
    const Filters busiest = areaOf("Oficinas", "Unidad Central", "ALMACEN CENTRAL");
    const Filters quietTyped = areaOf("Oficinas", "Unidad Norte", "ALMACEN NORTE");
    const Filters noDocuments = areaOf("Sucursal Jalisco", nullptr, nullptr);
    // A document type of a few documents a day (a page holds several days).
    const auto documentType = [](const char* type) {
        return Filters{{"chkQVVValltipdocto", {}}, {"cmbQVVVtipodocumentofin", QString::fromLatin1(type)}};
    };
    const Filters chargeNotes = documentType("Notas de Cargo"), creditNotes = documentType("Notas de Cr");
    // A page deep in the month's list: the 50th at the organisation's scale.
    const int deepPage = std::max(1, 50 / std::max(a.options.divisor, 1));
    // Whose work area the panel opens for: the head office's (every
    // branch), or the quiet unit's clerk's (branch 1, unit 2).
    enum class Clerk { HeadOffice, QuietUnit };
    struct FarEnd {
        QString name;
        Clerk clerk;
        Filters filters;
        Paging paging = {};
        Expect expect = Expect::Rows;
    };
    const auto empty = [](const char* name) {
        return QStringLiteral("%1 (empty by design)").arg(QLatin1String(name));
    };
    std::vector<FarEnd> ends = {
        {QStringLiteral("the busiest unit, a day"), Clerk::HeadOffice, with(busiest, day)},
        {QStringLiteral("the busiest unit, the month"), Clerk::HeadOffice, with(busiest, month)},
        {QStringLiteral("the busiest unit, the whole year"), Clerk::HeadOffice, with(busiest, wholeYear)},
        {QStringLiteral("the busiest unit, two years"), Clerk::HeadOffice, with(busiest, twoYears)},
        {QStringLiteral("the busiest unit, a day, its last page"), Clerk::HeadOffice, with(busiest, day), {.page = 0}},
        {QStringLiteral("the busiest unit, two years, its page %1").arg(deepPage), Clerk::HeadOffice,
         with(busiest, twoYears), {.page = deepPage}},
        {QStringLiteral("a quiet unit's clerk, a day"), Clerk::QuietUnit, quietDay},
        {QStringLiteral("a quiet unit's clerk, the month"), Clerk::QuietUnit, month},
        {QStringLiteral("a quiet unit's clerk, the whole year"), Clerk::QuietUnit, wholeYear},
        {QStringLiteral("a quiet unit's clerk, two years"), Clerk::QuietUnit, twoYears},
        {QStringLiteral("a quiet unit typed, the whole year"), Clerk::HeadOffice, with(quietTyped, wholeYear)},
        {QStringLiteral("a quiet unit typed, two years"), Clerk::HeadOffice, with(quietTyped, twoYears)},
        {QStringLiteral("every branch, a day"), Clerk::HeadOffice, day},
        {QStringLiteral("every branch, the whole year"), Clerk::HeadOffice, wholeYear},
        {QStringLiteral("every branch, two years"), Clerk::HeadOffice, twoYears},
        {QStringLiteral("every branch, the month, its page %1").arg(deepPage), Clerk::HeadOffice, month,
         {.page = deepPage}},
        {QStringLiteral("every branch, the month, its last page"), Clerk::HeadOffice, month, {.page = 0}},
        {QStringLiteral("every branch, a day, its last page"), Clerk::HeadOffice, day, {.page = 0}},
        {QStringLiteral("every branch, the whole year, its page %1").arg(deepPage), Clerk::HeadOffice, wholeYear,
         {.page = deepPage}},
        {QStringLiteral("every branch's charge notes, the month"), Clerk::HeadOffice, chargeNotes},
        {QStringLiteral("every branch's credit notes, the month, its last page"), Clerk::HeadOffice, creditNotes,
         {.page = 0}},
        {QStringLiteral("every branch, 3 July to the year's end"), Clerk::HeadOffice, fromJuly},
        {QStringLiteral("every branch, 3 July to the year's end, its page %1").arg(deepPage), Clerk::HeadOffice,
         fromJuly, {.page = deepPage}},
        {empty("a branch without documents, the whole year"), Clerk::HeadOffice, with(noDocuments, wholeYear), {},
         Expect::None},
    };
    const QString most = scale::RfcOfClient(scale::kReportClient), handful = QStringLiteral("ADP770707DD4");
    const std::vector<FarEnd> rfcs = {
        {QStringLiteral("the client with the most documents, the whole year"), Clerk::HeadOffice,
         with(wholeYear, {{"edtQVVRfc", most}})},
        {QStringLiteral("the client with the most documents, two years"), Clerk::HeadOffice,
         with(twoYears, {{"edtQVVRfc", most}})},
        {QStringLiteral("a client with a handful, the whole year"), Clerk::HeadOffice,
         with(wholeYear, {{"edtQVVRfc", handful}})},
        {QStringLiteral("the client with the most documents, the whole year, its last page"), Clerk::HeadOffice,
         with(wholeYear, {{"edtQVVRfc", most}}), {.page = 0}},
    };
    for (const bool followUp : {false, true}) {
        std::vector<FarEnd> cases = ends;
        if (followUp)
            cases.insert(cases.end(), rfcs.begin(), rfcs.end());
        for (const FarEnd& end : cases) {
            const QString what = QStringLiteral("collections %1, far end: %2")
                                     .arg(followUp ? QStringLiteral("follow-up") : QStringLiteral("control"), end.name);
            const short branch = end.clerk == Clerk::QuietUnit ? 1 : 0, unit = end.clerk == Clerk::QuietUnit ? 2 : 0;
            // The control's review period (the year's, as it opens) cleared.
            const Filters filters = followUp ? end.filters
                                             : with(end.filters, {{"edtQVVVfecharevini", {}}, {"edtQVVVfecharevfin", {}}});
            TimeList(
                engine, a, what,
                [&](int* rows) {
                    return followUp ? collectionsPage<revenue::WWSEGUIMIENTOX>(filters, end.paging, rows, branch, unit)
                                    : collectionsPage<revenue::WWPCONTROLCOBRANZAVW>(filters, end.paging, rows, branch,
                                                                                      unit, QStringLiteral("ADMIN"));
                },
                "rows shown", kPanelGoal, end.expect);
        }
    }
}

// A year's documents (the last year's unless given) by a key (their review
// dates, or their folios from a folio on), each with how many documents have
// it, in the key's order (descending for the review dates, ascending for the
// folios).
std::vector<std::pair<QString, int>> lastYearBy(bool reviewDates, const QString& from, int year = kLastYear)
{
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, reviewDates ? QStringLiteral("BENCHREV") : QStringLiteral("BENCHFOL"),
        QStringLiteral("BENCH"),
        reviewDates ? QStringLiteral("SELECT F.fecrevision, COUNT(*) FROM ZEP.FACT F WHERE F.AnioFact = ? AND "
                                     "F.fecrevision >= ? GROUP BY F.fecrevision ORDER BY F.fecrevision DESC")
                    : QStringLiteral("SELECT F.numfact, COUNT(*) FROM ZEP.FACT F WHERE F.AnioFact = ? AND "
                                     "F.numfact >= ? GROUP BY F.numfact ORDER BY F.numfact LIMIT 3000"));
    c.SetLong(1, year);
    if (reviewDates)
        c.SetDate(2, from);
    else
        c.SetText(2, from);
    std::vector<std::pair<QString, int>> out;
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext())
        out.emplace_back(c.GetText(1).left(10), int(c.GetLong(2)));
    c.SetClosable();
    // The end of the rows (101), or a fault of the case.
    if (st != 101 && !StepTaken(st, QStringLiteral("the last year's documents by their review dates or folios")))
        out.clear();
    return out;
}

// The edges of what the list reads of a year through a filter's own index:
// the years a period spans either side of the twenty read whole before, and
// decades; a single review date and review periods either side of a month,
// two months and either side of the review dates the list sorts
// (revenue::collections::FewReviewed of the year's documents), inside the
// data's four years and a period of decades; folio ranges of a hundred
// folios and either side of the documents it sorts (FewDocuments), with and
// without their series; and the units either side of the documents of an
// area it sorts. Each over the list's first page, a page deep in it and its
// last where the list ends within some pages. A value a case types that the
// data does not give (a review period of that many documents) is a fault of
// the case.
void edges(const char* engine, const Args& a)
{
    namespace col = revenue::collections;
    const QDate today = qv::clock::Today();
    const int y = today.year();
    const QDate last(y, 12, 31);
    const Filters fourYears = period(QDate(kFirstYear, 1, 1), last), decades = period(QDate(2001, 1, 1), last);
    const Filters busiest = {{"chkQVVVallsuc", {}},  {"cmbQVVVsuccvefin", QStringLiteral("Oficinas")},
                             {"chkQVVValluo", {}},   {"cmbQVVVcveuofin", QStringLiteral("Unidad Central")},
                             {"chkQVVVallalm", {}},  {"cmbQVVValmcvefin", QStringLiteral("ALMACEN CENTRAL")}};
    enum class Clerk { HeadOffice, QuietUnit };
    enum class Panels { Both, Control };
    struct Edge {
        QString name;
        Panels panels;
        Clerk clerk;
        Filters filters;
        Paging paging = {};
    };
    std::vector<Edge> edges;
    // A page deep in a list of the documents of the scale (the n-th at the
    // organisation's scale), none in a smaller database's list of one page.
    const auto deep = [&](int page) {
        const int n = page / std::max(a.options.divisor, 1);
        return n > 1 ? n : -1;
    };
    const auto add = [&](const QString& name, Panels panels, Clerk clerk, const Filters& filters,
                         std::initializer_list<int> pages) {
        for (const int page : pages)
            if (page >= 0)
                edges.push_back({page == 1   ? name
                                 : page == 0 ? name + QStringLiteral(", its last page")
                                             : name + QStringLiteral(", its page %1").arg(page),
                                 panels, clerk, filters, {.page = page}});
    };
    // Periods of years either side of twenty, and of decades.
    for (const int years : {19, 20, 21, 26, 127}) {
        const Filters spanned = period(QDate(y - years + 1, 1, 1), last);
        add(QStringLiteral("every branch, %1 years").arg(years), Panels::Both, Clerk::HeadOffice, spanned, {1});
        if (years == 21)
            add(QStringLiteral("every branch, %1 years").arg(years), Panels::Both, Clerk::HeadOffice, spanned,
                {deep(50)});
        add(QStringLiteral("a quiet unit's clerk, %1 years").arg(years), Panels::Both, Clerk::QuietUnit, spanned,
            {1});
        add(QStringLiteral("the busiest unit, %1 years").arg(years), Panels::Both, Clerk::HeadOffice,
            with(busiest, spanned), {1});
    }
    // Review periods inside the data's four years and inside decades.
    const QDate mid(y - 2, 6, 1);
    const auto review = [&](const QDate& from, const QDate& to) {
        return Filters{{"edtQVVVfecharevini", typed(from)}, {"edtQVVVfecharevfin", typed(to)}};
    };
    // The review date: the first from then on that documents of that year
    // have (a database smaller than the organisation's has fewer).
    const auto reviewDays = lastYearBy(true, mid.toString(Qt::ISODate), mid.year());
    const QDate reviewDay = reviewDays.empty() ? mid : QDate::fromString(reviewDays.back().first, Qt::ISODate);
    if (reviewDays.empty())
        CaseFaults() << QStringLiteral("no document of %1 is reviewed from %2 on").arg(mid.year()).arg(typed(mid));
    for (const auto& [within, span] : {std::pair{fourYears, QStringLiteral("four years")},
                                       std::pair{decades, QStringLiteral("26 years")}}) {
        add(QStringLiteral("%1, a review date").arg(span), Panels::Control, Clerk::HeadOffice,
            with(within, {{"edtQVVVfecharevini", typed(reviewDay)}, {"edtQVVVfecharevfin", {}}}), {1, 0});
        add(QStringLiteral("%1, 31 days' review").arg(span), Panels::Control, Clerk::HeadOffice,
            with(within, review(mid, mid.addDays(30))), {1, 0});
        add(QStringLiteral("%1, 32 days' review").arg(span), Panels::Control, Clerk::HeadOffice,
            with(within, review(mid, mid.addDays(31))), {1, deep(5), 0});
        add(QStringLiteral("%1, two months' review").arg(span), Panels::Control, Clerk::HeadOffice,
            with(within, review(mid, mid.addMonths(2).addDays(-1))), {1, deep(10), 0});
    }
    add(QStringLiteral("two years, two months' review"), Panels::Control, Clerk::HeadOffice,
        with(period(QDate(y - 1, 1, 1), last), review(QDate(y, 3, 1), QDate(y, 4, 30))), {1, 0});
    // Review periods to the year's end either side of the review dates
    // sorted (a database smaller than the organisation's has too few).
    if (a.options.divisor <= 1) {
        int reviewed = 0, below = 0;
        QString from, under;
        for (const auto& [day, count] : lastYearBy(true, QStringLiteral("%1-01-01").arg(y))) {
            if (reviewed + count >= col::FewReviewed) {
                below = reviewed;
                under = from;
                reviewed += count;
                from = day;
                break;
            }
            reviewed += count;
            from = day;
        }
        if (under.isEmpty() || reviewed < col::FewReviewed) {
            CaseFaults() << QStringLiteral("no review period of the last year holds %1 documents").arg(col::FewReviewed);
        } else {
            for (const auto& [day, count] : {std::pair{under, below}, std::pair{from, reviewed}})
                add(QStringLiteral("four years, a review period of %1 of the year's documents").arg(count),
                    Panels::Control, Clerk::HeadOffice,
                    with(fourYears, review(QDate::fromString(day, Qt::ISODate), last)), {1, deep(50)});
        }
    }
    // Folio ranges of the year: a hundred folios, and either side of the
    // documents sorted, with and without their series, from the middle of
    // the year's folios of series FC (the year's documents of that part of
    // the folios are of that series alone).
    {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("BENCHFC"), QStringLiteral("BENCH"),
            QStringLiteral("SELECT MIN(F.numfact), MAX(F.numfact) FROM ZEP.FACT F WHERE F.AnioFact = ? AND "
                           "F.numser = 'FC' AND F.emfc = 1 AND F.scfc = 1 AND F.numfact > '00001000'"));
        c.SetLong(1, y);
        const bool read = StepTaken(c.FetchFirst(), QStringLiteral("the year's folios of series FC"));
        const int low = read ? c.GetText(1).toInt() : 0, high = read ? c.GetText(2).toInt() : 0;
        c.SetClosable();
        const QString first = QStringLiteral("%1").arg(low + (high - low) / 3, 8, 10, QLatin1Char('0'));
        const auto folios = lastYearBy(false, first);
        // The first range of folios there that holds that many documents
        // (a folio of the edge units' is a folio of two).
        const auto rangeOf = [&](int documents) {
            for (std::size_t from = 0; from < folios.size(); ++from) {
                int counted = 0;
                for (std::size_t to = from; to < folios.size() && counted < documents; ++to)
                    if ((counted += folios[to].second) == documents)
                        return std::pair{folios[from].first, folios[to].first};
            }
            CaseFaults() << QStringLiteral("no folio range from %1 holds %2 documents").arg(first).arg(documents);
            return std::pair{first, first};
        };
        const auto range = [&](const std::pair<QString, QString>& folioRange, bool series) {
            Filters f = with(period(QDate(y, 1, 1), last),
                             {{"edtQVVVfolioini", QString::number(folioRange.first.toInt())},
                              {"edtQVVVfoliofin", QString::number(folioRange.second.toInt())}});
            if (series)
                f = with(f, {{"chkQVVVallseries", {}}, {"edtQVVVseriefin", QStringLiteral("FC")}});
            return f;
        };
        for (const bool series : {false, true}) {
            const QString of = series ? QStringLiteral(" of its series") : QString();
            add(QStringLiteral("the year, a hundred folios%1").arg(of), Panels::Both, Clerk::HeadOffice,
                range({first, QString::number(first.toInt() + 99)}, series), {1});
            for (const int documents : {col::FewDocuments - 1, col::FewDocuments, col::FewDocuments + 1})
                add(QStringLiteral("the year, a folio range%1 of %2 documents").arg(of).arg(documents), Panels::Both,
                    Clerk::HeadOffice, range(rangeOf(documents), series), {1, 0});
        }
    }
    // The units either side of the documents of an area sorted.
    for (const int documents : {kEdgeDocuments - 1, kEdgeDocuments, kEdgeDocuments + 1}) {
        const Filters unit = {{"chkQVVVallsuc", {}},
                              {"cmbQVVVsuccvefin", QStringLiteral("Oficinas")},
                              {"chkQVVValluo", {}},
                              {"cmbQVVVcveuofin", QStringLiteral("Unidad Sur %1").arg(documents)}};
        const Filters warehouse = with(unit, {{"chkQVVVallalm", {}},
                                              {"cmbQVVValmcvefin", QStringLiteral("ALMACEN SUR %1").arg(documents)}});
        add(QStringLiteral("a unit of %1 documents, the whole year").arg(documents), Panels::Both,
            Clerk::HeadOffice, with(unit, period(QDate(y, 1, 1), last)), {1, 10, 0});
        add(QStringLiteral("a unit of %1 documents, four years").arg(documents), Panels::Both, Clerk::HeadOffice,
            with(unit, fourYears), {1});
        add(QStringLiteral("a warehouse of %1 documents, the whole year").arg(documents), Panels::Both,
            Clerk::HeadOffice, with(warehouse, period(QDate(y, 1, 1), last)), {1});
        add(QStringLiteral("a unit of %1 documents, 3 July to the year's end").arg(documents), Panels::Both,
            Clerk::HeadOffice, with(unit, period(QDate(y, 7, 3), last)), {1});
    }
    for (const bool followUp : {false, true})
        for (const Edge& e : edges) {
            if (followUp && e.panels == Panels::Control)
                continue;
            const QString what = QStringLiteral("collections %1, far end: %2")
                                     .arg(followUp ? QStringLiteral("follow-up") : QStringLiteral("control"), e.name);
            const short branch = e.clerk == Clerk::QuietUnit ? 1 : 0, unit = e.clerk == Clerk::QuietUnit ? 2 : 0;
            // The control's review period (the year's, as it opens) cleared
            // unless the case types one.
            const bool typesReview = std::any_of(e.filters.begin(), e.filters.end(), [](const auto& f) {
                return QLatin1String(f.first) == QLatin1String("edtQVVVfecharevini");
            });
            const Filters filters = followUp || typesReview
                                        ? e.filters
                                        : with({{"edtQVVVfecharevini", {}}, {"edtQVVVfecharevfin", {}}}, e.filters);
            TimeList(
                engine, a, what,
                [&](int* rows) {
                    return followUp ? collectionsPage<revenue::WWSEGUIMIENTOX>(filters, e.paging, rows, branch, unit)
                                    : collectionsPage<revenue::WWPCONTROLCOBRANZAVW>(filters, e.paging, rows, branch,
                                                                                      unit, QStringLiteral("ADMIN"));
                },
                "rows shown", kPanelGoal);
        }
}

} // namespace

void CollectionCases(const char* engine, const Args& a, const QString&)
{
    collectionPanels(engine, a);
    farEnds(engine, a);
    edges(engine, a);
}

} // namespace scale
