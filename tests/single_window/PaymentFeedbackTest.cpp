// The payment feedbacks on both engines: a paid request carries its payment
// data onto its own contra-recibos or maize lines and their invoices only,
// the work is committed before the final message, and a second run changes
// nothing.
#include "tests/support/ScreenTest.h"

#include "single_window/payment/PMAACTUAPAG_MOD.h"
#include "single_window/payment/PVUACTUAPAG_MOD.h"
#include "single_window/payment/TVENTAUTEM.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "runtime/screens/GridStore.h"
#include "runtime/data/IgnoreStatus.h"

#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString kServices = u"LIM880808KL3"_s;
const QString kMaize = u"AGR990909ZZ6"_s;

// A request of branch 1, unit 1 with its payment recorded (date, cheque,
// bank, account, paying branch 3 unit 2).
QString PaidRequest(int folio, int group, const QString& rfc, int supplier, const char* paymentText, int flag,
                    const char* date = "2026-12-15")
{
    return u"INSERT INTO ZEP.VENTAUTEM (tfsuccve, tfuopcve, tffolio, tfprovcls, tfprovrfc, tfprovnume, "
           "tfprovnombre, tfcorenum, tfcorenumt, tfactimpneto, tfactfepago, tfactnuchek, tfactnumbco, tfactnumcta, "
           "tfactprovebco, tfactprovecta, tfactstatus, tfactcoreiden, tfactsuccvepag, tfactuopcvepag, tfpagotxt, "
           "tfbandera, tfZAVOD, tfSelec, tfmovto, tfobser11, tfobser22, tfobser33) VALUES (1, 1, %1, %2, '%3', %4, "
           "'PROVEEDOR', 0, 'X.', 1700.50, '%5', 778899, 4, '0123456789', 'BANORTE', '7788990011', 'P', ' ', 3, 2, "
           "'%6', %7, 0, 0, ' ', ' ', ' ', ' ')"_s.arg(folio)
        .arg(group)
        .arg(rfc)
        .arg(supplier)
        .arg(QString::fromLatin1(date), QString::fromLatin1(paymentText))
        .arg(flag);
}

QString ContraRecibo(int branch, const QString& rfc, int number, int folio, const char* status = "C")
{
    return u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, Crfolsolpag, CrStatus, CrNuche) "
           "VALUES (%1, 1, '%2', %3, %4, '%5', 0)"_s.arg(branch)
        .arg(rfc)
        .arg(number)
        .arg(folio)
        .arg(QString::fromLatin1(status));
}

QString Invoice(int branch, const QString& rfc, const char* number, int contraRecibo, const char* status = "C")
{
    return u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FactCR, Fstatus) "
           "VALUES (%1, 1, '%2', '%3', 1, %4, '%5')"_s.arg(branch)
        .arg(rfc, QString::fromLatin1(number))
        .arg(contraRecibo)
        .arg(QString::fromLatin1(status));
}

QString MaizeLine(int supplier, const char* document, int folio, const char* movement, const char* status,
                  int contraRecibo)
{
    return u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
           "maconsecutivo, matidocumento, mafolsolpag, mamovto, maestatu, maseleccion, macorenume, ma_cheque) "
           "VALUES ('CM-1', 1, 1, 1, %1, 1, '%2', 1, 1, %3, '%4', '%5', 1, %6, 0)"_s.arg(supplier)
        .arg(QString::fromLatin1(document))
        .arg(folio)
        .arg(QString::fromLatin1(movement), QString::fromLatin1(status))
        .arg(contraRecibo);
}

