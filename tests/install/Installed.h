#pragma once
// The installed package as an administrator and the clerks meet it: its
// programs run out of reach of the build and source folders (each in a
// mount namespace of its own in which both folders are empty), the
// organisation's settings in a root's /etc/zep written from the installed
// examples as docs/settings.md arranges them, and a program driven through
// the hands the test gives it (Hands.cpp, a Qt plugin loaded by Qt's own
// plugin variables) as a user drives it.

#include <QJsonObject>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace installtest {

// Thrown by a Clerk's step that failed (the failure is reported already).
struct Stop {};

// The command that runs a program with the build folders out of its reach.
QStringList OutOfReach(const QString& program, const QStringList& args);

struct Run {
    int exitCode = -1;
    QString out;
};
// A program run out of reach of the build: its exit code and all it wrote.
Run RunOutOfReach(const QString& program, const QStringList& args, int timeoutMs = 120000);

// Writes a file readable by its owner alone.
bool WritePrivate(const QString& path, const QByteArray& bytes);

// The organisation's settings in `system` (a root's /etc/zep) as
// docs/settings.md arranges them for several clerks: the installed example
// of the INI file with the site's values and no account (on the server
// `server`, the connection string without account, database or password;
// else the embedded database in `data`), the login's site of `service`, the
// services' locations of the installed example pointed at `servicesPort`
// on this machine, the machine's site key; and for each clerk of
// `accounts` (clerk's name: server account) a home under `homes` with the
// clerk's own INI files naming the account (none on the embedded engine).
void WriteSettings(const QString& prefix, const QString& system, const QString& srv, bool pg, const QString& server,
                   const QString& data, const QString& service, int servicesPort, const QString& homes,
                   const QMap<QString, QString>& accounts);

// An installed program as the test sees it: started out of reach of the
// build, its hands on a socket of the test's own; what it writes goes to a
// file, read when a step fails.
class Clerk {
public:
    Clerk(const QString& program, const QString& executable, const QProcessEnvironment& env, const QString& socket,
          const QString& output);
    ~Clerk();

    void Connect();
    QJsonObject Ask(const QJsonObject& request);
    QJsonObject State() { return Ask({{"op", "state"}}); }
    // Gives an input once its target is there (within 30 s); a message box
    // that comes meanwhile stops the step.
    QJsonObject Do(const QJsonObject& request, const QString& what);
    void WaitUntil(const std::function<bool(const QJsonObject&)>& condition, const QString& what, int limitMs = 60000);
    void WaitScreen(const QString& name);
    void Menu(const QStringList& path);
    void Click(const QString& button);
    void Type(const QString& text);
    void Press(int key, bool ctrl = false);
    void Choose(const QString& combo, const QString& entry);
    // Waits for the focus on the field, then types.
    void TypeInto(const QString& field, const QString& text);
    // The login screen as a clerk fills it: the account, the password, "Ingresar".
    void Enter(const QString& account, const QString& password);
    // Logs in and takes the work area as offered.
    void Login(const QString& account, const QString& password);
    // The close box of the screen named, while it is the one in front; false
    // when it is not (gone, or another in front).
    bool CloseBox(const QString& screen);
    // Closes the screens left open, each by its own close box while it is in
    // front, then "Salir"; the program ends.
    void Quit();
    // Answers the message boxes as they come (Yes, else OK) until one holds
    // the fragment, and none is left.
    void AnswerUntil(const QString& fragment);
    void WaitEnd();
    int ExitCode() const;
    QString Said() const;

    QStringList answered;

private:
    void noMessage(const QString& what);
    [[noreturn]] void fail(const QString& what);

    QString program_, socket_, output_;
    QProcess process_;
    QLocalSocket link_;
};

} // namespace installtest
