// The receivables total the triggers keep with each document (FACT.TotalCxc)
// is, to the ten-thousandth, the total the receivables panels work out from
// the lines, also where that differs from the stamped document's total (line
// amounts not rounded to the cent, the freight withholding on the subtotal),
// and stays so as lines are added, changed and deleted and as the header's
// discount and withholdings change.
#include "ReceivablesDb.h"

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/StoredDocumentTotal.h"
#include "runtime/core/Currency.h"
#include "runtime/data/DataLayer.h"

#include <QElapsedTimer>
#include <QStringList>

#include <vector>

using namespace receivablestest;
namespace docs = revenue::documents;
using qv::Currency;

namespace {

struct LineCase {
    const char* quantity;
    const char* price;
    const char* vat;
    const char* ieps;
    int vatOnIeps;
};

struct DocCase {
    const char* folio;
    int retban, factreten;
    const char* discount;
    std::vector<LineCase> lines;
    const char* receivable;   // what the panels work out
    const char* stamped;      // the stamped document's total, where it differs
};

class ReceivableTotal : public ReceivablesDbTest {
protected:
    static QString Line(const char* folio, int n, const LineCase& l)
    {
        return QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                              "cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, "
                              "IvaIeps, UnidadMed) VALUES (7, 3, 1, 'FA', '%1', 2, 1, %2, %3, 'SERVICIO', %4, %5, 7, "
                              "3, 0, 0, %6, %7, 'PIEZA')")
            .arg(QString::fromLatin1(folio))
            .arg(n)
            .arg(QString::fromLatin1(l.quantity), QString::fromLatin1(l.price), QString::fromLatin1(l.vat),
                 QString::fromLatin1(l.ieps))
            .arg(l.vatOnIeps);
    }
    static std::vector<docs::LineInput> Inputs(const std::vector<LineCase>& lines)
    {
        std::vector<docs::LineInput> out;
        for (const LineCase& l : lines)
            out.push_back({Currency::fromText(QString::fromLatin1(l.quantity)),
                           Currency::fromText(QString::fromLatin1(l.price)),
                           Currency::fromText(QString::fromLatin1(l.vat)),
                           Currency::fromText(QString::fromLatin1(l.ieps)), l.vatOnIeps == 1});
        return out;
    }
    static Currency Worked(const DocCase& d)
    {
        return docs::ComputeDocument(Inputs(d.lines),
                                     docs::TaxOptions::ForReceivables(Currency::fromText(QString::fromLatin1(d.discount)),
                                                                      d.retban == 1, d.factreten == 1))
            .total;
    }
    QString Stored(const char* folio)
    {
        const QString v = Peek(QStringLiteral("SELECT TotalCxc FROM ZEP.FACT WHERE emfc = 7 AND scfc = 3 AND alfc = 1 "
                                              "AND numser = 'FA' AND numfact = '%1' AND tipcte = 2 AND tipdoc = 1")
                                   .arg(QString::fromLatin1(folio)));
        return v.isEmpty() ? QStringLiteral("NULL") : Currency::fromText(v).toFixed(4);
    }
    void Write(const std::vector<DocCase>& cases)
    {
        QStringList sql;
        for (const DocCase& d : cases) {
            Doc doc{.numfact = QString::fromLatin1(d.folio), .retban = d.retban, .factreten = d.factreten};
            sql << Insert(doc).first();
            if (QString::fromLatin1(d.discount) != u"0")
                sql << QStringLiteral("UPDATE ZEP.FACT SET DesctoFact = %1 WHERE numfact = '%2'")
                           .arg(QString::fromLatin1(d.discount), QString::fromLatin1(d.folio));
            for (std::size_t i = 0; i < d.lines.size(); ++i)
                sql << Line(d.folio, int(i) + 1, d.lines[i]);
        }
        Exec(sql);
    }
    void Check(const std::vector<DocCase>& cases)
    {
        for (const DocCase& d : cases) {
            SCOPED_TRACE(d.folio);
            EXPECT_EQ(Stored(d.folio), Worked(d).toFixed(4));
        }
    }
};

