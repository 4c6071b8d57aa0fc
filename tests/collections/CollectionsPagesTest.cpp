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

#include <memory>
#include <type_traits>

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
    // A period (the year 2026 unless told) through the panel's fields, every
    // review date, refreshed, and every page brought by scrolling to the end.
    template <class Panel>
    QStringList ListYear(const QString& from = QStringLiteral("01/01/2026"),
                         const QString& to = QStringLiteral("31/12/2026"), Clerk clerk = Clerk::OfTheUnit)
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
        QTest::mouseClick(panel->Button(QStringLiteral("Btn_refres")), Qt::LeftButton);
        Pump();
        firstPage = panel->Model()->rowCount();
        for (int rows = -1; rows != panel->Model()->rowCount();) {
            rows = panel->Model()->rowCount();
            panel->Grid()->setFocus();
            QTest::keyClick(panel->Grid(), Qt::Key_End, Qt::ControlModifier);
            panel->Grid()->scrollToBottom();
            Pump();
        }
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

INSTANTIATE_TEST_SUITE_P(Engines, CollectionsPages, zeptest::BothEngines(), EngineName);

} // namespace
