// The single window's payment requests on both engines: the marks, the
// request rows and the letters of a services and of a maize supplier, a
// request number used before, and a second program requesting the same
// supplier at the same moment.
#include "tests/support/ScreenTest.h"

#include "single_window/payment/PMAENVMAIZ_MOD.h"
#include "single_window/payment/PVUENVSER_MOD.h"
#include "single_window/payment/PVUSELECC_MOD.h"
#include "single_window/payment/PaymentRequestLetter.h"
#include "single_window/payment/WMVSOLPAGO.h"
#include "single_window/payment/WVUSELECCCR.h"
#include "single_window/payment/WVUSOLPAGSERV.h"
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "runtime/screens/FormDecl.h"

#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/data/IgnoreStatus.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using single_window::PaymentRequest;

namespace {

// The head-office signatories the letters and the area's form name.
void AddSignatories(const std::function<void(const QStringList&)>& exec)
{
    exec({u"DELETE FROM ZEP.PERSONAS WHERE SucCve = 1 AND UopCve = 1 AND numero IN (3, 7, 8, 9, 11)"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 3, 'RAUL ESTEBAN CRUZ PINEDA', 'SUBGERENTE DE TESORERIA', 'TESORERIA')"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 7, 'DIANA ISABEL TORRES LEAL', 'ANALISTA DE VENTANILLA UNICA', 'VENTANILLA UNICA')"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 8, 'ROBERTO CARLOS NAVA GIL', 'COORDINADOR DE ACOPIO', 'ACOPIO')"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 9, 'CLAUDIA IVETTE SALAS RUIZ', 'JEFA DE TRANSPORTES', 'TRANSPORTES')"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 11, 'MONICA ELIZABETH RIOS BRAVO', 'JEFA DEL AREA DE SERVICIOS GENERALES', 'SERVICIOS GENERALES')"_s});
}

const QString kServices = u"LIM880808KL3"_s;   // demo: contra-recibos 101, 102 cheque, 103 transfer, 104 requested
const QString kMaize = u"AGR990909ZZ6"_s;      // demo: supplier 102, FM-0101 cheque, FM-0102 freight by transfer

struct Viewed {
    QString name;
    std::vector<qv::report::ReportPage> pages;
    qv::report::ReportDocument document;
    // The texts the painting of its pages cuts (none: every text is shown
    // whole, descenders included).
    QStringList Cut() const
    {
        QStringList cut;
        for (size_t page = 0; page < document.pages.size(); ++page)
            for (const size_t i : document.cutTexts(int(page)))
                cut << document.pages[page].items[i].text;
        return cut;
    }
    QString Text(size_t page) const
    {
        QStringList texts;
        for (const auto& item : pages.at(page).items)
            if (item.kind == qv::report::ItemKind::Text)
                texts << item.text;
        return texts.join(u'|');
    }
};

Viewed TakeViewer()
{
    Viewed s;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (viewers.isEmpty())
        return s;
    s.name = viewers.last()->document().name;
    s.pages = viewers.last()->document().pages;
    s.document = viewers.last()->document();
    for (auto* v : viewers)
        delete v;
    return s;
}

PaymentRequest Request(const QString& rfc, const char* cheque, const char* bank, int chequeNumber = 501,
                       int bankNumber = 502)
{
    return {.supplierRfc = rfc, .bankTotal = qv::Currency::fromText(QString::fromLatin1(bank)),
            .chequeTotal = qv::Currency::fromText(QString::fromLatin1(cheque)), .branch = 1, .unit = 1,
            .bankNumber = bankNumber, .chequeNumber = chequeNumber, .observation1 = u"PAGO DICIEMBRE"_s,
            .observation2 = u"SEGUNDA LINEA"_s};
}

const PVUENVSER_MOD::Letters kLetters{.paragraph1 = u"Por los servicios de vigilancia de diciembre."_s,
                                      .paragraph2 = u"Sin otro particular, reciba un saludo."_s,
                                      .prepared = 7, .reviewed = 3, .authorised = 2};

class PaymentRequests : public zeptest::ScreenTest {
protected:
    PaymentRequests()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.VENTAUTEM"_s, u"ZEP.CONTRAR1"_s, u"ZEP.MAIZ1"_s, u"ZEP.PROV"_s, u"ZEP.PERSONAS"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AddSignatories([this](const QStringList& sql) { Exec(sql); });
        // The capture demo's lines of the maize supplier are set aside.
        Exec({u"DELETE FROM ZEP.MAIZ1 WHERE MaProvNum = 102 AND madocumento NOT LIKE 'FM-%'"_s,
              u"DELETE FROM ZEP.PROV WHERE provcls = 7 AND provnum = 3"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provbco, provcta) VALUES (7, 3, "
              "'LIMPIEZA INTEGRAL DEL BAJIO SA', 'LIM880808KL3', 'BANORTE', '7788990011')"_s});
    }
    void TearDown() override
    {
        TakeViewer();
        ScreenTest::TearDown();
    }
    QString Row(int number, const QString& columns)
    {
        return Peek(u"SELECT %1 FROM ZEP.VENTAUTEM WHERE tfsuccve = 1 AND tfuopcve = 1 AND tffolio = %2"_s
                        .arg(columns)
                        .arg(number));
    }
    QString Cr(int number)
    {
        return Peek(u"SELECT CrBandera || '/' || Crfolsolpag FROM ZEP.CONTRAR1 WHERE Crprovrfc = '%1' AND "
                    "CrNumCore = %2"_s.arg(kServices)
                        .arg(number));
    }
    QString Maize(const QString& document)
    {
        return Peek(u"SELECT maseleccion || '/' || mafolsolpag || '/' || mamovto FROM ZEP.MAIZ1 WHERE "
                    "madocumento = '%1'"_s.arg(document));
    }
};

