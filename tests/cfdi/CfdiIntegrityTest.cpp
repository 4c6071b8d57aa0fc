// One stamp per document, the right UUID on the right document, and nothing
// sent that the tax authority refuses, against the services simulator (which
// stamps every request anew and counts the stamps of each document):
//  - rows of one branch, unit, series and folio (made before a series and
//    folio named one document) share the first stamp, whichever path stamps
//    or recovers it, and none is stamped again; a row sent and waiting for
//    its answer, or of another unit, gets its own;
//  - a document being stamped by another program is refused, a mark left by a
//    program that died is resolved by the lookup;
//  - only real UUIDs count; what the checks or the schemas refuse is not sent;
//  - every stored UUID reaches the portal (Polizas) once, a recovered one too.
#include "CfdiDb.h"

#include "tests/support/Simulator.h"
#include "tests/support/WaitWindow.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PGUARDAFOLIOCFDI_MOD.h"
#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/cfdi/StampedUuid.h"
#include "revenue/cfdi/WWKGENERACFDOLD.h"
#include "revenue/documents/StoredDocumentTotal.h"
#include "tests/support/UserInput.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Currency.h"
#include "runtime/data/DataLayer.h"

#include "security/SecurityProgram.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace cfditest;
using revenue::documents::DocumentKey;
using Outcome = revenue::WWKGENERACFDOLD::Outcome;

namespace {

const DocumentKey kInvoice = Doc("FC", "00000002");
DocumentKey ChargeNote() {
    DocumentKey k = kInvoice;
    k.tipdoc = 4;
    return k;
}
const QString kNotUuid = QStringLiteral("ZZZZZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZZZZZZZZZ");

class CfdiIntegrity : public CfdiDbTest {
protected:
    // A charge note of the invoice's series and folio (folios are numbered
    // per document type): same receiver and lines.
    void AddChargeNoteBesideTheInvoice() { AddCopyOfTheInvoice(ChargeNote()); }
    // A copy of the invoice FC-00000002 (receiver and lines) under another
    // key, as rows made before series and folios named one document.
    void AddCopyOfTheInvoice(const DocumentKey& k) {
        const QString cols = QStringLiteral(
            "emfc, scfc, alfc, numser, numfact, tipcte, %1, ncliente, nomcliente, rfcfact, fecfact, fecfact2, "
            "f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, DesctoFact, retban, factreten, banpagare, FolioFiscal, "
            "comentfact, FacMov151");
        const QString lineCols = QStringLiteral(
            "emfc, scfc, alfc, numser, numfact, tipcte, %1, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, "
            "ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad");
        const auto target = [&](const QString& list) {
            return QString(list).replace(QStringLiteral("emfc, scfc, alfc, numser, numfact, tipcte, %1"),
                                         QStringLiteral("%1, %2, %3, '%4', '%5', %6, %7")
                                             .arg(k.emfc)
                                             .arg(k.scfc)
                                             .arg(k.alfc)
                                             .arg(k.numser, k.numfact)
                                             .arg(k.tipcte)
                                             .arg(k.tipdoc));
        };
        Exec({QStringLiteral("INSERT INTO ZEP.FACT (%1) SELECT %2 FROM ZEP.FACT WHERE numser = 'FC' "
                             "AND numfact = '00000002' AND tipdoc = 1")
                  .arg(cols.arg("tipdoc"), target(cols)),
              QStringLiteral("INSERT INTO ZEP.FACT1 (%1) SELECT %2 FROM ZEP.FACT1 WHERE numser = 'FC' "
                             "AND numfact = '00000002' AND tipdoc = 1")
                  .arg(lineCols.arg("tipdoc"), target(lineCols))});
    }
    // The stamps the simulator made of one document: its series, folio, type
    // (the ClasificaDoc addenda) and place of issue (its unit's postal code).
    int StampsOf(const DocumentKey& k) {
        const QString place = k.scfc == 2 ? QStringLiteral("07300") : QStringLiteral("06700");
        int n = 0;
        for (const auto& v : Sim().Stamped()) {
            const QJsonObject o = v.toObject();
            if (o.value("serie").toString() == k.numser && o.value("folio").toString() == k.numfact &&
                o.value("class").toString() == QString::number(k.tipdoc) && o.value("place").toString() == place)
                ++n;
        }
        return n;
    }
    QString SimUuidOf(const DocumentKey& k) {
        const QString place = k.scfc == 2 ? QStringLiteral("07300") : QStringLiteral("06700");
        for (const auto& v : Sim().Stamped()) {
            const QJsonObject o = v.toObject();
            if (o.value("serie").toString() == k.numser && o.value("folio").toString() == k.numfact &&
                o.value("class").toString() == QString::number(k.tipdoc) && o.value("place").toString() == place)
                return o.value("uuid").toString();
        }
        return {};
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
        zeptest::Type(&screen, revenue::cfdi::DocumentNumberForm::Series, QString::fromLatin1(series));
        zeptest::Type(&screen, revenue::cfdi::DocumentNumberForm::Number, QString::fromLatin1(number));
        zeptest::Press(&screen, QStringLiteral("qvBtn7"));   // "Generar / Imprimir CFDI"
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
        const QString when = qv::clock::Now().addSecs(-secondsAgo).toString("yyyy-MM-dd HH:mm:ss");
        Exec({QStringLiteral("UPDATE ZEP.FACT SET FacTimbrando = '%1 otro-equipo/4242/abc' WHERE numser = '%2' "
                             "AND numfact = '%3' AND tipdoc = %4")
                  .arg(when, key.numser, key.numfact)
                  .arg(key.tipdoc)});
    }

