// The payables clerk checks the contra-recibos due in December:
// "Reportes → 01 Validación de contra recibos" opens the panel, the dates
// typed give the report on the viewer, "Excel" writes the same contra-recibos
// as Pago_CRS_… .XLS, opens it and closes the panel; opened again the panel
// starts from its defaults, gives the relation of adjustments on the viewer,
// refuses it as a spreadsheet and refuses a date that is none.
#include "PanelInput.h"
#include "Program.h"

#include "runtime/core/Clock.h"
#include "runtime/report/ReportViewer.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace {

using userpath::User;

const QString kPanel = QStringLiteral("WCPVALIDACR");

using userpath::panels::Shown;
using userpath::panels::TypeInto;
using userpath::panels::ViewerText;

// Enter on the panel: the report on the viewer, its texts read and the viewer closed.
QString reportShown(User& u, const QString& what)
{
    u.Click(QStringLiteral("Aceptar"));
    u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, what);
    const QString shown = ViewerText(u);
    u.ClickInWindow(QStringLiteral("Cerrar"));
    u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
    u.WaitScreen(kPanel);
    return shown;
}

class PayablesContraReciboValidationPath : public userpath::ProgramTest {};

TEST_P(PayablesContraReciboValidationPath, DueDatesOnTheViewerAndAsSpreadsheet)
{
    const QStringList menu{QStringLiteral("Reportes"), QStringLiteral("01 Validación de contra recibos")};
    QString written;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu(menu);
        u.WaitScreen(kPanel);
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVFechade")); }), QStringLiteral("Vencimiento proveedor"));
        TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/12/2026"));
        TypeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/12/2026"));
        const QString shown = reportShown(u, QStringLiteral("the due dates"));
        EXPECT_TRUE(shown.contains(QStringLiteral("4100 DISTRIBUIDORA VALIDA SA DE CV"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("140500 A&B <UNO> SA"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("9401"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("9403"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("9410"))) << shown.toStdString();   // the DAZ flow
        EXPECT_TRUE(shown.contains(QStringLiteral("VENCIMIENTO PROV."))) << shown.toStdString();

        // The same choices as a spreadsheet: announced, opened, the panel closed.
        u.Choose(QStringLiteral("cmbQVVReport"), QStringLiteral("Excel"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("El archivo quedo guardado en en "));
        u.WaitUntil([this] { return !opened.isEmpty(); }, QStringLiteral("the spreadsheet opened"));
        written = opened.last();
        u.WaitClosed(kPanel);

        // Opened again: the defaults; adjustments as a spreadsheet refused;
        // a date that is none told.
        u.Menu(menu);
        u.WaitScreen(kPanel);
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVVFein")); }), QString());
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVReport")); }), QStringLiteral("Normal"));
        // The relation of adjustments on the viewer, with the concept of the adjustment's last line.
        u.Choose(QStringLiteral("cmbQVVFechade"), QStringLiteral("Ajustes"));
        TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/12/2026"));
        TypeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/12/2026"));
        const QString adjustments = reportShown(u, QStringLiteral("the adjustments"));
        EXPECT_TRUE(adjustments.contains(QStringLiteral("9411"))) << adjustments.toStdString();
        EXPECT_TRUE(adjustments.contains(QStringLiteral("DEVOLUCION DE MERCANCIA 1"))) << adjustments.toStdString();
        EXPECT_FALSE(adjustments.contains(QStringLiteral("9401"))) << adjustments.toStdString();
        u.Choose(QStringLiteral("cmbQVVReport"), QStringLiteral("Excel"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("No esta habilitada esta opción..."));
        u.WaitScreen(kPanel);
        u.NewMessages();
        TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("abc"));
        u.WaitMessage(QStringLiteral("Fecha inválida"));
        u.CloseBox();
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(QFileInfo(written).fileName(),
              QStringLiteral("Pago_CRS_") + qv::clock::Today().toString(QStringLiteral("ddMMyy")) +
                  QStringLiteral(".XLS"));
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << written.toStdString();
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.contains("A&amp;B &lt;UNO&gt; SA")) << html.left(3000).toStdString();
    EXPECT_FALSE(html.contains("<UNO>"));
    EXPECT_TRUE(html.contains("DISTRIBUIDORA VALIDA SA DE CV"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesContraReciboValidationPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
