// The demo's payables and treasury tasks of docs/demo.md, walked as a
// newcomer reads them there: the login with the user, the password and the
// site "Demo local", a warehouse of the list; the menu captions, the values
// typed into the focused boxes in the order given, the buttons named; and
// what the guide says the clerk then sees. The run's day is one of the
// demo's own December days, the day its documents were written for, and the
// demo is made on it (what the demo dates from the day it is made follows
// it); the branch clerks' tasks are walked again on a day years after.
#include "GuideReading.h"
#include "PanelInput.h"
#include "Program.h"

#include "db/Schema.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"
#include "tests/support/TestSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include <memory>

namespace {

using userpath::User;
using userpath::panels::Shown;
using userpath::panels::TypeInto;
using userpath::panels::ViewerShown;
using userpath::panels::ViewerText;

// Saturday 19/12/2026, the demo's day.
const QDate kDay(2026, 12, 19);
// A Wednesday years after the demo's documents.
const QDate kYearsOn(2029, 6, 13);

// The rows of a grid of the active screen, each its cells joined by '|'.
QStringList rows(const QString& grid)
{
    QStringList out;
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
    for (int r = 0; g && r < g->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            cells << g->model()->index(r, c).data().toString().trimmed();
        out << cells.join(u'|');
    }
    return out;
}

// One column of a grid of the active screen, row by row.
QStringList column(const QString& grid, int c)
{
    QStringList out;
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* g = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
    for (int r = 0; g && r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, c).data().toString().trimmed();
    return out;
}

// The file a report panel names in its message, in the output folder.
QString savedFile(const QStringList& told)
{
    const QString lead = QStringLiteral("El archivo quedo guardado como: ");
    for (const QString& m : told)
        if (m.startsWith(lead))
            return QDir(qv::report::OutputFolder()).filePath(m.mid(lead.size()).section(QStringLiteral(" en "), 0, 0));
    return {};
}

class DemoPayablesTasksPath : public userpath::ProgramTest {
protected:
    explicit DemoPayablesTasksPath(const QDate& day = userpath::GuideDay(kDay)) : runDay_(day) {}
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        day_ = std::make_unique<zeptest::FixedDay>(runDay_);
        Exec(qv::db::CalendarDemoStatements(qv::db::Catalog::Builtin(), runDay_));
    }
    void TearDown() override
    {
        day_.reset();
        ProgramTest::TearDown();
    }

    // The guide's login: the user, Tab, the password, the site "Demo local",
    // "Ingresar"; the work area the user's record fixes, a warehouse of the
    // list, "Seleccionar". Returns the title and the text of the report the
    // start leaves on the viewer, a line each ("" when none), once the user
    // has closed it.
    static QString GuideLogin(User& u, const QString& account, const QString& password, const QString& frame)
    {
        u.WaitProgramWindow();
        u.WaitScreen(QStringLiteral("WLOGIN"));
        u.Type(account);
        u.Press(Qt::Key_Tab);
        u.Type(password);
        u.Choose(QStringLiteral("cmbQVVSitios"), QStringLiteral("Demo local"));
        u.Click(QStringLiteral("Ingresar"));
        u.WaitScreen(QStringLiteral("WSELAREATRABAJO"));
        u.Choose(QStringLiteral("cmbQVVAlmacen"), QString());
        u.Click(QStringLiteral("Seleccionar"));
        u.WaitScreen(frame);
        u.Idle();
        if (!u.Ask(ViewerShown))
            return {};
        const QString report = u.Ask([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == QLatin1String("QVRViewer"))
                    return w->windowTitle();
            return QString();
        }) + u'\n' + ViewerText(u);
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !ViewerShown(); }, QStringLiteral("the start's report closed"));
        u.WaitProgramWindow();
        u.WaitScreen(frame);
        return report;
    }

    // UMOSKARIN, SUCURSAL3: the start removes 7501 and its report lists 7502
    // (the line of the report given); the cancellation panel takes the
    // supplier, the number and the due date as listed, in that order, and
    // "Confirmar" cancels it.
    void BranchClerkCancels7502(const QString& listed);
    // 7502 as the start's report lists it, elaborated on the day the demo is
    // made (the run's): the year of its due date, 29 days after, the day it
    // goes, four days after.
    QString Listed7502() const
    {
        const auto day = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
        return QStringLiteral("%1 885 3 %2 %3 7502 5,278.00 %4")
            .arg(runDay_.addDays(29).year())
            .arg(day(runDay_), day(runDay_.addDays(29)), day(runDay_.addDays(4)));
    }
    // UKRAVEN, SUCURSAL7: the weekly requests panel lists the two lines of
    // the branch's request 1 of week 50; the requests' signatories are those
    // of its areas 500 and 610.
    void BranchClerkSeesTheRequestAndTheSignatories();

    const QDate runDay_;

