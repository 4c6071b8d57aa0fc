// The directory login client against the services simulator (zepsim, started
// by the test): answers, refusals, answers of every shape and size, the
// failures every web-service client shares, and where the call may go.

#include "runtime/core/Error.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/net/SoapCall.h"
#include "runtime/net/XmlReader.h"
#include "security/STDlogin.h"
#include "security/WSLoginLdap.h"
#include "tests/support/Simulator.h"
#include "tests/support/SoapFailureCases.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "support/BuildPaths.h"

using namespace qv::net;

namespace {

// Must equal the control_token in kConfig below, because control() sends it with each change it
// asks for; change the two together.
const char* kControlToken = "prueba-de-acceso";
const char* kConfig = R"({"control_token": "prueba-de-acceso", "services": {"login": {"users": [
  {"account": "jperez", "password": "Secreto1",
   "answer": {"idLogin": 17, "NombreUsr": "Juan Pérez", "SucCve": 3, "AreaCve": 120500, "NroExp": 4521}}]}}})";

// The body is inserted as it stands, without escaping, so the caller decides whether the message
// is well formed.
QString envelope(const QString& body) {
    return "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>" + body +
           "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}
// WS_LOGIN is the default namespace here, so children without a prefix belong to it. The case with
// the w prefix names the same namespace explicitly.
QString response(const QString& inner) {
    return envelope("<WSLoginLdap.ExecuteResponse xmlns=\"WS_LOGIN\">" + inner + "</WSLoginLdap.ExecuteResponse>");
}

// Runs the zepsim process directly and steers it over HTTP, with a location file that each test
// can rewrite to send the client elsewhere or change how it reports errors.
class LoginClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // An application object that exists already is kept, as there can be only one.
        // QCoreApplication holds on to argc and argv for its whole life, which is why they are
        // static here.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_services";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
        dir_ = new QTemporaryDir;
        QFile cfg(dir_->filePath("zepsim.json"));
        ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
        cfg.write(kConfig);
        // Closed before the process starts, so that the simulator finds the complete configuration
        // on disk.
        cfg.close();
        sim_ = new QProcess;
        sim_->setProgram(zeptest::BuildFile(QStringLiteral("services/zepsim")));
        sim_->setArguments({"--config", cfg.fileName(), "--port", "0"});
        sim_->start();
        ASSERT_TRUE(sim_->waitForStarted(5000));
        ASSERT_TRUE(sim_->waitForReadyRead(5000));
        // The first line of output gives the port actually in use, since 0 was asked for:
        // "listening on 40123" has its number from position 13.
        const QByteArray line = sim_->readLine().trimmed();
        ASSERT_TRUE(line.startsWith("listening on ")) << line.constData();
        port_ = line.mid(13).toInt();
    }
    static void TearDownTestSuite() {
        sim_->kill();
        // The process must have ended before its QProcess is deleted, and the folder with its
        // configuration goes last.
        sim_->waitForFinished(5000);
        delete sim_;
        delete dir_;
    }

    void SetUp() override {
        SOAPParm_mod::SetProgram(QStringLiteral("UTERVAL"));
        // Names under .invalid are reserved and do not resolve, so a login can succeed only when
        // the location file leads it to the simulator.
        SOAPParm_mod::SetHost(QStringLiteral("router"), QStringLiteral("router.invalid"));
        SOAPParm_mod::SetLocationFile(dir_->filePath("location.xml"));
        // Undoes what the previous test set, such as a raw answer. It works before the location
        // file is written because control() addresses the simulator's port itself.
        control({{"reset", true}});
        writeLocation(QStringLiteral("WS_LOGIN_WSLoginLdap"));
    }
    // The location file is a static setting that would otherwise still point into this fixture's
    // folder in later tests.
    void TearDown() override { SOAPParm_mod::SetLocationFile(QString()); }

    // Changes the simulator's login service behaviour.
    static void control(QJsonObject change) {
        change.insert("service", "login");
        QVHttpClient c;
        c.Host = "127.0.0.1";
        c.Port = port_;
        c.BaseURL = "/zepsim";
        c.AddHeader("X-Zepsim-Token", QString::fromLatin1(kControlToken));
        c.AddString(QJsonDocument(change).toJson());
        c.Execute("POST", "control");
        ASSERT_EQ(c.ErrCode(), 0) << qPrintable(c.ErrDescription());
    }

    // The defaults lead to the simulator, with a timeout of 5. With cancel 0 the tests expect
    // errors to be raised; with 2 the call returns and the code has to be read afterwards.
    void writeLocation(const QString& name, int timeout = 5, int cancel = 0, const QString& host = "127.0.0.1") {
        QFile f(dir_->filePath("location.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The first arg call fills name and host together; each later one fills the lowest place
        // left, so port, timeout and cancel must stay in this order.
        f.write(QStringLiteral("<QVLocations><QVLocation name=\"%1\"><Common><host>%2</host><port>%3</port>"
                               "<baseurl>/webservices-qv10/servlet/</baseurl><secure>0</secure>"
                               "<timeout>%4</timeout><cancelonerror>%5</cancelonerror></Common></QVLocation>"
                               "</QVLocations>")
                    .arg(name, host)
                    .arg(port_)
                    .arg(timeout)
                    .arg(cancel)
                    .toUtf8());
        f.close();
        // Comes after the file is closed, so that the next call works from the complete new file
        // and not from locations read before.
        SOAPParm_mod::ResetLocations();
    }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline QProcess* sim_ = nullptr;
    static inline int port_ = 0;
};

TEST_F(LoginClientTest, AcceptedAndRefusedLogins) {
    WS_LOGIN_WSLoginLdap client;
    auto ok = client.execute("jperez   ", "Secreto1");  // trailing blanks are not sent
    EXPECT_EQ(ok->idLogin, 17);
    EXPECT_EQ(ok->NombreUsr, "Juan Pérez");
    EXPECT_EQ(ok->SucCve, 3);
    EXPECT_EQ(ok->AreaCve, 120500);
    EXPECT_EQ(ok->NroExp, qv::Currency::fromInt(4521));
    EXPECT_EQ(ok->getqvTv_SdtSTDlogin_Idlogin(), 17);
    EXPECT_EQ(SOAPParm_mod::LastErrCode(), 0);
    EXPECT_EQ(SOAPParm_mod::LastErrText(), "No error.");

    // Differs from the right password only in the case of its first letter. A refusal is no error:
    // the code stays 0 and idLogin is 0, so callers must look at idLogin.
    auto refused = client.execute("jperez", "secreto1");
    EXPECT_EQ(refused->idLogin, 0);
    EXPECT_TRUE(refused->NombreUsr.isEmpty());
    EXPECT_EQ(client.ErrCode(), 0);
}

TEST_F(LoginClientTest, AnswersOfEveryShape) {
    // The code and idLogin are checked separately, because an answer can be in error and still
    // have delivered some fields.
    struct Case {
        const char* what;
        QString body;
        int code;
        int idLogin;
        QString text;
    };
    // An empty answer counts as a refusal, with code 0 and idLogin 0. With the unknown field,
    // idLogin keeps the 4 read before it, and the text names the inner element first and the
    // enclosing one after it. A message without a Body gets -20001 instead of 1.
    const Case cases[] = {
        {"only idLogin", response("<Valoresrtn><idLogin>5</idLogin></Valoresrtn>"), 0, 5, "No error."},
        {"empty answer", response("<Valoresrtn/>"), 0, 0, "No error."},
        {"response without children", envelope("<WSLoginLdap.ExecuteResponse xmlns=\"WS_LOGIN\"/>"), 0, 0,
         "No error."},
        {"prefixed children", response("<w:Valoresrtn xmlns:w=\"WS_LOGIN\"><w:idLogin>8</w:idLogin></w:Valoresrtn>"),
         0, 8, "No error."},
        {"other output element", response("<Other>1</Other>"), 1, 0,
         "Error reading WSLoginLdap.ExecuteResponse\r\n"},
        {"unknown field inside the answer",
         response("<Valoresrtn><idLogin>4</idLogin><Extra/><SucCve>2</SucCve></Valoresrtn>"), 1, 4,
         "Error reading Valoresrtn\r\nError reading WSLoginLdap.ExecuteResponse\r\n"},
        {"no body", "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"/>", -20001, 0,
         "Malformed SOAP message."},
    };
    writeLocation("WS_LOGIN_WSLoginLdap", 5, 2);  // errors are returned, not raised
    for (const auto& c : cases) {
        control({{"behaviour", "raw"}, {"body", c.body}});
        WS_LOGIN_WSLoginLdap client;
        auto answer = client.execute("a", "b");
        // These are static members that describe the latest call, so they are read before the next
        // case makes another.
        EXPECT_EQ(SOAPParm_mod::SoapErrCode, c.code) << c.what;
        EXPECT_EQ(SOAPParm_mod::SoapErrText, c.text) << c.what;
        EXPECT_EQ(answer->idLogin, c.idLogin) << c.what;
    }
}

// The failures every web-service client shares (faults, HTTP errors,
// malformed, lost and late answers), through the login client.
TEST(LoginClientFailures, EveryFailureHasItsCodeAndIsRaisedOrReturned) {
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    SOAPParm_mod::SetProgram(QStringLiteral("UTERVAL"));
    // The shared checks need the names that make up a valid login answer and a function that makes
    // one call. It builds a new client each time, so no state is carried from one failure to the
    // next.
    zeptest::CheckSoapFailures(sim, {zeptest::Simulator::Login, "WS_LOGIN", "WSLoginLdap.ExecuteResponse",
                                     "Valoresrtn",
                                     [] { return WS_LOGIN_WSLoginLdap().execute("jperez", "Secreto1")->NombreUsr; }});
}

TEST_F(LoginClientTest, AnswersBeyondTheBoundsAreMalformed) {
    writeLocation("WS_LOGIN_WSLoginLdap", 5, 2);   // errors are returned, not raised
    // Ten levels beyond the limit, even before the enclosing elements are counted. Every tag is
    // closed, so depth is the one thing wrong with the text.
    const QString deep = QStringLiteral("<x>").repeated(QVXmlReader::MaxDepth + 10) +
                         QStringLiteral("</x>").repeated(QVXmlReader::MaxDepth + 10);
    struct Case {
        const char* what;
        QString body;
        qint64 limit;   // the client's bound on an answer, bytes
        int code;
    };
    // The 8000 letters alone exceed the limit of 4096 bytes. The deep case passes 0, which selects
    // the default limit, so that size does not get in the way.
    const Case cases[] = {
        {"within the bounds", response("<Valoresrtn><idLogin>5</idLogin></Valoresrtn>"), 4096, 0},
        {"nested too deep", response("<Valoresrtn><idLogin>5</idLogin>" + deep + "</Valoresrtn>"), 0, -20001},
        {"larger than the bound",
         response("<Valoresrtn><idLogin>5</idLogin><NombreUsr>" + QString(8000, u'n') + "</NombreUsr></Valoresrtn>"),
         4096, -20001},
    };
    for (const auto& c : cases) {
        QVHttpClient::SetMaxAnswerBytes(c.limit);
        control({{"behaviour", "raw"}, {"body", c.body}});
        WS_LOGIN_WSLoginLdap client;
        auto answer = client.execute("a", "b");
        EXPECT_EQ(SOAPParm_mod::SoapErrCode, c.code) << c.what;
        EXPECT_EQ(SOAPParm_mod::SoapErrText, c.code ? "Malformed SOAP message." : "No error.") << c.what;
        // Nothing is kept from a malformed answer, although idLogin 5 stood before the excess.
        // That differs from the unknown field above, where the value read first remains.
        EXPECT_EQ(answer->idLogin, c.code ? 0 : 5) << c.what;
    }
    // The limit is static and would stay in force for later tests; the next line confirms that 0
    // brings the default back.
    QVHttpClient::SetMaxAnswerBytes(0);
    EXPECT_EQ(QVHttpClient::MaxAnswerBytes(), QVHttpClient::DefaultMaxAnswerBytes);
}

TEST_F(LoginClientTest, WhereTheCallMayGo) {
    // The built-in location redirected by the group of its host and path.
    writeLocation("LOC:router.invalid/webservices-qv10/servlet/");
    // Getting 17 proves the redirection worked, since the built-in host set by SetUp can't answer.
    EXPECT_EQ(WS_LOGIN_WSLoginLdap().execute("jperez", "Secreto1")->idLogin, 17);

    // An unknown location is reported as such, not sent anywhere.
    static const SoapService nowhere{"No_Such_Location", "a", "awsloginldap", "WSLoginLdap.Execute", "WS_LOGIN"};
    QVSoapCall call;
    try {
        call.Execute(nowhere, {}, {});
        ADD_FAILURE() << "no error";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), -20007);
        EXPECT_EQ(e.text(), "Invalid location name.");
    }

    // A deployment that never set the directory's host says so.
    writeLocation("Some_Other_Location");
    // Both sources are now empty for this service: the file has no entry that matches it and the
    // built-in host is blank. The error must name the location, so that whoever installs the
    // program knows what to configure.
    SOAPParm_mod::SetHost(QStringLiteral("router"), QString());
    try {
        WS_LOGIN_WSLoginLdap().execute("jperez", "Secreto1");
        ADD_FAILURE() << "no error";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), -10001);
        EXPECT_TRUE(e.text().startsWith("No host is configured for the web-service location WS_LOGIN_WSLoginLdap"));
    }

    // A password does not travel in clear to another machine.
    writeLocation("WS_LOGIN_WSLoginLdap", 5, 0, "192.0.2.10");
    try {
        WS_LOGIN_WSLoginLdap().execute("jperez", "Secreto1");
        ADD_FAILURE() << "no error";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), -10001);
        EXPECT_TRUE(e.text().contains("unencrypted connection to 192.0.2.10")) << qPrintable(e.text());
    }
}

