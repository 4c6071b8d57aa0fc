#include "runtime/net/HttpClient.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

namespace qv::net {

namespace {

// True when the body is a SOAP envelope holding a fault: servers send faults
// with status 500, and the caller reads them as an answer.
bool holdsSoapFault(const QByteArray& body) {
    QXmlStreamReader xr(body);
    while (!xr.atEnd()) {
        if (xr.readNext() == QXmlStreamReader::StartElement && xr.name() == u"Fault")
            return true;
    }
    return false;
}

qint64& maxAnswerBytes() {
    static qint64 bytes = QVHttpClient::DefaultMaxAnswerBytes;
    return bytes;
}

} // namespace

qint64 QVHttpClient::MaxAnswerBytes() { return maxAnswerBytes(); }
void QVHttpClient::SetMaxAnswerBytes(qint64 bytes) {
    maxAnswerBytes() = bytes > 0 ? bytes : DefaultMaxAnswerBytes;
}

void QVHttpClient::AddHeader(const QString& name, const QString& value) {
    headers_.append({name.toUtf8(), value.toUtf8()});
}

void QVHttpClient::AddString(const QByteArray& body) { body_ += body; }

void QVHttpClient::ClearRequest() {
    headers_.clear();
    body_.clear();
    CarriesSecret = false;
}

bool QVHttpClient::IsLoopbackHost(const QString& host) {
    const QString h = host.trimmed().toLower();
    // The name "localhost" and the loopback addresses (127.0.0.0/8, ::1); no
    // other name, since a name may resolve anywhere.
    if (h == u"localhost")
        return true;
    QHostAddress a;
    return a.setAddress(h.startsWith(u'[') ? h.mid(1, h.size() - 2) : h) && a.isLoopback();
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
    if (!path.endsWith(u'/') && !objectName.startsWith(u'/'))
        path += u'/';
    path += objectName;
    url.setPath(path);
    return url.toString();
}

void QVHttpClient::Execute(const QString& method, const QString& objectName) {
    errCode_ = NoError;
    errText_.clear();
    status_ = 0;
    reason_.clear();
    answer_.clear();
    tooLarge_ = false;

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
    const bool secure = Secure == 1;
    const bool credentials = CarriesSecret || (Authentication && !AuthenticationPassword.isEmpty());
    if (credentials && !secure && !IsLoopbackHost(Host)) {
        errCode_ = InvalidRequest;
        errText_ = QStringLiteral("A password is not sent over an unencrypted connection to %1. "
                                  "Set the web-service location as secure (HTTPS).")
                       .arg(Host.trimmed());
        return;
    }

    QNetworkAccessManager nam;
    nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    int authTries = 0;
    if (Authentication) {
        QObject::connect(&nam, &QNetworkAccessManager::authenticationRequired,
                         [&](QNetworkReply*, QAuthenticator* auth) {
                             if (authTries++ > 0)
                                 return;  // refused once: do not loop
                             auth->setUser(AuthenticationUser);
                             auth->setPassword(AuthenticationPassword);
                             if (!AuthenticationRealm.isEmpty())
                                 auth->setRealm(AuthenticationRealm);
                         });
    }

    QNetworkRequest req(url);
    for (const auto& h : headers_)
        req.setRawHeader(h.first, h.second);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = nam.sendCustomRequest(req, method.toUtf8(), body_);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // The answer is bounded: one larger than the limit (announced or
    // received) is not read further.
    const qint64 limit = MaxAnswerBytes();
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (!tooLarge_ && (received > limit || total > limit)) {
            tooLarge_ = true;
            reply->abort();
        }
    });
    timer.start((Timeout > 0 ? Timeout : DefaultTimeout) * 1000);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    status_ = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reason_ = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (reply->isOpen() && !tooLarge_)
        answer_ = reply->readAll();
    const auto err = reply->error();
    if (tooLarge_) {
        errCode_ = OtherNetwork;
        errText_ = QStringLiteral("The web service's answer is larger than %1 bytes.").arg(limit);
    } else if (timedOut) {
        errCode_ = TimedOut;
        errText_ = QStringLiteral("The web service did not answer within %1 seconds.")
                       .arg(Timeout > 0 ? Timeout : DefaultTimeout);
    } else if (status_ >= 300) {
        if (!holdsSoapFault(answer_)) {
            errCode_ = HttpStatus;
            errText_ = QStringLiteral("The web server refused the request.");
        }
    } else if (err != QNetworkReply::NoError) {
        switch (err) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            errCode_ = ConnectionFailed;
            break;
        case QNetworkReply::TimeoutError:
            errCode_ = TimedOut;
            break;
        case QNetworkReply::SslHandshakeFailedError:
            errCode_ = SecureChannel;
            break;
        default:
            errCode_ = OtherNetwork;
            break;
        }
        errText_ = reply->errorString();
    } else if (status_ == 0) {
        errCode_ = ConnectionFailed;
        errText_ = QStringLiteral("The web server gave no answer.");
    }
    delete reply;
}

} // namespace qv::net
