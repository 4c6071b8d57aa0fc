// The issue modules on their own: the draft total, the definitive folio, the
// copy of a draft into the issued documents, the next draft number and the
// draft copied from an issued document.
#include "IssueDb.h"

#include "tests/support/AmountCases.h"
#include "tests/support/WaitWindow.h"

#include "revenue/issue/IssueChain.h"
#include "revenue/issue/PBUSCADETALLE_MOD.h"
#include "revenue/issue/PBUSCAFOLIONC_MOD.h"
#include "revenue/issue/PCREAFACTURA_MOD.h"
#include "common/drafts/PFOLFAC2_MOD.h"
#include "revenue/issue/PFOLIOSDEF_MOD.h"
#include "runtime/core/Currency.h"
#include "runtime/data/DataLayer.h"

#include <QByteArray>
#include <QList>

using namespace issuetest;

namespace {

// Fixture for the module tests: it adds a folio query and a bare issued row to the draft and
// document builders of IssueDbTest. The tests call the modules directly and then read the tables
// back.
class IssueModules : public IssueDbTest {
protected:
    // The next definitive folio comes back through the reference parameter. With origin 2, the
    // default here, no notice is expected; origin 0 shows the one asking the clerk to keep the
    // folio.
    QString Folio(const char* series, short tipdoc, short origin = 2)
    {
        QString folio;
        PFOLIOSDEF_MOD::Execute(1, 1, QString::fromLatin1(series), tipdoc, folio, origin);
        // Ends the transaction of the query, so that the next call works from the stored documents
        // again. Three calls for ZA in a row are expected to give 00001000 each time.
        qv::data::RollbackAll();   // nothing is written with it here
        return folio;
    }
    void IssuedDocument(const char* series, const char* folio, int tipdoc, int branch = 1, int unit = 1)
    {
        // Little more than the key is filled, which is enough for the folio search. The markers
        // are filled by number: %4 and %5, branch and unit, stand first in the text but are set
        // last.
        Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc) "
                             "VALUES (%4, %5, 1, '%1', '%2', 2, %3)")
                  .arg(QString::fromLatin1(series), QString::fromLatin1(folio))
                  .arg(tipdoc)
                  .arg(branch)
                  .arg(unit)});
    }
};

// The draft total handed to the issue, and the total the issue keeps with
// the document for the lists, for the shared worked cases.
TEST_P(IssueModules, DraftAndIssuedTotalsFollowTheDocumentAmounts)
{
    const auto& cases = zeptest::AmountCases();
    // DraftRow holds plain char pointers, so the bytes of each number must be owned elsewhere
    // while InsertDraft reads them. The list also gives the second loop the number of each draft.
    QList<QByteArray> numbers;
    for (const zeptest::AmountCase& c : cases) {
        numbers << QStringLiteral("%1").arg(numbers.size() + 1, 8, 10, QLatin1Char('0')).toLatin1();
        DraftRow draft{.number = numbers.last().constData(), .discount = c.discountPercent,
                       .retban = c.freight ? 1 : 0, .factreten = c.iron ? 1 : 0};
        for (const zeptest::AmountLine& l : c.lines)
            draft.lines << LineRow{l.quantity, l.price, l.vat, l.ieps, l.vatOnIeps ? 1 : 0};
        InsertDraft(draft);
    }
    // Starts only when all the drafts are stored, so each total must come from the right draft
    // among its neighbours. Issuing a case deletes its draft, hence the total is asked for before
    // the copy.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].what << ": " << cases[i].worked);
        // A start of -1 shows up a total that was not written at all, which a start of zero would
        // hide in a case worth zero.
        qv::Currency total = qv::Currency::fromInt(-1);
        PBUSCADETALLE_MOD::Execute(1, 1, QStringLiteral("ZT"), 1, QString::fromLatin1(numbers[int(i)]), total);
        EXPECT_EQ(total, qv::Currency::fromText(QString::fromLatin1(cases[i].total)));
        int core = 0, client = 0;
        short year = 0;
        const QString folio = QStringLiteral("%1").arg(int(i) + 1, 8, 10, QLatin1Char('0'));
        // The test supplies the folio itself, so the copy runs without the folio search. A failed
        // copy stops the test here, as the read below needs the issued row.
        ASSERT_EQ(PCREAFACTURA_MOD::Copy(1, 1, QString::fromLatin1(numbers[int(i)]), QStringLiteral("ZT"), 1, folio, core,
                                         year, client),
                  PCREAFACTURA_MOD::CopyResult::Issued);
        // Both sides pass through Currency, so that amounts are compared and not their spelling in
        // the database text.
        EXPECT_EQ(qv::Currency::fromText(Peek(QStringLiteral("SELECT TotalDocto FROM ZEP.FACT WHERE numser = 'ZT' "
                                                             "AND numfact = '%1'").arg(folio)).trimmed()),
                  qv::Currency::fromText(QString::fromLatin1(cases[i].total)));
    }
    // A draft not found gives false and also clears the total: the 7 put in beforehand must come
    // back as zero.
    qv::Currency missing = qv::Currency::fromInt(7);
    EXPECT_FALSE(PBUSCADETALLE_MOD::Find(1, 1, QStringLiteral("ZT"), 1, QStringLiteral("00000099"), missing));
    EXPECT_EQ(missing, qv::Currency());
}

