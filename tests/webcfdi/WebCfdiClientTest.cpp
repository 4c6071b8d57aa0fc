// The Web_CFDI clients against the services simulator: what each sends and
// returns, every way a call can fail, when a failure is raised or returned,
// and that an unknown location sends nothing. Also the print page address.

#include "revenue/webcfdi/CfdiPrintPage.h"
#include "revenue/webcfdi/Web_CFDI_BuscaUUID.h"
#include "revenue/webcfdi/Web_CFDI_Main.h"
#include "common/portal/Web_CFDI_Polizas.h"
#include "revenue/webcfdi/Web_CFDI_keld151.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Error.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/SOAPParm_mod.h"
#include "tests/support/Simulator.h"
#include "tests/support/SoapFailureCases.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>

using namespace qv::net;
using zeptest::CheckSoapFailures;
using zeptest::Simulator;
using zeptest::SoapClient;

namespace {

QString cfdi(const QString& serie, const QString& folio) {
    // The amounts agree with each other: 100 plus 16 of transferred tax, less 0 withheld, is 116.
    // Both arguments go in with one arg call, so a percent mark inside the series is not taken for
    // a placeholder.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" "
               "Version=\"3.3\" Serie=\"%1\" Folio=\"%2\" SubTotal=\"100\" Moneda=\"MXN\" Total=\"116\">"
               "<cfdi:Conceptos><cfdi:Concepto Cantidad=\"1\" Descripcion=\"Servicio\" ValorUnitario=\"100\" "
               "Importe=\"100.000\"/></cfdi:Conceptos>"
               "<cfdi:Impuestos TotalImpuestosRetenidos=\"0\" TotalImpuestosTrasladados=\"16\"/></cfdi:Comprobante>")
        .arg(serie, folio);
}

// ExitoCFDI and RespestaWebService of a stamping answer.
std::pair<QString, QString> parametros(const QString& answer) {
    QXmlStreamReader xr(answer);
    std::pair<QString, QString> p;
    // The loop also ends on malformed XML, since atEnd turns true after a parse error. An answer
    // without a Parametros element gives two empty strings; with several, the last one wins.
    while (!xr.atEnd())
        if (xr.readNext() == QXmlStreamReader::StartElement && xr.name() == u"Parametros")
            p = {xr.attributes().value(QStringLiteral("ExitoCFDI")).toString(),
                 xr.attributes().value(QStringLiteral("RespestaWebService")).toString()};
    return p;
}

const std::vector<SoapClient>& clients() {
    // One entry per client, each tying a simulator service to a lambda that makes a complete call,
    // so that the shared failure checks can repeat it without knowing its arguments. The list is
    // built on first use and kept. The first entry stamps series E, folio 1, which the lost-answer
    // test counts afterwards.
    static const std::vector<SoapClient> all = {
        {Simulator::Main, "Web_CFDI", "Main.ExecuteResponse", "Respuesta",
         [] { return Web_CFDI_Main().execute(cfdi("E", "1"), 2, qv::Currency::fromInt(2), "1"); }},
        {Simulator::Polizas, "Web_CFDI", "Polizas.ExecuteResponse", "Respuesta",
         [] { return Web_CFDI_Polizas().execute("<Polizas/>"); }},
        {Simulator::BuscaUUID, "Web_CFDI", "BuscaUUID.ExecuteResponse", "Uuid",
         [] { return Web_CFDI_BuscaUUID().execute("E", "1", 2); }},
        {Simulator::Keld151, "Web_CFDI", "keld151.ExecuteResponse", "retval", [] {
             const auto k = qv::Currency::fromInt(1);
             return Web_CFDI_keld151().execute(k, k, k, k, k, 0, " ");
         }},
    };
    return all;
}

// One simulator serves the whole suite and is reset before each test, so calls can be counted from
// zero and read by position. The program name is set again each time because SOAPParm_mod keeps it
// in static state and the unknown-location test changes it.
class WebCfdiClientTest : public ::testing::Test {
protected:
    // The transport is under test here, not the documents: no schema check.
    static void SetUpTestSuite() { sim_ = new Simulator(R"({"services": {"cfdi_main": {"check_schema": false}}})"); }
    static void TearDownTestSuite() {
        delete sim_;
        sim_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a simulator that did not
        // start is reported once with its own error.
        ASSERT_TRUE(sim_->Ok()) << qPrintable(sim_->Error());
        SOAPParm_mod::SetProgram(QStringLiteral("UTERVAL"));
        sim_->Reset();
    }
    static inline Simulator* sim_ = nullptr;
};