TEST_P(ReceivableTotal, TriggersKeepThePanelsTotalAsLinesAndTermsChange)
{
    std::vector<DocCase> cases = {
        // 3 x 0.335 = 1.005 exactly (the stamped line is 1.01); VAT 0.1608 -> 0.16.
        {"00000001", 0, 0, "0", {{"3", "0.335", "0.16", "0", 0}}, "1.1650", "1.1700"},
        // Freight: 4 % of the subtotal 13.4995 is 0.53998 -> 0.5400 (per line, to the cent, when stamped).
        {"00000002", 1, 0, "0", {{"1.5", "2.333", "0.16", "0", 0}, {"1", "10", "0.16", "0", 0}}, "15.1195", "15.1200"},
        // Iron: the whole VAT withheld.
        {"00000003", 0, 1, "0", {{"2", "10.005", "0.16", "0", 0}}, "20.0100", nullptr},
        // IEPS 8 % with VAT on it; a line without VAT.
        {"00000004", 0, 0, "0", {{"1", "99.995", "0.16", "0.08", 1}, {"4", "0.125", "0", "0", 0}}, "125.7750", nullptr},
        // A discount of 12.5 %: each line's discount to the cent.
        {"00000005", 0, 0, "12.5", {{"1", "0.333", "0.16", "0", 0}, {"7", "1.111", "0.16", "0", 0}}, "8.2400", nullptr},
        // A credit line: its IEPS of -0.005 is rounded half up, to nothing.
        {"00000006", 0, 0, "0", {{"0.125", "-0.5", "0", "0.08", 0}, {"1", "5", "0.16", "0", 0}}, "5.7375", nullptr},
        // No lines.
        {"00000007", 1, 0, "0", {}, "0.0000", nullptr},
    };
    Write(cases);
    for (const DocCase& d : cases) {
        SCOPED_TRACE(d.folio);
        EXPECT_EQ(Worked(d).toFixed(4), QString::fromLatin1(d.receivable));
        if (d.stamped) {
            const Currency stamped = docs::StoredLinesTotal(
                docs::StoredDocument::Issued, Inputs(d.lines),
                {Currency::fromText(QString::fromLatin1(d.discount)), short(d.retban), short(d.factreten)});
            EXPECT_EQ(stamped.toFixed(4), QString::fromLatin1(d.stamped));
        }
    }
    Check(cases);

    // A line changed, a line deleted, a line added; the header's terms changed.
    Exec({QStringLiteral("UPDATE ZEP.FACT1 SET cantidad = 5 WHERE numfact = '00000001'"),
          QStringLiteral("DELETE FROM ZEP.FACT1 WHERE numfact = '00000002' AND consfac = 2"),
          Line("00000007", 1, {"2", "0.005", "0.16", "0", 0}),
          QStringLiteral("UPDATE ZEP.FACT SET retban = 1, DesctoFact = 3.5 WHERE numfact = '00000003'"),
          QStringLiteral("UPDATE ZEP.FACT SET factreten = 1 WHERE numfact = '00000004'")});
    cases[0].lines[0].quantity = "5";
    cases[1].lines.pop_back();
    cases[6].lines.push_back({"2", "0.005", "0.16", "0", 0});
    cases[2].retban = 1;
    cases[2].discount = "3.5";
    cases[3].factreten = 1;
    Check(cases);

    // One statement writing the lines of several documents at once.
    const QString copy = QStringLiteral(
        "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, "
        "ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed) SELECT emfc, scfc, alfc, numser, "
        "numfact, tipcte, tipdoc, consfac + 10, cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, "
        "TasaIeps, IvaIeps, UnidadMed FROM ZEP.FACT1 WHERE numfact IN ('00000001', '00000004')");
    Exec({copy});
    const std::vector<DocCase> before = cases;
    for (const std::size_t k : {std::size_t(0), std::size_t(3)}) {
        const auto lines = cases[k].lines;
        cases[k].lines.insert(cases[k].lines.end(), lines.begin(), lines.end());
    }
    Check(cases);
    Exec({QStringLiteral("DELETE FROM ZEP.FACT1 WHERE consfac > 10")});
    cases = before;
    Check(cases);

    // A line moved to another document: both are worked out again.
    Exec({QStringLiteral("UPDATE ZEP.FACT1 SET numfact = '00000006', consfac = 3 WHERE numfact = '00000005' AND "
                         "consfac = 2")});
    cases[5].lines.push_back(cases[4].lines[1]);
    cases[4].lines.pop_back();
    Check(cases);
}

