// The contra-recibo elaboration as the clerk works it: the supplier's lines
// listed by status on the elaboration panel, the mark of a line with its
// checks, the commands' refusals, the document link, the lookups and the
// line mark procedure.
#include "tests/support/BuildPaths.h"
#include "tests/support/StampingTest.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "payables/contra_recibo_elaboration/PBUSCA1_MOD.h"
#include "payables/contra_recibo_elaboration/PCPACTUALIZAPENALIZACION_MOD.h"
#include "payables/contra_recibo_elaboration/PCPASIGNACFDI_MOD.h"
#include "payables/contra_recibo_elaboration/PMARCA_MOD.h"
#include "payables/contra_recibo_elaboration/WSELEC03.h"

#include "runtime/core/Clock.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using payables::WSELEC03;

namespace {

const QString kInsertLine =
    u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, "
    "status1, selecc, crecib, factur, FacturUUID, imprne, ivarne, impieps, impisr, impcen, fchrne, rubro, parpre, "
    "rnececopre, rneareacecopre) VALUES (%1)"_s;

// The budget checks of a line ask the simulator's budget services and the
// availability program built beside the tests.
class Elaboration : public zeptest::StampingTest {
protected:
    Elaboration()
        : StampingTest({.demo = true, .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s, u"ZEP.CONTROL2"_s}}) {}
    void SetUp() override {
        StampingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const QString& s : {u"budget"_s, u"budget_adequacy"_s, u"budget_authorisation"_s, u"llamarest"_s}) {
            zeptest::Sim().Answer(s);
            zeptest::Sim().Clear(s);
        }
        previousIni_ = QV_DISP_MOD::IniFile;
        QV_DISP_MOD::IniFile = ini_.filePath(u"UMOSKARIN.INI"_s);
        QFile f(QV_DISP_MOD::IniFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(u"[UMOSKARIN]\nLlamarestUrl=http://127.0.0.1:%1/ZEPPres_Prod20/servlet/llamarest?\n"
                "BudgetAvailabilityProgram=%2\n"_s.arg(zeptest::Sim().Port())
                    .arg(zeptest::BuildFile(u"apps/UVESK"_s)).toUtf8());
        f.close();
        qputenv("ZEP_UVESK_LOCATIONS", zeptest::Sim().LocationFile().toLocal8Bit());
    }
    void TearDown() override {
        if (WSELEC03* p = WSELEC03::Shown()) {
            p->Unload();
            Pump();
        }
        qv::SetDesktopOpener({});
        qv::SetAllowedHosts({});
        QV_DISP_MOD::IniFile = previousIni_;
        qunsetenv("ZEP_UVESK_LOCATIONS");
        StampingTest::TearDown();
    }
    QTemporaryDir ini_;
    QString previousIni_;
    // The panel opened for a branch and unit, the year, the status entry and
    // the supplier typed as the clerk does, then Enter.
    WSELEC03* Open(short branch, int year, int statusEntry, int supplier) {
        WSELEC03::Open(branch, 1, u"sucursal"_s, u"unidad"_s, u"CAPTURA"_s);
        Pump();
        WSELEC03* p = WSELEC03::Shown();
        EXPECT_TRUE(p);
        if (!p)
            return nullptr;
        List(year, statusEntry, supplier);
        return p;
    }
    void List(int year, int statusEntry, int supplier) {
        WSELEC03* p = WSELEC03::Shown();
        zeptest::Type(p, u"edtQVVAnio"_s, QString::number(year));
        zeptest::Choose(p, u"cmbQVVStatus"_s, statusEntry);
        zeptest::Type(p, u"edtQVVProvnum"_s, QString::number(supplier));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // leaves the field: lookup and list
        Pump();
    }
    static WSELEC03* P() { return WSELEC03::Shown(); }
    static QString Cell(int row, int column) { return P()->Model()->cellText(row, column); }
    static int RowOf(int notent, int tiporne) {
        for (int r = 0; r < P()->Model()->rowCount(); ++r)
            if (Cell(r, WSELEC03::ColNotent) == QString::number(notent) &&
                Cell(r, WSELEC03::ColTiporne) == QString::number(tiporne))
                return r;
        return -1;
    }
    // A click on the line's "Selección" cell (the panel then shows the
    // reloaded list from its first line).
    void ClickMark(int notent, int tiporne) {
        const int r = RowOf(notent, tiporne);
        ASSERT_GE(r, 0) << notent;
        QTableView* grid = P()->Grid();
        const QModelIndex ix = P()->Model()->index(r, WSELEC03::ColSelecc);
        grid->scrollTo(ix);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(ix).center());
        Pump();
    }
    void Select(int notent, int tiporne, int column) {
        const int r = RowOf(notent, tiporne);
        ASSERT_GE(r, 0) << notent;
        zeptest::ClickCell(P()->Grid(), P()->Model()->index(r, column));
    }
    // Types into a cell's editor and takes it with Tab.
    void TypeInCell(int notent, int tiporne, int column, const QString& text) {
        Select(notent, tiporne, column);
        QTest::keyClick(P()->Grid(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
        Pump();
    }
    QString Mark(int year, int branch, int notent, int tiporne) {
        return Peek(u"SELECT selecc FROM ZEP.CARGA1 WHERE aniio = %1 AND emprempr = %2 AND provnum = 810 AND "
                    "notent = %3 AND tiporne = %4"_s.arg(year).arg(branch).arg(notent).arg(tiporne)).trimmed();
    }
    // A line of supplier 810 at a branch, unit 1: year, branch, type, note,
    // status, mark, contra-recibo, invoice, UUID, amount, date, CECOPRE folio and area.
    void AddLine(int year, int branch, int tiporne, int notent, const QString& status, int crecib,
                 const QString& factur, const QString& uuid, const QString& amount, const QString& date,
                 int cecopre = 0, int area = 0) {
        Exec({kInsertLine.arg(u"%1, %2, 1, 1, 810, 'A01', %3, %4, 1, '%5', ' ', %6, '%7', '%8', %9, 0, 0, 0, 0, "
                              "'%10 00:00:00', 10, 21101, %11, %12"_s.arg(year).arg(branch).arg(tiporne).arg(notent)
                                  .arg(status).arg(crecib).arg(factur, uuid, amount, date).arg(cecopre).arg(area))});
    }
};

// Status "C" and the supplier list the supplier's pending lines in key order,
// with the names looked up, the document and group texts and the totals;
// status "I" lists the numbered ones and "P" disables the line commands.
TEST_P(Elaboration, StatusAndSupplierListTheirLines)
{
    Open(1, 2025, 0, 810);
    ASSERT_TRUE(P());
    EXPECT_EQ(P()->Form()->TextOf(u"edtQVVNomprov"_s), u"COMERCIALIZADORA DE GRANOS DEL SURESTE SA DE CV"_s);
    EXPECT_EQ(P()->Form()->TextOf(u"edtQVVProvrfc"_s), u"CGS900315AB7"_s);
    QStringList shown;
    for (int r = 0; r < P()->Model()->rowCount(); ++r)
        shown << Cell(r, WSELEC03::ColDocumento) + u" "_s + Cell(r, WSELEC03::ColNotent);
    EXPECT_EQ(shown, (QStringList{u"RNE 8001"_s, u"RNE 8002"_s, u"RNE 8003"_s, u"DEV 8004"_s, u"RDF 8005"_s,
                                  u"PPI 8006"_s}));
    const int first = RowOf(8001, 1);
    EXPECT_EQ(Cell(first, WSELEC03::ColNetrne), u"11,600.00"_s);
    EXPECT_EQ(Cell(first, WSELEC03::ColDescrip), u"PAR"_s);
    EXPECT_EQ(Cell(first, WSELEC03::ColFactur), u"F-25001"_s);
    EXPECT_EQ(Cell(first, WSELEC03::ColFchrne), u"10/03/2025"_s);
    for (const char* b : {"Btn_mod", "Btn_venci", "Btn_uuid"})
        EXPECT_TRUE(zeptest::Button(P(), QString::fromLatin1(b))->isEnabled()) << b;

    List(2025, 1, 810);
    ASSERT_EQ(P()->Model()->rowCount(), 2);
    EXPECT_EQ(Cell(RowOf(8007, 19), WSELEC03::ColDocumento), u"BO%"_s);
    EXPECT_EQ(Cell(RowOf(8007, 1), WSELEC03::ColCrecib), u"2501"_s);

    List(2025, 2, 810);
    EXPECT_EQ(P()->Model()->rowCount(), 0);
    for (const char* b : {"Btn_mod", "Btn_redondeo", "Btn_ajuste", "Btn_venci", "Btn_repositorio", "Btn_velmora",
                          "Btn_uuid"})
        EXPECT_FALSE(zeptest::Button(P(), QString::fromLatin1(b))->isEnabled()) << b;
    for (const char* b : {"Btn_print", "Btn_penalizacion", "Btn_refresh", "Btn_cancel"})
        EXPECT_TRUE(zeptest::Button(P(), QString::fromLatin1(b))->isEnabled()) << b;

    // A supplier missing from the catalog: its message as the name, no RFC, no lines.
    List(2025, 0, 999);
    EXPECT_EQ(P()->Form()->TextOf(u"edtQVVNomprov"_s), u"NO EXISTE ESTA CLAVE DE PROVEDOR"_s);
    EXPECT_EQ(P()->Form()->TextOf(u"edtQVVProvrfc"_s), QString());
    EXPECT_EQ(P()->Model()->rowCount(), 0);
    messages.clear();
    zeptest::Press(P(), u"Btn_repositorio"_s);
    EXPECT_EQ(messages, QStringList{u"Para continuar es necesario el RFC del proveedor..."_s});

    // A second opening while it is open does nothing; closing and opening again starts afresh.
    WSELEC03* first_panel = P();
    WSELEC03::Open(1, 1, u"x"_s, u"y"_s, u"CAPTURA"_s);
    EXPECT_EQ(P(), first_panel);
    EXPECT_EQ(P()->Form()->WholeOf(u"edtQVVProvnum"_s), 999);
    zeptest::Press(P(), u"Btn_cancel"_s);
    Pump();
    EXPECT_FALSE(P());
}

// A supplier with many lines: a page at first, the rest as the clerk scrolls;
// a heading sorts ascending, then descending. Enter reloads only after a
// filter changed, "Renovar" always.
TEST_P(Elaboration, PagesSortingAndReload)
{
    QStringList many;
    for (int n = 0; n < 130; ++n)
        many << kInsertLine.arg(u"2024, 1, 1, 1, 810, 'B01', 1, %1, 1, 'C', ' ', 0, ' ', ' ', %2, 0, 0, 0, 0, "
                                "'2024-05-06 00:00:00', 10, 21101, 0, 0"_s.arg(9000 + n).arg(n + 1));
    Exec(many);
    Open(1, 2024, 0, 810);
    ASSERT_TRUE(P());
    const int first = P()->Model()->rowCount();
    EXPECT_GE(first, 100);
    EXPECT_LT(first, 130);
    QTableView* grid = P()->Grid();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        grid->scrollToBottom();
        return P()->Model()->rowCount() == 130;
    }, 5000));

    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(WSELEC03::ColImprne) + 5,
                             grid->horizontalHeader()->height() / 2));
    EXPECT_EQ(Cell(0, WSELEC03::ColImprne), u"1.00"_s);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(WSELEC03::ColImprne) + 5,
                             grid->horizontalHeader()->height() / 2));
    EXPECT_EQ(Cell(0, WSELEC03::ColImprne), u"130.00"_s);

    Exec({u"DELETE FROM ZEP.CARGA1 WHERE aniio = 2024 AND notent >= 9100"_s});
    zeptest::Type(P(), u"edtQVVAnio"_s, u"2024"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(P()->Model()->rowCount(), 130);
    zeptest::Press(P(), u"Btn_refresh"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        grid->scrollToBottom();
        return P()->Model()->rowCount() == 100;
    }, 5000));
}

