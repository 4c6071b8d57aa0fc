// The contra-recibo validation reports on both engines: the one selection
// that the viewer, both spreadsheets and the unit totals share, the viewer's
// groups, invoices and unit totals (to the viewer and to a PDF), the
// spreadsheets' tables, and the panel driven through its fields and buttons.
#include "tests/payables/DeliveryNoteReportTest.h"
#include "tests/reports/ReportSupport.h"
#include "tests/support/UserInput.h"

#include "single_window/cr_reports/CrReportsAccounts.h"
#include "single_window/cr_reports/CrReportsTargets.h"
#include "single_window/cr_reports/CrValidationReports.h"
#include "single_window/cr_reports/CrValidationSelection.h"
#include "single_window/cr_reports/WVUREPORTES.h"

#include "runtime/core/Date.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/screens/FormDecl.h"

#include "runtime/report/ReportViewer.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include <algorithm>
#include <memory>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace single_window::cr_reports;
using qv::Date;

namespace {

const char* kPerson = "PEX800101AA1";    // a natural person, supplier 8801
const char* kCompany = "EMP900101BB2";   // a company, supplier 8802
const char* kMissing = "FAL900101CC3";   // no row in the supplier catalog

// One contra-recibo of these tests: services, owed, company 1, branch 1 unit
// 1, made on 10 March 2025; every other date empty.
struct Cr {
    int number;
    const char* rfc = kPerson;
    int branch = 1, unit = 1;
    const char* made = "2025-03-10";
    const char* dateColumn = nullptr;   // one more date of the contra-recibo ...
    const char* date = nullptr;         // ... and its value
    const char* status = "'C'";
    const char* factoring = "0";
    const char* zavod = "0";
    const char* discount = "0";
    const char* financing = "0";
    int crType = 0;
    int company = 1;
    const char* net = "100.00";
};

class CrValidation : public zeptest::DeliveryNoteReportTest {
protected:
    CrValidation()
        : DeliveryNoteReportTest({.demo = false,
                                  .resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.CPPROVEEDORES"_s,
                                                  u"ZEP.BCSUCURSALES"_s, u"ZEP.BCUOPERATIVAS"_s}})
    {
    }
    void SetUp() override
    {
        single_window::RegisterCrReportsScreens();
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (1, 'Oficina Central')"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (41, 'Sucursal Cuarenta y Uno')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (1, 1, 'Unidad Norte')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (1, 2, 'Unidad Sur')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (1, 3, 'Unidad Este')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (1, 4, 'Unidad Oeste')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (41, 1, 'Unidad Unica')"_s,
              u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial, "
              "CPprovappat, CPprovapmat) VALUES (1, 'PEX800101AA1', 1, 8801, ' Juan ', 'Perez ', ' Lopez')"_s,
              u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial, "
              "CPprovappat, CPprovapmat) VALUES (2, 'EMP900101BB2', 1, 8802, 'Empresa & Hijos SA', 'X', 'Y')"_s});
        SetUpOutput();
    }

    void Add(const Cr& c)
    {
        QString columns = u"SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, CrStatus, CrAFactoraje, CrNoZAVOD, "
                          "CrZavodDescon, CrZavodFinan, CrTipoCR, CrNo_empresa, CrImpNetoFact, CrImpFactB, "
                          "CrImpIVAFact, Crpartida"_s;
        QString values = u"%1, %2, '%3', %4, '%5 00:00:00', %6, %7, %8, %9, %10, %11, %12, %13, 80, 16, 21101"_s
                             .arg(c.branch)
                             .arg(c.unit)
                             .arg(QString::fromLatin1(c.rfc))
                             .arg(c.number)
                             .arg(QString::fromLatin1(c.made), QString::fromLatin1(c.status),
                                  QString::fromLatin1(c.factoring), QString::fromLatin1(c.zavod),
                                  QString::fromLatin1(c.discount), QString::fromLatin1(c.financing))
                             .arg(c.crType)
                             .arg(c.company)
                             .arg(QString::fromLatin1(c.net));
        if (c.dateColumn) {
            columns += u", "_s + QString::fromLatin1(c.dateColumn);
            values += u", '%1 00:00:00'"_s.arg(QString::fromLatin1(c.date));
        }
        Exec({u"INSERT INTO ZEP.CONTRAR1 (%1) VALUES (%2)"_s.arg(columns, values)});
    }
    void AddInvoice(int number, const char* invoice, const char* rfc = kPerson, const char* folio = "F-1")
    {
        Exec({u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fstatus, FIVA, FimpoTot, "
              "FechaFact, FactCR, FImporteBru, FIepsTotal, FCEGAP, FFolioFiscal, FTipoCR, FNo_Empresa) VALUES (1, 1, "
              "'%1', '%2', 1, 'C', 16, 116, '2025-03-01 00:00:00', %3, 100, 0, 0, '%4', 0, 1)"_s
                  .arg(QString::fromLatin1(rfc), QString::fromLatin1(invoice))
                  .arg(number)
                  .arg(QString::fromLatin1(folio))});
    }

    static CrFilter March()
    {
        return {.branchFrom = 1, .branchTo = 59, .unitFrom = 1, .unitTo = 99, .dateKind = 1,
                .from = Date::fromYmd(2025, 3, 1), .to = Date::fromYmd(2025, 3, 31), .status = u"T"_s, .type = 1};
    }
    static QList<int> Numbers(const CrFilter& f)
    {
        QList<int> out;
        ForEachContraRecibo(f, u"T00001"_s, u"TEST"_s, [&](const CrRow& r) { out << r.number; });
        std::sort(out.begin(), out.end());
        return out;
    }
    static int Count(const QString& text, const QString& piece) { return int(text.count(piece)); }

    // The panel opened for the clerk of head office, beside the frame.
    void Open(short branch = 1)
    {
        panel = std::make_unique<single_window::WVUREPORTES>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        QString user = u"CAPTURA"_s;
        short company = 1;
        panel->QVObjDsp(branch, short(1), user, company);
        Pump();
    }
    void Tick(const QString& name)
    {
        auto* box = panel->findChild<QCheckBox*>(name);
        ASSERT_TRUE(box) << name.toStdString();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        Pump();
    }
    void TearDown() override
    {
        if (panel && panel->isLoaded())
            panel->Unload();
        Pump();
        panel.reset();
        DeliveryNoteReportTest::TearDown();
    }
    std::unique_ptr<single_window::WVUREPORTES> panel;
};

