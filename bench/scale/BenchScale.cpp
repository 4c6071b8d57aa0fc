// The figures at a million documents: builds the scale database on each engine
// (bench/scale/ScaleData.h) and times what a clerk waits for, through the
// program's own screens and procedures:
//   - the document query panel's first page (search button) for each filter;
//   - the fiscal-documents panel listing 10,000 drafts (first page);
//   - the issue of one draft with its CFDI XML (folio, copy, commit, record,
//     XML text and file; the stamping service is not called), and again
//     with a UUID spread to the related tables (each against 12 ms);
//   - the document query report of about 10,000 lines, to PDF;
//   - the other list panels' first page (F5 as the clerk presses it):
//     collections control and follow-up, documents pending stamping (a year
//     with pending invoices, a year without, and at opening), receipts,
//     payment receipts and VAT charge notes; the ageing and statement panels
//     and compensation;
//   - the revenue panels that read a page at a time (the commercial
//     invoices, the vouchers to a spreadsheet, movement 151 and its
//     unmarking, the movement-151 ZAVOD selection, the penalty drafts, the
//     fiscal-documents panel and the collected-invoice selection), opened and
//     reloaded (F5) through each one's own class, named by its object name;
//   - the summary by RFC (WRES_CXC_RFC) over a year's movements, opened and
//     reloaded (F5), against 300 ms;
//   - the collections control and follow-up for the combinations of
//     filters a clerk gives most;
//   - every list panel of the payables, single-window and treasury
//     programs, opened and reloaded (F5) through its own class, each figure
//     named by the panel's object name; the payables debt sheet,
//     contra-recibo listing and statement to the viewer;
//   - the clerk's cases (--only clerk): the contra-recibo selection for
//     payment in each status, for one supplier, without home branch, F5
//     after Ctrl+End and after a tick, each ten times and more in one
//     session (the figures of the first runs and of the last); the single
//     window's invoices at the first F5 of a new year and status, Ctrl+End
//     in its contra-recibo selection and in the treasury's movement query;
//     and the panels no other figure times (the ZAVOD passes to the maize
//     contracts and to the basic basket, a client's print masks, the days
//     off of a month).
// Each figure is the median of several runs and is printed with its goal,
// its margin (what is left of the goal) and the ratio to it (under 1.00
// meets the goal), and with what it counted: the rows its grid showed (the
// documents, pages or marks of its case). A panel's goal is 20 ms, so that a
// clerk on a loaded machine stays well under 50 ms; the mass pay marks'
// (--only selection or mass) 0.5 s, with the weeks' sums' own cost beside
// them against a quarter of the marks' time without them.
//
// The cases run on the data's last day (scale::LastDay(), the run's clock
// fixed to it), so that what a panel lists for "today" and "this year" is in
// the data whatever the machine's date. A figure whose case expects rows and
// that shows none, or one empty by design (its name says so) that shows some,
// is printed as a FAILURE, and the run ends with a non-zero status.
//
// The cases themselves (BenchScale.h) are run by the suite too, over a small
// database (tests/bench).
#include "bench/scale/BenchScale.h"

#include "bench/scale/ScaleData.h"

#include "common/cfd/CFD.h"
#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"
#include "revenue/clients/WMASCARAFACT.h"
#include "revenue/collections/WFACKELD.h"
#include "revenue/lookups/PartyList.h"
#include "revenue/mov151/WCONSULTA151.h"
#include "revenue/mov151/WDESMARCA151.h"
#include "revenue/payments/WSELECCCEGAPEXCEL.h"
#include "revenue/penalty/WFACTPENALIZA.h"
#include "revenue/zavod151/WSELECCIONCEGAP151.h"
#include "revenue/payments/WCONSULTA_BONI.h"
#include "revenue/receivables/AgeingDocuments.h"
#include "revenue/receivables/StatementMovements.h"
#include "revenue/receivables/WRES_CXC_RFC.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "revenue/payments/WABCPORCOBRAR.h"
#include "revenue/penalty/WABCNNOTACARGOIVA.h"
#include "revenue/pending_stamping/WABCPORTIMBRAR.h"
#include "revenue/receipts/WABCRECIBOS.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDCREARXML1V3_MOD.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/issue/IssueChain.h"
#include "revenue/issue/WABCFACTURAS.h"
#include "revenue/queries/RCONSULTAFACTURAS_MOD.h"
#include "revenue/queries/WCONSULTAFACTURAS.h"
#include "payables/contra_recibo_elaboration/WSELEC03.h"
#include "payables/reports/ContraReciboListings.h"
#include "payables/reports/debt_ageing/DebtAgeing.h"
#include "payables/reports/debt_ageing/RCPSABANA_MOD.h"
#include "payables/statements/RCPEDOCUENTA_MOD.h"
#include "payables/statements/StatementArgs.h"
#include "payables/payment_requests/WCPTEMPORAL.h"
#include "payables/selection/PCPSELMAS_MOD.h"
#include "payables/selection/WSELEC01.h"
#include "single_window/catalogs/WGENERADIADESCANSO.h"
#include "single_window/invoices/WVUMAESTRO.h"
#include "single_window/maize_queries/WMAREPORTES.h"
#include "single_window/maize_zavod/WCANASTA_BAS.h"
#include "single_window/maize_zavod/WMAIZ_CONTRATOS.h"
#include "single_window/nafin/WCEGAP_FACTORAJE1.h"
#include "single_window/nafin/WCONSULTACRPUBLICA.h"
#include "single_window/nafin/WCONVERTIRNEGOCIABLES.h"
#include "single_window/payment/WMASELPAGO.h"
#include "single_window/payment/WVUSELECCCR.h"
#include "treasury/reports/WXCONSULTA.h"
#include "treasury/authorisation/WAUTORIZADIS.h"
#include "treasury/branch_requests/WABCDISPERSIONSUC.h"
#include "treasury/concentration/WABCCONCENTRACION.h"
#include "treasury/sending/WABCDIS.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportOutput.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QModelIndex>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Args = scale::BenchOptions;
using scale::Expect;

void pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A panel's goal: a loaded machine's clerk then stays well under 50 ms.
constexpr double kPanelGoal = 20;
// A mass action over a week's selection (thousands of contra-recibos).
constexpr double kMassGoal = 500;

// What a figure counted (rows shown, pages, contra-recibos marked) and what
// its case expects of the count.
struct Counted {
    int n = 0;
    QString unit = QStringLiteral("rows shown");
    Expect expect = Expect::Rows;
    // A failure the case met besides the count (a draft not issued).
    QString failure = {};
};

Counted rowsShown(int n, Expect expect = Expect::Rows) { return {.n = n, .expect = expect}; }
Counted counted(int n, const char* unit, Expect expect = Expect::Rows)
{
    return {.n = n, .unit = QString::fromLatin1(unit), .expect = expect};
}

// What went wrong in a case before its figure (a filter typed into a field
// the panel lacks): the next figure fails with it.
QStringList& caseFaults()
{
    static QStringList faults;
    return faults;
}

void caseFault(const char* object, const char* control)
{
    caseFaults() << QStringLiteral("%1 has no field %2").arg(QLatin1String(object), QLatin1String(control));
}

// The entry of a panel's list that starts with (or is) text, chosen as the
// clerk chooses it; a list without it is a fault of the case.
void choose(QComboBox* list, const QString& text, Qt::MatchFlags match = Qt::MatchStartsWith)
{
    const int k = list->findText(text, match);
    if (k < 0)
        caseFaults() << QStringLiteral("%1 has no entry \"%2\"").arg(list->objectName(), text);
    list->setFocus();
    list->setCurrentIndex(k);
    emit list->activated(k);
}

// The figures taken so far in the process.
std::vector<scale::Figure>& taken()
{
    static std::vector<scale::Figure> figures;
    return figures;
}

// A figure with its goal, what is left of the goal (the margin; negative:
// over by that much) and the ratio to it, and what it counted; a count its
// case does not expect is printed as a FAILURE, with why.
void print(const char* engine, const QString& what, double ms, double goal, const Counted& count,
           const QString& note = {})
{
    scale::Figure f{.engine = QString::fromLatin1(engine), .name = what, .ms = ms, .goal = goal,
                    .expect = count.expect, .counted = count.n, .unit = count.unit, .failure = count.failure};
    if (f.failure.isEmpty() && !caseFaults().isEmpty())
        f.failure = caseFaults().join(QStringLiteral(", "));
    caseFaults().clear();
    if (f.failure.isEmpty() && count.expect == Expect::Rows && count.n <= 0)
        f.failure = QStringLiteral("none where its case expects some");
    if (f.failure.isEmpty() && count.expect == Expect::None && count.n > 0)
        f.failure = QStringLiteral("its case is empty by design");
    QString said;
    if (count.expect != Expect::Nothing)
        said = QStringLiteral("%1 %2").arg(count.n).arg(count.unit);
    if (!f.failure.isEmpty())
        said += QStringLiteral(": ") + f.failure;
    if (!note.isEmpty())
        said += (said.isEmpty() ? QString() : QStringLiteral("; ")) + note;
    std::printf("%-10s %-44s %9.1f ms   goal %6.0f ms   margin %+8.1f ms   ratio %6.2f  %s%s\n", engine,
                qPrintable(what), ms, goal, goal - ms, goal > 0 ? ms / goal : 0.0,
                !f.failure.isEmpty() ? "FAILURE" : ms <= goal ? "ok" : "OVER",
                said.isEmpty() ? "" : qPrintable(QStringLiteral("  ") + said));
    std::fflush(stdout);
    taken().push_back(std::move(f));
}

