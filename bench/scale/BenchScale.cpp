// The figures at a million documents: builds the scale database on each engine
// (bench/scale/ScaleData.h) and times what a clerk waits for, through the
// program's own screens and procedures, from the key or the click to the
// page painted and the program at rest (timedPage):
//   - the document query panel opened and its first page (search button)
//     for each filter;
//   - the fiscal-documents panel listing 10,000 drafts (first page);
//   - the issue of one draft with its CFDI XML (folio, copy, commit, record,
//     XML text and file; the stamping service is not called), and again
//     with a UUID spread to the related tables (each against 12 ms);
//   - the document query report of about 10,000 lines, to its first page in
//     the viewer and to PDF;
//   - the other list panels' first page (F5 as the clerk presses it):
//     collections control and follow-up, documents pending stamping (a year
//     with pending invoices, a year without, and at opening), receipts,
//     payment receipts and VAT charge notes; the ageing and statement panels
//     (the client chosen in their prompt) and compensation;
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
//     after Ctrl+End, after a tick and after another program's commit, each
//     ten times and more in one session (the figures of the first three runs
//     and of the last three, and the first run in a fresh process); the mass
//     pay marks by the panel's buttons; the single window's invoices at the
//     first F5 of a new year and status, Ctrl+End in its contra-recibo
//     selection and in the treasury's movement query; and the panels no
//     other figure times (the ZAVOD passes to the maize contracts and to the
//     basic basket, a client's print masks, the days off of a month);
//   - the first open and the first F5 of the programs' main panels, each in
//     a process of its own (the benchmark's program started again for that
//     one case), which starts where its program's login ends: the program's
//     own end of the login (the work area's screen, with the program's first
//     readings planned ahead once it is up), "Seleccionar"
//     pressed 300 ms later, the panel opened at once;
//   - each program's login end in a process of its own: what sending its
//     first readings ahead takes the program, and the server's planning of
//     them against the clerk's 300 ms on the work area's screen.
// Each figure is the median of several runs (a panel's first open beside
// it) and is printed with its goal, its margin (what is left of the goal)
// and the ratio to it (under 1.00 meets the goal), and with what it counted:
// the rows its grid showed and painted (the documents, pages or marks of its
// case). A panel's goal is 20 ms, so that a clerk on a loaded machine stays
// well under 50 ms; the mass pay marks' (--only selection or mass) 0.5 s,
// with the weeks' sums' own cost beside them against a quarter of the marks'
// time without them.
//
// The cases run on the data's last day (scale::LastDay(), the run's clock
// fixed to it), so that what a panel lists for "today" and "this year" is in
// the data whatever the machine's date. A figure whose case expects rows and
// that shows none, one empty by design (its name says so) that shows some,
// or one whose page was not painted inside its time, is printed as a
// FAILURE, and the run ends with a non-zero status.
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
#include "revenue/receivables/WCONSULTA_CXC1.h"
#include "revenue/receivables/WCXC_EDOCTA.h"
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
#include "revenue/shell/UTERVALFirstReadings.h"
#include "payables/contra_recibo_elaboration/WSELEC03.h"
#include "payables/shell/UMOSKARINFirstReadings.h"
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
#include "single_window/shell/UPELDORIXFirstReadings.h"
#include "treasury/reports/WXCONSULTA.h"
#include "treasury/authorisation/WAUTORIZADIS.h"
#include "treasury/branch_requests/WABCDISPERSIONSUC.h"
#include "treasury/concentration/WABCCONCENTRACION.h"
#include "treasury/sending/WABCDIS.h"
#include "treasury/shell/UKRAVENFirstReadings.h"
#include "security/DatabaseDefinitions.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"
#include "security/WSELAREATRABAJO.h"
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
#include <QPaintEvent>
#include <QProcess>
#include <QPushButton>
#include <QRect>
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
#include <exception>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Args = scale::BenchOptions;
using scale::Expect;

// --- what the clerk waits for --------------------------------------------------------

// Every event the application delivers passes here (an event filter of the
// application's): a turn of the event loop that delivers none finds the
// program idle. Each paint of a grid (the viewport of a table view) counts
// the rows it draws, and a paint in a report viewer's window its page.
class PageWatch : public QObject {
public:
    PageWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PageWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    PageWatch(const PageWatch&) = delete;
    PageWatch& operator=(const PageWatch&) = delete;