    CFD cfd;
};

// An invoice and a charge note of one branch, unit, series and folio are one
// document to the stamp: the invoice's stamp goes on both, the charge note is
// never stamped again (from the stamping step or the generation screen), and
// the one UUID reaches the portal once.
TEST_P(CfdiIntegrity, InvoiceAndChargeNoteOfOneSeriesAndFolioShareTheFirstStamp) {
    AddChargeNoteBesideTheInvoice();
    const QString invoice = Stamp(kInvoice);
    ASSERT_TRUE(LooksLikeUuid(invoice)) << PCFDIV3_MOD::LastError().toStdString();
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), invoice);
    EXPECT_EQ(Fact("FolioFiscal", ChargeNote()), invoice);
    EXPECT_EQ(Fact("CfdiVersion", ChargeNote()), "3.3");

    EXPECT_EQ(Stamp(ChargeNote()), invoice);
    messages.clear();
    EXPECT_EQ(Generate("FC", "00000002"), Outcome::Printed) << messages.join(" | ").toStdString();
    EXPECT_EQ(Fact("FolioFiscal", ChargeNote()), invoice);
    EXPECT_EQ(Sim().Stamps("FC", "00000002", 1), 1);
    EXPECT_EQ(Sim().Stamps("FC", "00000002", 4), 0);
    EXPECT_EQ(PolizasOf(invoice), 1);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 0);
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
    // reported, and so does the charge note of its series and folio, never
    // sent: it is printed with it, not stamped.
    messages.clear();
    EXPECT_EQ(Generate("FC", "00000002"), Outcome::Recovered) << messages.join(" | ").toStdString();
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), stamped);
    EXPECT_EQ(Fact("FolioFiscal", ChargeNote()), stamped);
    EXPECT_EQ(Fact("FacTimbrando", kInvoice), "");
    EXPECT_EQ(Sim().Stamps("FC", "00000002", 1), 1);
    EXPECT_EQ(Sim().Stamps("FC", "00000002", 4), 0);
    EXPECT_EQ(PolizasOf(stamped), 1);
    EXPECT_EQ(Peek("SELECT CgFolioCFDI FROM ZEP.FACT2 WHERE numser = 'FC'").trimmed(), stamped);

    // Asked again: it only prints; nothing is sent or reported again.
    EXPECT_EQ(Generate("FC", "00000002"), Outcome::Printed);
    EXPECT_EQ(Sim().Stamps("FC", "00000002"), 1);
    EXPECT_EQ(PolizasOf(stamped), 1);
}

