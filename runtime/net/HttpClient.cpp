/*
 * Builds and checks web-service requests, then hands them to a separately loaded network module
 * that performs the exchange. Execute composes an address from the location fields while
 * ExecuteAddress takes a whole one; both reset the previous outcome and end in send, which applies
 * the credentials rule, loads the module and copies its answer back. Headers and body accumulate
 * and survive a request, so ClearRequest must come before an unrelated one. The module and the
 * answer-size limit are shared by all clients in the process.
 */
#include "runtime/net/HttpClient.h"

#include "runtime/core/LazyLibrary.h"
#include "runtime/net/HttpExchange.h"

#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace qv::net {

const char* const kHttpExchangeModule = ZEP_ZEPNET_MODULE;

namespace {

struct HttpExchangeApi {
    // Typed from the module's own declaration, so a signature change there breaks the build here.
    // The name passed by Each must stay equal to the exported extern "C" name, which the compiler
    // cannot check.
    decltype(&::zep_http_exchange_1) exchange = nullptr;
    template <class F> void Each(F&& take) { take(exchange, "zep_http_exchange_1"); }
};

LazyLibrary<HttpExchangeApi>& exchangeModule() {
    static LazyLibrary<HttpExchangeApi> l("de red", kHttpExchangeModule, Place::ProgramFolder);
    return l;
}

// Returns a reference so that SetMaxAnswerBytes writes the shared value in place; send reads it
// for each request, so a change applies from the next one.
qint64& maxAnswerBytes() {
    static qint64 bytes = QVHttpClient::DefaultMaxAnswerBytes;
    return bytes;
}

} // namespace

void UseHttpExchangeModule(const char* file) { exchangeModule().Use(file); }

qint64 QVHttpClient::MaxAnswerBytes() { return maxAnswerBytes(); }
void QVHttpClient::SetMaxAnswerBytes(qint64 bytes) {
    maxAnswerBytes() = bytes > 0 ? bytes : DefaultMaxAnswerBytes;
}

void QVHttpClient::AddHeader(const QString& name, const QString& value) {
    // A repeated name is appended, not replaced; the exchange applies the list in order with
    // setRawHeader, so the last value wins.
    headers_.append({name.toUtf8(), value.toUtf8()});
}

void QVHttpClient::AddString(const QByteArray& body) { body_ += body; }

void QVHttpClient::ClearRequest() {
    headers_.clear();
    body_.clear();
    CarriesSecret = false;
}

bool QVHttpClient::IsLoopbackHost(const QString& host) {
    QString h = host.trimmed().toLower();
    // The name "localhost" and the loopback addresses (127.0.0.0/8, ::1, and
    // 127.0.0.0/8 written as IPv6); no other name, since a name may resolve
    // anywhere.
    if (h == u"localhost")
        return true;
    // Drops the brackets of an IPv6 host: "[::1]" becomes "::1".
    if (h.startsWith(u'['))
        h = h.mid(1, h.size() - 2);
    // An address in any of the forms a URL's host takes ("127.1",
    // "0x7f.0.0.1", "0:0::1") is written in its one form by the URL's own
    // parser, and read from that form.
    QUrl url;
    url.setHost(h, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QByteArray address = url.host().toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, address.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.constData(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

QString QVHttpClient::Url(const QString& objectName) const {
    const bool tls = Secure == 1;
    QUrl url;
    url.setScheme(tls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(Host.trimmed());
    if (Port > 0)
        url.setPort(Port);
    QString path = BaseURL.trimmed();
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    // Base "app" and object "login" give "/app/login"; an empty base gives "/login".
    if (!path.endsWith(u'/') && !objectName.startsWith(u'/'))
        path += u'/';
    path += objectName;
    // The path is taken as decoded text, so a "?" in the object name stays in the path and starts
    // no query.
    url.setPath(path);
    return url.toString();
}

// Runs before any check, so a refused request shows status 0 and no answer from an earlier call.
void QVHttpClient::reset() {
    errCode_ = NoError;
    errText_.clear();
    status_ = 0;
    reason_.clear();
    answer_.clear();
    tooLarge_ = false;
}

void QVHttpClient::Execute(const QString& method, const QString& objectName) {
    reset();
    if (Host.trimmed().isEmpty()) {
        errCode_ = InvalidRequest;
        errText_ = QStringLiteral("No host is configured for this web service.");
        return;
    }
    const QUrl url(Url(objectName));
    if (!url.isValid()) {
        errCode_ = InvalidRequest;
        errText_ = QStringLiteral("Invalid web-service address: %1").arg(url.toString());
        return;
    }
    send(method, url, Secure == 1, Host.trimmed());
}

void QVHttpClient::ExecuteAddress(const QString& method, const QString& address) {
    reset();
    // Strict parsing rejects a malformed address instead of repairing it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) {
        errCode_ = InvalidRequest;
        errText_ = QStringLiteral("Not an http or https address with a host: %1").arg(address);
        return;
    }
    send(method, url, scheme == u"https", url.host());
}

// Sends the request to its checked address; credentials go in clear only to
// this machine.
void QVHttpClient::send(const QString& method, const QUrl& url, bool secure, const QString& host) {
    // Callers must set CarriesSecret themselves, as the body is not inspected.
    const bool credentials = CarriesSecret || (Authentication && !AuthenticationPassword.isEmpty());
    if (credentials && !secure && !IsLoopbackHost(host)) {
        errCode_ = InvalidRequest;
        errText_ = QStringLiteral("A password is not sent over an unencrypted connection to %1. "
                                  "Set the web-service location as secure (HTTPS).")
                       .arg(host);
        return;
    }

    // The network libraries come with the exchange's module, at the first
    // call; a module that cannot be loaded fails the call, naming its file.
    QString why;
    if (!exchangeModule().Load(&why)) {
        errCode_ = OtherNetwork;
        errText_ = why;
        return;
    }
    HttpExchangeRequest request;
    request.method = method.toUtf8();
    request.url = url.toEncoded();
    request.headers = headers_;
    request.body = body_;
    request.timeoutSeconds = Timeout > 0 ? Timeout : DefaultTimeout;
    request.maxAnswerBytes = MaxAnswerBytes();
    request.authentication = Authentication;
    request.realm = AuthenticationRealm;
    request.user = AuthenticationUser;
    request.password = AuthenticationPassword;
    HttpExchangeAnswer answer;
    // Blocks in a local event loop where timers and other events still run, so this object must
    // outlive the call: its members are written afterwards.
    exchangeModule()->exchange(&request, &answer);
    errCode_ = answer.errCode;
    errText_ = answer.errText;
    status_ = answer.status;
    reason_ = answer.reason;
    answer_ = answer.answer;
    tooLarge_ = answer.tooLarge;
}

} // namespace qv::net