// Both forms of a services supplier: the cheque letter and, on a new page,
// the transfer letter, one document; the contra-recibos of each form marked
// with its number; both rows stored, the transfer row with the RFC.
TEST_P(PaymentRequests, ServicesRequestBothFormsInOneDocument)
{
    ASSERT_TRUE(PVUENVSER_MOD::Execute(Request(u"  "_s + kServices + u" "_s, "1700.50", "75.25"), kLetters));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    EXPECT_EQ(Cr(101), u"1/501"_s);
    EXPECT_EQ(Cr(102), u"1/501"_s);
    EXPECT_EQ(Cr(103), u"1/502"_s);
    EXPECT_EQ(Cr(104), u"1/900"_s);   // requested before: left alone

    EXPECT_EQ(Row(501, u"tfbandera || '|' || tfpagotxt || '|' || tfcorenumt || '|' || tfobser33 || '|' || "
                       "tfprovnume || '|' || tfprovcls || '|' || tfactstatus || '|' || tfactprovebco"_s),
              u"0|CHEQUE|101,102.|101,102.|3|1|C|BANORTE"_s);
    EXPECT_EQ(Row(501, u"tfactimpneto"_s).toDouble(), 1700.50);
    EXPECT_EQ(Row(502, u"tfbandera || '|' || tfpagotxt || '|' || tfcorenumt || '|' || TRIM(tfprovrfc) || '|' || "
                       "tfobser22"_s),
              u"2|Transferencia|103.|LIM880808KL3|SEGUNDA LINEA"_s);
    EXPECT_EQ(Row(502, u"tfactimpneto"_s).toDouble(), 75.25);

    const Viewed shown = TakeViewer();
    EXPECT_EQ(shown.name, u"Envío de contra-recibos de servicios para su pago"_s);
    ASSERT_EQ(shown.pages.size(), 2u);
    EXPECT_EQ(shown.Cut(), QStringList());
    const QString cheque = shown.Text(0), transfer = shown.Text(1);
    for (const QString& part :
         {u"Solicitud de pago No. "_s, u"501"_s, u"Caja General"_s, u"1,700.50"_s, u"101,102"_s,
          u"Para lo cual, anexamos: Contra-recibo(s) original(es) No."_s,
          u"Solicito a usted se elabore cheque a favor de:  "_s + QString(9, u' ') + u"3  LIMPIEZA INTEGRAL DEL BAJIO SA"_s,
          u"DIANA ISABEL TORRES LEAL"_s, u"RAUL ESTEBAN CRUZ PINEDA"_s, u"JORGE LUIS MENDEZ SOTO"_s, u"Revisó"_s,
          kLetters.paragraph1, kLetters.paragraph2})
        EXPECT_TRUE(cheque.contains(part)) << part.toStdString() << "\n" << cheque.toStdString();
    for (const QString& part :
         {u"502"_s, u"Coordinación de Bancos"_s, u"75.25"_s, u"|103|"_s,
          u"transferencia bancaria a la cuenta No. 7788990011 sucursal BANORTE a nombre de:"_s})
        EXPECT_TRUE(transfer.contains(part)) << part.toStdString() << "\n" << transfer.toStdString();
    EXPECT_FALSE(transfer.contains(u"501"_s));
}

// Maize: "Solicitud de Expídase Cheque No.:" then "Solicitud de
// Transferencia No.:" on a new page; lines of every branch of the supplier;
// the concept and requester by the last line's type.
TEST_P(PaymentRequests, MaizeRequestChequeThenTransfer)
{
    ASSERT_TRUE(PMAENVMAIZ_MOD::Execute(Request(kMaize, "1500", "160")));
    EXPECT_EQ(Maize(u"FM-0101"_s), u"1/501/C"_s);
    EXPECT_EQ(Maize(u"FM-0102"_s), u"1/502/T"_s);   // branch 5, requested under the caller's branch
    EXPECT_EQ(Row(501, u"tfbandera || '|' || tfcorenumt || '|' || tfobser11 || '|' || tfobser22 || '|' || "
                       "tfobser33 || '|' || tfprovcls"_s),
              u"0|FM-0101.|PAGO DICIEMBRE|Compra de Maíz|41.|2"_s);
    EXPECT_EQ(Row(502, u"tfbandera || '|' || tfcorenumt || '|' || tfobser11 || '|' || TRIM(tfprovrfc)"_s),
              u"2|FM-0102.|Fletes|AGR990909ZZ6"_s);
    EXPECT_EQ(Row(501, u"tfactimpneto"_s).toDouble(), 1500.0);
    EXPECT_EQ(Row(502, u"tfactimpneto"_s).toDouble(), 160.0);

    const Viewed shown = TakeViewer();
    EXPECT_EQ(shown.name, u"Envío de facturas de maíz para su pago"_s);
    ASSERT_EQ(shown.pages.size(), 2u);
    EXPECT_EQ(shown.Cut(), QStringList());
    const QString cheque = shown.Text(0), transfer = shown.Text(1);
    for (const QString& part : {u"Solicitud de Expídase Cheque No.:"_s, u"PAGO DICIEMBRE"_s,
                                u"Por concepto de: Pago por concepto de Compra de Maíz  , según contrato CM-2026-102."_s,
                                u"ROBERTO CARLOS NAVA GIL,   COORDINADOR DE ACOPIO."_s, u"Elaboró"_s, u"Autorizó"_s})
        EXPECT_TRUE(cheque.contains(part)) << part.toStdString() << "\n" << cheque.toStdString();
    for (const QString& part : {u"Solicitud de Transferencia No.:"_s, u"Fletes"_s,
                                u" asi como documentación soporte con base en la solicitud firmada por CLAUDIA IVETTE "
                                "SALAS RUIZ,  JEFA DE TRANSPORTES."_s})
        EXPECT_TRUE(transfer.contains(part)) << part.toStdString() << "\n" << transfer.toStdString();
    EXPECT_FALSE(transfer.contains(u"Expídase"_s));
}

