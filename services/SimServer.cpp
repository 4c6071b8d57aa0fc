/*
 * Runs a small HTTP server on the local machine that plays the part of several web services.
 * onReadyRead gathers bytes per socket until a request is complete, then handle serves the control
 * paths, pages and services, with each connection closed after one answer. A service is found by
 * the last part of the path; its configured behaviour may replace, delay or drop its answer.
 * config_ holds the current settings, startServices_ the ones a full reset returns to, and calls_
 * what was received. Add services before loading a configuration, since settings for unknown
 * services are refused.
 */
#include "services/SimServer.h"
#include "services/ZavodPrintPages.h"

#include "services/BudgetServices.h"
#include "services/CfdiServices.h"
#include "services/LoginService.h"
#include "services/ContractService.h"
#include "services/FolioErogacionService.h"
#include "services/FolioZavodNacionalService.h"
#include "services/ZavodBcService.h"
#include "services/ReprintService.h"
#include "services/SimService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <cstdio>

namespace zepsim {

// Double quotes are escaped along with the angle brackets and ampersand, so the result fits inside
// a double-quoted attribute as well as in element text.
QString XmlEscape(const QString& text) { return text.toHtmlEscaped(); }

namespace {

// Applied to the buffered bytes, headers included, and separately to the announced body length:
// 4194304 bytes.
constexpr int kMaxRequest = 4 * 1024 * 1024;

// The operation element of a SOAP request and its simple children.
bool parseSoap(const QByteArray& body, SoapRequest& req) {
    QXmlStreamReader xr(body);
    // Depth of the Body element, or -1 until it is met. In a usual request Envelope is at 1 and
    // Body at 2, so the operation is at 3 and its fields at 4.
    int depthInBody = -1;
    int depth = 0;
    QString field;
    QString text;
    while (!xr.atEnd()) {
        const auto t = xr.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (depthInBody < 0 && xr.name() == u"Body") {
                depthInBody = depth;
            } else if (depthInBody > 0 && depth == depthInBody + 1) {
                req.operation = xr.name().toString();
                req.ns = xr.namespaceUri().toString();
            } else if (depthInBody > 0 && depth == depthInBody + 2) {
                field = xr.name().toString();
                text.clear();
            }
        } else if (t == QXmlStreamReader::Characters) {
            // The reader may deliver one text in several pieces, hence the appending. Text of
            // elements nested inside a field is joined to that field, as field stays set until its
            // own end tag.
            if (!field.isEmpty())
                text += xr.text();
        } else if (t == QXmlStreamReader::EndElement) {
            // The depth test keeps the end tag of a nested element from closing the field early. A
            // field sent twice keeps its last text.
            if (depthInBody > 0 && depth == depthInBody + 2 && !field.isEmpty()) {
                req.fields.insert(field, text);
                field.clear();
            }
            --depth;
        }
    }
    // An operation without fields is accepted; a document without an operation is not.
    return !xr.hasError() && !req.operation.isEmpty();
}

// inner is placed as it stands, so callers must hand over XML whose values are already escaped.
QByteArray envelope(const QString& inner) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                           "<SOAP-ENV:Body>") +
            inner + QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>"))
        .toUtf8();
}

QByteArray faultBody(const QString& code, const QString& string, const QString& detail) {
    return envelope(QStringLiteral("<SOAP-ENV:Fault><faultcode>") + XmlEscape(code) +
                    QStringLiteral("</faultcode><faultstring>") + XmlEscape(string) +
                    QStringLiteral("</faultstring><detail>") + XmlEscape(detail) +
                    QStringLiteral("</detail></SOAP-ENV:Fault>"));
}

} // namespace

// The parent given to server_ makes Qt delete it together with this object.
SimServer::SimServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &SimServer::onConnection);
}

// Defined here, where SimService is a complete type, as destroying the owned services requires.
SimServer::~SimServer() = default;

// Takes ownership. The service gets its settings at the next configureServices, so one added after
// SetConfig has not been configured yet.
void SimServer::AddService(std::unique_ptr<SimService> service) { services_.push_back(std::move(service)); }

