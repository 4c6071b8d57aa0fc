// The procedures that record, remove and follow up collections, on both
// engines: what each writes, what it leaves alone, and the documents it
// refuses.
#include "CollectionsDb.h"
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/WaitWindow.h"

#include "revenue/collections/ListedDocuments.h"
#include "revenue/collections/PCANCELAFACT_MOD.h"
#include "revenue/collections/PLLENAFACTURAKELD_MOD.h"
#include "revenue/collections/PPASIGNAFECHAREVISIONZEP_MOD.h"
#include "revenue/collections/PPASIGNAFECHAREVISION_MOD.h"
#include "revenue/collections/PPRCCOBRAFACTURAKELD_MOD.h"
#include "revenue/collections/PPRCCOBRAFACTURA_MOD.h"
#include "revenue/collections/PPRCUNDOCOBRAFACTURAKELD_MOD.h"
#include "revenue/collections/PPRCUNDOCOBRAFACTURA_MOD.h"
#include "revenue/collections/PQUITAREVISION_MOD.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"

using namespace collectionstest;
using namespace revenue::collections;

namespace {

// Adds nothing to the shared fixture; it gives the suite its own name, so the cases below can be
// instantiated per engine at the end of the file and read the current one through GetParam().
class CollectionProcedures : public CollectionsDbTest {};

// Key of an own document in branch 1, unit 2, warehouse 2, client type 3, the place where the
// cases look for the rows they add with AddOwn. Series and folio go in exactly as given, with no
// padding or trimming, so a case can hand over "1234" or " 00000041 " and test what the procedure
// makes of it.
OwnKey Own1(const QString& folio, const QString& series = QStringLiteral("A"), short tipdoc = 1)
{
    return {.branch = 1, .unit = 2, .warehouse = 2, .series = series, .folio = folio, .tipcte = 3, .tipdoc = tipdoc};
}
// Key of a copy. Its folio is a number, where an own document's folio is text of eight digits, and
// the series is fixed to K; a case that needs another series builds the CopyKey itself.
CopyKey Copy1(int folio) { return {.branch = 1, .unit = 2, .warehouse = 2, .series = QStringLiteral("K"), .folio = folio}; }

// The one collection that the cases record. Its values differ from what an uncollected row holds
// (bank 0, status 0, date 0001-01-01), so a column shows at once whether the collection reached
// it. The account begins with a zero and the bank has four digits, so a lost leading zero or a
// shortened bank would fail the comparisons.
CollectionData Transfer()
{
    return {.date = qv::Date::fromYmd(2026, 12, 10), .form = 2, .number = 987654, .bank = 1234,
            .account = QStringLiteral("01234567890")};
}

// Own documents take two more arguments than copies, the document's date and its total. The total
// comes back as FImpoDoc in the queue row, which is why 116 is expected there and not a value from
// Transfer().
TEST_P(CollectionProcedures, ApplyingRecordsEachDocumentWithItsQueueRowAndKeepsTheWholeBank)
{
    for (const char* f : {"00000011", "00000012", "00000013"})
        AddOwn({.folio = QString::fromLatin1(f)});
    // The copies get series K, which keeps them out of the queue counts below, as those look at
    // series A.
    AddCopy(501);
    AddCopy(502);
    for (const char* f : {"00000011", "00000012", "00000013"})
        EXPECT_EQ(PPRCCOBRAFACTURA_MOD::Execute(Own1(QString::fromLatin1(f)), Transfer(),
                                                qv::Date::fromYmd(2026, 11, 20), qv::Currency::fromInt(116)),
                  PPRCCOBRAFACTURA_MOD::Result::Applied);
    for (int f : {501, 502})
        EXPECT_EQ(PPRCCOBRAFACTURAKELD_MOD::Execute(Copy1(f), Transfer()), PPRCCOBRAFACTURA_MOD::Result::Applied);
    qvdatadc_mod::EndDataLayer();   // nothing left for a later commit: each one is durable

    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.BKTEMFACT WHERE FSerieDoc = 'A'"), "3");
    // Counts the same three rows again, now with their contents as conditions. If the count above
    // holds and this one falls short, the rows were written but with a wrong bank, amount, account
    // or sent flag. Both account columns must hold the same full text.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.BKTEMFACT WHERE FNumCtaDoc = FCtaCLABEDoc AND FEnviado = 0 "
                   "AND FNumCtaDoc = '01234567890' AND FNumBcoDoc = 1234 AND FImpoDoc = 116"),
              "3");
    // One own document and one copy stand for the rest here; the view count at the end covers all
    // five.
    EXPECT_EQ(OwnColumn("A", "00000012", "bancopago"), "1234");
    EXPECT_EQ(OwnColumn("A", "00000012", "statuspago"), "1");
    EXPECT_EQ(OwnColumn("A", "00000012", "formapago"), "2");
    EXPECT_TRUE(OwnColumn("A", "00000012", "fechapago").startsWith("2026-12-10"));
    // The copy keeps the collection in columns of its own names; numcheqsc takes the number of the
    // transfer, 987654.
    EXPECT_EQ(CopyColumn(502, "Statussc"), "1");
    EXPECT_EQ(CopyColumn(502, "bancosc"), "1234");
    EXPECT_EQ(CopyColumn(502, "numcheqsc"), "987654");
    // the view lists all five with their collection date now
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.VW_FACTURACION WHERE SUCCVE_V01 = 1 AND UOPCVE_V01 = 2 "
                   "AND SERIE_V01 IN ('A', 'K') AND FECHAPAGO_V01 > '2026-01-01'"),
              "5");
}