// A maize request leaves the lines of a contra-recibo another path holds for
// payment: 41 (FM-0101's, by cheque) discounted to bank 61, offered to the
// bank, in a services request of its row, or with a line paid by another
// cheque, before the request runs or written by another program while it
// runs. Its line stays free, the cheque request is made only from FM-0103 of
// contra-recibo 43 (its total, its list and its letter), and the clerk is
// told. Its line in a transfer request is the same contra-recibo split
// between forms and holds nothing. With nothing left the cheque request is not
// made at all, told; the transfer request still is.
TEST_P(PaymentRequests, AMaizeRequestLeavesAContraReciboHeldForPayment)
{
    const auto contraRecibo = [](int number) {
        return u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, "
               "CrImpNetoFact, CrStatus, CrNoZAVOD, Crfolsolpag, CrBandera, CrPublicas, CrBanco, CrNuche, CrImpoCheQ, "
               "Crpublicado, CrTipoCR, CrNo_empresa) VALUES (1, 1, 'AGR990909ZZ6', %1, '2026-12-01 00:00:00', "
               "'2026-12-31 00:00:00', 1500, 'C', 0, 0, 0, 1, 0, 0, 0, '0001-01-01 00:00:00', 3, 1)"_s.arg(number);
    };
    // a line of supplier 102 of contra-recibo `number`: its document, status,
    // request, selection, movement, amount and payment type
    const auto line = [](const char* document, int number, const char* status, int request, int selected,
                         const char* movement, int amount, int paymentType) {
        return u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
               "maconsecutivo, matidocumento, maestatu, maiva, MaIepsImporte, maimpretension, macorenume, mavolumen, "
               "mactounitario, matipopago, ma_cheque, maseleccion, mafolsolpag, mamovto) VALUES ('CM-2026-102', 1, 1, "
               "3, 102, 1, '%1', 1, 1, '%2', 0, 0, 0, %3, 1, %4, %8, 0, %5, %6, '%7')"_s
            .arg(QLatin1StringView(document), QLatin1StringView(status))
            .arg(number)
            .arg(amount)
            .arg(selected)
            .arg(request)
            .arg(QLatin1StringView(movement))
            .arg(paymentType);
    };
    const QString of41 = u" WHERE Crprovrfc = 'AGR990909ZZ6' AND CrNumCore = 41"_s;
    const QString discount = u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', CrBanco = 61"_s + of41;
    const QString discounted = u"El contra recibo 41 está descontado al banco 61; no se incluyó en la solicitud de "
                               "pago 501."_s;
    const QString requested = u"UPDATE ZEP.CONTRAR1 SET CrBandera = 1, Crfolsolpag = 777"_s + of41;
    const struct Case {
        const char* name;
        QString statement;  // what the other path writes
        bool held;          // written by another program while the request runs
        QString note;       // what the clerk is told ("": 41 is taken)
    } cases[] = {
        {"discounted before", discount, false, discounted},
        {"discounted while it runs", discount, true, discounted},
        {"offered to the bank", u"UPDATE ZEP.CONTRAR1 SET CrPublicas = 2"_s + of41, false,
         u"El contra recibo 41 está ofrecido al banco para su descuento; no se incluyó en la solicitud de pago 501."_s},
        {"requested on its row while it runs", requested, true,
         u"El contra recibo 41 está en la solicitud de pago 777; no se incluyó en la solicitud de pago 501."_s},
        {"another line paid by another cheque while it runs",
         u"UPDATE ZEP.MAIZ1 SET maestatu = 'P', ma_cheque = 555 WHERE madocumento = 'FM-0104'"_s, true, u"El contra recibo 41 ya tiene registrado un pago al proveedor; no se incluyó en la solicitud de pago 501."_s},
        {"another line in its transfer request", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.VENTAUTEM WHERE tffolio IN (501, 502)"_s,
              u"DELETE FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'AGR990909ZZ6'"_s,
              u"DELETE FROM ZEP.MAIZ1 WHERE madocumento IN ('FM-0103', 'FM-0104')"_s,
              u"UPDATE ZEP.MAIZ1 SET maseleccion = 0, mafolsolpag = 0, mamovto = ' ' WHERE MaProvNum = 102"_s,
              contraRecibo(41), contraRecibo(43), line("FM-0103", 43, "C", 0, 0, " ", 400, 1),
              // 41's line sent to a branch, or its line paid by its transfer request 650
              c.statement.contains(u"FM-0104"_s) ? line("FM-0104", 41, "C", 0, 0, " ", 90, 3)
                                                  : line("FM-0104", 41, "P", 650, 1, "T", 90, 2)});
        messages.clear();
        TakeViewer();
        bool done = false;
        const auto run = [&] { done = PMAENVMAIZ_MOD::Execute(Request(kMaize, "1500", "160")); };
        if (c.held) {
            WhileOtherHolds(c.statement, run);
        } else {
            if (!c.statement.isEmpty())
                Exec({c.statement});
            run();
        }
        ASSERT_TRUE(done);
        const bool left = !c.note.isEmpty();
        EXPECT_EQ(Maize(u"FM-0101"_s).left(4), left ? u"0/0/"_s : u"1/50"_s);
        EXPECT_EQ(Maize(u"FM-0103"_s), u"1/501/C"_s);
        EXPECT_EQ(Maize(u"FM-0102"_s), u"1/502/T"_s);
        EXPECT_EQ(Row(501, u"tfactimpneto"_s).toDouble(), left ? 400.0 : 1900.0);
        EXPECT_EQ(Row(501, u"tfcorenumt || '|' || tfobser33"_s), left ? u"FM-0103.|43."_s : u"FM-0101,FM-0103.|41,43."_s);
        EXPECT_EQ(messages, left ? QStringList{c.note} : QStringList{});
        const Viewed shown = TakeViewer();
        ASSERT_EQ(shown.pages.size(), 2u);
        EXPECT_EQ(shown.Text(0).contains(u"FM-0101"_s), !left) << shown.Text(0).toStdString();
        EXPECT_TRUE(shown.Text(0).contains(u"FM-0103"_s)) << shown.Text(0).toStdString();
    }

    // nothing left for the cheque request: it is not made, the transfer
    // request is; and a request of the cheque form alone makes nothing
    Exec({u"DELETE FROM ZEP.VENTAUTEM WHERE tffolio IN (501, 502)"_s,
          u"DELETE FROM ZEP.MAIZ1 WHERE madocumento = 'FM-0103'"_s,
          u"UPDATE ZEP.MAIZ1 SET maseleccion = 0, mafolsolpag = 0, mamovto = ' ' WHERE MaProvNum = 102 AND "
          "madocumento <> 'FM-0104'"_s,
          discount});
    messages.clear();
    TakeViewer();
    const QString none = u"No se hizo la solicitud de pago 501: no quedó ninguna factura de maíz libre para su pago."_s;
    ASSERT_TRUE(PMAENVMAIZ_MOD::Execute(Request(kMaize, "1500", "160")));
    EXPECT_EQ(messages, QStringList{discounted + u'\n' + none});
    EXPECT_EQ(Row(501, u"tffolio"_s), QString());
    EXPECT_EQ(Maize(u"FM-0102"_s), u"1/502/T"_s);
    EXPECT_EQ(TakeViewer().pages.size(), 1u);

    Exec({u"DELETE FROM ZEP.VENTAUTEM WHERE tffolio IN (501, 502)"_s});
    messages.clear();
    EXPECT_FALSE(PMAENVMAIZ_MOD::Execute(Request(kMaize, "1500", "0")));
    EXPECT_EQ(messages, QStringList{discounted + u'\n' + none});
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tffolio IN (501, 502)"_s), u"0"_s);
    EXPECT_TRUE(TakeViewer().pages.empty());
}