TEST(CrValidationScreens, DeclarationIsSoundAndTheFileNameIsDayMonthYear)
{
    const auto& d = single_window::WVUREPORTES::Declaration();
    EXPECT_TRUE(qv::screens::CheckDeclaration(d).isEmpty()) << qv::screens::CheckDeclaration(d).join(u'|').toStdString();
    EXPECT_EQ(single_window::WVUREPORTES::FileName(Date::fromYmd(2025, 12, 31)), u"VU_CRS_311225.XLS"_s);
    EXPECT_EQ(single_window::WVUREPORTES::FileName(Date::fromYmd(2024, 3, 5)), u"VU_CRS_050324.XLS"_s);
}

// Every filter of the one selection: each date kind its own column (6 and 7
// apart), the status, the factoring mark (an empty one is not marked), the
// ZAVOD in any of its three columns, the supplier, the type, the company,
// the branch range; a value outside its domain selects nothing; a supplier
// missing from the catalog is not listed.
TEST_P(CrValidation, SelectionFollowsEveryFilter)
{
    const char* columns[] = {"Crvencimiento", "CrFecheQ", "Crpublicado", "Crdescontado", "CrVenNafin", "CrPagBco"};
    Add({.number = 11});
    for (int k = 2; k <= 7; ++k)
        Add({.number = 10 + k, .made = "2025-01-05", .dateColumn = columns[k - 2], .date = "2025-03-12"});
    Exec({u"UPDATE ZEP.CONTRAR1 SET CrPagBco = '2025-04-20 00:00:00' WHERE CrNumCore = 16"_s,
          u"UPDATE ZEP.CONTRAR1 SET CrVenNafin = '2025-04-20 00:00:00' WHERE CrNumCore = 17"_s});
    Add({.number = 21, .status = "'P'"});
    Add({.number = 22, .status = "' '"});
    Add({.number = 23, .factoring = "1"});
    Add({.number = 24, .factoring = "NULL"});
    Add({.number = 25, .zavod = "501"});
    Add({.number = 26, .discount = "501"});
    Add({.number = 27, .financing = "501"});
    Add({.number = 28, .zavod = "NULL"});
    Add({.number = 29, .crType = 3});
    Add({.number = 30, .company = 2});
    Add({.number = 31, .rfc = kCompany});
    Add({.number = 32, .rfc = kMissing});
    Add({.number = 33, .branch = 41});
    Add({.number = 34, .made = "2025-03-31"});
    Add({.number = 35, .made = "2025-04-01"});

    const QList<int> kindOne{11, 21, 24, 25, 26, 27, 31, 33, 34};
    struct Case {
        const char* what;
        std::function<void(CrFilter&)> change;
        QList<int> numbers;
    };
    const QList<Case> cases{
        {"elaboration, both ends of the range", [](CrFilter&) {}, kindOne},
        {"due date", [](CrFilter& f) { f.dateKind = 2; }, {12}},
        {"payment", [](CrFilter& f) { f.dateKind = 3; }, {13}},
        {"publication", [](CrFilter& f) { f.dateKind = 4; }, {14}},
        {"discount", [](CrFilter& f) { f.dateKind = 5; }, {15}},
        {"Nafin due date alone", [](CrFilter& f) { f.dateKind = 6; }, {16}},
        {"payment to institutions alone", [](CrFilter& f) { f.dateKind = 7; }, {17}},
        {"no date kind", [](CrFilter& f) { f.dateKind = 0; }, {}},
        {"owed", [](CrFilter& f) { f.status = u"C"_s; }, {11, 24, 25, 26, 27, 31, 33, 34}},
        {"paid", [](CrFilter& f) { f.status = u"P"_s; }, {21}},
        {"another status", [](CrFilter& f) { f.status = u"X"_s; }, {}},
        {"only factoring", [](CrFilter& f) { f.factoring = 1; }, {23}},
        {"factoring neither 0 nor 1", [](CrFilter& f) { f.factoring = 2; }, {}},
        {"a ZAVOD in any of its columns", [](CrFilter& f) { f.zavod = 501; }, {25, 26, 27}},
        {"a negative ZAVOD", [](CrFilter& f) { f.zavod = -1; }, {}},
        {"one supplier by its RFC", [](CrFilter& f) { f.supplier = 1; f.rfc = u" EMP900101BB2 "_s; }, {31}},
        {"an RFC without supplier number", [](CrFilter& f) { f.rfc = u"EMP900101BB2"_s; }, kindOne},
        {"a negative supplier", [](CrFilter& f) { f.supplier = -1; }, {}},
        {"maize", [](CrFilter& f) { f.type = 2; }, {29}},
        {"no type", [](CrFilter& f) { f.type = 0; }, {}},
        {"the parent agency", [](CrFilter& f) { f.company = 2; }, {30}},
        {"one branch", [](CrFilter& f) { f.branchFrom = f.branchTo = 41; }, {33}},
        {"end before start", [](CrFilter& f) { std::swap(f.from, f.to); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CrFilter f = March();
        c.change(f);
        EXPECT_EQ(Numbers(f), c.numbers);
    }
    // The unit totals read the contra-recibos alone: the missing supplier's
    // counts in its unit.
    CrFilter owed = March();
    owed.status = u"C"_s;
    int headOffice = 0, branch41 = 0;
    for (const UnitTotal& u : UnitTotals(owed, u"T00002"_s, u"TEST"_s)) {
        SCOPED_TRACE(u.unit);
        if (u.branch == 1 && u.unit == 1) {
            ++headOffice;
            EXPECT_EQ(u.net, qv::Currency::fromInt(800));   // 8 owed of branch 1, the missing one too
        } else if (u.branch == 41) {
            ++branch41;
            EXPECT_EQ(u.net, qv::Currency::fromInt(100));
        } else {
            EXPECT_TRUE(u.net.isZero());
        }
    }
    EXPECT_EQ(headOffice, 1) << "the unit of branch 1 has its total";
    EXPECT_EQ(branch41, 1) << "branch 41 has its total";
}

// The viewer: branch, unit and supplier headings (a person by names and
// surnames, a company by its name), the invoices of each contra-recibo of
// its branch and unit whatever their supplier when detailed, and the closing
// list from branch 1: every unit with a total of its own, nothing carried
// into the next; the page count filled in the PDF.
TEST_P(CrValidation, ViewerGroupsInvoicesAndUnitTotals)
{
    Add({.number = 1, .net = "100.00"});
    Add({.number = 2, .net = "50.00"});
    Add({.number = 3, .rfc = kCompany, .net = "10.00"});
    Add({.number = 4, .unit = 2, .net = "-5.00"});
    Add({.number = 5, .rfc = kMissing, .unit = 3, .net = "20.00"});
    Add({.number = 6, .branch = 41, .net = "30.00"});
    AddInvoice(1, "FAC-A", kPerson, "AAAA-1111");
    AddInvoice(1, "FAC-B");
    AddInvoice(1, "FAC-OTRO", kCompany, "F-2");   // a CFDI belongs to one document
    CrFilter f = March();
    reporttest::AnswerDialog(0);
    RVUVALCRS_MOD::Execute(f, 1);
    QString name;
    QStringList pages = ViewerPages(&name);
    EXPECT_EQ(name, u"Validación de contra recibos"_s);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    ExpectInOrder(page, {u"V E L M O R A"_s, u"CONTRA RECIBOS POR FECHA DE ELABORACIÓN"_s, u"ADEUDOS Y PAGOS"_s,
                         u"01/03/2025"_s, u"AL"_s, u"31/03/2025"_s, u"{{Pages}}"_s, u"Servicios"_s,
                         u"OFICINA CENTRAL"_s, u"UNIDAD NORTE"_s, u"EMPRESA & HIJOS SA"_s, u"JUAN PEREZ LOPEZ"_s,
                         u"FAC-OTRO"_s, u"FAC-A"_s, u"AAAA-1111"_s, u"FAC-B"_s, u"UNIDAD SUR"_s,
                         u"SUCURSAL CUARENTA Y UNO"_s, u"Importe Total"_s});
    EXPECT_EQ(Count(page, u"Folio :"_s), 3);
    EXPECT_EQ(Count(page, u"JUAN PEREZ LOPEZ"_s), 1);   // unit 2 goes on with the same supplier
    const QString totals = page.mid(page.indexOf(u"Importe Total"_s));
    ExpectInOrder(totals, {u"OFICINA CENTRAL"_s, u"Unidad Norte"_s, u"160.00"_s, u"Unidad Sur"_s, u"-5.00"_s, u"Unidad Este"_s, u"20.00"_s,
                           u"Unidad Unica"_s, u"30.00"_s});
    EXPECT_FALSE(totals.contains(u"Unidad Oeste"_s));
    EXPECT_FALSE(totals.contains(u"15.00"_s));

    // Not detailed, from branch 41: no invoices, no closing list; the parent
    // agency's heading.
    f.branchFrom = 41;
    f.company = 2;
    Exec({u"UPDATE ZEP.CONTRAR1 SET CrNo_empresa = 2"_s});
    reporttest::AnswerDialog(0);
    RVUVALCRS_MOD::Execute(f, 0);
    pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"K A N D R O S E"_s));
    EXPECT_FALSE(pages[0].contains(u"Folio :"_s));
    EXPECT_FALSE(pages[0].contains(u"Importe Total"_s));

    // To a PDF: the page count in place of its place-holder.
    f = March();
    f.company = 2;
    QStringList printed = reporttest::PrintedPages([&] { RVUVALCRS_MOD::Execute(f, 0); });
    ASSERT_EQ(printed.size(), 1);
    EXPECT_FALSE(printed[0].contains(u"{{Pages}}"_s));
    EXPECT_TRUE(printed[0].contains(u"1 de 1"_s)) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains(u"160.00"_s));
    // Nothing selected from branch 1: one page, the heading and the totals' heading.
    f.company = 1;
    printed = reporttest::PrintedPages([&] { RVUVALCRS_MOD::Execute(f, 0); });
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"Importe Total"_s));
    EXPECT_FALSE(printed[0].contains(u"160.00"_s));

    // Cancelled: nothing.
    reporttest::AnswerDialog(0, {}, true);
    RVUVALCRS_MOD::Execute(f, 0);
    EXPECT_TRUE(ViewerPages().isEmpty());
}

