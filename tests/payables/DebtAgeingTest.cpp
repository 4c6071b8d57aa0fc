// The provider debt ageing reports on a small fixture of contra-recibos and
// delivery-note lines: the week columns, what each sheet takes, the total
// debts groups, the spreadsheet files, the Formato 1130 page and both panels
// as the user works them.
#include "tests/reports/ReportSupport.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/reports/contra_recibo_listings/ContraReciboListing.h"
#include "payables/reports/debt_ageing/DebtAgeing.h"
#include "payables/reports/debt_ageing/RCPFORMATO1130_MOD.h"
#include "payables/reports/debt_ageing/RCPSABANA06XLS_MOD.h"
#include "payables/reports/debt_ageing/RCPSABANACRSRNE_MOD.h"
#include "payables/reports/debt_ageing/RCPSABANA_MOD.h"
#include "payables/reports/debt_ageing/WCPFORM1130.h"
#include "payables/reports/debt_ageing/WCPSABANAS.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QComboBox>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace payables::debt_ageing;
using namespace Qt::StringLiterals;

namespace {

// The default cut-off for the fixture. Due dates are given as day offsets from it, so -5 is
// 13/12/2026 and 1 is Saturday 19/12/2026. The week columns below are checked against a Friday
// cut-off.
const qv::Date kCutoff = qv::Date::fromYmd(2026, 12, 18);   // a Friday
// Dates as the tables hold them.
QString iso(const qv::Date& d) { return qvdtfun_mod::ToIsoDateTime(d.datePart()); }
// Turns an offset into the text stored in the date columns. Tests that need another cut-off must
// first convert their offsets to ones counted from kCutoff.
QString day(int offset) { return iso(kCutoff.addDays(offset)); }
// Amounts are compared as formatted text with two decimals and thousands separators, so an
// expected value must read 1,234.56 and not 1234.56.
QString money(const qv::Currency& v) { return qv_stdfu_mod::FormatNumber(v, kAmountPicture); }
// The texts drawn on one page of a viewer's document.
QStringList PageTexts(const qv::report::ReportDocument& doc, std::size_t page)
{
    // The list keeps the texts in drawing order, one entry for each item. A contains or count on
    // it matches whole items, so leading and inner spaces matter.
    QStringList texts;
    for (const auto& item : doc.pages.at(page).items)
        texts << item.text;
    return texts;
}

// Pins the column borders on both sides: -28 is still A and -27 is B, -7 is D and -6 is F, 0 is F
// and 1 is G, 28 is J and 29 is K. No offset expects E, L, M or N, which are not week columns.
TEST(DebtAgeingWindows, EveryDayFallsInOneWeekColumn)
{
    struct Case { int offset; Column column; };
    for (const Case& c : {Case{-40, A}, Case{-28, A}, Case{-27, B}, Case{-21, B}, Case{-20, C}, Case{-13, D},
                          Case{-7, D}, Case{-6, F}, Case{-5, F}, Case{0, F}, Case{1, G}, Case{7, G}, Case{8, H},
                          Case{15, I}, Case{22, J}, Case{28, J}, Case{29, K}, Case{30, K}, Case{400, K}})
        EXPECT_EQ(ColumnOf(kCutoff.addDays(c.offset), kCutoff), c.column) << c.offset;
    // A missing date falls in the oldest column instead of being dropped, so its amount still
    // reaches the totals.
    EXPECT_EQ(ColumnOf(qv::Date(), kCutoff), A);
    // The headings keep the five-day dates.
    const WindowDates w = WindowDatesOf(qv::Date::fromYmd(2007, 3, 2));
    // The headings are narrower than the windows. For Friday 02/03/2007, column B is headed from
    // offset -25 to -21, Monday to Friday, while ColumnOf already puts -27 in B.
    EXPECT_EQ(w.first[B], u"05/02/2007"_s);
    EXPECT_EQ(w.last[B], u"09/02/2007"_s);
    EXPECT_EQ(w.first[F], u"26/02/2007"_s);
    EXPECT_EQ(w.last[F], u"02/03/2007"_s);
    // Column K is headed from Monday 02/04/2007, offset 31, although ColumnOf starts it at 29. K
    // has no last date and A no first one, since both are open-ended.
    EXPECT_EQ(w.first[K], u"02/04/2007"_s);
    EXPECT_EQ(w.last[K], QString());
    EXPECT_EQ(w.first[A], QString());
}

// Shared fixture for the parameterised tests. It seeds the catalogues, offers builders for
// contra-recibos and delivery-note lines, and drives the two panels through their widgets. Tests
// add only the movements they need, so expected totals can be worked out from the rows in the test
// body.
class DebtAgeing : public zeptest::ScreenTest {
protected:
    DebtAgeing()
        : ScreenTest({.resetTables = {u"ZEP.CORE1"_s, u"ZEP.CARGA1"_s, u"ZEP.PROV"_s, u"ZEP.BANFA"_s,
                                      u"ZEP.BCSUCURSALES"_s, u"ZEP.BCUOPERATIVAS"_s, u"ZEP.PERSONAS"_s,
                                      u"ZEP.PERIODOS"_s}})
    {
    }
    // Prepares the output folder, the ini file and the seed rows. The ini file must exist before a
    // panel runs, because the report path is taken from it.
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A skip or fatal failure in the base set-up does not stop this function by itself.
        // Without this return the statements below would run against a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(files.isValid());
        // Only the name is set here; the folder is not created. Tests that call the file writers
        // directly make it with mkpath, while the panel tests expect the run to create it.
        folder = files.filePath(u"salidas"_s);
        const QString ini = files.filePath(u"UMOSKARIN.INI"_s);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(u"[QVFiles]\r\nReportPath=%1\r\n"_s.arg(folder).toUtf8());
        f.close();
        // This is a static setting shared by the whole process, so TearDown has to clear it.
        // Otherwise a later test would point at a file in a deleted temporary directory.
        QV_DISP_MOD::IniFile = ini;
        // The deletes come first, so the inserts start from empty tables. The supplier name with
        // an ampersand and angle brackets is there for the escaping checks. Class 5 holds the
        // factoring providers, whose numbers match the bank numbers on the contra-recibos; number
        // 22 has provminsa 1 and is left out of the factoring group.
        Exec({u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s, u"DELETE FROM ZEP.PROV"_s,
              u"DELETE FROM ZEP.BANFA"_s, u"DELETE FROM ZEP.BCSUCURSALES"_s, u"DELETE FROM ZEP.BCUOPERATIVAS"_s,
              u"DELETE FROM ZEP.PERSONAS"_s, u"DELETE FROM ZEP.PERIODOS"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, 300, 'Herrera & <Hijos>', 0)"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, 400, 'Molinos', 0)"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (5, 21, 'Factor Bajio', 0)"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (5, 22, 'Factor Suspendido', 1)"_s,
              u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (21, 'FACTORAJE DEL BAJIO')"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (1, 'Oficina Central')"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (3, 'Sucursal Golfo')"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (12, 'Sucursal Norte')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (1, 'Unidad Central', 1)"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (2, 'Unidad Veracruz', 3)"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (3, 'Unidad Monterrey', 12)"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea) VALUES (3, 2, 1, 'Ana <Ruiz>')"_s});
    }
    // The panels go first, while the ini setting and the base fixture are still in place. The base
    // tear-down comes last, mirroring SetUp.
    void TearDown() override
    {
        sabanas.reset();
        form.reset();
        QV_DISP_MOD::IniFile.clear();
        ScreenTest::TearDown();
    }