// A request number already stored for the branch and unit, or one number for
// both forms, is refused before any mark: nothing changes, nothing prints.
TEST_P(PaymentRequests, AStoredNumberIsRefusedBeforeAnyMark)
{
    struct Case {
        const char* name;
        int cheque, bank;
        bool maize;
    };
    Exec({u"INSERT INTO ZEP.VENTAUTEM (tfsuccve, tfuopcve, tffolio, tfbandera, tfactimpneto, tfactstatus) "
          "VALUES (1, 1, 800, 0, 10, 'C')"_s});
    for (const Case& c : {Case{"services cheque", 800, 502, false}, Case{"services transfer", 501, 800, false},
                          Case{"services one number", 501, 501, false}, Case{"maize cheque", 800, 502, true},
                          Case{"maize one number", 601, 601, true}}) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const PaymentRequest r = Request(c.maize ? kMaize : kServices, "1", "1", c.cheque, c.bank);
        EXPECT_FALSE(c.maize ? PMAENVMAIZ_MOD::Execute(r) : PVUENVSER_MOD::Execute(r, kLetters));
        EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
        EXPECT_EQ(Cr(101), u"0/0"_s);
        EXPECT_EQ(Maize(u"FM-0101"_s).left(4), u"0/0/"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE maseleccion = 1 AND MaProvNum = 102"_s), u"0"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tffolio IN (501, 502, 601, 800)"_s), u"1"_s);
        EXPECT_TRUE(TakeViewer().pages.empty());
    }
}

