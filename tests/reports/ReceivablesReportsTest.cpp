// Receivables reports 2 and 3 of the special programmes over the invoice
// copies: which invoices count and where, the printed and the spreadsheet
// forms, and their panels driven through their widgets.
#include "ReportDb.h"
#include "ReportSupport.h"

#include "revenue/reports/Receivables.h"
#include "revenue/reports/WINFOME.h"
#include "runtime/core/DateText.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

using namespace reporttest;
using qv::Currency;
using qv::Date;
using revenue::reports::Report2Kind;

namespace {

Currency money(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

class Receivables : public ReportDbTest {
protected:
    void SetUp() override
    {
        ReportDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (5, 'Sucursal de la zona "
                             "occidente Jalisco y Nayarit')"),
              QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (6, 'SUCURSAL BAJIO')"),
              QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (5, 2, 'UNID "
                             "Guadalajara Norte y Zona Conurbada')")});
    }

    // One invoice copy; review: "NULL", an ISO date, or "0001-01-01".
    static QString row(int branch, int unit, int channel, const QString& date, const QString& review,
                       const char* total)
    {
        const QString rev = review == QLatin1String("NULL") ? review : u'\'' + review + QStringLiteral(" 00:00:00'");
        return QStringLiteral("INSERT INTO ZEP.FACTURACION (succve, uopcve, numalm, numseriesc, numfactsc, sisfactsc, "
                              "fecfactsc, clientesc, nomclientesc, canalsc, cvesubpkeld, statussc, formapagosc, "
                              "fechapagosc, fecrevisionsc, totalivasc, totalfacturasc) VALUES (%1, %2, 0, 'K', %3, "
                              "'KELD', '%4 00:00:00', 10, 'CLIENTE', %5, 0, 1, 0, NULL, %6, 0, %7)")
            .arg(branch)
            .arg(unit)
            .arg(++folio_)
            .arg(date)
            .arg(channel)
            .arg(rev, QString::fromLatin1(total));
    }

    // Invoices of every kind that counts and does not.
    void insertMix()
    {
        Exec({row(5, 2, 513, "2009-03-01", "NULL", "100"),        // FONDEN, not in the secretariats
              row(5, 2, 801, "2009-04-01", "0001-01-01", "1000000"), // the stored empty date: pending
              row(5, 2, 619, "2009-04-01", "NULL", "7"),          // in the D.I.F. range, not listed
              row(5, 2, 702, "2009-04-01", "NULL", "9"),          // in the states' range, not listed
              row(5, 2, 506, "2009-04-01", "NULL", "11"),         // no programme
              row(5, 2, 201, "2009-04-01", "2009-06-01", "13"),   // reviewed
              row(5, 2, 901, "2010-01-05", "NULL", "17"),         // 2010, on the cut-off day
              row(5, 2, 901, "2010-01-06", "NULL", "37"),         // after the cut-off day
              row(5, 2, 301, "2008-12-31", "NULL", "19"),         // 2008
              row(5, 3, 513, "2009-05-01", "NULL", "41"),         // another unit of branch 5
              row(6, 1, 600, "2009-05-05", "NULL", "-23"),        // negative, D.I.F.
              row(1, 1, 513, "2009-05-05", "NULL", "29")});       // head office
    }

    static inline int folio_ = 0;
};

// Column positions of report 2: 0 total, then the programmes in order.
constexpr int kFonden = 1, kMilk = 2, kSocial = 5, kOthers = 6, kDif = 9;