// Head office may work with another branch and unit: leaving each field
// shows its name, or that the key does not exist.
TEST_P(Elaboration, HeadOfficeLooksUpBranchesAndUnits)
{
    Open(1, 2025, 0, 810);
    ASSERT_TRUE(P());
    EXPECT_EQ(P()->Form()->TextOf(u"edtQVVNomsucu"_s), u"SUCURSAL"_s);
    const struct {
        const char* field;
        const char* typed;
        const char* nameField;
        QString name;
    } cases[] = {
        {"edtQVVSucursal", "5", "edtQVVNomsucu", u"DIRECCION DE LA SUCURSAL: JALISCO"_s},
        {"edtQVVUoper", "1", "edtQVVNomuop", u"UNIDAD GUADALAJARA"_s},
        {"edtQVVUoper", "2", "edtQVVNomuop", u"NO EXISTE ESTA CLAVE"_s},
        {"edtQVVSucursal", "77", "edtQVVNomsucu", u"NO EXISTE ESTA CLAVE"_s},
    };
    for (const auto& c : cases) {
        zeptest::Type(P(), QString::fromLatin1(c.field), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
        EXPECT_EQ(P()->Form()->TextOf(QString::fromLatin1(c.nameField)), c.name) << c.field << " " << c.typed;
    }
    EXPECT_EQ(P()->Model()->rowCount(), 6);   // the lines stay until Enter lists again
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(P()->Model()->rowCount(), 0);   // none at branch 77
}

// Head office marks any line of types 1, 2, 10 and 20 with an invoice number,
// no CFDI needed; other types and lines without invoice are refused; a second
// click unmarks. The mark is what is stored.
TEST_P(Elaboration, HeadOfficeMarksInvoicedLinesOfTheFourTypes)
{
    AddLine(2025, 1, 3, 8100, u"C"_s, 0, u"NCR-1"_s, u"X"_s, u"-10.00"_s, u"2025-03-10"_s);
    AddLine(2025, 1, 1, 8101, u"C"_s, 77, u"F-1"_s, u"X"_s, u"10.00"_s, u"2025-03-10"_s);
    Open(1, 2025, 0, 810);
    ASSERT_TRUE(P());
    struct Case {
        int notent, tiporne;
        QString message;   // "" marked
    } cases[] = {
        {8100, 3, u"Solamente puede seleccionar RNE, Devolución, Redondeo(RDF) y Penalización(PPI)..."_s},
        {8003, 1, u"No puede seleccionar este documento, antes debe asignarle un número de factura..."_s},
        {8101, 1, u"No puede seleccionar este documento, ya tiene asignado un número de contra recibo..."_s},
        {8002, 1, {}},
        {8004, 2, {}},
        {8006, 20, {}},
    };
    for (const Case& c : cases) {
        messages.clear();
        ClickMark(c.notent, c.tiporne);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << c.notent << messages.join(u'|').toStdString();
            EXPECT_EQ(Mark(2025, 1, c.notent, c.tiporne), u"S"_s) << c.notent;
            EXPECT_EQ(Cell(RowOf(c.notent, c.tiporne), WSELEC03::ColSelecc), u"S"_s) << c.notent;
        } else {
            EXPECT_EQ(messages, QStringList{c.message}) << c.notent;
            EXPECT_EQ(Mark(2025, 1, c.notent, c.tiporne), QString()) << c.notent;
        }
    }
    ClickMark(8002, 1);
    EXPECT_EQ(Mark(2025, 1, 8002, 1), QString());
}

