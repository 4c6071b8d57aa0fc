// One remission made into one complete draft on both engines: its own draft
// number, the lines in description order with the VAT rate their VAT amount
// shows, the distribution with its tax rows, no invoiced-remission record.
#include "Mov151Db.h"

#include "revenue/mov151/PAGREGAFACTURA151_MOD.h"
#include "revenue/payments/PFOLIOSCONSEFACT2_MOD.h"

using namespace mov151test;
using qv::Currency;
using revenue::mov151::DraftTarget;
using revenue::mov151::Remission;
namespace P151 = PAGREGAFACTURA151_MOD;

namespace {

// Expected amounts pass through the same Currency::fromText as the values Row reads back, so the
// comparisons are between amounts and not between spellings.
Currency C(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

// Adds to the database fixture the request for a draft and the queries that read a finished draft
// back by its number: the header from FACTTMP, the lines from FACTTMP1 and the distribution from
// FACT2.
class Mov151Single : public Mov151DbTest {
protected:
    // The draft as the substitution panel asks for it: branch 1, unit 1,
    // client 20, the next distribution consecutive, an RFC of its own.
    DraftTarget Target()
    {
        DraftTarget d;
        d.branch = 1;
        d.unit = 1;
        d.series = QStringLiteral("FC");
        d.client = 20;
        // Differs from the CCE010101AB1 expected in the header and in the distribution, so those
        // checks can tell which of the two RFCs was stored.
        d.rfc = QStringLiteral("XAXX010101000");
        d.comment = QStringLiteral("SUSTITUYE");
        d.originUuid = QStringLiteral("11111111-2222-3333-4444-555555555555");
        d.relationType = QStringLiteral("04");
        // Asks for a distribution consecutive on every call, so a test that makes two drafts has
        // to call Target() twice. EXPECT is used because ASSERT returns without a value, which
        // does not compile in a function returning a DraftTarget.
        EXPECT_EQ(PFOLIOSCONSEFACT2_MOD::Execute(d.branch, d.unit, d.series, d.distribution), 0);
        return d;
    }
    // Lines and Head give the statement from FROM onwards: the caller puts the SELECT in front and
    // may add further AND conditions behind.
    QString Lines(const QString& number) { return QStringLiteral("FROM ZEP.FACTTMP1 WHERE numsertmp = 'FC' AND numfacttmp = '%1'").arg(number); }
    QString Head(const QString& number) { return QStringLiteral("FROM ZEP.FACTTMP WHERE numsertmp = 'FC' AND numfacttmp = '%1'").arg(number); }
    QString Rows(const QString& number, const QString& what, int item)
    {
        // The two-argument arg() fills %1 and %2 in one pass, so a percent sign inside a value is
        // not taken for a placeholder; the item then goes into %3.
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT2 WHERE numser = 'FC' AND FolioFactTmp1 = '%2' AND "
                                   "CgPartidaF = %3")
                        .arg(what, number)
                        .arg(item));
    }
    Currency Row(const QString& number, int item) { return Currency::fromText(Rows(number, "CgImporteF", item)); }
};

