// One stamp per document, the right UUID on the right document, and nothing
// sent that the tax authority refuses, against the services simulator (which
// stamps every request anew and counts the stamps of each document):
//  - an invoice and a charge note of one series and folio each get their own
//    UUID, whichever path stamps or recovers them;
//  - a document being stamped by another program is refused, a mark left by a
//    program that died is resolved by the lookup;
//  - only real UUIDs count; what the checks or the schemas refuse is not sent;
//  - every stored UUID reaches the portal (Polizas) once, a recovered one too.
#include "CfdiDb.h"

#include "support/Simulator.h"

#include "revenue/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PGUARDAFOLIOCFDI_MOD.h"
#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/cfdi/WWKGENERACFDOLD.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace cfditest;
using revenue::documents::DocumentKey;
using Outcome = revenue::WWKGENERACFDOLD::Outcome;

namespace {

zeptest::Simulator& Sim() {
    static zeptest::Simulator sim;
    return sim;
}

const DocumentKey kInvoice = Doc("FC", "00000002");
DocumentKey ChargeNote() {
    DocumentKey k = kInvoice;
    k.tipdoc = 4;
    return k;
}
const QString kNotUuid = QStringLiteral("ZZZZZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZZZZZZZZZ");

class CfdiIntegrity : public CfdiDbTest {
protected:
    void SetUp() override {
        CfdiDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(Sim().Ok()) << Sim().Error().toStdString();
        Sim().Reset();
    }

    // A charge note of the invoice's series and folio (folios are numbered
    // per document type): same receiver and lines.
    void AddChargeNoteBesideTheInvoice() {
        const QString cols = QStringLiteral(
            "emfc, scfc, alfc, numser, numfact, tipcte, %1, ncliente, nomcliente, rfcfact, fecfact, fecfact2, "
            "f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, DesctoFact, retban, factreten, banpagare, FolioFiscal, "
            "comentfact, FacMov151");
        const QString lineCols = QStringLiteral(
            "emfc, scfc, alfc, numser, numfact, tipcte, %1, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, "
            "ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad");
        Exec({QStringLiteral("INSERT INTO ZEP.FACT (%1) SELECT %2 FROM ZEP.FACT WHERE numser = 'FC' "
                             "AND numfact = '00000002' AND tipdoc = 1")
                  .arg(cols.arg("tipdoc"), cols.arg("4")),
              QStringLiteral("INSERT INTO ZEP.FACT1 (%1) SELECT %2 FROM ZEP.FACT1 WHERE numser = 'FC' "
                             "AND numfact = '00000002' AND tipdoc = 1")
                  .arg(lineCols.arg("tipdoc"), lineCols.arg("4"))});
    }
    QString Fact(const char* column, const DocumentKey& k) {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = %2 AND scfc = %3 AND alfc = %4 AND numser = '%5' "
                                   "AND numfact = '%6' AND tipcte = %7 AND tipdoc = %8")
                        .arg(QString::fromLatin1(column))
                        .arg(k.emfc)
                        .arg(k.scfc)
                        .arg(k.alfc)
                        .arg(k.numser, k.numfact)
                        .arg(k.tipcte)
                        .arg(k.tipdoc))
            .trimmed();
    }
    QString Stamp(const DocumentKey& key, short origin = 2) {
        int approval = 0, tipo = 0;
        QString uuid;
        PCFDIV3_MOD::Execute(cfd, key, approval, 2009, uuid, tipo, QStringLiteral("Produccion"), origin);
        return uuid;
    }
    // The clerk's "Generar / Imprimir CFDI" for a series and number.
    Outcome Generate(const char* series, const char* number) {
        revenue::WWKGENERACFDOLD screen;
        screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen.environment = QStringLiteral("Produccion");
        short branch = 1, unit = 1;
        screen.QVObjDsp(branch, unit);
        Pump();
        screen.SeriesField()->setFocus();
        screen.SeriesField()->selectAll();
        QTest::keyClicks(screen.SeriesField(), QString::fromLatin1(series));
        screen.NumberField()->setFocus();
        QTest::keyClicks(screen.NumberField(), QString::fromLatin1(number));
        QTest::mouseClick(screen.GenerateButton(), Qt::LeftButton);
        Pump();
        const Outcome o = screen.lastOutcome();
        screen.Unload();
        Pump();
        return o;
    }
    int PolizasOf(const QString& uuid) {
        int n = 0;
        for (const auto& c : Sim().Calls(zeptest::Simulator::Polizas))
            if (c.toObject().value(QStringLiteral("Strxml")).toString().contains(QStringLiteral("UUID=\"") + uuid + '"'))
                ++n;
        return n;
    }
    // A "being stamped" mark of another program, set that many seconds ago.
    void MarkByAnotherProgram(const DocumentKey& key, int secondsAgo) {
        const QString when = QDateTime::currentDateTime().addSecs(-secondsAgo).toString("yyyy-MM-dd HH:mm:ss");
        Exec({QStringLiteral("UPDATE ZEP.FACT SET FacTimbrando = '%1 otro-equipo/4242/abc' WHERE numser = '%2' "
                             "AND numfact = '%3' AND tipdoc = %4")
                  .arg(when, key.numser, key.numfact)
                  .arg(key.tipdoc)});
    }

    CFD cfd;
};

