// The liquidation sheet of a payment request on a small fixture of payment
// rows and contra-recibos: the viewer report's sections, bands and totals,
// and the spreadsheet file written in the output folder.
#include "tests/reports/ReportSupport.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"

#include "payables/sending/PCPHLIQUIDACIONNVAXLS_MOD.h"
#include "payables/sending/RCPHLIQUIDACIONNVA_MOD.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using payables::sending::LiquidationArgs;
using namespace Qt::StringLiterals;

namespace {

// The name joins branch, unit and day. Neither number is padded (41 and 12 stand as they are),
// while day, month and the last two digits of the year take two places each, so 5 March 2026 gives
// 050326.
TEST(LiquidationSheetName, BranchUnitAndDay)
{
    struct Case { short branch, unit; int y, m, d; const char* name; };
    // In each of these dates the day, the month and the two-digit year differ, so a name with two
    // of them swapped cannot match.
    for (const Case& c : {Case{1, 2, 2026, 3, 5, "HL_S1_U2_050326.XLS"}, Case{41, 12, 2026, 1, 9, "HL_S41_U12_090126.XLS"},
                          Case{7, 3, 2010, 12, 31, "HL_S7_U3_311210.XLS"}})
        EXPECT_EQ(PCPHLIQUIDACIONNVAXLS_MOD::FileName(c.branch, c.unit, qv::Date::fromYmd(c.y, c.m, c.d)),
                  QString::fromUtf8(c.name));
}

// A test seeds payment rows with Payment and contra-recibos with Owed, runs the report through
// Report or the spreadsheet module directly, and then checks the texts drawn or the file written.
// Args carries no request number: the rows of both kinds name request 15 themselves, the payments
// as blank-padded text in tperiodo and the contra-recibos as a number in coresolicitud.
class LiquidationSheet : public zeptest::ScreenTest {
protected:
    // These are the same nine tables that SetUp empties; keep both lists in step when a test needs
    // another table.
    LiquidationSheet()
        : ScreenTest({.resetTables = {u"ZEP.PROVTEM"_s, u"ZEP.CORE1"_s, u"ZEP.PROV"_s, u"ZEP.EMPRE1"_s,
                                      u"ZEP.PERIODOS"_s, u"ZEP.BCALMACENES"_s, u"ZEP.BCSUCURSALES"_s,
                                      u"ZEP.BCUOPERATIVAS"_s, u"ZEP.PERSONAS"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be looked for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(files.isValid());
        // Only the path is composed; the fixture creates no directory there. The spreadsheet test
        // therefore needs the export to make it, and the failure test is free to put a plain file
        // in its place.
        folder = files.filePath(u"salidas"_s);
        const QString ini = files.filePath(u"UMOSKARIN.INI"_s);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(u"[QVFiles]\r\nReportPath=%1\r\n"_s.arg(folder).toUtf8());
        // Closing flushes the text to disk, so whoever opens the ini file afterwards finds the
        // whole ReportPath entry.
        f.close();
        // This setting is shared by the whole process and outlives the fixture, which is why
        // TearDown clears it.
        QV_DISP_MOD::IniFile = ini;
        const QString today = qv::clock::Today().toString(u"yyyy-MM-dd"_s);
        // The deletes come first so that only the rows below remain. Period 51 is the one Owed
        // writes; its fein and fefi are the 14/12/2026 and 18/12/2026 expected on the summary.
        // Company units 3 and 4 give a provider page two unit headings, and persons 1 and 2 are
        // the signers Args picks. The final arg call belongs to the last statement alone, the one
        // that holds a marker.
        Exec({u"DELETE FROM ZEP.PROVTEM"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.PROV"_s,
              u"DELETE FROM ZEP.EMPRE1"_s, u"DELETE FROM ZEP.PERIODOS"_s, u"DELETE FROM ZEP.BCALMACENES"_s,
              u"DELETE FROM ZEP.BCSUCURSALES"_s, u"DELETE FROM ZEP.BCUOPERATIVAS"_s, u"DELETE FROM ZEP.PERSONAS"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, 300, 'Herrera & <Hijos>', 0)"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, 400, 'Molinos', 0)"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (5, 21, 'Factor Bajio', 0)"_s,
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (7, 3, 'Almacen Golfo')"_s,
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (7, 4, 'Almacen Puerto')"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (7, 'Sucursal Golfo')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (3, 'Unidad Veracruz', 7)"_s,
              u"INSERT INTO ZEP.BCALMACENES (SucCve, UopCve, AlmCve, AlmHost) VALUES (7, 3, 1, 'host')"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea) VALUES "
              "(7, 3, 1, 'Ana Ruiz', 'Jefa de pagos')"_s,
              u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea) VALUES "
              "(7, 3, 2, 'Luis Mora', 'Gerente')"_s,
              u"INSERT INTO ZEP.PERIODOS (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES "
              "(2026, 51, '2026-12-14 00:00:00', '2026-12-15 00:00:00', '2026-12-16 00:00:00', "
              "'2026-12-17 00:00:00', '2026-12-18 00:00:00', '2026-12-19 00:00:00', '%1 00:00:00')"_s.arg(today)});
    }
    // GoogleTest calls this even when SetUp failed or skipped, so nothing here may count on the
    // seeding having been done.
    void TearDown() override
    {
        // Report takes the last open viewer, so one left over from this test could be mistaken for
        // the next test's document. Pump then lets the pending events of the closing run.
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            v->close();
        Pump();
        QV_DISP_MOD::IniFile.clear();
        ScreenTest::TearDown();
    }
    // A payment row of branch 7, unit 3 under request 15, paid to an account
    // of 18 digits (a CLABE).
    void Payment(int provcls, int provnum, const QString& name, const QString& amount, const QString& key,
                 const QString& kind = u"C"_s, int unit = 3, int prefolio = 812)
    {
        // Marker 1 appears twice, so `unit` fills both UopCve and tuopcverig. The four texts go in
        // with one arg call, which replaces their markers in a single pass, and `prefolio` takes
        // the last marker.
        Exec({u"INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, tprovnom, "
              "tcoreiden, tperiodo, timporcr, tprovbco, tprovcta, tclave, tprefolio) VALUES (7, %1, 7, %1, %2, %3, "
              "'%4', '%5', ' 15 ', %6, 'BANCO DEL GOLFO', '002180001122334455', '%7', %8)"_s.arg(unit)
                  .arg(provcls)
                  .arg(provnum)
                  .arg(name, kind, amount, key)
                  .arg(prefolio)});
    }
    // A contra-recibo of provider `provnum` to pay under request 15.
    void Owed(int provnum, int unit, int number, const QString& gross, const QString& vat, const QString& net,
              int adjFolio = 0, const QString& adj = u"0"_s)
    {
        // `net` is the amount before the adjustment, which goes apart in coreimpa: 300.00 plus
        // 48.00 gives a net of 348.00, and an `adj` of -8.00 is taken off only in the report's
        // totals. The identifier 990001 is the same on every row, so a test can count the printed
        // lines by it.
        Exec({u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
              "corepaga, coreiden, coresolicitud, corefeve, coreimpc, coreiva, coreieps, coreredondeo, coreimpbon, "
              "coreivabon, coreimtot, coreimpa, coreimpaiva, coreajufolio, coreidnafin) VALUES (2026, 7, %1, 1, %2, "
              "51, %3, 'C', 'S', 'C', 15, '2026-12-31 00:00:00', %4, %5, 0, 0, 0, 0, %6, %7, 0, %8, 990001)"_s
                  .arg(unit)
                  .arg(provnum)
                  .arg(number)
                  .arg(gross, vat, net, adj)
                  .arg(adjFolio)});
    }
    // `programme` goes in and comes out: the run may replace it with the key of the last summary
    // row. The reference returned points into the open viewer's document, so it must not be used
    // after that viewer is closed.
    const qv::report::ReportDocument& Report(QString& programme, short reviso = 1, short autoriza = 2)
    {
        RCPHLIQUIDACIONNVA_MOD::Execute(Args(reviso, autoriza), programme);
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        EXPECT_FALSE(viewers.isEmpty());
        return viewers.last()->document();
    }
    static LiquidationArgs Args(short reviso = 1, short autoriza = 2)
    {
        // With the default arguments Ana Ruiz (1) is elaboro and reviso, and Luis Mora (2) is
        // autoriza and vobo.
        return {.branch = 7, .unit = 3, .kind = u"C"_s, .elaboro = 1, .reviso = reviso, .autoriza = autoriza, .vobo = 2};
    }
    // Texts keep the order in which the page holds its items and empty ones are dropped. The tests
    // rely on both when they look for an amount by its distance from a label.
    static QStringList PageTexts(const qv::report::ReportDocument& doc, std::size_t page)
    {
        QStringList texts;
        for (const auto& item : doc.pages.at(page).items)
            if (!item.text.isEmpty())
                texts << item.text;
        return texts;
    }
    // The text drawn right after `label` on the page (the first amount of a total band).
    static QStringList After(const QStringList& texts, const QString& label, int n)
    {
        // The `n` texts returned are those just before the label, since a total band holds its
        // amounts ahead of its caption; with n = 9, index 0 is IMPORTE and index 8 is NETO. A
        // label that is not there gives an empty list, so the comparison fails instead of reading
        // a wrong place.
        const qsizetype at = texts.indexOf(label);
        return at < 0 ? QStringList() : texts.mid(at - n, n);
    }

