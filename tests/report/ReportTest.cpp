// The report engine: page handling, page metrics, and what reaches the viewer,
// a PDF file and the text/HTML files.

#include "runtime/core/Message.h"
#include "runtime/report/PrintModule.h"
#include "runtime/report/PrinterSettings.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/QV_RPRIN_MOD.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportOutput.h"
#include "runtime/report/ReportViewer.h"
#include "tests/support/PdfText.h"
#include "tests/support/UserInput.h"
#include "workbook/ProcessLimits.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

void ensureApp()
{
    static QApplication* app = [] {
        if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance()))
            return running;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_report";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Words of a PDF with their boxes in points, by pdftotext -bbox.
struct Word { int page; double xMin, yMin, xMax, yMax; QString text; };
std::vector<Word> pdfWords(const QString& pdf, QString* pageTag = nullptr)
{
    const QString html = zeptest::PdfText(pdf, {QStringLiteral("-bbox")});
    std::vector<Word> words;
    static const QRegularExpression re(
        R"re(<page [^>]*>|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int page = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            if (pageTag && page == 1) *pageTag = m.captured(0);
            continue;
        }
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

int pdfWordsCount(const QString& pdf) { return int(pdfWords(pdf).size()); }

// A click on the viewer's "Imprimir" of its tool bar.
void pressPrint(qv::report::ReportViewer* viewer)
{
    QToolBar* bar = viewer->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    for (QAction* a : bar->actions())
        if (a->text() == QStringLiteral("Imprimir")) {
            QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "the viewer has no Imprimir";
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApp();
        ASSERT_TRUE(dir.isValid());
        QVRView::SetFileChooser({});
    }
    void TearDown() override { QVRView::SetFileChooser({}); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Opens a letter-size graphic output in the report's usual way.
    void openGraphic(QVRView& v, int dest, const QString& docName)
    {
        std::int32_t px = 96, py = 96;
        ASSERT_EQ(v.QVPrintInit(dest, px, py, "QVPRN.INI", "", "", 1, 1, 1, 15840, 12240, 0, 1, 1,
                                0, 1, 1), 1);
        ASSERT_EQ(v.QVSetDocName(docName), 1);
    }
    void openText(QVRView& v, const QString& file, int format)
    {
        std::int32_t px = 96, py = 96;
        ASSERT_EQ(v.QVPrintTextInit(2, px, py, "QVPRN.INI", "", "", 1, 15840, 12240, 8, 17, 66), 1);
        ASSERT_EQ(v.QVSetDocName(file), 1);
        ASSERT_EQ(v.QVSetDocFormat(format), 1);
    }
    static QByteArray readAll(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(ReportTest, PageSizeComesBackInReportUnits)
{
    struct Case { int orientation, paper, length, width, px, py; };
    const Case cases[] = {
        {1, 1, 15840, 12240, 816, 1056},   // letter
        {2, 1, 15840, 12240, 1056, 816},   // letter, landscape
        {1, 9, 16838, 11906, 794, 1123},   // A4
        {1, 256, 16838, 30090, 2006, 1123},// own paper size
        {1, 9, 0, 0, 794, 1123},           // size by its number only
    };
    for (const Case& c : cases) {
        QVRView v;
        std::int32_t px = 96, py = 96;
        ASSERT_EQ(v.QVPrintInit(2, px, py, "QVPRN.INI", "", "", 1, c.orientation, c.paper, c.length,
                                c.width, 0, 1, 1, 0, 1, 1), 1);
        EXPECT_EQ(px, c.px) << c.paper << "/" << c.orientation;
        EXPECT_EQ(py, c.py) << c.paper << "/" << c.orientation;
        v.QVEndPrinter();
    }
    // Text outputs: the page length and width as given.
    QVRView v;
    std::int32_t px = 96, py = 96;
    ASSERT_EQ(v.QVPrintTextInit(2, px, py, "QVPRN.INI", "", "", 1, 16838, 11906, 8, 17, 66), 1);
    EXPECT_EQ(px, 794);
    EXPECT_EQ(py, 1123);

    EXPECT_EQ(QV_RPRIN_MOD::GraphicPageLines(1056, 17), 954);
    EXPECT_EQ(QV_RPRIN_MOD::GraphicPageLines(1123, 17), 1020);
    EXPECT_EQ(QV_RPRIN_MOD::GraphicPageLines(1122, 17), 1020);  // 66 lines exactly: not below
    EXPECT_EQ(QV_RPRIN_MOD::TextPageLines(1056, 17), 1056);
    EXPECT_EQ(QV_RPRIN_MOD::TextPageLines(1123, 17), 1122);
}

TEST_F(ReportTest, DestinationCodesAndLanguage)
{
    const std::pair<const char*, int> cases[] = {
        {"PRN", 0}, {"SCR", 1}, {"FIL", 2}, {"", 2}, {"XLS", 2}, {"scr", 2}};
    for (const auto& [out, code] : cases) EXPECT_EQ(QV_RPRIN_MOD::DestinationCode(out), code) << out;

    QVRView v;
    QString lang = "SPA";
    v.SetLang(lang);
    EXPECT_EQ(lang, "spa");          // the caller's text too
    EXPECT_EQ(v.Language(), "spa");
    QV_RPRIN_MOD::SetLanguage("ENG");
    EXPECT_EQ(QVRView::Instance().Language(), "eng");
    QV_RPRIN_MOD::SetLanguage("spa");
}

TEST_F(ReportTest, NewPageEndsTheOpenPageFirst)
{
    QVRView v;
    EXPECT_EQ(v.QVNewPage(), 0);                 // no output open
    EXPECT_EQ(v.QVSetDocName("x.pdf"), 0);
    EXPECT_EQ(v.QVDrawText("x", 0, 0, 10, 10, 0), 0);

    openGraphic(v, 2, path("pages.pdf"));
    EXPECT_NE(v.Handle(), 0);
    EXPECT_EQ(v.QVNewPage(), 1);
    ASSERT_EQ(v.Document()->pageCount(), 1);
    v.QVDrawText("uno", 10, 10, 200, 27, 256);
    EXPECT_EQ(v.QVNewPage(), 1);                 // ends page 1, starts page 2
    v.QVDrawText("dos", 10, 10, 200, 27, 256);
    ASSERT_EQ(v.Document()->pageCount(), 2);
    EXPECT_EQ(v.Document()->pages[0].items.size(), 1u);
    EXPECT_EQ(v.Document()->pages[1].items[0].text, "dos");
    EXPECT_EQ(v.QVEndPage(), 1);
    EXPECT_EQ(v.QVEndPage(), 0);                 // no page open any more
    EXPECT_EQ(v.QVNewPage(), 1);
    EXPECT_EQ(v.Document()->pageCount(), 3);
    EXPECT_EQ(v.QVEndPage(), 1);
    // Drawing with no page open starts one rather than losing the text.
    v.QVDrawText("suelto", 0, 0, 100, 16, 256);
    EXPECT_EQ(v.Document()->pageCount(), 4);
    EXPECT_EQ(v.QVEndDocument(), 1);
    EXPECT_EQ(v.QVEndPrinter(), 1);
    EXPECT_EQ(v.Handle(), 0);
    EXPECT_TRUE(QFile::exists(path("pages.pdf")));
}

TEST_F(ReportTest, LongReportShowsItsProgress)
{
    const auto progressShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) return true;
        return false;
    };
    struct DelayBack {
        ~DelayBack() { QVRView::SetProgressDelay(QVRView::DefaultProgressDelay); }
    } back;
    QVRView v;
    openGraphic(v, 2, path("largo.pdf"));
    v.QVNewPage();
    v.QVDrawText("primera", 10, 10, 200, 27, 256);
    EXPECT_FALSE(progressShown());                // a short report shows nothing
    // The report has now run longer than the delay: its next page step shows
    // the progress.
    QVRView::SetProgressDelay(0);
    v.QVDrawText("segunda", 10, 30, 200, 47, 256);
    EXPECT_TRUE(progressShown());
    v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(pdfWordsCount(path("largo.pdf")), 2);
}


// A text stays within its box unless drawn without clipping, on a background
// or not, and a text that overflowed leaves the next one drawn whole. The
// document's own measure tells the texts its painting cuts, as the ink shows
// them: the field run into the next one, the descenders below a low box.
TEST_F(ReportTest, TextIsKeptWithinItsBoxUnlessDrawnWithoutClipping)
{
    using namespace qv::report;
    struct Case {
        const char* what;
        QString text;
        int align, backMode;
        bool inkBeyond;   // ink right of the box
        int fieldAt = 0;  // another field further on the same line (0: none)
        bool cut = true;  // the document tells the text cut
        bool fits = false;
        int bottom = 30;  // the box's bottom
        bool inkBelow = false;   // ink below the box
    } cases[] = {
        {"overflowing", QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), SingleLine, 0, false},
        {"overflowing, on a background", QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), SingleLine, 1, false},
        {"overflowing, wrapped", QStringLiteral("WWWWWWWWWWWWWWWWWWWW WWWWWWWWWWWWWWWWWWWW"), WordBreak, 0, false},
        {"wrapped onto more lines than the box holds", QStringLiteral("WW WW WW WW"), WordBreak, 0, false, 0, true,
         false},
        {"overflowing, not clipped", QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), SingleLine | NoClip, 0, true, 0, false},
        {"overflowing, not clipped, into the next field", QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), SingleLine | NoClip, 0,
         false, 120},
        {"not clipped, short of the next field", QStringLiteral("WW"), SingleLine | NoClip, 0, false, 120, false, true},
        {"fitting", QStringLiteral("W"), SingleLine, 0, false, 0, false, true},
        {"descenders below a low box", QStringLiteral("gjpq"), SingleLine, 0, false, 0, true, false, 22},
        {"not clipped, into the next field, in a low box", QStringLiteral("WWWWWWWWWWWWWWWWWWWW"),
         SingleLine | NoClip, 0, false, 120, true, false, 22},
        {"not clipped, below a low box alone on its line", QStringLiteral("gjpq"), SingleLine | NoClip, 0, false, 0,
         false, false, 22, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportDocument doc;
        ReportItem box;
        box.left = 10, box.top = 10, box.right = 60, box.bottom = c.bottom;
        box.text = c.text;
        box.align = c.align;
        box.fontName = QStringLiteral("Arial");
        box.fontSize = 12;
        box.backMode = c.backMode;
        box.back = qRgb(200, 200, 200);
        // The next text, below and to the right of the first one's box.
        ReportItem next = box;
        next.left = 70, next.top = 50, next.right = 300, next.bottom = 70;
        next.text = QStringLiteral("WWWW");
        next.align = SingleLine;
        next.backMode = 0;
        ReportPage drawn{{box, next}};
        if (c.fieldAt > 0) {
            ReportItem field = box;
            field.left = c.fieldAt, field.right = c.fieldAt + 150;
            field.text = QStringLiteral("UNIDAD");
            field.backMode = 0;
            drawn.items.push_back(field);
        }
        doc.pages.push_back(drawn);
        QImage page(doc.pageWidth, doc.pageHeight, QImage::Format_RGB32);
        page.setDotsPerMeterX(3780);   // 96 dpi: one report unit a pixel
        page.setDotsPerMeterY(3780);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            doc.prepareForPage(painter);
            doc.renderPage(painter, 0);
        }
        const auto inked = [&](int x0, int y0, int x1, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (page.pixel(x, y) != qRgb(255, 255, 255))
                        return true;
            return false;
        };
        EXPECT_TRUE(inked(10, 10, 60, 30));
        // right of the box, above the next text (and short of a field on its line)
        EXPECT_EQ(inked(61, 0, c.fieldAt > 0 ? c.fieldAt : 400, 45), c.inkBeyond);
        if (c.fieldAt > 0)
            EXPECT_TRUE(inked(c.fieldAt, 10, c.fieldAt + 150, 30));   // the field on its line, whole
        EXPECT_EQ(inked(0, c.bottom + 1, 69, 45), c.inkBelow);   // below the box
        EXPECT_FALSE(inked(0, 46, 69, 200));
        EXPECT_TRUE(inked(70, 50, 300, 70));             // the next text, not clipped by the first

        const TextPlacement placed = doc.placeText(0, 0);
        EXPECT_EQ(placed.box, QRectF(10, 10, 50, c.bottom - 10));
        EXPECT_EQ(placed.fits(), c.fits) << placed.text.width() << " x " << placed.text.height();
        EXPECT_EQ(placed.cut(), c.cut);
        EXPECT_EQ(doc.cutTexts(0), c.cut ? std::vector<size_t>{0} : std::vector<size_t>{});
    }
}

