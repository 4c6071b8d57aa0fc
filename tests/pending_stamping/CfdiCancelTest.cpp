// The cancellation of a stamped document's CFDI through the confirmation
// screen's entry point, against the services simulator: only the service's
// TRUE marks the document and releases its remissions; FALSE, a failed call
// or a document of another day mark nothing; a release the commercial system
// refuses is reported and the mark stays.
#include "PendingDb.h"
#include "tests/support/Refusal.h"
#include "tests/support/WaitWindow.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/fiscal_print/WCONFIRMACANCELARCFDI.h"
#include "revenue/fiscal_print/WABCCANCELACFDI.h"
#include "runtime/core/DateText.h"
#include "runtime/data/DataLayer.h"

#include <QDate>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pendingtest;

namespace {

class CfdiCancel : public PendingDbTest {
protected:
    void SetUp() override
    {
        PendingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        today = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10);
        ASSERT_EQ(today.size(), 10);
        // The invoice of the demo, issued today and stamped, with a budget row
        // and a register entry that took remissions of the commercial system.
        Exec({QStringLiteral("UPDATE ZEP.FACT SET fecfact = '%1 00:00:00' WHERE numser = 'PT' AND numfact = '00000001'")
                  .arg(today),
              QStringLiteral(
                  "INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, CgSucOriF, "
                  "CgUniOriF, CgPartidaF, CgTpoDocF, OrdenDoctoF, AlmDoctoF, CgCanalF, NumFolioFact) VALUES (1, 1, 0, "
                  "'PT', '00000001', '00000009', 5, 1, 41010001, 1, 8124, 7, 1, '00000001')"),
              QStringLiteral("INSERT INTO ZEP.REMISIONFACTURADA (RFSucCve, RFUopCve, RFAlmCve, RFNumSer, RFConsecutivo, "
                             "RFOrdenDocto, RFCanal, RFFolioFactTmp, RFFolioFact, RFFolioFiscal) VALUES (5, 1, 7, 'PT', "
                             "'00000001', 8125, 1, '00000009', '00000001', ' ')")});
        CFD cfd;
        int approval = 0, issuer = 0;
        QString uuid;
        PCFDIV3_MOD::Execute(cfd, {1, 1, 0, QStringLiteral("PT"), QStringLiteral("00000001"), 2, 1}, approval, 2009,
                             uuid, issuer, QStringLiteral("Produccion"), 2);
        ASSERT_TRUE(LooksLikeUuid(uuid)) << PCFDIV3_MOD::LastError().toStdString();
        stamped = uuid;
        Sim().Clear(zeptest::Simulator::Keld151);
        messages.clear();
    }
    // The confirmation as the cancel action opens it, then "Aceptar".
    void Confirm(const QString& uuid, const QString& date)
    {
        revenue::WCONFIRMACANCELARCFDI screen;
        screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1, tipdoc = 1;
        int client = 10;
        QString series = QStringLiteral("PT"), number = QStringLiteral("00000001"),
                name = QStringLiteral("distribuidora san angel sa"), folio = uuid;
        qv::Date d = qvdtfun_mod::IsoToDate(date);
        screen.QVObjDsp(branch, unit, series, number, tipdoc, client, name, folio, d);
        Pump();
        if (screen.isOpen()) {
            EXPECT_EQ(screen.Field(QStringLiteral("edtQVVNomcliente"))->text(), "DISTRIBUIDORA SAN ANGEL SA");
            EXPECT_EQ(screen.Field(QStringLiteral("edtQVVTipodedocumento"))->text(), "Factura");
            QTest::mouseClick(screen.Button(QStringLiteral("Btn_enter1")), Qt::LeftButton);
            Pump();
        }
        EXPECT_FALSE(screen.isOpen());
    }
    QString Cancelled() { return Fact(QStringLiteral("cancelfac"), "PT", "00000001"); }

    QString today, stamped;
};

