#pragma once
// One organisation service of the simulator. A service answers the SOAP
// requests posted to its object name; the server does the HTTP, the
// envelope and the test behaviours (fault, HTTP error, delay, malformed
// answer, closed connection), so a service is just its answer.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zepsim {

// The request as the service sees it: the operation element and its simple
// children by name.
struct SoapRequest {
    QString operation;   // "WSLoginLdap.Execute"
    QString ns;          // its namespace, "WS_LOGIN"
    QString action;      // SOAPAction header
    QString host;        // Host header (how the caller reached the simulator)
    QMap<QString, QString> fields;
};

// A request to a service that speaks plain XML over HTTP (no envelope).
struct PlainRequest {
    QByteArray method;    // "POST"
    QByteArray path;      // as requested
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

struct PlainAnswer {
    int status = 200;
    QByteArray reason = "OK";
    QByteArray contentType = "text/xml;charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;  // extra headers (WWW-Authenticate...)
    QJsonObject call;     // what is recorded of the request (nothing when empty)
};

struct SoapAnswer {
    bool fault = false;
    QString faultCode, faultString, detail;
    QString responseXml;  // inner XML of the response element
};

class SimService {
public:
    virtual ~SimService() = default;
    // Key of the service in the configuration and in control requests.
    virtual QString key() const = 0;
    // Object name posted to below the base path ("awsloginldap").
    virtual QString objectName() const = 0;
    // Web-service locations the programs use for it, and their base path.
    virtual QStringList locations() const = 0;
    virtual QString basePath() const = 0;
    // The answer to a request; `settings` is the service's configuration.
    virtual SoapAnswer handle(const SoapRequest& request, const QJsonObject& settings) = 0;
    // A service that answers plain XML documents instead of SOAP envelopes:
    // the server hands it the HTTP request after its test behaviours.
    virtual bool plain() const { return false; }
    // A plain service that also answers GET requests (a servlet called with
    // its values in the address).
    virtual bool plainGet() const { return false; }
    virtual PlainAnswer handlePlain(const PlainRequest& request, const QJsonObject& settings) {
        (void)request;
        (void)settings;
        return {};
    }
    // Behaviours of its own besides the server's ("refuse"...).
    virtual QStringList behaviours() const { return {}; }

    // Called when the configuration is loaded or replaced (for example to
    // open a state file). "_config_dir" holds the configuration file's folder.
    virtual void configure(const QJsonObject& settings) { (void)settings; }
    // What the service keeps besides the recorded calls (GET /zepsim/records),
    // and forgetting it (control request with "clear": true).
    virtual QJsonObject state() const { return {}; }
    virtual void clearState() {}
    // A page served on GET for the object name (the last path segment); false
    // when the service has no such page.
    virtual bool page(const QString& object, const QString& query, QByteArray& html) {
        (void)object;
        (void)query;
        (void)html;
        return false;
    }
};

// Escapes a text for an XML element.
QString XmlEscape(const QString& text);

} // namespace zepsim
