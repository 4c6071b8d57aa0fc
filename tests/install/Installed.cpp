#include "Installed.h"

#include "tests/support/BuildPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace installtest {

namespace {

// Seconds since the test program began, for the steps' trace.
double sinceStart() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed() / 1000.0;
}

// The folders of the build that an installed program must not reach: the
// build folder and the source folder, the outer one alone when one holds the
// other.
QStringList buildFolders() {
    const QString build = QDir(zeptest::BuildFile({})).canonicalPath();
    const QString source = QDir(zeptest::SourceFile({})).canonicalPath();
    if (build.startsWith(source + u'/')) return {source};
    if (source.startsWith(build + u'/')) return {build};
    return {source, build};
}

} // namespace

QStringList OutOfReach(const QString& program, const QStringList& args) {
    QStringList command{QStringLiteral("unshare")};
    if (geteuid() != 0) command << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    command << QStringLiteral("--mount") << QStringLiteral("--propagation") << QStringLiteral("private")
            << QStringLiteral("sh") << QStringLiteral("-c");
    QString script;
    const QStringList hidden = buildFolders();
    for (int i = 0; i < hidden.size(); ++i) script += QStringLiteral("mount -t tmpfs zep-hidden \"$%1\" || exit 97; ").arg(i + 1);
    script += QStringLiteral("shift %1; exec \"$@\"").arg(hidden.size());
    command << script << QStringLiteral("sh") << hidden << program << args;
    return command;
}

Run RunOutOfReach(const QString& program, const QStringList& args, int timeoutMs) {
    const QStringList command = OutOfReach(program, args);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, program + QStringLiteral(" did not end in time: ") + QString::fromUtf8(p.readAll())};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

bool WritePrivate(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.write(bytes) == bytes.size();
}

void WriteSettings(const QString& prefix, const QString& system, const QString& srv, bool pg, const QString& server,
                   const QString& data, const QString& service, int servicesPort, const QString& homes,
                   const QMap<QString, QString>& accounts) {
    ASSERT_TRUE(QDir().mkpath(system));
    for (const char* d : {"bitmaps", "help", "files", "reports"})
        ASSERT_TRUE(QDir().mkpath(QDir(srv).filePath(QString::fromLatin1(d))));
    QFile example(QDir(prefix).filePath("share/doc/zep/examples/zep.ini.example"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly)) << "the installed example of the INI file";
    QString ini = QString::fromUtf8(example.readAll());
    const auto set = [&ini](const QString& key, const QString& value) {
        const QRegularExpression line(QStringLiteral("(?m)^%1=.*$").arg(key));
        ASSERT_TRUE(ini.contains(line)) << key.toStdString() << " in the example";
        ini.replace(line, key + u'=' + value);
    };
    ini.replace(QStringLiteral("/srv/zep/"), srv + u'/');
    if (pg) {
        set("ConnInfo", server);
    } else {
        set("Engine", "sqlite");
        set("ConnInfo", QString());
        ini.replace(QRegularExpression(QStringLiteral("(?m)^ConnInfo=$")), "Path=" + data);
    }
    set("CAFile", QString());   // the server is on this machine
    set("Service", service);
    set("AllowedHosts", "localhost,127.0.0.1");
    for (const char* host : {"cfdi_print", "cfdi_print_qa", "zavod_print", "zavod_print_qa"})
        set(QString::fromLatin1(host), QStringLiteral("127.0.0.1:%1").arg(servicesPort));
    EXPECT_FALSE(ini.contains(QRegularExpression(QStringLiteral("(?im)^(User|Password)="))));
    const QMap<QString, QString> own{{"UTERVAL", ""},
                                     {"UMOSKARIN", ""},
                                     {"UPELDORIX", "\n[UPELDORIX]\nServiceTest=" + service + "\n"},
                                     {"UKRAVEN", "\n[UKRAVEN]\nServiceDevelopment=" + service + "\n"}};
    for (auto it = own.begin(); it != own.end(); ++it) {
        const QString file = QDir(system).filePath(it.key() + ".INI");
        ASSERT_TRUE(WritePrivate(file, (ini + it.value()).toUtf8()));
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
    }
    ASSERT_TRUE(WritePrivate(QDir(system).filePath("PREFERENCIAS.XML"),
                             QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PREFERENCIAS><SITIOS>"
                                            "<Sitio1_svc>%1</Sitio1_svc><Sitio1_srv>%2</Sitio1_srv>"
                                            "<Sitio1_dsc>Servidor central</Sitio1_dsc></SITIOS></PREFERENCIAS>\n")
                                 .arg(service, pg ? "127.0.0.1" : "LOCAL")
                                 .toUtf8()));
    QFile locationExample(QDir(prefix).filePath("share/doc/zep/examples/location.xml.example"));
    ASSERT_TRUE(locationExample.open(QIODevice::ReadOnly)) << "the installed example of location.xml";
    QString locations = QString::fromUtf8(locationExample.readAll());
    locations.replace(QRegularExpression("<host>[^<]*</host>"), "<host>127.0.0.1</host>")
        .replace(QRegularExpression("<port>[^<]*</port>"), QStringLiteral("<port>%1</port>").arg(servicesPort))
        .replace(QRegularExpression("<secure>[^<]*</secure>"), "<secure>0</secure>");
    ASSERT_TRUE(WritePrivate(QDir(system).filePath("location.xml"), locations.toUtf8()));
    const QString key = QDir(system).filePath("site.key");
    ASSERT_TRUE(WritePrivate(key, "8C1F40A2D97E53B6E0A4C2917F3D5B68\n"));
    ASSERT_TRUE(QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
        const QString config = QDir(homes).filePath(it.key() + "/.config/ZEP");
        ASSERT_TRUE(QDir().mkpath(config));
        if (!pg) continue;
        // the server trusts this machine's accounts: no password to keep
        for (const QString& program : own.keys())
            ASSERT_TRUE(WritePrivate(config + "/" + program + ".INI", ("[Datastore_Default]\nUser=" + it.value() + "\n").toUtf8()));
    }
}