// Three refusals in one run: an own document with a collection, a copy with a collection, and a
// folio that was not added. The answers must tell the first two from the third, and none of them
// may write.
TEST_P(CollectionProcedures, AnAlreadyCollectedDocumentIsLeftAsItIs)
{
    // Both the payment date and the status are set, as on a document that was really collected.
    // The date differs from the one in Transfer(), so an overwrite would show.
    AddOwn({.folio = "00000021", .paid = "2026-10-01", .status = 1});
    AddCopy(601, "K", "1160", "2026-10-02");
    EXPECT_EQ(PPRCCOBRAFACTURA_MOD::Execute(Own1("00000021"), Transfer(), {}, {}),
              PPRCCOBRAFACTURA_MOD::Result::AlreadyCollected);
    EXPECT_EQ(PPRCCOBRAFACTURAKELD_MOD::Execute(Copy1(601), Transfer()), PPRCCOBRAFACTURA_MOD::Result::AlreadyCollected);
    EXPECT_EQ(PPRCCOBRAFACTURA_MOD::Execute(Own1("00000099"), Transfer(), {}, {}),
              PPRCCOBRAFACTURA_MOD::Result::NotFound);
    qvdatadc_mod::EndDataLayer();
    // The old date stays, 2026-10-01 and not 2026-12-10, and the bank stays 0 and not 1234: a
    // refused collection does not fill in the missing parts either.
    EXPECT_TRUE(OwnColumn("A", "00000021", "fechapago").startsWith("2026-10-01"));
    EXPECT_EQ(OwnColumn("A", "00000021", "bancopago"), "0");
    EXPECT_EQ(CopyColumn(601, "bancosc"), "0");
    // Neither refusal of an own document, already collected or not found, may leave a queue row
    // behind.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.BKTEMFACT WHERE FSerieDoc = 'A'"), "0");
}

