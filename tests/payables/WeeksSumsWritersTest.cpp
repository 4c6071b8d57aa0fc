// The weeks' sums of the payment selection (ZEP.CORE1SUMA) after every writer
// of the contra-recibos, one after the other on the program's own connection,
// on both engines: the clerk's tick, paper mark and selection for publication,
// the publication at Nacional Financiera, the mass pay mark and its removal,
// the payment application, the bank's answers (discounted and not
// discounted), the elaboration's draft and its cancellation. On the server a function's plans
// are kept per connection, so every writer meets what the writers before it
// left planned. After each step every group of the sums holds what its
// contra-recibos add up to, no error was told and none ended the program.
//
// Head office, week 50 of 2026: the demo's contra-recibos of supplier 760
// and this file's supplier's, all of one group of the sums.

#include "tests/payables/WeeksSums.h"
#include "tests/support/ScreenTest.h"

#include "payables/contra_recibo_print/PRECIBO_MOD.h"
#include "payables/nafin/PCPDESCONTADOS_MOD.h"
#include "payables/nafin/PCPNODESCONTADOS_MOD.h"
#include "payables/selection/PCPEXPCRFACTORAJE_MOD.h"
#include "payables/selection/PCPSELECCION_MOD.h"
#include "payables/selection/PCPSELMAS_MOD.h"
#include "payables/sending/PCPASIGNAPAGO_MOD.h"
#include "payables/statements/PCPCANCELACION_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/report/ReportViewer.h"

#include <QFile>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSupplier = 9661;   // no demo row is his
constexpr int kDemoSupplier = 760;
constexpr short kYear = 2026, kWeek = 50;

// A contra-recibo of the supplier at head office, week 50 of 2026: open,
// central, flow 1, factored and published (folio 123, due at the platform
// on 30 December) unless told otherwise.
struct Cr {
    int number = 0;
    const char* amount = "500.00";
    const char* vat = "0";
    const char* paga = " ";
    int request = 0;
    const char* factored = "S";
    short selected = 0;
    const char* published = "2026-12-04";
};

QString Insert(const Cr& c)
{
    return u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreiden, "
           "coreflujo, corepaga, corepapel, coreselec, coresolicitud, corebanco, corerecurso, corevennafin, corefpago, "
           "corefpagobco, corenuche, coreimche, corenubco, corenucta, corectaque, coretipo, corecegap, corecegappaga, "
           "coreimtot, coreiva, corefolio, corefrxs, corefeve, corepublicado, coredescontado, coreidnafin, "
           "coreprefcegap, coreajufolio, coreieps, corefacto) VALUES (%1, 1, 1, 1, %2, %3, %4, 'C', 'C', 1, '%5', ' ', "
           "%6, %7, 0, 0, '2026-12-30 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00', 0, 0, 0, ' ', 0, ' ', "
           "0, 0, %8, %9, 123, '2026-12-01 00:00:00', '2026-12-28 00:00:00', '%10 00:00:00', '0001-01-01 00:00:00', 0, "
           "0, 0, 0, '%11')"_s.arg(kYear)
        .arg(kSupplier)
        .arg(kWeek)
        .arg(c.number)
        .arg(QLatin1StringView(c.paga))
        .arg(c.selected)
        .arg(c.request)
        .arg(QLatin1StringView(c.amount), QLatin1StringView(c.vat), QLatin1StringView(c.published),
             QLatin1StringView(c.factored));
}

// Payment request `request` of the supplier sent to payment at head office,
// unit `unit`: cheque `cheque` for 1,200.00 paid on 20 December.
QString Request(int unit, int request, long long cheque)
{
    return u"INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, tprovnom, "
           "tcoreiden, tperiodo, timporcr, tfechpag, tnumchek, timpocheq, tnumbco, tnumcta, tcuench, tprovbco, "
           "tprovcta, tnumcbe, tclave, tstatus, ttipo, trecibos, tprefolio, tprovayo, tfolcegap) VALUES (1, %1, 1, 1, "
           "1, %2, 'PROVEEDOR EN PAGO', 'C', '%3', 1200.00, '2026-12-20 00:00:00', %4, 1200.00, 12, "
           "'CTA-0001234567890123', 7, ' ', ' ', ' ', 'PM', 0, 'J', ' ', 3456, 2026, 0)"_s.arg(unit)
        .arg(kSupplier)
        .arg(request)
        .arg(cheque);
}

