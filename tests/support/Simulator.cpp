/*
 * Runs zepsim as a child process for the life of a Simulator and talks to it over HTTP on
 * 127.0.0.1. The constructor writes a configuration with a fresh token, starts the process, reads
 * the port from its output and then writes the location file that sends the runtime's calls there.
 * Behaviour changes are posted to the control endpoint through Behave and control, while Calls,
 * Stamped and the lookups built on it fetch the records anew at each call. Time-out and cancel
 * settings are kept on this side and take effect by rewriting the location file.
 */
#include "tests/support/Simulator.h"

#include "tests/support/RunDay.h"

#include "runtime/net/SOAPParm_mod.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/CoreApplication.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <gtest/gtest.h>

namespace zeptest {

namespace {

QString zepsimPath() {
    const QString env = qEnvironmentVariable("ZEPSIM");
    if (!env.isEmpty())
        return env;
    return zeptest::BuildFile(QStringLiteral("services/zepsim"));
}

// One exchange with the simulator's own endpoints; the body, or an error.
bool exchange(int port, const QByteArray& token, const QByteArray& method, const QString& pathAndQuery,
              const QByteArray& body, QByteArray& answer, QString& error) {
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery)));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    req.setRawHeader("X-Zepsim-Token", token);
    QNetworkReply* reply = nam.sendCustomRequest(req, method, body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // On a time-out, abort() makes the reply emit finished, so the loop ends by the same path as a
    // normal answer and the exchange reports an error instead of waiting past five seconds.
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    timer.start(5000);
    if (!reply->isFinished())
        loop.exec();
    const bool ok = reply->error() == QNetworkReply::NoError;
    answer = reply->readAll();
    error = reply->errorString();
    delete reply;
    return ok;
}

} // namespace

Simulator::Simulator(const QString& configJson) : dir_(std::make_unique<QTemporaryDir>()) {
    EnsureCoreApplication();
    if (!dir_->isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    QFile cfg(dir_->filePath(QStringLiteral("zepsim.json")));
    if (!cfg.open(QIODevice::WriteOnly)) {
        error_ = QStringLiteral("cannot write ") + cfg.fileName();
        return;
    }
    // The control endpoint answers only with the configuration's token.
    QJsonObject config = configJson.trimmed().isEmpty() ? QJsonObject{{QStringLiteral("services"), QJsonObject{}}}
                                                        : QJsonDocument::fromJson(configJson.toUtf8()).object();
    // The token goes in after the caller's text is parsed, so a control_token given there is
    // replaced. Text that does not parse to a JSON object leaves an object holding just the token.
    token_ = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    config.insert(QStringLiteral("control_token"), QString::fromLatin1(token_));
    cfg.write(QJsonDocument(config).toJson());
    // Closed before the process starts, so that the whole configuration has been handed to the
    // file when zepsim opens it.
    cfg.close();

    process_ = std::make_unique<QProcess>();
    process_->setProgram(zepsimPath());
    QStringList arguments{QStringLiteral("--config"), cfg.fileName(), QStringLiteral("--port"), QStringLiteral("0")};
    if (RunDay().isValid())   // the services answer on the run's day too
        arguments << QStringLiteral("--today") << RunDay().toString(Qt::ISODate);
    process_->setArguments(arguments);
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->start();
    if (!process_->waitForStarted(5000)) {
        error_ = QStringLiteral("cannot start %1: %2").arg(process_->program(), process_->errorString());
        return;
    }
    QByteArray line;
    // Output may arrive in pieces, so it is gathered until a line end is in, for at most 50 waits
    // of 200 ms, about ten seconds. A wait without output ends the loop early only when the
    // process is no longer running.
    for (int i = 0; i < 50 && !line.contains('\n'); ++i) {
        if (!process_->waitForReadyRead(200) && process_->state() != QProcess::Running)
            break;
        line += process_->readAllStandardOutput();
    }
    line = line.trimmed();
    if (!line.startsWith("listening on ")) {
        error_ = QStringLiteral("zepsim did not start: %1 %2")
                     .arg(QString::fromUtf8(line), QString::fromUtf8(process_->readAllStandardError()));
        return;
    }
    // The prefix is 13 characters long, so "listening on 40123" gives 40123. Text that is not a
    // number gives 0, and Ok() then stays false.
    port_ = line.mid(13).toInt();
    writeLocations();
}

Simulator::~Simulator() {
    // process_ is null when the constructor returned before creating it. Waiting after kill() lets
    // the child end before the process object and then the temporary folder are destroyed.
    if (process_) {
        process_->kill();
        process_->waitForFinished(5000);
    }
    qv::net::SOAPParm_mod::SetLocationFile(QString());
}

QString Simulator::Dir() const { return dir_->path(); }

QString Simulator::LocationFile() const { return dir_->filePath(QStringLiteral("location.xml")); }

// Writes the whole file from the current port and settings, so every setter can call it after
// changing a member. A location without an entry of its own in cancel_ gets cancelAll_.
void Simulator::writeLocations() {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QVLocations>\n");
    for (const QString& name : qv::net::SOAPParm_mod::KnownLocationNames()) {
        xml += QStringLiteral("  <QVLocation name=\"%1\"><Common><host>127.0.0.1</host><port>%2</port>"
                              "<baseurl>/cfdi/servlet/</baseurl><secure>0</secure><timeout>%3</timeout>"
                              "<cancelonerror>%4</cancelonerror></Common></QVLocation>\n")
                   .arg(name)
                   .arg(port_)
                   .arg(timeout_)
                   .arg(cancel_.value(name, cancelAll_));
    }
    xml += QStringLiteral("</QVLocations>\n");
    QFile f(LocationFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml.toUtf8()) < 0)
        ADD_FAILURE() << "cannot write " << qPrintable(LocationFile());
    f.close();
    qv::net::SOAPParm_mod::SetLocationFile(LocationFile());
}

