// A payables contra-recibo is paid once, whatever the order of its writers,
// on both engines: a request whose cheque is out, the bank's discounted
// answer, the payment application, the bank's discount voucher, the payment
// selection's pay marks and the publication file each leave a contra-recibo
// another path holds, keep their own record and name the document; one after
// the other, and with the first writer's statement held uncommitted by
// another program while the second runs.
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/Programs.h"
#include "tests/support/Simulator.h"
#include "tests/support/StampingTest.h"
#include "tests/support/UpgradeHolds.h"
#include "tests/support/WaitWindow.h"

#include "payables/discount_zavod/PCREACEGAPDESCONZ2BANCO_MOD.h"
#include "payables/nafin/PCPDESCONTADOS_MOD.h"
#include "payables/nafin/PCPEXPORTNAFIN_MOD.h"
#include "payables/selection/PCPEXPCRFACTORAJE_MOD.h"
#include "payables/selection/PCPSELECCION_MOD.h"
#include "payables/selection/PCPSELMAS_MOD.h"
#include "payables/sending/PCPASIGNAPAGO_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"

#include "security/SecurityProgram.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using payables::PCPDESCONTADOS_MOD;
using payables::discount_zavod::DiscountOutcome;
using payables::discount_zavod::DiscountResult;
using zeptest::Sim;

