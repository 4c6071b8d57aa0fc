// The report frame: page check and page lines, the output dialog, the opening
// and ending of graphic and text-file outputs, and the spreadsheet files'
// folder, replace question and announcement.
#include "tests/reports/ReportSupport.h"

#include "runtime/core/Message.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace qv::report;

namespace {

class ReportFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        handler = std::make_unique<qv::ScopedMessageHandler>([this](const qv::MessageRequest& r) {
            messages << r.text;
            return answer;
        });
    }
    void TearDown() override { QV_DISP_MOD::IniFile.clear(); }

    // A plain text file run (pages separated by form feeds) with a heading of
    // 34 units that writes "H<page>"; each band writes its label.
    QStringList pagesOf(const std::function<void(ReportRun&)>& bands, int* pageLines = nullptr)
    {
        const QString file = dir.filePath(QStringLiteral("pages.txt"));
        ReportRun run(17);
        EXPECT_TRUE(run.OpenTextFile(file, 0));
        if (pageLines)
            *pageLines = run.pageLines();
        bands(run);
        EXPECT_TRUE(run.End());
        const QString text = reporttest::FileText(file);
        if (text.isEmpty())
            return {};
        QStringList pages = text.split(QLatin1Char('\f'));
        for (QString& p : pages)
            p = p.simplified();
        return pages;
    }

    QTemporaryDir dir;
    QStringList messages;
    qv::MsgAnswer answer = qv::MsgAnswer::Yes;
    std::unique_ptr<qv::ScopedMessageHandler> handler;
};

TEST_F(ReportFrame, PageLinesAndDestinations)
{
    struct Case { int height, line, lines; };
    // 66 line heights or more: 60 lines; fewer: the page less 6 lines.
    for (const Case& c : {Case{1056, 14, 840}, Case{924, 14, 840}, Case{923, 14, 839}, Case{1056, 17, 954},
                          Case{816, 15, 726}})
        EXPECT_EQ(PageLinesFor(c.height, c.line), c.lines) << c.height << " " << c.line;
    // Up to 80 lines: a letter page at 15 and 16 keeps all but 6 lines.
    for (const Case& c : {Case{1056, 15, 966}, Case{1056, 16, 960}, Case{1290, 15, 1200}, Case{1289, 15, 1199},
                          Case{1500, 15, 1200}})
        EXPECT_EQ(PageLinesFor(PageRule::LongUnits, c.height, c.line), c.lines) << c.height << " " << c.line;
    // The whole page, up to 80 lines.
    for (const Case& c : {Case{1056, 15, 1056}, Case{1200, 15, 1200}, Case{1500, 15, 1200}, Case{1500, 16, 1280}})
        EXPECT_EQ(PageLinesFor(PageRule::WholePage, c.height, c.line), c.lines) << c.height << " " << c.line;
    EXPECT_EQ(DestinationCode(QStringLiteral("PRN")), 0);
    EXPECT_EQ(DestinationCode(QStringLiteral("SCR")), 1);
    EXPECT_EQ(DestinationCode(QStringLiteral("FIL")), 2);
    EXPECT_EQ(DestinationCode(QStringLiteral("N")), 2);
}

TEST_F(ReportFrame, FirstBandOpensPageOneAndABandIsNeverSplit)
{
    int lines = 0;
    int headings = 0;
    // A letter page of a text-file output is 1056 units high: 954 usable at 17.
    const QStringList pages = pagesOf(
        [&](ReportRun& run) {
            EXPECT_EQ(run.pages(), 0);
            // The first band opens page 1 whatever its height.
            run.Band(17, [&](int y) {
                EXPECT_EQ(y, 0);
                run.Text(QStringLiteral("first"), 0, y, 80, y + 17);
            });
            EXPECT_EQ(run.pages(), 1);
            // A band that ends exactly on the page lines stays on the page...
            run.setLine(run.pageLines() - 34);
            run.Band(34, [&](int y) { run.Text(QStringLiteral("fits"), 0, y, 80, y + 17); });
            EXPECT_EQ(run.pages(), 1);
            // ... one unit more goes whole onto the next page.
            run.setLine(run.pageLines() - 33);
            run.Band(34, [&](int y) {
                EXPECT_EQ(y, 0);
                run.Text(QStringLiteral("moved"), 0, y, 80, y + 17);
            });
            EXPECT_EQ(run.pages(), 2);
            ++headings;
        },
        &lines);
    EXPECT_EQ(lines, 954);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0], QStringLiteral("first fits"));
    EXPECT_EQ(pages[1], QStringLiteral("moved"));
}

