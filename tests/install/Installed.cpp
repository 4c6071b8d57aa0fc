/*
 * Installs the built programs under a root folder of the test and drives them there as a user
 * would, with the build and source folders hidden from them. InstalledDay::SetUp prepares, in this
 * order, the server roles, the installation, the database, the service simulator, the settings and
 * an X display; Start relies on all of them and returns a connected Clerk. A Clerk owns one
 * running program and steers it with one JSON line per request and one per answer over a local
 * socket. Most of its methods repeat or poll until the program is ready, and report through fail,
 * which throws Stop. The assertions in the void helpers end only the helper, so SetUp checks
 * HasFatalFailure between steps.
 */
#include "Installed.h"

#include "tests/support/BuildPaths.h"
#include "tests/support/TestDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QtGlobal>

#include <cstdio>
#include <utility>

#include <unistd.h>

namespace installtest {

namespace {

// Started as the test program starts, for the steps' trace.
const QElapsedTimer programClock = [] {
    QElapsedTimer c;
    c.start();
    return c;
}();

// Seconds since the test program began: each step is traced with it, so that
// a wait shows where it was.
double sinceStart() { return programClock.elapsed() / 1000.0; }

// The folders of the build that an installed program must not reach: the
// build folder and the source folder, the outer one alone when one holds the
// other.
QStringList buildFolders() {
    // Canonical paths, so that a symbolic link cannot hide that one folder lies in the other. With
    // the source in /w/zep and the build in /w/zep/build only /w/zep is returned: once it is
    // covered, the inner path no longer exists and a second mount on it would fail. The slash
    // added in the comparison keeps /w/zep-build from passing for a folder inside /w/zep.
    const QString build = QDir(zeptest::BuildFile({})).canonicalPath();
    const QString source = QDir(zeptest::SourceFile({})).canonicalPath();
    if (build.startsWith(source + u'/')) return {source};
    if (source.startsWith(build + u'/')) return {build};
    return {source, build};
}

// Runs `command`; when it does not end in time, it is ended and told of as
// `name`, the program it runs.
Outcome runCommand(const QStringList& command, const QString& name, const QProcessEnvironment& env, int timeoutMs) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // An empty environment means that the program inherits the one of the test program.
    if (!env.isEmpty()) p.setProcessEnvironment(env);
    p.start(command.first(), command.mid(1));
    // This is also false when the program could not be started at all; both cases give the exit
    // code -1.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, name + QStringLiteral(" did not end in time: ") + QString::fromUtf8(p.readAll())};
    }
    // After a crash exitCode() means nothing, so -1 stands for it, as for a timeout.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

} // namespace

// Builds the command line `unshare ... sh -c script sh hidden... program args...`. The second `sh`
// becomes $0, so the hidden folders are $1 onwards and the program follows them. Paths and
// arguments travel as positional parameters and not in the script's text, so blanks or quotes in
// them need no escaping.
QStringList OutOfReach(const QString& program, const QStringList& args) {
    QStringList command{QStringLiteral("unshare")};
    // Mounting needs root's rights; another user gets them inside a user namespace of its own.
    if (geteuid() != 0) command << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    // Private propagation keeps the mounts below inside the new namespace, so the rest of the
    // machine still sees the folders.
    command << QStringLiteral("--mount") << QStringLiteral("--propagation") << QStringLiteral("private")
            << QStringLiteral("sh") << QStringLiteral("-c");
    QString script;
    const QStringList hidden = buildFolders();
    // An empty tmpfs covers each folder. For one folder the whole script reads `mount -t tmpfs
    // zep-hidden "$1" || exit 97; shift 1; exec "$@"`. The exit keeps the program from running
    // while a folder is still visible.
    for (int i = 0; i < hidden.size(); ++i) script += QStringLiteral("mount -t tmpfs zep-hidden \"$%1\" || exit 97; ").arg(i + 1);
    // The shift drops the hidden folders and leaves program and arguments. Through exec the
    // program takes over the shell's process, so a kill from QProcess reaches the program itself
    // and its exit code comes back unchanged.
    script += QStringLiteral("shift %1; exec \"$@\"").arg(hidden.size());
    command << script << QStringLiteral("sh") << hidden << program << args;
    return command;
}