// The order counts: handle asks the services for a page in this order and the first that has it
// answers.
void SimServer::AddStandardServices() {
    AddService(std::make_unique<LoginService>());
    AddService(std::make_unique<ContractService>());
    AddCfdiServices(*this);
    AddService(std::make_unique<ZavodPrintPages>());
    AddService(std::make_unique<FolioErogacionService>());
    AddService(std::make_unique<FolioZavodNacionalService>());
    AddService(std::make_unique<ZavodBcService>());
    AddService(std::make_unique<ReprintService>());
    AddBudgetServices(*this);
}

namespace {

// Accepted for every service, besides the names it lists itself. A service's own name, such as
// "refuse", matches no branch in handle and reaches the service through its settings.
const QStringList kServerBehaviours = {QStringLiteral("answer"), QStringLiteral("fault"), QStringLiteral("http-error"),
                                       QStringLiteral("delay"), QStringLiteral("malformed"), QStringLiteral("close"),
                                       QStringLiteral("raw"), QStringLiteral("lose-answer")};

// Equal texts, compared in a time that does not depend on where they differ.
bool sameSecret(const QByteArray& a, const QByteArray& b) {
    // Sizes must agree before the loop, which uses the first one's size to index both.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

// Returns an empty text when the settings are acceptable, else the first problem found. Used both
// for a whole configuration and for a single change by the control path. Apart from the behaviour
// no setting is checked here.
QString SimServer::settingsProblem(const QString& key, const QJsonValue& value) const {
    const SimService* service = nullptr;
    for (const auto& s : services_)
        if (s->key() == key)
            service = s.get();
    if (!service)
        return QStringLiteral("unknown service \"%1\"").arg(key);
    if (!value.isObject())
        return QStringLiteral("the settings of service \"%1\" are not an object").arg(key);
    const QJsonValue b = value.toObject().value(QStringLiteral("behaviour"));
    // No behaviour is fine: handle then takes "answer".
    if (b.isUndefined())
        return {};
    if (!b.isString())
        return QStringLiteral("the behaviour of service \"%1\" is not a name").arg(key);
    const QString name = b.toString();
    if (!kServerBehaviours.contains(name) && !service->behaviours().contains(name)) {
        QStringList known = kServerBehaviours;
        known << service->behaviours();
        return QStringLiteral("unknown behaviour \"%1\" for service \"%2\" (known: %3)")
            .arg(name, key, known.join(QStringLiteral(", ")));
    }
    return {};
}

// Checks without changing anything and stops at the first problem. A misspelt top-level name is
// reported rather than ignored.
QString SimServer::ConfigProblem(const QJsonObject& config) const {
    for (auto it = config.begin(); it != config.end(); ++it)
        if (it.key() != u"services" && it.key() != u"control_token")
            return QStringLiteral("unknown setting \"%1\"").arg(it.key());
    const QJsonValue token = config.value(QStringLiteral("control_token"));
    // An empty token is refused here because authorised treats it as no token and would turn every
    // control request away.
    if (!token.isUndefined() && (!token.isString() || token.toString().isEmpty()))
        return QStringLiteral("\"control_token\" must be a non-empty text");
    const QJsonValue services = config.value(QStringLiteral("services"));
    if (services.isUndefined())
        return {};
    if (!services.isObject())
        return QStringLiteral("\"services\" is not an object");
    const QJsonObject all = services.toObject();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QString problem = settingsProblem(it.key(), it.value());
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// All or nothing: a refused configuration leaves the previous one in force. error may be null.
bool SimServer::SetConfig(const QJsonObject& config, QString* error) {
    const QString problem = ConfigProblem(config);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    config_ = config;
    // Kept apart from config_, which control requests alter, so that a full reset can bring these
    // settings back.
    startServices_ = config.value(QStringLiteral("services")).toObject();
    configureServices();
    return true;
}

// Without a configured token the result is false for every caller, which closes the control and
// records paths altogether.
bool SimServer::authorised(const QHash<QByteArray, QByteArray>& headers) const {
    const QByteArray token = config_.value(QStringLiteral("control_token")).toString().toUtf8();
    return !token.isEmpty() && sameSecret(headers.value("x-zepsim-token"), token);
}

void SimServer::configureServices() {
    for (const auto& s : services_) {
        QJsonObject settings = settingsOf(s->key());
        // Added to a copy, so the directory reaches configure but is absent from config_ and from
        // the settings passed with each request. Without a configuration file it is the current
        // directory.
        settings.insert(QStringLiteral("_config_dir"), configDir_.isEmpty() ? QDir::currentPath() : configDir_);
        s->configure(settings);
    }
}

// Joins the service's own state with the calls received for it. "calls" goes in last and would
// replace a state entry of that name. An unknown key is no error: it gives an object with just
// that entry.
QByteArray SimServer::records(const QString& key) const {
    QJsonObject out;
    for (const auto& s : services_)
        if (s->key() == key)
            out = s->state();
    out.insert(QStringLiteral("calls"), calls_.value(key));
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

bool SimServer::LoadConfig(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, f.errorString());
        return false;
    }
    QJsonParseError pe;
    const auto doc = QJsonDocument::fromJson(f.readAll(), &pe);
    // Covers both unreadable JSON and valid JSON of another kind, such as an array.
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("%1 is not a JSON object: %2").arg(path, pe.errorString());
        return false;
    }
    // Must precede SetConfig, which configures the services with this directory.
    configDir_ = QFileInfo(path).absolutePath();
    QString problem;
    if (!SetConfig(doc.object(), &problem)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, problem);
        return false;
    }
    return true;
}