namespace {

constexpr int kSupplier = 9620;   // no demo row is his
constexpr short kBank = 77;
const qv::Date kDiscounted = qv::Date::fromYmd(2031, 3, 15);

// A contra-recibo of the supplier at head office (branch 1, unit 1, folio
// 123 at the platform, due there on 30 June 2031): open, marked to pay in
// request 45 unless told otherwise.
struct Cr {
    int number = 201;
    int supplier = kSupplier;
    const char* amount = "500.00";
    const char* stat = "C";
    const char* paga = "S";
    int request = 45;
    int bank = 0;
    const char* discounted = "0001-01-01";
    int cegap = 0;
    long long cheque = 0;
    const char* chequeAmount = "0";
    int bankVoucher = 0;   // the bank's payment voucher (corecegappaga)
};

QString Insert(const Cr& c)
{
    return u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreiden, "
           "coreflujo, corepaga, corepapel, coreselec, coresolicitud, corebanco, corerecurso, corevennafin, corefpago, "
           "corefpagobco, corenuche, coreimche, corenubco, corenucta, corectaque, coretipo, corecegap, corecegappaga, "
           "coreimtot, corefolio, corefrxs, corefeve, corepublicado, coredescontado, coreidnafin, coreprefcegap, "
           "coreajufolio, coreieps) VALUES (2031, 1, 1, 1, %1, 10, %2, '%3', 'C', 1, '%4', 'S', 0, %5, %6, 0, "
           "'2031-06-30 00:00:00', '%7 00:00:00', '0001-01-01 00:00:00', %8, %9, 0, ' ', 0, ' ', %10, %12, %11, 123, "
           "'2031-02-10 00:00:00', '2031-06-15 00:00:00', '2031-02-14 00:00:00', '%7 00:00:00', 0, 0, 0, 0)"_s
        .arg(c.supplier)
        .arg(c.number)
        .arg(QLatin1StringView(c.stat), QLatin1StringView(c.paga))
        .arg(c.request)
        .arg(c.bank)
        .arg(QLatin1StringView(c.discounted))
        .arg(c.cheque)
        .arg(QLatin1StringView(c.chequeAmount))
        .arg(c.cegap)
        .arg(QLatin1StringView(c.amount))
        .arg(c.bankVoucher);
}

// Request 45 of the supplier sent to payment: cheque 778899 for 1,200.00,
// voucher 3456.
QString Request(int supplier = kSupplier, long long cheque = 778899)
{
    return u"INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, tprovnom, "
           "tcoreiden, tperiodo, timporcr, tfechpag, tnumchek, timpocheq, tnumbco, tnumcta, tcuench, tprovbco, "
           "tprovcta, tnumcbe, tclave, tstatus, ttipo, trecibos, tprefolio, tprovayo, tfolcegap) VALUES (1, 8, 1, 1, "
           "1, %1, 'PROVEEDOR EN PAGO', 'C', '45', 1200.00, '2031-03-20 00:00:00', %2, 1200.00, 12, "
           "'CTA-0001234567890123', 7, ' ', ' ', ' ', 'PM', 0, 'J', ' ', 3456, 2031, 0)"_s
        .arg(supplier)
        .arg(cheque);
}

// The answer's own statement: the bank discounted contra-recibo 201.
QString Discount(int number)
{
    return u"UPDATE ZEP.CORE1 SET coredescontado = '2031-03-15 00:00:00', corefpago = '2031-03-15 00:00:00', "
           "corestat = 'P', coreiden = 'C', corebanco = %1, coreidnafin = 987 WHERE provnum = %2 AND corenume = %3 "
           "AND corestat = 'C'"_s
        .arg(kBank)
        .arg(kSupplier)
        .arg(number);
}

QStringList TakeViewerTexts()
{
    QStringList texts;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (!viewers.isEmpty())
        for (const auto& p : viewers.last()->document().pages)
            for (const auto& i : p.items)
                if (i.kind == qv::report::ItemKind::Text && !i.text.isEmpty())
                    texts << i.text;
    for (auto* w : viewers)
        delete w;
    return texts;
}

class HeldForPayment : public zeptest::StampingTest {
protected:
    HeldForPayment()
        : StampingTest({.demo = true,
                        .resetTables = {u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s, u"ZEP.PROVTEM"_s,
                                        u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.BANFA"_s, u"ZEP.PROV"_s}},
                       {u"Default"_s, u"Finanzas"_s}, {{u"zavod_print"_s, u"zavod.zep.test"_s}})
    {
    }
    void SetUp() override
    {
        StampingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const QString& s : {u"folio_zavod_nacional"_s, u"cfdi_polizas"_s}) {
            Sim().Answer(s);
            Sim().Clear(s);
        }
        Sim().Behave(u"folio_zavod_nacional"_s, u"answer"_s, {{u"first"_s, 345}});
        qv::security::Session::Start(u"CAPTURA"_s);
        Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.CARGA1 WHERE provnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.PROVTEM WHERE UopCve = 8 OR tprovnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s,
              u"DELETE FROM ZEP.BANFA WHERE numbco = %1"_s.arg(kBank),
              u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (%1, 'BANCO FACTOR DEL ESTE')"_s.arg(kBank),
              u"DELETE FROM ZEP.PROV WHERE provcls = 5 AND provnum = %1"_s.arg(kBank),
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (5, %1, 'BANCO FACTOR DEL ESTE')"_s.arg(kBank)});
    }
    void TearDown() override
    {
        qv::security::Session::End();
        StampingTest::TearDown();
    }

    // Status, pay mark, bank, cheque, cheque amount, supplier's voucher and
    // bank's voucher of a contra-recibo.
    QString State(int number)
    {
        const QString w = u" FROM ZEP.CORE1 WHERE provnum = %1 AND corenume = %2"_s.arg(kSupplier).arg(number);
        QStringList v;
        for (const char* c : {"corestat", "corepaga", "corebanco", "corenuche"})
            v << Peek(u"SELECT "_s + QLatin1StringView(c) + w).trimmed();
        v << QString::number(Peek(u"SELECT coreimche"_s + w).toDouble(), 'f', 2);
        for (const char* c : {"corecegap", "coreprefcegap"})
            v << Peek(u"SELECT "_s + QLatin1StringView(c) + w).trimmed();
        return v.join(u' ');
    }
    QString RequestRows()
    {
        return Peek(u"SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = %1 AND tnumchek = 778899"_s.arg(kSupplier));
    }
    QString Answer()
    {
        const QString path = dir.filePath(u"answer.txt"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("BANCO FACTOR DEL ESTE|15/03/2031|x|9620|x|01010123/201|x|30/06/2031|x|500.00|1|x|2|987|15/03/2031|"
                "\r\n");
        return path;
    }
    int Apply() { return PCPASIGNAPAGO_MOD::Execute(1, 8, 1, qv::Date()); }
    DiscountResult Voucher() { return PCREACEGAPDESCONZ2BANCO_MOD::Execute(kBank, kDiscounted); }
    QString Vouchers() { return Peek(u"SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"_s); }

    QTemporaryDir dir;
};

const QString kPaidByCheque = u"P P 0 778899 1200.00 3456 0"_s;
const QString kLeftOpen = u"C S 0 0 0.00 0 0"_s;

// Contra-recibos 201 (500.00) and 202 (700.00) in request 45, its cheque
// 778899 for 1,200.00 out; the bank's answer names 201. The answer leaves
// 201, named: its cheque is on its way. The payment then pays both with the
// cheque and the request row goes; the bank's voucher finds nothing to pay.
TEST_P(HeldForPayment, TheAnswerLeavesAContraReciboWhoseRequestIsOut)
{
    Exec({Insert({.number = 201}), Insert({.number = 202, .amount = "700.00"}), Request()});
    const auto r = PCPDESCONTADOS_MOD::Execute(Answer(), QString());
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.updated, 0);
    EXPECT_EQ(r.leftPaid, 1);
    EXPECT_EQ(State(201), kLeftOpen);
    const QStringList texts = TakeViewerTexts();
    EXPECT_TRUE(texts.contains(u"Renglón 1: el contra recibo 201 de la sucursal 1, unidad 1, proveedor 9620 está en "
                               "la solicitud de pago 45; no se aplicó, revíselo."_s))
        << texts.join(u" | "_s).toStdString();

    messages.clear();
    EXPECT_EQ(Apply(), 2);
    EXPECT_EQ(messages, QStringList{u"El sistema actualizó          2 registro(s)."_s});
    EXPECT_EQ(State(201), kPaidByCheque);
    EXPECT_EQ(State(202), kPaidByCheque);
    EXPECT_EQ(RequestRows(), u"0"_s);

    const DiscountResult v = Voucher();
    EXPECT_EQ(v.outcome, DiscountOutcome::Nothing);
    EXPECT_EQ(Vouchers(), u"0"_s);
}

// The answer's update of 201 held by another program (the discount before
// its mend, or the bank's answer a moment earlier) while the payment is
// applied: the payment waits for the row, finds 201 discounted and applies
// nothing of the request: the cheque is not moved onto 202, the request row
// and its cheque stay, and the clerk is told which document and why. The
// bank's voucher then leaves 201 too, named, while its request is out.
TEST_P(HeldForPayment, ThePaymentLeavesTheWholeRequestWhenTheBankDiscountedOneOfIt)
{
    Exec({Insert({.number = 201}), Insert({.number = 202, .amount = "700.00"}), Request()});
    int applied = -2;
    WhileOtherHolds(Discount(201), [&] { applied = Apply(); }, "the payment waited for the row the answer held");
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(messages, QStringList{u"El sistema actualizó          0 registro(s).\n"
                                    "El contra recibo 201 está descontado al banco 77; no se aplicó.\n"
                                    "El pago de la solicitud 45 del proveedor 9620 (cheque 778899 por 1,200.00) no "
                                    "se aplicó; queda pendiente."_s});
    EXPECT_EQ(State(201), u"P S 77 0 0.00 0 0"_s);
    EXPECT_EQ(State(202), kLeftOpen);
    EXPECT_EQ(RequestRows(), u"1"_s);

    const DiscountResult v = Voucher();
    EXPECT_EQ(v.outcome, DiscountOutcome::Nothing);
    EXPECT_EQ(v.messages.value(0), u"El contra recibo 201 está en la solicitud de pago 45; no se aplicó."_s)
        << v.messages.join(u'\n').toStdString();
    EXPECT_EQ(Vouchers(), u"0"_s);
    EXPECT_EQ(State(201), u"P S 77 0 0.00 0 0"_s);
}

// The payment of request 45 (201 and 202) and the bank's voucher of 201
// and 202 while another program writes what they meet and does not commit
// (on the embedded engine: it holds the database), the clerk pressing
// "Cancelar" on the program's own "Registro ocupado" window: each writes
// nothing and tells the clerk that another user holds it, naming what it
// was writing, never that nothing was there or that it failed.
TEST_P(HeldForPayment, APaymentWriterGivenUpOnRowsAnotherProgramHoldsWritesNothingAndSaysWhose)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString paymentsBusy =
        u"Otro usuario está modificando los pagos por aplicar; no se aplicó ningún pago, intente más tarde."_s;
    const QString voucherBusy = u"Otro usuario está modificando el contra recibo 201; no se elaboro"_s;
    const QString discounted = u"UPDATE ZEP.CORE1 SET corestat = 'P', corebanco = %1, coredescontado = '2031-03-15 "
                               "00:00:00', corepaga = ' ', coresolicitud = 0 WHERE provnum = %2"_s.arg(kBank).arg(kSupplier);
    const struct {
        const char* name;
        QStringList fixture;   // besides 201 and 202
        const char* held;      // what the other program writes
        std::function<QStringList()> run;   // the messages
        QString told;          // on the server
        std::function<QString()> after;     // what is stored afterwards, as before the run
    } cases[] = {
        {"the payment, its payment row held", {Request()},
         "UPDATE ZEP.PROVTEM SET timpocheq = timpocheq WHERE tprovnum = 9620",
         [&] { EXPECT_EQ(Apply(), -1); return messages; }, paymentsBusy,
         [&] { return State(201) + u'|' + State(202) + u'|' + RequestRows(); }},
        {"the payment, a contra-recibo of its request held", {Request()},
         "UPDATE ZEP.CORE1 SET coreimtot = coreimtot WHERE provnum = 9620 AND corenume = 202",
         [&] { EXPECT_EQ(Apply(), -1); return messages; },
         u"Otro usuario está modificando los documentos de la solicitud de pago 45 del proveedor 9620; no se aplicó "
         "ningún pago, intente más tarde."_s,
         [&] { return State(201) + u'|' + State(202) + u'|' + RequestRows(); }},
        {"the bank's voucher, a contra-recibo held", {discounted},
         "UPDATE ZEP.CORE1 SET coreimtot = coreimtot WHERE provnum = 9620 AND corenume = 201",
         [&] {
             const DiscountResult v = Voucher();
             EXPECT_EQ(v.outcome, DiscountOutcome::Busy);
             return v.messages;
         },
         voucherBusy, [&] { return State(201) + u'|' + State(202) + u'|' + Vouchers(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringList{u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier),
                         u"DELETE FROM ZEP.PROVTEM WHERE tprovnum = %1"_s.arg(kSupplier),
                         Insert({.number = 201}), Insert({.number = 202, .amount = "700.00"})}
             + c.fixture);
        const QString before = c.after();
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(QString::fromLatin1(c.held)), 0);
        messages.clear();
        QStringList told;
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            told = c.run();
            EXPECT_TRUE(window.GaveUpAtOnce());
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        // on the embedded engine the first locked read of each meets the
        // other program's hold of the whole database
        EXPECT_EQ(told, QStringList{server || c.told == voucherBusy ? c.told : paymentsBusy});
        EXPECT_EQ(c.after(), before);
    }
}

// The bank's voucher for 201 and 202, both discounted to bank 77 on 15
// March: 201 carries a payment to its supplier (its voucher, its cheque or
// the cheque's amount), so only 202 is paid to the bank and 201 is named.
// With that payment being recorded on 201 by another program while the
// voucher runs, the voucher waits for the row, sees it and writes nothing.
TEST_P(HeldForPayment, TheBankVoucherLeavesAContraReciboItsSupplierWasPaid)
{
    struct Case {
        const char* what;
        Cr paid;
    };
    const Cr discounted{.number = 201, .stat = "P", .paga = "P", .request = 0, .bank = kBank,
                        .discounted = "2031-03-15"};
    const Case cases[] = {
        {"its supplier's voucher", [&] { Cr c = discounted; c.cegap = 900; return c; }()},
        {"its cheque", [&] { Cr c = discounted; c.cheque = 778899; return c; }()},
        {"its cheque's amount", [&] { Cr c = discounted; c.chequeAmount = "500.00"; return c; }()},
    };
    Cr other = discounted;
    other.number = 202;
    other.amount = "700.00";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier), u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s,
              u"DELETE FROM ZOZIDIZER3.ZAVOD"_s, Insert(c.paid), Insert(other)});
        Sim().Clear(u"folio_zavod_nacional"_s);
        Sim().Behave(u"folio_zavod_nacional"_s, u"answer"_s, {{u"first"_s, 345}});
        opened.clear();
        const DiscountResult v = Voucher();
        ASSERT_EQ(v.outcome, DiscountOutcome::Done) << v.messages.join(u'\n').toStdString();
        EXPECT_EQ(v.contraRecibos, 1);
        EXPECT_EQ(v.messages.value(0), u"El contra recibo 201 ya tiene registrado un pago al proveedor; no se aplicó."_s);
        EXPECT_EQ(Peek(u"SELECT coreprefcegap FROM ZEP.CORE1 WHERE provnum = %1 AND corenume = 201"_s.arg(kSupplier)),
                  u"0"_s);
        EXPECT_EQ(Peek(u"SELECT coreprefcegap FROM ZEP.CORE1 WHERE provnum = %1 AND corenume = 202"_s.arg(kSupplier)),
                  u"345"_s);
        EXPECT_EQ(Peek(u"SELECT SUM(CGMIMPORTE) FROM ZOZIDIZER3.CEGAPMOVTOS"_s).toDouble(), -700.00);
    }

    // The bank's own payment of 201 when it fell due (its amount with the
    // bank's voucher) is no payment to the supplier: the discount voucher,
    // made late, still moves 201's debt to the bank.
    {
        Cr paidByTheBank = discounted;
        paidByTheBank.chequeAmount = "500.00";
        paidByTheBank.bankVoucher = 812;
        Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier), u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s,
              u"DELETE FROM ZOZIDIZER3.ZAVOD"_s, Insert(paidByTheBank), Insert(other)});
        Sim().Clear(u"folio_zavod_nacional"_s);
        Sim().Behave(u"folio_zavod_nacional"_s, u"answer"_s, {{u"first"_s, 345}});
        opened.clear();
        const DiscountResult v = Voucher();
        ASSERT_EQ(v.outcome, DiscountOutcome::Done) << v.messages.join(u'\n').toStdString();
        EXPECT_EQ(v.contraRecibos, 2);
        EXPECT_TRUE(v.messages.isEmpty()) << v.messages.join(u'\n').toStdString();
        EXPECT_EQ(Peek(u"SELECT SUM(CGMIMPORTE) FROM ZOZIDIZER3.CEGAPMOVTOS"_s).toDouble(), -1200.00);
    }

    // the supplier's payment of 201 being recorded while the voucher runs
    Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier), u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s,
          u"DELETE FROM ZOZIDIZER3.ZAVOD"_s, Insert(discounted), Insert(other)});
    Sim().Clear(u"folio_zavod_nacional"_s);
    Sim().Behave(u"folio_zavod_nacional"_s, u"answer"_s, {{u"first"_s, 346}});
    opened.clear();
    auto payment = OtherProgram();
    ASSERT_TRUE(payment);
    ASSERT_EQ(payment->exec(u"UPDATE ZEP.CORE1 SET corecegap = 900, corenuche = 778899, coreimche = 500.00 WHERE "
                            "provnum = %1 AND corenume = 201"_s.arg(kSupplier)),
              0);
    auto watch = GetParam() == zeptest::Engine::Postgres ? OtherProgram() : nullptr;
    DiscountResult v;
    EXPECT_TRUE(zeptest::OtherCommitsAtFirstWait(payment, watch.get(), [&] { v = Voucher(); }))
        << "the voucher waited for the row the payment held";
    EXPECT_EQ(v.outcome, DiscountOutcome::Taken);
    EXPECT_EQ(v.messages, QStringList{u"El contra recibo 201 ya tiene registrado un pago al proveedor; no se elaboro"_s});
    EXPECT_EQ(Vouchers(), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE provnum = %1 AND coreprefcegap <> 0"_s.arg(kSupplier)),
              u"0"_s);
    EXPECT_TRUE(opened.isEmpty());
}