Clerk::Clerk(const QString& program, const QString& executable, const QProcessEnvironment& env, const QString& socket,
             const QString& output)
    : program_(program), socket_(socket), output_(output) {
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(output_);
    const QStringList command = OutOfReach(executable, {});
    process_.start(command.first(), command.mid(1));
}

Clerk::~Clerk() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

void Clerk::Connect() {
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

QJsonObject Clerk::Ask(const QJsonObject& request) {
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

QJsonObject Clerk::Do(const QJsonObject& request, const QString& what) {
    std::fprintf(stderr, "%6.1f s %s: %s\n", sinceStart(), qUtf8Printable(program_), qUtf8Printable(what));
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

void Clerk::WaitUntil(const std::function<bool(const QJsonObject&)>& condition, const QString& what, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const QJsonObject state = State();
        if (condition(state)) return;
        if (!state["messages"].toArray().isEmpty() || clock.elapsed() > limitMs) fail(QStringLiteral("waited in vain for ") + what);
        QThread::msleep(100);
    }
}

void Clerk::WaitScreen(const QString& name) {
    WaitUntil([name](const QJsonObject& s) { return s["screen"].toString() == name && s["shown"].toBool() && s["open"].toBool(); },
              QStringLiteral("the screen ") + name);
}

void Clerk::Menu(const QStringList& path) {
    for (int i = 0; i < path.size(); ++i)
        Do({{"op", "menu"}, {"path", QJsonArray::fromStringList(path.mid(0, i))}, {"item", path[i]}},
           QStringLiteral("menu ") + path.mid(0, i + 1).join(QStringLiteral(" > ")));
}

void Clerk::Click(const QString& button) { Do({{"op", "click"}, {"button", button}}, QStringLiteral("button ") + button); }
void Clerk::Type(const QString& text) { Do({{"op", "type"}, {"text", text}}, QStringLiteral("typing ") + text); }
void Clerk::Press(int key, bool ctrl) { Do({{"op", "key"}, {"key", key}, {"ctrl", ctrl}}, QStringLiteral("key %1").arg(key)); }

void Clerk::Choose(const QString& combo, const QString& entry) {
    Do({{"op", "list"}, {"combo", combo}}, QStringLiteral("opening the list ") + combo);
    Do({{"op", "pick"}, {"combo", combo}, {"entry", entry}}, QStringLiteral("choosing ") + entry);
}

void Clerk::TypeInto(const QString& field, const QString& text) {
    WaitUntil([field](const QJsonObject& s) { return s["focus"].toString() == field; }, field + " focused");
    Type(text);
}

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

void Clerk::Login(const QString& account, const QString& password) {
    Enter(account, password);
    WaitScreen(QStringLiteral("WSELAREATRABAJO"));
    Click(QStringLiteral("Seleccionar"));
    WaitScreen(program_);
}

bool Clerk::CloseBox(const QString& screen) {
    std::fprintf(stderr, "%6.1f s %s: the close box of %s\n", sinceStart(), qUtf8Printable(program_),
                 qUtf8Printable(screen));
    return Ask({{"op", "close"}, {"screen", screen}})["ok"].toBool();
}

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

void Clerk::AnswerUntil(const QString& fragment) {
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

void Clerk::WaitEnd() {
    if (!process_.waitForFinished(60000)) fail(QStringLiteral("the program did not end"));
}

int Clerk::ExitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }

QString Clerk::Said() const {
    QFile f(output_);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void Clerk::noMessage(const QString& what) {
    const QJsonArray shown = State()["messages"].toArray();
    if (!shown.isEmpty()) fail(what + QStringLiteral(": the program said ") + shown.first().toString());
}

void Clerk::fail(const QString& what) {
    QString seen;
    if (link_.state() == QLocalSocket::ConnectedState) {
        link_.write("{\"op\":\"state\"}\n");
        if (link_.waitForReadyRead(3000)) seen = QString::fromUtf8(link_.readLine());
    }
    ADD_FAILURE() << program_.toStdString() << " at " << sinceStart() << " s: " << what.toStdString()
                  << "\n  in front of the user: " << seen.toStdString()
                  << "\n  the program said: " << Said().right(4000).toStdString();
    throw Stop{};
}

} // namespace installtest