    // A contra-recibo of branch 1, unit 1 unless told; dates as offsets from the cut-off.
    struct Cr {
        int provnum = 300, number = 1;
        // Days from kCutoff, unlike the date texts further down, which are ISO dates. The default
        // 0 is the cut-off itself and ages in column F.
        int due = 0;
        // Goes into the statement unquoted as a numeric literal, so it must be a plain number such
        // as -100.00, without thousands separators.
        QString amount = u"100.00"_s;
        QString iden = u"C"_s;
        int flow = 1;
        QString status = u"C"_s;
        int branch = 1, unit = 1, provcls = 1;
        // An empty text means no date. The paper mark defaults to a blank instead, and the tests
        // set it to S or s once the paper is in.
        QString generated, published, discounted, nafinDue, paidByBank, paper = u" "_s;
        int bank = 0;
    };
    // Inserts one contra-recibo. The year, the period and an empty payment date are fixed, so
    // tests vary only what the Cr fields expose.
    void Add(const Cr& c)
    {
        // Builds a quoted date literal. Empty becomes 0001-01-01, the value the tables use for no
        // date; a ten-character date gets midnight added; a longer one, such as the result of
        // day(3), passes unchanged. The quotes come from here, so placeholders 11 to 15 carry none
        // of their own.
        const auto d = [](const QString& v) { return v.isEmpty() ? u"'0001-01-01 00:00:00'"_s : u"'"_s + (v.size() == 10 ? v + u" 00:00:00"_s : v) + u"'"_s; };
        // The arguments fill the placeholders by ascending number, so their order must follow the
        // column list and not the order of the Cr fields. For instance, published comes before
        // generated here. The branch goes into emprempr and the unit into emprsuc.
        Exec({u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
              "coreiden, coreflujo, corefeve, coreimtot, corefpago, corepublicado, coredescontado, corefpagobco, "
              "corefrxs, corevennafin, corepapel, corebanco) VALUES (2026, %1, %2, %3, %4, 50, %5, '%6', '%7', %8, "
              "'%9', %10, '0001-01-01 00:00:00', %11, %12, %13, %14, %15, '%16', %17)"_s.arg(c.branch)
                  .arg(c.unit)
                  .arg(c.provcls)
                  .arg(c.provnum)
                  .arg(c.number)
                  .arg(c.status, c.iden)
                  .arg(c.flow)
                  .arg(day(c.due), c.amount, d(c.published), d(c.discounted), d(c.paidByBank), d(c.generated),
                       d(c.nafinDue), c.paper)
                  .arg(c.bank)});
    }
    // A delivery-note line of branch 3 unless told.
    void Line(int notent, int crecib, int agreedOffset, const QString& imprne, const QString& conpag = u"PF"_s,
              const QString& paid = {}, int unit = 2, int branch = 3, const QString& pedido = u"p-1"_s,
              const QString& tipago = u"C"_s, int provnum = 300)
    {
        // The tax is fixed at 16.00 and the other charges at zero, so a line given as 200.00
        // counts as 216.00 in the reports. The note date is 02/11/2026 and the presentation date
        // 05/11/2026, different on purpose so a test can tell which one was printed. A crecib of 0
        // means the line has no contra-recibo yet.
        Exec({u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, empralma, provcls, provnum, tiporne, notent, "
              "linea, tipago, status1, fchrne, presef, imprne, impisr, impieps, ivarne, impcen, fchint, crecib, "
              "fechcr, pedido, conpag) VALUES (2026, %1, %2, 'A01', 1, %3, 1, %4, 1, '%5', 'I', '2026-11-02 00:00:00', "
              "'2026-11-05 00:00:00', %6, 0, 0, 16.00, 0, '%7', %8, '%9', '%10', '%11')"_s.arg(branch)
                  .arg(unit)
                  .arg(provnum)
                  .arg(notent)
                  .arg(tipago, imprne, day(agreedOffset))
                  .arg(crecib)
                  .arg(paid.isEmpty() ? u"0001-01-01 00:00:00"_s : paid, pedido, conpag)});
    }
    // Arguments for branch 1, unit 1. Payment T applies no payment filter and bank 99 takes in any
    // bank, so a test narrows only what it is about.
    static SheetArgs Sheet(short kind, const QString& payment = u"T"_s, short bank = 99)
    {
        return {.kind = kind, .cutoff = kCutoff, .payment = payment, .branchName = u"Oficina Central"_s,
                .unitName = u"Unidad Central"_s, .branchFrom = 1, .branchTo = 1, .unitFrom = 1, .unitTo = 1,
                .bank = bank};
    }
    // Collects the supplier lines passed to the callback and hands back the totals on request. The
    // two can differ: a supplier whose amounts cancel out gives no line but still counts in the
    // column totals.
    static QList<SupplierLine> Lines(const SheetArgs& a, SheetTotals* totals = nullptr)
    {
        QList<SupplierLine> lines;
        const SheetTotals t = ComputeSheet(a, [&](const SupplierLine& s) { lines << s; });
        if (totals)
            *totals = t;
        return lines;
    }
    QString Saved(const QString& name) { return QDir(folder).filePath(name); }

