// Database passwords cross the network only inside verified TLS. A stand-in
// server on a non-loopback address of this machine declines TLS and asks for
// the password in clear text, as a hostile or misconfigured server would.
#include "runtime/core/Error.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <ifaddrs.h>
#include <libpq-fe.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// First IPv4 address of this machine outside 127.0.0.0/8 ("" when none).
QByteArray NonLoopbackAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    QByteArray found;
    for (ifaddrs* i = list; i && found.isEmpty(); i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if ((ntohl(a->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &a->sin_addr, text, sizeof text)) found = text;
    }
    freeifaddrs(list);
    return found;
}

// Speaks just enough of the server's side of the protocol: answers the TLS
// (and GSS) request with 'N', then asks for a clear-text password and records
// whatever arrives.
class PlainTextServer {
public:
    explicit PlainTextServer(const QByteArray& address) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, address.constData(), &a.sin_addr);
        if (bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 4) != 0) return;
        socklen_t len = sizeof a;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~PlainTextServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(listen_);
    }
    int port() const { return port_; }
    bool askedForTls() const { return tlsAsked_; }
    QByteArray passwordReceived() const {
        std::lock_guard<std::mutex> l(m_);
        return password_;
    }

private:
    static bool readAll(int fd, char* buf, size_t n) {
        while (n > 0) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 3000) <= 0) return false;
            const ssize_t r = read(fd, buf, n);
            if (r <= 0) return false;
            buf += r;
            n -= size_t(r);
        }
        return true;
    }
    static quint32 be32(const char* p) {
        quint32 v;
        std::memcpy(&v, p, 4);
        return ntohl(v);
    }
    void serve(int fd) {
        for (;;) {
            char head[8];
            if (!readAll(fd, head, 8)) return;
            const quint32 len = be32(head), code = be32(head + 4);
            if (code == 80877103 || code == 80877104) {   // TLS or GSS encryption request
                if (code == 80877103) tlsAsked_ = true;
                if (write(fd, "N", 1) != 1) return;
                continue;
            }
            if (len < 8 || len > 10000) return;
            QByteArray rest(int(len - 8), '\0');
            if (!readAll(fd, rest.data(), size_t(rest.size()))) return;   // the startup message
            const char ask[] = {'R', 0, 0, 0, 8, 0, 0, 0, 3};              // clear-text password, please
            if (write(fd, ask, sizeof ask) != ssize_t(sizeof ask)) return;
            char type[5];
            if (!readAll(fd, type, 5) || type[0] != 'p') return;
            QByteArray pw(int(be32(type + 1) - 4), '\0');
            if (!readAll(fd, pw.data(), size_t(pw.size()))) return;
            std::lock_guard<std::mutex> l(m_);
            password_ = pw.left(pw.indexOf('\0'));
            return;
        }
    }
    void run() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            const int fd = accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            serve(fd);
            close(fd);
        }
    }

    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> tlsAsked_{false};
    mutable std::mutex m_;
    QByteArray password_;
};

class TlsTest : public testing::Test {
protected:
    void SetUp() override {
        address_ = NonLoopbackAddress();
        if (address_.isEmpty()) GTEST_SKIP() << "this machine has no address outside 127.0.0.0/8";
        server_ = std::make_unique<PlainTextServer>(address_);
        ASSERT_GT(server_->port(), 0);
    }
    void TearDown() override { qvdatadc_mod::EndDataLayer(); }
    QString conninfo(const QString& extra = {}) const {
        return QStringLiteral("host=%1 port=%2 dbname=zep connect_timeout=5 %3")
            .arg(QString::fromLatin1(address_))
            .arg(server_->port())
            .arg(extra);
    }
    QByteArray address_;
    std::unique_ptr<PlainTextServer> server_;
};

// The stand-in catches a leak: a client left to libpq's defaults hands it the password.
TEST_F(TlsTest, TheStandInServerReceivesAPasswordLibpqSendsByDefault) {
    PGconn* c = PQconnectdb((conninfo() + QStringLiteral(" user=zep password=secreto")).toUtf8().constData());
    PQfinish(c);
    EXPECT_EQ(server_->passwordReceived(), "secreto");
}

