// The payment sending of the payables program on both engines: the payments
// sent to payment applied to a supplier's contra-recibos, their lines and the
// revenue invoices of their lines (general merchandise), and to the
// contra-recibos a financial institution took over (productive chains); the
// payment-request folios of a unit, also with another program taking them.
#include "tests/screens/GridDriver.h"
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/Refusal.h"
#include "tests/support/WaitWindow.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/sending/PCPASIGNAPAGO_MOD.h"
#include "payables/sending/PCPNUMSOLTEMP_MOD.h"
#include "payables/sending/WCPENVIOCHE.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSupplier = 9610;   // no demo row is his
constexpr int kBank = 96;         // the institution of the productive-chain cases

struct CrRow {
    int corenume = 501;
    int flujo = 1;
    QString stat = u"C"_s;
    QString paga = u"S"_s;
    QString iden = u"C"_s;
    int request = 45;
    int branch = 1;
    int banco = 0;
    int recurso = 0;
    QString vennafin = u"0001-01-01"_s;
};

struct LineRow {
    int corenume = 501;
    int notent = 1;
    int tiporne = 1;
    QString uuid;
    QString tipago = u"C"_s;
    int branch = 1;
};

class PaymentSending : public zeptest::ScreenTest {
protected:
    PaymentSending()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.PROVTEM"_s, u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.FACT"_s,
                                      u"ZEP.FOLIOS"_s}})
    {
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only this supplier's rows, the payments of unit 8 and the counters
        // of unit 9 are looked at.
        Exec({u"DELETE FROM ZEP.PROVTEM WHERE UopCve = 8 OR tprovnum IN (%1, %2)"_s.arg(kSupplier).arg(kBank),
              u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.CARGA1 WHERE provnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.FACT WHERE numser = 'ZSEND'"_s, u"DELETE FROM ZEP.FOLIOS WHERE UopCve = 9"_s});
    }

    static QString Payment(const QString& clave, const QString& iden, const QString& periodo, int provnum = kSupplier,
                           int branch = 1, const QString& ttipo = u"J"_s, int unit = 8)
    {
        return u"INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, tprovnom, "
               "tcoreiden, tperiodo, timporcr, tfechpag, tnumchek, timpocheq, tnumbco, tnumcta, tcuench, tprovbco, "
               "tprovcta, tnumcbe, tclave, tstatus, ttipo, trecibos, tprefolio, tprovayo, tfolcegap) VALUES "
               "(%1, %7, %1, 1, 1, %2, 'PROVEEDOR DE ENVIO', '%3', '%4', 1500.00, '2026-03-13 00:00:00', 778899, "
               "1500.00, 12, 'CTA-0001234567890123', 7, ' ', ' ', ' ', '%5', 0, '%6', ' ', 3456, 2026, 0)"_s
            .arg(branch)
            .arg(provnum)
            .arg(iden, periodo, clave, ttipo)
            .arg(unit);
    }
    static QString ContraRecibo(const CrRow& r)
    {
        return u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
               "coreiden, coreflujo, corepaga, corepapel, coreselec, coresolicitud, corebanco, corerecurso, "
               "corevennafin, corefpago, corefpagobco, corenuche, coreimche, corenubco, corenucta, corectaque, "
               "coretipo, corecegap, corecegappaga, coreimtot) VALUES (2026, %1, 1, 1, %2, 10, %3, '%4', '%5', %6, "
               "'%7', 'S', 0, %8, %9, %10, '%11 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00', 0, 0, 0, "
               "' ', 0, ' ', 0, 0, 750.00)"_s
            .arg(r.branch)
            .arg(kSupplier)
            .arg(r.corenume)
            .arg(r.stat, r.iden)
            .arg(r.flujo)
            .arg(r.paga)
            .arg(r.request)
            .arg(r.banco)
            .arg(r.recurso)
            .arg(r.vennafin);
    }
    static QString Line(const LineRow& l)
    {
        return u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, "
               "linea, status1, selecc, crecib, fechcr, factur, FacturUUID, tipago) VALUES (2026, %1, 1, 1, %2, "
               "'H01', %3, %4, 1, 'I', 'S', %5, '0001-01-01 00:00:00', 'F-1', '%6', '%7')"_s
            .arg(l.branch)
            .arg(kSupplier)
            .arg(l.tiporne)
            .arg(l.notent)
            .arg(l.corenume)
            .arg(l.uuid, l.tipago);
    }
    static QString Invoice(const QString& numfact, const QString& uuid)
    {
        return u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, FolioFiscal, DoctoB, "
               "FechaPagoB, PagadoEn) VALUES (1, 1, 0, 'ZSEND', '%1', 2, 1, '%2', 0, '0001-01-01 00:00:00', 9)"_s
            .arg(numfact, uuid);
    }

    // Status, pay mark, paper mark, payment date, cheque, cheque amount, bank,
    // account, cheque account, type and ZAVOD folio of a contra-recibo.
    QString Paid(int corenume)
    {
        const QString w = u" FROM ZEP.CORE1 WHERE provnum = %1 AND corenume = %2"_s.arg(kSupplier).arg(corenume);
        QStringList v;
        for (const char* c : {"corestat", "corepaga", "corepapel"})
            v << Peek(u"SELECT "_s + QLatin1String(c) + w).trimmed();
        v << Peek(u"SELECT corefpago"_s + w).left(10);
        v << Peek(u"SELECT corenuche"_s + w);
        // the amount as the engines differ in writing it
        v << QString::number(Peek(u"SELECT coreimche"_s + w).toDouble(), 'f', 2);
        for (const char* c : {"corenubco", "corenucta", "corectaque", "coretipo", "corecegap"})
            v << Peek(u"SELECT "_s + QLatin1String(c) + w).trimmed();
        return v.join(u' ');
    }
    QString LineState(int notent)
    {
        const QString w = u" FROM ZEP.CARGA1 WHERE provnum = %1 AND notent = %2"_s.arg(kSupplier).arg(notent);
        return Peek(u"SELECT status1"_s + w).trimmed() + Peek(u"SELECT selecc"_s + w).trimmed() + u' '
               + Peek(u"SELECT fechcr"_s + w).left(10);
    }
    QString InvoiceState(const QString& numfact)
    {
        const QString w = u" FROM ZEP.FACT WHERE numser = 'ZSEND' AND numfact = '%1'"_s.arg(numfact);
        return Peek(u"SELECT PagadoEn"_s + w) + u' ' + Peek(u"SELECT DoctoB"_s + w) + u' '
               + Peek(u"SELECT FechaPagoB"_s + w).left(10);
    }
    QString Rows(int provnum = kSupplier)
    {
        return Peek(u"SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = %1"_s.arg(provnum));
    }
};

QString Told(int count)
{
    return u"El sistema actualizó %1 registro(s)."_s.arg(count, 10);
}

// One payment of general merchandise for request 45 pays the supplier's two
// contra-recibos of that request with their four lines and the invoices their
// type-19 lines carry (paid locally: 2; a line that says neither: 0); the DAZ
// contra-recibo of the same request stays; the payment row goes. The count is
// told once it is committed, and a second run finds nothing left to pay.
TEST_P(PaymentSending, GeneralMerchandisePaysTheRequestOnceAndTellsTheCommittedCount)
{
    Exec({Payment(u"PM"_s, u"C"_s, u" 45 "_s), ContraRecibo({.corenume = 501}), ContraRecibo({.corenume = 502}),
          ContraRecibo({.corenume = 503, .flujo = 5}), Line({.corenume = 501, .notent = 1}),
          Line({.corenume = 501, .notent = 2, .tiporne = 19, .uuid = u"AAAA-1"_s, .tipago = u"L"_s}),
          Line({.corenume = 502, .notent = 3}),
          Line({.corenume = 502, .notent = 4, .tiporne = 19, .uuid = u"AAAA-2"_s, .tipago = u" "_s}),
          Line({.corenume = 503, .notent = 5}), Invoice(u"1"_s, u"AAAA-1"_s), Invoice(u"2"_s, u"AAAA-2"_s)});
    QStringList seenAtMessage;
    {
        qv::ScopedMessageHandler look([&](const qv::MessageRequest& m) {
            messages << m.text;
            // What another program reads while the message is on screen.
            seenAtMessage << Peek(u"SELECT corestat FROM ZEP.CORE1 WHERE provnum = %1 AND corenume = 502"_s.arg(kSupplier))
                              .trimmed()
                          << Rows();
            return qv::MsgAnswer::Ok;
        });
        EXPECT_EQ(PCPASIGNAPAGO_MOD::Execute(1, 8, 1, qv::Date()), 2);
    }
    EXPECT_EQ(messages, QStringList{u"El sistema actualizó          2 registro(s)."_s});
    EXPECT_EQ(seenAtMessage, (QStringList{u"P"_s, u"0"_s}));
    for (int cr : {501, 502})
        EXPECT_EQ(Paid(cr), u"P P P 2026-03-13 778899 1500.00 12 CTA-00012345678901 7 J 3456"_s) << cr;
    EXPECT_EQ(Paid(503).left(6), u"C S S "_s);
    for (int n : {1, 2, 3, 4})
        EXPECT_EQ(LineState(n), u"PP 2026-03-13"_s) << n;
    EXPECT_EQ(LineState(5), u"IS 0001-01-01"_s);
    EXPECT_EQ(InvoiceState(u"1"_s), u"2 1 2026-03-13"_s);
    EXPECT_EQ(InvoiceState(u"2"_s), u"0 1 2026-03-13"_s);
    EXPECT_EQ(Rows(), u"0"_s);

    // The same payment sent again finds every contra-recibo paid: nothing is
    // applied twice and the row waits for a request that still owes.
    messages.clear();
    Exec({Payment(u"PM"_s, u"C"_s, u"45"_s)});
    EXPECT_EQ(PCPASIGNAPAGO_MOD::Execute(1, 8, 1, qv::Date()), 0);
    EXPECT_EQ(messages, QStringList{Told(0)});
    EXPECT_EQ(Rows(), u"1"_s);
    EXPECT_EQ(Paid(503).left(6), u"C S S "_s);
}

// Payments that apply nothing stay in the table and count nothing: another
// request, a row of the other payment kind, a type not applied, a request
// number that is no number, productive chains (partial), a branch whose
// local contra-recibos the row does not name, a payment without its date
// (the contra-recibo would read as paid on no day).
TEST_P(PaymentSending, PaymentsThatMatchNothingStay)
{
    struct Case {
        const char* what;
        QString payment;
        short branch;
        short kind;
    };
    const Case cases[] = {
        {"another request", Payment(u"PM"_s, u"C"_s, u"46"_s), 1, 1},
        {"local row at head office", Payment(u"PM"_s, u"L"_s, u"45"_s), 1, 1},
        {"type not applied", Payment(u"PM"_s, u"C"_s, u"45"_s, kSupplier, 1, u"L"_s), 1, 1},
        {"no number", Payment(u"PM"_s, u"C"_s, u"SOL-45"_s), 1, 1},
        {"partial productive chains", Payment(u"FB"_s, u"C"_s, u"45"_s), 1, 3},
        {"central contra-recibo at a branch", Payment(u"PM"_s, u"L"_s, u"45"_s, kSupplier, 4), 4, 1},
        {"no payment date",
         Payment(u"PM"_s, u"C"_s, u"45"_s).replace(u"'2026-03-13 00:00:00'"_s, u"'0001-01-01 00:00:00'"_s), 1, 1},
    };
    Exec({ContraRecibo({.corenume = 501}), Line({.corenume = 501, .notent = 1})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        Exec({u"DELETE FROM ZEP.PROVTEM WHERE tprovnum = %1"_s.arg(kSupplier), c.payment});
        EXPECT_EQ(PCPASIGNAPAGO_MOD::Execute(c.branch, 8, c.kind, qv::Date()), 0);
        EXPECT_EQ(messages, QStringList{Told(0)});
        EXPECT_EQ(Rows(), u"1"_s);
        EXPECT_EQ(Paid(501).left(6), u"C S S "_s);
        EXPECT_EQ(LineState(1), u"IS 0001-01-01"_s);
    }
}

TEST(PaymentSendingRequest, TheRequestNumberIsTheLeadingNumberRounded)
{
    const std::pair<QString, int> cases[] = {
        {u"45"_s, 45}, {u"  45  "_s, 45}, {u"45.6"_s, 46}, {u"12 y 13"_s, 12}, {u"SOL-45"_s, 0}, {u""_s, 0},
        {u"-3"_s, -3}, {u"99999999999999"_s, 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(PCPASIGNAPAGO_MOD::RequestNumber(text), number) << text.toStdString();
}

// Productive chains: the institution's payment goes to the paid contra-recibos
// it took over that fall due at Nafin on the given date; the supplier's own
// payment data and their lines stay.
TEST_P(PaymentSending, ProductiveChainsPayTheInstitutionOfTheDueDate)
{
    Exec({Payment(u"FB"_s, u"C"_s, u"45"_s, kBank),
          ContraRecibo({.corenume = 601, .stat = u"P"_s, .paga = u"P"_s, .banco = kBank, .recurso = 1,
                        .vennafin = u"2026-05-29"_s}),
          ContraRecibo({.corenume = 602, .stat = u"P"_s, .paga = u"P"_s, .banco = kBank, .recurso = 1,
                        .vennafin = u"2026-06-05"_s}),
          Line({.corenume = 601, .notent = 1})});
    EXPECT_EQ(PCPASIGNAPAGO_MOD::Execute(1, 8, 2, qv::Date::fromYmd(2026, 5, 29)), 1);
    EXPECT_EQ(messages, QStringList{Told(1)});
    const QString w = u" FROM ZEP.CORE1 WHERE provnum = %1 AND corenume = "_s.arg(kSupplier);
    EXPECT_EQ(Peek(u"SELECT corefpagobco"_s + w + u"601"_s).left(10), u"2026-03-13"_s);
    EXPECT_EQ(Peek(u"SELECT corecegappaga"_s + w + u"601"_s), u"3456"_s);
    EXPECT_EQ(Peek(u"SELECT corenubco"_s + w + u"601"_s), u"12"_s);
    EXPECT_EQ(Peek(u"SELECT corefpago"_s + w + u"601"_s).left(10), u"0001-01-01"_s);
    EXPECT_EQ(Peek(u"SELECT corefpagobco"_s + w + u"602"_s).left(10), u"0001-01-01"_s);
    EXPECT_EQ(LineState(1), u"IS 0001-01-01"_s);
    EXPECT_EQ(Rows(kBank), u"0"_s);
}

// The institution's payment while another program writes one of the
// contra-recibos it pays and does not commit, the clerk pressing "Cancelar"
// on the program's own "Registro ocupado" window: nothing is applied, the
// payment row stays, and the clerk is told whose documents another user
// holds, never that 0 records were updated. On the embedded engine the other
// program holds the whole database: the payments' own read meets it.
TEST_P(PaymentSending, AnInstitutionsPaymentGivenUpOnAHeldContraReciboAppliesNothingAndSaysWhose)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    Exec({Payment(u"FB"_s, u"C"_s, u"45"_s, kBank),
          ContraRecibo({.corenume = 601, .stat = u"P"_s, .paga = u"P"_s, .banco = kBank, .recurso = 1,
                        .vennafin = u"2026-05-29"_s})});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CORE1 SET coreimtot = coreimtot WHERE provnum = %1 AND corenume = 601"_s.arg(
                  kSupplier)),
              0);
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        EXPECT_EQ(PCPASIGNAPAGO_MOD::Execute(1, 8, 2, qv::Date::fromYmd(2026, 5, 29)), -1);
        if (server)
            EXPECT_TRUE(window.GaveUpAtOnce());
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, QStringList{server ? u"Otro usuario está modificando los documentos de la solicitud de pago 45 "
                                             "del proveedor %1; no se aplicó ningún pago, intente más tarde."_s.arg(kBank)
                                           : u"Otro usuario está modificando los pagos por aplicar; no se aplicó ningún "
                                             "pago, intente más tarde."_s});
    const QString w = u" FROM ZEP.CORE1 WHERE provnum = %1 AND corenume = 601"_s.arg(kSupplier);
    EXPECT_EQ(Peek(u"SELECT corefpagobco"_s + w).left(10), u"0001-01-01"_s);
    EXPECT_EQ(Rows(kBank), u"1"_s);
}

