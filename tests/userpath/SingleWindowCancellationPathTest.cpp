// The cancellation of a contra-recibo as the single-window clerk reaches it
// from "Utilerías" > "Cancelacion de CR": first without a unit (asked for),
// then branch, unit and number chosen, Papelería Arcos's row of the number
// clicked and cancelled after the question; the other supplier's row of the
// number stays listed, the history holds one row per invoice, the portal is
// told of both CFDIs. Closed and opened again, the panel starts empty. The
// history panel opens on today and lists the invoices just cancelled, and its
// report prints them with their sum.
#include "PanelInput.h"
#include "Program.h"

#include "runtime/report/ReportViewer.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemModel>
#include <QTableView>

#include <vector>

namespace {

using userpath::User;

class SingleWindowCancellationPath : public userpath::ProgramTest {};

const QString kScreen = QStringLiteral("WCANCELACR1");
const QString kGrid = QStringLiteral("ctrS5gs");
constexpr int kRfc = 2;

int gridRows()
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* grid = s ? s->findChild<QTableView*>(kGrid) : nullptr;
    return grid ? grid->model()->rowCount() : -1;
}

int historyRows()
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* grid = s ? s->findChild<QTableView*>(QStringLiteral("ctrS6gs")) : nullptr;
    return grid ? grid->model()->rowCount() : -1;
}

void open(User& u)
{
    u.Menu({QStringLiteral("Utilerías"), QStringLiteral("Cancelacion de CR"), QStringLiteral("Cancelar Contra Recibo")});
    u.WaitScreen(kScreen);
}

TEST_P(SingleWindowCancellationPath, TheClickedRowIsCancelledWithItsHistory)
{
    // The user cancels: "Sí", though "No" is preselected.
    answerYes = {QStringLiteral("Desea Cancelar Este Contra Recibo ? ")};
    const qsizetype unmarksBefore = Services().Calls(zeptest::Simulator::Polizas).size();
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        open(u);
        u.Click(QStringLiteral("Cancelar CR"));
        u.WaitMessage(QStringLiteral(" Es Necesario un Numero de Contra Recibo"));

        u.Choose(QStringLiteral("dynQVVSuccve"), QStringLiteral("DIRECCION DE LA SUCURSAL: JALISCO"));
        u.Choose(QStringLiteral("cmbQVVUopcve"), QStringLiteral("Unidad Guadalajara"));
        u.TypeOver(QStringLiteral("edtQVVFactcr"), QStringLiteral("9601"));
        u.Click(QStringLiteral("Renovar"));
        u.WaitUntil([] { return gridRows() == 2; }, QStringLiteral("both suppliers of 9601"));
        const int row = u.WaitRow(kGrid, kRfc, QStringLiteral("PAP900101AB1"));
        u.ClickCell(kGrid, row, 0);
        u.NewMessages();
        u.Click(QStringLiteral("Cancelar CR"));
        u.WaitMessage(QStringLiteral("Desea Cancelar Este Contra Recibo ? "));
        u.WaitUntil([] { return gridRows() == 1; }, QStringLiteral("the other supplier's row left"));
        u.WaitRow(kGrid, kRfc, QStringLiteral("TRA010203MN4"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(kScreen);

        open(u);
        EXPECT_EQ(gridRows(), 0);
        u.CloseBox();
        u.WaitClosed(kScreen);

        u.Menu({QStringLiteral("Utilerías"), QStringLiteral("Cancelacion de CR"),
                QStringLiteral("Reporte Mensual de Cancelados")});
        u.WaitScreen(QStringLiteral("WCANCELACR2"));
        u.WaitUntil([] { return historyRows() == 2; }, QStringLiteral("the two invoices cancelled today"));
        u.Click(QStringLiteral("Generar Reporte"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the monthly report"));
        const QString shown = userpath::panels::ViewerText(u);
        EXPECT_TRUE(shown.contains(QStringLiteral("Suma : 3,480.00"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("PAPELERIA ARCOS SA DE CV"))) << shown.toStdString();
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(QStringLiteral("WCANCELACR2"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WCANCELACR2"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE CrNumCore = 9601")), QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.VUCRCANCELADOS WHERE HisCRNumCoRe = 9601 AND "
                                  "Crprovrfc = 'PAP900101AB1' AND HisCRUsCancela = 'ADMIN'")),
              QStringLiteral("2"));
    EXPECT_EQ(Services().Calls(zeptest::Simulator::Polizas).size() - unmarksBefore, 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowCancellationPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
