// The revenue program's cases: the document query panel for each filter,
// the drafts panel, the other list panels' first page, the ageing and
// statement panels, the panels that read a page at a time, the summary by
// RFC, the issue of one invoice with its XML and the query report (Cases.h).
#include "bench/scale/Cases.h"

#include "bench/scale/Driving.h"
#include "bench/scale/Figures.h"
#include "bench/scale/PageClock.h"
#include "bench/scale/ScaleData.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDCREARXML1V3_MOD.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/StampedUuid.h"
#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"
#include "revenue/collections/WFACKELD.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "revenue/issue/IssueChain.h"
#include "revenue/issue/WABCFACTURAS.h"
#include "revenue/mov151/WCONSULTA151.h"
#include "revenue/mov151/WDESMARCA151.h"
#include "revenue/payments/WABCPORCOBRAR.h"
#include "revenue/payments/WCONSULTA_BONI.h"
#include "revenue/payments/WSELECCCEGAPEXCEL.h"
#include "revenue/penalty/WABCNNOTACARGOIVA.h"
#include "revenue/penalty/WFACTPENALIZA.h"
#include "revenue/pending_stamping/WABCPORTIMBRAR.h"
#include "revenue/queries/RCONSULTAFACTURAS_MOD.h"
#include "revenue/queries/WCONSULTAFACTURAS.h"
#include "revenue/receipts/WABCRECIBOS.h"
#include "revenue/receivables/AgeingDocuments.h"
#include "revenue/receivables/WCONSULTA_CXC1.h"
#include "revenue/receivables/WCXC_EDOCTA.h"
#include "revenue/receivables/WRES_CXC_RFC.h"
#include "revenue/zavod151/WSELECCIONCEGAP151.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportOutput.h"
#include "runtime/report/ReportViewer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLatin1Char>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace scale {