TEST_P(CfdiCancel, ServiceTrueMarksTheDocumentAndReleasesItsRemissions)
{
    // A charge note sharing the folio is another document.
    InsertDocument({.series = "PT", .folio = "00000001", .tipdoc = 4, .lines = {{"1", "10"}}});
    Confirm(stamped, today);
    EXPECT_EQ(messages, (QStringList{"Desea Cancelar Este Documento Fiscal ?",
                                     " !!  El Documento fue cancelado Exitosamente  !!"}));
    EXPECT_EQ(DefaultOf("Desea Cancelar Este Documento Fiscal ?"), qv::MsgAnswer::No);   // Enter cancels nothing
    EXPECT_EQ(Cancelled(), "X");
    EXPECT_EQ(Fact(QStringLiteral("cancelfac"), "PT", "00000001", 4), "");
    const QJsonArray calls = Sim().Calls(zeptest::Simulator::Keld151);
    ASSERT_EQ(calls.size(), 2);
    for (const auto& c : calls)
        EXPECT_EQ(c.toObject().value("Marcar").toString().trimmed(), "0");
    EXPECT_EQ(calls[0].toObject().value("Keld_docord").toString().trimmed(), "8124");
    EXPECT_EQ(calls[1].toObject().value("Keld_docord").toString().trimmed(), "8125");
    ASSERT_EQ(Sim().Stamped().size(), 1);
    EXPECT_TRUE(Sim().Stamped()[0].toObject().value("cancelled").toBool());
}

TEST_P(CfdiCancel, NothingIsMarkedUnlessTheServiceSaysTrue)
{
    struct Case {
        const char* what;
        std::function<void()> service;
        QString uuid;
        QString message;
    } cases[] = {
        // The service's FALSE for another reason than a cancellation before:
        // its refusal, told with the reason, never "se encuentra Cancelado".
        {"unknown to the service", [] {}, QStringLiteral("2B7E9A10-1C2D-4E3F-9A8B-7C6D5E4F3A2B"),
         QStringLiteral("No fue posible cancelar el CFDI en el servicio; el documento no se marcó: El UUID "
                        "2B7E9A10-1C2D-4E3F-9A8B-7C6D5E4F3A2B no existe")},
        {"service down", [] { Sim().HttpError(zeptest::Simulator::Main, 503); }, stamped,
         QStringLiteral("No fue posible cancelar el CFDI en el servicio")},
        {"SOAP fault", [] { Sim().Fault(zeptest::Simulator::Main); }, stamped,
         QStringLiteral("No fue posible cancelar el CFDI en el servicio")},
        {"no answer", [] { Sim().Malformed(zeptest::Simulator::Main); }, stamped, QStringLiteral("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim().Answer(zeptest::Simulator::Main);
        c.service();
        messages.clear();
        Confirm(c.uuid, today);
        ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[1].contains(c.message)) << messages[1].toStdString();
        EXPECT_FALSE(messages[1].contains("cancelado Exitosamente"));
        EXPECT_FALSE(messages[1].contains("se encuentra Cancelado"));
        EXPECT_EQ(Cancelled(), "");
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Keld151).size(), 0);
    }
    // A document of another day is not even sent.
    Sim().Answer(zeptest::Simulator::Main);
    Sim().Clear(zeptest::Simulator::Main);
    messages.clear();
    Confirm(stamped, QDate::fromString(today, Qt::ISODate).addDays(-1).toString(Qt::ISODate));
    EXPECT_EQ(messages, QStringList{"El Documento esta fuera del periodo de cancelación"});
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);
    EXPECT_EQ(Cancelled(), "");
}

TEST_P(CfdiCancel, ARemissionTheCommercialSystemRefusesIsReportedAndTheMarkStays)
{
    Sim().HttpError(zeptest::Simulator::Keld151, 500);
    Confirm(stamped, today);
    EXPECT_EQ(Cancelled(), "X");
    EXPECT_EQ(Shown(" !!  El Documento fue cancelado Exitosamente  !!"), 1);
    EXPECT_EQ(Shown("No fue posible liberar en el sistema comercial la Remisión"), 2)
        << messages.join(" | ").toStdString();
}