// An invoice the payables program netted in a contra-recibo (DoctoB 1 with
// its payment date), or that a compensation receipt covers since (5), is
// paid: the collection leaves it and names it, also when the netting is
// being written by the other program while the collection reads the row.
TEST_P(CollectionProcedures, AnInvoiceNettedInAContraReciboIsNotCollectedAgain)
{
    // The last row is the control. The update below gives it a FechaPagoB like the others but
    // DoctoB 0, and it must be collected, so the payment date alone does not make an invoice paid.
    const struct {
        const char* folio;
        int doctoB;
        bool held;   // the netting uncommitted in the other program until the collection waits
        // The expected outcome: true when the collection must skip the invoice and name it.
        bool left;
    } cases[] = {
        {"00000041", 1, false, true},
        {"00000042", 5, false, true},
        {"00000043", 1, true, true},
        {"00000044", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folio);
        AddOwn({.folio = QString::fromLatin1(c.folio)});
        // The first arg() fills %1 with the DoctoB number and the second fills %2 with the folio,
        // so the two calls must keep this order.
        const QString netting = QStringLiteral("UPDATE ZEP.FACT SET DoctoB = %1, FechaPagoB = '2026-11-25 00:00:00' "
                                               "WHERE emfc = 1 AND scfc = 2 AND numser = 'A' AND numfact = '%2'")
                                    .arg(c.doctoB)
                                    .arg(QString::fromLatin1(c.folio));
        ListedDocument d;
        d.own = true;
        d.ownKey = Own1(QString::fromLatin1(c.folio));
        d.total = qv::Currency::fromInt(116);
        QStringList skipped;
        // The call sits in a lambda because it runs in two ways: straight away, or inside the
        // helper that commits the other program's work when the collection starts to wait. It
        // captures by reference, so the names of the skipped documents come out through skipped on
        // both paths.
        const auto collect = [&] { skipped = ApplyCollection({d}, Transfer(), {}, {}).collected; };
        if (c.held) {
            // The netting is executed here but not committed. If the collection judged the row by
            // what it saw before waiting, it would find DoctoB still unset and collect the
            // invoice; it has to decide on the row as it stands after the wait.
            auto other = OtherProgram();
            ASSERT_TRUE(other);
            ASSERT_EQ(other->exec(netting), 0);
            // A second outside connection is opened just for the server engine; on the embedded
            // one the helper gets a null pointer.
            auto watch = GetParam() == zeptest::Engine::Postgres ? OtherProgram() : nullptr;
            EXPECT_TRUE(zeptest::OtherCommitsAtFirstWait(other, watch.get(), collect))
                << "the collection waited for the row being netted";
        } else {
            // Here the netting is in place before the collection begins, so there is nothing to
            // wait for.
            Exec({netting});
            collect();
        }
        qvdatadc_mod::EndDataLayer();
        // A skipped document is named by series and folio joined with a hyphen, for example
        // A-00000041. For 00000044 the list must be empty.
        EXPECT_EQ(skipped, c.left ? QStringList{QStringLiteral("A-") + QString::fromLatin1(c.folio)} : QStringList{});
        EXPECT_EQ(OwnColumn("A", QString::fromLatin1(c.folio), "statuspago"), c.left ? "0" : "1");
        EXPECT_EQ(OwnColumn("A", QString::fromLatin1(c.folio), "bancopago"), c.left ? "0" : "1234");
        // DoctoB belongs to the payables side and keeps its value whether the invoice was
        // collected or left.
        EXPECT_EQ(OwnColumn("A", QString::fromLatin1(c.folio), "DoctoB"), QString::number(c.doctoB));
        // The queue follows the document: no row for the three that were left, one row for
        // 00000044.
        EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BKTEMFACT WHERE FSerieDoc = 'A' AND FFolioDoc = '%1'")
                           .arg(QString::fromLatin1(c.folio))),
                  c.left ? "0" : "1");
    }
}