// A series and folio name one document (the UUID lookup service knows no
// more of it): the next folio follows the highest of the series in any type,
// branch and unit. A series used by one type of one unit, as usual, numbers
// as it always did.
TEST_P(IssueModules, DefinitiveFolioIsTheLastOfItsSeriesPlusOne)
{
    IssuedDocument("ZA", "00000999", 1);      // invoices and credit notes share ZA
    IssuedDocument("ZA", "00000005", 3);
    IssuedDocument("ZC", "00000005", 3);      // ZC: credit notes only
    IssuedDocument("ZD", "00000040", 1, 1, 2);  // ZD: used by unit 2 too
    IssuedDocument("ZD", "00000007", 1);
    IssuedDocument("ZF", "00000300", 4, 5, 1);  // ZF: charge notes of branch 5
    // ZA has 999 in type 1 and 5 in type 3, so each type asked gets 999 + 1 = 1000, even type 4,
    // which has no document in the series. ZD follows the 40 of unit 2 and not its own 7, and ZF
    // follows the 300 of branch 5.
    const struct {
        const char* series;
        short tipdoc;
        const char* folio;
    } cases[] = {
        {"ZA", 1, "00001000"}, {"ZA", 3, "00001000"}, {"ZA", 4, "00001000"},   // shared by types
        {"ZC", 3, "00000006"},                                               // not shared: as before
        {"ZD", 1, "00000041"},                                               // shared by units
        {"ZF", 1, "00000301"},                                               // shared by branches
        {"ZB", 1, "00000001"},                                               // never issued
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.series << " type " << c.tipdoc);
        EXPECT_EQ(Folio(c.series, c.tipdoc), c.folio);
    }
    EXPECT_EQ(Shown("Conserve su folio definitivo"), 0);
    // Origin 0 shows the notice, with series and folio joined by a hyphen.
    EXPECT_EQ(Folio("ZE", 4, 0), "00000001");
    EXPECT_EQ(Shown("Conserve su folio definitivo para entrar a la opción Generación de CFDI en caso de fallo: ZE-00000001"), 1);
}

