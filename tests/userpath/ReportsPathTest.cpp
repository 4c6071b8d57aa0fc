// The issued-document and income reports as the user reaches them: the
// monthly panel from the "Reportes" menu writing its spreadsheet, the
// cancelled-documents report through its own parameter dialog onto the
// viewer, and the tax-authority panel, which has no menu entry, through its
// handler id; closed and reopened.
#include "Program.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

namespace {

using userpath::User;

bool dialogOpen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AskDia2") && w->isVisible())
            return true;
    return false;
}

class ReportsPath : public userpath::ProgramTest {};

TEST_P(ReportsPath, IssuedSpreadsheetCancelledListAndTaxPanel)
{
    QString saved;
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("ADMIN"), QStringLiteral("Admin1"));

        // Monthly issued documents as a spreadsheet.
        u.Menu({QStringLiteral("Reportes"), QStringLiteral("Documentos Fiscales Emitidos Mensual")});
        u.WaitScreen(QStringLiteral("WFACEMI"));
        u.Choose(QStringLiteral("cmbQVVTipodoc"), QStringLiteral("Facturas"));
        u.TabTo(QStringLiteral("edtQVVFecini"));
        u.Type(QStringLiteral("01/10/2026"));
        u.TabTo(QStringLiteral("edtQVVFecfin"));
        u.Type(QStringLiteral("30/11/2026"));
        u.Choose(QStringLiteral("cmbQVVSalida"), QStringLiteral("Excel"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        const QStringList shown = u.WaitMessage(QStringLiteral("El archivo fue guardado como: "));
        for (const QString& m : shown)
            if (m.startsWith(QStringLiteral("El archivo fue guardado como: ")))
                saved = m.mid(30);
        u.WaitClosed(QStringLiteral("WFACEMI"));

        // Reopened, left without output: nothing runs, the panel stays.
        u.Menu({QStringLiteral("Reportes"), QStringLiteral("Documentos Fiscales Emitidos Mensual")});
        u.WaitScreen(QStringLiteral("WFACEMI"));
        u.Click(QStringLiteral("Aceptar"));
        u.Idle();
        EXPECT_EQ(u.ActiveScreen(), QStringLiteral("WFACEMI"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WFACEMI"));

        // Cancelled documents on the viewer.
        u.Menu({QStringLiteral("Reportes"), QStringLiteral("Documentos Fiscales Cancelados")});
        u.WaitUntil(dialogOpen, QStringLiteral("the report's parameters"));
        u.Type(QStringLiteral("1"));
        u.Press(Qt::Key_Tab);
        u.Type(QStringLiteral("01/10/2026"));
        u.Press(Qt::Key_Tab);
        u.Type(QStringLiteral("30/11/2026"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer"));
        const QString page = u.Ask([] {
            QStringList texts;
            const auto viewers = qv::report::ReportViewer::OpenViewers();
            if (!viewers.isEmpty() && viewers.last()->document().pageCount() > 0)
                for (const auto& item : viewers.last()->document().pages[0].items)
                    texts << item.text;
            return texts.join(u' ');
        });
        EXPECT_TRUE(page.contains(QStringLiteral("CANCELADA CON NOTA:NE-00000101"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("C A N C E L A D A"))) << page.toStdString();
        u.Ask([] {
            for (auto* v : qv::report::ReportViewer::OpenViewers())
                v->close();
        });

        // The tax-authority panel by its handler id: shown without waiting.
        for (int round = 0; round < 2; ++round) {
            u.Act(
                [] {
                    qv::MainForm::Instance()->RouteCommand(QStringLiteral("Id_informe_hacienda"));
                    return QString();
                },
                QStringLiteral("Id_informe_hacienda"));
            u.WaitScreen(QStringLiteral("WFACEMISHCP"));
            u.Click(QStringLiteral("Salir"));
            u.WaitClosed(QStringLiteral("WFACEMISHCP"));
        }
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(saved.contains(QStringLiteral("Documentos Emitidos "))) << saved.toStdString();
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << saved.toStdString();
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.contains("REFRESCO 600 ML")) << html.left(400).toStdString();
    EXPECT_TRUE(html.contains("T O T A L :"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
