// The services simulator refuses to start with a configuration or a port it
// cannot run with, and its control endpoint obeys only the token of its
// configuration.

#include "tests/support/Simulator.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include "support/BuildPaths.h"

namespace {

// Runs the simulator program as a child process and checks what it refuses. One helper launches it
// with a configuration text and a port argument and reports whether it was still running after
// three seconds, its exit code and its printed text. Another sends one HTTP request to a running
// instance and returns the status code. The fixture supplies the Qt application that these network
// requests need. The tests cover refusals at start, the control token, and control requests with
// unknown names.
struct Outcome {
    bool started = false;   // still running after its start: it accepted the configuration
    int exitCode = 0;
    QString output;
};

// Starts zepsim with the configuration text (none when null) and the port
// argument; a refusal ends the program at once.
Outcome runZepsim(const char* config, const QString& port) {
    // The directory is declared before the process, so it is destroyed after it and the
    // configuration file exists for the whole run.
    QTemporaryDir dir;
    QStringList args;
    if (config) {
        QFile f(dir.filePath(QStringLiteral("zepsim.json")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(config);
        // Closing flushes the text to disk before the child process opens the file.
        f.close();
        args << QStringLiteral("--config") << f.fileName();
    } else {
        args << QStringLiteral("--config") << dir.filePath(QStringLiteral("missing.json"));
    }
    args << QStringLiteral("--port") << port;
    QProcess p;
    // Merged channels let readAll return standard output and standard error together, so a refusal
    // message is found whichever of the two it was written to.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(zeptest::BuildFile(QStringLiteral("services/zepsim")), args);
    Outcome r;
    // Running out the three seconds is the sign of a start. An accepted configuration therefore
    // costs the full wait, while a refusal returns as soon as the program ends.
    if (!p.waitForFinished(3000)) {
        r.started = true;
        r.output = QString::fromUtf8(p.readAll());
        // A started simulator does not end by itself here; it is killed and waited for, and
        // exitCode keeps its initial 0.
        p.kill();
        p.waitForFinished(3000);
        return r;
    }
    r.exitCode = p.exitCode();
    r.output = QString::fromUtf8(p.readAll());
    return r;
}

// Sends the request and blocks in a local event loop until the reply finishes. The result is the
// HTTP status, or 0 when no HTTP answer came, because the missing attribute converts to 0. A null
// token sends no token header, whereas an empty but non-null one would send the header with an
// empty value.
int status(int port, const QByteArray& token, const QByteArray& method, const QString& path, const QByteArray& body) {
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!token.isNull())
        req.setRawHeader("X-Zepsim-Token", token);
    QNetworkReply* reply = nam.sendCustomRequest(req, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The abort also emits finished, so the loop ends after five seconds at the latest. With the
    // reply as the timer's context, deleting the reply cancels the pending call.
    QTimer::singleShot(5000, reply, &QNetworkReply::abort);
    loop.exec();
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return code;
}

class SimulatorConfigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            // QCoreApplication keeps references to argc and argv for its whole life, so they are
            // static and outlive this function.
            static int argc = 1;
            static char name[] = "test_services";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }
};

TEST_F(SimulatorConfigTest, RefusesToStartWithWhatItCannotRun) {
    // The listening socket has to stay open through the loop below: it is what makes the "port in
    // use" case fail. Port 0 lets the system choose a free one.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    const QString busyPort = QString::number(taken.serverPort());
    struct Case {
        const char* what;
        const char* config;
        QString port;
        const char* message;
    } cases[] = {
        {"unknown behaviour", R"({"services": {"cfdi_main": {"behaviour": "refuze"}}})", "0",
         "unknown behaviour \"refuze\""},
        {"behaviour of another service", R"({"services": {"cfdi_polizas": {"behaviour": "empty-uuid"}}})", "0",
         "unknown behaviour \"empty-uuid\""},
        {"unknown service", R"({"services": {"cfdi_mian": {}}})", "0", "unknown service \"cfdi_mian\""},
        {"settings that are no object", R"({"services": {"cfdi_main": ["refuse"]}})", "0", "not an object"},
        {"unknown setting", R"({"service": {}})", "0", "unknown setting \"service\""},
        {"empty token", R"({"control_token": ""})", "0", "control_token"},
        {"no JSON", "{\"services\": ", "0", "is not a JSON object"},
        {"no configuration file", nullptr, "0", "cannot open"},
        {"port that is no number", R"({})", "ochenta", "invalid port ochenta"},
        {"port out of range", R"({})", "70000", "invalid port 70000"},
        {"port in use", R"({})", busyPort, "cannot listen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null config makes the helper pass the path of a file that was not written, which is
        // the "cannot open" case.
        const Outcome r = runZepsim(c.config, c.port);
        EXPECT_FALSE(r.started) << qPrintable(r.output);
        EXPECT_NE(r.exitCode, 0);
        // The exit code alone would accept a refusal for some other reason; the message ties it to
        // the setting under test.
        EXPECT_TRUE(r.output.contains(QString::fromUtf8(c.message))) << qPrintable(r.output);
    }
    // A configuration it can run: it starts.
    const Outcome good = runZepsim(R"({"control_token": "t", "services": {"cfdi_main": {"behaviour": "refuse"}}})", "0");
    EXPECT_TRUE(good.started) << qPrintable(good.output);
}

TEST_F(SimulatorConfigTest, ControlEndpointObeysOnlyItsToken) {
    zeptest::Simulator sim;   // writes a token of its own into the configuration
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    const QByteArray change = R"({"service": "cfdi_main", "behaviour": "refuse"})";
    // The null array stands for a request without the header, the other for a wrong token. Both
    // must give 403, for changing a behaviour and for reading records alike.
    for (const QByteArray& token : {QByteArray(), QByteArray("a guess")}) {
        EXPECT_EQ(status(sim.Port(), token, "POST", QStringLiteral("/zepsim/control"), change), 403);
        EXPECT_EQ(status(sim.Port(), token, "GET", QStringLiteral("/zepsim/records?service=cfdi_main"), {}), 403);
    }
    // The test support's own requests carry the token.
    sim.Refuse(QStringLiteral("con token"));
    // The refused requests and the accepted control request must not appear among the service's
    // calls.
    EXPECT_TRUE(sim.Calls(zeptest::Simulator::Main).isEmpty());
}

TEST_F(SimulatorConfigTest, UnknownBehaviourByControlIsRefusedAndChangesNothing) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("zepsim.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The configuration is written by hand here so that the test knows the token to send.
    f.write(R"({"control_token": "secreto-de-prueba"})");
    f.close();
    QProcess p;
    p.start(zeptest::BuildFile(QStringLiteral("services/zepsim")), {QStringLiteral("--config"), f.fileName(), QStringLiteral("--port"),
                                          QStringLiteral("0")});
    ASSERT_TRUE(p.waitForReadyRead(5000));
    // The port is read from the program's first output: 13 characters are skipped and the rest is
    // the number. Other text converts to 0, which the next check stops.
    const int port = QString::fromUtf8(p.readAllStandardOutput()).trimmed().mid(13).toInt();
    ASSERT_GT(port, 0);
    EXPECT_EQ(status(port, "secreto-de-prueba", "POST", QStringLiteral("/zepsim/control"),
                     R"({"service": "cfdi_main", "behaviour": "refuze"})"),
              400);
    EXPECT_EQ(status(port, "secreto-de-prueba", "POST", QStringLiteral("/zepsim/control"),
                     R"({"service": "nadie", "behaviour": "answer"})"),
              400);
    // The same token and service with a known behaviour give 200, so the two 400 answers came from
    // the names sent and not from the token.
    EXPECT_EQ(status(port, "secreto-de-prueba", "POST", QStringLiteral("/zepsim/control"),
                     R"({"service": "cfdi_main", "behaviour": "refuse"})"),
              200);
    p.kill();
    p.waitForFinished(3000);
}

} // namespace