Outcome RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env, int timeoutMs) {
    return runCommand(QStringList{program} + args, program, env, timeoutMs);
}

Outcome RunOutOfReach(const QString& program, const QStringList& args, int timeoutMs) {
    // The name passed on is the program's, as the command itself begins with unshare and a timeout
    // would otherwise be told of that.
    return runCommand(OutOfReach(program, args), program, {}, timeoutMs);
}

// Returns false when the file cannot be opened or takes fewer bytes than given. The file ends
// readable by its owner only; writeSettings widens the permissions afterwards where others must
// read it.
bool WritePrivate(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Set before the bytes are written, so that the content does not stand in a newly made file
    // under wider default permissions.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.write(bytes) == bytes.size();
}

// Runs with the account of ZEP_PG_CONNINFO. SetUp takes an empty result as success, while dropAll
// disregards the result.
QString ServerStatement(const QString& sql) {
    return zeptest::OnServer(QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO")), sql);
}

void StartXServer(QProcess& server, const QString& screen, QString& display) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb (scripts/setup installs it)";
    // With -displayfd the server picks a free display number itself and writes it to the given
    // descriptor, here its standard output, so test programs running side by side do not compete
    // for a number.
    server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", screen});
    ASSERT_TRUE(server.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    display.clear();
    // Ends on the number, after 20 seconds, or when the server has ended; the last two leave
    // `display` empty for the assertion below. An output of "99" becomes ":99".
    while (display.isEmpty() && clock.elapsed() < 20000 && server.state() == QProcess::Running) {
        server.waitForReadyRead(500);
        display = QString::fromLatin1(server.readAllStandardOutput()).trimmed();
    }
    ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display: " << server.readAllStandardError().toStdString();
    display.prepend(u':');
}

// Only starts the program and does not wait for it; Connect must succeed before any request is
// sent.
Clerk::Clerk(const QString& program, const QString& executable, const QProcessEnvironment& env, const QString& socket,
             const QString& output)
    : program_(program), socket_(socket), output_(output) {
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // A file instead of a pipe: the program cannot block on output that nobody reads, and Said can
    // read all of it again at any time, also after the end.
    process_.setStandardOutputFile(output_);
    const QStringList command = OutOfReach(executable, {});
    process_.start(command.first(), command.mid(1));
}

// Ends a program that is still running, as when Stop unwinds a test before Quit or WaitEnd.
Clerk::~Clerk() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

// The socket exists only once the program has come far enough to listen on it, so refused attempts
// are repeated for up to a minute, as long as the process lives.
void Clerk::Connect() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000 && process_.state() != QProcess::NotRunning) {
        link_.connectToServer(socket_);
        if (link_.waitForConnected(1000)) return;
        QThread::msleep(200);
    }
    // Gives a program that is just ending up to a second, so that its last words are in the output
    // that fail quotes.
    process_.waitForFinished(1000);
    fail(QStringLiteral("no hands in the program"));
}

