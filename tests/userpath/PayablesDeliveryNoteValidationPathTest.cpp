// The payables clerk validates the delivery notes of January by supplier:
// "Reportes → 02 Validación de notas de entrada → Proveedor" opens the panel,
// the dates typed give the report on the viewer, "Excel" writes the same
// lines as Val_NE_Proveedor… .XLS and opens it; closed and opened again the
// panel starts from its defaults.
#include "PanelInput.h"
#include "Program.h"

#include "runtime/core/Clock.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

using userpath::User;

bool dialogOpen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AskDia2") && w->isVisible())
            return true;
    return false;
}

// "Excel" with the same choices: the message names the file, the desktop
// opens it, and the panel is closed. Answers the file opened.
QString toSpreadsheetAndClose(User& u, const QStringList& opened)
{
    u.WaitProgramWindow();
    u.Choose(QStringLiteral("cmbQVVReport"), QStringLiteral("Excel"));
    u.NewMessages();
    u.Click(QStringLiteral("Aceptar"));
    u.WaitMessage(QStringLiteral("El archivo quedo guardado en en "));
    u.WaitUntil([&opened] { return !opened.isEmpty(); }, QStringLiteral("the spreadsheet opened"));
    const QString written = opened.last();
    u.WaitScreen(QStringLiteral("WCPVALIDARNE"));
    u.CloseBox();
    u.WaitClosed(QStringLiteral("WCPVALIDARNE"));
    return written;
}

class PayablesDeliveryNoteValidationPath : public userpath::ProgramTest {};

TEST_P(PayablesDeliveryNoteValidationPath, BySupplierOnTheViewerAndAsSpreadsheet)
{
    const QStringList menu{QStringLiteral("Reportes"), QStringLiteral("02 Validación de notas de entrada"),
                           QStringLiteral("Proveedor")};
    QString written;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu(menu);
        u.WaitScreen(QStringLiteral("WCPVALIDARNE"));
        userpath::panels::TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/01/2026"));
        userpath::panels::TypeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/01/2026"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer"));
        const QString shown = userpath::panels::ViewerText(u);
        EXPECT_TRUE(shown.contains(QStringLiteral("810 COMERCIALIZADORA DE GRANOS DEL SURESTE SA DE CV")))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("TOTAL POR ALMACEN A01 ALMACEN CENTRAL"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("TOTAL POR ALMACEN A01 ALMACEN CENTRAL NORTE"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("7301"))) << shown.toStdString();   // paid, not owed
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(QStringLiteral("WCPVALIDARNE"));

        // The same choices as a spreadsheet.
        written = toSpreadsheetAndClose(u, opened);

        // Opened again: the defaults, nothing typed kept.
        u.Menu(menu);
        u.WaitScreen(QStringLiteral("WCPVALIDARNE"));
        EXPECT_EQ(u.Ask([] { return userpath::panels::Shown(QStringLiteral("edtQVVFein")); }), QString());
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WCPVALIDARNE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(QFileInfo(written).fileName(),
              QStringLiteral("Val_NE_Proveedor") + qv::clock::Today().toString(QStringLiteral("ddMMyy")) +
                  QStringLiteral(".XLS"));
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << written.toStdString();
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.contains("ABARROTES PEREZ &amp; HIJOS SA")) << html.left(3000).toStdString();
    EXPECT_TRUE(html.contains("REGISTROS DEL SISTEMA"));
}

// "Histórico": the lines of January still owed at its end, on the screen
// chosen in the output dialog, then as Val_NE_Historico… .XLS.
TEST_P(PayablesDeliveryNoteValidationPath, HistoryOnTheScreenAndAsSpreadsheet)
{
    const QStringList menu{QStringLiteral("Reportes"), QStringLiteral("02 Validación de notas de entrada"),
                           QStringLiteral("Histórico")};
    QString written;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu(menu);
        u.WaitScreen(QStringLiteral("WCPVALIDARNE"));
        // The history's list opens without a choice: the clerk picks it.
        u.Choose(QStringLiteral("cmbQVVFechade"), QStringLiteral("Histórico"));
        userpath::panels::TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/01/2026"));
        userpath::panels::TypeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/01/2026"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(dialogOpen, QStringLiteral("the report's output"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer"));
        const QString shown = userpath::panels::ViewerText(u);
        EXPECT_TRUE(shown.contains(QStringLiteral("810 COMERCIALIZADORA DE GRANOS DEL SURESTE SA DE CV")))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("TOTAL DE REGISTROS DEL SISTEMA"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("7301"))) << shown.toStdString();   // paid within January
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(QStringLiteral("WCPVALIDARNE"));

        written = toSpreadsheetAndClose(u, opened);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(QFileInfo(written).fileName(),
              QStringLiteral("Val_NE_Historico") + qv::clock::Today().toString(QStringLiteral("ddMMyy")) +
                  QStringLiteral(".XLS"));
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << written.toStdString();
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.contains("TOTAL DE REGISTROS")) << html.left(3000).toStdString();
    EXPECT_FALSE(html.contains(">7301"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesDeliveryNoteValidationPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
