// The request status report from its dialog, as a user runs it: the branch
// scope of a branch office, the sections of one run (all branches, branch,
// area) with the running total, the two-level folio section that also finds
// the current year's requests, a unit whose lines cancel out, and a run in
// which no section applies.
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UserInput.h"

#include "treasury/reports/RREPTRAMITEDIS_MOD.h"
#include "treasury/reports/WIMPTRAMITE.h"

#include "runtime/core/Date.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using treasury::reports::WIMPTRAMITE;

namespace {

// The reports' rows are of 2059 (and 2058), years of their own: the demo lays
// out the year it is made in and the next, never these.

class RequestStatus : public zeptest::ScreenTest {
protected:
    // The two tables named for reset are the ones request() fills, so a table added to that helper
    // belongs here and in the deletes of TearDown too.
    RequestStatus()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s}},
                     {u"Default"_s, u"cataoracle"_s}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked again here before any setting or row is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UKRAVEN"_s);
        // Makes TESORERO the one account listed for all branches. The tests that open as JEFE or
        // SUCURSAL7 rely on not being in this list.
        settings_.emplace(u"[UKRAVEN]\nAllBranchesAccounts=TESORERO\n"_s);
        const int now = qv::Date::Today().year();
        // Unit 3 of branch 7 gets 150.00 in 2059 and 40.00 in the current year, both under second
        // folio 21. Unit 1 of that branch cancels out at 100.00 - 100.00, and branch 5 holds
        // 300.00. Area 500 asks for just two of the lines, 100.00 and 300.00. The totals expected
        // below are sums of these, so a changed amount, area or level changes them.
        Exec(request(7, 3, 1, 2059, 21, 10, {{21010001, "100.00", 1, 500}, {26010001, "50.00", 2, 0}})
             + request(7, 3, 9, now, 21, 50, {{21010001, "40.00", 1, 0}})
             + request(7, 1, 1, 2059, 23, 10, {{21010001, "100.00", 1, 0}, {26010001, "-100.00", 1, 0}})
             + request(5, 1, 1, 2059, 24, 10, {{31010001, "300.00", 3, 500}}));
    }
    void TearDown() override
    {
        dialog.reset();
        settings_.reset();
        // The current year's request is not caught by the year 2059, so it is deleted by its key,
        // branch 7, unit 3, folio 9, which must stay the same as in SetUp. Lines go before their
        // headers, the reverse of the insert order.
        if (!IsSkipped())
            Exec({u"DELETE FROM ZEP.DISPERSION1 WHERE ayodis = 2059 OR (SucCve = 7 AND UopCve = 3 AND foldis = 9)"_s,
                  u"DELETE FROM ZEP.DISPERSION WHERE ayodis = 2059 OR (SucCve = 7 AND UopCve = 3 AND foldis = 9)"_s});
        for (qv::report::ReportViewer* v : qv::report::ReportViewer::OpenViewers())
            v->close();
        // Lets the closing of the viewers be processed before the base class takes its part down.
        Pump();
        ScreenTest::TearDown();
    }
    // The order of the members matters, as SetUp fills them by position: item, amount, level,
    // area. The amount stays text so that its decimals reach the SQL exactly as written.
    struct Item {
        int item;
        const char* amount;
        int level;
        int area;
    };
    // Builds one header insert followed by one insert per line, tied together by the same branch,
    // unit, folio, year and request date. The payment date is always 6 March of the given year,
    // which the report prints as 06/03/2059.
    static QStringList request(int branch, int unit, int folio, int year, int folio2, int period, QList<Item> lines)
    {
        const QString date = u"%1-03-02 00:00:00"_s.arg(year);
        QStringList sql{u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecha_pago, "
                        "foldis2, periodo) VALUES (%1, %2, %3, %4, '%5', '%4-03-06 00:00:00', %6, %7)"_s
                            .arg(branch).arg(unit).arg(folio).arg(year).arg(date).arg(folio2).arg(period)};
        // The arguments fill the markers in number order, so the area comes before the level and
        // the amount last, unlike the order in Item. The amount goes in unquoted, as a number,
        // sign included.
        for (const Item& l : lines)
            sql << u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
                   "area_solicitante, nivel_tramite, importetotal) VALUES (%1, %2, %3, %4, '%5', %6, 100, %7, %8, %9)"_s
                       .arg(branch).arg(unit).arg(folio).arg(year).arg(date).arg(l.item).arg(l.area).arg(l.level)
                       .arg(QString::fromLatin1(l.amount));
        return sql;
    }
    // Replaces any dialog from an earlier call, so one test can open several in turn. The entry
    // kind is set before QVObjDsp because the tests go on to type into the dialog after that call
    // has returned.
    void Open(short branch, short unit, int area, const QString& user)
    {
        dialog = std::make_unique<WIMPTRAMITE>();
        dialog->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short b = branch, u = unit;
        int a = area;
        QString who = user;
        dialog->QVObjDsp(b, u, a, who);
        Pump();
    }
    void TypeField(const char* field, const char* text)
    {
        zeptest::Type(dialog.get(), QString::fromLatin1(field), QString::fromLatin1(text));
        // Tab goes to whatever holds the focus after typing, or to the field itself if nothing
        // does, so that the field is left as a user would leave it.
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : zeptest::LineEdit(dialog.get(), QString::fromLatin1(field)), Qt::Key_Tab);
        Pump();
    }
    void ChooseOption(int key)
    {
        auto* b = dialog->findChild<QAbstractButton*>(u"radQVVTipcomp"_s + QString::number(key));
        // A missing button ends just this helper; the calling test records the failure and carries
        // on.
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        Pump();
    }
    // Also works after the dialog has closed, since the object lives until the next Open or
    // TearDown.
    QString Field(const char* name) { return zeptest::LineEdit(dialog.get(), QString::fromLatin1(name))->text(); }
    // The texts of the last viewer's pages, pages joined by " | ".
    static QString Printed(int* pages = nullptr)
    {
        const auto open = qv::report::ReportViewer::OpenViewers();
        // The page count is set before the early return, so a caller gets 0 when no viewer is
        // open.
        if (pages)
            *pages = open.isEmpty() ? 0 : int(open.last()->document().pages.size());
        if (open.isEmpty())
            return {};
        QStringList out;
        for (const qv::report::ReportPage& page : open.last()->document().pages) {
            QStringList texts;
            // Empty items are left out and the rest joined by single spaces, so an expected text
            // can run across neighbouring columns of a row, such as a folio, a period and a date.
            for (const qv::report::ReportItem& item : page.items)
                if (!item.text.isEmpty())
                    texts << item.text;
            out << texts.join(u' ');
        }
        return out.join(u" | "_s);
    }
    // The texts the painting of the last viewer's pages cuts. The report
    // keeps a long name to its column and wraps a long item description
    // within its one-line box, showing only what fits, as its layout says.
    static QStringList Cut()
    {
        const auto open = qv::report::ReportViewer::OpenViewers();
        // With no viewer open the result is not empty, so a comparison with an empty list fails
        // instead of passing without a report.
        return open.isEmpty() ? QStringList{u"no report shown"_s}
                              : zeptest::CutTexts(open.last()->document(), zeptest::ClippedColumns::MayCut);
    }
    std::unique_ptr<WIMPTRAMITE> dialog;
    // Optional so that the settings come into being after the base SetUp and end in TearDown, once
    // the dialog is gone.
    std::optional<zeptest::TestSettings> settings_;
};

