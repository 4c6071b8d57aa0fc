// The draft previews and the last-documents report, written to PDF through
// the destination choice "Archivo" and read back with pdftotext.
#include "DraftSupportDb.h"

#include "revenue/draftsupport/DraftPreview.h"
#include "revenue/draftsupport/RREPFACPREV1_MOD.h"
#include "revenue/draftsupport/RREPFACPREV_MOD.h"
#include "revenue/draftsupport/RULTDOC_MOD.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/Dialogs.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace draftsupporttest;

namespace {

// A report's output: its pages as text, blanks collapsed.
struct Printed {
    // One entry per page, in page order, so a test can tell on which page a text stands.
    QStringList pages;
    QString all() const { return pages.join(QLatin1Char(' ')); }
};

// Fixture for the report tests. Each report is started by its own Execute call and answered
// through the real destination dialog, so a test covers the way from the stored rows to the
// painted or written pages.
class Previews : public DraftSupportDb {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it loads the catalogue, unit and area rows that the
        // draft lines below refer to.
        DraftSupportDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The worked draft: one line of 3 x 10.005 with 10 % discount, IEPS
        // 8 % and VAT on the IEPS. A draft with the same number and another
        // client type is another document.
        Exec({header(2, "DISTRIBUIDORA SAN ANGEL SA", 0, 0),
              header(3, "OTRO CLIENTE DEL MISMO NUMERO", 0, 0),
              line(2, 1, "3", "10.005", "0.08", 1, "LECHE ENTERA PASTEURIZADA", "50131702", "H87"),
              line(3, 1, "1", "999", "0", 0, "RENGLON DEL OTRO CLIENTE", "50131702", "H87")});
    }

    // Builds the heading row of draft FP 00000001 with a 10 % discount. Only the client type
    // varies in its key, so two calls with types 2 and 3 give two separate documents. The client
    // name goes into the SQL text as it is, so it must not hold an apostrophe or a place marker
    // such as %3.
    static QString header(int clientType, const char* client, int freight, int iron)
    {
        return QStringLiteral(
                   "INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
                   "nomclientetmp, rfcfacttmp, domiciliotmp, ciudadfacttmp, fecfacttmp, DesctoTmp, retbantmp, "
                   "factretentmp, comentfacttmp) VALUES (3, 1, 0, 'FP', '00000001', %1, 1, '%2', 'DSA900101AB1', "
                   "'AV. REVOLUCION 10', 'CIUDAD DE MEXICO', '2024-09-05 00:00:00', 10, %3, %4, 'ENTREGA EN ALMACEN')")
            .arg(clientType)
            .arg(QString::fromUtf8(client))
            .arg(freight)
            .arg(iron);
    }
    // Builds one line of the same draft; its first seven columns must repeat the key written by
    // header(), or the line belongs to no draft. Quantity, price and IEPS rate are passed as text
    // so that a value such as 10.005 reaches the SQL digit for digit. The VAT rate is fixed at
    // 0.16, and area 20 is the one stored for branch 3, unit 1.
    static QString line(int clientType, int number, const char* quantity, const char* price, const char* ieps,
                        int vatOnIeps, const QString& description, const char* product, const char* unit)
    {
        return QStringLiteral(
                   "INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
                   "consfactmp, suctmp, uoptmp, CveArtTmp, UnidadMedTmp, cantidadtmp, descriptmp, punitmp, ppartida, "
                   "ivalintmp, TasaIepsTmp, IvaIepsTmp, AreaZavodTmp, impnvoivatmp, c_ClaveProdServTMP, c_ClaveUnidadTMP) "
                   "VALUES (3, 1, 0, 'FP', '00000001', %1, 1, %2, 3, 1, 9999999, 'PIEZA', %3, '%4', %5, 41010001, "
                   "0.16, %6, %7, 20, 0, '%8', '%9')")
            .arg(clientType)
            .arg(number)
            .arg(QString::fromLatin1(quantity), description, QString::fromLatin1(price), QString::fromLatin1(ieps))
            .arg(vatOnIeps)
            .arg(QString::fromLatin1(product), QString::fromLatin1(unit));
    }