    QTemporaryDir files;
    QString folder;
};

// The payments and the contra-recibos agree on purpose: provider 300 is paid 1,500.00, which is
// 1,160.00 + 348.00 - 8.00, and provider 400 is paid 200.00.
TEST_P(LiquidationSheet, SummaryThenOnePagePerProviderAndTheSystemTotal)
{
    Payment(1, 300, u"Herrera & <Hijos>"_s, u"1500.00"_s, u"PM"_s);
    Payment(1, 400, u"Molinos"_s, u"200.00"_s, u"FB"_s);
    Payment(5, 21, u"Factor Bajio"_s, u"50.00"_s, u"FB"_s);
    Payment(1, 401, u"Otra unidad"_s, u"9.00"_s, u"PM"_s, u"C"_s, 4);    // another unit
    Payment(1, 402, u"Pago local"_s, u"8.00"_s, u"PM"_s, u"L"_s);        // another kind
    Owed(300, 3, 11, u"1000.00"_s, u"160.00"_s, u"1160.00"_s);
    Owed(300, 4, 12, u"300.00"_s, u"48.00"_s, u"348.00"_s, 5, u"-8.00"_s);   // another company unit, adjusted
    Owed(400, 3, 13, u"200.00"_s, u"0.00"_s, u"200.00"_s);
    Exec({u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, corepaga, "
          "coreiden, coresolicitud, corefeve, coreimpc, coreimtot) VALUES (2026, 7, 3, 1, 300, 51, 14, 'P', 'P', 'C', 15, "
          "'2026-12-31 00:00:00', 777.00, 777.00)"_s});   // paid already: not listed

    QString programme = u"TT"_s;
    const qv::report::ReportDocument& doc = Report(programme);
    EXPECT_EQ(doc.name, u"Hoja de Liquidación por Proveedor"_s);
    // The starting value TT has to be gone, which shows that the run wrote the key back; trimming
    // allows for a blank-padded one.
    EXPECT_EQ(programme.trimmed(), u"FB"_s);   // the key of the last summary row
    ASSERT_EQ(doc.pages.size(), 4u);           // summary, provider 300, provider 400, system total

    const QStringList summary = PageTexts(doc, 0);
    EXPECT_TRUE(summary.contains(u"RELACION DE PROVEEDORES AUTORIZADOS PARA PAGO, MEDIANTE CHEQUE"_s));
    EXPECT_TRUE(summary.contains(u"14/12/2026"_s));
    EXPECT_TRUE(summary.contains(u"18/12/2026"_s));
    EXPECT_TRUE(summary.contains(u"SUCURSAL GOLFO"_s));
    EXPECT_TRUE(summary.contains(u"UNIDAD VERACRUZ"_s));
    // The summary prints names in capitals, while the provider's own page keeps the catalog
    // spelling.
    EXPECT_TRUE(summary.contains(u"HERRERA & <HIJOS>"_s));
    EXPECT_TRUE(summary.contains(u"FACTOR BAJIO"_s));
    EXPECT_FALSE(summary.contains(u"OTRA UNIDAD"_s));
    EXPECT_FALSE(summary.contains(u"PAGO LOCAL"_s));
    EXPECT_TRUE(summary.contains(u"812"_s));
    EXPECT_TRUE(summary.contains(u"002180001122334455"_s));
    // The change from PM to FB closes the PM group; the last box always prints.
    const qsizetype pm = summary.indexOf(u"Subtotal Mercancía General"_s);
    ASSERT_GE(pm, 0);
    // In the summary boxes the amount follows its label, the reverse of the total bands that After
    // reads.
    EXPECT_EQ(summary.value(pm + 1), u"1,500.00"_s);
    const qsizetype fb = summary.indexOf(u"Subtotal Factoraje Bancario"_s);
    ASSERT_GT(fb, pm);
    // The FB group holds Molinos with 200.00 and the class 5 provider with 50.00; with the PM
    // group's 1,500.00 that makes the 1,750.00 of the total.
    EXPECT_EQ(summary.value(fb + 1), u"250.00"_s);
    EXPECT_EQ(summary.value(summary.indexOf(u"TOTAL:"_s) + 1), u"1,750.00"_s);
    // The signature block at the foot: Revisó left, Autoriza middle, Vo.Bo. right; Elaboró never printed.
    const qsizetype signed_ = summary.indexOf(u"Elaboró"_s);
    ASSERT_GE(signed_, 0);
    // The two texts skipped are Elaboró and the one after it. Taking all the rest also proves that
    // nothing follows the signatures on the page.
    EXPECT_EQ(summary.mid(signed_ + 2),
              (QStringList{u"Ana Ruiz"_s, u"Jefa de pagos"_s, u"Luis Mora"_s, u"Gerente"_s, u"Luis Mora"_s, u"Gerente"_s}));

    const QStringList first = PageTexts(doc, 1);
    EXPECT_TRUE(first.contains(u"HOJA DE LIQUIDACIÓN"_s));
    EXPECT_TRUE(first.contains(u"Herrera & <Hijos>"_s));
    EXPECT_TRUE(first.contains(u"ALMACEN GOLFO"_s));
    EXPECT_TRUE(first.contains(u"ALMACEN PUERTO"_s));
    // This is the amount of the contra-recibo already in status P.
    EXPECT_FALSE(first.contains(u"777.00"_s));
    EXPECT_FALSE(first.contains(u"Elaboró"_s));
    EXPECT_EQ(first.count(u"990001"_s), 3);   // two contra-recibo lines and the adjustment line
    EXPECT_EQ(first.count(u"/"_s), 1);
    // Unit subtotals: 1,160.00 after the first unit, 348.00 before the provider total.
    EXPECT_TRUE(first.contains(u"1,160.00"_s));
    // IMPORTE, I.V.A., IEPS, REDO., AJUSTE, IVA - AJUSTE, BONIF., IVA-BONIF., NETO.
    EXPECT_EQ(After(first, u"TOTAL POR PROVEEDOR"_s, 9),
              (QStringList{u"1,300.00"_s, u"208.00"_s, u"0.00"_s, u"0.00"_s, u"-8.00"_s, u"0.00"_s, u"0.00"_s,
                           u"0.00"_s, u"1,500.00"_s}));

    const QStringList second = PageTexts(doc, 2);
    EXPECT_TRUE(second.contains(u"Molinos"_s));
    EXPECT_FALSE(second.contains(u"Factor Bajio"_s));   // class 5: summary only
    // Index 8 of the nine amounts is NETO.
    EXPECT_EQ(After(second, u"TOTAL POR PROVEEDOR"_s, 9).value(8), u"200.00"_s);

    const QStringList last = PageTexts(doc, 3);
    EXPECT_FALSE(last.contains(u"TOTAL POR PROVEEDOR"_s));   // the system total stands alone
    // The system total adds the provider pages only: IMPORTE is 1,300.00 + 200.00 and NETO
    // 1,500.00 + 200.00. The 50.00 of class 5 is missing here, hence 1,700.00 against the
    // summary's 1,750.00.
    EXPECT_EQ(After(last, u"TOTAL SISTEMA"_s, 9),
              (QStringList{u"1,500.00"_s, u"208.00"_s, u"0.00"_s, u"0.00"_s, u"-8.00"_s, u"0.00"_s, u"0.00"_s,
                           u"0.00"_s, u"1,700.00"_s}));
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            EXPECT_LE(item.bottom, doc.pageHeight) << item.text.toStdString();
    // Every text whole: the account beside its pre-folio, the headings, the totals.
    EXPECT_EQ(zeptest::CutTexts(doc), QStringList());
}