TEST_P(CfdiIntegrity, InvoiceAndChargeNoteOfOneSeriesAndFolioEachGetTheirOwnUuid) {
    AddChargeNoteBesideTheInvoice();
    const QString invoice = Stamp(kInvoice);
    ASSERT_TRUE(LooksLikeUuid(invoice)) << PCFDIV3_MOD::LastError().toStdString();
    // The invoice's UUID is on the invoice only.
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), invoice);
    EXPECT_EQ(Fact("FolioFiscal", ChargeNote()), "");

    // The lookup knows series and folio only and gives the invoice's UUID:
    // it is not the charge note's, which is stamped as new.
    const QString note = Stamp(ChargeNote());
    ASSERT_TRUE(LooksLikeUuid(note)) << PCFDIV3_MOD::LastError().toStdString();
    EXPECT_NE(note, invoice);
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), invoice);
    EXPECT_EQ(Fact("FolioFiscal", ChargeNote()), note);
    EXPECT_EQ(Sim().Stamps("FC", "00000002", 1), 1);
    EXPECT_EQ(Sim().Stamps("FC", "00000002", 4), 1);
    EXPECT_EQ(PolizasOf(invoice), 1);
    EXPECT_EQ(PolizasOf(note), 1);
    // Both asked the lookup before sending (they may have been sent before).
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 2);
}

TEST_P(CfdiIntegrity, GenerationScreenStampsTheChargeNoteBesideAStampedInvoiceAsNew) {
    AddChargeNoteBesideTheInvoice();
    const QString invoice = Stamp(kInvoice);
    ASSERT_TRUE(LooksLikeUuid(invoice));
    messages.clear();
    EXPECT_EQ(Generate("FC", "00000002"), Outcome::Stamped) << messages.join(" | ").toStdString();
    const QString note = Fact("FolioFiscal", ChargeNote());
    EXPECT_TRUE(LooksLikeUuid(note));
    EXPECT_NE(note, invoice);
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), invoice);
    EXPECT_EQ(Sim().Stamps("FC", "00000002", 4), 1);
    EXPECT_EQ(Sim().Stamps("FC", "00000002", 1), 1);
}

TEST_P(CfdiIntegrity, LostAnswerIsRecoveredOnceAndReachesThePortalOnce) {
    AddChargeNoteBesideTheInvoice();
    Sim().LoseAnswer(zeptest::Simulator::Main);
    EXPECT_TRUE(Stamp(kInvoice).isEmpty());
    Sim().Answer(zeptest::Simulator::Main);
    // Sent once (never again by itself), stamped once, nothing stored, not
    // reported; the mark stays for the next attempt to resolve.
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 1);
    ASSERT_EQ(Sim().Stamps("FC", "00000002", 1), 1);
    const QString stamped = Sim().UuidOf("FC", "00000002");
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), "");
    EXPECT_FALSE(Fact("FacTimbrando", kInvoice).isEmpty());
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 0);

    // The clerk asks for it: the invoice gets its UUID back, spread and
    // reported; the charge note, never sent, is stamped as new.
    messages.clear();
    EXPECT_EQ(Generate("FC", "00000002"), Outcome::Stamped) << messages.join(" | ").toStdString();
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), stamped);
    EXPECT_EQ(Fact("FacTimbrando", kInvoice), "");
    EXPECT_EQ(Sim().Stamps("FC", "00000002", 1), 1);
    EXPECT_EQ(Sim().Stamps("FC", "00000002", 4), 1);
    EXPECT_EQ(PolizasOf(stamped), 1);
    EXPECT_EQ(Peek("SELECT CgFolioCFDI FROM ZEP.FACT2 WHERE numser = 'FC'").trimmed(), stamped);

    // Asked again: both only print; nothing is sent or reported again.
    EXPECT_EQ(Generate("FC", "00000002"), Outcome::Printed);
    EXPECT_EQ(Sim().Stamps("FC", "00000002"), 2);
    EXPECT_EQ(PolizasOf(stamped), 1);
}