class PaymentFeedback : public zeptest::ScreenTest {
protected:
    PaymentFeedback()
        : ScreenTest({.resetTables = {u"ZEP.VENTAUTEM"_s, u"ZEP.CONTRAR1"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.MAIZ1"_s}})
    {
    }
    QString Cr(int branch, const QString& rfc, int number)
    {
        return Peek(u"SELECT CrStatus || '/' || CrNuche || '/' || COALESCE(CrSucPaga, 0) FROM ZEP.CONTRAR1 WHERE SucCve = %1 "
                    "AND UopCve = 1 AND Crprovrfc = '%2' AND CrNumCore = %3"_s.arg(branch)
                        .arg(rfc)
                        .arg(number));
    }
    QString Inv(int branch, const QString& rfc, const char* number)
    {
        return Peek(u"SELECT Fstatus FROM ZEP.FFACTURAS1 WHERE SucCve = %1 AND UopCve = 1 AND FProvrfc = '%2' "
                    "AND FactNumero = '%3'"_s.arg(branch)
                        .arg(rfc, QString::fromLatin1(number)));
    }
    QString Line(int supplier, const char* document, const char* movement)
    {
        return Peek(u"SELECT maestatu || '/' || ma_cheque || '/' || COALESCE(masuccve, 0) FROM ZEP.MAIZ1 WHERE MaProvNum = %1 "
                    "AND madocumento = '%2' AND mamovto = '%3'"_s.arg(supplier)
                        .arg(QString::fromLatin1(document), QString::fromLatin1(movement)));
    }
    QString Requests()
    {
        QStringList folios;
        for (int folio : {501, 502, 503, 601})
            if (!Peek(u"SELECT tffolio FROM ZEP.VENTAUTEM WHERE tfsuccve = 1 AND tfuopcve = 1 AND tffolio = %1"_s
                          .arg(folio))
                     .isEmpty())
                folios << QString::number(folio);
        return folios.join(u',');
    }
};

// Request 501 of branch 1 pays only the contra-recibos of its branch, unit
// and supplier under its folio, and their invoices of that branch; requests
// not paid or with another flag stay; a second run changes nothing.
TEST_P(PaymentFeedback, ServicesPayOnlyTheRequestsOwnContraRecibos)
{
    Exec({PaidRequest(501, 1, kServices, 3, "CHEQUE", 1), PaidRequest(502, 1, kServices, 3, "CHEQUE", 0),
          PaidRequest(503, 1, kServices, 3, "CHEQUE", 1, "0001-01-01"),
          ContraRecibo(1, kServices, 101, 501), ContraRecibo(2, kServices, 101, 501),
          ContraRecibo(1, u"OTR770707AA1"_s, 105, 501), ContraRecibo(1, kServices, 102, 502),
          ContraRecibo(1, kServices, 103, 503), Invoice(1, kServices, "F-1", 101),
          Invoice(2, kServices, "F-2", 101), Invoice(1, u"OTR770707AA1"_s, "F-5", 105),
          Invoice(1, kServices, "F-3", 102)});

    qv::data::IgnoreStatus(PVUACTUAPAG_MOD::Execute(1, 1, 1), "the case checks what the run left in the tables and told the clerk");
    ASSERT_EQ(messages, QStringList{u"Proceso de actualización de ventanilla Terminado..."_s});

    const auto check = [&] {
        EXPECT_EQ(Cr(1, kServices, 101), u"P/778899/3"_s);
        EXPECT_EQ(Inv(1, kServices, "F-1"), u"P"_s);
        EXPECT_EQ(Peek(u"SELECT CrImpoCheQ FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND CrNumCore = 101"_s).toDouble(),
                  1700.50);
        EXPECT_EQ(Peek(u"SELECT FactFecheq FROM ZEP.FFACTURAS1 WHERE FactNumero = 'F-1'"_s).left(10),
                  u"2026-12-15"_s);
        // Another branch, another supplier, another request: untouched.
        EXPECT_EQ(Cr(2, kServices, 101), u"C/0/0"_s);
        EXPECT_EQ(Inv(2, kServices, "F-2"), u"C"_s);
        EXPECT_EQ(Cr(1, u"OTR770707AA1"_s, 105), u"C/0/0"_s);
        EXPECT_EQ(Inv(1, u"OTR770707AA1"_s, "F-5"), u"C"_s);
        EXPECT_EQ(Cr(1, kServices, 102), u"C/0/0"_s);   // flag 0: not paid yet
        EXPECT_EQ(Cr(1, kServices, 103), u"C/0/0"_s);   // no payment date
        EXPECT_EQ(Inv(1, kServices, "F-3"), u"C"_s);
        EXPECT_EQ(Requests(), u"502,503"_s);             // the applied request is removed
    };
    check();

    messages.clear();
    qv::data::IgnoreStatus(PVUACTUAPAG_MOD::Execute(1, 1, 1), "the case checks what the run left in the tables and told the clerk");
    EXPECT_EQ(messages, QStringList{u"Proceso de actualización de ventanilla Terminado..."_s});
    check();
}

// A contra-recibo without an invoice to pay is paid, and its request stays
// until the next run finds nothing left and removes it.
TEST_P(PaymentFeedback, ServicesRequestStaysWhileAContraReciboLackedItsInvoice)
{
    Exec({PaidRequest(501, 1, kServices, 3, "CHEQUE", 3), ContraRecibo(1, kServices, 101, 501)});
    qv::data::IgnoreStatus(PVUACTUAPAG_MOD::Execute(1, 1, 1), "the case checks what the run left in the tables and told the clerk");
    EXPECT_EQ(Cr(1, kServices, 101), u"P/778899/3"_s);
    EXPECT_EQ(Requests(), u"501"_s);
    qv::data::IgnoreStatus(PVUACTUAPAG_MOD::Execute(1, 1, 1), "the case checks what the run left in the tables and told the clerk");
    EXPECT_EQ(Requests(), QString());
    EXPECT_EQ(Cr(1, kServices, 101), u"P/778899/3"_s);
}

// Maize request 601 (cheque) pays its supplier's lines of its kind, also one
// already "P", and the supplier's invoices of their contra-recibos; the
// request stays; a second run writes the same again.
TEST_P(PaymentFeedback, MaizePaysOnlyTheRequestsOwnLines)
{
    Exec({PaidRequest(601, 2, kMaize, 102, "CHEQUE", 1), MaizeLine(102, "FM-1", 601, "C", "C", 41),
          MaizeLine(103, "FM-2", 601, "C", "C", 41), MaizeLine(102, "FM-3", 601, "T", "C", 42),
          MaizeLine(102, "FM-4", 601, "C", "P", 43), Invoice(1, kMaize, "FM-1", 41),
          Invoice(1, u"OTR770707AA1"_s, "FM-9", 41), Invoice(1, kMaize, "FM-3", 42), Invoice(1, kMaize, "FM-4", 43)});
    // A services run over the maize group's request leaves it alone.
    qv::data::IgnoreStatus(PVUACTUAPAG_MOD::Execute(1, 1, 1), "the case checks what the run left in the tables and told the clerk");
    EXPECT_EQ(Line(102, "FM-1", "C"), u"C/0/0"_s);

    messages.clear();
    qv::data::IgnoreStatus(PMAACTUAPAG_MOD::Execute(1, 1, 2), "the case checks what the run left in the tables and told the clerk");
    ASSERT_EQ(messages, QStringList{u"Proceso de actualización de maíz Terminado..."_s});
    const auto check = [&] {
        EXPECT_EQ(Line(102, "FM-1", "C"), u"P/778899/3"_s);
        EXPECT_EQ(Peek(u"SELECT TRIM(manametipag) || '/' || manumbco FROM ZEP.MAIZ1 WHERE madocumento = 'FM-1'"_s),
                  u"CHEQUE/4"_s);
        EXPECT_EQ(Peek(u"SELECT mafecpag FROM ZEP.MAIZ1 WHERE madocumento = 'FM-1'"_s).left(10), u"2026-12-15"_s);
        EXPECT_EQ(Inv(1, kMaize, "FM-1"), u"P"_s);
        EXPECT_EQ(Line(103, "FM-2", "C"), u"C/0/0"_s);    // another supplier
        EXPECT_EQ(Line(102, "FM-3", "T"), u"C/0/0"_s);    // a transfer line
        EXPECT_EQ(Line(102, "FM-4", "C"), u"P/778899/3"_s);   // "P" before: the request's payment now
        EXPECT_EQ(Peek(u"SELECT mafecpag FROM ZEP.MAIZ1 WHERE madocumento = 'FM-4'"_s).left(10), u"2026-12-15"_s);
        EXPECT_EQ(Inv(1, kMaize, "FM-4"), u"P"_s);
        EXPECT_EQ(Inv(1, u"OTR770707AA1"_s, "FM-9"), u"C"_s);
        EXPECT_EQ(Inv(1, kMaize, "FM-3"), u"C"_s);
        EXPECT_EQ(Requests(), u"601"_s);
    };
    check();
    qv::data::IgnoreStatus(PMAACTUAPAG_MOD::Execute(1, 1, 2), "the case checks what the run left in the tables and told the clerk");
    check();
}

// Another program writes contra-recibos 41 and 43 of maize request 601 and
// does not commit; the feedback meets the first through the program's own
// "Registro ocupado" window and the clerk presses its "Cancelar": the window
// is not shown again (43 is not waited for), neither is paid, and its one
// message names both in one sentence.
TEST_P(PaymentFeedback, OneCancelLeavesTheMaizeContraRecibosAnotherProgramWritesNamedTogether)
{
    Exec({PaidRequest(601, 2, kMaize, 102, "CHEQUE", 1), MaizeLine(102, "FM-1", 601, "C", "C", 41),
          MaizeLine(102, "FM-4", 601, "C", "C", 43), Invoice(1, kMaize, "FM-1", 41), Invoice(1, kMaize, "FM-4", 43),
          ContraRecibo(1, kMaize, 41, 0), ContraRecibo(1, kMaize, 43, 0)});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRAR1 SET CrNuche = CrNuche WHERE Crprovrfc = '%1' AND CrNumCore IN (41, "
                          "43)"_s.arg(kMaize)),
              0)
        << other->error().message.toStdString();
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        qv::data::IgnoreStatus(PMAACTUAPAG_MOD::Execute(1, 1, 2), "the case checks what the run left in the tables and told the clerk");
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the feedback met the contra-recibos the other program holds once";
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, QStringList{u"Proceso de actualización de maíz Terminado...\nOtro usuario está modificando los "
                                    "contra recibos 41 de AGR990909ZZ6, 43 de AGR990909ZZ6; no se aplicó."_s});
    EXPECT_EQ(Line(102, "FM-1", "C"), u"C/0/0"_s);
    EXPECT_EQ(Line(102, "FM-4", "C"), u"C/0/0"_s);
    EXPECT_EQ(Inv(1, kMaize, "FM-1"), u"C"_s);
    EXPECT_EQ(Inv(1, kMaize, "FM-4"), u"C"_s);
}

// Another program holds what the maize feedback writes for a contra-recibo
// (its invoice, and in one case the contra-recibo 41 too) and the clerk
// gives the wait up in the program's own window: the contra-recibo whose
// write met the held row is left whole, named with any other held, and the
// rest is paid; the message names every one left and why, never a failure
// of another kind. On the embedded engine the other program holds the
// whole database: every one is left, named.
TEST_P(PaymentFeedback, AWriteGivenUpLeavesItsContraReciboNamedWithTheOthersHeld)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString invoice43 = u"UPDATE ZEP.FFACTURAS1 SET Fstatus = Fstatus WHERE FProvrfc = '%1' AND FactNumero = "
                              "'FM-4'"_s.arg(kMaize);
    const QString both = u"Proceso de actualización de maíz Terminado...\nOtro usuario está modificando los contra "
                         "recibos 41 de AGR990909ZZ6, 43 de AGR990909ZZ6; no se aplicó."_s;
    const struct Case {
        const char* what;
        QStringList held;
        QString told;      // on the server
        bool paid41;       // on the server
    } cases[] = {
        {"the invoice of 43", {invoice43},
         u"Proceso de actualización de maíz Terminado...\nOtro usuario está modificando el contra recibo 43 de "
         "AGR990909ZZ6; no se aplicó."_s,
         true},
        {"contra-recibo 41 and the invoice of 43",
         {u"UPDATE ZEP.CONTRAR1 SET CrNuche = CrNuche WHERE Crprovrfc = '%1' AND CrNumCore = 41"_s.arg(kMaize),
          invoice43},
         both, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"DELETE FROM ZEP.VENTAUTEM"_s, u"DELETE FROM ZEP.MAIZ1"_s, u"DELETE FROM ZEP.FFACTURAS1"_s,
              u"DELETE FROM ZEP.CONTRAR1"_s, PaidRequest(601, 2, kMaize, 102, "CHEQUE", 1),
              MaizeLine(102, "FM-1", 601, "C", "C", 41), MaizeLine(102, "FM-4", 601, "C", "C", 43),
              Invoice(1, kMaize, "FM-1", 41), Invoice(1, kMaize, "FM-4", 43), ContraRecibo(1, kMaize, 41, 0),
              ContraRecibo(1, kMaize, 43, 0)});
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        for (const QString& sql : c.held)
            ASSERT_EQ(other->exec(sql), 0) << other->error().message.toStdString();
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            qv::data::IgnoreStatus(PMAACTUAPAG_MOD::Execute(1, 1, 2), "the case checks what the run left in the tables and told the clerk");
            EXPECT_TRUE(window.GaveUpAtOnce()) << "the feedback met what the other program holds once";
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(messages, QStringList{server ? c.told : both});
        const bool paid41 = server && c.paid41;
        EXPECT_EQ(Line(102, "FM-1", "C"), paid41 ? u"P/778899/3"_s : u"C/0/0"_s);
        EXPECT_EQ(Inv(1, kMaize, "FM-1"), paid41 ? u"P"_s : u"C"_s);
        EXPECT_EQ(Line(102, "FM-4", "C"), u"C/0/0"_s);
        EXPECT_EQ(Inv(1, kMaize, "FM-4"), u"C"_s);
    }
}

