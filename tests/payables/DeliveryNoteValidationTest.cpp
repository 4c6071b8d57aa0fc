// The delivery-note validation: its panel driven through its real fields and
// buttons, the viewer report of its three groupings and its spreadsheet.
#include "tests/reports/ReportSupport.h"
#include "tests/payables/DeliveryNoteReportTest.h"
#include "tests/support/UserInput.h"

#include "payables/reports/delivery_note_validation/RVALIDA3_MOD.h"
#include "payables/reports/delivery_note_validation/RVALIDA3_XLS_MOD.h"
#include "payables/reports/delivery_note_validation/WCPVALIDARNE.h"

#include "runtime/core/DateText.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using payables::reports::DeliveryNoteFilter;
using payables::reports::WCPVALIDARNE;
using qv::Date;

namespace {

// SetUp's SQL and several expected texts write this 12 out as a literal, so changing the constant
// alone leaves the lines of Line() without their branch, unit and warehouse names.
constexpr int kBranch = 12;   // a branch of these tests alone

// SetUp stores the names, each test adds its delivery notes with Line(), and the report then runs
// either from the panel's Enter button or directly with Filter(). Line() and Filter() are made to
// agree: a line with the default arguments falls inside every range of the filter, so a test
// changes just the value it is about.
class DeliveryNoteValidation : public zeptest::DeliveryNoteReportTest {
protected:
    // Each table that these tests insert into is in this list. The expected totals count records
    // exactly, so a new test that writes to another table should add it here.
    DeliveryNoteValidation()
        : DeliveryNoteReportTest({.demo = false,
                      .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.EMPRE2"_s, u"ZEP.EMPRE1"_s,
                                      u"ZEP.PROV"_s, u"ZEP.BCALMACENES"_s, u"ZEP.BCUOPERATIVAS"_s,
                                      u"ZEP.BCSUCURSALES"_s}})
    {
    }

    void SetUp() override
    {
        // A skip or a fatal failure inside the base SetUp only leaves that function, so it has to
        // be asked for here; otherwise the inserts below would still run.
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both units have a warehouse with the same code, A01, but different names, which lets a
        // test see whether a total ran on from one unit into the next. The panel shows the unit as
        // "Unidad Hermosillo" from BCUOPERATIVAS, while the reports print the EMPRE1 and EMPRE2
        // names in capitals. The supplier name with an ampersand and angle brackets is there for
        // the escaping test.
        Exec({u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (12, 'Sucursal Sonora')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (12, 1, 'Unidad Hermosillo')"_s,
              u"INSERT INTO ZEP.BCALMACENES (SucCve, UopCve, AlmCve, AlmHost) VALUES (12, 1, 1, 'sonora')"_s,
              u"INSERT INTO ZEP.BCALMACENES (SucCve, UopCve, AlmCve, AlmHost) VALUES (12, 1, 2, 'sonora')"_s,
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (12, 1, 'hermosillo')"_s,
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (12, 2, 'obregon')"_s,
              u"INSERT INTO ZEP.EMPRE2 (emprempr, emprsuc, empralma, emprnoma) VALUES (12, 1, 'A01', 'bodega uno')"_s,
              u"INSERT INTO ZEP.EMPRE2 (emprempr, emprsuc, empralma, emprnoma) VALUES (12, 2, 'A01', 'bodega dos')"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (1, 40001, 'Perez & Hijos <SA>')"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (1, 500, 'Granos del Norte')"_s});
        SetUpOutput();
    }