TEST_F(WebCfdiClientTest, EachClientSendsItsFieldsAndReturnsItsAnswer) {
    // The series carries a trailing blank here and three in the search below; both must lead to
    // the same stamped document.
    const QString doc = cfdi("A ", "00000123");
    const QString stamped = Web_CFDI_Main().execute(doc, 11, qv::Currency::fromInt(2), "1");
    const auto [exito, uuid] = parametros(stamped);
    EXPECT_EQ(exito, "TRUE") << qPrintable(stamped);
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens, 36 characters.
    EXPECT_EQ(uuid.size(), 36);
    EXPECT_EQ(SOAPParm_mod::SoapErrCode, 0);
    EXPECT_EQ(SOAPParm_mod::SoapErrText, "No error.");
    const QJsonObject mainCall = sim_->Calls(Simulator::Main).at(0).toObject();
    EXPECT_EQ(mainCall.value("Strxml").toString(), doc);
    EXPECT_EQ(mainCall.value("Tipo").toString(), "11");
    EXPECT_EQ(mainCall.value("Proveedor").toString(), "2");
    EXPECT_EQ(mainCall.value("Mail").toString(), "1");

    // This search depends on the stamping above: the simulator must already hold the document, and
    // the answer must be the same UUID that the stamping returned.
    EXPECT_EQ(Web_CFDI_BuscaUUID().execute("A   ", "00000123", 2), uuid);
    EXPECT_EQ(Web_CFDI_BuscaUUID().execute("A", "00000124", 11), "");
    const QJsonObject busca = sim_->Calls(Simulator::BuscaUUID).at(1).toObject();
    EXPECT_EQ(busca.value("Serie").toString(), "A");  // trailing blanks are not sent
    EXPECT_EQ(busca.value("Cfditipo").toString(), "11");

    EXPECT_EQ(Web_CFDI_Polizas().execute("<Polizas><Uuid>x</Uuid></Polizas>"), "OK");
    EXPECT_EQ(sim_->Calls(Simulator::Polizas).at(0).toObject().value("Strxml").toString(),
              "<Polizas><Uuid>x</Uuid></Polizas>");

    // The five keys all differ, so a value sent in another's field would show in the fields
    // compared below. The last, 78901234567, is above the 32-bit limit of 4294967295 and must
    // arrive with all its digits.
    EXPECT_EQ(Web_CFDI_keld151().execute(qv::Currency::fromInt(12), qv::Currency::fromInt(3),
                                         qv::Currency::fromInt(45), qv::Currency::fromInt(6),
                                         qv::Currency::fromInt(78901234567LL), 1, uuid),
              "1");
    const QJsonObject keld = sim_->Calls(Simulator::Keld151).at(0).toObject();
    EXPECT_EQ(keld.value("Keld_regcve").toString(), "12");
    EXPECT_EQ(keld.value("Keld_docord").toString(), "78901234567");
    EXPECT_EQ(keld.value("Marcar").toString(), "1");
    EXPECT_EQ(keld.value("Uuid").toString(), uuid);

    // Cancelling: the UUID with type 5.
    EXPECT_EQ(parametros(Web_CFDI_Main().execute(uuid, 5, qv::Currency::fromInt(2), "1")).first, "TRUE");
    // The document stamped at the start of this test is the first in the simulator's list, and the
    // cancellation must have marked that one.
    EXPECT_TRUE(sim_->Stamped().at(0).toObject().value("cancelled").toBool());
}

// The failures every client shares (faults, HTTP errors, malformed, lost
// and late answers) through each of the four clients.
TEST_F(WebCfdiClientTest, EveryFailureHasItsCodeAndIsRaisedOrReturned) {
    for (const SoapClient& c : clients())
        CheckSoapFailures(*sim_, c);
}

TEST_F(WebCfdiClientTest, ARequestWhoseAnswerIsLostIsNeverSentAgain) {
    // The service does its work and the connection drops: the request was
    // received once, and the client says so instead of posting it again.
    for (const char* service : {Simulator::Main, Simulator::Polizas}) {
        SCOPED_TRACE(service);
        sim_->Clear(service);
        sim_->LoseAnswer(service);
        // Picks the client of this service from the shared table. The names are compared as
        // QString because comparing two char pointers would compare addresses, not text.
        for (const SoapClient& c : clients())
            if (QString::fromLatin1(c.service) == QString::fromLatin1(service))
                EXPECT_THROW(c.call(), qv::QvError);
        EXPECT_EQ(SOAPParm_mod::SoapErrCode, -10002);
        EXPECT_EQ(sim_->Calls(service).size(), 1);
        sim_->Answer(service);
    }
    // The answer was lost but the work was done: the Main client's document is stamped, and
    // exactly once. A second post would have made this 2.
    EXPECT_EQ(sim_->Stamps("E", "1"), 1);
}

