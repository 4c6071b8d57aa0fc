// A request on a whole address (a servlet whose address is a setting, its
// values in the query string): sent as it stands, once, without a body for a
// GET, answered like any other request; an address that is not an http(s)
// one with a host, or credentials in clear to another machine, are refused
// before any connection.
#include "runtime/net/HttpClient.h"
#include "tests/support/CoreApplication.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using qv::net::QVHttpClient;

// A server of this machine that keeps each request as it came and answers
// it with the status line and body given, or, without a status line, never.
// It runs in the client's thread: the client's wait serves it.
class RecordingServer {
public:
    bool Listen() {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                serve(s);
        });
        return server_.listen(QHostAddress::LocalHost);
    }
    quint16 Port() const { return server_.serverPort(); }
    void Answer(const QByteArray& statusLine, const QByteArray& body) {
        statusLine_ = statusLine;
        body_ = body;
    }
    int connections = 0;
    QByteArray request;

private:
    void serve(QTcpSocket* s) {
        ++connections;
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
            request += s->readAll();
            if (!request.contains("\r\n\r\n") || statusLine_.isEmpty())
                return;
            s->write("HTTP/1.1 " + statusLine_ + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                     QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
            s->disconnectFromHost();
        });
    }
    QTcpServer server_;
    QByteArray statusLine_, body_;
};

TEST(AddressRequestTest, AGetGoesToTheWholeAddressOnceWithoutABodyAndIsAnsweredLikeAnyRequest) {
    zeptest::EnsureCoreApplication();
    const struct {
        const char* what;
        QByteArray statusLine;  // empty: the server never answers
        bool carriesSecret;
        int code, status;
        const char* reason;
        QByteArray answer;
    } cases[] = {
        {"moved", "200 OK", false, QVHttpClient::NoError, 200, "OK", "REMANENTE MOVIDO\n"},
        {"refused", "409 Conflict", false, QVHttpClient::HttpStatus, 409, "Conflict", "ADECUACION RECHAZADA\n"},
        // a secret may go in clear to this machine
        {"secret to this machine", "200 OK", true, QVHttpClient::NoError, 200, "OK", "ok\n"},
        {"no answer", "", false, QVHttpClient::TimedOut, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingServer server;
        ASSERT_TRUE(server.Listen());
        server.Answer(c.statusLine, c.answer);
        QVHttpClient http;
        http.Timeout = 1;
        http.CarriesSecret = c.carriesSecret;
        http.ExecuteAddress(QStringLiteral("GET"),
                            QStringLiteral("http://127.0.0.1:%1/ZEPPres_Prod20/servlet/llamarest?2026,1,1,512,1,5,demo%20user")
                                .arg(server.Port()));
        EXPECT_EQ(http.ErrCode(), c.code) << http.ErrDescription().toStdString();
        EXPECT_EQ(http.StatusCode(), c.status);
        EXPECT_EQ(http.ReasonLine(), QString::fromLatin1(c.reason));
        if (c.code == QVHttpClient::NoError)
            EXPECT_EQ(http.Answer(), c.answer);
        EXPECT_EQ(server.connections, 1);
        const QByteArray head = server.request.left(server.request.indexOf("\r\n\r\n") + 4);
        EXPECT_TRUE(head.startsWith("GET /ZEPPres_Prod20/servlet/llamarest?2026,1,1,512,1,5,demo%20user HTTP/1.1\r\n"))
            << head.constData();
        EXPECT_TRUE(head.toLower().contains("\r\nhost: 127.0.0.1:" + QByteArray::number(server.Port()) + "\r\n"))
            << head.constData();
        // nothing but the head: no body, nor a length announcing one
        EXPECT_FALSE(head.toLower().contains("content-length")) << head.constData();
        EXPECT_EQ(server.request.size(), head.size());
    }
}

TEST(AddressRequestTest, AnAddressThatIsNotAnHttpOneWithAHostOrASecretInClearIsRefusedWithoutConnecting) {
    zeptest::EnsureCoreApplication();
    RecordingServer server;
    ASSERT_TRUE(server.Listen());
    server.Answer("200 OK", "ok\n");
    const QString port = QString::number(server.Port());
    const struct {
        QString address;
        bool carriesSecret;
    } cases[] = {
        {QString(), false},
        // a base address left empty: the values alone
        {QStringLiteral("2026,1,1,512,1,5,demo"), false},
        {QStringLiteral("file:///tmp/llamarest?2026,1,1,512,1,5,demo"), false},
        {QStringLiteral("ftp://127.0.0.1:%1/llamarest?2026").arg(port), false},
        {QStringLiteral("http:///ZEPPres_Prod20/servlet/llamarest?2026"), false},
        {QStringLiteral("http://127.0.0.1:%1/llamarest?%zz").arg(port), false},
        {QStringLiteral("http://127.0.0.1:%1/llama rest?2026").arg(port), false},
        // a secret over plain HTTP to another machine
        {QStringLiteral("http://192.0.2.1:%1/llamarest?2026").arg(port), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        QVHttpClient http;
        http.Timeout = 1;
        http.CarriesSecret = c.carriesSecret;
        http.ExecuteAddress(QStringLiteral("GET"), c.address);
        EXPECT_EQ(http.ErrCode(), QVHttpClient::InvalidRequest) << http.ErrDescription().toStdString();
        EXPECT_FALSE(http.ErrDescription().isEmpty());
        EXPECT_EQ(http.StatusCode(), 0);
    }
    EXPECT_EQ(server.connections, 0);
}

} // namespace
