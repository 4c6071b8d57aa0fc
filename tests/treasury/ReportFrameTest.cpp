// The treasury's report frame, through a small module over the weeks of
// ZEP.PERIODO: pages break by the page height, every page repeats its header
// with its values, a gated header leaves a closing block's page bare, the run
// starts again on a second run with its statement reused; the output goes to
// the viewer or a PDF file; the logo comes from a setting. And the week of a
// date the weekly reports lay their day columns out by.
#include "tests/support/PdfText.h"
#include "tests/support/TestDb.h"
#include "tests/support/UserInput.h"

#include "treasury/reports/TreasuryReport.h"
#include "treasury/reports/TreasuryWeek.h"

#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/data/Cursor.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;
using namespace treasury::reports;
using qv::Date;

namespace {

// --- the week of a date ---

TEST(TreasuryWeek, DayColumnAndMondayToFriday)
{
    const WeekDates untouched{Date::fromYmd(2000, 1, 3), Date::fromYmd(2000, 1, 4), Date::fromYmd(2000, 1, 5),
                              Date::fromYmd(2000, 1, 6), Date::fromYmd(2000, 1, 7)};
    struct Case {
        Date date;
        int column;   // -1: no column, week left as it was
        Date monday;  // Friday is 4 days later
    } cases[] = {
        {Date::fromYmd(2026, 12, 14), 0, Date::fromYmd(2026, 12, 14)},        // Monday
        {Date::fromYmd(2026, 12, 18, 15, 30), 4, Date::fromYmd(2026, 12, 14)},  // Friday, with a time
        {Date::fromYmd(2026, 12, 19), -1, {}},                                // Saturday
        {Date::fromYmd(2026, 12, 20), -1, {}},                                // Sunday: not next week's
        {Date::fromYmd(2026, 12, 31), 3, Date::fromYmd(2026, 12, 28)},        // across the year end
        {Date::fromYmd(2027, 1, 1), 4, Date::fromYmd(2026, 12, 28)},          // back into the last year
        {Date::fromYmd(2024, 3, 1), 4, Date::fromYmd(2024, 2, 26)},           // over a 29 February
        {Date(), -1, {}},                                                     // empty date
    };
    for (const Case& c : cases) {
        const QString at = c.date.isEmpty() ? u"empty"_s : c.date.toQDate().toString(Qt::ISODate);
        EXPECT_EQ(DayColumn(c.date), c.column) << at.toStdString();
        WeekDates week = untouched;
        EXPECT_EQ(WeekOf(c.date, week), c.column >= 0) << at.toStdString();
        if (c.column < 0) {
            EXPECT_EQ(week, untouched) << at.toStdString();
            continue;
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(week[std::size_t(i)], c.monday.addDays(i)) << at.toStdString() << " day " << i;
    }
}

// --- the module values and the page height they give ---

TEST(TreasuryFrame, ModulesOpenWithTheirPageHeight)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"salida.pdf"_s);
    QVRView::SetFileChooser([pdf](const QString&) { return pdf; });
    struct Case {
        const char* module;
        int pageHeight;   // the smaller of the page and 66 lines, less 6 lines
        int pageWidth;    // drawing units across
    } cases[] = {
        {"RGASTOSSUCDIS_MOD", 720, 1056},    // landscape 816 high, 12: 66 lines = 792
        {"RRESUMENRECENVDIS_MOD", 726, 1056},  // 15: 816 - 90
        {"RCONDIS_MOD", 900, 816},           // portrait 1056 high: 60 lines of 15
        {"RDETCONDIS_MOD", 708, 1056},       // landscape, its columns reach x 955: 816 - 6 lines of 18
        {"RRELDETDISPCONS_MOD", 900, 1320},  // 120 a inch: 1020 high, 60 lines of 15
    };
    for (const Case& c : cases) {
        const ModuleValues* values = FindModule(QString::fromLatin1(c.module));
        ASSERT_NE(values, nullptr) << c.module;
        TreasuryReport r(*values);
        EXPECT_EQ(r.output(), u"SCR"_s);
        r.SetOutput(u"FIL"_s);
        EXPECT_EQ(r.destination(), 2);
        ASSERT_TRUE(r.Open()) << c.module;
        EXPECT_EQ(r.pageHeight(), c.pageHeight) << c.module;
        EXPECT_EQ(QVRView::Instance().PageLines, c.pageHeight) << c.module;
        EXPECT_EQ(QVRView::Instance().LineHeight, values->lineHeight) << c.module;
        EXPECT_EQ(QVRView::Instance().Output, u"FIL"_s);
        EXPECT_EQ(QVRView::Instance().Document()->pageWidth, c.pageWidth) << c.module;
        EXPECT_EQ(QVRView::Instance().Document()->name, values->docName);
        r.Block(20, [&](int y) { r.run().Text(u"x"_s, 10, y, 40, y + 14); });
        EXPECT_TRUE(r.End()) << c.module;
    }
    QVRView::SetFileChooser({});
    EXPECT_EQ(FindModule(u"RNOEXISTE_MOD"_s), nullptr);
    EXPECT_EQ(CursorName(*FindModule(u"RGASTOSSUCDIS_MOD"_s), 2), u"R06802"_s);
    EXPECT_EQ(CursorName(*FindModule(u"RCONDISOF_MOD"_s), 10), u"R074010"_s);
    EXPECT_EQ(StatementObject(*FindModule(u"RGASTOSSUCDIS_MOD"_s)), u"RGASTOSSUCDIS"_s);
}

