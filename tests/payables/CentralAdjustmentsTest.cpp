// The report of adjustments applied at central office and its panel, on a
// small fixture of adjustment lines, concepts, units and the contra-recibos
// that carry them: the lines each range lists, a line without contra-recibo
// or catalogue rows, the spreadsheet's cells, and the panel's checks of its
// dates as the user works it.
#include "tests/reports/ReportSupport.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/validation_reports/PAJUSTESOCXLS_MOD.h"
#include "payables/validation_reports/PAJUSTESOC_MOD.h"
#include "payables/validation_reports/WCPAJUSTEREPORTE.h"

#include "runtime/core/DateText.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using payables::WCPAJUSTEREPORTE;
using payables::payments::AdjustmentsRequest;
using namespace Qt::StringLiterals;

namespace {

// Branch and unit go in without leading zeros and the day as ddmmyy, so branch 3, unit 2 on 5
// March 2026 gives S3_U2_050326. The second case uses two-digit numbers and a two-digit month to
// show that they are neither cut nor padded.
TEST(CentralAdjustmentsPanel, FileNameTakesTheWorkAreaAndTheDay)
{
    EXPECT_EQ(WCPAJUSTEREPORTE::FileName(3, 2, qv::Date::fromYmd(2026, 3, 5)), u"Ajuste_OC_S3_U2_050326.XLS"_s);
    EXPECT_EQ(WCPAJUSTEREPORTE::FileName(41, 12, qv::Date::fromYmd(2010, 11, 30)),
              u"Ajuste_OC_S41_U12_301110.XLS"_s);
}

// Each test starts from the same small set of rows, with a temporary folder standing in for the
// user's output folder. Some tests call the two report modules directly with a request; others
// work the panel through its widgets and then look at the viewer or the file that the run leaves.
class CentralAdjustments : public zeptest::ScreenTest {
protected:
    // These are the same seven tables that SetUp empties and refills; a table added to the
    // fixture's data belongs in both lists.
    CentralAdjustments()
        : ScreenTest({.resetTables = {u"ZEP.AJUSTE"_s, u"ZEP.AJUSTE1"_s, u"ZEP.CPCONCEPTOS"_s, u"ZEP.CORE1"_s,
                                      u"ZEP.PROV"_s, u"ZEP.BCSUCURSALES"_s, u"ZEP.BCUOPERATIVAS"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A skip or a fatal assertion in the base SetUp only returns from that function, so it has
        // to be checked here before any statement runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(files.isValid());
        const QString ini = files.filePath(u"UMOSKARIN.INI"_s);
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The panel's spreadsheet run is read back from this folder, so the path here and the one
        // in the panel test must agree.
        file.write(u"[QVFiles]\r\nReportPath=%1\r\n"_s.arg(files.filePath(u"salidas"_s)).toUtf8());
        file.close();
        // The name is static and outlives the fixture: it is set before a panel is opened and
        // cleared in TearDown, so that no later test reads a file from a deleted folder.
        QV_DISP_MOD::IniFile = ini;
        // The gross amount and its tax add up to the total the tests look for: 100.00 + 16.00 =
        // 116.00 for folio 500, and -50.00 - 8.00 = -58.00 for 501. The names with an ampersand
        // and angle brackets are there for the escaping check. Only the concepts with conceptoid 1
        // are expected in the results; 'Otro grupo' has conceptoid 2 and must stay out.
        Exec({u"DELETE FROM ZEP.AJUSTE"_s, u"DELETE FROM ZEP.AJUSTE1"_s, u"DELETE FROM ZEP.CPCONCEPTOS"_s,
              u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.PROV"_s, u"DELETE FROM ZEP.BCSUCURSALES"_s,
              u"DELETE FROM ZEP.BCUOPERATIVAS"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provminsa) VALUES "
              "(1, 300, 'A&B <1>', 'AAB010101XX1', 0)"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provminsa) VALUES "
              "(1, 301, 'Molinos', 'MOL010101AA1', 0)"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (1, 'Oficinas Centrales de la empresa')"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (41, 'DIRECCION DE SUCURSAL NOROESTE')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (1, 'Unidad Culiacan', 41)"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (2, 'Unidad Mazatlan', 41)"_s,
              u"INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion) VALUES (1, 1, 'Faltantes')"_s,
              u"INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion) VALUES (1, 2, 'Merma & <dano>')"_s,
              u"INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion) VALUES (2, 3, 'Otro grupo')"_s,
              // Adjustment 500 carried by two contra-recibos; 501 by none, of a
              // unit and a concept without rows; 502 outside the dates; 503 of
              // concept 2 on the last day; 504 of unit 2.
              u"INSERT INTO ZEP.AJUSTE (ajuanio, ajufolio, ajucore) VALUES (2010, 500, 11), (2010, 501, 0), "
              "(2010, 502, 0), (2010, 503, 12), (2010, 504, 0)"_s,
              u"INSERT INTO ZEP.AJUSTE1 (ajuanio, ajufolio, ajunumasg, ajunum, ajufecha, ajuimpbru, ajuimpiva, "
              "ajuconcepto, ajupartida, SucCve, UopCve) VALUES "
              "(2010, 500, 1, 1, '2010-03-05 00:00:00', 100.00, 16.00, 1, 22104, 41, 1), "
              "(2010, 501, 1, 1, '2010-03-06 00:00:00', -50.00, -8.00, 3, 0, 41, 4), "
              "(2010, 502, 1, 1, '2010-04-01 00:00:00', 70.00, 0, 1, 0, 41, 1), "
              "(2010, 503, 1, 1, '2010-03-31 00:00:00', 30.00, 0, 2, 0, 41, 1), "
              "(2010, 504, 1, 1, '2010-03-10 00:00:00', 40.00, 0, 1, 0, 41, 2)"_s,
              u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, coreajufolio, "
              "corefeve, corefpago, corecegappaga) VALUES "
              "(2010, 41, 1, 1, 300, 9, 11, 500, '2010-03-20 00:00:00', '2010-03-22 00:00:00', 700), "
              "(2010, 41, 2, 1, 301, 10, 11, 500, '2010-03-21 00:00:00', '2010-03-23 00:00:00', 701), "
              "(2010, 41, 1, 1, 300, 9, 12, 503, '2010-04-20 00:00:00', '0001-01-01 00:00:00', 0)"_s});
    }
    void TearDown() override
    {
        // OpenViewers() is static, so a viewer left open could be taken by LastDocument() for the
        // next test's result.
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            v->close();
        // The panel goes before the base class takes down its own state; left to the member's
        // destructor, it would go only after ScreenTest::TearDown.
        panel.reset();
        Pump();
        QV_DISP_MOD::IniFile.clear();
        ScreenTest::TearDown();
    }
    // The ranges take in both ends: folio 503 on 31 March is listed and 502 on 1 April is not. The
    // concept range keeps its defaults, which must cover concepts 1 to 3 for the viewer test to
    // find its lines.
    static AdjustmentsRequest March()
    {
        return {.SucIni = 41, .SucFin = 41, .UopIni = 1, .UopFin = 5, .Fein = qv::Date::fromYmd(2010, 3, 1),
                .Fefi = qv::Date::fromYmd(2010, 3, 31)};
    }
    // Turns the sheet's text into rows of cells, each bordered table being one row. Entities are
    // left undecoded, so the tests can see whether a name was escaped.
    static QList<QStringList> Rows(const QString& text)
    {
        QList<QStringList> rows;
        // The lazy match ends each row at its own closing tag instead of the last one in the file,
        // and the dot has to match line breaks because a table may span several lines.
        static const QRegularExpression table(u"<TABLE border = 1>(.*?)</TABLE>"_s,
                                              QRegularExpression::DotMatchesEverythingOption);
        for (auto it = table.globalMatch(text); it.hasNext();) {
            QStringList cells = it.next().captured(1).split(u"<TD>"_s);
            // The first piece of the split is what stands before the first cell, not a cell;
            // without this removal every column index in the tests would be off by one.
            cells.removeFirst();
            for (QString& c : cells)
                c = c.remove(u"</TD>"_s).simplified();
            rows << cells;
        }
        return rows;
    }
    // Texts come page by page in the order the items are stored, which is what lets a test compare
    // positions to prove that one line precedes another.
    static QStringList Texts(const qv::report::ReportDocument& doc)
    {
        QStringList texts;
        for (const auto& page : doc.pages)
            for (const auto& item : page.items)
                texts << item.text;
        return texts;
    }
    // Null when no viewer is open. The document is reached through the viewer, so fetch it again
    // after viewers are closed instead of keeping the pointer.
    const qv::report::ReportDocument* LastDocument() const
    {
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        return viewers.isEmpty() ? nullptr : &viewers.last()->document();
    }

