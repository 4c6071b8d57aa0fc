// The contra-recibo validation: its panel driven through its real fields and
// buttons, the selection of each report type, the viewer report and the
// spreadsheet.
#include "tests/reports/ReportSupport.h"
#include "tests/payables/DeliveryNoteReportTest.h"
#include "tests/support/ReportCuts.h"

#include "payables/validation_reports/RVALIDA1XLS_MOD.h"
#include "payables/validation_reports/RVALIDA1_MOD.h"
#include "payables/validation_reports/RVALIDAAJUSTE_MOD.h"
#include "payables/validation_reports/ValidatedContraRecibos.h"
#include "payables/validation_reports/WCPVALIDACR.h"

#include "runtime/core/Message.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using payables::validation::ValidationRequest;
using payables::validation::WCPVALIDACR;
using qv::Date;

namespace {

// Default branch of Core and the only branch Request() asks for, so a row given another one, such
// as contra-recibo 11 with branch 15, must never be selected. SetUp writes the same 14 as a
// literal in its SQL, so the two have to change together.
constexpr int kBranch = 14;   // a branch of these tests alone

// One contra-recibo of branch 14 (unit 1 unless told), due 10 March 2027.
struct Core {
    // The defaults make a row that Request(1) selects: supplier 500, status C, flow 0, due inside
    // March. A test therefore names just the fields that matter to it. Those designated
    // initializers must follow the order of declaration, so moving a field here breaks callers
    // that name it together with another.
    int number = 1;
    int supplier = 500;
    int unit = 1;
    const char* status = "C";
    const char* scope = "C";
    int flow = 0;
    const char* due = "2027-03-10";
    // 0001-01-01 stands for a date not set. It lies outside March 2027, so a report type that
    // selects on this date skips the row until a test gives it a real one. The three dates below
    // work the same way.
    const char* nafin = "0001-01-01";
    const char* bankPaid = "0001-01-01";
    const char* published = "0001-01-01";
    const char* discounted = "0001-01-01";
    int resource = 1;
    // Bank 3 is the BANFA row BANCO TRES. 99 is the row for all banks, which a request uses to
    // leave the bank open.
    int bank = 3;
    int folio = 0;
    // Kept as text and put into the SQL as it stands, so no rounding comes between the test and
    // the column.
    const char* amount = "100.00";
    // 0 means no adjustment: the relation of adjustments leaves such a row out, as it does
    // contra-recibo 304.
    int adjustment = 0;
    int branch = kBranch;
};

// Fixture for the tests below, which work at three depths. Selected() asks the reader alone which
// numbers a request gives; the Execute calls run one report on a hand-made Request(); the panel
// tests type and click in WCPVALIDACR and then check LastRequest(), the viewer pages or the file.
// In each case the rows must be in the tables before the report runs.
class ContraReciboValidation : public zeptest::DeliveryNoteReportTest {
protected:
    // The list names the tables that SetUp and the tests insert into. A test that starts writing
    // to another table needs it added here, or its rows could outlast the test and meet the next
    // one.
    ContraReciboValidation()
        : DeliveryNoteReportTest({.demo = false,
                                  .resetTables = {u"ZEP.AJUSTE1"_s, u"ZEP.CORE1"_s, u"ZEP.PROV"_s, u"ZEP.BCUOPERATIVAS"_s,
                                                  u"ZEP.BCSUCURSALES"_s, u"ZEP.BANFA"_s, u"ZEP.PERIODOS"_s,
                                                  u"ZEP.CPCONCEPTOS"_s}})
    {
    }

    // Lays down the catalogue rows that the tests share; contra-recibos are left to each test, so
    // CORE1 starts empty.
    void SetUp() override
    {
        // A skip or a failed ASSERT inside the called SetUp returns from that function alone, so
        // without the check below the inserts would still run with nothing set up under them.
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The details matter to the expected texts. A branch's description holds the company and
        // the branch name, which the panel splits into NomEmpresa and TituloSuc. The reports print
        // unit 1 as UNIDAD NOGALES, without the leading UNID. Unit 3 has no row, to test a missing
        // name. Week 10 runs from 8 to 12 March, and supplier 40000 carries characters that HTML
        // must escape.
        Exec({u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (1, 'ORGANISMO DE PRUEBA  OFICINA CENTRAL')"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (14, 'ORGANISMO DE PRUEBA  SUCURSAL SIERRA')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (14, 1, 'UNID UNIDAD NOGALES')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (14, 2, 'UNID UNIDAD AGUA PRIETA')"_s,
              u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (3, 'BANCO TRES')"_s,
              u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (99, 'TODOS LOS BANCOS')"_s,
              u"INSERT INTO ZEP.PERIODOS (anio, periodo, fein, fefi) VALUES (2027, 10, '2027-03-08 00:00:00', '2027-03-12 00:00:00')"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (1, 500, 'Granos del Norte')"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (1, 40000, 'A&B <1>')"_s});
        SetUpOutput();
    }