// Two programs at once over twenty suppliers, each with request 45 of two
// contra-recibos and its cheque out: the bank's answer names the first of
// each, and the payment application runs while the answer's work is open,
// the discount committing first (on the server the payment waits for the
// request rows another program holds while the answer commits; on the
// embedded engine it starts while the answer holds the database). Every
// contra-recibo is paid once, by its request's cheque; none is discounted,
// and the answer names the twenty it left.
TEST_P(HeldForPayment, TwoProgramsAtOncePayEveryRequestOnceByItsCheque)
{
    constexpr int kFirst = 9630, kSuppliers = 20;
    const QString mine = u"BETWEEN %1 AND %2"_s.arg(kFirst).arg(kFirst + kSuppliers - 1);
    QStringList rows{u"DELETE FROM ZEP.CORE1 WHERE provnum "_s + mine,
                     u"DELETE FROM ZEP.PROVTEM WHERE tprovnum "_s + mine};
    QByteArray answer;
    for (int k = 0; k < kSuppliers; ++k) {
        const int supplier = kFirst + k;
        rows << Insert({.number = 1000 + 2 * k, .supplier = supplier})
             << Insert({.number = 1001 + 2 * k, .supplier = supplier, .amount = "700.00"})
             << Request(supplier, 770000 + k);
        answer += u"BANCO FACTOR DEL ESTE|15/03/2031|x|%1|x|01010123/%2|x|30/06/2031|x|500.00|1|x|2|%3|15/03/2031|\r\n"_s
                      .arg(supplier)
                      .arg(1000 + 2 * k)
                      .arg(900 + k)
                      .toLatin1();
    }
    Exec(rows);
    const QString file = dir.filePath(u"answer.txt"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(answer);
    }
    const bool sqlite = GetParam() == zeptest::Engine::Sqlite;
    const QString engine = sqlite ? u"sqlite"_s : u"pg"_s;
    const QString where = sqlite ? settings.sqlitePath : settings.connInfo;
    zeptest::Programs bank(u"held_payment_worker"_s, std::vector<QStringList>{{engine, where, u"answer"_s, file}});
    zeptest::Programs payment(u"held_payment_worker"_s, std::vector<QStringList>{{engine, where, u"payment"_s}});
    ASSERT_TRUE(bank.Ready()) << bank.Problem().toStdString();
    ASSERT_TRUE(payment.Ready()) << payment.Problem().toStdString();
    auto held = OtherProgram();
    ASSERT_TRUE(held);
    const QString hold = u"UPDATE ZEP.PROVTEM SET tstatus = tstatus WHERE tprovnum "_s + mine;
    if (sqlite) {
        // The answer waits for the database another program holds, and takes
        // it once it is let go; the payment starts then, and waits for it.
        ASSERT_EQ(held->exec(hold), 0);
        bank.Go();
        ASSERT_TRUE(bank.AllWaiting()) << bank.Problem().toStdString();
        ASSERT_EQ(held->commit(), 0);
        for (const QDeadlineTimer deadline(10000); !deadline.hasExpired();) {
            const bool taken = held->exec(hold) != 0;
            held->rollback();
            if (taken)
                break;
            QThread::msleep(1);
        }
        payment.Go();
    } else {
        // The payment waits for the request rows another program holds
        // while the answer runs and commits.
        ASSERT_EQ(held->exec(hold), 0);
        payment.Go();
        ASSERT_TRUE(payment.AllWaiting()) << payment.Problem().toStdString();
        bank.Go();
        ASSERT_TRUE(bank.Finish()) << bank.Problem().toStdString();
        ASSERT_EQ(held->commit(), 0);
    }
    ASSERT_TRUE(bank.Finish()) << bank.Problem().toStdString();
    ASSERT_TRUE(payment.Finish()) << payment.Problem().toStdString();

    ASSERT_EQ(bank.Operations(0).size(), size_t(1)) << bank.Problem().toStdString();
    EXPECT_EQ(bank.Operations(0)[0].gave, (QStringList{u"0"_s, QString::number(kSuppliers)}))
        << bank.Problem().toStdString();
    ASSERT_EQ(payment.Operations(0).size(), size_t(1)) << payment.Problem().toStdString();
    EXPECT_EQ(payment.Operations(0)[0].gave, QStringList{QString::number(2 * kSuppliers)})
        << payment.Problem().toStdString();
    const QString of = u" FROM ZEP.CORE1 WHERE provnum "_s + mine;
    EXPECT_EQ(Peek(u"SELECT COUNT(*)"_s + of + u" AND corestat = 'P' AND corepaga = 'P' AND corebanco = 0 AND "
                                               "corenuche = 770000 + provnum - %1 AND coreimche = 1200 AND "
                                               "corecegap = 3456"_s.arg(kFirst)),
              QString::number(2 * kSuppliers));
    EXPECT_EQ(Peek(u"SELECT COUNT(*)"_s + of + u" AND corebanco <> 0"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum "_s + mine), u"0"_s);
}

// The pay mark of one contra-recibo, as the selection panel's "S/N" sets it
// (the published, factored contra-recibos of the fixture: 2031, week 10).
void PayMark(int number, const char* paga)
{
    PCPSELECCION_MOD::Execute(1, 2031, 1, 1, 1, kSupplier, 10, number, QLatin1String(paga), u" "_s, 0);
}
void MassPayMark(const char* action)
{
    PCPSELMAS_MOD::Execute(QLatin1String(action), 2031, 1, 1, 10, 10, 1, kSupplier, u"C"_s, u"C"_s, 1);
}
const QString kFactored = u"UPDATE ZEP.CORE1 SET corefacto = 'S' WHERE provnum = %1"_s.arg(kSupplier);
// Contra-recibo 203 joins request 45: the request's take, as another program writes it.
const QString kTake203 = u"UPDATE ZEP.CORE1 SET corepaga = 'S', coresolicitud = 45 WHERE provnum = %1 AND "
                         "corenume = 203"_s.arg(kSupplier);

// 201 and 202 in request 45, its cheque out: taking the pay mark off 201
// would leave the cheque's 1,200.00 on 202 alone and 201 payable again. The
// mark stays and 201 is named; the payment then pays both by the cheque.
// With 203's take into the request held by another program while the clerk
// takes 203's mark off, the mark waits for the row, sees the request and
// stays.
TEST_P(HeldForPayment, ThePayMarkStaysOnAContraReciboWhoseRequestIsOut)
{
    Exec({Insert({.number = 201}), Insert({.number = 202, .amount = "700.00"}),
          Insert({.number = 203, .amount = "300.00", .request = 0}), Request(), kFactored});
    PayMark(201, " ");
    EXPECT_EQ(messages, QStringList{u"El contra recibo 201 está en la solicitud de pago 45; no se aplicó."_s});
    EXPECT_EQ(State(201), kLeftOpen);
    // one not in a request is still marked and unmarked
    messages.clear();
    PayMark(203, " ");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(State(203), u"C  0 0 0.00 0 0"_s);
    PayMark(203, "S");
    EXPECT_EQ(State(203), kLeftOpen);

    auto take = OtherProgram();
    ASSERT_TRUE(take);
    ASSERT_EQ(take->exec(kTake203), 0);
    auto watch = GetParam() == zeptest::Engine::Postgres ? OtherProgram() : nullptr;
    messages.clear();
    EXPECT_TRUE(zeptest::OtherCommitsAtFirstWait(take, watch.get(), [&] { PayMark(203, " "); }))
        << "the mark waited for the row the request's take held";
    EXPECT_EQ(messages, QStringList{u"El contra recibo 203 está en la solicitud de pago 45; no se aplicó."_s});
    EXPECT_EQ(State(203), kLeftOpen);

    messages.clear();
    Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = %1 AND corenume = 203"_s.arg(kSupplier)});
    EXPECT_EQ(Apply(), 2);
    EXPECT_EQ(State(201), kPaidByCheque);
    EXPECT_EQ(State(202), kPaidByCheque);
}

// "Quitar selección masiva" over 201 and 202 in request 45 (cheque out) and
// 203, only marked: 203 loses its mark, 201 and 202 keep theirs and are
// named. With 203's take into the request held by another program while the
// marks go, 203 waits, is seen in the request and keeps its mark.
TEST_P(HeldForPayment, TheMassRemovalLeavesTheContraRecibosOfARequestWhoseChequeIsOut)
{
    Exec({Insert({.number = 201}), Insert({.number = 202, .amount = "700.00"}),
          Insert({.number = 203, .amount = "300.00", .request = 0}), Request(), kFactored});
    MassPayMark("Q");
    EXPECT_EQ(messages, QStringList{u"El contra recibo 201 está en la solicitud de pago 45; no se aplicó.\n"
                                    "El contra recibo 202 está en la solicitud de pago 45; no se aplicó."_s});
    EXPECT_EQ(State(201), kLeftOpen);
    EXPECT_EQ(State(202), kLeftOpen);
    EXPECT_EQ(State(203), u"C  0 0 0.00 0 0"_s);
    messages.clear();
    MassPayMark("S");
    EXPECT_EQ(State(203), kLeftOpen);

    messages.clear();
    WhileOtherHolds(kTake203, [&] { MassPayMark("Q"); }, "the removal waited for the row the request's take held");
    EXPECT_EQ(messages.value(0).split(u'\n').value(2),
              u"El contra recibo 203 está en la solicitud de pago 45; no se aplicó."_s)
        << messages.join(u'|').toStdString();
    EXPECT_EQ(State(203), kLeftOpen);
}

// Every writer of a set of contra-recibos, over a week that holds free ones
// among others held each another way: in request 45 (302), discounted to the
// bank (303), its supplier's voucher (304), cheque (306) or cheque's amount
// (307) on it. The mass pay mark and its removal write the free ones (301,
// 305) and leave the held ones with their marks; the publication at Nacional
// Financiera offers the free ones and 303 (not discounted yet, the bank on it
// is the institution the publication rewrites) and leaves the rest
// unpublished. Each writer names every row it left, in one message in the
// list's order, as a clerk's tick of one of them names it.
TEST_P(HeldForPayment, EverySetWriterLeavesTheContraRecibosAnotherPathHoldsAndNamesThem)
{
    const QStringList rows{Insert({.number = 301, .paga = " ", .request = 0}), Insert({.number = 302}),
                           Insert({.number = 303, .paga = " ", .request = 0, .bank = kBank}),
                           Insert({.number = 304, .paga = " ", .request = 0, .cegap = 900}),
                           Insert({.number = 305, .paga = " ", .request = 0}),
                           Insert({.number = 306, .paga = " ", .request = 0, .cheque = 5555}),
                           Insert({.number = 307, .paga = " ", .request = 0, .chequeAmount = "100.00"}), kFactored};
    const auto note = [](int number, const char* why) {
        return u"El contra recibo %1 %2; no se aplicó."_s.arg(number).arg(QString::fromUtf8(why));
    };
    const QString inRequest = note(302, "está en la solicitud de pago 45"),
                  discounted = note(303, "está descontado al banco 77"),
                  voucher = note(304, "ya tiene registrado un pago al proveedor"),
                  cheque = note(306, "ya tiene registrado un pago al proveedor"),
                  chequeAmount = note(307, "ya tiene registrado un pago al proveedor");
    const auto column = [&](const char* name) {
        QStringList m;
        for (int cr = 301; cr <= 307; ++cr)
            m << Peek(u"SELECT %1 FROM ZEP.CORE1 WHERE provnum = %2 AND corenume = %3"_s.arg(QLatin1StringView(name))
                          .arg(kSupplier)
                          .arg(cr))
                     .trimmed();
        return m.join(u',');
    };
    const auto publish = [] {
        PCPEXPCRFACTORAJE_MOD::Execute(1, 88, qv::Date::fromYmd(2031, 6, 1), qv::Date::fromYmd(2031, 6, 30),
                                       qv::Date::fromYmd(2031, 3, 1), qv::Date::fromYmd(2031, 6, 30), 1, 0, 2,
                                       kSupplier);
    };
    const struct Writer {
        const char* name;
        QStringList fixture;   // besides the rows
        std::function<void()> run;
        const char* column;    // what the writer writes
        QString written;       // that column of 301 to 307 afterwards
        QStringList named;     // the lines of its message that name rows
    } writers[] = {
        {"the mass pay mark", {}, [] { MassPayMark("S"); }, "corepaga", u"S,S,,,S,,"_s,
         {inRequest, discounted, voucher, cheque, chequeAmount}},
        {"the mass pay mark's removal",
         {u"UPDATE ZEP.CORE1 SET corepaga = 'S' WHERE provnum = %1"_s.arg(kSupplier)}, [] { MassPayMark("Q"); },
         "corepaga", u",S,S,S,,S,S"_s, {inRequest, discounted, voucher, cheque, chequeAmount}},
        {"the publication at Nacional Financiera",
         {u"UPDATE ZEP.CORE1 SET coreselec = 1, corepublicado = '0001-01-01 00:00:00', corefolio = 0 WHERE provnum = "
          "%1"_s.arg(kSupplier)},
         publish, "corefolio", u"88,0,88,0,88,0,0"_s, {inRequest, voucher, cheque, chequeAmount}},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        Exec(QStringList{u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier)} + rows + w.fixture);
        messages.clear();
        w.run();
        EXPECT_EQ(column(w.column), w.written);
        ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        QStringList lines = messages.first().split(u'\n');
        if (lines.size() > w.named.size())
            lines = lines.mid(lines.size() - w.named.size());   // after the writer's own closing line
        EXPECT_EQ(lines, w.named);
    }
    EXPECT_EQ(State(303), u"C  0 0 0.00 0 0"_s) << "the publication rewrote the institution of 303 alone";
    EXPECT_EQ(State(306), u"C  0 5555 0.00 0 0"_s);
}

// A week of 600 free contra-recibos (more than one statement's list) and one
// in request 45 among them: every free one is marked and unmarked, the held
// one keeps its mark and is named.
TEST_P(HeldForPayment, TheMassMarksTakeAWeekOfHundredsOfContraRecibos)
{
    Exec({Insert({.number = 201}),
          u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreiden, "
          "coreflujo, corepaga, corepapel, coreselec, coresolicitud, corebanco, corerecurso, corevennafin, corefpago, "
          "corefpagobco, corenuche, coreimche, corenubco, corenucta, corectaque, coretipo, corecegap, corecegappaga, "
          "coreimtot, corefolio, corefrxs, corefeve, corepublicado, coredescontado, coreidnafin, coreprefcegap, "
          "coreajufolio, coreieps) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
          "SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, 1000 + n.i, corestat, coreiden, coreflujo, ' ', "
          "corepapel, coreselec, 0, corebanco, corerecurso, corevennafin, corefpago, corefpagobco, corenuche, "
          "coreimche, corenubco, corenucta, corectaque, coretipo, corecegap, corecegappaga, coreimtot, corefolio, "
          "corefrxs, corefeve, corepublicado, coredescontado, coreidnafin, coreprefcegap, coreajufolio, coreieps "
          "FROM ZEP.CORE1, n WHERE provnum = %1 AND corenume = 201"_s.arg(kSupplier),
          Request(), kFactored});
    const auto marked = [&] {
        return Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE provnum = %1 AND corenume BETWEEN 1001 AND 1600 AND "
                    "corepaga = 'S'"_s.arg(kSupplier));
    };
    for (const auto& [action, count] : {std::pair{"S", "600"}, std::pair{"Q", "0"}, std::pair{"S", "600"}}) {
        SCOPED_TRACE(action);
        messages.clear();
        MassPayMark(action);
        EXPECT_EQ(messages, QStringList{u"El contra recibo 201 está en la solicitud de pago 45; no se aplicó."_s});
        EXPECT_EQ(marked(), QLatin1String(count));
        EXPECT_EQ(State(201), kLeftOpen);
    }
}