// Rows made before a series and folio named one document: this invoice and a
// sibling of the same series and folio, of another type (a charge note) or of
// another unit. A charge note never sent takes the stamp stored on the
// invoice (and the invoice the note's): they are one document. The lookup
// service answers by series and folio only (with the first stamp it made), so
// whatever it gives is taken only when it cannot be the other document's;
// otherwise nothing is sent again. Every row ends with at most one stamp at
// the service, and holds its own UUID, its sibling's (the same unit's, when
// it was never sent) or none at all.
TEST_P(CfdiIntegrity, LostAnswersBesideASiblingOfTheSameSeriesAndFolio) {
    enum State { NeverSent, Stored, Lost };
    enum Order { ThisFirst, SiblingFirst };
    enum Holds { Nothing, Own, Siblings };   // what a row holds at the end
    const struct Case {
        const char* what;
        bool otherUnit;    // the sibling: another unit (same type), else a charge note (same unit)
        State sibling, self;
        Order sent;        // which of the two went out first (both sent)
        Order retried;     // which is stamped again first
        Holds self_, sibling_;
    } cases[] = {
        {"sibling stamped, this never sent", false, Stored, NeverSent, SiblingFirst, ThisFirst, Siblings, Own},
        {"sibling stamped, this then stamped", false, Stored, Lost, SiblingFirst, ThisFirst, Siblings, Own},
        {"sibling lost, this never sent, this retried first", false, Lost, NeverSent, SiblingFirst, ThisFirst, Own, Own},
        {"sibling lost, this never sent, sibling retried first", false, Lost, NeverSent, SiblingFirst, SiblingFirst,
         Siblings, Own},
        {"both lost, sibling first", false, Lost, Lost, SiblingFirst, ThisFirst, Nothing, Nothing},
        {"both lost, this first", false, Lost, Lost, ThisFirst, SiblingFirst, Nothing, Nothing},
        {"unit 2 stamped, this never sent", true, Stored, NeverSent, SiblingFirst, ThisFirst, Own, Own},
        {"unit 2 stamped, this lost", true, Stored, Lost, SiblingFirst, ThisFirst, Nothing, Own},
        {"unit 2 lost, this never sent, this retried first", true, Lost, NeverSent, SiblingFirst, ThisFirst, Own, Own},
        {"unit 2 lost, this never sent, unit 2 retried first", true, Lost, NeverSent, SiblingFirst, SiblingFirst, Own,
         Own},
        {"both lost, unit 2 first", true, Lost, Lost, SiblingFirst, ThisFirst, Nothing, Nothing},
        {"both lost, this first", true, Lost, Lost, ThisFirst, SiblingFirst, Nothing, Nothing},
    };
    int folio = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString number = QStringLiteral("%1").arg(++folio, 8, 10, QLatin1Char('0'));
        const DocumentKey self{1, 1, 1, QStringLiteral("FC"), number, 3, 1};
        DocumentKey sibling = self;
        if (c.otherUnit)
            sibling.scfc = 2;
        else
            sibling.tipdoc = 4;
        AddCopyOfTheInvoice(self);
        AddCopyOfTheInvoice(sibling);

        // What happened before.
        const auto send = [&](const DocumentKey& k, State st) {
            if (st == NeverSent)
                return;
            if (st == Lost)
                Sim().LoseAnswer(zeptest::Simulator::Main);
            Stamp(k);
            Sim().Answer(zeptest::Simulator::Main);
        };
        if (c.sent == SiblingFirst) {
            send(sibling, c.sibling);
            send(self, c.self);
        } else {
            send(self, c.self);
            send(sibling, c.sibling);
        }
        // one holding its sibling's stamp is never sent
        ASSERT_EQ(StampsOf(self), c.self == NeverSent || c.self_ == Siblings ? 0 : 1);
        ASSERT_EQ(StampsOf(sibling), 1);

        // Both are stamped again, in the case's order, then once more.
        for (int round = 0; round < 2; ++round) {
            if (c.retried == ThisFirst) {
                Stamp(self);
                Stamp(sibling);
            } else {
                Stamp(sibling);
                Stamp(self);
            }
        }

        const auto holds = [&](Holds h, const DocumentKey& own, const DocumentKey& other) {
            return h == Own ? SimUuidOf(own) : h == Siblings ? SimUuidOf(other) : QString();
        };
        EXPECT_EQ(StampsOf(self), c.self_ == Siblings ? 0 : 1);
        EXPECT_EQ(StampsOf(sibling), 1);
        EXPECT_EQ(Fact("FolioFiscal", self), holds(c.self_, self, sibling));
        EXPECT_EQ(Fact("FolioFiscal", sibling), holds(c.sibling_, sibling, self));
        // A document left unstamped is told why, naming the other one.
        if (c.self_ == Nothing) {
            EXPECT_TRUE(Stamp(self).isEmpty());
            EXPECT_TRUE(PCFDIV3_MOD::LastError().startsWith("NO Fue Posible Timbrar el Documento FC-" + number))
                << PCFDIV3_MOD::LastError().toStdString();
            EXPECT_EQ(StampsOf(self), 1);
        }
    }
}