void Simulator::SetTimeout(int seconds) {
    timeout_ = seconds;
    writeLocations();
}

void Simulator::SetCancelOnError(int value, const QString& location) {
    // Setting the value for all locations drops the single ones: after 2 for one location and then
    // 0 with no name, that location has 0 as well.
    if (location.isEmpty()) {
        cancelAll_ = value;
        cancel_.clear();
    } else {
        cancel_[location] = value;
    }
    writeLocations();
}

// A failed exchange is recorded as a non-fatal test failure, so the test goes on and the callers
// here may ignore the result.
bool Simulator::control(const QJsonObject& change) {
    QByteArray answer;
    QString error;
    if (!exchange(port_, token_, "POST", QStringLiteral("/zepsim/control"), QJsonDocument(change).toJson(), answer,
                  error)) {
        ADD_FAILURE() << "simulator control failed: " << qPrintable(error);
        return false;
    }
    return true;
}

void Simulator::Behave(const QString& service, const QString& behaviour, const QJsonObject& settings) {
    // The three keys are inserted after the caller's settings and overwrite any of the same name.
    // The reset flag travels in the same request as the new behaviour, so one exchange makes the
    // whole change.
    QJsonObject change = settings;
    change.insert(QStringLiteral("service"), service);
    change.insert(QStringLiteral("reset"), true);
    change.insert(QStringLiteral("behaviour"), behaviour);
    control(change);
}

void Simulator::Answer(const QString& service) { Behave(service, QStringLiteral("answer")); }

void Simulator::Refuse(const QString& message) {
    Behave(QString::fromLatin1(Main), QStringLiteral("refuse"), {{QStringLiteral("message"), message}});
}

void Simulator::SucceedWithoutUuid() { Behave(QString::fromLatin1(Main), QStringLiteral("empty-uuid")); }

void Simulator::Fault(const QString& service, const QString& faultCode, const QString& faultString,
                      const QString& detail) {
    Behave(service, QStringLiteral("fault"),
           {{QStringLiteral("faultcode"), faultCode},
            {QStringLiteral("faultstring"), faultString},
            {QStringLiteral("detail"), detail}});
}