// A case that could not be measured at all: a failure of the run.
void failed(const char* engine, const QString& what, const QString& why)
{
    print(engine, what, 0, 1, {.n = 0, .unit = {}, .expect = Expect::Nothing, .failure = why});
}

// --- the document query panel ----------------------------------------------------

struct Filter {
    const char* name;
    std::vector<std::pair<const char*, QString>> fields;   // control, text typed
};

// Opens the panel, types the filters, and times the search button's routine
// (the statement, the totals and the first page in the grid).
double panelFirstPage(const Filter& f, int* rows, qv::Currency* firstTotal)
{
    revenue::WCONSULTAFACTURAS panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    panel.QVObjDsp(branch, unit);
    // Focus moves (which read the fields) need an active window; a report
    // viewer closed earlier in the run leaves none.
    QApplication::setActiveWindow(panel.window());
    pump();
    for (const auto& [control, text] : f.fields) {
        QLineEdit* e = panel.Field(QString::fromLatin1(control));
        e->setFocus();
        e->setText(text);
        // Leaving the field reads it.
        panel.Field(QString::fromLatin1(qstrcmp(control, "edtQVVRfcfact") == 0 ? "edtQVVFecha" : "edtQVVRfcfact"))
            ->setFocus();
        pump();
    }
    QElapsedTimer t;
    t.start();
    panel.Search();
    const double ms = t.nsecsElapsed() / 1e6;
    *rows = panel.Model()->rowCount();
    if (firstTotal && *rows > 0)
        *firstTotal = panel.RowTotal(0);
    panel.Unload();
    pump();
    return ms;
}

// --- the drafts panel ---------------------------------------------------------------------

double draftsFirstPage(int* rows, int year)
{
    revenue::WABCFACTURAS panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1, warehouse = 0;
    QString environment = QStringLiteral("Desarrollo"), user = QStringLiteral("ADMIN");
    panel.QVObjDsp(branch, unit, warehouse, environment, user);
    pump();
    panel.QVVAyofact1 = short(year);
    panel.QVVTipofiltro = 1;
    panel.RequestReload();
    QElapsedTimer t;
    t.start();
    panel.RefreshGrid();
    const double ms = t.nsecsElapsed() / 1e6;
    *rows = panel.Model()->rowCount();
    panel.Unload();
    pump();
    return ms;
}

// --- every list panel through its own class --------------------------------------------

// The filters typed into a panel as a clerk types them: an entry of a list
// chosen, a text typed and the field left (leaving the field reads it).
// A panel that shows part of what it read in a step of its own (the payment
// selection's totals) is done once that step has run: the figure counts
// until then.
template <class Panel>
void settle(Panel& panel)
{
    if constexpr (requires { panel.TotalsPending(); })
        while (panel.TotalsPending())
            QApplication::processEvents();
}

template <class Panel>
void typeFilters(Panel& panel, const char* object, const std::vector<std::pair<const char*, QString>>& typed)
{
    for (const auto& [control, text] : typed) {
        const QString name = QString::fromLatin1(control);
        if (auto* list = panel.template findChild<QComboBox*>(name)) {
            choose(list, text);
        } else if (auto* e = panel.template findChild<QLineEdit*>(name)) {
            e->setFocus();
            e->setText(text);
            e->clearFocus();
        } else {
            caseFault(object, control);
        }
        pump();
    }
}

// The rows in a panel's grid.
template <class Panel>
int gridRows(Panel& panel)
{
    const QTableView* grid = nullptr;
    if constexpr (requires { panel.Grid(); })
        grid = panel.Grid();
    else
        grid = panel.template findChild<QTableView*>();
    return grid && grid->model() ? grid->model()->rowCount() : 0;
}

// What a panel's two figures show: its opening lists rows, or it waits for
// the filters a clerk gives (its opening empty by design, and named so);
// F5 after the filters lists rows, or lists none by design (the case's name
// says so).
struct Shows {
    bool listsAtOpening = false;
    Expect reload = Expect::Rows;
};

// One list panel through its own class: opened with its parameters (the
// opening's own load timed), its filters given by prepare as a clerk gives
// them, then F5 (the reload and the rows in the grid) timed. Each figure is
// named by the panel's object name and counts the fewest rows any of its runs
// showed.
template <class Panel, class... Params>
void panelFiguresWith(const char* engine, const Args& a, const char* object, const char* what, Shows shows,
                      const std::function<void(Panel&)>& prepare, Params... params)
{
    std::vector<double> opens, reloads;
    int openRows = -1, rows = -1;
    const auto fewest = [](int& kept, int n) { kept = kept < 0 ? n : std::min(kept, n); };
    for (int i = 0; i < std::min(a.runs, 3); ++i) {
        Panel panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        QElapsedTimer t;
        t.start();
        panel.QVObjDsp(params...);
        pump();
        settle(panel);
        opens.push_back(t.nsecsElapsed() / 1e6);
        QApplication::setActiveWindow(panel.window());
        fewest(openRows, gridRows(panel));
        prepare(panel);
        t.restart();
        panel.QVMoveMnu(4);
        pump();
        settle(panel);
        reloads.push_back(t.nsecsElapsed() / 1e6);
        fewest(rows, gridRows(panel));
        panel.Unload();
        pump();
    }
    if (shows.listsAtOpening)
        print(engine, QStringLiteral("%1 open: %2").arg(QLatin1String(object), QLatin1String(what)), median(opens),
              kPanelGoal, rowsShown(openRows));
    else
        print(engine,
              QStringLiteral("%1 open, before its filters (empty by design): %2")
                  .arg(QLatin1String(object), QLatin1String(what)),
              median(opens), kPanelGoal, rowsShown(openRows, Expect::None));
    print(engine, QStringLiteral("%1 F5: %2").arg(QLatin1String(object), QLatin1String(what)), median(reloads), kPanelGoal,
          rowsShown(rows, shows.reload));
}

template <class Panel, class... Params>
void panelFigures(const char* engine, const Args& a, const char* object, const char* what, Shows shows,
                  const std::vector<std::pair<const char*, QString>>& typed, Params... params)
{
    panelFiguresWith<Panel>(
        engine, a, object, what, shows, [&](Panel& panel) { typeFilters(panel, object, typed); }, params...);
}

// Presses a panel's prompt button and, in the list it opens, takes the row
// showing text with Enter, as the clerk does.
void pickThroughPrompt(QPushButton* prompt, const QString& text)
{
    QTimer pick;
    QObject::connect(&pick, &QTimer::timeout, &pick, [&] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* list = qobject_cast<revenue::PartyList*>(w); list && list->isOpen())
                for (int r = 0; r < list->Model()->rowCount(); ++r)
                    for (int c = 0; c < list->Model()->columnCount(); ++c)
                        if (list->Model()->index(r, c).data().toString().trimmed() == text) {
                            pick.stop();
                            list->Grid()->setCurrentIndex(list->Model()->index(r, c));
                            list->Button(QStringLiteral("Btn_enter"))->click();
                            return;
                        }
    });
    pick.start(20);
    prompt->click();
    pick.stop();
    pump();
}

// The revenue panels that read a page at a time, over the scale data.
void pagedPanels(const char* engine, const Args& a)
{
    const QString environment = QStringLiteral("Desarrollo"), user = QStringLiteral("ADMIN");
    const short one = 1, none = 0;
    const QString first = QStringLiteral("01/01/%1").arg(scale::kFirstYear);
    const QString last = QStringLiteral("31/12/%1").arg(scale::kPendingYear);
    const QString year = QString::number(scale::kPendingYear);
    panelFigures<revenue::WFACKELD>(engine, a, "WFACKELD", "the commercial invoices of a year, a branch", {},
                                    {{"edtQVVAnio", year}, {"edtQVVSuccve", QStringLiteral("1")},
                                     {"edtQVVUopcve", QStringLiteral("1")}});
    panelFigures<revenue::payments::WSELECCCEGAPEXCEL>(engine, a, "WSELECCCEGAPEXCEL", "the vouchers of four years", {},
                                                       {{"edtQVVFecini", first}, {"edtQVVFecfin", last}}, one, one);
    panelFigures<revenue::WDESMARCA151>(engine, a, "WDESMARCA151", "a unit's invoiced remissions, four years", {},
                                        {{"edtQVVFecini", first}, {"edtQVVFecfin", last}}, one, one);
    panelFigures<revenue::WCONSULTA151>(engine, a, "WCONSULTA151", "a unit's open remissions, four years", {},
                                        {{"Fechainicial", first}, {"Fechafinal", last}}, one, one);
    panelFigures<revenue::WSELECCIONCEGAP151>(engine, a, "WSELECCIONCEGAP151",
                                              "movement-151 invoices without ZAVOD, four years", {},
                                              {{"Fechainicial", first}, {"Fechafinal", last}}, one, one,
                                              environment);
    panelFiguresWith<revenue::WFACTPENALIZA>(
        engine, a, "WFACTPENALIZA", "one provider's penalty drafts", {},
        [](revenue::WFACTPENALIZA& panel) {
            pickThroughPrompt(panel.Button(QStringLiteral("Btn_prompt")), QStringLiteral("MBA850505BB2"));
        },
        one, one, environment);
    panelFigures<revenue::WABCFACTURAS>(engine, a, "WABCFACTURAS", "a year's invoice drafts", {},
                                        {{"edtQVVAyofact1", QString::number(scale::kDraftYear)},
                                         {"cmbQVVTipofiltro", QStringLiteral("Facturas")}},
                                        one, one, none, environment, user);
    // The collected-invoice selection of the report client (about 5,000 open
    // documents paid in parts) over the four years: the client chosen in the
    // prompt, the period typed.
    panelFiguresWith<revenue::WCONSULTA_FACT>(
        engine, a, "WCONSULTA_FACT", "one client's four years", {},
        [&](revenue::WCONSULTA_FACT& panel) {
            pickThroughPrompt(panel.Button(QStringLiteral("Btn_prompt")), scale::RfcOfClient(scale::kReportClient));
            for (const auto& [field, text] : {std::pair{"Fechainicial", first}, std::pair{"Fechafinal", last}}) {
                QLineEdit* e = panel.Field(QString::fromLatin1(field));
                e->setFocus();
                e->setText(text);
                pump();
            }
        },
        one, one, environment);
}