TEST_P(IssueModules, CopyWritesTheWholeDocumentAndDeletesTheDraftInOneStep)
{
    // A draft that substitutes ZS-00000007 and carries a movement-151 consecutive.
    InsertIssued("ZS", "00000007", 1, "6F0A3C1E-1111-4222-8333-944455566677");
    InsertDraft({.number = "00000123", .lines = {{"1", "10", "0.16"}, {"2", "5", "0.16"}},
                 .substitutesSeries = "ZS", .substitutesFolio = "00000007"});
    // The gap in the line numbers, 1 and 5, shows whether the copy keeps them or counts anew. The
    // second update sets two header values the copy must use: folcore comes back in core, and a
    // filled ConsecutivoFactTmp leads to FacMov151 = 1.
    Exec({QStringLiteral("UPDATE ZEP.FACTTMP1 SET consfactmp = 5 WHERE numsertmp = 'ZT' AND consfactmp = 2"),
          QStringLiteral("UPDATE ZEP.FACTTMP SET folcore = 15, ConsecutivoFactTmp = '00000777' WHERE numsertmp = 'ZT'")});
    // Values that no correct copy returns here, so an output left unwritten shows up.
    int core = -1, client = -1;
    short year = -1;
    // The draft is asked for as 123 but stored as 00000123, so the copy has to match the short
    // form to the eight digits.
    const auto r = PCREAFACTURA_MOD::Copy(1, 1, QStringLiteral("123"), QStringLiteral("ZT"), 1, QStringLiteral("00000040"),
                                          core, year, client);
    ASSERT_EQ(r, PCREAFACTURA_MOD::CopyResult::Issued);
    EXPECT_EQ(core, 15);
    // The year belongs to the draft's date, 2023-06-01, and not to the day the test runs.
    EXPECT_EQ(year, 2023);
    EXPECT_EQ(client, 10);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZT'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numsertmp = 'ZT'"), 0);
    // Descending order puts the highest line number first: 5 if the numbers are kept, 2 if they
    // were counted anew.
    EXPECT_EQ(Peek("SELECT consfac FROM ZEP.FACT1 WHERE numser = 'ZT' AND numfact = '00000040' ORDER BY consfac DESC").trimmed(),
              "5");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'ZT' AND numfact = '00000040'"), 2);
    // The link runs both ways: the new document names series ZS here, and the old one names
    // ZT-00000040 below.
    EXPECT_EQ(Peek("SELECT numserx FROM ZEP.FACT WHERE numser = 'ZT' AND numfact = '00000040'").trimmed(), "ZS");
    EXPECT_EQ(Peek("SELECT FacMov151 FROM ZEP.FACT WHERE numser = 'ZT' AND numfact = '00000040'").trimmed(), "1");
    EXPECT_EQ(Peek("SELECT sisfact FROM ZEP.FACT WHERE numser = 'ZT' AND numfact = '00000040'").trimmed(), "ZEP");
    // The copy issues but does not stamp, so the UUID column is still blank.
    EXPECT_EQ(Peek("SELECT FolioFiscal FROM ZEP.FACT WHERE numser = 'ZT' AND numfact = '00000040'").trimmed(), "");
    // The substituted document points at the new one.
    EXPECT_EQ(Peek("SELECT cancelcfd FROM ZEP.FACT WHERE numser = 'ZS' AND numfact = '00000007'").trimmed(), "1");
    EXPECT_EQ(Peek("SELECT cvemovcan FROM ZEP.FACT WHERE numser = 'ZS' AND numfact = '00000007'").trimmed(), "8");
    EXPECT_EQ(Peek("SELECT numfactx FROM ZEP.FACT WHERE numser = 'ZS' AND numfact = '00000007'").trimmed(), "00000040");
    EXPECT_EQ(Peek("SELECT numserx FROM ZEP.FACT WHERE numser = 'ZS' AND numfact = '00000007'").trimmed(), "ZT");
}

TEST_P(IssueModules, TakenFolioWritesNothingAndKeepsTheDraft)
{
    // The document holding the folio gets no lines, so a ZT row found later in ZEP.FACT1 could
    // only come from the copy.
    InsertIssued("ZT", "00000040", 1, " ", 0, 0);
    InsertIssued("ZS", "00000007", 1);
    InsertDraft({.number = "00000123", .lines = {{"1", "10", "0.16"}}, .substitutesSeries = "ZS",
                 .substitutesFolio = "00000007"});
    int core = 0, client = 0;
    short year = 0;
    EXPECT_EQ(PCREAFACTURA_MOD::Copy(1, 1, QStringLiteral("00000123"), QStringLiteral("ZT"), 1,
                                     QStringLiteral("00000040"), core, year, client),
              PCREAFACTURA_MOD::CopyResult::FolioTaken);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'ZT'"), 0);   // no stray lines
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZT'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numsertmp = 'ZT'"), 1);
    // Marking the substituted document belongs to the same step as the insert: when the folio is
    // taken, ZS-00000007 must stay unmarked.
    EXPECT_EQ(Peek("SELECT cancelcfd FROM ZEP.FACT WHERE numser = 'ZS' AND numfact = '00000007'").trimmed(), "0");
    // A draft that is not there: nothing.
    EXPECT_EQ(PCREAFACTURA_MOD::Copy(1, 1, QStringLiteral("999"), QStringLiteral("ZT"), 1, QStringLiteral("00000041"),
                                     core, year, client),
              PCREAFACTURA_MOD::CopyResult::DraftMissing);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'ZT'"), 1);
}