// A week of 100 published, factored, open contra-recibos (1000 to 1099; 1000
// in request 45, 1011 discounted to the bank) while another program writes
// 1005 and does not commit; each set writer runs through the program's own
// "Registro ocupado" window. One "Cancelar" gives up the writer: the window
// is not shown again, the writer ends at once, and its one message names the
// rows held for payment and the one another program is writing; on the
// server the rest is written, on the embedded engine (whose lock is the
// whole database's) nothing is. A clerk who waits while the other program
// commits gets every row the rule allows: 1005, now in request 45, is named
// among the held ones.
TEST_P(HeldForPayment, OneCancelGivesUpTheSetWriterAndNamesEveryRowItLeft)
{
    const QStringList week{
        Insert({.number = 1000}), Insert({.number = 1001, .paga = " ", .request = 0}),
        u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreiden, "
        "coreflujo, corepaga, corepapel, coreselec, coresolicitud, corebanco, corerecurso, corevennafin, corefpago, "
        "corefpagobco, corenuche, coreimche, corenubco, corenucta, corectaque, coretipo, corecegap, corecegappaga, "
        "coreimtot, corefolio, corefrxs, corefeve, corepublicado, coredescontado, coreidnafin, coreprefcegap, "
        "coreajufolio, coreieps) WITH RECURSIVE n(i) AS (SELECT 1002 UNION ALL SELECT i + 1 FROM n WHERE i < 1099) "
        "SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, n.i, corestat, coreiden, coreflujo, corepaga, "
        "corepapel, coreselec, coresolicitud, corebanco, corerecurso, corevennafin, corefpago, corefpagobco, "
        "corenuche, coreimche, corenubco, corenucta, corectaque, coretipo, corecegap, corecegappaga, coreimtot, "
        "corefolio, corefrxs, corefeve, corepublicado, coredescontado, coreidnafin, coreprefcegap, coreajufolio, "
        "coreieps FROM ZEP.CORE1, n WHERE provnum = %1 AND corenume = 1001"_s.arg(kSupplier),
        u"UPDATE ZEP.CORE1 SET corebanco = %1 WHERE provnum = %2 AND corenume = 1011"_s.arg(kBank).arg(kSupplier),
        Request(), kFactored};
    const QString writes1005 = u"UPDATE ZEP.CORE1 SET corepaga = 'S', coresolicitud = 45 WHERE provnum = %1 AND "
                               "corenume = 1005"_s.arg(kSupplier);
    const auto publish = [] {
        PCPEXPCRFACTORAJE_MOD::Execute(1, 88, qv::Date::fromYmd(2031, 6, 1), qv::Date::fromYmd(2031, 6, 30),
                                       qv::Date::fromYmd(2031, 3, 1), qv::Date::fromYmd(2031, 6, 30), 1, 0, 2,
                                       kSupplier);
    };
    // The rows of 1000 to 1099 whose column holds the value, and those of
    // 1000, 1005 and 1011 that do.
    const auto written = [&](const char* condition) {
        const QString w = u"FROM ZEP.CORE1 WHERE provnum = %1 AND corenume BETWEEN 1000 AND 1099 AND %2"_s.arg(kSupplier)
                              .arg(QLatin1StringView(condition));
        QStringList of;
        for (int cr : {1000, 1005, 1011})
            if (Peek(u"SELECT COUNT(*) "_s + w + u" AND corenume = %1"_s.arg(cr)) == u"1"_s)
                of << QString::number(cr);
        return Peek(u"SELECT COUNT(*) "_s + w) + u" ("_s + of.join(u',') + u')';
    };
    const QString request1000 = u"El contra recibo 1000 está en la solicitud de pago 45; no se aplicó."_s,
                  request1005 = u"El contra recibo 1005 está en la solicitud de pago 45; no se aplicó."_s,
                  discounted1011 = u"El contra recibo 1011 está descontado al banco 77; no se aplicó."_s,
                  busy1005 = u"Otro usuario está modificando el contra recibo 1005; no se aplicó."_s,
                  busyAll = u"Otro usuario está modificando los contra recibos de la selección; no se aplicó a "
                            "ninguno."_s;
    const QString published = u"Termino el proceso de selección y asignación de Folios a contra recibos para "
                              "publicar en NAFIN con un total de %1 contra recibos. y un importe de"_s;
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const struct Writer {
        const char* name;
        QStringList fixture;   // besides the week
        std::function<void()> run;
        const char* condition;   // what the writer writes
        QString before;          // written() before it
        QString givenUp;         // written() after one Cancel, on the server
        QStringList toldGivenUp; // its message's lines that name rows, on the server
        QString waited;          // written() after the other program committed during the wait
        QStringList toldWaited;
    } writers[] = {
        {"the mass pay mark", {}, [] { MassPayMark("S"); }, "corepaga = 'S'", u"1 (1000)"_s, u"98 (1000)"_s,
         {request1000, discounted1011, busy1005}, u"99 (1000,1005)"_s, {request1000, request1005, discounted1011}},
        {"the mass pay mark's removal", {u"UPDATE ZEP.CORE1 SET corepaga = 'S' WHERE provnum = %1"_s.arg(kSupplier)},
         [] { MassPayMark("Q"); }, "corepaga = 'S'", u"100 (1000,1005,1011)"_s, u"3 (1000,1005,1011)"_s,
         {request1000, discounted1011, busy1005}, u"3 (1000,1005,1011)"_s, {request1000, request1005, discounted1011}},
        {"the publication at Nacional Financiera",
         {u"UPDATE ZEP.CORE1 SET coreselec = 1, corepublicado = '0001-01-01 00:00:00', corefolio = 0 WHERE provnum = "
          "%1"_s.arg(kSupplier)},
         publish, "corefolio = 88", u"0 ()"_s, u"98 (1011)"_s, {request1000, busy1005}, u"98 (1011)"_s,
         {request1000, request1005}},
    };
    for (const Writer& w : writers) {
        // the other program a clerk's, then the database's upgrade, said as
        // what holds the rows (it holds the whole database and is no user)
        for (const int round : {0, 1, 2}) {
            const bool cancels = round != 1, upgrade = round == 2;
            SCOPED_TRACE(std::string(w.name) + (upgrade   ? ", behind the upgrade, the clerk cancels"
                                                : cancels ? ", the clerk cancels"
                                                          : ", the other program commits"));
            Exec(QStringList{u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier),
                             u"DELETE FROM ZEP.PROVTEM WHERE tprovnum = %1"_s.arg(kSupplier)}
                 + week + w.fixture);
            ASSERT_EQ(written(w.condition), w.before);
            auto holder = std::make_unique<zeptest::UpgradeHolds>(settings, upgrade ? nullptr : OtherProgram());
            ASSERT_TRUE(holder->Ready()) << holder->Error().toStdString();
            qv::data::DriverConnection* other = holder->operator->();
            // what the clerk is told of the rows behind the upgrade
            const QString heldBy = upgrade ? u"La base de datos la está poniendo al día "_s + qv::data::DatabaseHolder()
                                           : QString();
            ASSERT_TRUE(!upgrade || heldBy.contains(u"zepdb upgrade"_s)) << heldBy.toStdString();
            const auto held = [&](QStringList lines) {
                for (QString& l : lines) {
                    if (upgrade && l == busy1005)
                        l = heldBy + u"; no se aplicó al contra recibo 1005."_s;
                    if (upgrade && l == busyAll)
                        l = heldBy + u"; no se aplicó a ninguno de los contra recibos."_s;
                }
                return lines;
            };
            ASSERT_EQ(other->exec(writes1005), 0);
            messages.clear();
            {
                zeptest::WaitWindow window(cancels ? zeptest::WaitWindow::Clerk::Cancels
                                                   : zeptest::WaitWindow::Clerk::Waits,
                                           [&] {
                                               if (!cancels)
                                                   EXPECT_EQ(other->commit(), 0);
                                           });
                w.run();
                if (cancels)
                    ASSERT_TRUE(window.GaveUpAtOnce()) << "the writer met the row the other program holds";
                else
                    ASSERT_EQ(window.Shown(), 1) << "the writer met the row the other program holds once";
            }
            if (cancels)
                EXPECT_EQ(other->rollback(), 0);
            holder.reset();
            ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
            QStringList lines = messages.first().split(u'\n');
            const bool publication = QLatin1StringView(w.condition) == QLatin1StringView("corefolio = 88");
            if (cancels && !server) {
                EXPECT_EQ(written(w.condition), w.before) << "nothing is written on the embedded engine";
                EXPECT_EQ(lines, held({busyAll}));
                continue;
            }
            EXPECT_EQ(written(w.condition), cancels ? w.givenUp : w.waited);
            if (publication) {
                const int count = (cancels ? w.givenUp : w.waited).section(u' ', 0, 0).toInt();
                EXPECT_TRUE(lines.first().startsWith(published.arg(count))) << lines.first().toStdString();
                lines.removeFirst();
            }
            EXPECT_EQ(lines, held(cancels ? w.toldGivenUp : w.toldWaited));
        }
    }
}