// Another program holds two documents' headers (a screen open on them). A
// line written meanwhile that leaves the receivables total as it was, or a
// line of a document the panels do not total (a receipt), goes through at
// once; a line that changes the total waits for the holder in the server, as
// its statement's own wait (told to the clerk, whose give-up ends it as a
// held row); the holder letting go while it waits, it is written and the
// total follows it. (The embedded engine has one writer at a time.)
TEST_P(ReceivableTotal, LinesWrittenWhileAnotherProgramHoldsTheirDocument)
{
    if (GetParam() == Engine::Sqlite)
        GTEST_SKIP() << "one writer at a time";
    QStringList sql = Insert(Doc{.numfact = QStringLiteral("00000001")});
    sql << Insert(Doc{.numfact = QStringLiteral("00000002"), .tipdoc = 2});
    Exec(sql);
    ASSERT_EQ(Stored("00000001"), QStringLiteral("116.0000"));
    auto holder = OtherProgram();
    ASSERT_EQ(holder->exec(QStringLiteral("UPDATE ZEP.FACT SET ctrlint = ctrlint WHERE numfact IN ('00000001', "
                                          "'00000002')")),
              0);
    auto other = OtherProgram();
    int asked = 0;
    const auto previous = qv::data::SetLockWaitHook([&](int, const QString&) {
        ++asked;
        return false;   // the clerk gives the wait up
    });
    EXPECT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT1 SET cantidad = 1 WHERE numfact = '00000001'")), 0)
        << other->error().message.toStdString();
    EXPECT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT1 SET puni = 90 WHERE numfact = '00000002'")), 0)
        << other->error().message.toStdString();
    EXPECT_EQ(asked, 0) << "a line that leaves the total waited for its header";
    ASSERT_EQ(other->commit(), 0);
    EXPECT_NE(other->exec(QStringLiteral("UPDATE ZEP.FACT1 SET puni = 90 WHERE numfact = '00000001'")), 0);
    EXPECT_GE(asked, 1) << "the line's wait for its header was not the clerk's to give up";
    EXPECT_EQ(other->error().native, 54) << other->error().message.toStdString();
    other->rollback();
    EXPECT_EQ(Stored("00000001"), QStringLiteral("116.0000"));
    // the holder lets go while the line waits, after longer than the wait
    // of a statement that cut its own short: the line is written
    asked = 0;
    QElapsedTimer waited;
    waited.start();
    bool letGo = false;
    qv::data::SetLockWaitHook([&](int, const QString&) {
        ++asked;
        if (!letGo && waited.elapsed() > 1500) {
            letGo = true;
            EXPECT_EQ(holder->rollback(), 0);
        }
        return true;
    });
    EXPECT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT1 SET puni = 90 WHERE numfact = '00000001'")), 0)
        << other->error().message.toStdString();
    qv::data::SetLockWaitHook(previous);
    EXPECT_TRUE(letGo) << "the line did not wait for its header";
    ASSERT_EQ(other->commit(), 0);
    EXPECT_EQ(Stored("00000001"), QStringLiteral("104.4000"));
}

// The same with the document's stored total (FACT.TotalDocto) set, which a
// line's change forgets: a line written again with its values as they were
// goes through at once; a changed, added or deleted line of a held document,
// of any type, waits for the holder until the clerk gives the wait up, and is
// then refused as a held row. Once let go, the changes are written and the
// stored total is forgotten.
TEST_P(ReceivableTotal, LinesOfAHeldDocumentWithAStoredTotal)
{
    if (GetParam() == Engine::Sqlite)
        GTEST_SKIP() << "one writer at a time";
    QStringList sql = Insert(Doc{.numfact = QStringLiteral("00000001")});
    sql << Insert(Doc{.numfact = QStringLiteral("00000002"), .tipdoc = 2});
    sql << QStringLiteral("UPDATE ZEP.FACT SET TotalDocto = 116 WHERE numfact IN ('00000001', '00000002')");
    Exec(sql);
    const auto storedTotals = [&] {
        return Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT WHERE numfact IN ('00000001', '00000002') AND "
                                   "TotalDocto IS NOT NULL"));
    };
    ASSERT_EQ(storedTotals(), QStringLiteral("2"));
    auto holder = OtherProgram();
    ASSERT_EQ(holder->exec(QStringLiteral("UPDATE ZEP.FACT SET ctrlint = ctrlint WHERE numfact IN ('00000001', "
                                          "'00000002')")),
              0);
    auto other = OtherProgram();
    int asked = 0;
    const auto previous = qv::data::SetLockWaitHook([&](int, const QString&) {
        ++asked;
        return false;   // the clerk gives the wait up
    });
    EXPECT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT1 SET cantidad = 1, puni = 100 WHERE numfact IN "
                                         "('00000001', '00000002')")),
              0)
        << other->error().message.toStdString();
    EXPECT_EQ(asked, 0) << "a line written as it was waited for its header";
    ASSERT_EQ(other->commit(), 0);
    const QString added = QStringLiteral(
        "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, "
        "ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed) VALUES (7, 3, 1, 'FA', "
        "'00000002', 2, 2, 2, 1, 'SERVICIO', 5, 0.16, 7, 3, 0, 0, 0, 0, 'PIEZA')");
    for (const QString& write : {QStringLiteral("UPDATE ZEP.FACT1 SET puni = 90 WHERE numfact = '00000002'"), added,
                                 QStringLiteral("DELETE FROM ZEP.FACT1 WHERE numfact = '00000002'")}) {
        SCOPED_TRACE(write.toStdString());
        asked = 0;
        EXPECT_NE(other->exec(write), 0);
        EXPECT_GE(asked, 1) << "the wait for the header was not the clerk's to give up";
        EXPECT_EQ(other->error().native, 54) << other->error().message.toStdString();
        other->rollback();
    }
    qv::data::SetLockWaitHook(previous);
    holder->rollback();
    EXPECT_EQ(storedTotals(), QStringLiteral("2"));
    Exec({QStringLiteral("UPDATE ZEP.FACT1 SET puni = 90 WHERE numfact = '00000002'"), added});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numfact = '00000002'")), QStringLiteral("2"));
    EXPECT_EQ(storedTotals(), QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT TotalDocto FROM ZEP.FACT WHERE numfact = '00000002'")), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivableTotal, zeptest::BothEngines(), EngineName);

} // namespace