    // From now on: no paint counted yet.
    void start() { rows_ = gridPaints_ = viewerPaints_ = 0; }
    quint64 delivered() const { return delivered_; }
    int rows() const { return rows_; }
    int gridPaints() const { return gridPaints_; }
    int viewerPaints() const { return viewerPaints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        ++delivered_;
        if (e->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (auto* view = qobject_cast<QTableView*>(w->parentWidget()); view && view->viewport() == w) {
            ++gridPaints_;
            rows_ = std::max(rows_, rowsIn(*view, static_cast<QPaintEvent*>(e)->rect()));
        } else if (qobject_cast<qv::report::ReportViewer*>(w->window())) {
            ++viewerPaints_;
        }
        return false;
    }

private:
    // The rows of the grid that a paint of this part of its viewport draws.
    static int rowsIn(const QTableView& view, const QRect& r)
    {
        const QAbstractItemModel* m = view.model();
        const int first = view.rowAt(r.top());
        if (!m || first < 0)
            return 0;
        int last = view.rowAt(r.bottom());
        if (last < 0)
            last = m->rowCount() - 1;
        int n = 0;
        for (int row = first; row <= last; ++row)
            n += view.isRowHidden(row) ? 0 : 1;
        return n;
    }

    quint64 delivered_ = 0;
    int rows_ = 0, gridPaints_ = 0, viewerPaints_ = 0;
};

// The session's watch (BenchSession makes it).
PageWatch*& sessionWatch()
{
    static PageWatch* watch = nullptr;
    return watch;
}

// The event loop turned until a turn delivers nothing: what the step left
// for the loop (the layouts, the paint of the window and its grid, the steps
// a panel posts for after its paint) is done, as the clerk's next key finds
// it. A loop that never comes to rest stops after a hundred turns.
void finishPage()
{
    PageWatch* w = sessionWatch();
    for (int turn = 0; turn < 100; ++turn) {
        const quint64 before = w ? w->delivered() : 0;
        QApplication::processEvents();
        if (!w || w->delivered() == before)
            return;
    }
}

// Between the timed steps: the loop at rest, and what was closed deleted.
void pump()
{
    finishPage();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a timed step took, from the key or the click to the page painted and
// the program at rest, and what it painted meanwhile.
struct Page {
    double ms = 0;
    int gridPaints = 0, rows = 0, viewerPaints = 0;
};

Page timedPage(const std::function<void()>& step)
{
    finishPage();   // nothing of what came before is counted
    if (PageWatch* w = sessionWatch())
        w->start();
    QElapsedTimer t;
    t.start();
    step();
    finishPage();
    Page p{.ms = t.nsecsElapsed() / 1e6};
    if (const PageWatch* w = sessionWatch()) {
        p.gridPaints = w->gridPaints();
        p.rows = w->rows();
        p.viewerPaints = w->viewerPaints();
    }
    return p;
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

// What the page of a figure is: a grid, a report's viewer, or none.
enum class Surface { None, Grid, Viewer };

// What a figure counted (rows shown, pages, contra-recibos marked) and what
// its case expects of the count, and what its time includes of its page.
struct Counted {
    int n = 0;
    QString unit = QStringLiteral("rows shown");
    Expect expect = Expect::Rows;
    // A failure the case met besides the count (a draft not issued).
    QString failure = {};
    Surface surface = Surface::None;
    int paints = 0;    // of the grid or the viewer inside the time (the fewest of the runs)
    int painted = 0;   // the most rows one paint of the grid drew (the fewest of the runs)
};

Counted rowsShown(int n, Expect expect = Expect::Rows) { return {.n = n, .expect = expect}; }
Counted counted(int n, const char* unit, Expect expect = Expect::Rows)
{
    return {.n = n, .unit = QString::fromLatin1(unit), .expect = expect};
}

// What the pages of a figure's runs painted: the fewest paints and rows any
// of them did.
struct Painted {
    Surface surface = Surface::Grid;
    int paints = -1, rows = -1;
    void add(const Page& p)
    {
        const int n = surface == Surface::Viewer ? p.viewerPaints : p.gridPaints;
        paints = paints < 0 ? n : std::min(paints, n);
        rows = rows < 0 ? p.rows : std::min(rows, p.rows);
    }
    Counted on(Counted c) const
    {
        c.surface = surface;
        c.paints = std::max(paints, 0);
        c.painted = std::max(rows, 0);
        return c;
    }
};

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

// A status of the data layer that a step of the case did not take: the next
// figure fails with it.
bool stepTaken(int status, const QString& step)
{
    if (status != 0)
        caseFaults() << QStringLiteral("%1 ended with status %2").arg(step).arg(status);
    return status == 0;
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

// The case a process started by the benchmark runs (BenchOptions::child):
// every other is passed over, and its figures go to the standard output.
QString& childCase()
{
    static QString name;
    return name;
}

// What the fresh process did where the program's login ends, said beside
// each of its figures.
QString& loginEndNote()
{
    static QString note;
    return note;
}

// Whether a case is passed over: a process started for one case runs that one only.
bool passedOver(const QString& name) { return !childCase().isEmpty() && childCase() != name; }

// A field of a figure's line for the process that started this one (no tab,
// no line end inside).
QString field(QString s) { return s.replace(u'\t', u' ').replace(u'\n', u' '); }

// A figure with its goal, what is left of the goal (the margin; negative:
// over by that much) and the ratio to it, and what it counted and painted; a
// count its case does not expect, or a page not painted inside its time, is
// printed as a FAILURE, with why.
void print(const char* engine, const QString& what, double ms, double goal, const Counted& count,
           const QString& note = {})
{
    scale::Figure f{.engine = QString::fromLatin1(engine), .name = what, .ms = ms, .goal = goal,
                    .expect = count.expect, .counted = count.n, .unit = count.unit, .failure = count.failure,
                    .note = note};
    if (count.surface != Surface::None) {
        f.paints = count.paints;
        f.painted = count.surface == Surface::Grid ? count.painted : -1;
    }
    if (f.failure.isEmpty() && !caseFaults().isEmpty())
        f.failure = caseFaults().join(QStringLiteral(", "));
    caseFaults().clear();
    if (f.failure.isEmpty() && count.expect == Expect::Rows && count.n <= 0)
        f.failure = QStringLiteral("none where its case expects some");
    if (f.failure.isEmpty() && count.expect == Expect::None && count.n > 0)
        f.failure = QStringLiteral("its case is empty by design");
    if (f.failure.isEmpty() && count.surface == Surface::Grid && count.paints <= 0)
        f.failure = QStringLiteral("its page was not painted inside its time");
    if (f.failure.isEmpty() && count.surface == Surface::Grid && count.n > 0 && count.painted <= 0)
        f.failure = QStringLiteral("none of its rows was painted inside its time");
    if (f.failure.isEmpty() && count.surface == Surface::Viewer && count.paints <= 0)
        f.failure = QStringLiteral("its report's page was not painted inside its time");
    if (!childCase().isEmpty()) {
        const QString said = note.isEmpty() || loginEndNote().isEmpty()
                                 ? note + loginEndNote()
                                 : note + QStringLiteral("; ") + loginEndNote();
        std::printf("FIGURE\t%s\t%.3f\t%.3f\t%d\t%d\t%s\t%d\t%d\t%d\t%s\t%s\n", qPrintable(field(what)), ms, goal,
                    int(count.expect), count.n, qPrintable(field(count.unit)), int(count.surface), count.paints,
                    count.painted, qPrintable(field(f.failure)), qPrintable(field(said)));
        std::fflush(stdout);
        taken().push_back(std::move(f));
        return;
    }
    QString said;
    if (count.expect != Expect::Nothing)
        said = QStringLiteral("%1 %2").arg(count.n).arg(count.unit);
    if (count.surface == Surface::Grid && count.n > 0)
        said += QStringLiteral(", %1 painted").arg(count.painted);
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

// --- a fresh process ------------------------------------------------------------------

// Where the cases of this run read (for the processes the run starts).
struct Place {
    qv::data::Engine engine = qv::data::Engine::Sqlite;
    QString where;   // the SQLite folder, or the PostgreSQL database's conninfo
};

Place& runPlace()
{
    static Place place;
    return place;
}

// Starts the benchmark's own program for one case (or for the other
// program's commit) on this run's database; the figures it took, or why it
// failed. `part` is the part of the run (--only) the case belongs to.
struct ChildFigure {
    QString name, unit, note, failure;
    double ms = 0, goal = 0;
    Counted count;
};
struct ChildRun {
    std::vector<ChildFigure> figures;
    QString failure;
};

ChildRun runChild(const Args& a, const char* part, const QString& name)
{
    ChildRun out;
    if (a.program.isEmpty()) {
        out.failure = QStringLiteral("no program to start for a fresh process");
        return out;
    }
    const Place& place = runPlace();
    QStringList args = {QStringLiteral("--child"), name, QStringLiteral("--engine"),
                        place.engine == qv::data::Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("pg"),
                        QStringLiteral("--place"), place.where, QStringLiteral("--only"), QString::fromLatin1(part),
                        QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--documents"),
                        QString::number(a.options.documents)};
    if (a.options.divisor > 1)
        args << QStringLiteral("--divide") << QString::number(a.options.divisor);
    if (a.jitOn)
        args << QStringLiteral("--jit-on");
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(a.program, args);
    if (!p.waitForStarted(10000)) {
        out.failure = QStringLiteral("%1 did not start: %2").arg(a.program, p.errorString());
        return out;
    }
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        out.failure = QStringLiteral("its process did not end within two minutes");
        return out;
    }
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        const QStringList v = line.split(u'\t');
        if (v.size() != 12 || v[0] != u"FIGURE")
            continue;
        ChildFigure f{.name = v[1], .note = v[11], .ms = v[2].toDouble(), .goal = v[3].toDouble()};
        f.count = {.n = v[5].toInt(), .unit = v[6], .expect = Expect(v[4].toInt()), .failure = v[10],
                   .surface = Surface(v[7].toInt()), .paints = v[8].toInt(), .painted = v[9].toInt()};
        out.figures.push_back(std::move(f));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QStringList why;
        for (const ChildFigure& f : out.figures)
            if (!f.count.failure.isEmpty())
                why << f.count.failure;
        out.failure = why.isEmpty() ? QStringLiteral("its process ended with status %1").arg(p.exitCode())
                                    : why.join(QStringLiteral(", "));
    }
    return out;
}

// The figures of a case taken in a fresh process, printed again here under
// `name(figure)`; a failure of the process fails them.
void freshFigures(const char* engine, const Args& a, const char* part, const QString& key,
                  const std::function<QString(const QString&)>& name)
{
    const ChildRun run = runChild(a, part, key);
    if (run.figures.empty()) {
        failed(engine, name(key), run.failure.isEmpty() ? QStringLiteral("its process took no figure") : run.failure);
        return;
    }
    for (const ChildFigure& f : run.figures) {
        Counted c = f.count;
        if (c.failure.isEmpty())
            c.failure = run.failure;
        print(engine, name(f.name), f.ms, f.goal, c, f.note);
    }
}

// Another program on the same database, open beside the benchmark's for as
// long as a case runs: each commit() has it write and commit once (the
// benchmark's program started with kOtherCommit), and returns why it did
// not ("" when it did).
class OtherProgram {
public:
    explicit OtherProgram(const Args& a)
    {
        if (a.program.isEmpty()) {
            failure_ = QStringLiteral("no program to start for the other program");
            return;
        }
        const Place& place = runPlace();
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(a.program, {QStringLiteral("--child"), QLatin1String(scale::kOtherCommit),
                                   QStringLiteral("--engine"),
                                   place.engine == qv::data::Engine::Sqlite ? QStringLiteral("sqlite")
                                                                            : QStringLiteral("pg"),
                                   QStringLiteral("--place"), place.where});
        if (!process_.waitForStarted(10000))
            failure_ = QStringLiteral("the other program did not start: %1").arg(process_.errorString());
        else if (answer() != u"ready")
            failure_ = QStringLiteral("the other program did not come up: %1").arg(said_);
    }
    ~OtherProgram()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    QString commit()
    {
        if (!failure_.isEmpty())
            return failure_;
        process_.write("commit\n");
        const QString said = answer();
        return said == u"committed" ? QString() : QStringLiteral("the other program: %1").arg(said);
    }

private:
    // Its next line (its end, or a minute's silence, say so instead).
    QString answer()
    {
        while (!process_.canReadLine()) {
            if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(60000)) {
                said_ = QStringLiteral("it ended or said nothing (status %1)").arg(process_.exitCode());
                return said_;
            }
        }
        said_ = QString::fromUtf8(process_.readLine()).trimmed();
        return said_;
    }

    QProcess process_;
    QString failure_, said_;
};

// The four programs: their parameters of the login layer as their shells
// set them, their main panels (whose first open and first F5 of a fresh
// process are figures of their own) and the other panels whose first run in
// a fresh process the cases take.
struct Program {
    const char* name;
    qv::security::ProgramParams (*params)();
    QStringList mainPanels, otherPanels;
};

const std::vector<Program>& programs()
{
    static const std::vector<Program> all = {
        {"UTERVAL", UTERVALParams,
         {QStringLiteral("WCONSULTAFACTURAS"), QStringLiteral("WABCFACTURAS"), QStringLiteral("WWPCONTROLCOBRANZAVW"),
          QStringLiteral("WWSEGUIMIENTOX"), QStringLiteral("WCONSULTA_CXC1")},
         {}},
        {"UMOSKARIN", UMOSKARINParams,
         {QStringLiteral("WSELEC01"), QStringLiteral("WSELEC03"), QStringLiteral("WCPTEMPORAL")},
         {}},
        {"UPELDORIX", UPELDORIXParams,
         {QStringLiteral("WVUMAESTRO"), QStringLiteral("WVUSELECCCR"), QStringLiteral("WCONSULTACRPUBLICA")},
         {}},
        {"UKRAVEN", UKRAVENParams,
         {QStringLiteral("WABCDIS"), QStringLiteral("WABCDISPERSIONSUC"), QStringLiteral("WAUTORIZADIS")},
         {QStringLiteral("WXCONSULTA")}},
    };
    return all;
}

bool mainPanel(const char* object)
{
    for (const Program& p : programs())
        if (p.mainPanels.contains(QLatin1String(object)))
            return true;
    return false;
}

// The program a case of a fresh process belongs to (its key starts with its
// panel's object name, or with the program's name), or nullptr.
const Program* programOf(const QString& caseKey)
{
    const QString first = caseKey.section(u' ', 0, 0).section(u'\'', 0, 0);
    for (const Program& p : programs())
        if (first == QLatin1String(p.name) || p.mainPanels.contains(first) || p.otherPanels.contains(first))
            return &p;
    return nullptr;
}

// --- where a program's login ends ------------------------------------------------------

using scale::kAtWorkAreaMs;

// The clerk of the cases as the login leaves the user's record: the head
// office's work area, no home branch.
Usuario casesClerk()
{
    Usuario u;
    u.UsuCta = QStringLiteral("ADMIN");
    u.UsuNom = QStringLiteral("ADMINISTRADOR DEL SISTEMA");
    u.UsuSuc = 1;
    u.UsuUni = 1;
    return u;
}


// A fresh process's start as a program's login ends: the program's own end
// of the login (qv::security::ConfirmWorkArea: the work area's screen, and
// once it is up the program's first readings planned ahead), its
// "Seleccionar" pressed kAtWorkAreaMs later, as the clerk presses it. False,
// with why, when the screen was not there to press or the
// program planned nothing.
bool endLogin(qv::data::Engine engine, const Program& program, QString* why)
{
    qv::security::SetProgram(program.params());
    Usuario clerk = casesClerk();
    const int before = qv::data::Cursor::PlannedAhead();
    bool pressed = false;
    QElapsedTimer since;
    since.start();
    QTimer press;
    press.setInterval(kAtWorkAreaMs);
    QObject::connect(&press, &QTimer::timeout, &press, [&] {
        press.setInterval(50);   // once the screen is there
        for (QWidget* w : QApplication::allWidgets())
            if (auto* screen = qobject_cast<WSELAREATRABAJO*>(w); screen && screen->isVisible())
                if (auto* enter = screen->findChild<QPushButton*>(QStringLiteral("Btn_enter"))) {
                    press.stop();
                    pressed = true;
                    enter->click();
                    return;
                }
        if (since.elapsed() > 20000)
            press.stop();   // no screen came: told below
    });
    press.start();
    qv::security::ConfirmWorkArea(clerk);
    press.stop();
    pump();
    const int planned = qv::data::Cursor::PlannedAhead() - before;
    loginEndNote() = QStringLiteral("after %1's login end: %2 of its first readings planned ahead, \"Seleccionar\" "
                                    "%3 ms after the work area's screen")
                         .arg(QLatin1String(program.name))
                         .arg(planned)
                         .arg(kAtWorkAreaMs);
    if (!pressed) {
        *why = QStringLiteral("the work area's screen of the login's end was not there to press");
        return false;
    }
    if (planned <= 0) {
        *why = QStringLiteral("%1's login end planned none of its first readings").arg(QLatin1String(program.name));
        return false;
    }
    return true;
}

// Each program's login end in a fresh process of its own: what sending its
// first readings ahead takes the program (while the work area's screen is up)
// and how long the server takes to plan them, against the clerk's least
// time on that screen (a panel opened sooner waits for the rest).
void loginEnds(const char* engine, const Args& a)
{
    for (const Program& p : programs()) {
        const QString key = QStringLiteral("%1's login end").arg(QLatin1String(p.name));
        if (passedOver(key))
            continue;
        if (childCase().isEmpty()) {
            if (a.freshProcesses)
                freshFigures(engine, a, "login", key,
                             [](const QString& figure) { return figure + QStringLiteral(", in a fresh process"); });
            continue;
        }
        qv::security::SetProgram(p.params());
        const Usuario clerk = casesClerk();
        const int before = qv::data::Cursor::PlannedAhead();
        QElapsedTimer t;
        t.start();
        qv::security::PlanFirstReadings({.branch = clerk.UsuSuc, .unit = clerk.UsuUni,
                                         .homeBranch = clerk.UsuSucOrigen, .homeUnit = clerk.UsuUniOrigen});
        const double sent = t.nsecsElapsed() / 1e6;
        // The embedded engine compiles each in a turn of its own of the
        // event loop, next; the server's session's next statement comes
        // after its plans.
        QCoreApplication::sendPostedEvents();
        const int planned = qv::data::Cursor::PlannedAhead() - before;
        const bool answered = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).size() == 19;
        const double done = t.nsecsElapsed() / 1e6;
        const bool server = QLatin1String(engine) == QLatin1String("PostgreSQL");
        const Counted c{.n = planned, .unit = QStringLiteral("statements planned ahead"), .expect = Expect::Rows,
                        .failure = answered ? QString() : QStringLiteral("the statement after them was not answered")};
        const QString note = server ? QString() : QStringLiteral("compiled by the embedded engine, each in a turn of its own");
        print(engine, key + QStringLiteral(": its first readings sent ahead"), sent, 5, c, note);
        print(engine, key + (server ? QStringLiteral(": its first readings planned on the server")
                                    : QStringLiteral(": its first readings planned")),
              done, kAtWorkAreaMs, c, note);
    }
}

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
    const Page page = timedPage([&] { panel.Search(); });
    *rows = panel.Model()->rowCount();
    if (firstTotal && *rows > 0)
        *firstTotal = panel.RowTotal(0);
    panel.Unload();
    pump();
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
    pump();
    panel.QVVAyofact1 = short(year);
    panel.QVVTipofiltro = 1;
    panel.RequestReload();
    const Page page = timedPage([&] { panel.RefreshGrid(); });
    *rows = panel.Model()->rowCount();
    panel.Unload();
    pump();
    return page;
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

// The runs of one timed step: what each took and counted.
struct Runs {
    std::vector<Page> pages;
    std::vector<int> counts;
    Surface surface = Surface::Grid;