// --- the other list panels ---------------------------------------------------------------

// A figure of up to three runs (or `runs`) of once, which times one run and
// gives what it counted: the fewest any run counted.
void timeList(const char* engine, const Args& a, const QString& what, const std::function<double(int*)>& once,
              const char* unit = "rows shown", double goal = kPanelGoal, Expect expect = Expect::Rows, int runs = 3)
{
    int fewest = -1;
    std::vector<double> times;
    for (int i = 0; i < std::min(a.runs, runs); ++i) {
        int n = 0;
        times.push_back(once(&n));
        fewest = fewest < 0 ? n : std::min(fewest, n);
    }
    print(engine, what, median(times), goal, counted(fewest, unit, expect));
}

// Opens a panel (its parameters already given), types the filters into its
// fields, and times F5 (the reload and the first page in the grid).
template <class Panel, class... Params>
double listFirstPage(const std::vector<std::pair<const char*, QString>>& typed, int* rows, Params... params)
{
    Panel panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel.QVObjDsp(params...);
    QApplication::setActiveWindow(panel.window());
    pump();
    for (const auto& [control, text] : typed) {
        // A list: the entry of that caption, chosen as the user does.
        if (auto* list = panel.template findChild<QComboBox*>(QString::fromLatin1(control))) {
            choose(list, text, Qt::MatchExactly);
            pump();
            continue;
        }
        auto* e = panel.template findChild<QLineEdit*>(QString::fromLatin1(control));
        if (!e) {
            caseFault(qPrintable(panel.objectName()), control);
            continue;
        }
        e->setFocus();
        e->setText(text);
        pump();
    }
    QElapsedTimer t;
    t.start();
    panel.QVMoveMnu(4);
    const double ms = t.nsecsElapsed() / 1e6;
    *rows = panel.Model()->rowCount();
    panel.Unload();
    pump();
    return ms;
}

void lists(const char* engine, const Args& a)
{
    const auto run = [&](const QString& what, const std::function<double(int*)>& once,
                         Expect expect = Expect::Rows) {
        timeList(engine, a, what, once, "rows shown", kPanelGoal, expect);
    };
    const QString year = QString::number(scale::kPendingYear), empty = QString::number(scale::kFirstYear);
    run(QStringLiteral("collections control, first page"), [](int* rows) {
        return listFirstPage<revenue::WWPCONTROLCOBRANZAVW>({}, rows, short(0), short(0), QStringLiteral("ADMIN"));
    });
    run(QStringLiteral("collections follow-up, first page"), [](int* rows) {
        return listFirstPage<revenue::WWSEGUIMIENTOX>({}, rows, short(0), short(0));
    });
    run(QStringLiteral("pending stamping, a year of pending"), [&](int* rows) {
        return listFirstPage<revenue::WABCPORTIMBRAR>({{"cmbQVVTipofiltro", QStringLiteral("Facturas")}, {"edtQVVAyofact1", year}}, rows, short(1), short(1), short(1),
                                                      QStringLiteral("Desarrollo"));
    });
    run(
        QStringLiteral("pending stamping, a year without (empty by design)"),
        [&](int* rows) {
            return listFirstPage<revenue::WABCPORTIMBRAR>(
                {{"cmbQVVTipofiltro", QStringLiteral("Facturas")}, {"edtQVVAyofact1", empty}}, rows, short(1),
                short(1), short(1), QStringLiteral("Desarrollo"));
        },
        Expect::None);
    // F5 as the panel opens: no year given yet.
    run(
        QStringLiteral("pending stamping, at opening (empty by design)"),
        [](int* rows) {
            return listFirstPage<revenue::WABCPORTIMBRAR>({}, rows, short(1), short(1), short(1),
                                                          QStringLiteral("Desarrollo"));
        },
        Expect::None);
    run(QStringLiteral("receipts, F5"), [&](int* rows) {
        return listFirstPage<revenue::WABCRECIBOS>({{"edtQVVAyofact", year}}, rows, short(1), short(1), short(1));
    });
    run(QStringLiteral("payment receipts, F5"), [](int* rows) {
        return listFirstPage<revenue::WABCPORCOBRAR>({}, rows, short(1), short(1), QStringLiteral("Desarrollo"));
    });
    // The draft invoices' lines with a VAT complement, of the drafts' year.
    run(QStringLiteral("VAT charge notes, F5"), [&](int* rows) {
        return listFirstPage<revenue::WABCNNOTACARGOIVA>(
            {{"cmbQVVTipofiltro", QStringLiteral("Factura")}, {"edtQVVAyofact", QString::number(scale::kDraftYear)}},
            rows, short(1), short(1), short(0));
    });
}

// --- the summary by RFC ---------------------------------------------------------------

// WRES_CXC_RFC of the scale's unit (its 20,000 clients' RFCs): opened (the
// current year, read as the panel opens) and F5 over the year of the drafts
// typed in, each to its first page in the grid.
void rfcSummaryFigures(const char* engine, const Args& a)
{
    std::vector<double> opens, reloads;
    int openRows = -1, rows = -1;
    const auto fewest = [](int& kept, int n) { kept = kept < 0 ? n : std::min(kept, n); };
    for (int i = 0; i < std::min(a.runs, 3); ++i) {
        revenue::WRES_CXC_RFC panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        QString environment = QStringLiteral("Desarrollo");
        QElapsedTimer t;
        t.start();
        panel.QVObjDsp(branch, unit, environment);
        pump();
        opens.push_back(t.nsecsElapsed() / 1e6);
        QApplication::setActiveWindow(panel.window());
        fewest(openRows, panel.Model()->rowCount());
        typeFilters(panel, "WRES_CXC_RFC", {{"edtQVVAniofis", QString::number(scale::kDraftYear)}});
        t.restart();
        panel.QVMoveMnu(4);
        pump();
        reloads.push_back(t.nsecsElapsed() / 1e6);
        fewest(rows, panel.Model()->rowCount());
        panel.Unload();
        pump();
    }
    print(engine, QStringLiteral("WRES_CXC_RFC open: the current year"), median(opens), 300, rowsShown(openRows));
    print(engine, QStringLiteral("WRES_CXC_RFC F5: the year %1").arg(scale::kDraftYear), median(reloads), 300,
          rowsShown(rows));
}

// --- the collection panels ------------------------------------------------------------

// Opens a collection panel (its parameters already given), sets its filters
// as a clerk does (a box ticked or cleared by a click, an entry of a list
// chosen, a text typed) and times F5: the panel's own statement for the
// filters given and the first page in the grid.
template <class Panel, class... Params>
double collectionsFirstPage(const std::vector<std::pair<const char*, QString>>& filters, int* rows, Params... params)
{
    Panel panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel.QVObjDsp(params...);
    QApplication::setActiveWindow(panel.window());
    pump();
    for (const auto& [control, text] : filters) {
        const QString name = QString::fromLatin1(control);
        if (auto* box = panel.template findChild<QCheckBox*>(name)) {
            box->click();
        } else if (auto* list = panel.template findChild<QComboBox*>(name)) {
            choose(list, text);
        } else if (auto* e = panel.template findChild<QLineEdit*>(name)) {
            e->setFocus();
            e->setText(text);
        } else {
            caseFault(qPrintable(panel.objectName()), control);
        }
        pump();
    }
    QElapsedTimer t;
    t.start();
    panel.QVMoveMnu(4);
    const double ms = t.nsecsElapsed() / 1e6;
    *rows = panel.Model()->rowCount();
    panel.Unload();
    pump();
    return ms;
}