// Sends one request and waits for its answer. Answers carry no mark of their request and are
// matched by order alone, so a second request must not be sent before the first is answered. An
// answer that is no JSON object comes back empty, and its "ok" then reads as false.
QJsonObject Clerk::Ask(const QJsonObject& request) {
    // Compact JSON holds no line break, so the one added here marks the end of the request.
    link_.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    link_.waitForBytesWritten(5000);
    QElapsedTimer clock;
    clock.start();
    while (!link_.canReadLine()) {
        // Checked only while no full line is there: an answer that arrived before the connection
        // closed is still returned.
        if (clock.elapsed() > 30000 || link_.state() != QLocalSocket::ConnectedState)
            fail(QStringLiteral("the program did not answer ") +
                 QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
        link_.waitForReadyRead(200);
    }
    return QJsonDocument::fromJson(link_.readLine()).object();
}

// Repeats the request every 100 ms until the program answers ok, as a button or menu may not be
// ready yet. After 30 seconds it fails with the program's last "why". Only a refused request is
// sent again, so an accepted click happens once.
QJsonObject Clerk::Do(const QJsonObject& request, const QString& what) {
    std::fprintf(stderr, "%6.1f s %s: %s\n", sinceStart(), qUtf8Printable(program_), qUtf8Printable(what));
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const QJsonObject answer = Ask(request);
        if (answer["ok"].toBool()) return answer;
        if (clock.elapsed() > 30000) fail(what + QStringLiteral(": ") + answer["why"].toString());
        // A message box would keep refusing the request, so its text is reported at once instead
        // of after the full wait.
        noMessage(what);
        QThread::msleep(100);
    }
}

// Polls the program's state until `condition` holds.
void Clerk::WaitUntil(const std::function<bool(const QJsonObject&)>& condition, const QString& what, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const QJsonObject state = State();
        // Tested before the messages, so a condition may itself wait for a message; any other
        // message ends the wait at once as a failure.
        if (condition(state)) return;
        if (!state["messages"].toArray().isEmpty() || clock.elapsed() > limitMs) fail(QStringLiteral("waited in vain for ") + what);
        QThread::msleep(100);
    }
}

// The name alone is not enough: the same state must also report the screen as shown and open.
void Clerk::WaitScreen(const QString& name) {
    WaitUntil([name](const QJsonObject& s) { return s["screen"].toString() == name && s["shown"].toBool() && s["open"].toBool(); },
              QStringLiteral("the screen ") + name);
}

void Clerk::Menu(const QStringList& path) {
    // For the path A, B, C this asks for A under [], B under [A] and C under [A, B]. Each step is
    // repeated by Do until accepted, which gives a submenu time to open. An empty path sends
    // nothing.
    for (int i = 0; i < path.size(); ++i)
        Do({{"op", "menu"}, {"path", QJsonArray::fromStringList(path.mid(0, i))}, {"item", path[i]}},
           QStringLiteral("menu ") + path.mid(0, i + 1).join(QStringLiteral(" > ")));
}

void Clerk::Click(const QString& button) { Do({{"op", "click"}, {"button", button}}, QStringLiteral("button ") + button); }
void Clerk::Type(const QString& text) { Do({{"op", "type"}, {"text", text}}, QStringLiteral("typing ") + text); }
void Clerk::Press(Qt::Key key, bool ctrl) {
    // The key travels as Qt's number, so the Tab key is traced as "key 16777217".
    Do({{"op", "key"}, {"key", int(key)}, {"ctrl", ctrl}}, QStringLiteral("key %1").arg(int(key)));
}

// Two requests, since the entry can be picked only after the list was opened; each one waits for
// its own success.
void Clerk::Choose(const QString& combo, const QString& entry) {
    Do({{"op", "list"}, {"combo", combo}}, QStringLiteral("opening the list ") + combo);
    Do({{"op", "pick"}, {"combo", combo}, {"entry", entry}}, QStringLiteral("choosing ") + entry);
}

// Waits for the focus to come to the field by itself and does not move it; TypeOver is the one
// that clicks the field first.
void Clerk::TypeInto(const QString& field, const QString& text) {
    WaitUntil([field](const QJsonObject& s) { return s["focus"].toString() == field; }, field + " focused");
    Type(text);
}

void Clerk::TypeOver(const QString& field, const QString& text) {
    Do({{"op", "activate"}}, QStringLiteral("the program's window"));
    Do({{"op", "widget"}, {"name", field}}, QStringLiteral("a click on ") + field);
    WaitUntil([field](const QJsonObject& s) { return s["focus"].toString() == field; }, field + " focused");
    // Ctrl+A selects what the field holds, so the text typed next replaces it instead of being
    // added to it.
    Press(Qt::Key_A, true);
    Type(text);
}