// The clerk's "Generar CFDI" after a lost answer of unit 2's document: unit
// 1's document of the same series and folio, never sent, is neither looked up
// nor stamped, and unit 2's gets its own UUID back.
TEST_P(CfdiIntegrity, GenerationScreenNeverGivesAUnitAnotherUnitsUuid) {
    const DocumentKey unit1{1, 1, 1, QStringLiteral("S3"), QStringLiteral("00000001"), 3, 1};
    DocumentKey unit2 = unit1;
    unit2.scfc = 2;
    AddCopyOfTheInvoice(unit1);
    AddCopyOfTheInvoice(unit2);
    Sim().LoseAnswer(zeptest::Simulator::Main);
    Stamp(unit2);
    Sim().Answer(zeptest::Simulator::Main);
    Sim().Clear(zeptest::Simulator::BuscaUUID);

    messages.clear();
    EXPECT_EQ(Generate("S3", "00000001"), Outcome::NothingToPrint) << messages.join(" | ").toStdString();
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 0);
    EXPECT_EQ(Fact("FolioFiscal", unit1), "");

    // Unit 2 recovers its own, once.
    EXPECT_EQ(Stamp(unit2), SimUuidOf(unit2));
    EXPECT_EQ(Fact("FolioFiscal", unit2), SimUuidOf(unit2));
    EXPECT_EQ(Fact("FolioFiscal", unit1), "");
    EXPECT_EQ(StampsOf(unit1), 0);
    EXPECT_EQ(StampsOf(unit2), 1);
}

