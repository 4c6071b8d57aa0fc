// The collections panel's pages over a year: the keys of a page are taken in
// the list's order first and the page's rows read by them, so own documents
// and the commercial system's copies of one series interleave across page
// boundaries without a row lost, repeated or given another's amounts, and the
// year keeps its first and last days. Each case both ways the list reads its
// own documents: as the unit's clerk (a unit of few documents, read by its
// key) and as the head office (every branch: each year walked in the list's
// order, or its days one by one).
#include "CollectionsDb.h"

#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "security/SecurityProgram.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <QDate>

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

using namespace collectionstest;
using revenue::WWPCONTROLCOBRANZAVW;

namespace {

// Whose work area the panel opens for: the fixture unit's clerk (branch 1,
// unit 2), or the head office's (every branch).
enum class Clerk { OfTheUnit, HeadOffice };

class CollectionsPages : public CollectionsDbTest {
protected:
    // An own document of a series, a folio written at its eight places and a date.
    static Own own(const char* series, int folio, const char* date)
    {
        return {.series = QString::fromLatin1(series),
                .folio = QStringLiteral("%1").arg(folio, 8, 10, QLatin1Char('0')),
                .date = QString::fromLatin1(date)};
    }

    void SetUp() override
    {
        CollectionsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        qv::security::Session::Start(QStringLiteral("COBRANZA1"));
    }
    void TearDown() override
    {
        if (panel && panel->isOpen())
            panel->Unload();
        panel.reset();
        qv::security::Session::End();
        CollectionsDbTest::TearDown();
    }
    void Type(const char* name, const QString& text)
    {
        auto* e = panel->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        e->setFocus();
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
    }
    // A period through the panel's fields (and an RFC, in the follow-up),
    // every review date, refreshed: the first page.
    template <class Panel>
    void Open(const QString& from, const QString& to, Clerk clerk, const QString& rfc = {})
    {
        auto* p = new Panel;
        panel.reset(p);
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = clerk == Clerk::OfTheUnit ? 1 : 0, unit = clerk == Clerk::OfTheUnit ? 2 : 0;
        if constexpr (std::is_same_v<Panel, revenue::WWSEGUIMIENTOX>) {
            p->QVObjDsp(branch, unit);
        } else {
            QString account = QStringLiteral("COBRANZA1");
            p->QVObjDsp(branch, unit, account);
        }
        Pump();
        Type("edtQVVVfechainicio", from);
        Type("edtQVVVfechafin", to);
        Type("edtQVVVfecharevini", QString());
        Type("edtQVVVfecharevfin", QString());
        if (!rfc.isEmpty())
            Type("edtQVVRfc", rfc);
        QTest::mouseClick(panel->Button(QStringLiteral("Btn_refres")), Qt::LeftButton);
        Pump();
        firstPage = panel->Model()->rowCount();
    }
    // Every page brought by the grid's keys and scrolling to its end.
    void ScrollToEnd()
    {
        for (int rows = -1; rows != panel->Model()->rowCount();) {
            rows = panel->Model()->rowCount();
            panel->Grid()->setFocus();
            QTest::keyClick(panel->Grid(), Qt::Key_End, Qt::ControlModifier);
            panel->Grid()->scrollToBottom();
            Pump();
        }
    }
    // The rows of the grid of the given series (the fixture's: the shared
    // rows have others), by their place in the list's order.
    QStringList Keys(const QStringList& series) const
    {
        QStringList out;
        const auto cell = [&](int r, int c) { return panel->Model()->cellText(r, c).trimmed(); };
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            if (series.contains(cell(r, WWPCONTROLCOBRANZAVW::ColSerie)))
                out << QStringLiteral("%1 %2-%3 %4/%5/%6 %7 %8")
                           .arg(cell(r, WWPCONTROLCOBRANZAVW::ColSisnom), cell(r, WWPCONTROLCOBRANZAVW::ColSerie),
                                cell(r, WWPCONTROLCOBRANZAVW::ColFolio), cell(r, 2), cell(r, 4), cell(r, 6),
                                cell(r, 8), cell(r, WWPCONTROLCOBRANZAVW::ColTipdocText));
        return out;
    }
    // A period (the year 2026 unless told) through the panel's fields, every
    // review date, refreshed, and every page brought by scrolling to the end.
    template <class Panel>
    QStringList ListYear(const QString& from = QStringLiteral("01/01/2026"),
                         const QString& to = QStringLiteral("31/12/2026"), Clerk clerk = Clerk::OfTheUnit)
    {
        Open<Panel>(from, to, clerk);
        ScrollToEnd();
        QStringList out;
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            // The fixture's own unit and series (the shared rows have others).
            if (const QString s = panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColSerie);
                (s == u"A" || s == u"K") && panel->Model()->cellText(r, 4).trimmed() == u"2")
                    out << panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColSisnom).trimmed() + u' ' + s + u'-'
                           + panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColFolio) + u' '
                           + panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColTotal);
        return out;
    }
    std::unique_ptr<WWPCONTROLCOBRANZAVW> panel;
    int firstPage = 0;

    // Both panels list the period from `from` to `to` as `wanted`, over more
    // than their first page, for the unit's clerk and for the head office.
    void ExpectBothList(const QString& from, const QString& to, const QStringList& wanted)
    {
        for (const Clerk clerk : {Clerk::OfTheUnit, Clerk::HeadOffice})
            for (const bool followUp : {false, true}) {
                SCOPED_TRACE(followUp ? "follow-up" : "control");
                SCOPED_TRACE(clerk == Clerk::OfTheUnit ? "the unit's clerk" : "the head office");
                const QStringList listed = followUp ? ListYear<revenue::WWSEGUIMIENTOX>(from, to, clerk)
                                                    : ListYear<WWPCONTROLCOBRANZAVW>(from, to, clerk);
                EXPECT_GE(firstPage, 100);
                EXPECT_EQ(listed, wanted);
                panel->Unload();
            }
    }
};