// The prompt: cancelled, the run opens nothing; confirmed, the typed text
// comes back.
TEST(TreasuryFrame, PromptCancelledOpensNothing)
{
    struct Case {
        bool cancel;
        bool asked;
        QString value;
    } cases[] = {{true, false, u"0"_s}, {false, true, u"2031"_s}};
    for (const Case& c : cases) {
        const ModuleValues* values = FindModule(u"RCONDIS_MOD"_s);
        ASSERT_NE(values, nullptr);
        TreasuryReport r(*values);
        QList<qv::report::AskEntry> entries{{.kind = 0, .length = 4, .label = u"Año"_s, .value = u"0"_s}};
        bool shown = false;
        QTimer::singleShot(0, zeptest::ThisTest(), [&] {
            if (!QTest::qWaitFor(
                    [] { return qobject_cast<AskDia2*>(QApplication::activeModalWidget()) != nullptr; }, 5000))
                return;
            auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
            shown = true;
            dlg->AskTBox[0]->setFocus();
            dlg->AskTBox[0]->selectAll();
            QTest::keyClicks(dlg->AskTBox[0], u"2031"_s);
            QTest::mouseClick(dlg->findChild<QPushButton*>(c.cancel ? u"AskBtn1"_s : u"AskBtn0"_s), Qt::LeftButton);
        });
        const int viewers = int(qv::report::ReportViewer::OpenViewers().size());
        EXPECT_EQ(r.Ask(entries), c.asked);
        EXPECT_TRUE(shown);
        EXPECT_EQ(entries[0].value, c.value);
        EXPECT_FALSE(r.isOpen());
        EXPECT_EQ(QVRView::Instance().Document(), nullptr);
        EXPECT_EQ(int(qv::report::ReportViewer::OpenViewers().size()), viewers);
    }
}

// --- a small module on the frame over the weeks of a year ---

