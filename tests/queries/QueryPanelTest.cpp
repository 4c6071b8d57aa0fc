// The document query panel driven like a user (filters typed, search, Enter,
// print) and its report read back from the PDF of what the viewer shows.
#include "QueryDb.h"

#include "revenue/queries/RCONSULTAFACTURAS_MOD.h"
#include "revenue/queries/WCONSULTAFACTURAS.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportOutput.h"
#include "runtime/report/ReportViewer.h"
#include "tests/support/PdfText.h"
#include "tests/support/UserInput.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <utility>
#include <vector>

using namespace querytest;
using revenue::WCONSULTAFACTURAS;

namespace {

// Drives one open panel against a small set of documents that SetUp writes before the test. A test
// fills filters with Type, presses qvBtn30 to search or qvBtn29 to print, and reads the grid back
// with Column. Type and Click pump the event queue before they return, so the panel has reacted by
// the time a check runs. The tests run once per database engine through the suite at the end.
class QueryPanel : public QueryDbTest {
protected:
    void SetUp() override
    {
        QueryDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked about here before any rows are written or the panel is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        // FA-10: three lines, 1000 + 2 x 50 at 16 % and 100 without VAT: 1200 + 176 = 1376.00.
        // FA-11: 1000 with IEPS 8 % and VAT on the IEPS: 1000 + 80 + 172.80 = 1252.80.
        // FA-12: freight, 1000 + 160 - 40 = 1120.00.  FA-13: 10 % discount on 100: 90 + 14.40 = 104.40.
        // FA-10 of unit 4 is never listed for unit 3.
        Exec({Insert(Doc{.numser = "FA", .numfact = "00000010", .client = 500, .rfc = "AB''C800101X1", .date = "2026-11-10"}),
              Insert(Line{.numser = "FA", .numfact = "00000010", .consfac = 1, .quantity = "1", .price = "1000", .item = 11}),
              Insert(Line{.numser = "FA", .numfact = "00000010", .consfac = 2, .quantity = "2", .price = "50", .item = 22}),
              Insert(Line{.numser = "FA", .numfact = "00000010", .consfac = 3, .quantity = "1", .price = "100", .vat = "0", .item = 11}),
              Insert(Doc{.numser = "FA", .numfact = "00000011", .client = 600, .rfc = "XYZ900101AA1", .date = "2026-11-11"}),
              Insert(Line{.numser = "FA", .numfact = "00000011", .quantity = "1", .price = "1000", .ieps = "0.08", .vatOnIeps = 1, .item = 33}),
              Insert(Doc{.numser = "FA", .numfact = "00000012", .client = 700, .rfc = "DEF700101BB2", .date = "2026-11-10", .retban = 1}),
              Insert(Line{.numser = "FA", .numfact = "00000012", .quantity = "1", .price = "1000", .item = 44}),
              Insert(Doc{.numser = "FA", .numfact = "00000013", .client = 700, .rfc = "DEF700101BB2", .date = "2026-11-12", .discount = "10"}),
              Insert(Line{.numser = "FA", .numfact = "00000013", .quantity = "1", .price = "100", .item = 44}),
              Insert(Doc{.numser = "FA", .numfact = "00000010", .client = 500, .rfc = "AB''C800101X1", .date = "2026-11-10", .unit = 4}),
              Insert(Line{.numser = "FA", .numfact = "00000010", .quantity = "1", .price = "5", .item = 11, .unit = 4})});
        // Non-waiting entry lets QVObjDsp return while the panel stays open; the test then works
        // on it from the same thread.
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 7, unit = 3;
        panel.QVObjDsp(branch, unit);
        Pump();
    }
    void TearDown() override
    {
        // SetUp may have returned before opening the panel, so it is unloaded only when open.
        if (panel.isOpen())
            panel.Unload();
        // A viewer left open would be counted by the next test that prints, which expects exactly
        // one.
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            delete v;
        // The base is torn down last, after the panel and viewers that were opened on top of it.
        QueryDbTest::TearDown();
    }