private:
    std::unique_ptr<zeptest::FixedDay> day_;
};

// The branch clerks' tasks on a day years after the demo's documents, the demo
// made on that day.
class DemoPayablesTasksYearsOn : public DemoPayablesTasksPath {
protected:
    DemoPayablesTasksYearsOn() : DemoPayablesTasksPath(kYearsOn) {}
};

// The heading of the start's report on head office: the contra-recibos of
// the branches past their age limit, listed only (head office removes none).
const QString kPastTheLimit = QStringLiteral("CONTRA RECIBOS ELIMINADOS QUE REBASAN EL LIMITE DE SU EXISTENCIA");

// UMOSKARIN, CAPTURA: "08 Ajustes aplicados en oficina central" for December
// and every branch: adjustments 890 and 891 on the viewer; the run leaves
// the concept list on its first concept, so "Todos los ajustes..." is chosen
// again before "Excel" writes Ajuste_OC_S1_U1_ddmmyy.XLS of the day.
TEST_P(DemoPayablesTasksPath, CentralAdjustmentsOnTheViewerAndAsTheNamedFile)
{
    QString saved;
    QStringList unread;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        EXPECT_TRUE(GuideLogin(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"), QStringLiteral("UMOSKARIN"))
                        .contains(kPastTheLimit));
        u.Menu({QStringLiteral("Reportes"), QStringLiteral("08 Ajustes aplicados en oficina central")});
        u.WaitScreen(QStringLiteral("WCPAJUSTEREPORTE"));
        TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/12/2026"));
        TypeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/12/2026"));
        u.Choose(QStringLiteral("cmbQVVSucursal"), QStringLiteral("Todas las Sucursales..."));
        unread << userpath::Unreadable(u);
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(ViewerShown, QStringLiteral("the adjustments on the viewer"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        const QString shown = ViewerText(u);
        // Supplier 891's adjustment 890 of head office, and adjustment 891 of
        // units Central and Norte.
        for (const char* text : {"AJUSTES APLICADOS EN OFICINA CENTRAL", "TRANSPORTES <RAPIDOS> SA UNIDAD CENTRAL 890 "
                                 "DEVOLUCION DE MERCANCIA 100.00 16.00 116.00 8906 30/12/2026",
                                 "UNIDAD CENTRAL 891 BONIFICACION POR PRONTO PAGO 25.00",
                                 "UNIDAD NORTE 891 DIFERENCIA EN PRECIO 60.00"})
            EXPECT_TRUE(shown.contains(QLatin1String(text))) << text << " in: " << shown.toStdString();
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !ViewerShown(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(QStringLiteral("WCPAJUSTEREPORTE"));
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("cmbQVVConceptoinicial")); }),
                  QStringLiteral("BONIFICACION POR PRONTO PAGO"));
        u.Choose(QStringLiteral("cmbQVVConceptoinicial"), QStringLiteral("Todos los ajustes..."));
        u.Choose(QStringLiteral("cmbQVVFormato"), QStringLiteral("Excel"));
        unread << userpath::Unreadable(u);
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        saved = savedFile(u.WaitMessage(QStringLiteral("El archivo quedo guardado como: ")));
        u.WaitScreen(QStringLiteral("WCPAJUSTEREPORTE"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPAJUSTEREPORTE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
    EXPECT_EQ(QFileInfo(saved).fileName(), QStringLiteral("Ajuste_OC_S1_U1_%1.XLS").arg(runDay_.toString("ddMMyy")));
    if (runDay_ == kDay)
        EXPECT_EQ(QFileInfo(saved).fileName(), QStringLiteral("Ajuste_OC_S1_U1_191226.XLS"));
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << saved.toStdString();
    const QString sheet = QString::fromLatin1(f.readAll()).simplified();
    for (const char* text : {"<TD> 890 </TD> <TD> DEVOLUCION DE MERCANCIA </TD>",
                             "<TD> 891 </TD> <TD> BONIFICACION POR PRONTO PAGO </TD>",
                             "<TD> 891 </TD> <TD> DIFERENCIA EN PRECIO </TD>"})
        EXPECT_TRUE(sheet.contains(QLatin1String(text))) << text << " in: " << sheet.toStdString();
    QFile::remove(saved);
}

// UMOSKARIN, ADMIN: "Presupuesto fiscal" opens on head office's budget of
// 2025 and pages (">") through head office's and branch 5's of 2026;
// printed for 2026, one page for each of its three resources.
TEST_P(DemoPayablesTasksPath, FiscalBudgetPagedAndPrintedForTheYear)
{
    QStringList keys;
    QStringList pages;
    QStringList unread;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        EXPECT_EQ(GuideLogin(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"), QStringLiteral("UMOSKARIN")),
                  QString());
        u.Menu({QStringLiteral("Utilerias"), QStringLiteral("Presupuesto fiscal")});
        u.WaitScreen(QStringLiteral("TCPFISCALES"));
        const auto key = [] {
            return Shown(QStringLiteral("cmbQVA908")) + u' ' + Shown(QStringLiteral("edtQVA378")) + u' ' +
                   Shown(QStringLiteral("edtQVA379")) + u'/' + Shown(QStringLiteral("edtQVA380"));
        };
        for (int i = 0; i < 10; ++i) {
            const QString now = u.Ask(key);
            if (keys.contains(now))
                break;
            keys << now;
            unread << userpath::Unreadable(u);
            u.Click(QStringLiteral("Btn_next"));
            u.Idle();
        }
        u.NewMessages();
        u.Click(QStringLiteral("Btn_imprimir"));
        u.WaitUntil([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("AskDia2") && w->isVisible())
                    return true;
            return false;
        }, QStringLiteral("the year asked"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QStringLiteral("2026"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitUntil(ViewerShown, QStringLiteral("the fiscal budget on the viewer"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        pages = u.Ask([] {
            QStringList out;
            const auto viewers = qv::report::ReportViewer::OpenViewers();
            if (!viewers.isEmpty())
                for (const auto& page : viewers.last()->document().pages) {
                    QStringList one;
                    for (const auto& item : page.items)
                        one << item.text.trimmed();
                    out << one.join(u'|');
                }
            return out;
        });
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !ViewerShown(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(QStringLiteral("TCPFISCALES"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TCPFISCALES"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
    EXPECT_EQ(keys, (QStringList{"Fiscal 2025 1/1", "Fiscal 2026 1/1", "Fiscal 2026 1/2", "Fiscal 2026 5/1",
                                 "Fronterizo 2026 1/1", "Complementario 2026 1/2"}));
    ASSERT_EQ(pages.size(), 3);
    const char* const resources[] = {"|PRESUPUESTO FISCAL|", "|PRESUPUESTO FISCAL FRONTERIZO|",
                                     "|PRESUPUESTO FISCAL COMPLEMENTARIO|"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pages[i].contains(QLatin1String(resources[i]))) << pages[i].toStdString();
    // The fiscal resource of head office's two units and of branch 5's, summed.
    for (const char* text : {"|2026|1|1|UNIDAD CENTRAL|1,500,000.00|", "|2026|1|2|UNIDAD NORTE|800,000.00|",
                             "|2026|5|1|UNIDAD GUADALAJARA|650,000.00|", "|2,950,000.00|1,195,350.75|1,754,649.25|"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(text))) << text << " in: " << pages[0].toStdString();
    EXPECT_FALSE(pages.join(u' ').contains(QStringLiteral("1,200,000.00"))) << "2025 is not the year asked";
}

// UMOSKARIN, FACTORAJE: "Actualización de documentos" applies the payment of
// supplier 961; "Envío de documentos" with the sending date takes a folio;
// "Consulta de documentos enviados a pago" lists the institution row of 962.
TEST_P(DemoPayablesTasksPath, FactoringAnalystAppliesSendsAndListsThePayments)
{
    const QString panel = QStringLiteral("WCPENVIOCHE");
    const auto state = [] {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        auto* l = s ? s->findChild<QLabel*>(QStringLiteral("Estado")) : nullptr;
        return l ? l->text() : QStringLiteral("<no state>");
    };
    const QString folios = QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 5");
    ASSERT_EQ(Peek(folios), QString()) << "no request folio taken yet";
    QStringList table, unread;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        EXPECT_TRUE(GuideLogin(u, QStringLiteral("FACTORAJE"), QStringLiteral("Factoraje1"), QStringLiteral("UMOSKARIN"))
                        .contains(kPastTheLimit));
        const QStringList entry{QStringLiteral("Procesos"),
                                QStringLiteral("7 Envío y actualización de documentos seleccionados")};
        u.Menu(entry);
        u.WaitScreen(panel);
        u.ClickWidget(QStringLiteral("radQVVTipo2"));   // "Actualización de documentos"
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("El sistema actualizó")),
                  QStringList{QStringLiteral("El sistema actualizó          2 registro(s).")});
        u.WaitUntil([&] { return state() == QStringLiteral("FIN del proceso"); }, QStringLiteral("the end of the run"));
        u.ClickWidget(QStringLiteral("radQVVTipo1"));   // "Envío de documentos"
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil([&] { return state() == QStringLiteral("Digite una fecha para el envío (pago)..."); },
                    QStringLiteral("the date asked for"));
        u.TypeOver(QStringLiteral("edtQVVFeccegap"), QStringLiteral("18/12/2026"));
        u.Press(Qt::Key_Tab);
        unread << userpath::Unreadable(u);
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil([&] { return state() == QStringLiteral("FIN del proceso..."); }, QStringLiteral("the folio taken"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(panel);

        u.Menu({QStringLiteral("Utilerias"), QStringLiteral("Consulta de documentos enviados a pago")});
        u.WaitScreen(QStringLiteral("TPROVTEM"));
        u.WaitRow(QStringLiteral("ctrS2gs"), 5, QStringLiteral("962"));
        table = u.Ask([] { return column(QStringLiteral("ctrS2gs"), 6); });
        unread << userpath::Unreadable(u);
        u.CloseBox();
        u.WaitClosed(QStringLiteral("TPROVTEM"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
    EXPECT_EQ(Peek(folios), QStringLiteral("1"));
    // Supplier 961's payment applied leaves the table; the institution's stays.
    EXPECT_TRUE(table.contains(QStringLiteral("FACTORAJE DEL BAJIO SA DE CV SOFOM"))) << table.join(u'|').toStdString();
    EXPECT_FALSE(table.contains(QStringLiteral("ABARROTES Y SEMILLAS DEL BAJIO SA DE CV")))
        << table.join(u'|').toStdString();
}

const QString kCancelled = QStringLiteral("El contra recibo y          1 ajuste(s) se eliminaron del sistema, ahora "
                                          "puede elaborar uno nuevo con las misma(s) nota(s) de entrada.");

void DemoPayablesTasksPath::BranchClerkCancels7502(const QString& listed)
{
    QStringList unread;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        const QString report =
            GuideLogin(u, QStringLiteral("SUCURSAL3"), QStringLiteral("Sucursal3"), QStringLiteral("UMOSKARIN"));
        EXPECT_TRUE(report.startsWith(QStringLiteral("Límites a la existencia de CRS elaborados sin publicarse\n")))
            << report.toStdString();
        // 7501 removed past its limit, 7502 listed with the day it goes.
        EXPECT_TRUE(report.contains(QStringLiteral("LS-3100 7500 7501 3,480.00"))) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("CONTRA RECIBOS ELABORADOS SIN AUTORIZACIÓN PARA PUBLICARSE "
                                                   "PRÓXIMOS A SU ELIMINACIÓN")))
            << report.toStdString();
        EXPECT_TRUE(report.contains(listed)) << report.toStdString();
        EXPECT_EQ(u.NewMessages(), QStringList{kCancelled});
        // Its due date as the report lists it: the second date of its line.
        const QString due = QRegularExpression(QStringLiteral("885 3 \\d\\d/\\d\\d/\\d{4} (\\d\\d/\\d\\d/\\d{4}) 7502 "))
                                .match(report)
                                .captured(1);
        u.Menu({QStringLiteral("Utilerias"), QStringLiteral("Cancelación de contra recibos")});
        u.WaitScreen(QStringLiteral("WCPCANCELACR"));
        for (const auto& [box, text] : {std::pair{QStringLiteral("edtQVVProv"), QStringLiteral("885")},
                                        std::pair{QStringLiteral("edtQVVCreb"), QStringLiteral("7502")},
                                        std::pair{QStringLiteral("edtQVVCorefeve"), due}}) {
            u.TypeOver(box, text);
            u.Press(Qt::Key_Tab);
        }
        unread << userpath::Unreadable(u);
        u.NewMessages();
        u.Click(QStringLiteral("Confirmar"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("se eliminaron")), QStringList{kCancelled});
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPCANCELACR"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CORE1 WHERE emprempr = 3 AND corenume = 7502")),
              QStringLiteral("0"));
}

// On the demo's day 7502, elaborated that day, is listed with its due date
// after its 29 days' term and the day it goes, four days after.
TEST_P(DemoPayablesTasksPath, BranchClerkSeesAndCancelsContraRecibo7502)
{
    if (runDay_ == kDay)
        EXPECT_EQ(Listed7502(), QStringLiteral("2027 885 3 19/12/2026 17/01/2027 7502 5,278.00 23/12/2026"));
    BranchClerkCancels7502(Listed7502());
}

TEST_P(DemoPayablesTasksYearsOn, BranchClerkSeesAndCancelsContraRecibo7502)
{
    EXPECT_EQ(Listed7502(), QStringLiteral("2029 885 3 13/06/2029 12/07/2029 7502 5,278.00 17/06/2029"));
    BranchClerkCancels7502(Listed7502());
}

void DemoPayablesTasksPath::BranchClerkSeesTheRequestAndTheSignatories()
{
    QStringList requests, signatories, unread;
    Run(QStringLiteral("UKRAVEN"), [&](User& u) {
        EXPECT_EQ(GuideLogin(u, QStringLiteral("SUCURSAL7"), QStringLiteral("Sucursal7"), QStringLiteral("UKRAVEN")),
                  QString());
        u.Menu({"Procesos", "Egresos", "Gastos Semanales"});
        u.WaitScreen(QStringLiteral("WABCDISPERSIONSUC"));
        u.Idle();
        u.WaitRow(QStringLiteral("ctrS7gs"), 7, QStringLiteral("26010001"));
        requests = u.Ask([] { return rows(QStringLiteral("ctrS7gs")); });
        unread << userpath::Unreadable(u);
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WABCDISPERSIONSUC"));
        u.Menu({"Catálogos", "Firmas de Oficios", "Cédula de Solicitud de Recursos"});
        u.WaitScreen(QStringLiteral("TFIRMSOL"));
        u.Idle();
        u.WaitRow(QStringLiteral("ctrS15gs"), 1, QStringLiteral("LAURA ELIZONDO PENA"));
        signatories = u.Ask([] { return rows(QStringLiteral("ctrS15gs")); });
        unread << userpath::Unreadable(u);
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TFIRMSOL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(unread, QStringList());
    // Branch, unit, week, folio, the item, its area, its amount and the
    // request's total in whole pesos.
    QStringList lines;
    for (const QString& r : requests) {
        const QStringList c = r.split(u'|');
        lines << QStringList{c.value(0), c.value(1), c.value(2), c.value(3), c.value(7), c.value(8), c.value(10),
                             c.value(11)}
                     .join(u' ');
    }
    EXPECT_EQ(lines, (QStringList{"7 3 50 1 21010001 100 11,600.00 $ 13,920", "7 3 50 1 26010001 500 2,320.00 $ 13,920"}));
    EXPECT_EQ(signatories, (QStringList{"500|HECTOR TREVINO SADA|JEFE DE ADMINISTRACION",
                                        "610|LAURA ELIZONDO PENA|JEFA DE OPERACION", "||"}));
}

TEST_P(DemoPayablesTasksPath, BranchClerkSeesTheWeeklyRequestsAndTheSignatories)
{
    BranchClerkSeesTheRequestAndTheSignatories();
}

// Years on, the request stands in week 50 of the day's year.
TEST_P(DemoPayablesTasksYearsOn, BranchClerkSeesTheWeeklyRequestsAndTheSignatories)
{
    BranchClerkSeesTheRequestAndTheSignatories();
}

// UMOSKARIN, a clerk who captures documents, years after the demo's rows:
// "4  Captura de documentos" opens on the demo's first contra-recibo master
// (2501's week, 2025), and a click into its lines finds the week's period
// of that year: the demo's weeks cover every year its rows hold.
TEST_P(DemoPayablesTasksYearsOn, CaptureOfDocumentsOpensOnAWeekItsPeriodsHold)
{
    AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nPrivilegedUsers=CAPTURA\n");
    QString year;
    QStringList told;
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        GuideLogin(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"), QStringLiteral("UMOSKARIN"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("4  Captura de documentos")});
        u.WaitScreen(QStringLiteral("TCORE"));
        u.Idle();
        year = u.Ask([] { return Shown(QStringLiteral("edtQVA359")); });
        u.NewMessages();
        u.ClickCell(QStringLiteral("ctrS22gs"), 0, 0);
        u.Idle();
        told = u.NewMessages();
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TCORE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(year.trimmed(), QStringLiteral("2025"));
    EXPECT_EQ(told, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoPayablesTasksPath, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, DemoPayablesTasksYearsOn, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