TEST_P(CollectionsPages, OwnDocumentsAndCopiesInterleaveAcrossPages)
{
    QStringList expected;
    // Series K: folios 1 to 240, own documents on the even ones (116.00),
    // copies on the odd ones and on every tenth (1160.00, listed before the
    // own document of the same folio).
    for (int f = 1; f <= 240; ++f) {
        const QString folio = QStringLiteral("%1").arg(f, 8, 10, QLatin1Char('0'));
        if (f % 2 == 1 || f % 10 == 0) {
            AddCopy(f);
            expected << QStringLiteral("KELD K-%1 1,160.00").arg(folio);
        }
        if (f % 2 == 0) {
            AddOwn({.series = QStringLiteral("K"), .folio = folio});
            expected << QStringLiteral("ZEP K-%1 116.00").arg(folio);
        }
    }
    // The year's first and last moments are in it; the days either side not.
    AddOwn({.series = QStringLiteral("A"), .folio = QStringLiteral("00000001"), .date = QStringLiteral("2026-01-01")});
    AddOwn({.series = QStringLiteral("A"), .folio = QStringLiteral("00000002"),
            .date = QStringLiteral("2026-12-31")});
    AddOwn({.series = QStringLiteral("A"), .folio = QStringLiteral("00000003"),
            .date = QStringLiteral("2025-12-31")});
    AddOwn({.series = QStringLiteral("A"), .folio = QStringLiteral("00000004"), .date = QStringLiteral("2027-01-01")});
    expected.prepend(QStringLiteral("ZEP A-00000002 116.00"));
    expected.prepend(QStringLiteral("ZEP A-00000001 116.00"));

    ExpectBothList(QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"), expected);
}

// A period across a year's end: each year's documents are read by their
// year, and the page still shows both years in the one order of series and
// folio, with the copies, the period's first and last days, and documents
// whose date was moved into or out of it.
TEST_P(CollectionsPages, APeriodAcrossYearsListsBothYearsInOneOrder)
{
    QStringList expected;
    AddOwn(own("A", 1, "2026-01-01"));
    AddOwn(own("A", 2, "2025-12-01"));
    AddOwn(own("A", 3, "2025-11-30"));
    AddOwn(own("A", 4, "2026-12-01"));
    AddOwn(own("A", 5, "2026-11-30"));
    // Moved into the period, and out of it.
    AddOwn(own("A", 6, "2024-06-01"));
    AddOwn(own("A", 7, "2026-05-05"));
    Exec({QStringLiteral("UPDATE ZEP.FACT SET fecfact = '2026-05-05 00:00:00' WHERE emfc = 1 AND scfc = 2 "
                         "AND numser = 'A' AND numfact = '00000006'"),
          QStringLiteral("UPDATE ZEP.FACT SET fecfact = '2027-02-02 00:00:00' WHERE emfc = 1 AND scfc = 2 "
                         "AND numser = 'A' AND numfact = '00000007'")});
    EXPECT_EQ(OwnColumn(QStringLiteral("A"), QStringLiteral("00000006"), QStringLiteral("AnioFact")).toInt(), 2026);
    EXPECT_EQ(OwnColumn(QStringLiteral("A"), QStringLiteral("00000007"), QStringLiteral("AnioFact")).toInt(), 2027);
    for (const int f : {1, 2, 5, 6})
        expected << QStringLiteral("ZEP A-%1 116.00").arg(f, 8, 10, QLatin1Char('0'));
    // Series K: the odd folios of December 2025, the even ones of 2026, a
    // copy (of November 2026) on every fifth.
    for (int f = 1; f <= 150; ++f) {
        const QString folio = QStringLiteral("%1").arg(f, 8, 10, QLatin1Char('0'));
        if (f % 5 == 0) {
            AddCopy(f);
            expected << QStringLiteral("KELD K-%1 1,160.00").arg(folio);
        }
        AddOwn(own("K", f, f % 2 ? "2025-12-05" : "2026-02-10"));
        expected << QStringLiteral("ZEP K-%1 116.00").arg(folio);
    }

    ExpectBothList(QStringLiteral("01/12/2025"), QStringLiteral("30/11/2026"), expected);
}

// The last months of a year (read by their dates, not through the whole
// year's folios): the first and last days, not the days either side, and the
// documents in the one order across pages, with the copies, although the
// series' lower folios are of the months before.
TEST_P(CollectionsPages, TheLastMonthsOfAYearKeepTheirDaysAndTheListsOrder)
{
    QStringList expected;
    AddOwn(own("A", 1, "2026-10-31"));
    AddOwn(own("A", 2, "2026-11-01"));
    AddOwn(own("A", 3, "2026-12-31"));
    AddOwn(own("A", 4, "2027-01-01"));
    expected << QStringLiteral("ZEP A-00000002 116.00") << QStringLiteral("ZEP A-00000003 116.00");
    // Series K: folios 1 to 60 of March, 61 to 210 of December, a copy (of
    // November 2026) on every fifth.
    for (int f = 1; f <= 210; ++f) {
        const QString folio = QStringLiteral("%1").arg(f, 8, 10, QLatin1Char('0'));
        if (f % 5 == 0) {
            AddCopy(f);
            expected << QStringLiteral("KELD K-%1 1,160.00").arg(folio);
        }
        AddOwn(own("K", f, f <= 60 ? "2026-03-10" : "2026-12-15"));
        if (f > 60)
            expected << QStringLiteral("ZEP K-%1 116.00").arg(folio);
    }

    ExpectBothList(QStringLiteral("01/11/2026"), QStringLiteral("31/12/2026"), expected);
}

// A period whose first day holds more documents than a page: the documents
// of its later days that come before them in the list's order (a lower
// series, lower folios, the first day's own documents with a time, a copy)
// are still on the first page, in the one order, and the rest follow.
TEST_P(CollectionsPages, AFirstDayOfMoreThanAPageLeavesNoEarlierDocumentOut)
{
    QStringList expected;
    AddOwn(own("A", 7, "2026-12-31"));
    expected << QStringLiteral("ZEP A-00000007 116.00");
    for (int f = 1; f <= 5; ++f) {
        AddOwn(own("K", f, "2026-12-15"));
        expected << QStringLiteral("ZEP K-%1 116.00").arg(f, 8, 10, QLatin1Char('0'));
    }
    AddOwn(own("K", 50, "2026-11-01"));
    Exec({QStringLiteral("UPDATE ZEP.FACT SET fecfact = '2026-11-01 10:30:00' WHERE emfc = 1 AND scfc = 2 "
                         "AND numser = 'K' AND numfact = '00000050'")});
    expected << QStringLiteral("ZEP K-00000050 116.00");
    AddCopy(60);
    expected << QStringLiteral("KELD K-00000060 1,160.00");
    for (int f = 101; f <= 250; ++f) {
        AddOwn(own("K", f, "2026-11-01"));
        expected << QStringLiteral("ZEP K-%1 116.00").arg(f, 8, 10, QLatin1Char('0'));
    }
    AddOwn(own("K", 300, "2026-11-20"));
    expected << QStringLiteral("ZEP K-00000300 116.00");
    // The day before the period is not in it.
    AddOwn(own("K", 8, "2026-10-31"));
    const QString from = QStringLiteral("01/11/2026"), to = QStringLiteral("31/12/2026");
    ExpectBothList(from, to, expected);
    // Without the earlier documents (the unit's shared ones too) the first
    // page ends on the first day's hundredth document, and the next page
    // goes on from the one after it.
    Exec({QStringLiteral("DELETE FROM ZEP.FACT WHERE emfc = 1 AND scfc = 2 AND (numser <> 'K' OR numfact < '00000100')"),
          QStringLiteral("DELETE FROM ZEP.FACTURACIONKELD WHERE SucCve = 1 AND UopCve = 2 "
                         "AND (numseriesc <> 'K' OR numfactsc < 100)")});
    ExpectBothList(from, to, expected.mid(8));
}

// The period's days are walked from its first one: two days in a row of more
// documents than a page each, at the period's start, are both listed whole
// and in the one order (a walk that started on the second day would leave
// the first day's documents, of lower folios, out of the first page).
TEST_P(CollectionsPages, TwoFirstDaysOfMoreThanAPageEachAreBothListed)
{
    QStringList expected;
    for (int f = 1; f <= 300; ++f) {
        AddOwn(own("K", f, f <= 150 ? "2026-11-01" : "2026-11-02"));
        expected << QStringLiteral("ZEP K-%1 116.00").arg(f, 8, 10, QLatin1Char('0'));
    }
    AddOwn(own("K", 301, "2026-12-20"));
    expected << QStringLiteral("ZEP K-00000301 116.00");
    ExpectBothList(QStringLiteral("01/11/2026"), QStringLiteral("31/12/2026"), expected);
}

// One row of the list by its place in the list's order: the system, series,
// folio, branch, unit, warehouse, client type and document type.
struct Keyed {
    int system = 2;
    QString series, folio;
    int branch = 1, unit = 2, warehouse = 2, tipcte = 3, tipdoc = 1;
    QString date;   // "yyyy-mm-dd", or with a time
    QString rfc = QStringLiteral("RFC010101AA1");

    auto order() const { return std::tie(series, folio, system, branch, unit, warehouse, tipcte, tipdoc); }
    QString text() const
    {
        const QString type = tipdoc == 1 ? QStringLiteral("Factura")
                             : tipdoc == 3 ? QStringLiteral("Nota de Crédito")
                                           : QStringLiteral("Nota de Cargo");
        return QStringLiteral("%1 %2-%3 %4/%5/%6 %7 %8")
            .arg(system == 2 ? QStringLiteral("ZEP") : QStringLiteral("KELD"), series, folio)
            .arg(branch)
            .arg(unit)
            .arg(warehouse)
            .arg(tipcte)
            .arg(type);
    }
};

QString Folio(int f) { return QStringLiteral("%1").arg(f, 8, 10, QLatin1Char('0')); }

Keyed OwnRow(const char* series, int folio, const char* date)
{
    return {.series = QString::fromLatin1(series), .folio = Folio(folio), .date = QString::fromLatin1(date)};
}
Keyed CopyRow(const char* series, int folio, const char* date)
{
    return {.system = 1, .series = QString::fromLatin1(series), .folio = Folio(folio), .tipcte = 0,
            .date = QString::fromLatin1(date)};
}

// Rows around the pages' edges: the period typed (and an RFC: the follow-up
// alone has it), the rows, and whether the first page's edge falls between
// two rows of one series and folio in each clerk's list (the test's rows are
// the only ones).
struct EdgeCase {
    const char* name;
    QString from, to, rfc;
    std::vector<Keyed> rows;
    bool edgeInATie = false;
};

std::vector<EdgeCase> EdgeCases()
{
    std::vector<EdgeCase> cases;
    {
        // Copies and own documents of one series and folio (the copy
        // first): an edge between the two of a folio, one between an own
        // document and the next folio's copy.
        EdgeCase c{"one series and folio in both systems", QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"),
                   {}, {}, true};
        c.rows.push_back(OwnRow("S", 1, "2026-03-01"));
        for (int f = 1; f <= 130; ++f) {
            c.rows.push_back(CopyRow("T", f, "2026-11-21"));
            c.rows.push_back(OwnRow("T", f, "2026-06-01"));
            if (f == 75) {
                c.rows.push_back(OwnRow("T", f, "2026-06-01"));
                c.rows.back().warehouse = 3;
            }
        }
        cases.push_back(c);
    }
    {
        // One series and folio in several branches, units and warehouses,
        // and of several client and document types (three of the fixture's
        // unit, seven in all): the edges fall inside a folio's group for
        // the unit's clerk and for the head office.
        EdgeCase c{"one series and folio in several areas and types", QStringLiteral("01/01/2026"),
                   QStringLiteral("31/12/2026"), {}, {}, true};
        for (int f = 1; f <= 70; ++f)
            for (const auto& [branch, unit, warehouse, tipcte, tipdoc] :
                 std::vector<std::array<int, 5>>{{1, 2, 2, 3, 1}, {1, 2, 3, 1, 1}, {1, 2, 5, 3, 4}, {1, 3, 2, 3, 1},
                                                 {1, 3, 3, 2, 3}, {2, 2, 2, 3, 1}, {3, 1, 1, 3, 1}}) {
                Keyed k = OwnRow("T", f, "2026-05-05");
                k.branch = branch;
                k.unit = unit;
                k.warehouse = warehouse;
                k.tipcte = tipcte;
                k.tipdoc = tipdoc;
                c.rows.push_back(k);
            }
        cases.push_back(c);
    }
    {
        // The last two months (the head office walks them day by day): 150
        // documents a day over three days (one with a time), a later series
        // on the first and the last of them, and copies: a page after the
        // first ends on a later day than it starts, and the next series
        // starts again on the first day.
        EdgeCase c{"a day-by-day walk across days", QStringLiteral("01/11/2026"), QStringLiteral("31/12/2026")};
        for (int f = 1; f <= 450; ++f)
            c.rows.push_back(OwnRow("T", f, f <= 150 ? "2026-11-02" : f <= 300 ? "2026-11-03" : "2026-12-30"));
        c.rows[274].date = QStringLiteral("2026-11-03 10:30:00");
        for (int f = 1; f <= 80; ++f)
            c.rows.push_back(OwnRow("U", f, f <= 40 ? "2026-11-02" : "2026-12-30"));
        for (int f = 7; f <= 300; f += 7)
            c.rows.push_back(CopyRow("T", f, "2026-11-21"));
        // Either side of the period.
        c.rows.push_back(OwnRow("T", 500, "2027-01-01"));
        c.rows.push_back(OwnRow("S", 1, "2026-10-31"));
        cases.push_back(c);
    }
    {
        // A period over a year's end (its first year's month walked day by
        // day, the second year's months in the year's order), the two years'
        // folios interleaved, with copies.
        EdgeCase c{"a period over a year's end", QStringLiteral("01/12/2025"), QStringLiteral("30/11/2026")};
        for (int f = 1; f <= 260; ++f)
            c.rows.push_back(OwnRow("T", f, f % 2 ? (f % 3 ? "2025-12-05" : "2025-12-01") : "2026-02-10"));
        for (int f = 5; f <= 260; f += 5)
            c.rows.push_back(CopyRow("T", f, "2026-11-21"));
        c.rows.push_back(OwnRow("T", 300, "2026-12-01"));
        c.rows.push_back(OwnRow("T", 301, "2025-11-30"));
        cases.push_back(c);
    }
    {
        // One client's documents (read by its RFC and their dates) among
        // another's of the same series, some of one folio in two units.
        EdgeCase c{"one client's documents", QStringLiteral("01/11/2026"), QStringLiteral("31/12/2026"),
                   QStringLiteral("CTE010101AA1")};
        for (int f = 1; f <= 330; ++f) {
            c.rows.push_back(OwnRow("T", f, f <= 130 ? "2026-11-02" : "2026-12-01"));
            if (f % 3)
                c.rows.back().rfc = QStringLiteral("CTE010101AA1");
            if (f % 4 == 0) {
                c.rows.push_back(c.rows.back());
                c.rows.back().unit = 3;
            }
        }
        cases.push_back(c);
    }
    return cases;
}

// Every row of a period is listed once, in the list's order, across the
// pages' edges, wherever an edge falls: between a copy and the own document
// of its series and folio, inside the documents of one series and folio in
// several branches, units, warehouses, client and document types, on a day
// of a walk day by day, in a period over a year's end, among a client's
// documents; for the unit's clerk and the head office, in both panels.
TEST_P(CollectionsPages, EveryRowIsListedOnceInTheListsOrderAcrossThePagesEdges)
{
    const QStringList series = {QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("U")};
    // The test's rows alone.
    Exec({QStringLiteral("DELETE FROM ZEP.FACT1"), QStringLiteral("DELETE FROM ZEP.FACT"),
          QStringLiteral("DELETE FROM ZEP.FACTURACIONKELD")});
    for (const EdgeCase& c : EdgeCases()) {
        SCOPED_TRACE(c.name);
        for (const Keyed& k : c.rows) {
            if (k.system == 1) {
                AddCopyOf(k.folio.toInt(), k.series, short(k.unit), short(k.warehouse), k.date);
                continue;
            }
            AddOwn({.series = k.series, .folio = k.folio, .tipdoc = short(k.tipdoc), .branch = short(k.branch),
                    .unit = short(k.unit), .warehouse = short(k.warehouse), .tipcte = short(k.tipcte), .date = k.date,
                    .rfc = k.rfc});
        }
        for (const Clerk clerk : {Clerk::OfTheUnit, Clerk::HeadOffice})
            for (const bool followUp : {false, true}) {
                if (!c.rfc.isEmpty() && !followUp)
                    continue;
                SCOPED_TRACE(followUp ? "follow-up" : "control");
                SCOPED_TRACE(clerk == Clerk::OfTheUnit ? "the unit's clerk" : "the head office");
                // What the clerk's list holds of the rows, in the list's order.
                std::vector<Keyed> wanted;
                const QDate from = QDate::fromString(c.from, QStringLiteral("dd/MM/yyyy")),
                            to = QDate::fromString(c.to, QStringLiteral("dd/MM/yyyy"));
                for (const Keyed& k : c.rows) {
                    const QDate day = QDate::fromString(k.date.left(10), Qt::ISODate);
                    const QString rfc = k.system == 1 ? QStringLiteral("KEL010101AA1") : k.rfc;
                    if (day >= from && day <= to && (c.rfc.isEmpty() || rfc == c.rfc)
                        && (clerk == Clerk::HeadOffice || (k.branch == 1 && k.unit == 2)))
                        wanted.push_back(k);
                }
                std::sort(wanted.begin(), wanted.end(), [](const Keyed& a, const Keyed& b) { return a.order() < b.order(); });
                QStringList expected;
                for (const Keyed& k : wanted)
                    expected << k.text();
                ASSERT_GT(expected.size(), 200);
                if (c.edgeInATie)
                    ASSERT_EQ(wanted[99].series + wanted[99].folio, wanted[100].series + wanted[100].folio);
                if (followUp)
                    Open<revenue::WWSEGUIMIENTOX>(c.from, c.to, clerk, c.rfc);
                else
                    Open<WWPCONTROLCOBRANZAVW>(c.from, c.to, clerk);
                ASSERT_EQ(firstPage, 100);
                ScrollToEnd();
                EXPECT_EQ(Keys(series), expected);
                panel->Unload();
            }
        Exec({QStringLiteral("DELETE FROM ZEP.FACT1 WHERE numser IN ('S', 'T', 'U')"),
              QStringLiteral("DELETE FROM ZEP.FACT WHERE numser IN ('S', 'T', 'U')"),
              QStringLiteral("DELETE FROM ZEP.FACTURACIONKELD WHERE numseriesc IN ('S', 'T', 'U')")});
    }
}

// A page is read after the last row the grid shows: a row that comes into
// the list or leaves it before a later page is read moves no other row
// across the edge (none is left out, none shown twice). Another program
// collects a document of the first page, or issues one of a lower folio,
// while the clerk looks at it; then the clerk goes on to the list's end with
// Ctrl+End (a page at each press), or marks every row ("Marcar Todas": the
// rest of the list in one reading).
TEST_P(CollectionsPages, ARowThatComesOrGoesMeanwhileMovesNoOtherAcrossTheEdge)
{
    const struct {
        const char* name;
        QString change;
    } changes[] = {
        {"a document of the first page collected",
         QStringLiteral("UPDATE ZEP.FACT SET fechapago = '2026-12-30 00:00:00', statuspago = 1 "
                        "WHERE numser = 'T' AND numfact = '00000010'")},
        {"a document of a lower folio issued",
         QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, "
                        "rfcfact, fecfact, fechapago, formapago, bancopago, cuentapago, numcheqpago, statuspago, "
                        "cancelfac, fecrevision, cvecanxx, DesctoFact, retban, factreten) VALUES (1, 2, 2, 'T', "
                        "'00000000', 3, 1, 77, 'CLIENTE DE PRUEBA', 'RFC010101AA1', '2026-11-20 00:00:00', "
                        "'0001-01-01 00:00:00', 0, 0, ' ', 0, 0, ' ', '0001-01-01 00:00:00', 12, 0, 0, 0)")},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        for (const Clerk clerk : {Clerk::OfTheUnit, Clerk::HeadOffice}) {
            SCOPED_TRACE(clerk == Clerk::OfTheUnit ? "the unit's clerk" : "the head office");
            QStringList expected;
            for (int f = 1; f <= 250; ++f) {
                AddOwn(own("T", f, f <= 120 ? "2026-11-20" : "2026-12-02"));
                expected << Keyed{.series = QStringLiteral("T"), .folio = Folio(f)}.text();
            }
            for (const QString& from : {QStringLiteral("01/01/2026"), QStringLiteral("01/11/2026")}) {
                for (const bool markAll : {false, true}) {
                    SCOPED_TRACE(from.toStdString());
                    SCOPED_TRACE(markAll ? "Marcar Todas" : "Ctrl+End");
                    Open<WWPCONTROLCOBRANZAVW>(from, QStringLiteral("31/12/2026"), clerk);
                    ASSERT_EQ(firstPage, 100);
                    Exec({change.change});
                    if (markAll) {
                        QTest::mouseClick(panel->Button(QStringLiteral("Btnmarcar")), Qt::LeftButton);
                        Pump();
                    } else {
                        panel->Grid()->setFocus();
                        for (int rows = -1; rows != panel->Model()->rowCount();) {
                            rows = panel->Model()->rowCount();
                            QTest::keyClick(panel->Grid(), Qt::Key_End, Qt::ControlModifier);
                            Pump();
                        }
                    }
                    EXPECT_EQ(Keys({QStringLiteral("T")}), expected);
                    panel->Unload();
                    Exec({QStringLiteral("DELETE FROM ZEP.FACT WHERE numser = 'T' AND numfact = '00000000'"),
                          QStringLiteral("UPDATE ZEP.FACT SET fechapago = '0001-01-01 00:00:00', statuspago = 0 "
                                         "WHERE numser = 'T'")});
                }
            }
            Exec({QStringLiteral("DELETE FROM ZEP.FACT1 WHERE numser = 'T'"),
                  QStringLiteral("DELETE FROM ZEP.FACT WHERE numser = 'T'")});
        }
    }
}