// The service cancels the CFDI while another program writes the document's
// row and does not commit: the mark meets it through the program's own
// "Registro ocupado" window and the clerk presses its "Cancelar". The clerk
// is told that the CFDI is cancelled at the service and the document is not
// (never that it was cancelled successfully), and nothing is released. Once
// the other program lets go, cancelling again (the service now answers that
// it was cancelled before) marks the document and releases its remissions;
// a third time marks and releases nothing more. On the embedded engine the
// other program holds the whole database: the mark is what waits there too.
TEST_P(CfdiCancel, ACfdiCancelledWhileItsDocumentIsHeldIsMarkedWhenCancelledAgain)
{
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'PT' AND "
                                         "numfact = '00000001' AND tipdoc = 1")),
              0)
        << other->error().message.toStdString();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        Confirm(stamped, today);
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the mark met the row the other program holds once: "
                                           << messages.join(" | ").toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, (QStringList{"Desea Cancelar Este Documento Fiscal ?",
                                     "El CFDI del documento PT-00000001 quedó cancelado en el servicio, pero otro "
                                     "usuario está modificando el documento: no se marcó como cancelado. Vuelva a "
                                     "cancelarlo cuando quede libre para marcarlo."}));
    ASSERT_EQ(Sim().Stamped().size(), 1);
    EXPECT_TRUE(Sim().Stamped()[0].toObject().value("cancelled").toBool());
    EXPECT_EQ(Cancelled(), "");
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Keld151).size(), 0);

    for (int release : {2, 2}) {
        messages.clear();
        Confirm(stamped, today);
        EXPECT_EQ(messages, (QStringList{"Desea Cancelar Este Documento Fiscal ?",
                                         " !!  El Documento se encuentra Cancelado !!"}));
        EXPECT_EQ(Cancelled(), "X");
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Keld151).size(), release);
    }
}

// The service cancels the CFDI and the database refuses the document's mark,
// its write or its commit: the clerk is told that the CFDI is cancelled at
// the service and the document is not, and why (never that it was cancelled
// successfully); nothing is marked or released. Cancelling again, the cause
// gone, marks it and releases its remissions.
TEST_P(CfdiCancel, AMarkTheDatabaseRefusesIsToldAndCancellingAgainMarksIt)
{
    const struct {
        const char* what;
        zeptest::Refusal::At at;
        QString cause;
    } cases[] = {{"the mark's write", zeptest::Refusal::At::Statement, QStringLiteral("ya existe un registro con esa llave")},
                 {"the mark's commit", zeptest::Refusal::At::Commit, QStringLiteral("la base de datos no lo aceptó (")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({QStringLiteral("UPDATE ZEP.FACT SET cancelfac = ' ' WHERE numser = 'PT' AND numfact = '00000001'")});
        Sim().Clear(zeptest::Simulator::Keld151);
        {
            zeptest::Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); },
                                     QStringLiteral("ZEP.FACT"), QStringLiteral("UPDATE"),
                                     QStringLiteral("NEW.cancelfac = 'X'"), c.at);
            messages.clear();
            Confirm(stamped, today);
            ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
            EXPECT_TRUE(messages[1].startsWith(QStringLiteral("El CFDI del documento PT-00000001 quedó cancelado en el "
                                                              "servicio, pero no se pudo marcar como cancelado (") +
                                               c.cause))
                << messages[1].toStdString();
            EXPECT_EQ(Cancelled(), "");
            EXPECT_EQ(Sim().Calls(zeptest::Simulator::Keld151).size(), 0);
        }
        messages.clear();
        Confirm(stamped, today);
        EXPECT_EQ(messages, (QStringList{"Desea Cancelar Este Documento Fiscal ?",
                                         " !!  El Documento se encuentra Cancelado !!"}));
        EXPECT_EQ(Cancelled(), "X");
        EXPECT_EQ(Sim().Calls(zeptest::Simulator::Keld151).size(), 2);
    }
}

TEST_P(CfdiCancel, TheMenusCancellationPanelCancelsNothing)
{
    for (int i = 0; i < 2; ++i) {
        messages.clear();
        revenue::WABCCANCELACFDI panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1, warehouse = 0;
        panel.QVObjDsp(branch, unit, warehouse);
        Pump();
        EXPECT_EQ(messages, QStringList{"No es posible realizar cancelaciones de CFDI"});
        EXPECT_FALSE(panel.isOpen());
    }
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 1);   // the stamp of the set-up only
    EXPECT_EQ(Cancelled(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, CfdiCancel, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