    // Empties the field, types the text and moves the focus away, because the panel reads a field
    // when it is left. The focus goes to the RFC field, or to the date field when the RFC itself
    // was typed, since focusing the field that already has the focus would leave nothing. A failed
    // ASSERT ends this helper, not the calling test.
    void Type(const char* field, const QString& text)
    {
        QLineEdit* e = panel.Field(QString::fromLatin1(field));
        ASSERT_TRUE(e) << field;
        e->setFocus();
        e->selectAll();
        e->del();
        // Typed key by key rather than set as text, so the field's own input rules apply: "1a2" in
        // the item field ends as "12".
        QTest::keyClicks(e, text);
        // Leaving the field reads it.
        panel.Field(QString::fromLatin1(qstrcmp(field, "edtQVVRfcfact") == 0 ? "edtQVVFecha" : "edtQVVRfcfact"))->setFocus();
        Pump();
    }
    void Click(const char* button)
    {
        QPushButton* b = panel.Button(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        Pump();
    }
    // Displayed text of one column for the rows the model holds now, in their present order. The
    // tests use column 2 for the document number, 3 for the date, 5 for the RFC, 6 for the
    // document total and 7 for the item.
    QStringList Column(int column) const
    {
        QStringList out;
        for (int r = 0; r < panel.Model()->rowCount(); ++r)
            out << panel.Model()->data(panel.Model()->index(r, column), Qt::DisplayRole).toString();
        return out;
    }

    // Googletest builds a new fixture for each test and engine, so no filter or sort order carries
    // over from another test.
    WCONSULTAFACTURAS panel;
};

// The grid stays empty until the first search. It then has one row per document line, not per
// document.
TEST_P(QueryPanel, OpensWithNamesAndAnEmptyGrid)
{
    EXPECT_EQ(panel.Field("edtQVVSucdesc")->text(), "SUCURSAL NUEVO LEON");
    EXPECT_EQ(panel.Field("edtQVVUoprazon")->text(), "UNIDAD MONTERREY");
    EXPECT_EQ(panel.Field("edtQVVSuccve")->text(), "7");
    EXPECT_EQ(panel.Model()->rowCount(), 0);
    Click("qvBtn30");
    // Six rows from four documents: FA-10 appears three times, once per line. The line of unit 4
    // would make a seventh.
    EXPECT_EQ(Column(2), (QStringList{"00000010", "00000010", "00000010", "00000011", "00000012", "00000013"}));
    EXPECT_EQ(Column(6), (QStringList{"$ 1,376.00", "$ 1,376.00", "$ 1,376.00", "$ 1,252.80", "$ 1,120.00", "$ 104.40"}));
    EXPECT_EQ(Column(7), (QStringList{"11", "22", "11", "33", "44", "44"}));
    EXPECT_EQ(Column(3).first(), "10/11/2026");
    // The doubled quote in the inserted literal is stored, and shown, as a single one.
    EXPECT_EQ(Column(5).first(), "AB'C800101X1");
}

// One filter at a time: checks both how the panel rewrites the typed text and which lines it
// lists.
TEST_P(QueryPanel, EachFilterNarrowsTheList)
{
    struct Case {
        const char* field;
        QString text;
        QStringList numbers;
        QString shown;   // the field's text after reading it
    };
    // Dates are read day first: 10/11/2026 is 10 November, the date of FA-10 and FA-12. Amounts
    // must match to the cent: 1376.01 lists nothing although FA-10 totals 1376.00.
    const Case cases[] = {
        {"edtQVVFecha", "10/11/2026", {"00000010", "00000010", "00000010", "00000012"}, "10/11/2026"},
        {"edtQVVNcliente", "500", {"00000010", "00000010", "00000010"}, "500"},
        {"edtQVVPpartida", "11", {"00000010", "00000010"}, "11"},
        // Typed in lower case, searched in upper case; the quote is part of the value.
        {"edtQVVRfcfact", "ab'c800101x1", {"00000010", "00000010", "00000010"}, "AB'C800101X1"},
        // A blank typed before it is no part of the RFC.
        {"edtQVVRfcfact", " xyz900101aa1", {"00000011"}, "XYZ900101AA1"},
        {"edtQVVRfcfact", "x' or '1'='1", {}, "X' OR '1'='1"},
        {"edtQVVTotfac1", "1252.80", {"00000011"}, "1,252.80"},
        {"edtQVVTotfac1", "104.4", {"00000013"}, "104.40"},
        {"edtQVVTotfac1", "1376.01", {}, "1,376.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text.toStdString());
        // Closing and reopening the panel drops the previous case's filter; otherwise the two
        // would combine.
        panel.Unload();
        short branch = 7, unit = 3;
        panel.QVObjDsp(branch, unit);
        Pump();
        Type(c.field, c.text);
        EXPECT_EQ(panel.Field(QString::fromLatin1(c.field))->text(), c.shown);
        Click("qvBtn30");
        EXPECT_EQ(Column(2), c.numbers);
        // The panel is given these variables themselves, and a search must leave them as they
        // were.
        EXPECT_EQ(branch, 7);
        EXPECT_EQ(unit, 3);
    }
}

// Each combination of filters has a statement of its own; whatever the
// combination, a listed line carries the total of its whole document.
TEST_P(QueryPanel, CombinedFiltersListTheLinesWithTheirWholeDocumentsTotal)
{
    // The three lists run in parallel, one entry per expected row: columns 2, 6 and 7.
    struct Case {
        std::vector<std::pair<const char*, QString>> typed;
        QStringList numbers, totals, items;
    };
    // FA-10 is 1160 + 116 + 100 = 1376. Its two lines of item 11 add up to just 1260, so finding
    // them by item 11 and amount 1376 shows that the amount is compared with the whole document,
    // not with the lines that pass the item filter. The last case is empty because client 700's
    // document of that date, FA-12, has a line of item 44 alone.
    const Case cases[] = {
        // One line of FA-10 listed, its total from all three.
        {{{"edtQVVPpartida", "22"}}, {"00000010"}, {"$ 1,376.00"}, {"22"}},
        // Two lines of the item in one document: the document once, both lines.
        {{{"edtQVVPpartida", "11"}, {"edtQVVTotfac1", "1376"}}, {"00000010", "00000010"}, {"$ 1,376.00", "$ 1,376.00"}, {"11", "11"}},
        {{{"edtQVVNcliente", "500"}, {"edtQVVPpartida", "22"}}, {"00000010"}, {"$ 1,376.00"}, {"22"}},
        {{{"edtQVVFecha", "10/11/2026"}, {"edtQVVPpartida", "44"}}, {"00000012"}, {"$ 1,120.00"}, {"44"}},
        {{{"edtQVVNcliente", "700"}, {"edtQVVFecha", "12/11/2026"}}, {"00000013"}, {"$ 104.40"}, {"44"}},
        {{{"edtQVVRfcfact", "DEF700101BB2"}, {"edtQVVTotfac1", "104.40"}}, {"00000013"}, {"$ 104.40"}, {"44"}},
        {{{"edtQVVFecha", "10/11/2026"}, {"edtQVVNcliente", "700"}, {"edtQVVPpartida", "11"}}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        QString trace;
        panel.Unload();
        short branch = 7, unit = 3;
        panel.QVObjDsp(branch, unit);
        Pump();
        for (const auto& [field, text] : c.typed) {
            trace += QString::fromLatin1(field) + '=' + text + ' ';
            Type(field, text);
        }
        SCOPED_TRACE(trace.toStdString());
        Click("qvBtn30");
        EXPECT_EQ(Column(2), c.numbers);
        EXPECT_EQ(Column(6), c.totals);
        EXPECT_EQ(Column(7), c.items);
    }
}

// Confirm reloads only when a changed amount is waiting, while refresh reloads regardless. Other
// filters typed in do not make confirm reload.
TEST_P(QueryPanel, EnterReloadsOnlyAfterTheAmountChanged)
{
    Type("edtQVVNcliente", "600");
    panel.QVMoveMnu(7);   // confirm: nothing pending
    EXPECT_EQ(panel.Model()->rowCount(), 0);
    panel.QVMoveMnu(4);   // refresh: always
    EXPECT_EQ(Column(2), (QStringList{"00000011"}));
    // Zero takes the client filter away. FA-12, expected below, belongs to client 700 and would
    // not be found with 600 still in force.
    Type("edtQVVNcliente", "0");
    Type("edtQVVTotfac1", "1120");
    EXPECT_EQ(Column(2), (QStringList{"00000011"}));   // pending until Enter
    QLineEdit* amount = panel.Field("edtQVVTotfac1");
    // Type left the focus on the RFC field, so the amount needs it back before Return is pressed
    // there.
    amount->setFocus();
    QTest::keyClick(amount, Qt::Key_Return);
    Pump();
    EXPECT_EQ(Column(2), (QStringList{"00000012"}));

    // A client beyond six digits is cut to the limit; letters are not taken.
    Type("edtQVVNcliente", "1234567");
    // The value becomes the largest one allowed; it is not shortened to its first six digits,
    // 123456.
    EXPECT_EQ(panel.Field("edtQVVNcliente")->text(), "999999");
    Type("edtQVVPpartida", "1a2");
    EXPECT_EQ(panel.Field("edtQVVPpartida")->text(), "12");
}

// The first search loads one page, and going to the end of the grid loads the rest. The new
// document's 230 lines and the six from SetUp make 236 rows, which must stay above PageSize for
// the first checks to hold.
TEST_P(QueryPanel, LoadsAPageAtATimeAndTheRestAtTheEnd)
{
    QStringList rows{Insert(Doc{.numser = "FB", .numfact = "00000020", .client = 800, .date = "2026-11-20"})};
    for (int i = 1; i <= 230; ++i)
        rows << Insert(Line{.numser = "FB", .numfact = "00000020", .consfac = i, .quantity = "1", .price = "10", .item = i});
    Exec(rows);
    Click("qvBtn30");
    EXPECT_EQ(panel.Store().rowCount(), WCONSULTAFACTURAS::PageSize);
    EXPECT_FALSE(panel.AllLoaded());
    panel.Grid()->setFocus();
    // Ctrl+End must fetch the remaining rows before it moves, so that the current row is the true
    // last one, index 235.
    QTest::keyClick(panel.Grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(panel.AllLoaded());
    ASSERT_EQ(panel.Model()->rowCount(), 236);
    EXPECT_EQ(panel.Grid()->currentIndex().row(), 235);
    // 2300 + 368 VAT. Series FB sorts after FA, so the new document's lines come last.
    EXPECT_EQ(Column(6).last(), "$ 2,668.00");   // 230 x 10 + 16 %
    // A heading click sorts the loaded rows: by total, the smallest first.
    zeptest::ClickHeading(panel.Grid(), 6);
    // Needs a sort by value: compared as text by character code, "$ 1,120.00" would come before "$
    // 104.40", a comma being lower than a zero.
    EXPECT_EQ(Column(6).first(), "$ 104.40");
}

// The refused text stays in the field for the user to correct, and one message is shown.
TEST_P(QueryPanel, InvalidDateIsRefused)
{
    Type("edtQVVFecha", "31/02/2026");
    EXPECT_EQ(Shown("Fecha inválida"), 1);
    Pump();
    EXPECT_EQ(panel.Field("edtQVVFecha")->text(), "31/02/2026");
}

TEST_P(QueryPanel, ReportListsTheSameDocumentsWithTheSameTotals)
{
    Type("edtQVVFecha", "10/11/2026");
    Click("qvBtn30");
    // Kept before printing, as the list the report must repeat: three times 1,376.00 for FA-10,
    // then 1,120.00 for FA-12.
    const QStringList panelTotals = Column(6);
    Click("qvBtn29");
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers.first()->document().name, "Consulta Facturas");

    QTemporaryDir dir;
    const QString pdf = dir.filePath("consulta.pdf");
    ASSERT_TRUE(qv::report::WritePdf(viewers.first()->document(), pdf));
    // The layout option keeps a printed row on one line of text, which the search for totals below
    // relies on.
    const QString text = zeptest::PdfText(pdf, {"-layout"});
    EXPECT_TRUE(text.contains("CONSULTA DE DOCUMENTOS FISCALES")) << text.toStdString();
    EXPECT_TRUE(text.contains("CLIENTE 500"));
    EXPECT_FALSE(text.contains("00000010"));   // the document number is not printed
    // One report line per panel row, with the panel's totals.
    QStringList reportTotals;
    // Takes the text from the first "$ " to the end of the line, so the total has to be the last
    // thing printed on a row. The comparison then covers the number of rows, their order and their
    // amounts.
    for (const QString& line : text.split('\n'))
        if (line.contains("$ "))
            reportTotals << line.mid(line.indexOf("$ ")).trimmed();
    EXPECT_EQ(reportTotals, panelTotals) << text.toStdString();
}

// Calls the report directly, without the panel, and compares the number of lines printed. A zero
// or null argument leaves its filter out; unit 0 takes in all units of branch 7.
TEST_P(QueryPanel, ReportFiltersAsTheQuery)
{
    struct Case {
        short unit;
        qv::Date date;
        qv::Currency amount;
        int item, client;
        QString rfc;
        int lines;
    };
    const Case cases[] = {
        {3, qv::Date(), qv::Currency(), 0, 0, "", 6},
        {0, qv::Date(), qv::Currency(), 0, 0, "", 7},   // every unit of the branch
        {3, qv::Date(), qv::Currency::fromText(u"1120"), 0, 0, "", 1},
        {3, qv::Date(), qv::Currency::fromText(u"1376"), 22, 0, "", 1},
        {3, qv::Date(), qv::Currency::fromText(u"1120"), 11, 0, "", 0},
        {3, qv::Date::fromYmd(2026, 11, 12), qv::Currency(), 0, 700, "DEF700101BB2", 1},
        {3, qv::Date(), qv::Currency(), 0, 0, "AB'C800101X1", 3},
        {3, qv::Date(), qv::Currency(), 11, 0, "", 2},   // the budget item alone: FA-10's two lines of it
        {0, qv::Date(), qv::Currency(), 11, 0, "", 3},   // and the line of unit 4
        {3, qv::Date(), qv::Currency(), 44, 700, "", 2},
    };
    for (const Case& c : cases) {
        // Removes the previous case's viewer, which first() could otherwise return in place of the
        // new one.
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            delete v;
        RCONSULTAFACTURAS_MOD::Execute(7, c.unit, c.date, c.amount, c.item, c.client, c.rfc);
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        int lines = 0;
        // When no viewer was opened the count stays at zero, which is what a case without matching
        // lines expects.
        if (!viewers.isEmpty()) {
            QTemporaryDir dir;
            const QString pdf = dir.filePath("r.pdf");
            ASSERT_TRUE(qv::report::WritePdf(viewers.first()->document(), pdf));
            // One amount is printed per line, so counting "$ " counts the lines.
            lines = int(zeptest::PdfText(pdf, {"-layout"}).count("$ "));
        }
        EXPECT_EQ(lines, c.lines) << "unit " << c.unit << " item " << c.item << " rfc " << c.rfc.toStdString();
    }
}

// The issue keeps each document's total with it, so that a search by amount
// goes to the documents of that total; any write that changes what the total
// is made of forgets it, whoever writes, and a forgotten total is worked out
// from the lines again.
TEST_P(QueryPanel, StoredTotalIsForgottenWhenWhatItIsMadeOfChanges)
{
    // Names unit 3, so FA-10 of unit 4 is left out of these updates.
    const QString fa10 = QStringLiteral("emfc = 7 AND scfc = 3 AND numser = 'FA' AND numfact = '00000010'");
    struct Case {
        const char* what;
        QString sql;
        const char* after;   // the stored total afterwards ("" when forgotten)
    };
    const Case cases[] = {
        {"a line's price", "UPDATE ZEP.FACT1 SET puni = 1001 WHERE " + fa10 + " AND consfac = 1", ""},
        {"a line's quantity", "UPDATE ZEP.FACT1 SET cantidad = 3 WHERE " + fa10 + " AND consfac = 2", ""},
        {"a line's VAT rate", "UPDATE ZEP.FACT1 SET ivalin = 0 WHERE " + fa10 + " AND consfac = 2", ""},
        {"a line's IEPS", "UPDATE ZEP.FACT1 SET TasaIeps = 0.08, IvaIeps = 1 WHERE " + fa10 + " AND consfac = 2", ""},
        {"a line added", Insert(Line{.numser = "FA", .numfact = "00000010", .consfac = 9, .quantity = "1", .price = "1"}), ""},
        {"a line deleted", "DELETE FROM ZEP.FACT1 WHERE " + fa10 + " AND consfac = 9", ""},
        {"the discount", "UPDATE ZEP.FACT SET DesctoFact = 5 WHERE " + fa10, ""},
        {"the freight flag", "UPDATE ZEP.FACT SET retban = 1 WHERE " + fa10, ""},
        {"the iron flag", "UPDATE ZEP.FACT SET factreten = 1 WHERE " + fa10, ""},
        // The writer that knows the new total keeps it.
        {"discount and total together", "UPDATE ZEP.FACT SET DesctoFact = 6, TotalDocto = 1300 WHERE " + fa10, "1300"},
        {"a flag set to what it was", "UPDATE ZEP.FACT SET factreten = 1 WHERE " + fa10, "1376"},
        {"a line's description", "UPDATE ZEP.FACT1 SET descrip = 'OTRA' WHERE " + fa10 + " AND consfac = 1", "1376"},
        {"a line's product key", "UPDATE ZEP.FACT1 SET f_ClaveProdServ = '80141701' WHERE " + fa10, "1376"},
        {"the header's name", "UPDATE ZEP.FACT SET nomcliente = 'OTRO' WHERE " + fa10, "1376"},
        {"the same folio of another unit", "UPDATE ZEP.FACT1 SET puni = 6 WHERE emfc = 7 AND scfc = 4 AND numser = 'FA'", "1376"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stored total is put back before each change. 1376 serves as a mark here: after the
        // first cases it is no longer what the lines add up to.
        Exec({"UPDATE ZEP.FACT SET TotalDocto = 1376 WHERE " + fa10, c.sql});
        const QString after = Peek("SELECT TotalDocto FROM ZEP.FACT WHERE " + fa10).trimmed();
        // Compared as amounts, so the number of decimals an engine returns makes no difference.
        if (*c.after)
            EXPECT_EQ(qv::Currency::fromText(after), qv::Currency::fromText(QString::fromLatin1(c.after)));
        else
            EXPECT_TRUE(after.isEmpty()) << after.toStdString();
    }
}

// An amount search must find a document whether its total is stored or has to be computed from its
// lines.
TEST_P(QueryPanel, AmountSearchListsStoredAndWorkedOutTotalsAlike)
{
    // FA-12's total kept by the issue; FA-13's not kept (worked out from its line).
    Exec({QStringLiteral("UPDATE ZEP.FACT SET TotalDocto = 1120 WHERE numser = 'FA' AND numfact = '00000012'"),
          QStringLiteral("UPDATE ZEP.FACT SET TotalDocto = 1376 WHERE numser = 'FA' AND numfact = '00000010'")});
    // The update to 1376 names no unit, so FA-10 of unit 4 now stores that total too. The search
    // for 1376 must still list just the three lines of unit 3.
    const std::pair<QString, QStringList> cases[] = {
        {"1120", {"00000012"}},
        {"104.40", {"00000013"}},
        {"1376", {"00000010", "00000010", "00000010"}},
        {"5", {}},   // FA-10 of unit 4
    };
    for (const auto& [amount, numbers] : cases) {
        SCOPED_TRACE(amount.toStdString());
        panel.Unload();
        short branch = 7, unit = 3;
        panel.QVObjDsp(branch, unit);
        Pump();
        Type("edtQVVTotfac1", amount);
        Click("qvBtn30");
        EXPECT_EQ(Column(2), numbers);
    }
}

// Googletest runs the parameterised tests above only through this instantiation; EngineName
// supplies the engine part of each test's name.
INSTANTIATE_TEST_SUITE_P(Engines, QueryPanel, zeptest::BothEngines(), EngineName);

} // namespace
