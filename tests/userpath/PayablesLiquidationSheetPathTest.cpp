// The payables clerk of head office unit 1 prints the liquidation sheet of
// the demo's payment request 8801 from "Reportes → 04 Hoja de liquidación":
// the dialog shows the unit's programme and payment kind, the clerk picks the
// signatories, the sheet goes to the viewer, then the spreadsheet choice
// writes the HL_ file into the output folder; closed and opened again the
// dialog starts afresh.
#include "PanelInput.h"
#include "Program.h"

#include "runtime/report/ReportFrame.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using userpath::User;
using userpath::panels::Shown;
using userpath::panels::ViewerShown;

class PayablesLiquidationSheetPath : public userpath::ProgramTest {};

const QString kDialog = QStringLiteral("WCPGENSOLICITUD");

bool enabled(const QString& field)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* c = s ? s->findChild<QComboBox*>(field) : nullptr;
    return c && c->isEnabled();
}

TEST_P(PayablesLiquidationSheetPath, TheSheetOfTheRequestOnTheViewerThenAsSpreadsheet)
{
    QString saved;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const QStringList entry{QStringLiteral("Reportes"), QStringLiteral("04 Hoja de liquidación")};
        u.Menu(entry);
        u.WaitScreen(kDialog);
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVTclave")); }), QStringLiteral("Normal"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVTcoreiden")); }), QStringLiteral("Central"));
        EXPECT_FALSE(u.Ask([] { return enabled(QStringLiteral("cmbQVVTclave")); }));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVReporte")); }), QStringLiteral("Normal"));
        u.Choose(QStringLiteral("cmbQVVReviso"), QStringLiteral("MARIA ELENA ROJAS PEREZ"));
        u.Choose(QStringLiteral("cmbQVVVobo"), QStringLiteral("JORGE LUIS MENDEZ SOTO"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(ViewerShown, QStringLiteral("the liquidation sheet on the viewer"));
        const QString sheet = userpath::panels::ViewerText(u);
        EXPECT_TRUE(sheet.contains(QStringLiteral("COMERCIAL LA HOJA SA")));
        EXPECT_TRUE(sheet.contains(QStringLiteral("MARIA ELENA ROJAS PEREZ")));
        EXPECT_TRUE(sheet.contains(QStringLiteral("JORGE LUIS MENDEZ SOTO")));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !ViewerShown(); }, QStringLiteral("the viewer closed"));

        // The dialog stays, with the choices made, for the spreadsheet.
        u.WaitScreen(kDialog);
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVReviso")); }),
                  QStringLiteral("MARIA ELENA ROJAS PEREZ"));
        // The request's last summary row is bank factoring: Programa shows no entry.
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVTclave")); }), QString());
        u.Choose(QStringLiteral("cmbQVVReporte"), QStringLiteral("Excel"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        const QString lead = QStringLiteral("El archivo quedo guardado como: ");
        for (const QString& m : u.WaitMessage(lead))
            if (m.startsWith(lead))
                saved = QDir(qv::report::OutputFolder()).filePath(m.mid(lead.size()).section(QStringLiteral(" en "), 0, 0));
        u.WaitScreen(kDialog);
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kDialog);

        u.Menu(entry);
        u.WaitScreen(kDialog);
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVReporte")); }), QStringLiteral("Normal"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVReviso")); }), QStringLiteral("-"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kDialog);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    ASSERT_TRUE(QFileInfo(saved).fileName().startsWith(QStringLiteral("HL_S1_U1_"))) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith(QStringLiteral(".XLS"))) << saved.toStdString();
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << saved.toStdString();
    const QString page = QString::fromLatin1(f.readAll()).simplified();
    EXPECT_TRUE(page.contains(QStringLiteral("COMERCIAL LA HOJA SA")));
    EXPECT_TRUE(page.contains(QStringLiteral("3,422.00")));
    QFile::remove(saved);
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesLiquidationSheetPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