    // The arguments are the user's own branch and unit, not the ones to be reported. The entry
    // kind is set before QVObjDsp so that the call comes back and the test can work the open
    // panel.
    void Open(short branch, short unit)
    {
        panel = std::make_unique<WCPAJUSTEREPORTE>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel->QVObjDsp(branch, unit);
        Pump();
    }
    QComboBox* Combo(const QString& w) const { return qobject_cast<QComboBox*>(panel->Field(w)); }
    void Type(const QString& widget, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(panel->Field(widget));
        ASSERT_NE(e, nullptr);
        e->setFocus();
        Pump();
        e->selectAll();
        // Typing an empty text sends no keys, so the selection is deleted explicitly; otherwise
        // the cases with a missing date would keep the previous one.
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
        // Leaving the field is what sets off its own check, so an invalid date is reported here
        // without pressing Enter.
        QTest::keyClick(e, Qt::Key_Tab);
        Pump();
    }
    void Pick(const QString& widget, const QString& caption)
    {
        QComboBox* combo = Combo(widget);
        ASSERT_NE(combo, nullptr);
        zeptest::Choose(combo, caption);
        Pump();
    }
    void Enter()
    {
        QTest::mouseClick(panel->EnterButton(), Qt::LeftButton);
        Pump();
    }

    QTemporaryDir files;
    std::unique_ptr<WCPAJUSTEREPORTE> panel;
};

// Both suppliers of folio 500 are listed, but its line carries the data of the second
// contra-recibo only: 21/03/2010 and 701, never 700.
TEST_P(CentralAdjustments, ViewerListsEachLineUnderTheSuppliersThatCarryIt)
{
    ASSERT_TRUE(PAJUSTESOC_MOD::Execute(March()));
    const qv::report::ReportDocument* doc = LastDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->name, u"Ajustes aplicados en oficina central"_s);
    const QStringList texts = Texts(*doc);
    EXPECT_TRUE(texts.contains(u"AJUSTES APLICADOS EN OFICINA CENTRAL"_s));
    // Two supplier lines for folio 500, then its line with the second one's dates and ZAVOD.
    const qsizetype first = texts.indexOf(u"A&B <1>"_s), second = texts.indexOf(u"Molinos"_s);
    const qsizetype line = texts.indexOf(u"500"_s);
    ASSERT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_GT(line, second);
    EXPECT_TRUE(texts.contains(u"116.00"_s));
    EXPECT_TRUE(texts.contains(u"21/03/2010"_s));
    EXPECT_TRUE(texts.contains(u"701"_s));
    EXPECT_FALSE(texts.contains(u"700"_s));
    EXPECT_TRUE(texts.contains(u"UNIDAD MAZATLAN"_s));   // the issuing unit
    // 501: no contra-recibo, unit or concept row: blanks, never the line before's.
    EXPECT_TRUE(texts.contains(u"-58.00"_s));
    // Folio 501 has concept 3, which has no row; had it kept the description of the line before,
    // the count could reach 3.
    EXPECT_EQ(texts.count(u"Faltantes"_s), 2);           // 500 and 504 only
    EXPECT_TRUE(texts.contains(u"Merma & <dano>"_s));
    EXPECT_FALSE(texts.contains(u"Otro grupo"_s));
    EXPECT_TRUE(texts.contains(u"503"_s));               // the last day
    EXPECT_FALSE(texts.contains(u"502"_s));
    EXPECT_TRUE(texts.contains(u"504"_s));

