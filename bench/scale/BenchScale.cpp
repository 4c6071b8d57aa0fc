// The scale benchmark's run on one engine (BenchScale.h): the database built
// (ScaleData.h) or kept, the datastores connected as a program's session is,
// and the parts of the run (Cases.h) taken in order, each figure printed and
// checked as it is taken (Figures.h); and a process started by the benchmark
// for one case (FreshProcess.h) or as the other program that commits.
#include "bench/scale/BenchScale.h"

#include "bench/scale/Cases.h"
#include "bench/scale/Driving.h"
#include "bench/scale/Figures.h"
#include "bench/scale/FreshProcess.h"
#include "bench/scale/PageClock.h"
#include "bench/scale/ScaleData.h"

#include "security/DatabaseDefinitions.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace scale {

const std::vector<Part>& Parts()
{
    static const std::vector<Part> parts = {
        {"panel", {}, QueryPanelCases},
        {"drafts", {}, DraftsCases},
        {"lists", {}, ListCases},
        {"collections", {}, CollectionCases},
        {"rfc", {}, RfcSummaryCases},
        {"login", {}, LoginCases},
        {"programs", {}, ProgramCases},
        {"selection", {"clerk"}, SelectionCases},
        {"mass", {"selection"}, MassMarkCases},
        {"window", {"clerk"}, WindowCases},
        {"untimed", {"clerk"}, UntimedCases},
        {"issue", {}, IssueCases},
        {"report", {}, ReportCases},
    };
    return parts;
}

void LoginCases(const char* engine, const Args& a, const QString&) { LoginEnds(engine, a); }

namespace {

// The parts the options ask for, in order.
void measure(const char* engine, const Args& a, const QString& work)
{
    for (const Part& part : Parts()) {
        bool wanted = a.wanted(part.name);
        for (const char* with : part.alsoWith)
            wanted = wanted || a.wanted(with);
        if (!wanted)
            continue;
        CurrentPart() = part.name;
        part.run(engine, a, work);
    }
}

} // namespace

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
    SessionWatch() = &parts_->watch;
    // Before the first window: the windows are drawn as the programs draw theirs.
    QV_DISP_MOD::InstallProgramLook();
    QV_DISP_MOD::SetViewerAliveCheck([] { return false; });
    QV_DISP_MOD::SetProcessEndHandler([](int) {});
    QV_DISP_MOD::ObjCount(1);
    parts_->frame = std::make_unique<qv::MainForm>(QStringLiteral("ZEP"));
    parts_->frame->show();
    QApplication::setActiveWindow(parts_->frame.get());
    Pump();
}

BenchSession::~BenchSession()
{
    parts_->frame.reset();
    Pump();
    SessionWatch() = nullptr;
}

namespace {

// The cases of one engine in a work folder of their own; a fatal failure of
// the data layer (which ends it) ends them as a failure of the run.
void measureGuarded(const char* engine, const BenchOptions& a)
{
    QTemporaryDir work;
    try {
        measure(engine, a, work.path());
    } catch (const std::exception& e) {
        Failed(engine, QStringLiteral("the cases after %1 figures").arg(Taken().size()),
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

bool ConnectScale(qv::data::Engine engine, const BenchOptions& a, const QString& place, QString* why)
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

bool RunEngine(qv::data::Engine engine, const BenchOptions& a, const QString& place, std::vector<Figure>* figures,
               QString* error)
{
    // The day the data is made for, before anything is built: the demo's
    // rows of the year are laid out for it, and every panel's "today" (and
    // the server's date the programs ask for) is that day.
    qv::clock::FixTodayForTests(LastDay());
    const char* name = engine == qv::data::Engine::Sqlite ? "SQLite" : "PostgreSQL";
    const std::size_t first = Taken().size();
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
    bool reached = ok && ConnectScale(engine, a, conninfo, &why);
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
        Print(name, QStringLiteral("database built (%1 documents)").arg(a.options.documents), t.nsecsElapsed() / 1e6,
              120000, {.expect = Expect::Nothing});
    RunPlace() = {.engine = engine, .where = conninfo};
    measureGuarded(name, a);
    qvdatadc_mod::EndDataLayer();
    CaseFaults().clear();

    const std::vector<Figure> these(Taken().begin() + std::ptrdiff_t(first), Taken().end());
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
    if (!ConnectScale(engine, a, place, &why)) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(why));
        qvdatadc_mod::EndDataLayer();
        return 1;
    }
    RunPlace() = {.engine = engine, .where = place};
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
                std::printf("failed: %s\n", qPrintable(OneLine(why)));
                status = 1;
            }
            std::fflush(stdout);
        }
    } else {
        ChildCase() = a.child;
        const std::size_t first = Taken().size();
        // A case of a panel starts where its program's login ends, as the
        // clerk opens it.
        const Program* program = ProgramOf(a.child);
        const bool loginCase = a.child.endsWith(QLatin1String("'s login end"));
        if (!loginCase && !program)
            Failed(name, a.child, QStringLiteral("no program of the four opens it"));
        else if (!loginCase && !EndLogin(engine, *program, &why, a.pressAtOnce ? AtWorkArea{.ms = 0} : AtWorkArea{}))
            Failed(name, a.child, why);
        else
            measureGuarded(name, a);
        const std::vector<Figure> these(Taken().begin() + std::ptrdiff_t(first), Taken().end());
        status = these.empty() || Failures(these) > 0 ? 1 : 0;
        if (these.empty())
            std::fprintf(stderr, "%s: no case \"%s\" in the part %s\n", name, qPrintable(a.child),
                         qPrintable(a.only.join(u',')));
        ChildCase().clear();
    }
    qvdatadc_mod::EndDataLayer();
    return status;
}

int Failures(const std::vector<Figure>& figures)
{
    return int(std::count_if(figures.begin(), figures.end(), [](const Figure& f) { return !f.failure.isEmpty(); }));
}

} // namespace scale
