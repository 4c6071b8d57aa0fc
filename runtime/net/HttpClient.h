#pragma once
// HTTP client of the web-service calls. Execute() posts the body and waits in
// a local event loop, so the user-interface thread keeps painting while a
// service answers. A secure location uses TLS with the usual certificate
// checks. Credentials (a password in the body, or the location's
// authentication) are refused over plain HTTP unless the host is this machine.
// A request is sent once: when the connection drops after it went out, it is
// reported as failed (ConnectionFailed), never posted again by itself, since
// the server may have done its work (a stamp) already.
// An answer larger than MaxAnswerBytes is not read further: the exchange
// fails and AnswerTooLarge() says so.
// The exchange over the network is the module of HttpExchange.h, opened with
// the first request: a module that cannot be loaded fails the request
// (OtherNetwork) with a message naming its file.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace qv::net {

class QVHttpClient {
public:
    // Error codes of the client (ErrCode): 0 when the exchange worked.
    enum Error : int {
        NoError = 0,
        InvalidRequest = 1,   // no host, bad address, credentials refused over plain HTTP
        ConnectionFailed = 2, // refused, host unknown, connection closed without an answer
        TimedOut = 3,
        SecureChannel = 4,    // TLS handshake or certificate check failed
        HttpStatus = 5,       // the server answered with an HTTP error and no service answer
        OtherNetwork = 6,     // also: the network module cannot be loaded
    };

    QString Host;
    int Port = -1;            // -1 or 0: 80, or 443 when secure
    QString BaseURL;
    int Secure = 0;
    int Timeout = 0;          // seconds; 0 or less: DefaultTimeout
    static constexpr int DefaultTimeout = 30;

    bool Authentication = false;
    int AuthenticationMethod = 0;  // the server's challenge decides (basic, digest...)
    QString AuthenticationRealm, AuthenticationUser, AuthenticationPassword;

    // The body holds a secret (a password): it is never sent in clear to
    // another machine.
    bool CarriesSecret = false;

    void AddHeader(const QString& name, const QString& value);
    void AddString(const QByteArray& body);
    void ClearRequest();

    // Runs the request: method ("POST") on objectName below the base URL.
    void Execute(const QString& method, const QString& objectName);
    // Runs the request on a whole address, its query string included, for a
    // service that is not a web-service location (a servlet whose address is
    // a setting): Host, Port, BaseURL and Secure play no part, the address's
    // scheme says whether the connection is secure. Only an http or https
    // address with a host is sent (else InvalidRequest, nothing sent); the
    // rule on credentials is Execute's. A GET with no body added goes
    // without one.
    void ExecuteAddress(const QString& method, const QString& address);

    int ErrCode() const { return errCode_; }
    QString ErrDescription() const { return errText_; }
    int StatusCode() const { return status_; }
    QString ReasonLine() const { return reason_; }
    QString ToString() const { return QString::fromUtf8(answer_); }
    QByteArray Answer() const { return answer_; }
    QString Url(const QString& objectName) const;

    static bool IsLoopbackHost(const QString& host);

    // Bound of an answer's size (bytes); the default serves every service of
    // the system. SetMaxAnswerBytes with 0 or less restores it.
    static constexpr qint64 DefaultMaxAnswerBytes = 32 * 1024 * 1024;
    static qint64 MaxAnswerBytes();
    static void SetMaxAnswerBytes(qint64 bytes);
    bool AnswerTooLarge() const { return tooLarge_; }

private:
    void reset();
    void send(const QString& method, const QUrl& url, bool secure, const QString& host);

    QList<QPair<QByteArray, QByteArray>> headers_;
    QByteArray body_;
    int errCode_ = 0;
    QString errText_;
    int status_ = 0;
    QString reason_;
    QByteArray answer_;
    bool tooLarge_ = false;
};

} // namespace qv::net