// The collections control and its follow-up over the scale data: the pending
// documents of the current month (every twentieth with its review date), for
// the combinations of filters a clerk gives most; the year typed is the year
// of the run's day.
void collectionPanels(const char* engine, const Args& a)
{
    using Filters = std::vector<std::pair<const char*, QString>>;
    const auto run = [&](const QString& what, const std::function<double(int*)>& once) {
        timeList(engine, a, what, once);
    };
    const QDate today = qv::clock::Today();
    const QString yearStart = QDate(today.year(), 1, 1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString yearEnd = QDate(today.year(), 12, 31).toString(QStringLiteral("dd/MM/yyyy"));
    const QString rfc = scale::RfcOfClient(scale::SampleClient(a.options));
    const Filters area = {{"chkQVVVallsuc", {}},   {"cmbQVVVsuccvefin", QStringLiteral("Oficinas")},
                          {"chkQVVValluo", {}},    {"cmbQVVVcveuofin", QStringLiteral("Unidad Central")},
                          {"chkQVVVallalm", {}},   {"cmbQVVValmcvefin", QStringLiteral("ALMACEN CENTRAL")}};
    const auto with = [](Filters f, const Filters& more) {
        f.insert(f.end(), more.begin(), more.end());
        return f;
    };
    const Filters noReview = {{"edtQVVVfecharevini", {}}, {"edtQVVVfecharevfin", {}}};
    const Filters year = {{"edtQVVVfechainicio", yearStart}, {"edtQVVVfechafin", yearEnd}};
    const std::vector<std::pair<const char*, Filters>> control = {
        {"branch, unit, warehouse", area},
        {"no review period", noReview},
        {"no review period, one series", with(noReview, {{"chkQVVVallseries", {}}, {"edtQVVVseriefin", "NC"}})},
        {"invoices, pending", with({{"chkQVVValltipdocto", {}}, {"cmbQVVVtipodocumentofin", "Facturas"}},
                                   {{"chkQVVVallstatus", {}}, {"cmbQVVVstatusfacturafin", "Pendiente"}})},
        {"the commercial system", {{"chkQVVVallsistema", {}}, {"cmbQVVVsistemafin", "KELD"}}},
        {"the year's review period", with(year, {{"edtQVVVfecharevini", yearStart}})},
        {"the year, no review period", with(year, noReview)},
    };
    for (const auto& set : control)
        run(QStringLiteral("collections control: %1").arg(QString::fromLatin1(set.first)), [&](int* rows) {
            return collectionsFirstPage<revenue::WWPCONTROLCOBRANZAVW>(set.second, rows, short(0), short(0),
                                                                        QStringLiteral("ADMIN"));
        });
    const std::vector<std::pair<const char*, Filters>> followUp = {
        {"branch, unit, warehouse", area},
        {"an RFC", {{"edtQVVRfc", rfc}}},
        {"the year, an RFC", with(year, {{"edtQVVRfc", rfc}})},
        {"one series, a folio range", {{"chkQVVVallseries", {}}, {"edtQVVVseriefin", "FC"},
                                       {"edtQVVVfolioini", "100"}, {"edtQVVVfoliofin", "99999999"}}},
        {"the year", year},
    };
    for (const auto& set : followUp)
        run(QStringLiteral("collections follow-up: %1").arg(QString::fromLatin1(set.first)), [&](int* rows) {
            return collectionsFirstPage<revenue::WWSEGUIMIENTOX>(set.second, rows, short(0), short(0));
        });
}

// --- the receivables and compensation panels ---------------------------------------------------------

// The ageing and statement panels' own reading (their statements and cursor
// names) for the report client, and the movement-151 and compensation panels'
// F5 over the four years.
void receivablesPanels(const char* engine, const Args& a)
{
    namespace rx = revenue::receivables;
    const QString rfc = scale::RfcOfClient(scale::kReportClient);
    const qv::Date first = qv::Date::fromYmd(scale::kFirstYear, 1, 1), last = qv::Date::fromYmd(scale::kPendingYear, 12, 31);
    // The panel: its boxes from the stored totals, its first page of
    // documents with their lines and the server's day for the days overdue.
    timeList(engine, a, QStringLiteral("ageing panel, one client"), [&](int* rows) {
        QElapsedTimer t;
        t.start();
        const rx::AgeingQuery q{.branch = 1, .unit = 1, .first = first, .last = last, .rfc = rfc};
        const rx::AgeingBalances b = rx::LoadAgeingBalances(q, rx::AgeingStatements::CutOffPanel());
        rx::AgeingPages pages(q, rx::AgeingStatements::CutOffPanel());
        *rows = int(pages.Next(50).size());
        if (*rows > 0 && b.charges.sign() > 0)
            rx::ServerToday();
        return t.nsecsElapsed() / 1e6;
    }, "documents shown");
    // The ageing report reads the whole client (not a panel: for comparison,
    // beside a report's goal).
    timeList(engine, a, QStringLiteral("ageing report's reading, one client"), [&](int* rows) {
        QElapsedTimer t;
        t.start();
        const rx::AgeingQuery q{.branch = 1, .unit = 1, .first = first, .last = last, .rfc = rfc};
        *rows = int(rx::LoadAgeingDocuments(q, rx::AgeingStatements::CutOffReport()).size());
        return t.nsecsElapsed() / 1e6;
    }, "documents", 2000);
    // The statement panels: their boxes from one aggregate, their first page.
    for (const bool perUnit : {true, false})
        timeList(engine, a,
                 perUnit ? QStringLiteral("statement panel per unit, one RFC")
                         : QStringLiteral("statement panel consolidated, one RFC"),
                 [&](int* rows) {
                     QElapsedTimer t;
                     t.start();
                     rx::StatementQuery q{.rfc = rfc, .first = first, .last = last, .perUnit = perUnit};
                     if (perUnit)
                         q.series = {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"),
                                     QStringLiteral("RC")};
                     const QString object = QStringLiteral("WCXC_EDOCTA");
                     rx::LoadStatementTotals(q, perUnit ? QStringLiteral("W07465") : QStringLiteral("W07535"), object);
                     rx::MovementPages pages(q, perUnit ? QStringLiteral("W07462") : QStringLiteral("W07532"), object);
                     *rows = int(pages.Next(50).size());
                     return t.nsecsElapsed() / 1e6;
                 },
                 "movements shown");
    const std::vector<std::pair<const char*, QString>> period = {
        {"edtQVVFechainicial", QStringLiteral("01/01/%1").arg(scale::kFirstYear)},
        {"edtQVVFechafinal", QStringLiteral("31/12/%1").arg(scale::kPendingYear)}};
    timeList(engine, a, QStringLiteral("compensation panel, F5"), [&](int* rows) {
        return listFirstPage<revenue::WCONSULTA_BONI>(period, rows, short(1), short(1), QStringLiteral("Desarrollo"));
    });
}

// --- the payables, single-window and treasury panels ----------------------------------

void newerPanels(const char* engine, const Args& a)
{
    const QString large = QString::fromLatin1(scale::kLargeSupplierRfc);
    const QString supplier = QString::number(scale::kLargeSupplier);
    const QString year = QString::number(scale::kPendingYear);
    const QString user = QStringLiteral("ADMIN"), clerk = QStringLiteral("CAPTURA");
    const QString environment = QStringLiteral("Desarrollo");
    const short one = 1, noHome = 0, company = 1, id = 2;
    // The branch with lines not sent yet (branch 10 at the organisation's scale).
    const short branch = short(scale::UnsentBranch(a.options));
    const int area = 500;
    const Shows listing{.listsAtOpening = true};
    // Payables.
    panelFigures<payables::WSELEC01>(engine, a, "WSELEC01", "head office's default, weeks 1 to 52", {},
                                     {{"edtQVVPeriodo", QStringLiteral("1")}, {"edtQVVPeriodo1", QStringLiteral("52")}},
                                     one, one);
    panelFigures<payables::WSELEC03>(engine, a, "WSELEC03", "large supplier, a year", {},
                                     {{"edtQVVAnio", year},
                                      {"edtQVVProvnum", supplier},
                                      {"cmbQVVStatus", QStringLiteral("Pendientes de contrarrecibo")}},
                                     one, one,
                                     QStringLiteral("OFICINAS CENTRALES"), QStringLiteral("Unidad Central"), clerk);
    panelFigures<payables::WCPTEMPORAL>(engine, a, "WCPTEMPORAL", "the movements sent to payment", listing, {},
                                        one, one,
                                        noHome, noHome);
    // Single window.
    panelFigures<single_window::WVUMAESTRO>(engine, a, "WVUMAESTRO", "large supplier in the large unit", {},
                                            {{"edtQVVAnio", year}, {"edtQVVFprovrfc", large}}, one, one, clerk,
                                            company);
    panelFigures<single_window::WVUSELECCCR>(engine, a, "WVUSELECCCR", "large supplier in the large unit", {},
                                             {{"edtQVVCrprovrfc", large}}, one, one, clerk);
    panelFigures<single_window::WMASELPAGO>(engine, a, "WMASELPAGO", "the large supplier's open maize lines", {},
                                            {{"edtQVVFprovnum", supplier}}, one, one);
    panelFigures<single_window::WMAREPORTES>(engine, a, "WMAREPORTES", "the large supplier's maize, four years", {},
                                             {{"cmbQVVMaestatu", QStringLiteral("Adeudos")},
                                              {"edtQVVFein", QStringLiteral("01/01/%1").arg(scale::kFirstYear)},
                                              {"edtQVVFefi", QStringLiteral("31/12/%1").arg(scale::kPendingYear)},
                                              {"edtQVVProvnum", supplier}});
    panelFigures<single_window::WCONSULTACRPUBLICA>(engine, a, "WCONSULTACRPUBLICA", "publication", listing, {}, id,
                                                    user);
    panelFigures<single_window::WCONVERTIRNEGOCIABLES>(
        engine, a, "WCONVERTIRNEGOCIABLES", "falling due in the year", {},
        {{"edtQVVFecvencrini", QStringLiteral("01/01/%1").arg(year)}, {"edtQVVFecvencrfin", QStringLiteral("31/12/%1").arg(year)}},
        id, user, one);
    panelFigures<single_window::WCEGAP_FACTORAJE1>(
        engine, a, "WCEGAP_FACTORAJE1", "a due date with nothing (empty by design)", {.reload = Expect::None},
        {{"edtQVVCrvencimientov", QStringLiteral("15/01/%1").arg(scale::kLastYear + 4)}}, one, one, user,
        environment);
    panelFigures<single_window::WCEGAP_FACTORAJE1>(engine, a, "WCEGAP_FACTORAJE1", "a due date of a bank's", {},
                                                   {{"edtQVVCrvencimientov", QStringLiteral("15/06/%1").arg(year)},
                                                    {"dynQVVNobanco", QStringLiteral("NACIONAL FINANCIERA")}},
                                                   one, one, user, environment);
    // Treasury.
    panelFigures<treasury::WABCDIS>(engine, a, "WABCDIS", "unsent lines of the year's expenses", {},
                                    {{"cmbQVVTpoprogram", QStringLiteral("Gastos")}, {"edtQVVAyo1", year}}, one, one);
    panelFigures<treasury::WABCDISPERSIONSUC>(engine, a, "WABCDISPERSIONSUC", "a branch's unsent lines", listing, {},
                                              branch, one);
    panelFigures<treasury::WAUTORIZADIS>(engine, a, "WAUTORIZADIS", "an area's lines", listing, {}, one, one,
                                         area, user);
    panelFigures<treasury::WABCCONCENTRACION>(engine, a, "WABCCONCENTRACION", "head office", listing, {}, one,
                                              one);
}

// --- the clerk's cases -------------------------------------------------------------------

// Ctrl+End in a grid, as the clerk presses it (the grid has the focus already).
void ctrlEnd(QAbstractItemView* grid)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(grid, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(grid, &release);
}

// Whether a tick box of the grid shows ticked.
bool ticked(QAbstractItemView* grid, int row, int column)
{
    QAbstractItemModel* m = grid->model();
    return m->data(m->index(row, column), Qt::CheckStateRole).toInt() == Qt::Checked;
}

// A click on a tick box of the grid, as the clerk gives it.
void tick(QAbstractItemView* grid, int row, int column)
{
    QAbstractItemModel* m = grid->model();
    const QModelIndex ix = m->index(row, column);
    m->setData(ix, ticked(grid, row, column) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// What a clerk's case counts once its step has run: the rows its grid shows
// unless `count` says otherwise (a mark a tick changed).
template <class Panel>
struct ClerkCount {
    std::function<int(Panel&)> count;
    const char* unit = "rows shown";
};

// A clerk's case on one panel: opened with its parameters, made ready by
// `ready` (the filters given, what the clerk did before; run says which of
// the runs it is), then the step the clerk waits for timed (F5 unless
// `step` is given) with the events it posts; `after` undoes what ready did
// to the data. Runs `runs` times in one session (each a panel of its own):
// the median of the first three is the figure; ten runs or more also give
// the first run alone (the statements prepared for the first time in the
// process) and the median of the last three (the statements then run ten
// times and more, so a plan the server keeps for them shows). Each figure
// counts the fewest rows (or what `counting` counts) of the runs it stands for.
template <class Panel, class... Params>
void clerkCase(const char* engine, const char* object, const QString& what, int runs,
               const std::function<void(Panel&, int run)>& ready, const std::function<void(Panel&)>& step,
               const std::function<void(Panel&)>& after, const ClerkCount<Panel>& counting, Params... params)
{
    std::vector<double> times;
    std::vector<int> counts;
    for (int i = 0; i < runs; ++i) {
        Panel panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel.QVObjDsp(params...);
        pump();
        QApplication::setActiveWindow(panel.window());
        if (ready)
            ready(panel, i);
        pump();
        QElapsedTimer t;
        t.start();
        if (step)
            step(panel);
        else
            panel.QVMoveMnu(4);
        pump();
        settle(panel);
        times.push_back(t.nsecsElapsed() / 1e6);
        counts.push_back(counting.count ? counting.count(panel) : gridRows(panel));
        if (after)
            after(panel);
        panel.Unload();
        pump();
    }
    const auto part = [&](std::size_t from) {
        return median(std::vector<double>(times.begin() + std::ptrdiff_t(from),
                                          times.begin() + std::ptrdiff_t(std::min(times.size(), from + 3))));
    };
    // The fewest counted from run `from` on, by `size` runs.
    const auto fewest = [&](std::size_t from, std::size_t size) {
        const auto first = counts.begin() + std::ptrdiff_t(std::min(counts.size(), from));
        const auto last = counts.begin() + std::ptrdiff_t(std::min(counts.size(), from + size));
        return first == last ? 0 : *std::min_element(first, last);
    };
    const QString name = QStringLiteral("%1 %2").arg(QLatin1String(object), what);
    if (times.size() < 10) {
        print(engine, name, part(0), kPanelGoal, counted(fewest(0, counts.size()), counting.unit));
        return;
    }
    print(engine, name + QStringLiteral(", run 1"), times.front(), kPanelGoal, counted(fewest(0, 1), counting.unit),
          QStringLiteral("the first of the process"));
    print(engine, name + QStringLiteral(", runs 1-3"), part(0), kPanelGoal, counted(fewest(0, 3), counting.unit));
    print(engine, name + QStringLiteral(", runs %1-%2").arg(times.size() - 2).arg(times.size()), part(times.size() - 3),
          kPanelGoal, counted(fewest(times.size() - 3, 3), counting.unit),
          QStringLiteral("the statements run ten times and more"));
}

// The grid of a panel, with the focus (the focus's own reading done).
template <class Panel>
QTableView* focusedGrid(Panel& panel)
{
    auto* grid = panel.template findChild<QTableView*>();
    grid->setFocus();
    pump();
    return grid;
}

// The first row of the payment selection's grid whose pay mark a tick sets:
// a factored contra-recibo not marked yet (-1: none shown).
int markableRow(payables::WSELEC01& panel)
{
    using payables::WSELEC01;
    const QAbstractItemModel* m = panel.Grid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, WSELEC01::ColCorefacto).data().toString().trimmed() == QLatin1String("S")
            && !ticked(panel.Grid(), r, WSELEC01::ColCorepaga))
            return r;
    return -1;
}

// The contra-recibo selection for payment as a clerk uses it: each status,
// one supplier chosen after its class, a user without home branch, F5 after
// Ctrl+End, after a tick and after a mark written; each case ten times and
// more in one session.
void selectionCases(const char* engine, const Args& a)
{
    using payables::WSELEC01;
    const int runs = a.clerkRuns;
    const ClerkCount<WSELEC01> rows;
    const short one = 1, none = 0;
    const std::vector<std::pair<const char*, QString>> weeks = {{"edtQVVPeriodo", QStringLiteral("1")},
                                                                {"edtQVVPeriodo1", QStringLiteral("52")}};
    const auto typed = [&weeks](const std::vector<std::pair<const char*, QString>>& more) {
        auto all = weeks;
        all.insert(all.end(), more.begin(), more.end());
        return std::function<void(WSELEC01&, int)>(
            [all](WSELEC01& panel, int) { typeFilters(panel, "WSELEC01", all); });
    };
    clerkCase<WSELEC01>(engine, "WSELEC01", QStringLiteral("F5: \"Adeudos\", weeks 1 to 52"), runs, typed({}), {}, {},
                        rows, one, one);
    clerkCase<WSELEC01>(engine, "WSELEC01", QStringLiteral("F5: \"Pagos\", weeks 1 to 52"), runs,
                        typed({{"cmbQVVCorestat", QStringLiteral("Pagos")}}), {}, {}, rows, one, one);
    clerkCase<WSELEC01>(engine, "WSELEC01", QStringLiteral("F5: the large supplier, after its class"), runs,
                        typed({{"cmbQVVProvcls", QStringLiteral("Mrc. General")},
                               {"edtQVVProvnum", QString::number(scale::kLargeSupplier)}}),
                        {}, {}, rows, one, one);
    clerkCase<WSELEC01>(engine, "WSELEC01", QStringLiteral("F5: no home branch (0, 0)"), runs, typed({}), {}, {}, rows,
                        none, none);
    const auto scrolled = typed({});
    clerkCase<WSELEC01>(
        engine, "WSELEC01", QStringLiteral("F5 after Ctrl+End"), runs,
        [&](WSELEC01& panel, int run) {
            scrolled(panel, run);
            panel.QVMoveMnu(4);
            pump();
            ctrlEnd(focusedGrid(panel));
        },
        {}, {}, rows, one, one);
    // The tick of a pay mark a clerk can set (the first factored
    // contra-recibo shown without its mark) reads the rows shown again; the
    // second tick (untimed) takes it back. It counts the mark it changed.
    int row = -1;
    clerkCase<WSELEC01>(
        engine, "WSELEC01", QStringLiteral("a tick"), runs,
        [&](WSELEC01& panel, int run) {
            scrolled(panel, run);
            panel.QVMoveMnu(4);
            pump();
            focusedGrid(panel);
            row = markableRow(panel);
        },
        [&](WSELEC01& panel) { tick(panel.Grid(), row, WSELEC01::ColCorepaga); },
        [&](WSELEC01& panel) {
            tick(panel.Grid(), row, WSELEC01::ColCorepaga);
            pump();
        },
        {.count = [&](WSELEC01& panel) {
             return row >= 0 && ticked(panel.Grid(), row, WSELEC01::ColCorepaga) ? 1 : 0;
         },
         .unit = "mark set"},
        one, one);
    clerkCase<WSELEC01>(
        engine, "WSELEC01", QStringLiteral("F5 after a tick"), runs,
        [&](WSELEC01& panel, int run) {
            scrolled(panel, run);
            panel.QVMoveMnu(4);
            pump();
            focusedGrid(panel);
            row = markableRow(panel);
            tick(panel.Grid(), row, WSELEC01::ColCorepaga);
            pump();
        },
        {},
        [&](WSELEC01& panel) {
            tick(panel.Grid(), row, WSELEC01::ColCorepaga);
            pump();
        },
        rows, one, one);
    // The paper mark is written whatever the row's publication: F5 after it
    // adds the totals up again.
    clerkCase<WSELEC01>(
        engine, "WSELEC01", QStringLiteral("F5 after a paper mark written"), runs,
        [&](WSELEC01& panel, int run) {
            scrolled(panel, run);
            panel.QVMoveMnu(4);
            pump();
            tick(focusedGrid(panel), 0, WSELEC01::ColCorepapel);
            pump();
        },
        {},
        [](WSELEC01& panel) {
            tick(panel.Grid(), 0, WSELEC01::ColCorepapel);
            pump();
        },
        rows, one, one);
}

// The mass pay mark and its removal over one selection (branch 1, unit 1,
// the pending year, weeks 1 to 52, open, every supplier) as the panel's
// buttons run them, then the same with the weeks' sums' update trigger
// taken off the table for that measure only (put back afterwards), and the
// sums' own cost: the difference, against a quarter of the time without them.
void massMarks(const char* engine)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    const bool sqlite = std::strcmp(engine, "SQLite") == 0;
    const short year = scale::kPendingYear;
    QString iden;
    int rows = 0;
    {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            conn, QStringLiteral("BENCHMAS1"), QStringLiteral("BENCH"),
            QStringLiteral("SELECT MIN(coreiden), COUNT(*) FROM ZEP.CORE1 WHERE anio = ? AND emprempr = 1 AND "
                           "emprsuc = 1 AND corestat = 'C' AND coreflujo IN (1, 2) AND corefacto = 'S' AND "
                           "corepublicado IS NOT NULL AND corepublicado <> ?"));
        c.SetShort(1, year).SetDate(2, qv::Date());
        if (c.FetchFirst() == 0) {
            iden = c.GetText(1);
            rows = c.GetLong(2);
        }
        c.SetClosable();
    }
    // The pay marks the set holds.
    const auto marked = [&] {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            conn, QStringLiteral("BENCHMAS3"), QStringLiteral("BENCH"),
            QStringLiteral("SELECT COUNT(*) FROM ZEP.CORE1 WHERE anio = ? AND emprempr = 1 AND emprsuc = 1 AND "
                           "corestat = 'C' AND coreiden = ? AND coreflujo IN (1, 2) AND corefacto = 'S' AND "
                           "corepublicado IS NOT NULL AND corepublicado <> ? AND corepaga = 'S'"));
        c.SetShort(1, year).SetText(2, iden).SetDate(3, qv::Date());
        const int n = c.FetchFirst() == 0 ? int(c.GetLong(1)) : 0;
        c.SetClosable();
        return n;
    };
    qv::ScopedMessageHandler quiet([](const qv::MessageRequest&) { return qv::MsgAnswer::Ok; });
    const auto run = [&](const char* action) {
        QElapsedTimer t;
        t.start();
        PCPSELMAS_MOD::Execute(QLatin1String(action), year, 1, 1, 1, 52, 0, 0, QStringLiteral("C"), iden, 1);
        return t.nsecsElapsed() / 1e6;
    };
    // Each mark's and removal's time, and the fewest marks a mark wrote and
    // a removal took away.
    struct Measured {
        double marks = 0, clears = 0;
        int marked = -1, cleared = -1;
    };
    const auto measure = [&](Measured& m) {
        std::vector<double> s, q;
        for (int i = 0; i < 3; ++i) {
            s.push_back(run("S"));
            const int written = marked();
            q.push_back(run("Q"));
            const int taken = written - marked();
            m.marked = m.marked < 0 ? written : std::min(m.marked, written);
            m.cleared = m.cleared < 0 ? taken : std::min(m.cleared, taken);
        }
        m.marks = median(s);
        m.clears = median(q);
    };
    Measured with, bare;
    measure(with);
    const QString of = QStringLiteral("of %1 contra-recibos").arg(rows);
    print(engine, QStringLiteral("PCPSELMAS mark (\"S\"), weeks 1 to 52"), with.marks, kMassGoal,
          counted(with.marked, "marks written"), of);
    print(engine, QStringLiteral("PCPSELMAS unmark (\"Q\"), weeks 1 to 52"), with.clears, kMassGoal,
          counted(with.cleared, "marks taken away"), of);
    // The same without the sums' trigger of an update.
    const auto exec = [&](const QString& sql) {
        qv::data::ExecImmediate(conn, QStringLiteral("BENCH"), sql);
        qv::data::CommitAll();
    };
    // The embedded engine's update triggers kept as their text, dropped and
    // made again; the server's disabled and enabled.
    std::vector<std::pair<QString, QString>> triggers;
    if (sqlite) {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            conn, QStringLiteral("BENCHMAS2"), QStringLiteral("BENCH"),
            QStringLiteral("SELECT name, sql FROM ZEP.sqlite_master WHERE type = 'trigger' AND tbl_name = 'CORE1' "
                           "AND name LIKE 'CORE1_SUMA_UPD%'"));
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            triggers.emplace_back(c.GetText(1), c.GetText(2));
        c.SetClosable();
        if (triggers.empty()) {
            failed(engine, QStringLiteral("PCPSELMAS mark, without the sums"),
                   QStringLiteral("the sums' update triggers not found: the marks without them not measured"));
            return;
        }
        for (auto& [name, sql] : triggers) {
            if (!sql.contains(QLatin1String("ZEP.") + name))
                sql.replace(name, QLatin1String("ZEP.") + name);
            exec(QStringLiteral("DROP TRIGGER ZEP.") + name);
        }
    } else {
        exec(QStringLiteral("ALTER TABLE ZEP.CORE1 DISABLE TRIGGER core1_suma_upd"));
    }
    measure(bare);
    if (sqlite)
        for (const auto& [name, sql] : triggers)
            exec(sql);
    else
        exec(QStringLiteral("ALTER TABLE ZEP.CORE1 ENABLE TRIGGER core1_suma_upd"));
    print(engine, QStringLiteral("PCPSELMAS mark, without the sums"), bare.marks, kMassGoal,
          counted(bare.marked, "marks written"), of);
    print(engine, QStringLiteral("PCPSELMAS unmark, without the sums"), bare.clears, kMassGoal,
          counted(bare.cleared, "marks taken away"), of);
    print(engine, QStringLiteral("the sums' own cost on the mark"), with.marks - bare.marks, bare.marks / 4,
          counted(std::min(with.marked, bare.marked), "marks written"),
          QStringLiteral("goal: a quarter of the mark without them"));
    print(engine, QStringLiteral("the sums' own cost on the unmark"), with.clears - bare.clears, bare.clears / 4,
          counted(std::min(with.cleared, bare.cleared), "marks taken away"),
          QStringLiteral("goal: a quarter of the unmark without them"));
}