// Port 0 lets the system pick a free one, so use the returned value. A return of 0 means that
// listening failed.
quint16 SimServer::Listen(quint16 port) {
    if (!server_->listen(QHostAddress::LocalHost, port))
        return 0;
    return server_->serverPort();
}

quint16 SimServer::Port() const { return server_->serverPort(); }

// Call it after Listen: the port written is the one in use, and it is 0 while the server is not
// listening. Services without locations are left out.
QString SimServer::LocationsXml(const QString& host) const {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QVLocations>\n");
    for (const auto& s : services_) {
        for (const QString& loc : s->locations()) {
            xml += QStringLiteral("  <QVLocation name=\"%1\">\n    <Common>\n"
                                  "      <host>%2</host>\n      <port>%3</port>\n"
                                  "      <baseurl>%4</baseurl>\n      <secure>0</secure>\n"
                                  "      <timeout>30</timeout>\n      <cancelonerror>0</cancelonerror>\n"
                                  "    </Common>\n  </QVLocation>\n")
                       .arg(XmlEscape(loc), XmlEscape(host))
                       .arg(Port())
                       .arg(XmlEscape(s->basePath()));
        }
    }
    xml += QStringLiteral("</QVLocations>\n");
    return xml;
}

// A service without settings gives an empty object, so callers can read defaults without a check.
QJsonObject SimServer::settingsOf(const QString& key) const {
    return config_.value(QStringLiteral("services")).toObject().value(key).toObject();
}

void SimServer::onConnection() {
    // One signal may stand for several waiting connections, hence the loop.
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        buffers_.insert(s, {});
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
        // The signal comes from the socket itself, so its deletion is put off until control is
        // back in the event loop.
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            buffers_.remove(s);
            s->deleteLater();
        });
    }
}

