// UMOSKARIN's clerk behind the database's upgrade: the upgrade holds the
// lines of the contra-recibo the clerk prints, the clerk gives the wait for
// them up and is told that the upgrade is bringing the database up, with
// what was not done, on both engines; nothing of the print is written.
#include "tests/refusals/ClerkScreens.h"
#include "tests/support/PayablesRows.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UpgradeHolds.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "payables/contra_recibo_print/WCPIMPOCR.h"

#include "runtime/data/DataLayer.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PayablesBehindTheUpgrade : public zeptest::ScreenTest {
protected:
    PayablesBehindTheUpgrade()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FOLIOS"_s, u"ZEP.CORE1"_s,
                                      u"ZEP.CORE"_s, u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s, u"CFD.CFDI"_s}},
                     qv::data::ProgramDatastores(u"UMOSKARIN"_s))
    {
    }
    void TearDown() override
    {
        zeptest::refusals::TakeViewers();
        ScreenTest::TearDown();
    }
};

// "Imprimir contra recibo" of supplier 820, contra-recibo 7310 typed (its
// line matching its CFDI), "CR   Previo": the line is waited for, and the
// clerk gives the wait up.
TEST_P(PayablesBehindTheUpgrade, ADraftContraReciboIsToldTheUpgradesWords)
{
    const QString uuid = u"11111111-2222-3333-4444-555555555555"_s;
    Exec({zeptest::kBonusLine, u"UPDATE ZEP.CARGA1 SET FacturUUID = '%1' WHERE crecib = 7310"_s.arg(uuid),
          u"INSERT INTO CFD.CFDI (CFDiuUID, CFDiTipo, CFDiMontoTotal, CFDIComprobanteTipo) VALUES ('%1', 4, 1160, "
          "'ingreso')"_s.arg(uuid)});
    int drawn = -1;
    zeptest::refusals::InModalPanel<payables::WCPIMPOCR>(
        [] { payables::WCPIMPOCR::QVObjDsp(1, 1, 1, 820, u"C"_s); },
        [&](payables::WCPIMPOCR& panel) {
            zeptest::Type(&panel, payables::WCPIMPOCR::kNumber, u"7310"_s);
            zeptest::UpgradeHolds upgrade(settings);
            ASSERT_TRUE(upgrade.Ready()) << upgrade.Error().toStdString();
            ASSERT_EQ(upgrade->exec(u"UPDATE ZEP.CARGA1 SET impcen = impcen WHERE crecib = 7310"_s), 0);
            messages.clear();
            {
                zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
                zeptest::Press(&panel, u"Btn_enter"_s);
                ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(u'|').toStdString();
            }
            ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
            EXPECT_TRUE(zeptest::UpgradeHolds::Told(messages[0], u"no se registró ni se imprimió, intente más tarde"_s))
                << messages[0].toStdString();
            drawn = zeptest::refusals::TakeViewers();
            EXPECT_EQ(upgrade->rollback(), 0);
        });
    EXPECT_EQ(drawn, 0) << "a draft of work not recorded";
    EXPECT_EQ(Peek(u"SELECT (SELECT COUNT(*) FROM ZEP.CORE1 WHERE emprempr = 1 AND emprsuc = 1 AND provnum = 820 AND "
                   "corenume = 7310) || '/' || (SELECT COUNT(*) FROM ZEP.CARGA1 WHERE crecib = 7310 AND status1 = "
                   "'I')"_s),
              u"0/0"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesBehindTheUpgrade, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