// At a branch the line needs invoice and UUID; a delivery note also needs its
// budget: a CECOPRE line of this year asks the budget service for the month
// and is marked only when covered; a line with a folio and no area gets no
// check and no mark. Returns, roundings and penalties need no budget.
TEST_P(Elaboration, BranchMarksWithInvoiceUuidAndBudget)
{
    const int thisYear = qv::clock::Today().year();
    AddLine(thisYear, 5, 1, 8110, u"C"_s, 0, u"F-1"_s, u" "_s, u"100.00"_s, u"%1-02-10"_s.arg(thisYear));
    AddLine(thisYear, 5, 1, 8111, u"C"_s, 0, u"F-2"_s, u"U-2"_s, u"100.00"_s, u"%1-02-10"_s.arg(thisYear), 55, 3);
    AddLine(thisYear, 5, 1, 8112, u"C"_s, 0, u"F-3"_s, u"U-3"_s, u"100.00"_s, u"%1-02-10"_s.arg(thisYear), 55, 0);
    AddLine(thisYear, 5, 2, 8113, u"C"_s, 0, u"NC-4"_s, u"U-4"_s, u"-10.00"_s, u"%1-02-10"_s.arg(thisYear));
    AddLine(thisYear, 5, 10, 8114, u"C"_s, 0, u"F-5"_s, u" "_s, u"0.30"_s, u"%1-02-10"_s.arg(thisYear));
    Open(5, thisYear, 0, 810);
    ASSERT_TRUE(P());
    // The branch and unit are the clerk's own.
    EXPECT_FALSE(P()->Form()->Widget(u"edtQVVSucursal"_s)->isEnabled());

    messages.clear();
    ClickMark(8110, 1);
    EXPECT_EQ(messages,
              QStringList{u"No puede seleccionar este documento, antes debe tener número de factura y asignarle UUID..."_s});
    messages.clear();
    ClickMark(8114, 10);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(Mark(thisYear, 5, 8114, 10), QString());

    // Not covered: the service's answer shown, the shortfall told, the line left unmarked.
    messages.clear();
    ClickMark(8111, 1);
    ASSERT_EQ(messages.size(), 3) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"RESULTADO"_s));
    EXPECT_EQ(messages[1], u"Insuficiencia presupuestal en el CECOPRE...  "_s + u"        55"_s);
    EXPECT_EQ(messages[2], u"CECOPRE NO AUTORIZADO..."_s);
    EXPECT_EQ(Mark(thisYear, 5, 8111, 1), QString());

    messages.clear();
    ClickMark(8112, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Mark(thisYear, 5, 8112, 1), QString());

    ClickMark(8113, 2);
    EXPECT_EQ(Mark(thisYear, 5, 8113, 2), u"S"_s);
    ClickMark(8113, 2);
    EXPECT_EQ(Mark(thisYear, 5, 8113, 2), QString());
}

