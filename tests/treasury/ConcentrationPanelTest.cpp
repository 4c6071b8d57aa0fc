// The branch's list of concentrations waiting to be sent: the running total
// of the ticked rows, the send of the ticked ones (their hand-over copies,
// the rows leaving the list, all or nothing, one sent meanwhile left out),
// and the add, modify and delete that open the concentration with the
// confirmed row's folio and year.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "treasury/concentration/Concentration.h"
#include "treasury/concentration/PENVIA2_MOD.h"
#include "treasury/concentration/WABCCONCENTRACION.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/ScreenTargets.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using treasury::WABCCONCENTRACION;

namespace {

class ConcentrationPanel : public zeptest::ScreenTest {
protected:
    ConcentrationPanel()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.CONCENTRACIONTMP"_s, u"ZEP.CONCENTRACION"_s}})
    {
    }
    void SetUp() override
    {
        treasury::RegisterConcentrationScreens();
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UKRAVEN"_s);
    }
    void TearDown() override
    {
        qv::data::SetLockWaitHook({});
        qv::RemoveTargetOpener(this);
        if (panel && panel->isLoaded())
            panel->Unload();
        panel.reset();
        ScreenTest::TearDown();
    }
    void Open()
    {
        panel = std::make_unique<WABCCONCENTRACION>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short b = 7, u = 3;
        panel->QVObjDsp(b, u);
        Pump();
    }
    QStringList Folios() const
    {
        QStringList out;
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            out << panel->Model()->cellText(r, WABCCONCENTRACION::ColFolcon) + u' '
                       + panel->Model()->cellText(r, WABCCONCENTRACION::ColImportecon);
        return out;
    }
    void Tick(int row)
    {
        zeptest::ClickTick(panel->Grid(), panel->Model()->index(row, WABCCONCENTRACION::ColSeleccionado));
    }
    QString Total() { return zeptest::LineEdit(panel.get(), u"edtQVVTotal"_s)->text(); }
    QString Sent(int folio)
    {
        return Peek(u"SELECT enviadocon FROM ZEP.CONCENTRACION WHERE SucCve = 7 AND UopCve = 3 AND folcon = %1"_s.arg(
            folio));
    }
    QString Copy(const QString& what, int folio)
    {
        return Peek(u"SELECT %1 FROM ZEP.CONCENTRACIONTMP WHERE SucCve = 7 AND UopCve = 3 AND folcontmp = %2"_s.arg(
                        what)
                        .arg(folio));
    }
    void CatchScreen()
    {
        qv::SetTargetOpener(this, [this](const QString& object, qv::TargetArgs& a) {
            calls << object + u' ' + QString::number(a.branch) + u'/' + QString::number(a.unit) + u' '
                         + a.values.join(u' ');
            return true;
        });
    }

