// The payables clerk of head office asks the adjustments applied at central
// office from the menu: "Reportes → 08 Ajustes aplicados en oficina central"
// opens the panel on today's date, a blank date and a reversed range are
// told, December's adjustments of every branch go to the viewer and then to
// the spreadsheet in the output folder (the supplier's name kept as text),
// and the panel, closed and opened again, closes with its window's close box.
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

// Adds nothing to ProgramTest: the type exists so that the test and its instantiation share a
// suite name of their own.
class PayablesCentralAdjustmentsPath : public userpath::ProgramTest {};

TEST_P(PayablesCentralAdjustmentsPath, DecemberAdjustmentsOnTheViewerAndAsASpreadsheet)
{
    // Declared outside the session because the lambda fills it by reference and the file checks
    // read it after the program has quit. It stays empty if no message names a file, and the name
    // check below then fails.
    QString saved;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const QStringList entry{QStringLiteral("Reportes"), QStringLiteral("08 Ajustes aplicados en oficina central")};
        u.Menu(entry);
        u.WaitScreen(QStringLiteral("WCPAJUSTEREPORTE"));
        EXPECT_FALSE(u.Ask([] { return Shown(QStringLiteral("edtQVVFein")); }).isEmpty());
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVFormato")); }), QStringLiteral("Normal"));
        u.ClickWidget(QStringLiteral("edtQVVFein"));   // the date wiped out
        // TypeInto always types a text, so the blank date is made by hand: select all, delete,
        // then Tab to leave the field before confirming.
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Press(Qt::Key_Delete);
        u.Press(Qt::Key_Tab);
        // The result is dropped on purpose: messages told so far are taken here, so that the wait
        // below is for the answer to this click.
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral(
            "ERROR: Para poder continuar debe capturar la información que se solicita en pantalla..."));
        // Both dates are valid by themselves; only their order, 31/12 as the initial and 01/12 as
        // the final one, brings the refusal.
        TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("31/12/2026"));
        TypeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("01/12/2026"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("ERROR: La fecha inicial debe ser menor a la fecha final..."));
        TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/12/2026"));
        TypeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/12/2026"));
        u.Choose(QStringLiteral("cmbQVVSucursal"), QStringLiteral("Todas las Sucursales..."));
        // The refused runs turned "Todos los ajustes..." to the first concept.
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVConceptoinicial")); }),
                  QStringLiteral("BONIFICACION POR PRONTO PAGO"));
        // Has to be set back before confirming: the viewer is expected to show DEVOLUCION DE
        // MERCANCIA, which is not the concept the list now stands on.
        u.Choose(QStringLiteral("cmbQVVConceptoinicial"), QStringLiteral("Todos los ajustes..."));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVUnidad")); }),
                  QStringLiteral("Todas las Unidades Operativas..."));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(ViewerShown, QStringLiteral("the adjustments on the viewer"));
        // Flattens the items of every page of the last opened viewer into one list, which outlives
        // the viewer's closing. With no viewer open the list is empty and the checks below fail.
        const QStringList texts = u.Ask([] {
            QStringList t;
            const auto viewers = qv::report::ReportViewer::OpenViewers();
            if (!viewers.isEmpty())
                for (const auto& page : viewers.last()->document().pages)
                    for (const auto& item : page.items)
                        t << item.text;
            return t;
        });
        EXPECT_TRUE(texts.contains(QStringLiteral("AJUSTES APLICADOS EN OFICINA CENTRAL")));
        // The angle brackets test the name as plain text: unchanged here, escaped as &lt; and &gt;
        // in the spreadsheet.
        EXPECT_TRUE(texts.contains(QStringLiteral("TRANSPORTES <RAPIDOS> SA")));
        EXPECT_TRUE(texts.contains(QStringLiteral("890")));
        EXPECT_TRUE(texts.contains(QStringLiteral("DEVOLUCION DE MERCANCIA")));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !ViewerShown(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(QStringLiteral("WCPAJUSTEREPORTE"));
        // The same dates to the spreadsheet, every concept again.
        u.Choose(QStringLiteral("cmbQVVConceptoinicial"), QStringLiteral("Todos los ajustes..."));
        u.Choose(QStringLiteral("cmbQVVFormato"), QStringLiteral("Excel"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        const QString lead = QStringLiteral("El archivo quedo guardado como: ");
        // The name is what stands between the lead and the first " en ": "El archivo quedo
        // guardado como: A.xls en X" gives "A.xls", which is then joined to the output folder.
        for (const QString& m : u.WaitMessage(lead))
            if (m.startsWith(lead))
                saved = QDir(qv::report::OutputFolder()).filePath(m.mid(lead.size()).section(QStringLiteral(" en "), 0, 0));
        u.WaitScreen(QStringLiteral("WCPAJUSTEREPORTE"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPAJUSTEREPORTE"));
        u.Menu(entry);
        u.WaitScreen(QStringLiteral("WCPAJUSTEREPORTE"));
        // The first closing used the panel's button, this one the window's box; the program must
        // survive both for Quit to follow.
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WCPAJUSTEREPORTE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // An assertion that ends the test, so an empty or unexpected path is neither opened nor
    // removed.
    ASSERT_TRUE(QFileInfo(saved).fileName().startsWith(QStringLiteral("Ajuste_OC_S1_U1_"))) << saved.toStdString();
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << saved.toStdString();
    // Latin-1 turns each byte into one character, enough for the ASCII texts sought; simplified()
    // makes each run of whitespace one space, so line breaks inside a text don't hide it.
    const QString sheet = QString::fromLatin1(f.readAll()).simplified();
    EXPECT_TRUE(sheet.contains(QStringLiteral("TRANSPORTES &lt;RAPIDOS&gt; SA")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("DIFERENCIA EN PRECIO")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("01/12/2026")));
    QFile::remove(saved);
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesCentralAdjustmentsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