    // Replaces any panel already open. The entry kind has to be set before the panel is displayed,
    // so that QVObjDsp returns and the test can go on to work the widgets.
    void OpenSabanas(short branch, short unit)
    {
        sabanas = std::make_unique<payables::WCPSABANAS>();
        sabanas->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        sabanas->QVObjDsp(branch, unit);
        Pump();
    }
    void OpenForm(short branch, short unit)
    {
        form = std::make_unique<payables::WCPFORM1130>();
        form->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        form->QVObjDsp(branch, unit);
        Pump();
    }
    // Chooses an entry by its caption. A failed ASSERT leaves only this helper, not the calling
    // test, so the test's later checks still run and may fail as a consequence.
    static void Pick(qv::report::ReportPanel& p, const QString& widget, const QString& caption)
    {
        auto* combo = qobject_cast<QComboBox*>(p.Field(widget));
        ASSERT_NE(combo, nullptr) << widget.toStdString();
        zeptest::Choose(combo, caption);
        Pump();
    }
    static void Type(qv::report::ReportPanel& p, const QString& widget, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(p.Field(widget));
        ASSERT_NE(e, nullptr);
        // The focus change is processed before the selection is made, so that anything the field
        // does on receiving focus cannot undo it. The typed text then replaces the old content.
        e->setFocus();
        Pump();
        e->selectAll();
        // Typing an empty text sends no keys and would leave the old value selected but intact, so
        // the selection is deleted explicitly.
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
        // Leaving the field is what triggers its check: the tests expect the invalid date message
        // right after this call, without pressing Enter.
        QTest::keyClick(e, Qt::Key_Tab);
        Pump();
    }
    static void Enter(qv::report::ReportPanel& p)
    {
        QTest::mouseClick(p.EnterButton(), Qt::LeftButton);
        Pump();
    }

    QTemporaryDir files;
    QString folder;
    std::unique_ptr<payables::WCPSABANAS> sabanas;
    std::unique_ptr<payables::WCPFORM1130> form;
};

// The supplier's four amounts land in four different columns: -5 in F, 1 in G, -27 in B and 30 in
// K. Their sum in N is 120.50 + 80.25 + 10.00 + 1.00 = 211.75. The 999.00 rows would be obvious in
// any total they slipped into.
TEST_P(DebtAgeing, SheetOneAgesEveryTakenAmountInOneColumn)
{
    Add({.number = 1, .due = -5, .amount = u"120.50"_s});
    Add({.number = 2, .due = 1, .amount = u"80.25"_s});
    Add({.number = 3, .due = -27, .amount = u"10.00"_s});
    Add({.number = 4, .due = 30, .amount = u"1.00"_s, .iden = u"L"_s});
    // Not taken: paid, discounted, status P, blank identification, another branch.
    Add({.number = 5, .due = 0, .amount = u"999.00"_s, .status = u"P"_s});
    Add({.number = 6, .due = 0, .amount = u"999.00"_s, .discounted = u"2026-12-01"_s});
    Add({.number = 7, .due = 0, .amount = u"999.00"_s, .iden = u" "_s});
    Add({.number = 8, .due = 0, .amount = u"999.00"_s, .branch = 2});
    // A supplier whose amounts cancel out has no line.
    Add({.provnum = 400, .number = 9, .due = -30, .amount = u"100.00"_s});
    // Supplier 400 nets to zero: 100.00 in A at offset -30 against -100.00 in G at offset 2.
    Add({.provnum = 400, .number = 10, .due = 2, .amount = u"-100.00"_s});
    SheetTotals t;
    const QList<SupplierLine> lines = Lines(Sheet(1), &t);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].number, 300);
    EXPECT_EQ(lines[0].name, u"Herrera & <Hijos>"_s);
    EXPECT_EQ(money(lines[0].amounts[F]), u"120.50"_s);
    EXPECT_EQ(money(lines[0].amounts[G]), u"80.25"_s);
    EXPECT_EQ(money(lines[0].amounts[B]), u"10.00"_s);
    EXPECT_EQ(money(lines[0].amounts[K]), u"1.00"_s);
    EXPECT_EQ(money(lines[0].amounts[N]), u"211.75"_s);
    // The cancelled supplier still shows in the column totals: A holds its 100.00 and G is 80.25 -
    // 100.00 = -19.75, while N is unchanged.
    EXPECT_EQ(money(t.total[A]), u"100.00"_s);
    EXPECT_EQ(money(t.total[G]), u"-19.75"_s);
    EXPECT_EQ(money(t.total[N]), u"211.75"_s);
    // Central only, and DAZ only.
    EXPECT_EQ(money(Lines(Sheet(1, u"L"_s)).value(0).amounts[N]), u"1.00"_s);
    // Payment P takes flow 5 and no row here has it, so there is no line at all.
    EXPECT_TRUE(Lines(Sheet(1, u"P"_s)).isEmpty());
}

// The amounts are powers of two, so a total identifies the rows behind it. Sheet 1 gives 159.00 =
// 1 + 2 + 4 + 8 + 16 + 128, that is, everything in range except the two discounted rows of 32 and
// 64.
TEST_P(DebtAgeing, EachSheetTakesItsContraRecibosWithinTheRanges)
{
    Add({.number = 1, .due = -1, .amount = u"1.00"_s, .flow = 0});                          // flow 0
    Add({.number = 2, .due = -1, .amount = u"2.00"_s, .generated = u"2007-08-30"_s});        // paper pending
    Add({.number = 3, .due = -1, .amount = u"4.00"_s, .generated = u"2007-08-30"_s, .paper = u"S"_s});
    // Generated on 31/08/2007, the first day that counts for sheet 4. The row before it, one day
    // older with the same paper mark, belongs to sheet 3.
    Add({.number = 4, .due = -1, .amount = u"8.00"_s, .generated = u"2007-08-31"_s, .paper = u"S"_s});
    Add({.number = 5, .due = -1, .amount = u"16.00"_s, .generated = u"2026-11-01"_s, .published = u"2026-12-01"_s});
    // Due the day before the cut-off but with a Nafin date three days after it, so the column
    // shows which of the two dates was used.
    Add({.number = 6, .due = -1, .amount = u"32.00"_s, .discounted = u"2026-12-02"_s, .nafinDue = day(3), .bank = 21});
    Add({.number = 7, .due = -1, .amount = u"64.00"_s, .discounted = u"2026-12-02"_s, .paidByBank = u"2026-12-10"_s,
         .bank = 21});
    // DAZ; without a date of generation it counts as generated before the paper day.
    Add({.number = 8, .due = -1, .amount = u"128.00"_s, .flow = 5});
    // Another branch and unit: left out by every sheet given branch 1, unit 1.
    for (int n = 0; n < 2; ++n)
        Add({.number = 20 + n, .due = -1, .amount = u"500.00"_s, .branch = n == 0 ? 2 : 1,
             .unit = n == 0 ? 1 : 2, .generated = u"2007-08-01"_s, .published = u"2026-12-01"_s,
             .discounted = n == 0 ? u"2026-12-01"_s : QString(), .bank = 21});
    // A count of 0 means the count is not checked in that case, not that zero is expected.
    struct Case { short kind; const char* payment; short bank; const char* total; int count; };
    // Sheet 2 gives 130.00 = 2 + 128, so the flow 0 row stays out although it has no generation
    // date either. Sheet 6 takes 32.00 and not 64.00, because the bank has already paid the
    // latter. Bank 7 matches nothing, and payment C gives nothing on sheet 6.
    for (const Case& c : {Case{1, "T", 99, "159.00", 0}, Case{2, "T", 99, "130.00", 2}, Case{3, "T", 99, "4.00", 1},
                          Case{4, "T", 99, "8.00", 1}, Case{5, "T", 99, "16.00", 0}, Case{6, "T", 99, "32.00", 0},
                          Case{6, "T", 21, "32.00", 0}, Case{6, "T", 7, "0.00", 0}, Case{6, "C", 99, "0.00", 0},
                          Case{1, "P", 99, "128.00", 0}}) {
        SheetTotals t;
        Lines(Sheet(c.kind, QString::fromLatin1(c.payment), c.bank), &t);
        EXPECT_EQ(money(t.total[N]), QString::fromLatin1(c.total)) << c.kind << c.payment << c.bank;
        if (c.count)
            EXPECT_EQ(t.count, c.count) << c.kind;
    }
    // Sheet 06 ages by the Nafin due date and names the bank.
    SheetTotals t;
    Lines(Sheet(6, u"T"_s, 21), &t);
    // Ageing by the ordinary due date, offset -1, would have put the 32.00 in F.
    EXPECT_EQ(money(t.total[G]), u"32.00"_s);
    EXPECT_EQ(t.bankName, u"FACTORAJE DEL BAJIO"_s);
}

