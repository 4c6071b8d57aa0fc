// A voucher made for a row (a payment receipt's income voucher, an invoice's
// movement-151 or services voucher) is made once when two programs make it
// at the same moment: both have looked for it and found none, both are held
// by a third program at the row's own lock (on the embedded engine, by its
// write, the whole database), and both are let go at once. One makes it;
// the other is told the voucher that stands, and nothing of it is written
// twice; so at each isolation a site may give the database's sessions.

#include "PaymentsDb.h"

#include "tests/support/Programs.h"
#include "tests/support/SiteIsolation.h"

#include "runtime/core/Date.h"

#include <QStringList>

#include <memory>

using namespace paymentstest;

namespace {

class VoucherOnce : public PaymentsDbTest {};

TEST_P(VoucherOnce, TwoProgramsMakingOneRowsVoucherAtOnceMakeOneAndTheSecondIsToldIt)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString year = QString::number(qv::Date::Today().year());
    const struct Writer {
        const char* name;
        QStringList args;
        QString heldOnServer;   // the row's own lock, where the two wait on the server
        QString made;           // how many vouchers the row has
    } writers[] = {
        {"a receipt's income voucher", {QStringLiteral("receipt"), QStringLiteral("RPG"), QStringLiteral("00000001")},
         QStringLiteral("ZOZIDIZER3.ZAVOD/1/1/RPG/00000001"),
         QStringLiteral("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD WHERE CGCONCEPTO LIKE '%Recibo de Ingreso "
                        "--RPG/00000001-- CFDI --%'")},
        {"an invoice's movement-151 voucher", {QStringLiteral("151"), QStringLiteral("FM"), QStringLiteral("00000151")},
         QStringLiteral("ZEP.FACT/ElaboroZavod151"),
         QStringLiteral("SELECT COUNT(DISTINCT CGFOLIO) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMFACTFOLIO = "
                        "'FM00000151'")},
        {"an invoice's services voucher", {QStringLiteral("services"), QStringLiteral("FS"), QStringLiteral("00000301")},
         QStringLiteral("ZEP.FACT/ElaboroZavodServ"),
         QStringLiteral("SELECT COUNT(DISTINCT CGFOLIO) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMFACTFOLIO = "
                        "'FS00000301'")},
    };
    // whatever isolation the site gives the database's sessions
    for (const QString& level : zeptest::SiteIsolation::Levels(GetParam()))
        for (const Writer& w : writers) {
            SCOPED_TRACE(level.toStdString());
            SCOPED_TRACE(w.name);
            Exec({QStringLiteral("DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("DELETE FROM ZOZIDIZER3.ZAVOD"),
                  QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavod151 = 0, ElaboroZavodServ = 0 WHERE numser IN "
                                 "('FM', 'FS')"),
                  QStringLiteral("DELETE FROM ZEP.FACT2 WHERE NumFolioFact = '00000301'")});
            const zeptest::SiteIsolation site(GetParam(), settings.connInfo, level);
            QStringList args{server ? QStringLiteral("pg") : QStringLiteral("sqlite"),
                             server ? settings.connInfo : settings.sqlitePath};
            args << w.args;
            zeptest::Programs programs(QStringLiteral("voucher_worker"), args);
            ASSERT_TRUE(programs.Ready()) << programs.Problem().toStdString();
            // the third program: on the server the row's own lock, on the
            // embedded engine a write of its own (the whole database)
            std::unique_ptr<qv::data::DriverConnection> held = server ? HoldSeries(w.heldOnServer) : OtherProgram();
            ASSERT_TRUE(held);
            if (!server)
                ASSERT_EQ(held->exec(QStringLiteral("UPDATE ZEP.BCUOPERATIVAS SET UopRazon = UopRazon WHERE SucCve = 1 "
                                                    "AND UopCve = 1")),
                          0)
                    << held->error().message.toStdString();
            programs.Go();
            ASSERT_TRUE(programs.AllWaiting()) << programs.Problem().toStdString();
            ASSERT_EQ(held->commit(), 0);
            ASSERT_TRUE(programs.Finish()) << programs.Problem().toStdString();
            QStringList outcomes, folios;
            for (int k = 0; k < programs.Count(); ++k) {
                ASSERT_EQ(programs.Operations(k).size(), size_t(1)) << programs.Problem().toStdString();
                outcomes << programs.Operations(k)[0].gave.value(0);
                folios << programs.Operations(k)[0].gave.value(1);
            }
            outcomes.sort();
            EXPECT_EQ(outcomes.join(u' ').toStdString(), "made there") << programs.Problem().toStdString();
            EXPECT_EQ(Peek(w.made).toStdString(), "1");
            // the second is told the first one's voucher
            if (QString::fromLatin1(w.name).contains(u"receipt"))
                EXPECT_EQ(folios.value(0).toStdString(), folios.value(1).toStdString());
        }
}

INSTANTIATE_TEST_SUITE_P(Engines, VoucherOnce, zeptest::BothEngines(), EngineName);

} // namespace
