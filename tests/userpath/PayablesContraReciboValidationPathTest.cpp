// The payables clerk checks the contra-recibos due in December:
// "Reportes → 01 Validación de contra recibos" opens the panel, the dates
// typed give the report on the viewer, "Excel" writes the same contra-recibos
// as Pago_CRS_… .XLS, opens it and closes the panel; opened again the panel
// starts from its defaults, gives the relation of adjustments on the viewer,
// refuses it as a spreadsheet and refuses a date that is none.
#include "Program.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

using userpath::User;

const QString kPanel = QStringLiteral("WCPVALIDACR");

QString viewerText(User& u)
{
    return u.Ask([] {
        QStringList texts;
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        if (!viewers.isEmpty())
            for (const auto& page : viewers.last()->document().pages)
                for (const auto& item : page.items)
                    texts << item.text.trimmed();
        return texts.join(u' ');
    });
}

QString fieldText(User& u, const QString& field)
{
    return u.Ask([field] {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        if (!s)
            return QStringLiteral("<no screen>");
        if (auto* e = s->findChild<QLineEdit*>(field))
            return e->text();
        if (auto* c = s->findChild<QComboBox*>(field))
            return c->currentText();
        return QStringLiteral("<no field>");
    });
}

void typeInto(User& u, const QString& field, const QString& text)
{
    u.WaitProgramWindow();
    u.ClickWidget(field);
    u.Press(Qt::Key_A, Qt::ControlModifier);
    u.Type(text);
    u.Press(Qt::Key_Tab);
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
        EXPECT_EQ(fieldText(u, QStringLiteral("cmbQVVFechade")), QStringLiteral("Vencimiento proveedor"));
        typeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/12/2026"));
        typeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/12/2026"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer"));
        const QString shown = viewerText(u);
        EXPECT_TRUE(shown.contains(QStringLiteral("4100 DISTRIBUIDORA VALIDA SA DE CV"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("140500 A&B <UNO> SA"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("9401"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("9403"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("9410"))) << shown.toStdString();   // the DAZ flow
        EXPECT_TRUE(shown.contains(QStringLiteral("VENCIMIENTO PROV."))) << shown.toStdString();
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(kPanel);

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
        EXPECT_EQ(fieldText(u, QStringLiteral("edtQVVFein")), QString());
        EXPECT_EQ(fieldText(u, QStringLiteral("cmbQVVReport")), QStringLiteral("Normal"));
        // The relation of adjustments on the viewer, with the concept of the adjustment's last line.
        u.Choose(QStringLiteral("cmbQVVFechade"), QStringLiteral("Ajustes"));
        typeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/12/2026"));
        typeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/12/2026"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the adjustments"));
        const QString adjustments = viewerText(u);
        EXPECT_TRUE(adjustments.contains(QStringLiteral("9411"))) << adjustments.toStdString();
        EXPECT_TRUE(adjustments.contains(QStringLiteral("DEVOLUCION DE MERCANCIA 1"))) << adjustments.toStdString();
        EXPECT_FALSE(adjustments.contains(QStringLiteral("9401"))) << adjustments.toStdString();
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(kPanel);
        u.Choose(QStringLiteral("cmbQVVReport"), QStringLiteral("Excel"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("No esta habilitada esta opción..."));
        u.WaitScreen(kPanel);
        u.NewMessages();
        typeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("abc"));
        u.WaitMessage(QStringLiteral("Fecha inválida"));
        u.CloseBox();
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(QFileInfo(written).fileName(),
              QStringLiteral("Pago_CRS_") + QDate::currentDate().toString(QStringLiteral("ddMMyy")) +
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