TEST_P(Mov151Single, ARemissionBecomesOneWholeDraft)
{
    // The lines are given out of description order, and article 2001 comes twice under the same
    // item, so sorting, keeping the lines apart and adding up the item can each be told from the
    // result. BOLSA has no pieces and therefore a base of zero.
    AddRemission({.order = 9101,
                  .channel = 20,
                  .lines = {{.article = 2001, .description = "NARANJA", .pieces = 10, .price = "10.00",
                             .vatAmount = "15.99", .item = 41010001},
                            {.article = 2002, .description = "AGUA", .pieces = 3, .price = "10.00",
                             .iepsPercent = "8", .vatAmount = "0", .item = 41010002},
                            {.article = 2001, .description = "NARANJA", .pieces = 5, .price = "10.00",
                             .vatAmount = "8.00", .item = 41010001},
                            {.article = 2003, .description = "BOLSA", .pieces = 0, .price = "5.00",
                             .vatAmount = "0", .item = 41010004}}});
    // Counted before the run, because the checks below are on the difference and not on empty
    // tables.
    const int drafts = Count("SELECT COUNT(*) FROM ZEP.FACTTMP");
    const int records = Count("SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA");
    const DraftTarget d = Target();
    // The channel is left unset here; Execute takes the remission by reference and fills it in
    // from what it reads.
    Remission r{.branch = 1, .unit = 1, .warehouse = 300, .order = 9101};
    const P151::Result done = P151::Execute(d, r);
    // ASSERT, because every query below is built on the number of the finished draft. The status
    // is compared as an int so that a failure prints a readable number.
    ASSERT_EQ(int(done.status), int(P151::Status::Done)) << qPrintable(done.refusal);
    EXPECT_EQ(done.lines, 4);
    EXPECT_EQ(r.channel, 20);   // the remission's channel, written back
    EXPECT_EQ(r.warehouse, 300);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" | "));
    const QString n = done.number;
    ASSERT_EQ(n.size(), 8);

    // The header: its own number, the client of the lookup, the caller's options.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP"), drafts + 1);
    // The number is an eight-character text in numfacttmp, but consecfactmp is expected to hold
    // its plain integer value, without leading zeros.
    EXPECT_EQ(Peek("SELECT consecfactmp " + Head(n)), QString::number(n.toInt()));
    EXPECT_EQ(Peek("SELECT ConsecutivoFactTmp " + Head(n)), d.distribution);
    EXPECT_EQ(Peek("SELECT OrdenDoctoFactTmp " + Head(n)), "9101");
    EXPECT_EQ(Peek("SELECT rfcfacttmp " + Head(n)), "CCE010101AB1");
    EXPECT_EQ(Peek("SELECT FolioFiscalOrigenTmp " + Head(n)), d.originUuid);
    EXPECT_EQ(Peek("SELECT TipoRelacionTMP " + Head(n)), "04");
    // The last line number used, which equals the count of lines as they are numbered from 1.
    EXPECT_EQ(Peek("SELECT ultconsetmp " + Head(n)), "4");

    // One line per remission line, in description order, never merged; the
    // VAT rate from the line's VAT amount (15.99 on 100.00 is 0.16).
    struct Expected {
        int line;
        const char* description;
        const char* quantity;
        const char* vat;
        const char* ieps;
    };
    // The second NARANJA line gives 8.00 / 50.00 = 0.16, and the 8 per cent IEPS of AGUA is stored
    // as the fraction 0.08. BOLSA has no base to divide by, and a rate of 0 is expected. The two
    // NARANJA lines keep the order they have in the remission, 10 pieces before 5.
    for (const Expected& e : {Expected{1, "AGUA", "3", "0", "0.08"}, Expected{2, "BOLSA", "0", "0", "0"},
                              Expected{3, "NARANJA", "10", "0.16", "0"}, Expected{4, "NARANJA", "5", "0.16", "0"}}) {
        SCOPED_TRACE(e.description);
        const QString where = Lines(n) + QStringLiteral(" AND consfactmp = %1").arg(e.line);
        EXPECT_EQ(Peek("SELECT descriptmp " + where), QString::fromLatin1(e.description));
        EXPECT_EQ(Money("SELECT cantidadtmp " + where), C(e.quantity));
        EXPECT_EQ(Money("SELECT ivalintmp " + where), C(e.vat));
        EXPECT_EQ(Money("SELECT TasaIepsTmp " + where), C(e.ieps));
        EXPECT_EQ(Peek("SELECT c_ClaveProdServTMP || '/' || c_ClaveUnidadTMP || '/' || suctmp || '/' || uoptmp || '/' "
                       "|| AreaZavodTmp || '/' || UnidadMedTmp " + where),
                  "80141700/EA/0/0/0/500 GR");
    }
    EXPECT_EQ(Count("SELECT COUNT(*) " + Lines(n)), 4);

    // The distribution: items, the VAT of the 16 % lines, the IEPS; the RFC of the lookup.
    EXPECT_EQ(Row(n, 41010001), C("150"));
    // NARANJA's two lines share one distribution row, 100.00 + 50.00, although they stay separate
    // in the draft.
    EXPECT_EQ(Row(n, 41010002), C("30"));
    EXPECT_EQ(Row(n, 41010004), C("0"));
    // The VAT is worked out again from the rate: 100.00 at 0.16 gives 16.00, not the 15.99 of the
    // remission, so the sum is 24.00 and not 23.99.
    EXPECT_EQ(Row(n, 7211064), C("24"));   // 16.00 + 8.00
    // AGUA: 3 x 10.00 = 30.00, at 0.08.
    EXPECT_EQ(Row(n, 7211082), C("2.40"));
    // Three item rows, the zero one of BOLSA included, plus the VAT row and the IEPS row.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1'").arg(n)), 5);
    // Counts the rows that differ in one of the shared columns; zero means that item rows and tax
    // rows carry the same key data.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1' AND (CgRfcF <> "
                                   "'CCE010101AB1' OR ConsecutivoFact <> '%2' OR CgCanalF <> 20 OR AlmDoctoF <> 300 OR "
                                   "OrdenDoctoF <> 9101 OR CgTpoIvaF <> 0 OR CgFolioF <> %3)")
                      .arg(n, d.distribution)
                      .arg(n.toInt())),
              0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA"), records);

    // The same remission again: a draft of its own, with the next number.
    Remission again{.branch = 1, .unit = 1, .warehouse = 300, .order = 9101};
    // A new Target() brings a distribution consecutive of its own, while the draft number comes
    // from Execute.
    const P151::Result second = P151::Execute(Target(), again);
    ASSERT_EQ(int(second.status), int(P151::Status::Done));
    EXPECT_EQ(second.number.toInt(), n.toInt() + 1);
    EXPECT_EQ(Count("SELECT COUNT(*) " + Lines(second.number)), 4);
}