// Returns as soon as the click is accepted and does not wait for what the login brings, so a
// caller can expect either a refusal or the next screen. The waits keep their order because the
// keys must not be sent before the window is active and the account field has the focus.
void Clerk::Enter(const QString& account, const QString& password) {
    WaitUntil([](const QJsonObject& s) { return s["frame"].toBool(); }, QStringLiteral("the main window"));
    Do({{"op", "activate"}}, QStringLiteral("the program's window"));
    WaitUntil([](const QJsonObject& s) { return s["frameActive"].toBool(); }, QStringLiteral("the window active"));
    WaitScreen(QStringLiteral("WLOGIN"));
    // over the account the login may propose (the one of its last try)
    WaitUntil([](const QJsonObject& s) { return s["focus"].toString() == u"edtQVVUsuario"; },
              QStringLiteral("the focus on the account"));
    Press(Qt::Key_A, true);
    Type(account);
    Press(Qt::Key_Tab);
    Type(password);
    Click(QStringLiteral("Ingresar"));
}

// Goes on from Enter through the choice of the work area to the main screen, which carries the
// program's own name.
void Clerk::Login(const QString& account, const QString& password, WorkArea area) {
    Enter(account, password);
    WaitScreen(QStringLiteral("WSELAREATRABAJO"));
    if (area == WorkArea::FirstWarehouse) Choose(QStringLiteral("cmbQVVAlmacen"), QString());
    Click(QStringLiteral("Seleccionar"));
    WaitScreen(program_);
    // The list of windows is read once, before the loop; a window that opens while another is
    // being closed is not visited.
    for (const QJsonValue w : State()["windows"].toArray())
        if (w.toString().contains(QStringLiteral("Viewer"))) {
            Do({{"op", "window"}, {"button", "Cerrar"}}, QStringLiteral("closing the start's report"));
            WaitScreen(program_);
        }
}

// Asks a single time and hands back the program's answer. Unlike Do, it neither repeats a refusal
// nor takes a message box for a failure, so the caller can deal with the question a closing screen
// may raise.
bool Clerk::CloseBox(const QString& screen) {
    std::fprintf(stderr, "%6.1f s %s: the close box of %s\n", sinceStart(), qUtf8Printable(program_),
                 qUtf8Printable(screen));
    return Ask({{"op", "close"}, {"screen", screen}})["ok"].toBool();
}

// Closes whatever screen is in front, for at most ten rounds of 300 ms, until the main screen is
// there. An empty name means no screen to close yet, so that round only waits. If ten rounds did
// not do, WaitScreen reports it.
void Clerk::Quit() {
    for (int i = 0; i < 10; ++i) {
        const QString front = State()["screen"].toString();
        if (front == program_) break;
        if (!front.isEmpty()) CloseBox(front);
        QThread::msleep(300);
    }
    WaitScreen(program_);
    Click(QStringLiteral("Salir"));
    if (!process_.waitForFinished(60000)) fail(QStringLiteral("the program did not end"));
}

// Answers every message box that comes up and returns once one of them held `fragment` and none is
// left. The fragment must appear during this call, whereas `answered` keeps the texts of earlier
// calls too.
void Clerk::AnswerUntil(const QString& fragment) {
    QElapsedTimer clock;
    clock.start();
    bool seen = false;
    for (;;) {
        const QJsonObject state = State();
        if (!state["messages"].toArray().isEmpty()) {
            // Ask and not Do: a refusal is tried again in the next round, while Do would fail on
            // the very message that is to be answered.
            const QJsonObject answer = Ask({{"op", "answer"}});
            if (answer["ok"].toBool()) {
                // The 30 seconds count from the last answered message, so a long row of messages
                // does not use them up.
                clock.restart();
                answered << answer["text"].toString();
                std::fprintf(stderr, "%6.1f s %s: answered \"%s\"\n", sinceStart(), qUtf8Printable(program_),
                             qUtf8Printable(answered.last()));
                seen = seen || answered.last().contains(fragment);
            }
        } else if (seen) {
            return;
        }
        if (clock.elapsed() > 30000)
            fail(QStringLiteral("waited in vain for the message ") + fragment + QStringLiteral(" after: ") +
                 answered.join(QStringLiteral(" | ")));
        QThread::msleep(150);
    }
}