namespace {

// --- the document query panel ----------------------------------------------------

struct Filter {
    const char* name;
    std::vector<std::pair<const char*, QString>> fields;   // control, text typed
};

// Opens the panel, types the filters, and times the search button's routine
// (the statement, the totals and the first page painted in the grid).
Page panelFirstPage(const Filter& f, int* rows, qv::Currency* firstTotal)
{
    revenue::WCONSULTAFACTURAS panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    panel.QVObjDsp(branch, unit);
    // Focus moves (which read the fields) need an active window; a report
    // viewer closed earlier in the run leaves none.
    QApplication::setActiveWindow(panel.window());
    Pump();
    for (const auto& [control, text] : f.fields) {
        QLineEdit* e = panel.Field(QString::fromLatin1(control));
        e->setFocus();
        e->setText(text);
        // Leaving the field reads it.
        panel.Field(QString::fromLatin1(qstrcmp(control, "edtQVVRfcfact") == 0 ? "edtQVVFecha" : "edtQVVRfcfact"))
            ->setFocus();
        Pump();
    }
    const Page page = TimedPage([&] { panel.Search(); });
    *rows = panel.Model()->rowCount();
    if (firstTotal && *rows > 0)
        *firstTotal = panel.RowTotal(0);
    panel.Unload();
    Pump();
    return page;
}

// --- the drafts panel ---------------------------------------------------------------------

Page draftsFirstPage(int* rows, int year)
{
    revenue::WABCFACTURAS panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1, warehouse = 0;
    QString environment = QStringLiteral("Desarrollo"), user = QStringLiteral("ADMIN");
    panel.QVObjDsp(branch, unit, warehouse, environment, user);
    Pump();
    panel.QVVAyofact1 = short(year);
    panel.QVVTipofiltro = 1;
    panel.RequestReload();
    const Page page = TimedPage([&] { panel.RefreshGrid(); });
    *rows = panel.Model()->rowCount();
    panel.Unload();
    Pump();
    return page;
}


// The revenue panels that read a page at a time, over the scale data.
void pagedPanels(const char* engine, const Args& a)
{
    const QString environment = QStringLiteral("Desarrollo"), user = QStringLiteral("ADMIN");
    const short one = 1, none = 0;
    const QString first = QStringLiteral("01/01/%1").arg(scale::kFirstYear);
    const QString last = QStringLiteral("31/12/%1").arg(scale::kPendingYear);
    const QString year = QString::number(scale::kPendingYear);
    PanelFigures<revenue::WFACKELD>(engine, a, "WFACKELD", "the commercial invoices of a year, a branch", {},
                                    {{"edtQVVAnio", year}, {"edtQVVSuccve", QStringLiteral("1")},
                                     {"edtQVVUopcve", QStringLiteral("1")}});
    PanelFigures<revenue::payments::WSELECCCEGAPEXCEL>(engine, a, "WSELECCCEGAPEXCEL", "the vouchers of four years", {},
                                                       {{"edtQVVFecini", first}, {"edtQVVFecfin", last}}, one, one);
    PanelFigures<revenue::WDESMARCA151>(engine, a, "WDESMARCA151", "a unit's invoiced remissions, four years", {},
                                        {{"edtQVVFecini", first}, {"edtQVVFecfin", last}}, one, one);
    PanelFigures<revenue::WCONSULTA151>(engine, a, "WCONSULTA151", "a unit's open remissions, four years", {},
                                        {{"Fechainicial", first}, {"Fechafinal", last}}, one, one);
    PanelFigures<revenue::WSELECCIONCEGAP151>(engine, a, "WSELECCIONCEGAP151",
                                              "movement-151 invoices without ZAVOD, four years", {},
                                              {{"Fechainicial", first}, {"Fechafinal", last}}, one, one,
                                              environment);
    PanelFiguresWith<revenue::WFACTPENALIZA>(
        engine, a, "WFACTPENALIZA", "one provider's penalty drafts", {},
        [](revenue::WFACTPENALIZA& panel) {
            PickThroughPrompt(panel.Button(QStringLiteral("Btn_prompt")), QStringLiteral("MBA850505BB2"));
        },
        one, one, environment);
    PanelFigures<revenue::WABCFACTURAS>(engine, a, "WABCFACTURAS", "a year's invoice drafts", {},
                                        {{"edtQVVAyofact1", QString::number(scale::kDraftYear)},
                                         {"cmbQVVTipofiltro", QStringLiteral("Facturas")}},
                                        one, one, none, environment, user);
    // The collected-invoice selection of the report client (about 5,000 open
    // documents paid in parts) over the four years: the client chosen in the
    // prompt, the period typed.
    PanelFiguresWith<revenue::WCONSULTA_FACT>(
        engine, a, "WCONSULTA_FACT", "one client's four years", {},
        [&](revenue::WCONSULTA_FACT& panel) {
            PickThroughPrompt(panel.Button(QStringLiteral("Btn_prompt")), scale::RfcOfClient(scale::kReportClient));
            for (const auto& [field, text] : {std::pair{"Fechainicial", first}, std::pair{"Fechafinal", last}}) {
                QLineEdit* e = panel.Field(QString::fromLatin1(field));
                e->setFocus();
                e->setText(text);
                Pump();
            }
        },
        one, one, environment);
}



void lists(const char* engine, const Args& a)
{
    const auto run = [&](const QString& what, const std::function<Page(int*)>& once,
                         Expect expect = Expect::Rows) {
        TimeList(engine, a, what, once, "rows shown", kPanelGoal, expect);
    };
    const QString year = QString::number(scale::kPendingYear), empty = QString::number(scale::kFirstYear);
    // The collections panels open on the month of the day, and list it at F5.
    PanelFigures<revenue::WWPCONTROLCOBRANZAVW>(engine, a, "WWPCONTROLCOBRANZAVW", "the month's documents", {}, {},
                                                short(0), short(0), QStringLiteral("ADMIN"));
    PanelFigures<revenue::WWSEGUIMIENTOX>(engine, a, "WWSEGUIMIENTOX", "the month's documents", {}, {}, short(0),
                                          short(0));
    run(QStringLiteral("pending stamping, a year of pending"), [&](int* rows) {
        return ListFirstPage<revenue::WABCPORTIMBRAR>({{"cmbQVVTipofiltro", QStringLiteral("Facturas")}, {"edtQVVAyofact1", year}}, rows, short(1), short(1), short(1),
                                                      QStringLiteral("Desarrollo"));
    });
    run(
        QStringLiteral("pending stamping, a year without (empty by design)"),
        [&](int* rows) {
            return ListFirstPage<revenue::WABCPORTIMBRAR>(
                {{"cmbQVVTipofiltro", QStringLiteral("Facturas")}, {"edtQVVAyofact1", empty}}, rows, short(1),
                short(1), short(1), QStringLiteral("Desarrollo"));
        },
        Expect::None);
    // F5 as the panel opens: no year given yet.
    run(
        QStringLiteral("pending stamping, at opening (empty by design)"),
        [](int* rows) {
            return ListFirstPage<revenue::WABCPORTIMBRAR>({}, rows, short(1), short(1), short(1),
                                                          QStringLiteral("Desarrollo"));
        },
        Expect::None);
    run(QStringLiteral("receipts, F5"), [&](int* rows) {
        return ListFirstPage<revenue::WABCRECIBOS>({{"edtQVVAyofact", year}}, rows, short(1), short(1), short(1));
    });
    run(QStringLiteral("payment receipts, F5"), [](int* rows) {
        return ListFirstPage<revenue::WABCPORCOBRAR>({}, rows, short(1), short(1), QStringLiteral("Desarrollo"));
    });
    // The draft invoices' lines with a VAT complement, of the drafts' year.
    run(QStringLiteral("VAT charge notes, F5"), [&](int* rows) {
        return ListFirstPage<revenue::WABCNNOTACARGOIVA>(
            {{"cmbQVVTipofiltro", QStringLiteral("Factura")}, {"edtQVVAyofact", QString::number(scale::kDraftYear)}},
            rows, short(1), short(1), short(0));
    });
}

// --- the receivables and compensation panels ---------------------------------------------------------

// The ageing and statement panels of the report client (about 5,000 open
// documents), through the panels: the client chosen in the prompt by its RFC,
// the closing date typed, F5 (the boxes and the first page painted); the
// ageing report's reading beside a report's goal; and the movement-151 and
// compensation panels' F5 over the four years.
void receivablesPanels(const char* engine, const Args& a)
{
    namespace rx = revenue::receivables;
    const QString rfc = scale::RfcOfClient(scale::kReportClient);
    const qv::Date first = qv::Date::fromYmd(scale::kFirstYear, 1, 1), last = qv::Date::fromYmd(scale::kPendingYear, 12, 31);
    const QString closing = QStringLiteral("31/12/%1").arg(scale::kPendingYear);
    QString environment = QStringLiteral("Desarrollo");
    const short one = 1;
    const auto client = [&](revenue::ReceivablesPanel& panel) {
        PickThroughPrompt(panel.Button(QStringLiteral("Btn_prompt")), rfc, QStringLiteral("edtQVVC2028"));
        TypeFilters(panel, qPrintable(panel.objectName()), {{"edtQVVFechafinal", closing}});
    };
    PanelFiguresWith<revenue::WCONSULTA_CXC1>(engine, a, "WCONSULTA_CXC1", "one client's ageing", {}, client, one, one,
                                              environment);
    PanelFiguresWith<revenue::WCXC_EDOCTA>(engine, a, "WCXC_EDOCTA", "one RFC's statement per unit", {}, client, one,
                                           one, environment);
    PanelFiguresWith<revenue::WCXC_EDOCTAGLOBAL>(engine, a, "WCXC_EDOCTAGLOBAL", "one RFC's consolidated statement",
                                                 {}, client, one, one, environment);
    // The ageing report reads the whole client (not a panel: for comparison,
    // beside a report's goal).
    TimeList(engine, a, QStringLiteral("ageing report's reading, one client"), [&](int* rows) {
        return TimedPage([&] {
            const rx::AgeingQuery q{.branch = 1, .unit = 1, .first = first, .last = last, .rfc = rfc};
            *rows = int(rx::LoadAgeingDocuments(q, rx::AgeingStatements::CutOffReport()).size());
        });
    }, "documents", 2000, Expect::Rows, 3, Surface::None);
    const std::vector<std::pair<const char*, QString>> period = {
        {"edtQVVFechainicial", QStringLiteral("01/01/%1").arg(scale::kFirstYear)},
        {"edtQVVFechafinal", QStringLiteral("31/12/%1").arg(scale::kPendingYear)}};
    TimeList(engine, a, QStringLiteral("compensation panel, F5"), [&](int* rows) {
        return ListFirstPage<revenue::WCONSULTA_BONI>(period, rows, short(1), short(1), QStringLiteral("Desarrollo"));
    });
}


// --- issue + XML ------------------------------------------------------------------------------

// The stamping step without the service: the record read from the issued
// document, its XML text and file.
void xmlOnly(CFD& cfd, const revenue::documents::DocumentKey& key, int& approvalNumber, short approvalYear,
             QString& uuid, int& issuerCode, const QString&, short, const revenue::cfdi::UuidSpread&)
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

// The stamping step without the service, answering with a UUID: stored and
// spread to the document's related tables (budget rows, the
// invoiced-remission register) in one unit as after a real stamp; the chain
// then tells the commercial system.
void xmlWithUuid(CFD& cfd, const revenue::documents::DocumentKey& key, int& approvalNumber, short approvalYear,
                 QString& uuid, int& issuerCode, const QString& environment, short origin,
                 const revenue::cfdi::UuidSpread& spread)
{
    xmlOnly(cfd, key, approvalNumber, approvalYear, uuid, issuerCode, environment, origin, spread);
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (revenue::cfdi::StoreUuid(key, made, QStringLiteral("3.3"), nullptr, {.spread = spread}) ==
        revenue::cfdi::UuidStored::Stored)
        uuid = made;
}

// Issue + XML of one invoice through the given stamp step: the next drafts
// still waiting (an earlier run may have issued some), one at a time, as the
// clerk issues them.
void issueCase(const char* engine, const Args& a, const QString& work, revenue::issue::StampStep step,
               const QString& cursor, const QString& caption, double goal)
{
    if (PassedOver(caption))
        return;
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
        int st = c.FetchFirst();
        for (; st == 0 && int(drafts.size()) < std::max(a.runs, 5); st = c.FetchNext())
            drafts.push_back(c.GetText(1).toInt());
        if (st != 0 && st != 101)
            StepTaken(st, QStringLiteral("the reading of the drafts"));
        c.SetClosable();
    }
    std::vector<double> times;
    QString folio, last;
    Counted issued = Count(0, "drafts issued");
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
    Print(engine, caption, Median(times), goal, issued,
          last.isEmpty() ? QString() : QStringLiteral("last folio FC-%1").arg(last));
}

