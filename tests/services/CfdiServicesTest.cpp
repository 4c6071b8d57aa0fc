// The simulator's CFDI web application, driven through the program's own
// clients: stamping with a fresh UUID for every request, refusals (the
// schemas' among them), a lost answer found again by BuscaUUID, cancelling,
// the print page and stamped documents kept across a restart.

#include "revenue/webcfdi/Web_CFDI_BuscaUUID.h"
#include "revenue/webcfdi/Web_CFDI_Main.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Error.h"
#include "runtime/net/SOAPParm_mod.h"
#include "tests/support/Simulator.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace qv::net;
using zeptest::Simulator;

namespace {

// A small CFDI 3.3 text that the tax authority's schemas accept: two lines
// (100 less 50 of discount, and 50) with 16 per cent of VAT each, 116 in all
// unless told otherwise. No series when it is empty.
QString cfdi(const QString& serie, const QString& folio, const QString& total = "116",
             const QString& descripcion = "Servicio") {
    // One line of the document: %1 is the description, %2 the unit price and %3 an optional
    // discount attribute. The tax base is fixed at 50.00, so price less discount must come to 50,
    // as it does for 100 less 50 and for 50 without discount.
    const QString line = QStringLiteral(
        "<cfdi:Concepto ClaveProdServ=\"01010101\" ClaveUnidad=\"E48\" Cantidad=\"1\" Descripcion=\"%1\" "
        "ValorUnitario=\"%2\" Importe=\"%2.000\"%3><cfdi:Impuestos><cfdi:Traslados><cfdi:Traslado Base=\"50.00\" "
        "Impuesto=\"002\" TipoFactor=\"Tasa\" TasaOCuota=\"0.160000\" Importe=\"8.00\"/></cfdi:Traslados>"
        "</cfdi:Impuestos></cfdi:Concepto>");
    // The sums outside the parameters are fixed: 150 less 50 plus 16.00 of tax gives 116, so a
    // different total contradicts the rest. The five values go into a single arg call, which fills
    // the places in one pass, so a percent sign inside a value is not taken for another place.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" "
               "Version=\"3.3\" %1Folio=\"%2\" Fecha=\"2026-12-16T10:00:00\" Sello=\"SSSELLOOO\" "
               "NoCertificado=\"NNNUMCERTIFICADOOO\" Certificado=\"CCCERTIFICADOOO\" SubTotal=\"150\" "
               "Descuento=\"50\" Moneda=\"MXN\" Total=\"%3\" TipoDeComprobante=\"I\" FormaPago=\"01\" "
               "MetodoPago=\"PUE\" LugarExpedicion=\"06700\"><cfdi:Emisor Rfc=\"AAA010101AAA\" "
               "Nombre=\"EMISOR DE PRUEBA\" RegimenFiscal=\"601\"/><cfdi:Receptor Rfc=\"XAXX010101000\" "
               "UsoCFDI=\"G03\"/><cfdi:Conceptos>%4%5</cfdi:Conceptos><cfdi:Impuestos "
               "TotalImpuestosTrasladados=\"16.00\"><cfdi:Traslados><cfdi:Traslado Impuesto=\"002\" "
               "TipoFactor=\"Tasa\" TasaOCuota=\"0.160000\" Importe=\"16.00\"/></cfdi:Traslados></cfdi:Impuestos>"
               "</cfdi:Comprobante>")
        .arg(serie.isEmpty() ? QString() : QStringLiteral("Serie=\"%1\" ").arg(serie), folio, total,
             line.arg(descripcion, QStringLiteral("100"), QStringLiteral(" Descuento=\"50.00\"")),
             line.arg(QStringLiteral("Otro"), QStringLiteral("50"), QString()));
}

// Two attributes of the answer's Parametros element. Both stay empty when the answer has no such
// element.
struct Outcome {
    QString exito, respuesta;
};

// Sends the text through the real client and reads the XML answer back. With tipo 5 the text is
// the UUID to cancel instead of a document. An error raised by the client passes through to the
// test.
Outcome stamp(const QString& text, short tipo = 2) {
    const QString answer = Web_CFDI_Main().execute(text, tipo, qv::Currency::fromInt(2), "1");
    QXmlStreamReader xr(answer);
    Outcome o;
    // atEnd also turns true after a parse error, so an answer that is not XML ends the loop
    // instead of hanging it.
    while (!xr.atEnd())
        if (xr.readNext() == QXmlStreamReader::StartElement && xr.name() == u"Parametros")
            o = {xr.attributes().value(QStringLiteral("ExitoCFDI")).toString(),
                 xr.attributes().value(QStringLiteral("RespestaWebService")).toString()};
    return o;
}