// The undo procedures work inside the caller's unit of work and do not commit by themselves. The
// case runs the same pair of undos twice, first rolled back and then committed, and compares the
// tables after each.
TEST_P(CollectionProcedures, UndoEmptiesTheCollectionOnlyAtTheCallersCommitAndKeepsTheQueueRow)
{
    AddOwn({.folio = "00000031"});
    AddCopy(701);
    // These two must succeed, or the undos below would have nothing to empty and the later checks
    // would mean nothing.
    ASSERT_EQ(PPRCCOBRAFACTURA_MOD::Execute(Own1("00000031"), Transfer(), {}, {}), PPRCCOBRAFACTURA_MOD::Result::Applied);
    ASSERT_EQ(PPRCCOBRAFACTURAKELD_MOD::Execute(Copy1(701), Transfer()), PPRCCOBRAFACTURA_MOD::Result::Applied);
    {
        qv::data::UnitOfWork work;
        qv::data::IgnoreStatus(PPRCUNDOCOBRAFACTURA_MOD::Execute(Own1("00000031")), "the case checks what the run left in the tables and told the clerk");
        qv::data::IgnoreStatus(PPRCUNDOCOBRAFACTURAKELD_MOD::Execute(Copy1(701)), "the case checks what the run left in the tables and told the clerk");
        work.Rollback();   // the caller gave up: nothing changed
    }
    // Still 1 after the rollback. Had the undo committed on its own, the status would already be 0
    // here.
    EXPECT_EQ(OwnColumn("A", "00000031", "statuspago"), "1");
    {
        qv::data::UnitOfWork work;
        qv::data::IgnoreStatus(PPRCUNDOCOBRAFACTURA_MOD::Execute(Own1("00000031")), "the case checks what the run left in the tables and told the clerk");
        qv::data::IgnoreStatus(PPRCUNDOCOBRAFACTURAKELD_MOD::Execute(Copy1(701)), "the case checks what the run left in the tables and told the clerk");
        // Asserted and not just expected, since the checks that follow read what this commit
        // wrote.
        ASSERT_EQ(work.Commit(), 0);
    }
    // 0001-01-01 is how these tables hold an empty date: the undo puts that value back and does
    // not store a null.
    EXPECT_TRUE(OwnColumn("A", "00000031", "fechapago").startsWith("0001-01-01"));
    EXPECT_EQ(OwnColumn("A", "00000031", "statuspago"), "0");
    EXPECT_EQ(OwnColumn("A", "00000031", "bancopago"), "0");
    EXPECT_TRUE(CopyColumn(701, "fechapagosc").startsWith("0001-01-01"));
    EXPECT_EQ(CopyColumn(701, "Statussc"), "0");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.BKTEMFACT WHERE FSerieDoc = 'A'"), "1");
    // collected again: the queue row stays the one of the first collection
    EXPECT_EQ(PPRCCOBRAFACTURA_MOD::Execute(Own1("00000031"), Transfer(), {}, {}), PPRCCOBRAFACTURA_MOD::Result::Applied);
    // The second collection finds the row left by the first and must neither fail on it nor add
    // another, so the count stays at 1.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.BKTEMFACT WHERE FSerieDoc = 'A'"), "1");
    EXPECT_EQ(OwnColumn("A", "00000031", "statuspago"), "1");
}