// A delivery note without CECOPRE at a branch asks the budget of the unit's
// area: the area and the difference are told, and a shortfall the budget item
// cannot cover leaves the line unmarked; a unit without area closes the panel
// unmarked.
TEST_P(Elaboration, BranchChecksTheBudgetOfTheUnitsArea)
{
    const int thisYear = qv::clock::Today().year();
    AddLine(thisYear, 5, 1, 8130, u"C"_s, 0, u"F-1"_s, u"U-1"_s, u"100.00"_s, u"%1-02-10"_s.arg(thisYear));
    Exec({u"DELETE FROM ZEP.CONTROL2 WHERE crempres = 5 AND crsucurs = 1 AND cralmace = 0"_s,
          u"INSERT INTO ZEP.CONTROL2 (crempres, crsucurs, cralmace, ap) VALUES (5, 1, 0, 10)"_s});
    Open(5, thisYear, 0, 810);
    ASSERT_TRUE(P());
    zeptest::Type(P(), u"edtQVVDisponible"_s, u"500"_s);
    messages.clear();
    ClickMark(8130, 1);
    // The availability program's figure (nothing at this branch) replaces what was typed.
    EXPECT_EQ(messages, (QStringList{u"AREA_CECOPRE        10"_s, u"RESULTADO      -100"_s,
                                     u"Insuficiencia presupuestal en la parida...       21101"_s}));
    EXPECT_EQ(Mark(thisYear, 5, 8130, 1), QString());

    Exec({u"UPDATE ZEP.CONTROL2 SET ap = 0 WHERE crempres = 5 AND crsucurs = 1 AND cralmace = 0"_s});
    messages.clear();
    ClickMark(8130, 1);
    EXPECT_EQ(messages, QStringList{u"No existe área presupuestal, para buscar disponibilidad..."_s});
    EXPECT_FALSE(P());
    EXPECT_EQ(Mark(thisYear, 5, 8130, 1), QString());
}

