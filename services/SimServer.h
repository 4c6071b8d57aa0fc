#pragma once
// The organisation-services simulator: a small HTTP/1.1 server on loopback
// that answers the SOAP services as the programs call them.
//
// Configuration (JSON): {"control_token": "<text>", "services": {"<key>":
// {settings}}}. A configuration naming a service the simulator does not
// speak, a behaviour no service has, or settings that are not an object is
// refused (the program does not start). Settings every service understands,
// besides its own:
//   "behaviour": "answer" (default) | "fault" | "http-error" | "delay" |
//                "malformed" | "close" | "raw" | "lose-answer"
//                ("lose-answer": the service does its work, then the
//                connection is dropped without an answer; services may
//                understand more, such as "refuse")
//   "faultcode", "faultstring", "detail"   for "fault"
//   "status"                               for "http-error" (default 500)
//   "delay_ms"                             for "delay" (then it answers)
//   "body"                                 for "raw" and "malformed"
// A control request POST /zepsim/control with {"service": key, ...settings}
// changes a service's settings while it runs ("reset": true first drops the
// behaviour settings; "clear": true forgets what the service recorded); an
// unknown service or behaviour is refused (400) and changes nothing. One
// without a service, {"reset": true}, puts every service back as the
// configuration started it, with nothing recorded.
// GET /zepsim/records?service=key gives {"calls": [the fields of each request
// the service handled, in order], ...what the service keeps}. Both need the
// header "X-Zepsim-Token" with the configuration's "control_token"; without a
// token in the configuration they are refused (403), so no other local
// process can steer the simulator or read what the programs sent. Request
// bodies are never logged.

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace zepsim {

class SimService;

class SimServer : public QObject {
    Q_OBJECT
public:
    explicit SimServer(QObject* parent = nullptr);
    ~SimServer() override;

    // Every service the simulator speaks.
    void AddService(std::unique_ptr<SimService> service);
    void AddStandardServices();

    bool LoadConfig(const QString& path, QString* error);
    // Replaces the configuration; false (and nothing changed) when it is not
    // one the simulator can run with.
    bool SetConfig(const QJsonObject& config, QString* error = nullptr);
    // Why a configuration cannot be run ("" when it can).
    QString ConfigProblem(const QJsonObject& config) const;

    // Listens on 127.0.0.1; port 0 picks a free one. The port, or 0 on failure.
    quint16 Listen(quint16 port);
    quint16 Port() const;

    // location.xml pointing every service's locations at this server.
    QString LocationsXml(const QString& host = QStringLiteral("127.0.0.1")) const;

    void SetVerbose(bool v) { verbose_ = v; }

private:
    void onConnection();
    void onReadyRead(QTcpSocket* socket);
    void handle(QTcpSocket* socket, const QByteArray& method, const QByteArray& path,
                const QHash<QByteArray, QByteArray>& headers, const QByteArray& body);
    void reply(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& contentType,
               const QByteArray& body);
    void replyPlain(QTcpSocket* socket, SimService* service, const QByteArray& method, const QByteArray& path,
                    const QHash<QByteArray, QByteArray>& headers, const QByteArray& body,
                    const QJsonObject& settings, const QString& behaviour);
    QJsonObject settingsOf(const QString& key) const;
    QString settingsProblem(const QString& key, const QJsonValue& settings) const;
    bool authorised(const QHash<QByteArray, QByteArray>& headers) const;
    void configureServices();
    QByteArray records(const QString& key) const;

    QTcpServer* server_;
    std::vector<std::unique_ptr<SimService>> services_;
    QJsonObject config_;
    QJsonObject startServices_;   // the services' settings as the configuration gave them
    QString configDir_;
    QHash<QString, QJsonArray> calls_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    bool verbose_ = false;
};

} // namespace zepsim