// The single window's invoices and contra-recibos, and the treasury's
// movement query: the first F5 of a year and of a status not read before,
// and Ctrl+End.
void windowCases(const char* engine, const Args& a)
{
    const QString large = QString::fromLatin1(scale::kLargeSupplierRfc);
    const QString clerk = QStringLiteral("CAPTURA");
    const short one = 1, company = 1;
    const int runs = std::min(a.runs, 3);
    // Each run another year, then the other status, each read for the first time.
    const auto invoices = [&](int year) {
        return std::vector<std::pair<const char*, QString>>{{"edtQVVFprovrfc", large},
                                                            {"edtQVVAnio", QString::number(year)}};
    };
    clerkCase<single_window::WVUMAESTRO>(
        engine, "WVUMAESTRO", QStringLiteral("first F5 of a new year, \"Pagos\""), runs,
        [&](single_window::WVUMAESTRO& panel, int run) {
            typeFilters(panel, "WVUMAESTRO", invoices(scale::kPendingYear));
            typeFilters(panel, "WVUMAESTRO", {{"cmbQVVFstatus", QStringLiteral("Pagos")}});
            panel.QVMoveMnu(4);
            pump();
            typeFilters(panel, "WVUMAESTRO", {{"edtQVVAnio", QString::number(scale::kPendingYear - 1 - run % 3)}});
        },
        {}, {}, {}, one, one, clerk, company);
    clerkCase<single_window::WVUMAESTRO>(
        engine, "WVUMAESTRO", QStringLiteral("first F5 of a new status"), runs,
        [&](single_window::WVUMAESTRO& panel, int run) {
            typeFilters(panel, "WVUMAESTRO", invoices(scale::kPendingYear - run % 3));
            panel.QVMoveMnu(4);
            pump();
            typeFilters(panel, "WVUMAESTRO", {{"cmbQVVFstatus", QStringLiteral("Pagos")}});
        },
        {}, {}, {}, one, one, clerk, company);
    clerkCase<single_window::WVUSELECCCR>(
        engine, "WVUSELECCCR", QStringLiteral("Ctrl+End: the large supplier in the large unit"), runs,
        [&](single_window::WVUSELECCCR& panel, int) {
            typeFilters(panel, "WVUSELECCCR", {{"edtQVVCrprovrfc", large}});
            panel.QVMoveMnu(4);
            pump();
            focusedGrid(panel);
        },
        [](single_window::WVUSELECCCR& panel) { ctrlEnd(panel.template findChild<QTableView*>()); }, {}, {}, one, one,
        clerk);
    clerkCase<treasury::reports::WXCONSULTA>(
        engine, "WXCONSULTA", QStringLiteral("Ctrl+End: head office's lines"), runs,
        [](treasury::reports::WXCONSULTA& panel, int) {
            panel.QVMoveMnu(4);
            pump();
            focusedGrid(panel);
        },
        [](treasury::reports::WXCONSULTA& panel) { ctrlEnd(panel.template findChild<QTableView*>()); }, {}, {}, one,
        one);
}