// A write of the payment or its commit that the database refuses applies
// nothing and says why; the next run, the cause gone, applies it.
TEST_P(PaymentSending, AWriteOrCommitTheDatabaseRefusesAppliesNothingAndSaysWhy)
{
    const struct {
        const char* what;
        QString table, event, when;
        zeptest::Refusal::At at;
        QString told;
    } cases[] = {
        {"a contra-recibo's payment", u"ZEP.CORE1"_s, u"UPDATE"_s, u"NEW.corestat = 'P'"_s,
         zeptest::Refusal::At::Statement,
         u"No se pudieron aplicar los pagos: ya existe un registro con esa llave; no se actualizó ningún registro."_s},
        {"the commit", u"ZEP.PROVTEM"_s, u"DELETE"_s, QString(), zeptest::Refusal::At::Commit,
         u"No se pudieron aplicar los pagos: la base de datos no lo aceptó ("_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec({u"DELETE FROM ZEP.PROVTEM WHERE tprovnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.CARGA1 WHERE provnum = %1"_s.arg(kSupplier), Payment(u"PM"_s, u"C"_s, u"45"_s),
              ContraRecibo({.corenume = 501}), Line({.corenume = 501, .notent = 1})});
        messages.clear();
        {
            zeptest::Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, c.table, c.event,
                                     c.when, c.at);
            EXPECT_EQ(PCPASIGNAPAGO_MOD::Execute(1, 8, 1, qv::Date()), -1);
            ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
            EXPECT_TRUE(messages[0].startsWith(c.told)) << messages[0].toStdString();
            EXPECT_EQ(Paid(501).left(6), u"C S S "_s);
            EXPECT_EQ(LineState(1), u"IS 0001-01-01"_s);
            EXPECT_EQ(Rows(), u"1"_s);
        }
        messages.clear();
        EXPECT_EQ(PCPASIGNAPAGO_MOD::Execute(1, 8, 1, qv::Date()), 1);
        EXPECT_EQ(messages, QStringList{Told(1)});
        EXPECT_EQ(Rows(), u"0"_s);
    }
}

