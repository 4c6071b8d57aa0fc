// What a branch's request is measured against and how it is numbered, on the
// demo's budgets, available cash and requests of branch 7, unit 3: the
// budget left in a month, the week's liquid availability (new and stored
// request), an item's chapter, requesting area and review flag, a request's
// total, and its unique folio, never given twice.
#include "tests/support/TestDb.h"

#include "treasury/expense_requests/DispersionFolios.h"
#include "treasury/expense_requests/PBUSCACAPITULO_MOD.h"
#include "treasury/expense_requests/PBUSCAFOLDIS_MOD.h"
#include "treasury/expense_requests/PBUSCAREASOL_MOD.h"
#include "treasury/expense_requests/PBUSDIS2_MOD.h"
#include "treasury/expense_requests/PBUSDISPLIQDIS_MOD.h"
#include "treasury/expense_requests/PDISPLIQINIDIS_MOD.h"
#include "treasury/expense_requests/PFOLIOUNICODISP_MOD.h"
#include "treasury/expense_requests/PNOMPARCODI1_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QList>
#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;
using qv::Currency;

namespace {

Currency Money(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

class RequestLookups : public zeptest::DbTest {
protected:
    RequestLookups()
        : DbTest({.demo = true,
                  .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s, u"ZEP.V_DISIMPORTESPERIODO"_s,
                                  u"ZEP.CAPDISPONIBLE"_s, u"ZOZIDIZER3.V_EJERCIDO"_s, u"CATALOGOS.V_PARTIDA"_s,
                                  u"CATALOGOS.PARTIDA"_s}}) {}
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UKRAVEN"_s);
    }
    void TearDown() override
    {
        qv::data::SetLockWaitHook({});
        DbTest::TearDown();
    }
    QString Header(const QString& column, int folio, const char* date = "2026-12-14")
    {
        return Peek(u"SELECT %1 FROM ZEP.DISPERSION WHERE SucCve = 7 AND UopCve = 3 AND foldis = %2 AND ayodis = 2026 "
                    "AND fecha_solpago = '%3 00:00:00'"_s.arg(column).arg(folio).arg(QString::fromLatin1(date)));
    }
    void AddRequest(int folio, const char* date, int unique, QList<int> items)
    {
        QStringList sql{
            u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, fecha_pago, "
            "DisponibilidadLiquida, foldis2, movimientoimpreso0, movimientoimpreso1, anio, periodo) VALUES "
            "(7, 3, %1, 2026, '%2 00:00:00', '%2 00:00:00', '0001-01-01 00:00:00', 0, %3, 0, 0, 2026, 50)"_s
                .arg(folio).arg(QString::fromLatin1(date)).arg(unique)};
        for (int item : items)
            sql << u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
                   "importetotal, importedis, tasaiva, foldis3) VALUES (7, 3, %1, 2026, '%2 00:00:00', %3, 100, 100.00, "
                   "100.00, 0, 0)"_s.arg(folio).arg(QString::fromLatin1(date)).arg(item);
        Exec(sql);
    }
};

// The budget left: the month's modified minus its exercised amount, that
// month's columns only; a missing row counts as 0.
TEST_P(RequestLookups, BudgetLeftInTheMonth)
{
    Exec({u"INSERT INTO ZOZIDIZER3.V_EJERCIDO (succve, unicve, area, ayo, partida, marzo) VALUES (7, 3, 700, 2026, 21010001, 450.25)"_s});
    struct Case {
        short month;
        int area, item;
        const char* left;
    } cases[] = {
        {12, 100, 21010001, "15000"},   // 20,000.00 - 5,000.00
        {3, 100, 21010001, "8000"},     // March alone, not January and February as well
        {12, 500, 26010001, "12000"},
        {0, 100, 21010001, "0"},
        {13, 100, 21010001, "0"},
        {12, 100, 99999999, "0"},       // no budget rows
        {3, 700, 21010001, "-450.25"},  // exercised without a modified budget
    };
    for (const Case& c : cases) {
        Currency left = Money("1");
        PBUSDIS2_MOD::Execute(7, 3, 2026, c.month, c.area, c.item, left);
        EXPECT_EQ(left, Money(c.left)) << c.month << " " << c.area << " " << c.item;
    }
}