TEST_F(ReportFrame, GraphicPagesStartWithTheHeadingAndTheEndStartsNoEmptyPage)
{
    // Heading of 60 units, then 20-unit bands: 840 usable units of a landscape
    // letter page at line height 14 (page height 816 < 66 × 14, so 816 − 84 = 732).
    const QStringList pages = reporttest::PrintedPages([] {
        QString output;
        ASSERT_TRUE(AskOutput(QStringLiteral("Prueba"), output));
        ASSERT_EQ(output, QStringLiteral("FIL"));
        ReportRun run(14);
        ASSERT_TRUE(run.OpenGraphic(output, QStringLiteral("Prueba")));
        EXPECT_EQ(run.pageLines(), 732);
        run.SetHeading([](ReportRun& r) {
            r.Font(QStringLiteral("Arial"), 10, true);
            r.Text(QStringLiteral("HOJA %1").arg(r.pages()), 10, 10, 300, 30);
            return 60;
        });
        // (732 − 60) / 20 = 33 bands on page 1; 34 bands → two pages.
        for (int i = 1; i <= 34; ++i)
            run.Band(20, [&](int y) { run.Text(QStringLiteral("renglon%1").arg(i), 10, y, 300, y + 14); });
        EXPECT_EQ(run.pages(), 2);
        EXPECT_TRUE(run.End());
    });
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].startsWith(QStringLiteral("HOJA 1"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("renglon33")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("renglon34")));
    EXPECT_EQ(pages[1], QStringLiteral("HOJA 2 renglon34"));
}

TEST_F(ReportFrame, PageRulesGiveTheUsableHeight)
{
    struct Case { PageRule rule; int height, line, lines; };
    // Units: as PageLinesFor. Lines: the height counted in lines, 60 of them
    // from 66 lines on, else six lines less.
    for (const Case& c : {Case{PageRule::Units, 1056, 17, 954}, Case{PageRule::Units, 816, 14, 732},
                          Case{PageRule::Lines, 66, 17, 1020}, Case{PageRule::Lines, 80, 17, 1020},
                          Case{PageRule::Lines, 65, 17, 1003}, Case{PageRule::Lines, 50, 18, 792},
                          Case{PageRule::FormUnits, 1056, 15, 720}, Case{PageRule::FormUnits, 810, 15, 720},
                          Case{PageRule::FormUnits, 800, 15, 710},
                          Case{PageRule::SignedUnits, 1056, 15, 936}, Case{PageRule::SignedUnits, 1275, 15, 1155},
                          Case{PageRule::SignedUnits, 1500, 15, 1155}})
        EXPECT_EQ(PageLinesFor(c.rule, c.height, c.line), c.lines) << c.height << " " << c.line;
}