// The panels no other figure times: the ZAVOD passes to the maize contracts
// and to the basic basket (a demo ZAVOD of each typed), a client's print
// masks and the days off of a month.
void untimedPanels(const char* engine, const Args& a)
{
    const short one = 1, id = 0;
    const QString user = QStringLiteral("ADMIN");
    const QString year = QString::number(scale::kPendingYear);
    panelFigures<single_window::WMAIZ_CONTRATOS>(engine, a, "WMAIZ_CONTRATOS", "a ZAVOD of maize", {},
                                                 {{"edtQVVCgayo", year}, {"edtQVVNocegap", QStringLiteral("7001")}},
                                                 one, one, user, id);
    panelFigures<single_window::WCANASTA_BAS>(engine, a, "WCANASTA_BAS", "a ZAVOD of the basic basket", {},
                                              {{"edtQVVCgayo", year}, {"edtQVVNocegap", QStringLiteral("7101")}},
                                              one, one, user, id);
    panelFigures<revenue::WMASCARAFACT>(engine, a, "WMASCARAFACT", "a client's masks", {},
                                        {{"edtQVVCtenemp", QStringLiteral("1")}}, one, one);
    // It opens on the month of the server's day and lists its days off.
    panelFigures<single_window::WGENERADIADESCANSO>(engine, a, "WGENERADIADESCANSO", "the day's month's days off",
                                                    {.listsAtOpening = true}, {});
}