// A second request of the same supplier finds nothing free: the documents
// keep the first request's numbers, and the second request is not made (no
// row, no letter), told to the clerk. With the transfer form still free, the
// transfer request alone is made and printed.
TEST_P(PaymentRequests, ASecondRequestTakesNothingAlreadyRequested)
{
    ASSERT_TRUE(PVUENVSER_MOD::Execute(Request(kServices, "1700.50", "0"), kLetters));
    TakeViewer();
    messages.clear();
    EXPECT_FALSE(PVUENVSER_MOD::Execute(Request(kServices, "1700.50", "0", 511), kLetters));
    EXPECT_EQ(messages, QStringList{u"No se hizo la solicitud de pago 511: no quedó ningún contra recibo libre para su "
                                    "pago."_s});
    EXPECT_EQ(Cr(101), u"1/501"_s);
    EXPECT_EQ(Cr(102), u"1/501"_s);
    EXPECT_EQ(Cr(103), u"0/0"_s);   // the transfer form was not requested
    EXPECT_EQ(Row(511, u"tffolio"_s), QString());
    EXPECT_TRUE(TakeViewer().pages.empty());

    messages.clear();
    EXPECT_TRUE(PVUENVSER_MOD::Execute(Request(kServices, "1700.50", "75.25", 511, 512), kLetters));
    EXPECT_EQ(messages, QStringList{u"No se hizo la solicitud de pago 511: no quedó ningún contra recibo libre para su "
                                    "pago."_s});
    EXPECT_EQ(Row(511, u"tffolio"_s), QString());
    EXPECT_EQ(Row(512, u"tfcorenumt"_s), u"103."_s);
    EXPECT_EQ(Cr(103), u"1/512"_s);
    const Viewed shown = TakeViewer();
    ASSERT_EQ(shown.pages.size(), 1u);
    EXPECT_TRUE(shown.Text(0).contains(u"Coordinación de Bancos"_s)) << shown.Text(0).toStdString();
}

// Another program marks contra-recibo 102 while this one requests the
// supplier: the mark re-tests the free flag, so 102 stays in the other
// request and this one holds and totals only 101.
// The payment mark of a contra-recibo: set and taken away at once (seen by
// another program), the RFC compared trimmed; one no longer in "C" is left.
TEST_P(PaymentRequests, PaymentMarkOfAnUnpaidContraRecibo)
{
    Exec({u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'P' WHERE Crprovrfc = '%1' AND CrNumCore = 102"_s.arg(kServices)});
    const auto mark = [&](int number) {
        return Peek(u"SELECT '[' || CrCorepaga || ']' FROM ZEP.CONTRAR1 WHERE Crprovrfc = '%1' AND CrNumCore = %2"_s
                        .arg(kServices)
                        .arg(number));
    };
    EXPECT_EQ(PVUSELECC_MOD::Execute(1, 1, u" "_s + kServices + u"  "_s, 101, u"S"_s), 0);
    EXPECT_EQ(PVUSELECC_MOD::Execute(1, 1, kServices, 102, u"S"_s), 0);
    EXPECT_EQ(mark(101), u"[S]"_s);
    EXPECT_EQ(mark(102), u"[1]"_s);
    EXPECT_EQ(PVUSELECC_MOD::Execute(1, 1, kServices, 101, QString()), 0);
    const QString cleared = mark(101);
    EXPECT_TRUE(cleared == u"[]"_s || cleared == u"[ ]"_s) << cleared.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// The payment mark clicked on the selection's grid while another program
// holds the contra-recibo (on the embedded engine, the whole database) and
// the clerk gives the wait up in the program's own window: nothing is
// stored, and the clerk is told that another user holds it.
TEST_P(PaymentRequests, APaymentMarkGivenUpStoresNothingAndSaysSo)
{
    zeptest::TestSettings settings(u"[UPELDORIX]\nPaymentMarkUsers=CAPTURA\n"_s);
    single_window::WVUSELECCCR panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short b = 1, u = 1;
    QString user = u"CAPTURA"_s;
    panel.QVObjDsp(b, u, user);
    Pump();
    zeptest::Type(&panel, u"edtQVVCrprovrfc"_s, kServices);
    QTest::keyClick(zeptest::LineEdit(&panel, u"edtQVVCrprovrfc"_s), Qt::Key_Tab);
    zeptest::Press(&panel, u"Btn_refresh"_s);
    Pump();
    int numberColumn = -1, markColumn = -1;
    const auto& columns = single_window::WVUSELECCCR::Declaration().columns;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].field == u"CrNumCore"_s)
            numberColumn = i;
        if (columns[i].field == u"CrCorepaga"_s)
            markColumn = i;
    }
    QAbstractItemModel* model = panel.Grid()->model();
    int row = -1;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, numberColumn).data().toString().trimmed() == u"101"_s)
            row = r;
    ASSERT_GE(row, 0) << "contra-recibo 101 is listed";
    const QString mark = u"SELECT '[' || CrCorepaga || ']' FROM ZEP.CONTRAR1 WHERE Crprovrfc = '%1' AND CrNumCore = "
                         "101"_s.arg(kServices);
    const QString before = Peek(mark);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRAR1 SET CrCorepaga = CrCorepaga WHERE Crprovrfc = '%1' AND CrNumCore = "
                          "101"_s.arg(kServices)),
              0)
        << other->error().message.toStdString();
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        // the click reads the list again: its current cell is not the one clicked
        QTableView* grid = panel.Grid();
        grid->scrollTo(model->index(row, markColumn));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(row, markColumn)).center());
        Pump();
        EXPECT_TRUE(window.GaveUpAtOnce()) << "the mark met the row the other program holds once";
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, QStringList{u"Otro usuario está modificando el contra recibo 101; no se marcó."_s});
    EXPECT_EQ(Peek(mark), before);
    panel.Unload();
    Pump();
}

