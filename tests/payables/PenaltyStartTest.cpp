// The payables program's start imports the delivery penalties of the work
// area, and a penalties service that cannot be reached does not stop it.
#include "SecFixture.h"

#include "payables/shell/UMOSKARIN.h"
#include "payables/shell/UMOSKARINFactory.h"
#include "security/PayablesSession.h"
#include "security/SecurityProgram.h"

#include "runtime/ui/QV_DISP_MOD.h"

#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

using namespace sectest;

namespace {

// Runs the start of UMOSKARIN against a prepared database and checks the rows it leaves behind.
// SetUp puts the process in the UMOSKARIN program with an empty session and installs the factory;
// TearDown undoes the session and program for the tests that follow. The test seeds one provider
// and one penalty tied to it, lets a script close the screen, then counts the imported rows.
class PenaltyStart : public SecTest {
protected:
    void SetUp() override
    {
        SecTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        qv::security::SetProgram(qv::security::ParamsFor(QStringLiteral("UMOSKARIN")));
        qv::security::PayablesSession::SetCurrent({});
        UMOSKARINFactory::Install();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp returned early, so these resets also run for a
        // skipped test.
        qv::security::PayablesSession::Reset();
        qv::security::SetProgram(qv::security::ParamsFor(QStringLiteral("UTERVAL")));
        SecTest::TearDown();
    }
};

TEST_P(PenaltyStart, TheStartImportsThePenaltiesOfTheWorkAreaAndGoesOnWithoutThePenaltiesService)
{
    // The server's database outlives a test: what this one adds goes first.
    for (const char* table : {"ZEP.CONTROLSISTEMAVER", "ZEP.BCSUCURSALES", "ZEP.FACTTMP1", "ZEP.FACTTMP",
                              "ZEP.CARGA1", "ZEP.FOLIOS", "ZEP.CONSULTA_PENALIZACION"})
        ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
    ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM ZEP.PROV WHERE provcls = 1 AND provnum = 820")));
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ZEP.CONTROLSISTEMAVER (CtrlSisNombre, CtrlSisVersion, "
                                    "CtrlSisDownload, CtrlSisFecha) VALUES ('PROVEEDORES2', '2.2.8', "
                                    "'https://descargas.zep.example/p/2.2.8', '2026-09-14 00:00:00')")));
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (1, 'MATRIZ')")));
    // An UPDATE adds no row: branch 1, unit 1 must already be in the table.
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE ZEP.BCUOPERATIVAS SET UopSerFact = 'FC' WHERE SucCve = 1 AND UopCve = 1")));
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provcp, "
                                    "provmetodopago) VALUES (1, 820, 'LACTEOS DE LOS ALTOS SA', 'LAL880101QR2', "
                                    "'47600', 17)")));
    // NEPROV 820 ties the penalty to the provider inserted above, and folio 7201 is what the final
    // counts look for.
    ASSERT_TRUE(Exec(QStringLiteral(
        "INSERT INTO ZEP.CONSULTA_PENALIZACION (NESUC, NEUNI, NEALM, NEFOLIO, NEDOCTOPENA, PENAESTATUS, NEMONTOP, "
        "NEMONTOIVA, NENEGOCIACION, NEPEDIDO, NEFPEDIDO, NEFECENT, NEFARRIBO, LINKPENADOCTO, NEPROV) VALUES (1, 1, "
        "1, 7201, 'PEN-2026-7201', 'A', 350.50, 56.08, 'NEG-7201', 7201, '2026-11-02 00:00:00', "
        "'2026-11-16 00:00:00', '2026-11-17 00:00:00', ' ', 820)")));
    // The temporary QSettings is destroyed at the end of this statement, which writes the value
    // out for objects created later.
    QSettings(QStringLiteral("ZEP"), QStringLiteral("ZEP")).setValue(QStringLiteral("Administracion/VizoVovErorav"),
                                                                    QStringLiteral("S"));
    // The step must be ready before QVObjDsp is called, because it unloads the screen while that
    // call is running.
    std::vector<Script::Step> steps = {{IsOpen(QStringLiteral("UMOSKARIN")),
                                        [this] { Open(QStringLiteral("UMOSKARIN"))->Unload(); }}};
    Script script(steps);
    UMOSKARIN u;
    qv::StartValues v{1, 1, 0, QStringLiteral("captura"), QStringLiteral("Captura1"), GoodServer(), GoodService()};
    u.QVObjDsp(v);
    EXPECT_EQ(u.Answer, "S");
    EXPECT_TRUE(script.Done());
    // The penalty of 350.50 arrives with its sign reversed and without the 56.08 of NEMONTOIVA. A
    // count of exactly 1 rules out both a missing and a repeated import.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE emprempr = 1 AND emprsuc = 1 AND "
                                   "provnum = 820 AND tiporne = 20 AND notent = 7201 AND imprne = -350.50")),
              1);
    // The same folio must also have one FACTTMP row, numbered 1 and padded to eight digits, in a
    // table emptied at the start.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE emfctmp = 1 AND scfctmp = 1 AND "
                                   "numfacttmp = '00000001' AND folcore = 7201 AND TipoCoreNE = 20")),
              1);
}

INSTANTIATE_TEST_SUITE_P(Engines, PenaltyStart, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