    // A line of branch 12, January 2026.
    static QString Line(int supplier, int unit, int note, const char* amount, const char* vat = "0",
                        const char* status = "C", int crecib = 0, const char* type = "C", int day = 10,
                        int branch = kBranch)
    {
        // Each arg() fills the lowest placeholder still left, so the calls must keep the order of
        // the numbers and not that of the parameters: unit comes second in the signature but is
        // %10, filled last. %2 occurs twice, so note 9001 also gets invoice F-9001. The amounts
        // travel as text and reach the SQL exactly as written. linea is fixed at 1, so the lines
        // of a test are told apart by their note numbers.
        return u"INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, tipago, status1, rubro, "
               "fchrne, imprne, impisr, impieps, ivarne, factur, fchint, crecib, fechcr, pedido, "
               "cpordensuministro, emprempr, emprsuc, empralma) VALUES (2026, 1, %1, 1, %2, 1, '%3', '%4', 10, "
               "'2026-01-%5 00:00:00', %6, 0, 0, %7, 'F-%2', '0001-01-01 00:00:00', %8, '0001-01-01 00:00:00', ' ', "
               "0, %9, %10, 'A01')"_s
            .arg(supplier)
            .arg(note)
            .arg(QString::fromLatin1(type), QString::fromLatin1(status))
            .arg(day, 2, 10, QChar(u'0'))
            .arg(QString::fromLatin1(amount), QString::fromLatin1(vat))
            .arg(crecib)
            .arg(branch)
            .arg(unit);
    }

    // The selection is the one the panel forms from its defaults with January typed, as the first
    // test checks value by value; only the report date is fixed, and the titles not set here stay
    // at their defaults.
    static DeliveryNoteFilter Filter(short mode)
    {
        DeliveryNoteFilter f;
        f.id = mode;
        // A fixed report date, outside the month of the lines, keeps these runs independent of the
        // day on which they are made.
        f.fecha = Date::fromYmd(2026, 3, 5);
        f.sucnom1 = f.sucnom2 = u"Sucursal Sonora"_s;
        f.titfecha = u"FECHA DE REMISIONES"_s;
        f.tipago1 = u"L"_s;
        f.tipago2 = u"C"_s;
        f.prov1 = 0;
        f.prov2 = 999999;
        f.suc1 = f.suc2 = kBranch;
        f.uop1 = 1;
        f.uop2 = 9;
        // Three places for two accepted statuses, so the second is repeated. A line with status P
        // matches none of them, which is why note 9003 stays off the reports.
        f.estatus1 = u"C"_s;
        f.estatus2 = f.estatus3 = u"I"_s;
        f.crecib1 = 0;
        f.crecib2 = 999999;
        f.rubro1 = 10;
        f.rubro2 = 900;
        f.fein = Date::fromYmd(2026, 1, 1);
        f.fefi = Date::fromYmd(2026, 1, 31);
        f.tiporne1 = 1;
        f.tiporne2 = 90;
        // Choice 2 goes with the title "FECHA DE REMISIONES". Line() puts its day in fchrne and
        // leaves fchint and fechcr in year 1, outside the January range.
        f.fechade = 2;
        return f;
    }

    // The texts of every page of the last viewer document, in drawing order.
    QStringList Viewer(QString* name = nullptr)
    {
        // ADD_FAILURE is used because a fatal assertion cannot stand in a function that returns a
        // value. The call below still runs and gives an empty list. Reading also closes the
        // viewers, so one report can be read once: a second call without a new report fails here.
        if (qv::report::ReportViewer::OpenViewers().isEmpty())
            ADD_FAILURE() << "no viewer";
        return ViewerPages(name);
    }
};