// Provider 300 has 100.00 less an adjustment of 100.00. Its page still comes out, but without a
// total band, and its amounts must not leak into the total of provider 400.
TEST_P(LiquidationSheet, AProviderNettingToZeroPassesNothingOnToTheNext)
{
    Payment(1, 300, u"Herrera"_s, u"0.00"_s, u"PM"_s);
    Payment(1, 400, u"Molinos"_s, u"50.00"_s, u"PM"_s);
    Owed(300, 3, 11, u"100.00"_s, u"0.00"_s, u"100.00"_s, 6, u"-100.00"_s);   // nets to nothing
    Owed(400, 3, 13, u"50.00"_s, u"0.00"_s, u"50.00"_s);
    QString programme;
    const qv::report::ReportDocument& doc = Report(programme);
    ASSERT_EQ(doc.pages.size(), 4u);
    const QStringList zero = PageTexts(doc, 1);
    // The payment row says only Herrera, so the name on the page comes from the provider catalog.
    EXPECT_TRUE(zero.contains(u"Herrera & <Hijos>"_s));
    EXPECT_FALSE(zero.contains(u"TOTAL POR PROVEEDOR"_s));
    EXPECT_EQ(After(PageTexts(doc, 2), u"TOTAL POR PROVEEDOR"_s, 9),
              (QStringList{u"50.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s,
                           u"50.00"_s}));
    // IMPORTE still counts the provider that nets to zero: 100.00 + 50.00.
    EXPECT_EQ(After(PageTexts(doc, 3), u"TOTAL SISTEMA"_s, 9).value(0), u"150.00"_s);
}