// Checks the drawn texts and not the computed figures, first for sheet 1 and then for sheet 6 with
// a bank.
TEST_P(DebtAgeing, SheetOnTheViewerPrintsLinesAndTotals)
{
    Add({.number = 1, .due = -5, .amount = u"1234.56"_s});
    RCPSABANA_MOD::Execute(Sheet(1));
    // The report just run is the last viewer in the list. Viewers from earlier tests may still be
    // open, so the position matters and not the number.
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_FALSE(viewers.isEmpty());
    const qv::report::ReportDocument& doc = viewers.last()->document();
    EXPECT_EQ(doc.name, u"Universo de adeudos de contra recibos"_s);
    ASSERT_EQ(doc.pages.size(), 1u);
    const QStringList texts = PageTexts(doc, 0);
    EXPECT_TRUE(texts.contains(u"Herrera & <Hijos>"_s));
    EXPECT_TRUE(texts.contains(u"GRAN TOTAL :"_s));
    EXPECT_TRUE(texts.contains(u"UNIVERSO DE ADEUDOS A PROVEEDORES AL 18/12/2026"_s));
    EXPECT_TRUE(texts.contains(u"CONSOLIDADO"_s));
    EXPECT_EQ(texts.count(u"1,234.56"_s), 9);   // F, L and E+L on three lines
    // The unit name is given in mixed case and printed in capitals.
    EXPECT_TRUE(texts.contains(u"UNIDAD CENTRAL"_s));

    // Sheet 06 heads its pages with the bank and the cut-off date.
    Add({.number = 2, .due = -5, .amount = u"10.00"_s, .discounted = u"2026-12-01"_s, .nafinDue = day(2), .bank = 21});
    // Sheet 6 takes only the discounted 10.00; the 1,234.56 from the first part was never
    // discounted.
    RCPSABANA_MOD::Execute(Sheet(6, u"T"_s, 21));
    const qv::report::ReportDocument& nafin = qv::report::ReportViewer::OpenViewers().last()->document();
    EXPECT_EQ(nafin.name, u"Contra recibos descontados a NAFIN"_s);
    const QStringList heads = PageTexts(nafin, 0);
    EXPECT_TRUE(heads.contains(u"FACTORAJE DEL BAJIO"_s));
    EXPECT_TRUE(heads.contains(u"18/12/2026"_s));
    EXPECT_FALSE(heads.contains(u"CONSOLIDADO"_s));
    EXPECT_EQ(heads.count(u"10.00"_s), 9);
}

// Central is 100.00 + 70.00 + 90.00 + 216.00 = 476.00, local is 50.00 + 416.00 = 466.00 and
// factoring is 70.00. The 90.00 of suspended bank 22 counts under its supplier but not under
// factoring.
TEST_P(DebtAgeing, TotalDebtsGroupTheSuppliersAndAddTheFreeDeliveryNotes)
{
    Add({.number = 1, .due = -1, .amount = u"100.00"_s});
    Add({.number = 2, .due = 10, .amount = u"50.00"_s, .iden = u"L"_s});
    Add({.number = 3, .due = -40, .amount = u"70.00"_s, .discounted = u"2026-12-01"_s, .nafinDue = day(-27),
         .bank = 21});
    Add({.number = 4, .due = -40, .amount = u"90.00"_s, .discounted = u"2026-12-01"_s, .bank = 22});   // suspended
    Line(1, 0, 0, u"200.00"_s, u"RM"_s, {}, 1, 1);                                     // free: M 216.00
    // Its crecib is 5, so its amount is left to the contra-recibo and not added again as a free
    // delivery note.
    Line(2, 5, 0, u"300.00"_s, u"RM"_s, {}, 1, 1);                                     // has a contra-recibo
    Line(3, 0, 0, u"400.00"_s, u"RM"_s, {}, 1, 1, u"p"_s, u"L"_s);                     // local: M 416.00
    QStringList seen;
    // The callbacks write to one list, so the comparison below checks the order as well as the
    // figures: group title, its supplier lines, then its subtotal.
    const Amounts general = ComputeTotals(
        {.cutoff = kCutoff, .branchFrom = 1, .branchTo = 1, .unitFrom = 1, .unitTo = 1},
        {.groupStart = [&](Group g) { seen << GroupLabel(g); },
         .line = [&](Group, const SupplierLine& s) { seen << u"%1 %2"_s.arg(s.number).arg(money(s.amounts[N])); },
         .subtotal = [&](Group g, const Amounts& a) { seen << SubtotalLabel(g) + u" "_s + money(a[N]); }},
        u"RCPSABANACRSRNE"_s);
    EXPECT_EQ(seen, (QStringList{u"CENTRAL:"_s, u"300 476.00"_s, u"SUBTOTAL CENTRALIZADO 476.00"_s, u"LOCAL:"_s,
                                 u"300 466.00"_s, u"SUBTOTAL LOCAL 466.00"_s, u"FACTORAJE:"_s, u"21 70.00"_s,
                                 u"SUBTOTAL FACTORAJE 70.00"_s}));
    // The discounted contra-recibos count under their supplier and their bank.
    EXPECT_EQ(money(general[N]), u"1,012.00"_s);
    // Column M holds only the free delivery notes, 216.00 + 416.00 = 632.00.
    EXPECT_EQ(money(general[M]), u"632.00"_s);
    // The same 70.00 ages differently in its two places. Under its supplier the due date, offset
    // -40, puts it in A; under its bank the Nafin date, offset -27, puts it in B.
    EXPECT_EQ(money(general[B]), u"70.00"_s);
}