// The spreadsheets: the title lines and one heading table, then one table per
// contra-recibo (per invoice when detailed), cells in the headings' order;
// an empty date an empty cell; nothing selected leaves the titles and
// headings alone.
TEST_P(CrValidation, SpreadsheetsWriteOneTablePerContraReciboOrInvoice)
{
    Add({.number = 1, .factoring = "NULL", .net = "1234.50"});
    Add({.number = 2, .rfc = kCompany, .net = "-7.00"});
    AddInvoice(1, "fac-a", kPerson, "aaaa-1111");
    AddInvoice(1, "FAC-B");
    const QString rowOpen = u"<TABLE><TD colspan=1 ALIGN=\"right\">"_s;
    const QString path = QDir(files.path()).filePath(u"VU_CRS_311225.XLS"_s);
    CrFilter f = March();
    ASSERT_TRUE(PVUVALCRSXLS2_MOD::Execute(f, path));
    QString text = reporttest::FileText(path);
    EXPECT_TRUE(text.trimmed().startsWith(u"<HTML><HEAD></HEAD><BODY>"_s));
    ExpectInOrder(text, {u"VELMORA S.A. DE C.V."_s, u"MODULO DE VENTANILLA ÚNICA"_s,
                         u"CONTRA RECIBOS POR FECHA DE ELABORACIÓN"_s, u"ADEUDOS Y PAGOS"_s, u"01/03/2025"_s, u"AL"_s,
                         u"31/03/2025"_s, u"CVE."_s, u"SUCURSAL"_s, u"1 CR/2 FACTURA"_s, u"IMP. CHEQUE"_s,
                         u"</Table>"_s});
    EXPECT_EQ(Count(text, rowOpen), 2);
    EXPECT_EQ(Count(text, u"<TD colspan=1 ALIGN=\"center\">"_s), 28);   // the heading table's cells
    // the first row's cells, one per line, in the headings' order
    ExpectInOrder(text.mid(text.indexOf(rowOpen)),
                  {u"OFICINA CENTRAL"_s, u"UNIDAD NORTE"_s, u"PEX800101AA1"_s, u"8801"_s, u"JUAN PEREZ LOPEZ"_s,
                   u"21101"_s, u"80.00"_s, u"16.00"_s, u"1,234.50"_s, u"10/03/2025"_s, u"</Table>"_s});
    EXPECT_TRUE(text.contains(u"EMPRESA &amp; HIJOS SA"_s));
    EXPECT_TRUE(text.contains(u"-7.00"_s));
    const QStringList lines = text.split(u"\r\n"_s);
    const int firstRow = int(lines.indexOf(lines.filter(rowOpen).value(0)));
    ASSERT_GT(firstRow, 0);
    // the empty due date: an empty cell
    EXPECT_EQ(lines[firstRow + 17].simplified(),
              u"<TD colspan=1 ALIGN=\"left\"><font face=\"Arial\" size=1> </TD>"_s.simplified());

    ASSERT_TRUE(PVUVALCRSXLS3_MOD::Execute(f, path, 1));
    text = reporttest::FileText(path);
    EXPECT_EQ(Count(text, rowOpen), 2);   // the two invoices; the contra-recibo without any gives none
    ExpectInOrder(text, {u"FOLIO / FACTURA"_s, u"FOLIO FISCAL"_s, u"</Table>"_s, u"JUAN PEREZ LOPEZ"_s, u"FAC-B"_s,
                         u"116.00"_s, u"F-1"_s, u"fac-a"_s, u"aaaa-1111"_s});
    EXPECT_FALSE(text.contains(u"EMPRESA &amp; HIJOS SA"_s));

    f.status = u"P"_s;
    ASSERT_TRUE(PVUVALCRSXLS2_MOD::Execute(f, path));
    text = reporttest::FileText(path);
    EXPECT_TRUE(text.contains(u"PAGOS"_s));
    EXPECT_TRUE(text.contains(u"IMP. CHEQUE"_s));
    EXPECT_EQ(Count(text, rowOpen), 0);
}