    // Nothing in the ranges: no line at all.
    AdjustmentsRequest none = March();
    // No fixture line has concept 9, so this range is empty while branch, unit and dates still
    // match.
    none.ConIni = none.ConFin = 9;
    // With March's viewer still open, LastDocument() could return the earlier report and its folio
    // 500.
    for (auto* v : qv::report::ReportViewer::OpenViewers())
        v->close();
    Pump();
    ASSERT_TRUE(PAJUSTESOC_MOD::Execute(none));
    // Execute reports success even with nothing to list; whether it then opens a viewer is left
    // open, and either outcome passes.
    if (const qv::report::ReportDocument* empty = LastDocument())
        EXPECT_FALSE(Texts(*empty).contains(u"500"_s));
}

// Unlike the viewer, the sheet gives folio 500 a single row, although two contra-recibos carry it.
TEST_P(CentralAdjustments, SheetCellsAreEscapedAndBlankWithoutContraRecibo)
{
    const QString path = QDir(files.path()).filePath(u"ajustes.XLS"_s);
    AdjustmentsRequest r = March();
    r.UopIni = r.UopFin = 1;
    ASSERT_TRUE(PAJUSTESOCXLS_MOD::Execute(r, path));
    const QList<QStringList> rows = Rows(reporttest::FileText(path));
    ASSERT_EQ(rows.size(), 4);   // the dates, the headings, 500 and 503
    EXPECT_EQ(rows[0], (QStringList{u"01/03/2010"_s, u"AL"_s, u"31/03/2010"_s}));
    ASSERT_EQ(rows[1].size(), 14);
    EXPECT_EQ(rows[1][12], u"U.OP QUE EXPIDIÓ CR"_s);
    const QStringList& carried = rows[2];
    ASSERT_EQ(carried.size(), 14);
    EXPECT_EQ(carried[0], u"301"_s);   // the last contra-recibo's supplier
    EXPECT_EQ(carried[2], u"UNIDAD CULIACAN"_s);
    EXPECT_EQ(carried[3], u"500"_s);
    EXPECT_EQ(carried[7], u"116.00"_s);
    EXPECT_EQ(carried[13], u"701"_s);
    const QStringList& owed = rows[3];
    EXPECT_EQ(owed[0], u"300"_s);
    EXPECT_EQ(owed[1], u"A&amp;B &lt;1&gt;"_s);
    EXPECT_EQ(owed[4], u"Merma &amp; &lt;dano&gt;"_s);
    // The contra-recibo of 503 has 0001-01-01 as its payment date, which stands for no date and
    // must come out as an empty cell.
    EXPECT_EQ(owed[10], QString());   // not paid

    // A line no contra-recibo carries, of a unit and concept without rows.
    r.UopIni = r.UopFin = 4;
    ASSERT_TRUE(PAJUSTESOCXLS_MOD::Execute(r, path));
    const QList<QStringList> bare = Rows(reporttest::FileText(path));
    // The same path is written twice, so three rows (dates, headings, 501) also prove that the
    // second run replaced the file instead of adding to it.
    ASSERT_EQ(bare.size(), 3);
    // Without a contra-recibo the numeric cells show 0, while names, descriptions and dates stay
    // empty.
    EXPECT_EQ(bare[2][0], u"0"_s);
    EXPECT_EQ(bare[2][1], QString());
    EXPECT_EQ(bare[2][2], QString());
    EXPECT_EQ(bare[2][4], QString());
    EXPECT_EQ(bare[2][9], QString());
    EXPECT_EQ(bare[2][13], u"0"_s);
}