// One discounted, negative amount feeds both files. It exercises the minus sign, the thousands
// separator and the escaping, and shows up in the supplier group as well as in factoring.
TEST_P(DebtAgeing, SpreadsheetsWriteOneTablePerRowWithEscapedTexts)
{
    Add({.number = 1, .due = -5, .amount = u"-1250.00"_s, .discounted = u"2026-12-01"_s, .nafinDue = day(1),
         .bank = 21});
    // The writers are called without a panel here, so the folder has to be made first.
    QDir().mkpath(folder);
    ASSERT_TRUE(RCPSABANA06XLS_MOD::Execute(Sheet(6), Saved(u"s6.XLS"_s)));
    const QString six = reporttest::FileText(Saved(u"s6.XLS"_s));
    EXPECT_EQ(six.count(u"<TABLE border = 1>"_s), 6);   // four headings, the supplier, the total
    // Each of the six tables has fifteen plain cells. A cell written with an attribute would not
    // match this text.
    EXPECT_EQ(six.count(u"<TD>"_s), 6 * 15);
    EXPECT_TRUE(six.contains(u"Herrera &amp; &lt;Hijos&gt;"_s));
    EXPECT_TRUE(six.contains(u"-1,250.00"_s));
    EXPECT_TRUE(six.contains(u"TOTAL GENERAL:"_s));
    EXPECT_TRUE(six.contains(u"07 DÍAS"_s));
    EXPECT_TRUE(six.trimmed().endsWith(u"</TABLE>"_s));

    // Only the cut-off is given; the default ranges must take in branch 1, unit 1. The local group
    // has no supplier, yet its title and subtotal are still written, which gives 4 + 3 + 3 + 2 + 1
    // = 13 tables.
    ASSERT_TRUE(RCPSABANACRSRNEXLS_MOD::Execute({.cutoff = kCutoff}, Saved(u"s7.XLS"_s)));
    const QString seven = reporttest::FileText(Saved(u"s7.XLS"_s));
    // Four headings, three group titles and subtotals, the central and the
    // factoring line, the total.
    EXPECT_EQ(seven.count(u"<TABLE border = 1>"_s), 13);
    EXPECT_TRUE(seven.contains(u"N=(E+L+ M)"_s));
    EXPECT_TRUE(seven.contains(u"Factor Bajio"_s));
    EXPECT_TRUE(seven.contains(u"SUBTOTAL FACTORAJE"_s));

    // A file that cannot be written is reported so.
    EXPECT_FALSE(RCPSABANA06XLS_MOD::Execute(Sheet(6), files.path()));
}

TEST_P(DebtAgeing, FormatoOneThousandOneHundredThirtyListsTheOverdueDebts)
{
    // Two days before kCutoff and not a Friday, so this report does not lean on the week columns.
    const qv::Date cutoff = qv::Date::fromYmd(2026, 12, 16);
    // Converts days from this cut-off into offsets from kCutoff, which is what Line expects. For
    // example, rel(-1) is -3, the date 15/12/2026, one day overdue.
    const auto rel = [&](int days) { return int(kCutoff.daysTo(cutoff.addDays(days))); };
    Line(1, 77, rel(-1), u"100.00"_s, u"RM"_s);                          // 1 day: 1 to 30
    Line(2, 78, rel(-61), u"10.05"_s, u"PF"_s, {}, 2, 3, u"p-2"_s);        // 61 to 90
    // Shares the order and contra-recibo of the line before, so both make one row: 10.05 + 16.00 +
    // 10.00 + 16.00 = 52.05.
    Line(3, 78, rel(-61), u"10.00"_s, u"PF"_s, {}, 2, 3, u"p-2"_s);        // same group
    Line(4, 79, rel(0), u"999.00"_s);                                    // due on the cut-off: not listed
    Line(5, 80, rel(-3), u"999.00"_s, u"PF"_s, iso(cutoff));   // paid on the cut-off
    Line(6, 0, rel(-3), u"999.00"_s);                                    // no contra-recibo
    Line(7, 81, rel(-3), u"999.00"_s, u"PF"_s, {}, 3);                   // another unit
    QDir().mkpath(folder);
    ASSERT_TRUE(RCPFORMATO1130_MOD::Execute(3, 2, cutoff, Saved(u"f.XLS"_s), u"Ana <Ruiz>"_s));
    // Runs of blanks and line breaks are collapsed to single spaces, so the checks below do not
    // depend on how the page is laid out.
    const QString page = reporttest::FileText(Saved(u"f.XLS"_s)).simplified();
    EXPECT_TRUE(page.startsWith(u"<HTML><HEAD></HEAD><BODY>"_s));
    EXPECT_TRUE(page.endsWith(u"</BODY></HTML>"_s));
    EXPECT_EQ(page.count(u"</TD> </TR>"_s), 2);   // two rows
    EXPECT_FALSE(page.contains(u"999.00"_s));
    // The end date is the last day of the cut-off's month with a two-digit year: 16/12/2026 gives
    // 31/12/26.
    EXPECT_TRUE(page.contains(u"<TD> 31/12/26 </TD>"_s));
    EXPECT_TRUE(page.contains(u"<TD> 1 </TD>"_s));       // the days of the first row
    EXPECT_TRUE(page.contains(u"<TD> 61 </TD>"_s));
    EXPECT_TRUE(page.contains(u"<TD> 05/11/2026 </TD>"_s));   // "PF": the presentation date
    EXPECT_TRUE(page.contains(u"<TD> 02/11/2026 </TD>"_s));   // "RM": the delivery note's date
    EXPECT_TRUE(page.contains(u"Vencimientos de 1 a 30 días: <TD> 116.00"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"Vencimientos de 61 a 90 días: <TD> 52.05"_s));
    EXPECT_TRUE(page.contains(u"Ana &lt;Ruiz&gt;"_s));
    EXPECT_TRUE(page.contains(u"SUCURSAL GOLFO"_s));
    // A December cut-off run in January is still the December year.
    EXPECT_EQ(RCPFORMATO1130_MOD::EndDateText(qv::Date::fromYmd(2026, 12, 31)), u"31/12/26"_s);
}

