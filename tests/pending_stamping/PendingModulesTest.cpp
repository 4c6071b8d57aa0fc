// The total check before a pending document is stamped and the cancellation
// of its internal control folio, on both engines.
#include "PendingDb.h"

#include "revenue/pending_stamping/PBUSCADETALLEFACT_MOD.h"
#include "revenue/pending_stamping/PCANCELAFOLIOFACT_MOD.h"
#include "runtime/core/Currency.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

using namespace pendingtest;
using revenue::documents::DocumentKey;
using Outcome = PCANCELAFOLIOFACT_MOD::Outcome;

namespace {

class PendingModules : public PendingDbTest {
protected:
    static DocumentKey Key(const char* series, const char* folio, short tipdoc = 1)
    {
        return {1, 1, 0, QString::fromLatin1(series), QString::fromLatin1(folio), 2, tipdoc};
    }
};

// Totals worked out by hand: line amount 2 x 50.00 = 100.00, discount 5 % =
// 5.00, IEPS 8 % of 95.00 = 7.60, VAT 16 % of 102.60 = 16.42 (of 95.00 =
// 15.20 without VAT on the IEPS); freight withholds 4 % of the subtotal, the
// iron sale the whole VAT.
TEST_P(PendingModules, DocumentTotalFollowsItsLinesAndHeader)
{
    struct Case {
        const char* folio;
        Doc doc;
        const char* total;
    } cases[] = {
        {"00000011", {.discount = "5", .lines = {{"2", "50", "0.16", "0.08", 1}}}, "119.02"},
        {"00000012", {.discount = "5", .lines = {{"2", "50", "0.16", "0.08", 0}}}, "117.80"},
        {"00000013", {.retban = 1, .factreten = 1, .lines = {{"1", "1000"}}}, "1120.00"},
        {"00000014", {.factreten = 1, .lines = {{"1", "1000"}}}, "1000.00"},
        {"00000015", {.lines = {{"1", "100", "0"}, {"3", "10.5", "0.16"}}}, "136.54"},
        {"00000016", {}, "0.00"},
    };
    for (Case& c : cases) {
        c.doc.folio = c.folio;
        InsertDocument(c.doc);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folio);
        qv::Currency total = qv::Currency::fromText(u"-1");
        ASSERT_TRUE(PBUSCADETALLEFACT_MOD::Execute(Key("ZP", c.folio), total));
        EXPECT_EQ(total, qv::Currency::fromText(QString::fromLatin1(c.total))) << total.toString().toStdString();
    }
    qv::Currency untouched = qv::Currency::fromText(u"7");
    EXPECT_FALSE(PBUSCADETALLEFACT_MOD::Execute(Key("ZP", "00000099"), untouched));
    EXPECT_EQ(untouched, qv::Currency::fromText(u"7"));
}

// An invoice and a charge note of one series share folio 1: each is totalled
// from its own lines.
TEST_P(PendingModules, TotalIsThatOfTheWholeKey)
{
    InsertDocument({.folio = "00000001", .tipdoc = 1, .lines = {{"1", "100", "0"}}});
    InsertDocument({.folio = "00000001", .tipdoc = 4, .lines = {{"1", "900", "0"}}});
    qv::Currency invoice, note;
    ASSERT_TRUE(PBUSCADETALLEFACT_MOD::Execute(Key("ZP", "00000001", 1), invoice));
    ASSERT_TRUE(PBUSCADETALLEFACT_MOD::Execute(Key("ZP", "00000001", 4), note));
    EXPECT_EQ(invoice, qv::Currency::fromText(u"100"));
    EXPECT_EQ(note, qv::Currency::fromText(u"900"));
}

TEST_P(PendingModules, FolioCancellationMarksOnlyThatUnstampedDocumentInForce)
{
    InsertDocument({.folio = "00000001", .tipdoc = 1, .lines = {{"1", "100"}}});
    InsertDocument({.folio = "00000001", .tipdoc = 4, .lines = {{"1", "100"}}});
    InsertDocument({.folio = "00000002", .lines = {{"1", "100"}}});
    InsertDocument({.folio = "00000003", .lines = {{"1", "100"}}});
    InsertDocument({.folio = "00000004", .lines = {{"1", "100"}}});
    Exec({"UPDATE ZEP.FACT SET FolioFiscal = '2B7E9A10-1C2D-4E3F-9A8B-7C6D5E4F3A2B' WHERE numser = 'ZP' AND numfact = '00000002'",
          "UPDATE ZEP.FACT SET cancelfac = 'X' WHERE numser = 'ZP' AND numfact = '00000003'",
          "UPDATE ZEP.FACT SET FolioFiscal = '2B7E9A10-1C2D' WHERE numser = 'ZP' AND numfact = '00000004'"});
    struct Case {
        const char* folio;
        Outcome outcome;
        const char* cancelfac;
    } cases[] = {
        {"00000001", Outcome::Cancelled, "X"},
        {"00000002", Outcome::Stamped, ""},
        {"00000003", Outcome::AlreadyCancelled, "X"},
        {"00000004", Outcome::Cancelled, "X"},   // a cut-off folio is no stamp
        {"00000099", Outcome::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folio);
        EXPECT_EQ(PCANCELAFOLIOFACT_MOD::Execute(Key("ZP", c.folio)), c.outcome);
        EXPECT_EQ(Fact(QStringLiteral("cancelfac"), "ZP", c.folio), QString::fromLatin1(c.cancelfac));
    }
    // The charge note that shares the invoice's folio stays in force, and the
    // stamped document keeps its folio.
    EXPECT_EQ(Fact(QStringLiteral("cancelfac"), "ZP", "00000001", 4), "");
    EXPECT_EQ(Fact(QStringLiteral("FolioFiscal"), "ZP", "00000002"), "2B7E9A10-1C2D-4E3F-9A8B-7C6D5E4F3A2B");
    EXPECT_FALSE(qv::data::InUnitOfWork());
}

TEST_P(PendingModules, FolioCancellationOfARowHeldByAnotherUserWritesNothing)
{
    InsertDocument({.folio = "00000001", .lines = {{"1", "100"}}});
    auto other = OtherProgram();
    ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET comentfact = 'EN REVISION' WHERE numser = 'ZP'")), 0);
    EXPECT_EQ(PCANCELAFOLIOFACT_MOD::Execute(Key("ZP", "00000001")), Outcome::Locked);
    other->rollback();
    EXPECT_EQ(Fact(QStringLiteral("cancelfac"), "ZP", "00000001"), "");
    // Once free, it is cancelled.
    EXPECT_EQ(PCANCELAFOLIOFACT_MOD::Execute(Key("ZP", "00000001")), Outcome::Cancelled);
    EXPECT_EQ(Fact(QStringLiteral("cancelfac"), "ZP", "00000001"), "X");
}

INSTANTIATE_TEST_SUITE_P(Engines, PendingModules, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