// The clerk's cases (--only clerk), or one part of them (--only selection /
// window / untimed).
void clerkCases(const char* engine, const Args& a)
{
    if (a.wanted("clerk") || a.wanted("selection"))
        selectionCases(engine, a);
    if (a.wanted("selection") || a.wanted("mass"))
        massMarks(engine);
    if (a.wanted("clerk") || a.wanted("window"))
        windowCases(engine, a);
    if (a.wanted("clerk") || a.wanted("untimed"))
        untimedPanels(engine, a);
}

// The payables reports, from the call until the document is in the viewer
// (the database and the drawing), beside 2 s.
void newerReports(const char* engine, const Args& a)
{
    const auto run = [&](const QString& what, const std::function<void()>& report) {
        std::vector<double> times;
        int pages = -1;
        for (int i = 0; i < std::min(a.runs, 3); ++i) {
            QWidget* active = QApplication::activeWindow();
            for (auto* v : qv::report::ReportViewer::OpenViewers())
                delete v;
            QElapsedTimer t;
            t.start();
            report();
            times.push_back(t.nsecsElapsed() / 1e6);
            const auto viewers = qv::report::ReportViewer::OpenViewers();
            const int shown = viewers.isEmpty() ? 0 : int(viewers.first()->document().pages.size());
            pages = pages < 0 ? shown : std::min(pages, shown);
            for (auto* v : qv::report::ReportViewer::OpenViewers())
                delete v;
            QApplication::setActiveWindow(active);
            pump();
        }
        print(engine, what, median(times), 2000, counted(pages, "pages"));
    };
    const qv::Date cutoff = qv::Date::fromYmd(scale::kPendingYear, 12, 31);
    run(QStringLiteral("RCPSABANA debt sheet 01, every branch"), [&] {
        payables::debt_ageing::SheetArgs args;
        args.kind = 1;
        args.cutoff = cutoff;
        RCPSABANA_MOD::Execute(args);
    });
    run(QStringLiteral("contra-recibo listing 1 (universe of debts), a year"), [&] {
        payables::reports::ListingArgs args;
        args.payment = QStringLiteral("T");
        args.status = QStringLiteral("C");
        args.dateFrom = qv::Date::fromYmd(scale::kPendingYear, 1, 1);
        args.dateTo = cutoff;
        payables::reports::RunContraReciboListing(1, args);
    });
    run(QStringLiteral("RCPEDOCUENTA statement, every branch"), [&] {
        payables::statements::StatementArgs args;
        args.branchFrom = 1;
        args.branchTo = 99;
        args.unitFrom = 1;
        args.unitTo = 9;
        args.start = qv::Date::fromYmd(scale::kFirstYear, 1, 1);
        args.end = cutoff;
        RCPEDOCUENTA_MOD::Execute(args);
    });
}

// --- issue + XML ------------------------------------------------------------------------------

// The stamping step without the service: the record read from the issued
// document, its XML text and file.
void xmlOnly(CFD& cfd, const revenue::documents::DocumentKey& key, int& approvalNumber, short approvalYear,
             QString& uuid, int& issuerCode, const QString&, short)
{
    uuid.clear();
    if (!PCFDIV3_MOD::BuildRecord(cfd, key, approvalNumber, approvalYear, issuerCode))
        return;
    PCFDCREARXML1V3_MOD::WriteFile(cfd, PCFDCREARXML1V3_MOD::DocumentText(cfd));
}

double issueOne(int draft, QString* folio)
{
    auto cfd = revenue::issue::NewCfdRecord();
    revenue::issue::IssueRequest r;
    r.branch = 1;
    r.unit = 1;
    r.series = QStringLiteral("FC");
    r.tipdoc = 1;
    r.draftNumber = QStringLiteral("%1").arg(draft, 8, 10, QLatin1Char('0'));
    r.environment = QStringLiteral("Desarrollo");
    r.origin = 2;
    int approval = 0, issuer = 0;
    QElapsedTimer t;
    t.start();
    const revenue::issue::IssueOutcome o = revenue::issue::IssueDraft(*cfd, r, approval, 2009, issuer);
    const double ms = t.nsecsElapsed() / 1e6;
    *folio = o.stage == revenue::issue::IssueStage::NotIssued ? QString() : o.folio;
    return ms;
}

// --- issue + XML with the UUID spread ----------------------------------------------------------

// The stamping step without the service, answering with a UUID: the chain
// then spreads it to the document's related tables (budget rows, the
// invoiced-remission register) as after a real stamp.
void xmlWithUuid(CFD& cfd, const revenue::documents::DocumentKey& key, int& approvalNumber, short approvalYear,
                 QString& uuid, int& issuerCode, const QString& environment, short origin)
{
    xmlOnly(cfd, key, approvalNumber, approvalYear, uuid, issuerCode, environment, origin);
    uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Issue + XML of one invoice through the given stamp step: the next drafts
// still waiting (an earlier run may have issued some), one at a time, as the
// clerk issues them.
void issueCase(const char* engine, const Args& a, const QString& work, revenue::issue::StampStep step,
               const QString& cursor, const QString& caption, double goal)
{
    revenue::cfdi::Settings settings;
    settings.CfdFolder = work + QStringLiteral("/CFDs");
    QDir().mkpath(settings.CfdFolder);
    revenue::cfdi::SetCurrent(settings);
    const auto previous = revenue::issue::SetStampStep(std::move(step));
    std::vector<int> drafts;
    {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, cursor, QStringLiteral("BENCH"),
            QStringLiteral("SELECT numfacttmp FROM ZEP.FACTTMP WHERE emfctmp = 1 AND scfctmp = 1 AND alfctmp = 0 "
                           "AND numsertmp = 'FC' AND numfacttmp >= ? ORDER BY numfacttmp DESC"));
        c.SetText(1, QStringLiteral("%1").arg(scale::kFirstDraftNumber, 8, 10, QLatin1Char('0')));
        for (int st = c.FetchFirst(); st == 0 && int(drafts.size()) < std::max(a.runs, 5); st = c.FetchNext())
            drafts.push_back(c.GetText(1).toInt());
        c.SetClosable();
    }
    std::vector<double> times;
    QString folio, last;
    Counted issued = counted(0, "drafts issued");
    for (int draft : drafts) {
        times.push_back(issueOne(draft, &folio));
        if (folio.isEmpty()) {
            issued.failure = QStringLiteral("draft %1 was not issued").arg(draft);
            break;
        }
        last = folio;
        ++issued.n;
    }
    revenue::issue::SetStampStep(previous);
    print(engine, caption, median(times), goal, issued,
          last.isEmpty() ? QString() : QStringLiteral("last folio FC-%1").arg(last));
}

// Issue + XML of one invoice, its UUID spread to the related tables.
void issueWithUuidSpread(const char* engine, const Args& a, const QString& work)
{
    issueCase(engine, a, work, xmlWithUuid, QStringLiteral("BENCH02"),
              QStringLiteral("issue + XML of one invoice, UUID spread"), 12);
}

// --- the report ---------------------------------------------------------------------------------

// The whole time; *reading receives the part until the report is in the
// viewer (database and drawing), the rest being the PDF file.
double reportToPdf(const QString& pdf, int budgetItem, int client, int* pages, double* reading)
{
    QWidget* active = QApplication::activeWindow();
    for (auto* v : qv::report::ReportViewer::OpenViewers())
        delete v;
    QElapsedTimer t;
    t.start();
    RCONSULTAFACTURAS_MOD::Execute(1, 1, qv::Date(), qv::Currency(), budgetItem, client, QString());
    *reading = t.nsecsElapsed() / 1e6;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    *pages = 0;
    if (!viewers.isEmpty()) {
        *pages = int(viewers.first()->document().pages.size());
        qv::report::WritePdf(viewers.first()->document(), pdf);
    }
    const double ms = t.nsecsElapsed() / 1e6;
    for (auto* v : qv::report::ReportViewer::OpenViewers())
        delete v;
    // The frame is the active window again, as when a clerk closes the viewer.
    QApplication::setActiveWindow(active);
    pump();
    return ms;
}

