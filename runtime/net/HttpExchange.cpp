// The network half of QVHttpClient::Execute (HttpExchange.h): the one place
// of the programs that uses Qt's network module, built as a module of its
// own so that a program loads the network libraries with its first
// web-service call.
#include "runtime/net/HttpExchange.h"

#include "runtime/net/HttpClient.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <cstring>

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

// The body of a request that must not reach the server twice (a POST: a
// stamping request above all). Once any of it has been read for sending it
// cannot be rewound, so the network layer cannot post it again by itself
// after a dropped connection; it reports the request as failed instead.
// Before the first byte is read (the connection could not be made) it may
// still start over.
class SendOnceBody : public QIODevice {
public:
    explicit SendOnceBody(const QByteArray& data) : data_(data) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 size() const override { return data_.size(); }
    qint64 bytesAvailable() const override { return data_.size() - sent_; }
    bool atEnd() const override { return sent_ >= data_.size(); }
    bool reset() override {
        if (sent_ != 0 && !rewindable_)
            return false;
        sent_ = 0;
        rewindable_ = false;
        return true;
    }
    // The server refused the request without acting on it (it asks for
    // credentials): it may be sent once more, with them.
    void AllowOneMore() { rewindable_ = true; }

protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 n = qMin(max, qint64(data_.size()) - sent_);
        if (n <= 0)
            return sent_ >= data_.size() ? -1 : 0;
        memcpy(out, data_.constData() + sent_, size_t(n));
        sent_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 sent_ = 0;
    bool rewindable_ = false;
};

// Runs the request; the caller has checked its address and its credentials.
void exchange(const HttpExchangeRequest& in, HttpExchangeAnswer& out)
{
    QNetworkAccessManager nam;
    nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Sent once, never posted again by the network layer (SendOnceBody).
    SendOnceBody body(in.body);
    int authTries = 0;
    if (in.authentication) {
        QObject::connect(&nam, &QNetworkAccessManager::authenticationRequired,
                         [&](QNetworkReply*, QAuthenticator* auth) {
                             if (authTries++ > 0)
                                 return;  // refused once: do not loop
                             body.AllowOneMore();
                             auth->setUser(in.user);
                             auth->setPassword(in.password);
                             if (!in.realm.isEmpty())
                                 auth->setRealm(in.realm);
                         });
    }

    QNetworkRequest req(QUrl::fromEncoded(in.url));
    for (const auto& h : in.headers)
        req.setRawHeader(h.first, h.second);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = nullptr;
    if (in.method == "GET" && in.body.isEmpty()) {
        // a GET without a body goes as one: no body, no length announcing one
        reply = nam.get(req);
    } else {
        req.setHeader(QNetworkRequest::ContentLengthHeader, in.body.size());
        req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        reply = nam.sendCustomRequest(req, in.method, &body);
    }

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
    const qint64 limit = in.maxAnswerBytes;
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (!out.tooLarge && (received > limit || total > limit)) {
            out.tooLarge = true;
            reply->abort();
        }
    });
    timer.start(in.timeoutSeconds * 1000);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (reply->isOpen() && !out.tooLarge)
        out.answer = reply->readAll();
    const auto err = reply->error();
    if (out.tooLarge) {
        out.errCode = QVHttpClient::OtherNetwork;
        out.errText = QStringLiteral("The web service's answer is larger than %1 bytes.").arg(limit);
    } else if (timedOut) {
        out.errCode = QVHttpClient::TimedOut;
        out.errText = QStringLiteral("The web service did not answer within %1 seconds.")
                       .arg(in.timeoutSeconds);
    } else if (out.status >= 300) {
        if (!holdsSoapFault(out.answer)) {
            out.errCode = QVHttpClient::HttpStatus;
            out.errText = QStringLiteral("The web server refused the request.");
        }
    } else if (err != QNetworkReply::NoError) {
        switch (err) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            out.errCode = QVHttpClient::ConnectionFailed;
            break;
        case QNetworkReply::TimeoutError:
            out.errCode = QVHttpClient::TimedOut;
            break;
        case QNetworkReply::SslHandshakeFailedError:
            out.errCode = QVHttpClient::SecureChannel;
            break;
        case QNetworkReply::ContentReSendError:
            // The connection dropped after the request went out: it is not
            // posted again, the server may have received it.
            out.errCode = QVHttpClient::ConnectionFailed;
            out.errText = QStringLiteral("The connection was lost after the request was sent; it was not sent again.");
            break;
        default:
            out.errCode = QVHttpClient::OtherNetwork;
            break;
        }
        if (out.errText.isEmpty())
            out.errText = reply->errorString();
    } else if (out.status == 0) {
        out.errCode = QVHttpClient::ConnectionFailed;
        out.errText = QStringLiteral("The web server gave no answer.");
    }
    delete reply;
}

} // namespace

} // namespace qv::net

extern "C" __attribute__((visibility("default"))) void zep_http_exchange_1(const qv::net::HttpExchangeRequest* request,
                                                                          qv::net::HttpExchangeAnswer* answer)
{
    *answer = qv::net::HttpExchangeAnswer();
    qv::net::exchange(*request, *answer);
}