// After a lost answer the clerk restarts the program: the mark this account
// left on this machine, from a program no longer running, is resolved at
// once; another account's is waited for, with a message saying until when.
TEST_P(CfdiIntegrity, ALostAnswerOfThisClerkIsResolvedAtOnceAfterARestart) {
    qv::security::Session::Start(QStringLiteral("CAPTURA"));
    Sim().LoseAnswer(zeptest::Simulator::Main);
    Stamp(kInvoice);
    Sim().Answer(zeptest::Simulator::Main);
    const QString stamped = Sim().UuidOf("FC", "00000002");
    ASSERT_TRUE(LooksLikeUuid(stamped));

    // The same mark, as the program that died left it (a process that is gone).
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForFinished());
    const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 999999;
    const QString mark = Fact("FacTimbrando", kInvoice);
    QStringList parts = mark.mid(20).split('/');
    ASSERT_EQ(parts.size(), 4) << mark.toStdString();
    const auto markWith = [&](const QString& account) {
        QStringList p = parts;
        p[1] = account;
        p[2] = QString::number(deadPid);
        Exec({QStringLiteral("UPDATE ZEP.FACT SET FacTimbrando = '%1' WHERE numser = 'FC' AND numfact = '00000002' "
                             "AND tipdoc = 1")
                  .arg(mark.left(20) + p.join('/'))});
    };

    // Another clerk's: still waited for.
    markWith(QStringLiteral("OTRO"));
    messages.clear();
    EXPECT_TRUE(Stamp(kInvoice, 0).isEmpty());
    EXPECT_EQ(Shown("intente de nuevo a partir de"), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 0);

    // This clerk's: resolved now, through the lookup, without a second stamp.
    markWith(QStringLiteral("CAPTURA"));
    EXPECT_EQ(Stamp(kInvoice), stamped);
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), stamped);
    EXPECT_EQ(Sim().Stamps("FC", "00000002"), 1);
    qv::security::Session::End();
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

    // Neither the spread, nor the marks, nor the store of a recovered UUID
    // takes it.
    EXPECT_EQ(PMARCACARGA1UID_MOD::SpreadRows(Doc("ND", "00000001"), kNotUuid, {}).status, 0);
    PMARCACARGA1UID_MOD::Execute(Doc("ND", "00000001"), kNotUuid, 2);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT2 WHERE CgFolioCFDI = '" + kNotUuid + "'"), "0");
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
    PMARCACARGA1UID_MOD::Execute(kInvoice, uuid, 0);
    EXPECT_EQ(Peek("SELECT CgFolioCFDI FROM ZEP.FACT2 WHERE numser = 'FC'").trimmed(), uuid);
    EXPECT_EQ(Peek("SELECT RFFolioFiscal FROM ZEP.REMISIONFACTURADA").trimmed(), uuid);
    EXPECT_EQ(Shown("no fue posible marcar las remisiones en el sistema comercial"), 1);
    EXPECT_FALSE(PMARCACARGA1UID_MOD::LastError().isEmpty());
}

// Three documents whose reports the portal missed, the second written by
// another program that does not commit: the sweep reports the first and
// marks it, reports the second and meets its row through the program's own
// "Registro ocupado" window, where the clerk presses "Cancelar". The window
// is not shown again: the sweep ends there, the second and the third stay
// pending for the next run (the third not even reported now). On the
// embedded engine the other program holds the whole database: the first
// document's mark is refused at once, and every one stays pending.
TEST_P(CfdiIntegrity, AGivenUpWaitEndsTheSweepOfPendingReportsThere) {
    const DocumentKey second{1, 1, 1, QStringLiteral("FC"), QStringLiteral("00000077"), 3, 1};
    const DocumentKey third{1, 1, 1, QStringLiteral("FC"), QStringLiteral("00000078"), 3, 1};
    AddCopyOfTheInvoice(second);
    AddCopyOfTheInvoice(third);
    const QStringList uuids{QStringLiteral("1A2B3C4D-5E6F-4A1B-8C2D-000000000001"),
                            QStringLiteral("1A2B3C4D-5E6F-4A1B-8C2D-000000000002"),
                            QStringLiteral("1A2B3C4D-5E6F-4A1B-8C2D-000000000003")};
    const QList<DocumentKey> keys{kInvoice, second, third};
    for (int i = 0; i < 3; ++i)
        Exec({QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = '%1', FacPolizasPend = 1 WHERE numser = 'FC' AND "
                             "numfact = '%2'")
                  .arg(uuids[i], keys[i].numfact)});
    Sim().Answer(zeptest::Simulator::Polizas);
    Sim().Clear(zeptest::Simulator::Polizas);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'FC' AND numfact = "
                                         "'00000077'")),
              0)
        << other->error().message.toStdString();
    const bool server = GetParam() == zeptest::Engine::Postgres;
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        revenue::cfdi::ReportPendingToPortal();
        // the embedded engine refuses the mark at once: nothing is waited for
        ASSERT_EQ(window.Shown(), server ? 1 : 0) << "the sweep met the document the other program holds once";
        if (server) {
            ASSERT_GE(window.SinceCancel(), 0) << "the clerk pressed Cancelar";
            EXPECT_LT(window.SinceCancel(), 1000) << "the sweep went on after the clerk gave up";
        }
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(Fact("FacPolizasPend", kInvoice), server ? "0" : "1");
    EXPECT_EQ(Fact("FacPolizasPend", second), "1");
    EXPECT_EQ(Fact("FacPolizasPend", third), "1");
    EXPECT_EQ(PolizasOf(uuids[0]), 1);
    EXPECT_EQ(PolizasOf(uuids[1]), server ? 1 : 0);
    EXPECT_EQ(PolizasOf(uuids[2]), 0);
}