// Another program writes a contra-recibo or a maize line a request would take
// and does not commit; the request meets it through the program's own
// "Registro ocupado" window and the clerk presses its "Cancelar". One press
// gives up every wait of the run: the window is not shown again, the row is
// left out of its request and named with the others of that request in one
// sentence, and the rest is requested (a form left with nothing is not made,
// told). On the embedded engine the other program holds the whole database:
// every row is left, named, and nothing is stored.
TEST_P(PaymentRequests, OneCancelLeavesTheRowsAnotherProgramWritesNamed)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString noLine = u"No se hizo la solicitud de pago %1: no quedó ninguna factura de maíz libre para su pago."_s;
    const QString noCr = u"No se hizo la solicitud de pago %1: no quedó ningún contra recibo libre para su pago."_s;
    const QString busy = u"Otro usuario está modificando %1; no se incluyó en la solicitud de pago %2."_s;
    // the embedded engine: each line's contra-recibo is what waits (its row read locked, there or not)
    const QString maizeLeft = busy.arg(u"el contra recibo 41"_s).arg(501) + u'\n' + noLine.arg(501) + u'\n'
                              + busy.arg(u"el contra recibo 42"_s).arg(502) + u'\n' + noLine.arg(502);
    const auto maize = [&] { return Maize(u"FM-0101"_s) + u' ' + Maize(u"FM-0102"_s); };
    const auto services = [&] { return Cr(101) + u' ' + Cr(102) + u' ' + Cr(103); };
    const struct Case {
        const char* name;
        bool maize;
        QString held;                       // what the other program writes
        QString toldServer, toldEmbedded;   // the run's one message
        std::function<QString()> state;
        QString server;                     // state() after the run on the server (the embedded: as before)
        QString requests;                   // the request rows the server stores
    } cases[] = {
        {"a services contra-recibo", false,
         u"UPDATE ZEP.CONTRAR1 SET CrCorepaga = CrCorepaga WHERE Crprovrfc = '%1' AND CrNumCore = 102"_s.arg(kServices),
         busy.arg(u"el contra recibo 102"_s).arg(501),
         u"Otro usuario está modificando el contra recibo 101; el contra recibo 102; no se incluyeron en la solicitud "
         "de pago 501.\n"_s
             + noCr.arg(501) + u'\n' + busy.arg(u"el contra recibo 103"_s).arg(502) + u'\n' + noCr.arg(502),
         services, u"1/501 0/0 1/502"_s, u"501 502"_s},
        {"a maize line", true, u"UPDATE ZEP.MAIZ1 SET maconcepto = maconcepto WHERE madocumento = 'FM-0102'"_s,
         busy.arg(u"la factura FM-0102, renglón 1"_s).arg(502) + u'\n' + noLine.arg(502), maizeLeft, maize,
         u"1/501/C 0/0/"_s, u"501"_s},
        {"a maize line's contra-recibo", true,
         u"UPDATE ZEP.CONTRAR1 SET CrCorepaga = CrCorepaga WHERE Crprovrfc = 'AGR990909ZZ6' AND CrNumCore = 41"_s,
         busy.arg(u"el contra recibo 41"_s).arg(501) + u'\n' + noLine.arg(501), maizeLeft, maize, u"0/0/ 1/502/T"_s, u"502"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.VENTAUTEM WHERE tffolio IN (501, 502)"_s,
              u"DELETE FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'AGR990909ZZ6'"_s,
              u"UPDATE ZEP.MAIZ1 SET maseleccion = 0, mafolsolpag = 0, mamovto = ' ' WHERE MaProvNum = 102"_s,
              u"UPDATE ZEP.CONTRAR1 SET CrBandera = 0, Crfolsolpag = 0 WHERE Crprovrfc = '%1' AND CrNumCore IN (101, "
              "102, 103)"_s.arg(kServices),
              // the maize line FM-0101's contra-recibo, open, of type 3
              u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, CrImpNetoFact, "
              "CrStatus, CrNoZAVOD, Crfolsolpag, CrBandera, CrPublicas, CrBanco, CrNuche, CrImpoCheQ, Crpublicado, "
              "CrTipoCR, CrNo_empresa) SELECT 1, 1, 'AGR990909ZZ6', 41, '2026-12-01 00:00:00', '2026-12-31 00:00:00', "
              "1500, 'C', 0, 0, 0, 1, 0, 0, 0, '0001-01-01 00:00:00', 3, 1 FROM ZEP.CONTRAR1 WHERE CrNumCore = 101 "
              "AND Crprovrfc = '%1'"_s.arg(kServices)});
        if (!c.held.contains(u"CrNumCore = 41"_s))
            Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'AGR990909ZZ6'"_s});
        const QString before = c.state();
        messages.clear();
        TakeViewer();
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(c.held), 0) << other->error().message.toStdString();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            if (c.maize)
                qv::data::IgnoreStatus(PMAENVMAIZ_MOD::Execute(Request(kMaize, "1500", "160")), "the case checks what the run left in the tables and told the clerk");
            else
                qv::data::IgnoreStatus(PVUENVSER_MOD::Execute(Request(kServices, "1700.50", "75.25"), kLetters), "the case checks what the run left in the tables and told the clerk");
            ASSERT_TRUE(window.GaveUpAtOnce()) << "the request met the row the other program holds once";
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(messages, QStringList{server ? c.toldServer : c.toldEmbedded});
        EXPECT_EQ(c.state(), server ? c.server : before);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tffolio IN (501, 502)"_s),
                  QString::number(server ? c.requests.split(u' ').size() : 0));
        for (const QString& number : c.requests.split(u' '))
            EXPECT_EQ(Row(number.toInt(), u"tffolio"_s), server ? number : QString());
        TakeViewer();
    }
}

class PaymentRequestsAtOnce : public PaymentRequests {};

