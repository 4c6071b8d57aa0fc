// The movement-151 invoicing run and its builders on both engines: one draft
// per run written as one unit of work, the merged lines, the distribution and
// its tax rows, the refusals, and the tax check's amounts.
#include "Mov151Db.h"

#include "revenue/mov151/Mov151Run.h"
#include "revenue/mov151/PBUSCASERIE_MOD.h"
#include "revenue/mov151/PVERIFICAIMPUESTO151_MOD.h"
#include "runtime/core/Error.h"
#include "tests/support/Programs.h"
#include "tests/support/SiteIsolation.h"
#include "runtime/data/IgnoreStatus.h"

#include <QDateTime>
#include <QSet>

using namespace mov151test;
using qv::Currency;
using revenue::mov151::Remission;
using revenue::mov151::RunInput;
using revenue::mov151::RunStatus;

namespace {

Currency C(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

class Mov151Run : public Mov151DbTest {
protected:
    void TearDown() override
    {
        revenue::mov151::InjectRunStepFaultForTests({});
        Mov151DbTest::TearDown();
    }
    // Three remissions of branch 1, unit 1: milk in two of them at one price,
    // biscuits at IEPS 3.5 %, water without VAT and a line without pieces.
    void ThreeRemissions()
    {
        AddRemission({.order = 9001,
                      .lines = {{.article = 1001, .description = "LECHE", .pieces = 10, .price = "12.50",
                                 .iepsPercent = "8", .vatAmount = "20.00", .item = 41010001},
                                {.article = 1002, .description = "GALLETA", .pieces = 4, .price = "20.00",
                                 .iepsPercent = "3.5", .vatAmount = "12.80", .item = 41010002}}});
        AddRemission({.order = 9002,
                      .lines = {{.article = 1001, .description = "LECHE", .pieces = 6, .price = "12.50",
                                 .iepsPercent = "8", .vatAmount = "12.00", .item = 41010001}}});
        AddRemission({.order = 9003,
                      .channel = 20,
                      .lines = {{.article = 1003, .description = "AGUA", .pieces = 3, .price = "10.00",
                                 .vatAmount = "0", .item = 41010003},
                                {.article = 1004, .description = "SIN PIEZAS", .pieces = 0, .price = "5.00",
                                 .vatAmount = "0.80", .item = 41010004}}});
    }
    RunInput Input(QList<int> orders)
    {
        RunInput in;
        in.draft.branch = 1;
        in.draft.unit = 1;
        in.draft.series = QStringLiteral("FC");
        in.draft.client = 20;
        in.draft.rfc = QStringLiteral("CCE010101AB1");
        in.draft.discount = C("10");
        for (int o : orders)
            in.remissions << Remission{1, 1, 300, o, short(o == 9003 ? 20 : 10)};
        return in;
    }
    Currency Row(const QString& number, int item)
    {
        return Money(QStringLiteral("SELECT CgImporteF FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1' AND CgPartidaF = %2")
                         .arg(number)
                         .arg(item));
    }
    int Drafts() { return Count("SELECT COUNT(*) FROM ZEP.FACTTMP"); }
};

TEST_P(Mov151Run, ThreeRemissionsBecomeOneDraftWithItsDistributionAndTaxes)
{
    ThreeRemissions();
    const int before = Drafts();
    RunInput in = Input({9001, 9002, 9003});
    in.cost = C("500");
    in.costVat = C("0.16");
    const auto r = revenue::mov151::Invoice(in);
    ASSERT_EQ(int(r.status), int(RunStatus::Done)) << qPrintable(revenue::mov151::RunMessage(r));
    EXPECT_EQ(revenue::mov151::RunMessage(r), QStringLiteral("Movimiento Agregado Para Su Facturación"));
    EXPECT_EQ(Drafts(), before + 1);
    const QString n = r.number;
    // The header: the first remission's keys, the client of the unit, the options.
    const QString head = QStringLiteral("FROM ZEP.FACTTMP WHERE numsertmp = 'FC' AND numfacttmp = '%1'").arg(n);
    EXPECT_EQ(Peek("SELECT OrdenDoctoFactTmp " + head), "9001");
    EXPECT_EQ(Peek("SELECT nclientetmp " + head), "20");
    EXPECT_EQ(Peek("SELECT rfcfacttmp " + head), "CCE010101AB1");
    EXPECT_EQ(Peek("SELECT ConsecutivoFactTmp " + head), r.distribution);
    EXPECT_EQ(Money("SELECT DesctoTmp " + head), C("10"));

    // The lines: the charge first, the milk of two remissions merged, the line without pieces left out.
    const QString lines = QStringLiteral("FROM ZEP.FACTTMP1 WHERE numfacttmp = '%1' AND numsertmp = 'FC'").arg(n);
    EXPECT_EQ(Count("SELECT COUNT(*) " + lines), 4);
    struct Expected {
        int line;
        const char* description;
        const char* quantity;
        const char* price;
        const char* vat;
        const char* ieps;
    };
    for (const Expected& e : {Expected{1, "COSTO DE DISTRIBUCION Y TRANSMISION", "1", "500", "0.16", "0"},
                              Expected{2, "LECHE", "16", "12.50", "0.16", "0.08"},
                              Expected{3, "GALLETA", "4", "20", "0.16", "0.035"},
                              Expected{4, "AGUA", "3", "10", "0", "0"}}) {
        SCOPED_TRACE(e.description);
        const QString where = lines + QStringLiteral(" AND consfactmp = %1").arg(e.line);
        EXPECT_EQ(Peek("SELECT descriptmp " + where), QString::fromLatin1(e.description));
        EXPECT_EQ(Money("SELECT cantidadtmp " + where), C(e.quantity));
        EXPECT_EQ(Money("SELECT punitmp " + where), C(e.price));
        EXPECT_EQ(Money("SELECT ivalintmp " + where), C(e.vat));
        EXPECT_EQ(Money("SELECT TasaIepsTmp " + where), C(e.ieps));
    }
    EXPECT_EQ(Peek("SELECT UnidadMedTmp " + lines + " AND consfactmp = 2"), "500 GR");

    // The distribution: items at their amounts; the taxes as the tax check
    // recomputes them with the 10 % discount (charge 450, milk 180, biscuits 72).
    EXPECT_EQ(Row(n, 7222001), C("500"));
    EXPECT_EQ(Row(n, 41010001), C("200"));
    EXPECT_EQ(Row(n, 41010002), C("80"));
    EXPECT_EQ(Row(n, 41010003), C("30"));
    EXPECT_EQ(Row(n, 7211064), C("112.32"));   // 72.00 + 28.80 + 11.52
    EXPECT_EQ(Row(n, 7211082), C("14.40"));    // 180 x 0.08
    EXPECT_EQ(Row(n, 7211076), C("2.52"));     // 72 x 0.035
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1'").arg(n)), 7);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1' AND "
                                   "(CgSucOriF <> 1 OR CgUniOriF <> 1 OR CgTpoDocF <> 12 OR CgTpoIvaF <> 0)")
                      .arg(n)),
              0);

    // A record per remission, with its channel.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA WHERE RFFolioFactTmp = '%1'").arg(n)), "3");
    EXPECT_EQ(Peek("SELECT RFCanal FROM ZEP.REMISIONFACTURADA WHERE RFOrdenDocto = 9003"), "20");

    // The remissions are in a draft now: a second run refuses them and writes nothing.
    const auto again = revenue::mov151::Invoice(Input({9001, 9002}));
    EXPECT_EQ(int(again.status), int(RunStatus::AllRefused));
    EXPECT_EQ(again.refused.size(), 2);
    EXPECT_EQ(Drafts(), before + 1);
}