// Once the stamp is given, the UUID's unit (the document's row, its spread,
// the portal's pending mark) meets another program that holds what it writes
// (the server: the budget row; the embedded engine: the whole database),
// through the program's own "Registro ocupado" window, and the clerk presses
// "Cancelar": nothing of the unit is written, the document stays as sent
// without its answer, and the next stamp stores and spreads the same UUID
// without stamping again. A portal report that fails afterwards needs no
// write of its own: the mark that the portal is still to be told came with
// the UUID, whatever another program holds then.
TEST_P(CfdiIntegrity, AWriteAfterTheStampThatAnotherProgramHoldsIsToldAndLeavesNothingHalfWritten) {
    const QString invoice = QStringLiteral(" WHERE numser = 'FC' AND numfact = '00000002' AND tipdoc = 1");
    const auto fact2 = [this] { return Peek("SELECT CgFolioCFDI FROM ZEP.FACT2 WHERE numser = 'FC'").trimmed(); };
    {
        SCOPED_TRACE("the UUID's unit");
        // The stamp answers after a moment; once the document's mark is
        // committed (the stamp on its way) the other program takes the budget
        // row (the embedded engine's database).
        Sim().Behave(zeptest::Simulator::Main, QStringLiteral("delay"), QJsonObject{{"delay_ms", 400}});
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        bool held = false;
        QTimer take;
        take.setInterval(5);
        QObject::connect(&take, &QTimer::timeout, [&] {
            if (held || Peek("SELECT FacTimbrando FROM ZEP.FACT" + invoice).trimmed().isEmpty())
                return;
            held = other->exec(QStringLiteral("UPDATE ZEP.FACT2 SET CgImporteF = CgImporteF WHERE numser = 'FC'")) == 0;
            take.stop();
        });
        take.start();
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            EXPECT_TRUE(Stamp(kInvoice, 0).isEmpty());
            take.stop();
            ASSERT_TRUE(held) << messages.join(" | ").toStdString();
            ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(" | ").toStdString();
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        const QString stamped = Sim().UuidOf("FC", "00000002");
        ASSERT_TRUE(LooksLikeUuid(stamped));
        EXPECT_EQ(Shown(QStringLiteral("El documento %1 fue timbrado con el UUID %2 y está en espera de registrarse")
                            .arg(kInvoice.LongName(), stamped)),
                  1)
            << messages.join(" | ").toStdString();
        EXPECT_EQ(Shown("CFDI Generado con Exito"), 0);
        EXPECT_EQ(Fact("FolioFiscal", kInvoice), "");
        EXPECT_FALSE(Fact("FacTimbrando", kInvoice).isEmpty()) << "the document no longer says it went out";
        EXPECT_NE(Fact("FacPolizasPend", kInvoice), "1");
        EXPECT_EQ(fact2(), "");
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 0);

        // The next stamp finds the UUID, and stores and spreads it whole.
        Sim().Answer(zeptest::Simulator::Main);
        messages.clear();
        EXPECT_EQ(Stamp(kInvoice, 0), stamped) << messages.join(" | ").toStdString();
        EXPECT_EQ(Sim().Stamps("FC", "00000002"), 1);
        EXPECT_EQ(Fact("FolioFiscal", kInvoice), stamped);
        EXPECT_EQ(fact2(), stamped);
        EXPECT_EQ(PolizasOf(stamped), 1);
        EXPECT_EQ(Fact("FacPolizasPend", kInvoice), "0");
    }
    {
        SCOPED_TRACE("the report left for the next run");
        Exec({"UPDATE ZEP.FACT SET FolioFiscal = ' ', CfdiVersion = ' ', FacTimbrando = ' ', FacPolizasPend = 0" +
              invoice});
        Sim().Reset();
        Sim().SetTimeout(1);
        Sim().TimeOut(zeptest::Simulator::Polizas);
        messages.clear();
        // Once the UUID is stored and the report on its way, the other
        // program takes the document (the embedded engine's database).
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        bool held = false;
        QTimer take;
        take.setInterval(5);
        QObject::connect(&take, &QTimer::timeout, [&] {
            if (held || !LooksLikeUuid(Peek("SELECT FolioFiscal FROM ZEP.FACT" + invoice).trimmed()))
                return;
            held = other->exec("UPDATE ZEP.FACT SET reimp = reimp" + invoice) == 0;
            take.stop();
        });
        take.start();
        QString uuid;
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            uuid = Stamp(kInvoice, 0);
            take.stop();
            ASSERT_TRUE(held) << messages.join(" | ").toStdString();
            EXPECT_EQ(window.Shown(), 0) << "a failed report waited to write";
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        ASSERT_TRUE(LooksLikeUuid(uuid));
        EXPECT_EQ(Fact("FolioFiscal", kInvoice), uuid);
        EXPECT_EQ(Shown("CFDI Generado con Exito"), 1);
        EXPECT_EQ(Shown("no fue posible avisar al portal (Polizas)"), 1) << messages.join(" | ").toStdString();
        EXPECT_EQ(Shown("Se le avisará de nuevo en el siguiente timbrado."), 1);
        EXPECT_EQ(Fact("FacPolizasPend", kInvoice), "1");
    }
}