// The publication at Nacional Financiera of a supplier's 520 open
// contra-recibos selected for it (1001 to 1520, 500.00 each; read locked in
// two statements, of 1001 to 1512 and of 1513 to 1520) while another program
// writes some or all of them and does not commit; the clerk presses
// "Cancelar" on the program's own "Registro ocupado" window. It ends at once
// and tells what it left and that another program holds it: with every row
// held, nothing is published and the busy sentence is the whole message
// (never the closing count of 0 contra-recibos); with some held, however the
// statements share them, the server publishes the free ones and names the
// held ones under the closing count; on the embedded engine, whose lock is
// the whole database's, nothing is published and the message is the busy
// sentence.
TEST_P(HeldForPayment, APublicationGivenUpSaysWhatItLeftAndWhy)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString busyAll = u"Otro usuario está modificando los contra recibos de la selección; no se aplicó a "
                            "ninguno."_s;
    const QString closing = u"Termino el proceso de selección y asignación de Folios a contra recibos para publicar "
                            "en NAFIN con un total de %1 contra recibos. y un importe de %2"_s;
    const auto busy = [](int from, int to) {
        QStringList numbers;
        for (int cr = from; cr <= to; ++cr)
            numbers << QString::number(cr);
        return u"Otro usuario está modificando los contra recibos %1; no se aplicó."_s.arg(numbers.join(u", "_s));
    };
    const struct {
        const char* name;
        const char* held;            // the rows the other program writes
        QString published;           // of 1001 to 1520, on the server: how many, the first and the last
        QStringList told;            // on the server
    } cases[] = {
        {"every row held", "corenume BETWEEN 1001 AND 1520", u"0"_s, {busyAll}},
        {"some rows held", "corenume IN (1002, 1003)", u"518 1001 1520"_s,
         {closing.arg(518).arg(u"    259000"_s), busy(1002, 1003)}},
        {"every row of the first statement held", "corenume BETWEEN 1001 AND 1512", u"8 1513 1520"_s,
         {closing.arg(8).arg(u"      4000"_s), busy(1001, 1512)}},
    };
    const auto published = [&] {
        return Peek(u"SELECT COUNT(*) || COALESCE(' ' || MIN(corenume) || ' ' || MAX(corenume), '') FROM ZEP.CORE1 "
                    "WHERE provnum = %1 AND corefolio = 88"_s.arg(kSupplier));
    };
    const QStringList rows{
        u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier), Insert({.number = 1001, .paga = " ", .request = 0}),
        u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreiden, "
        "coreflujo, corepaga, corepapel, coreselec, coresolicitud, corebanco, corerecurso, corevennafin, corefpago, "
        "corefpagobco, corenuche, coreimche, corenubco, corenucta, corectaque, coretipo, corecegap, corecegappaga, "
        "coreimtot, corefolio, corefrxs, corefeve, corepublicado, coredescontado, coreidnafin, coreprefcegap, "
        "coreajufolio, coreieps) WITH RECURSIVE n(i) AS (SELECT 1002 UNION ALL SELECT i + 1 FROM n WHERE i < 1520) "
        "SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, n.i, corestat, coreiden, coreflujo, corepaga, "
        "corepapel, coreselec, coresolicitud, corebanco, corerecurso, corevennafin, corefpago, corefpagobco, "
        "corenuche, coreimche, corenubco, corenucta, corectaque, coretipo, corecegap, corecegappaga, coreimtot, "
        "corefolio, corefrxs, corefeve, corepublicado, coredescontado, coreidnafin, coreprefcegap, coreajufolio, "
        "coreieps FROM ZEP.CORE1, n WHERE provnum = %1 AND corenume = 1001"_s.arg(kSupplier),
        u"UPDATE ZEP.CORE1 SET coreselec = 1, corepublicado = '0001-01-01 00:00:00', corefolio = 0 WHERE "
        "provnum = %1"_s.arg(kSupplier)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(rows);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(u"UPDATE ZEP.CORE1 SET coreimtot = coreimtot + 1 WHERE provnum = %1 AND %2"_s
                                  .arg(kSupplier)
                                  .arg(QLatin1StringView(c.held))),
                  0);
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            PCPEXPCRFACTORAJE_MOD::Execute(1, 88, qv::Date::fromYmd(2031, 6, 1), qv::Date::fromYmd(2031, 6, 30),
                                           qv::Date::fromYmd(2031, 3, 1), qv::Date::fromYmd(2031, 6, 30), 1, 0, 2,
                                           kSupplier);
            ASSERT_TRUE(window.GaveUpAtOnce()) << "the publication met the rows the other program holds";
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_EQ(messages.first().split(u'\n'), server ? c.told : QStringList{busyAll});
        EXPECT_EQ(published(), server ? c.published : u"0"_s);
    }
}