TEST_P(CentralAdjustments, PanelChecksItsDatesAndRunsBothOutputs)
{
    Open(1, 1);
    ASSERT_NE(panel, nullptr);
    // Head office: every branch or one; the user's own is chosen.
    EXPECT_EQ(Combo(u"cmbQVVSucursal"_s)->itemText(0), u"Todas las Sucursales..."_s);
    EXPECT_EQ(Combo(u"cmbQVVConceptoinicial"_s)->itemText(0), u"Todos los ajustes..."_s);
    // The entry for all plus the two concepts with conceptoid 1.
    EXPECT_EQ(Combo(u"cmbQVVConceptoinicial"_s)->count(), 3);

    struct Case { const char* start; const char* end; const char* message; };
    for (const Case& c : {Case{"", "31/03/2010", "ERROR: Para poder continuar debe capturar la información que se "
                                                 "solicita en pantalla..."},
                          Case{"01/03/2010", "", "ERROR: Para poder continuar debe capturar la información que se "
                                                 "solicita en pantalla..."},
                          Case{"31/03/2010", "01/03/2010", "ERROR: La fecha inicial debe ser menor a la fecha final..."}}) {
        Type(u"edtQVVFein"_s, QString::fromLatin1(c.start));
        Type(u"edtQVVFefi"_s, QString::fromLatin1(c.end));
        // The first two cases share one message, so the count is compared with its value just
        // before Enter, not with a fixed number.
        const int before = Shown(QString::fromUtf8(c.message));
        const qsizetype viewers = qv::report::ReportViewer::OpenViewers().size();
        Enter();
        EXPECT_EQ(Shown(QString::fromUtf8(c.message)), before + 1) << c.start << "-" << c.end;
        EXPECT_EQ(qv::report::ReportViewer::OpenViewers().size(), viewers);
    }
    // A date that is no date.
    Type(u"edtQVVFein"_s, u"abc"_s);
    // A total of 1 also shows that neither the empty nor the reversed dates above raised this
    // message.
    EXPECT_EQ(Shown(u"Fecha inválida"_s), 1);

    // Branch 41, every unit it has, every concept: the viewer.
    Type(u"edtQVVFein"_s, u"01/03/2010"_s);
    // The last refused case left 01/03/2010 as the end date, so both dates are typed again.
    Type(u"edtQVVFefi"_s, u"31/03/2010"_s);
    // The combo shows the branch without the words 'DIRECCION DE SUCURSAL' of its row. It is
    // picked before the unit because the unit list depends on it.
    Pick(u"cmbQVVSucursal"_s, u"NOROESTE"_s);
    EXPECT_GE(Combo(u"cmbQVVUnidad"_s)->findText(u"Unidad Mazatlan"_s), 0);
    Pick(u"cmbQVVUnidad"_s, u"Unidad Culiacan"_s);
    Pick(u"cmbQVVConceptoinicial"_s, u"Todos los ajustes..."_s);   // the refused runs turned it to the first
    Enter();
    ASSERT_NE(LastDocument(), nullptr);
    const QStringList texts = Texts(*LastDocument());
    EXPECT_TRUE(texts.contains(u"500"_s));
    EXPECT_FALSE(texts.contains(u"504"_s));   // unit 2
    // The entry for all concepts is sent as the range 1 to 99.
    EXPECT_EQ(panel->LastRequest().ConIni, 1);
    EXPECT_EQ(panel->LastRequest().ConFin, 99);
    // "Todos los ajustes..." turns to the first concept: the next run asks for it alone.
    EXPECT_EQ(Combo(u"cmbQVVConceptoinicial"_s)->currentText(), u"Faltantes"_s);

    // The spreadsheet in the output folder, named by the user's work area.
    Pick(u"cmbQVVFormato"_s, u"Excel"_s);
    Enter();
    // The name takes the user's branch 1 and unit 1, although the lines listed belong to branch
    // 41.
    const QString name = WCPAJUSTEREPORTE::FileName(1, 1, qv::Date::Today());
    EXPECT_EQ(Shown(u"El archivo quedo guardado como: "_s + name), 1);
    EXPECT_EQ(panel->LastRequest().ConFin, 1);
    const QList<QStringList> rows = Rows(reporttest::FileText(QDir(files.filePath(u"salidas"_s)).filePath(name)));
    // Dates, headings and folio 500: the concept now runs from 1 to 1, which drops 503 with its
    // concept 2.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2][3], u"500"_s);
}

// A user outside head office gets neither the entry for all branches nor branch 1, only the branch
// the panel was opened with.
TEST_P(CentralAdjustments, OtherBranchesSeeOnlyTheirOwn)
{
    Open(41, 2);
    QComboBox* branches = Combo(u"cmbQVVSucursal"_s);
    ASSERT_EQ(branches->count(), 1);
    EXPECT_EQ(branches->currentText(), u"NOROESTE"_s);
}

// Runs each TEST_P of the fixture once per database engine; the file name test is a plain TEST and
// runs once.
INSTANTIATE_TEST_SUITE_P(Engines, CentralAdjustments, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