// The panel as the user uses it: no type, then no date kind, each with its
// message (supplier and ZAVOD back to 0); the viewer keeps the panel open;
// "Excel" writes VU_CRS_<today>.XLS in the output folder, tells where, opens
// it and closes the panel.
TEST_P(CrValidation, PanelAsksWhatIsMissingThenWritesTheSpreadsheet)
{
    Add({.number = 1});
    AddInvoice(1, "FAC-A");
    Open();
    zeptest::Type(panel.get(), u"edtQVVNocegap"_s, u"77"_s);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_EQ(Shown(u"Para continuar debe seleccionar el Tipo = Servicios o Maiz ..."_s), 1);
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVNocegap"_s)->text().trimmed(), u"77"_s);

    zeptest::Choose(panel.get(), u"cmbQVVServmaiz"_s, 0);   // "Servicios"
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_EQ(Shown(u"Para continuar debe capturar todos los datos que se piden en pantalla..."_s), 1);
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVNocegap"_s)->text().trimmed(), u"0"_s);

    zeptest::Choose(panel.get(), u"cmbQVVFechade"_s, 1);   // "Elaboración"
    zeptest::Type(panel.get(), u"edtQVVFechain"_s, u"01/03/2025"_s);
    zeptest::Type(panel.get(), u"edtQVVFechafi"_s, u"31/03/2025"_s);
    zeptest::Choose(panel.get(), u"cmbQVVEstatus"_s, 2);   // "Adeudos y Pagos"
    zeptest::Choose(panel.get(), u"cmbQVVSucursal"_s, 0);  // "=   TODAS LAS SUCURSALES   ="
    reporttest::AnswerDialog(0);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    Pump();
    // the viewer opens over the work area, below the menu, within the area
    ASSERT_EQ(qv::report::ReportViewer::OpenViewers().size(), 1);
    {
        const QWidget* area = frame->mdiArea()->viewport();
        const QRect work(area->mapToGlobal(QPoint(0, 0)), area->size());
        const QRect shown = qv::report::ReportViewer::OpenViewers().first()->frameGeometry();
        EXPECT_EQ(shown.topLeft(), work.topLeft());
        EXPECT_TRUE(work.contains(shown)) << work.width() << "x" << work.height() << " " << shown.width() << "x"
                                          << shown.height();
    }
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"JUAN PEREZ LOPEZ"_s));
    EXPECT_FALSE(pages[0].contains(u"FAC-A"_s));
    EXPECT_TRUE(panel->isLoaded());
    // the panel has the focus back from the viewer
    EXPECT_EQ(QApplication::activeWindow(), panel->window());
    EXPECT_TRUE(panel->isActiveWindow());
    EXPECT_EQ(panel->LastFilter().branchFrom, 1);
    EXPECT_EQ(panel->LastFilter().branchTo, 59);
    EXPECT_EQ(panel->LastFilter().unitTo, 99);

    zeptest::Choose(panel.get(), u"cmbQVVReport"_s, 1);   // "Excel"
    Tick(u"chkQVVRep_deta"_s);
    messages.clear();
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    Pump();
    const QString name = single_window::WVUREPORTES::FileName(Date::Today());
    const QString path = QDir(files.path()).filePath(name);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Shown(u"El archivo quedo guardado en en "_s + QDir::toNativeSeparators(files.path()) + u" como: "_s
                    + name),
              1);
    EXPECT_EQ(opened, QStringList{QFileInfo(path).absoluteFilePath()});
    EXPECT_TRUE(reporttest::FileText(path).contains(u"FAC-A"_s));   // detailed: the invoice table
    EXPECT_FALSE(panel->isLoaded());
}

