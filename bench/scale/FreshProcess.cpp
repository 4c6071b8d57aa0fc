/*
 * Runs benchmark cases in processes of their own and brings their figures back. StartChild runs
 * the benchmark's program to its end and parses the FIGURE lines it wrote; FreshFigures prints
 * those again, putting the process's failure on the ones that carry none. LoginEnds has two sides:
 * with ChildCase() empty it hands the case to FreshFigures, otherwise it is the started process
 * and measures. OtherProgram keeps a second process open and exchanges one line at a time with it,
 * blocking for each answer. RunPlace() is shared by both ways of starting a process and has to be
 * filled before either.
 */
#include "bench/scale/FreshProcess.h"

#include "bench/scale/PageClock.h"

#include "payables/shell/UMOSKARINFirstReadings.h"
#include "revenue/shell/UTERVALFirstReadings.h"
#include "single_window/shell/UPELDORIXFirstReadings.h"
#include "treasury/shell/UKRAVENFirstReadings.h"
#include "security/WSELAREATRABAJO.h"
#include "runtime/data/Cursor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLatin1String>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace scale {

Place& RunPlace()
{
    static Place place;
    return place;
}

ChildRun StartChild(const Args& a, const char* part, const QString& name, bool pressAtOnce)
{
    ChildRun out;
    if (a.program.isEmpty()) {
        out.failure = QStringLiteral("no program to start for a fresh process");
        return out;
    }
    const Place& place = RunPlace();
    // The case's name travels as one argument, spaces included, because QProcess passes the list
    // without a shell. One run is asked for, since a second in the same process would no longer be
    // a fresh one.
    QStringList args = {QStringLiteral("--child"), name, QStringLiteral("--engine"),
                        place.engine == qv::data::Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("pg"),
                        QStringLiteral("--place"), place.where, QStringLiteral("--only"), QString::fromLatin1(part),
                        QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--documents"),
                        QString::number(a.options.documents)};
    if (a.options.divisor > 1)
        args << QStringLiteral("--divide") << QString::number(a.options.divisor);
    if (a.jitOn)
        args << QStringLiteral("--jit-on");
    if (pressAtOnce)
        args << QStringLiteral("--press-at-once");
    QProcess p;
    // The child's error output goes straight to this process's own, which leaves its standard
    // output for the figures parsed below.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(a.program, args);
    if (!p.waitForStarted(10000)) {
        out.failure = QStringLiteral("%1 did not start: %2").arg(a.program, p.errorString());
        return out;
    }
    // QProcess collects the child's output while this waits, so reading it only after the end
    // loses nothing and a full pipe does not stall the child.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        out.failure = QStringLiteral("its process did not end within two minutes");
        return out;
    }
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        const QStringList v = line.split(u'\t');
        // The fields are taken by position, so this has to match the line the child prints: tag,
        // name, ms, goal, expect, n, unit, surface, paints, painted, failure, note. Other output
        // is passed over, as is a line with a tab too many or too few; that is why a field must
        // hold no tab or line end.
        if (v.size() != 12 || v[0] != u"FIGURE")
            continue;
        ChildFigure f{.name = v[1], .note = v[11], .ms = v[2].toDouble(), .goal = v[3].toDouble()};
        // Expect and Surface travel as their integer values: a 1 in field 7 comes back as
        // Surface::Grid. Both processes run the same program, so the numbering agrees.
        f.count = {.n = v[5].toInt(), .unit = v[6], .expect = Expect(v[4].toInt()), .failure = v[10],
                   .surface = Surface(v[7].toInt()), .paints = v[8].toInt(), .painted = v[9].toInt()};
        out.figures.push_back(std::move(f));
    }
    // A child that ended badly still hands back the figures it took. The run's failure is then
    // their own reasons joined, or the exit status when none of them gives one.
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

void FreshFigures(const char* engine, const Args& a, const char* part, const QString& key,
                  const std::function<QString(const QString&)>& name, bool alsoAtOnce)
{
    // The first pass presses after the usual wait and the second at once; each pass is a new
    // process, so the second finds nothing warmed up by the first.
    for (const bool atOnce : {false, true}) {
        if (atOnce && !alsoAtOnce)
            break;
        const ChildRun run = StartChild(a, part, key, atOnce);
        const auto named = [&](const QString& figure) {
            return name(figure) + (atOnce ? QStringLiteral(", \"Seleccionar\" pressed at once") : QString());
        };
        // With no figure there is nothing to carry the failure, so the case itself is reported
        // under its key. A process that ended normally but printed no figure fails here too.
        if (run.figures.empty()) {
            Failed(engine, named(key), run.failure.isEmpty() ? QStringLiteral("its process took no figure") : run.failure);
            continue;
        }
        for (const ChildFigure& f : run.figures) {
            Counted c = f.count;
            // A figure's own reason is kept. One without a reason takes the run's, so a figure
            // that was good in itself still fails when its process ended badly.
            if (c.failure.isEmpty())
                c.failure = run.failure;
            Print(engine, named(f.name), f.ms, f.goal, c, f.note);
        }
    }
}