TEST_P(IssueModules, NextDraftNumberIsReservedAfterTheHighestOfTheSeries)
{
    // Unit 1/1 issues invoices in series FC; warehouse 7 has no other drafts.
    InsertDraft({.series = "FC", .number = "00000110", .consecutive = 4, .warehouse = 7});
    InsertDraft({.series = "FC", .number = "00000111", .consecutive = 3, .warehouse = 7});
    InsertDraft({.series = "FC", .number = "00000112", .consecutive = 0, .warehouse = 7});    // not counted
    InsertDraft({.series = "FC", .number = "00000113", .consecutive = 50, .warehouse = 8});   // other warehouse
    // Type 3 numbers in its own series NC: its 60 leads to 61 and must not touch the invoices,
    // which go on from 4.
    InsertDraft({.series = "NC", .number = "00000114", .tipdoc = 3, .consecutive = 60, .warehouse = 7});
    // The series is not passed, as the module finds it from the type. The type must come back
    // unchanged, and the number must be the same as text and as an integer.
    const auto next = [](short tipdoc) {
        short t = tipdoc;
        QString text;
        int value = 0;
        PFOLFAC2_MOD::Execute(1, 1, 7, t, text, value);
        EXPECT_EQ(value, text.toInt());
        EXPECT_EQ(t, tipdoc);
        return text;
    };
    // The highest consecutive of the series plus one (4, not the 3 of the
    // draft with the highest temporary folio); receipts always 1.
    struct Case {
        short tipdoc;
        const char* text;
    } cases[] = {{1, "00000005"}, {2, "00000001"}, {3, "00000061"}, {2, "00000001"}};
    // The order matters, as a call for an invoice or a credit note reserves a number. Receipts are
    // asked for twice to show that theirs does not advance.
    for (const Case& c : cases)
        EXPECT_EQ(next(c.tipdoc), QString::fromLatin1(c.text)) << c.tipdoc;
    // A number handed out is reserved: the next call gets the one after,
    // before its draft is saved, and after the drafts were issued and deleted.
    EXPECT_EQ(next(1), "00000006");
    // With the drafts gone, a search of ZEP.FACTTMP alone would start again at 1. The reservation
    // stands at 6, so the answer is 7.
    Exec({"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'FC'"});
    EXPECT_EQ(next(1), "00000007");
    // The table keeps the last number handed out, not the next one to give.
    EXPECT_EQ(Peek("SELECT consecfactmp FROM ZEP.FACTTMPCONSEC WHERE alfctmp = 7 AND numsertmp = 'FC' AND tipdoctmp = 1")
                  .trimmed(),
              "7");
}