// Mode 21 of a branch-12 caller with the defaults and January typed: the
// report values as the report gets them; "Todos los Proveedores" is every
// supplier up to 999999. Another branch typed comes back to 12 with a message.
TEST_P(DeliveryNoteValidation, PanelFormsTheReportValuesOfItsChoices)
{
    WCPVALIDARNE panel(21, false);
    short branch = kBranch, unit = 1;
    panel.QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(panel.isOpen());
    EXPECT_EQ(QApplication::focusWidget(), combo(panel, u"cmbQVVFechade"_s));
    // The supplier and branch boxes stay hidden until their lists are set to a single supplier or
    // a branch, as the later steps do.
    EXPECT_FALSE(panel.Field(u"edtQVVProv1"_s)->isVisible());
    EXPECT_FALSE(panel.Field(u"edtQVVSuc1"_s)->isVisible());
    type(edit(panel, u"edtQVVFein"_s), u"01/01/2026"_s);
    type(edit(panel, u"edtQVVFefi"_s), u"31/01/2026"_s);
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(panel.isOpen());
    const DeliveryNoteFilter& v = panel.LastValues();
    EXPECT_EQ(v.id, 21);
    EXPECT_EQ(v.fecha, Date::Today());
    EXPECT_EQ(v.sucnom1, u"Sucursal Sonora"_s);
    EXPECT_EQ(v.sucnom2, u"Sucursal Sonora"_s);
    EXPECT_EQ(v.uopnom, u"Unidad Hermosillo"_s);
    // Gathered in one list so that a single comparison covers all the texts and a failure prints
    // them together.
    const QStringList texts{v.titfecha, v.tipago1, v.tipago2, v.titpago, v.titmerc, v.estatus1, v.estatus2,
                            v.estatus3, v.titestatus, v.titlinea};
    EXPECT_EQ(texts, (QStringList{u"FECHA DE REMISIONES"_s, u"L"_s, u"C"_s, u"CONSOLIDADO"_s, u"MERCANCIA GENERAL"_s,
                                  u"C"_s, u"I"_s, u"I"_s, u"ESTADO DE CUENTA DE ADEUDOS POR PROVEEDOR"_s,
                                  u"TODAS LAS LINEAS"_s}));
    const QList<int> numbers{v.prov1, v.prov2, v.suc1, v.suc2, v.uop1, v.uop2, v.crecib1,
                             v.crecib2, v.rubro1, v.rubro2, v.tiporne1, v.tiporne2, v.fechade};
    EXPECT_EQ(numbers, (QList<int>{0, 999999, 12, 12, 1, 9, 0, 999999, 10, 900, 1, 90, 2}));
    EXPECT_EQ(v.fein, Date::fromYmd(2026, 1, 1));
    EXPECT_EQ(v.fefi, Date::fromYmd(2026, 1, 31));
    QString docName;
    // Wanted for the document name, but it also closes the viewer before the panel is used again.
    Viewer(&docName);
    EXPECT_EQ(docName, u"03 Validación de Remisiones"_s);

    // "Sucursal" shows the branch boxes; 7 typed goes back to 12.
    pick(panel, u"cmbQVVSu"_s, u"Sucursal"_s);
    ASSERT_TRUE(panel.Field(u"edtQVVSuc1"_s)->isVisible());
    // Shown() is compared with exact counts, so the messages of earlier steps must be dropped
    // first.
    messages.clear();
    type(edit(panel, u"edtQVVSuc1"_s), u"7"_s);
    // The branch number is padded with blanks inside the message, and they are part of the
    // expected text.
    EXPECT_EQ(Shown(u"La sucursal no debe ser diferente de         12  ..."_s), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(edit(panel, u"edtQVVSuc1"_s)->text(), u"12"_s);
    EXPECT_EQ(panel.Number(u"edtQVVSuc1"_s), 12);

    // "Un Solo Proveedor" shows the supplier boxes at 0 and 0; 40001 is a supplier.
    pick(panel, u"cmbQVVProveedor"_s, u"Un Solo Proveedor"_s);
    ASSERT_TRUE(panel.Field(u"edtQVVProv2"_s)->isVisible());
    // Both ends of the range have to be typed: they start at 0 and 0, so filling one alone would
    // not select just supplier 40001. type() ends with a Tab, so the panel sees each box being
    // left.
    type(edit(panel, u"edtQVVProv1"_s), u"40001"_s);
    type(edit(panel, u"edtQVVProv2"_s), u"40001"_s);
    // "Pago" lists paid contra-recibos: status "P" fixed, contra-recibos 1 to 999999.
    pick(panel, u"cmbQVVFechade"_s, u"Pago"_s);
    EXPECT_FALSE(panel.Field(u"cmbQVVEstatus"_s)->isEnabled());
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    Viewer();
    EXPECT_EQ(panel.LastValues().prov1, 40001);
    EXPECT_EQ(panel.LastValues().prov2, 40001);
    EXPECT_EQ(panel.LastValues().fechade, 3);
    EXPECT_EQ(panel.LastValues().titfecha, u"FECHA DE PAGO"_s);
    EXPECT_EQ(panel.LastValues().estatus1 + panel.LastValues().estatus2 + panel.LastValues().estatus3, u"PPP"_s);
    // Starting at 1 instead of 0 leaves out the lines that have no contra-recibo, whose crecib is
    // 0.
    EXPECT_EQ(panel.LastValues().crecib1, 1);

    // A date that does not exist: "Fecha inválida" under the panel's title, the box blank.
    messages.clear();
    type(edit(panel, u"edtQVVFein"_s), u"31/02/2026"_s);
    EXPECT_EQ(Shown(u"Fecha inválida"_s), 1);
    EXPECT_EQ(edit(panel, u"edtQVVFein"_s)->text(), QString());

    QTest::mouseClick(panel.CancelButton(), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(panel.isOpen());
    // The caller's own variables were handed to QVObjDsp, and they must still hold 12 and 1 after
    // the panel has closed.
    EXPECT_EQ(branch, kBranch);
    EXPECT_EQ(unit, 1);
}

// The history mode opens on remission dates, its list showing no choice: an
// Enter then passes 2 and "FECHA DE REMISIONES"; "Histórico" picked passes 4.
TEST_P(DeliveryNoteValidation, TheHistoryModeStartsOnRemissionDates)
{
    WCPVALIDARNE panel(24, false);
    short branch = kBranch, unit = 1;
    panel.QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(panel.isOpen());
    QComboBox* kinds = combo(panel, u"cmbQVVFechade"_s);
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->count(), 1);
    // One entry and none selected: this is the state in which the first Enter below must still
    // pass 2.
    EXPECT_EQ(kinds->currentIndex(), -1);
    type(edit(panel, u"edtQVVFein"_s), u"01/01/2026"_s);
    type(edit(panel, u"edtQVVFefi"_s), u"31/01/2026"_s);
    bool asked = false;
    // The answer is prepared before the click that raises the question, and asked remains false if
    // the question never appears.
    reporttest::AnswerDialog(0, {}, false, &asked);   // the history report asks where it goes
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(asked);
    EXPECT_EQ(panel.LastValues().id, 24);
    EXPECT_EQ(panel.LastValues().fechade, 2);
    EXPECT_EQ(panel.LastValues().titfecha, u"FECHA DE REMISIONES"_s);
    Viewer();

    zeptest::Choose(kinds, 0);
    Pump();
    // Without this reset the true left by the first run would satisfy the check below even if the
    // second Enter asked nothing.
    asked = false;
    reporttest::AnswerDialog(0, {}, false, &asked);
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(asked);
    EXPECT_EQ(panel.LastValues().fechade, 4);
    EXPECT_EQ(panel.LastValues().titfecha, u"HISTORICO"_s);
    Viewer();
    QTest::mouseClick(panel.CancelButton(), Qt::LeftButton);
    Pump();
}

// "Excel" writes Val_NE_… with the report date into the output folder, names
// that folder in its message and opens the file.
TEST_P(DeliveryNoteValidation, SpreadsheetGoesToTheOutputFolderAndOpens)
{
    // The date is written as day, month and two-digit year: 5 March 2026 gives 050326 and 31
    // December 2026 gives 311226. The mode chooses the word before it, Almacen for 23 and
    // Proveedor for 21.
    EXPECT_EQ(WCPVALIDARNE::FileName(23, Date::fromYmd(2026, 3, 5)), u"Val_NE_Almacen050326.XLS"_s);
    EXPECT_EQ(WCPVALIDARNE::FileName(21, Date::fromYmd(2026, 12, 31)), u"Val_NE_Proveedor311226.XLS"_s);
    Exec({Line(500, 1, 9001, "100.00")});
    WCPVALIDARNE panel(23, false);
    short branch = kBranch, unit = 1;
    panel.QVObjDsp(branch, unit);
    Pump();
    type(edit(panel, u"edtQVVFein"_s), u"01/01/2026"_s);
    type(edit(panel, u"edtQVVFefi"_s), u"31/01/2026"_s);
    pick(panel, u"cmbQVVReport"_s, u"Excel"_s);
    messages.clear();
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    // The panel takes the current day as the report date, unlike the fixed one of Filter(), so the
    // expected name is built from today.
    const QString name = WCPVALIDARNE::FileName(23, Date::Today());
    const QString path = QFileInfo(files.filePath(name)).absoluteFilePath();
    ASSERT_TRUE(QFileInfo::exists(path)) << messages.join(u'|').toStdString();
    EXPECT_EQ(Shown(u"El archivo quedo guardado en en "_s + QDir::toNativeSeparators(QFileInfo(path).absolutePath()) +
                    u"> como: "_s + name),
              1)
        << messages.join(u'|').toStdString();
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).absoluteFilePath(), path);
    EXPECT_TRUE(reporttest::FileText(path).contains(u"Granos del Norte"_s));

    // The file is there already and the user keeps it: nothing is written,
    // announced or opened.
    answerYes = false;
    messages.clear();
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    // The one message is the question about the existing file, answered with no.
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(Shown(u"El archivo quedo guardado"_s), 0);
    // The list was not cleared after the first run, so a size still at 1 means that no second
    // opening took place.
    EXPECT_EQ(opened.size(), 1);
    QTest::mouseClick(panel.CancelButton(), Qt::LeftButton);
    Pump();
}