// Tests the 8-4-4-4-12 layout: 36 characters with dashes at 8, 13, 18 and 23. The size comes first
// because the indexes after it need a string that long.
bool uuidShaped(const QString& s) {
    return s.size() == 36 && s[8] == u'-' && s[13] == u'-' && s[18] == u'-' && s[23] == u'-';
}

// One simulator serves the whole suite, since starting it for each test would be slow. SetUp
// resets it, and the exact counts in the tests depend on that.
class CfdiServicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sim_ = new Simulator; }
    static void TearDownTestSuite() {
        delete sim_;
        sim_ = nullptr;
    }
    void SetUp() override {
        // Checked here and not where the simulator is created, so that a failed start is reported
        // for each test, with its reason, and the test body is skipped.
        ASSERT_TRUE(sim_->Ok()) << qPrintable(sim_->Error());
        SOAPParm_mod::SetProgram(QStringLiteral("UTERVAL"));
        sim_->Reset();
    }
    static inline Simulator* sim_ = nullptr;
};

TEST_F(CfdiServicesTest, StampedDocumentIsFoundByItsSeriesAndFolio) {
    const Outcome a = stamp(cfdi("A", "00000001"));
    // An empty series leaves the attribute out altogether; the lookup below must then be given an
    // empty series too.
    const Outcome b = stamp(cfdi("", "00000002"), 11);
    EXPECT_EQ(a.exito, "TRUE");
    EXPECT_TRUE(uuidShaped(a.respuesta)) << qPrintable(a.respuesta);
    EXPECT_TRUE(uuidShaped(b.respuesta)) << qPrintable(b.respuesta);
    EXPECT_NE(a.respuesta, b.respuesta);

    // Series and folio must both match. A with 00000002 finds nothing, because that folio was
    // stamped without a series, and neither does B with a folio that exists under A.
    EXPECT_EQ(Web_CFDI_BuscaUUID().execute("A", "00000001", 2), a.respuesta);
    EXPECT_EQ(Web_CFDI_BuscaUUID().execute("", "00000002", 11), b.respuesta);
    EXPECT_EQ(Web_CFDI_BuscaUUID().execute("A", "00000002", 2), "");
    EXPECT_EQ(Web_CFDI_BuscaUUID().execute("B", "00000001", 2), "");
    EXPECT_EQ(sim_->UuidOf("A", "00000001"), a.respuesta);
    // Stamped lists documents in the order they were stamped, so index 1 is the second one, sent
    // with tipo 11.
    EXPECT_EQ(sim_->Stamped().at(1).toObject().value("tipo").toInt(), 11);
}

TEST_F(CfdiServicesTest, EveryRequestIsStampedAnewAndCounted) {
    // As the real service does: the same document sent twice is stamped twice.
    const QString text = cfdi("A", "00000010");
    const Outcome first = stamp(text);
    const Outcome again = stamp(text);
    // Same series and folio but another description, so it counts under the same key as the two
    // before it.
    const Outcome other = stamp(cfdi("A", "00000010", "116", "Otra cosa"));
    for (const Outcome& o : {first, again, other}) {
        EXPECT_EQ(o.exito, "TRUE");
        EXPECT_TRUE(uuidShaped(o.respuesta)) << qPrintable(o.respuesta);
    }
    EXPECT_NE(again.respuesta, first.respuesta);
    EXPECT_NE(other.respuesta, first.respuesta);
    // Two identical documents and a changed one make 3. The neighbouring folio shows that the
    // count is kept per document number.
    EXPECT_EQ(sim_->Stamps("A", "00000010"), 3);
    EXPECT_EQ(sim_->Stamps("A", "00000011"), 0);
    // The lookup, which knows series and folio only, gives the first.
    EXPECT_EQ(Web_CFDI_BuscaUUID().execute("A", "00000010", 2), first.respuesta);
}