// Typed cells: the invoice number in capitals, the budget item only digits;
// what the clerk typed stays in the grid until a command writes it.
TEST_P(Elaboration, TypedInvoiceAndBudgetItemCells)
{
    Open(1, 2025, 0, 810);
    ASSERT_TRUE(P());
    TypeInCell(8003, 1, WSELEC03::ColFactur, u"a123"_s);
    EXPECT_EQ(Cell(RowOf(8003, 1), WSELEC03::ColFactur), u"A123"_s);
    TypeInCell(8003, 1, WSELEC03::ColParpre, u"12ab34"_s);
    EXPECT_EQ(Cell(RowOf(8003, 1), WSELEC03::ColParpre), u"1234"_s);
    EXPECT_EQ(Peek(u"SELECT parpre FROM ZEP.CARGA1 WHERE aniio = 2025 AND notent = 8003"_s), u"21101"_s);
    // Locked cells open no editor.
    Select(8003, 1, WSELEC03::ColImprne);
    QTest::keyClick(P()->Grid(), Qt::Key_F2);
    EXPECT_FALSE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));

    // F1 asks for the panel's help topic on the columns it covers only.
    int asked = 0;
    qv::SetDesktopOpener([&](const QString&) {
        ++asked;
        return true;
    });
    for (const auto& [column, helped] : {std::pair{int(WSELEC03::ColOrden), false}, {int(WSELEC03::ColFactur), true}}) {
        Select(8003, 1, column);
        messages.clear();
        asked = 0;
        QTest::keyClick(P()->Grid(), Qt::Key_F1);
        Pump();
        EXPECT_EQ(asked + messages.size() > 0, helped) << column;
    }
}

