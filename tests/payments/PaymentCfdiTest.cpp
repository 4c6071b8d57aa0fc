// The CFDI of payments of a receipt: the document written, its stamping
// against the simulator (stamped, refused, "TRUE" without UUID, lost answer)
// and what is stored on the receipt.

#include "PaymentsDb.h"

#include "revenue/cfdischema/CfdiSchema.h"
#include "revenue/payments/PaymentCfdi.h"

#include <QXmlStreamReader>

using namespace paymentstest;

namespace {

// Runs each test once per engine given by BothEngines(), on the demo receipts of series RPG, and
// compares three things: the XML text, the receipt's row in ZEP.FACT and what the simulator says
// it stamped. The document test calls BuildRecord and DocumentText directly and sends nothing,
// while the others go through Stamp, which hands the fixture's one doc record to Execute. That
// record is reused by later calls within a test. The messages and opened lists also carry over
// from one stamping to the next, so they are cleared before a step whose messages or pages are
// counted.
class PaymentCfdi : public PaymentsDbTest {
protected:
    short Stamp(const char* folio = "00000001", QString* uuid = nullptr) {
        short result = 0;
        // Starts non-empty so that a caller who reads an empty UUID after a refusal knows that
        // Execute blanked it, not that it was never touched.
        QString got = QStringLiteral("left over");
        PCFDI33_ING_MOD::Execute(doc, 1, 1, QStringLiteral("RPG"), QString::fromLatin1(folio), got, 15, result,
                                 QStringLiteral("Produccion"), 0);
        if (uuid)
            *uuid = got;
        return result;
    }
    CFDI_Ing doc;
};

// The attributes of the first element of that local name.
QMap<QString, QString> Attributes(const QByteArray& xml, const QString& element) {
    QXmlStreamReader r(xml);
    // The reader also counts as at its end after a parse error, so malformed XML gives an empty
    // map and the comparisons that expect a value fail against "". The name is compared whole and
    // without its prefix: "Pago" does not stop at an enclosing "Pagos".
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == element) {
            QMap<QString, QString> out;
            for (const auto& a : r.attributes())
                out.insert(a.qualifiedName().toString(), a.value().toString());
            return out;
        }
    return {};
}

TEST_P(PaymentCfdi, AReceiptPayingOneInvoiceIsAValidPaymentsDocument) {
    ASSERT_TRUE(PCFDI33_ING_MOD::BuildRecord(doc, 1, 1, QStringLiteral("RPG"), QStringLiteral("00000001")));
    const QByteArray xml = PCREAXMLING_MOD::DocumentText(doc);

    const auto root = Attributes(xml, QStringLiteral("Comprobante"));
    // The document itself carries no money; the amount paid stands in the Pago element checked
    // below.
    EXPECT_EQ(root.value("Moneda"), "XXX");
    EXPECT_EQ(root.value("Total"), "0");
    EXPECT_EQ(root.value("SubTotal"), "0");
    EXPECT_EQ(root.value("TipoDeComprobante"), "P");
    EXPECT_EQ(root.value("Serie"), "RPG");
    EXPECT_EQ(root.value("Folio"), "00000001");
    EXPECT_EQ(root.value("Fecha"), "2026-11-20T11:30:00");
    EXPECT_EQ(root.value("LugarExpedicion"), "06700");
    const auto conceptText = Attributes(xml, QStringLiteral("Concepto"));
    EXPECT_EQ(conceptText.value("ClaveProdServ"), "84111506");
    EXPECT_EQ(conceptText.value("ClaveUnidad"), "ACT");
    EXPECT_EQ(conceptText.value("Importe"), "0");
    const auto pago = Attributes(xml, QStringLiteral("Pago"));
    // Amounts are compared as text, so "1500.50" would fail here although the value is the same.
    EXPECT_EQ(pago.value("Monto"), "1500.5");
    EXPECT_EQ(pago.value("FechaPago"), "2026-11-19T00:00:00");
    EXPECT_EQ(pago.value("FormaDePagoP"), "03");
    const auto dr = Attributes(xml, QStringLiteral("DoctoRelacionado"));
    // The invoice is paid whole in its first instalment: 1500.5 owed before, less 1500.5 paid,
    // leaves 0.
    EXPECT_EQ(dr.value("ImpSaldoAnt"), "1500.5");
    EXPECT_EQ(dr.value("ImpPagado"), "1500.5");
    EXPECT_EQ(dr.value("ImpSaldoInsoluto"), "0");
    EXPECT_EQ(dr.value("NumParcialidad"), "1");
    EXPECT_EQ(dr.value("Serie"), "FPG");
    EXPECT_EQ(dr.value("IdDocumento"), "1A2B3C4D-5E6F-4A1B-8C2D-3E4F5A6B7C8D");

    // The published schemas (certificate number and addenda as the service sees them).
    const revenue::cfdischema::Check check = revenue::cfdischema::Validate(xml);
    EXPECT_TRUE(check.valid) << check.complaint.toStdString() << "\n" << xml.toStdString();

    // The same record for the next receipt starts empty: no payment, no
    // comment of the first one travels with it.
    ASSERT_TRUE(PCFDI33_ING_MOD::BuildRecord(doc, 1, 1, QStringLiteral("RPG"), QStringLiteral("00000002")));
    // The check needs the same doc that held receipt 1; a fresh record would be empty anyway and
    // prove nothing.
    EXPECT_EQ(doc.Complemento->Count(), 0);
    // Items are numbered from 1, so the loop includes Count() itself.
    for (int i = 1; i <= doc.Addenda->Count(); ++i)
        EXPECT_NE(doc.Addenda->ItemAs<CFDI_Ing_AddItem>(i)->tagXML, "COMENTARIOS");
    // A receipt that is not there fills nothing.
    EXPECT_FALSE(PCFDI33_ING_MOD::BuildRecord(doc, 1, 1, QStringLiteral("RPG"), QStringLiteral("00000099")));
    // The call before had built receipt 2 in this record, so a blank folio shows that a failed
    // build leaves no earlier receipt behind.
    EXPECT_TRUE(doc.IFolio.isEmpty());
}