class TreasuryFrameDb : public zeptest::DbTest {
protected:
    TreasuryFrameDb() : DbTest({.resetTables = {u"ZEP.PERIODO"_s}}) {}
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UKRAVEN"_s);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        QVRView::SetFileChooser({});
        for (qv::report::ReportViewer* v : qv::report::ReportViewer::OpenViewers())
            v->close();
        QV_DISP_MOD::IniFile.clear();
        DbTest::TearDown();
    }
    void AddWeeks(int year, int count)
    {
        QStringList sql;
        const Date first = Date::fromYmd(year, 1, 6);
        for (int p = 1; p <= count; ++p)
            sql << u"INSERT INTO ZEP.PERIODO (anio, periodo, fein, fefi) VALUES (%1, %2, '%3 00:00:00', '%4 00:00:00')"_s
                       .arg(year).arg(p)
                       .arg(first.addDays(7 * (p - 1)).toQDate().toString(Qt::ISODate))
                       .arg(first.addDays(7 * (p - 1) + 4).toQDate().toString(Qt::ISODate));
        Exec(sql);
    }
    // The module: a 60-unit header with the year (its header value), the
    // logo and the date, time and page; a 17-unit line per week; a closing
    // 40-unit block with the count. Answers the pages of its PDF ("FIL") or
    // runs to the viewer ("SCR").
    QStringList Weeks(const ModuleValues& values, int year, const QString& output = u"FIL"_s)
    {
        const QString pdf = dir.filePath(u"semanas%1.pdf"_s.arg(++runs));
        QVRView::SetFileChooser([pdf](const QString&) { return pdf; });
        TreasuryReport r(values);
        r.SetOutput(output);
        if (!r.Open())
            return {u"no abierto"_s};
        r.SetHeaderValues({QString::number(year)});
        r.SetHeader([](TreasuryReport& t) {
            t.Logo(5, 0, 100, 40);
            t.run().Font(u"Arial"_s, 14, true);
            t.run().Text(u"SEMANAS "_s + t.headerValues().value(0), 300, 5, 600, 26);
            t.Stamp(813, 961);
            return 60;
        });
        qv::data::Cursor& c =
            r.Statement(2, u"SELECT periodo, fein FROM ZEP.PERIODO WHERE anio = ? ORDER BY periodo"_s);
        statement = &c;
        c.SetShort(1, short(year));
        const int rows = TreasuryReport::Rows(c, [&](qv::data::Cursor& row) {
            const QString text = u"P%1"_s.arg(row.GetShort(1));
            r.Block(17, [&](int y) { r.run().Text(text, 10, y, 200, y + 14); });
        });
        r.EndOfMainStatement();
        if (rows > 0)
            r.Block(40, [&](int y) { r.run().Text(u"TOTAL %1"_s.arg(rows), 10, y, 200, y + 14); });
        pagesOfLastRun = r.pages();
        stamp = qvdtfun_mod::FormatDate(r.startDate(), u"dd/mm/yy"_s) + u' ' + r.startTime();
        EXPECT_TRUE(r.End());
        if (output != u"FIL"_s || pagesOfLastRun == 0 || !QFile::exists(pdf))
            return {};
        QStringList pages;
        for (const QString& page : zeptest::PdfText(pdf).split(QLatin1Char('\f')))
            if (!page.trimmed().isEmpty())
                pages << page.simplified();
        return pages;
    }
    static ModuleValues Module(bool gated)
    {
        return {.module = u"RSEMANAS_MOD"_s, .docName = u"Semanas"_s, .lineHeight = 12, .gatedHeader = gated,
                .number = 999, .lastCursor = 2};
    }

    QTemporaryDir dir;
    int runs = 0;
    int pagesOfLastRun = 0;
    QString stamp;  // start date and time of the last run
    qv::data::Cursor* statement = nullptr;
};