// A text that paints nothing (none, or blanks on no background: the system
// writes a blank for an empty text) is never cut, whatever its alignment and
// its box, even one of no size; a letter in the same boxes is.
TEST_F(ReportTest, ATextThatPaintsNothingIsNeverCut)
{
    using namespace qv::report;
    ReportDocument doc;
    ReportPage page;
    std::vector<size_t> letters;
    int top = 10;
    for (const QString& text : {QString(), QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("W")})
        for (const int align : {int(AlignLeft), int(AlignCenter), int(AlignRight), int(WordBreak), int(SingleLine)})
            for (const int size : {0, 3}) {
                ReportItem it;
                it.left = 10, it.top = top, it.right = 10 + size, it.bottom = top + size;
                it.text = text;
                it.align = align;
                it.fontName = QStringLiteral("Arial");
                it.fontSize = 10;
                if (text == QStringLiteral("W"))
                    letters.push_back(page.items.size());
                page.items.push_back(it);
                top += 20;
            }
    doc.pages.push_back(page);
    ASSERT_EQ(letters.size(), 10u);
    EXPECT_EQ(doc.cutTexts(0), letters);
}

TEST_F(ReportTest, PdfTextStandsWhereItWasDrawn)
{
    QVRView v;
    const QString pdf = path("placed.pdf");
    v.QVAttris("", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    openGraphic(v, 2, pdf);
    v.QVNewPage();
    v.QVAttris("Arial", 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    v.QVDrawText("ALFA", 96, 192, 400, 210, 256);              // left
    v.QVDrawText("BETA", 500, 300, 700, 318, 258);             // right-aligned to 700
    v.QVDrawText("GAMMA", 100, 400, 300, 418, 257);            // centred on 200
    v.QvDrawLine(96, 230, 720, 230, 1, 0, 0, 0);
    v.QvDrawRect(90, 180, 410, 240, 1, 0, 0, 0, 1, 224, 224, 224);
    v.QVNewPage();
    v.QVAttris("Arial", 8, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    v.QVDrawText("Hoja", 600, 40, 700, 56, 256);
    v.QVDrawText("{{Pages}}", 732, 40, 767, 56, 2);
    v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();

    QString pageTag;
    const auto words = pdfWords(pdf, &pageTag);
    EXPECT_TRUE(pageTag.contains(R"(width="612.000000" height="792.000000")")) << pageTag.toStdString();
    const auto find = [&](const QString& t) -> const Word* {
        for (const Word& w : words) if (w.text == t) return &w;
        return nullptr;
    };
    const double pt = 72.0 / 96.0;   // points per report unit
    const Word* alfa = find("ALFA");
    const Word* beta = find("BETA");
    const Word* gamma = find("GAMMA");
    ASSERT_TRUE(alfa && beta && gamma);
    EXPECT_NEAR(alfa->xMin, 96 * pt, 1.5);
    EXPECT_NEAR(alfa->yMin, 192 * pt, 3.0);
    EXPECT_LT(alfa->yMax, 210 * pt + 1);
    EXPECT_NEAR(alfa->yMax - alfa->yMin, 10 * 1.12, 1.0);   // a 10-point font
    EXPECT_NEAR(beta->xMax, 700 * pt, 1.5);
    EXPECT_NEAR(beta->yMin, 300 * pt, 3.0);
    EXPECT_NEAR((gamma->xMin + gamma->xMax) / 2, 200 * pt, 1.5);
    EXPECT_EQ(alfa->page, 1);
    const Word* pages = find("2");
    ASSERT_TRUE(pages) << "the page count placeholder";
    EXPECT_EQ(pages->page, 2);
    EXPECT_NEAR(pages->xMax, 767 * pt, 1.5);
}

TEST_F(ReportTest, SpreadsheetFileHoldsTheFragmentsAsDrawn)
{
    QVRView v;
    const QString xls = path("sub/relacion.xls");   // the folder is created
    v.QVAttris("Courier New", 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    openText(v, xls, 2);
    v.QVNewPage();
    // Row 0: page opening, then a centred title block further right.
    v.QVDrawText("<HTML><HEAD></HEAD><BODY>", 0, 0, 199, 16, 256);
    v.QVDrawText("<DIV ALIGN=CENTER><B>", 250, 0, 417, 16, 256);
    // Row 3 (63 / 17): drawn out of order; the file has them left to right.
    v.QVDrawText("</TR>", 800, 63, 839, 79, 256);
    v.QVDrawText("<TH><font face=\"Arial\" size=2>", 0, 63, 239, 79, 256);
    v.QVDrawText("GERENCIA DE TESORERÍA", 340, 63, 507, 79, 256);
    // Row 5: a right-aligned amount ending at column 83, and a fragment
    // starting inside the one before it (moved right, nothing overwritten).
    v.QVDrawText("<TD>", 0, 85, 31, 101, 256);
    v.QVDrawText("1,500.00", 512, 85, 671, 101, 258);
    v.QVDrawText("</TD></TD>", 664, 85, 759, 101, 256);
    v.QVNewPage();
    v.QVDrawText("<TABLE>", 0, 0, 55, 16, 256);
    v.QVEndPage();
    EXPECT_EQ(v.QVEndDocument(), 1);
    v.QVEndPrinter();

    QByteArray expected;
    expected += "<HTML><HEAD></HEAD><BODY>" + QByteArray(6, ' ') + "<DIV ALIGN=CENTER><B>\r\n";
    expected += "\r\n\r\n";
    expected += "<TH><font face=\"Arial\" size=2>" + QByteArray(12, ' ') +
                "GERENCIA DE TESORER\xCD" "A" + QByteArray(100 - 42 - 21, ' ') + "</TR>\r\n";
    expected += "\r\n";
    expected += "<TD>" + QByteArray(76 - 4, ' ') + "1,500.00 </TD></TD>\r\n";
    expected += "<TABLE>\r\n";
    EXPECT_EQ(readAll(xls), expected);
}

TEST_F(ReportTest, TextFileIsWrittenInTheAnsiCodePage)
{
    QVRView v;
    const QString txt = path("listado.txt");
    openText(v, txt, 0);
    v.QVNewPage();
    v.QVDrawText("Año", 0, 0, 79, 16, 256);
    v.QVDrawText("Señor Núñez", 80, 0, 239, 16, 256);
    v.QVDrawText("12.50 €", 240, 17, 319, 33, 258);
    v.QVDrawText("uno dos tres", 0, 34, 63, 67, 272);   // two lines of 8 columns
    v.QVNewPage();
    v.QVDrawText("Fin ü", 16, 0, 200, 16, 0);
    v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
    const QByteArray expected = "A\xF1o       Se\xF1or N\xFA\xF1""ez\r\n" + QByteArray(33, ' ') +
                                "12.50 \x80\r\n"
                                "uno dos\r\ntres\r\n"
                                "\f  Fin \xFC\r\n";
    EXPECT_EQ(readAll(txt), expected);
}

TEST_F(ReportTest, RefusedOutputsWriteNothing)
{
    std::vector<QString> messages;
    qv::ScopedMessageHandler handler([&](const qv::MessageRequest& r) {
        messages.push_back(r.text);
        return qv::MsgAnswer::Ok;
    });
    // A text file where nothing can be written: both answers 0, no file.
    {
        QVRView v;
        std::int32_t px = 96, py = 96;
        v.QVPrintTextInit(2, px, py, "QVPRN.INI", "", "", 1, 15840, 12240, 8, 17, 66);
        EXPECT_EQ(v.QVSetDocName("/proc/no/such/place.xls"), 0);
        EXPECT_EQ(v.QVSetDocFormat(2), 0);
        EXPECT_EQ(v.QVEndPrinter(), 1);
        EXPECT_EQ(messages.size(), 1u);
    }
    // A graphic report to a file: the user is asked where; no answer refuses.
    QString suggested;
    QVRView::SetFileChooser([&](const QString& s) { suggested = s; return QString(); });
    {
        QVRView v;
        std::int32_t px = 96, py = 96;
        v.QVPrintInit(2, px, py, "QVPRN.INI", "", "", 1, 1, 1, 15840, 12240, 0, 1, 1, 0, 1, 1);
        EXPECT_EQ(v.QVSetDocName("Últimos Documentos"), 0);
        EXPECT_TRUE(suggested.endsWith("Últimos Documentos.pdf")) << suggested.toStdString();
        v.QVEndPrinter();
    }
    // The same with an answer writes the PDF there.
    const QString chosen = path("elegido.pdf");
    QVRView::SetFileChooser([&](const QString&) { return chosen; });
    {
        QVRView v;
        openGraphic(v, 2, "Últimos Documentos");
        v.QVNewPage();
        v.QVDrawText("x", 0, 0, 100, 16, 256);
        v.QVEndPage();
        v.QVEndDocument();
        v.QVEndPrinter();
    }
    EXPECT_TRUE(QFile::exists(chosen));
}

// A disk that fills while a report is written to a file: the file there
// before stays as it was, nothing else is left in its folder, and the user
// is told which file was not written.
TEST_F(ReportTest, AFullDiskKeepsTheOldFileAndSaysSo)
{
    std::vector<QString> messages;
    qv::ScopedMessageHandler handler([&](const qv::MessageRequest& r) {
        messages.push_back(r.text);
        return qv::MsgAnswer::Ok;
    });
    const auto fill = [](QVRView& v) {
        for (int page = 0; page < 3; ++page) {
            v.QVNewPage();
            for (int line = 0; line < 60; ++line)
                v.QVDrawText(QStringLiteral("Renglón %1 de la hoja %2, importe 1,234.56").arg(line).arg(page), 0,
                             line * 17, 700, line * 17 + 16, 256);
        }
        v.QVEndPage();
        v.QVEndDocument();
    };
    const struct {
        const char* file;
        bool pdf;
        int format;
    } cases[] = {{"informe.pdf", true, 0}, {"listado.txt", false, 0}, {"relacion.xls", false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir folder;
        const QString file = folder.filePath(QString::fromLatin1(c.file));
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the user's earlier file");
        }
        messages.clear();
        {
            zeptest::FileSizeLimit full(2048);
            ASSERT_TRUE(full.isSet());
            QVRView v;
            if (c.pdf)
                openGraphic(v, 2, file);
            else
                openText(v, file, c.format);
            fill(v);
            v.QVEndPrinter();
        }
        EXPECT_EQ(readAll(file), QByteArray("the user's earlier file"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(c.file)});
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages.front().contains(QDir::toNativeSeparators(file))) << messages.front().toStdString();

        // with room on the disk the same report replaces it
        messages.clear();
        {
            QVRView v;
            if (c.pdf)
                openGraphic(v, 2, file);
            else
                openText(v, file, c.format);
            fill(v);
            v.QVEndPrinter();
        }
        EXPECT_TRUE(messages.empty());
        EXPECT_GT(readAll(file).size(), 2048);
    }
}

TEST_F(ReportTest, PdfPrinterFormOfTheSettingsFile)
{
    const QString ini = path("QVPRN.INI");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; printers of the reports\r\n[Default]\r\nPrinter=Oficina\r\n"
                "[PdfCreator]\r\nprinter = PDFCreator\r\nCopies=2\r\nOrientation=2\r\nDuplex=1\r\n");
    }
    const auto s = qv::report::ReadPrinterSettings(ini, "PDFCREATOR");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->printer, "PDFCreator");
    EXPECT_EQ(s->copies.value_or(0), 2);
    EXPECT_FALSE(s->paperSize.has_value());
    EXPECT_FALSE(qv::report::ReadPrinterSettings(ini, "OTRA").has_value());

    // Printed through the form: without such a printer here, the PDF it
    // would have made is written where the user says; the page stays as the
    // report asked (portrait), whatever the form's orientation.
    const QString pdf = path("impreso.pdf");
    QVRView::SetFileChooser([&](const QString&) { return pdf; });
    QVRView v;
    std::int32_t px = 96, py = 96;
    ASSERT_EQ(v.QVPrintInit(0, px, py, ini, "PDFCREATOR", "", 1, 1, 9, 16838, 11906, 0, 1, 1, 0, 1, 1), 1);
    EXPECT_EQ(py, 1123);
    ASSERT_EQ(v.QVSetDocName("Reporte de Control de Cobranza"), 1);
    v.QVNewPage();
    v.QVAttris("Arial", 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    v.QVDrawText("COBRANZA", 100, 100, 400, 117, 256);
    v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
    const auto words = pdfWords(pdf);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "COBRANZA");
}