// Runs for each piece that arrives and starts again from the collected bytes, returning quietly
// while the headers or the body are incomplete.
void SimServer::onReadyRead(QTcpSocket* socket) {
    if (!buffers_.contains(socket))
        return;
    QByteArray& buf = buffers_[socket];
    buf += socket->readAll();
    if (buf.size() > kMaxRequest) {
        reply(socket, 413, "Payload Too Large", "text/plain", "request too large\n");
        return;
    }
    const int headerEnd = buf.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buf.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // Method, path and version are needed; with fewer parts the request cannot be routed.
    if (requestLine.size() < 3) {
        reply(socket, 400, "Bad Request", "text/plain", "bad request line\n");
        return;
    }
    QHash<QByteArray, QByteArray> headers;
    for (int i = 1; i < lines.size(); ++i) {
        // Names are put in lower case, so later lookups must use lower case too. Trimming also
        // removes the carriage return left by splitting at line feeds.
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    bool ok = true;
    // No Content-Length means no body, as is usual with GET.
    const qint64 length = headers.value("content-length", "0").toLongLong(&ok);
    if (!ok || length < 0 || length > kMaxRequest) {
        reply(socket, 400, "Bad Request", "text/plain", "bad content length\n");
        return;
    }
    // The 4 is the blank line's "\r\n\r\n". With headerEnd 100 and length 50, at least 154 bytes
    // must be there.
    if (buf.size() < headerEnd + 4 + length)
        return;  // the body is still coming
    // The body is copied and the buffer emptied before handle runs, because handle can abort the
    // socket, which removes the buffer that buf refers to.
    const QByteArray body = buf.mid(headerEnd + 4, length);
    buffers_[socket].clear();
    handle(socket, requestLine[0], requestLine[1], headers, body);
}

void SimServer::reply(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& contentType,
                      const QByteArray& body) {
    // A delayed answer may come due after the caller has gone.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += body;
    socket->write(out);
    // Closes after the pending bytes are written, unlike abort, which drops them.
    socket->disconnectFromHost();
}

// The tests run from the general to the particular: ping, control, records, pages, then the
// services. Each branch that answers returns at once, so a request gets one answer at most.
void SimServer::handle(QTcpSocket* socket, const QByteArray& method, const QByteArray& path,
                       const QHash<QByteArray, QByteArray>& headers, const QByteArray& body) {
    if (verbose_)
        fprintf(stderr, "zepsim: %s %s\n", method.constData(), path.constData());

    // Answered before the token test, so a caller can wait for the server to come up without
    // knowing the token.
    if (path == "/zepsim/ping") {
        reply(socket, 200, "OK", "text/plain", "ok\n");
        return;
    }
    // The records path is matched by its start because its query is still attached here.
    const bool controlPath = path == "/zepsim/control" || path.startsWith("/zepsim/records");
    if (controlPath && !authorised(headers)) {
        reply(socket, 403, "Forbidden", "text/plain", "a valid X-Zepsim-Token is required\n");
        return;
    }
    if (path == "/zepsim/control" && method == "POST") {
        const QJsonObject change = QJsonDocument::fromJson(body).object();
        const QString key = change.value(QStringLiteral("service")).toString();
        // A reset that names no service applies to all of them. The control token stays, since
        // just "services" is put back.
        if (!change.contains(QStringLiteral("service")) && change.value(QStringLiteral("reset")).toBool()) {
            // every service as the configuration started it, nothing recorded
            config_.insert(QStringLiteral("services"), startServices_);
            calls_.clear();
            for (const auto& sv : services_)
                sv->clearState();
            configureServices();
            reply(socket, 200, "OK", "text/plain", "ok\n");
            return;
        }
        // The change is made on copies and stored after it passes the check; a refused one leaves
        // settings and records as they were.
        QJsonObject services = config_.value(QStringLiteral("services")).toObject();
        QJsonObject s = services.value(key).toObject();
        // Done before the new values are copied in, so one request can reset and set: {"service":
        // "login", "reset": true, "behaviour": "fault"} drops an old faultstring and starts the
        // new fault. Settings not listed, such as users, survive.
        if (change.value(QStringLiteral("reset")).toBool()) {
            for (const char* k : {"behaviour", "faultcode", "faultstring", "detail", "status", "delay_ms", "body", "message"})
                s.remove(QString::fromLatin1(k));
        }
        // The three command words are kept out, or they would be stored as settings.
        for (auto it = change.begin(); it != change.end(); ++it)
            if (it.key() != u"service" && it.key() != u"reset" && it.key() != u"clear")
                s.insert(it.key(), it.value());
        const QString problem = settingsProblem(key, s);
        if (!problem.isEmpty()) {
            reply(socket, 400, "Bad Request", "text/plain", (problem + u'\n').toUtf8());
            return;
        }
        // Comes after the check, so a refused change clears nothing.
        if (change.value(QStringLiteral("clear")).toBool()) {
            calls_.remove(key);
            for (const auto& sv : services_)
                if (sv->key() == key)
                    sv->clearState();
        }
        services.insert(key, s);
        // The service meets the change in the settings passed with its next request.
        config_.insert(QStringLiteral("services"), services);
        reply(socket, 200, "OK", "text/plain", "ok\n");
        return;
    }

    const int q = path.indexOf('?');
    const QByteArray plainPath = q < 0 ? path : path.left(q);
    const QString query = q < 0 ? QString() : QUrl::fromPercentEncoding(path.mid(q + 1));
    if (plainPath == "/zepsim/records" && method == "GET") {
        // Both ?login and ?service=login name the login service; 8 is the length of "service=".
        QString key = query;
        if (key.startsWith(u"service="))
            key = key.mid(8);
        reply(socket, 200, "OK", "application/json", records(key));
        return;
    }
    // Just the last part of the path counts, in any case, so the directory before it need not
    // match the service's basePath.
    const QByteArray object = plainPath.mid(plainPath.lastIndexOf('/') + 1).toLower();
    // Pages are tried before the behaviours are looked at, so a service set to "fault" still shows
    // its pages.
    if (method == "GET") {
        QByteArray html;
        for (const auto& s : services_) {
            if (s->page(QString::fromUtf8(object), query, html)) {
                reply(socket, 200, "OK", "text/html;charset=utf-8", html);
                return;
            }
        }
    }
    // The loop runs to the end, so if two services share an object name the one added later
    // answers.
    SimService* service = nullptr;
    for (const auto& s : services_)
        if (s->objectName().toLower().toUtf8() == object)
            service = s.get();
    if (!service || (method != "POST" && !(method == "GET" && service->plainGet()))) {
        reply(socket, 404, "Not Found", "text/html", "<html><body>Not Found</body></html>");
        return;
    }

    const QJsonObject settings = settingsOf(service->key());
    // From here to the plain test, the behaviours that replace the answer return without calling
    // the service or recording a call, so its state does not move.
    const QString behaviour = settings.value(QStringLiteral("behaviour")).toString(QStringLiteral("answer"));
    if (behaviour == u"close") {
        socket->abort();
        return;
    }
    if (behaviour == u"http-error") {
        const int status = settings.value(QStringLiteral("status")).toInt(500);
        reply(socket, status, status == 500 ? "Internal Server Error" : "Error", "text/html",
              "<html><body><h1>Internal Server Error</h1></body></html>");
        return;
    }
    if (behaviour == u"malformed") {
        reply(socket, 200, "OK", "text/xml;charset=utf-8",
              settings.value(QStringLiteral("body"))
                  .toString(QStringLiteral("<SOAP-ENV:Envelope><SOAP-ENV:Body><Broken"))
                  .toUtf8());
        return;
    }
    // Sends the configured body as it is, empty if none is set, where "malformed" falls back to a
    // broken envelope.
    if (behaviour == u"raw") {
        reply(socket, 200, "OK", "text/xml;charset=utf-8", settings.value(QStringLiteral("body")).toString().toUtf8());
        return;
    }
    if (behaviour == u"fault") {
        reply(socket, 500, "Internal Server Error", "text/xml;charset=utf-8",
              faultBody(settings.value(QStringLiteral("faultcode")).toString(QStringLiteral("SOAP-ENV:Server")),
                        settings.value(QStringLiteral("faultstring")).toString(QStringLiteral("Service failure")),
                        settings.value(QStringLiteral("detail")).toString()));
        return;
    }

    // Placed after the replacing behaviours, so these work for plain services too; a "fault" there
    // is still a SOAP document.
    if (service->plain()) {
        replyPlain(socket, service, method, path, headers, body, settings, behaviour);
        return;
    }

    SoapRequest req;
    req.action = QString::fromUtf8(headers.value("soapaction"));
    req.host = QString::fromUtf8(headers.value("host"));
    QByteArray status = "200";
    QByteArray answerBody;
    // A request that cannot be read is neither recorded nor passed to the service, and gets its
    // fault even under "lose-answer".
    if (!parseSoap(body, req)) {
        answerBody = faultBody(QStringLiteral("SOAP-ENV:Client"), QStringLiteral("Malformed request"), QString());
        status = "500";
    } else {
        QJsonObject call;
        call.insert(QStringLiteral("operation"), req.operation);
        for (auto it = req.fields.begin(); it != req.fields.end(); ++it)
            call.insert(it.key(), it.value());
        // Recorded before the service runs, so calls it answers with a fault are listed too.
        calls_[service->key()].append(call);
        const SoapAnswer a = service->handle(req, settings);
        // Dropping the connection after handle lets a caller's retry be tried out: with a folio
        // service the lost folio is used up and the retry gets the next one.
        if (behaviour == u"lose-answer") {
            // The work is done; the answer never reaches the caller.
            socket->abort();
            return;
        }
        if (a.fault) {
            answerBody = faultBody(a.faultCode, a.faultString, a.detail);
            status = "500";
        } else {
            // The operation's name and namespace come from the request: WSLoginLdap.Execute is
            // answered by WSLoginLdap.ExecuteResponse. responseXml goes in unescaped, so services
            // must escape their own texts.
            const QString response = req.operation + QStringLiteral("Response");
            answerBody = envelope(u'<' + response + QStringLiteral(" xmlns=\"") + XmlEscape(req.ns) +
                                  QStringLiteral("\">") + a.responseXml + QStringLiteral("</") + response + u'>');
        }
    }
    const bool ok = status == "200";
    // Captures copies, because under "delay" it runs after this function has returned.
    auto send = [this, socket, ok, answerBody] {
        reply(socket, ok ? 200 : 500, ok ? "OK" : "Internal Server Error", "text/xml;charset=utf-8", answerBody);
    };
    if (behaviour == u"delay") {
        // The service has already done its work; just the answer waits, 5000 ms by default. With
        // the socket as context, the timer does not call send once the socket is deleted.
        QTimer::singleShot(settings.value(QStringLiteral("delay_ms")).toInt(5000), socket, send);
        return;
    }
    send();
}

// Counterpart of the SOAP half of handle for services that take the body as sent. The service
// decides status, content type and extra headers itself.
void SimServer::replyPlain(QTcpSocket* socket, SimService* service, const QByteArray& method, const QByteArray& path,
                           const QHash<QByteArray, QByteArray>& headers, const QByteArray& body,
                           const QJsonObject& settings, const QString& behaviour) {
    const PlainAnswer a = service->handlePlain({method, path, headers, body}, settings);
    // An empty call leaves no record. It is recorded before the behaviours below, so lost and
    // delayed answers are listed too.
    if (!a.call.isEmpty())
        calls_[service->key()].append(a.call);
    if (behaviour == u"lose-answer") {
        socket->abort();
        return;
    }
    // Written out here because reply has no place for extra headers, such as the WWW-Authenticate
    // line of a 401 answer. The connection test serves the delayed case, as in reply.
    auto send = [socket, a] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
        out += "Content-Type: " + a.contentType + "\r\n";
        for (const auto& h : a.headers)
            out += h.first + ": " + h.second + "\r\n";
        out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += a.body;
        socket->write(out);
        socket->disconnectFromHost();
    };
    if (behaviour == u"delay") {
        QTimer::singleShot(settings.value(QStringLiteral("delay_ms")).toInt(5000), socket, send);
        return;
    }
    send();
}

} // namespace zepsim