TEST_P(CfdiIntegrity, DocumentBeingStampedElsewhereIsRefusedAndAMarkLeftBehindIsResolved) {
    // Another program is stamping it right now.
    MarkByAnotherProgram(kInvoice, 5);
    messages.clear();
    EXPECT_TRUE(Stamp(kInvoice, 0).isEmpty());
    EXPECT_EQ(Shown("se está timbrando en otra sesión"), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Generate("FC", "00000002"), Outcome::Busy);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 0);

    // That program died after the service stamped the document: its mark is
    // old, the lookup finds the stamp and nothing is sent again.
    Exec({"UPDATE ZEP.FACT SET FacTimbrando = ' ' WHERE numser = 'FC' AND numfact = '00000002'"});
    Sim().LoseAnswer(zeptest::Simulator::Main);
    Stamp(kInvoice);
    Sim().Answer(zeptest::Simulator::Main);
    const QString stamped = Sim().UuidOf("FC", "00000002");
    ASSERT_TRUE(LooksLikeUuid(stamped));
    MarkByAnotherProgram(kInvoice, 3600);
    EXPECT_EQ(Stamp(kInvoice), stamped);
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), stamped);
    EXPECT_EQ(Fact("FacTimbrando", kInvoice), "");
    EXPECT_EQ(Sim().Stamps("FC", "00000002"), 1);
    EXPECT_EQ(PolizasOf(stamped), 1);
}

TEST_P(CfdiIntegrity, OnlyARealUuidIsAStamp) {
    // A stamping answer that says TRUE with no UUID in it.
    Sim().Raw(zeptest::Simulator::Main,
              QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<SOAP-ENV:Body><Main.ExecuteResponse xmlns=\"Web_CFDI\"><Respuesta>&lt;Resultado&gt;"
                             "&lt;Parametros ExitoCFDI=\"TRUE\" RespestaWebService=\"%1\"/&gt;&lt;/Resultado&gt;"
                             "</Respuesta></Main.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
                  .arg(kNotUuid));
    messages.clear();
    EXPECT_TRUE(Stamp(kInvoice, 0).isEmpty());
    EXPECT_EQ(Shown("NO Fue Posible Timbrar el Documento"), 1);
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), "");
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 0);

    // A lookup answer that is no UUID is not taken: the document is stamped.
    Sim().Answer(zeptest::Simulator::Main);
    Sim().Raw(zeptest::Simulator::BuscaUUID,
              QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<SOAP-ENV:Body><BuscaUUID.ExecuteResponse xmlns=\"Web_CFDI\"><Uuid>%1</Uuid>"
                             "</BuscaUUID.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
                  .arg(kNotUuid));
    const QString uuid = Stamp(kInvoice);
    EXPECT_TRUE(LooksLikeUuid(uuid));
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), uuid);

    // Neither the spread nor the store of a recovered UUID takes it.
    PMARCACARGA1UID_MOD::Execute(Doc("ND", "00000001"), 0, 2026, 0, kNotUuid, 2, 0);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Keld151).size(), 0);
    EXPECT_FALSE(PGUARDAFOLIOCFDI_MOD::Execute(Doc("ND", "00000001"), kNotUuid, 2));
    EXPECT_EQ(Fact("FolioFiscal", Doc("ND", "00000001")), "");
}