// The commands refuse what they do not apply to, with their messages, and
// open nothing.
TEST_P(Elaboration, CommandRefusals)
{
    Exec({u"UPDATE ZEP.CARGA1 SET facturnum = 1 WHERE aniio = 2025 AND notent = 8007 AND tiporne = 19"_s});
    struct Case {
        int statusEntry, notent, tiporne;
        const char* button;
        QString message;
    } cases[] = {
        {0, 8003, 1, "Btn_ajuste", u"Los ajustes se aplican a la(s) RNE que tienen asignado número de contra recibo..."_s},
        {0, 8005, 10, "Btn_mod",
         u"No puede agregar o modificar el número de factura. El documento no es válido (Solamente RNE y Devolución), "
         "ya tiene número de contra recibo ó tiene estatus de pago..."_s},
        {0, 8002, 1, "Btn_redondeo",
         u"Los ajustes por concepto de redondeo se aplican a la(s) RNE con factura interna y electrónica. Y antes de "
         "asignar número de contra recibo..."_s},
        {1, 8007, 1, "Btn_mod",
         u"No puede agregar o modificar el número de factura. El documento no es válido (Solamente RNE y Devolución), "
         "ya tiene número de contra recibo ó tiene estatus de pago..."_s},
        {1, 8007, 1, "Btn_venci",
         u"La aplicación de vencimiento a la(s) RNE es antes de la asignación de contra recibo..."_s},
        {1, 8007, 1, "Btn_ajuste",
         u"¡NO SE PUEDE AGREGAR EL AJUSTE! La bonificación ya esta en el modulo de Facturación..."_s},
    };
    Open(1, 2025, 0, 810);
    ASSERT_TRUE(P());
    for (const Case& c : cases) {
        List(2025, c.statusEntry, 810);
        Select(c.notent, c.tiporne, WSELEC03::ColFactur);
        messages.clear();
        zeptest::Press(P(), QString::fromLatin1(c.button));
        Pump();
        EXPECT_EQ(messages, QStringList{c.message}) << c.button << " " << c.notent;
    }
}

// A document link opens only an http(s) address of a configured host; any
// other is refused with the shell's message and nothing is opened.
TEST_P(Elaboration, DocumentLinkOpensOnlyConfiguredHosts)
{
    QStringList opened;
    qv::SetDesktopOpener([&](const QString& url) {
        opened << url;
        return true;
    });
    qv::SetAllowedHosts({u"portal.example.org"_s});
    Exec({u"UPDATE ZEP.CARGA1 SET LinkDocumento = 'http://otro.example.com/f.pdf' WHERE aniio = 2025 AND notent = 8007 AND "
          "tiporne = 19"_s});
    Open(1, 2025, 1, 810);
    ASSERT_TRUE(P());
    Select(8007, 1, WSELEC03::ColLink);
    Pump();
    EXPECT_EQ(opened, QStringList{u"https://portal.example.org/docs/F-25007.pdf"_s});
    messages.clear();
    Select(8007, 19, WSELEC03::ColLink);
    Pump();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(messages.size(), 1);
}

