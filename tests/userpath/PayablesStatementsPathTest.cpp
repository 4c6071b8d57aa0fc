// The payables clerk of head office asks the statement of account from the
// menu: "Reportes → 05 Estado de cuenta" opens the panel, the central
// consolidation writes the spreadsheet of the demo's December payments of
// suppliers 870 and 871 into the output folder (the unit 2 line left out),
// an impossible date and an end before the start are told, and the panel,
// closed and opened again, closes with its window's close box as well.
// "Reportes → 03 Cancelacíon de contra reibos" lists the demo's
// cancellations of every branch on the viewer.
#include "GuideReading.h"
#include "PanelInput.h"
#include "Program.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/report/ReportViewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using userpath::User;
using userpath::panels::Shown;
using userpath::panels::TypeInto;
using userpath::panels::ViewerShown;

class PayablesStatementsPath : public userpath::ProgramTest {};

TEST_P(PayablesStatementsPath, CentralStatementSpreadsheetFromTheMenu)
{
    QString saved;
    QStringList unread;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const QStringList entry{QStringLiteral("Reportes"), QStringLiteral("05 Estado de cuenta")};
        u.Menu(entry);
        u.WaitScreen(QStringLiteral("WCPESTADODECUENTA"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVFormato")); }), QStringLiteral("Excel"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVSucursal")); }), QStringLiteral("OFICINAS CENTRALES"));
        // The statement as docs/demo.md gives it: the dates, the branch, "Aceptar".
        TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/12/2026"));
        TypeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/12/2026"));
        u.Choose(QStringLiteral("cmbQVVSucursal"), QStringLiteral("VELMORA OF.C. CD. DE MÉXICO CONSOLIDADO"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVUnidad")); }),
                  QStringLiteral("CONSOLIDADO S.1(U.1) + S.1(U.41 - U.52)"));
        unread << userpath::Unreadable(u);
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        const QString lead = QStringLiteral("El archivo quedo guardado como: ");
        for (const QString& m : u.WaitMessage(lead))
            if (m.startsWith(lead))
                saved = QDir(qv::report::OutputFolder()).filePath(m.mid(lead.size()).section(QStringLiteral(" en "), 0, 0));
        // The panel stays for another statement; an impossible date and an
        // end before the start are told.
        u.WaitScreen(QStringLiteral("WCPESTADODECUENTA"));
        TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("31/02/2026"));
        u.WaitMessage(QStringLiteral("Fecha inválida"));
        TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("10/12/2026"));
        TypeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("01/12/2026"));
        u.WaitMessage(QStringLiteral("Error: Para continuar. La fecha de término tiene que ser MAYOR o IGUAL a la "
                                     "fecha de inicio..."));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPESTADODECUENTA"));
        u.Menu(entry);
        u.WaitScreen(QStringLiteral("WCPESTADODECUENTA"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVVFein")); }), QString());
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WCPESTADODECUENTA"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
    ASSERT_TRUE(QFileInfo(saved).fileName().startsWith(QStringLiteral("D_ESTADO_DE_CUENTA_S1_U1_"))) << saved.toStdString();
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << saved.toStdString();
    const QString sheet = QString::fromLatin1(f.readAll()).simplified();
    // Suppliers 870 and 871.
    EXPECT_TRUE(sheet.contains(QStringLiteral("A&amp;B &lt;1&gt; DISTRIBUIDORA SA")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("ABARROTES DEL PACIFICO SA")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("F-8701")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("F-8711")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("F-8712")));   // unit 2: outside the consolidation
    EXPECT_TRUE(sheet.contains(QStringLiteral("PRODUCTOS ALIMENTICIOS: MAIZ")));
    QFile::remove(saved);
}

TEST_P(PayablesStatementsPath, CancelledContraRecibosOfEveryBranchOnTheViewer)
{
    QStringList unread;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const QStringList entry{QStringLiteral("Reportes"), QStringLiteral("03 Cancelacíon de contra reibos")};
        u.Menu(entry);
        u.WaitScreen(QStringLiteral("WCPESTADOCTAGRL"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVFechade")); }), QStringLiteral("Cancelación"));
        TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/12/2026"));
        TypeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/12/2026"));
        u.Choose(QStringLiteral("cmbQVVSucursal"), QStringLiteral("Todas las Sucursales"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVUnidad")); }), QStringLiteral("Todas las Unidades"));
        unread << userpath::Unreadable(u);
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(ViewerShown, QStringLiteral("the cancelled contra-recibos on the viewer"));
        // The demo's cancellations of head office and of branch 3, counted.
        const QStringList texts = u.Ask([] {
            QStringList t;
            const auto viewers = qv::report::ReportViewer::OpenViewers();
            if (!viewers.isEmpty())
                for (const auto& page : viewers.last()->document().pages)
                    for (const auto& item : page.items)
                        t << item.text;
            return t;
        });
        // 8699 and 8698 of head office, 8697 of branch 3: three in all.
        const QString joined = texts.join(u'|');
        for (const char* line : {"|1|1|870|8699|C|01/12/2026|1740.00|02/12/2026|", "|1|1|871|8698|L|08/12/2026|812.00|",
                                 "|3|1|871|8697|C|08/12/2026|464.00|",
                                 "|TOTAL DE CONTRA RECIBOS CANCELADOS =====>>>|3"})
            EXPECT_TRUE(joined.contains(QLatin1String(line))) << line << " in: " << joined.toStdString();
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !ViewerShown(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(QStringLiteral("WCPESTADOCTAGRL"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPESTADOCTAGRL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesStatementsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