// The payment-request folios of a unit: a counter per series, created at 1
// with its description, then one more each time.
TEST_P(PaymentSending, RequestFoliosCountPerBranchUnitAndSeries)
{
    struct Case {
        short branch, series;
        std::int32_t folio;
        QString description;
    };
    const Case cases[] = {
        {3, 5, 1, u"MG - Folio Solicitud de Pago"_s}, {3, 5, 2, u"MG - Folio Solicitud de Pago"_s},
        {4, 5, 1, u"MG - Folio Solicitud de Pago"_s}, {3, 7, 1, u"VU - Folio Solicitud de Pago"_s},
        {3, 9, 1, u""_s},                             {3, 5, 3, u"MG - Folio Solicitud de Pago"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u"%1/%2"_s.arg(c.branch).arg(c.series).toStdString());
        std::int32_t folio = -1;
        EXPECT_EQ(PCPNUMSOLTEMP_MOD::Execute(c.branch, 9, c.series, folio), 0);
        EXPECT_EQ(folio, c.folio);
        const QString w = u" FROM ZEP.FOLIOS WHERE SucCve = %1 AND UopCve = 9 AND folio1 = %2 AND folio2 = %2"_s
                              .arg(c.branch)
                              .arg(c.series);
        EXPECT_EQ(Peek(u"SELECT CPfolio"_s + w), QString::number(c.folio));
        EXPECT_EQ(Peek(u"SELECT CPdesmod"_s + w).trimmed(), c.description);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// The sending panel of a branch and unit 9, as the clerk works it.
struct Panel {
    std::unique_ptr<payables::WCPENVIOCHE> p = std::make_unique<payables::WCPENVIOCHE>();
    QString state() const { return p->findChild<QLabel*>(u"Estado"_s)->text(); }
    QLineEdit* edit(const QString& w) const { return qobject_cast<QLineEdit*>(p->Field(w)); }
    void type(const QString& w, const QString& text)
    {
        QLineEdit* e = edit(w);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        gridtest::Pump();
    }
    void pick(const QString& w, int index)
    {
        zeptest::Choose(qobject_cast<QComboBox*>(p->Field(w)), index);
        gridtest::Pump();
    }
    void enter()
    {
        QTest::mouseClick(p->EnterButton(), Qt::LeftButton);
        gridtest::Pump();
    }
};

std::unique_ptr<Panel> OpenPanel(short branch)
{
    auto panel = std::make_unique<Panel>();
    panel->p->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel->p->QVObjDsp(branch, short(9));
    gridtest::Pump();
    return panel;
}

// The general-merchandise request counter of a branch and unit 9.
const QString kCounter = u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = %1 AND UopCve = 9 AND folio1 = 5"_s;

// The sending panel as the clerk works it: a branch other than head office
// sends general merchandise of its own resources only, applies its payments
// before it takes the folio, and is asked the payment date first; head
// office takes the folio alone; productive chains ask the due date instead.
TEST_P(PaymentSending, TheSendingPanelAsksTheDateAndAppliesBeforeTheFolioAwayFromHeadOffice)
{
    auto branch = OpenPanel(5);
    EXPECT_FALSE(branch->p->Field(u"cmbQVVEnviar"_s)->isEnabled());
    EXPECT_FALSE(branch->p->Field(u"cmbQVVRecursos"_s)->isEnabled());
    EXPECT_FALSE(branch->p->Field(u"cmbQVVSucursal"_s)->isEnabled());
    branch->enter();
    EXPECT_EQ(branch->state(), u"Digite una fecha para el envío (pago)..."_s);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Peek(kCounter.arg(5)), u""_s);
    branch->type(u"edtQVVFeccegap"_s, u"32/01/2026"_s);
    EXPECT_EQ(messages, QStringList{u"Fecha inválida"_s});
    EXPECT_EQ(branch->edit(u"edtQVVFeccegap"_s)->text(), u""_s);
    messages.clear();
    branch->type(u"edtQVVFeccegap"_s, u"18/12/2026"_s);
    branch->enter();
    EXPECT_EQ(messages, QStringList{Told(0)});
    EXPECT_EQ(branch->state(), u"FIN del proceso..."_s);
    EXPECT_EQ(Peek(kCounter.arg(5)), u"1"_s);
    branch->p->Unload();
    Pump();

    messages.clear();
    auto head = OpenPanel(1);
    EXPECT_TRUE(head->p->Field(u"cmbQVVEnviar"_s)->isEnabled());
    EXPECT_FALSE(head->edit(u"edtQVVFacbven"_s)->isVisible());
    head->pick(u"cmbQVVEnviar"_s, 1);   // "Cadenas productivas"
    EXPECT_TRUE(head->edit(u"edtQVVFacbven"_s)->isVisible());
    head->type(u"edtQVVFeccegap"_s, u"18/12/2026"_s);
    head->enter();
    EXPECT_EQ(head->state(), u"Digite una fecha para el envío (pago)..."_s);
    head->type(u"edtQVVFacbven"_s, u"31/12/2026"_s);
    head->enter();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(head->state(), u"FIN del proceso..."_s);
    EXPECT_EQ(Peek(kCounter.arg(1)), u"1"_s);
    head->pick(u"cmbQVVEnviar"_s, 0);
    EXPECT_FALSE(head->edit(u"edtQVVFacbven"_s)->isVisible());
    head->p->Unload();
    Pump();
}

// The sending panel stops at a step the database refuses, and never says it
// ended: a branch whose payments could not be applied takes no folio; a folio
// whose counter's commit is refused is told, and none is taken.
TEST_P(PaymentSending, TheSendingPanelTakesNoFolioPastARefusedStep)
{
    const auto exec = [this](const QStringList& sql) { Exec(sql); };
    Exec({Payment(u"PM"_s, u"L"_s, u"45"_s, kSupplier, 5, u"J"_s, 9),
          ContraRecibo({.corenume = 501, .iden = u"L"_s, .branch = 5}),
          Line({.corenume = 501, .notent = 1, .branch = 5})});
    {
        zeptest::Refusal refused(GetParam(), exec, u"ZEP.PROVTEM"_s, u"DELETE"_s, QString(),
                                 zeptest::Refusal::At::Commit);
        auto branch = OpenPanel(5);
        branch->type(u"edtQVVFeccegap"_s, u"18/12/2026"_s);
        branch->enter();
        ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages[0].startsWith(u"No se pudieron aplicar los pagos: la base de datos no lo aceptó ("_s))
            << messages[0].toStdString();
        EXPECT_EQ(branch->state(), QString());
        EXPECT_EQ(Peek(kCounter.arg(5)), QString());
        EXPECT_EQ(Rows(), u"1"_s);
        branch->p->Unload();
        Pump();
    }

    messages.clear();
    Exec({u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) "
          "VALUES (1, 9, 5, 5, 7, 'MG - Folio Solicitud de Pago')"_s});
    zeptest::Refusal refused(GetParam(), exec, u"ZEP.FOLIOS"_s, u"UPDATE"_s, QString(), zeptest::Refusal::At::Commit);
    auto head = OpenPanel(1);
    head->type(u"edtQVVFeccegap"_s, u"18/12/2026"_s);
    head->enter();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"No se asignó ningún número de la serie de folios \"MG - Folio Solicitud de "
                                       "Pago\": la base de datos no lo aceptó ("_s))
        << messages[0].toStdString();
    EXPECT_EQ(head->state(), QString());
    EXPECT_EQ(Peek(kCounter.arg(1)), u"7"_s);
    head->p->Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentSending, zeptest::BothEngines(), zeptest::EngineName);

// Another program taking the unit's next request folio at the same moment:
// the folio waits for the counter it holds and takes the one after.
class PaymentSendingTwoPrograms : public PaymentSending {};

TEST_P(PaymentSendingTwoPrograms, TwoProgramsTakingFoliosGetDistinctOnes)
{
    Exec({u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) "
          "VALUES (1, 9, 5, 5, 4, 'MG - Folio Solicitud de Pago')"_s});
    auto held = HoldSeries(u"ZEP.FOLIOS/1/9/5/5"_s);
    ASSERT_TRUE(held);
    ASSERT_EQ(held->exec(u"UPDATE ZEP.FOLIOS SET CPfolio = 5 WHERE SucCve = 1 AND UopCve = 9 AND folio1 = 5"_s), 0);
    std::int32_t folio = 0;
    const int waited =
        zeptest::WaitsWhileOtherCommits(held, [&] { EXPECT_EQ(PCPNUMSOLTEMP_MOD::Execute(1, 9, 5, folio), 0); });
    EXPECT_GE(waited, 1);
    EXPECT_EQ(folio, 6);
    EXPECT_EQ(Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 9 AND folio1 = 5"_s), u"6"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentSendingTwoPrograms, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