    std::unique_ptr<WABCCONCENTRACION> panel;
    QStringList calls;
};

TEST_P(ConcentrationPanel, TicksAreTotalledAndTheTickedRowsAreSent)
{
    Open();
    EXPECT_EQ(Folios(), (QStringList{u"2 950.00"_s, u"3 610.40"_s}));
    Tick(1);
    EXPECT_EQ(Total(), u"$ 610.40"_s);
    zeptest::Press(panel.get(), u"qvBtn21"_s);
    EXPECT_EQ(Total(), u"$ 1,560.40"_s);
    zeptest::Press(panel.get(), u"qvBtn22"_s);
    EXPECT_EQ(Total(), u"$ 0.00"_s);

    Tick(0);
    zeptest::Press(panel.get(), u"Transferir"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(Folios(), QStringList{u"3 610.40"_s});
    EXPECT_EQ(Total(), u"$ 0.00"_s);
    EXPECT_EQ(Sent(2), u"1"_s);
    EXPECT_EQ(Copy(u"obscontmp"_s, 2), u"REINTEGRO OPORTUNIDADES"_s);
    EXPECT_EQ(qv::Currency::fromText(Copy(u"importecontmpx"_s, 2)), qv::Currency::fromText(u"950"));
    EXPECT_EQ(qv::Currency::fromText(Copy(u"importecontmp"_s, 2)), qv::Currency());
    EXPECT_EQ(Copy(u"fechacontmp"_s, 2).left(10), u"2026-12-17"_s);
    EXPECT_EQ(Copy(u"ContpoProgTmp"_s, 2) + u'/' + Copy(u"concepcontmp"_s, 2) + u'/' + Copy(u"bcoconortmp"_s, 2),
              u"11/11/72"_s);
    EXPECT_EQ(Sent(3), u"0"_s);
    EXPECT_EQ(Copy(u"COUNT(*)"_s, 3), u"0"_s);
}

// One sent from another workstation after the list was read is left out:
// not copied, not marked again; the others go.
TEST_P(ConcentrationPanel, RowSentMeanwhileIsLeftOut)
{
    Open();
    zeptest::Press(panel.get(), u"qvBtn21"_s);
    Exec({u"UPDATE ZEP.CONCENTRACION SET enviadocon = 1 WHERE SucCve = 7 AND UopCve = 3 AND folcon = 3"_s});
    zeptest::Press(panel.get(), u"Transferir"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(Folios().isEmpty());
    EXPECT_EQ(Copy(u"COUNT(*)"_s, 2), u"1"_s);
    EXPECT_EQ(Copy(u"COUNT(*)"_s, 3), u"0"_s);
    // Sent a second time (another workstation's stale list): nothing changes.
    ASSERT_EQ(PENVIA2_MOD::Execute(7, 3, 2, 2026), 0);
    EXPECT_EQ(Copy(u"COUNT(*)"_s, 2), u"1"_s);
}

// A ticked row another user holds: nothing of the send stays, the rows stay
// listed and ticked.
TEST_P(ConcentrationPanel, SendIsAllOrNothing)
{
    Open();
    zeptest::Press(panel.get(), u"qvBtn21"_s);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"BEGIN"_s), 0);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CONCENTRACION SET obscon = 'EN USO' WHERE SucCve = 7 AND UopCve = 3 AND "
                          "folcon = 3"_s),
              0);
    qv::data::SetLockWaitHook([](int, const QString&) { return false; });
    zeptest::Press(panel.get(), u"Transferir"_s);
    EXPECT_EQ(messages, QStringList{u"Registroreservado por otro"_s});
    ASSERT_EQ(other->rollback(), 0);
    EXPECT_EQ(Sent(2), u"0"_s);
    EXPECT_EQ(Copy(u"COUNT(*)"_s, 2), u"0"_s);
    EXPECT_EQ(Folios(), (QStringList{u"2 950.00"_s, u"3 610.40"_s}));
    EXPECT_EQ(Total(), u"$ 1,560.40"_s);   // still ticked: the next send takes them
}

// Add proposes the next folio of the branch and unit over every year, sent
// or not; modify and delete take the confirmed row's folio and year, and
// without a confirmed row ask for one.
TEST_P(ConcentrationPanel, ActionsOpenTheConfirmedConcentration)
{
    Exec({u"INSERT INTO ZEP.CONCENTRACION (folcon, ayocon, fechacon, importeconx, concepcon, ppartida, obscon, "
          "bcoconor, ctaconor, bcoconde, ctaconde, importecon, enviadocon, ConTpoProg, cvebcoconc, numectaconc, "
          "fechadepo, SucCve, UopCve) VALUES (8, 2025, '2025-12-16 00:00:00', 5, 1, 7211080, 'ANTERIOR', 72, "
          "'07200070003', 0, ' ', 5, 0, 20, 0, ' ', '0001-01-01 00:00:00', 7, 3)"_s});
    CatchScreen();
    Open();
    const QString year = QString::number(qv::Date::Today().year());
    zeptest::Press(panel.get(), u"Transferir1"_s);
    zeptest::Press(panel.get(), u"Transferir3"_s);
    EXPECT_EQ(messages, QStringList{u"Debe seleccionar un Registro!"_s});
    // Confirm the 2025 row, move to another row, modify: the confirmed one opens.
    panel->Grid()->setFocus();
    zeptest::ClickCell(panel->Grid(), panel->Model()->index(2, WABCCONCENTRACION::ColFolcon));
    zeptest::Press(panel.get(), u"qvBtn19"_s);
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFolcon"_s)->text(), u"8"_s);
    zeptest::ClickCell(panel->Grid(), panel->Model()->index(0, WABCCONCENTRACION::ColFolcon));
    zeptest::Press(panel.get(), u"Transferir3"_s);
    zeptest::ClickCell(panel->Grid(), panel->Model()->index(1, WABCCONCENTRACION::ColFolcon));
    zeptest::Press(panel.get(), u"qvBtn19"_s);
    zeptest::Press(panel.get(), u"Transferir2"_s);
    EXPECT_EQ(calls, (QStringList{u"TCONCENTRACION 7/3 9 "_s + year + u" INS"_s, u"TCONCENTRACION 7/3 8 2025 UPD"_s,
                                  u"TCONCENTRACION 7/3 3 2026 DLT"_s}));
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFolcon"_s)->text(), u"0"_s);
}

TEST(ConcentrationPanelDeclaration, IsSound)
{
    EXPECT_EQ(qv::screens::CheckDeclaration(WABCCONCENTRACION::Declaration()), QStringList());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ConcentrationPanel, zeptest::BothEngines(), zeptest::EngineName);