TEST_P(IssueModules, DraftCopiedFromAnIssuedDocumentChangesOnlyTheNewDraft)
{
    InsertIssued("ZS", "00000002", 1, "6F0A3C1E-1111-4222-8333-944455566677", 0, 3);
    InsertIssued("ZN", "00000001", 3);
    // Another draft happens to carry the issued document's series and folio as its own key.
    InsertDraft({.series = "ZS", .number = "00000002", .tipdoc = 3, .consecutive = 9});
    const int linesBefore = 3;
    short notFound = -1;
    // NC-00000200 is the draft to create, ZS-00000002 the source and 3 the type of the new draft.
    // The result comes back in notFound as 0, 1 or 2, each covered below.
    PBUSCAFOLIONC_MOD::Execute(1, 1, QStringLiteral("NC"), QStringLiteral("00000200"), QStringLiteral("ZS"),
                               QStringLiteral("00000002"), 3, 2, notFound);
    EXPECT_EQ(notFound, 0);
    // The consecutive follows the new draft's own number: 00000200 gives 200.
    EXPECT_EQ(Peek("SELECT consecfactmp FROM ZEP.FACTTMP WHERE numsertmp = 'NC' AND numfacttmp = '00000200'").trimmed(), "200");
    EXPECT_EQ(Peek("SELECT tipdoctmp FROM ZEP.FACTTMP WHERE numsertmp = 'NC' AND numfacttmp = '00000200'").trimmed(), "3");
    EXPECT_EQ(Peek("SELECT TipoCoreNE FROM ZEP.FACTTMP WHERE numsertmp = 'NC' AND numfacttmp = '00000200'").trimmed(), "0");
    EXPECT_EQ(Peek("SELECT FolioFiscalOrigenTmp FROM ZEP.FACTTMP WHERE numsertmp = 'NC' AND numfacttmp = '00000200'").trimmed(),
              "6F0A3C1E-1111-4222-8333-944455566677");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numsertmp = 'NC' AND numfacttmp = '00000200'"), linesBefore);
    // An update that looked for the new draft by the source's series and folio would have hit this
    // one and changed its 9.
    EXPECT_EQ(Peek("SELECT consecfactmp FROM ZEP.FACTTMP WHERE numsertmp = 'ZS' AND numfacttmp = '00000002'").trimmed(), "9");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'ZS' AND numfact = '00000002'"), 3);

    struct Case {
        const char* series;
        const char* folio;
        short notFound;
    } cases[] = {{"ZS", "00000099", 1}, {"ZN", "00000001", 0}};   // missing; a credit note is not copied
    // A notFound of 0 does not by itself mean that a draft was made: the credit note ZN-00000001
    // gives 0 while the number of drafts stays the same. That is why the drafts are counted around
    // each call.
    for (const Case& c : cases) {
        const int drafts = Count("SELECT COUNT(*) FROM ZEP.FACTTMP");
        PBUSCAFOLIONC_MOD::Execute(1, 1, QStringLiteral("NC"), QStringLiteral("00000201"), QString::fromLatin1(c.series),
                                   QString::fromLatin1(c.folio), 3, 2, notFound);
        EXPECT_EQ(notFound, c.notFound) << c.series << c.folio;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP"), drafts) << c.series << c.folio;
    }

    // A draft of that number exists already: the copy stops, writes nothing
    // (no line joins the other draft) and says so.
    InsertDraft({.series = "NC", .number = "00000202", .tipdoc = 3, .lines = {{"1", "5"}}});
    PBUSCAFOLIONC_MOD::Execute(1, 1, QStringLiteral("NC"), QStringLiteral("00000202"), QStringLiteral("ZS"),
                               QStringLiteral("00000002"), 3, 2, notFound);
    EXPECT_EQ(notFound, 2);
    EXPECT_EQ(Shown("No fue posible crear el documento en captura NC-00000202"), 1);
    // The existing draft has one line; a copy that added the three of the source would leave four.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numsertmp = 'NC' AND numfacttmp = '00000202'"), 1);

    // A charge note of the same series and folio as the invoice: which one is
    // meant cannot be told; nothing is copied.
    InsertIssued("ZS", "00000002", 4);
    // Counted again because the steps above added drafts; only a draft made by the next call could
    // change it.
    const int drafts = Count("SELECT COUNT(*) FROM ZEP.FACTTMP");
    PBUSCAFOLIONC_MOD::Execute(1, 1, QStringLiteral("NC"), QStringLiteral("00000203"), QStringLiteral("ZS"),
                               QStringLiteral("00000002"), 3, 2, notFound);
    // The same 2 stands for an existing draft and for an ambiguous source, so the message is what
    // tells them apart.
    EXPECT_EQ(notFound, 2);
    EXPECT_EQ(Shown("Hay más de un documento con la serie ZS y el folio 00000002"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP"), drafts);
}

// The copy meets another program's write of its new draft (the server: an
// uncommitted draft of the same key; the embedded engine: the database held)
// through the program's own wait window, and the clerk presses "Cancelar":
// nothing is copied, and the clerk is told the draft was held, not that it
// exists.
TEST_P(IssueModules, ADraftCopyMetByAnotherProgramsWriteCopiesNothingAndSaysWhy)
{
    InsertIssued("ZS", "00000002", 1, "6F0A3C1E-1111-4222-8333-944455566677", 0, 3);
    // Counted before the other program writes, so that its row, later rolled back, plays no part
    // in the check at the end.
    const int drafts = Count("SELECT COUNT(*) FROM ZEP.FACTTMP");
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    // If this insert failed, the copy would have nothing to meet and the test would prove nothing,
    // so it stops here with the engine's message.
    ASSERT_EQ(other->exec(QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, "
                                         "tipctetmp, tipdoctmp, consecfactmp) VALUES (1, 1, 0, 'NC', '00000210', 2, 3, "
                                         "210)")),
              0)
        << other->error().message.toStdString();
    short notFound = -1;
    {
        // The window helper must exist before the call, because Execute does not return until the
        // wait is over. The braces end it before the results are read.
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        PBUSCAFOLIONC_MOD::Execute(1, 1, QStringLiteral("NC"), QStringLiteral("00000210"), QStringLiteral("ZS"),
                                   QStringLiteral("00000002"), 3, 2, notFound);
        ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(" | ").toStdString();
    }
    // Rolled back and closed before the tables are read: on the embedded engine the other program
    // holds the database, and its draft must be gone for the counts to match.
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(notFound, 2);
    // The whole list is compared, so a second message, such as one saying that the draft exists,
    // would fail the test too.
    EXPECT_EQ(messages, QStringList{QStringLiteral("No fue posible crear el documento en captura NC-00000210: otra "
                                                   "sesión está ocupando ese documento o la base de datos. No se "
                                                   "copió nada; intente de nuevo.")});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP"), drafts);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numsertmp = 'NC' AND numfacttmp = '00000210'"), 0);
}