// The week's liquid availability: the organisation's figure first (even 0);
// for a new request the captured cash when there is no figure; otherwise the
// caller's value stays.
TEST_P(RequestLookups, LiquidAvailabilityOfTheWeek)
{
    Exec({u"INSERT INTO ZEP.V_DISIMPORTESPERIODO (succve, uopcve, periodo, ayodis, totdis) VALUES (7, 3, 52, 2026, 0)"_s});
    struct Case {
        short week;
        const char* forNew;
        const char* forStored;
    } cases[] = {
        {50, "120000", "120000"},   // the organisation's figure
        {52, "0", "0"},             // a figure of 0 wins over the 60,000.00 captured
        {51, "80000", "7"},         // captured cash only
        {40, "7", "7"},             // nothing: the caller's value
    };
    for (const Case& c : cases) {
        Currency forNew = Money("7"), forStored = Money("7");
        PBUSDISPLIQDIS_MOD::Execute(7, 3, c.week, 2026, forNew);
        PDISPLIQINIDIS_MOD::Execute(7, 3, c.week, 2026, forStored);
        EXPECT_EQ(forNew, Money(c.forNew)) << c.week;
        EXPECT_EQ(forStored, Money(c.forStored)) << c.week;
    }
}

TEST_P(RequestLookups, ChapterAreaAndReviewOfAnItem)
{
    // 2000: both items in the view, only the second one's chapter and concept in the year's catalog
    Exec({u"INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITCVE, CONCPTCVE, partusuario, partrevisapres) "
          "VALUES (2000, 21010001, 21000000, 21010000, 0, 1)"_s,
          u"INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITCVE, CONCPTCVE, partusuario, partrevisapres) "
          "VALUES (2000, 26010001, 26000000, 2601, 500, 1)"_s,
          u"INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, CAPITCVE, CONCPTCVE) VALUES (2000, 26010099, 26000000, 2601)"_s});
    struct Case {
        short year;
        int item;
        int chapter, area, found;
        short review;
    } cases[] = {
        {2026, 26010001, 26000000, 500, 26010001, 1},
        {2026, 21010001, 21000000, 0, 21010001, 1},
        {2026, 31010001, 31000000, 0, 31010001, 0},
        {2026, 99999999, -1, -1, 0, 0},      // unknown: chapter and area as passed
        {1998, 21010001, -1, -1, 0, 0},      // before 1999 nothing is read
        {2000, 21010001, -1, -1, 0, 0},      // 2000 also needs the year's item catalog
        {2000, 26010001, -1, -1, 26010001, 1},
    };
    for (const Case& c : cases) {
        int chapter = -1, area = -1, found = -5;
        short review = -5;
        if (c.year >= 2001) {
            PBUSCACAPITULO_MOD::Execute(c.year, c.item, chapter);
            PBUSCAREASOL_MOD::Execute(c.year, c.item, area);
            EXPECT_EQ(chapter, c.chapter) << c.item;
            EXPECT_EQ(area, c.area) << c.item;
        }
        PNOMPARCODI1_MOD::Execute(c.item, c.year, found, review);
        EXPECT_EQ(found, c.found) << c.year << " " << c.item;
        EXPECT_EQ(review, c.review) << c.year << " " << c.item;
    }
}

TEST_P(RequestLookups, TotalOfARequestByItsFolio)
{
    AddRequest(8, "2026-12-15", 0, {});
    struct Case {
        int folio;
        const char* total;
    } cases[] = {{1, "13920"}, {8, "3.5"}, {9, "3.5"}};   // lines of 11,600.00 and 2,320.00; no lines; no request
    for (const Case& c : cases) {
        Currency total = Money("3.5");
        PBUSCAFOLDIS_MOD::Execute(7, 3, c.folio, 2026, total);
        EXPECT_EQ(total, Money(c.total)) << c.folio;
    }
}

// Both headers of a folio without a unique folio get the same next one (the
// highest the demo gave plus one), and so do their lines; a request that has
// one keeps it, its lines untouched.
TEST_P(RequestLookups, UniqueFolioOncePerRequest)
{
    const QString next = QString::number(Peek(u"SELECT MAX(foliounicodis2) FROM ZEP.V_FOLIOSDIS"_s).toInt() + 1);
    AddRequest(5, "2026-12-15", 0, {21010001, 26010001});
    AddRequest(5, "2026-12-16", 0, {21010001});
    ASSERT_EQ(PFOLIOUNICODISP_MOD::Execute(7, 3, 5, 2026), 0);
    EXPECT_EQ(Header(u"foldis2"_s, 5, "2026-12-15"), next);
    EXPECT_EQ(Header(u"foldis2"_s, 5, "2026-12-16"), next);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.DISPERSION1 WHERE foldis = 5 AND foldis3 = "_s + next), "3");

    Exec({u"UPDATE ZEP.DISPERSION1 SET foldis3 = 0 WHERE foldis = 1"_s});
    ASSERT_EQ(PFOLIOUNICODISP_MOD::Execute(7, 3, 1, 2026), 0);
    EXPECT_EQ(Header(u"foldis2"_s, 1), "1");
    EXPECT_EQ(Peek(u"SELECT MAX(foldis3) FROM ZEP.DISPERSION1 WHERE foldis = 1"_s), "0");
    EXPECT_EQ(Peek(u"SELECT MAX(foliounicodis2) FROM ZEP.V_FOLIOSDIS"_s), next);
}