TEST_P(CfdiIntegrity, WhatTheAuthorityWouldRefuseIsToldAndNotSent) {
    const QString invoice = QStringLiteral(" WHERE numser = 'FC' AND numfact = '00000002'");
    const QString line2 = invoice + QStringLiteral(" AND consfac = 2");
    struct Case {
        const char* what;
        QString change, undo;   // on the invoice FC-00000002
        const char* message;
    } cases[] = {
        {"a line without description", "UPDATE ZEP.FACT1 SET descrip = ' '" + line2,
         "UPDATE ZEP.FACT1 SET descrip = 'FLETE LOCAL'" + line2, "La línea 2 no tiene descripción"},
        {"payment form 0", "UPDATE ZEP.FACT SET f_CveFormaPago = 0" + invoice,
         "UPDATE ZEP.FACT SET f_CveFormaPago = 99" + invoice, "la forma de pago 00 no existe"},
        {"a taxed line that rounds to zero", "UPDATE ZEP.FACT1 SET cantidad = 1, puni = 0.004" + line2,
         "UPDATE ZEP.FACT1 SET cantidad = 3.5, puni = 180.25" + line2,
         "La línea 2 (FLETE LOCAL) vale 0.00 una vez redondeada"},
        {"PPD with a payment form other than 99", "UPDATE ZEP.FACT SET f_CveFormaPago = 3" + invoice,
         "UPDATE ZEP.FACT SET f_CveFormaPago = 99" + invoice,
         "Con método de pago PPD (pago en parcialidades o diferido) la forma de pago debe ser 99"},
        {"what only the schema knows: a receiver's RFC that is none",
         "UPDATE ZEP.FACT SET rfcfact = 'NO ES RFC'" + invoice, "UPDATE ZEP.FACT SET rfcfact = 'MBA850505BB2'" + invoice,
         "El documento no cumple el esquema del SAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({c.change});
        messages.clear();
        EXPECT_TRUE(Stamp(kInvoice, 0).isEmpty());
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.message))) << messages[0].toStdString();
        EXPECT_EQ(Fact("FacTimbrando", kInvoice), "");   // the mark is cleared
        Exec({c.undo});
    }
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);
    // The document as it came is sent and stamped.
    EXPECT_TRUE(LooksLikeUuid(Stamp(kInvoice)));
}

TEST_P(CfdiIntegrity, ACopyThatCannotBeWrittenIsToldAndTheDocumentIsStillStamped) {
    // The CFD folder is a file: no copy can be written there.
    QFile blocker(CfdFolder());
    QDir().mkpath(QFileInfo(CfdFolder()).path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    messages.clear();
    const QString uuid = Stamp(kInvoice, 0);
    EXPECT_TRUE(LooksLikeUuid(uuid));
    EXPECT_EQ(Shown("No fue posible guardar la copia del CFDI"), 1) << messages.join(" | ").toStdString();
}

TEST_P(CfdiIntegrity, StoringARecoveredUuidForADocumentThatIsNotThereDoesNothing) {
    messages.clear();
    EXPECT_FALSE(PGUARDAFOLIOCFDI_MOD::Execute(Doc("FC", "00000099"), QStringLiteral("0A1B2C3D-0000-4000-8000-00000000ABCD")));
    EXPECT_EQ(Shown("El documento FC-00000099 (Factura) no existe; no se guardó el Folio Fiscal"), 1);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Keld151).size(), 0);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT2 WHERE CgFolioCFDI = '0A1B2C3D-0000-4000-8000-00000000ABCD'"), "0");
}

TEST_P(CfdiIntegrity, APortalOrMarkingFailureAfterTheStampKeepsTheUuid) {
    // Polizas fails: the UUID stays stored and the user is told.
    Sim().Fault(zeptest::Simulator::Polizas);
    messages.clear();
    const QString uuid = Stamp(kInvoice, 0);
    ASSERT_TRUE(LooksLikeUuid(uuid));
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), uuid);
    EXPECT_EQ(Shown("no fue posible avisar al portal (Polizas)"), 1);

    // The commercial system refuses the marks: the tables keep the UUID and
    // the step that failed is told.
    Sim().Answer(zeptest::Simulator::Polizas);
    Sim().Fault(zeptest::Simulator::Keld151);
    messages.clear();
    PMARCACARGA1UID_MOD::Execute(kInvoice, 0, 2026, 250, uuid, 0, 0);
    EXPECT_EQ(Peek("SELECT CgFolioCFDI FROM ZEP.FACT2 WHERE numser = 'FC'").trimmed(), uuid);
    EXPECT_EQ(Peek("SELECT RFFolioFiscal FROM ZEP.REMISIONFACTURADA").trimmed(), uuid);
    EXPECT_EQ(Shown("no fue posible marcar las remisiones en el sistema comercial"), 1);
    EXPECT_FALSE(PMARCACARGA1UID_MOD::LastError().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, CfdiIntegrity, zeptest::BothEngines(), EngineName);

} // namespace