    // Builds the INSERT for one contra-recibo; nothing reaches the database until the text is
    // passed to Exec. Year 2027, week 10 and supplier class 1 are fixed.
    static QString Row(const Core& c)
    {
        // Each arg() call fills the lowest-numbered markers still left, so the calls must keep the
        // order of %1 to %17, not that of the Core fields. %16, the amount, goes into three
        // columns, the total among them, while coreiva stays 16.00 whatever the amount. That is
        // why three rows of 10.00, 20.00 and 30.00 total 60.00 with 48.00 of tax.
        return u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
               "coreiden, coreflujo, corerecurso, corebanco, corefolio, corefeve, corevennafin, corefpagobco, "
               "corepublicado, coredescontado, corefrxs, corefpago, coreimpc, coreiva, coreieps, coreimpa, "
               "coreimpaiva, coreimpbon, coreivabon, coreimtot, corecegap, coreprefcegap, corecegappaga, "
               "coreidnafin, coreajufolio) VALUES (2027, %1, %2, 1, %3, 10, %4, '%5', '%6', %7, %8, %9, %10, '%11 00:00:00', "
               "'%12 00:00:00', '%13 00:00:00', '%14 00:00:00', '%15 00:00:00', '2027-03-01 00:00:00', "
               "'0001-01-01 00:00:00', %16, 16.00, %16, 0, 0, 0, 0, %16, 0, 0, 0, 0, %17)"_s
            .arg(c.branch)
            .arg(c.unit)
            .arg(c.supplier)
            .arg(c.number)
            .arg(QString::fromLatin1(c.status), QString::fromLatin1(c.scope))
            .arg(c.flow)
            .arg(c.resource)
            .arg(c.bank)
            .arg(c.folio)
            .arg(QString::fromLatin1(c.due), QString::fromLatin1(c.nafin), QString::fromLatin1(c.bankPaid),
                 QString::fromLatin1(c.published), QString::fromLatin1(c.discounted), QString::fromLatin1(c.amount))
            .arg(c.adjustment);
    }

    // The request of type 1 of branch 14 for March 2027, as the panel forms it.
    static ValidationRequest Request(short type)
    {
        // The type is the one thing that varies here. The title stays that of type 1, so a test
        // that checks another type's heading sets TituloTipo itself.
        ValidationRequest r;
        r.TipoReporte = type;
        r.TituloTipo = u"VENCIMIENTO PROV."_s;
        r.NomEmpresa = u"ORGANISMO DE PRUEBA"_s;
        r.TituloSuc = u"SUCURSAL SIERRA"_s;
        r.TituloUop = u"CONSOLIDADO"_s;
        // L and C are two accepted scopes, not a range. Together they take contra-recibo 10, whose
        // scope is L, as well as those of scope C; with C in both places number 10 drops out.
        r.Iden1 = u"L"_s;
        r.Iden2 = u"C"_s;
        r.Prov1 = 0;
        // 0 to 999999 leaves the supplier open up to six digits, so supplier 40000 is taken along
        // with 500.
        r.Prov2 = 999999;
        r.SucIni = r.SucFin = kBranch;
        r.UopIni = 1;
        r.UopFin = 9;
        r.Estatus1 = r.Estatus2 = r.Estatus3 = u"C"_s;
        // 99 asks for no bank in particular. For type 3 it still leaves out a contra-recibo whose
        // own bank is 99, as number 6 shows.
        r.Banco = 99;
        r.Fein = Date::fromYmd(2027, 3, 1);
        r.Fefi = Date::fromYmd(2027, 3, 31);
        // T takes flow 0 but not flow 5; P is the choice that takes contra-recibo 4, the one with
        // flow 5.
        r.Pago = u"T"_s;
        // 9 leaves the resource open, while 0, 1 and 2 ask for that resource. 10 stands for none
        // chosen and selects nothing under type 3.
        r.Recurso = 9;
        r.ArchivoXls = u"Pago_CRS_050327.XLS"_s;
        return r;
    }

