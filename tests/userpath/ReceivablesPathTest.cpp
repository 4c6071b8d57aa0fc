// The collections clerk's receivables: the ageing of a client opened from
// "Cobranza > Cuentas Por Cobrar", the client chosen in its list, refreshed,
// exported and opened; the panel closed and opened again empty; the statement
// of the same client printed on the viewer; the same for the ageing by a
// range of dates and the consolidated statement. The monthly receivables
// report and the report for accounting, opened by their handler ids (no menu
// item leads to them), written to the files the user names in the save
// dialogs, each as a file and as a PDF; the summary by RFC by its handler id.
#include "Program.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QVScreen.h"

namespace {

using userpath::User;

class ReceivablesPath : public userpath::ProgramTest {
protected:
    static QString FieldText(User& u, const QString& field) {
        return u.Ask([field] {
            qv::MainForm* f = qv::MainForm::Instance();
            qv::QVScreen* s = f ? f->ActiveScreen() : nullptr;
            auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
            return e ? e->text() : QStringLiteral("<no field>");
        });
    }
    // The rows of a grid of the active screen, read on the program's thread
    // (WaitUntil's conditions run there already).
    static int RowsNow(const QString& grid) {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
        return g ? g->model()->rowCount() : -1;
    }
    // What a grid of the active screen shows: its cells by row, '|' between.
    static QString GridTextNow(const QString& grid) {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
        QStringList rows;
        for (int r = 0; g && r < g->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->model()->columnCount(); ++c) cells << g->model()->index(r, c).data().toString();
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    }
    static int Rows(User& u, const QString& grid) {
        return u.Ask([grid] { return RowsNow(grid); });
    }
    // Chooses the first client of the client-with-balance list.
    static void ChooseFirstClient(User& u) {
        u.Click(QStringLiteral("..."));
        u.WaitScreen(QStringLiteral("WLISTASELECCIONSALDO"));
        u.ClickCell(QStringLiteral("ctrS3gs"), u.WaitRow(QStringLiteral("ctrS3gs"), 2, QStringLiteral("501")), 2);
        u.Click(QStringLiteral("Confirmar"));
    }
    // The main object runs the handler of that id, as its menu would.
    static void RunHandler(User& u, const QString& id)
    {
        u.Act(
            [id]() -> QString {
                for (QWidget* w : QApplication::allWidgets())
                    if (auto* s = qobject_cast<qv::QVScreen*>(w); s && s->screenName() == QLatin1String("UTERVAL")) {
                        s->QVDspMnu(BQVM_MOD::MenuBar(), id);
                        return {};
                    }
                return QStringLiteral("no main object");
            },
            QStringLiteral("the handler ") + id);
    }
    // Names the file in the save dialog that the last click opened.
    static void SaveAs(User& u, const QString& path)
    {
        u.WaitUntil(
            [] {
                auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QWidget* f = QApplication::focusWidget();
                return d && d->isVisible() && f && f->objectName() == QLatin1String("fileNameEdit");
            },
            QStringLiteral("the save dialog, its file name field focused"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(path);
        u.Press(Qt::Key_Return);
    }
    // Prints the statement on the screen: "Pantalla" in the output dialog,
    // the viewer shown, then closed.
    static void PrintOnViewer(User& u)
    {
        u.Click(QStringLiteral("Reporte"));
        u.WaitUntil(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("AskDia2") && w->isVisible()) return true;
                return false;
            },
            QStringLiteral("the statement's output dialog"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitUntil(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->inherits("qv::report::ReportViewer") && w->isVisible()) return true;
                return false;
            },
            QStringLiteral("the statement on the viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
    }
    static QString FileText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_P(ReceivablesPath, AgeingExportedThenStatementPrinted) {
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const QStringList ageing = {QStringLiteral("Cobranza"), QStringLiteral("Cuentas Por Cobrar"),
                                    QStringLiteral("Antigûedad de Saldos")};
        u.Menu(ageing);
        u.WaitScreen(QStringLiteral("WCONSULTA_CXC1"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVFechainicial")), QStringLiteral("01/01/2020"));
        ChooseFirstClient(u);
        u.WaitScreen(QStringLiteral("WCONSULTA_CXC1"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVRfc")), QStringLiteral("DVA900101AB1"));
        // Both client numbers of the RFC: 1,500.00 + 250.50.
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVSaldoinicialcxc")), QStringLiteral("1,750.50"));
        EXPECT_EQ(Rows(u, QStringLiteral("ctrS21gs")), 0);

        u.ClickWidget(QStringLiteral("edtQVVFechafinal"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
        u.Click(QStringLiteral("Renovar"));
        u.WaitUntil([] { return RowsNow(QStringLiteral("ctrS21gs")) > 0; }, QStringLiteral("the client's documents"));
        EXPECT_NE(FieldText(u, QStringLiteral("edtQVVSumacargos")), QStringLiteral("0.00"));

        u.Click(QStringLiteral("Expotar a EXCEL"));
        u.WaitUntil([&] { return !opened.isEmpty(); }, QStringLiteral("the ageing file opened"));
        EXPECT_EQ(QFileInfo(opened.value(0)).fileName(), QStringLiteral("SaldoCte_cxc1_ 1 1.XLS"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // Opened again: nothing kept from before.
        u.Menu(ageing);
        u.WaitScreen(QStringLiteral("WCONSULTA_CXC1"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVRfc")), QString());
        EXPECT_EQ(Rows(u, QStringLiteral("ctrS21gs")), 0);
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // The statement lists the client's movements as soon as it is chosen.
        u.Menu({QStringLiteral("Cobranza"), QStringLiteral("Cuentas Por Cobrar"),
                QStringLiteral("Estado de Cuenta Unidad Operativa")});
        u.WaitScreen(QStringLiteral("WCXC_EDOCTA"));
        u.ClickWidget(QStringLiteral("edtQVVFechafinal"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("31/12/2026"));
        ChooseFirstClient(u);
        u.WaitScreen(QStringLiteral("WCXC_EDOCTA"));
        u.WaitUntil([] { return RowsNow(QStringLiteral("ctrS28gs")) > 0; }, QStringLiteral("the client's movements"));
        const QString balance = FieldText(u, QStringLiteral("edtQVVSaldoxcobrar"));
        u.Click(QStringLiteral("Reporte"));
        // The output dialog opens on "Pantalla".
        u.WaitUntil(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("AskDia2") && w->isVisible()) return true;
                return false;
            },
            QStringLiteral("the statement's output dialog"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitUntil(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->inherits("qv::report::ReportViewer") && w->isVisible()) return true;
                return false;
            },
            QStringLiteral("the statement on the viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WCXC_EDOCTA"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVSaldoxcobrar")), balance) << "the boxes stay after printing";
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_P(ReceivablesPath, MonthlyAndAccountingReportsByTheirHandlers)
{
    QTemporaryDir out;
    const QString monthly = out.filePath(QStringLiteral("mensual.csv"));
    const QString accounting = out.filePath(QStringLiteral("contabilidad.pdf"));
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        RunHandler(u, QStringLiteral("Id_cartera_de_programas_especiales"));
        u.WaitScreen(QStringLiteral("WWPRPTFACTURASCXC"));
        u.ClickWidget(QStringLiteral("edtQVVVayo"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("2026"));
        u.Choose(QStringLiteral("cmbQVVVmonth"), QStringLiteral("Noviembre"));
        u.Click(QStringLiteral("Excel"));
        SaveAs(u, monthly);
        u.WaitMessage(QStringLiteral("El archivo fue generado exitosamente en: "));
        u.WaitUntil([&] { return opened.contains(monthly); }, QStringLiteral("the monthly file opened"));
        const QString text = FileText(monthly);
        // Folio 10000002 is among "all folios"; the document of 1950 is not.
        EXPECT_TRUE(text.contains(QLatin1String("FC-10000002"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("COBRADA")));
        EXPECT_FALSE(text.contains(QLatin1String("FC-00000103")));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // Opened again: the current year, nothing kept.
        RunHandler(u, QStringLiteral("Id_cartera_de_programas_especiales"));
        u.WaitScreen(QStringLiteral("WWPRPTFACTURASCXC"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVVayo")), QString::number(QDate::currentDate().year()));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // The report for accounting, printed on the PDF printer.
        RunHandler(u, QStringLiteral("Id_historico_de_saldos"));
        u.WaitScreen(QStringLiteral("WWPRPTMOVCXC"));
        u.Click(QStringLiteral("PDF"));
        SaveAs(u, accounting);
        u.WaitUntil([&] { return QFileInfo(accounting).size() > 0; }, QStringLiteral("the accounting report's PDF"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_P(ReceivablesPath, RangeAgeingExportedThenConsolidatedStatementPrinted)
{
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Cobranza"), QStringLiteral("Cuentas Por Cobrar"),
                QStringLiteral("Antiguedad Por Rango de Fechas")});
        u.WaitScreen(QStringLiteral("WCONSULTA_CXC3"));
        ChooseFirstClient(u);
        u.WaitScreen(QStringLiteral("WCONSULTA_CXC3"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVRfc")), QStringLiteral("DVA900101AB1"));
        // The range is the user's: both ends typed.
        u.ClickWidget(QStringLiteral("edtQVVFechainicial"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("01/01/2020"));
        u.ClickWidget(QStringLiteral("edtQVVFechafinal"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
        u.Click(QStringLiteral("Renovar"));
        u.WaitUntil([] { return RowsNow(QStringLiteral("ctrS21gs")) > 0; }, QStringLiteral("the client's documents"));
        EXPECT_NE(FieldText(u, QStringLiteral("edtQVVSumacargos")), QStringLiteral("0.00"));
        EXPECT_NE(FieldText(u, QStringLiteral("edtQVVSaldoxcobrar")), QString());
        u.Click(QStringLiteral("Expotar a EXCEL"));
        u.WaitUntil([&] { return !opened.isEmpty(); }, QStringLiteral("the ageing file opened"));
        EXPECT_EQ(QFileInfo(opened.value(0)).fileName(), QStringLiteral("SaldoCte_cxc1_ 1 1.XLS"));
        EXPECT_TRUE(FileText(opened.value(0)).contains(QLatin1String("DVA900101AB1")));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // The consolidated statement: the client's movements of every unit.
        u.Menu({QStringLiteral("Cobranza"), QStringLiteral("Cuentas Por Cobrar"),
                QStringLiteral("Estado de Cuenta Consolidado ( Of. Centrales)")});
        u.WaitScreen(QStringLiteral("WCXC_EDOCTAGLOBAL"));
        u.ClickWidget(QStringLiteral("edtQVVFechafinal"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("31/12/2026"));
        ChooseFirstClient(u);
        u.WaitScreen(QStringLiteral("WCXC_EDOCTAGLOBAL"));
        u.WaitUntil([] { return RowsNow(QStringLiteral("ctrS28gs")) > 0; }, QStringLiteral("the client's movements"));
        const QString balance = FieldText(u, QStringLiteral("edtQVVSaldoxcobrar"));
        PrintOnViewer(u);
        u.WaitScreen(QStringLiteral("WCXC_EDOCTAGLOBAL"));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVSaldoxcobrar")), balance) << "the boxes stay after printing";
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_P(ReceivablesPath, MonthlyPrintedAccountingWrittenAndSummaryByRfc)
{
    QTemporaryDir out;
    const QString monthly = out.filePath(QStringLiteral("mensual.pdf"));
    const QString accounting = out.filePath(QStringLiteral("contabilidad.csv"));
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        // The summary by RFC of this year: one row for each RFC of the unit's movements.
        RunHandler(u, QStringLiteral("Id_rmov_rfc"));
        u.WaitScreen(QStringLiteral("WRES_CXC_RFC"));
        u.ClickWidget(QStringLiteral("edtQVVAniofis"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("2026"));
        u.Click(QStringLiteral("Renovar"));
        u.WaitUntil([] { return RowsNow(QStringLiteral("ctrS9gs")) > 0; }, QStringLiteral("the summary's rows"));
        const QString shown = u.Ask([] { return GridTextNow(QStringLiteral("ctrS9gs")); });
        EXPECT_TRUE(shown.contains(QLatin1String("DVA900101AB1"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QLatin1String("FES800505CD2"))) << shown.toStdString();
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // The monthly report printed on the PDF printer.
        RunHandler(u, QStringLiteral("Id_cartera_de_programas_especiales"));
        u.WaitScreen(QStringLiteral("WWPRPTFACTURASCXC"));
        u.ClickWidget(QStringLiteral("edtQVVVayo"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("2026"));
        u.Choose(QStringLiteral("cmbQVVVmonth"), QStringLiteral("Noviembre"));
        u.Click(QStringLiteral("PDF"));
        SaveAs(u, monthly);
        u.WaitUntil([&] { return QFileInfo(monthly).size() > 0; }, QStringLiteral("the monthly report's PDF"));
        u.WaitScreen(QStringLiteral("WWPRPTFACTURASCXC"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // The report for accounting, written as a file and opened.
        RunHandler(u, QStringLiteral("Id_historico_de_saldos"));
        u.WaitScreen(QStringLiteral("WWPRPTMOVCXC"));
        u.Click(QStringLiteral("Excel"));
        SaveAs(u, accounting);
        u.WaitMessage(QStringLiteral("El archivo fue generado exitosamente en: "));
        u.WaitUntil([&] { return opened.contains(accounting); }, QStringLiteral("the accounting file opened"));
        EXPECT_TRUE(FileText(accounting).contains(QLatin1String("=SUMA("))) << FileText(accounting).toStdString();
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivablesPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