TEST_F(TlsTest, ARemoteServerWithoutTlsIsRefusedBeforeThePasswordIsSent) {
    const QString remote = QStringLiteral(" host='") + QString::fromLatin1(address_) + u'\'';
    // settings that try to do without TLS do not change it; a host named after
    // a loopback one (as the session procedure's server is) counts as given
    for (const QString& info : {conninfo(), conninfo(QStringLiteral("sslmode=disable gssencmode=prefer")),
                                conninfo(QStringLiteral("sslmode=prefer")), conninfo(QStringLiteral("sslmode=require")),
                                QStringLiteral("host=127.0.0.1 port=%1 dbname=zep").arg(server_->port()) + remote}) {
        SCOPED_TRACE(info.toStdString());
        qv::data::DbError e;
        auto c = qv::data::OpenPostgres(info, QStringLiteral("zep"), QStringLiteral("secreto"), {}, e,
                                        QStringLiteral("/etc/zep/ca.crt"));
        EXPECT_FALSE(c);
        EXPECT_EQ(e.native, 28860);
        EXPECT_TRUE(e.message.contains(QLatin1String("canal cifrado (TLS)"))) << e.message.toStdString();
        EXPECT_TRUE(e.message.contains(QLatin1String("/etc/zep/ca.crt"))) << e.message.toStdString();
        EXPECT_TRUE(server_->askedForTls());
        EXPECT_EQ(server_->passwordReceived(), QByteArray());
    }
}

// libpq takes what the connection string leaves out from its environment and
// from a service file: a string that names this machine while PGHOSTADDR, a
// service or PGHOST point elsewhere still goes over verified TLS only.
TEST_F(TlsTest, TheEnvironmentCannotSendThePasswordElsewhereInClear) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString serviceFile = dir.filePath(QStringLiteral("pg_service.conf"));
    {
        QFile f(serviceFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[zepsvc]\nhostaddr=" + address_ + "\nport=" + QByteArray::number(server_->port()) + "\n");
    }
    const QString local = QStringLiteral("host=localhost port=%1 dbname=zep connect_timeout=5").arg(server_->port());
    struct Case {
        const char* what;
        QString info;
        std::vector<std::pair<const char*, QByteArray>> environment;
    } cases[] = {
        {"PGHOSTADDR beside a loopback host", local, {{"PGHOSTADDR", address_}}},
        {"PGHOST when the string names no host", QStringLiteral("port=%1 dbname=zep connect_timeout=5").arg(server_->port()),
         {{"PGHOST", address_}}},
        {"a service of the string", local + QStringLiteral(" service=zepsvc"), {{"PGSERVICEFILE", QFile::encodeName(serviceFile)}}},
        {"PGSERVICE", local, {{"PGSERVICEFILE", QFile::encodeName(serviceFile)}, {"PGSERVICE", "zepsvc"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, value] : c.environment) qputenv(name, value);
        qv::data::DbError e;
        auto conn = qv::data::OpenPostgres(c.info, QStringLiteral("zep"), QStringLiteral("secreto"), {}, e,
                                           QStringLiteral("/etc/zep/ca.crt"));
        for (const auto& [name, value] : c.environment) qunsetenv(name);
        EXPECT_FALSE(conn);
        EXPECT_EQ(e.native, 28860) << e.message.toStdString();
        EXPECT_EQ(server_->passwordReceived(), QByteArray());
    }
}

// At program level: the first statement connects every datastore; the
// program stops with the reason and the password stays home.
TEST_F(TlsTest, ARemoteDatastoreStopsTheProgramWithAClearMessage) {
    qv::data::DataSettings s;
    s.engine = qv::data::Engine::Postgres;
    s.connInfo = conninfo();
    s.datastores[QStringLiteral("Default")] = {QStringLiteral("zep"), QStringLiteral("secreto"), {}};
    qv::data::ConfigureDatastores({QStringLiteral("Default")}, s);
    qvcsgral_MOD::InitDataLayer();
    try {
        qvdatadc_mod::ServerDateTime(-1);
        FAIL() << "connected";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
        EXPECT_TRUE(e.text().contains(QStringLiteral("sólo se le conecta por un canal cifrado (TLS)")))
            << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("CAFile de la sección [Database], que no está definido")))
            << e.text().toStdString();
    }
    EXPECT_TRUE(server_->askedForTls());
    EXPECT_EQ(server_->passwordReceived(), QByteArray());
}

TEST(LoopbackHosts, OnlyThisMachineWithoutTheNetwork) {
    struct Case {
        const char* host;
        bool loopback;
    } cases[] = {
        {"", true},           {"/var/run/postgresql", true}, {"@abstract", true}, {"localhost", true},
        {"LocalHost", true},  {"127.0.0.1", true},           {"127.8.9.10", true}, {"::1", true},
        {"db.localhost", false}, {"localhost.example", false}, {"192.0.2.2", false}, {"10.0.0.1", false},
        {"::ffff:127.0.0.1", false}, {"128.0.0.1", false},      {"db", false},        {"127.1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::data::IsLoopbackHost(QString::fromLatin1(c.host)), c.loopback) << c.host;
}

} // namespace