    // Runs the reader without any report and gives the numbers it hands to the callback. A
    // contra-recibo delivered twice would appear twice and fail the comparison.
    static QList<int> Selected(const ValidationRequest& r)
    {
        QList<int> numbers;
        payables::validation::ReadValidatedContraRecibos(
            r, u"TEST"_s, u"T00001"_s,
            [&](const payables::validation::ValidatedContraRecibo& c) { numbers << c.corenume; });
        // The reader's order is not what these cases test, so the numbers are sorted; expected
        // lists must therefore be written in ascending order.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    // Presses the panel's accept button and lets pending events run, so that the request, the
    // viewer or the messages can be read on return.
    void enter(WCPVALIDACR& p)
    {
        QTest::mouseClick(p.EnterButton(), Qt::LeftButton);
        Pump();
    }
};

// A head-office user: all branches, units 1 to 9, every supplier up to
// 999999, the titles of the choices, the weeks of the two dates. A title or
// week that the choices do not give is empty or 0, never the one of before.
TEST_P(ContraReciboValidation, PanelFormsTheRequestOfItsChoices)
{
    Exec({u"INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion) VALUES (1, 4, 'Faltantes')"_s});
    WCPVALIDACR panel(1, false);
    // Handed to QVObjDsp and checked again after Cancel, to show that the panel leaves the
    // caller's branch and unit as they were.
    short branch = 1, unit = 1;
    panel.QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(panel.isOpen());
    EXPECT_EQ(combo(panel, u"cmbQVVFechade"_s)->currentText(), u"Vencimiento proveedor"_s);
    EXPECT_EQ(combo(panel, u"cmbQVVSucursal"_s)->currentText(), u"Todas las Sucursales"_s);
    EXPECT_TRUE(panel.Field(u"cmbQVVSucursal"_s)->isEnabled());
    EXPECT_EQ(combo(panel, u"dynQVVBanco"_s)->currentText(), u"TODOS LOS BANCOS"_s);
    EXPECT_FALSE(panel.Field(u"dynQVVBanco"_s)->isEnabled());
    EXPECT_FALSE(panel.Field(u"cmbQVVConnumero"_s)->isEnabled());
    // The one concept inserted above and one entry more.
    EXPECT_EQ(combo(panel, u"cmbQVVConnumero"_s)->count(), 2);
    EXPECT_FALSE(panel.Field(u"edtQVVProv1"_s)->isVisible());
    EXPECT_FALSE(panel.Field(u"edtQVVCorefolio"_s)->isEnabled());
    // These are the first and last day of week 10, so both PeriodoIni and PeriodoFin come out as
    // 10.
    type(edit(panel, u"edtQVVFein"_s), u"08/03/2027"_s);
    type(edit(panel, u"edtQVVFefi"_s), u"12/03/2027"_s);
    enter(panel);
    EXPECT_TRUE(panel.isOpen());
    ValidationRequest r = panel.LastRequest();
    EXPECT_EQ(r.TipoReporte, 1);
    // Compared as one list so that a failure prints the whole request. With all branches the range
    // is 1 to 99, and with no folio typed CoreFolio is 0.
    EXPECT_EQ((QList<int>{r.Prov1, r.Prov2, r.SucIni, r.SucFin, r.UopIni, r.UopFin, r.PeriodoIni, r.PeriodoFin,
                          r.Banco, r.Recurso, r.CoreFolio}),
              (QList<int>{0, 999999, 1, 99, 1, 9, 10, 10, 99, 3, 0}));
    // The three statuses are joined: CCC is the same status three times. The last two titles are
    // empty because neither one branch nor one unit was chosen; a null and an empty QString
    // compare equal, so either passes.
    EXPECT_EQ((QStringList{r.TituloTipo, r.TituloRecurso, r.Iden1, r.Iden2, r.TituloIden, r.Estatus1 + r.Estatus2 +
                           r.Estatus3, r.TituloEdoCta, r.Pago, r.NomEmpresa.trimmed(), r.TituloSuc, r.TituloUop}),
              (QStringList{u"VENCIMIENTO PROV."_s, u"RECURSO FRONTERIZO"_s, u"L"_s, u"C"_s, u"CONSOLIDADO"_s,
                           u"CCC"_s, u"ESTADO DE CUENTA DE ADEUDOS POR PROVEEDOR"_s, u"T"_s,
                           u"ORGANISMO DE PRUEBA"_s, QString(), QString()}));
    QString doc;
    // No contra-recibo was inserted, so the report is a single page of heading and zero totals.
    EXPECT_EQ(ViewerPages(&doc).size(), 1);
    EXPECT_EQ(doc, u"01 Validación de Contrarecibos"_s);

    // Dates no week starts or ends on, no resource: week 0, no title.
    type(edit(panel, u"edtQVVFein"_s), u"09/03/2027"_s);
    // 9 and 11 March both lie inside week 10, yet the weeks become 0: a date has to be the very
    // start or end of a week, not merely fall within it.
    type(edit(panel, u"edtQVVFefi"_s), u"11/03/2027"_s);
    // The request before had RECURSO FRONTERIZO, so an empty title afterwards proves that the old
    // one was not kept.
    pick(panel, u"cmbQVVRecursos"_s, u"Sin recurso"_s);
    pick(panel, u"cmbQVVPago"_s, u"DAZ"_s);
    pick(panel, u"cmbQVVEstatus"_s, u"Todo"_s);
    enter(panel);
    ViewerPages();
    r = panel.LastRequest();
    EXPECT_EQ(r.PeriodoIni, 0);
    EXPECT_EQ(r.PeriodoFin, 0);
    EXPECT_EQ(r.TituloRecurso, QString());
    EXPECT_EQ(r.TituloIden, u"CONSOLIDADO - DAZ"_s);
    EXPECT_EQ(r.Estatus1 + r.Estatus2 + r.Estatus3, u"CIP"_s);
    EXPECT_EQ(r.TituloEdoCta, u"ESTADO DE CUENTA GENERAL POR PROVEEDOR"_s);

    // The report type sets the fields that apply to it.
    struct TypeCase {
        const char* caption;
        const char* status;
        bool statusOpen, bankOpen, datesOpen, folioOpen;
    };
    // The order counts, as each choice starts from what the previous one left. Publicación follows
    // two types that show Pagos, so its Adeudos shows that the panel sets the status anew. The
    // last type has its dates open, which the date typed after the loop depends on.
    const TypeCase types[] = {
        {"Folio de referencia", "Todo", false, true, false, true},
        {"Pago directo a proveedores", "Pagos", false, false, true, false},
        {"Descontados", "Pagos", false, true, true, false},
        {"Publicación", "Adeudos", true, false, true, false},
        {"Vencimiento NAFIN", "Adeudos", true, true, true, false},
    };
    for (const TypeCase& t : types) {
        SCOPED_TRACE(t.caption);
        // The captions hold accented letters and are read as UTF-8; the statuses are plain ASCII,
        // for which Latin-1 is enough.
        pick(panel, u"cmbQVVFechade"_s, QString::fromUtf8(t.caption));
        EXPECT_EQ(combo(panel, u"cmbQVVEstatus"_s)->currentText(), QString::fromLatin1(t.status));
        EXPECT_EQ(panel.Field(u"cmbQVVEstatus"_s)->isEnabled(), t.statusOpen);
        EXPECT_EQ(panel.Field(u"dynQVVBanco"_s)->isEnabled(), t.bankOpen);
        EXPECT_EQ(panel.Field(u"edtQVVFein"_s)->isEnabled(), t.datesOpen);
        EXPECT_EQ(panel.Field(u"edtQVVCorefolio"_s)->isEnabled(), t.folioOpen);
        // Closing the dates must also empty them, or the 9 March typed earlier would still stand
        // in a search by folio.
        if (!t.datesOpen)
            EXPECT_EQ(edit(panel, u"edtQVVFein"_s)->text(), QString());
    }

    // "abc" in a date: "Fecha inválida" titled "CPValidaCR", the date empty.
    QStringList titles;
    {
        // Takes over the messages within these braces in order to catch the title too, as the
        // messages list keeps the text alone. It still fills that list, so the check after the
        // block reads it as usual.
        qv::ScopedMessageHandler h([&](const qv::MessageRequest& m) {
            messages << m.text;
            titles << m.title;
            return qv::MsgAnswer::Ok;
        });
        messages.clear();
        type(edit(panel, u"edtQVVFein"_s), u"abc"_s);
    }
    EXPECT_EQ(messages, QStringList{u"Fecha inválida"_s});
    EXPECT_EQ(titles, QStringList{u"CPValidaCR"_s});
    // The refused text leaves the field at a null date, not at the last valid one.
    EXPECT_EQ(panel.DateValue(u"edtQVVFein"_s), Date());

    // Adjustments to a spreadsheet are refused; nothing is written or opened.
    pick(panel, u"cmbQVVFechade"_s, u"Ajustes"_s);
    pick(panel, u"cmbQVVReport"_s, u"Excel"_s);
    messages.clear();
    enter(panel);
    EXPECT_EQ(messages, QStringList{u"No esta habilitada esta opción..."_s});
    EXPECT_TRUE(panel.isOpen());
    // Nothing earlier in this test opens a file either, so an empty list is enough.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QDir(files.path()).entryList({u"*.XLS"_s}).isEmpty());

    // One supplier: its two boxes shown at 0 and 0, then what the user types.
    pick(panel, u"cmbQVVProveedor"_s, u"Un Solo Proveedor"_s);
    ASSERT_TRUE(panel.Field(u"edtQVVProv1"_s)->isVisible());
    // Both boxes are the ends of a range; the same number in both asks for one supplier.
    EXPECT_EQ(panel.Whole(u"edtQVVProv2"_s), 0);
    type(edit(panel, u"edtQVVProv1"_s), u"140500"_s);
    type(edit(panel, u"edtQVVProv2"_s), u"140500"_s);
    // The type and the output were left on the refused pair, Ajustes and Excel, and must be put
    // back before the panel will run a report.
    pick(panel, u"cmbQVVFechade"_s, u"Vencimiento proveedor"_s);
    pick(panel, u"cmbQVVReport"_s, u"Normal"_s);
    enter(panel);
    ViewerPages();
    EXPECT_EQ(panel.LastRequest().Prov1, 140500);
    EXPECT_EQ(panel.LastRequest().Prov2, 140500);

    // The payments to suppliers go to their own report by its name.
    ASSERT_TRUE(payables::validation::HasValidationReport(u"RCPPAGOSCRS_MOD"_s));
    pick(panel, u"cmbQVVFechade"_s, u"Pago a proveedores"_s);
    pick(panel, u"cmbQVVReport"_s, u"Normal"_s);
    messages.clear();
    enter(panel);
    QString payments;
    EXPECT_FALSE(ViewerPages(&payments).isEmpty());
    // The document's name tells which report ran; the collected messages are printed on failure,
    // since a refusal would show there.
    EXPECT_EQ(payments, u"Pago de contra recibos por cheque y transferencia"_s) << messages.join(u'|').toStdString();
    EXPECT_EQ(Shown(u"Opción no disponible"_s), 0);

    QTest::mouseClick(panel.CancelButton(), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(branch, 1);
    EXPECT_EQ(unit, 1);
}

// A branch user lists that branch alone: its title, its units; a unit
// chosen gives its own range and name; one the branch lacks, CONSOLIDADO.
TEST_P(ContraReciboValidation, BranchUserListsItsOwnBranch)
{
    WCPVALIDACR panel(1, false);
    // Unit 2 is passed in, yet the first request below covers units 1 to 9: the user's own unit
    // does not narrow the list until it is picked.
    short branch = kBranch, unit = 2;
    panel.QVObjDsp(branch, unit);
    Pump();
    EXPECT_FALSE(panel.Field(u"cmbQVVSucursal"_s)->isEnabled());
    EXPECT_EQ(combo(panel, u"cmbQVVSucursal"_s)->currentText(), u"SUCURSAL SIERRA"_s);
    // The two units of branch 14 and the entry for all of them.
    EXPECT_EQ(combo(panel, u"cmbQVVUnidad"_s)->count(), 3);
    enter(panel);
    ViewerPages();
    ValidationRequest r = panel.LastRequest();
    EXPECT_EQ((QList<int>{r.SucIni, r.SucFin, r.UopIni, r.UopFin}), (QList<int>{14, 14, 1, 9}));
    EXPECT_EQ(r.TituloSuc, u"SUCURSAL SIERRA"_s);
    EXPECT_EQ(r.TituloUop, u"CONSOLIDADO"_s);
    pick(panel, u"cmbQVVUnidad"_s, u"UNID UNIDAD AGUA PRIETA"_s);
    enter(panel);
    ViewerPages();
    r = panel.LastRequest();
    // A chosen unit is both ends of its range, so the 1 to 9 of the request before must be gone.
    EXPECT_EQ((QList<int>{r.UopIni, r.UopFin}), (QList<int>{2, 2}));
    EXPECT_EQ(r.TituloUop, u"UNID UNIDAD AGUA PRIETA"_s);
    QTest::mouseClick(panel.CancelButton(), Qt::LeftButton);
    Pump();
}

// Each report type selects on its own date and its own tests of flow,
// bank, resource and folio; type 2, 8 and 9 select nothing here.
TEST_P(ContraReciboValidation, EachTypeSelectsOnItsOwnConditions)
{
    // Each row departs from the default in the few fields its cases need. Numbers 5 to 9 are due
    // in April so that type 1 skips them and only their own date can bring them in. Number 11
    // matches type 1 in all but its branch and appears in no expected list.
    Exec({Row({.number = 1}),
          Row({.number = 2, .supplier = 40000}),
          Row({.number = 3, .status = "P"}),
          Row({.number = 4, .flow = 5}),
          Row({.number = 5, .due = "2027-04-01", .nafin = "2027-03-15", .resource = 2}),
          Row({.number = 6, .due = "2027-04-01", .nafin = "2027-03-15", .bank = 99}),
          Row({.number = 7, .due = "2027-04-01", .bankPaid = "2027-03-20", .resource = 0}),
          Row({.number = 8, .due = "2027-04-01", .published = "2027-03-02", .folio = 77}),
          Row({.number = 9, .due = "2027-04-01", .discounted = "2027-03-03", .bank = 4, .folio = 77}),
          Row({.number = 10, .unit = 2, .scope = "L"}),
          Row({.number = 11, .branch = 15})});
    struct Case {
        const char* what;
        short type;
        // Alters a fresh Request() for the case. It may be empty, and calling an empty
        // std::function throws, hence the test in the loop.
        std::function<void(ValidationRequest&)> change;
        QList<int> numbers;
    };
    // Read each case against the rows above. Type 1 as it stands drops 3 for its status, 4 for its
    // flow, 5 to 9 for their due date and 11 for its branch, which leaves 1, 2 and 10. The one-day
    // case shows that both ends of the date range are included. Bank 4 for type 4 gives nothing
    // because 7, the one row with a bank payment date, is of bank 3.
    const Case cases[] = {
        {"due date, every supplier of six digits", 1, {}, {1, 2, 10}},
        {"due date, the one day", 1,
         [](ValidationRequest& r) { r.Fein = r.Fefi = Date::fromYmd(2027, 3, 10); }, {1, 2, 10}},
        {"due date, DAZ flow", 1, [](ValidationRequest& r) { r.Pago = u"P"_s; }, {4}},
        {"due date, central only", 1, [](ValidationRequest& r) { r.Iden1 = r.Iden2 = u"C"_s; }, {1, 2}},
        {"due date, paid", 1, [](ValidationRequest& r) { r.Estatus1 = r.Estatus2 = r.Estatus3 = u"P"_s; }, {3}},
        {"due date, unit 2", 1, [](ValidationRequest& r) { r.UopIni = r.UopFin = 2; }, {10}},
        {"due date, one supplier", 1, [](ValidationRequest& r) { r.Prov1 = r.Prov2 = 40000; }, {2}},
        {"NAFIN, every bank below 99", 3, {}, {5}},
        {"NAFIN, resource 2", 3, [](ValidationRequest& r) { r.Recurso = 2; }, {5}},
        {"NAFIN, resource 1", 3, [](ValidationRequest& r) { r.Recurso = 1; }, {}},
        {"NAFIN, resource not chosen", 3, [](ValidationRequest& r) { r.Recurso = 10; }, {}},
        {"bank payment, resource 0", 4, [](ValidationRequest& r) { r.Recurso = 0; }, {7}},
        {"bank payment, bank 4", 4, [](ValidationRequest& r) { r.Banco = 4; }, {}},
        {"published", 5, {}, {8}},
        {"discounted, bank 4", 6, [](ValidationRequest& r) { r.Banco = 4; }, {9}},
        {"discounted, bank 3", 6, [](ValidationRequest& r) { r.Banco = 3; }, {}},
        {"folio 77, no dates", 7,
         [](ValidationRequest& r) {
             // With null dates the folio alone decides: 8 and 9 share folio 77 though their banks
             // and dates differ.
             r.CoreFolio = 77;
             r.Fein = r.Fefi = Date();
         },
         {8, 9}},
        {"payments", 2, {}, {}},
        {"adjustments", 8, {}, {}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that one case's change cannot reach the next.
        ValidationRequest r = Request(c.type);
        if (c.change)
            c.change(r);
        EXPECT_EQ(Selected(r), c.numbers) << c.what;
    }
}

// The viewer: a line per contra-recibo, each unit's own name (none for a
// unit without its row, not the one of the line before), a total per
// supplier and the grand total, the bank's name in the heading.
TEST_P(ContraReciboValidation, ViewerGroupsBySupplier)
{
    // The unit of 102 has no row in BCUOPERATIVAS, and 201 is negative to test the sign and the
    // thousands separator. The sums are 100.00 + 50.50 = 150.50 for supplier 500, and 150.50 -
    // 1,234.50 = -1,084.00 in all.
    Exec({Row({.number = 101, .amount = "100.00"}), Row({.number = 102, .unit = 3, .amount = "50.50"}),
          Row({.number = 201, .supplier = 40000, .amount = "-1234.50"})});
    ValidationRequest r = Request(1);
    // The default rows are of bank 3, so naming it loses none of them and puts BANCO TRES in the
    // heading.
    r.Banco = 3;
    RVALIDA1_MOD::Execute(r);
    QString doc;
    const QStringList pages = ViewerPages(&doc);
    ASSERT_EQ(pages.size(), 1);
    const QString& p = pages[0];
    SCOPED_TRACE(p.toStdString());
    const QStringList inOrder{u"ORGANISMO DE PRUEBA"_s, u"SUCURSAL SIERRA"_s, u"Página:"_s, u"{{Pages}}"_s,
                              u"VENCIMIENTO PROV."_s, u"BANCO TRES"_s, u"500 GRANOS DEL NORTE"_s,
                              u"10 101 1 UNIDAD NOGALES 100.00 16.00 100.00"_s, u"01/03/2027 10/03/2027"_s,
                              u"10 102 3 50.50"_s, u"TOTAL POR PROVEEDOR 2 150.50"_s, u"40000 A&B <1>"_s, u"201"_s,
                              u"-1,234.50 16.00 -1234.50"_s, u"TOTAL POR PROVEEDOR 1 -1,234.50 16.00 -1,234.50"_s,
                              u"TOTAL 3 -1,084.00"_s};
    ExpectInOrder(p, inOrder);
    EXPECT_FALSE(p.contains(u"3 UNIDAD NOGALES 102"_s));

    // Nothing selected: the heading and the two totals at zero.
    RVALIDA1_MOD::Execute(Request(9));
    // Type 9 selects nothing whatever the tables hold, so the rows inserted above do not matter
    // here.
    const QStringList empty = ViewerPages();
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].contains(u"TOTAL POR PROVEEDOR 0 0.00"_s)) << empty[0].toStdString();
    EXPECT_TRUE(empty[0].contains(u"TOTAL 0 0.00"_s)) << empty[0].toStdString();
}

// The relation of adjustments: the contra-recibos that carry one, each with
// the concept of the last line of its adjustment (by year, line and
// document); an adjustment without lines or whose concept is not an
// adjustment concept has no description, never the one of the line before.
TEST_P(ContraReciboValidation, AdjustmentsCarryTheConceptOfTheirLastLine)
{
    // Writes one line of an adjustment: row goes to ajunumasg and kind to ajuconcepto, while the
    // document number ajunum is always 1.
    const auto line = [](int year, int folio, int row, int kind) {
        return u"INSERT INTO ZEP.AJUSTE1 (ajuanio, ajufolio, ajunumasg, ajunum, ajuconcepto, ajuimpbru, ajuimpiva) "
               "VALUES (%1, %2, %3, 1, %4, 10.00, 1.60)"_s.arg(year).arg(folio).arg(row).arg(kind);
    };
    // Adjustment 55 is laid out to catch a wrong order. By year and then line its lines run
    // 2026/2, 2027/0, 2027/1, so the last has concept 6, DEVOLUCIONES. Going by line number alone,
    // or by order of insertion, would end on concept 4, FALTANTES. Adjustment 56 has no lines, and
    // the concept of 57 belongs to another group. 304 has no adjustment and 306 is paid, so
    // neither may be listed.
    Exec({u"INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion) VALUES (1, 4, 'FALTANTES')"_s,
          u"INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion) VALUES (1, 6, 'DEVOLUCIONES')"_s,
          u"INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion) VALUES (2, 9, 'OTRO GRUPO')"_s,
          line(2027, 55, 1, 6), line(2026, 55, 2, 4), line(2027, 55, 0, 4), line(2027, 57, 1, 9),
          Row({.number = 301, .amount = "10.00", .adjustment = 55}),
          Row({.number = 302, .amount = "20.00", .adjustment = 55}),
          Row({.number = 303, .amount = "30.00", .adjustment = 56}),
          Row({.number = 304, .amount = "40.00"}),
          Row({.number = 305, .supplier = 40000, .amount = "50.00", .adjustment = 57}),
          Row({.number = 306, .status = "P", .amount = "60.00", .adjustment = 55})});
    // The reader behind Selected() gives nothing for type 8, yet this report does list rows for
    // the same request.
    ValidationRequest r = Request(8);
    r.TituloTipo = u"RELACIÓN DE AJUSTES"_s;
    RVALIDAAJUSTE_MOD::Execute(r);
    // The headings whole; a unit's name is kept to its column.
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    // last() must not be called on an empty list, so the test stops here if no viewer opened.
    ASSERT_FALSE(viewers.isEmpty());
    EXPECT_EQ(zeptest::CutTexts(viewers.last()->document(), zeptest::ClippedColumns::MayCut), QStringList());
    QString doc;
    const QStringList pages = ViewerPages(&doc);
    EXPECT_EQ(doc, u"01 Validacíon de ajustes aplicados a contra recibos"_s);
    ASSERT_EQ(pages.size(), 1);
    const QString& p = pages[0];
    SCOPED_TRACE(p.toStdString());
    // For 303 and 305 the adjustment's folio comes right after the due date, which leaves no room
    // for a description. The totals are 10 + 20 + 30 = 60.00 with 3 x 16.00 = 48.00 of tax, then
    // 110.00 and 64.00 with 305 added.
    const QStringList inOrder{u"RELACIÓN DE AJUSTES"_s, u"DESCRIPCIÓN"_s, u"500 GRANOS DEL NORTE"_s,
                              u"1 UNIDAD NOGALES 301"_s, u"10.00 16.00 0.00 0.00 10.00"_s, u"DEVOLUCIONES 55"_s,
                              u"302"_s, u"DEVOLUCIONES 55"_s, u"303"_s, u"10/03/2027 56"_s,
                              u"TOTAL POR PROVEEDOR 3 60.00 48.00"_s, u"40000 A&B <1>"_s, u"305"_s,
                              u"10/03/2027 57"_s, u"TOTAL POR PROVEEDOR 1 50.00"_s, u"TOTAL 4 110.00 64.00"_s};
    ExpectInOrder(p, inOrder);
    // These are looked for anywhere in the page, so new test data must not bring in an amount or
    // number containing 304 or 306.
    for (const char* absent : {"FALTANTES", "OTRO GRUPO", "304", "306"})
        EXPECT_FALSE(p.contains(QString::fromLatin1(absent))) << absent;
}

// A supplier whose lines run over a page goes on under the next page's
// heading with its lines alone; every page has the heading.
TEST_P(ContraReciboValidation, ASupplierRunsOnOverThePage)
{
    QStringList rows;
    // Sixty equal rows, numbered 1001 to 1060, are enough to fill one page and start a second.
    for (int n = 1; n <= 60; ++n)
        rows << Row({.number = 1000 + n});
    Exec(rows);
    RVALIDA1_MOD::Execute(Request(1));
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 2);
    for (const QString& p : pages)
        EXPECT_TRUE(p.startsWith(u"ORGANISMO DE PRUEBA"_s)) << p.left(80).toStdString();
    EXPECT_TRUE(pages[0].contains(u"500 GRANOS DEL NORTE"_s));
    EXPECT_FALSE(pages[1].contains(u"GRANOS DEL NORTE"_s));
    // The first page holds 38 lines, up to 1038, and the other 22 follow on the second. The spaces
    // around the number keep it from matching inside a longer one. A change to the page's heading
    // or line height moves this break.
    EXPECT_TRUE(pages[0].contains(u" 1038 "_s));
    EXPECT_TRUE(pages[1].contains(u" 1039 "_s) && !pages[0].contains(u" 1039 "_s));
    // The total covers both pages, 60 x 100.00, and not just the lines of the page it stands on.
    EXPECT_TRUE(pages[1].contains(u"TOTAL POR PROVEEDOR 60 6,000.00"_s)) << pages[1].toStdString();
}

// The spreadsheet: the heading table, a table per contra-recibo, the
// supplier and grand totals; every cell escaped.
TEST_P(ContraReciboValidation, SpreadsheetTablesEscapeTheirCells)
{
    Exec({Row({.number = 101, .amount = "100.00"}), Row({.number = 201, .supplier = 40000, .amount = "-1234.50"})});
    const QString path = RVALIDA1XLS_MOD::Execute(Request(1));
    // An empty path means that no file was written.
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).fileName(), u"Pago_CRS_050327.XLS"_s);
    // simplified() turns each run of spaces and line breaks into one space, so the expected texts
    // do not depend on how the file is laid out.
    const QString text = reporttest::FileText(path).simplified();
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.startsWith(u"<TABLE> <TR> <TD> No. </TD> <TD> PROVEEDOR </TD>"_s));
    EXPECT_TRUE(text.contains(u"<TD> A&amp;B &lt;1&gt; </TD>"_s));
    EXPECT_FALSE(text.contains(u"<1>"_s));
    EXPECT_TRUE(text.contains(u"<TD> UNIDAD NOGALES </TD> <TD> 101 </TD>"_s));
    EXPECT_TRUE(text.contains(u"<TD> -1,234.50 </TD> <TD> 16.00 </TD> <TD> -1234.50 </TD>"_s));
    // The supplier totals and the grand total: the count, six empty cells, the sums.
    EXPECT_TRUE(text.contains(u"<TD> 1 </TD> <TD> </TD> <TD> </TD> <TD> </TD> <TD> </TD> <TD> </TD> <TD> </TD> "
                              "<TD> 100.00 </TD>"_s));
    // 100.00 - 1,234.50 = -1,134.50, and the grand total is the last thing in the file.
    EXPECT_TRUE(text.endsWith(u"<TD> -1,134.50 </TD> </TR> </TABLE>"_s));
    // One heading, two contra-recibos, two supplier totals and one grand total.
    EXPECT_EQ(text.count(u"<TABLE>"_s), 6);

    // Nothing selected: the heading table and two totals of nothing.
    ValidationRequest none = Request(1);
    // No contra-recibo belongs to supplier 7.
    none.Prov1 = none.Prov2 = 7;
    // A name of its own, so that this run does not meet the file written above.
    none.ArchivoXls = u"Pago_CRS_060327.XLS"_s;
    const QString empty = reporttest::FileText(RVALIDA1XLS_MOD::Execute(none)).simplified();
    // The heading, one supplier total and the grand total: the supplier total is written even when
    // there was no supplier.
    EXPECT_EQ(empty.count(u"<TABLE>"_s), 3);
    EXPECT_EQ(empty.count(u"<TD> 0 </TD> <TD> </TD>"_s), 2) << empty.toStdString();
    // Eight sums in each of the two totals.
    EXPECT_EQ(empty.count(u"<TD> 0.00 </TD>"_s), 16);
}

