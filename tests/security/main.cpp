// Test main: a QApplication (offscreen), per-user settings in a folder of
// their own, a fixed site key, and the services simulator as a child process.
#include "SecFixture.h"

#include "runtime/crypt/QVCrypt.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "support/BuildPaths.h"

namespace sectest {
namespace {
// Stays 0 until main has read the simulator's announced port; g_root is likewise filled before the
// first test runs.
int g_port = 0;
QString g_root;
} // namespace
int SimPort() { return g_port; }
QString TempRoot() { return g_root; }
} // namespace sectest

int main(int argc, char** argv) {
    // A platform already chosen in the environment is kept. QApplication reads the variable while
    // it is constructed, so this has to come first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    sectest::g_root = root.path();
    qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toUtf8());
    QApplication app(argc, argv);
    qv::crypt::QVCrypt::SetSiteKey(QStringLiteral("00112233445566778899aabbccddeeff"));

    QFile cfg(root.filePath("zepsim.json"));
    if (!cfg.open(QIODevice::WriteOnly)) return 2;
    cfg.write(R"({"services": {"login": {"users": [
      {"account": "captura", "password": "Captura1", "answer": {"idLogin": 11, "NombreUsr": "Juan Capturista"}},
      {"account": "admin", "password": "Admin1", "answer": {"idLogin": 12}},
      {"account": "nadie", "password": "Nadie1", "answer": {"idLogin": 13}}]}}})");
    cfg.close();
    QProcess sim;
    sim.setProgram(zeptest::BuildFile(QStringLiteral("services/zepsim")));
    sim.setArguments({"--config", cfg.fileName(), "--port", "0"});
    sim.start();
    // Exit codes 2, 3 and 4 mark a setup that failed, apart from the 1 that RUN_ALL_TESTS returns
    // for failed tests.
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) return 3;
    const QByteArray line = sim.readLine().trimmed();
    if (!line.startsWith("listening on ")) return 4;
    // "listening on " is 13 characters long, so "listening on 40123" yields 40123.
    sectest::g_port = line.mid(13).toInt();

    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    // The child is stopped and waited for before the return, while its configuration folder still
    // exists: root was declared before sim and is destroyed after it.
    sim.kill();
    sim.waitForFinished(5000);
    return rc;
}