// Walks one panel through a whole session: file naming, the week's Friday, the entries a branch
// may use, an Excel run, and the switch to Detalle and back. Later steps depend on the choices
// made earlier.
TEST_P(DebtAgeing, SheetsPanelDispatchesAndNamesItsFiles)
{
    struct Case { short kind, branch, unit; const char* name; };
    // The name holds the kind in two digits, the branch, the unit and the date as day, month and
    // two-digit year: 05/03/2009 becomes 050309.
    for (const Case& c : {Case{7, 12, 3, "Sabana07_S12_U3_050309.XLS"}, Case{6, 1, 1, "Sabana06_S1_U1_050309.XLS"}})
        EXPECT_EQ(payables::WCPSABANAS::FileName(c.kind, c.branch, c.unit, qv::Date::fromYmd(2009, 3, 5)),
                  QString::fromLatin1(c.name));
    // The week's Friday comes from the periods, the day itself without one.
    Exec({u"INSERT INTO ZEP.PERIODOS (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES (2009, 10, "
          "'2009-03-02 00:00:00', '2009-03-03 00:00:00', '2009-03-04 00:00:00', '2009-03-05 00:00:00', "
          "'2009-03-06 00:00:00', '2009-03-07 00:00:00', '2009-03-08 00:00:00')"_s});
    // Sunday 08/03/2009 closes the stored week, whose Friday is the 6th. The next day belongs to
    // no stored period, so it is returned as it is.
    EXPECT_EQ(payables::WCPSABANAS::WeekFriday(qv::Date::fromYmd(2009, 3, 8)), qv::Date::fromYmd(2009, 3, 6));
    EXPECT_EQ(payables::WCPSABANAS::WeekFriday(qv::Date::fromYmd(2009, 3, 9)), qv::Date::fromYmd(2009, 3, 9));

    OpenSabanas(12, 3);
    auto* kinds = qobject_cast<QComboBox*>(sabanas->Field(u"cmbQVVTipo"_s));
    ASSERT_EQ(kinds->count(), 2);   // a branch sees kinds 01 and 07
    EXPECT_FALSE(sabanas->Field(u"cmbQVVSucursal"_s)->isEnabled());
    EXPECT_FALSE(sabanas->Field(u"cmbQVVFormato"_s)->isEnabled());
    // February has no 31st. The message must come on leaving the field, before any report is asked
    // for.
    Type(*sabanas, u"edtQVVFecha"_s, u"31/02/2009"_s);
    EXPECT_EQ(Shown(u"Fecha inválida"_s), 1);
    Type(*sabanas, u"edtQVVFecha"_s, u"18/12/2026"_s);
    Pick(*sabanas, u"cmbQVVTipo"_s, u"07 Adeudos totales con y sin contra recibo"_s);
    // The format list was disabled a few lines above and opens once kind 07 is chosen, so the kind
    // has to be picked before the format.
    ASSERT_TRUE(sabanas->Field(u"cmbQVVFormato"_s)->isEnabled());
    Pick(*sabanas, u"cmbQVVFormato"_s, u"Excel"_s);
    Enter(*sabanas);
    // The file carries today's date, not the 18/12/2026 cut-off typed above, and the unit the
    // panel was opened with.
    const QString name = payables::WCPSABANAS::FileName(7, 12, 3, qv::Date::Today());
    EXPECT_TRUE(QFile::exists(Saved(name)));
    EXPECT_EQ(Shown(u"El archivo quedo guardado como: "_s + name + u" en "_s + QDir::toNativeSeparators(folder)), 1);
    EXPECT_EQ(Shown(u"C:\\"_s), 0);
    EXPECT_EQ(sabanas->BranchFrom(), 12);
    // With no unit chosen the range is 1 to 9, even though the panel was opened for unit 3 and
    // shows its name.
    EXPECT_EQ(sabanas->UnitFrom(), 1);
    EXPECT_EQ(sabanas->UnitTo(), 9);
    EXPECT_EQ(sabanas->BranchName(), u"Sucursal Norte"_s);
    EXPECT_EQ(sabanas->UnitName(), u"Unidad Monterrey"_s);
    // Choosing the unit narrows the range; Detalle kind 7 is not available.
    Pick(*sabanas, u"cmbQVVUnidad"_s, u"Unidad Monterrey"_s);
    EXPECT_EQ(sabanas->UnitFrom(), 3);
    Pick(*sabanas, u"cmbQVVNivel"_s, u"Detalle"_s);
    // The single cut-off does not apply at Detalle, where the listing test below fills in a range
    // of due dates instead.
    EXPECT_FALSE(sabanas->Field(u"edtQVVFecha"_s)->isEnabled());
    Enter(*sabanas);
    EXPECT_EQ(Shown(u"Esta opción no esta disponible por el momento..."_s), 1);
    EXPECT_TRUE(sabanas->isOpen());
    // Back at Global the cut-off is the week's Friday again (today: no period).
    Pick(*sabanas, u"cmbQVVNivel"_s, u"Global"_s);
    // The periods table holds only one week of 2009, so today has no Friday to find and the date
    // falls back to today itself.
    EXPECT_EQ(qobject_cast<QLineEdit*>(sabanas->Field(u"edtQVVFecha"_s))->text(),
              qvdtfun_mod::FormatDate(qv::Date::Today(), u"dd/mm/yyyy"_s));
}