// Inside the request's unit of work the number is written but not kept
// until the unit commits; a unit rolled back leaves no number behind.
TEST_P(RequestLookups, UniqueFolioBelongsToTheRequestsUnitOfWork)
{
    const QString next = QString::number(Peek(u"SELECT MAX(foliounicodis2) FROM ZEP.V_FOLIOSDIS"_s).toInt() + 1);
    AddRequest(5, "2026-12-15", 0, {21010001});
    {
        qv::data::UnitOfWork uow;
        ASSERT_EQ(PFOLIOUNICODISP_MOD::Execute(7, 3, 5, 2026), 0);
        EXPECT_EQ(Header(u"foldis2"_s, 5, "2026-12-15"), "0");   // not committed by the procedure
        uow.Rollback();
    }
    EXPECT_EQ(Header(u"foldis2"_s, 5, "2026-12-15"), "0");
    {
        qv::data::UnitOfWork uow;
        ASSERT_EQ(PFOLIOUNICODISP_MOD::Execute(7, 3, 5, 2026), 0);
        ASSERT_EQ(uow.Commit(), 0);
    }
    EXPECT_EQ(Header(u"foldis2"_s, 5, "2026-12-15"), next);
}

// A new request's folio comes from the same series, the highest given plus
// one, and is written by the request's own insert in the same step.
TEST_P(RequestLookups, NewRequestFolioFollowsEveryNumberGiven)
{
    qv::data::Cursor& insert = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"QT9201"_s, u"TEST"_s,
        u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, foldis2) "
        "VALUES (45, 1, ?, 2026, '2026-12-21 00:00:00', 0)"_s);
    const auto write = [&](int folio) { return insert.SetLong(1, folio).Execute(); };
    int folio = 0;
    const int highest = Peek(u"SELECT MAX(foliounicodis2) FROM ZEP.V_FOLIOSDIS"_s).toInt();   // the demo's requests
    ASSERT_EQ(treasury::NewRequestFolio(write, &folio), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(folio, highest + 1);
    // a number given above every other (the demo's requests of the day's
    // year among them)
    Exec({QStringLiteral("UPDATE ZEP.DISPERSION SET foldis2 = %1 WHERE SucCve = 7 AND foldis = 2").arg(highest + 19)});
    ASSERT_EQ(treasury::NewRequestFolio(write, &folio), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(folio, highest + 20);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.DISPERSION WHERE SucCve = 45 AND foldis2 = 0"_s), "2");
}

INSTANTIATE_TEST_SUITE_P(Engines, RequestLookups, zeptest::BothEngines(), zeptest::EngineName);

// Two clerks numbering at once: while the other clerk holds the series and
// has written the next number uncommitted, ours waits and, given up, writes nothing;
// once the other commits, ours takes the next number.
class RequestFoliosAtOnce : public RequestLookups {};

TEST_P(RequestFoliosAtOnce, TwoClerksGetDistinctFolios)
{
    // the other clerk's takes the next unique folio; ours the one after
    const int theirs = Peek(u"SELECT MAX(foliounicodis2) FROM ZEP.V_FOLIOSDIS"_s).toInt() + 1;
    AddRequest(5, "2026-12-15", 0, {21010001});
    auto other = HoldSeries(u"ZEP.V_FOLIOSDIS"_s);
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, foldis2) "
                          "VALUES (45, 1, 1, 2026, '2026-12-14 00:00:00', %1)"_s.arg(theirs)), 0);
    int asked = 0;
    qv::data::SetLockWaitHook([&](int, const QString&) { return ++asked < 2; });
    EXPECT_EQ(PFOLIOUNICODISP_MOD::Execute(7, 3, 5, 2026), 103);
    qv::data::RollbackAll();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Header(u"foldis2"_s, 5, "2026-12-15"), "0");

    ASSERT_EQ(other->commit(), 0);
    ASSERT_EQ(PFOLIOUNICODISP_MOD::Execute(7, 3, 5, 2026), 0);
    EXPECT_EQ(Header(u"foldis2"_s, 5, "2026-12-15"), QString::number(theirs + 1));
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.DISPERSION WHERE foldis2 = %1"_s.arg(theirs)), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, RequestFoliosAtOnce, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