// --- one engine -----------------------------------------------------------------------------------

void measure(const char* engine, const Args& a, const QString& work)
{
    using scale::RfcOfClient;
    const QString date = scale::SampleDate();
    const QString typedDate = date.mid(8, 2) + u'/' + date.mid(5, 2) + u'/' + date.left(4);
    const QString client = QString::number(scale::SampleClient(a.options));
    const QString item = QString::number(scale::kReportItem);
    const QString rfc = RfcOfClient(scale::SampleClient(a.options));

    if (a.wanted("panel")) {
    // The amount of a document that the date filter lists, to search by amount.
    qv::Currency amount;
    int rows = 0;
    panelFirstPage({"date", {{"edtQVVFecha", typedDate}}}, &rows, &amount);
    const QString amountText = amount.toFixed(2);

    // A budget item of one of the client's lines, so that the two filters
    // together list that line's document.
    QString clientItem = item;
    {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("BENCH03"), QStringLiteral("BENCH"),
            QStringLiteral("SELECT MIN(L.ppartida) FROM ZEP.FACT F INNER JOIN ZEP.FACT1 L ON L.emfc = F.emfc AND "
                           "L.scfc = F.scfc AND L.alfc = F.alfc AND L.numser = F.numser AND L.numfact = F.numfact "
                           "AND L.tipcte = F.tipcte AND L.tipdoc = F.tipdoc WHERE F.emfc = 1 AND F.scfc = 1 AND "
                           "F.ncliente = ?"));
        c.SetLong(1, scale::SampleClient(a.options));
        if (c.FetchFirst() == 0 && c.GetLong(1) > 0)
            clientItem = QString::number(c.GetLong(1));
        c.SetClosable();
    }

    std::vector<Filter> filters = {
        {"no filter", {}},
        {"date", {{"edtQVVFecha", typedDate}}},
        {"client", {{"edtQVVNcliente", client}}},
        {"budget item", {{"edtQVVPpartida", item}}},
        {"RFC", {{"edtQVVRfcfact", rfc}}},
        {"date + amount", {{"edtQVVFecha", typedDate}, {"edtQVVTotfac1", amountText}}},
        {"client + budget item", {{"edtQVVNcliente", client}, {"edtQVVPpartida", clientItem}}},
        {"amount alone", {{"edtQVVTotfac1", amountText}}},
    };
    for (const Filter& f : filters)
        timeList(
            engine, a, QStringLiteral("query panel, first page: %1").arg(QString::fromLatin1(f.name)),
            [&](int* shown) { return panelFirstPage(f, shown, nullptr); }, "rows shown", kPanelGoal, Expect::Rows,
            a.runs);
    }

    if (a.wanted("drafts")) {
        // The year of the drafts, and the next one (the demo's few drafts):
        // the warehouse's drafts read in key order until that year's are found.
        for (const int year : {scale::kDraftYear, scale::kDraftYear + 1})
            timeList(
                engine, a,
                year == scale::kDraftYear ? QStringLiteral("drafts panel, %1 drafts").arg(a.options.drafts)
                                          : QStringLiteral("drafts panel, the next year"),
                [&](int* shown) { return draftsFirstPage(shown, year); }, "rows shown", kPanelGoal, Expect::Rows,
                a.runs);
    }

    if (a.wanted("lists")) {
        lists(engine, a);
        receivablesPanels(engine, a);
        pagedPanels(engine, a);
    }

    if (a.wanted("collections"))
        collectionPanels(engine, a);

    if (a.wanted("rfc"))
        rfcSummaryFigures(engine, a);

    if (a.wanted("programs")) {
        newerPanels(engine, a);
        newerReports(engine, a);
    }

    if (a.wanted("clerk") || a.wanted("selection") || a.wanted("mass") || a.wanted("window") || a.wanted("untimed"))
        clerkCases(engine, a);

    if (a.wanted("issue"))
        issueCase(engine, a, work, xmlOnly, QStringLiteral("BENCH01"), QStringLiteral("issue + XML of one invoice"), 12);

    if (a.wanted("issue"))
        issueWithUuidSpread(engine, a, work);

    if (a.wanted("report")) {
        const QString pdf = work + QStringLiteral("/consulta.pdf");
        const auto report = [&](const char* what, int item, int client) {
            int pages = -1;
            std::vector<double> times, reading;
            for (int i = 0; i < std::min(a.runs, 3); ++i) {
                double r = 0;
                int shown = 0;
                times.push_back(reportToPdf(pdf, item, client, &shown, &r));
                reading.push_back(r);
                pages = pages < 0 ? shown : std::min(pages, shown);
            }
            print(engine, QStringLiteral("query report to PDF: %1").arg(QString::fromLatin1(what)), median(times), 2000,
                  counted(pages, "pages"),
                  QStringLiteral("%1 ms to the viewer, the rest the PDF file").arg(median(reading), 0, 'f', 0));
        };
        report("one client", 0, scale::kReportClient);
        if (!a.skipSlow)
            report("one budget item", scale::kReportItem, 0);
    }
}

} // namespace

namespace scale {

struct BenchSession::Parts {
    // Messages are answered as a clerk would: Yes and OK.
    qv::ScopedMessageHandler answers{[](const qv::MessageRequest& r) {
        return r.buttons == qv::MsgButtons::YesNo || r.buttons == qv::MsgButtons::YesNoCancel ? qv::MsgAnswer::Yes
                                                                                               : qv::MsgAnswer::Ok;
    }};
    std::unique_ptr<qv::MainForm> frame;
};

BenchSession::BenchSession() : parts_(std::make_unique<Parts>())
{
    // Before the first window: the windows are drawn as the programs draw theirs.
    QV_DISP_MOD::InstallProgramLook();
    QV_DISP_MOD::SetViewerAliveCheck([] { return false; });
    QV_DISP_MOD::SetProcessEndHandler([](int) {});
    QV_DISP_MOD::ObjCount(1);
    parts_->frame = std::make_unique<qv::MainForm>(QStringLiteral("ZEP"));
    parts_->frame->show();
    QApplication::setActiveWindow(parts_->frame.get());
    pump();
}

BenchSession::~BenchSession()
{
    parts_->frame.reset();
    pump();
}

bool RunEngine(qv::data::Engine engine, const BenchOptions& a, const QString& place, std::vector<Figure>* figures,
               QString* error)
{
    // The day the data is made for, before anything is built: the demo's
    // rows of the year are laid out for it, and every panel's "today" (and
    // the server's date the programs ask for) is that day.
    qv::clock::FixTodayForTests(LastDay());
    const char* name = engine == qv::data::Engine::Sqlite ? "SQLite" : "PostgreSQL";
    const std::size_t first = taken().size();
    QString why, conninfo;
    QElapsedTimer t;
    t.start();
    bool ok = true;
    bool built = false;
    if (engine == qv::data::Engine::Sqlite) {
        if (!a.reuse || !QFileInfo::exists(place + QStringLiteral("/ZEP.db"))) {
            ok = BuildSqliteScale(place, a.options, &why);
            built = true;
        }
    } else {
        bool reused = false;
        ok = MakePostgresDatabase(place, a.pgDatabase, QStringLiteral("bench_scale"), a.reuse, &conninfo, &why,
                                  &reused);
        if (ok && !reused) {
            ok = BuildPostgresScale(conninfo, a.options, &why);
            built = true;
        }
    }
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(why));
        if (error)
            *error = why;
        return false;
    }
    if (built)
        print(name, QStringLiteral("database built (%1 documents)").arg(a.options.documents), t.nsecsElapsed() / 1e6,
              120000, {.expect = Expect::Nothing});

    qv::data::DataSettings s;
    s.engine = engine;
    s.sqlitePath = place;
    s.connInfo = conninfo;
    // The datastores the measured panels read through (all on this database).
    qv::data::ConfigureDatastores({QStringLiteral("Default"), QStringLiteral("KELD2015"), QStringLiteral("finan")}, s);
    qvcsgral_MOD::InitDataLayer();
    qvcsgral_MOD::ConnectOnce();
    // The program's own session (its connection options win over PGOPTIONS).
    if (engine == qv::data::Engine::Postgres && !a.jitOn) {
        qv::data::ExecImmediate(qvmdlcon_MOD::ConnDefault, QStringLiteral("BENCH"), QStringLiteral("SET jit = off"));
        qv::data::CommitAll();
    }
    {
        QTemporaryDir work;
        measure(name, a, work.path());
    }
    qvdatadc_mod::EndDataLayer();
    caseFaults().clear();

    const std::vector<Figure> these(taken().begin() + std::ptrdiff_t(first), taken().end());
    QStringList failed;
    for (const Figure& f : these)
        if (!f.failure.isEmpty())
            failed << f.name;
    if (failed.isEmpty())
        std::printf("%-10s %zu figures, each showing what its case expects\n", name, these.size());
    else
        std::printf("%-10s %zu figures, %lld FAILED: %s\n", name, these.size(), static_cast<long long>(failed.size()),
                    qPrintable(failed.join(QStringLiteral("; "))));
    std::fflush(stdout);
    if (figures)
        figures->insert(figures->end(), these.begin(), these.end());
    return true;
}

int Failures(const std::vector<Figure>& figures)
{
    return int(std::count_if(figures.begin(), figures.end(), [](const Figure& f) { return !f.failure.isEmpty(); }));
}

} // namespace scale
