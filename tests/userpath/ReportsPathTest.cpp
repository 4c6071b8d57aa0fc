// The reports as the clerk of branch 1, unit 1 (where the
// demo's documents live) reaches them: the monthly panel from the "Reportes"
// menu writing its spreadsheet and opened again, the cancelled-documents
// report through its parameter dialog onto the viewer, and the
// tax-authority panel, which has no menu entry, through its handler id onto
// the viewer, closed and opened again.
#include "Program.h"

#include "runtime/report/ReportFrame.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <chrono>

namespace {

using userpath::User;

// The output question of a report, shown.
QWidget* dialogShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AskDia2") && w->isVisible())
            return w;
    return nullptr;
}

bool dialogOpen() { return dialogShown() != nullptr; }

// The texts of every page of the last viewer opened.
QString viewerText(User& u)
{
    return u.Ask([] {
        QStringList texts;
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        if (!viewers.isEmpty())
            for (const auto& page : viewers.last()->document().pages)
                for (const auto& item : page.items)
                    texts << item.text;
        return texts.join(u' ');
    });
}

// Closes the viewer with its own button, as the user does.
void closeViewers(User& u)
{
    u.ClickInWindow(QStringLiteral("Cerrar"));
    u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
}

QString fieldText(User& u, const QString& field)
{
    return u.Ask([field] {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
        return e ? e->text() : QStringLiteral("<no field>");
    });
}

// Replaces the text of a field of the active screen, as typed: clicked, or
// reached with Tab.
void typeInto(User& u, const QString& field, const QString& text, bool tab = false)
{
    if (tab)
        u.TabTo(field);
    else
        u.ClickWidget(field);
    u.Press(Qt::Key_A, Qt::ControlModifier);
    u.Type(text);
}

// The main object's handler of an option without a menu entry.
void route(User& u, const QString& option)
{
    u.Act(
        [option] {
            qv::MainForm::Instance()->RouteCommand(option);
            return QString();
        },
        option);
}

void openTaxPanel(User& u)
{
    route(u, QStringLiteral("Id_informe_hacienda"));
    u.WaitScreen(QStringLiteral("WFACEMISHCP"));
}

// Answers the report's output dialog with its first choice ("Pantalla") and
// waits for the viewer.
void toViewer(User& u)
{
    u.WaitUntil(dialogOpen, QStringLiteral("the report's output"));
    const QPointer<QWidget> asked = u.Ask([] { return QPointer<QWidget>(dialogShown()); });
    u.ClickInWindow(QStringLiteral("OK"));
    const auto viewerOpen = [] { return qv::report::ReportViewer::AnyOpen(); };
    bool shown = false;
    for (const QDeadlineTimer deadline(30000); !(shown = u.Ask(viewerOpen)) && !deadline.hasExpired();)
        QThread::msleep(20);
    // a viewer that never came: whether the question answered stayed or was asked again
    if (!shown)
        ADD_FAILURE() << "no viewer after the output question's OK; the question: "
                      << u.Ask([asked] {
                             QWidget* now = dialogShown();
                             return !now                 ? QStringLiteral("closed")
                                    : now == asked.data() ? QStringLiteral("the one answered, still open")
                                                          : QStringLiteral("asked again");
                         }).toStdString();
    u.WaitUntil(viewerOpen, QStringLiteral("the viewer"), std::chrono::seconds(1));
}

class ReportsPath : public userpath::ProgramTest {};

