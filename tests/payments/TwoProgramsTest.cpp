// Two programs confirm collected-invoice selections in one receipt series at
// the same moment (PostgreSQL: the embedded engine has one writer at a time
// anyway): every receipt gets a number of its own and every income ZAVOD a
// folio of its own, and the invoice's collected amount counts each payment
// once.

#include "PaymentsDb.h"

#include "tests/support/Programs.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

using namespace paymentstest;

namespace {

class TwoPrograms : public PaymentsDbTest {};

TEST_P(TwoPrograms, ConfirmingInOneSeriesAtOnceGivesDistinctReceiptsAndZavods) {
    constexpr int PerProgram = 5;
    const QString last = Peek("SELECT MAX(numfact) FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RC' AND "
                              "tipdoc = 2").trimmed();
    zeptest::Programs programs(QStringLiteral("payment_worker"), {settings.connInfo, QString::number(PerProgram)});
    ASSERT_TRUE(programs.Ready()) << programs.Problem().toStdString();
    // Both programs' first receipts wait for the series another program holds.
    auto held = HoldSeries(QStringLiteral("ZEP.FACT/RC"));
    ASSERT_TRUE(held);
    programs.Go();
    ASSERT_TRUE(programs.AllWaiting()) << programs.Problem().toStdString();
    const qint64 released = QDateTime::currentMSecsSinceEpoch();
    ASSERT_EQ(held->commit(), 0);
    ASSERT_TRUE(programs.Finish()) << programs.Problem().toStdString();
    EXPECT_TRUE(programs.FirstOperationsInProgressAt(released)) << programs.Problem().toStdString();
    QStringList numbers, folios;
    for (int k = 0; k < programs.Count(); ++k) {
        ASSERT_EQ(programs.Operations(k).size(), size_t(PerProgram)) << programs.Problem().toStdString();
        for (const zeptest::Operation& o : programs.Operations(k)) {
            ASSERT_EQ(o.gave.size(), 2);
            numbers << o.gave[0];
            folios << o.gave[1];
        }
    }
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * PerProgram) << numbers.join(u' ').toStdString();
    EXPECT_EQ(QSet<QString>(folios.begin(), folios.end()).size(), 2 * PerProgram) << folios.join(u' ').toStdString();
    EXPECT_FALSE(numbers.contains(QStringLiteral("-")));
    EXPECT_FALSE(folios.contains(QStringLiteral("-")));
    // The receipts follow the series' last one without a gap.
    const QString receipts = QStringLiteral("FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RC' AND tipdoc = 2 "
                                            "AND numfact > '%1'").arg(last);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(DISTINCT numfact) ") + receipts), QString::number(2 * PerProgram));
    EXPECT_EQ(Peek(QStringLiteral("SELECT MAX(numfact) ") + receipts).trimmed(),
              QStringLiteral("%1").arg(last.toInt() + 2 * PerProgram, 8, 10, QLatin1Char('0')));
    // One paid-document row per receipt, and the invoice's collected amount is their sum.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTCXC WHERE CxcNumSer = 'FPC' AND CxcNumFact = "
                                  "'00000202'")),
              QString::number(2 * PerProgram));
    EXPECT_EQ(Peek("SELECT FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPC' AND numfact = '00000202'").toDouble(),
              2.0 * PerProgram);
    EXPECT_EQ(Peek("SELECT COUNT(DISTINCT CGFOLIO) FROM ZOZIDIZER3.ZAVOD"), QString::number(2 * PerProgram));
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoPrograms, zeptest::ServerOnly(), EngineName);

} // namespace