TEST_P(PaymentRequestsAtOnce, TwoProgramsRequestingOneSupplierShareNoDocument)
{
    auto other = OtherProgram();
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRAR1 SET CrBandera = 1, Crfolsolpag = 777 WHERE Crprovrfc = '%1' AND "
                          "CrNumCore = 102"_s.arg(kServices)),
              0);
    bool done = false;
    auto watch = OtherProgram();
    EXPECT_TRUE(zeptest::WaitsWhileOtherCommitsOnServer(
        *other, *watch, [&] { done = PVUENVSER_MOD::Execute(Request(kServices, "1700.50", "0"), kLetters); }))
        << "the document the other program held was waited for";
    ASSERT_TRUE(done);
    EXPECT_EQ(Cr(101), u"1/501"_s);
    EXPECT_EQ(Cr(102), u"1/777"_s);
    EXPECT_EQ(Row(501, u"tfcorenumt"_s), u"101."_s);
    EXPECT_EQ(Row(501, u"tfactimpneto"_s).toDouble(), 1500.50);
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentRequests, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Server, PaymentRequestsAtOnce, zeptest::ServerOnly(), zeptest::EngineName);

class AreaRequestForm : public zeptest::ScreenTest {
protected:
    AreaRequestForm() : ScreenTest({.demo = true, .resetTables = {u"ZEP.PERSONAS"_s}}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AddSignatories([this](const QStringList& sql) { Exec(sql); });
    }
    static void ClickPayment(QWidget* form, const QString& caption)
    {
        for (QRadioButton* b : form->findChildren<QRadioButton*>())
            if (b->text() == caption) {
                // the option taken with the keyboard, as the clerk tabs to it
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Space);
                Pump();
                return;
            }
        ADD_FAILURE() << "no option " << caption.toStdString();
    }
};