// Issue + XML of one invoice, its UUID spread to the related tables.
void issueWithUuidSpread(const char* engine, const Args& a, const QString& work)
{
    issueCase(engine, a, work, xmlWithUuid, QStringLiteral("BENCH02"),
              QStringLiteral("issue + XML of one invoice, UUID spread"), 12);
}

// --- the report ---------------------------------------------------------------------------------

// The whole time, to the PDF file written; *viewer receives the part until
// the report's first page is painted in its viewer (the database and the
// drawing), the rest being the PDF file.
double reportToPdf(const QString& pdf, int budgetItem, int client, int* pages, Page* viewer)
{
    QWidget* active = QApplication::activeWindow();
    for (auto* v : qv::report::ReportViewer::OpenViewers())
        delete v;
    QElapsedTimer t;
    t.start();
    *viewer = TimedPage(
        [&] { RCONSULTAFACTURAS_MOD::Execute(1, 1, qv::Date(), qv::Currency(), budgetItem, client, QString()); });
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
    Pump();
    return ms;
}


// The query panel's search for each filter.
void queryPanelFilters(const char* engine, const Args& a)
{
    using scale::RfcOfClient;
    const QString date = scale::SampleDate();
    const QString typedDate = date.mid(8, 2) + u'/' + date.mid(5, 2) + u'/' + date.left(4);
    const QString client = QString::number(scale::SampleClient(a.options));
    const QString item = QString::number(scale::kReportItem);
    const QString rfc = RfcOfClient(scale::SampleClient(a.options));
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
        if (StepTaken(c.FetchFirst(), QStringLiteral("the client's budget item")) && c.GetLong(1) > 0)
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
        TimeList(
            engine, a, QStringLiteral("query panel, first page: %1").arg(QString::fromLatin1(f.name)),
            [&](int* shown) { return panelFirstPage(f, shown, nullptr); }, "rows shown", kPanelGoal, Expect::Rows,
            a.runs);
}