// The lookups by kind, each answering through its own arguments only.
TEST_P(Elaboration, LookupsByKind)
{
    Use({u"Default"_s});
    struct Out {
        QString branchName = u"-"_s, unitName = u"-"_s, provName = u"-"_s, second = u"prev"_s, third = u"-"_s,
                rfc = u"-"_s;
        std::int32_t number = 0;
    };
    auto run = [](short kind, short branch, short unit, short cls, std::int32_t number) {
        Out o;
        o.number = number;
        qv::Currency acc;
        qv::Date due;
        PBUSCA1_MOD::Execute(kind, branch, unit, o.branchName, o.unitName, cls, o.number, o.provName, o.second,
                             o.third, acc, due, o.rfc);
        return o;
    };
    Out o = run(1, 1, 0, 0, 0);
    EXPECT_EQ(o.branchName, u"OFICINAS CENTRALES"_s);
    EXPECT_EQ(o.unitName, u"-"_s);
    EXPECT_EQ(run(1, 77, 0, 0, 0).branchName, u"NO EXISTE ESTA CLAVE"_s);
    EXPECT_EQ(run(2, 5, 1, 0, 0).unitName, u"Unidad Guadalajara"_s);
    EXPECT_EQ(run(2, 5, 2, 0, 0).unitName, u"NO EXISTE ESTA CLAVE"_s);   // unit 2 is head office's only
    o = run(3, 0, 0, 0, 810);
    EXPECT_EQ(o.provName, u"TODOS LOS PROVEEDORES"_s);
    EXPECT_EQ(o.rfc, QString());
    o = run(3, 0, 0, 1, 820);
    EXPECT_EQ(o.provName, u"LACTEOS DE LOS ALTOS SA"_s);
    EXPECT_EQ(o.second, u"5"_s);
    EXPECT_EQ(o.rfc, u"LAL880101QR2"_s);
    o = run(3, 0, 0, 1, 999999);
    EXPECT_EQ(o.provName, u"NO EXISTE ESTA CLAVE DE PROVEDOR"_s);
    EXPECT_EQ(o.second, u"prev"_s);
    EXPECT_EQ(o.rfc, QString());
    const QString last = Peek(u"SELECT MAX(provnum) FROM ZEP.PROV WHERE provcls = 1"_s);
    o = run(4, 0, 0, 1, 0);
    EXPECT_EQ(QString::number(o.number), last);
    EXPECT_EQ(o.provName, Peek(u"SELECT provnom FROM ZEP.PROV WHERE provcls = 1 AND provnum = "_s + last).trimmed());
    for (short kind : {0, 6}) {
        o = run(kind, 1, 1, 1, 810);
        EXPECT_EQ(o.branchName + o.unitName + o.provName + o.third + o.rfc, u"-----"_s);
        EXPECT_EQ(o.second, u"prev"_s);
    }
}

// The NAFIN-discounted sum of a bank and due date adds to what the caller
// holds, counting only contra-recibos both discounted and paid.
TEST_P(Elaboration, NafinDiscountedSumAddsToTheAccumulator)
{
    Use({u"Default"_s});
    const QString insert =
        u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corefpago, "
        "coredescontado, corebanco, corevennafin, coreimtot) VALUES (2025, 1, 1, 1, 810, 10, %1, '%2', '%3', %4, "
        "'%5', %6)"_s;
    Exec({u"DELETE FROM ZEP.CORE1 WHERE corenume BETWEEN 9901 AND 9904"_s,
          insert.arg(9901).arg(u"2025-05-02 00:00:00"_s, u"2025-04-30 00:00:00"_s).arg(3).arg(u"2025-05-30 00:00:00"_s).arg(u"1000.50"_s),
          insert.arg(9902).arg(u"2025-05-02 00:00:00"_s, u"0001-01-01 00:00:00"_s).arg(3).arg(u"2025-05-30 00:00:00"_s).arg(u"500"_s),
          insert.arg(9903).arg(u"2025-05-02 00:00:00"_s, u"2025-04-30 00:00:00"_s).arg(4).arg(u"2025-05-30 00:00:00"_s).arg(u"70"_s),
          insert.arg(9904).arg(u"2025-05-02 00:00:00"_s, u"2025-04-30 00:00:00"_s).arg(3).arg(u"2025-06-30 00:00:00"_s).arg(u"80"_s)});
    short kind = 5, branch = 0, unit = 0, cls = 0;
    std::int32_t bank = 3;
    QString a, b, c, d, e, f;
    qv::Currency acc;
    qv::Date due = qv::Date::fromYmd(2025, 5, 30);
    for (int time = 0; time < 2; ++time)
        PBUSCA1_MOD::Execute(kind, branch, unit, a, b, cls, bank, c, d, e, acc, due, f);
    EXPECT_EQ(acc, qv::Currency::fromText(u"2001.00"));
    EXPECT_EQ(bank, 3);
}