// A period of years that held no document when the list was read: a
// document that comes into one of them before a later page is read is on
// that page, in the list's order, for the unit's clerk and the head office;
// so is one of the period's first day and one of its last, in years without
// documents too.
TEST_P(CollectionsPages, ADocumentOfAYearWithoutDocumentsIsListedOnTheNextPage)
{
    for (const Clerk clerk : {Clerk::OfTheUnit, Clerk::HeadOffice}) {
        SCOPED_TRACE(clerk == Clerk::OfTheUnit ? "the unit's clerk" : "the head office");
        QStringList expected;
        for (int f = 1; f <= 150; ++f) {
            AddOwn(own("T", f, "2026-11-20"));
            expected << Keyed{.series = QStringLiteral("T"), .folio = Folio(f)}.text();
        }
        const struct {
            int folio;
            const char* day;
        } coming[] = {{299, "2010-01-01"}, {300, "2012-05-05"}, {301, "2032-01-15"}};
        for (const auto& c : coming)
            expected << Keyed{.series = QStringLiteral("T"), .folio = Folio(c.folio)}.text();
        Open<WWPCONTROLCOBRANZAVW>(QStringLiteral("01/01/2010"), QStringLiteral("15/01/2032"), clerk);
        ASSERT_EQ(firstPage, 100);
        for (const auto& c : coming)
            AddOwn(own("T", c.folio, c.day));
        EXPECT_EQ(OwnColumn(QStringLiteral("T"), Folio(300), QStringLiteral("AnioFact")).toInt(), 2012);
        ScrollToEnd();
        EXPECT_EQ(Keys({QStringLiteral("T")}), expected);
        panel->Unload();
        Exec({QStringLiteral("DELETE FROM ZEP.FACT1 WHERE numser = 'T'"),
              QStringLiteral("DELETE FROM ZEP.FACT WHERE numser = 'T'")});
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CollectionsPages, zeptest::BothEngines(), EngineName);

} // namespace