TEST_P(Mov151Run, AFailureBeforeTheCommitLeavesNothing)
{
    ThreeRemissions();
    const int before = Drafts();
    const int rows = Count("SELECT COUNT(*) FROM ZEP.FACT2");
    const int records = Count("SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA");
    for (const char* failing : {"header", "cost", "remission", "tax"}) {
        SCOPED_TRACE(failing);
        revenue::mov151::InjectRunStepFaultForTests([failing](const QString& step) {
            if (step == QLatin1String(failing))
                throw qv::QvError(1060, QStringLiteral("falla de prueba"));
        });
        RunInput in = Input({9001, 9002});
        in.cost = C("100");
        EXPECT_THROW(qv::data::IgnoreStatus(revenue::mov151::Invoice(in), "raises: no status comes back"), qv::QvError);
        EXPECT_EQ(Drafts(), before);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE descriptmp = 'LECHE' OR ppartida = 7222001"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT2"), rows);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA"), records);
    }
    // Afterwards the same remissions go into one draft.
    revenue::mov151::InjectRunStepFaultForTests({});
    EXPECT_EQ(int(revenue::mov151::Invoice(Input({9001, 9002})).status), int(RunStatus::Done));
    EXPECT_EQ(Drafts(), before + 1);
}

TEST_P(Mov151Run, RefusedRunsWriteNothing)
{
    ThreeRemissions();
    const int before = Drafts();
    // Nothing marked: no draft, and no tax check of an earlier draft.
    const auto first = revenue::mov151::Invoice(Input({9001}));
    ASSERT_EQ(int(first.status), int(RunStatus::Done));
    Exec({QStringLiteral("UPDATE ZEP.FACT2 SET CgImporteF = 999 WHERE CgPartidaF = 7211064")});
    const auto none = revenue::mov151::Invoice(Input({}));
    EXPECT_EQ(int(none.status), int(RunStatus::NothingMarked));
    EXPECT_EQ(Row(first.number, 7211064), C("999"));
    EXPECT_EQ(Drafts(), before + 1);

    // A remission already in a draft is left out; the others go on.
    const auto mixed = revenue::mov151::Invoice(Input({9001, 9002}));
    ASSERT_EQ(int(mixed.status), int(RunStatus::Done));
    ASSERT_EQ(mixed.refused.size(), 1);
    EXPECT_EQ(mixed.refused.first().order, 9001);
    EXPECT_EQ(Peek(QStringLiteral("SELECT OrdenDoctoFactTmp FROM ZEP.FACTTMP WHERE numfacttmp = '%1'").arg(mixed.number)),
              "9002");
    EXPECT_TRUE(revenue::mov151::RunMessage(mixed).contains(QStringLiteral("1-1-300-9001")));

    // Once its draft is gone (deleted in the fiscal-documents panel) the remission can be invoiced again.
    Exec({QStringLiteral("DELETE FROM ZEP.FACTTMP1 WHERE numfacttmp = '%1'").arg(first.number),
          QStringLiteral("DELETE FROM ZEP.FACTTMP WHERE numfacttmp = '%1'").arg(first.number)});
    EXPECT_EQ(int(revenue::mov151::Invoice(Input({9001})).status), int(RunStatus::Done));

    // A header that meets an existing draft stops the run: the draft number is taken.
    const QString next = QStringLiteral("%1").arg(mixed.number.toInt() + 2, 8, 10, QLatin1Char('0'));
    Exec({QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                         "tipdoctmp, consecfactmp) VALUES (1, 1, 0, 'FC', '%1', 2, 1, 0)")
              .arg(next)});
    const int drafts = Drafts();
    const auto dup = revenue::mov151::Invoice(Input({9003}));
    EXPECT_EQ(int(dup.status), int(RunStatus::Duplicate)) << qPrintable(dup.number);
    EXPECT_EQ(Drafts(), drafts);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA WHERE RFOrdenDocto = 9003"), 0);
}