// Blocks until the other program has said "ready", so that its start falls outside whatever the
// case times afterwards. A failure is kept in failure_ rather than thrown, and each later commit()
// returns it without writing to the process.
OtherProgram::OtherProgram(const Args& a)
{
    if (a.program.isEmpty()) {
        failure_ = QStringLiteral("no program to start for the other program");
        return;
    }
    const Place& place = RunPlace();
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(a.program, {QStringLiteral("--child"), QLatin1String(kOtherCommit), QStringLiteral("--engine"),
                               place.engine == qv::data::Engine::Sqlite ? QStringLiteral("sqlite")
                                                                        : QStringLiteral("pg"),
                               QStringLiteral("--place"), place.where});
    if (!process_.waitForStarted(10000))
        failure_ = QStringLiteral("the other program did not start: %1").arg(process_.errorString());
    else if (answer() != u"ready")
        failure_ = QStringLiteral("the other program did not come up: %1").arg(said_);
}

OtherProgram::~OtherProgram()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // Closing its input is the sign to end: the other program reads its commands there and meets
    // the end of the input. It is killed only if it is still running ten seconds later.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// One line out, one line back: it returns once the other program has answered, so on "" the commit
// is already done when the case goes on.
QString OtherProgram::commit()
{
    if (!failure_.isEmpty())
        return failure_;
    process_.write("commit\n");
    const QString said = answer();
    return said == u"committed" ? QString() : QStringLiteral("the other program: %1").arg(said);
}

QString OtherProgram::answer()
{
    // A whole line already received is returned even if the process has ended since. The minute
    // applies to each wait, so a line arriving in pieces starts it again with each piece.
    while (!process_.canReadLine()) {
        if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(60000)) {
            said_ = QStringLiteral("it ended or said nothing (status %1)").arg(process_.exitCode());
            return said_;
        }
    }
    said_ = QString::fromUtf8(process_.readLine()).trimmed();
    return said_;
}