void Simulator::HttpError(const QString& service, int status) {
    Behave(service, QStringLiteral("http-error"), {{QStringLiteral("status"), status}});
}

void Simulator::TimeOut(const QString& service) {
    // The delay is worked out from the time-out in force now: with the default 5 it is 5 * 1000 +
    // 1500 = 6500 ms. A later SetTimeout does not alter it, so the time-out has to be set first.
    Behave(service, QStringLiteral("delay"), {{QStringLiteral("delay_ms"), timeout_ * 1000 + 1500}});
}

void Simulator::LoseAnswer(const QString& service) { Behave(service, QStringLiteral("lose-answer")); }

void Simulator::Close(const QString& service) { Behave(service, QStringLiteral("close")); }

void Simulator::Malformed(const QString& service, const QString& body) {
    QJsonObject s;
    // The key is left out for an empty text, so the request does not ask for an empty body.
    if (!body.isEmpty())
        s.insert(QStringLiteral("body"), body);
    Behave(service, QStringLiteral("malformed"), s);
}

void Simulator::Raw(const QString& service, const QString& body) {
    Behave(service, QStringLiteral("raw"), {{QStringLiteral("body"), body}});
}

// A failed exchange adds a test failure and gives an empty object; an answer that is not a JSON
// object gives an empty one too, without a failure. Callers then see no calls and no stamps.
QJsonObject Simulator::records(const QString& service) {
    QByteArray answer;
    QString error;
    if (!exchange(port_, token_, "GET", QStringLiteral("/zepsim/records?service=") + service, {}, answer, error)) {
        ADD_FAILURE() << "simulator records failed: " << qPrintable(error);
        return {};
    }
    return QJsonDocument::fromJson(answer).object();
}

QByteArray Simulator::Page(const QString& pathAndQuery) {
    QByteArray answer;
    QString error;
    // Unlike records(), a failed request is not a test failure here, so a test can check that a
    // page is not served.
    if (!exchange(port_, token_, "GET", pathAndQuery, {}, answer, error))
        return {};
    return answer;
}

QJsonArray Simulator::Calls(const QString& service) {
    return records(service).value(QStringLiteral("calls")).toArray();
}

QJsonArray Simulator::Stamped() {
    return records(QString::fromLatin1(Main)).value(QStringLiteral("stamped")).toArray();
}

QString Simulator::UuidOf(const QString& serie, const QString& folio) {
    for (const auto& v : Stamped()) {
        const QJsonObject o = v.toObject();
        // Only the arguments are trimmed, and the comparison is by text: folio "00000123" does not
        // match "123". When a document was stamped more than once, the first match in the list
        // gives the UUID.
        if (o.value(QStringLiteral("serie")).toString() == serie.trimmed() &&
            o.value(QStringLiteral("folio")).toString() == folio.trimmed())
            return o.value(QStringLiteral("uuid")).toString();
    }
    return {};
}

// Counts repeated stamps of one document, where UuidOf stops at the first. A negative documentType
// accepts any class; otherwise the recorded class must be the same number as text, so 3 matches
// "3" but not "03".
int Simulator::Stamps(const QString& serie, const QString& folio, int documentType) {
    int n = 0;
    for (const auto& v : Stamped()) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("serie")).toString() == serie.trimmed() &&
            o.value(QStringLiteral("folio")).toString() == folio.trimmed() &&
            (documentType < 0 || o.value(QStringLiteral("class")).toString() == QString::number(documentType)))
            ++n;
    }
    return n;
}

void Simulator::Clear(const QString& service) {
    control({{QStringLiteral("service"), service}, {QStringLiteral("clear"), true}});
}

void Simulator::Reset() {
    // every service of the simulator, not only those named here
    control({{QStringLiteral("reset"), true}});
    // These repeat the members' initial values and must stay in step with them. The file is
    // written last so that it carries all three.
    timeout_ = 5;
    cancelAll_ = 0;
    cancel_.clear();
    writeLocations();
}

} // namespace zeptest