TEST_F(ReportTest, PrinterGetsTheReportsPage)
{
    // A landscape letter page as a report records it, sent through the
    // printer path (a printer writing PDF stands in for a real one).
    qv::report::ReportDocument doc;
    std::int32_t px = 96, py = 96;
    {
        QVRView v;
        ASSERT_EQ(v.QVPrintInit(1, px, py, "QVPRN.INI", "", "", 1, 2, 1, 15840, 12240, 0, 1, 1, 0, 1, 1), 1);
        v.QVSetDocName("Apaisado");
        for (const char* word : {"PRIMERA", "DERECHA", "TERCERA"}) {
            v.QVNewPage();
            v.QVAttris("Arial", 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            v.QVDrawText(word, 800, 700, 1000, 717, 258);
        }
        doc = *v.Document();
    }
    ASSERT_EQ(px, 1056);
    ASSERT_TRUE(qv::report::LoadPrinting(nullptr));
    // the whole report, and a range of its pages
    const struct {
        int from, to;
        std::vector<QString> words;
    } cases[] = {{0, 0, {"PRIMERA", "DERECHA", "TERCERA"}}, {2, 2, {"DERECHA"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        qv::report::PrintJob job;
        job.pdfFile = path(QStringLiteral("impresora-%1.pdf").arg(c.from));
        job.from = c.from;
        job.to = c.to;
        std::vector<int> progress;
        ASSERT_TRUE(qv::report::PrintOnPrinter(doc, job, [&](int done, int total) {
            progress.push_back(done * 10 + total);
            return true;
        }));
        QString pageTag;
        const auto words = pdfWords(job.pdfFile, &pageTag);
        EXPECT_TRUE(pageTag.contains(R"(width="792.000000" height="612.000000")")) << pageTag.toStdString();
        ASSERT_EQ(words.size(), c.words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i].page, int(i) + 1);
            EXPECT_EQ(words[i].text, c.words[i]);
        }
        EXPECT_NEAR(words[0].xMax, 1000 * 0.75, 1.5);
        EXPECT_NEAR(words[0].yMin, 700 * 0.75, 3.0);
        EXPECT_EQ(progress.size(), c.words.size());
    }
}

// A printing module that cannot be loaded is refused where a print starts,
// naming its file: a report to the printer, and the viewer's print; the real
// module put back works again.
TEST_F(ReportTest, APrintingModuleThatCannotBeLoadedIsRefusedAtThePrintNamingItsFile)
{
    std::vector<QString> messages;
    qv::ScopedMessageHandler handler([&](const qv::MessageRequest& r) {
        messages.push_back(r.text);
        return qv::MsgAnswer::Ok;
    });
    QVRView& v = QVRView::Instance();
    openGraphic(v, 1, "Visor");
    v.QVNewPage();
    v.QVDrawText("VISOR", 100, 100, 400, 117, 256);
    v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
    ASSERT_EQ(qv::report::ReportViewer::OpenViewers().size(), 1);
    qv::report::ReportViewer* viewer = qv::report::ReportViewer::OpenViewers().first();

    const QString missing = QStringLiteral("/nonexistent/libzepprint.so");
    const struct {
        QByteArray file;
        QString told;
    } cases[] = {
        {missing.toUtf8(), QStringLiteral("No se pudo cargar la biblioteca de impresión (%1): %1: cannot open shared object file")
                               .arg(missing)},
        // a library, but not the printing module
        {"libz.so.1", QStringLiteral("La biblioteca de impresión (libz.so.1) no tiene la función zep_print_printers_1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.constData());
        qv::report::UsePrintModule(c.file.constData());
        messages.clear();
        std::int32_t px = 96, py = 96;
        {
            QVRView job;
            ASSERT_EQ(job.QVPrintInit(0, px, py, "QVPRN.INI", "", "", 1, 1, 1, 15840, 12240, 0, 1, 1, 0, 1, 1), 1);
            EXPECT_EQ(job.QVSetDocName("A la impresora"), 0);
            job.QVNewPage();
            job.QVDrawText("x", 0, 0, 100, 16, 256);
            job.QVEndPage();
            job.QVEndDocument();
            job.QVEndPrinter();
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].contains(c.told)) << messages[0].toStdString();
        // the viewer's print says the same (and shows no dialog: nobody would answer it)
        pressPrint(viewer);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1], messages[0]);
    }
    qv::report::UsePrintModule(qv::report::kPrintModule);
    messages.clear();
    {
        QVRView job;
        std::int32_t px = 96, py = 96;
        ASSERT_EQ(job.QVPrintInit(0, px, py, "QVPRN.INI", "", "", 1, 1, 1, 15840, 12240, 0, 1, 1, 0, 1, 1), 1);
        EXPECT_EQ(job.QVSetDocName("A la impresora"), 1);
    }
    EXPECT_TRUE(messages.empty()) << messages[0].toStdString();
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The viewer's print: the print dialog over the viewer; the pages chosen
// there reach the printer chosen there, and a cancelled dialog prints
// nothing.
TEST_F(ReportTest, TheViewersPrintDialogPrintsThePagesChosen)
{
    std::vector<QString> messages;
    qv::ScopedMessageHandler handler([&](const qv::MessageRequest& r) {
        messages.push_back(r.text);
        return qv::MsgAnswer::Ok;
    });
    QVRView& v = QVRView::Instance();
    openGraphic(v, 1, "Tres hojas");
    for (const char* word : {"UNO", "DOS", "TRES"}) {
        v.QVNewPage();
        v.QVDrawText(word, 100, 100, 400, 117, 256);
    }
    v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
    ASSERT_EQ(qv::report::ReportViewer::OpenViewers().size(), 1);
    qv::report::ReportViewer* viewer = qv::report::ReportViewer::OpenViewers().first();

    // The dialog, answered when it shows: what it offered, then the answer.
    const auto answer = [&](const std::function<void(QDialog*)>& act) {
        auto* wait = new QTimer(zeptest::ThisTest());
        QObject::connect(wait, &QTimer::timeout, wait, [wait, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            wait->deleteLater();
            wait->stop();
            act(dialog);
        });
        wait->start(20);
    };
    // Printed: the dialog's printer to a file, pages 2 to 3, as a clerk
    // chooses them (the page range is on the dialog's options).
    const QString pdf = path("dialogo.pdf");
    QWidget* over = nullptr;
    int offered = 0;
    answer([&](QDialog* d) {
        over = d->parentWidget();
        auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
        const int toFile = printers ? printers->findText(QStringLiteral("PDF"), Qt::MatchContains) : -1;
        auto* to = d->findChild<QSpinBox*>(QStringLiteral("to"));
        if (toFile < 0 || !to) {
            ADD_FAILURE() << "the print dialog has no printer to a file, or no page range";
            d->reject();
            return;
        }
        offered = to->maximum();
        zeptest::Choose(printers, toFile);
        zeptest::Type(d, QStringLiteral("filename"), pdf);
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text().contains(QStringLiteral("Options"))) QTest::mouseClick(b, Qt::LeftButton);
        auto* tabs = d->findChild<QTabWidget*>(QStringLiteral("tabs"));
        auto* copies = d->findChild<QWidget*>(QStringLiteral("copiesTab"));
        auto* range = d->findChild<QRadioButton*>(QStringLiteral("printRange"));
        if (!tabs || !copies || !range) {
            ADD_FAILURE() << "the print dialog's options have no page range";
            d->reject();
            return;
        }
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(copies)).center());
        QTest::mouseClick(range, Qt::LeftButton);
        for (const auto& [spin, value] : {std::pair{"from", "2"}, std::pair{"to", "3"}}) {
            auto* box = d->findChild<QSpinBox*>(QString::fromLatin1(spin));
            box->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromLatin1(value));
        }
        QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    pressPrint(viewer);
    EXPECT_EQ(over, viewer);
    EXPECT_EQ(offered, 3);   // the report's pages
    std::vector<QString> printed;
    for (const Word& w : pdfWords(pdf)) printed.push_back(w.text);
    EXPECT_EQ(printed, (std::vector<QString>{"DOS", "TRES"}));
    EXPECT_TRUE(messages.empty());

    // Cancelled: nothing printed, nothing said.
    ASSERT_TRUE(QFile::remove(pdf));
    answer([&](QDialog* d) { d->reject(); });
    pressPrint(viewer);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(messages.empty());
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ReportTest, ViewerKeepsThePagesWhileOpen)
{
    QVRView& v = QVRView::Instance();
    EXPECT_EQ(v.IsAlive(), 0);
    v.QVPrintOnTop();
    openGraphic(v, 1, "Penalizaciones y devoluciones por aplicar");
    for (int p = 1; p <= 3; ++p) {
        v.QVNewPage();
        v.QVDrawText(QString("Página %1 de {{Pages}}").arg(p), 600, 20, 780, 36, 258);
    }
    v.QVEndPage();
    EXPECT_EQ(v.IsAlive(), 0);                  // nothing shown before the end
    EXPECT_EQ(v.QVEndDocument(), 1);
    v.QVEndPrinter();
    EXPECT_EQ(v.IsAlive(), 1);                  // the output is closed, the window is not
    const auto open = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(open.size(), 1);
    qv::report::ReportViewer* viewer = open.first();
    EXPECT_EQ(viewer->document().pageCount(), 3);
    EXPECT_TRUE(viewer->windowFlags() & Qt::WindowStaysOnTopHint);
    viewer->lastPage();
    EXPECT_EQ(viewer->currentPage(), 2);
    viewer->nextPage();
    EXPECT_EQ(viewer->currentPage(), 2);
    viewer->firstPage();
    viewer->zoomIn();
    EXPECT_GT(viewer->zoom(), 1.0);
    viewer->grab();                             // paints without trouble
    viewer->hide();                             // hidden is still open
    EXPECT_EQ(v.IsAlive(), 1);
    viewer->close();
    EXPECT_EQ(v.IsAlive(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

namespace {

// Every document the engine sends on is told to its watcher once it is there,
// with where it went: the pages the viewer shows (the same document), those
// written to a PDF file or by a PDF printer, those of a text file; an output
// refused or failed tells nothing, and no watcher is called once removed.
TEST_F(ReportTest, TheWatcherIsToldOfEachDocumentSentAndWhere)
{
    using SentTo = QVRView::SentTo;
    struct Told {
        std::shared_ptr<const qv::report::ReportDocument> doc;
        SentTo to;
    };
    std::vector<Told> told;
    QVRView::SetOutputWatcher([&](const std::shared_ptr<const qv::report::ReportDocument>& doc, SentTo to) {
        told.push_back({doc, to});
    });
    struct Unwatch {
        ~Unwatch() { QVRView::SetOutputWatcher({}); }
    } unwatch;
    std::vector<QString> messages;
    qv::ScopedMessageHandler handler([&](const qv::MessageRequest& r) {
        messages.push_back(r.text);
        return qv::MsgAnswer::Ok;
    });
    const auto page = [](QVRView& v, const QString& text) {
        v.QVNewPage();
        v.QVAttris("Arial", 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        v.QVDrawText(text, 100, 100, 400, 117, 256);
        v.QVEndPage();
        v.QVEndDocument();
        v.QVEndPrinter();
    };
    const QString pdf = path("archivo.pdf"), printed = path("impresora.pdf"), txt = path("listado.txt");
    {
        QVRView v;
        openGraphic(v, 1, "En pantalla");
        page(v, "VISOR");
    }
    {
        QVRView v;
        openGraphic(v, 2, pdf);
        page(v, "ARCHIVO");
    }
    QVRView::SetFileChooser([&](const QString&) { return printed; });
    {
        QVRView v;
        std::int32_t px = 96, py = 96;
        ASSERT_EQ(v.QVPrintInit(0, px, py, "QVPRN.INI", "PDFCREATOR", "", 1, 1, 1, 15840, 12240, 0, 1, 1, 0, 1, 1), 1);
        ASSERT_EQ(v.QVSetDocName("Impreso"), 1);
        page(v, "IMPRESORA");
    }
    {
        QVRView v;
        openText(v, txt, 0);
        page(v, "TEXTO");
    }
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(messages, std::vector<QString>());
    const struct {
        SentTo to;
        const char* text;
    } expected[] = {{SentTo::Viewer, "VISOR"}, {SentTo::PdfFile, "ARCHIVO"}, {SentTo::PdfFile, "IMPRESORA"},
                    {SentTo::TextFile, "TEXTO"}};
    for (size_t i = 0; i < told.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(told[i].to, expected[i].to);
        ASSERT_NE(told[i].doc, nullptr);
        ASSERT_EQ(told[i].doc->pageCount(), 1);
        ASSERT_EQ(told[i].doc->pages[0].items.size(), 1u);
        EXPECT_EQ(told[i].doc->pages[0].items[0].text, QString::fromLatin1(expected[i].text));
    }
    // the viewer's own document, the files as written from the told pages
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(&viewers.first()->document(), told[0].doc.get());
    EXPECT_TRUE(zeptest::PdfText(pdf).contains("ARCHIVO"));
    EXPECT_TRUE(zeptest::PdfText(printed).contains("IMPRESORA"));
    EXPECT_TRUE(readAll(txt).contains("TEXTO"));
    delete viewers.first();

    // refused (no file chosen), failed (a disk that fills): nothing told
    told.clear();
    QVRView::SetFileChooser([](const QString&) { return QString(); });
    {
        QVRView v;
        std::int32_t px = 96, py = 96;
        v.QVPrintInit(2, px, py, "QVPRN.INI", "", "", 1, 1, 1, 15840, 12240, 0, 1, 1, 0, 1, 1);
        EXPECT_EQ(v.QVSetDocName("Sin archivo"), 0);
        page(v, "RECHAZADO");
    }
    {
        zeptest::FileSizeLimit full(64);
        ASSERT_TRUE(full.isSet());
        QVRView v;
        openGraphic(v, 2, path("lleno.pdf"));
        page(v, "LLENO");
    }
    EXPECT_EQ(messages.size(), 1u);   // the file not written
    EXPECT_TRUE(told.empty());
    // removed: the next document is told to no one
    QVRView::SetOutputWatcher({});
    {
        QVRView v;
        openGraphic(v, 2, path("otro.pdf"));
        page(v, "OTRO");
    }
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(QFile::exists(path("otro.pdf")));
}

} // namespace