TEST_P(PaymentCfdi, OnlyAStampWithItsUuidIsStored) {
    struct Case {
        const char* name;
        std::function<void()> behave;
        short result;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"stamped", [] { Sim().Answer(zeptest::Simulator::Main); }, 1,
         "CFDI-INGRESOS Generado con Exito...  Proceda a imprimir"},
        {"refused", [] { Sim().Refuse(); }, 0, "NO Fue Posible Timbrar el Documento"},
        {"TRUE without UUID", [] { Sim().SucceedWithoutUuid(); }, 0, "NO Fue Posible Timbrar el Documento"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a receipt not yet stamped: the UUID stored by the first case would
        // otherwise still be on the row when the refused cases expect it blank.
        Exec({"UPDATE ZEP.FACT SET FolioFiscal = NULL, CfdiVersion = NULL, FacTimbrando = NULL WHERE numser = 'RPG'"});
        // The reset comes before the case's behaviour is set, so that Stamp meets that behaviour
        // and not one left by the case before.
        Sim().Reset();
        c.behave();
        messages.clear();
        opened.clear();
        QString uuid;
        EXPECT_EQ(Stamp("00000001", &uuid), c.result);
        EXPECT_EQ(Shown(QString::fromLatin1(c.message)), 1) << messages.join(" | ").toStdString();
        if (c.result == 1) {
            EXPECT_EQ(uuid, Sim().UuidOf("RPG", "00000001"));
            EXPECT_EQ(Receipt("FolioFiscal"), uuid);
            EXPECT_EQ(Receipt("CfdiVersion"), "3.3");
            EXPECT_EQ(opened.size(), 1);
        } else {
            // Empty rather than "left over": a refused stamping hands its caller no UUID, and the
            // row keeps neither UUID nor version.
            EXPECT_TRUE(uuid.isEmpty());
            EXPECT_EQ(Receipt("FolioFiscal"), "");
            EXPECT_EQ(Receipt("CfdiVersion"), "");
            EXPECT_TRUE(opened.isEmpty());
        }
    }
    // A receipt that does not exist is never sent.
    Sim().Reset();
    messages.clear();
    EXPECT_EQ(Stamp("00000099"), 0);
    EXPECT_EQ(Shown("ERROR: No existe FACTURA para CFDI o FOLIO CERO"), 1);
    EXPECT_EQ(Sim().Stamped().size(), 0);
}

TEST_P(PaymentCfdi, ALostAnswerIsRecoveredWithoutASecondStamp) {
    Sim().SetTimeout(2);
    Sim().LoseAnswer(zeptest::Simulator::Main);
    EXPECT_EQ(Stamp(), 0);
    // After the first try the two sides disagree: the simulator counts one stamp while the receipt
    // holds no UUID. This is the state the second try has to mend.
    EXPECT_EQ(Receipt("FolioFiscal"), "");
    ASSERT_EQ(Sim().Stamped().size(), 1);   // the service stamped it; the answer never came

    // The simulator is not reset here, because its list must keep the first stamp: a count of 1
    // after the second try then means that nothing was stamped again, and the UUID stored is the
    // first stamp's.
    Sim().Answer(zeptest::Simulator::Main);
    messages.clear();
    QString uuid;
    EXPECT_EQ(Stamp("00000001", &uuid), 1);
    EXPECT_EQ(uuid, Sim().UuidOf("RPG", "00000001"));
    EXPECT_EQ(Receipt("FolioFiscal"), uuid);
    EXPECT_EQ(Sim().Stamped().size(), 1);
    EXPECT_EQ(Shown("CFDI-INGRESOS Generado con Exito...  Proceda a imprimir"), 1);
}

// The fixture is built anew for each test and engine, so doc never passes from one test to
// another.
INSTANTIATE_TEST_SUITE_P(Engines, PaymentCfdi, zeptest::BothEngines(), EngineName);

} // namespace