TEST_P(DebtAgeing, FormatPanelChecksTheWorkAreaAndTheDate)
{
    // The agreed date is yesterday, whatever day the test runs: the offset from kCutoff to today,
    // less one. With today as cut-off the line is one day overdue.
    Line(1, 77, int(kCutoff.daysTo(qv::Date::Today())) - 1, u"100.00"_s);
    OpenForm(3, 2);
    EXPECT_EQ(qobject_cast<QComboBox*>(form->Field(u"cmbQVVSuc"_s))->currentText(), u"Sucursal Golfo"_s);
    EXPECT_FALSE(form->Field(u"cmbQVVSuc"_s)->isEnabled());
    // The panel proposes the end of the current month, so the test has to type today's date to get
    // a known number of overdue days.
    EXPECT_EQ(qobject_cast<QLineEdit*>(form->Field(u"edtQVVFecha"_s))->text(),
              qvdtfun_mod::FormatDate(qvdtfun_mod::EndOfMonth(qv::Date::Today()), u"dd/mm/yyyy"_s));
    Type(*form, u"edtQVVFecha"_s, QString());
    Enter(*form);
    EXPECT_EQ(Shown(u"Error: Digite una fecha de corte..."_s), 1);
    Type(*form, u"edtQVVFecha"_s, qvdtfun_mod::FormatDate(qv::Date::Today(), u"dd/mm/yyyy"_s));
    Pick(*form, u"cmbQVVEmplea"_s, u"Ana <Ruiz>"_s);
    Enter(*form);
    const QString name = payables::WCPFORM1130::FileName(3, 2, qv::Date::Today());
    ASSERT_TRUE(QFile::exists(Saved(name)));
    EXPECT_EQ(Shown(u"El archivo quedo guardado como: "_s + name + u" en "_s + QDir::toNativeSeparators(folder)), 1);
    EXPECT_TRUE(reporttest::FileText(Saved(name)).contains(u"<TD> 1 </TD>"_s) ||
                reporttest::FileText(Saved(name)).simplified().contains(u"<TD> 1 </TD>"_s));
    form.reset();
    EXPECT_EQ(payables::WCPFORM1130::FileName(3, 2, qv::Date::fromYmd(2026, 12, 16)), u"E78_S3_U2_161226.XLS"_s);

    // Consolidated mode is refused whatever is chosen.
    OpenForm(3, 0);
    // The panel was opened with unit 0, the consolidated mode, so Enter must give the message
    // whatever else is filled in.
    Enter(*form);
    EXPECT_EQ(Shown(u"Error: El reporte no se puede generar en Modo Consolidado, por favor seleccione la Unidad "
                    "Operativa que le corresponde..."_s),
              1);
}

// Runs a detail listing through the panel. Supplier 300 adds 1000.00 + 200.00 = 1,200.00, supplier
// 400 has 34.56, and the general total is 1,234.56 over three rows.
TEST_P(DebtAgeing, DetailListingOneGroupsBySupplierAndWordsTheTotal)
{
    Add({.number = 1, .due = -5, .amount = u"1000.00"_s});
    // Still within the unit range, so the row is listed but without a unit name. Only the other
    // two rows can therefore show the central unit's text.
    Add({.number = 2, .due = 1, .amount = u"200.00"_s, .unit = 5});   // a unit the catalogue lacks
    Add({.provnum = 400, .number = 3, .due = 3, .amount = u"34.56"_s, .iden = u"L"_s});
    // Not listed: paid by the bank, paid back, status P, blank identification, due outside the range.
    Add({.number = 4, .due = 0, .amount = u"999.00"_s, .paidByBank = u"2026-12-10"_s});
    Add({.number = 5, .due = 0, .amount = u"999.00"_s, .status = u"P"_s});
    Add({.number = 6, .due = 0, .amount = u"999.00"_s, .iden = u" "_s});
    // Offset 40 is 27/01/2027, past the 31/12/2026 typed as the end of the range.
    Add({.number = 7, .due = 40, .amount = u"999.00"_s});

    OpenSabanas(1, 1);
    Pick(*sabanas, u"cmbQVVNivel"_s, u"Detalle"_s);
    Pick(*sabanas, u"cmbQVVTipo"_s, u"01 CRS universo de adeudos"_s);
    Pick(*sabanas, u"cmbQVVCoreiden"_s, u"Todo"_s);
    Type(*sabanas, u"edtQVVFein"_s, u"01/12/2026"_s);
    Type(*sabanas, u"edtQVVFefi"_s, u"31/12/2026"_s);
    // Counted beforehand because earlier tests may have left viewers open; the run must add
    // exactly one.
    const qsizetype before = qv::report::ReportViewer::OpenViewers().size();
    Enter(*sabanas);
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), before + 1);
    EXPECT_EQ(Shown(u"Esta opción no esta disponible"_s), 0);
    const qv::report::ReportDocument& doc = viewers.last()->document();
    EXPECT_EQ(doc.name, u"Universo de adeudos de contra recibos"_s);
    ASSERT_EQ(doc.pages.size(), 1u);
    const QStringList texts = PageTexts(doc, 0);
    EXPECT_TRUE(texts.contains(u"UNIVERSO DE ADEUDOS A PROVEEDORES"_s));
    EXPECT_TRUE(texts.contains(u"CONSOLIDADO"_s));
    EXPECT_TRUE(texts.contains(u"01/12/2026"_s));
    EXPECT_TRUE(texts.contains(u"HERRERA & <HIJOS>"_s));
    EXPECT_EQ(texts.count(u"<< == TOTAL POR PROVEEDOR == >>"_s), 2);
    EXPECT_TRUE(texts.contains(u"1,200.00"_s));    // supplier 300
    EXPECT_EQ(texts.count(u"34.56"_s), 2);          // its row and supplier 400's total
    EXPECT_TRUE(texts.contains(u"1,234.56"_s));
    EXPECT_TRUE(texts.contains(u"3"_s));
    EXPECT_FALSE(texts.contains(u"999.00"_s));
    // The unit the catalogue lacks prints no name, not the one found before.
    EXPECT_EQ(texts.count(u"D CENTRAL"_s), 2);
    // The whole text has to match, including the leading space and the padding before the cents.
    EXPECT_TRUE(texts.contains(u" MIL DOSCIENTOS TREINTA Y CUATRO PESOS        56/100 M.N."_s));
    EXPECT_TRUE(sabanas->isOpen());
    // Closes every viewer in the copied list, including those left from earlier tests. The
    // document reference above must not be used after this.
    for (auto* v : viewers)
        v->close();
    Pump();
}