const std::vector<Program>& Programs()
{
    // Built once and never changed, so the pointers ProgramOf() returns stay valid for the rest of
    // the process.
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

bool MainPanel(const char* object)
{
    for (const Program& p : Programs())
        if (p.mainPanels.contains(QLatin1String(object)))
            return true;
    return false;
}

const Program* ProgramOf(const QString& caseKey)
{
    // Cuts the key at its first space, then at an apostrophe: "UKRAVEN's login end" gives
    // "UKRAVEN's" and then "UKRAVEN", which matches a program's name. A key that starts with
    // "WXCONSULTA" finds the same program through otherPanels, although MainPanel() says false for
    // that panel.
    const QString first = caseKey.section(u' ', 0, 0).section(u'\'', 0, 0);
    for (const Program& p : Programs())
        if (first == QLatin1String(p.name) || p.mainPanels.contains(first) || p.otherPanels.contains(first))
            return &p;
    return nullptr;
}

Usuario CasesClerk()
{
    Usuario u;
    u.UsuCta = QStringLiteral("ADMIN");
    u.UsuNom = QStringLiteral("ADMINISTRADOR DEL SISTEMA");
    u.UsuSuc = 1;
    u.UsuUni = 1;
    return u;
}


// The timer is started before ConfirmWorkArea() because that call returns only when the login's
// end is over: the press has to come from the event loop turning inside it.
bool ConfirmWorkAreaPressing(Usuario& clerk, AtWorkArea at)
{
    bool pressed = false;
    QElapsedTimer since;
    since.start();
    QTimer press;
    press.setInterval(std::max(at.ms, 0));
    QObject::connect(&press, &QTimer::timeout, &press, [&] {
        // The first tick comes after at.ms; the later ones look for the screen again every 50 ms,
        // or in each turn of the loop when pressing at once.
        press.setInterval(at.atOnce() ? 0 : 50);   // once the screen is there
        for (QWidget* w : QApplication::allWidgets())
            if (auto* screen = qobject_cast<WSELAREATRABAJO*>(w); screen && screen->isVisible())
                if (auto* enter = screen->findChild<QPushButton*>(QStringLiteral("Btn_enter"))) {
                    // Stopped before the click, so that a tick during whatever the click sets off
                    // cannot press a second time.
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
    return pressed;
}

bool EndLogin(qv::data::Engine, const Program& program, QString* why, AtWorkArea at)
{
    qv::security::SetProgram(program.params());
    Usuario clerk = CasesClerk();
    // The counter runs for the whole process, so the login's end is measured as a difference. It
    // counts readings asked ahead, not answered: a true result does not mean that the plans are
    // ready.
    const int before = qv::data::Cursor::AskedAhead();
    const bool pressed = ConfirmWorkAreaPressing(clerk, at);
    // The program's main window comes up and the clerk's click on its menu
    // is a turn of the event loop: the loop at rest, what the login's end
    // asked ahead sent as the program sends it when idle.
    Pump();
    const int planned = qv::data::Cursor::AskedAhead() - before;
    // Written before the checks below, so the note is there for a login end that failed as well.
    LoginEndNote() = QStringLiteral("after %1's login end: %2 of its first readings planned ahead, \"Seleccionar\" %3")
                         .arg(QLatin1String(program.name))
                         .arg(planned)
                         .arg(at.atOnce() ? QStringLiteral("at once")
                                          : QStringLiteral("%1 ms after the work area's screen").arg(at.ms));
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

// Each program's login end in a fresh process of its own: what asking its
// first readings ahead takes the program (while the work area's screen is
// up), a reading the clerk asks for at once after them (the program's main
// window's, the clerk's first panel's), which must not wait for them, and
// how long the server takes to plan them once the program is idle, against
// the clerk's least time on that screen.
void LoginEnds(const char* engine, const Args& a)
{
    for (const Program& p : Programs()) {
        const QString key = QStringLiteral("%1's login end").arg(QLatin1String(p.name));
        // Comes first so that a process started for one program's login end skips the other three
        // before their parameters are set.
        if (PassedOver(key))
            continue;
        if (ChildCase().isEmpty()) {
            if (a.freshProcesses)
                FreshFigures(
                    engine, a, "login", key,
                    [](const QString& figure) { return figure + QStringLiteral(", in a fresh process"); }, false);
            continue;
        }
        // From here on this is the started process. The readings are asked for directly, without
        // the work area's screen, so no press is involved and FreshFigures is told above to leave
        // out its second pass.
        qv::security::SetProgram(p.params());
        const Usuario clerk = CasesClerk();
        const int asked = qv::data::Cursor::AskedAhead(), planned = qv::data::Cursor::PlannedAhead();
        QElapsedTimer t;
        // This clock is not restarted: the last figure, read from it as well, therefore includes
        // the asking and the reading in between. That reading has a clock of its own.
        t.start();
        qv::security::PlanFirstReadings({.branch = clerk.UsuSuc, .unit = clerk.UsuUni,
                                         .homeBranch = clerk.UsuSucOrigen, .homeUnit = clerk.UsuUniOrigen});
        const double sent = t.nsecsElapsed() / 1e6;
        // The session's next statement, asked at once.
        QElapsedTimer r;
        r.start();
        // The reading counts as answered when the text that comes back is 19 characters long.
        const bool answered = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).size() == 19;
        const double reading = r.nsecsElapsed() / 1e6;
        // Then the program idle: the event loop turned until the last plan
        // has answered (the embedded engine compiles each in a turn of its
        // own, the server's plans go one at a time).
        QElapsedTimer idle;
        idle.start();
        QCoreApplication::sendPostedEvents();
        // Up to 20 seconds are given; plans still open after that become the failure below instead
        // of holding up the process.
        while (qv::data::Cursor::PlansAhead() > 0 && idle.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const double done = t.nsecsElapsed() / 1e6;
        // Both counts are differences from before the asking. With 12 asked and 10 planned, the
        // failure reads "2 of its 12 first readings were not planned".
        const int askedNow = qv::data::Cursor::AskedAhead() - asked,
                  plannedNow = qv::data::Cursor::PlannedAhead() - planned;
        const bool server = QLatin1String(engine) == QLatin1String("PostgreSQL");
        const QString unplanned = qv::data::Cursor::PlansAhead() > 0
                                      ? QStringLiteral("its plans did not all answer within 20 s")
                                  : plannedNow < askedNow
                                      ? QStringLiteral("%1 of its %2 first readings were not planned")
                                            .arg(askedNow - plannedNow)
                                            .arg(askedNow)
                                      : QString();
        // An unanswered reading takes precedence over missing plans as the reason. The three
        // figures share this count, so one failure fails them all.
        const Counted c{.n = askedNow, .unit = QStringLiteral("statements asked ahead"), .expect = Expect::Rows,
                        .failure = answered ? unplanned : QStringLiteral("the statement after them was not answered")};
        const QString note = server ? QString() : QStringLiteral("compiled by the embedded engine, each in a turn of its own");
        Print(engine, key + QStringLiteral(": its first readings asked ahead"), sent, 5, c, note);
        Print(engine, key + QStringLiteral(": a reading at once after them"), reading, 5, c,
              QStringLiteral("the reading the clerk asks for before the program is idle goes first"));
        Print(engine, key + (server ? QStringLiteral(": its first readings planned on the server")
                                    : QStringLiteral(": its first readings planned")),
              done, kAtWorkAreaMs, c, note);
    }
}

} // namespace scale