// Mode 21: supplier, unit and warehouse totals. The lines of one warehouse
// code in two units close the warehouse total at the unit change; a supplier
// whose lines add up to 0 gets no total at the change, the last one always.
TEST_P(DeliveryNoteValidation, GroupsCloseWithAnyOfTheirKeys)
{
    // Five lines, four of them owed. Unit 1 has 9001, 9101 and 9102, unit 2 has 9002, and 9003 is
    // paid. The two lines of supplier 40001 add up to 0, but it is the last supplier listed and so
    // still gets its total.
    Exec({Line(500, 1, 9001, "100.00", "16.00"), Line(500, 2, 9002, "50.00"), Line(500, 2, 9003, "7.00", "0", "P"),
          Line(40001, 1, 9101, "10.00"), Line(40001, 1, 9102, "-10.00")});
    struct Case {
        short mode;
        QStringList inOrder;
    };
    const Case cases[] = {
        {21,
         {u"500 Granos del Norte"_s, u"9001"_s, u"100.00 16.00 0.00 116.00 TOTAL POR ALMACEN A01 BODEGA UNO"_s,
          u"TOTAL POR UNIDAD OPERATIVA 1 HERMOSILLO"_s, u"9002"_s, u"TOTAL POR ALMACEN A01 BODEGA DOS"_s,
          u"TOTAL POR UNIDAD OPERATIVA 2 OBREGON"_s, u"TOTAL 2 REGISTROS DEL PROVEEDOR Granos del Norte"_s,
          u"40001 Perez & Hijos <SA>"_s, u"9102"_s, u"TOTAL 2 REGISTROS DEL PROVEEDOR Perez & Hijos <SA>"_s,
          u"TOTAL DE REGISTROS DEL SISTEMA 4"_s}},
        {23,
         {u"A01 BODEGA UNO"_s, u"9001"_s, u"9101"_s, u"TOTAL 3 REGISTROS DEL ALMACEN BODEGA UNO"_s, u"A01 BODEGA DOS"_s,
          u"9002"_s, u"TOTAL 1 REGISTROS DEL ALMACEN BODEGA DOS"_s, u"TOTAL DE REGISTROS DEL SISTEMA 4"_s}},
    };
    for (const Case& c : cases) {
        RVALIDA3_MOD::Execute(Filter(c.mode));
        // The pages become one text, so the order can be checked across page breaks.
        const QString text = Viewer().join(u" #PAGE# "_s);
        SCOPED_TRACE(text.toStdString());
        // Each search starts where the previous match ended, so a text found only earlier does not
        // count. A missing text leaves the position as it was, and the ones after it are still
        // checked.
        qsizetype at = 0;
        for (const QString& t : c.inOrder) {
            const qsizetype next = text.indexOf(t, at);
            EXPECT_GE(next, 0) << c.mode << ": " << t.toStdString();
            if (next >= 0)
                at = next + t.size();
        }
        // A paid line is not owed.
        EXPECT_FALSE(text.contains(u"9003"_s));
    }
    // Mode 22: each unit after the first on a page of its own, the general total alone on the last.
    RVALIDA3_MOD::Execute(Filter(22));
    QStringList pages = Viewer();
    // Two units and the general total make three pages; the check is fatal because the pages are
    // indexed next.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(u"TOTAL 3 REGISTROS POR U.OPERATIVA HERMOSILLO"_s)) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(u"TOTAL 1 REGISTROS POR U.OPERATIVA OBREGON"_s)) << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains(u"TOTAL DE REGISTROS DEL SISTEMA 4"_s)) << pages[2].toStdString();

    // Unit 2 of the next branch is a unit of its own: its lines are not
    // added to unit 2 of branch 12 listed just before, nor to its warehouse.
    Exec({u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (13, 2, 'guaymas')"_s,
          u"INSERT INTO ZEP.EMPRE2 (emprempr, emprsuc, empralma, emprnoma) VALUES (13, 2, 'A01', 'bodega tres')"_s,
          Line(500, 2, 9301, "5.00", "0", "C", 0, "C", 10, 13)});
    // The lower end stays at 12, so the range now covers both branches, and unit 2 of branch 13
    // comes straight after unit 2 of branch 12.
    DeliveryNoteFilter both = Filter(22);
    both.suc2 = 13;
    RVALIDA3_MOD::Execute(both);
    pages = Viewer();
    ASSERT_EQ(pages.size(), 4) << pages.join(u'#').toStdString();
    // If the total ran on into the next branch, the 5.00 of note 9301 would make this 55.00.
    EXPECT_TRUE(pages[1].contains(u"50.00 0.00 0.00 50.00 TOTAL POR ALMACEN A01 BODEGA DOS"_s)) << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains(u"TOTAL 1 REGISTROS POR U.OPERATIVA OBREGON"_s)) << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains(u"2 GUAYMAS"_s)) << pages[2].toStdString();
    EXPECT_TRUE(pages[2].contains(u"5.00 0.00 0.00 5.00 TOTAL POR ALMACEN A01 BODEGA TRES"_s)) << pages[2].toStdString();
    EXPECT_TRUE(pages[2].contains(u"TOTAL 1 REGISTROS POR U.OPERATIVA GUAYMAS"_s)) << pages[2].toStdString();
}