    // Runs a report, choosing "Pantalla" in its destination dialog: the
    // texts the painting of the pages shown cuts (the viewers are closed).
    QStringList ShownCut(const std::function<void()>& report)
    {
        // Queued before report() runs, since that call does not return until its destination
        // dialog has been answered.
        Later([] {
            auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            zeptest::Choose(dlg->AskCombo[0], 0);   // "Pantalla"
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("AskBtn0")), Qt::LeftButton);
        });
        report();
        // With no viewer open the result is a marker text and not an empty list, because callers
        // read an empty list as "nothing was cut". The cut texts are collected before the viewers
        // are deleted, as the document is reached through its viewer.
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        const QStringList cut = viewers.isEmpty() ? QStringList{QStringLiteral("no report shown")}
                                                  : zeptest::CutTexts(viewers.last()->document());
        // The loop walks a local copy of the list, so deleting a viewer does not disturb it.
        for (auto* v : viewers)
            delete v;
        return cut;
    }

    // Runs a report, choosing "Archivo" in its destination dialog.
    Printed Print(const std::function<void()>& report)
    {
        // The directory and the PDF in it are removed when this function returns, so the text has
        // to be read before then.
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("report.pdf"));
        // Answers the file question with the temporary path, so no file dialog waits for a user.
        QVRView::SetFileChooser([pdf](const QString&) { return pdf; });
        bool asked = false;
        Later([&] {
            auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            asked = true;
            zeptest::Choose(dlg->AskCombo[0], 2);   // "Archivo"
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("AskBtn0")), Qt::LeftButton);
        });
        report();
        // The chooser is shared by later reports, and its path is about to disappear with the
        // directory, so it is cleared here.
        QVRView::SetFileChooser({});
        // Tells a dialog that never came up apart from a report that printed the wrong text.
        EXPECT_TRUE(asked);
        Printed printed;
        // pdftotext ends each page with a form feed, so a two-page report splits into three parts,
        // the last one blank. Dropping that part keeps pages.size() equal to the number of printed
        // pages.
        QStringList pages = zeptest::PdfText(pdf).split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        // Line breaks and runs of blanks become one blank, so an expected text can be matched
        // across the column gaps of the layout.
        for (const QString& page : pages)
            printed.pages << page.simplified();
        return printed;
    }
};

// The arguments of Execute follow the key columns of header(): 3, 1, 0, series, number, client
// type 2 and document type 1. The amounts come about as 3 x 10.005 = 30.015, rounded to 30.02;
// less 3.00 leaves 27.02; 8 % of that is 2.1616; 16 % of 29.1816 is 4.67; and 27.02 + 2.1616 +
// 4.67 = 33.8516.
TEST_P(Previews, DraftScreenPreviewShowsTheScreensTotalsOnOnePage)
{
    // The worked example of the draft's amounts: one line of 3 at 10.005 with
    // 10 % discount, 8 % IEPS and 16 % VAT gives S = 30.02, DT = 3.00,
    // ET = 2.1616, VT = 4.67 and a rounded total of 33.85, worded by the
    // amount-in-words routine as "(Treinta y Tres Pesos 85/100 M.N.)".
    const Printed p = Print([] { RREPFACPREV_MOD::Execute(3, 1, 0, QStringLiteral("FP"), QStringLiteral("00000001"), 2, 1); });
    // Fatal on purpose: pages[0] below needs a page to exist.
    ASSERT_EQ(p.pages.size(), 1) << p.all().toStdString();
    const QString page = p.pages[0];
    // This preview prints the unit name and the amount in words in capitals, although the unit is
    // stored as "Unidad Puebla Centro". The unit price 10.005 shows as 10.01, while the line
    // amount is taken from the unrounded price: 3 x 10.01 would give 30.03.
    for (const QString& text : {QStringLiteral("ESTA ES UNA FACTURA PREVIA NO VÁLIDA"), QStringLiteral("FACTURA Nº"),
                                QStringLiteral("UNIDAD PUEBLA CENTRO"), QStringLiteral("DISTRIBUIDORA SAN ANGEL SA"),
                                QStringLiteral("5 DE SEPTIEMBRE DE 2024"), QStringLiteral("LECHE ENTERA PASTEURIZADA"),
                                QStringLiteral("$ 10.01"), QStringLiteral("$ 30.02"), QStringLiteral("30.02"),
                                QStringLiteral("3.00"), QStringLiteral("4.67"), QStringLiteral("2.16"),
                                QStringLiteral("33.85"), QStringLiteral("(TREINTA Y TRES PESOS 85/100 M.N.)")})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    // The draft of the other client type is not part of this one.
    EXPECT_FALSE(page.contains(QStringLiteral("OTRO CLIENTE"))) << page.toStdString();
    // The name above comes from the other draft's heading and this text from its line, so both
    // tables are checked for the client type.
    EXPECT_FALSE(page.contains(QStringLiteral("RENGLON DEL OTRO")));
}

