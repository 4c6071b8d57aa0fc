// The clerk of head office reports the single window's contra-recibos from
// UPELDORIX's menu (Reportes → "Bienes y servicios"): the panel asks first for
// the type, then for the date kind; the services contra-recibos of every
// branch made in November 2026 and not for factoring (an empty mark is none)
// go to the viewer with their invoices (the maize ones and the supplier
// missing from the catalog left out) with the totals per unit, then to
// the spreadsheet VU_CRS_<today>.XLS, told, opened, the panel closed; opened
// again, it starts from its defaults and closes with its close box.
#include "PanelInput.h"
#include "Program.h"

#include "runtime/core/Clock.h"
#include "runtime/report/ReportViewer.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace {

using userpath::User;
using userpath::panels::Shown;
using userpath::panels::TypeInto;
using userpath::panels::ViewerText;

const QString kPanel = QStringLiteral("WVUREPORTES");

bool dialogOpen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AskDia2") && w->isVisible())
            return true;
    return false;
}

void open(User& u)
{
    u.Menu({QStringLiteral("Reportes"), QStringLiteral("Bienes y servicios")});
    u.WaitScreen(kPanel);
}

class SingleWindowCrReportsPath : public userpath::ProgramTest {};

TEST_P(SingleWindowCrReportsPath, ViewerThenSpreadsheetThenDefaultsAgain)
{
    QString written;
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        open(u);
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("Para continuar debe seleccionar el Tipo = Servicios o Maiz ..."));
        u.WaitScreen(kPanel);
        u.Choose(QStringLiteral("cmbQVVServmaiz"), QStringLiteral("Servicios"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("Para continuar debe capturar todos los datos que se piden en pantalla..."));
        u.WaitScreen(kPanel);

        u.Choose(QStringLiteral("cmbQVVFechade"), QStringLiteral("Elaboración"));
        TypeInto(u, QStringLiteral("edtQVVFechain"), QStringLiteral("01/11/2026"));
        TypeInto(u, QStringLiteral("edtQVVFechafi"), QStringLiteral("30/11/2026"));
        u.Choose(QStringLiteral("cmbQVVEstatus"), QStringLiteral("Adeudos y Pagos"));
        u.Choose(QStringLiteral("cmbQVVSucursal"), QStringLiteral("=   TODAS LAS SUCURSALES   ="));
        u.ClickWidget(QStringLiteral("chkQVVRep_deta"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(dialogOpen, QStringLiteral("the report's output"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer"));
        const QString shown = ViewerText(u);
        for (const char* piece : {"OFICINAS CENTRALES", "UNIDAD CENTRAL", "ROSA MARIA CRUZ SOSA", "CRS-4701A",
                                  "CRS-4701B", "CRS-4702A", "7A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B4701",
                                  "DIRECCION DE LA SUCURSAL: JALISCO", "Importe Total", "Unidad Guadalajara"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(piece))) << piece << ": " << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("11,600.00"))) << shown.toStdString();   // maize
        EXPECT_FALSE(shown.contains(QStringLiteral("CRS-4704A"))) << shown.toStdString();   // for factoring
        EXPECT_FALSE(shown.contains(QStringLiteral("CRS470101ZZ9"))) << shown.toStdString();
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(kPanel);
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVFechade")); }), QStringLiteral("Elaboración"));

        u.Choose(QStringLiteral("cmbQVVReport"), QStringLiteral("Excel"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("El archivo quedo guardado en en "));
        u.WaitUntil([this] { return !opened.isEmpty(); }, QStringLiteral("the spreadsheet opened"));
        written = opened.last();
        u.WaitClosed(kPanel);

        open(u);
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVReport")); }), QStringLiteral("Normal"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVVFechain")); }), QString());
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVEstatus")); }), QStringLiteral("Adeudos"));
        u.CloseBox();
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(QFileInfo(written).fileName(), QStringLiteral("VU_CRS_")
                                                 + qv::clock::Today().toString(QStringLiteral("ddMMyy"))
                                                 + QStringLiteral(".XLS"));
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << written.toStdString();
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.contains("CRS-4701A"));
    EXPECT_TRUE(html.contains("FOLIO FISCAL"));
    EXPECT_FALSE(html.contains("11,600.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowCrReportsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