// The spreadsheet of mode 21: one row per line with its contra-recibo's
// cheque, the supplier totals, every name escaped.
TEST_P(DeliveryNoteValidation, SpreadsheetRowsCarryTheChequeAndEscapeNames)
{
    // Note 9101 carries contra-recibo 3001, and the CORE1 row has the same number, year, branch,
    // unit and supplier, which ties cheque 5501 to it. Note 9102 has none.
    Exec({Line(40001, 1, 9101, "1234.50", "0", "I", 3001), Line(40001, 2, 9102, "-1234.50"),
          Line(500, 1, 9001, "10.00"),
          u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corenucta, "
          "corenuche, coreimche) VALUES (2026, 12, 1, 1, 40001, 3, 3001, 'CTA-77', 5501, 1234.50)"_s});
    const QString path = RVALIDA3_XLS_MOD::Execute(Filter(21), u"Val_NE_Proveedor050326.XLS"_s);
    ASSERT_FALSE(path.isEmpty());
    // simplified() turns every run of blanks and line breaks into one space, so the expected cells
    // do not depend on how the file is laid out.
    const QString text = reporttest::FileText(path).simplified();
    EXPECT_TRUE(text.contains(u"<TD>Perez &amp; Hijos &lt;SA&gt;"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Hijos <SA>"_s));
    EXPECT_TRUE(text.contains(u"<TD>1,234.50 <TD>CTA-77 <TD>5501 <TD>1,234.50"_s)) << text.toStdString();
    // A line without a contra-recibo keeps its cheque columns, with an empty account, number 0 and
    // amount 0.00.
    EXPECT_TRUE(text.contains(u"<TD>-1,234.50 <TD> <TD>0 <TD>0.00"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"TOTAL 1 REGISTROS DE Granos del Norte"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"TOTAL 2 REGISTROS DE Perez &amp; Hijos &lt;SA&gt;"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"TOTAL 3 REGISTROS DEL SISTEMA"_s)) << text.toStdString();
    // Supplier 500 was inserted after 40001 but comes first. The order is by number: compared as
    // text, "40001" would stand before "500".
    EXPECT_LT(text.indexOf(u"Granos del Norte"_s), text.indexOf(u"Perez"_s));
}

// The TEST_P bodies above run only through this line, once for each engine that BothEngines()
// gives.
INSTANTIATE_TEST_SUITE_P(Engines, DeliveryNoteValidation, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
