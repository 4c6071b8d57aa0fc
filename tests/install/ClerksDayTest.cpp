// A clerk's day on the installed package: the programs, the database tool and
// the data folder installed into a root of the test's own, the build and
// source folders out of reach of every installed program (each runs in a
// mount namespace of its own in which both folders are empty), a database
// made by the installed zepdb as the README says (an embedded one, or on the
// PostgreSQL server of ZEP_PG_CONNINFO a database that does not exist yet,
// which zepdb makes), the organisation's settings in the root's /etc/zep
// (ZEP_SYSTEM_CONFIG_DIR) as docs/settings.md arranges them for several
// clerks: the installed example of the INI file with this site's values and
// no account or password, each clerk's own ~/.config/ZEP/<PROGRAM>.INI with
// the clerk's server account (chmod 600) — on PostgreSQL an account of the
// clerk's own, not the one that made the database, given its rights by the
// installed `zepdb grant` in the README's order: the grant, `zepdb create
// --replace`, the grant again; a clerk's account that tries to give them is
// refused —, the machine's site key readable by
// its group, the services simulator at the locations of the installed example
// of location.xml, given the simulator's host. Then on an X server of the
// test's own two clerks, each with a home of their own (on PostgreSQL the
// first is refused, in words, before the administrator grants the rights):
// the first logs in to
// the installed UTERVAL, issues and stamps a demo draft (its XML in the
// example's CfdFolder) and logs in to UMOSKARIN; the second logs in to
// UPELDORIX and UKRAVEN; each opens one screen from the menu.
//
// The programs are driven as a user drives them: through the hands the test
// gives each program (Hands.cpp, a Qt plugin loaded by Qt's own plugin
// variables), which click the menu bar, the buttons and the cells and type
// into the focused widget on the program's thread.
#include "tests/support/BuildPaths.h"
#include "tests/support/Simulator.h"
#include "tests/support/TestDb.h"

#include "revenue/cfdischema/CfdiSchema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

namespace {

struct Stop {};

// Milliseconds since the test program began.
qint64 sinceStart() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.write(bytes) == bytes.size();
}

// The folders of the build that an installed program must not reach: the
// build folder and the source folder, the outer one alone when one holds the
// other.
QStringList BuildFolders() {
    const QString build = QDir(zeptest::BuildFile({})).canonicalPath();
    const QString source = QDir(zeptest::SourceFile({})).canonicalPath();
    if (build.startsWith(source + u'/')) return {source};
    if (source.startsWith(build + u'/')) return {build};
    return {source, build};
}

// The command that runs a program with the build folders out of its reach:
// a mount namespace of its own with an empty folder mounted over each
// (a user namespace too when the test does not run as root).
QStringList OutOfReach(const QString& program, const QStringList& args) {
    QStringList command{QStringLiteral("unshare")};
    if (geteuid() != 0) command << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    command << QStringLiteral("--mount") << QStringLiteral("--propagation") << QStringLiteral("private")
            << QStringLiteral("sh") << QStringLiteral("-c");
    QString script;
    const QStringList hidden = BuildFolders();
    for (int i = 0; i < hidden.size(); ++i) script += QStringLiteral("mount -t tmpfs zep-hidden \"$%1\" || exit 97; ").arg(i + 1);
    script += QStringLiteral("shift %1; exec \"$@\"").arg(hidden.size());
    command << script << QStringLiteral("sh") << hidden << program << args;
    return command;
}