// --- the summary by RFC ---------------------------------------------------------------

// WRES_CXC_RFC of the scale's unit (its 20,000 clients' RFCs): opened (the
// current year, read as the panel opens) and F5 over the year of the drafts
// typed in, each to its first page in the grid.
void rfcSummaryFigures(const char* engine, const Args& a)
{
    const QString open = QStringLiteral("WRES_CXC_RFC open: the current year");
    if (PassedOver(open))
        return;
    Runs opens, reloads;
    for (int i = 0; i < std::min(a.runs, 3); ++i) {
        revenue::WRES_CXC_RFC panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        QString environment = QStringLiteral("Desarrollo");
        opens.add(TimedPage([&] { panel.QVObjDsp(branch, unit, environment); }), panel.Model()->rowCount());
        QApplication::setActiveWindow(panel.window());
        TypeFilters(panel, "WRES_CXC_RFC", {{"edtQVVAniofis", QString::number(scale::kDraftYear)}});
        reloads.add(TimedPage([&] { panel.QVMoveMnu(4); }), panel.Model()->rowCount());
        panel.Unload();
        Pump();
    }
    PrintRuns(engine, open, QStringLiteral("WRES_CXC_RFC open, its first run: the current year"), opens, 300,
              RowsShown(0));
    Print(engine, QStringLiteral("WRES_CXC_RFC F5: the year %1").arg(scale::kDraftYear), reloads.ms(), 300,
          reloads.count(RowsShown(0)));
}

} // namespace