TEST_F(CfdiServicesTest, RefusedDocumentsAreNotStamped) {
    struct Case {
        const char* what;
        QString text;
        const char* reason;  // part of the refusal
    };
    // Each document is meant to have one defect, so the refusal can be tied to it. The total 117
    // misses the computed 116 by one, and "1l6" has a letter in the place of a digit. The replace
    // for the tax base changes both lines, as QString::replace acts on every occurrence.
    const Case cases[] = {
        {"not XML", "esto no es XML <", "XML"},
        {"empty", "", "XML"},
        {"not a Comprobante", "<cfdi:Otro xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" Folio=\"1\"/>", "Comprobante"},
        {"Comprobante of another namespace", "<Comprobante Version=\"3.3\" Folio=\"1\"/>", "Comprobante"},
        {"no folio", cfdi("A", " "), "Folio"},
        {"total that does not add up", cfdi("A", "00000020", "117"), "Total"},
        {"amount that is no number", cfdi("A", "00000021", "1l6"), "Total"},
        // What the schemas refuse, with the schema's own complaint.
        {"empty description", cfdi("A", "00000024", "116", ""), "Descripcion"},
        {"payment form 00", cfdi("A", "00000025").replace("FormaPago=\"01\"", "FormaPago=\"00\""), "FormaPago"},
        {"tax base of zero", cfdi("A", "00000026").replace("Base=\"50.00\"", "Base=\"0.00\""), "Base"},
    };
    for (const auto& c : cases) {
        const Outcome o = stamp(c.text);
        EXPECT_EQ(o.exito, "FALSE") << c.what;
        EXPECT_TRUE(o.respuesta.contains(QString::fromLatin1(c.reason))) << c.what << ": " << qPrintable(o.respuesta);
    }
    // The document itself is valid here, so the refusal can come only from this instruction, and
    // its text must reach the caller unchanged.
    sim_->Refuse("CFDI33118 - Rechazado");
    const Outcome refused = stamp(cfdi("A", "00000022"));
    EXPECT_EQ(refused.exito, "FALSE");
    EXPECT_EQ(refused.respuesta, "CFDI33118 - Rechazado");
    // Takes the place of the refusal set above. The service now reports success with no UUID, so a
    // caller can't take TRUE alone as proof of a stamp.
    sim_->SucceedWithoutUuid();
    const Outcome empty = stamp(cfdi("A", "00000023"));
    EXPECT_EQ(empty.exito, "TRUE");
    EXPECT_EQ(empty.respuesta, "");
    // Covers the last call as well: a success without a UUID leaves no stamped document behind.
    EXPECT_TRUE(sim_->Stamped().isEmpty());
    // Ten cases and the two calls after them make 12, which shows that even the empty text was
    // sent to the service and not held back by the client.
    EXPECT_EQ(sim_->Calls(Simulator::Main).size(), static_cast<qsizetype>(std::size(cases)) + 2);
}

TEST_F(CfdiServicesTest, LostAnswerIsFoundByBuscaUUID) {
    // The simulator does the stamping but the reply does not arrive, which leaves the caller
    // unsure whether a UUID exists.
    sim_->LoseAnswer(Simulator::Main);
    try {
        stamp(cfdi("A", "00000030"));
        // ADD_FAILURE does not end the test, so the lookup below is still tried.
        ADD_FAILURE() << "the lost answer was not an error";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), -10002) << qPrintable(e.text());
    }
    sim_->Answer(Simulator::Main);
    const QString uuid = Web_CFDI_BuscaUUID().execute("A", "00000030", 2);
    EXPECT_TRUE(uuidShaped(uuid)) << qPrintable(uuid);
    EXPECT_EQ(sim_->UuidOf("A", "00000030"), uuid);
    // Still one stamp: looking the document up recovers the UUID without making a second one,
    // which sending it again would do.
    EXPECT_EQ(sim_->Stamped().size(), 1);
}

TEST_F(CfdiServicesTest, CancelAndPrintPage) {
    const QString uuid = stamp(cfdi("C", "00000040")).respuesta;
    // A well-shaped UUID that was not stamped here must be refused, so cancelling depends on the
    // stored documents and not on the format.
    const Outcome unknown = stamp("00000000-0000-0000-0000-000000000000", 5);
    EXPECT_EQ(unknown.exito, "FALSE");
    EXPECT_EQ(stamp(uuid, 5).exito, "TRUE");
    // Cancelled before: refused with the authority's "previously cancelled".
    const Outcome again = stamp(uuid, 5);
    EXPECT_EQ(again.exito, "FALSE");
    EXPECT_EQ(again.respuesta, "202 - UUID Previamente cancelado");

    QNetworkAccessManager nam;
    QNetworkReply* reply = nam.get(QNetworkRequest(
        QUrl(QStringLiteral("http://127.0.0.1:%1/cfdi/servlet/arprvimprimirfactura?%2").arg(sim_->Port()).arg(uuid))));
    // The request runs asynchronously and makes progress only in an event loop. The finished
    // signal is connected before exec, so the loop can't miss its end.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QString page = QString::fromUtf8(reply->readAll());
    delete reply;
    // The page joins series and folio with a dash, and its CANCELADO comes from the successful
    // tipo 5 call above.
    EXPECT_TRUE(page.contains("C-00000040")) << qPrintable(page);
    EXPECT_TRUE(page.contains(uuid));
    EXPECT_TRUE(page.contains("CANCELADO"));
}