// An article whose rate the CFDI does not charge would leave its tax out of
// the invoice while the reports charge it: the run refuses the remission,
// names the rate and writes nothing.
TEST_P(Mov151Run, AnArticleWithARateTheCfdiDoesNotChargeStopsTheRun)
{
    const struct {
        const char *ieps, *vat, *vatAmount, *named;
    } cases[] = {
        {"26.5", "16", "16.00", "La tasa de IEPS 0.265"},
        {"160", "16", "16.00", "La tasa de IEPS 1.6"},
        {"0", "11", "11.00", "La tasa de IVA 0.11"},
    };
    int order = 9100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        ++order;
        AddRemission({.order = order,
                      .lines = {{.article = 1001, .description = "LECHE", .pieces = 10, .price = "12.50",
                                 .iepsPercent = "8", .vatAmount = "20.00", .item = 41010001},
                                {.article = 1005, .description = "LICOR", .pieces = 1, .price = "100.00",
                                 .iepsPercent = QString::fromLatin1(c.ieps), .vatPercent = QString::fromLatin1(c.vat),
                                 .vatAmount = QString::fromLatin1(c.vatAmount), .item = 41010002}}});
        const int drafts = Drafts(), lines = Count("SELECT COUNT(*) FROM ZEP.FACTTMP1");
        RunInput in = Input({});
        in.remissions << Remission{1, 1, 300, order, 10};
        const auto run = revenue::mov151::Invoice(in);
        EXPECT_EQ(int(run.status), int(RunStatus::RateRefused));
        const QString message = revenue::mov151::RunMessage(run);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.named))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("1005"))) << message.toStdString();
        EXPECT_EQ(Drafts(), drafts);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1"), lines);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA WHERE RFOrdenDocto = %1").arg(order)), 0);
    }
}