TEST_P(Receivables, Report2CountsPendingListedInvoicesOfItsYears)
{
    insertMix();
    const Date cutoff = Date::fromYmd(2010, 1, 5);
    struct Expect {
        int column;
        const char* amount;
    };
    // A line: branch, name, total, the programme sums that are not zero.
    struct Line {
        short branch;
        const char* name;
        const char* total;
        std::vector<Expect> sums;
    };
    struct Case {
        Report2Kind kind;
        short branch, unit;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        // By branch: 2009 only, every unit, branches above 1, a line also
        // when nothing counts.
        {Report2Kind::Branch,
         0,
         0,
         {{5, "SUCURSAL DE LA ZONA OCCIDENTE JALISCO Y ", "1000141", {{kFonden, "141"}, {kSocial, "1000000"}}},
          {6, "SUCURSAL BAJIO", "-23", {{kDif, "-23"}}}}},
        // The spreadsheet: 2009 and later.
        {Report2Kind::Spreadsheet,
         0,
         0,
         {{5, "SUCURSAL DE LA ZONA OCCIDENTE JALISCO Y ", "1000158",
           {{kFonden, "141"}, {kSocial, "1000000"}, {kOthers, "17"}}},
          {6, "SUCURSAL BAJIO", "-23", {{kDif, "-23"}}}}},
        // By unit: that unit only, 2009 and later, its name cut to 25.
        {Report2Kind::Unit,
         5,
         2,
         {{5, "UNID GUADALAJARA NORTE Y ", "1000117", {{kFonden, "100"}, {kSocial, "1000000"}, {kOthers, "17"}}}}},
        // The unit report takes the head office too.
        {Report2Kind::Unit, 1, 1, {{1, "", "29", {{kFonden, "29"}}}}},
        {Report2Kind::Unit, 6, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind) * 100 + c.branch);
        const auto data = revenue::reports::ReadReport2(c.kind, c.branch, c.unit, cutoff);
        ASSERT_EQ(data.lines.size(), c.lines.size());
        revenue::reports::ProgrammeSums grand{};
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const Line& want = c.lines[i];
            const auto& line = data.lines[i];
            EXPECT_EQ(line.branch, want.branch);
            EXPECT_EQ(line.name, QString::fromLatin1(want.name));
            revenue::reports::ProgrammeSums expected{};
            expected[0] = money(want.total);
            for (const Expect& e : want.sums)
                expected[std::size_t(e.column)] = money(e.amount);
            EXPECT_EQ(line.sums, expected);
            Currency programmes;
            for (std::size_t k = 1; k < expected.size(); ++k)
                programmes += line.sums[k];
            EXPECT_EQ(programmes, line.sums[0]) << "the total is the sum of the programmes";
            for (std::size_t k = 0; k < grand.size(); ++k)
                grand[k] += expected[k];
        }
        EXPECT_EQ(data.grand, grand);
    }
    // A blank cut-off date selects nothing.
    EXPECT_TRUE(revenue::reports::ReadReport2(Report2Kind::Branch, 0, 0, Date()).lines.empty());
}

