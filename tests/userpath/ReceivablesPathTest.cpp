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

#include "runtime/core/Clock.h"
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

    // An ageing of the first client and the statement of the same client.
    struct Ageing {
        const char* item;          // under "Cobranza > Cuentas Por Cobrar"
        const char* screen;
        const char* start;         // the start date shown; nullptr: the user types it
        const char* opening;       // the opening balance shown; nullptr: none
        const char* statementItem;
        const char* statementScreen;
    };
    static QStringList ReceivablesMenu(const char* item)
    {
        return {QStringLiteral("Cobranza"), QStringLiteral("Cuentas Por Cobrar"), QString::fromUtf8(item)};
    }
    // The ageing opened from its menu, the client chosen, refreshed up to a
    // month ahead and exported (the file opened), then the panel closed and
    // opened again empty.
    void ExportAgeing(User& u, const Ageing& a)
    {
        const QString screen = QString::fromLatin1(a.screen);
        u.Menu(ReceivablesMenu(a.item));
        u.WaitScreen(screen);
        if (a.start)
            EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVFechainicial")), QString::fromLatin1(a.start));
        ChooseFirstClient(u);
        u.WaitScreen(screen);
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVRfc")), QStringLiteral("DVA900101AB1"));
        if (a.opening)
            EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVSaldoinicialcxc")), QString::fromLatin1(a.opening));
        EXPECT_EQ(Rows(u, QStringLiteral("ctrS21gs")), 0) << "nothing listed before it is refreshed";
        if (!a.start)
            u.TypeOver(QStringLiteral("edtQVVFechainicial"), QStringLiteral("01/01/2020"));
        u.TypeOver(QStringLiteral("edtQVVFechafinal"),
               qv::clock::Today().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
        u.Click(QStringLiteral("Renovar"));
        u.WaitUntil([] { return RowsNow(QStringLiteral("ctrS21gs")) > 0; }, QStringLiteral("the client's documents"));
        EXPECT_NE(FieldText(u, QStringLiteral("edtQVVSumacargos")), QStringLiteral("0.00"));
        EXPECT_NE(FieldText(u, QStringLiteral("edtQVVSaldoxcobrar")), QString());

        const qsizetype before = u.Ask([this] { return opened.size(); });
        u.Click(QStringLiteral("Expotar a EXCEL"));
        u.WaitUntil([this, before] { return opened.size() > before; }, QStringLiteral("the ageing file opened"));
        const QString file = u.Ask([this, before] { return opened.value(before); });
        EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("SaldoCte_cxc1_ 1 1.XLS"));
        EXPECT_TRUE(FileText(file).contains(QLatin1String("DVA900101AB1")));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // Opened again: nothing kept from before.
        u.Menu(ReceivablesMenu(a.item));
        u.WaitScreen(screen);
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVRfc")), QString());
        EXPECT_EQ(Rows(u, QStringLiteral("ctrS21gs")), 0);
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));
    }
    // The statement up to the end of 2026 lists the client's movements as
    // soon as the client is chosen; printed on the viewer, its boxes stay.
    static void PrintStatement(User& u, const Ageing& a)
    {
        const QString screen = QString::fromLatin1(a.statementScreen);
        u.Menu(ReceivablesMenu(a.statementItem));
        u.WaitScreen(screen);
        u.TypeOver(QStringLiteral("edtQVVFechafinal"), QStringLiteral("31/12/2026"));
        ChooseFirstClient(u);
        u.WaitScreen(screen);
        u.WaitUntil([] { return RowsNow(QStringLiteral("ctrS28gs")) > 0; }, QStringLiteral("the client's movements"));
        const QString balance = FieldText(u, QStringLiteral("edtQVVSaldoxcobrar"));
        PrintOnViewer(u);
        u.WaitScreen(screen);
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVSaldoxcobrar")), balance) << "the boxes stay after printing";
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
    }

    // A report opened by its handler id and written as a file ("Excel":
    // the file opened once written) or as a PDF ("PDF": the PDF printer),
    // named in the save dialog.
    struct Report {
        const char* handler;
        const char* screen;
        bool ofAMonth;   // November 2026 typed and chosen
    };
    void WriteReport(User& u, const Report& r, bool asFile, const QString& path)
    {
        RunHandler(u, QString::fromLatin1(r.handler));
        u.WaitScreen(QString::fromLatin1(r.screen));
        if (r.ofAMonth) {
            u.TypeOver(QStringLiteral("edtQVVVayo"), QStringLiteral("2026"));
            u.Choose(QStringLiteral("cmbQVVVmonth"), QStringLiteral("Noviembre"));
        }
        u.Click(asFile ? QStringLiteral("Excel") : QStringLiteral("PDF"));
        u.SaveAs(path);
        if (asFile) {
            u.WaitMessage(QStringLiteral("El archivo fue generado exitosamente en: "));
            u.WaitUntil([this, path] { return opened.contains(path); }, QStringLiteral("the report's file opened"));
        } else {
            u.WaitUntil([path] { return QFileInfo(path).size() > 0; }, QStringLiteral("the report's PDF"));
        }
        u.WaitScreen(QString::fromLatin1(r.screen));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
    }
};

