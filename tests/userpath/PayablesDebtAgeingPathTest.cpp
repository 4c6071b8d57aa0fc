// The payables clerk of head office runs the provider debt reports from the
// menu: "Reportes → 06 Resumen de antiguedad por proveedor" opens the reports
// panel, the universe of owed contra-recibos at the demo's Friday goes to the
// viewer, the panel stays open and, closed and opened again, proposes its
// defaults, and at the detail level lists the owed contra-recibos of a due
// range on the viewer; "Reportes → 07 Formato 1130" writes the Formato 1130 page of the
// demo's overdue lines into the output folder.
#include "Program.h"

#include "runtime/report/ReportFrame.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

using userpath::User;

class PayablesDebtAgeingPath : public userpath::ProgramTest {};

bool viewerShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("QVRViewer"))
            return true;
    return false;
}

QString shown(const QString& field)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    if (!s)
        return QStringLiteral("<no screen>");
    if (auto* e = s->findChild<QLineEdit*>(field))
        return e->text();
    if (auto* c = s->findChild<QComboBox*>(field))
        return c->currentText();
    return QStringLiteral("<no field>");
}

void typeInto(User& u, const QString& field, const QString& text)
{
    u.WaitProgramWindow();
    u.ClickWidget(field);
    u.Press(Qt::Key_A, Qt::ControlModifier);
    u.Type(text);
    u.Press(Qt::Key_Tab);
}

TEST_P(PayablesDebtAgeingPath, AgeingSheetOnTheViewerAndTheFormatoFile)
{
    QString saved;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const QStringList sheets{QStringLiteral("Reportes"), QStringLiteral("06 Resumen de antiguedad por proveedor")};
        u.Menu(sheets);
        u.WaitScreen(QStringLiteral("WCPSABANAS"));
        EXPECT_EQ(u.Ask([] { return shown(QStringLiteral("cmbQVVTipo")); }),
                  QStringLiteral("01 CRS universo de adeudos"));
        EXPECT_EQ(u.Ask([] { return shown(QStringLiteral("cmbQVVSucursal")); }),
                  QStringLiteral("= = TODAS LAS SUCURSALES = ="));
        typeInto(u, QStringLiteral("edtQVVFecha"), QStringLiteral("31/02/2026"));
        u.WaitMessage(QStringLiteral("Fecha inválida"));
        typeInto(u, QStringLiteral("edtQVVFecha"), QStringLiteral("18/12/2026"));
        u.Choose(QStringLiteral("cmbQVVCoreiden"), QStringLiteral("Central"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(viewerShown, QStringLiteral("the ageing sheet on the viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !viewerShown(); }, QStringLiteral("the viewer closed"));
        // The panel stays for further reports, with what was chosen.
        u.WaitScreen(QStringLiteral("WCPSABANAS"));
        EXPECT_EQ(u.Ask([] { return shown(QStringLiteral("cmbQVVCoreiden")); }), QStringLiteral("Central"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPSABANAS"));
        u.Menu(sheets);
        u.WaitScreen(QStringLiteral("WCPSABANAS"));
        EXPECT_EQ(u.Ask([] { return shown(QStringLiteral("cmbQVVCoreiden")); }), QStringLiteral("Todo"));
        // The detail level lists the universe of owed contra-recibos of a due range.
        u.Choose(QStringLiteral("cmbQVVNivel"), QStringLiteral("Detalle"));
        typeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/01/2007"));
        typeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/12/2026"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(viewerShown, QStringLiteral("the detail listing on the viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !viewerShown(); }, QStringLiteral("the listing's viewer closed"));
        u.WaitScreen(QStringLiteral("WCPSABANAS"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPSABANAS"));

        u.Menu({QStringLiteral("Reportes"), QStringLiteral("07 Formato 1130")});
        u.WaitScreen(QStringLiteral("WCPFORM1130"));
        typeInto(u, QStringLiteral("edtQVVFecha"), QStringLiteral("18/12/2026"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        const QString lead = QStringLiteral("El archivo quedo guardado como: ");
        for (const QString& m : u.WaitMessage(lead))
            if (m.startsWith(lead))
                saved = QDir(qv::report::OutputFolder()).filePath(m.mid(lead.size()).section(QStringLiteral(" en "), 0, 0));
        u.WaitScreen(QStringLiteral("WCPFORM1130"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPFORM1130"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    ASSERT_TRUE(QFileInfo(saved).fileName().startsWith(QStringLiteral("E78_S1_U1_"))) << saved.toStdString();
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << saved.toStdString();
    const QString page = QString::fromLatin1(f.readAll()).simplified();
    // The demo's two overdue contra-recibos of supplier 847: 30 and 5 days.
    EXPECT_TRUE(page.contains(QStringLiteral("HERRERA &amp; HIJOS DISTRIBUIDORES SA")));
    EXPECT_TRUE(page.contains(QStringLiteral("<TD> 30 </TD>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<TD> 5 </TD>")));
    EXPECT_TRUE(page.contains(QStringLiteral("Vencimientos de 1 a 30 días: <TD> 3,800.50")));
    QFile::remove(saved);
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesDebtAgeingPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