// A retention is taken off the total of 33.85: 33.85 - 1.20 = 32.65 with the freight flag, and
// 33.85 - 4.67 = 29.18 with the iron flag, which retains the whole VAT. With both flags set the
// freight amount applies and the two are not added.
TEST_P(Previews, RetentionsFollowTheFlags)
{
    struct Case {
        int freight, iron;
        const char* retention;
        const char* total;
        bool legend;
    };
    const Case cases[] = {
        {1, 0, "1.20", "32.65", true},
        {0, 1, "4.67", "29.18", true},
        {1, 1, "1.20", "32.65", true},
    };
    for (const Case& c : cases) {
        // Both flags are written in each round, so nothing carries over from the case before. The
        // condition leaves the draft of client type 3 unchanged.
        Exec({QStringLiteral("UPDATE ZEP.FACTTMP SET retbantmp = %1, factretentmp = %2 WHERE tipctetmp = 2")
                  .arg(c.freight)
                  .arg(c.iron)});
        const Printed p =
            Print([] { RREPFACPREV_MOD::Execute(3, 1, 0, QStringLiteral("FP"), QStringLiteral("00000001"), 2, 1); });
        ASSERT_EQ(p.pages.size(), 1);
        const QString page = p.pages[0];
        // Label and amount are matched as one text, so the same digits elsewhere on the page do
        // not count.
        EXPECT_TRUE(page.contains(QStringLiteral("RETENSIONES ") + QString::fromLatin1(c.retention)))
            << c.freight << c.iron << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromLatin1(c.total))) << c.freight << c.iron;
        EXPECT_EQ(page.contains(QStringLiteral("Impuesto retenido de conformidad")), c.legend);
    }
}

TEST_P(Previews, EachLinePrintsItsOwnAmountAndLongDraftsContinue)
{
    // 30 lines of different prices: two pages, the totals on the last one.
    QStringList rows{QStringLiteral("DELETE FROM ZEP.FACTTMP1")};
    for (int i = 1; i <= 30; ++i)
        rows << line(2, i, "2", QByteArray::number(i).append(".25").constData(), "0", 0,
                     QStringLiteral("ARTICULO %1").arg(i), "50131702", "H87");
    // 2 x (1 + ... + 30) + 30 x 2 x 0.25 = 930 + 15.
    const QString subtotal = QStringLiteral("945.00");
    Exec(rows);
    const Printed p = Print([] { RREPFACPREV_MOD::Execute(3, 1, 0, QStringLiteral("FP"), QStringLiteral("00000001"), 2, 1); });
    ASSERT_EQ(p.pages.size(), 2);
    // The blank after the 1 keeps ARTICULO 10 to 19 from matching.
    EXPECT_TRUE(p.pages[0].contains(QStringLiteral("ARTICULO 1 ")));
    EXPECT_TRUE(p.pages[0].contains(QStringLiteral("$ 2.50")));    // 2 x 1.25
    EXPECT_TRUE(p.pages[1].contains(QStringLiteral("ARTICULO 30")));
    EXPECT_TRUE(p.pages[1].contains(QStringLiteral("$ 60.50")));   // 2 x 30.25
    EXPECT_TRUE(p.pages[1].contains(QStringLiteral("HOJA: 2")));
    // The totals stand on the last page only, once every line is printed.
    EXPECT_TRUE(p.pages[1].contains(subtotal)) << p.pages[1].toStdString();
    EXPECT_FALSE(p.pages[0].contains(subtotal)) << p.pages[0].toStdString();
}