// For a program that ends without Quit, for instance after its last message is answered.
void Clerk::WaitEnd() {
    if (!process_.waitForFinished(60000)) fail(QStringLiteral("the program did not end"));
}

// Has a meaning only after the program has ended, as after Quit or WaitEnd. A crash or a kill
// gives -1, and 97 comes from OutOfReach when a folder could not be covered.
int Clerk::ExitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }

QString Clerk::Said() const {
    QFile f(output_);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void Clerk::noMessage(const QString& what) {
    const QJsonArray shown = State()["messages"].toArray();
    if (!shown.isEmpty()) fail(what + QStringLiteral(": the program said ") + shown.first().toString());
}

// Does not return: it records the failure with the program's state and the last 4000 characters of
// its output, then throws Stop. The loops in Ask, Do and WaitUntil count on that, as they have no
// way out of their own after it.
void Clerk::fail(const QString& what) {
    QString seen;
    if (link_.state() == QLocalSocket::ConnectedState) {
        // Written directly and not through Ask, which would call fail again when the program no
        // longer answers.
        link_.write("{\"op\":\"state\"}\n");
        if (link_.waitForReadyRead(3000)) seen = QString::fromUtf8(link_.readLine());
    }
    ADD_FAILURE() << program_.toStdString() << " at " << sinceStart() << " s: " << what.toStdString()
                  << "\n  in front of the user: " << seen.toStdString()
                  << "\n  the program said: " << Said().right(4000).toStdString();
    throw Stop{};
}

InstalledDay::InstalledDay(Site site) : site_(std::move(site)) {}

void InstalledDay::SetUp() {
    ASSERT_TRUE(root.isValid());
    if (Pg()) {
        if (qEnvironmentVariableIsEmpty("ZEP_PG_CONNINFO")) {
            // Without a server the case is skipped, unless ZEP_REQUIRE_PG is 1. `database` is
            // still empty at this point, so TearDown drops nothing.
            if (qgetenv("ZEP_REQUIRE_PG") == "1") FAIL() << "ZEP_PG_CONNINFO is not set";
            GTEST_SKIP() << "no PostgreSQL server (ZEP_PG_CONNINFO)";
        }
        // The process number goes into the names of the database and the roles, so that test
        // programs running at the same time share one server without touching each other's.
        const QString id = QString::number(getpid());
        database = site_.database + id;
        superuser = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
        // "host=db port=5432 user=a dbname=b" becomes "host=db port=5432". It works on a copy, as
        // remove changes the string in place and `superuser` must stay whole.
        server = QString(superuser).remove(QRegularExpression(QStringLiteral("(dbname|user|password)=\\S*"))).simplified();
        maker = QStringLiteral("zep_admin_") + id;
        for (const QString& clerk : {QStringLiteral("ana"), QStringLiteral("luis")})
            accounts.insert(clerk, clerk + u'_' + id);
        // Clears what an earlier run with the same process number may have left, as CREATE ROLE
        // fails on an existing name. The names above must be set before, since dropAll works from
        // them.
        dropAll();
        ASSERT_EQ(ServerStatement(QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB").arg(maker) + zeptest::AccountPasswordClause()),
                  QString());
        for (const QString& role : accounts)
            ASSERT_EQ(ServerStatement(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role) + zeptest::AccountPasswordClause()),
                      QString());
    } else {
        // The embedded database has no server accounts, but the keys are still needed for the
        // clerks' homes.
        accounts = {{"ana", ""}, {"luis", ""}};
    }
    // The installation must lie outside the folders that OutOfReach covers, or the programs could
    // not be found when they are started.
    prefix = root.filePath("usr");
    // stripped, as the package's programs are
    const Outcome install =
        RunProgram(QStringLiteral("cmake"), {"--install", zeptest::BuildFile({}), "--prefix", prefix, "--strip"}, {}, 120000);
    ASSERT_EQ(install.exitCode, 0) << install.out.toStdString();
    // the hands, beside the installation (never part of it)
    ASSERT_TRUE(QDir().mkpath(root.filePath("hands/generic")));
    ASSERT_TRUE(QFile::copy(zeptest::BuildFile("tests/install/plugins/generic/libzephands.so"),
                            root.filePath("hands/generic/libzephands.so")));
    // Out of reach means out of reach.
    const Outcome probe = RunOutOfReach(QStringLiteral("test"), {"-e", zeptest::BuildFile("CMakeCache.txt")});
    // `test -e` gives 1 for a file that is not there; 0 would mean that it is still seen, and 97
    // that a mount failed.
    ASSERT_EQ(probe.exitCode, 1) << "the build folder is seen (unshare must be allowed): " << probe.out.toStdString();

    data = root.filePath("srv/data");
    system = root.filePath("etc/zep");
    MakeDatabase();
    // An assertion inside MakeDatabase ends only that function, so SetUp has to stop here itself.
    if (HasFatalFailure()) return;
    QFile simAccounts(zeptest::SourceFile("services/zepsim.example.json"));
    ASSERT_TRUE(simAccounts.open(QIODevice::ReadOnly));
    // the directory knows the case's own names of the program users as it
    // knows the site's
    QJsonObject accountsJson = QJsonDocument::fromJson(simAccounts.readAll()).object();
    QJsonObject services = accountsJson["services"].toObject(), login = services["login"].toObject();
    // A copy: the loops read the users from `login` and append to `known`, so added entries are
    // not visited in turn.
    QJsonArray known = login["users"].toArray();
    for (const QString& user : site_.users)
        for (const QJsonValue& v : login["users"].toArray())
            if (v.toObject()["account"].toString() == user.toLower()) {
                QJsonObject own = v.toObject();
                // With process number 4711 a user "MARIA" whose entry is "maria" gets a second
                // entry "maria_4711", equal in all else. A user without an entry gets none.
                own["account"] = User(user).toLower();
                known.append(own);
            }
    // JSON values are copies, so the change has to be put back level by level, from the users up
    // to the whole document.
    login["users"] = known;
    services["login"] = login;
    accountsJson["services"] = services;
    // Must run before writeSettings, which writes the simulator's port into the files.
    sim = std::make_unique<zeptest::Simulator>(QString::fromUtf8(QJsonDocument(accountsJson).toJson()));
    ASSERT_TRUE(sim->Ok()) << sim->Error().toStdString();
    writeSettings();
    if (HasFatalFailure()) return;
    StartXServer(xserver, QStringLiteral("1280x1024x24"), display);
}

// Also runs when SetUp failed halfway, so each part is ended only if it was begun.
void InstalledDay::TearDown() {
    if (xserver.state() != QProcess::NotRunning) {
        xserver.terminate();
        if (!xserver.waitForFinished(10000)) xserver.kill();
    }
    if (Pg() && !database.isEmpty()) dropAll();
}

void InstalledDay::dropAll() {
    // The database goes first, as a role that still owns one cannot be dropped; FORCE ends
    // connections that are still open. The results are ignored, so this works on a half-made set
    // too.
    ServerStatement(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    // Quoted, because the server folds unquoted names to lower case and User keeps the case it is
    // given.
    for (const QString& user : site_.users) ServerStatement(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(User(user)));
    for (const QString& role : QStringList{maker} + accounts.values())
        if (!role.isEmpty()) {
            // A role that still owns objects or holds privileges cannot be dropped, so these go
            // before it.
            ServerStatement(QStringLiteral("DROP OWNED BY %1").arg(role));
            ServerStatement(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        }
}

QString InstalledDay::Service() const { return Pg() ? database : site_.embeddedService; }

QString InstalledDay::User(const QString& known) const { return known + u'_' + QString::number(getpid()); }

QString InstalledDay::Installed(const QString& relative) const { return QDir(prefix).filePath(relative); }

QString InstalledDay::Home(const QString& clerk) const { return root.filePath("home/" + clerk); }

QString InstalledDay::On(const QString& account) const {
    return zeptest::AccountLogin(server + QStringLiteral(" dbname=") + database, account);
}

Outcome InstalledDay::Zepdb(const QStringList& args) const { return RunOutOfReach(Installed("bin/zepdb"), args); }

// The organisation's settings in the root's /etc/zep as docs/settings.md
// arranges them for several clerks: the installed example of the INI file
// with this site's values (readable by all, no account, no password; on the
// server the connection without account, database or password, else the
// embedded database), the sites of the login, the services' locations and
// the machine's site key; and each clerk's home with, on the server, the
// clerk's own files naming the clerk's server account.
void InstalledDay::writeSettings() {
    const QString srv = root.filePath("srv");
    ASSERT_TRUE(QDir().mkpath(system));
    for (const char* d : {"bitmaps", "help", "files", "reports"})
        ASSERT_TRUE(QDir().mkpath(QDir(srv).filePath(QString::fromLatin1(d))));
    QFile example(Installed("share/doc/zep/examples/zep.ini.example"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly)) << "the installed example of the INI file";
    QString ini = QString::fromUtf8(example.readAll());
    // Replaces the whole line of a key. A key that the installed example lacks is a failure, so
    // the example and this test cannot drift apart unnoticed. The assertion leaves only the
    // lambda; SetUp stops after writeSettings.
    const auto set = [&ini](const QString& key, const QString& value) {
        const QRegularExpression line(QStringLiteral("(?m)^%1=.*$").arg(key));
        ASSERT_TRUE(ini.contains(line)) << key.toStdString() << " in the example";
        ini.replace(line, key + u'=' + value);
    };
    ini.replace(QStringLiteral("/srv/zep/"), srv + u'/');
    if (Pg()) {
        set("ConnInfo", server);
    } else {
        set("Engine", "sqlite");
        set("ConnInfo", QString());
        // Relies on the line before having emptied ConnInfo: only then does the pattern match, and
        // the line turns into the path of the embedded database.
        ini.replace(QRegularExpression(QStringLiteral("(?m)^ConnInfo=$")), "Path=" + data);
    }
    set("CAFile", QString());   // the server is on this machine
    set("Service", Service());
    set("AllowedHosts", "localhost,127.0.0.1");
    for (const char* host : {"cfdi_print", "cfdi_print_qa", "zavod_print", "zavod_print_qa"})
        set(QString::fromLatin1(host), QStringLiteral("127.0.0.1:%1").arg(sim->Port()));
    // The clerks share this file, so the example must not bring an account or a password into it.
    EXPECT_FALSE(ini.contains(QRegularExpression(QStringLiteral("(?im)^(User|Password)="))));
    const QMap<QString, QString> own{{"UTERVAL", ""},
                                     {"UMOSKARIN", ""},
                                     {"UPELDORIX", "\n[UPELDORIX]\nServiceTest=" + Service() + "\n"},
                                     {"UKRAVEN", "\n[UKRAVEN]\nServiceDevelopment=" + Service() + "\n"}};
    for (auto it = own.begin(); it != own.end(); ++it) {
        const QString file = QDir(system).filePath(it.key() + ".INI");
        ASSERT_TRUE(WritePrivate(file, (ini + it.value()).toUtf8()));
        // WritePrivate leaves the file to its owner alone; these settings are for everyone to
        // read.
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
    }
    ASSERT_TRUE(WritePrivate(QDir(system).filePath("PREFERENCIAS.XML"),
                             QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PREFERENCIAS><SITIOS>"
                                            "<Sitio1_svc>%1</Sitio1_svc><Sitio1_srv>%2</Sitio1_srv>"
                                            "<Sitio1_dsc>%3</Sitio1_dsc></SITIOS></PREFERENCIAS>\n")
                                 .arg(Service(), Pg() ? "127.0.0.1" : "LOCAL", site_.description)
                                 .toUtf8()));
    // The services' locations as an administrator writes them: the installed
    // example with the hosts of the organisation's servers, here the
    // simulator on this machine (plain HTTP, which the login takes from this
    // machine only).
    QFile locationExample(Installed("share/doc/zep/examples/location.xml.example"));
    ASSERT_TRUE(locationExample.open(QIODevice::ReadOnly)) << "the installed example of location.xml";
    QString locations = QString::fromUtf8(locationExample.readAll());
    locations.replace(QRegularExpression("<host>[^<]*</host>"), "<host>127.0.0.1</host>")
        .replace(QRegularExpression("<port>[^<]*</port>"), QStringLiteral("<port>%1</port>").arg(sim->Port()))
        .replace(QRegularExpression("<secure>[^<]*</secure>"), "<secure>0</secure>");
    ASSERT_TRUE(WritePrivate(QDir(system).filePath("location.xml"), locations.toUtf8()));
    // the machine's site key, shared by the clerks through its group
    const QString key = QDir(system).filePath("site.key");
    ASSERT_TRUE(WritePrivate(key, "8C1F40A2D97E53B6E0A4C2917F3D5B68\n"));
    // Readable by the group but not by others, unlike the INI files above.
    ASSERT_TRUE(QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
        const QString config = Home(it.key()) + "/.config/ZEP";
        ASSERT_TRUE(QDir().mkpath(config));
        // The embedded database needs no account, so the clerk's folder stays empty.
        if (!Pg()) continue;
        // each clerk's server account and its password, in the clerk's own
        // file, readable by the clerk alone
        for (const QString& program : own.keys())
            ASSERT_TRUE(WritePrivate(config + "/" + program + ".INI",
                                     ("[Datastore_Default]\nUser=" + it.value() + "\nPassword=" +
                                      QString::fromLatin1(zeptest::kAccountPassword) + "\n")
                                         .toUtf8()));
    }
}

// Starts an installed program as the clerk `who` and returns it once it takes requests. SetUp must
// have finished, as the display, the settings and the installation are used here.
std::unique_ptr<Clerk> InstalledDay::Start(const QString& program, const QString& who) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Variables of the tester's own session would lead the program to other settings, keys or
    // accounts. Some are set again below with the case's values; the rest stay unset, the server's
    // connection string among them.
    for (const char* name : {"QT_QPA_PLATFORM", "ZEP_SITE_KEY", "ZEP_DOCUMENT_KEY_FILE", "XDG_CONFIG_HOME", "QT_PLUGIN_PATH",
                             "ZEP_PG_CONNINFO", "XDG_DATA_HOME", "PGUSER", "PGPASSWORD", "ZEP_SITE_KEY_FILE"})
        env.remove(name);
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    // No session bus is asked for: without an address the bus library forks
    // a launcher of its own from the program's D-Bus thread, and such a child
    // can hang before it runs anything, leaving the program waiting for it.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + root.filePath("no-session-bus"));
    env.insert("HOME", Home(who));
    env.insert("XDG_CONFIG_HOME", Home(who) + "/.config");
    env.insert("ZEP_SYSTEM_CONFIG_DIR", system);
    const QString socket = root.filePath(program + ".hands");
    // Qt looks for generic plugins in the subfolder "generic" of this path, which is why SetUp
    // copies the library there. The text after the colon in the next variable is handed to the
    // plugin, here the path of the socket that Connect tries.
    env.insert("QT_PLUGIN_PATH", root.filePath("hands"));
    env.insert("QT_QPA_GENERIC_PLUGINS", "zephands:" + socket);
    auto clerk = std::make_unique<Clerk>(program, Installed("bin/" + program), env, socket,
                                         root.filePath(program + "-" + who + ".out"));
    // When this throws, the unique_ptr destroys the Clerk and with it ends the program.
    clerk->Connect();
    return clerk;
}

} // namespace installtest