// The area's form as the clerk fills it: the signatories 2 and 11 of the
// branch and unit, the area looked up on leaving it, what is missing told on
// accepting, the bank reference only with "Transferencia" and cleared by
// "Cheque"; a complete request passes silently and the form stays open.
TEST_P(AreaRequestForm, ChecksWhatTheClerkTypes)
{
    single_window::RegisterPaymentScreens();
    EXPECT_EQ(qv::screens::CheckDeclaration(single_window::WVUSOLPAGSERV::Declaration()), QStringList());
    single_window::WVUSOLPAGSERV form;
    form.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    form.QVObjDsp(short(1), short(1));
    Pump();
    QComboBox* prepared = zeptest::ComboBox(&form, u"cmbQVVSolicita"_s);
    ASSERT_NE(prepared, nullptr);
    QStringList offered;
    for (int i = 0; i < prepared->count(); ++i)
        offered << prepared->itemText(i);
    EXPECT_EQ(offered, (QStringList{u"= = Seleccione una opción = ="_s, u"JORGE LUIS MENDEZ SOTO"_s,
                                    u"MONICA ELIZABETH RIOS BRAVO"_s}));
    for (const char* name : {"edtQVVCuenta", "edtQVVBanco", "edtQVVSucbco", "edtQVVAreanom"})
        EXPECT_FALSE(zeptest::LineEdit(&form, QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(zeptest::Button(&form, u"Btn_refresh"_s)->isEnabled());

    zeptest::Type(&form, u"edtQVVAreacve"_s, u"99"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Pump();
    EXPECT_EQ(messages, QStringList{u"La clave de área NO existe, para continuar capture una clave valida..."_s});
    EXPECT_EQ(QApplication::focusWidget(), zeptest::LineEdit(&form, u"edtQVVAreacve"_s));
    messages.clear();
    zeptest::Type(&form, u"edtQVVAreacve"_s, u"20"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Pump();
    EXPECT_EQ(zeptest::LineEdit(&form, u"edtQVVAreanom"_s)->text(), u"FINANZAS"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    const QString missing = u"Para continuar debe capturar los datos que se solicitan en pantalla..."_s;
    const QString bank = u"Para continuar con la Solicitud de Pago debe capturar la Cuenta Clabe, Banco y Sucursal "
                         "del proveedor. La Cuenta Clabe es de 18 posiciones, si es necesario rellene con ceros hacia "
                         "la izquierda...."_s;
    zeptest::Press(&form, u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{missing});
    messages.clear();

    zeptest::Type(&form, u"edtQVVCorenume"_s, u"101"_s);
    zeptest::Choose(&form, u"cmbQVVSolicita"_s, 2);
    zeptest::Choose(&form, u"cmbQVVReviso"_s, 1);
    ClickPayment(&form, u"Transferencia"_s);
    EXPECT_TRUE(zeptest::LineEdit(&form, u"edtQVVCuenta"_s)->isEnabled());
    struct Case {
        const char* account;
        const char* bank;
        const char* branch;
        bool refused;
    };
    for (const Case& c : {Case{"07258000778899001", "BANORTE", "12", true},
                          Case{"072580007788990011", "", "12", true}, Case{"072580007788990011", "BANORTE", "0", true},
                          Case{"072580007788990011", "BANORTE", "12", false}}) {
        SCOPED_TRACE(c.account);
        zeptest::Type(&form, u"edtQVVCuenta"_s, QString::fromLatin1(c.account));
        zeptest::Type(&form, u"edtQVVBanco"_s, QString::fromLatin1(c.bank));
        zeptest::Type(&form, u"edtQVVSucbco"_s, QString::fromLatin1(c.branch));
        zeptest::Press(&form, u"Btn_enter"_s);
        EXPECT_EQ(messages, c.refused ? QStringList{bank} : QStringList());
        messages.clear();
    }
    ClickPayment(&form, u"Cheque"_s);
    EXPECT_EQ(zeptest::LineEdit(&form, u"edtQVVCuenta"_s)->text(), QString());
    EXPECT_FALSE(zeptest::LineEdit(&form, u"edtQVVCuenta"_s)->isEnabled());
    zeptest::Press(&form, u"Btn_enter"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(form.isVisible());
    zeptest::Press(&form, u"Btn_cancel1"_s);
    EXPECT_FALSE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, AreaRequestForm, zeptest::BothEngines(), zeptest::EngineName);

// The request screen as the clerk completes it: the numbers the totals ask
// for, the services' signatories of the work area, nothing stored while a
// number is missing; the request stored and the letters shown, then the
// screen closes.
TEST_P(PaymentRequests, RequestScreenAsksForTheNumbersOfItsTotals)
{
    single_window::RegisterPaymentScreens();
    EXPECT_EQ(qv::screens::CheckDeclaration(single_window::WMVSOLPAGO::Declaration()), QStringList());
    {
        single_window::WMVSOLPAGO form;
        form.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        form.QVObjDsp(short(1), short(1), kServices, qv::Currency::fromText(u"75.25"), qv::Currency::fromText(u"1700.50"),
                      short(1));
        Pump();
        EXPECT_EQ(form.windowTitle(), u"Envío y elaboración de la solicitud de pago de servicios"_s);
        EXPECT_EQ(zeptest::ComboBox(&form, u"cmbQVVElaboro"_s)->currentText(), u"LAURA PATRICIA NUNEZ ORTIZ"_s);
        EXPECT_EQ(zeptest::ComboBox(&form, u"cmbQVVAutorizo"_s)->currentText(), u"JORGE LUIS MENDEZ SOTO"_s);
        zeptest::Type(&form, u"edtQVVFolche"_s, u"601"_s);
        zeptest::Press(&form, u"Btn_enter"_s);
        EXPECT_EQ(messages,
                  QStringList{u"Para continuar es necesario capture el folio de solicitud de cheques y bancos."_s});
        EXPECT_EQ(Cr(101), u"0/0"_s);
        messages.clear();
        zeptest::Type(&form, u"edtQVVFolban"_s, u"602"_s);
        zeptest::Type(&form, u"edtQVVMobserv1"_s, u"PAGO DE LIMPIEZA   "_s);
        zeptest::Type(&form, u"edtQVVParrafo3"_s, u"Por el servicio de limpieza."_s);
        zeptest::Press(&form, u"Btn_enter"_s);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(Cr(101), u"1/601"_s);
    EXPECT_EQ(Cr(103), u"1/602"_s);
    EXPECT_EQ(Row(601, u"tfobser11"_s), u"PAGO DE LIMPIEZA"_s);
    const Viewed shown = TakeViewer();
    ASSERT_EQ(shown.pages.size(), 2u);
    EXPECT_TRUE(shown.Text(0).contains(u"|Por el servicio de limpieza.|"_s)) << shown.Text(0).toStdString();
    EXPECT_TRUE(shown.Text(0).contains(u"|LAURA PATRICIA NUNEZ ORTIZ|"_s)) << shown.Text(0).toStdString();

    // Maize, bank only: the cheque number is not asked for.
    single_window::WMVSOLPAGO maize;
    maize.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    maize.QVObjDsp(short(1), short(1), kMaize, qv::Currency::fromText(u"160"), qv::Currency(), short(2));
    Pump();
    EXPECT_EQ(maize.windowTitle(), u"Envío y elaboración de la solicitud de pago de maíz"_s);
    for (const char* name : {"edtQVVFolche", "edtQVVMobserv1", "edtQVVParrafo3"})
        EXPECT_FALSE(zeptest::LineEdit(&maize, QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(zeptest::ComboBox(&maize, u"cmbQVVReviso"_s)->isEnabled());
    messages.clear();
    zeptest::Press(&maize, u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{u"Para continuar es necesario capture el folio de solicitud de bancos."_s});
    messages.clear();
    zeptest::Type(&maize, u"edtQVVFolban"_s, u"603"_s);
    zeptest::Press(&maize, u"Btn_enter"_s);
    EXPECT_FALSE(maize.isVisible());
    EXPECT_EQ(Maize(u"FM-0102"_s), u"1/603/T"_s);
    EXPECT_EQ(Maize(u"FM-0101"_s).left(4), u"0/0/"_s);
    EXPECT_EQ(TakeViewer().pages.size(), 1u);
}

// The letter's date and list lines.
TEST(PaymentRequestLetter, DateAndListLines)
{
    EXPECT_EQ(single_window::LetterDateText(qv::Date::fromYmd(2026, 9, 7)), u"Fecha: 7 de Septiembre de 2026"_s);
    EXPECT_EQ(single_window::LetterDateText(qv::Date::fromYmd(2026, 12, 19)), u"Fecha: 19 de Diciembre de 2026"_s);
    const QString list = QString(250, u'1');
    const QStringList lines = single_window::LetterListLines(list);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 105);
    EXPECT_EQ(lines[1].size(), 105);
    EXPECT_EQ(lines[2].size(), 40);
    EXPECT_TRUE(single_window::LetterListLines(QString()).isEmpty());
}

} // namespace