// A review date is assigned to the document of its whole key (or to the
// copy); cleared, it goes from every own document of the branch and unit
// with that series and folio (rows made before a series and folio named one
// document: another warehouse, another type), blanks around them not
// counting, and stays on another unit's and on the copy.
TEST_P(CollectionProcedures, AReviewDateIsAssignedToItsKeyAndClearedFromItsSeriesAndFolio)
{
    // This is the document that the assignment names by its whole key; the rows inserted next
    // share its series and folio.
    AddOwn({.folio = "00000041"});
    // Each row differs from the document in one part of the key: warehouse 9, document type 4,
    // unit 3. The first two lie within the reach of the clearing and the third outside it. The
    // warehouse 9 row starts with an empty date, the other two with 2027-01-10, so a stray
    // assignment would show on any of them.
    Exec({"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecrevision) "
          "VALUES (1, 2, 9, 'A', '00000041', 3, 1, '0001-01-01 00:00:00')",
          "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecrevision) "
          "VALUES (1, 2, 2, 'A', '00000041', 3, 4, '2027-01-10 00:00:00')",
          "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecrevision) "
          "VALUES (1, 3, 2, 'A', '00000041', 3, 1, '2027-01-10 00:00:00')"});
    // The copy has the same series A and number 41 as the own document, so a procedure that mixed
    // up the two tables would be caught.
    AddCopy(41, "A");
    // The own document gets the 15th and the copy the 16th; with different dates, a write to the
    // wrong table cannot pass unnoticed.
    qv::data::IgnoreStatus(PPASIGNAFECHAREVISIONZEP_MOD::Execute(Own1("00000041"), qv::Date::fromYmd(2027, 1, 15)), "the case checks what the run left in the tables and told the clerk");
    qv::data::IgnoreStatus(PPASIGNAFECHAREVISION_MOD::Execute({.branch = 1, .unit = 2, .warehouse = 2, .series = "A", .folio = 41},
                                       qv::Date::fromYmd(2027, 1, 16)), "the case checks what the run left in the tables and told the clerk");
    EXPECT_TRUE(OwnColumn("A", "00000041", "fecrevision").startsWith("2027-01-15"));
    EXPECT_TRUE(Peek("SELECT fecrevision FROM ZEP.FACT WHERE alfc = 9").startsWith("0001-01-01"));
    EXPECT_TRUE(Peek("SELECT fecrevision FROM ZEP.FACT WHERE scfc = 2 AND tipdoc = 4").startsWith("2027-01-10"));
    EXPECT_TRUE(Peek("SELECT fecrevisionsc FROM ZEP.FACTURACIONKELD WHERE numfactsc = 41").startsWith("2027-01-16"));

    // The type of the key chooses what is cleared. A CopyKey empties the copy's date and leaves
    // the own document's, although series and number agree.
    qv::data::IgnoreStatus(PQUITAREVISION_MOD::Execute(CopyKey{.branch = 1, .unit = 2, .warehouse = 2, .series = "A", .folio = 41}), "the case checks what the run left in the tables and told the clerk");
    EXPECT_TRUE(Peek("SELECT fecrevisionsc FROM ZEP.FACTURACIONKELD WHERE numfactsc = 41").startsWith("0001-01-01"));
    EXPECT_TRUE(OwnColumn("A", "00000041", "fecrevision").startsWith("2027-01-15"));
    // Sets the scene for clearing by own key: the copy gets its date back so that there is
    // something to preserve, and the warehouse 9 row gets one so that there is something to clear.
    Exec({"UPDATE ZEP.FACTURACIONKELD SET fecrevisionsc = '2027-01-16 00:00:00' WHERE numfactsc = 41",
          "UPDATE ZEP.FACT SET fecrevision = '2027-01-12 00:00:00' WHERE alfc = 9"});
    qv::data::IgnoreStatus(PQUITAREVISION_MOD::Execute(Own1(" 00000041 ", " A ")), "the case checks what the run left in the tables and told the clerk");
    EXPECT_TRUE(OwnColumn("A", "00000041", "fecrevision").startsWith("0001-01-01"));
    EXPECT_TRUE(Peek("SELECT fecrevision FROM ZEP.FACT WHERE alfc = 9").startsWith("0001-01-01"));
    EXPECT_TRUE(Peek("SELECT fecrevision FROM ZEP.FACT WHERE scfc = 2 AND tipdoc = 4").startsWith("0001-01-01"));
    EXPECT_TRUE(Peek("SELECT fecrevision FROM ZEP.FACT WHERE scfc = 3").startsWith("2027-01-10"));
    EXPECT_TRUE(Peek("SELECT fecrevisionsc FROM ZEP.FACTURACIONKELD WHERE numfactsc = 41").startsWith("2027-01-16"));
}