TEST_P(Mov151Run, AnotherBranchsRemissionCarriesItsTaxesInTheItemRow)
{
    // Invoiced by branch 1 for a remission of branch 5: no tax rows, the item row carries VAT type 4.
    AddRemission({.branch = 5, .unit = 1, .order = 9101,
                  .lines = {{.article = 1001, .description = "LECHE", .pieces = 10, .price = "12.50",
                             .iepsPercent = "8", .vatAmount = "20.00", .item = 41010001}}});
    RunInput in = Input({});
    in.draft.discount = Currency();
    in.remissions << Remission{5, 1, 300, 9101, 10};
    in.cost = C("100.04");
    in.costVat = C("0.16");
    const auto r = revenue::mov151::Invoice(in);
    ASSERT_EQ(int(r.status), int(RunStatus::Done));
    const QString item = QStringLiteral("FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1' AND CgPartidaF = 41010001").arg(r.number);
    EXPECT_EQ(Money("SELECT CgImporteF " + item), C("125"));
    EXPECT_EQ(Money("SELECT CgTpoIvaF " + item), C("4"));
    EXPECT_EQ(Money("SELECT CgImpIvaF " + item), C("20"));
    EXPECT_EQ(Money("SELECT CgImpIepsF " + item), C("10"));
    EXPECT_EQ(Money("SELECT CgTasaIvaF " + item), C("0.16"));
    EXPECT_EQ(Money("SELECT CgTasaIepsF " + item), C("0.08"));
    // The charge carries its VAT: 100.04 x 0.16 = 16.0064, 16.01 in cents.
    const QString charge = QStringLiteral("FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1' AND CgPartidaF = 7222001").arg(r.number);
    EXPECT_EQ(Money("SELECT CgImpIvaF " + charge), C("16.01"));
    EXPECT_EQ(Peek("SELECT CgSucOriF " + charge), "5");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1' AND CgPartidaF IN "
                                   "(7211064, 7211082)")
                        .arg(r.number)),
              0);
}