    void add(const Page& p, int n)
    {
        pages.push_back(p);
        counts.push_back(n);
    }
    std::size_t size() const { return pages.size(); }
    // The median time of `size` runs from run `from` on.
    double ms(std::size_t from = 0, std::size_t size = std::size_t(-1)) const
    {
        std::vector<double> v;
        for (std::size_t i = from; i < pages.size() && i - from < size; ++i)
            v.push_back(pages[i].ms);
        return median(v);
    }
    // What those runs counted and painted, the fewest of each.
    Counted count(Counted c, std::size_t from = 0, std::size_t size = std::size_t(-1)) const
    {
        Painted painted{.surface = surface};
        int fewest = -1;
        for (std::size_t i = from; i < pages.size() && i - from < size; ++i) {
            painted.add(pages[i]);
            fewest = fewest < 0 ? counts[i] : std::min(fewest, counts[i]);
        }
        c.n = std::max(fewest, 0);
        return surface == Surface::None ? c : painted.on(c);
    }
};

// A figure of several runs: their median, and the first of them (the
// statements and the panel's class new to the process's run) on its own.
void printRuns(const char* engine, const QString& name, const QString& firstName, const Runs& runs, double goal,
               const Counted& base)
{
    print(engine, name, runs.ms(), goal, runs.count(base));
    if (runs.size() > 1)
        print(engine, firstName, runs.ms(0, 1), goal, runs.count(base, 0, 1));
}

// The part of the run (--only) the cases now running belong to: a fresh
// process for one of them runs that part.
const char*& currentPart()
{
    static const char* part = "";
    return part;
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
// opening timed to its page painted), its filters given by prepare as a
// clerk gives them, then F5 (the reload and the rows painted in the grid)
// timed. Each figure is named by the panel's object name and counts the
// fewest rows any of its runs showed; the first open of its runs is a
// figure too. A main panel of the programs is opened once more in a fresh
// process, which gives its first open and its first F5.
template <class Panel, class... Params>
void panelFiguresWith(const char* engine, const Args& a, const char* object, const char* what, Shows shows,
                      const std::function<void(Panel&)>& prepare, Params... params)
{
    const QString key = QStringLiteral("%1 %2").arg(QLatin1String(object), QLatin1String(what));
    if (passedOver(key))
        return;
    Runs opens, reloads;
    for (int i = 0; i < std::min(a.runs, 3); ++i) {
        Panel panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        const Page open = timedPage([&] {
            panel.QVObjDsp(params...);
            settle(panel);
        });
        opens.add(open, gridRows(panel));
        QApplication::setActiveWindow(panel.window());
        prepare(panel);
        pump();
        const Page reload = timedPage([&] {
            panel.QVMoveMnu(4);
            settle(panel);
        });
        reloads.add(reload, gridRows(panel));
        panel.Unload();
        pump();
    }
    const QString o = QLatin1String(object), w = QLatin1String(what);
    if (shows.listsAtOpening)
        printRuns(engine, QStringLiteral("%1 open: %2").arg(o, w),
                  QStringLiteral("%1 open, its first run: %2").arg(o, w), opens, kPanelGoal, rowsShown(0));
    else
        printRuns(engine, QStringLiteral("%1 open, before its filters (empty by design): %2").arg(o, w),
                  QStringLiteral("%1 open, its first run, before its filters (empty by design): %2").arg(o, w), opens,
                  kPanelGoal, rowsShown(0, Expect::None));
    print(engine, QStringLiteral("%1 F5: %2").arg(o, w), reloads.ms(), kPanelGoal,
          reloads.count(rowsShown(0, shows.reload)));
    if (a.freshProcesses && childCase().isEmpty() && mainPanel(object))
        freshFigures(engine, a, currentPart(), key, [](const QString& figure) {
            return figure + QStringLiteral(", the first of a fresh process");
        });
}

template <class Panel, class... Params>
void panelFigures(const char* engine, const Args& a, const char* object, const char* what, Shows shows,
                  const std::vector<std::pair<const char*, QString>>& typed, Params... params)
{
    panelFiguresWith<Panel>(
        engine, a, object, what, shows, [&](Panel& panel) { typeFilters(panel, object, typed); }, params...);
}

// Presses a panel's prompt button and, in the list it opens, takes the row
// showing text with Enter, as the clerk does; given a filter of the list,
// the clerk first types text into it and presses "Renovar".
void pickThroughPrompt(QPushButton* prompt, const QString& text, const QString& filter = {})
{
    QTimer pick;
    bool filtered = filter.isEmpty();
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&pick, &QTimer::timeout, &pick, [&] {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* list = qobject_cast<revenue::PartyList*>(w);
            if (!list || !list->isOpen())
                continue;
            if (waited.elapsed() > 20000) {
                // a list that never shows the row is closed without a choice
                pick.stop();
                caseFaults() << QStringLiteral("%1 showed no row \"%2\"").arg(list->objectName(), text);
                list->Unload();
                return;
            }
            if (!filtered) {
                filtered = true;
                if (auto* e = list->findChild<QLineEdit*>(filter)) {
                    e->setFocus();
                    e->setText(text);
                    list->Button(QStringLiteral("Btn_refresh"))->click();
                } else {
                    caseFaults() << QStringLiteral("%1 has no filter %2").arg(list->objectName(), filter);
                }
                return;
            }
            for (int r = 0; r < list->Model()->rowCount(); ++r)
                for (int c = 0; c < list->Model()->columnCount(); ++c)
                    if (list->Model()->index(r, c).data().toString().trimmed() == text) {
                        pick.stop();
                        list->Grid()->setCurrentIndex(list->Model()->index(r, c));
                        list->Button(QStringLiteral("Btn_enter"))->click();
                        return;
                    }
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

// A figure of up to three runs (or `runs`) of once, which times one run (to
// its page painted, unless its surface says it has none) and gives what it
// counted: the fewest any run counted.
void timeList(const char* engine, const Args& a, const QString& what, const std::function<Page(int*)>& once,
              const char* unit = "rows shown", double goal = kPanelGoal, Expect expect = Expect::Rows, int runs = 3,
              Surface surface = Surface::Grid)
{
    if (passedOver(what))
        return;
    Runs times{.surface = surface};
    for (int i = 0; i < std::min(a.runs, runs); ++i) {
        int n = 0;
        const Page p = once(&n);
        times.add(p, n);
    }
    print(engine, what, times.ms(), goal, times.count(counted(0, unit, expect)));
}

// Opens a panel (its parameters already given), types the filters into its
// fields, and times F5 (the reload and the first page painted in the grid).
template <class Panel, class... Params>
Page listFirstPage(const std::vector<std::pair<const char*, QString>>& typed, int* rows, Params... params)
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
    const Page page = timedPage([&] { panel.QVMoveMnu(4); });
    *rows = panel.Model()->rowCount();
    panel.Unload();
    pump();
    return page;
}

void lists(const char* engine, const Args& a)
{
    const auto run = [&](const QString& what, const std::function<Page(int*)>& once,
                         Expect expect = Expect::Rows) {
        timeList(engine, a, what, once, "rows shown", kPanelGoal, expect);
    };
    const QString year = QString::number(scale::kPendingYear), empty = QString::number(scale::kFirstYear);
    // The collections panels open on the month of the day, and list it at F5.
    panelFigures<revenue::WWPCONTROLCOBRANZAVW>(engine, a, "WWPCONTROLCOBRANZAVW", "the month's documents", {}, {},
                                                short(0), short(0), QStringLiteral("ADMIN"));
    panelFigures<revenue::WWSEGUIMIENTOX>(engine, a, "WWSEGUIMIENTOX", "the month's documents", {}, {}, short(0),
                                          short(0));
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
    const QString open = QStringLiteral("WRES_CXC_RFC open: the current year");
    if (passedOver(open))
        return;
    Runs opens, reloads;
    for (int i = 0; i < std::min(a.runs, 3); ++i) {
        revenue::WRES_CXC_RFC panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        QString environment = QStringLiteral("Desarrollo");
        opens.add(timedPage([&] { panel.QVObjDsp(branch, unit, environment); }), panel.Model()->rowCount());
        QApplication::setActiveWindow(panel.window());
        typeFilters(panel, "WRES_CXC_RFC", {{"edtQVVAniofis", QString::number(scale::kDraftYear)}});
        reloads.add(timedPage([&] { panel.QVMoveMnu(4); }), panel.Model()->rowCount());
        panel.Unload();
        pump();
    }
    printRuns(engine, open, QStringLiteral("WRES_CXC_RFC open, its first run: the current year"), opens, 300,
              rowsShown(0));
    print(engine, QStringLiteral("WRES_CXC_RFC F5: the year %1").arg(scale::kDraftYear), reloads.ms(), 300,
          reloads.count(rowsShown(0)));
}

// --- the collection panels ------------------------------------------------------------

// Opens a collection panel (its parameters already given), sets its filters
// as a clerk does (a box ticked or cleared by a click, an entry of a list
// chosen, a text typed) and times F5: the panel's own statement for the
// filters given and the first page painted in the grid.
template <class Panel, class... Params>
Page collectionsFirstPage(const std::vector<std::pair<const char*, QString>>& filters, int* rows, Params... params)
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
    const Page page = timedPage([&] { panel.QVMoveMnu(4); });
    *rows = panel.Model()->rowCount();
    panel.Unload();
    pump();
    return page;
}

// The collections control and its follow-up over the scale data: the pending
// documents of the current month (every twentieth with its review date), for
// the combinations of filters a clerk gives most; the year typed is the year
// of the run's day.
void collectionPanels(const char* engine, const Args& a)
{
    using Filters = std::vector<std::pair<const char*, QString>>;
    const auto run = [&](const QString& what, const std::function<Page(int*)>& once) {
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
        pickThroughPrompt(panel.Button(QStringLiteral("Btn_prompt")), rfc, QStringLiteral("edtQVVC2028"));
        typeFilters(panel, qPrintable(panel.objectName()), {{"edtQVVFechafinal", closing}});
    };
    panelFiguresWith<revenue::WCONSULTA_CXC1>(engine, a, "WCONSULTA_CXC1", "one client's ageing", {}, client, one, one,
                                              environment);
    panelFiguresWith<revenue::WCXC_EDOCTA>(engine, a, "WCXC_EDOCTA", "one RFC's statement per unit", {}, client, one,
                                           one, environment);
    panelFiguresWith<revenue::WCXC_EDOCTAGLOBAL>(engine, a, "WCXC_EDOCTAGLOBAL", "one RFC's consolidated statement",
                                                 {}, client, one, one, environment);
    // The ageing report reads the whole client (not a panel: for comparison,
    // beside a report's goal).
    timeList(engine, a, QStringLiteral("ageing report's reading, one client"), [&](int* rows) {
        return timedPage([&] {
            const rx::AgeingQuery q{.branch = 1, .unit = 1, .first = first, .last = last, .rfc = rfc};
            *rows = int(rx::LoadAgeingDocuments(q, rx::AgeingStatements::CutOffReport()).size());
        });
    }, "documents", 2000, Expect::Rows, 3, Surface::None);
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
// `step` is given) to its page painted; `after` undoes what ready did to the
// data. Runs `runs` times in one session (each a panel of its own): the
// median of the first three is the figure; ten runs or more also give the
// median of the last three (the statements then run ten times and more, so
// a plan the server keeps for them shows), and the case's first run in a
// fresh process of its own (the statements prepared for the first time in
// the process, the panel's class new to it). Each figure counts the fewest
// rows (or what `counting` counts) of the runs it stands for.
template <class Panel, class... Params>
void clerkCase(const char* engine, const Args& a, const char* object, const QString& what, int runs,
               const std::function<void(Panel&, int run)>& ready, const std::function<void(Panel&)>& step,
               const std::function<void(Panel&)>& after, const ClerkCount<Panel>& counting, Params... params)
{
    const QString name = QStringLiteral("%1 %2").arg(QLatin1String(object), what);
    if (passedOver(name))
        return;
    Runs times;
    for (int i = 0; i < runs; ++i) {
        Panel panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel.QVObjDsp(params...);
        pump();
        QApplication::setActiveWindow(panel.window());
        if (ready)
            ready(panel, i);
        pump();
        const Page page = timedPage([&] {
            if (step)
                step(panel);
            else
                panel.QVMoveMnu(4);
            settle(panel);
        });
        times.add(page, counting.count ? counting.count(panel) : gridRows(panel));
        if (after)
            after(panel);
        panel.Unload();
        pump();
    }
    const Counted base = counted(0, counting.unit);
    if (times.size() < 10) {
        print(engine, name, times.ms(0, 3), kPanelGoal, times.count(base));
        return;
    }
    if (a.freshProcesses)
        freshFigures(engine, a, currentPart(), name, [](const QString& figure) {
            return figure + QStringLiteral(", run 1: the first of a fresh process");
        });
    print(engine, name + QStringLiteral(", runs 1-3"), times.ms(0, 3), kPanelGoal, times.count(base, 0, 3));
    print(engine, name + QStringLiteral(", runs %1-%2").arg(times.size() - 2).arg(times.size()),
          times.ms(times.size() - 3, 3), kPanelGoal, times.count(base, times.size() - 3, 3),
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
    clerkCase<WSELEC01>(engine, a, "WSELEC01", QStringLiteral("F5: \"Adeudos\", weeks 1 to 52"), runs, typed({}), {}, {},
                        rows, one, one);
    clerkCase<WSELEC01>(engine, a, "WSELEC01", QStringLiteral("F5: \"Pagos\", weeks 1 to 52"), runs,
                        typed({{"cmbQVVCorestat", QStringLiteral("Pagos")}}), {}, {}, rows, one, one);
    clerkCase<WSELEC01>(engine, a, "WSELEC01", QStringLiteral("F5: the large supplier, after its class"), runs,
                        typed({{"cmbQVVProvcls", QStringLiteral("Mrc. General")},
                               {"edtQVVProvnum", QString::number(scale::kLargeSupplier)}}),
                        {}, {}, rows, one, one);
    clerkCase<WSELEC01>(engine, a, "WSELEC01", QStringLiteral("F5: no home branch (0, 0)"), runs, typed({}), {}, {}, rows,
                        none, none);
    const auto scrolled = typed({});
    clerkCase<WSELEC01>(
        engine, a, "WSELEC01", QStringLiteral("F5 after Ctrl+End"), runs,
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
        engine, a, "WSELEC01", QStringLiteral("a tick"), runs,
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
        engine, a, "WSELEC01", QStringLiteral("F5 after a tick"), runs,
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
        engine, a, "WSELEC01", QStringLiteral("F5 after a paper mark written"), runs,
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
    // The selection read, then another program commits a write (a colleague's
    // paper mark on another year's contra-recibo): the clerk's F5 after it
    // finds the database changed, as every morning, and adds the totals up
    // again.
    const QString afterCommit = QStringLiteral("F5 after another program's commit");
    if (!passedOver(QStringLiteral("WSELEC01 ") + afterCommit)) {
        OtherProgram other(a);
        clerkCase<WSELEC01>(
            engine, a, "WSELEC01", afterCommit, runs,
            [&](WSELEC01& panel, int run) {
                scrolled(panel, run);
                panel.QVMoveMnu(4);
                pump();
                if (const QString failure = other.commit(); !failure.isEmpty())
                    caseFaults() << failure;
            },
            {}, {}, rows, one, one);
    }
}

// The mass pay mark and its removal over one selection (branch 1, unit 1,
// the pending year, weeks 1 to 52, open, every supplier) as a privileged
// clerk of the head office clicks the panel's buttons: each to the list read
// again and painted. Then the same with the weeks' sums' update trigger taken
// off the table for that measure only (put back afterwards), and the sums'
// own cost: the difference, against a quarter of the time without them.
void massMarks(const char* engine)
{
    using payables::WSELEC01;
    const QString markName = QStringLiteral("WSELEC01 \"Selección masiva\" (mark), weeks 1 to 52");
    if (passedOver(markName))
        return;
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
        if (stepTaken(c.FetchFirst(), QStringLiteral("the count of the set"))) {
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
        const int n = stepTaken(c.FetchFirst(), QStringLiteral("the count of the marks")) ? int(c.GetLong(1)) : 0;
        c.SetClosable();
        return n;
    };
    // The panel as the head office's privileged clerk has it, the year's
    // weeks 1 to 52 read (closed before the triggers are changed: the
    // server refuses a table's change while its list is read).
    const auto openPanel = [&]() -> WSELEC01* {
        WSELEC01::Open(1, 1,
                       {.account = QStringLiteral("ADMIN"), .homeBranch = 1, .homeUnit = 1,
                        .privileged = {QStringLiteral("ADMIN")}});
        pump();
        WSELEC01* panel = WSELEC01::Current();
        if (!panel)
            return nullptr;
        QApplication::setActiveWindow(panel->window());
        typeFilters(*panel, "WSELEC01",
                    {{"edtQVVPeriodo", QStringLiteral("1")}, {"edtQVVPeriodo1", QStringLiteral("52")}});
        panel->QVMoveMnu(4);
        pump();
        return panel;
    };
    const auto closePanel = [](WSELEC01* panel) {
        panel->Unload();
        pump();
    };
    // Each mark's and removal's time, and the fewest marks a mark wrote and
    // a removal took away.
    struct Measured {
        Runs marks, clears;
    };
    QString shown;
    const auto measure = [&](Measured& m) {
        WSELEC01* panel = openPanel();
        if (!panel) {
            caseFaults() << QStringLiteral("WSELEC01 did not open");
            return;
        }
        const auto press = [&](const QString& button) {
            QPushButton* b = panel->Button(button);
            if (!b || !b->isEnabled()) {
                caseFaults() << QStringLiteral("WSELEC01's button %1 is not there to press").arg(button);
                return Page{};
            }
            return timedPage([&] { b->click(); });
        };
        for (int i = 0; i < 3; ++i) {
            const Page mark = press(QStringLiteral("Btn_marca_pago"));
            const int written = marked();
            m.marks.add(mark, written);
            const Page clear = press(QStringLiteral("Btn_quitar_marca"));
            m.clears.add(clear, written - marked());
        }
        shown = QStringLiteral("of %1 contra-recibos, %2 rows shown").arg(rows).arg(gridRows(*panel));
        closePanel(panel);
    };
    Measured with, bare;
    measure(with);
    const QString of = shown;
    print(engine, markName, with.marks.ms(), kMassGoal, with.marks.count(counted(0, "marks written")), of);
    print(engine, QStringLiteral("WSELEC01 \"Quitar selección masiva\" (unmark), weeks 1 to 52"), with.clears.ms(),
          kMassGoal, with.clears.count(counted(0, "marks taken away")), of);
    // The same without the sums' trigger of an update.
    const auto exec = [&](const QString& sql) {
        return stepTaken(qv::data::ExecImmediate(conn, QStringLiteral("BENCH"), sql), sql)
               && stepTaken(qv::data::CommitAll(), QStringLiteral("the commit of ") + sql);
    };
    // The embedded engine's update triggers kept as their text, dropped and
    // made again; the server's disabled and enabled.
    std::vector<std::pair<QString, QString>> triggers;
    bool off = true;
    if (sqlite) {
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            conn, QStringLiteral("BENCHMAS2"), QStringLiteral("BENCH"),
            QStringLiteral("SELECT name, sql FROM ZEP.sqlite_master WHERE type = 'trigger' AND tbl_name = 'CORE1' "
                           "AND name LIKE 'CORE1_SUMA_UPD%'"));
        int st = c.FetchFirst();
        for (; st == 0; st = c.FetchNext())
            triggers.emplace_back(c.GetText(1), c.GetText(2));
        c.SetClosable();
        if (st != 101 || triggers.empty()) {
            failed(engine, QStringLiteral("WSELEC01 mass mark, without the sums"),
                   QStringLiteral("the sums' update triggers not found: the marks without them not measured"));
            return;
        }
        for (auto& [name, sql] : triggers) {
            if (!sql.contains(QLatin1String("ZEP.") + name))
                sql.replace(name, QLatin1String("ZEP.") + name);
            off = exec(QStringLiteral("DROP TRIGGER ZEP.") + name) && off;
        }
    } else {
        off = exec(QStringLiteral("ALTER TABLE ZEP.CORE1 DISABLE TRIGGER core1_suma_upd"));
    }
    if (off)
        measure(bare);
    if (sqlite)
        for (const auto& [name, sql] : triggers)
            exec(sql);
    else
        exec(QStringLiteral("ALTER TABLE ZEP.CORE1 ENABLE TRIGGER core1_suma_upd"));
    print(engine, QStringLiteral("WSELEC01 mass mark, without the sums"), bare.marks.ms(), kMassGoal,
          bare.marks.count(counted(0, "marks written")), of);
    print(engine, QStringLiteral("WSELEC01 mass unmark, without the sums"), bare.clears.ms(), kMassGoal,
          bare.clears.count(counted(0, "marks taken away")), of);
    const Counted markCount = with.marks.count(counted(0, "marks written")),
                  bareMarks = bare.marks.count(counted(0, "marks written"));
    const Counted clearCount = with.clears.count(counted(0, "marks taken away")),
                  bareClears = bare.clears.count(counted(0, "marks taken away"));
    print(engine, QStringLiteral("the sums' own cost on the mark"), with.marks.ms() - bare.marks.ms(),
          bare.marks.ms() / 4, counted(std::min(markCount.n, bareMarks.n), "marks written"),
          QStringLiteral("goal: a quarter of the mark without them"));
    print(engine, QStringLiteral("the sums' own cost on the unmark"), with.clears.ms() - bare.clears.ms(),
          bare.clears.ms() / 4, counted(std::min(clearCount.n, bareClears.n), "marks taken away"),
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
        engine, a, "WVUMAESTRO", QStringLiteral("first F5 of a new year, \"Pagos\""), runs,
        [&](single_window::WVUMAESTRO& panel, int run) {
            typeFilters(panel, "WVUMAESTRO", invoices(scale::kPendingYear));
            typeFilters(panel, "WVUMAESTRO", {{"cmbQVVFstatus", QStringLiteral("Pagos")}});
            panel.QVMoveMnu(4);
            pump();
            typeFilters(panel, "WVUMAESTRO", {{"edtQVVAnio", QString::number(scale::kPendingYear - 1 - run % 3)}});
        },
        {}, {}, {}, one, one, clerk, company);
    clerkCase<single_window::WVUMAESTRO>(
        engine, a, "WVUMAESTRO", QStringLiteral("first F5 of a new status"), runs,
        [&](single_window::WVUMAESTRO& panel, int run) {
            typeFilters(panel, "WVUMAESTRO", invoices(scale::kPendingYear - run % 3));
            panel.QVMoveMnu(4);
            pump();
            typeFilters(panel, "WVUMAESTRO", {{"cmbQVVFstatus", QStringLiteral("Pagos")}});
        },
        {}, {}, {}, one, one, clerk, company);
    clerkCase<single_window::WVUSELECCCR>(
        engine, a, "WVUSELECCCR", QStringLiteral("Ctrl+End: the large supplier in the large unit"), runs,
        [&](single_window::WVUSELECCCR& panel, int) {
            typeFilters(panel, "WVUSELECCCR", {{"edtQVVCrprovrfc", large}});
            panel.QVMoveMnu(4);
            pump();
            focusedGrid(panel);
        },
        [](single_window::WVUSELECCCR& panel) { ctrlEnd(panel.template findChild<QTableView*>()); }, {}, {}, one, one,
        clerk);
    clerkCase<treasury::reports::WXCONSULTA>(
        engine, a, "WXCONSULTA", QStringLiteral("Ctrl+End: head office's lines"), runs,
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
    if (a.wanted("clerk") || a.wanted("selection")) {
        currentPart() = "selection";
        selectionCases(engine, a);
    }
    if (a.wanted("selection") || a.wanted("mass")) {
        currentPart() = "mass";
        massMarks(engine);
    }
    if (a.wanted("clerk") || a.wanted("window")) {
        currentPart() = "window";
        windowCases(engine, a);
    }
    if (a.wanted("clerk") || a.wanted("untimed")) {
        currentPart() = "untimed";
        untimedPanels(engine, a);
    }
}

// The payables reports, from the call until the document is in the viewer
// (the database and the drawing), beside 2 s.
void newerReports(const char* engine, const Args& a)
{
    const auto run = [&](const QString& what, const std::function<void()>& report) {
        if (passedOver(what))
            return;
        Runs times{.surface = Surface::Viewer};
        for (int i = 0; i < std::min(a.runs, 3); ++i) {
            QWidget* active = QApplication::activeWindow();
            for (auto* v : qv::report::ReportViewer::OpenViewers())
                delete v;
            const Page page = timedPage(report);
            const auto viewers = qv::report::ReportViewer::OpenViewers();
            times.add(page, viewers.isEmpty() ? 0 : int(viewers.first()->document().pages.size()));
            for (auto* v : qv::report::ReportViewer::OpenViewers())
                delete v;
            QApplication::setActiveWindow(active);
            pump();
        }
        print(engine, what, times.ms(), 2000, times.count(counted(0, "pages")));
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
    if (passedOver(caption))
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
            stepTaken(st, QStringLiteral("the reading of the drafts"));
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
    *viewer = timedPage(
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
    pump();
    return ms;
}

// --- one engine -----------------------------------------------------------------------------------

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
        if (stepTaken(c.FetchFirst(), QStringLiteral("the client's budget item")) && c.GetLong(1) > 0)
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

void measure(const char* engine, const Args& a, const QString& work)
{

    if (a.wanted("panel")) {
        currentPart() = "panel";
        // The panel opened and its search with no filter, as the clerk
        // meets it (also in a fresh process).
        panelFigures<revenue::WCONSULTAFACTURAS>(engine, a, "WCONSULTAFACTURAS", "no filter", {}, {}, short(1),
                                                 short(1));
        if (childCase().isEmpty())
            queryPanelFilters(engine, a);
    }

    if (a.wanted("drafts")) {
        currentPart() = "drafts";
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
        currentPart() = "lists";
        lists(engine, a);
        receivablesPanels(engine, a);
        pagedPanels(engine, a);
    }

    if (a.wanted("collections")) {
        currentPart() = "collections";
        collectionPanels(engine, a);
    }

    if (a.wanted("rfc")) {
        currentPart() = "rfc";
        rfcSummaryFigures(engine, a);
    }

    if (a.wanted("login")) {
        currentPart() = "login";
        loginEnds(engine, a);
    }

    if (a.wanted("programs")) {
        currentPart() = "programs";
        newerPanels(engine, a);
        newerReports(engine, a);
    }

    if (a.wanted("clerk") || a.wanted("selection") || a.wanted("mass") || a.wanted("window") || a.wanted("untimed"))
        clerkCases(engine, a);

    if (a.wanted("issue")) {
        currentPart() = "issue";
        issueCase(engine, a, work, xmlOnly, QStringLiteral("BENCH01"), QStringLiteral("issue + XML of one invoice"), 12);
        issueWithUuidSpread(engine, a, work);
    }

    if (a.wanted("report")) {
        currentPart() = "report";
        const QString pdf = work + QStringLiteral("/consulta.pdf");
        const auto report = [&](const char* what, int item, int client) {
            const QString name = QStringLiteral("query report to PDF: %1").arg(QString::fromLatin1(what));
            if (passedOver(name))
                return;
            Runs viewer{.surface = Surface::Viewer};
            std::vector<double> times;
            for (int i = 0; i < std::min(a.runs, 3); ++i) {
                Page shown;
                int pages = 0;
                times.push_back(reportToPdf(pdf, item, client, &pages, &shown));
                viewer.add(shown, pages);
            }
            print(engine, name, median(times), 2000, viewer.count(counted(0, "pages")),
                  QStringLiteral("%1 ms to its first page painted in the viewer, the rest the PDF file")
                      .arg(viewer.ms(), 0, 'f', 0));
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
    PageWatch watch;
    std::unique_ptr<qv::MainForm> frame;
};

BenchSession::BenchSession() : parts_(std::make_unique<Parts>())
{
    sessionWatch() = &parts_->watch;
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
    sessionWatch() = nullptr;
}

namespace {

// The datastores the measured panels read through, all on the database at
// the place (the SQLite folder, or the PostgreSQL database's conninfo),
// connected as a program's session is.
bool connect(qv::data::Engine engine, const BenchOptions& a, const QString& place, QString* why)
{
    qv::data::DataSettings s;
    s.engine = engine;
    if (engine == qv::data::Engine::Sqlite)
        s.sqlitePath = place;
    else
        s.connInfo = place;
    qv::data::ConfigureDatastores({QStringLiteral("Default"), QStringLiteral("KELD2015"), QStringLiteral("finan")}, s);
    qvcsgral_MOD::InitDataLayer();
    qvcsgral_MOD::ConnectOnce();
    if (!qvcsgral_MOD::Connected) {
        *why = QStringLiteral("the database could not be reached");
        return false;
    }
    // The program's own session (its connection options win over PGOPTIONS).
    if (engine == qv::data::Engine::Postgres && !a.jitOn) {
        const int st = qv::data::ExecImmediate(qvmdlcon_MOD::ConnDefault, QStringLiteral("BENCH"),
                                               QStringLiteral("SET jit = off"));
        const int committed = qv::data::CommitAll();
        if (st != 0 || committed != 0) {
            *why = QStringLiteral("the session's jit could not be turned off (status %1, %2)").arg(st).arg(committed);
            return false;
        }
    }
    return true;
}

// The cases of one engine in a work folder of their own; a fatal failure of
// the data layer (which ends it) ends them as a failure of the run.
void measureGuarded(const char* engine, const BenchOptions& a)
{
    QTemporaryDir work;
    try {
        measure(engine, a, work.path());
    } catch (const std::exception& e) {
        failed(engine, QStringLiteral("the cases after %1 figures").arg(taken().size()),
               QStringLiteral("the run stopped: %1").arg(QString::fromUtf8(e.what())));
    }
}

// Another program's commit: the paper mark of the first contra-recibo of the
// data's first year turned over and committed; false, with why, when it was
// not.
bool otherProgramsCommit(QString* why)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::Cursor& k = qv::data::Cursor::Declare(
        conn, QStringLiteral("BENCHOTH1"), QStringLiteral("BENCH"),
        QStringLiteral("SELECT emprempr, emprsuc, provcls, provnum, periodo, corenume FROM ZEP.CORE1 WHERE anio = ? "
                       "ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume"));
    k.SetShort(1, short(scale::kFirstYear));
    const int found = k.FetchFirst();
    if (found != 0) {
        k.SetClosable();
        *why = found == 101 ? QStringLiteral("no contra-recibo of %1 to write").arg(scale::kFirstYear)
                            : QStringLiteral("the reading of a contra-recibo ended with status %1").arg(found);
        return false;
    }
    const short branch = k.GetShort(1), unit = k.GetShort(2), cls = k.GetShort(3), period = k.GetShort(5);
    const qint32 supplier = k.GetLong(4), number = k.GetLong(6);
    k.SetClosable();
    qv::data::Cursor& w = qv::data::Cursor::Declare(
        conn, QStringLiteral("BENCHOTH2"), QStringLiteral("BENCH"),
        QStringLiteral("UPDATE ZEP.CORE1 SET corepapel = CASE WHEN corepapel = 'S' THEN ' ' ELSE 'S' END "
                       "WHERE anio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND "
                       "periodo = ? AND corenume = ?"));
    w.SetShort(1, short(scale::kFirstYear)).SetShort(2, branch).SetShort(3, unit).SetShort(4, cls);
    w.SetLong(5, supplier).SetShort(6, period).SetLong(7, number);
    const int written = w.Execute();
    const int committed = written == 0 ? qv::data::CommitAll() : -1;
    if (written != 0 || committed != 0) {
        *why = QStringLiteral("the write ended with status %1, its commit with %2").arg(written).arg(committed);
        return false;
    }
    return true;
}

} // namespace

bool RunEngine(qv::data::Engine engine, const BenchOptions& a, const QString& place, std::vector<Figure>* figures,
               QString* error)
{
    // The day the data is made for, before anything is built: the demo's
    // rows of the year are laid out for it, and every panel's "today" (and
    // the server's date the programs ask for) is that day.
    qv::clock::FixTodayForTests(LastDay());
    const char* name = engine == qv::data::Engine::Sqlite ? "SQLite" : "PostgreSQL";
    const std::size_t first = taken().size();
    QString why, conninfo = place;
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
    bool reached = ok && connect(engine, a, conninfo, &why);
    // A database kept from an earlier run holds the definitions of the build
    // that made it: measured with this one's, every figure would time other
    // indexes and triggers than the programs' own.
    if (reached && !built) {
        if (const QString refusal = qv::security::DefinitionsRefusal(); !refusal.isEmpty()) {
            why = QStringLiteral("the database kept from an earlier run (--reuse) holds other definitions than "
                                 "this build's; run without --reuse to build it again (%1)")
                      .arg(refusal);
            reached = false;
        }
    }
    if (!reached) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(why));
        if (error)
            *error = why;
        if (ok)
            qvdatadc_mod::EndDataLayer();
        return false;
    }
    if (built)
        print(name, QStringLiteral("database built (%1 documents)").arg(a.options.documents), t.nsecsElapsed() / 1e6,
              120000, {.expect = Expect::Nothing});
    runPlace() = {.engine = engine, .where = conninfo};
    measureGuarded(name, a);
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

int RunChild(qv::data::Engine engine, const BenchOptions& options, const QString& place)
{
    qv::clock::FixTodayForTests(LastDay());
    const char* name = engine == qv::data::Engine::Sqlite ? "SQLite" : "PostgreSQL";
    BenchOptions a = options;
    // One run of the case: the first of this process.
    a.runs = a.clerkRuns = 1;
    a.freshProcesses = false;
    QString why;
    if (!connect(engine, a, place, &why)) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(why));
        qvdatadc_mod::EndDataLayer();
        return 1;
    }
    runPlace() = {.engine = engine, .where = place};
    int status = 0;
    if (a.child == QLatin1String(kOtherCommit)) {
        // One commit for each "commit" read, until the input ends.
        std::printf("ready\n");
        std::fflush(stdout);
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
            if (std::strncmp(line, "commit", 6) != 0)
                continue;
            if (otherProgramsCommit(&why)) {
                std::printf("committed\n");
            } else {
                std::printf("failed: %s\n", qPrintable(field(why)));
                status = 1;
            }
            std::fflush(stdout);
        }
    } else {
        childCase() = a.child;
        const std::size_t first = taken().size();
        // A case of a panel starts where its program's login ends, as the
        // clerk opens it.
        const Program* program = programOf(a.child);
        const bool loginCase = a.child.endsWith(QLatin1String("'s login end"));
        if (!loginCase && !program)
            failed(name, a.child, QStringLiteral("no program of the four opens it"));
        else if (!loginCase && !endLogin(engine, *program, &why))
            failed(name, a.child, why);
        else
            measureGuarded(name, a);
        const std::vector<Figure> these(taken().begin() + std::ptrdiff_t(first), taken().end());
        status = these.empty() || Failures(these) > 0 ? 1 : 0;
        if (these.empty())
            std::fprintf(stderr, "%s: no case \"%s\" in the part %s\n", name, qPrintable(a.child),
                         qPrintable(a.only.join(u',')));
        childCase().clear();
    }
    qvdatadc_mod::EndDataLayer();
    return status;
}

int Failures(const std::vector<Figure>& figures)
{
    return int(std::count_if(figures.begin(), figures.end(), [](const Figure& f) { return !f.failure.isEmpty(); }));
}

} // namespace scale
