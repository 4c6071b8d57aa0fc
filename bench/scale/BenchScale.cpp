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
// meets the goal). A panel's goal is 20 ms, so that a clerk on a loaded
// machine stays well under 50 ms; the mass pay marks' (--only selection or
// mass) 0.5 s, with the weeks' sums' own cost beside them against a quarter
// of the marks' time without them.
//
//   bench_scale [--sqlite DIR] [--pg CONNINFO] [--reuse] [--no-analyze]
//               [--documents N] [--runs N] [--jit-on] [--skip-slow]
//               [--only panel,drafts,issue,report,lists,collections,programs,clerk,selection,mass,window,untimed,rfc]
//
// Without --sqlite / --pg the SQLite database goes to a temporary folder.
// --pg names a server (e.g. what scripts/pg start prints); the database
// "zepscale" is made on it (and dropped again only when an earlier run of this
// benchmark made it). --reuse keeps a database built by an earlier run.
// PostgreSQL sessions run with jit off unless --jit-on. --skip-slow leaves out
// the report of one budget item (its documents lie all over the table).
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
#include <QPushButton>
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

struct Args {
    QString sqlite, pg;
    bool reuse = false;
    bool jitOn = false;
    bool skipSlow = false;
    QStringList only;   // panel, drafts, issue, report, lists; empty: all
    bool wanted(const char* part) const { return only.isEmpty() || only.contains(QLatin1String(part)); }
    int runs = 5;
    scale::ScaleOptions options;
};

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

// A figure with its goal, what is left of the goal (the margin; negative:
// over by that much) and the ratio to it.
void print(const char* engine, const QString& what, double ms, double goal, const QString& note = {})
{
    std::printf("%-10s %-44s %9.1f ms   goal %6.0f ms   margin %+8.1f ms   ratio %6.2f  %s%s\n", engine,
                qPrintable(what), ms, goal, goal - ms, ms / goal, ms <= goal ? "ok" : "OVER",
                note.isEmpty() ? "" : qPrintable(QStringLiteral("  ") + note));
    std::fflush(stdout);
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
            const int k = list->findText(text, Qt::MatchStartsWith);
            list->setFocus();
            list->setCurrentIndex(k);
            emit list->activated(k);
        } else if (auto* e = panel.template findChild<QLineEdit*>(name)) {
            e->setFocus();
            e->setText(text);
            e->clearFocus();
        } else {
            std::fprintf(stderr, "%s: no field %s\n", object, control);
        }
        pump();
    }
}

// One list panel through its own class: opened with its parameters (the
// opening's own load timed), its filters given by prepare as a clerk gives
// them, then F5 (the reload and the rows in the grid) timed. Each figure is
// named by the panel's object name.
template <class Panel, class... Params>
void panelFiguresWith(const char* engine, const Args& a, const char* object, const char* what,
                      const std::function<void(Panel&)>& prepare, Params... params)
{
    std::vector<double> opens, reloads;
    int openRows = 0, rows = 0;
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
        const auto shown = [&panel] {
            const auto* grid = panel.template findChild<QTableView*>();
            return grid && grid->model() ? grid->model()->rowCount() : 0;
        };
        openRows = shown();
        prepare(panel);
        t.restart();
        panel.QVMoveMnu(4);
        pump();
        settle(panel);
        reloads.push_back(t.nsecsElapsed() / 1e6);
        rows = shown();
        panel.Unload();
        pump();
    }
    print(engine, QStringLiteral("%1 open: %2").arg(QLatin1String(object), QLatin1String(what)), median(opens), kPanelGoal,
          QStringLiteral("%1 rows shown").arg(openRows));
    print(engine, QStringLiteral("%1 F5: %2").arg(QLatin1String(object), QLatin1String(what)), median(reloads), kPanelGoal,
          QStringLiteral("%1 rows shown").arg(rows));
}

