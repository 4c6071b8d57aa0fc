// The network exchange of the web-service calls is a module of the package,
// opened from the program's own folder at the first call: a module that
// cannot be loaded, or that is not the exchange, is refused at the call with
// a message naming its file, and the program goes on; the real module put
// back works again. The working folder plays no part in finding it.
#include "runtime/core/LazyLibrary.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpExchange.h"
#include "tests/support/CoreApplication.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using qv::net::QVHttpClient;

// A request to a port of this machine that nobody listens on: what the
// client did and said.
struct Call {
    int code = -1;
    QString said;
};

Call callClosedPort() {
    quint16 port = 0;
    {
        QTcpServer closed;
        if (!closed.listen(QHostAddress::LocalHost))
            return {-1, QStringLiteral("no port of this machine to try")};
        port = closed.serverPort();
    }
    QVHttpClient http;
    http.Host = QStringLiteral("127.0.0.1");
    http.Port = port;
    http.Timeout = 10;
    http.AddString("<a/>");
    http.Execute(QStringLiteral("POST"), QStringLiteral("servicio"));
    return {http.ErrCode(), http.ErrDescription()};
}

TEST(ExchangeModuleTest, AModuleThatCannotBeLoadedIsRefusedAtTheCallNamingItsFileAndTheRealOneWorksAgain) {
    zeptest::EnsureCoreApplication();
    // the first call of the program, from a working folder with nothing of
    // the build in it: the module comes from the program's folder
    QTemporaryDir working;
    ASSERT_TRUE(working.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    const Call first = callClosedPort();
    QDir::setCurrent(before);
    ASSERT_EQ(first.code, QVHttpClient::ConnectionFailed) << first.said.toStdString();

    const QString missing = QStringLiteral("/nonexistent/libzepnet.so");
    const struct {
        QByteArray file;
        QString told;
    } cases[] = {
        {missing.toUtf8(), QStringLiteral("No se pudo cargar la biblioteca de red (%1): %1: cannot open shared object file")
                               .arg(missing)},
        // a library, but not the exchange
        {"libz.so.1", QStringLiteral("La biblioteca de red (libz.so.1) no tiene la función zep_http_exchange_1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.constData());
        qv::net::UseHttpExchangeModule(c.file.constData());
        const Call refused = callClosedPort();
        EXPECT_EQ(refused.code, QVHttpClient::OtherNetwork);
        EXPECT_TRUE(refused.said.contains(c.told)) << refused.said.toStdString();
        // told again, not loaded again nor a crash
        const Call again = callClosedPort();
        EXPECT_EQ(again.code, refused.code);
        EXPECT_EQ(again.said, refused.said);
    }
    qv::net::UseHttpExchangeModule(qv::net::kHttpExchangeModule);
    const Call back = callClosedPort();
    EXPECT_EQ(back.code, QVHttpClient::ConnectionFailed) << back.said.toStdString();
}

// The loader's own rule for a module of the program: looked for from the
// program's folder only; one missing there is refused naming the file where
// it was looked for, even when the working folder holds one of that name.
struct ExchangeApi {
    decltype(&::zep_http_exchange_1) exchange = nullptr;
    template <class F> void Each(F&& take) { take(exchange, "zep_http_exchange_1"); }
};

TEST(ExchangeModuleTest, AModuleOfTheProgramIsLookedForFromTheProgramsFolderOnly) {
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    QTemporaryDir working;
    ASSERT_TRUE(working.isValid());
    ASSERT_TRUE(QDir(working.path()).mkpath(QStringLiteral("sub/lib/zep")));
    ASSERT_TRUE(QDir(working.path()).mkpath(QStringLiteral("sub/apps")));
    ASSERT_TRUE(QFile::copy(QDir(program).filePath(QLatin1String(qv::net::kHttpExchangeModule)),
                            working.filePath(QStringLiteral("sub/lib/zep/otro.so"))));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.filePath(QStringLiteral("sub/apps"))));

    qv::LazyLibrary<ExchangeApi> elsewhere("de prueba", "../lib/zep/otro.so", qv::Place::ProgramFolder);
    QString why;
    EXPECT_FALSE(elsewhere.Load(&why));
    const QString file = QDir::cleanPath(program + QStringLiteral("/../lib/zep/otro.so"));
    EXPECT_TRUE(why.startsWith(QStringLiteral("No se pudo cargar la biblioteca de prueba (%1): ").arg(file)))
        << why.toStdString();

    qv::LazyLibrary<ExchangeApi> beside("de red", qv::net::kHttpExchangeModule, qv::Place::ProgramFolder);
    EXPECT_TRUE(beside.Load(&why)) << why.toStdString();
    EXPECT_NE(beside->exchange, nullptr);
    QDir::setCurrent(before);
}

} // namespace
