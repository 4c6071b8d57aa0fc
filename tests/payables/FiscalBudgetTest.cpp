// The fiscal budget as the user keeps it on its screen (a new row stamped
// with the login, its net shown, a branch that does not exist refused, a row
// another user changed never written over), and the fiscal resources report
// of a year, one section per resource.
#include "tests/reports/ReportSupport.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/sending/PCPRECURSOS_MOD.h"
#include "payables/sending/TCPFISCALES.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zeptest::Press;
using zeptest::Type;

namespace {

// Drives the budget screen and its printed report through simulated input, then checks the results
// in the database and in the open report viewers. SetUp leaves one branch with two units, the
// tests add budget rows with Row, and Open shows the screen on what is stored by then, so rows
// meant for its first display must be inserted before it. TypeKey moves the screen to a key, and
// Stored reads the saved columns back without going through the screen. Each test runs once per
// database engine.
class FiscalBudget : public zeptest::ScreenTest {
protected:
    FiscalBudget()
        : ScreenTest({.resetTables = {u"ZEP.CPFISCALES"_s, u"ZEP.BCSUCURSALES"_s, u"ZEP.BCUOPERATIVAS"_s}}) {}
    void SetUp() override
    {
        payables::RegisterLiquidationScreens();
        ScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that call, so without this
        // check the statements below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Branch 7 with units 3 and 4 is all that exists, which makes branch 9 and units 8 and 9
        // the unknown ones in the tests.
        Exec({u"DELETE FROM ZEP.CPFISCALES"_s, u"DELETE FROM ZEP.BCSUCURSALES"_s, u"DELETE FROM ZEP.BCUOPERATIVAS"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (7, 'Sucursal Golfo')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (3, 'Unidad Veracruz', 7)"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (4, 'Unidad Tuxpan', 7)"_s});
    }
    void TearDown() override
    {
        // Viewers outlive the test body, and a leftover one would be found by the next test's
        // OpenViewers check.
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            v->close();
        // The screen goes before the base TearDown, with a Pump between them so that its pending
        // events are handled first.
        screen.reset();
        Pump();
        ScreenTest::TearDown();
    }
    // Inserts a budget row as if another user had saved it. 'OTRO', 'ip' and 5 are markers: after
    // an update from the screen the first must have become the login, while the other two must be
    // unchanged. The amounts are pasted in as bare SQL numbers, so they take a decimal point and
    // no thousands separator.
    void Row(int resource, int year, int branch, int unit, const char* budget, const char* paid)
    {
        Exec({u"INSERT INTO ZEP.CPFISCALES (PFRecurso, PFAnio, PFCtaUser, PFImpFiscal, PFImpPagado, PFIP, PFImporte, "
              "PFSucCve, PFUopCve) VALUES (%1, %2, 'OTRO', %3, %4, 'ip', 5, %5, %6)"_s.arg(resource)
                  .arg(year)
                  .arg(QLatin1String(budget), QLatin1String(paid))
                  .arg(branch)
                  .arg(unit)});
    }
    void Open()
    {
        screen = std::make_unique<payables::TCPFISCALES>();
        // This login is set before the screen is displayed, and it is the value the tests expect
        // in PFCtaUser after a save.
        screen->frAV7Usuario = u"PRESUP"_s;
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen->QVObjDsp();
        Pump();
    }
    QString Text(const char* field) { return screen->Field(QString::fromLatin1(field))->text(); }
    // Fills the four key fields in order, then moves the focus to the budget amount, so the last
    // key field is left and validated. resourceEntry is the position in the combo, not the stored
    // code: entry 0 is PFRecurso 2 and entry 1 is PFRecurso 3.
    void TypeKey(int resourceEntry, int year, int branch, int unit)
    {
        zeptest::Choose(screen.get(), u"cmbQVA908"_s, resourceEntry);
        Type(screen.get(), u"edtQVA378"_s, QString::number(year));
        Type(screen.get(), u"edtQVA379"_s, QString::number(branch));
        Type(screen.get(), u"edtQVA380"_s, QString::number(unit));
        screen->Field(u"edtQVA372"_s)->setFocus(Qt::TabFocusReason);
        Pump();
    }
    QString Stored(const QString& column, int resource, int year, int branch, int unit)
    {
        return Peek(u"SELECT %1 FROM ZEP.CPFISCALES WHERE PFRecurso = %2 AND PFAnio = %3 AND PFSucCve = %4 "
                    "AND PFUopCve = %5"_s.arg(column)
                        .arg(resource)
                        .arg(year)
                        .arg(branch)
                        .arg(unit));
    }
    // Keeps the items in document order, which the sums checks rely on when they look at a text's
    // neighbours. A page number out of range throws, since at() is used.
    static QStringList PageTexts(const qv::report::ReportDocument& doc, std::size_t page)
    {
        QStringList texts;
        for (const auto& item : doc.pages.at(page).items)
            if (!item.text.isEmpty())
                texts << item.text;
        return texts;
    }
    // Null until Open is called; the helpers that read or type into fields need it set.
    std::unique_ptr<payables::TCPFISCALES> screen;
};

TEST_P(FiscalBudget, ANewRowIsStampedWithTheLoginAndShowsItsNet)
{
    Row(2, 2026, 7, 3, "1000.00", "100.00");
    Open();
    EXPECT_EQ(frame->Panel(1), "Actualiza");   // on the first row
    EXPECT_EQ(Text("edtQVA378"), "2026");
    EXPECT_EQ(Text("edtQVA370"), "SUCURSAL GOLFO");
    // 1000.00 budgeted less 100.00 paid.
    EXPECT_EQ(Text("edtQVA374"), "900.00");

    TypeKey(1, 2027, 7, 4);   // Fronterizo
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(frame->Panel(1), "Inserta");
    EXPECT_EQ(Text("edtQVA371"), "UNIDAD TUXPAN");
    Type(screen.get(), u"edtQVA372"_s, u"1500.5"_s);
    Type(screen.get(), u"edtQVA373"_s, u"2000"_s);
    EXPECT_EQ(Text("edtQVA374"), "1,500.50");   // the paid amount is not validated yet
    zeptest::Button(screen.get(), u"Btn_enter"_s)->setFocus(Qt::TabFocusReason);   // validates it
    Pump();
    // 1,500.50 less 2,000.00: the net may go below zero and the row is still accepted.
    EXPECT_EQ(Text("edtQVA374"), "-499.50");
    Press(screen.get(), u"Btn_enter"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_EQ(Stored(u"PFCtaUser"_s, 3, 2027, 7, 4).trimmed(), "PRESUP");
    EXPECT_EQ(Stored(u"PFImpFiscal"_s, 3, 2027, 7, 4).toDouble(), 1500.5);
    EXPECT_EQ(Stored(u"PFImpPagado"_s, 3, 2027, 7, 4).toDouble(), 2000.0);
    // The screen does not show PFImporte or PFIP, so a new row stores them as zero and blank.
    EXPECT_EQ(Stored(u"PFImporte"_s, 3, 2027, 7, 4).toDouble(), 0.0);
    EXPECT_EQ(Stored(u"PFIP"_s, 3, 2027, 7, 4).trimmed(), "");

    // An update keeps what the screen does not show and takes the login.
    TypeKey(0, 2026, 7, 3);
    EXPECT_EQ(frame->Panel(1), "Actualiza");
    // Only the paid amount is retyped; the budget stays as it was read.
    Type(screen.get(), u"edtQVA373"_s, u"250"_s);
    Press(screen.get(), u"Btn_enter"_s);
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_EQ(Stored(u"PFImpPagado"_s, 2, 2026, 7, 3).toDouble(), 250.0);
    EXPECT_EQ(Stored(u"PFCtaUser"_s, 2, 2026, 7, 3).trimmed(), "PRESUP");
    EXPECT_EQ(Stored(u"PFIP"_s, 2, 2026, 7, 3).trimmed(), "ip");
    EXPECT_EQ(Stored(u"PFImporte"_s, 2, 2026, 7, 3).toDouble(), 5.0);
}

TEST_P(FiscalBudget, UnknownBranchOrUnitAndAnotherUsersChangeAreRefused)
{
    Row(2, 2026, 7, 3, "1000.00", "100.00");
    Open();
    zeptest::Choose(screen.get(), u"cmbQVA908"_s, 0);
    Type(screen.get(), u"edtQVA378"_s, u"2026"_s);
    Type(screen.get(), u"edtQVA379"_s, u"9"_s);
    // Leaving the branch field is enough to have branch 9 refused, before any unit is typed.
    screen->Field(u"edtQVA380"_s)->setFocus(Qt::TabFocusReason);
    Pump();
    EXPECT_EQ(messages, QStringList{u"No existe 'SDTFiscales'."_s});
    // The list accumulates and is compared whole, so it is emptied before the next refusal is
    // provoked.
    messages.clear();
    // Branch 7 exists but has no unit 8; the message is the same as for an unknown branch.
    TypeKey(0, 2026, 7, 8);
    EXPECT_EQ(messages, QStringList{u"No existe 'SDTFiscales'."_s});
    messages.clear();

    TypeKey(0, 2026, 7, 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // Changes the row after the screen has read it, in a column the screen does not show: that
    // alone must make the save fail.
    Exec({u"UPDATE ZEP.CPFISCALES SET PFImporte = 6 WHERE PFRecurso = 2"_s});
    Type(screen.get(), u"edtQVA372"_s, u"5000"_s);
    Press(screen.get(), u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{u"CPFISCALES fue modificada."_s});
    // The typed 5000 was not written.
    EXPECT_EQ(Stored(u"PFImpFiscal"_s, 2, 2026, 7, 3).toDouble(), 1000.0);
}

TEST_P(FiscalBudget, ReportListsEachResourceOnItsOwnPageWithItsSums)
{
    Row(2, 2026, 7, 3, "1000.00", "100.00");
    Row(2, 2026, 7, 4, "500.00", "600.00");    // paid more than budgeted
    Row(2, 2026, 7, 9, "7777.00", "1.00");     // no such unit: left out
    Row(2, 2025, 7, 3, "8888.00", "0.00");     // another year
    Row(3, 2026, 7, 3, "30.00", "10.00");
    Open();
    bool asked = false;
    // The answer is arranged before the button is pressed because the year is asked for while the
    // press is being handled.
    reporttest::AnswerDialog(0, {u"2026"_s}, false, &asked);
    Press(screen.get(), u"Btn_imprimir"_s);   // the print button runs the report
    ASSERT_TRUE(asked);
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_FALSE(viewers.isEmpty());
    const qv::report::ReportDocument& doc = viewers.last()->document();
    EXPECT_EQ(doc.name, u"Recursos fiscales"_s);
    // There are three pages although rows exist for two resources: one without rows still gets its
    // page.
    ASSERT_EQ(doc.pages.size(), 3u);

    const QStringList fiscal = PageTexts(doc, 0);
    EXPECT_TRUE(fiscal.contains(u"PRESUPUESTO FISCAL"_s));
    EXPECT_TRUE(fiscal.contains(u"UNIDAD TUXPAN"_s));
    EXPECT_TRUE(fiscal.contains(u"-100.00"_s));
    EXPECT_FALSE(fiscal.contains(u"7,777.00"_s));
    EXPECT_FALSE(fiscal.contains(u"8,888.00"_s));
    // Budgeted 1000 + 500 = 1,500.00, paid 100 + 600 = 700.00, net 800.00. The three sums come
    // just before their label in the page's items.
    const qsizetype sums = fiscal.indexOf(u"1,500.00"_s);
    ASSERT_GE(sums, 0);
    EXPECT_EQ(fiscal.mid(sums, 4), (QStringList{u"1,500.00"_s, u"700.00"_s, u"800.00"_s, u"SUMAS:"_s}));

    const QStringList border = PageTexts(doc, 1);
    EXPECT_TRUE(border.contains(u"PRESUPUESTO FISCAL FRONTERIZO"_s));
    const qsizetype own = border.indexOf(u"SUMAS:"_s);
    EXPECT_EQ(border.mid(own - 3, 3), (QStringList{u"30.00"_s, u"10.00"_s, u"20.00"_s}));   // its own rows only

    const QStringList complementary = PageTexts(doc, 2);
    EXPECT_TRUE(complementary.contains(u"PRESUPUESTO FISCAL COMPLEMENTARIO"_s));
    // With no rows, the three sums are the page's only zero amounts.
    EXPECT_EQ(complementary.count(u"0.00"_s), 3);
    // Nothing was saved by printing; the screen is still there.
    EXPECT_TRUE(screen->isVisible());

    // Cancel at the year: no viewer.
    for (auto* v : qv::report::ReportViewer::OpenViewers())
        v->close();
    Pump();
    // The earlier viewers are closed first, so any viewer found afterwards would come from this
    // cancelled run. The report is called directly here, without the screen's button.
    reporttest::AnswerDialog(0, {}, true);
    PCPRECURSOS_MOD::Execute();
    Pump();
    EXPECT_TRUE(qv::report::ReportViewer::OpenViewers().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, FiscalBudget, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