TEST_P(Previews, PanelPreviewShowsTheSatKeysAndTheSameTotals)
{
    // Neither 99999999 nor XXX is in the catalogues. The line must still be printed and counted,
    // with "No existe" and the key in place of the product description. Its amounts are 5.00 less
    // 0.50 discount, and 16 % of 4.50 = 0.72 VAT.
    Exec({line(2, 2, "1", "5", "0", 0, QStringLiteral("SERVICIO SIN CLAVE EN CATALOGO"), "99999999", "XXX")});
    const Printed p =
        Print([] { RREPFACPREV1_MOD::Execute(3, 1, 0, QStringLiteral("FP"), QStringLiteral("00000001"), 2, 1); });
    ASSERT_EQ(p.pages.size(), 1) << p.all().toStdString();
    const QString page = p.pages[0];
    // Subtotal 30.02 + 5.00, discount 3.00 + 0.50, VAT 4.67 + 0.72, IEPS 2.1616: total 39.0716.
    for (const char* text : {"ESTA ES UNA VISTA PREVIA DE FACTURA SIN VALIDEZ OFICIAL", "Sucursal Puebla de los Angeles",
                             "Unidad Puebla Centro", "DISTRIBUIDORA SAN ANGEL SA", "5 DE SEPTIEMBRE DE 2024",
                             "ENTREGA EN ALMACEN", "50131702", "Leche", "Pieza", "No existe 99999999", "35.02", "3.50",
                             "5.39", "2.16", "39.07"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("OTRO CLIENTE")));
    // On the viewer every text is shown whole.
    EXPECT_EQ(ShownCut([] { RREPFACPREV1_MOD::Execute(3, 1, 0, QStringLiteral("FP"), QStringLiteral("00000001"), 2, 1); }),
              QStringList());
}

// Uses the same 30 lines as the draft-screen test, so both previews have to reach the subtotal
// 945.00.
TEST_P(Previews, PanelPreviewContinuesLongDraftsWithTheTotalsOnTheLastPage)
{
    QStringList rows{QStringLiteral("DELETE FROM ZEP.FACTTMP1")};
    for (int i = 1; i <= 30; ++i)
        rows << line(2, i, "2", QByteArray::number(i).append(".25").constData(), "0", 0,
                     QStringLiteral("ARTICULO %1").arg(i), "50131702", "H87");
    Exec(rows);
    const QString subtotal = QStringLiteral("945.00");
    const Printed p =
        Print([] { RREPFACPREV1_MOD::Execute(3, 1, 0, QStringLiteral("FP"), QStringLiteral("00000001"), 2, 1); });
    ASSERT_EQ(p.pages.size(), 2) << p.all().toStdString();
    EXPECT_TRUE(p.pages[0].contains(QStringLiteral("ARTICULO 1 ")));
    EXPECT_TRUE(p.pages[1].contains(QStringLiteral("ARTICULO 30")));
    // The panel preview gives the line amount three decimals, where the draft-screen preview
    // prints $ 60.50.
    EXPECT_TRUE(p.pages[1].contains(QStringLiteral("60.500")));   // 2 x 30.25
    // Every page has the header and the totals box; the column headings open
    // the document, on its first page.
    for (const QString& page : p.pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("ESTA ES UNA VISTA PREVIA DE FACTURA SIN VALIDEZ OFICIAL")));
        // Only the label is expected on both pages; the amount is checked separately below, as the
        // first page must not show it.
        EXPECT_TRUE(page.contains(QStringLiteral("SUBTOTAL")));
    }
    EXPECT_TRUE(p.pages[0].contains(QStringLiteral("Clave de Producto y Servicio")));
    EXPECT_FALSE(p.pages[1].contains(QStringLiteral("Clave de Producto y Servicio")));
    EXPECT_TRUE(p.pages[1].contains(subtotal)) << p.pages[1].toStdString();
    EXPECT_FALSE(p.pages[0].contains(subtotal)) << p.pages[0].toStdString();
}

// AskBtn1 leaves the destination dialog without printing. The flag proves that the dialog did come
// up, since a report that never started would leave no document either.
TEST_P(Previews, CancelPrintsNothing)
{
    bool asked = false;
    Later([&] {
        if (auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget())) {
            asked = true;
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("AskBtn1")), Qt::LeftButton);
        }
    });
    RREPFACPREV_MOD::Execute(3, 1, 0, QStringLiteral("FP"), QStringLiteral("00000001"), 2, 1);
    EXPECT_TRUE(asked);
    EXPECT_EQ(QVRView::Instance().Document(), nullptr);
}