TEST_P(IssueModules, ChainOfTheBatchReportsPerDocumentWhatHappened)
{
    for (const char* n : {"00000201", "00000202"})
        InsertDraft({.number = n, .lines = {{"2", "100", "0.16"}}});
    // One record and one pair of approval and issuer variables serve all the calls, as in a batch,
    // so a document must not depend on getting fresh ones.
    const std::shared_ptr<CFD> cfd = revenue::issue::NewCfdRecord();
    ASSERT_TRUE(cfd);
    int approval = 0, issuer = 0;
    auto issue = [&](const char* number) {
        revenue::issue::IssueRequest r;
        r.branch = 1;
        r.unit = 1;
        r.series = QStringLiteral("ZT");
        r.tipdoc = 1;
        r.draftNumber = QString::fromLatin1(number);
        r.environment = QStringLiteral("Produccion");
        // With origin 2 the results come back in the outcome alone; the checks at the end find no
        // notice shown.
        r.origin = 2;
        return revenue::issue::IssueDraft(*cfd, r, approval, 2009, issuer);
    };
    using revenue::issue::IssueStage;
    const auto stamped = issue("201");
    EXPECT_EQ(stamped.stage, IssueStage::Stamped) << stamped.message.toStdString();
    EXPECT_EQ(stamped.folio, "00000001");
    EXPECT_TRUE(LooksLikeUuid(stamped.uuid));
    // The refusal comes after the document is issued: folio 00000002 is used and the row stays
    // without a UUID, so the message has to name the document.
    Sim().Refuse();
    const auto refused = issue("202");
    EXPECT_EQ(refused.stage, IssueStage::IssuedNotStamped);
    EXPECT_EQ(refused.folio, "00000002");
    EXPECT_TRUE(refused.uuid.isEmpty());
    EXPECT_TRUE(refused.message.contains("ZT-00000002")) << refused.message.toStdString();
    // The empty folio, and the count of two documents below, show that a failed second try adds
    // nothing to the series.
    const auto gone = issue("202");   // issued already: the draft is gone
    EXPECT_EQ(gone.stage, IssueStage::NotIssued);
    EXPECT_TRUE(gone.folio.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'ZT'"), 2);
    EXPECT_EQ(Shown("Conserve su folio definitivo"), 0);   // the batch shows no notices
    EXPECT_EQ(Shown("NO fue timbrado"), 0);
}

TEST_P(IssueModules, InvoiceAndChargeNoteOfOneSeriesGetDistinctFoliosEachWithItsOwnUuid)
{
    // One series for both types: ZT-00000001 and ZT-00000002, so that the
    // lookup service, which knows series and folio only, can tell them apart.
    InsertDraft({.number = "00000301", .tipdoc = 1, .lines = {{"2", "100", "0.16"}}});
    InsertDraft({.number = "00000302", .tipdoc = 4, .lines = {{"1", "40", "0.16"}}});
    const std::shared_ptr<CFD> cfd = revenue::issue::NewCfdRecord();
    int approval = 0, issuer = 0;
    auto issue = [&](const char* number, short tipdoc) {
        revenue::issue::IssueRequest r;
        r.branch = 1;
        r.unit = 1;
        r.series = QStringLiteral("ZT");
        r.tipdoc = tipdoc;
        r.draftNumber = QString::fromLatin1(number);
        r.warehouse = 0;
        r.tipcte = 2;
        r.environment = QStringLiteral("Produccion");
        r.origin = 2;
        return revenue::issue::IssueDraft(*cfd, r, approval, 2009, issuer);
    };
    // The order decides the folios: the invoice takes 00000001, so the note finds that as the
    // highest of ZT and gets 00000002.
    const auto invoice = issue("301", 1);
    const auto note = issue("302", 4);
    ASSERT_EQ(invoice.stage, revenue::issue::IssueStage::Stamped) << invoice.message.toStdString();
    ASSERT_EQ(note.stage, revenue::issue::IssueStage::Stamped) << note.message.toStdString();
    EXPECT_EQ(invoice.folio, "00000001");
    EXPECT_EQ(note.folio, "00000002");
    EXPECT_EQ(note.key.tipdoc, 4);
    EXPECT_NE(invoice.uuid, note.uuid);
    // The type is part of the query, so the UUID is checked on the row of the expected type and
    // not just of the expected folio.
    const QString doc = QStringLiteral("SELECT FolioFiscal FROM ZEP.FACT WHERE numser = 'ZT' AND numfact = '%1' "
                                       "AND tipdoc = %2");
    EXPECT_EQ(Peek(doc.arg("00000001").arg(1)).trimmed(), invoice.uuid);
    EXPECT_EQ(Peek(doc.arg("00000002").arg(4)).trimmed(), note.uuid);
    EXPECT_EQ(Sim().Stamps("ZT", "00000001"), 1);
    EXPECT_EQ(Sim().Stamps("ZT", "00000002"), 1);
    // Issued in the same step, never sent before: no lookup was needed.
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::BuscaUUID).size(), 0);
}

