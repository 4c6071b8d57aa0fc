// Two programs confirm collected-invoice selections in one receipt series at
// the same moment (PostgreSQL: the embedded engine has one writer at a time
// anyway): every receipt gets a number of its own and every income ZAVOD a
// folio of its own, and the invoice's collected amount counts each payment
// once.

#include "PaymentsDb.h"

#include <QProcess>
#include <QList>
#include <QSet>
#include <QStringList>

#include <utility>

using namespace paymentstest;

namespace {

class TwoPrograms : public PaymentsDbTest {};

TEST_P(TwoPrograms, ConfirmingInOneSeriesAtOnceGivesDistinctReceiptsAndZavods) {
    if (GetParam() != zeptest::Engine::Postgres)
        GTEST_SKIP() << "two programs need the server";
    constexpr int PerProgram = 5;
    const QString last = Peek("SELECT MAX(numfact) FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RC' AND "
                              "tipdoc = 2").trimmed();
    QProcess a, b;
    QByteArray outA, outB;
    for (auto [p, out] : {std::pair{&a, &outA}, std::pair{&b, &outB}}) {
        p->start(QStringLiteral(PAYMENT_WORKER), {settings.connInfo, QString::number(PerProgram)});
        while (!out->contains("ready\n") && p->state() != QProcess::NotRunning && p->waitForReadyRead(60000))
            *out += p->readAllStandardOutput();
        ASSERT_TRUE(out->contains("ready\n")) << p->readAllStandardError().toStdString();
    }
    for (QProcess* p : {&a, &b}) {
        p->write("go\n");
        p->waitForBytesWritten(5000);
        p->closeWriteChannel();
    }
    QStringList numbers, folios;
    QList<std::pair<qint64, qint64>> spans[2];
    int k = 0;
    for (auto [p, out] : {std::pair{&a, &outA}, std::pair{&b, &outB}}) {
        ASSERT_TRUE(p->waitForFinished(180000));
        *out += p->readAllStandardOutput();
        EXPECT_EQ(p->exitCode(), 0) << out->toStdString() << p->readAllStandardError().toStdString();
        for (const QString& line : QString::fromUtf8(*out).split(u'\n')) {
            const QStringList f = line.trimmed().split(u' ');
            if (f.size() == 5 && f[0] == QLatin1String("op")) {
                spans[k] << std::pair{f[1].toLongLong(), f[2].toLongLong()};
                numbers << f[3];
                folios << f[4];
            }
        }
        ++k;
    }
    ASSERT_EQ(spans[0].size(), PerProgram);
    ASSERT_EQ(spans[1].size(), PerProgram);
    EXPECT_LT(spans[0].front().first, spans[1].back().second) << "the programs did not overlap";
    EXPECT_LT(spans[1].front().first, spans[0].back().second) << "the programs did not overlap";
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

INSTANTIATE_TEST_SUITE_P(Engines, TwoPrograms, zeptest::BothEngines(), EngineName);

} // namespace
