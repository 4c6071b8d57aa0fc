// Web-service locations: the built-in lists, "location.xml" and its group
// redirection, and the request envelope.

#include "runtime/net/HttpClient.h"
#include "runtime/net/SOAPLocation.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/net/SoapCall.h"
#include "runtime/net/XmlReader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "support/BuildPaths.h"

using namespace qv::net;

namespace {

// Runs each test against the static settings of SOAPParm_mod: the program, three host names and
// the path of a location file in a folder of the test's own. The file does not exist until
// writeLocations makes it, so a test that does not call it sees the built-in list. Program and
// hosts stay set after a test; SetUp gives them again, which lets a test change the program
// without upsetting the next one of this fixture.
class LocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        SOAPParm_mod::SetProgram(QStringLiteral("UTERVAL"));
        SOAPParm_mod::SetHost(QStringLiteral("cloud"), QStringLiteral("cloud.example"));
        SOAPParm_mod::SetHost(QStringLiteral("router"), QStringLiteral("router.example"));
        SOAPParm_mod::SetHost(QStringLiteral("supplier_portal"), QStringLiteral("portal.example"));
        SOAPParm_mod::SetLocationFile(dir_.filePath(QStringLiteral("location.xml")));
    }
    // The path is static and outlives the fixture, while dir_ deletes its folder; without this,
    // later tests would be left with a path to a deleted file.
    void TearDown() override { SOAPParm_mod::SetLocationFile(QString()); }
    void writeLocations(const QString& body) {
        QFile f(dir_.filePath(QStringLiteral("location.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("<?xml version=\"1.0\"?><QVLocations>" + body + "</QVLocations>").toUtf8());
        f.close();
        SOAPParm_mod::ResetLocations();
    }
    QTemporaryDir dir_;
};