// The cancellation marks two documents, and each must name the other. The case goes through the
// refusals first and then the one success, over the same rows.
TEST_P(CollectionProcedures, AnInvoiceAndItsCreditNoteCancelEachOther)
{
    AddOwn({.folio = "00001234"});
    // Document type 3 is the credit note that may cancel the invoice and type 4 the charge note
    // that may not; the fourth document, 00001240, is cancelled from the start.
    AddOwn({.series = "NC", .folio = "00000077", .tipdoc = 3});
    AddOwn({.series = "ND", .folio = "00000088", .tipdoc = 4});
    AddOwn({.folio = "00001240", .cancel = "X"});
    struct Case {
        const char* name;
        OwnKey doc;
        const char* counterSeries;
        const char* counterFolio;
        PCANCELAFACT_MOD::Result result;
    };
    using R = PCANCELAFACT_MOD::Result;
    // The order matters, because the rows carry over from one case to the next. The success comes
    // after the four refusals that need the invoice or the credit note unmarked, and the last case
    // relies on that success to be answered AlreadyCancelled.
    const Case cases[] = {
        {"charge note is no counter of an invoice", Own1("1234"), "ND", "88", R::NoCounterDocument},
        {"counter folio that does not exist", Own1("1234"), "NC", "78", R::NoCounterDocument},
        {"document that does not exist", Own1("1299"), "NC", "77", R::NotFound},
        {"already cancelled", Own1("1240"), "NC", "77", R::AlreadyCancelled},
        {"invoice typed 1234 with its credit note", Own1("1234"), " NC ", "77", R::Cancelled},
        {"the same again", Own1("1234"), "NC", "77", R::AlreadyCancelled},
    };
    // Folios are passed as a clerk would type them: 1234 must find 00001234 and 77 must find
    // 00000077, and the blanks around NC must not count.
    for (const Case& c : cases) {
        EXPECT_EQ(PCANCELAFACT_MOD::Execute(c.doc, QString::fromLatin1(c.counterSeries),
                                            QString::fromLatin1(c.counterFolio)),
                  c.result)
            << c.name;
        // The two columns are joined, so the comparison with an empty text holds only if neither
        // the credit note nor the invoice is marked.
        if (std::string(c.name) == "already cancelled")   // every refusal so far wrote nothing
            EXPECT_EQ(OwnColumn("NC", "00000077", "cancelfac", 3) + OwnColumn("A", "00001234", "cancelfac"), "");
    }
    EXPECT_EQ(OwnColumn("A", "00001234", "cancelfac"), "X");
    EXPECT_EQ(OwnColumn("A", "00001234", "cvemovcan"), "8");
    // The link is written in both directions with the stored eight-digit folio, 00000077 and
    // 00001234, not with the short form that was typed.
    EXPECT_EQ(OwnColumn("A", "00001234", "numserx"), "NC");
    EXPECT_EQ(OwnColumn("A", "00001234", "numfactx"), "00000077");
    EXPECT_EQ(OwnColumn("NC", "00000077", "cancelfac", 3), "X");
    EXPECT_EQ(OwnColumn("NC", "00000077", "numserx", 3), "A");
    EXPECT_EQ(OwnColumn("NC", "00000077", "numfactx", 3), "00001234");
    // The charge note was offered as a counter document in the first case and must have stayed
    // unmarked.
    EXPECT_EQ(OwnColumn("ND", "00000088", "cancelfac", 4), "");
    // The list of receivables shows a cancelled document with status -1.
    EXPECT_EQ(Peek("SELECT STATUS_V01 FROM ZEP.VW_FACTURACION WHERE SERIE_V01 = 'A' AND FOLIO_V01 = '00001234'"), "-1");
}

// Another program writes the invoice or its credit note and does not commit;
// the cancellation meets it through the program's own "Registro ocupado"
// window and the clerk presses its "Cancelar": the window is not shown again,
// neither document is marked, and the clerk is told which of them another
// program writes (not that it does not exist). On the embedded engine the
// other program holds the whole database: the invoice is what waits.
TEST_P(CollectionProcedures, ACancellationGivenUpAtADocumentAnotherProgramWritesWritesNothing)
{
    using R = PCANCELAFACT_MOD::Result;
    const bool server = GetParam() == zeptest::Engine::Postgres;
    AddOwn({.folio = "00001234"});
    AddOwn({.series = "NC", .folio = "00000077", .tipdoc = 3});
    // The second row depends on the engine. On the server just the credit note is locked, so the
    // cancellation gets past the invoice and stops at the counter document; on the embedded engine
    // it already stops at the invoice, and the answer is Busy.
    const struct {
        const char* held;
        R result;
    } cases[] = {{"numser = 'A' AND numfact = '00001234'", R::Busy},
                 {"numser = 'NC' AND numfact = '00000077'", server ? R::CounterBusy : R::Busy}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        // Setting the column to its own value changes no data but still holds the row until the
        // rollback.
        ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE ") +
                              QLatin1String(c.held)),
                  0)
            << other->error().message.toStdString();
        // Starts with a value that neither case expects, so a result that was never assigned would
        // fail the comparison.
        R result = R::Cancelled;
        {
            // The window lives just for the duration of the call: it stands in for the clerk and
            // presses Cancelar when the program shows that it is waiting.
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            result = PCANCELAFACT_MOD::Execute(Own1("1234"), QStringLiteral("NC"), QStringLiteral("77"));
            ASSERT_TRUE(window.GaveUpAtOnce()) << "the cancellation met the document the other program holds once";
        }
        // The other program has to let go before the columns are read, since on the embedded
        // engine it holds the whole database.
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(result, c.result);
        // The two texts differ in the document they speak of: Busy means the one to be cancelled,
        // CounterBusy the one it is cancelled with.
        EXPECT_EQ(PCANCELAFACT_MOD::Message(result),
                  c.result == R::Busy ? QStringLiteral("Otro usuario está modificando el documento; no se registró la "
                                                       "cancelación.")
                                      : QStringLiteral("Otro usuario está modificando el documento con el que se "
                                                       "cancela; no se registró la cancelación."));
        EXPECT_EQ(OwnColumn("NC", "00000077", "cancelfac", 3) + OwnColumn("A", "00001234", "cancelfac"), "");
    }
}

