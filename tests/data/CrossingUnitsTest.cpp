// Two programs whose units of work wait on each other, on the server: the
// server's own detector finds the circle at its deadlock_timeout (the site's
// setting: a tenth of a second, and the server's own second, which no wait
// of the receivables trigger cuts short), one unit is given up and its clerk
// told that another program's work waited for his, the other goes on, and
// neither program ends. And two programs deleting
// lines of two documents in opposite orders never close such a circle: the
// receivables trigger takes the documents' headers in their key order.
#include "ProgramsOnTheServer.h"

#include "tests/support/Programs.h"

#include <QString>
#include <QStringList>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The demo's invoices FE-00000101 (two lines) and FE-00000102, of branch 1, unit 1.
QString Doc(const char* number) { return u"emfc = 1 AND scfc = 1 AND numser = 'FE' AND numfact = '%1'"_s.arg(QLatin1String(number)); }

class CrossingUnits : public zeptest::ProgramsOnTheServer {
protected:
    CrossingUnits()
        : ProgramsOnTheServer({.demo = true, .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s}}) {}
    void SetUp() override
    {
        ProgramsOnTheServer::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // two more lines of FE-00000102, so that each program has lines of each document
        Exec({u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, puni, "
              "ivalin) SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, 2, cantidad, puni, ivalin FROM "
              "ZEP.FACT1 WHERE "_s + Doc("00000102") + u" AND consfac = 1"_s,
              u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, puni, "
              "ivalin) SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, 3, cantidad, puni, ivalin FROM "
              "ZEP.FACT1 WHERE "_s + Doc("00000102") + u" AND consfac = 1"_s});
        SetDeadlockTimeout(100);
    }
    // Each document's kept receivables total, and its lines' as the
    // receivables panels work it out.
    QString Totals()
    {
        QString out;
        for (const char* d : {"00000101", "00000102"})
            out += Peek(u"SELECT TotalCxc FROM ZEP.FACT WHERE tipdoc = 1 AND "_s + Doc(d)) + u'=' +
                   Peek(u"SELECT ZEP.fact_cxc_total(F) FROM ZEP.FACT F WHERE tipdoc = 1 AND "_s + Doc(d)) + u' ';
        return out;
    }
};

TEST_P(CrossingUnits, TwoUnitsThatWaitOnEachOtherAreFoundOneIsGivenUpAndToldTheOtherGoesOn)
{
    // a line of each document repriced, then one of the other's: the
    // receivables trigger holds each document's header for its unit
    const auto reprice = [](const char* doc, int line) {
        return u"sql:UPDATE ZEP.FACT1 SET puni = puni + 1 WHERE "_s + Doc(doc) + u" AND consfac = %1"_s.arg(line);
    };
    const std::vector<QStringList> programs{
        {settings.connInfo, u"CLERK1"_s, reprice("00000101", 1), u"post:a"_s, u"await:b"_s, reprice("00000102", 1)},
        {settings.connInfo, u"CLERK2"_s, reprice("00000102", 2), u"post:b"_s, u"await:a"_s, reprice("00000101", 2)},
    };
    for (const int deadlockMs : {100, 1000}) {
        SCOPED_TRACE(QStringLiteral("deadlock_timeout %1 ms").arg(deadlockMs).toStdString());
        SetDeadlockTimeout(deadlockMs);
        const QString prices = Peek(u"SELECT SUM(puni) FROM ZEP.FACT1 WHERE numser = 'FE' AND numfact IN ('00000101', "
                                    "'00000102')"_s);
        zeptest::Programs run(u"clerk_worker"_s, programs);
        ASSERT_TRUE(run.Ready()) << run.Problem().toStdString();
        run.Go();
        ASSERT_TRUE(run.Finish(60000)) << "a program ended or hung: " << run.Problem().toStdString();
        QStringList outcomes;
        for (int k = 0; k < run.Count(); ++k) {
            ASSERT_EQ(run.Operations(k).size(), size_t(1)) << run.Problem().toStdString();
            const zeptest::Operation& o = run.Operations(k)[0];
            outcomes << o.gave.join(u' ');
            if (o.gave.value(0) == u"refused")
                // found within about the deadlock_timeout of the wait that closed the circle
                EXPECT_LT(o.end - o.start, deadlockMs + 2000) << run.Problem().toStdString();
        }
        outcomes.sort();
        EXPECT_EQ(outcomes, (QStringList{u"done"_s, u"refused el trabajo de otro programa esperaba el suyo y el suyo "
                                                    "el de aquel"_s}))
            << run.Problem().toStdString();
        // the unit that went on is all there, the one given up not at all
        EXPECT_EQ(Peek(u"SELECT SUM(puni) FROM ZEP.FACT1 WHERE numser = 'FE' AND numfact IN ('00000101', "
                       "'00000102')"_s)
                      .toDouble(),
                  prices.toDouble() + 2);
        const QString totals = Totals();
        for (const QString& t : totals.split(u' ', Qt::SkipEmptyParts))
            EXPECT_EQ(t.section(u'=', 0, 0).toDouble(), t.section(u'=', 1).toDouble()) << totals.toStdString();
    }
}

TEST_P(CrossingUnits, TwoProgramsDeletingLinesOfTwoDocumentsInOppositeOrdersBothGoOn)
{
    // the first program deletes a line of 101, then one of 102; the second,
    // meanwhile, lines of both in one statement, 102's first: the trigger
    // takes 101's header first, whatever order the statement met the
    // documents in (here one the server's plan would take 102's in first),
    // so it waits for the first program holding nothing the first one needs
    const std::vector<QStringList> programs{
        {settings.connInfo, u"CLERK1"_s, u"sql:DELETE FROM ZEP.FACT1 WHERE "_s + Doc("00000101") + u" AND consfac = 1"_s,
         u"post:a"_s, u"blocked"_s,
         u"sql:DELETE FROM ZEP.FACT1 WHERE "_s + Doc("00000102") + u" AND consfac = 3"_s},
        {settings.connInfo, u"CLERK2"_s, u"await:a"_s,
         u"sql:DELETE FROM ZEP.FACT1 WHERE ("_s + Doc("00000102") + u" AND consfac IN (1, 2)) OR ("_s +
             Doc("00000101") + u" AND consfac = 2)"_s},
    };
    zeptest::Programs run(u"clerk_worker"_s, programs);
    ASSERT_TRUE(run.Ready()) << run.Problem().toStdString();
    run.Go();
    ASSERT_TRUE(run.Finish(60000)) << "a program ended or hung: " << run.Problem().toStdString();
    for (int k = 0; k < run.Count(); ++k) {
        ASSERT_EQ(run.Operations(k).size(), size_t(1)) << run.Problem().toStdString();
        EXPECT_EQ(run.Operations(k)[0].gave, QStringList{u"done"_s}) << run.Problem().toStdString();
    }
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'FE' AND numfact IN ('00000101', '00000102')"_s),
              u"0"_s);
    const QString totals = Totals();
    for (const QString& t : totals.split(u' ', Qt::SkipEmptyParts))
        EXPECT_EQ(t.section(u'=', 0, 0).toDouble(), t.section(u'=', 1).toDouble()) << totals.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CrossingUnits, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