// Issued by another branch than the remission's: the item row carries the
// VAT and IEPS, no tax rows. A remission without lines leaves its header
// with no lines, and says so.
TEST_P(Mov151Single, AnotherBranchCarriesTheTaxesInTheItemRowAndAnEmptyRemissionIsTold)
{
    // The base is 10 x 12.50 = 125.00, so 20.00 of VAT shows a rate of 0.16 and 8 per cent of IEPS
    // comes to 10.00. The draft itself is still asked for by branch 1.
    AddRemission({.branch = 5,
                  .order = 9102,
                  .lines = {{.article = 1001, .description = "LECHE", .pieces = 10, .price = "12.50",
                             .iepsPercent = "8", .vatAmount = "20.00", .item = 41010001}}});
    Remission r{.branch = 5, .unit = 1, .warehouse = 300, .order = 9102};
    const P151::Result done = P151::Execute(Target(), r);
    ASSERT_EQ(int(done.status), int(P151::Status::Done)) << qPrintable(done.refusal);
    const QString n = done.number;
    EXPECT_EQ(Row(n, 41010001), C("125"));
    // These queries need no item condition, since the draft has a single distribution row; the
    // count at the end of the block confirms it.
    EXPECT_EQ(Money(QStringLiteral("SELECT CgImpIvaF FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1'").arg(n)), C("20"));
    EXPECT_EQ(Money(QStringLiteral("SELECT CgImpIepsF FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1'").arg(n)), C("10"));
    EXPECT_EQ(Money(QStringLiteral("SELECT CgTpoIvaF FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1'").arg(n)), C("4"));
    EXPECT_EQ(Money(QStringLiteral("SELECT CgTasaIvaF FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1'").arg(n)), C("0.16"));
    EXPECT_EQ(Money(QStringLiteral("SELECT CgTasaIepsF FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1'").arg(n)), C("0.08"));
    EXPECT_EQ(Rows(n, "CgSucOriF", 41010001), "5");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT2 WHERE FolioFactTmp1 = '%1'").arg(n)), 1);

    AddRemission({.order = 9103});
    // Channel 7 is set beforehand so that an overwritten value would show.
    Remission empty{.branch = 1, .unit = 1, .warehouse = 300, .order = 9103, .channel = 7};
    // Emptied so that the whole list can be compared below: an additional message would fail the
    // test too.
    messages.clear();
    const P151::Result none = P151::Execute(Target(), empty);
    // An empty remission still ends as Done; the caller learns of it from the line count of 0 and
    // from the message.
    ASSERT_EQ(int(none.status), int(P151::Status::Done));
    EXPECT_EQ(none.lines, 0);
    EXPECT_EQ(empty.channel, 7);   // no line read: kept
    EXPECT_EQ(messages, QStringList{"No Encontro Folio Doc.. Suc           1 Uni          1 Alm        300  Folio 9103"});
    EXPECT_EQ(Peek("SELECT ultconsetmp " + Head(none.number)), "0");
    EXPECT_EQ(Count("SELECT COUNT(*) " + Lines(none.number)), 0);
}

// What a draft cannot hold is refused before anything is written.
TEST_P(Mov151Single, ARemissionADraftCannotHoldWritesNothing)
{
    AddRemission({.order = 9104,
                  .lines = {{.article = 1003, .description = "AGUA", .pieces = 10, .price = "10.00",
                             .vatAmount = "8.00", .item = 41010003}}});   // 8 %: not a rate the CFDI charges
    QList<RemissionLine> many;
    // One line above the limit, the smallest remission that must be refused. The index is padded
    // to three digits, so ART 002 sorts before ART 010.
    for (int i = 0; i < P151::MaxLines + 1; ++i)
        many << RemissionLine{.article = 3000 + i, .description = QStringLiteral("ART %1").arg(i, 3, 10, QLatin1Char('0')),
                              .pieces = 1, .price = "1.00"};
    AddRemission({.order = 9105, .lines = many});
    const int drafts = Count("SELECT COUNT(*) FROM ZEP.FACTTMP");
    const int lines = Count("SELECT COUNT(*) FROM ZEP.FACTTMP1");
    const int rows = Count("SELECT COUNT(*) FROM ZEP.FACT2");

    Remission rate{.branch = 1, .unit = 1, .warehouse = 300, .order = 9104};
    const P151::Result refused = P151::Execute(Target(), rate);
    EXPECT_EQ(int(refused.status), int(P151::Status::RateRefused));
    // The refusal names the article with the refused rate; for too many lines it names the
    // remission as branch-unit-warehouse-order.
    EXPECT_TRUE(refused.refusal.contains(QStringLiteral("1003"))) << qPrintable(refused.refusal);
    Remission large{.branch = 1, .unit = 1, .warehouse = 300, .order = 9105};
    const P151::Result tooMany = P151::Execute(Target(), large);
    EXPECT_EQ(int(tooMany.status), int(P151::Status::TooManyLines));
    EXPECT_TRUE(tooMany.refusal.contains(QStringLiteral("1-1-300-9105"))) << qPrintable(tooMany.refusal);

    // Both refusals are covered by one comparison: header, lines and distribution must all be as
    // they were before the first call.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP"), drafts);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1"), lines);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT2"), rows);
}

INSTANTIATE_TEST_SUITE_P(Engines, Mov151Single, zeptest::BothEngines(), EngineName);

} // namespace