TEST_P(IssueModules, DraftTheAuthorityWouldRefuseIsNotIssued)
{
    // Common end of the updates below, which confines them to the one draft; cases aimed at a
    // single line add consfactmp = 2.
    const QString draft = QStringLiteral(" WHERE numsertmp = 'ZT' AND numfacttmp = '00000401'");
    // Each case changes one thing in a draft that would otherwise pass. Quantity 1 at 0.003 rounds
    // to 0.00. Changing only the method to PPD leaves the payment form 3 written by InsertDraft,
    // reported as 03, where 99 is required.
    struct Case {
        const char* what;
        QString change;
        const char* message;
    } cases[] = {
        {"a line without description", "UPDATE ZEP.FACTTMP1 SET descriptmp = ' '" + draft + " AND consfactmp = 2",
         "La línea 2 no tiene descripción"},
        {"payment form 0", "UPDATE ZEP.FACTTMP SET c_CveFormaPago = 0" + draft, "la forma de pago 00 no existe"},
        {"a taxed line that rounds to zero", "UPDATE ZEP.FACTTMP1 SET punitmp = 0.003" + draft + " AND consfactmp = 2",
         "La línea 2 (LECHE) vale 0.00 una vez redondeada"},
        {"PPD with a payment form other than 99", "UPDATE ZEP.FACTTMP SET c_CveMetodoPago = 'PPD'" + draft,
         "la forma de pago debe ser 99 (Por definir); el documento tiene la forma de pago 03"},
    };
    const std::shared_ptr<CFD> cfd = revenue::issue::NewCfdRecord();
    int approval = 0, issuer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused draft stays in the tables, so each round removes it before inserting the same
        // key again.
        Exec({"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'ZT'", "DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'ZT'"});
        InsertDraft({.number = "00000401", .lines = {{"1", "100", "0.16"}, {"1", "5", "0.16"}}});
        Exec({c.change});
        // Messages of earlier rounds are dropped, so that the count of 1 below belongs to this
        // case.
        messages.clear();
        revenue::issue::IssueRequest r;
        r.branch = 1;
        r.unit = 1;
        r.series = QStringLiteral("ZT");
        r.tipdoc = 1;
        r.draftNumber = QStringLiteral("401");
        // Origin 0 shows the refusal to the clerk, so its text must be found both in the outcome
        // and among the messages shown.
        r.origin = 0;
        const auto o = revenue::issue::IssueDraft(*cfd, r, approval, 2009, issuer);
        EXPECT_EQ(o.stage, revenue::issue::IssueStage::NotIssued);
        // The expected text has accented letters, so it is read as UTF-8; fromLatin1 would turn
        // each of them into two characters.
        EXPECT_TRUE(o.message.contains(QString::fromUtf8(c.message))) << o.message.toStdString();
        EXPECT_EQ(Shown(QString::fromUtf8(c.message)), 1);
        // Nothing issued, no folio taken, the draft as it was.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'ZT'"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZT'"), 1);
    }
    // The refusal comes before anything is sent: over all the cases the simulator's Main service
    // gets no call.
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);
}