// Another program writes the document's row of the queue of collected
// documents and does not commit: the collection meets it through the
// program's own "Registro ocupado" window and the clerk presses its
// "Cancelar". The document is not collected (never collected without its
// queue row) and the answer says another program holds it. On the embedded
// engine the other program holds the whole database: the document's own
// locked read is what waits.
TEST_P(CollectionProcedures, ACollectionGivenUpAtItsQueueRowRecordsNothing)
{
    AddOwn({.folio = "00000011"});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    // This row has the branch, unit, type, series and folio of the document about to be collected,
    // so the two meet at the same place in the queue. The remaining values differ from those of
    // the collection.
    ASSERT_EQ(other->exec("INSERT INTO ZEP.BKTEMFACT (SucCve, UopCve, FTipDoc, FSerieDoc, FFolioDoc, FFechaDoc, FImpoDoc, "
                          "FFechaCobDoc, FNumBcoDoc, FNumCtaDoc, FCtaCLABEDoc, FEnviado) VALUES (1, 2, 1, 'A', "
                          "'00000011', '2026-11-20 00:00:00', 1, '2026-12-01 00:00:00', 1, ' ', ' ', 0)"),
              0)
        << other->error().message.toStdString();
    // Starts as Applied, the opposite of what is expected, so the check below cannot pass by
    // default.
    PPRCCOBRAFACTURA_MOD::Result result = PPRCCOBRAFACTURA_MOD::Result::Applied;
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        result = PPRCCOBRAFACTURA_MOD::Execute(Own1(QStringLiteral("00000011")), Transfer(),
                                               qv::Date::fromYmd(2026, 11, 20), qv::Currency::fromInt(116));
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the collection met the row the other program holds once";
    }
    // The rollback also takes away the other program's queue row. The count of 0 at the end
    // therefore speaks for the collection alone: a row found there would be its own.
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(result, PPRCCOBRAFACTURA_MOD::Result::Busy);
    EXPECT_EQ(OwnColumn("A", "00000011", "statuspago"), "0");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.BKTEMFACT WHERE FSerieDoc = 'A'"), "0");
}