// 720 units a page at line height 12: header 60, then 38 weeks (60 + 38 × 17
// = 706); the 39th goes whole onto page 2. 76 weeks fill two pages; the
// closing block (706 + 40 > 720) starts page 3, bare when the header is gated.
// Every header shows the start of the run and its page number (the stamp's
// values come last in the page's text).
TEST_P(TreasuryFrameDb, PagesBreakAndTheHeaderRepeatsUnlessGated)
{
    AddWeeks(2031, 76);
    for (bool gated : {true, false}) {
        const QStringList pages = Weeks(Module(gated), 2031);
        ASSERT_EQ(pages.size(), 3) << gated;
        for (int p = 0; p < (gated ? 2 : 3); ++p) {
            EXPECT_TRUE(pages[p].startsWith(u"SEMANAS 2031"_s)) << pages[p].toStdString();
            EXPECT_TRUE(pages[p].endsWith(u"Fecha: Hora: Página: %1 %2"_s.arg(stamp).arg(p + 1)))
                << pages[p].toStdString();
        }
        EXPECT_TRUE(pages[0].contains(u"2031 P1 P2 "_s) && pages[0].contains(u" P38 Fecha"_s)) << pages[0].toStdString();
        EXPECT_TRUE(pages[1].contains(u"2031 P39 P40 "_s) && pages[1].contains(u" P76 Fecha"_s)) << pages[1].toStdString();
        EXPECT_TRUE(pages[2].contains(u"TOTAL 76"_s));
        if (gated)
            EXPECT_EQ(pages[2], u"TOTAL 76"_s);
    }
}

// A second run starts from page 1 with its own values and reuses the
// statement declared by the first; a year without weeks prints no page.
TEST_P(TreasuryFrameDb, EveryRunStartsAgainOnTheDeclaredStatement)
{
    AddWeeks(2031, 40);
    AddWeeks(2032, 2);
    EXPECT_EQ(Weeks(Module(true), 2031).size(), 2);
    qv::data::Cursor* first = statement;
    const QStringList again = Weeks(Module(true), 2032);
    EXPECT_EQ(statement, first);
    EXPECT_EQ(statement->Name(), u"R09992"_s);
    EXPECT_EQ(statement->ObjectName(), u"RSEMANAS"_s);
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0], u"SEMANAS 2032 P1 P2 TOTAL 2 Fecha: Hora: Página: %1 1"_s.arg(stamp));
    EXPECT_TRUE(Weeks(Module(true), 2033).isEmpty());
    EXPECT_EQ(pagesOfLastRun, 0);
}

// "SCR" shows the pages in the viewer, which stays open after the run; the
// logo is drawn from its setting, and a setting naming a missing file draws
// none.
TEST_P(TreasuryFrameDb, ViewerOutputAndTheLogoSetting)
{
    AddWeeks(2031, 40);
    const QString logo = dir.filePath(u"logo.png"_s);
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(logo));
    struct Case {
        QString setting;
        int pictures;   // per page
    } cases[] = {{logo, 1}, {dir.filePath(u"no_existe.png"_s), 0}, {QString(), 0}};
    for (const Case& c : cases) {
        const QString ini = dir.filePath(u"UKRAVEN.INI"_s);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream(&f) << "[QVFiles]\r\n" << kLogoSetting << "=" << c.setting << "\r\n";
        f.close();
        QV_DISP_MOD::IniFile = ini;
        ModuleValues values = Module(true);
        values.maximised = true;
        Weeks(values, 2031, u"SCR"_s);
        const auto open = qv::report::ReportViewer::OpenViewers();
        ASSERT_FALSE(open.isEmpty());
        qv::report::ReportViewer* viewer = open.last();
        EXPECT_TRUE(viewer->windowState() & Qt::WindowMaximized);
        const qv::report::ReportDocument& doc = viewer->document();
        ASSERT_EQ(doc.pageCount(), 2);
        for (const qv::report::ReportPage& page : doc.pages) {
            int pictures = 0;
            bool heading = false;
            for (const qv::report::ReportItem& item : page.items) {
                pictures += item.kind == qv::report::ItemKind::Bitmap ? 1 : 0;
                heading = heading || item.text == u"SEMANAS 2031"_s;
            }
            EXPECT_EQ(pictures, c.pictures) << c.setting.toStdString();
            EXPECT_TRUE(heading);
        }
        viewer->close();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryFrameDb, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