// A file that cannot be written is told and not opened; the panel stays.
TEST_P(CrValidation, UnwritableFileIsToldAndNotOpened)
{
    Add({.number = 1});
    const QString name = single_window::WVUREPORTES::FileName(Date::Today());
    ASSERT_TRUE(QDir(files.path()).mkdir(name));   // a folder in the file's place
    answerYes = true;
    Open();
    zeptest::Choose(panel.get(), u"cmbQVVServmaiz"_s, 0);
    zeptest::Choose(panel.get(), u"cmbQVVFechade"_s, 1);
    zeptest::Choose(panel.get(), u"cmbQVVReport"_s, 1);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_EQ(Shown(u"no se pudo guardar"_s), 1);
    EXPECT_EQ(Shown(u"El archivo quedo guardado"_s), 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(panel->isLoaded());
}

// The user's contra-recibo type: the setting's accounts take 3, branches 20
// and 21 take 4 whatever the account.
TEST_P(CrValidation, TypeThreeAccountsComeFromTheSetting)
{
    QFile ini(QV_DISP_MOD::IniFile);
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[UPELDORIX]\r\nCrReportsType3Users=MAIZ1, MAIZ2\r\n");
    ini.close();
    struct Case {
        const char* account;
        short branch;
        short type;
    };
    for (const Case& c : {Case{"MAIZ2", 1, 3}, Case{" MAIZ1 ", 7, 3}, Case{"CAPTURA", 1, 0}, Case{"maiz1", 1, 0},
                          Case{"MAIZ1", 21, 4}, Case{"CAPTURA", 20, 4}}) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(CrReportsUserType(QString::fromLatin1(c.account), c.branch), c.type);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CrValidation, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