TEST_P(CollectionProcedures, AKeldInvoiceIsTakenOnceThroughTheKeldDatastore)
{
    // The commercial system's view through its own datastore.
    qvcsgral_MOD::ConnectOnce();
    // Columns are read back by position, counting from 1, so the order of this list is tied to the
    // numbers used for filling the invoice below. Moving a column here means changing those
    // numbers too.
    qv::data::Cursor& v = qv::data::Cursor::Declare(
        qvmdlcon_MOD::Connkeld, "T-KELD", "TEST",
        "SELECT totalfactura, totaliva, cliente, canal, razonsocial, rfc, fecha, folio, serie, almacenkeld, "
        "almacenzep, unidad, sucursal FROM KELD2009.ZEPFACTURAS_VIEW WHERE folio = ?");
    v.SetLong(1, 880);
    ASSERT_EQ(v.FetchFirst(), 0);
    // The warehouse comes from column 11, almacenzep, and not from column 10, almacenkeld, which
    // is selected but not used. Branch and unit are taken from the end of the list, 13 and 12.
    PLLENAFACTURAKELD_MOD::Invoice in{.branch = v.GetShort(13), .unit = v.GetShort(12), .warehouse = v.GetShort(11),
                                      .rfc = v.GetText(6), .channel = v.GetShort(4), .client = v.GetShort(3),
                                      .name = v.GetText(5), .date = v.GetDateValue(7), .folio = v.GetLong(8),
                                      .series = v.GetText(9), .vat = v.GetCurrency(2), .total = v.GetCurrency(1)};
    // Comes after the last Get call, because the invoice is filled from the cursor's current row.
    v.SetClosable();
    // The first run takes the invoice and says so; the second gets the very same data and must
    // answer false without adding a row, which the count of 1 below confirms.
    EXPECT_TRUE(PLLENAFACTURAKELD_MOD::Execute(in));
    EXPECT_FALSE(PLLENAFACTURAKELD_MOD::Execute(in));
    const QString where = "FROM ZEP.FACTURACIONKELD WHERE numfactsc = 880 AND numseriesc = 'KN'";
    EXPECT_EQ(Peek("SELECT COUNT(*) " + where), "1");
    EXPECT_EQ(Peek("SELECT numalm " + where), "2");   // this system's warehouse, not the commercial one
    // The stored status is 1 here, while the view at the end gives the same new copy 0, so the
    // column and the view's status cannot be read as one another.
    EXPECT_EQ(Peek("SELECT Statussc " + where), "1");
    EXPECT_EQ(Peek("SELECT sisfactsc " + where), "KELD");
    // Compared as a number, so it does not matter how many decimals an engine prints.
    EXPECT_EQ(Peek("SELECT totalfacturasc " + where).toDouble(), 3480.0);
    EXPECT_TRUE(Peek("SELECT fecrevisionsc " + where).startsWith("0001-01-01"));
    // a new copy is pending in the list of receivables
    EXPECT_EQ(Peek("SELECT STATUS_V01 FROM ZEP.VW_FACTURACION WHERE SISCVE_V01 = 1 AND FOLIO_V01 = '00000880'"), "0");
}

TEST_P(CollectionProcedures, TheViewGivesOwnDocumentsTheirTotalToTheCent)
{
    // Two lines each rounded to the cent: 3.5 x 180.25 = 630.875 -> 630.88,
    // VAT 100.94; 2 x 0.125 = 0.25, VAT 0.04; total 732.11.
    AddOwn({.folio = "00000051", .quantity = "3.5", .price = "180.25"});
    // The second line, consfac 2, of the same document, with VAT at 0.16: 2 x 0.125 = 0.25.
    Exec({"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, "
          "ivalin, TasaIeps, IvaIeps) VALUES (1, 2, 2, 'A', '00000051', 3, 1, 2, 2, 'L', 0.125, 0.16, 0, 0)"});
    const QString row = "FROM ZEP.VW_FACTURACION WHERE SISCVE_V01 = 2 AND SERIE_V01 = 'A' AND FOLIO_V01 = '00000051'";
    // The sums of the rounded lines: 630.88 + 0.25 = 631.13 before VAT, 100.94 + 0.04 = 100.98 of
    // VAT, and both together 732.11.
    EXPECT_EQ(Peek("SELECT SUBTOTAL_V01 " + row).toDouble(), 631.13);
    EXPECT_EQ(Peek("SELECT IVA_V01 " + row).toDouble(), 100.98);
    EXPECT_EQ(Peek("SELECT TOTAL_V01 " + row).toDouble(), 732.11);
    EXPECT_EQ(Peek("SELECT SISNOM_V01 " + row), "ZEP");
    EXPECT_EQ(Peek("SELECT UOPRAZON_V01 " + row), "Unidad Norte");
}

// Runs the whole suite once for each engine and labels the runs through EngineName; without this
// line the parameterised cases above would have no engine to run on.
INSTANTIATE_TEST_SUITE_P(Engines, CollectionProcedures, zeptest::BothEngines(), EngineName);

} // namespace