TEST_P(Receivables, Report2OnTheViewerAndAsSpreadsheet)
{
    Exec({row(5, 2, 801, "2009-04-01", "NULL", "1000000"), row(5, 2, 301, "2009-04-01", "NULL", "12.5"),
          QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (8, 'A & B <NORTE>')"),
          row(8, 1, 513, "2009-04-01", "NULL", "3")});
    const Date cutoff = Date::fromYmd(2009, 12, 31);
    AnswerDialog(0);
    RINFORME2_MOD::Execute(cutoff);
    // A long branch name is kept to its column (drawn clipped).
    EXPECT_EQ(ViewerCuts(zeptest::ClippedColumns::MayCut), QStringList());
    const QString page = ViewerPages().join(u' ');
    for (const char* text : {"CUENTAS POR COBRAR POR SUCURSAL Y PROGRAMA AL: 31/12/2009",
                             "SUCURSAL DE LA ZONA OCCIDENTE JALISCO Y 1,000,012.50 0.00 12.50 0.00 0.00 1,000,000.00",
                             "TOTAL GENERAL 1,000,015.50 3.00 12.50"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text << "\n" << page.toStdString();

    const QString path = QDir(folder).filePath(QStringLiteral("cxc.xls"));
    QDir().mkpath(folder);
    ASSERT_TRUE(RINFORME2XLS_MOD::Execute(cutoff, path));
    const QString html = FileText(path);
    EXPECT_TRUE(html.contains(QStringLiteral("AL: 31/12/2009")));
    EXPECT_TRUE(html.contains(QStringLiteral("A &amp; B &lt;NORTE&gt;"))) << "names are cell text";
    EXPECT_TRUE(html.contains(QStringLiteral("1,000,000.00"))) << "a branch's sums carry separators";
    // The grand sum of the social organisations without separators; the
    // provision always 0.00.
    const int total = html.indexOf(QStringLiteral("TOTAL GENERAL"));
    ASSERT_GE(total, 0);
    const QString totals = html.mid(total);
    EXPECT_TRUE(totals.contains(QStringLiteral("1,000,015.50")));
    EXPECT_TRUE(totals.contains(QStringLiteral(">1000000.00<"))) << totals.toStdString();
    EXPECT_TRUE(totals.contains(QStringLiteral(">0.00<")));
    EXPECT_TRUE(html.contains(QStringLiteral("PROVISION")));
}

TEST_P(Receivables, Report3BucketsByReviewAge)
{
    const Date today = Date::fromYmd(2026, 6, 30);
    const auto back = [&](int days) {
        return qvdtfun_mod::ToIsoDate(Date::fromDaySeconds(today.dayNumber() - days, 0));
    };
    struct Case {
        int age;
        int column;
    };
    // Ages at the edges of the buckets, and one in the future.
    const Case ages[] = {{-3, 1}, {20, 1}, {21, 2}, {50, 2}, {51, 3}, {80, 3}, {81, 4}, {110, 4}, {111, 5}};
    QStringList rows;
    for (const Case& c : ages)
        rows << row(5, 2, 402, "2009-02-01", back(c.age), "1");
    rows << row(5, 2, 402, "2009-02-01", "NULL", "10") << row(6, 1, 402, "2009-02-01", "0001-01-01", "20")
         << row(5, 2, 402, "2010-02-01", "NULL", "100")      // 2010: by unit only
         << row(5, 2, 402, "2008-02-01", "NULL", "1000")     // 2008: never
         << row(1, 1, 402, "2009-02-01", "NULL", "10000")    // head office: by unit only
         << row(5, 2, 506, "2009-02-01", "NULL", "100000")   // no programme
         << row(5, 2, 513, "2009-02-01", "NULL", "5")        // FONDEN
         << row(5, 3, 818, "2009-02-01", "NULL", "7");       // social organisations, another unit
    Exec(rows);

    const auto byBranch = revenue::reports::ReadReport3(false, 0, 0, Date::fromYmd(2010, 12, 31), today);
    revenue::reports::AgeSums fonden{};
    fonden[0] = money("35");
    for (const Case& c : ages)
        fonden[std::size_t(c.column)] += money("1");
    EXPECT_EQ(byBranch.rows[0], fonden);
    EXPECT_EQ(byBranch.rows[4][0], money("7"));
    EXPECT_EQ(byBranch.totals[0], money("42"));
    EXPECT_EQ(byBranch.totals[5], money("1"));
    EXPECT_EQ(byBranch.unitText, QString());

    const auto byUnit = revenue::reports::ReadReport3(true, 5, 2, Date::fromYmd(2010, 12, 31), today);
    EXPECT_EQ(byUnit.rows[0][0], money("115"));
    EXPECT_EQ(byUnit.rows[4][0], Currency());
    EXPECT_EQ(byUnit.unitText, QStringLiteral("Guadalajara Nor"));
    EXPECT_EQ(revenue::reports::ReadReport3(true, 1, 1, Date::fromYmd(2010, 12, 31), today).rows[0][0],
              money("10000"));
    // The cut-off date selects the invoices: the day before the 2009 ones,
    // nothing; blank, nothing.
    for (const Date& cutoff : {Date::fromYmd(2009, 1, 31), Date()})
        EXPECT_EQ(revenue::reports::ReadReport3(false, 0, 0, cutoff, today).totals, revenue::reports::AgeSums{});
}

TEST_P(Receivables, Report3OnTheViewer)
{
    Exec({row(5, 2, 402, "2009-02-01", "NULL", "1500"), row(5, 2, 860, "2009-02-01", "NULL", "2.25")});
    AnswerDialog(0);
    RINFORME3UOP_MOD::Execute(5, 2, Date::fromYmd(2009, 12, 31));
    const QString page = ViewerPages().join(u' ');
    for (const char* text :
         {"UNIDAD OPERATIVA: GUADALAJARA NOR", "AL: 31/12/2009", "FONDEN 1,500.00 0.00 0.00 0.00 0.00 0.00",
          "ORGANIZACIONES SOCIALES 2.25", "0.00 0.00 0.00 0.00 0.00 0.00 TOTAL GENERAL 1,502.25"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("PROVISIÓN 0.00 0.00 0.00 0.00 0.00 0.00"))) << page.toStdString();

    // Cancelled: nothing is shown.
    AnswerDialog(0, {}, true);
    RINFORME3_MOD::Execute(Date::fromYmd(2009, 12, 31));
    EXPECT_TRUE(ViewerPages().isEmpty());
}

// Picks the entry of a list as the user does: focus and the entry's first letter.
void pick(qv::report::ReportPanel& panel, const QString& combo, const QString& key)
{
    auto* c = qobject_cast<QComboBox*>(panel.Field(combo));
    ASSERT_NE(c, nullptr);
    c->setFocus();
    // A user's pace, not a wait for the program: a list takes the letters
    // typed within the keyboard interval as one search, so a new choice in a
    // list comes after that interval (as a double click is told from two
    // clicks by time alone).
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(c, key);
    QApplication::processEvents();
}

void typeInto(qv::report::ReportPanel& panel, const QString& field, const QString& text)
{
    auto* e = qobject_cast<QLineEdit*>(panel.Field(field));
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QApplication::processEvents();
}

TEST_P(Receivables, Report2PanelWritesTheSpreadsheetOnceNamed)
{
    Exec({row(5, 2, 513, "2009-03-01", "NULL", "100")});
    QStringList opened;
    const auto previous = qv::SetDesktopOpener([&](const QString& f) {
        opened << f;
        return true;
    });
    revenue::reports::WINFOME2 panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 5, unit = 2;
    panel.QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(panel.isOpen());
    auto* file = panel.Field(QStringLiteral("edtQVVFilexls"));
    EXPECT_FALSE(file->isVisible()) << "the file name is asked for the spreadsheet only";
    pick(panel, QStringLiteral("cmbQVVFtipdoc"), QStringLiteral("E"));
    EXPECT_TRUE(file->isVisible());
    typeInto(panel, QStringLiteral("edtQVVFechahoy"), QStringLiteral("31/12/2009"));
    typeInto(panel, QStringLiteral("edtQVVFilexls"), QStringLiteral("cxc"));
    for (int run = 0; run < 2; ++run) {
        messages.clear();
        QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
        Pump();
        EXPECT_EQ(qobject_cast<QLineEdit*>(file)->text(), QStringLiteral("cxc.xls"));
        EXPECT_EQ(Shown(QStringLiteral("El archivo fue guardado como: ")), 1) << messages.join(u'\n').toStdString();
    }
    EXPECT_EQ(Shown(QStringLiteral("ya existe")), 1) << "the second run asks before replacing";
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("cxc.xls"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("cxc.xls.xls"))));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(FileText(opened[0]).contains(QStringLiteral("TOTAL GENERAL")));

    // "Pantalla" without "Por:" runs nothing; by unit runs the caller's unit.
    pick(panel, QStringLiteral("cmbQVVFtipdoc"), QStringLiteral("P"));
    EXPECT_FALSE(file->isVisible());
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(ViewerPages().isEmpty());
    bool asked = false;
    pick(panel, QStringLiteral("cmbQVVReportepor"), QStringLiteral("U"));
    AnswerDialog(0, {}, false, &asked);
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(asked);
    const QString page = ViewerPages().join(u' ');
    EXPECT_TRUE(page.contains(QStringLiteral("UNID GUADALAJARA NORTE Y 100.00"))) << page.toStdString();
    EXPECT_TRUE(panel.isOpen()) << "the panel stays for the next run";
    QTest::mouseClick(panel.CancelButton(), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(branch, 5);
    EXPECT_EQ(unit, 2);
    qv::SetDesktopOpener(previous);
}

TEST_P(Receivables, Report3PanelOffersOnlyTheScreen)
{
    revenue::reports::WINFOME3 panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 5, unit = 2;
    panel.QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(panel.isOpen());
    auto* output = qobject_cast<QComboBox*>(panel.Field(QStringLiteral("cmbQVVFtipdoc")));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->count(), 1);
    EXPECT_EQ(output->itemText(0), QStringLiteral("Pantalla"));
    EXPECT_EQ(panel.Field(QStringLiteral("edtQVVFilexls")), nullptr);
    // An invalid cut-off date is told, titled as the panel.
    typeInto(panel, QStringLiteral("edtQVVFechahoy"), QStringLiteral("31/02/2009"));
    pick(panel, QStringLiteral("cmbQVVReportepor"), QStringLiteral("S"));
    Pump();
    EXPECT_EQ(Shown(QStringLiteral("Fecha inválida")), 1);
    typeInto(panel, QStringLiteral("edtQVVFechahoy"), QStringLiteral("31/12/2009"));
    pick(panel, QStringLiteral("cmbQVVFtipdoc"), QStringLiteral("P"));
    bool asked = false;
    AnswerDialog(0, {}, false, &asked);
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(asked);
    const QString page = ViewerPages().join(u' ');
    EXPECT_TRUE(page.contains(QStringLiteral("CUENTAS POR COBRAR POR PROGRAMA Y VENCIMIENTOS AL: 31/12/2009")))
        << page.toStdString();
    EXPECT_TRUE(panel.isOpen());
    QTest::mouseClick(panel.CancelButton(), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(panel.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Engines, Receivables, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