// The installed program as the test sees it: started out of reach of the
// build, its hands on a socket of the test's own.
class Clerk {
public:
    // What the program writes goes to `output`, a file: the test reads it
    // when it tells a failure, and a pipe nobody reads meanwhile would stop a
    // program that writes more than the pipe holds.
    Clerk(const QString& program, const QString& executable, const QProcessEnvironment& env, const QString& socket,
          const QString& output)
        : program_(program), socket_(socket), output_(output) {
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setStandardOutputFile(output_);
        const QStringList command = OutOfReach(executable, {});
        process_.start(command.first(), command.mid(1));
    }
    ~Clerk() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    // Connects to the program's hands (the program is starting).
    void Connect() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && process_.state() != QProcess::NotRunning) {
            link_.connectToServer(socket_);
            if (link_.waitForConnected(1000)) return;
            QThread::msleep(200);
        }
        process_.waitForFinished(1000);
        fail(QStringLiteral("no hands in the program"));
    }

    QJsonObject Ask(const QJsonObject& request) {
        link_.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        link_.waitForBytesWritten(5000);
        QElapsedTimer clock;
        clock.start();
        while (!link_.canReadLine()) {
            if (clock.elapsed() > 30000 || link_.state() != QLocalSocket::ConnectedState)
                fail(QStringLiteral("the program did not answer ") +
                     QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
            link_.waitForReadyRead(200);
        }
        return QJsonDocument::fromJson(link_.readLine()).object();
    }
    QJsonObject State() { return Ask({{"op", "state"}}); }

    // Gives an input once its target is there (within 30 s); a message box
    // that comes meanwhile stops the step.
    QJsonObject Do(const QJsonObject& request, const QString& what) {
        // each step with the time since the test began, so that a wait shows where it was
        std::fprintf(stderr, "%6.1f s %s: %s\n", sinceStart() / 1000.0, qUtf8Printable(program_), qUtf8Printable(what));
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const QJsonObject answer = Ask(request);
            if (answer["ok"].toBool()) return answer;
            if (clock.elapsed() > 30000) fail(what + QStringLiteral(": ") + answer["why"].toString());
            noMessage(what);
            QThread::msleep(100);
        }
    }

    void WaitUntil(const std::function<bool(const QJsonObject&)>& condition, const QString& what,
                   int limitMs = 60000) {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const QJsonObject state = State();
            if (condition(state)) return;
            if (!state["messages"].toArray().isEmpty() || clock.elapsed() > limitMs)
                fail(QStringLiteral("waited in vain for ") + what);
            QThread::msleep(100);
        }
    }

    void WaitScreen(const QString& name) {
        // shown, and its start over (what its start opens is open by then)
        WaitUntil([name](const QJsonObject& s) {
            return s["screen"].toString() == name && s["shown"].toBool() && s["open"].toBool();
        },
                  QStringLiteral("the screen ") + name);
    }

    void Menu(const QStringList& path) {
        for (int i = 0; i < path.size(); ++i)
            Do({{"op", "menu"}, {"path", QJsonArray::fromStringList(path.mid(0, i))}, {"item", path[i]}},
               QStringLiteral("menu ") + path.mid(0, i + 1).join(QStringLiteral(" > ")));
    }
    void Click(const QString& button) { Do({{"op", "click"}, {"button", button}}, QStringLiteral("button ") + button); }
    void Type(const QString& text) { Do({{"op", "type"}, {"text", text}}, QStringLiteral("typing ") + text); }
    void Press(Qt::Key key, bool ctrl = false) {
        Do({{"op", "key"}, {"key", int(key)}, {"ctrl", ctrl}}, QStringLiteral("key %1").arg(int(key)));
    }
    void Choose(const QString& combo, const QString& entry) {
        Do({{"op", "list"}, {"combo", combo}}, QStringLiteral("opening the list ") + combo);
        Do({{"op", "pick"}, {"combo", combo}, {"entry", entry}}, QStringLiteral("choosing ") + entry);
    }
    // Types over what a box holds: a click on it, all of it selected, the text.
    void TypeOver(const QString& field, const QString& text) {
        Do({{"op", "activate"}}, QStringLiteral("the program's window"));
        Do({{"op", "widget"}, {"name", field}}, QStringLiteral("a click on ") + field);
        WaitUntil([field](const QJsonObject& s) { return s["focus"].toString() == field; }, field + " focused");
        Press(Qt::Key_A, true);
        Type(text);
    }

    // Logs in on the login screen and takes the first warehouse of the work
    // area offered; a report the start leaves on the viewer is closed.
    void Login(const QString& account, const QString& password) {
        Enter(account, password);
        WaitScreen(QStringLiteral("WSELAREATRABAJO"));
        Choose(QStringLiteral("cmbQVVAlmacen"), QString());
        Click(QStringLiteral("Seleccionar"));
        WaitScreen(program_);
        for (const QJsonValue w : State()["windows"].toArray())
            if (w.toString().contains(QStringLiteral("Viewer"))) {
                Do({{"op", "window"}, {"button", "Cerrar"}}, QStringLiteral("closing the start's report"));
                WaitScreen(program_);
            }
    }

    // The login screen as a clerk fills it: the account, the password, "Ingresar".
    void Enter(const QString& account, const QString& password) {
        WaitUntil([](const QJsonObject& s) { return s["frame"].toBool(); }, QStringLiteral("the main window"));
        Do({{"op", "activate"}}, QStringLiteral("the program's window"));
        WaitUntil([](const QJsonObject& s) { return s["frameActive"].toBool(); }, QStringLiteral("the window active"));
        WaitScreen(QStringLiteral("WLOGIN"));
        WaitUntil([](const QJsonObject& s) { return s["focus"].toString() == u"edtQVVUsuario"; },
                  QStringLiteral("the focus on the account"));
        Type(account);
        Press(Qt::Key_Tab);
        Type(password);
        Click(QStringLiteral("Ingresar"));
    }

    // The close box of the screen named, while it is the one in front; false
    // when it is not (gone, or another in front).
    bool CloseBox(const QString& screen) {
        std::fprintf(stderr, "%6.1f s %s: the close box of %s\n", sinceStart() / 1000.0, qUtf8Printable(program_),
                     qUtf8Printable(screen));
        return Ask({{"op", "close"}, {"screen", screen}})["ok"].toBool();
    }

    // Closes the screens left open, each by its own close box while it is in
    // front (a screen a press has just closed is not closed again, nor the one
    // in front after it), then "Salir" of the main object; the program ends by
    // itself.
    void Quit() {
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

    // Every message the program showed and the test answered.
    QStringList answered;
    // Answers the message boxes as they come (Yes, else OK) until one holds
    // the fragment, and none is left; fails when none comes for 30 s.
    void AnswerUntil(const QString& fragment) {
        QElapsedTimer clock;
        clock.start();
        bool seen = false;
        for (;;) {
            const QJsonObject state = State();
            if (!state["messages"].toArray().isEmpty()) {
                const QJsonObject answer = Ask({{"op", "answer"}});
                if (answer["ok"].toBool()) {
                    clock.restart();
                    answered << answer["text"].toString();
                    std::fprintf(stderr, "%6.1f s %s: answered \"%s\"\n", sinceStart() / 1000.0, qUtf8Printable(program_),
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

    // Waits for the program to end by itself.
    void WaitEnd() {
        if (!process_.waitForFinished(60000)) fail(QStringLiteral("the program did not end"));
    }
    int ExitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }
    QString Said() const {
        QFile f(output_);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    void noMessage(const QString& what) {
        const QJsonArray shown = State()["messages"].toArray();
        if (!shown.isEmpty()) fail(what + QStringLiteral(": the program said ") + shown.first().toString());
    }
    [[noreturn]] void fail(const QString& what) {
        QString seen;
        if (link_.state() == QLocalSocket::ConnectedState) {
            link_.write("{\"op\":\"state\"}\n");
            if (link_.waitForReadyRead(3000)) seen = QString::fromUtf8(link_.readLine());
        }
        ADD_FAILURE() << program_.toStdString() << " at " << sinceStart() / 1000.0 << " s: " << what.toStdString()
                      << "\n  in front of the user: "
                      << seen.toStdString() << "\n  the program said: " << Said().right(4000).toStdString();
        throw Stop{};
    }

    QString program_;
    QString socket_;
    QString output_;
    QProcess process_;
    QLocalSocket link_;
};

// Runs one statement on the server of ZEP_PG_CONNINFO; the error, or "".
QString ServerStatement(const QString& sql) {
    return zeptest::OnServer(QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO")), sql);
}

using zeptest::Engine;

class ClerksDay : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        sinceStart();
        ASSERT_TRUE(root.isValid());
        if (GetParam() == Engine::Postgres) {
            if (qEnvironmentVariableIsEmpty("ZEP_PG_CONNINFO")) {
                if (qgetenv("ZEP_REQUIRE_PG") == "1") FAIL() << "ZEP_PG_CONNINFO is not set";
                GTEST_SKIP() << "no PostgreSQL server (ZEP_PG_CONNINFO)";
            }
            // A database of its own, not there yet: the installed zepdb makes it.
            database = QStringLiteral("zep_clerks_day_%1").arg(getpid());
            ServerStatement(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
            const QString conninfo = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
            // the server as the machine's settings name it: no account, no password
            server = QString(conninfo)
                         .remove(QRegularExpression(QStringLiteral("(dbname|user|password)=\\S*")))
                         .simplified();
            // The server's administrator makes the accounts, as the README
            // says: the one that makes the database (it may make databases,
            // it is no superuser) and each clerk's own login.
            const QString id = QString::number(getpid());
            maker = QStringLiteral("zep_admin_") + id;
            administrator = server + QStringLiteral(" user=") + maker;
            for (const QString& clerk : {QStringLiteral("ana"), QStringLiteral("luis")})
                accounts.insert(clerk, clerk + u'_' + id);
            for (const QString& role : QStringList{maker} + accounts.values())
                ServerStatement(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
            ASSERT_EQ(ServerStatement(QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB").arg(maker)), QString());
            for (const QString& role : accounts)
                ASSERT_EQ(ServerStatement(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)), QString());
        }
        prefix = root.filePath("usr");
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral("cmake"), {"--install", zeptest::BuildFile({}), "--prefix", prefix, "--strip"});
        ASSERT_TRUE(install.waitForFinished(120000) && install.exitCode() == 0) << install.readAll().toStdString();
        // the hands, beside the installation (never part of it)
        ASSERT_TRUE(QDir().mkpath(root.filePath("hands/generic")));
        ASSERT_TRUE(QFile::copy(zeptest::BuildFile("tests/install/plugins/generic/libzephands.so"),
                                root.filePath("hands/generic/libzephands.so")));

        // Out of reach means out of reach.
        const QStringList look = OutOfReach(QStringLiteral("test"), {"-e", zeptest::BuildFile("CMakeCache.txt")});
        QProcess probe;
        probe.start(look.first(), look.mid(1));
        ASSERT_TRUE(probe.waitForFinished(30000));
        ASSERT_EQ(probe.exitCode(), 1) << "the build folder is seen (unshare must be allowed): "
                                       << probe.readAllStandardError().toStdString();

        // The database, made by the installed tool out of reach of the build.
        data = root.filePath("srv/data");
        const QStringList create =
            OutOfReach(Installed("bin/zepdb"), {"create", Pg() ? "--pg" : "--sqlite",
                                                Pg() ? administrator + " dbname=" + database : data, "--demo"});
        QProcess zepdb;
        zepdb.setProcessChannelMode(QProcess::MergedChannels);
        zepdb.start(create.first(), create.mid(1));
        ASSERT_TRUE(zepdb.waitForFinished(120000)) << "zepdb did not end";
        const QString said = QString::fromUtf8(zepdb.readAll());
        ASSERT_EQ(zepdb.exitCode(), 0) << "the installed zepdb (unshare must be allowed): " << said.toStdString();
        if (Pg())
            EXPECT_TRUE(said.contains(QStringLiteral("the database \"%1\" did not exist: made it on the server").arg(database)))
                << said.toStdString();
        // nothing the administrator need not act on (the server's catalogs' statistics are not the tool's)
        EXPECT_FALSE(said.contains(QStringLiteral("WARNING"))) << said.toStdString();

        QFile accounts(zeptest::SourceFile("services/zepsim.example.json"));
        ASSERT_TRUE(accounts.open(QIODevice::ReadOnly));
        sim = std::make_unique<zeptest::Simulator>(QString::fromUtf8(accounts.readAll()));
        ASSERT_TRUE(sim->Ok()) << sim->Error().toStdString();
        writeSettings();
        if (HasFatalFailure()) return;
        startXServer();
    }
    void TearDown() override {
        if (xserver.state() != QProcess::NotRunning) {
            xserver.terminate();
            if (!xserver.waitForFinished(10000)) xserver.kill();
        }
        if (!database.isEmpty()) ServerStatement(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        for (const QString& role : QStringList{maker} + accounts.values())
            if (!role.isEmpty()) ServerStatement(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    }
    bool Pg() const { return GetParam() == Engine::Postgres; }

    // The installed zepdb run out of reach of the build: its exit code and
    // all it wrote.
    struct Run {
        int exitCode = -1;
        QString out;
    };
    Run InstalledZepdb(const QStringList& args) {
        const QStringList command = OutOfReach(Installed("bin/zepdb"), args);
        QProcess zepdb;
        zepdb.setProcessChannelMode(QProcess::MergedChannels);
        zepdb.start(command.first(), command.mid(1));
        if (!zepdb.waitForFinished(120000)) {
            zepdb.kill();
            zepdb.waitForFinished();
            ADD_FAILURE() << "zepdb " << args.value(0).toStdString() << " did not end";
        }
        return {zepdb.exitStatus() == QProcess::NormalExit ? zepdb.exitCode() : -1, QString::fromUtf8(zepdb.readAll())};
    }
    // The service the login's site and the datastores name.
    QString Service() const { return Pg() ? database : QStringLiteral("DEMO"); }

    QString Installed(const QString& relative) const { return QDir(prefix).filePath(relative); }

    // The organisation's settings in the root's /etc/zep as docs/settings.md
    // arranges them: the installed example of the INI file with this site's
    // values (readable by all, no account, no password), the sites of the
    // login, the services' locations and the machine's site key; and each
    // clerk's own file with the clerk's server account.
    void writeSettings() {
        system = root.filePath("etc/zep");
        ASSERT_TRUE(QDir().mkpath(system));
        for (const char* d : {"srv/bitmaps", "srv/help", "srv/files", "srv/reports"})
            ASSERT_TRUE(QDir().mkpath(root.filePath(QString::fromLatin1(d))));
        QFile example(Installed("share/doc/zep/examples/zep.ini.example"));
        ASSERT_TRUE(example.open(QIODevice::ReadOnly)) << "the installed example of the INI file";
        QString ini = QString::fromUtf8(example.readAll());
        const auto set = [&ini](const QString& key, const QString& value) {
            const QRegularExpression line(QStringLiteral("(?m)^%1=.*$").arg(key));
            ASSERT_TRUE(ini.contains(line)) << key.toStdString() << " in the example";
            ini.replace(line, key + u'=' + value);
        };
        ini.replace(QStringLiteral("/srv/zep/"), root.filePath("srv") + u'/');
        if (Pg()) {
            set("ConnInfo", server);
        } else {
            set("Engine", "sqlite");
            set("ConnInfo", QString());
            ini.replace(QRegularExpression(QStringLiteral("(?m)^ConnInfo=$")), "Path=" + data);
        }
        set("CAFile", QString());   // the server is on this machine
        set("Service", Service());
        set("AllowedHosts", "localhost,127.0.0.1");
        for (const char* host : {"cfdi_print", "cfdi_print_qa", "zavod_print", "zavod_print_qa"})
            set(QString::fromLatin1(host), QStringLiteral("127.0.0.1:%1").arg(sim->Port()));
        EXPECT_FALSE(ini.contains(QRegularExpression(QStringLiteral("(?im)^(User|Password)="))));
        const QMap<QString, QString> own{
            {"UTERVAL", ""},
            {"UMOSKARIN", ""},
            {"UPELDORIX", "\n[UPELDORIX]\nServiceTest=" + Service() + "\n"},
            {"UKRAVEN", "\n[UKRAVEN]\nServiceDevelopment=" + Service() + "\n"}};
        for (auto it = own.begin(); it != own.end(); ++it) {
            const QString file = QDir(system).filePath(it.key() + ".INI");
            ASSERT_TRUE(WriteFile(file, (ini + it.value()).toUtf8()));
            ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        ASSERT_TRUE(WriteFile(QDir(system).filePath("PREFERENCIAS.XML"),
                              QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PREFERENCIAS><SITIOS>"
                                             "<Sitio1_svc>%1</Sitio1_svc><Sitio1_srv>%2</Sitio1_srv>"
                                             "<Sitio1_dsc>Demo local</Sitio1_dsc></SITIOS></PREFERENCIAS>\n")
                                  .arg(Service(), Pg() ? "127.0.0.1" : "LOCAL")
                                  .toUtf8()));
        // The services' locations as an administrator writes them: the
        // installed example with the hosts of the organisation's servers,
        // here the simulator on this machine (plain HTTP, which the login
        // takes from this machine only).
        QFile locationExample(Installed("share/doc/zep/examples/location.xml.example"));
        ASSERT_TRUE(locationExample.open(QIODevice::ReadOnly)) << "the installed example of location.xml";
        QString locations = QString::fromUtf8(locationExample.readAll());
        locations.replace(QRegularExpression("<host>[^<]*</host>"), "<host>127.0.0.1</host>")
            .replace(QRegularExpression("<port>[^<]*</port>"), QStringLiteral("<port>%1</port>").arg(sim->Port()))
            .replace(QRegularExpression("<secure>[^<]*</secure>"), "<secure>0</secure>");
        ASSERT_TRUE(WriteFile(QDir(system).filePath("location.xml"), locations.toUtf8()));
        // the machine's site key, shared by the clerks through its group
        const QString key = QDir(system).filePath("site.key");
        ASSERT_TRUE(WriteFile(key, "8C1F40A2D97E53B6E0A4C2917F3D5B68\n"));
        ASSERT_TRUE(QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));

        // Each clerk's home, and on the server the clerk's own account file.
        for (const char* clerk : {"ana", "luis"}) {
            const QString config = Home(QString::fromLatin1(clerk)) + "/.config/ZEP";
            ASSERT_TRUE(QDir().mkpath(config));
            if (!Pg()) continue;
            // the server trusts this machine's accounts: no password to keep
            const QString mine = "[Datastore_Default]\nUser=" + accounts.value(QString::fromLatin1(clerk)) + "\n";
            for (const QString& program : own.keys())
                ASSERT_TRUE(WriteFile(config + "/" + program + ".INI", mine.toUtf8()));   // chmod 600
        }
    }

    void startXServer() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb (scripts/setup installs it)";
        xserver.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        ASSERT_TRUE(xserver.waitForStarted(10000));
        QElapsedTimer clock;
        clock.start();
        while (display.isEmpty() && clock.elapsed() < 20000 && xserver.state() == QProcess::Running) {
            xserver.waitForReadyRead(500);
            display = QString::fromLatin1(xserver.readAllStandardOutput()).trimmed();
        }
        ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display: " << xserver.readAllStandardError().toStdString();
        display.prepend(u':');
    }

    QString Home(const QString& clerk) const { return root.filePath("home/" + clerk); }

    // The environment a clerk's session gives the program: the X server, the
    // clerk's home, the system folder of the root; and the hands.
    std::unique_ptr<Clerk> Start(const QString& program, const QString& who) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "ZEP_SITE_KEY", "ZEP_DOCUMENT_KEY_FILE", "XDG_CONFIG_HOME",
                                 "QT_PLUGIN_PATH", "ZEP_PG_CONNINFO"})
            env.remove(name);
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        // No session bus is asked for: without an address the bus library
        // forks a launcher of its own from the program's D-Bus thread, and
        // such a child can hang before it runs anything, leaving the program
        // waiting for it.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + root.filePath("no-session-bus"));
        for (const char* name : {"XDG_DATA_HOME", "PGUSER", "PGPASSWORD", "ZEP_SITE_KEY_FILE"}) env.remove(name);
        env.insert("HOME", Home(who));
        env.insert("XDG_CONFIG_HOME", Home(who) + "/.config");
        env.insert("ZEP_SYSTEM_CONFIG_DIR", system);
        const QString socket = root.filePath(program + ".hands");
        env.insert("QT_PLUGIN_PATH", root.filePath("hands"));
        env.insert("QT_QPA_GENERIC_PLUGINS", "zephands:" + socket);
        auto clerk = std::make_unique<Clerk>(program, Installed("bin/" + program), env, socket,
                                             root.filePath(program + ".out"));
        clerk->Connect();
        return clerk;
    }

    // Logs in, opens one screen from the menu, leaves.
    void OpenOneScreen(const QString& clerkName, const QString& program, const QString& account,
                       const QString& password, const QStringList& menu, const QString& screen) {
        SCOPED_TRACE(clerkName.toStdString() + " " + program.toStdString());
        try {
            auto clerk = Start(program, clerkName);
            clerk->Login(account, password);
            clerk->Menu(menu);
            clerk->WaitScreen(screen);
            clerk->Quit();
            EXPECT_EQ(clerk->ExitCode(), 0) << clerk->Said().toStdString();
        } catch (const Stop&) {
        }
    }

    QTemporaryDir root;
    QString prefix, data, system, display;
    // PostgreSQL: the database of its own; the server's connection as the
    // administrator gives it to zepdb and as the machine's settings name it;
    // the account that makes it, and each clerk's own account
    QString database, administrator, server, maker;
    QMap<QString, QString> accounts;
    std::unique_ptr<zeptest::Simulator> sim;
    QProcess xserver;
};

TEST_P(ClerksDay, UtervalIssuesAndStampsADraftAndTheOtherProgramsOpenAScreen) {
    if (Pg()) {
        // A clerk's account the server has not given the rights yet: the
        // login says so, naming the account and what the administrator
        // does, and the program ends as a refused login ends.
        try {
            auto clerk = Start("UTERVAL", "ana");
            clerk->Enter("CAPTURA", "Captura1");
            clerk->AnswerUntil("no da a la cuenta " + accounts["ana"]);
            clerk->WaitEnd();
            const QString told = clerk->answered.join(u'|');
            EXPECT_TRUE(told.contains("zepdb grant")) << told.toStdString();
            EXPECT_FALSE(told.contains("Error code")) << told.toStdString();
            EXPECT_EQ(clerk->ExitCode(), 0) << clerk->Said().toStdString();
        } catch (const Stop&) {
        }
        // README step 1 in its order: the account that made the database
        // lets a clerk's account work it; that clerk's account cannot give
        // the rights to another (refused, naming the account that can, and
        // nothing given); the database made anew with --replace; the grant
        // run again for both.
        const QString made = administrator + " dbname=" + database;
        const auto noServerLines = [](const Run& run) {
            EXPECT_FALSE(run.out.contains(QStringLiteral("WARNING"))) << run.out.toStdString();
        };
        const Run first = InstalledZepdb({"grant", "--pg", made, accounts["ana"]});
        ASSERT_EQ(first.exitCode, 0) << first.out.toStdString();
        noServerLines(first);
        const Run other = InstalledZepdb(
            {"grant", "--pg", server + " user=" + accounts["ana"] + " dbname=" + database, accounts["luis"]});
        EXPECT_EQ(other.exitCode, 1) << other.out.toStdString();
        EXPECT_TRUE(other.out.contains(QStringLiteral("run zepdb grant with the account that owns them, \"%1\"").arg(maker)))
            << other.out.toStdString();
        EXPECT_FALSE(other.out.contains(QStringLiteral("may work the database"))) << other.out.toStdString();
        noServerLines(other);
        const Run replaced = InstalledZepdb({"create", "--pg", made, "--demo", "--replace"});
        ASSERT_EQ(replaced.exitCode, 0) << replaced.out.toStdString();
        noServerLines(replaced);
        const Run again = InstalledZepdb(QStringList{"grant", "--pg", made} + accounts.values());
        ASSERT_EQ(again.exitCode, 0) << again.out.toStdString();
        noServerLines(again);
        for (const QString& account : accounts)
            EXPECT_TRUE(again.out.contains(
                QStringLiteral("zepdb: \"%1\" may work the database with the programs' rights").arg(account)))
                << again.out.toStdString();
    }
    try {
        auto clerk = Start("UTERVAL", "ana");
        clerk->Login("CAPTURA", "Captura1");
        clerk->Menu({"Procesos", "Documentos Fiscales"});
        clerk->WaitScreen("WABCFACTURAS");
        clerk->TypeOver("edtQVVAyofact1", "2025");
        clerk->Choose("cmbQVVTipofiltro", "Facturas");
        int row = -1;
        clerk->WaitUntil(
            [&](const QJsonObject&) {
                const QJsonArray rows = clerk->Do({{"op", "rows"}, {"grid", "ctrS8gs"}, {"column", 3}}, "the drafts")["rows"].toArray();
                for (int i = 0; i < rows.size() && row < 0; ++i)
                    if (rows[i].toString() == u"00009001") row = i;
                return row >= 0;
            },
            "the draft 00009001 listed");
        clerk->Do({{"op", "cell"}, {"grid", "ctrS8gs"}, {"row", row}, {"column", 3}}, "the draft's row");
        clerk->Click("Aceptar");
        clerk->Click("Emitir y Timbrar");
        clerk->AnswerUntil("CFDI Generado con Exito");
        EXPECT_TRUE(clerk->answered.join(u'|').contains("Datos Correctos?")) << clerk->answered.join(u'|').toStdString();
        clerk->WaitScreen("WABCFACTURAS");
        clerk->Click("Salir");
        // A close box meant for the screen its own "Salir" has closed reaches
        // nothing once the main object is in front: the program stays.
        clerk->WaitScreen("UTERVAL");
        EXPECT_FALSE(clerk->CloseBox("WABCFACTURAS"));
        QThread::msleep(300);
        clerk->WaitScreen("UTERVAL");
        clerk->Quit();
        EXPECT_EQ(clerk->ExitCode(), 0) << clerk->Said().toStdString();
    } catch (const Stop&) {
    }
    // The service stamped the draft; what the program sent passes the
    // installed schemas.
    const QJsonArray stamped = sim->Stamped();
    ASSERT_EQ(stamped.size(), 1) << QJsonDocument(stamped).toJson().toStdString();
    EXPECT_EQ(stamped[0].toObject()["serie"].toString(), "FC");
    EXPECT_EQ(stamped[0].toObject()["uuid"].toString().trimmed().size(), 36);
    const QJsonArray calls = sim->Calls(zeptest::Simulator::Main);
    ASSERT_FALSE(calls.isEmpty());
    revenue::cfdischema::SetSchemaFolder(Installed("share/zep/sat-schemas"));
    const revenue::cfdischema::Check check =
        revenue::cfdischema::Validate(calls.last().toObject()["Strxml"].toString().toUtf8());
    revenue::cfdischema::SetSchemaFolder({});
    EXPECT_TRUE(check.valid) << check.complaint.toStdString();

    // the stamped invoice's XML where the example's CfdFolder puts it
    EXPECT_EQ(QDir(root.filePath("srv/CFDs")).entryList({"*.xml"}, QDir::Files).size(), 1);
    EXPECT_FALSE(QDir(Home("ana") + "/.local/share/ZEP/CFDs").exists());

    OpenOneScreen("ana", "UMOSKARIN", "CAPTURA", "Captura1", {"Procesos", "5  Captura de ajustes"}, "TAJUSTE");
    OpenOneScreen("luis", "UPELDORIX", "CAPTURA", "Captura1", {"Catálogos", "Almacenes corporativo"}, "TALMACENES");
    OpenOneScreen("luis", "UKRAVEN", "TESORERO", "Tesorero1", {"Procesos", "Egresos", "Gastos Semanales"}, "WABCDIS");
}

INSTANTIATE_TEST_SUITE_P(Engines, ClerksDay, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