template <class Panel, class... Params>
void panelFigures(const char* engine, const Args& a, const char* object, const char* what,
                  const std::vector<std::pair<const char*, QString>>& typed, Params... params)
{
    panelFiguresWith<Panel>(
        engine, a, object, what, [&](Panel& panel) { typeFilters(panel, object, typed); }, params...);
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
    panelFigures<revenue::WFACKELD>(engine, a, "WFACKELD", "the commercial invoices of a year, a branch",
                                    {{"edtQVVAnio", year}, {"edtQVVSuccve", QStringLiteral("1")},
                                     {"edtQVVUopcve", QStringLiteral("1")}});
    panelFigures<revenue::payments::WSELECCCEGAPEXCEL>(engine, a, "WSELECCCEGAPEXCEL", "the vouchers of four years",
                                                       {{"edtQVVFecini", first}, {"edtQVVFecfin", last}}, one, one);
    panelFigures<revenue::WDESMARCA151>(engine, a, "WDESMARCA151", "a unit's invoiced remissions, four years",
                                        {{"edtQVVFecini", first}, {"edtQVVFecfin", last}}, one, one);
    panelFigures<revenue::WCONSULTA151>(engine, a, "WCONSULTA151", "a unit's open remissions, four years",
                                        {{"Fechainicial", first}, {"Fechafinal", last}}, one, one);
    panelFigures<revenue::WSELECCIONCEGAP151>(engine, a, "WSELECCIONCEGAP151",
                                              "movement-151 invoices without ZAVOD, four years",
                                              {{"Fechainicial", first}, {"Fechafinal", last}}, one, one,
                                              environment);
    panelFiguresWith<revenue::WFACTPENALIZA>(
        engine, a, "WFACTPENALIZA", "one provider's penalty drafts",
        [](revenue::WFACTPENALIZA& panel) {
            pickThroughPrompt(panel.Button(QStringLiteral("Btn_prompt")), QStringLiteral("MBA850505BB2"));
        },
        one, one, environment);
    panelFigures<revenue::WABCFACTURAS>(engine, a, "WABCFACTURAS", "a year's invoice drafts",
                                        {{"edtQVVAyofact1", QString::number(scale::kDraftYear)},
                                         {"cmbQVVTipofiltro", QStringLiteral("Facturas")}},
                                        one, one, none, environment, user);
    // The collected-invoice selection of the report client (about 5,000 open
    // documents paid in parts) over the four years: the client chosen in the
    // prompt, the period typed.
    panelFiguresWith<revenue::WCONSULTA_FACT>(
        engine, a, "WCONSULTA_FACT", "one client's four years",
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
            const int i = list->findText(text);
            list->setFocus();
            list->setCurrentIndex(i);
            emit list->activated(i);
            pump();
            continue;
        }
        auto* e = panel.template findChild<QLineEdit*>(QString::fromLatin1(control));
        if (!e)
            continue;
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
    const auto run = [&](const QString& what, const std::function<double(int*)>& once) {
        int rows = 0;
        std::vector<double> times;
        for (int i = 0; i < std::min(a.runs, 3); ++i)
            times.push_back(once(&rows));
        print(engine, what, median(times), kPanelGoal, QStringLiteral("%1 rows shown").arg(rows));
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
    run(QStringLiteral("pending stamping, a year without"), [&](int* rows) {
        return listFirstPage<revenue::WABCPORTIMBRAR>({{"cmbQVVTipofiltro", QStringLiteral("Facturas")}, {"edtQVVAyofact1", empty}}, rows, short(1), short(1), short(1),
                                                      QStringLiteral("Desarrollo"));
    });
    run(QStringLiteral("pending stamping, at opening"), [](int* rows) {
        return listFirstPage<revenue::WABCPORTIMBRAR>({}, rows, short(1), short(1), short(1),
                                                      QStringLiteral("Desarrollo"));
    });
    run(QStringLiteral("receipts, F5"), [&](int* rows) {
        return listFirstPage<revenue::WABCRECIBOS>({{"edtQVVAyofact", year}}, rows, short(1), short(1), short(1));
    });
    run(QStringLiteral("payment receipts, F5"), [](int* rows) {
        return listFirstPage<revenue::WABCPORCOBRAR>({}, rows, short(1), short(1), QStringLiteral("Desarrollo"));
    });
    run(QStringLiteral("VAT charge notes, F5"), [&](int* rows) {
        return listFirstPage<revenue::WABCNNOTACARGOIVA>({{"edtQVVAyofact", QString::number(scale::kDraftYear)}}, rows,
                                                         short(1), short(1), short(0));
    });
}

// --- the summary by RFC ---------------------------------------------------------------

// WRES_CXC_RFC of the scale's unit (its 20,000 clients' RFCs): opened (the
// current year, read as the panel opens) and F5 over the year of the drafts
// typed in, each to its first page in the grid.
void rfcSummaryFigures(const char* engine, const Args& a)
{
    std::vector<double> opens, reloads;
    int openRows = 0, rows = 0;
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
        openRows = panel.Model()->rowCount();
        typeFilters(panel, "WRES_CXC_RFC", {{"edtQVVAniofis", QString::number(scale::kDraftYear)}});
        t.restart();
        panel.QVMoveMnu(4);
        pump();
        reloads.push_back(t.nsecsElapsed() / 1e6);
        rows = panel.Model()->rowCount();
        panel.Unload();
        pump();
    }
    print(engine, QStringLiteral("WRES_CXC_RFC open: the current year"), median(opens), 300,
          QStringLiteral("%1 rows shown").arg(openRows));
    print(engine, QStringLiteral("WRES_CXC_RFC F5: the year %1").arg(scale::kDraftYear), median(reloads), 300,
          QStringLiteral("%1 rows shown").arg(rows));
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
            const int i = list->findText(text, Qt::MatchStartsWith);
            list->setFocus();
            list->setCurrentIndex(i);
            emit list->activated(i);
        } else if (auto* e = panel.template findChild<QLineEdit*>(name)) {
            e->setFocus();
            e->setText(text);
        } else {
            std::fprintf(stderr, "no field %s\n", control);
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
// the combinations of filters a clerk gives most.
void collectionPanels(const char* engine, const Args& a)
{
    using Filters = std::vector<std::pair<const char*, QString>>;
    const auto run = [&](const QString& what, const std::function<double(int*)>& once) {
        int rows = 0;
        std::vector<double> times;
        for (int i = 0; i < std::min(a.runs, 3); ++i)
            times.push_back(once(&rows));
        print(engine, what, median(times), kPanelGoal, QStringLiteral("%1 rows shown").arg(rows));
    };
    const QDate today = QDate::currentDate();
    const QString monthStart = QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString yearStart = QDate(today.year(), 1, 1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString yearEnd = QDate(today.year(), 12, 31).toString(QStringLiteral("dd/MM/yyyy"));
    const QString rfc = scale::RfcOfClient(scale::SampleClient());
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

void timeList(const char* engine, const Args& a, const QString& what, const std::function<double(int*)>& once,
              const char* counted = "rows shown", double goal = kPanelGoal)
{
    int rows = 0;
    std::vector<double> times;
    for (int i = 0; i < std::min(a.runs, 3); ++i)
        times.push_back(once(&rows));
    print(engine, what, median(times), goal, QStringLiteral("%1 %2").arg(rows).arg(QString::fromLatin1(counted)));
}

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
    const short one = 1, noHome = 0, company = 1, id = 2, branch = 10;
    const int area = 500;
    // Payables.
    panelFigures<payables::WSELEC01>(engine, a, "WSELEC01", "head office's default, weeks 1 to 52",
                                     {{"edtQVVPeriodo", QStringLiteral("1")}, {"edtQVVPeriodo1", QStringLiteral("52")}},
                                     one, one);
    panelFigures<payables::WSELEC03>(engine, a, "WSELEC03", "large supplier, a year",
                                     {{"edtQVVAnio", year},
                                      {"edtQVVProvnum", supplier},
                                      {"cmbQVVStatus", QStringLiteral("Pendientes de contrarrecibo")}},
                                     one, one,
                                     QStringLiteral("OFICINAS CENTRALES"), QStringLiteral("Unidad Central"), clerk);
    panelFigures<payables::WCPTEMPORAL>(engine, a, "WCPTEMPORAL", "the movements sent to payment", {}, one, one,
                                        noHome, noHome);
    // Single window.
    panelFigures<single_window::WVUMAESTRO>(engine, a, "WVUMAESTRO", "large supplier in the large unit",
                                            {{"edtQVVAnio", year}, {"edtQVVFprovrfc", large}}, one, one, clerk,
                                            company);
    panelFigures<single_window::WVUSELECCCR>(engine, a, "WVUSELECCCR", "large supplier in the large unit",
                                             {{"edtQVVCrprovrfc", large}}, one, one, clerk);
    panelFigures<single_window::WMASELPAGO>(engine, a, "WMASELPAGO", "the large supplier's open maize lines",
                                            {{"edtQVVFprovnum", supplier}}, one, one);
    panelFigures<single_window::WMAREPORTES>(engine, a, "WMAREPORTES", "the large supplier's maize, four years",
                                             {{"cmbQVVMaestatu", QStringLiteral("Adeudos")},
                                              {"edtQVVFein", QStringLiteral("01/01/%1").arg(scale::kFirstYear)},
                                              {"edtQVVFefi", QStringLiteral("31/12/%1").arg(scale::kPendingYear)},
                                              {"edtQVVProvnum", supplier}});
    panelFigures<single_window::WCONSULTACRPUBLICA>(engine, a, "WCONSULTACRPUBLICA", "publication", {}, id, user);
    panelFigures<single_window::WCONVERTIRNEGOCIABLES>(
        engine, a, "WCONVERTIRNEGOCIABLES", "falling due in the year",
        {{"edtQVVFecvencrini", QStringLiteral("01/01/%1").arg(year)}, {"edtQVVFecvencrfin", QStringLiteral("31/12/%1").arg(year)}},
        id, user, one);
    panelFigures<single_window::WCEGAP_FACTORAJE1>(engine, a, "WCEGAP_FACTORAJE1", "a due date with nothing",
                                                   {{"edtQVVCrvencimientov", QStringLiteral("15/01/2030")}}, one, one,
                                                   user, environment);
    panelFigures<single_window::WCEGAP_FACTORAJE1>(engine, a, "WCEGAP_FACTORAJE1", "a due date of a bank's",
                                                   {{"edtQVVCrvencimientov", QStringLiteral("15/06/%1").arg(year)},
                                                    {"dynQVVNobanco", QStringLiteral("NACIONAL FINANCIERA")}},
                                                   one, one, user, environment);
    // Treasury.
    panelFigures<treasury::WABCDIS>(engine, a, "WABCDIS", "unsent lines of the year's expenses",
                                    {{"cmbQVVTpoprogram", QStringLiteral("Gastos")}, {"edtQVVAyo1", year}}, one, one);
    panelFigures<treasury::WABCDISPERSIONSUC>(engine, a, "WABCDISPERSIONSUC", "a branch's unsent lines", {}, branch,
                                              one);
    panelFigures<treasury::WAUTORIZADIS>(engine, a, "WAUTORIZADIS", "an area's lines", {}, one, one, area, user);
    panelFigures<treasury::WABCCONCENTRACION>(engine, a, "WABCCONCENTRACION", "head office", {}, one, one);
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

// A click on a tick box of the grid, as the clerk gives it.
void tick(QAbstractItemView* grid, int row, int column)
{
    QAbstractItemModel* m = grid->model();
    const QModelIndex ix = m->index(row, column);
    const bool on = m->data(ix, Qt::CheckStateRole).toInt() == Qt::Checked;
    m->setData(ix, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// A clerk's case on one panel: opened with its parameters, made ready by
// `ready` (the filters given, what the clerk did before; run says which of
// the runs it is), then the step the clerk waits for timed (F5 unless
// `step` is given) with the events it posts; `after` undoes what ready did
// to the data. Runs `runs` times in one session (each a panel of its own):
// the median of the first three is the figure; ten runs or more also give
// the first run alone (the statements prepared for the first time in the
// process) and the median of the last three (the statements then run ten
// times and more, so a plan the server keeps for them shows).
template <class Panel, class... Params>
void clerkCase(const char* engine, const char* object, const QString& what, int runs,
               const std::function<void(Panel&, int run)>& ready, const std::function<void(Panel&)>& step,
               const std::function<void(Panel&)>& after, Params... params)
{
    std::vector<double> times;
    int rows = 0;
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
        const auto* grid = panel.template findChild<QTableView*>();
        rows = grid && grid->model() ? grid->model()->rowCount() : 0;
        if (after)
            after(panel);
        panel.Unload();
        pump();
    }
    const auto part = [&](std::size_t from) {
        return median(std::vector<double>(times.begin() + std::ptrdiff_t(from),
                                          times.begin() + std::ptrdiff_t(std::min(times.size(), from + 3))));
    };
    const QString name = QStringLiteral("%1 %2").arg(QLatin1String(object), what);
    const QString shown = QStringLiteral("%1 rows shown").arg(rows);
    if (times.size() < 10) {
        print(engine, name, part(0), kPanelGoal, shown);
        return;
    }
    print(engine, name + QStringLiteral(", run 1"), times.front(), kPanelGoal,
          QStringLiteral("the first of the process"));
    print(engine, name + QStringLiteral(", runs 1-3"), part(0), kPanelGoal, shown);
    print(engine, name + QStringLiteral(", runs %1-%2").arg(times.size() - 2).arg(times.size()), part(times.size() - 3),
          kPanelGoal, QStringLiteral("the statements run ten times and more"));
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

// The contra-recibo selection for payment as a clerk uses it: each status,
// one supplier chosen after its class, a user without home branch, F5 after
// Ctrl+End, after a tick and after a mark written; each case ten times and
// more in one session.
void selectionCases(const char* engine)
{
    using payables::WSELEC01;
    const int runs = 12;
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
                        one, one);
    clerkCase<WSELEC01>(engine, "WSELEC01", QStringLiteral("F5: \"Pagos\", weeks 1 to 52"), runs,
                        typed({{"cmbQVVCorestat", QStringLiteral("Pagos")}}), {}, {}, one, one);
    clerkCase<WSELEC01>(engine, "WSELEC01", QStringLiteral("F5: the large supplier, after its class"), runs,
                        typed({{"cmbQVVProvcls", QStringLiteral("Mrc. General")},
                               {"edtQVVProvnum", QString::number(scale::kLargeSupplier)}}),
                        {}, {}, one, one);
    clerkCase<WSELEC01>(engine, "WSELEC01", QStringLiteral("F5: no home branch (0, 0)"), runs, typed({}), {}, {}, none,
                        none);
    const auto scrolled = typed({});
    clerkCase<WSELEC01>(
        engine, "WSELEC01", QStringLiteral("F5 after Ctrl+End"), runs,
        [&](WSELEC01& panel, int run) {
            scrolled(panel, run);
            panel.QVMoveMnu(4);
            pump();
            ctrlEnd(focusedGrid(panel));
        },
        {}, {}, one, one);
    // The tick reads the rows shown again; the second tick (untimed) takes it back.
    clerkCase<WSELEC01>(
        engine, "WSELEC01", QStringLiteral("a tick"), runs,
        [&](WSELEC01& panel, int run) {
            scrolled(panel, run);
            panel.QVMoveMnu(4);
            pump();
            focusedGrid(panel);
        },
        [](WSELEC01& panel) { tick(panel.Grid(), 0, WSELEC01::ColCorepaga); },
        [](WSELEC01& panel) {
            tick(panel.Grid(), 0, WSELEC01::ColCorepaga);
            pump();
        },
        one, one);
    clerkCase<WSELEC01>(
        engine, "WSELEC01", QStringLiteral("F5 after a tick"), runs,
        [&](WSELEC01& panel, int run) {
            scrolled(panel, run);
            panel.QVMoveMnu(4);
            pump();
            tick(focusedGrid(panel), 0, WSELEC01::ColCorepaga);
            pump();
        },
        {},
        [](WSELEC01& panel) {
            tick(panel.Grid(), 0, WSELEC01::ColCorepaga);
            pump();
        },
        one, one);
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
        one, one);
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
    qv::ScopedMessageHandler quiet([](const qv::MessageRequest&) { return qv::MsgAnswer::Ok; });
    const auto run = [&](const char* action) {
        QElapsedTimer t;
        t.start();
        PCPSELMAS_MOD::Execute(QLatin1String(action), year, 1, 1, 1, 52, 0, 0, QStringLiteral("C"), iden, 1);
        return t.nsecsElapsed() / 1e6;
    };
    const auto measure = [&](double& marks, double& clears) {
        std::vector<double> s, q;
        for (int i = 0; i < 3; ++i) {
            s.push_back(run("S"));
            q.push_back(run("Q"));
        }
        marks = median(s);
        clears = median(q);
    };
    double marks = 0, clears = 0, bareMarks = 0, bareClears = 0;
    measure(marks, clears);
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
            std::printf("%-10s the sums' update triggers not found: the marks without them not measured\n", engine);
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
    measure(bareMarks, bareClears);
    if (sqlite)
        for (const auto& [name, sql] : triggers)
            exec(sql);
    else
        exec(QStringLiteral("ALTER TABLE ZEP.CORE1 ENABLE TRIGGER core1_suma_upd"));
    const QString shown = QStringLiteral("%1 contra-recibos").arg(rows);
    print(engine, QStringLiteral("PCPSELMAS mark (\"S\"), weeks 1 to 52"), marks, kMassGoal, shown);
    print(engine, QStringLiteral("PCPSELMAS unmark (\"Q\"), weeks 1 to 52"), clears, kMassGoal, shown);
    print(engine, QStringLiteral("PCPSELMAS mark, without the sums"), bareMarks, kMassGoal, shown);
    print(engine, QStringLiteral("PCPSELMAS unmark, without the sums"), bareClears, kMassGoal, shown);
    print(engine, QStringLiteral("the sums' own cost on the mark"), marks - bareMarks, bareMarks / 4,
          QStringLiteral("goal: a quarter of the mark without them"));
    print(engine, QStringLiteral("the sums' own cost on the unmark"), clears - bareClears, bareClears / 4,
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
        {}, {}, one, one, clerk, company);
    clerkCase<single_window::WVUMAESTRO>(
        engine, "WVUMAESTRO", QStringLiteral("first F5 of a new status"), runs,
        [&](single_window::WVUMAESTRO& panel, int run) {
            typeFilters(panel, "WVUMAESTRO", invoices(scale::kPendingYear - run % 3));
            panel.QVMoveMnu(4);
            pump();
            typeFilters(panel, "WVUMAESTRO", {{"cmbQVVFstatus", QStringLiteral("Pagos")}});
        },
        {}, {}, one, one, clerk, company);
    clerkCase<single_window::WVUSELECCCR>(
        engine, "WVUSELECCCR", QStringLiteral("Ctrl+End: the large supplier in the large unit"), runs,
        [&](single_window::WVUSELECCCR& panel, int) {
            typeFilters(panel, "WVUSELECCCR", {{"edtQVVCrprovrfc", large}});
            panel.QVMoveMnu(4);
            pump();
            focusedGrid(panel);
        },
        [](single_window::WVUSELECCCR& panel) { ctrlEnd(panel.template findChild<QTableView*>()); }, {}, one, one,
        clerk);
    clerkCase<treasury::reports::WXCONSULTA>(
        engine, "WXCONSULTA", QStringLiteral("Ctrl+End: head office's lines"), runs,
        [](treasury::reports::WXCONSULTA& panel, int) {
            panel.QVMoveMnu(4);
            pump();
            focusedGrid(panel);
        },
        [](treasury::reports::WXCONSULTA& panel) { ctrlEnd(panel.template findChild<QTableView*>()); }, {}, one, one);
}

// The panels no other figure times: the ZAVOD passes to the maize contracts
// and to the basic basket (a demo ZAVOD of each typed), a client's print
// masks and the days off of a month.
void untimedPanels(const char* engine, const Args& a)
{
    const short one = 1, id = 0;
    const QString user = QStringLiteral("ADMIN");
    const QString year = QString::number(scale::kPendingYear);
    panelFigures<single_window::WMAIZ_CONTRATOS>(engine, a, "WMAIZ_CONTRATOS", "a ZAVOD of maize",
                                                 {{"edtQVVCgayo", year}, {"edtQVVNocegap", QStringLiteral("7001")}},
                                                 one, one, user, id);
    panelFigures<single_window::WCANASTA_BAS>(engine, a, "WCANASTA_BAS", "a ZAVOD of the basic basket",
                                              {{"edtQVVCgayo", year}, {"edtQVVNocegap", QStringLiteral("7101")}},
                                              one, one, user, id);
    panelFigures<revenue::WMASCARAFACT>(engine, a, "WMASCARAFACT", "a client's masks",
                                        {{"edtQVVCtenemp", QStringLiteral("1")}}, one, one);
    panelFigures<single_window::WGENERADIADESCANSO>(engine, a, "WGENERADIADESCANSO", "the month's days off", {});
}

// The clerk's cases (--only clerk), or one part of them (--only selection /
// window / untimed).
void clerkCases(const char* engine, const Args& a)
{
    if (a.wanted("clerk") || a.wanted("selection"))
        selectionCases(engine);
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
        int pages = 0;
        for (int i = 0; i < std::min(a.runs, 3); ++i) {
            QWidget* active = QApplication::activeWindow();
            for (auto* v : qv::report::ReportViewer::OpenViewers())
                delete v;
            QElapsedTimer t;
            t.start();
            report();
            times.push_back(t.nsecsElapsed() / 1e6);
            const auto viewers = qv::report::ReportViewer::OpenViewers();
            pages = viewers.isEmpty() ? 0 : int(viewers.first()->document().pages.size());
            for (auto* v : qv::report::ReportViewer::OpenViewers())
                delete v;
            QApplication::setActiveWindow(active);
            pump();
        }
        print(engine, what, median(times), 2000, QStringLiteral("%1 pages").arg(pages));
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
    QString folio;
    for (int draft : drafts) {
        times.push_back(issueOne(draft, &folio));
        if (folio.isEmpty()) {
            std::printf("%-10s draft %d was not issued\n", engine, draft);
            break;
        }
    }
    revenue::issue::SetStampStep(previous);
    print(engine, caption, median(times), goal, QStringLiteral("last folio FC-%1").arg(folio));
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
    const QString client = QString::number(scale::SampleClient());
    const QString item = QString::number(scale::kReportItem);
    const QString rfc = RfcOfClient(scale::SampleClient());

    int rows = 0;
    if (a.wanted("panel")) {
    // The amount of a document that the date filter lists, to search by amount.
    qv::Currency amount;
    panelFirstPage({"date", {{"edtQVVFecha", typedDate}}}, &rows, &amount);
    const QString amountText = amount.toFixed(2);

    std::vector<Filter> filters = {
        {"no filter", {}},
        {"date", {{"edtQVVFecha", typedDate}}},
        {"client", {{"edtQVVNcliente", client}}},
        {"budget item", {{"edtQVVPpartida", item}}},
        {"RFC", {{"edtQVVRfcfact", rfc}}},
        {"date + amount", {{"edtQVVFecha", typedDate}, {"edtQVVTotfac1", amountText}}},
        {"client + budget item", {{"edtQVVNcliente", client}, {"edtQVVPpartida", item}}},
        {"amount alone", {{"edtQVVTotfac1", amountText}}},
    };
    for (const Filter& f : filters) {
        std::vector<double> times;
        for (int i = 0; i < a.runs; ++i)
            times.push_back(panelFirstPage(f, &rows, nullptr));
        print(engine, QStringLiteral("query panel, first page: %1").arg(QString::fromLatin1(f.name)), median(times), kPanelGoal,
              QStringLiteral("%1 rows").arg(rows));
    }
    }

    if (a.wanted("drafts")) {
        // The year of the drafts, and the next one (the demo's few drafts):
        // the warehouse's drafts read in key order until that year's are found.
        for (const int year : {scale::kDraftYear, scale::kDraftYear + 1}) {
            std::vector<double> times;
            for (int i = 0; i < a.runs; ++i)
                times.push_back(draftsFirstPage(&rows, year));
            print(engine,
                  year == scale::kDraftYear ? QStringLiteral("drafts panel, %1 drafts").arg(a.options.drafts)
                                            : QStringLiteral("drafts panel, the next year"),
                  median(times), kPanelGoal, QStringLiteral("%1 rows shown").arg(rows));
        }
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
            int pages = 0;
            std::vector<double> times, reading;
            for (int i = 0; i < std::min(a.runs, 3); ++i) {
                double r = 0;
                times.push_back(reportToPdf(pdf, item, client, &pages, &r));
                reading.push_back(r);
            }
            print(engine, QStringLiteral("query report to PDF: %1").arg(QString::fromLatin1(what)), median(times), 2000,
                  QStringLiteral("%1 pages; %2 ms to the viewer, the rest the PDF file")
                      .arg(pages)
                      .arg(median(reading), 0, 'f', 0));
        };
        report("one client", 0, scale::kReportClient);
        if (!a.skipSlow)
            report("one budget item", scale::kReportItem, 0);
    }
}

int runEngine(qv::data::Engine engine, const Args& a, const QString& place)
{
    const char* name = engine == qv::data::Engine::Sqlite ? "SQLite" : "PostgreSQL";
    QString error, conninfo;
    QElapsedTimer t;
    t.start();
    bool ok = true;
    if (engine == qv::data::Engine::Sqlite) {
        if (!a.reuse || !QFileInfo::exists(place + QStringLiteral("/ZEP.db")))
            ok = scale::BuildSqliteScale(place, a.options, &error);
    } else {
        ok = scale::MakePostgresDatabase(place, QStringLiteral("zepscale"), QStringLiteral("bench_scale"), a.reuse,
                                         &conninfo, &error);
        if (ok && !a.reuse)
            ok = scale::BuildPostgresScale(conninfo, a.options, &error);
    }
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(error));
        return 1;
    }
    if (!a.reuse)
        print(name, QStringLiteral("database built (%1 documents)").arg(a.options.documents), t.nsecsElapsed() / 1e6,
              120000);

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
    QTemporaryDir work;
    measure(name, a, work.path());
    qvdatadc_mod::EndDataLayer();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Args a;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        auto value = [&] { return i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString(); };
        if (arg == "--sqlite")
            a.sqlite = value();
        else if (arg == "--pg")
            a.pg = value();
        else if (arg == "--reuse")
            a.reuse = true;
        else if (arg == "--no-analyze")
            a.options.analyze = false;
        else if (arg == "--jit-on")
            a.jitOn = true;
        else if (arg == "--skip-slow")
            a.skipSlow = true;
        else if (arg == "--only")
            a.only = value().split(u',');
        else if (arg == "--documents")
            a.options.documents = value().toInt();
        else if (arg == "--runs")
            a.runs = std::max(1, value().toInt());
        else {
            std::fprintf(stderr, "usage: bench_scale [--sqlite DIR] [--pg CONNINFO] [--reuse] [--no-analyze] "
                                 "[--documents N] [--runs N] [--jit-on] [--skip-slow] "
                                 "[--only panel,drafts,issue,report,lists,collections,programs,clerk,selection,mass,window,untimed,rfc]\n");
            return 2;
        }
    }
    QApplication app(argc, argv);
    // The offscreen platform's notes about window hints are no figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtWarningMsg || !text.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    // Messages are answered as a clerk would: Yes and OK.
    qv::ScopedMessageHandler answers([](const qv::MessageRequest& r) {
        return r.buttons == qv::MsgButtons::YesNo || r.buttons == qv::MsgButtons::YesNoCancel ? qv::MsgAnswer::Yes
                                                                                               : qv::MsgAnswer::Ok;
    });
    QV_DISP_MOD::SetViewerAliveCheck([] { return false; });
    QV_DISP_MOD::SetProcessEndHandler([](int) {});
    QV_DISP_MOD::ObjCount(1);
    qv::MainForm frame(QStringLiteral("ZEP"));
    frame.show();
    QApplication::setActiveWindow(&frame);
    pump();

    std::printf("Scale benchmark: %d documents, %d drafts; medians of %d runs%s\n", a.options.documents,
                a.options.drafts, a.runs, a.pg.isEmpty() || a.jitOn ? "" : "; PostgreSQL with jit off");
    QTemporaryDir tmp;
    int rc = 0;
    if (!a.sqlite.isEmpty() || a.pg.isEmpty())
        rc |= runEngine(qv::data::Engine::Sqlite, a, a.sqlite.isEmpty() ? tmp.path() : a.sqlite);
    if (!a.pg.isEmpty())
        rc |= runEngine(qv::data::Engine::Postgres, a, a.pg);
    return rc;
}