TEST_F(CfdiServicesTest, OlderStandardGetsThePlainTextAnswer) {
    // The only place to fill is the folio. The attribute names begin in lower case and the version
    // is 3.2, unlike the text made by cfdi().
    const QString doc32 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" "
        "version=\"3.2\" serie=\"N\" folio=\"%1\" fecha=\"2026-12-16T10:00:00\" sello=\"SSSELLOOO\" "
        "formaDePago=\"PAGO EN UNA SOLA EXHIBICION\" noCertificado=\"NNNUMCERTIFICADOOO\" "
        "certificado=\"CCCERTIFICADOOO\" subTotal=\"100\" total=\"116\" metodoDePago=\"EFECTIVO\" "
        "tipoDeComprobante=\"ingreso\" LugarExpedicion=\"CIUDAD DE MEXICO\"><cfdi:Emisor rfc=\"AAA010101AAA\" "
        "nombre=\"EMISOR DE PRUEBA\"><cfdi:RegimenFiscal Regimen=\"601\"/></cfdi:Emisor><cfdi:Receptor "
        "rfc=\"XAXX010101000\"/><cfdi:Conceptos><cfdi:Concepto cantidad=\"1\" unidad=\"N/A\" "
        "descripcion=\"Servicio\" valorUnitario=\"100\" importe=\"100.000\"/></cfdi:Conceptos><cfdi:Impuestos "
        "totalImpuestosTrasladados=\"16\"><cfdi:Traslados><cfdi:Traslado impuesto=\"IVA\" tasa=\"16\" "
        "importe=\"16\"/></cfdi:Traslados></cfdi:Impuestos><cfdi:Complemento/></cfdi:Comprobante>";
    // The UUID is found by position, because this answer is plain text and stamp(), which looks
    // for an XML element, could not read it.
    struct Case {
        short tipo;
        int uuidFrom;  // position from 0
    };
    // The type doubles as the folio, so each case stamps a document of its own. The two-digit 11
    // moves the UUID from position 52 to 53.
    for (const Case c : {Case{0, 52}, Case{2, 52}, Case{11, 53}}) {
        const QString answer =
            Web_CFDI_Main().execute(doc32.arg(c.tipo), c.tipo, qv::Currency::fromInt(2), "1");
        const QString uuid = sim_->UuidOf("N", QString::number(c.tipo));
        // Has to stop the test on failure, since the comparisons below mean nothing without a
        // stamped UUID.
        ASSERT_TRUE(uuidShaped(uuid)) << c.tipo << " " << qPrintable(answer);
        EXPECT_EQ(answer.mid(c.uuidFrom, 36), uuid) << c.tipo;
        // Everything after the first bar must be the print page's address. Without a bar indexOf
        // gives -1, the whole answer is compared and the check fails.
        EXPECT_EQ(answer.mid(answer.indexOf(u'|') + 1),
                  QStringLiteral("http://127.0.0.1:%1/cfdi/servlet/arprvimprimirfactura?%2").arg(sim_->Port()).arg(uuid));
    }
    // A blank folio, then a type that belongs to 3.3. Both refusals begin with "ERROR: " and carry
    // no bar, hence no print address.
    for (const QString& bad : {doc32.arg(" "), doc32.arg("9").replace("ingreso", "I")}) {
        const QString refused = Web_CFDI_Main().execute(bad, 0, qv::Currency::fromInt(2), "1");
        EXPECT_TRUE(refused.startsWith("ERROR: ")) << qPrintable(refused);
        EXPECT_FALSE(refused.contains(u'|'));
    }
    EXPECT_EQ(sim_->Stamps("N", "9"), 0);   // "I" is not a type of the older standard
}

// Needs simulators of its own with a state file, so it does not use the shared one of the fixture.
TEST(CfdiStateFileTest, StampsSurviveARestart) {
    QTemporaryDir dir;
    const QString config =
        QStringLiteral(R"({"services": {"cfdi_main": {"state_file": "%1"}}})").arg(dir.filePath("cfdi-state.json"));
    QString uuid;
    {
        // This first simulator is destroyed at the end of the block, before the second starts with
        // the same configuration. The state file is then what carries the stamp over; uuid is
        // declared outside to outlive the block.
        Simulator sim(config);
        ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
        uuid = stamp(cfdi("S", "00000050")).respuesta;
        ASSERT_TRUE(uuidShaped(uuid));
    }
    Simulator sim(config);
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    EXPECT_EQ(Web_CFDI_BuscaUUID().execute("S", "00000050", 2), uuid);
    // Exactly one: reading the state back neither loses the stamp nor doubles it.
    EXPECT_EQ(sim.Stamps("S", "00000050"), 1);
}

} // namespace