// The one delivery-note line of contra-recibo `number`, still to be drafted:
// 1,000.00 and its VAT, a 2 % bonus, due on Friday 18 December (week 50),
// of the rural supply programme (flow 1).
QString DraftLine(int number)
{
    return u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, "
           "rubro, fchrne, imprne, ivarne, factur, impfac, ivafac, impcen, fchint, crecib, fechcr, pedido, "
           "FechaPedido, dplazo, selecc, status1, conpag, presef, tipago, observ, facturnum, cpimprneorig, "
           "cpordensuministro, "
           "facfec, facven, parpre, RneTasa, impieps, Tasaieps, Tasaisr, impisr, FacturUUID, FacturUUID2, FacturUUID3) "
           "VALUES (2026, 1, 1, 1, %1, 'A01', 1, %2, 1, 100, '2026-11-30 00:00:00', 1000.00, 160.00, 'F-%2', 1000.00, "
           "160.00, 0, '2026-12-18 00:00:00', %2, '0001-01-01 00:00:00', 'P-%2', '2009-01-05 00:00:00', 21, ' ', 'C', "
           "'RM', '2026-11-30 00:00:00', 'C', 'LINEA %2', 0, 1000.00, 0, '2026-11-30 00:00:00', "
           "'2026-12-18 00:00:00', 21101, 2, 0, 0, 0, 0, ' ', ' ', ' ')"_s.arg(kSupplier)
        .arg(number);
}

// Each writer leaves this on the contra-recibo it wrote: what shows that it
// wrote at all.
struct Effect {
    int supplier;
    int number;
    const char* column;
    const char* value;
};

struct Step {
    QString what;
    std::function<void()> run;
    Effect effect;
};

void CloseViewers()
{
    for (auto* v : qv::report::ReportViewer::OpenViewers())
        delete v;
}