TEST(STDloginTest, WritesUnderItsNamespaceAndIsMadeByName) {
    STDlogin l;
    l.idLogin = 3;
    // The trailing blanks are there to be dropped: the XML below has plain Ana.
    l.NombreUsr = QStringLiteral("Ana  ");
    l.NroExp = qv::Currency::fromInt(77);
    const QString plain = l.toxml();
    EXPECT_TRUE(plain.startsWith("<STDlogin xmlns=\"WS_LOGIN\"><idLogin>3</idLogin><NombreUsr>Ana</NombreUsr>"))
        << qPrintable(plain);
    EXPECT_TRUE(plain.endsWith("<AreaDes></AreaDes><NroExp>77</NroExp></STDlogin>")) << qPrintable(plain);
    // Asked for in its own namespace, the element is written without any declaration. With another
    // one, the root gets the ns prefix while WS_LOGIN stays the default for the children.
    EXPECT_TRUE(l.toxml("R", "WS_LOGIN").startsWith("<R><idLogin>"));
    EXPECT_TRUE(l.toxml("R", "urn:o").startsWith("<ns:R xmlns:ns=\"urn:o\" xmlns=\"WS_LOGIN\">"));

    STDlogin back;
    EXPECT_GT(back.fromxml(plain), 0);
    // Compares the written text, so every field that toxml writes has to survive being read back.
    EXPECT_EQ(back.toxml(), plain);

    QVObjectFactory f;
    RegisterLoginTypes(f);
    EXPECT_NE(std::dynamic_pointer_cast<STDlogin>(f.Create("STDlogin")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<WS_LOGIN_WSLoginLdap>(f.Create("WS_LOGIN_WSLoginLdap")), nullptr);
    // Type names are case-sensitive, and an unknown one gives null instead of an error.
    EXPECT_EQ(f.Create("stdlogin"), nullptr);
    // Each call makes a new object. Both stay alive until the comparison is done, so their
    // addresses can't coincide by reuse.
    EXPECT_NE(f.Create("STDlogin"), f.Create("STDlogin"));
}

} // namespace