// Each ageing (by the cut-off date; by a range of dates) with its statement
// (of the unit; consolidated), one after the other in one session.
TEST_P(ReceivablesPath, AgeingsExportedThenStatementsPrinted)
{
    const Ageing ageings[] = {
        {"Antigûedad de Saldos", "WCONSULTA_CXC1", "01/01/2020", "1,750.50",   // both client numbers of the RFC
         "Estado de Cuenta Unidad Operativa", "WCXC_EDOCTA"},
        {"Antiguedad Por Rango de Fechas", "WCONSULTA_CXC3", nullptr, nullptr,
         "Estado de Cuenta Consolidado ( Of. Centrales)", "WCXC_EDOCTAGLOBAL"},
    };
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        for (const Ageing& a : ageings) {
            SCOPED_TRACE(a.screen);
            ExportAgeing(u, a);
            PrintStatement(u, a);
        }
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// The monthly receivables report and the report for accounting, each written
// as a file and as a PDF; the monthly one opened again starts from the
// current year. The summary by RFC lists the unit's RFCs.
TEST_P(ReceivablesPath, MonthlyAndAccountingReportsAsFilesAndPdfsAndSummaryByRfc)
{
    QTemporaryDir out;
    const Report monthly{"Id_cartera_de_programas_especiales", "WWPRPTFACTURASCXC", true};
    const Report accounting{"Id_historico_de_saldos", "WWPRPTMOVCXC", false};
    const auto path = [&](const char* name) { return out.filePath(QString::fromLatin1(name)); };
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        // The summary by RFC of this year: one row for each RFC of the unit's movements.
        RunHandler(u, QStringLiteral("Id_rmov_rfc"));
        u.WaitScreen(QStringLiteral("WRES_CXC_RFC"));
        u.TypeOver(QStringLiteral("edtQVVAniofis"), QStringLiteral("2026"));
        u.Click(QStringLiteral("Renovar"));
        u.WaitUntil([] { return RowsNow(QStringLiteral("ctrS9gs")) > 0; }, QStringLiteral("the summary's rows"));
        const QString shown = u.Ask([] { return GridTextNow(QStringLiteral("ctrS9gs")); });
        EXPECT_TRUE(shown.contains(QLatin1String("DVA900101AB1"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QLatin1String("FES800505CD2"))) << shown.toStdString();
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));

        WriteReport(u, monthly, true, path("mensual.csv"));
        const QString text = FileText(path("mensual.csv"));
        // Folio 10000002 is among "all folios"; the document of 1950 is not.
        EXPECT_TRUE(text.contains(QLatin1String("FC-10000002"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("COBRADA")));
        EXPECT_FALSE(text.contains(QLatin1String("FC-00000103")));
        WriteReport(u, monthly, false, path("mensual.pdf"));

        // Opened again: the current year, nothing kept.
        RunHandler(u, QString::fromLatin1(monthly.handler));
        u.WaitScreen(QString::fromLatin1(monthly.screen));
        EXPECT_EQ(FieldText(u, QStringLiteral("edtQVVVayo")), QString::number(qv::clock::Today().year()));
        u.CloseBox();
        u.WaitScreen(QStringLiteral("UTERVAL"));

        WriteReport(u, accounting, true, path("contabilidad.csv"));
        EXPECT_TRUE(FileText(path("contabilidad.csv")).contains(QLatin1String("=SUMA(")))
            << FileText(path("contabilidad.csv")).toStdString();
        WriteReport(u, accounting, false, path("contabilidad.pdf"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivablesPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
