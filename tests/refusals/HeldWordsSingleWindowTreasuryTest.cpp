// The single window's and the treasury's clerk behind the database's
// upgrade: the upgrade holds the row the panel writes, the clerk presses and
// gives up the program's wait for it, and is told once that the upgrade is
// bringing the database up, with what was not done, on both engines; nothing
// is written.
#include "tests/refusals/ClerkScreens.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UpgradeHolds.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "tests/screens/GridDriver.h"

#include "single_window/payment/WVUSELECCCR.h"
#include "treasury/sending/WABCDIS.h"

#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

class HeldByTheUpgrade : public zeptest::ScreenTest {
protected:
    HeldByTheUpgrade(const QString& program, QStringList tables)
        : ScreenTest({.demo = true, .resetTables = std::move(tables)}, qv::data::ProgramDatastores(program))
    {
    }
    void TearDown() override
    {
        if (screen && screen->isOpen())
            screen->Unload();
        screen.reset();
        zeptest::refusals::TakeViewers();
        Pump();
        ScreenTest::TearDown();
    }
    // The screen the case opens, as the menu opens it (the caller goes on).
    template <class S>
    S* Open()
    {
        auto s = std::make_unique<S>();
        S* opened = s.get();
        opened->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen = std::move(s);
        return opened;
    }
    // The upgrade holds what `held` writes while the clerk presses; the
    // clerk gives up the program's wait for it at once, and is told the
    // upgrade's words with `undone`, in one message.
    void PressBehindTheUpgrade(const QString& held, const std::function<void()>& press, const QString& undone)
    {
        zeptest::UpgradeHolds upgrade(settings);
        ASSERT_TRUE(upgrade.Ready()) << upgrade.Error().toStdString();
        ASSERT_EQ(upgrade->exec(held), 0);
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            press();
            Pump();
            ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(u'|').toStdString();
        }
        ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_TRUE(zeptest::UpgradeHolds::Told(messages[0], undone)) << messages[0].toStdString();
        EXPECT_EQ(upgrade->rollback(), 0);
    }
    std::unique_ptr<qv::QVScreen> screen;
};

class SingleWindowBehindTheUpgrade : public HeldByTheUpgrade {
protected:
    SingleWindowBehindTheUpgrade() : HeldByTheUpgrade(u"UPELDORIX"_s, {u"ZEP.CONTRAR1"_s}) {}
};

// "Selección de Contra Recibos" of the demo's services supplier, a click on
// contra-recibo 101's payment mark.
TEST_P(SingleWindowBehindTheUpgrade, AContraRecibosPaymentMarkIsToldTheUpgradesWords)
{
    const QString cr = u"Crprovrfc = 'LIM880808KL3' AND CrNumCore = 101"_s;
    zeptest::TestSettings ini(u"[UPELDORIX]\nPaymentMarkUsers=CAPTURA\n"_s);
    auto* panel = Open<single_window::WVUSELECCCR>();
    short branch = 1, unit = 1;
    QString user = u"CAPTURA"_s;
    panel->QVObjDsp(branch, unit, user);
    Pump();
    zeptest::Type(panel, u"edtQVVCrprovrfc"_s, u"LIM880808KL3"_s);
    QTest::keyClick(zeptest::LineEdit(panel, u"edtQVVCrprovrfc"_s), Qt::Key_Tab);
    zeptest::Press(panel, u"Btn_refresh"_s);
    Pump();
    const auto& columns = single_window::WVUSELECCCR::Declaration().columns;
    const auto column = [&](const QString& field) {
        return int(std::find_if(columns.cbegin(), columns.cend(), [&](const auto& c) { return c.field == field; }) -
                   columns.cbegin());
    };
    QAbstractItemModel* model = panel->Grid()->model();
    int row = model->rowCount() - 1;
    while (row >= 0 && model->index(row, column(u"CrNumCore"_s)).data().toString().trimmed() != u"101"_s)
        --row;
    ASSERT_GE(row, 0) << "contra-recibo 101 not listed";
    const QString mark = u"SELECT '[' || CrCorepaga || ']' FROM ZEP.CONTRAR1 WHERE "_s + cr;
    const QString before = Peek(mark);
    ASSERT_NO_FATAL_FAILURE(PressBehindTheUpgrade(
        u"UPDATE ZEP.CONTRAR1 SET CrCorepaga = CrCorepaga WHERE "_s + cr,
        [&] { gridtest::Click(panel->Grid(), row, column(u"CrCorepaga"_s)); }, u"no se marcó el contra recibo 101"_s));
    EXPECT_EQ(Peek(mark), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowBehindTheUpgrade, zeptest::BothEngines(), zeptest::EngineName);

class TreasuryBehindTheUpgrade : public HeldByTheUpgrade {
protected:
    TreasuryBehindTheUpgrade()
        : HeldByTheUpgrade(u"UKRAVEN"_s, {u"ZEP.DISPERSIONTMP1"_s, u"ZEP.DISPERSIONTMP"_s, u"ZEP.DISPERSION1"_s,
                                         u"ZEP.DISPERSION"_s})
    {
    }
};

// "Envío a Bancos" of head office, programme "Gastos" of 2026: branch 45's
// line 21010001 ticked, period 51, "Transferir".
TEST_P(TreasuryBehindTheUpgrade, ATransferToTheBanksIsToldTheUpgradesWords)
{
    using treasury::WABCDIS;
    const QString line = u"SucCve = 45 AND UopCve = 1 AND foldis = 1 AND ayodis = 2026 AND ppartida = 21010001 AND "
                         "area_registro = 100"_s;
    auto* panel = Open<WABCDIS>();
    short branch = 1, unit = 1;
    panel->QVObjDsp(branch, unit);
    Pump();
    zeptest::Choose(panel, u"cmbQVVTpoprogram"_s, 1);
    zeptest::Type(panel, u"edtQVVAyo1"_s, u"2026"_s);
    zeptest::Press(panel, u"qvBtn24"_s);
    int row = panel->Model()->rowCount() - 1;
    while (row >= 0 && !(panel->Model()->cellText(row, WABCDIS::ColSucCve) == u"45"_s &&
                         panel->Model()->cellText(row, WABCDIS::ColPpartida) == u"21010001"_s))
        --row;
    ASSERT_GE(row, 0) << "branch 45's line 21010001 not listed";
    zeptest::ClickTick(panel->Grid(), panel->Model()->index(row, WABCDIS::ColSeleccionado));
    zeptest::Type(panel, u"edtQVVPeriodo1"_s, u"51"_s);
    ASSERT_NO_FATAL_FAILURE(PressBehindTheUpgrade(
        u"UPDATE ZEP.DISPERSION1 SET importetotal = importetotal WHERE "_s + line,
        [&] { zeptest::Press(panel, u"Transferir"_s); }, u"no se transfirió ningún renglón"_s));
    EXPECT_EQ(Peek(u"SELECT registroenviado FROM ZEP.DISPERSION1 WHERE "_s + line), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.DISPERSIONTMP1"_s), u"0"_s);
    EXPECT_TRUE(panel->Model()->ticked(row, WABCDIS::ColSeleccionado)) << "the line stays ticked";
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryBehindTheUpgrade, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