// The "being stamped" mark must be committed before the service is called,
// so that a lost answer leaves the document recognisable; inside an open unit
// of work it could not be. Nothing is sent then, and the clerk is told.
TEST_P(CfdiIntegrity, NothingIsSentWhileTheMarkCannotBeCommittedFirst) {
    messages.clear();
    {
        qv::data::UnitOfWork work;
        EXPECT_TRUE(Stamp(kInvoice, 0).isEmpty());
    }
    EXPECT_EQ(Shown(QStringLiteral("El documento %1 no se envió a timbrar: su envío no puede quedar registrado mientras "
                                   "otra operación sigue abierta.")
                        .arg(kInvoice.LongName())),
              1)
        << messages.join(" | ").toStdString();
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);
    EXPECT_EQ(Fact("FacTimbrando", kInvoice), "");
    EXPECT_EQ(Fact("FolioFiscal", kInvoice), "");
    // Outside it, the document is stamped as usual.
    EXPECT_TRUE(LooksLikeUuid(Stamp(kInvoice)));
}

// The portal down when a document is stamped: the document is marked, and
// the next stamping run (of another document) tells the portal, once.
TEST_P(CfdiIntegrity, APolizasReportThatFailedIsMadeByTheNextStampingRunOnce) {
    Sim().Fault(zeptest::Simulator::Polizas);
    const QString first = Stamp(kInvoice);
    ASSERT_TRUE(LooksLikeUuid(first));
    EXPECT_EQ(Fact("FacPolizasPend", kInvoice), "1");
    Sim().Answer(zeptest::Simulator::Polizas);
    Sim().Clear(zeptest::Simulator::Polizas);

    const DocumentKey other{1, 1, 1, QStringLiteral("FC"), QStringLiteral("00000077"), 3, 1};
    AddCopyOfTheInvoice(other);
    const QString second = Stamp(other);
    ASSERT_TRUE(LooksLikeUuid(second)) << PCFDIV3_MOD::LastError().toStdString();
    EXPECT_EQ(PolizasOf(first), 1);
    EXPECT_EQ(PolizasOf(second), 1);
    EXPECT_EQ(Fact("FacPolizasPend", kInvoice), "0");

    // Later runs do not tell it again.
    EXPECT_EQ(Stamp(kInvoice), first);
    EXPECT_EQ(Generate("FC", "00000002"), Outcome::Printed);
    EXPECT_EQ(PolizasOf(first), 1);
    EXPECT_EQ(Sim().Stamps("FC", "00000002"), 1);
}