// "Excel" from the panel: Pago_CRS_ and the day the panel opened, in the
// output folder, announced with that folder, opened; the panel closes.
TEST_P(ContraReciboValidation, SpreadsheetFromThePanelOpensAndCloses)
{
    // The day is written as ddMMyy straight after the prefix. An underscore has to be part of the
    // prefix, as the second name shows.
    EXPECT_EQ(WCPVALIDACR::FileName(u"Pago_CRS_"_s, Date::fromYmd(2027, 3, 5)), u"Pago_CRS_050327.XLS"_s);
    EXPECT_EQ(WCPVALIDACR::FileName(u"Pago_Directo"_s, Date::fromYmd(2026, 12, 16)), u"Pago_Directo161226.XLS"_s);
    Exec({Row({.number = 101})});
    WCPVALIDACR panel(1, false);
    short branch = kBranch, unit = 1;
    panel.QVObjDsp(branch, unit);
    Pump();
    // The whole of March, so that contra-recibo 101, due on the 10th, is in the file.
    type(edit(panel, u"edtQVVFein"_s), u"01/03/2027"_s);
    type(edit(panel, u"edtQVVFefi"_s), u"31/03/2027"_s);
    pick(panel, u"cmbQVVReport"_s, u"Excel"_s);
    messages.clear();
    enter(panel);
    // The panel dates the file itself, so the expected name is worked out from today and not
    // written as a literal.
    const QString name = WCPVALIDACR::FileName(u"Pago_CRS_"_s, Date::Today());
    const QString path = QFileInfo(files.filePath(name)).absoluteFilePath();
    ASSERT_TRUE(QFileInfo::exists(path)) << messages.join(u'|').toStdString();
    // Comparing the whole list also shows that this was the one message: with no earlier file of
    // that name there was nothing to ask.
    EXPECT_EQ(messages, QStringList{u"El archivo quedo guardado en en "_s +
                                    QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + u"> como: "_s + name});
    // Must hold before opened[0] is read.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).absoluteFilePath(), path);
    EXPECT_TRUE(reporttest::FileText(path).contains(u"GRANOS DEL NORTE"_s));
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(branch, kBranch);

    // Again, and the user keeps the file there: nothing announced or opened, the panel stays.
    WCPVALIDACR again(1, false);
    again.QVObjDsp(branch, unit);
    Pump();
    pick(again, u"cmbQVVReport"_s, u"Excel"_s);
    // Answers no to the question about the file that the first panel left under the same name.
    answerYes = false;
    // Drops the first run's announcement, which would otherwise be counted below.
    messages.clear();
    enter(again);
    EXPECT_EQ(Shown(u"El archivo quedo guardado"_s), 0) << messages.join(u'|').toStdString();
    // Still the one file opened by the first run.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(again.isOpen());
    QTest::mouseClick(again.CancelButton(), Qt::LeftButton);
    Pump();
}

// Runs each TEST_P above once per engine, with the engine's name in the test's name. Without this
// line the tests would compile but not run.
INSTANTIATE_TEST_SUITE_P(Engines, ContraReciboValidation, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