void QueryPanelCases(const char* engine, const Args& a, const QString&)
{
    // The panel opened and its search with no filter, as the clerk meets it
    // (also in a fresh process).
    PanelFigures<revenue::WCONSULTAFACTURAS>(engine, a, "WCONSULTAFACTURAS", "no filter", {}, {}, short(1), short(1));
    if (ChildCase().isEmpty())
        queryPanelFilters(engine, a);
}

void DraftsCases(const char* engine, const Args& a, const QString&)
{
    // The year of the drafts, and the next one (the demo's few drafts): the
    // warehouse's drafts read in key order until that year's are found.
    for (const int year : {scale::kDraftYear, scale::kDraftYear + 1})
        TimeList(
            engine, a,
            year == scale::kDraftYear ? QStringLiteral("drafts panel, %1 drafts").arg(a.options.drafts)
                                      : QStringLiteral("drafts panel, the next year"),
            [&](int* shown) { return draftsFirstPage(shown, year); }, "rows shown", kPanelGoal, Expect::Rows, a.runs);
}

void ListCases(const char* engine, const Args& a, const QString&)
{
    lists(engine, a);
    receivablesPanels(engine, a);
    pagedPanels(engine, a);
}

void RfcSummaryCases(const char* engine, const Args& a, const QString&) { rfcSummaryFigures(engine, a); }

void IssueCases(const char* engine, const Args& a, const QString& work)
{
    issueCase(engine, a, work, xmlOnly, QStringLiteral("BENCH01"), QStringLiteral("issue + XML of one invoice"), 12);
    issueWithUuidSpread(engine, a, work);
}

void ReportCases(const char* engine, const Args& a, const QString& work)
{
    const QString pdf = work + QStringLiteral("/consulta.pdf");
    const auto report = [&](const char* what, int item, int client) {
        const QString name = QStringLiteral("query report to PDF: %1").arg(QString::fromLatin1(what));
        if (PassedOver(name))
            return;
        Runs viewer{.surface = Surface::Viewer};
        std::vector<double> times;
        for (int i = 0; i < std::min(a.runs, 3); ++i) {
            Page shown;
            int pages = 0;
            times.push_back(reportToPdf(pdf, item, client, &pages, &shown));
            viewer.add(shown, pages);
        }
        Print(engine, name, Median(times), 2000, viewer.count(Count(0, "pages")),
              QStringLiteral("%1 ms to its first page painted in the viewer, the rest the PDF file")
                  .arg(viewer.ms(), 0, 'f', 0));
    };
    report("one client", 0, scale::kReportClient);
    if (!a.skipSlow)
        report("one budget item", scale::kReportItem, 0);
}

} // namespace scale