TEST_F(ReportFrame, HeadingStepAndGateShapeEveryPage)
{
    struct Case {
        const char* what;
        FrameRules rules;
        QList<int> firstLines;   // the line of the first band of each page
        QStringList headings;    // the headings drawn, by page
    };
    const Case cases[] = {
        {"heading's height", {}, {60, 60}, {"HOJA 1", "HOJA 2"}},
        {"block step of 55", {.headingStep = 55}, {55, 55}, {"HOJA 1", "HOJA 2"}},
        {"heading on page 1 only", {.headingGate = [](const ReportRun& r) { return r.pages() == 1; }}, {60, 0},
         {"HOJA 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<int> firstLines;
        QStringList headings;
        const QStringList pages = reporttest::PrintedPages([&] {
            QString output;
            ASSERT_TRUE(AskOutput(QStringLiteral("Prueba"), output));
            ReportRun run(14, c.rules);
            ASSERT_TRUE(run.OpenGraphic(output, QStringLiteral("Prueba")));
            run.SetHeading([&](ReportRun& r) {
                headings << QStringLiteral("HOJA %1").arg(r.pages());
                r.Text(headings.last(), 10, 10, 300, 30);
                return 60;
            });
            // Bands of 300 units on 732 usable: two to a page.
            for (int i = 1; i <= 4; ++i)
                run.Band(300, [&](int y) {
                    if (i % 2 == 1)
                        firstLines << y;
                    run.Text(QStringLiteral("bloque%1").arg(i), 10, y, 300, y + 14);
                });
            EXPECT_TRUE(run.End());
        });
        EXPECT_EQ(pages.size(), 2);
        EXPECT_EQ(firstLines, c.firstLines);
        EXPECT_EQ(headings, c.headings);
    }
}

TEST_F(ReportFrame, FootingClosesEveryPageAtTheFootOrWhereTheRowsEnded)
{
    // A form of 48 lines of 15 (720 units), rows of 18 from 252: 26 rows fill
    // a page. A page closed by a row that does not fit gets its footing where
    // the rows ended; the last one at the page lines + 1 however full it is.
    struct Case { int rows; QList<int> footings; int pages; };
    for (const Case& c : {Case{3, {721}, 1}, Case{26, {721}, 1}, Case{27, {720, 721}, 2}}) {
        SCOPED_TRACE(c.rows);
        QList<int> footings;
        const QStringList pages = reporttest::PrintedPages([&] {
            QString output;
            ASSERT_TRUE(AskOutput(QStringLiteral("Prueba"), output));
            FrameRules rules{.pageRule = PageRule::FormUnits, .headingStep = 252};
            rules.footing = [&](ReportRun& r, int y) {
                footings << y;
                r.Text(QStringLiteral("PIE"), 10, y, 300, y + 14);
                return 298;
            };
            ReportRun run(15, rules);
            ASSERT_TRUE(run.OpenGraphic(output, QStringLiteral("Prueba"), {.orientation = 1}));
            EXPECT_EQ(run.pageLines(), 720);
            run.SetHeading([](ReportRun& r) {
                r.Text(QStringLiteral("ENCABEZADO"), 10, 0, 300, 14);
                return 252;
            });
            for (int i = 0; i < c.rows; ++i)
                run.Band(18, [&](int y) { run.Text(QStringLiteral("renglon"), 10, y, 300, y + 14); });
            run.End();
        });
        EXPECT_EQ(footings, c.footings);
        EXPECT_EQ(int(pages.size()), c.pages);
    }
}

TEST_F(ReportFrame, LogoComesFromTheSettingsInTheGraphicsFolder)
{
    const QString ini = dir.filePath(QStringLiteral("UKRAVEN.INI"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[QVFiles]\r\nLogoFile=logo.jpg\r\nOtherLogo=%1\r\nBlankLogo=  \r\n")
                    .arg(dir.filePath(QStringLiteral("escudo.bmp")))
                    .toUtf8());
    }
    QV_DISP_MOD::IniFile = ini;
    const QString graphics = QV_DISP_MOD::GraphPath;
    QV_DISP_MOD::GraphPath = dir.filePath(QStringLiteral("bitmaps/"));
    struct Case { const char* key; QString file; };
    for (const Case& c : {Case{"LogoFile", dir.filePath(QStringLiteral("bitmaps/logo.jpg"))},
                          Case{"OtherLogo", dir.filePath(QStringLiteral("escudo.bmp"))}, Case{"BlankLogo", {}},
                          Case{"MissingLogo", {}}})
        EXPECT_EQ(LogoFile(QLatin1String(c.key)), c.file) << c.key;
    QV_DISP_MOD::GraphPath = graphics;
}

TEST_F(ReportFrame, ARunWithoutBandsHasNoPages)
{
    EXPECT_TRUE(pagesOf([](ReportRun&) {}).isEmpty());
}

TEST_F(ReportFrame, OutputDialogGivesTheChosenKindAndTheTypedEntries)
{
    struct Case { int choice; bool cancel; bool ok; const char* output; };
    for (const Case& c : {Case{0, false, true, "SCR"}, Case{1, false, true, "PRN"}, Case{2, false, true, "FIL"},
                          Case{2, true, false, "SCR"}}) {
        QList<AskEntry> entries{{.kind = 0, .length = 2, .label = QStringLiteral("Tipo"), .value = QStringLiteral("0")},
                                {.kind = 1, .length = 10, .label = QStringLiteral("Fecha"),
                                 .picture = QStringLiteral("dd/mm/yyyy")}};
        bool asked = false;
        reporttest::AnswerDialog(c.choice, {QStringLiteral("3"), QStringLiteral("15/03/2020")}, c.cancel, &asked);
        QString output = QStringLiteral("X");
        EXPECT_EQ(AskOutput(QStringLiteral("Prueba"), entries, output), c.ok);
        EXPECT_TRUE(asked);
        EXPECT_EQ(output, QString::fromLatin1(c.output));
        if (c.ok) {
            EXPECT_EQ(entries[0].value, QStringLiteral("3"));
            EXPECT_EQ(entries[1].value, QStringLiteral("15/03/2020"));
        }
    }
}

// A spreadsheet starts with its first fragment even when the writer draws it
// a little in from the left edge; the later lines keep their places.
TEST_F(ReportFrame, SheetStartsWithItsFirstFragment)
{
    for (const int x : {0, 8, 10, 30}) {
        const QString file = dir.filePath(QStringLiteral("hoja%1.XLS").arg(x));
        ReportRun run(17);
        ASSERT_TRUE(run.OpenTextFile(file));
        run.Band(17, [&](int y) {
            run.Text(QStringLiteral("<HTML><HEAD></HEAD><BODY>"), x, y, x + 400, y + 16);
            run.Text(QStringLiteral("<B>"), 480, y, 520, y + 16);
        });
        run.Band(17, [&](int y) { run.Text(QStringLiteral("<TD>1</TD>"), 16, y, 200, y + 16); });
        ASSERT_TRUE(run.End());
        const QString text = reporttest::FileText(file);
        EXPECT_TRUE(text.startsWith(QStringLiteral("<HTML><HEAD></HEAD><BODY>"))) << x << ": " << text.left(60).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n  <TD>1</TD>"))) << x << ": " << text.toStdString();
    }
}

TEST_F(ReportFrame, RefusedFileOpensNothing)
{
    // A folder where the file should be: the engine refuses the name.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.XLS")));
    ReportRun run(17);
    EXPECT_FALSE(run.OpenTextFile(dir.filePath(QStringLiteral("taken.XLS"))));
    EXPECT_FALSE(run.isOpen());
    EXPECT_FALSE(run.End());
    EXPECT_EQ(QVRView::Instance().Handle(), 0);
}

TEST_F(ReportFrame, SpreadsheetFileGoesToTheConfiguredFolderAndReplacesOnlyWhenAllowed)
{
    const QString ini = dir.filePath(QStringLiteral("UTERVAL.INI"));
    const QString out = dir.filePath(QStringLiteral("salidas"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[QVFiles]\r\nReportPath=%1\r\n").arg(out).toUtf8());
    }
    QV_DISP_MOD::IniFile = ini;
    EXPECT_EQ(OutputFolder(), out + u'/');

    const QString path = PrepareOutputFile(QStringLiteral("Documentos Emitidos 0512.XLS"));
    EXPECT_EQ(path, out + QStringLiteral("/Documentos Emitidos 0512.XLS"));
    EXPECT_TRUE(messages.isEmpty());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    answer = qv::MsgAnswer::No;
    EXPECT_EQ(PrepareOutputFile(QStringLiteral("Documentos Emitidos 0512.XLS")), QString());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("ya existe")));
    answer = qv::MsgAnswer::Yes;
    EXPECT_EQ(PrepareOutputFile(QStringLiteral("Documentos Emitidos 0512.XLS")), path);

    messages.clear();
    AnnounceFile(path, true);
    AnnounceFile(path, false);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("El archivo fue guardado como: Documentos Emitidos 0512.XLS"));
    EXPECT_FALSE(messages[1].contains(QStringLiteral("fue guardado")));
}

} // namespace