TEST_P(RequestStatus, BranchOfficeReportsOnItsOwnBranchAndUnit)
{
    Open(7, 3, 0, u"SUCURSAL7"_s);
    EXPECT_FALSE(zeptest::LineEdit(dialog.get(), u"edtQVVFolio"_s)->isVisible());
    TypeField("edtQVVAyo", "2059");
    TypeField("edtQVVPeriodo", "1");
    TypeField("edtQVVPeriodo2", "52");
    // The range 1 to 30 is typed on purpose: the dialog must put the user's own branch 7 in its
    // place, as the 7/7/3/3 below shows.
    TypeField("edtQVVSucursal", "1");
    TypeField("edtQVVSucursal2", "30");
    zeptest::Press(dialog.get(), u"Btn_enter1"_s);
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(Field("edtQVVSucursal") + u'/' + Field("edtQVVSucursal2") + u'/' + Field("edtQVVUoperativa") + u'/'
                  + Field("edtQVVUoperativa2"),
              u"7/7/3/3"_s);
    const QString text = Printed();
    for (const char* expected :
         {"Reporte de Trámite", "7 7 3 3 0 SUCURSAL7", "0 1 2059 1 52 0 0",
          "SUCURSAL NUEVO LEON UNIDAD APODACA 21 10 06/03/2059 21010001 MATERIALES Y UTILES DE OFICINA TESORERÍA 100.00",
          "26010001 COMBUSTIBLES PARA VEHICULOS ÁREA SOLICITANTE 50.00",
          "Total por U. Operativa UNIDAD APODACA 150.00", "Total por Sucursal SUCURSAL NUEVO LEON 150.00",
          "Total --->>> 150.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(Cut(), QStringList());
    EXPECT_FALSE(text.contains(u"UNIDAD MONTERREY"_s)) << text.toStdString();
    // That request has period 50, inside the typed 1 to 52, and the same branch and unit, so the
    // year alone keeps it out.
    EXPECT_FALSE(text.contains(u"40.00"_s)) << "another year's request";
}

TEST_P(RequestStatus, AllBranchesThenAreaWithARunningTotal)
{
    // Both sections apply here: TESORERO is in the list of SetUp, and an area, 500, is given.
    Open(1, 1, 500, u"TESORERO"_s);
    for (const auto& [field, text] : {std::pair{"edtQVVAyo", "2059"}, {"edtQVVPeriodo", "1"}, {"edtQVVPeriodo2", "52"},
                                      {"edtQVVSucursal", "1"}, {"edtQVVSucursal2", "7"}, {"edtQVVUoperativa", "1"},
                                      {"edtQVVUoperativa2", "3"}})
        TypeField(field, text);
    zeptest::Press(dialog.get(), u"Btn_enter1"_s);
    const QString text = Printed();
    // The first section adds 300.00, 0.00 and 150.00 to reach 450.00. The area's section adds
    // 300.00 and 100.00, and as the total is not reset it ends at 850.00.
    const QStringList inOrder = {
        // all branches: branch 5, then branch 7's unit 1 (+100 -100: no unit total) and unit 3
        u"SUCURSAL JALISCO"_s, u"300.00"_s, u"Total por U. Operativa UNIDAD GUADALAJARA 300.00"_s,
        u"Total por Sucursal SUCURSAL JALISCO 300.00"_s, u"UNIDAD MONTERREY"_s, u"-100.00"_s, u"UNIDAD APODACA"_s,
        u"Total por U. Operativa UNIDAD APODACA 150.00"_s, u"Total por Sucursal SUCURSAL NUEVO LEON 150.00"_s,
        u"Total --->>> 450.00"_s,
        // the area's lines of every branch; the total runs on
        u"Total por U. Operativa UNIDAD GUADALAJARA 300.00"_s, u"Total por U. Operativa UNIDAD APODACA 100.00"_s,
        u"Total --->>> 850.00"_s};
    // The search resumes after each match, so a text listed twice, like the 300.00 total of UNIDAD
    // GUADALAJARA, must be printed twice. After a miss the position stays, and the remaining texts
    // are still checked.
    qsizetype at = 0;
    for (const QString& t : inOrder) {
        const qsizetype next = text.indexOf(t, at);
        EXPECT_GE(next, 0) << t.toStdString() << "\n" << text.toStdString();
        if (next >= 0)
            at = next + t.size();
    }
    EXPECT_FALSE(text.contains(u"UNIDAD MONTERREY 0.00"_s)) << text.toStdString();
    EXPECT_EQ(Cut(), QStringList());
}

TEST_P(RequestStatus, FolioOfABranchFindsTheCurrentYearToo)
{
    Open(7, 3, 0, u"SUCURSAL7"_s);
    ChooseOption(2);
    EXPECT_TRUE(zeptest::LineEdit(dialog.get(), u"edtQVVFolio"_s)->isVisible());
    EXPECT_FALSE(zeptest::LineEdit(dialog.get(), u"edtQVVPeriodo"_s)->isVisible());
    TypeField("edtQVVAyo", "2059");
    // The 21 matches the second folio, foldis2; the requests' own folios are 1 and 9.
    TypeField("edtQVVFolio", "21");
    TypeField("edtQVVFolio2", "21");
    zeptest::Press(dialog.get(), u"Btn_enter1"_s);
    const QString text = Printed();
    // 100.00 and 50.00 of 2059 plus 40.00 of the current year. Reading the typed year alone would
    // give 150.00.
    EXPECT_TRUE(text.contains(u"Total por U. Operativa UNIDAD APODACA 190.00"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Total --->>> 190.00"_s)) << text.toStdString();
}

TEST_P(RequestStatus, StatusChosenAndRunsWithoutSections)
{
    // By status, "Enviado a Pago": the area's lines at level 3 only.
    Open(1, 1, 500, u"JEFE"_s);
    TypeField("edtQVVSucursal", "1");   // typed under the first option, passed under the third
    ChooseOption(4);
    zeptest::Choose(dialog.get(), u"cmbQVVNiveltramite"_s, 2);
    TypeField("edtQVVAyo", "2059");
    zeptest::Press(dialog.get(), u"Btn_enter1"_s);
    QString text = Printed();
    // Choosing index 2 of the list shows up as level 3 here, followed by option 4 and the year.
    EXPECT_TRUE(text.contains(u"1 0 0 0 500 JEFE 3 4 2059"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"BANCOS 300.00"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Total --->>> 300.00"_s)) << text.toStdString();
    // The area's other line, 100.00 at level 1, would print this status, so its absence shows that
    // the level filters.
    EXPECT_FALSE(text.contains(u"TESORERÍA"_s)) << text.toStdString();
    // Printed() reads the last open viewer, so this one must go or the next run, which shows none,
    // would be judged by these pages.
    for (qv::report::ReportViewer* v : qv::report::ReportViewer::OpenViewers())
        v->close();
    Pump();

    // Head office outside the list, without an area: nothing is read or drawn.
    Open(1, 1, 0, u"JEFE"_s);
    TypeField("edtQVVSucursal", "1");
    zeptest::Press(dialog.get(), u"Btn_enter1"_s);
    // Starts at a value that is no page count, so the 0 expected below has to come from Printed().
    int pages = -1;
    text = Printed(&pages);
    EXPECT_EQ(pages, 0) << text.toStdString();

    // Cancel never runs the report.
    Open(7, 3, 0, u"SUCURSAL7"_s);
    zeptest::Press(dialog.get(), u"Btn_cance1"_s);
    EXPECT_FALSE(dialog->isOpen());
}

} // namespace

// Each test runs once per engine, so the SQL written in request() and TearDown must be valid in
// both.
INSTANTIATE_TEST_SUITE_P(Engines, RequestStatus, testing::Values(qv::data::Engine::Sqlite, qv::data::Engine::Postgres),
                         zeptest::EngineName);