TEST(SOAPLocationTest, BaseUrlDropsOneTrailingSlash) {
    // The blanks go first, then one slash: "  /cfdi/servlet//  " becomes "/cfdi/servlet//" and
    // then "/cfdi/servlet/". A path with no slash at its end and an empty one stay as they are.
    const struct { const char* in; const char* out; } cases[] = {
        {"/cfdi/servlet/", "/cfdi/servlet"},
        {"  /cfdi/servlet//  ", "/cfdi/servlet/"},
        {"/x", "/x"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SOAPLocation l;
        l.setBaseURL(QString::fromLatin1(c.in));
        EXPECT_EQ(l.BaseURL(), QString::fromLatin1(c.out)) << c.in;
    }
}

TEST_F(LocationTest, BuiltInListWithoutFile) {
    SOAPLocation* l = SOAPParm_mod::FindLocation(QStringLiteral("Web_CFDI_Main"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Host, "cloud.example");
    EXPECT_EQ(l->Port, 80);
    EXPECT_EQ(l->BaseURL(), "/cfdi/servlet");
    // The group key is "LOC:", the host and the base path, here with the slash that BaseURL drops.
    // An entry of the file under this very name redirects the group, as
    // FileOverridesAndGroupRedirection shows.
    EXPECT_EQ(l->GroupLocation, "LOC:cloud.example/cfdi/servlet/");
    EXPECT_EQ(l->Secure, 0);
    EXPECT_EQ(l->CancelOnError, 0);
    EXPECT_EQ(SOAPParm_mod::SoapErrCode, 0);

    EXPECT_EQ(SOAPParm_mod::FindLocation(QStringLiteral("Pelvanox_PenaContra")), nullptr);  // not UTERVAL's
    // A name that is not in the list gives a null pointer and leaves the reason in the static code
    // and text; the successful lookup above left the code at 0.
    EXPECT_EQ(SOAPParm_mod::LastErrCode(), -20007);
    EXPECT_EQ(SOAPParm_mod::LastErrText(), "Invalid location name.");

    SOAPParm_mod::SetProgram(QStringLiteral("UMOSKARIN"));
    l = SOAPParm_mod::FindLocation(QStringLiteral("raridevodizido_FolioErogacion_WS"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Port, 7003);
}

TEST_F(LocationTest, APortOutsideItsRangeIsAFaultOfTheFile) {
    // An expected -1 stands for a lookup that must fail. 65535 is the highest port taken, and an
    // empty element reads as 0. 4294967376 is 2^32 + 80: cut to 32 bits it would pass for port 80,
    // so the range has to hold for the full number.
    const struct { const char* port; int expected; } cases[] = {
        {"8080", 8080}, {"65535", 65535}, {"", 0},
        {"65536", -1}, {"-1", -1}, {"99999999999", -1}, {"4294967376", -1},
    };
    for (const auto& c : cases) {
        // The port goes in by two ways: Web_CFDI_Main is named itself, with the value in its HTTP
        // section, while WS_LOGIN_WSLoginLdap gets it from the entry of its group, in Common.
        writeLocations(QStringLiteral("<QVLocation name=\"Web_CFDI_Main\"><HTTP><PORT>%1</PORT></HTTP></QVLocation>"
                                      "<QVLocation name=\"LOC:router.example/webservices-qv10/servlet/\">"
                                      "<Common><port>%1</port></Common></QVLocation>")
                           .arg(QString::fromLatin1(c.port)));
        SOAPParm_mod::ResetLocations();
        for (const char* name : {"Web_CFDI_Main", "WS_LOGIN_WSLoginLdap"}) {
            SOAPLocation* l = SOAPParm_mod::FindLocation(QString::fromLatin1(name));
            if (c.expected >= 0) {
                ASSERT_NE(l, nullptr) << name << " " << c.port;
                EXPECT_EQ(l->Port, c.expected) << name << " " << c.port;
            } else {
                EXPECT_EQ(l, nullptr) << name << " " << c.port;
                EXPECT_EQ(SOAPParm_mod::LastErrCode(), -20007);
                // The message holds the file's name, the value as written and the location asked
                // for, even when the bad port stands in the group's entry and not under that name.
                const QString text = SOAPParm_mod::LastErrText();
                EXPECT_TRUE(text.contains(QStringLiteral("location.xml")) && text.contains(QString::fromLatin1(c.port)) &&
                            text.contains(QString::fromLatin1(name)))
                    << text.toStdString();
            }
        }
    }
}

TEST_F(LocationTest, FileOverridesAndGroupRedirection) {
    writeLocations(
        "<QVLocation name=\"Web_CFDI_Main\"><HTTP><PORT>8080</PORT></HTTP></QVLocation>"
        "<QVLocation name=\"LOC:cloud.example/cfdi/servlet/\"><Common><host>10.1.1.1</host><port>9090</port>"
        "<baseurl>/alt/servlet/</baseurl><secure>1</secure><timeout>7</timeout><cancelonerror>2</cancelonerror>"
        "</Common></QVLocation>"
        "<QVLocation name=\"Extra_WS\"><Common><baseurl>/e/</baseurl></Common>"
        "<Authentication><AuthenticationUser>svc</AuthenticationUser><authenticationpassword>pw</authenticationpassword>"
        "</Authentication></QVLocation>");

    // Named in the file: keeps the built-in host and path, loses its group.
    SOAPLocation* main = SOAPParm_mod::FindLocation(QStringLiteral("Web_CFDI_Main"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Host, "cloud.example");
    EXPECT_EQ(main->Port, 8080);
    EXPECT_EQ(main->BaseURL(), "/cfdi/servlet");
    EXPECT_TRUE(main->GroupLocation.isEmpty());

    // Not named: follows the group of its host and path.
    SOAPLocation* polizas = SOAPParm_mod::FindLocation(QStringLiteral("web_cfdi_polizas"));
    // Names are matched without regard to case: this lookup is in lower case, the one through
    // ConfigureClient below is not, and both reach the redirected location.
    ASSERT_NE(polizas, nullptr);
    EXPECT_EQ(polizas->Host, "10.1.1.1");
    EXPECT_EQ(polizas->Port, 9090);
    EXPECT_EQ(polizas->BaseURL(), "/alt/servlet");
    EXPECT_EQ(polizas->Secure, 1);
    EXPECT_EQ(polizas->Timeout, 7);
    EXPECT_EQ(polizas->CancelOnError, 2);

    QVHttpClient secure;
    SOAPParm_mod::ConfigureClient(QStringLiteral("Web_CFDI_Polizas"), secure);
    // Secure picks the https scheme, and Url puts in the slash between the base path and the
    // object. The port is written out, even the usual 80 in the address of Extra_WS below.
    EXPECT_EQ(secure.Url(QStringLiteral("apolizas")), "https://10.1.1.1:9090/alt/servlet/apolizas");
    EXPECT_EQ(secure.Timeout, 7);

    // Another host's location is untouched.
    EXPECT_EQ(SOAPParm_mod::FindLocation(QStringLiteral("Web_CFDI_BuscaUUID"))->Host, "portal.example");

    // A new name starts at localhost:80; a user in "Authentication" turns it on.
    SOAPLocation* extra = SOAPParm_mod::FindLocation(QStringLiteral("Extra_WS"));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->Host, "localhost");
    EXPECT_EQ(extra->Port, 80);
    EXPECT_TRUE(extra->Authentication);
    EXPECT_EQ(extra->AuthenticationMethod, 0);

    QVHttpClient c;
    SOAPParm_mod::ConfigureClient(QStringLiteral("Extra_WS"), c);
    EXPECT_EQ(c.Url(QStringLiteral("aobj")), "http://localhost:80/e/aobj");
    EXPECT_EQ(c.AuthenticationUser, "svc");
    EXPECT_EQ(c.AuthenticationPassword, "pw");

    QVHttpClient untouched;
    untouched.Host = QStringLiteral("keep");
    SOAPParm_mod::ConfigureClient(QStringLiteral("Nope"), untouched);
    EXPECT_EQ(untouched.Host, "keep");
}

// The entry before the break would give port 1; getting 80 shows that a file that is not well
// formed is dropped as a whole, with none of its entries applied.
TEST_F(LocationTest, BrokenFileLeavesTheBuiltInList) {
    writeLocations("<QVLocation name=\"Web_CFDI_Main\"><HTTP><port>1</port></HTTP>");  // not closed
    SOAPLocation* l = SOAPParm_mod::FindLocation(QStringLiteral("Web_CFDI_Main"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Port, 80);
}

TEST(SoapEnvelopeTest, RequestShape) {
    const SoapService svc{"L", "A", "obj", "Op.Execute", "NS"};
    const QByteArray env = QVSoapCall::Envelope(
        svc, {SoapInput::Text(QStringLiteral("Idusr"), QStringLiteral("ana  ")), SoapInput::Number(QStringLiteral("N"), 5)});
    QVXmlReader r(QString::fromUtf8(env));
    ASSERT_EQ(r.Read(), 1);
    EXPECT_EQ(r.Name(), "SOAP-ENV:Envelope");
    EXPECT_EQ(r.NamespaceURI(), "http://schemas.xmlsoap.org/soap/envelope/");
    EXPECT_EQ(r.AttributeByName(QStringLiteral("xmlns:SOAP-ENC")), "http://schemas.xmlsoap.org/soap/encoding/");
    r.Read();
    EXPECT_EQ(r.Name(), "SOAP-ENV:Body");
    r.Read();
    EXPECT_EQ(r.Name(), "Op.Execute");
    EXPECT_EQ(r.NamespaceURI(), "NS");
    r.Read();
    EXPECT_EQ(r.Name(), "Idusr");
    EXPECT_EQ(r.Value(), "ana");  // right-trimmed
    r.Read();
    EXPECT_EQ(r.Value(), "5");
    EXPECT_TRUE(env.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

TEST(HttpClientTest, LoopbackHosts) {
    // an address of this machine in every form the URL of a location takes
    // (short, hexadecimal, octal, one number, IPv6 in full or mapping IPv4)
    for (const char* h : {"localhost", "127.0.0.1", "127.4.5.6", "::1", "[::1]", "LOCALHOST", " 127.0.0.1 ", "127.1",
                          "0x7f.0.0.1", "0177.0.0.1", "2130706433", "0:0:0:0:0:0:0:1", "::ffff:127.0.0.1",
                          "[::ffff:7f00:1]", "[127.0.0.1]"})
        EXPECT_TRUE(QVHttpClient::IsLoopbackHost(QString::fromLatin1(h))) << h;
    for (const char* h : {"10.0.0.1", "example.com", "localhost.example.com", "evil.localhost", "a.b.localhost",
                          "localhost.", "128.0.0.1", "::2", "0.0.0.0", "", "127", "127.0.0.256", "127.0.0.1.",
                          "127.0.0.1 x", "::127.0.0.1", "::ffff:10.0.0.1", "[::1", "::1]", "fe80::1%lo"})
        EXPECT_FALSE(QVHttpClient::IsLoopbackHost(QString::fromLatin1(h))) << h;
}

// The names of the locations of a location file.
QSet<QString> LocationNames(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty set, just like a file without locations, so the caller has
    // to check the count.
    if (!f.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression name(QStringLiteral("<QVLocation name=\"([^\"]+)\""));
    QSet<QString> out;
    for (const QRegularExpressionMatch& m : name.globalMatch(QString::fromUtf8(f.readAll()))) out << m.captured(1);
    return out;
}

// The example the package ships names every service the programs call (each
// one the services simulator answers), over HTTPS, and every program takes
// its login's location from it.
TEST(LocationExample, NamesEveryServiceTheProgramsCall) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString simulated = dir.filePath(QStringLiteral("simulated.xml"));
    QProcess sim;
    sim.start(zeptest::BuildFile(QStringLiteral("services/zepsim")),
              {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--write-locations"), simulated});
    ASSERT_TRUE(sim.waitForStarted(10000));
    // The first output is taken as the sign that the location file is written; after that the
    // process is no longer needed and is killed. Port 0 leaves the choice of a free port to the
    // system.
    ASSERT_TRUE(sim.waitForReadyRead(10000)) << sim.readAllStandardError().toStdString();
    sim.kill();
    sim.waitForFinished(5000);

    const QString example = zeptest::SourceFile(QStringLiteral("install/location.xml.example"));
    const QSet<QString> shipped = LocationNames(example);
    const QSet<QString> called = LocationNames(simulated);
    // Without this floor, two files that could not be read would give two empty sets and the
    // comparison below would pass. That comparison works both ways: a service left out of the
    // example fails it, and so does a name the simulator did not write.
    ASSERT_GT(called.size(), 10);
    EXPECT_EQ(shipped, called);

    SOAPParm_mod::SetLocationFile(example);
    for (const char* program : {"UTERVAL", "UMOSKARIN", "UPELDORIX", "UKRAVEN"}) {
        SCOPED_TRACE(program);
        SOAPParm_mod::SetProgram(QString::fromLatin1(program));
        const SOAPLocation* login = SOAPParm_mod::FindLocation(QStringLiteral("WS_LOGIN_WSLoginLdap"));
        ASSERT_NE(login, nullptr) << SOAPParm_mod::LastErrText().toStdString();
        EXPECT_EQ(login->Host, QStringLiteral("login.example.org"));
        EXPECT_EQ(login->Port, 443);
        EXPECT_EQ(login->Secure, 1);
        EXPECT_TRUE(login->BaseURL().contains(QStringLiteral("webservices-qv10/servlet")));   // the program's own
        for (const QString& name : shipped) {
            const SOAPLocation* l = SOAPParm_mod::FindLocation(name);
            ASSERT_NE(l, nullptr) << name.toStdString();
            EXPECT_TRUE(l->Host.endsWith(QStringLiteral(".example.org"))) << name.toStdString();
            EXPECT_EQ(l->Secure, 1) << name.toStdString();
            EXPECT_FALSE(l->BaseURL().isEmpty()) << name.toStdString();
        }
    }
    // There is no fixture here, so the static program and file are put back by hand; otherwise
    // later tests would start from the example.
    SOAPParm_mod::SetProgram(QString());
    SOAPParm_mod::SetLocationFile(QString());
}

} // namespace