class WeeksSumsWriters : public zeptest::ScreenTest {
protected:
    WeeksSumsWriters()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.SUCESOSCRS"_s, u"ZEP.PROVTEM"_s, u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s,
                                      u"ZEP.CORE"_s, u"ZEP.PROV"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Of each round of writers: two contra-recibos in a request whose
        // cheque is out, one the bank discounts, one it answers as not
        // discounted (not factored before), one drafted from its line; one
        // to select and publish; one only the mass mark writes.
        Exec({u"DELETE FROM ZEP.CORE1 WHERE provnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.CORE WHERE provnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.CARGA1 WHERE provnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.PROVTEM WHERE UopCve IN (8, 9) OR tprovnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.PROV WHERE provcls = 1 AND provnum = %1"_s.arg(kSupplier),
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, %1, 'PROVEEDOR DE LA SEMANA', "
              "0)"_s.arg(kSupplier),
              Insert({.number = 9001, .paga = "S", .request = 45}),
              Insert({.number = 9002, .amount = "700.00", .vat = "16", .paga = "S", .request = 45}),
              Insert({.number = 9003, .amount = "300.00"}),
              Insert({.number = 9004, .amount = "400.00", .factored = " "}),
              DraftLine(9005), Request(8, 45, 778899),
              Insert({.number = 9006, .amount = "600.00", .paga = "S", .request = 46}),
              Insert({.number = 9007, .amount = "600.00", .vat = "16", .paga = "S", .request = 46}),
              Insert({.number = 9008, .amount = "800.00", .vat = "16"}),
              Insert({.number = 9009, .amount = "900.00", .factored = " "}), DraftLine(9010), Request(9, 46, 778900),
              Insert({.number = 9012, .amount = "120.00", .published = "0001-01-01"}),
              Insert({.number = 9013, .amount = "130.00", .vat = "16"})});
    }
    void TearDown() override
    {
        CloseViewers();
        ScreenTest::TearDown();
    }

    // The answer files of the factoring platform, one contra-recibo each.
    QString File(const QString& name, const QString& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
        return path;
    }

    // The writers, as the screens call them.
    static Step Tick(int supplier, int number, const char* paga)
    {
        const bool ticked = QLatin1StringView(paga) == "S"_L1;
        return {u"the pay box of %1 %2"_s.arg(number).arg(ticked ? u"ticked"_s : u"unticked"_s),
                [=] {
                    PCPSELECCION_MOD::Execute(1, kYear, 1, 1, 1, supplier, kWeek, number, QLatin1StringView(paga),
                                              u" "_s, 0);
                },
                {supplier, number, "corepaga", paga}};
    }
    static Step Paper(int supplier, int number, const char* papel)
    {
        const bool ticked = QLatin1StringView(papel) == "S"_L1;
        return {u"the paper box of %1 %2"_s.arg(number).arg(ticked ? u"ticked"_s : u"unticked"_s),
                [=] {
                    PCPSELECCION_MOD::Execute(2, kYear, 1, 1, 1, supplier, kWeek, number, u" "_s,
                                              QLatin1StringView(papel), 0);
                },
                {supplier, number, "corepapel", papel}};
    }
    static Step SelectForPublication(int supplier, int number)
    {
        return {u"the selection of %1 for publication"_s.arg(number),
                [=] { PCPSELECCION_MOD::Execute(3, kYear, 1, 1, 1, supplier, kWeek, number, u" "_s, u" "_s, 1); },
                {supplier, number, "coreselec", "1"}};
    }
    // The selected contra-recibos of the supplier published with folio 77.
    static Step Publication(int supplier, int number)
    {
        return {u"the publication of supplier %1's selected contra-recibos"_s.arg(supplier),
                [=] {
                    PCPEXPCRFACTORAJE_MOD::Execute(1, 77, qv::Date::fromYmd(2026, 12, 1),
                                                   qv::Date::fromYmd(2026, 12, 31), qv::Date::fromYmd(2026, 12, 5),
                                                   qv::Date::fromYmd(2027, 1, 20), 1, 0, 2, supplier);
                },
                {supplier, number, "corefolio", "77"}};
    }
    // "Selección masiva" / "Quitar selección masiva" over head office's week
    // 50, every supplier.
    static Step Mass(const char* action)
    {
        const bool mark = QLatin1StringView(action) == "S"_L1;
        return {mark ? u"the mass pay mark"_s : u"the mass pay mark's removal"_s,
                [=] {
                    PCPSELMAS_MOD::Execute(QLatin1StringView(action), kYear, 1, 1, kWeek, kWeek, 0, 0, u"C"_s, u"C"_s,
                                           1);
                },
                {kSupplier, 9013, "corepaga", mark ? "S" : ""}};
    }
    // The payments sent to payment at head office's unit `unit`: its
    // request's two contra-recibos paid by the cheque.
    static Step Payment(int unit, int number)
    {
        return {u"the payment application of unit %1"_s.arg(unit),
                [=] { EXPECT_EQ(PCPASIGNAPAGO_MOD::Execute(1, short(unit), 1, qv::Date()), 2); },
                {kSupplier, number, "corestat", "P"}};
    }
    Step Discounted(int number, const char* amount)
    {
        const QString file = File(u"discounted-%1.txt"_s.arg(number),
                                  u"BANCO DEMO DESCUENTO|15/12/2026|x|%1|x|01010123/%2|x|30/12/2026|x|%3|1|x|2|987|"
                                  "15/12/2026|\r\n"_s.arg(kSupplier)
                                      .arg(number)
                                      .arg(QLatin1StringView(amount)));
        return {u"the bank's discounted answer of %1"_s.arg(number),
                [=] { EXPECT_EQ(payables::PCPDESCONTADOS_MOD::Execute(file, QString()).updated, 1); },
                {kSupplier, number, "corebanco", "74"}};
    }
    Step NotDiscounted(int number, const char* amount)
    {
        const QString file = File(u"not-discounted-%1.txt"_s.arg(number),
                                  u"x|01010123/%1|x|01/12/2026|30/12/2026|x|%2|x|x|x|x|x|x|x|x|%3|x|x|x|x|"
                                  "555000000001234|\r\n"_s.arg(number)
                                      .arg(QLatin1StringView(amount))
                                      .arg(kSupplier));
        return {u"the bank's not-discounted answer of %1"_s.arg(number),
                [=] { EXPECT_EQ(payables::PCPNODESCONTADOS_MOD::Execute(file, QString()).updated, 1); },
                {kSupplier, number, "corefacto", "S"}};
    }
    // "CR   Previo" of the contra-recibo: its record made from its line.
    static Step Elaboration(int number)
    {
        return {u"the elaboration's draft of %1"_s.arg(number),
                [=] {
                    short branch = 1, unit = 1, cls = 1, ob = 0, fee = 0;
                    std::int32_t recibo = number, supplier = kSupplier;
                    QString name, iden = u"C"_s, observ, status = u"C"_s, an = u"MARIA ELENA ROJAS PEREZ"_s,
                                  ap = u"JEFA"_s, en = u"JORGE LUIS MENDEZ SOTO"_s, ep = u"GERENTE"_s;
                    PRECIBO_MOD::Execute(branch, unit, recibo, cls, supplier, name, iden, observ, ob, an, ap, en, ep,
                                         status, fee);
                },
                {kSupplier, number, "coreflujo", "1"}};
    }
    // The cancellation of the draft: its lines pending again, its row gone.
    static Step Cancellation(int number)
    {
        return {u"the cancellation of %1"_s.arg(number),
                [=] {
                    EXPECT_EQ(PCPCANCELACION_MOD::Execute(1, 1, kSupplier, number, qv::Date::fromYmd(2026, 12, 18),
                                                          u"CAPTURA"_s, 1),
                              PCPCANCELACION_MOD::Outcome::Cancelled);
                },
                {kSupplier, number, "COUNT(*)", "0"}};
    }

    // Each writers' round: the clerk's marks of the demo's contra-recibos and
    // this file's, the publication, the payment, the bank's answers, a draft
    // and its cancellation, each on contra-recibos of its own round. After
    // the mass mark the clerk unticks 7601, which the mark ticked: a tick
    // that writes what is there already changes no sum.
    std::vector<Step> FirstRound(bool afterTheMassMark)
    {
        return {Tick(kDemoSupplier, 7601, afterTheMassMark ? " " : "S"),
                Paper(kDemoSupplier, 7604, " "),
                SelectForPublication(kDemoSupplier, 7601),
                Publication(kDemoSupplier, 7602),
                Payment(8, 9001),
                Discounted(9003, "300.00"),
                NotDiscounted(9004, "400.00"),
                Elaboration(9005),
                Cancellation(9005)};
    }
    std::vector<Step> SecondRound()
    {
        return {Tick(kDemoSupplier, 7603, "S"),
                Paper(kDemoSupplier, 7604, "S"),
                SelectForPublication(kSupplier, 9012),
                Publication(kSupplier, 9012),
                Payment(9, 9006),
                Discounted(9008, "800.00"),
                NotDiscounted(9009, "900.00"),
                Elaboration(9010),
                Cancellation(9010)};
    }

    // The steps one after the other on the data layer's one session; after
    // each, its effect, no error told, and the sums as the rows add up.
    void Run(const std::vector<Step>& steps)
    {
        ASSERT_EQ(zeptest::WeeksSumsDiffering([&](const QString& sql) { return Peek(sql); }), u"0"_s)
            << "the contra-recibos as written";
        for (const Step& step : steps) {
            const std::string what = step.what.toStdString();
            SCOPED_TRACE(what);
            messages.clear();
            requests.clear();
            try {
                step.run();
            } catch (const qv::QvError& e) {
                FAIL() << what << " ended the program: " << e.text().toStdString();
            } catch (const std::exception& e) {
                FAIL() << what << " raised: " << e.what();
            }
            CloseViewers();
            const Effect& e = step.effect;
            EXPECT_EQ(Peek(u"SELECT %1 FROM ZEP.CORE1 WHERE anio = %2 AND provnum = %3 AND corenume = %4"_s
                               .arg(QLatin1StringView(e.column))
                               .arg(kYear)
                               .arg(e.supplier)
                               .arg(e.number))
                          .trimmed(),
                      QString::fromLatin1(e.value).trimmed())
                << what << " wrote " << e.number << "'s " << e.column;
            QStringList errors;
            for (const qv::MessageRequest& r : requests)
                if (r.icon == qv::MsgIcon::Critical || r.icon == qv::MsgIcon::Warning)
                    errors << r.text;
            EXPECT_TRUE(errors.isEmpty()) << what << " told: " << errors.join(u'\n').toStdString();
            // the steps after the first that left them wrong would only repeat it
            ASSERT_EQ(zeptest::WeeksSumsDiffering([&](const QString& sql) { return Peek(sql); }), u"0"_s)
                << "the weeks' sums after " << what;
        }
    }

    QTemporaryDir dir;
};

// The writers, the mass mark and its removal, the writers again.
TEST_P(WeeksSumsWriters, TheWritersThenTheMassMarkThenTheWritersAgain)
{
    std::vector<Step> steps = FirstRound(false);
    steps.push_back(Mass("S"));
    steps.push_back(Mass("Q"));
    for (Step& s : SecondRound())
        steps.push_back(std::move(s));
    Run(steps);
}

// The mass mark first, then the writers, then its removal.
TEST_P(WeeksSumsWriters, TheMassMarkThenTheWritersThenItsRemoval)
{
    std::vector<Step> steps{Mass("S")};
    for (Step& s : FirstRound(true))
        steps.push_back(std::move(s));
    steps.push_back(Mass("Q"));
    Run(steps);
}

INSTANTIATE_TEST_SUITE_P(Engines, WeeksSumsWriters, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