TEST_P(IssueModules, CopyTakesTheDraftByItsWholeKeyAndNeverTwoDraftsUnderOneFolio)
{
    // Draft 00000123 of series ZT in warehouses 0 and 5.
    InsertDraft({.number = "00000123", .lines = {{"1", "10", "0.16"}}});
    InsertDraft({.number = "00000123", .lines = {{"3", "10", "0.16"}}, .warehouse = 5});
    int core = 0, client = 0;
    short year = 0;
    // Without a warehouse the key fits both drafts, and the copy refuses rather than picking one.
    EXPECT_EQ(PCREAFACTURA_MOD::Copy(1, 1, QStringLiteral("123"), QStringLiteral("ZT"), 1, QStringLiteral("00000050"),
                                     core, year, client),
              PCREAFACTURA_MOD::CopyResult::DraftsAlike);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'ZT'"), 0);
    revenue::documents::DocumentKey issued;
    // Warehouse 5 and client type 2 complete the key; the last argument receives the key of the
    // issued document.
    EXPECT_EQ(PCREAFACTURA_MOD::Copy(1, 1, QStringLiteral("123"), QStringLiteral("ZT"), 1, QStringLiteral("00000050"),
                                     core, year, client, 5, 2, &issued),
              PCREAFACTURA_MOD::CopyResult::Issued);
    // The key lists branch, unit, warehouse, series, folio, client type and document type, in that
    // order.
    EXPECT_EQ(issued, (revenue::documents::DocumentKey{1, 1, 5, QStringLiteral("ZT"), QStringLiteral("00000050"), 2, 1}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'ZT'"), 1);
    // The quantity tells which draft was copied: 3 in warehouse 5, 1 in warehouse 0.
    EXPECT_EQ(Peek("SELECT cantidad FROM ZEP.FACT1 WHERE numser = 'ZT' AND numfact = '00000050'").toDouble(), 3.0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZT' AND alfctmp = 0"), 1);
}

TEST_P(IssueModules, SubstitutionMarksTheDocumentWhoseUuidTheDraftNames)
{
    // An invoice and a charge note ZS-00000007: the substitute names the note.
    InsertIssued("ZS", "00000007", 1, "6F0A3C1E-1111-4222-8333-944455566677");
    InsertIssued("ZS", "00000007", 4, "7A1B2C3D-2222-4333-8444-A55566677788");
    InsertDraft({.number = "00000124", .tipdoc = 4, .lines = {{"1", "10", "0.16"}}, .substitutesSeries = "ZS",
                 .substitutesFolio = "00000007"});
    // Series and folio fit both ZS documents, so the UUID is what points to the note. InsertDraft
    // writes a blank there, hence the update afterwards.
    Exec({"UPDATE ZEP.FACTTMP SET FolioFiscalOrigenTmp = '7A1B2C3D-2222-4333-8444-A55566677788' "
          "WHERE numsertmp = 'ZT' AND numfacttmp = '00000124'"});
    int core = 0, client = 0;
    short year = 0;
    ASSERT_EQ(PCREAFACTURA_MOD::Copy(1, 1, QStringLiteral("124"), QStringLiteral("ZT"), 4, QStringLiteral("00000060"),
                                     core, year, client),
              PCREAFACTURA_MOD::CopyResult::Issued);
    // Read by type to check both sides: the note, type 4, is marked and the invoice, type 1, is
    // left as it was.
    const QString sub = QStringLiteral("SELECT cancelcfd FROM ZEP.FACT WHERE numser = 'ZS' AND numfact = '00000007' "
                                       "AND tipdoc = %1");
    EXPECT_EQ(Peek(sub.arg(4)).trimmed(), "1");
    EXPECT_EQ(Peek(sub.arg(1)).trimmed(), "0");
}

TEST_P(IssueModules, ChainReportsAMarkingFailureAfterTheStamp)
{
    // The draft and the budget row below share the consecutive 00000901, and the budget row also
    // carries the draft number 00000501.
    InsertDraft({.number = "00000501", .lines = {{"1", "100", "0.16"}}});
    // A budget row of the draft's movement-151 remission, to be marked.
    Exec({"UPDATE ZEP.FACTTMP SET ConsecutivoFactTmp = '00000901' WHERE numsertmp = 'ZT'",
          "INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, CgSucOriF, "
          "CgUniOriF, CgPartidaF, OrdenDoctoF, AlmDoctoF, CgCanalF, CgFolioCFDI, NumFolioFact, CgTpoDocF) VALUES "
          "(1, 1, 0, 'ZT', '00000901', '00000501', 5, 1, 4101001, 9001, 7, 1, ' ', ' ', 1)"});
    // Only the service that marks the remissions is made to fail; the stamping before it still
    // works.
    Sim().Fault(zeptest::Simulator::Keld151);
    const std::shared_ptr<CFD> cfd = revenue::issue::NewCfdRecord();
    int approval = 0, issuer = 0;
    revenue::issue::IssueRequest r;
    r.branch = 1;
    r.unit = 1;
    r.series = QStringLiteral("ZT");
    r.tipdoc = 1;
    r.draftNumber = QStringLiteral("501");
    r.origin = 2;
    const auto o = revenue::issue::IssueDraft(*cfd, r, approval, 2009, issuer);
    // A failed marking does not take back the stamp: the stage stays Stamped and the message
    // carries the failure.
    ASSERT_EQ(o.stage, revenue::issue::IssueStage::Stamped) << o.message.toStdString();
    // The UUID stays stored and in the budget row; the batch is told.
    EXPECT_EQ(Peek("SELECT FolioFiscal FROM ZEP.FACT WHERE numser = 'ZT'").trimmed(), o.uuid);
    // The budget row starts with a blank CgFolioCFDI, so the UUID found here was written in spite
    // of the failed marking.
    EXPECT_EQ(Peek("SELECT CgFolioCFDI FROM ZEP.FACT2 WHERE numser = 'ZT'").trimmed(), o.uuid);
    EXPECT_TRUE(o.message.contains("no fue posible marcar las remisiones en el sistema comercial")) << o.message.toStdString();
}

// Runs each test above once per engine, with the engine's name in the test name, so an expectation
// must hold on both.
INSTANTIATE_TEST_SUITE_P(Engines, IssueModules, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