// Every stored rate is either charged by the CFDI, to the same total the
// ageing and the reports give the document, or the document is not sent and
// the user is told which rate.
TEST_P(CfdiIntegrity, EveryRateIsChargedInTheCfdiAndEveryTotalAlikeOrRefused) {
    const struct {
        const char *vat, *ieps;
        bool charged;
        const char* named;   // the rate the refusal names
    } cases[] = {
        {"0.16", "0", true, ""},      {"0", "0", true, ""},          {"0.16", "0.005", true, ""},
        {"0.16", "0.08", true, ""},   {"0", "0.125", true, ""},      {"0.16", "0.03", true, ""},
        {"0.11", "0", false, "IVA 0.11"},    {"0.16", "0.265", false, "IEPS 0.265"},
        {"0.16", "0.304", false, "IEPS 0.304"}, {"0", "0.53", false, "IEPS 0.53"},
        {"0.16", "1.6", false, "IEPS 1.6"},
    };
    int folio = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "VAT " << c.vat << ", IEPS " << c.ieps);
        const DocumentKey k{1, 1, 1, QStringLiteral("FC"), QStringLiteral("%1").arg(++folio, 8, 10, QLatin1Char('0')),
                            3, 1};
        AddCopyOfTheInvoice(k);
        Exec({QStringLiteral("UPDATE ZEP.FACT1 SET cantidad = 2, puni = 100, ivalin = %1, TasaIeps = %2, IvaIeps = 0, "
                             "impnvoiva = 0 WHERE numser = 'FC' AND numfact = '%3' AND consfac = 2")
                  .arg(QString::fromLatin1(c.vat), QString::fromLatin1(c.ieps), k.numfact),
              QStringLiteral("UPDATE ZEP.FACT SET DesctoFact = 0, retban = 0, factreten = 0 WHERE numser = 'FC' AND "
                             "numfact = '%1'")
                  .arg(k.numfact)});
        const QString uuid = Stamp(k);
        if (!c.charged) {
            EXPECT_TRUE(uuid.isEmpty());
            EXPECT_TRUE(PCFDIV3_MOD::LastError().contains(QStringLiteral("La tasa de ") + c.named))
                << PCFDIV3_MOD::LastError().toStdString();
            EXPECT_EQ(StampsOf(k), 0);
            EXPECT_EQ(Fact("FacTimbrando", k), "");
            continue;
        }
        ASSERT_TRUE(LooksLikeUuid(uuid)) << PCFDIV3_MOD::LastError().toStdString();
        // The CFDI's total is the one the receivables and the issue give.
        CFD record;
        int approval = 0, tipo = 0;
        ASSERT_TRUE(PCFDIV3_MOD::BuildRecord(record, k, approval, 2009, tipo));
        const revenue::documents::StoredKey sk{k.emfc, k.scfc, k.alfc, k.numser, k.numfact, k.tipcte, k.tipdoc};
        EXPECT_EQ(record.Total, revenue::documents::StoredDocumentTotal(revenue::documents::StoredDocument::Issued,
                                                                       "TESTRATE", "TESTRATE", sk, {}));
        EXPECT_EQ(qv::Currency::fromText(Sim().Stamped().last().toObject().value("total").toString()), record.Total);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CfdiIntegrity, zeptest::BothEngines(), EngineName);

} // namespace