// The mark procedure writes only lines without contra-recibo number; the
// mark "I" issues any line that is not paid; another mode writes nothing.
TEST_P(Elaboration, LineMarkProcedure)
{
    Use({u"Default"_s});
    AddLine(2025, 1, 1, 8120, u"C"_s, 0, u"F"_s, u"U"_s, u"1.00"_s, u"2025-03-10"_s);
    AddLine(2025, 1, 1, 8121, u"C"_s, 55, u"F"_s, u"U"_s, u"1.00"_s, u"2025-03-10"_s);
    AddLine(2025, 1, 1, 8122, u"P"_s, 56, u"F"_s, u"U"_s, u"1.00"_s, u"2025-03-10"_s);
    auto mark = [](short mode, std::int32_t notent, const QString& m) {
        PMARCA_MOD::Execute(mode, 2025, 1, 1, 1, 810, u"A01"_s, 1, 1, notent, m);
    };
    auto row = [this](int notent) {
        return Peek(u"SELECT status1 || '/' || selecc FROM ZEP.CARGA1 WHERE aniio = 2025 AND notent = %1"_s.arg(notent));
    };
    mark(1, 8120, u"S"_s);
    mark(1, 8121, u"S"_s);
    mark(2, 8120, u" "_s);
    EXPECT_EQ(row(8120), u"C/S"_s);
    EXPECT_EQ(row(8121), u"C/"_s);
    mark(1, 8121, u"I"_s);
    mark(1, 8122, u"I"_s);
    EXPECT_EQ(row(8121), u"I/I"_s);
    EXPECT_EQ(row(8122), u"P/"_s);
}

// Each writer of a line of the panel while another program writes the
// supplier's lines and does not commit (on the embedded engine: it holds the
// database): the mark, a CFDI attached, the penalty's invoice. Where the
// writer waits for the line (always on the server), it does so on the
// program's own "Registro ocupado" window, and the clerk presses
// "Cancelar"; the line keeps what it had and the clerk is told that another
// user holds it, never another cause, and never nothing.
TEST_P(Elaboration, EachLineWriterLeavesALineAnotherProgramHoldsAndSaysSo)
{
    Use({u"Default"_s});
    const struct {
        const char* name;
        std::function<void()> write;
        const char* column;   // of line 8120 (8123 for the penalty)
        int notent;
        QString shown;
    } cases[] = {
        {"the mark", [] { PMARCA_MOD::Execute(1, 2025, 1, 1, 1, 810, u"A01"_s, 1, 1, 8120, u"S"_s); }, "selecc", 8120,
         u"El documento está siendo modificado por otro usuario; NO se marcó, intente más tarde..."_s},
        {"a CFDI attached",
         [] { PCPASIGNACFDI_MOD::Execute(2025, 1, 1, 1, 810, u"A01"_s, 1, 8120, 1, u"UUID-NUEVO"_s); },
         "FacturUUID2", 8120,
         u"El documento está siendo modificado por otro usuario; no se asignó el CFDI, intente más tarde..."_s},
        {"the penalty's invoice",
         [] {
             short year = 2025, branch = 1, unit = 1, warehouse = 0, type = 20;
             QString rfc = u"CGS900315AB7"_s;
             std::int32_t supplier = 810, note = 8123;
             PCPACTUALIZAPENALIZACION_MOD::Execute(year, branch, unit, warehouse, rfc, supplier, type, note);
         },
         "factur", 8123,
         u"Los documentos del proveedor están siendo modificados por otro usuario; no se asignó la factura de la "
         "penalización, intente más tarde..."_s},
    };
    const auto column = [&](const char* name, int notent) {
        return Peek(u"SELECT %1 FROM ZEP.CARGA1 WHERE aniio = 2025 AND notent = %2"_s.arg(QLatin1StringView(name))
                        .arg(notent))
            .trimmed();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.CARGA1 WHERE aniio = 2025 AND notent IN (8120, 8123)"_s,
              u"DELETE FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND FacFolCore = 8123"_s,
              u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, rfcfact, FolioFiscal, "
              "FacFolCore, FacTipoCoreNe) VALUES (1, 1, 0, 'FC', '00000013', 3, 1, 'CGS900315AB7', 'UUID-PENA', 8123, "
              "20)"_s});
        AddLine(2025, 1, 1, 8120, u"C"_s, 0, u"F"_s, u"U"_s, u"1.00"_s, u"2025-03-10"_s);
        AddLine(2025, 1, 20, 8123, u"C"_s, 0, u"F"_s, u"U"_s, u"1.00"_s, u"2025-03-10"_s);
        const QString before = column(c.column, c.notent);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(u"UPDATE ZEP.CARGA1 SET observ = 'OTRO' WHERE aniio = 2025 AND notent IN (8120, 8123)"_s),
                  0);
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            c.write();
            EXPECT_LE(window.Shown(), 1);
            if (GetParam() == zeptest::Engine::Postgres)
                EXPECT_TRUE(window.GaveUpAtOnce());
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(messages, QStringList{c.shown});
        EXPECT_EQ(column(c.column, c.notent), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Elaboration, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
