// The issued-documents reports: amounts of a document, active and cancelled
// documents, month and period totals on the viewer and in both spreadsheets,
// and the panels that start them.
#include "ReportDb.h"
#include "ReportSupport.h"

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/reports/RFACEMIEXCELFECHAS_MOD.h"
#include "revenue/reports/RFACEMIEXCEL_MOD.h"
#include "revenue/reports/RFACEMIFECHAS_MOD.h"
#include "revenue/reports/RFACEMI_MOD.h"
#include "revenue/reports/WFACEMI.h"
#include "runtime/core/Currency.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace reporttest;
using qv::Currency;
using qv::Date;

namespace {

// Follows issued documents from the calculation of their amounts to the reports that print them.
// The first test works on the calculation alone, without a database; the others use six stored
// documents and expect the same figures from the monthly and the date-range spreadsheet, the
// viewer and the panel. Cancelled documents are listed but stay out of the totals. The
// spreadsheets are read back from disk as a flat list of cells, in which a document is a run of
// fourteen cells starting at its folio. Amounts are written as decimal text and turned into
// Currency, so the comparisons are exact.
Currency money(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

TEST(IssuedAmounts, ReportVariantKeepsExactLineAmountsAndRoundsTaxesPerLine)
{
    namespace d = revenue::documents;
    // Inputs and expected results stay as text and go through money(), so a value such as 99.9999
    // never passes through a floating-point number.
    struct Case {
        const char *quantity, *price, *discount, *vat, *ieps;
        bool vatOnIeps, freight;
        const char *subtotal, *discountAmount, *iepsAmount, *vatAmount, *withheld, *total;
    };
    const Case cases[] = {
        // 3 x 33.3333 = 99.9999; 10 % discount 10.00; VAT of 89.9999 at 0.16 is 14.40.
        {"3", "33.3333", "10", "0.16", "0", false, false, "99.9999", "10.00", "0", "14.40", "0", "104.3999"},
        // Freight: 4 % of the subtotal kept to four decimals.
        {"1", "100.05", "0", "0.16", "0", false, true, "100.05", "0", "0", "16.01", "4.0020", "112.0580"},
        // IEPS at a stored rate outside the table, VAT on the IEPS.
        {"1", "100", "0", "0.16", "0.07", true, false, "100", "0", "7.00", "17.12", "0", "124.12"},
        // A stored VAT rate other than 0.16 is charged as stored.
        {"1", "100", "0", "0.11", "0", false, false, "100", "0", "0", "11.00", "0", "111.00"},
    };
    for (const Case& c : cases) {
        // Discount and freight apply to the whole document and go into the options, while both tax
        // rates travel with the line. In the freight case the total is 100.05 + 16.01 - 4.0020 =
        // 112.0580: the VAT is rounded to cents, the retention is not.
        const auto options = d::TaxOptions::ForIssuedReport(money(c.discount), c.freight);
        const d::DocumentTotals t = d::ComputeDocument(
            {{money(c.quantity), money(c.price), money(c.vat), money(c.ieps), c.vatOnIeps}}, options);
        EXPECT_EQ(t.subtotal, money(c.subtotal)) << c.price;
        EXPECT_EQ(t.discount, money(c.discountAmount)) << c.price;
        EXPECT_EQ(t.ieps, money(c.iepsAmount)) << c.price;
        EXPECT_EQ(t.vat, money(c.vatAmount)) << c.price;
        EXPECT_EQ(t.withheld, money(c.withheld)) << c.price;
        EXPECT_EQ(t.total, money(c.total)) << c.price;
    }
    // The existing factories are unchanged: the issue rounds the line amount.
    const d::DocumentTotals cfdi = d::ComputeDocument({{money("3"), money("33.3333"), money("0.16"), money("0"), false}},
                                                      d::TaxOptions::ForCfdi(money("10"), false, false));
    // The same 3 x 33.3333 gives 100.00 here and 99.9999 in the report variant, so the two kinds
    // of options must not be exchanged.
    EXPECT_EQ(cfdi.subtotal, money("100.00"));
}

class Issued : public ReportDbTest {
protected:
    // Cancellation is stored in two ways, cancelfac in document 2 and cancelcfd in document 4, and
    // the reports must treat both alike. The lines of document 6 carry unit 4 like their document;
    // otherwise they would not belong together.
    void SetUp() override
    {
        ReportDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // November 2019: an invoice of 3 x 33.333 with 10 % discount (amount
        // 104.399, printed 104.40) and a cancelled one; December 2019: a
        // freight invoice of 100 (retention 4.00, amount 112.00) and a
        // replaced cancelled one; December 2020 and another unit: never listed.
        Exec({Insert(Doc{.folio = "00000001", .date = "2019-11-20", .discount = "10"}),
              Insert(Line{.folio = "00000001", .quantity = "3", .price = "33.333", .text = "  PRIMER CONCEPTO  "}),
              Insert(Doc{.folio = "00000002", .date = "2019-11-21", .client = 2, .name = "Cliente Dos",
                         .cancelfac = "X"}),
              Insert(Line{.folio = "00000002", .price = "5000", .newVat = "9.99", .text = "CANCELADA SIN SERIE"}),
              Insert(Doc{.folio = "00000003", .date = "2019-12-05", .retban = 1}),
              Insert(Line{.folio = "00000003", .price = "60", .text = "FLETE UNO"}),
              Insert(Line{.folio = "00000003", .consfac = 2, .price = "40", .text = "FLETE DOS"}),
              Insert(Doc{.folio = "00000004", .date = "2019-12-06", .cancelcfd = 1, .seriesX = "FB", .folioX = "00000009"}),
              Insert(Line{.folio = "00000004", .price = "700", .newVat = "1.00"}),
              Insert(Doc{.folio = "00000005", .date = "2020-12-01"}),
              Insert(Line{.folio = "00000005", .price = "800"}),
              Insert(Doc{.folio = "00000006", .date = "2019-11-20", .unit = 4}),
              Insert(Line{.folio = "00000006", .price = "900", .unit = 4})});
    }
    // The range ends in another year on purpose. The monthly reports take the year from the start
    // and only day and month from the end, so they cover November and December 2019 and leave out
    // document 5 of December 2020.
    const Date start = Date::fromYmd(2019, 11, 15);
    const Date end = Date::fromYmd(2020, 12, 31);

    // The cells of the spreadsheet file, in order (markup removed).
    QStringList cells(const QString& file)
    {
        QString html = FileText(file);
        QStringList out;
        // The match is the shortest one, so neighbouring cells are not joined. The dot does not
        // match a line break, so a cell has to stand on one line of the file.
        static const QRegularExpression cell(QStringLiteral("<T[DH][^>]*>(.*?)</T[DH]>"));
        static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
        // The tags go before the entities are decoded, or a decoded < or > in the text could be
        // taken for markup. The ampersand comes last, so that "&amp;gt;" ends as "&gt;" and not as
        // ">". simplified() also drops padding and doubled spaces, which these comparisons
        // therefore do not see.
        for (auto it = cell.globalMatch(html); it.hasNext();)
            out << it.next()
                       .captured(1)
                       .remove(tags)
                       .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                       .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                       .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                       .simplified();
        return out;
    }
    // The fourteen cells of the document whose folio is given.
    QStringList row(const QStringList& cells, const QString& folio)
    {
        // The folio is padded to eight digits, "1" to "00000001", and compared with whole cells. A
        // reference such as "->FB-00000009" inside a concept is therefore not mistaken for a
        // folio.
        const qsizetype at = cells.indexOf(QString::number(folio.toInt()).rightJustified(8, u'0'));
        // An absent document gives an empty list, which the tests use to check that it was left
        // out.
        return at < 0 ? QStringList() : cells.mid(at, 14);
    }
};

TEST_P(Issued, SpreadsheetsAgreeOnTheRoundedAmountAndTotalTheActiveDocuments)
{
    const QString monthly = QDir(folder).filePath(QStringLiteral("mensual.XLS"));
    const QString range = QDir(folder).filePath(QStringLiteral("fechas.XLS"));
    ASSERT_TRUE(RFACEMIEXCEL_MOD::Execute(7, 3, 1, start, end, monthly));
    // The date-range report gets 31/12/2019 as its end, so that both files cover the same
    // documents.
    ASSERT_TRUE(RFACEMIEXCELFECHAS_MOD::Execute(7, 3, 1, start, Date::fromYmd(2019, 12, 31), range));
    for (const QString& file : {monthly, range}) {
        const QStringList c = cells(file);
        SCOPED_TRACE(file.toStdString());
        // The exact amounts are 99.999 - 10.00 + 14.40 = 104.399. They are rounded only when
        // printed, to 100.00 and 104.40.
        EXPECT_EQ(row(c, "1"), (QStringList{"00000001", "FA", "UUID-00000001", "20/11/2019", "1", "CLIENTE UNO",
                                            "PRIMER CONCEPTO", "$ 0.00", "$ 100.00", "10.00", "0.00", "$ 14.40",
                                            "$ 104.40", "Activo"}));
        // From the eighth cell on come retention, subtotal, discount, IEPS, VAT, amount and state.
        // The lines of 60 and 40 add up to 100.00, and 100.00 + 16.00 - 4.00 is 112.00.
        EXPECT_EQ(row(c, "3").mid(7), (QStringList{"$ 4.00", "$ 100.00", "0.00", "0.00", "$ 16.00", "$ 112.00",
                                                   "Activo"}));
        // A document has a single row, and of its two lines the text of the second is shown.
        EXPECT_EQ(row(c, "3").value(6), QStringLiteral("FLETE DOS"));
        const QStringList cancelled = row(c, "2");
        EXPECT_EQ(cancelled.value(6), QStringLiteral("CANCELADA SIN SERIE"));
        EXPECT_EQ(cancelled.value(11), QStringLiteral("$ 800.00"));   // no impnvoiva in a cancelled document
        EXPECT_EQ(cancelled.value(13), QStringLiteral("Canc."));
        EXPECT_TRUE(row(c, "4").value(6).endsWith(QStringLiteral("->FB-00000009")));
        EXPECT_EQ(row(c, "4").value(13), QStringLiteral("Canc."));
        EXPECT_TRUE(row(c, "5").isEmpty());
        EXPECT_TRUE(row(c, "6").isEmpty());
        // The period total adds the printed amounts of the active documents.
        const qsizetype total = c.indexOf(QStringLiteral("T O T A L :"));
        ASSERT_GE(total, 0);
        // The six cells after the label have the same order as in a document's row. Only documents
        // 1 and 3 count: VAT 14.40 + 16.00 = 30.40 and amount 104.40 + 112.00 = 216.40.
        EXPECT_EQ(c.mid(total + 1, 6), (QStringList{"4.00", "$ 200.00", "10.00", "0.00", "$ 30.40", "$ 216.40"}));
    }
    // Two months: a month total each.
    const QStringList m = cells(monthly);
    const qsizetype nov = m.indexOf(QStringLiteral("TOTAL MES DE NOVIEMBRE"));
    const qsizetype dec = m.indexOf(QStringLiteral("TOTAL MES DE DICIEMBRE"));
    ASSERT_GE(nov, 0);
    // A missing December label gives -1 and fails here too, so the offsets below start from real
    // positions.
    ASSERT_GT(dec, nov);
    // The sixth cell after a month's label is its amount; each of the two months has one active
    // document, so the total equals that document's amount.
    EXPECT_EQ(m.value(nov + 6), QStringLiteral("$ 104.40"));
    EXPECT_EQ(m.value(dec + 6), QStringLiteral("$ 112.00"));
    EXPECT_TRUE(FileText(monthly).contains(QStringLiteral("DEL 15 DE NOVIEMBRE AL 31 DE DICIEMBRE")));
}

TEST_P(Issued, MonthlyTitleWithoutTypeAndEmptyRanges)
{
    const QString file = QDir(folder).filePath(QStringLiteral("sin tipo.XLS"));
    ASSERT_TRUE(RFACEMIEXCEL_MOD::Execute(7, 3, 0, start, end, file));
    const QString text = FileText(file);
    // Type 0 has no name, which leaves two spaces in the title. It also selects no document, and
    // since the stored identifiers start with "UUID-", the absence of that text shows it.
    EXPECT_TRUE(text.contains(QStringLiteral("RELACIÓN DE  POR VELMORA DURANTE EL EJERCICIO 2019")));
    EXPECT_FALSE(text.contains(QStringLiteral("UUID-")));
    // An end month before the start month lists nothing: only zero totals.
    ASSERT_TRUE(RFACEMIEXCEL_MOD::Execute(7, 3, 1, start, Date::fromYmd(2020, 1, 31), file));
    const QStringList c = cells(file);
    EXPECT_FALSE(FileText(file).contains(QStringLiteral("UUID-")));
    EXPECT_EQ(c.value(c.indexOf(QStringLiteral("T O T A L :")) + 6), QStringLiteral("$ 0.00"));
}

TEST_P(Issued, ViewerListsEveryDocumentAndTotalsTheActiveOnes)
{
    // The last argument is the client; 0 lists the documents of all clients, as the later call
    // with 2 shows by contrast.
    RFACEMI_MOD::Execute(7, 3, 1, start, end, 0);
    // No clipped columns are allowed for here, unlike in the collection lists: every text has to
    // fit.
    EXPECT_EQ(ViewerCuts(), QStringList());
    QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    QString page = pages[0];
    for (const char* text : {"EMPRESA NORTE", "UNIDAD MONTERREY", "RELACIÓN DE FACTURAS EMITIDAS POR VELMORA DURANTE EL "
                             "EJERCICIO 2019", "DEL 15 DE NOVIEMBRE AL 31 DE DICIEMBRE", "PRIMER CONCEPTO",
                             "$ 104.40 Activo", "CANC. ->FB-00000009", "TOTAL MES DE : NOVIEMBRE",
                             "TOTAL MES DE : DICIEMBRE", "T O T A L :", "$ 216.40"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    // The cancelled document of November: its VAT with impnvoiva, no total.
    EXPECT_TRUE(page.contains(QStringLiteral("$ 809.99 $ 5,809.99 Canc."))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("00000005")));

    // By dates, client 2 only: the cancelled document, no active one.
    RFACEMIFECHAS_MOD::Execute(7, 3, 1, start, Date::fromYmd(2019, 12, 31), 2);
    EXPECT_EQ(ViewerCuts(), QStringList());
    pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    page = pages[0];
    EXPECT_TRUE(page.contains(QStringLiteral("CLIENTE DOS")));
    EXPECT_FALSE(page.contains(QStringLiteral("CLIENTE UNO")));
    EXPECT_TRUE(page.contains(QStringLiteral("TOTAL DOCUMENTOS ACTIVOS")));
}

TEST_P(Issued, PanelWritesTheSpreadsheetAndAsksBeforeReplacingIt)
{
    const QString expected = QDir(folder).filePath(QStringLiteral("Documentos Emitidos 0703.XLS"));
    // Both rounds use the same folder, so the file written in the first is what the second finds.
    // The order of the rounds matters.
    for (bool second : {false, true}) {
        revenue::reports::WFACEMI panel;
        // The panel must not wait for input inside QVObjDsp, because the test itself types and
        // clicks after that call returns.
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 7, unit = 3;
        panel.QVObjDsp(branch, unit);
        Pump();
        auto* type = qobject_cast<QComboBox*>(panel.Field(QStringLiteral("cmbQVVTipodoc")));
        auto* from = qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVFecini")));
        auto* to = qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVFecfin")));
        auto* output = qobject_cast<QComboBox*>(panel.Field(QStringLiteral("cmbQVVSalida")));
        type->setFocus();
        QTest::keyClicks(type, QStringLiteral("F"));
        from->setFocus();
        QTest::keyClicks(from, QStringLiteral("15/11/2019"));
        to->setFocus();
        QTest::keyClicks(to, QStringLiteral("31/12/2019"));
        output->setFocus();
        QTest::keyClicks(output, QStringLiteral("E"));
        messages.clear();
        // The answer is no in both rounds. In the first it has no effect, since no file exists and
        // the only message is the one that names the saved file.
        answerYes = false;
        QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
        Pump();
        if (!second) {
            // The file name ends in branch and unit with two digits each: 7 and 3 give 0703.
            EXPECT_EQ(messages, QStringList{QStringLiteral("El archivo fue guardado como: ") +
                                            QStringLiteral("Documentos Emitidos 0703.XLS")});
            EXPECT_FALSE(panel.isOpen());
            EXPECT_TRUE(FileText(expected).contains(QStringLiteral("$ 104.40")));
        } else {
            // The file exists: the user keeps it, nothing is written or told.
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains(QStringLiteral("ya existe")));
            // Refusing the replacement leaves the panel open with its entries, so it has to be
            // cancelled before it goes out of scope.
            EXPECT_TRUE(panel.isOpen());
            QTest::mouseClick(panel.CancelButton(), Qt::LeftButton);
            Pump();
        }
    }
}

// Only the tests of the Issued fixture are repeated for each engine; IssuedAmounts is a plain test
// and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, Issued, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
