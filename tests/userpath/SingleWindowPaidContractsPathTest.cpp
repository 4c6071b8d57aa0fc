// The clerk of head office takes Reportes → "Reporte De Contra Recibos /
// Contratos" from UPELDORIX's menu, types the month of the demo's payments,
// chooses head office and its central unit and confirms: the spreadsheet of
// paid contra-recibos lands in the output folder, is told and handed to the
// desktop, and the panel closes. Opened again it starts on today, and closes
// with its close box.
#include "PanelInput.h"
#include "Program.h"

#include "runtime/core/Clock.h"
#include "runtime/report/ReportFrame.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using userpath::User;
using userpath::panels::Shown;
using userpath::panels::TypeInto;

const QString kPanel = QStringLiteral("WVUREPORTESAUDITA");

class SingleWindowPaidContractsPath : public userpath::ProgramTest {};

void open(User& u)
{
    u.Menu({QStringLiteral("Reportes"), QStringLiteral("Reporte De Contra Recibos / Contratos")});
    u.WaitScreen(kPanel);
}

TEST_P(SingleWindowPaidContractsPath, WritesTheSpreadsheetOfTheMonthAndCloses)
{
    QString saved;
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        open(u);
        const QString today = qv::clock::Today().toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVVFechain")); }), today);
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVReport")); }), QStringLiteral("Excel"));
        TypeInto(u, QStringLiteral("edtQVVFechain"), QStringLiteral("01/11/2026"));
        TypeInto(u, QStringLiteral("edtQVVFechafi"), QStringLiteral("30/11/2026"));
        u.Choose(QStringLiteral("dynQVVSucursal"), QStringLiteral("<<   TODAS LAS SUCURSALES"));
        u.Choose(QStringLiteral("dynQVVSucursal"), QStringLiteral("OFICINAS CENTRALES"));
        u.Choose(QStringLiteral("cmbQVVUnidad"), QStringLiteral("Unidad Central"));
        u.NewMessages();
        u.Click(QStringLiteral("Confirmar"));
        const QString lead = QStringLiteral("El archivo quedo guardado en en ");
        for (const QString& m : u.WaitMessage(lead))
            if (m.startsWith(lead))
                saved = m.mid(lead.size()).replace(QStringLiteral(" como: "), QStringLiteral("/"));
        u.WaitClosed(kPanel);
        u.WaitScreen(QStringLiteral("UPELDORIX"));
        open(u);
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVVFechafi")); }), today);
        u.CloseBox();
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    const QString name = QFileInfo(saved).fileName();
    EXPECT_EQ(name, QStringLiteral("VU_RecCon_") + qv::clock::Today().toString(QStringLiteral("ddMMyy"))
                        + QStringLiteral(".XLS"));
    EXPECT_EQ(opened, QStringList{QFileInfo(saved).absoluteFilePath()});
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << saved.toStdString();
    const QString page = QString::fromLatin1(f.readAll()).simplified();
    for (const char* piece : {"RELACION DE CONTRA RECIBOS PAGADOS Y RELACION DE CONTRATOS", "01/11/2026", "LIM-8861A",
                              "LIM-8861B", "LIM-8861C", "SERVICIOS INTEGRALES DEL BAJIO SA DE CV", "CT-2026-8861",
                              "29,000.00", "SERVICIOS DE LIMPIEZA Y MANEJO DE DESECHOS", "HON-8862",
                              "MARIA SANCHEZ ORTEGA"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(piece))) << piece;
    QFile::remove(saved);
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowPaidContractsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