// The tax check on small drafts written directly: amounts from the worked cases.
TEST_P(Mov151Run, TaxCheckRecomputesEachOriginsTaxRows)
{
    struct Line {
        const char* quantity;
        const char* price;
        const char* vat;
        const char* ieps;
        int vatOnIeps;
        short originUnit;
    };
    struct Case {
        const char* what;
        const char* discount;
        QList<Line> lines;
        // Expected rows of origin units 1 and 2: VAT, IEPS 0.08.
        const char* vat1;
        const char* ieps1;
        const char* vat2;
        const char* ieps2;
    };
    const QList<Case> cases = {
        {"discount 10 % on 100.00", "10", {{"1", "100", "0.16", "0", 0, 1}}, "14.40", "0", "0", "0"},
        {"price of three decimals", "0", {{"3", "10.005", "0.16", "0", 0, 1}}, "4.80", "0", "0", "0"},
        {"VAT on the IEPS", "0", {{"1", "100", "0.16", "0.08", 1, 1}}, "17.28", "8", "0", "0"},
        {"IEPS summed unrounded", "0", {{"1", "0.07", "0", "0.08", 0, 1}, {"1", "0.07", "0", "0.08", 0, 1}}, "0",
         "0.01", "0", "0"},
        {"two origin units, each its own",
         "0",
         {{"1", "100", "0.16", "0.08", 0, 1}, {"1", "50", "0.16", "0.08", 0, 2}},
         "16",
         "8",
         "8",
         "4"},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString n = QStringLiteral("%1").arg(70 + ++k, 8, 10, QLatin1Char('0'));
        const QString dist = QStringLiteral("%1").arg(80 + k, 8, 10, QLatin1Char('0'));
        QStringList sql;
        sql << QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                              "tipdoctmp, DesctoTmp, ConsecutivoFactTmp) VALUES (1, 1, 0, 'FC', '%1', 2, 1, %2, '%3')")
                   .arg(n, QString::fromLatin1(c.discount), dist);
        int line = 0;
        for (const Line& l : c.lines)
            sql << QStringLiteral("INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, "
                                  "tipctetmp, tipdoctmp, consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, "
                                  "IvaIepsTmp, suctmp, uoptmp) VALUES (1, 1, 0, 'FC', '%1', 2, 1, %2, %3, %4, %5, %6, "
                                  "%7, 1, %8)")
                       .arg(n).arg(++line).arg(QString::fromLatin1(l.quantity), QString::fromLatin1(l.price),
                                               QString::fromLatin1(l.vat), QString::fromLatin1(l.ieps))
                       .arg(l.vatOnIeps).arg(l.originUnit);
        // Tax rows of both origins (as the builders left them, wrong), and an item row that stays.
        for (short unit : {1, 2})
            for (int item : {7211064, 7211082, 41010001})
                sql << QStringLiteral("INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, "
                                      "FolioFactTmp1, CgSucOriF, CgUniOriF, CgPartidaF, CgImporteF) VALUES (1, 1, 0, "
                                      "'FC', '%1', '%2', 1, %3, %4, 777)")
                           .arg(dist, n).arg(unit).arg(item);
        Exec(sql);
        ASSERT_EQ(PVERIFICAIMPUESTO151_MOD::Execute(1, 1, 0, QStringLiteral("FC"), n, 1, 1, dist), 0);
        ASSERT_EQ(qv::data::CommitAll(), 0);
        const auto row = [&](short unit, int item) {
            return Money(QStringLiteral("SELECT CgImporteF FROM ZEP.FACT2 WHERE ConsecutivoFact = '%1' AND CgUniOriF "
                                        "= %2 AND CgPartidaF = %3")
                             .arg(dist)
                             .arg(unit)
                             .arg(item));
        };
        EXPECT_EQ(row(1, 7211064), C(c.vat1));
        EXPECT_EQ(row(1, 7211082), C(c.ieps1));
        EXPECT_EQ(row(2, 7211064), C(c.vat2));
        EXPECT_EQ(row(2, 7211082), C(c.ieps2));
        EXPECT_EQ(row(1, 41010001), C("777"));
    }
}