// With no summary row there is no key to hand back, so `programme` keeps its value, and the
// document shrinks to the summary and the system total.
TEST_P(LiquidationSheet, AnEmptyRequestGivesZeroBoxesAndNoSignature)
{
    QString programme = u"PA"_s;
    const qv::report::ReportDocument& doc = Report(programme);
    EXPECT_EQ(programme, u"PA"_s);
    ASSERT_EQ(doc.pages.size(), 2u);
    const QStringList summary = PageTexts(doc, 0);
    // One zero is the closing subtotal box, the other the TOTAL line.
    EXPECT_EQ(summary.count(u"0.00"_s), 2);
    EXPECT_TRUE(summary.contains(u"TOTAL:"_s));
    EXPECT_FALSE(summary.contains(u"Elaboró"_s));
    const QStringList last = PageTexts(doc, 1);
    EXPECT_TRUE(last.contains(u"RELACION DE PROVEEDORES AUTORIZADOS PARA PAGO, MEDIANTE CHEQUE"_s));
    EXPECT_EQ(After(last, u"TOTAL SISTEMA"_s, 9).value(8), u"0.00"_s);
}

TEST_P(LiquidationSheet, SpreadsheetRowsInTheOutputFolder)
{
    Payment(1, 300, u"Herrera & <Hijos>"_s, u"1500.00"_s, u"PM"_s);
    // A pre-folio of 0 must come out as the digit 0, not as an empty cell.
    Payment(5, 21, u"Factor Bajio"_s, u"50.00"_s, u"FB"_s, u"C"_s, 3, 0);
    Payment(1, 401, u"Otra unidad"_s, u"9.00"_s, u"PM"_s, u"C"_s, 4);
    Payment(1, 402, u"Pago local"_s, u"8.00"_s, u"PM"_s, u"L"_s);
    const QString name = PCPHLIQUIDACIONNVAXLS_MOD::FileName(7, 3, qv::Date::Today());
    ASSERT_TRUE(PCPHLIQUIDACIONNVAXLS_MOD::Execute(Args(), name));
    const QString path = QDir(folder).filePath(name);
    ASSERT_TRUE(QFile::exists(path));
    // The folder announced must be the one from the ini file, and no message may name the root of
    // drive C.
    EXPECT_EQ(Shown(u"El archivo quedo guardado como: "_s + name + u" en "_s + QDir::toNativeSeparators(folder)), 1);
    EXPECT_EQ(Shown(u"C:\\"_s), 0);

    const QString text = reporttest::FileText(path);
    QList<QStringList> rows;
    // Each row is a table of its own. The lazy match stops at the nearest closing tag, so two rows
    // are not taken as one, and the option lets a row run over several lines.
    static const QRegularExpression table(u"<TABLE>(.*?)</TABLE>"_s, QRegularExpression::DotMatchesEverythingOption);
    for (auto it = table.globalMatch(text); it.hasNext();) {
        QStringList cells = it.next().captured(1).split(u"<TD>"_s);
        // The first piece is what stands before the first cell.
        cells.removeFirst();
        for (QString& c : cells)
            c = c.remove(u"</TD>"_s).simplified();
        rows << cells;
    }
    ASSERT_EQ(rows.size(), 2) << text.toStdString();
    // The name is put in capitals and its markup characters are escaped, so the ampersand and the
    // angle brackets reach the file as entities.
    EXPECT_EQ(rows[0], (QStringList{u"300"_s, u"HERRERA &amp; &lt;HIJOS&gt;"_s, u"812"_s, u"1,500.00"_s}));
    EXPECT_EQ(rows[1], (QStringList{u"21"_s, u"FACTOR BAJIO"_s, u"0"_s, u"50.00"_s}));   // class 5 too
    EXPECT_FALSE(text.contains(u"<TR>"_s));
}

TEST_P(LiquidationSheet, AFileNotWrittenIsNeitherAnnouncedNorOpened)
{
    Payment(1, 300, u"Herrera"_s, u"1.00"_s, u"PM"_s);
    // The output folder is a file: nothing can be written under it.
    QFile blocker(folder);
    // A plain file at that path makes both creating the folder and opening a file below it fail,
    // even for a user whom permission bits do not stop.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString name = PCPHLIQUIDACIONNVAXLS_MOD::FileName(7, 3, qv::Date::Today());
    EXPECT_FALSE(PCPHLIQUIDACIONNVAXLS_MOD::Execute(Args(), name));
    EXPECT_EQ(Shown(u"El archivo quedo guardado como: "_s), 0);
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(name)));
}

// The suite runs once for each engine BothEngines gives, so the expected texts have to hold on all
// of them.
INSTANTIATE_TEST_SUITE_P(Engines, LiquidationSheet, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