TEST(HttpClientSendOnce, ARequestRefusedForCredentialsIsSentOnceMoreWithThem) {
    // A server that asks for credentials once, then answers: the request goes
    // twice, the second time with them (the first one did nothing).
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps references to argc and argv, so they are static and outlive this
        // block. The application is not deleted here, and the check above avoids creating a second
        // one in the same process.
        static int argc = 1;
        static char name[] = "test_webcfdi";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    QTcpServer server;
    // Port 0 lets the system choose a free port; the client reads the chosen one from serverPort.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QList<QByteArray> requests;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, [&, s] {
            // A request may arrive in several pieces. A new entry is started only when there is
            // none or the last one is complete, that is, ends with the body's closing tag;
            // otherwise the piece joins the last entry. Headers and body arriving apart thus count
            // as one request, and the second request gets its own entry whether or not the
            // connection is reused.
            QByteArray& r = requests.isEmpty() || requests.back().endsWith("</x>") ? (requests << QByteArray()).back()
                                                                                  : requests.back();
            r += s->readAll();
            if (!r.endsWith("</x>"))
                return;
            // The reply depends only on whether the complete request carries credentials, so a
            // client that kept repeating without them would be refused each time and show up in
            // the count.
            if (!r.contains("Authorization: Basic "))
                s->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"zep\"\r\n"
                         "Content-Length: 0\r\n\r\n");
            else
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n"
                         "Connection: close\r\n\r\nok");
        });
    });
    QVHttpClient c;
    c.Host = QStringLiteral("127.0.0.1");
    c.Port = server.serverPort();
    c.BaseURL = QStringLiteral("/cfdi/servlet/");
    c.Authentication = true;
    c.AuthenticationUser = QStringLiteral("usuario");
    c.AuthenticationPassword = QStringLiteral("clave");
    c.Timeout = 5;
    // The body must end with the tag the server waits for; with another ending no request would be
    // seen as complete and none would be answered.
    c.AddString("<x>sello</x>");
    // The server lives in this same thread, so its lambdas can answer only while Execute lets
    // events be processed.
    c.Execute(QStringLiteral("POST"), QStringLiteral("amain"));
    EXPECT_EQ(c.ErrCode(), 0) << qPrintable(c.ErrDescription());
    EXPECT_EQ(c.ToString(), "ok");
    EXPECT_EQ(requests.size(), 2);
}

TEST_F(WebCfdiClientTest, UnknownLocationSendsNothing) {
    // A program without these locations and a location file that lacks them.
    QFile f(sim_->Dir() + "/other.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<QVLocations><QVLocation name=\"Some_Service\"><Common><host>127.0.0.1</host></Common></QVLocation>"
            "</QVLocations>");
    // Closing writes out the buffered text before the client reads the file.
    f.close();
    SOAPParm_mod::SetProgram(QStringLiteral("UMOSKARIN"));  // has no Web_CFDI_Main
    SOAPParm_mod::SetLocationFile(f.fileName());
    try {
        Web_CFDI_Main().execute(cfdi("A", "8"), 2, qv::Currency::fromInt(2), "1");
        // Reached only if execute returns without throwing; without it a call that succeeded would
        // pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), -20007);
        EXPECT_EQ(e.text(), "Invalid location name.");
    }
    // The code must be left in the shared state as well as carried by the exception.
    EXPECT_EQ(SOAPParm_mod::SoapErrCode, -20007);
    sim_->SetTimeout(5);  // the simulator's location file again
    EXPECT_TRUE(sim_->Calls(Simulator::Main).isEmpty());
}

TEST(CfdiPrintPageTest, HostByEnvironment) {
    SOAPParm_mod::SetHost(CfdiPrintPage::kProductionRole, "factura.example.org");
    SOAPParm_mod::SetHost(CfdiPrintPage::kQaRole, "qa.example.org");
    const QString uuid = "6F1E2D3C-0000-4000-8000-00000000ABCD";
    struct Case {
        const char* environment;
        QString url;
    };
    // Only the exact QA name, trailing blanks aside, selects the QA host with port 8080 and its
    // own path. The lower-case spelling and an unrelated name both fall to production.
    const Case cases[] = {
        {"Produccion", "http://factura.example.org/cfdi/servlet/arprvimprimirfactura?" + uuid},
        {"Ambiente QA  ", "http://qa.example.org:8080/Web_CFDI/servlet/arprvimprimirfactura?" + uuid},
        {"ambiente qa", "http://factura.example.org/cfdi/servlet/arprvimprimirfactura?" + uuid},
        {"Desarrollo", "http://factura.example.org/cfdi/servlet/arprvimprimirfactura?" + uuid},
    };
    // The UUID is passed with a blank on each side, and the expected address has none.
    for (const auto& c : cases)
        EXPECT_EQ(CfdiPrintPage::Url(c.environment, " " + uuid + " "), c.url) << c.environment;

    // A host with its own port; an answer that is no UUID cannot leave the query.
    SOAPParm_mod::SetHost(CfdiPrintPage::kQaRole, "127.0.0.1:18080");
    // The host already states port 18080, so 8080 is not added. Each reserved character is
    // percent-encoded: the ampersand becomes %26, the blank %20, the slash %2F and the hash %23.
    EXPECT_EQ(CfdiPrintPage::Url("Ambiente QA", "a&b c/#"),
              "http://127.0.0.1:18080/Web_CFDI/servlet/arprvimprimirfactura?a%26b%20c%2F%23");
    SOAPParm_mod::SetHost(CfdiPrintPage::kProductionRole, "");
    EXPECT_EQ(CfdiPrintPage::Url("Produccion", uuid), "");
}

} // namespace