// The query of branch 1, unit 1 and the maize group lists only that group's
// requests; "Actualiza Movimientos" pays the maize request's lines and reads
// the rows again.
TEST_P(PaymentFeedback, QueryListsItsGroupAndUpdatesTheMovements)
{
    single_window::RegisterPaymentQueryScreens();
    EXPECT_EQ(qv::screens::CheckDeclaration(single_window::TVENTAUTEM::Declaration()), QStringList());
    Exec({PaidRequest(601, 2, kMaize, 102, "CHEQUE", 1), PaidRequest(501, 1, kServices, 3, "CHEQUE", 1),
          MaizeLine(102, "FM-1", 601, "C", "C", 41), MaizeLine(102, "FM-5", 601, "C", "P", 45),
          Invoice(1, kMaize, "FM-5", 45, "P")});
    single_window::TVENTAUTEM screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    screen.QVObjDsp(short(1), short(1), u"DEMO"_s, short(2));
    Pump();
    ASSERT_NE(screen.GridTable(2), nullptr);
    EXPECT_EQ(screen.GridTable(2)->rowCount(), 1);
    EXPECT_EQ(screen.windowTitle(), u"Consulta de contra recibos enviados a pago"_s);

    zeptest::Press(&screen, u"Btn_actualiza"_s);
    Pump();
    EXPECT_EQ(messages, QStringList{u"Proceso de actualización de maíz Terminado..."_s});
    EXPECT_EQ(Line(102, "FM-1", "C"), u"P/778899/3"_s);
    EXPECT_EQ(Line(102, "FM-5", "C"), u"P/778899/3"_s);   // already "P": paid again with the request's data
    EXPECT_EQ(Peek(u"SELECT FactFecheq FROM ZEP.FFACTURAS1 WHERE FactNumero = 'FM-5'"_s).left(10), u"2026-12-15"_s);
    EXPECT_EQ(Requests(), u"501,601"_s);
    EXPECT_EQ(screen.GridTable(2)->rowCount(), 1);
    screen.close();
    Pump();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, PaymentFeedback, zeptest::BothEngines(), zeptest::EngineName);