// Checks which contra-recibos each listing kind selects, by number only. Amounts stay at their
// default, and the rows differ by one or two fields so that a wrong filter shows as a missing or
// extra number.
TEST_P(DebtAgeing, EachDetailListingTakesItsContraRecibos)
{
    Add({.number = 1, .due = -1, .generated = u"2026-11-01"_s});
    Add({.number = 2, .due = -1, .generated = u"2007-08-30"_s});
    // The lower-case mark counts as paper received, the same as the capital S: kind 3 has to list
    // this row.
    Add({.number = 3, .due = -1, .generated = u"2007-08-30"_s, .paper = u"s"_s});
    Add({.number = 4, .due = -1, .generated = u"2007-08-31"_s, .paper = u"S"_s});
    Add({.number = 5, .due = -1, .generated = u"2026-11-01"_s, .published = u"2026-12-01"_s});
    Add({.number = 6, .due = -1, .discounted = u"2026-12-02"_s, .bank = 21});
    Add({.number = 7, .due = -1, .discounted = u"2026-12-02"_s, .paidByBank = u"2026-12-10"_s, .bank = 21});
    Add({.number = 8, .due = -1, .branch = 2});
    Add({.number = 9, .due = -1, .unit = 2});
    Add({.number = 10, .due = -1, .flow = 0, .generated = u"2007-08-01"_s});
    Add({.number = 11, .due = -1, .flow = 5, .generated = u"2026-11-01"_s});
    Add({.number = 12, .due = -1, .generated = u"2026-11-01"_s, .published = u"2026-12-01"_s});
    Add({.number = 13, .due = -1, .status = u"P"_s});
    // Add does not set this column, so it is marked afterwards. It separates crossing S, which
    // lists 12, from crossing N, which lists 5.
    Exec({u"UPDATE ZEP.CORE1 SET corefacto = 'S' WHERE corenume = 12"_s});

    struct Case {
        int kind;
        const char* payment;
        const char* crossing;
        bool everyBranch;
        QList<int> numbers;
    };
    // Kind 1 with T leaves out the discounted 6 and 7, the other branch and unit in 8 and 9, and
    // the status P row 13. An unknown payment such as X, or an empty crossing for kind 5, selects
    // nothing. Kind 6 accepts payment C here, whereas sheet 6 above gives 0.00 for it.
    const QList<Case> cases{
        {1, "T", "", false, {1, 2, 3, 4, 5, 10, 11, 12}},
        {1, "T", "", true, {1, 2, 3, 4, 5, 8, 9, 10, 11, 12}},
        {1, "P", "", false, {11}},
        {1, "L", "", false, {}},
        {1, "X", "", false, {}},
        {2, "T", "", false, {2}},        // flow 0 is not listed here
        {3, "T", "", false, {3}},
        {4, "T", "", false, {1, 4, 11}},
        {4, "P", "", false, {11}},
        {5, "T", "T", false, {5, 12}},
        {5, "T", "N", false, {5}},
        {5, "T", "S", false, {12}},
        {5, "T", "", false, {}},
        {6, "T", "", false, {6}},
        {6, "C", "", false, {6}},
        {6, "L", "", false, {}},
        {6, "P", "", false, {}},
    };
    for (const Case& c : cases) {
        payables::reports::ListingArgs a{.payment = QString::fromLatin1(c.payment), .status = u"C"_s,
                                         .branchFrom = 1, .branchTo = 1, .unitFrom = 1, .unitTo = 1,
                                         .dateFrom = kCutoff.addDays(-10), .dateTo = kCutoff,
                                         .crossing = QString::fromLatin1(c.crossing)};
        // Widening the ranges to 99 and 9 brings in number 8 from branch 2 and number 9 from unit
        // 2.
        if (c.everyBranch) {
            a.branchTo = 99;
            a.unitTo = 9;
        }
        QList<int> numbers;
        for (const auto& row : payables::reports::ListingRows(c.kind, a))
            numbers << row.number;
        // Sorted because this test is about the selection and not the order in which the rows are
        // returned.
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, c.numbers) << c.kind << ' ' << c.payment << ' ' << c.crossing;
    }
    // Kind 6 by its bank: 21 alone, and 99 for every bank below it.
    payables::reports::ListingArgs a{.payment = u"T"_s, .branchFrom = 1, .branchTo = 1, .unitFrom = 1, .unitTo = 1,
                                     .bank = 22, .dateFrom = kCutoff.addDays(-10), .dateTo = kCutoff};
    // The only unpaid discounted row belongs to bank 21, so asking for 22 finds nothing.
    EXPECT_TRUE(payables::reports::ListingRows(6, a).isEmpty());
    a.bank = 21;
    EXPECT_EQ(payables::reports::ListingRows(6, a).size(), 1);
    // A due range that ends before it starts lists nothing.
    a.dateFrom = kCutoff;
    a.dateTo = kCutoff.addDays(-10);
    EXPECT_TRUE(payables::reports::ListingRows(6, a).isEmpty());
    EXPECT_EQ(payables::reports::ListingDocumentName(6), u"Contra recibos descontados a NAFIN"_s);
}

// Eighty rows of one supplier overflow the first page, which shows how bands, headings and totals
// behave at a page break.
TEST_P(DebtAgeing, DetailListingMovesWholeBandsToNewPages)
{
    for (int n = 1; n <= 80; ++n)
        Add({.number = n, .due = -1, .amount = u"1.00"_s});
    ASSERT_TRUE(payables::reports::RunContraReciboListing(
        1, {.payment = u"T"_s, .branchFrom = 1, .branchTo = 99, .unitFrom = 1, .unitTo = 9,
                .dateFrom = kCutoff.addDays(-10), .dateTo = kCutoff}));
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_FALSE(viewers.isEmpty());
    const qv::report::ReportDocument& doc = viewers.last()->document();
    ASSERT_GE(doc.pages.size(), 2u);
    int headings = 0, companies = 0;
    // The heading and company counts run across all pages. An item whose bottom passes the page
    // height would mean a band was drawn where it did not fit.
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        const QStringList texts = PageTexts(doc, p);
        headings += int(texts.count(u"HERRERA & <HIJOS>"_s));
        companies += int(texts.count(u"VELMORA S.A. DE C.V."_s));
        for (const auto& item : doc.pages[p].items)
            EXPECT_LE(item.bottom, doc.pageHeight) << p;
    }
    // The supplier heading stands only over the group's first row; every page has the page heading.
    EXPECT_EQ(headings, 1);
    // One company text for each page proves that the page heading is repeated, unlike the supplier
    // heading.
    EXPECT_EQ(companies, int(doc.pages.size()));
    const QStringList last = PageTexts(doc, doc.pages.size() - 1);
    EXPECT_TRUE(last.contains(u"<<==== TOTAL GENERAL ====>>"_s));
    // This is the number of rows; the amount would read 80.00, so the two cannot be confused in a
    // whole-text match.
    EXPECT_TRUE(last.contains(u"80"_s));
    EXPECT_TRUE(last.contains(u" OCHENTA PESOS 00/100 M.N."_s));
    for (auto* v : viewers)
        v->close();
    Pump();
}

// Runs the TEST_P cases once for each database engine. The window test at the top is a plain TEST
// that needs no tables, so it runs once.
INSTANTIATE_TEST_SUITE_P(Engines, DebtAgeing, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