// The series come from the unit's row (FP, NCP, NDP), which is why NDP is listed without any
// stored document. For FP the first folio is 00000001 and the last 00000125, taken over both
// client types; 00000002 lies between them and is not printed.
TEST_P(Previews, LastDocumentsListTheFirstAndLastFolioOfEachSeries)
{
    QStringList rows;
    const auto fact = [](const char* series, const char* folio, int clientType, int docType) {
        return QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc) "
                              "VALUES (3, 1, 0, '%1', '%2', %3, %4)")
            .arg(QString::fromLatin1(series), QString::fromLatin1(folio))
            .arg(clientType)
            .arg(docType);
    };
    // Folio 00000007 is stored for client types 2 and 3, so NCP has the same first and last folio.
    // The expected 132 equals the last folios added up, 125 + 7, with the repeated folio counted
    // once.
    rows << fact("FP", "00000002", 2, 1) << fact("FP", "00000125", 2, 1) << fact("FP", "00000001", 3, 1)
         << fact("NCP", "00000007", 2, 3) << fact("NCP", "00000007", 3, 3)
         // Another warehouse, another series and an invoice in the credit-note series are not counted.
         << fact("FP", "00000900", 2, 1).replace(QStringLiteral("(3, 1, 0,"), QStringLiteral("(3, 1, 5,"))
         << fact("XX", "00000500", 2, 1) << fact("NCP", "00000400", 2, 1);
    Exec(rows);
    const Printed p = Print([] { RULTDOC_MOD::Execute(3, 1, 0); });
    ASSERT_EQ(p.pages.size(), 1);
    const QString page = p.pages[0];
    for (const char* text : {"VELMORA PUEBLA", "SUCURSAL UNIDAD PUEBLA", "ZEP", "NUMEROS DE DOCUMENTOS A LA FECHA:",
                             "FP", "NCP", "NDP", "00000001", "00000125", "00000007", "132"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text << "\n" << page.toStdString();
    for (const char* text : {"00000002", "00000900", "00000500", "00000400"})
        EXPECT_FALSE(page.contains(QString::fromLatin1(text))) << text;
    // The same report is run again for the screen, where an empty list means that no text was cut.
    EXPECT_EQ(ShownCut([] { RULTDOC_MOD::Execute(3, 1, 0); }), QStringList());
}

// Runs each Previews test once per engine. The test below needs no database and is therefore a
// plain TEST.
INSTANTIATE_TEST_SUITE_P(Engines, Previews, zeptest::BothEngines(), EngineName);

// The second argument is the greatest length that still stays in one row; only a longer
// description is cut, and then at every 50 characters. With a limit of 60, a text of 60 stays
// whole, while one of 61 becomes pieces of 50 and 11. Outer blanks are removed.
TEST(DescriptionPieces, LongDescriptionsContinueInRowsOfFifty)
{
    // A different letter for each piece makes a lost or swapped piece show up in the comparison.
    const QString a50(50, QLatin1Char('A')), b50(50, QLatin1Char('B')), c20(20, QLatin1Char('C'));
    struct Case {
        QString description;
        int longer;
        QStringList pieces;
    };
    const Case cases[] = {
        {a50 + b50 + c20, 50, {a50, b50, c20}},              // 120 characters: a row and two more
        {a50 + QStringLiteral("0123456789"), 60, {a50 + QStringLiteral("0123456789")}},   // 60 fit one row
        {a50 + QStringLiteral("01234567890"), 60, {a50, QStringLiteral("01234567890")}},
        {QStringLiteral("  LECHE  "), 50, {QStringLiteral("LECHE")}},
        {a50 + QString(50, QLatin1Char(' ')) + c20, 50, {a50, c20}},   // a blank piece gets no row
    };
    for (const Case& c : cases)
        EXPECT_EQ(revenue::draftpreview::DescriptionPieces(c.description, c.longer), c.pieces)
            << c.description.toStdString();
}

} // namespace
