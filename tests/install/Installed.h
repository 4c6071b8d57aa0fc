#pragma once
// The installed package as an administrator and the clerks meet it: its
// programs run out of reach of the build and source folders (each in a
// mount namespace of its own in which both folders are empty), the
// organisation's settings in a root's /etc/zep written from the installed
// examples as docs/settings.md arranges them, and a program driven through
// the hands the test gives it (Hands.cpp, a Qt plugin loaded by Qt's own
// plugin variables) as a user drives it. InstalledDay is the fixture of the
// tests that run the installed programs on either engine.
//
// CMake of a test program that uses it:
//   zep_test(test_x PROGRAMS SOURCES ... DEPS zep_testinstalled ...)
//   add_dependencies(test_x zephands UTERVAL UMOSKARIN UPELDORIX UKRAVEN zepdb zepsim ...)

#include "tests/support/Simulator.h"
#include "tests/support/TestDb.h"

#include <QByteArray>
#include <QJsonObject>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <Qt>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace installtest {

// Thrown by a Clerk's step that failed (the failure is reported already).
struct Stop {};

// The command that runs a program with the build folders out of its reach:
// a mount namespace of its own with an empty folder mounted over each
// (a user namespace too when the test does not run as root).
QStringList OutOfReach(const QString& program, const QStringList& args);

// A program that ran: its exit code (-1 when it did not end, or not by
// itself) and all it wrote.
struct Outcome {
    int exitCode = -1;
    QString out;
};
// A program run on this machine (with the test's environment unless one is given).
Outcome RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
                   int timeoutMs = 60000);
// A program run out of reach of the build.
Outcome RunOutOfReach(const QString& program, const QStringList& args, int timeoutMs = 120000);

// Writes a file readable by its owner alone.
bool WritePrivate(const QString& path, const QByteArray& bytes);

// Runs one statement on the server of ZEP_PG_CONNINFO; the error, or "".
QString ServerStatement(const QString& sql);

// Starts an X server of the test's own (Xvfb with one screen of `screen`,
// such as "1280x1024x24") in `server`; `display` gets its display (":N").
void StartXServer(QProcess& server, const QString& screen, QString& display);

// An installed program as the test sees it: started out of reach of the
// build, its hands on a socket of the test's own.
class Clerk {
public:
    // What the program writes goes to `output`, a file: the test reads it
    // when it tells a failure, and a pipe nobody reads meanwhile would stop a
    // program that writes more than the pipe holds.
    Clerk(const QString& program, const QString& executable, const QProcessEnvironment& env, const QString& socket,
          const QString& output);
    ~Clerk();

    // What the clerk takes of the work area the login offers: what it
    // proposes, or the first of its warehouses.
    enum class WorkArea { AsOffered, FirstWarehouse };

    // Connects to the program's hands (the program is starting).
    void Connect();
    QJsonObject Ask(const QJsonObject& request);
    QJsonObject State() { return Ask({{"op", "state"}}); }
    // Gives an input once its target is there (within 30 s); a message box
    // that comes meanwhile stops the step.
    QJsonObject Do(const QJsonObject& request, const QString& what);
    void WaitUntil(const std::function<bool(const QJsonObject&)>& condition, const QString& what, int limitMs = 60000);
    // Shown, and its start over (what its start opens is open by then).
    void WaitScreen(const QString& name);
    void Menu(const QStringList& path);
    void Click(const QString& button);
    void Type(const QString& text);
    void Press(Qt::Key key, bool ctrl = false);
    void Choose(const QString& combo, const QString& entry);
    // Waits for the focus on the field, then types.
    void TypeInto(const QString& field, const QString& text);
    // Types over what a box holds: a click on it, all of it selected, the text.
    void TypeOver(const QString& field, const QString& text);
    // The login screen as a clerk fills it: the account (over the one the
    // login may propose, of its last try), the password, "Ingresar".
    void Enter(const QString& account, const QString& password);
    // Logs in and takes the work area; a report the start leaves on the
    // viewer is closed.
    void Login(const QString& account, const QString& password, WorkArea area = WorkArea::AsOffered);
    // The close box of the screen named, while it is the one in front; false
    // when it is not (gone, or another in front).
    bool CloseBox(const QString& screen);
    // Closes the screens left open, each by its own close box while it is in
    // front (a screen a press has just closed is not closed again, nor the one
    // in front after it), then "Salir" of the main object; the program ends by
    // itself.
    void Quit();
    // Answers the message boxes as they come (Yes, else OK) until one holds
    // the fragment, and none is left; fails when none comes for 30 s.
    void AnswerUntil(const QString& fragment);
    // Waits for the program to end by itself.
    void WaitEnd();
    int ExitCode() const;
    QString Said() const;

    // Every message the program showed and the test answered.
    QStringList answered;

private:
    void noMessage(const QString& what);
    [[noreturn]] void fail(const QString& what);

    QString program_, socket_, output_;
    QProcess process_;
    QLocalSocket link_;
};

// A day on the installed package, on each engine: on PostgreSQL (the server
// of ZEP_PG_CONNINFO) the accounts the README has the server's administrator
// make, the one that makes the database (it may make databases, it is no
// superuser) and each clerk's own login, none of them nor the database there
// before; the package installed into a root of the test's own with
// `cmake --install`, the hands beside it (never part of it), the build out
// of reach of the installed programs, the database the test begins with
// (MakeDatabase), the services simulator, the organisation's settings in the
// root's /etc/zep (ZEP_SYSTEM_CONFIG_DIR) and an X server of the test's own.
// Two clerks, "ana" and "luis", each with a home of their own.
class InstalledDay : public testing::TestWithParam<zeptest::Engine> {
protected:
    struct Site {
        // the server's database, named by this and the test program's id
        QString database;
        // the service the login's site and the datastores name on the embedded engine
        QString embeddedService;
        // the login's site as its list shows it
        QString description;
        // the program users the case makes, as the directory knows them
        // ("CAPTURA"): each is made under a name of the case's own
        // (User("CAPTURA"), "CAPTURA_4242"), which the directory takes with
        // the same password, because on the server its database user is a
        // role of the whole server; dropped after the database and before
        // the accounts
        QStringList users;
    };
    explicit InstalledDay(Site site);

    void SetUp() override;
    void TearDown() override;
    // The database the test begins with, made after the installation and
    // before the settings are written; none by default.
    virtual void MakeDatabase() {}

    bool Pg() const { return GetParam() == zeptest::Engine::Postgres; }
    // The service the login's site and the datastores name.
    QString Service() const;
    QString Installed(const QString& relative) const;
    // The case's own name of a program user of the site ("CAPTURA_4242").
    QString User(const QString& known) const;
    QString Home(const QString& clerk) const;
    // The connection for zepdb on the database, with the account named.
    QString On(const QString& account) const;
    // The installed zepdb run out of reach of the build.
    Outcome Zepdb(const QStringList& args) const;
    // The environment a clerk's session gives the program: the X server, the
    // clerk's home, the system folder of the root; and the hands.
    std::unique_ptr<Clerk> Start(const QString& program, const QString& who);

    QTemporaryDir root;
    QString prefix, data, system, display;
    // PostgreSQL: the database of its own; the server as the machine's
    // settings name it (no account, database or password) and as the test
    // reaches it (its superuser); the account that makes the database
    QString database, server, superuser, maker;
    QMap<QString, QString> accounts;   // clerk: server account ("" on the embedded engine)
    std::unique_ptr<zeptest::Simulator> sim;
    QProcess xserver;

private:
    void dropAll();
    void writeSettings();

    Site site_;
};

} // namespace installtest