// The publication file of folio 123 of 14 February 2031 does not offer the
// bank 201, in request 45 whose cheque is out, nor 204, its supplier's
// voucher on it; 202, only marked to pay, and 203 go. Both left out are
// named under the closing message.
TEST_P(HeldForPayment, ThePublicationFileLeavesOutAContraReciboAnotherPathHolds)
{
    Exec({Insert({.number = 201}), Insert({.number = 202, .amount = "700.00", .request = 0}),
          Insert({.number = 203, .amount = "300.00", .paga = " ", .request = 0}),
          Insert({.number = 204, .amount = "400.00", .request = 0, .cegap = 900}), Request()});
    const QString path = dir.filePath(u"FB123.txt"_s);
    const payables::PCPEXPORTNAFIN_MOD::Result r =
        payables::PCPEXPORTNAFIN_MOD::Execute(path, 123, qv::Date::fromYmd(2031, 2, 14));
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.records, 2);
    EXPECT_EQ(r.total.toFixed(2), u"1000.00"_s);
    EXPECT_EQ(r.held, (QStringList{u"El contra recibo 201 de la sucursal 1, unidad 1 está en la solicitud de pago 45"_s,
                                   u"El contra recibo 204 de la sucursal 1, unidad 1 ya tiene registrado un pago al "
                                   "proveedor"_s}));
    EXPECT_TRUE(r.message.endsWith(u"\nNo se incluyeron:\nEl contra recibo 201 de la sucursal 1, unidad 1 está en la "
                                   "solicitud de pago 45;\nEl contra recibo 204 de la sucursal 1, unidad 1 ya tiene "
                                   "registrado un pago al proveedor."_s))
        << r.message.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString file = QString::fromLatin1(f.readAll());
    for (const char* number : {"01010123/202", "01010123/203"})
        EXPECT_TRUE(file.contains(QLatin1StringView(number))) << number << "\n" << file.toStdString();
    EXPECT_FALSE(file.contains(u"/201"_s) || file.contains(u"/204"_s)) << file.toStdString();
    EXPECT_EQ(file.count(u'\n'), 2) << file.toStdString();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, HeldForPayment, zeptest::BothEngines(), zeptest::EngineName);