TEST_P(Mov151Run, SeriesLookup)
{
    QString series = QStringLiteral("XX");
    PBUSCASERIE_MOD::Execute(1, 2, 1, series);
    EXPECT_EQ(series, "FN");
    PBUSCASERIE_MOD::Execute(9, 9, 1, series);   // no such unit: kept
    EXPECT_EQ(series, "FN");
}

INSTANTIATE_TEST_SUITE_P(Engines, Mov151Run, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

namespace {

// Two programs invoice the same remissions at the same moment (PostgreSQL
// only: the embedded engine has one writer at a time anyway), both held at
// the register's lock until both wait for it.
class Mov151TwoPrograms : public Mov151DbTest {
protected:
    // Two programs put the remissions 9001..9006 into drafts at once, both
    // held at the register's own lock by a third and let go together.
    void RegisterRunAtOnce();
};

void Mov151TwoPrograms::RegisterRunAtOnce()
{
    for (int o = 9001; o <= 9006; ++o)
        AddRemission({.order = o, .lines = {{.article = 1001, .description = "LECHE", .pieces = 1, .price = "10",
                                             .vatAmount = "1.60"}}});
    zeptest::Programs programs(QStringLiteral("mov151_worker"), {settings.connInfo});
    ASSERT_TRUE(programs.Ready()) << programs.Problem().toStdString();
    auto held = HoldSeries(QStringLiteral("ZEP.REMISIONFACTURADA"));
    ASSERT_TRUE(held);
    programs.Go();
    ASSERT_TRUE(programs.AllWaiting()) << programs.Problem().toStdString();
    const qint64 released = QDateTime::currentMSecsSinceEpoch();
    ASSERT_EQ(held->commit(), 0);
    ASSERT_TRUE(programs.Finish()) << programs.Problem().toStdString();
    // Both first runs were waiting for the register when it was let go.
    EXPECT_TRUE(programs.FirstOperationsInProgressAt(released)) << programs.Problem().toStdString();
    QStringList numbers;
    for (int k = 0; k < programs.Count(); ++k) {
        ASSERT_EQ(programs.Operations(k).size(), size_t(3)) << programs.Problem().toStdString();
        for (const zeptest::Operation& o : programs.Operations(k)) {
            ASSERT_EQ(o.gave.size(), 2) << programs.Problem().toStdString();
            if (o.gave[0] != QLatin1String("-"))
                numbers << o.gave[0];
        }
    }
    // Every draft has its own number, and every remission is in exactly one draft.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size()) << numbers.join(u' ').toStdString();
    EXPECT_GE(numbers.size(), 3);
    for (int o = 9001; o <= 9006; ++o)
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA WHERE RFOrdenDocto = %1").arg(o)), 1)
            << o;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE descriptmp = 'LECHE'"), numbers.size());
}

TEST_P(Mov151TwoPrograms, DistinctDraftsAndEachRemissionInOneDraft)
{
    // whatever isolation the site gives the database's sessions
    for (const QString& level : zeptest::SiteIsolation::Levels(GetParam())) {
        SCOPED_TRACE(level.toStdString());
        Exec({QStringLiteral("DELETE FROM ZEP.REMISIONFACTURADA"), QStringLiteral("DELETE FROM ZEP.FACTTMP1"),
              QStringLiteral("DELETE FROM ZEP.FACTTMP"),
              QStringLiteral("DELETE FROM KELD2015.REMISION_FACTZEP1 WHERE DocOrd BETWEEN 9001 AND 9006"),
              QStringLiteral("DELETE FROM KELD2015.REMISION_FACTZEP WHERE DocOrd BETWEEN 9001 AND 9006")});
        const zeptest::SiteIsolation site(GetParam(), settings.connInfo, level);
        RegisterRunAtOnce();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Mov151TwoPrograms, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