TEST_P(ReportsPath, MonthlySpreadsheetAndCancelledList)
{
    QString saved;
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const QStringList monthly = {QStringLiteral("Reportes"), QStringLiteral("Documentos Fiscales Emitidos Mensual")};

        // Monthly issued documents as a spreadsheet.
        u.Menu(monthly);
        u.WaitScreen(QStringLiteral("WFACEMI"));
        u.Choose(QStringLiteral("cmbQVVTipodoc"), QStringLiteral("Facturas"));
        typeInto(u, QStringLiteral("edtQVVFecini"), QStringLiteral("01/10/2026"), true);
        typeInto(u, QStringLiteral("edtQVVFecfin"), QStringLiteral("30/11/2026"), true);
        u.Choose(QStringLiteral("cmbQVVSalida"), QStringLiteral("Excel"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        for (const QString& m : u.WaitMessage(QStringLiteral("El archivo fue guardado como: ")))
            if (m.startsWith(QStringLiteral("El archivo fue guardado como: ")))
                saved = QDir(qv::report::OutputFolder()).filePath(m.mid(30));   // the name only
        u.WaitClosed(QStringLiteral("WFACEMI"));

        // Opened again: nothing kept, and without an output nothing runs.
        u.Menu(monthly);
        u.WaitScreen(QStringLiteral("WFACEMI"));
        EXPECT_EQ(fieldText(u, QStringLiteral("edtQVVFecini")), QString());
        u.Click(QStringLiteral("Aceptar"));
        u.Idle();
        EXPECT_EQ(u.ActiveScreen(), QStringLiteral("WFACEMI"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WFACEMI"));

        // Cancelled invoices on the viewer.
        u.Menu({QStringLiteral("Reportes"), QStringLiteral("Documentos Fiscales Cancelados")});
        u.WaitUntil(dialogOpen, QStringLiteral("the report's parameters"));
        u.WaitUntil(
            [] {
                QWidget* f = QApplication::focusWidget();
                return f && f->window()->objectName() == QLatin1String("AskDia2");
            },
            QStringLiteral("the parameters' first box with the focus"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("1"));
        u.Press(Qt::Key_Tab);
        u.Type(QStringLiteral("01/10/2026"));
        u.Press(Qt::Key_Tab);
        u.Type(QStringLiteral("30/11/2026"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer"));
        const QString cancelled = viewerText(u);
        EXPECT_TRUE(cancelled.contains(QStringLiteral("CANCELADA CON NOTA:NE-00000101"))) << cancelled.toStdString();
        EXPECT_TRUE(cancelled.contains(QStringLiteral("C A N C E L A D A"))) << cancelled.toStdString();
        closeViewers(u);

        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(saved.endsWith(QStringLiteral("Documentos Emitidos 0101.XLS"))) << saved.toStdString();
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << saved.toStdString();
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.contains("ABARROTES LA CENTRAL SA DE CV")) << html.left(3000).toStdString();
    EXPECT_TRUE(html.contains("T O T A L :"));
}

TEST_P(ReportsPath, TaxAuthorityPanelByHandler)
{
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        // The tax-authority panel by its handler id: the unit's invoices on
        // the viewer.
        openTaxPanel(u);
        typeInto(u, QStringLiteral("edtQVVSuccve"), QStringLiteral("1"));
        typeInto(u, QStringLiteral("edtQVVSuccve1"), QStringLiteral("1"));
        typeInto(u, QStringLiteral("edtQVVUopcve"), QStringLiteral("1"));
        typeInto(u, QStringLiteral("edtQVVUopcve1"), QStringLiteral("1"));
        typeInto(u, QStringLiteral("edtQVVFecini"), QStringLiteral("01/10/2026"));
        typeInto(u, QStringLiteral("edtQVVFecfin"), QStringLiteral("31/10/2026"));
        u.Choose(QStringLiteral("cmbQVVSalida"), QStringLiteral("Pantalla"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the tax report"));
        const QString tax = viewerText(u);
        EXPECT_TRUE(tax.contains(QStringLiteral("ABARROTES LA CENTRAL SA DE CV"))) << tax.toStdString();
        EXPECT_TRUE(tax.contains(QStringLiteral("MOLINOS DEL BAJIO SA"))) << tax.toStdString();
        EXPECT_TRUE(tax.contains(QStringLiteral("T O T A L :"))) << tax.toStdString();
        closeViewers(u);

        // Opened again by its handler id, blank, and closed with its button.
        if (u.ActiveScreen() != QLatin1String("WFACEMISHCP"))
            openTaxPanel(u);
        EXPECT_EQ(fieldText(u, QStringLiteral("edtQVVFecini")), QString());
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WFACEMISHCP"));
        openTaxPanel(u);
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WFACEMISHCP"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// The receivables reports of the special programmes and the client
// statement, by their handler ids, as the clerk of branch 1, unit 1.
TEST_P(ReportsPath, ReceivablesReportsAndStatementByHandler)
{
    QString saved;
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));

        route(u, QStringLiteral("Id_informe_2"));
        u.WaitScreen(QStringLiteral("WINFOME2"));
        // The spreadsheet, always by branch.
        typeInto(u, QStringLiteral("edtQVVFechahoy"), QStringLiteral("31/12/2026"));
        u.Choose(QStringLiteral("cmbQVVFtipdoc"), QStringLiteral("Excel"));
        u.Idle();
        typeInto(u, QStringLiteral("edtQVVFilexls"), QStringLiteral("cxc"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        for (const QString& m : u.WaitMessage(QStringLiteral("El archivo fue guardado como: ")))
            if (m.startsWith(QStringLiteral("El archivo fue guardado como: ")))
                saved = QDir(qv::report::OutputFolder()).filePath(m.mid(30));   // the name only
        EXPECT_EQ(fieldText(u, QStringLiteral("edtQVVFilexls")), QStringLiteral("cxc.xls"));
        // The same panel, still open, on the screen for the user's unit.
        u.Choose(QStringLiteral("cmbQVVReportepor"), QStringLiteral("U. Operativa"));
        u.Choose(QStringLiteral("cmbQVVFtipdoc"), QStringLiteral("Pantalla"));
        u.Click(QStringLiteral("Aceptar"));
        toViewer(u);
        // The unit's pending invoices of 2009 on, on listed channels.
        const QString unit = viewerText(u);
        EXPECT_TRUE(unit.contains(QStringLiteral("48,140.00"))) << unit.toStdString();
        closeViewers(u);
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WINFOME2"));

        route(u, QStringLiteral("Id_informe_3"));
        u.WaitScreen(QStringLiteral("WINFOME3"));
        EXPECT_EQ(fieldText(u, QStringLiteral("edtQVVFechahoy")), QString());
        u.Choose(QStringLiteral("cmbQVVReportepor"), QStringLiteral("U. Operativa"));
        u.Choose(QStringLiteral("cmbQVVFtipdoc"), QStringLiteral("Pantalla"));
        typeInto(u, QStringLiteral("edtQVVFechahoy"), QStringLiteral("31/12/2026"));
        u.Click(QStringLiteral("Aceptar"));
        toViewer(u);
        const QString ages = viewerText(u);
        EXPECT_TRUE(ages.contains(QStringLiteral("UNIDAD OPERATIVA:"))) << ages.toStdString();
        EXPECT_TRUE(ages.contains(QStringLiteral("TOTAL GENERAL"))) << ages.toStdString();
        closeViewers(u);
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WINFOME3"));

        route(u, QStringLiteral("Id_estado_de_cuenta"));
        u.WaitUntil(dialogOpen, QStringLiteral("the client's number"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("401"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the statement"));
        const QString statement = viewerText(u);
        EXPECT_TRUE(statement.contains(QStringLiteral("11,600.00"))) << statement.toStdString();
        closeViewers(u);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_TRUE(saved.endsWith(QStringLiteral("cxc.xls"))) << saved.toStdString();
    EXPECT_TRUE(opened.value(0).endsWith(QStringLiteral("cxc.xls"))) << opened.join(u' ').toStdString();
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << saved.toStdString();
    EXPECT_TRUE(f.readAll().contains("TOTAL GENERAL"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
