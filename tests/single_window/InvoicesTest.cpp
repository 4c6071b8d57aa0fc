// The single window's supplier invoices: the checks of a document typed by
// hand, its amounts and IEPS total written in one step, the selection mark,
// the contra-recibo numbering, the IEPS lines and the portal unmark.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Simulator.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "single_window/invoices/InvoiceScreens.h"
#include "single_window/invoices/PBUSCAFOLIOFISCAL2_MOD.h"
#include "single_window/invoices/PCPVALIDAPROVSTATUS_MOD.h"
#include "single_window/invoices/PDESMARCACRCFDI_MOD.h"
#include "single_window/invoices/PMVASIGNACION_MOD.h"
#include "single_window/invoices/PVUIMPORTEIEPS_MOD.h"
#include "single_window/invoices/PVUSELECCION_MOD.h"
#include "single_window/invoices/TFFACTURASIEPS.h"
#include "single_window/invoices/TVUFACTURAS.h"
#include "single_window/invoices/WVUMAESTRO.h"
#include "single_window/invoices/WVUVENCIMIENTO.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/MainForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using single_window::InvoiceKey;

namespace {

const QString kPap = u"PAP900101AB1"_s;
const QString kUuid = u"6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B0"_s;   // + 1..5

class Invoices : public zeptest::ScreenTest {
protected:
    bool everyDemoDocument = false;
    Invoices()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.FFACTURASIEPSDET"_s, u"ZEP.FFACTURASIEPS"_s, u"ZEP.FFACTURAS1"_s,
                                      u"ZEP.FOLIOS"_s}},
                     {u"Default"_s, u"CFD"_s}) {}
    void SetUp() override
    {
        single_window::RegisterInvoiceScreens();
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The contra-recibo demo's documents are set aside: the lists checked
        // here are the capture demo's.
        if (!everyDemoDocument)
            Exec({u"DELETE FROM ZEP.FFACTURAS1 WHERE FactNumero LIKE 'CR_-%'"_s});
    }
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        if (ieps && ieps->isLoaded())
            ieps->Unload();
        Pump();
        screen.reset();
        ieps.reset();
        ScreenTest::TearDown();
    }
    void Open(const QString& mode, const QString& number = {}, short type = 0)
    {
        screen = std::make_unique<single_window::TVUFACTURAS>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short b = 1, u = 1, t = type;
        QString r = kPap, n = number, m = mode;
        screen->QVObjDsp(b, u, r, n, t, m);
        Pump();
    }
    void Type(const QString& field, const QString& text) { zeptest::Type(screen.get(), field, text); }
    void Choose(const QString& combo, int entry) { zeptest::Choose(screen.get(), combo, entry); }
    void Confirm() { zeptest::Press(screen.get(), u"Btn_enter"_s); }
    bool IsOpen() const { return screen && screen->isLoaded() && screen->isOpen(); }
    QString Text(const QString& field) { return zeptest::LineEdit(screen.get(), field)->text(); }
    // The key and the checked fields of a new document, typed as a clerk does.
    void TypeHeader(const QString& rfc, const QString& number, const QString& uuid, const QString& area)
    {
        Type(u"edtQVA572"_s, rfc);
        Type(u"edtQVA573"_s, number);
        Choose(u"cmbQVA574"_s, 1);   // Factura
        Type(u"edtQVA906"_s, uuid);
        Type(u"edtQVA550"_s, u"servicio de limpieza"_s);
        Type(u"edtQVA551"_s, area);
    }
    // Gross, rate (entry of the list) and the withholdings.
    void TypeAmounts(const QString& gross, int rate, const QString& retVat = {}, const QString& isr = {})
    {
        Type(u"edtQVA554"_s, gross);
        Choose(u"cmbQVA564"_s, rate);
        if (!retVat.isEmpty())
            Type(u"edtQVA566"_s, retVat);
        if (!isr.isEmpty())
            Type(u"edtQVA567"_s, isr);
    }
    QString Row(const QString& column, const QString& number, int type = 1)
    {
        return Peek(u"SELECT %1 FROM ZEP.FFACTURAS1 WHERE SucCve = 1 AND UopCve = 1 AND FProvrfc = '%2' AND "
                    "FactNumero = '%3' AND Fatipodoc = %4"_s.arg(column, kPap, number).arg(type))
            .trimmed();
    }
    void AddIeps(const QString& number, const QStringList& amounts, bool header = true)
    {
        QStringList sql;
        if (header)
            sql << u"INSERT INTO ZEP.FFACTURASIEPS VALUES (1, 1, '%1', '%2', 1, %3)"_s.arg(kPap, number).arg(amounts.size());
        for (int i = 0; i < amounts.size(); ++i)
            sql << u"INSERT INTO ZEP.FFACTURASIEPSDET VALUES (1, 1, '%1', '%2', 1, %3, 8, %4)"_s.arg(kPap, number)
                       .arg(i + 1)
                       .arg(amounts[i]);
        Exec(sql);
    }
    std::unique_ptr<single_window::TVUFACTURAS> screen;
    std::unique_ptr<single_window::TFFACTURASIEPS> ieps;
};

// The generic checks of the screen declarations (columns, tab order,
// buttons naming their actions).
TEST(InvoiceScreens, DeclarationsAreSound)
{
    using namespace qv::screens;
    for (const TransactionDecl* d : {&single_window::TVUFACTURAS::Declaration(),
                                     &single_window::TFFACTURASIEPS::Declaration()})
        EXPECT_TRUE(CheckDeclaration(*d).isEmpty()) << d->object.toStdString() << ": "
                                                    << CheckDeclaration(*d).join(u'|').toStdString();
    for (const FormDecl* d : {&single_window::WVUMAESTRO::Declaration(), &single_window::WVUVENCIMIENTO::Declaration()})
        EXPECT_TRUE(CheckDeclaration(*d).isEmpty()) << d->object.toStdString() << ": "
                                                    << CheckDeclaration(*d).join(u'|').toStdString();
}

TEST_P(Invoices, ProviderStatusAndFiscalFolioChecks)
{
    struct StatusCase {
        QString rfc;
        short expected;
    } statuses[] = {{u"TRA010203MN4"_s, 5}, {u"  lim880808kl3 "_s.toUpper(), 1}, {kPap, 0}, {u"XXX010101XX1"_s, 7}};
    for (const StatusCase& c : statuses) {
        short status = 7;   // what the caller had
        PCPVALIDAPROVSTATUS_MOD::Execute(c.rfc, status);
        EXPECT_EQ(status, c.expected) << c.rfc.toStdString();
    }
    struct FolioCase {
        QString rfc, uuid;
        short found;
    } folios[] = {
        {kPap, kUuid + u"1"_s, 1},
        {u" pap900101ab1"_s, u" "_s + kUuid + u"3  "_s, 1},   // blanks around, RFC in lower case
        {kPap, kUuid + u"5"_s, 0},                           // a CFDI of another kind
        {u"GOLJ750315QX2"_s, kUuid + u"1"_s, 0},             // another issuer's
        {kPap, QString(), 0},
    };
    for (const FolioCase& c : folios) {
        short found = 9;
        PBUSCAFOLIOFISCAL2_MOD::Execute(c.rfc, c.uuid, found);
        EXPECT_EQ(found, c.found) << c.rfc.toStdString() << " " << c.uuid.toStdString();
    }
}

// Gross 1,000.00 at 16 % with 106.67 of VAT and 100.00 of ISR withheld:
// VAT 160.00, total 953.33; with IEPS lines of 50.00 the document stores
// 1,003.33 and its IEPS total 50.00 in the same write.
TEST_P(Invoices, ATypedInvoiceStoresItsAmountsWithItsIepsTotal)
{
    AddIeps(u"F-900"_s, {u"30.00"_s, u"20.00"_s});
    Open(u"INS"_s);
    TypeHeader(u"pap900101ab1"_s, u"f-900"_s, kUuid + u"3"_s, u"10"_s);
    TypeAmounts(u"1000"_s, 3, u"106.67"_s, u"100"_s);   // 16 %
    EXPECT_EQ(Text(u"edtQVVAreanom"_s), "DIRECCION");
    EXPECT_EQ(Text(u"edtQVA546"_s), "PAPELERIA ARCOS SA DE CV");
    Type(u"edtQVA568"_s, QString());
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"FIVA"_s, u"F-900"_s).toDouble(), 160.0);
    EXPECT_EQ(Row(u"FIepsTotal"_s, u"F-900"_s).toDouble(), 50.0);
    EXPECT_EQ(Row(u"FimpoTot"_s, u"F-900"_s).toDouble(), 1003.33);
    EXPECT_EQ(Row(u"Fstatus"_s, u"F-900"_s), "C");
    EXPECT_EQ(Row(u"FactConcep"_s, u"F-900"_s), "SERVICIO DE LIMPIEZA");
    EXPECT_EQ(Row(u"FactCR"_s, u"F-900"_s), "0");
    for (const QString& empty : {u"FTUA"_s, u"FRetHotel"_s})   // zero amounts typed by hand are NULL
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactNumero = 'F-900' AND %1 IS NULL"_s.arg(empty)), "1")
            << empty.toStdString();
    EXPECT_EQ(frame->Panel(2), "Done");
    // The screen stays for the next document, its fields empty.
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Text(u"edtQVA572"_s).trimmed().isEmpty()) << Text(u"edtQVA572"_s).toStdString();
    EXPECT_EQ(Text(u"edtQVA554"_s), "0.00");
}

// VAT and total are taken to cents by the system's rounding.
TEST_P(Invoices, AmountsAreRoundedToCents)
{
    struct Case {
        QString number, uuid, gross;
        int rate;
        double vat, total;
    } cases[] = {
        {u"R-1"_s, kUuid + u"4"_s, u"123.45"_s, 3, 19.75, 143.20},   // 19.752
        {u"R-2"_s, kUuid + u"3"_s, u"10.30"_s, 2, 1.55, 11.85},      // 1.545
    };
    Open(u"INS"_s);
    for (const Case& c : cases) {
        TypeHeader(kPap, c.number, c.uuid, u"10"_s);
        TypeAmounts(c.gross, c.rate);
        Type(u"edtQVA568"_s, QString());
        Confirm();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_EQ(Row(u"FIVA"_s, c.number).toDouble(), c.vat) << c.number.toStdString();
        EXPECT_EQ(Row(u"FimpoTot"_s, c.number).toDouble(), c.total) << c.number.toStdString();
    }
}

// What stops a document, with the clerk's message, and nothing written.
TEST_P(Invoices, RefusedSupplierFolioAndArea)
{
    struct Case {
        QString rfc, uuid, area, message;
    } cases[] = {
        {u"TRA010203MN4"_s, u"9A8B7C6D-5E4F-4A3B-2C1D-0E9F8A7B6C02"_s, u"10"_s,
         u"Este proveedor está inhabilitado..."_s},
        {kPap, kUuid + u"5"_s, u"10"_s, u"Folio Fiscal Incorrecto"_s},
        {kPap, u"9A8B7C6D-5E4F-4A3B-2C1D-0E9F8A7B6C01"_s, u"10"_s, u"Folio Fiscal Incorrecto"_s},
        {kPap, kUuid + u"3"_s, u"0"_s, u"Para continuar, debe capturar la clave de área correspondiente..."_s},
        {kPap, kUuid + u"3"_s, u"99"_s, u"Para continuar, debe capturar la clave de área correspondiente..."_s},
        {u"ZZZ010101ZZ1"_s, kUuid + u"3"_s, u"10"_s, u"No existe 'Provs'."_s},
    };
    for (const Case& c : cases) {
        Open(u"INS"_s);
        messages.clear();
        TypeHeader(c.rfc, u"X-1"_s, c.uuid, c.area);
        TypeAmounts(u"100"_s, 3);
        Confirm();
        EXPECT_TRUE(messages.contains(c.message)) << c.message.toStdString() << " got " << messages.join(u'|').toStdString();
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactNumero = 'X-1'"_s), "0");
        screen->Unload();
        Pump();
    }
}

// One CFDI, one document: a fiscal folio another document holds is refused
// on leaving it, the warning naming that document and the focus kept on the
// folio; another folio goes on. The document's own folio is no obstacle.
TEST_P(Invoices, AFiscalFolioAnotherDocumentHoldsIsRefusedNamingIt)
{
    Open(u"INS"_s);
    Type(u"edtQVA572"_s, kPap);
    Type(u"edtQVA573"_s, u"F-3001"_s);
    Choose(u"cmbQVA574"_s, 1);   // Factura
    Type(u"edtQVA906"_s, kUuid + u"1"_s);   // A-101's
    Type(u"edtQVA550"_s, u"papel"_s);
    EXPECT_EQ(messages, QStringList{u"El Folio Fiscal %1 ya está capturado en el documento A-101 del proveedor "
                                    "PAP900101AB1 (sucursal 1, unidad 1); no se captura otra vez."_s.arg(kUuid + u"1"_s)});
    EXPECT_EQ(QApplication::focusWidget(), zeptest::LineEdit(screen.get(), u"edtQVA906"_s));
    messages.clear();
    Type(u"edtQVA906"_s, kUuid + u"3"_s);
    Type(u"edtQVA550"_s, u"papel"_s);
    Type(u"edtQVA551"_s, u"10"_s);
    TypeAmounts(u"100"_s, 3);
    Type(u"edtQVA568"_s, QString());
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"FFolioFiscal"_s, u"F-3001"_s), kUuid + u"3"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FFolioFiscal = '%1'"_s.arg(kUuid + u"1"_s)), "1");

    // A-101 changed, its own folio typed again.
    screen->Unload();
    Pump();
    Open(u"UPD"_s, u"A-101"_s, 1);
    Type(u"edtQVA906"_s, kUuid + u"1"_s);
    Type(u"edtQVA550"_s, u"otro concepto"_s);
    Confirm();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"FactConcep"_s, u"A-101"_s), "OTRO CONCEPTO");
}

// A CFDI that another clerk's document takes between the folio's check and
// the confirm: refused at the insert, naming that document as the check does.
TEST_P(Invoices, AFiscalFolioTakenMeanwhileIsRefusedNamingItsDocument)
{
    Open(u"INS"_s);
    TypeHeader(kPap, u"D-2"_s, kUuid + u"3"_s, u"10"_s);
    TypeAmounts(u"500"_s, 3);
    Type(u"edtQVA568"_s, QString());
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    Exec({u"INSERT INTO ZEP.FFACTURAS1 (FactNumero, Fatipodoc, Fstatus, FimpoTot, FactCR, SucCve, UopCve, FProvrfc, "
          "FFolioFiscal) VALUES ('X-9', 1, 'C', 7, 0, 1, 1, 'PAP900101AB1', '%1')"_s.arg(kUuid + u"3"_s)});
    Confirm();
    EXPECT_EQ(messages, QStringList{u"El Folio Fiscal %1 ya está capturado en el documento X-9 del proveedor "
                                    "PAP900101AB1 (sucursal 1, unidad 1); no se captura otra vez."_s.arg(kUuid + u"3"_s)});
    EXPECT_EQ(Row(u"COUNT(*)"_s, u"D-2"_s), "0");
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Text(u"edtQVA573"_s), "D-2");
}

// A row another user changed since it was read is not overwritten.
TEST_P(Invoices, AChangedRowIsNotOverwritten)
{
    Open(u"UPD"_s, u"A-102"_s, 1);
    Type(u"edtQVA550"_s, u"nuevo concepto"_s);
    Type(u"edtQVA554"_s, u"1300"_s);
    Exec({u"UPDATE ZEP.FFACTURAS1 SET FactConcep = 'OTRO' WHERE FactNumero = 'A-102'"_s});
    Confirm();
    EXPECT_TRUE(messages.contains(u"FFACTURAS1 fue modificada."_s)) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"FactConcep"_s, u"A-102"_s), "OTRO");
    EXPECT_EQ(Row(u"FImporteBru"_s, u"A-102"_s).toDouble(), 1200.0);
    EXPECT_TRUE(IsOpen());
}

// A key another user stored meanwhile: nothing of this insert is committed,
// "Done" is not shown and the values typed stay on the screen.
TEST_P(Invoices, ADuplicateInsertCommitsNothingAndKeepsTheValues)
{
    Open(u"INS"_s);
    TypeHeader(kPap, u"D-1"_s, kUuid + u"3"_s, u"10"_s);
    TypeAmounts(u"500"_s, 3);
    Type(u"edtQVA568"_s, QString());
    Exec({u"INSERT INTO ZEP.FFACTURAS1 (FactNumero, Fatipodoc, Fstatus, FimpoTot, FactCR, SucCve, UopCve, FProvrfc) "
          "VALUES ('D-1', 1, 'C', 7, 0, 1, 1, 'PAP900101AB1')"_s});
    frame->SetPanel(2, QString());
    Confirm();
    EXPECT_TRUE(messages.contains(u"Ya existe el registro"_s)) << messages.join(u'|').toStdString();
    EXPECT_NE(frame->Panel(2), "Done");
    EXPECT_EQ(Row(u"FimpoTot"_s, u"D-1"_s).toDouble(), 7.0);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Text(u"edtQVA554"_s), "500.00");
    EXPECT_EQ(Text(u"edtQVA573"_s), "D-1");
}

// The IEPS total is the sum of the document's IEPS lines; lines without
// their header count for nothing.
TEST_P(Invoices, IepsTotalProcedure)
{
    AddIeps(u"A-102"_s, {u"10.00"_s, u"5.50"_s});
    qv::Currency sum;
    EXPECT_EQ(PVUIMPORTEIEPS_MOD::Sum({1, 1, kPap, u"A-102"_s, 1}, sum), 0);
    EXPECT_EQ(sum, qv::Currency::fromText(u"15.50"_s));
    Exec({u"DELETE FROM ZEP.FFACTURASIEPS"_s});
    EXPECT_EQ(PVUIMPORTEIEPS_MOD::Sum({1, 1, kPap, u"A-102"_s, 1}, sum), 0);
    EXPECT_EQ(sum, qv::Currency());
}

// Ticking and numbering: the first number of a unit is 1, then n + 1; only
// marked pending documents without a number take it; with nothing to number
// the call undoes its own work only.
TEST_P(Invoices, SelectionAndContraReciboNumbers)
{
    Exec({u"DELETE FROM ZEP.FOLIOS"_s});
    const qv::Date today = qv::Date::fromYmd(2026, 12, 18);
    EXPECT_EQ(PVUSELECCION_MOD::Execute({1, 1, u" "_s + kPap + u" "_s, u"A-102"_s, 1}, u"S"_s), 0);
    EXPECT_EQ(Row(u"Fselect"_s, u"A-102"_s), "S");
    EXPECT_EQ(PMVASIGNACION_MOD::Execute(1, 1, kPap, 2026, today, 15), 1);
    EXPECT_EQ(messages.last(), "El contra recibo que se le asigno al proveedor es: 1");
    EXPECT_EQ(Row(u"FactCR"_s, u"A-102"_s), "1");
    EXPECT_EQ(Row(u"FDiasVen"_s, u"A-102"_s), "15");
    EXPECT_TRUE(Row(u"FFecPres"_s, u"A-102"_s).startsWith(u"2026-12-18"_s));
    EXPECT_EQ(Row(u"FactCR"_s, u"A-101"_s), "1");   // the demo's, numbered before
    EXPECT_EQ(Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 3 AND folio2 = 3"_s),
              "1");
    EXPECT_EQ(Peek(u"SELECT CPdesmod FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 3 AND folio2 = 3"_s).trimmed(),
              "Folios de ventanilla única");

    // Nothing left to number, inside another unit's work: that work stays.
    {
        qv::data::UnitOfWork outer;
        qv::data::Cursor& mark = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"TST1"_s, u"TEST"_s,
            u"UPDATE ZEP.FFACTURAS1 SET FactConcep = 'DEL LLAMADOR' WHERE FactNumero = 'A-101'"_s);
        ASSERT_EQ(mark.Execute(), 0);
        EXPECT_EQ(PMVASIGNACION_MOD::Execute(1, 1, kPap, 2026, today, 15), 0);
        EXPECT_EQ(messages.last(), "No hay facturas seleccionadas para aplicar el número de contra recibo");
        EXPECT_EQ(outer.Commit(), 0);
    }
    EXPECT_EQ(Row(u"FactConcep"_s, u"A-101"_s), "DEL LLAMADOR");
    EXPECT_EQ(Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 3 AND folio2 = 3"_s), "1");

    // Unticked, paid, another year: left alone; a new ticked one takes 2.
    Exec({u"INSERT INTO ZEP.FFACTURAS1 (FactNumero, Fatipodoc, Fstatus, FimpoTot, FactCR, Fselect, FechaFact, "
          "SucCve, UopCve, FProvrfc) VALUES ('B-1', 1, 'C', 1, 0, 'N', '2026-03-01 00:00:00', 1, 1, 'PAP900101AB1')"_s,
          u"INSERT INTO ZEP.FFACTURAS1 (FactNumero, Fatipodoc, Fstatus, FimpoTot, FactCR, Fselect, FechaFact, "
          "SucCve, UopCve, FProvrfc) VALUES ('B-2', 1, 'P', 1, 0, 'S', '2026-03-01 00:00:00', 1, 1, 'PAP900101AB1')"_s,
          u"INSERT INTO ZEP.FFACTURAS1 (FactNumero, Fatipodoc, Fstatus, FimpoTot, FactCR, Fselect, FechaFact, "
          "SucCve, UopCve, FProvrfc) VALUES ('B-3', 1, 'C', 1, 0, 'S', '2025-03-01 00:00:00', 1, 1, 'PAP900101AB1')"_s,
          u"INSERT INTO ZEP.FFACTURAS1 (FactNumero, Fatipodoc, Fstatus, FimpoTot, FactCR, Fselect, FechaFact, "
          "SucCve, UopCve, FProvrfc) VALUES ('B-4', 2, 'C', 1, 0, ' ', '2026-03-01 00:00:00', 1, 1, 'PAP900101AB1')"_s});
    EXPECT_EQ(PVUSELECCION_MOD::Execute({1, 1, kPap, u"B-4"_s, 2}, u"S"_s), 0);
    EXPECT_EQ(PMVASIGNACION_MOD::Execute(1, 1, kPap, 2026, today, -3), 2);
    EXPECT_EQ(Row(u"FactCR"_s, u"B-4"_s, 2), "2");
    EXPECT_EQ(Row(u"FDiasVen"_s, u"B-4"_s, 2), "-3");
    for (const QString& n : {u"B-1"_s, u"B-2"_s, u"B-3"_s})
        EXPECT_EQ(Row(u"FactCR"_s, n), "0") << n.toStdString();
}

// The unmark message, and a portal that fails is told, not swallowed.
TEST_P(Invoices, DeletingATypeOneInvoiceTakesItsIepsAndUnmarksItsCfdi)
{
    EXPECT_EQ(PDESMARCACRCFDI_MOD::Message(u"U-1"_s),
              u"<?xml version=\"1.0\"?><Polizas><Poliza UUID=\"U-1\" TIPO=\"0\" POLIZA=\"0\" "
              "FECHA=\"\" CONTRARECIBO=\"0\" ZAVOD=\"0\" ESTADOPROC=\"0\"/></Polizas>"_s);
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    Exec({u"UPDATE ZEP.FFACTURAS1 SET FactCR = 0 WHERE FactNumero = 'A-101'"_s});
    Open(u"DLT"_s, u"A-101"_s, 1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactNumero = 'A-101'"_s), "0");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURASIEPSDET WHERE VUIepsFactNumero = 'A-101'"_s), "0");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURASIEPS WHERE VUIepsFactNumero = 'A-101'"_s), "0");
    ASSERT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 1);
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).at(0).toObject().value(u"Strxml"_s).toString(),
              PDESMARCACRCFDI_MOD::Message(kUuid + u"1"_s));

    // The portal down: the delete stands, the clerk is told.
    sim.Fault(zeptest::Simulator::Polizas);
    messages.clear();
    Open(u"DLT"_s, u"A-102"_s, 1);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactNumero = 'A-102'"_s), "0");
    ASSERT_EQ(Shown(u"no desmarcó el CFDI "_s + kUuid + u"2"_s), 1) << messages.join(u'|').toStdString();
}

// Only a type-1 document takes its IEPS rows with it; No to the question
// leaves everything as it was.
TEST_P(Invoices, DeletesOfOtherTypesAndANoKeepTheIepsRows)
{
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    Exec({u"INSERT INTO ZEP.FFACTURAS1 (FactNumero, Fatipodoc, Fstatus, FimpoTot, FactCR, FechaFact, FFolioFiscal, "
          "SucCve, UopCve, FProvrfc) VALUES ('O-1', 2, 'C', 1, 0, '2026-03-01 00:00:00', '', 1, 1, 'PAP900101AB1')"_s,
          u"INSERT INTO ZEP.FFACTURASIEPS VALUES (1, 1, 'PAP900101AB1', 'O-1', 2, 1)"_s,
          u"INSERT INTO ZEP.FFACTURASIEPSDET VALUES (1, 1, 'PAP900101AB1', 'O-1', 2, 1, 8, 3)"_s});
    answerYes = false;
    Open(u"DLT"_s, u"A-101"_s, 1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Row(u"COUNT(*)"_s, u"A-101"_s), "1");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURASIEPSDET WHERE VUIepsFactNumero = 'A-101'"_s), "1");
    answerYes = true;
    Open(u"DLT"_s, u"O-1"_s, 2);
    EXPECT_EQ(Row(u"COUNT(*)"_s, u"O-1"_s, 2), "0");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURASIEPSDET WHERE VUIepsFactNumero = 'O-1'"_s), "1");
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 0);   // no fiscal folio to unmark
}

// The IEPS lines typed in their grid: numbered from the header, an amount
// under 1.00 refused, stored with the header when the screen closes.
TEST_P(Invoices, IepsLinesAreTypedNumberedAndStoredOnClosing)
{
    ieps = std::make_unique<single_window::TFFACTURASIEPS>();
    ieps->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short b = 1, u = 1, t = 1;
    QString r = kPap, n = u"A-102"_s;
    ieps->QVObjDsp(b, u, r, n, t);
    Pump();
    auto* grid = ieps->GridView();
    ASSERT_TRUE(grid);
    EXPECT_EQ(zeptest::LineEdit(ieps.get(), u"edtQVA576"_s)->text(), "0.00");
    const int row = ieps->GridModel()->rowCount() - 1;
    gridtest::Click(grid, row, 1);
    ASSERT_TRUE(gridtest::Pick(grid, row, 1, u"8"_s));
    gridtest::TypeIn(grid, row, 2, u"0.99"_s);
    QTest::mouseClick(ieps->Button(u"Btn_enter"_s), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(messages.contains(u"Es necesario ingresar un importe"_s)) << messages.join(u'|').toStdString();
    gridtest::TypeIn(grid, row, 2, u"50"_s);
    QTest::mouseClick(ieps->Button(u"Btn_enter"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(zeptest::LineEdit(ieps.get(), u"edtQVA576"_s)->text(), "50.00");
    EXPECT_EQ(gridtest::Text(grid, 0, 0), "1");
    QTest::mouseClick(ieps->Button(u"Btn_cancel"_s), Qt::LeftButton);   // closing stores the lines
    Pump();
    EXPECT_FALSE(ieps->isOpen());
    EXPECT_EQ(Peek(u"SELECT VUIepsLinea FROM ZEP.FFACTURASIEPS WHERE VUIepsFactNumero = 'A-102'"_s), "1");
    EXPECT_EQ(Peek(u"SELECT VUIepsImporte FROM ZEP.FFACTURASIEPSDET WHERE VUIepsFactNumero = 'A-102' AND "
                   "VUIepsConsecutivo = 1"_s).toDouble(),
              50.0);
    EXPECT_EQ(Peek(u"SELECT VUIepsPorcentaje FROM ZEP.FFACTURASIEPSDET WHERE VUIepsFactNumero = 'A-102'"_s).toDouble(),
              8.0);
}

// The capture panel lists the provider's documents of the year; a document
// with a contra-recibo cannot be ticked, a pending one without is.
TEST_P(Invoices, ThePanelListsAndTicksTheProvidersDocuments)
{
    auto panel = std::make_unique<single_window::WVUMAESTRO>();
    panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short b = 1, u = 1, company = 1;
    QString user = u"CAPTURA"_s;
    panel->QVObjDsp(b, u, user, company);
    Pump();
    zeptest::Type(panel.get(), u"edtQVVAnio"_s, u"2026"_s);   // the demo documents' year
    zeptest::Type(panel.get(), u"edtQVVFprovrfc"_s, u"pap900101ab1"_s);
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    auto* model = panel->Model();
    ASSERT_EQ(model->rowCount(), 2);
    auto rowOf = [&](const QString& number) {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->cellText(r, single_window::WVUMAESTRO::ColNumero) == number)
                return r;
        return -1;
    };
    const int numbered = rowOf(u"A-101"_s), pending = rowOf(u"A-102"_s);
    ASSERT_GE(numbered, 0);
    ASSERT_GE(pending, 0);
    EXPECT_EQ(model->cellText(numbered, single_window::WVUMAESTRO::ColIeps), "10.00");
    EXPECT_EQ(model->cellText(pending, single_window::WVUMAESTRO::ColTotal), "1,392.00");
    EXPECT_EQ(model->cellText(pending, single_window::WVUMAESTRO::ColTasa), "16%");

    zeptest::ClickTick(panel->Grid(), model->index(numbered, single_window::WVUMAESTRO::ColSel));
    Pump();
    EXPECT_EQ(messages, QStringList{u"Esta factura no se puede seleccionar ya tiene contra recibo"_s});
    EXPECT_EQ(Row(u"Fselect"_s, u"A-101"_s), "S");
    EXPECT_TRUE(model->ticked(rowOf(u"A-101"_s), single_window::WVUMAESTRO::ColSel));   // the stored mark again

    messages.clear();
    zeptest::ClickTick(panel->Grid(), model->index(rowOf(u"A-102"_s), single_window::WVUMAESTRO::ColSel));
    Pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"Fselect"_s, u"A-102"_s), "S");
    EXPECT_TRUE(model->ticked(rowOf(u"A-102"_s), single_window::WVUMAESTRO::ColSel));

    // Actions that need a document or a provider say so.
    messages.clear();
    zeptest::Type(panel.get(), u"edtQVVFprovrfc"_s, QString());
    zeptest::Press(panel.get(), u"Btn_refresh"_s);
    for (const char* button : {"Btn_modificar", "Btn_eliminar", "Btn_contrarecibo", "Btn_imprimir"})
        zeptest::Press(panel.get(), QString::fromLatin1(button));
    EXPECT_EQ(messages, (QStringList{u"Para modificar un registro debe seleccionar un documento"_s,
                                     u"Para eliminar un registro debe seleccionar un documento"_s,
                                     u"Para asignar el número de contra recibo, debe seleccionar un proveedor"_s,
                                     u"Para imprimir el número de contra recibo, debe seleccionar un proveedor"_s}));
    panel->Unload();
    Pump();
}

// Another program holds what a write of a document meets (on the embedded
// engine its write holds the whole database) and the clerk gives the wait
// up in the program's own window: the panel's tick and the delete of a
// document with IEPS lines write nothing and say that another user holds
// the document or its lines. (On the embedded engine the delete meets the
// database at the document's own locked read: the screen's "Registro
// reservado" answers it.)
TEST_P(Invoices, AWriteGivenUpAtADocumentWritesNothingAndSaysWhatIsHeld)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    Exec({u"UPDATE ZEP.FFACTURAS1 SET FactCR = 0 WHERE FactNumero = 'A-101'"_s});
    const struct Case {
        const char* what;
        QString held;
        std::function<void()> act;
        QString told;
        QString kept;   // a value that stays as it was
        bool waits = true;   // shows the wait window (the screen's locked read refuses at once)
    } cases[] = {
        {"the tick", u"UPDATE ZEP.FFACTURAS1 SET Fselect = Fselect WHERE FactNumero = 'A-102'"_s,
         [&] {
             auto panel = std::make_unique<single_window::WVUMAESTRO>();
             panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
             short b = 1, u = 1, company = 1;
             QString user = u"CAPTURA"_s;
             panel->QVObjDsp(b, u, user, company);
             Pump();
             zeptest::Type(panel.get(), u"edtQVVAnio"_s, u"2026"_s);
             zeptest::Type(panel.get(), u"edtQVVFprovrfc"_s, kPap);
             zeptest::Press(panel.get(), u"Btn_refresh"_s);
             auto* model = panel->Model();
             for (int r = 0; r < model->rowCount(); ++r)
                 if (model->cellText(r, single_window::WVUMAESTRO::ColNumero) == u"A-102"_s)
                     zeptest::ClickTick(panel->Grid(), model->index(r, single_window::WVUMAESTRO::ColSel));
             Pump();
             panel->Unload();
             Pump();
         },
         u"Otro usuario está modificando la factura A-102; no se marcó."_s,
         u"SELECT Fselect FROM ZEP.FFACTURAS1 WHERE FactNumero = 'A-102'"_s},
        {"the delete", u"UPDATE ZEP.FFACTURASIEPSDET SET VUIepsImporte = VUIepsImporte WHERE VUIepsFactNumero = 'A-101'"_s,
         [&] { Open(u"DLT"_s, u"A-101"_s, 1); },
         server ? u"Otro usuario está modificando las líneas de I.E.P.S. del documento A-101; no se eliminó el "
                  "documento."_s
                : u"Registroreservado por otro"_s,
         u"SELECT (SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactNumero = 'A-101') || '/' || (SELECT COUNT(*) FROM "
         "ZEP.FFACTURASIEPSDET WHERE VUIepsFactNumero = 'A-101')"_s,
         server},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = Peek(c.kept);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(c.held), 0) << other->error().message.toStdString();
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            c.act();
            if (c.waits)
                EXPECT_TRUE(window.GaveUpAtOnce()) << "the write met what the other program holds once";
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_TRUE(messages.contains(c.told)) << messages.join(u'|').toStdString();
        EXPECT_EQ(Peek(c.kept), before);
    }
}

// The kinds of search: every document, those of a number whatever their
// type (none for an empty number), those of a contra-recibo; by status.
TEST_P(Invoices, ThePanelsKindsOfSearch)
{
    auto panel = std::make_unique<single_window::WVUMAESTRO>();
    panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short b = 1, u = 1, company = 1;
    QString user = u"CAPTURA"_s;
    panel->QVObjDsp(b, u, user, company);
    Pump();
    zeptest::Type(panel.get(), u"edtQVVAnio"_s, u"2026"_s);   // the demo documents' year
    zeptest::Type(panel.get(), u"edtQVVFprovrfc"_s, kPap);
    struct Case {
        int kind;   // entry of the list: 0 Todo, 1 Factura, 2 Orden de servicio, 5 Contra recibo
        QString number;
        int status;   // 0 Adeudos, 1 Pagos
        int rows;
    } cases[] = {
        {0, {}, 0, 2}, {2, u"a-102"_s, 0, 1}, {1, {}, 0, 0}, {5, {}, 0, 2}, {5, u"1"_s, 0, 1}, {5, u"7"_s, 0, 0},
        {0, {}, 1, 0},
    };
    for (const Case& c : cases) {
        zeptest::Choose(panel.get(), u"cmbQVVEltipo"_s, c.kind);
        zeptest::Type(panel.get(), u"edtQVVCampo"_s, c.number);
        zeptest::Choose(panel.get(), u"cmbQVVFstatus"_s, c.status);
        zeptest::Press(panel.get(), u"Btn_refresh"_s);
        EXPECT_EQ(panel->Model()->rowCount(), c.rows) << c.kind << " " << c.number.toStdString() << " " << c.status;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    panel->Unload();
    Pump();
}

// The year filter as the range of its dates on both engines: a year no date
// can have (0, a negative one) lists nothing and asks nothing, 9999 lists that
// year's documents; numbering a year of 0 finds nothing to number.
TEST_P(Invoices, AYearNoDateCanHaveListsNothingAndTheLastYearItsDocuments)
{
    Exec({u"UPDATE ZEP.FFACTURAS1 SET FechaFact = '9999-12-31 00:00:00' WHERE FactNumero = 'A-102'"_s});
    auto panel = std::make_unique<single_window::WVUMAESTRO>();
    panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short b = 1, u = 1, company = 1;
    QString user = u"CAPTURA"_s;
    panel->QVObjDsp(b, u, user, company);
    Pump();
    zeptest::Type(panel.get(), u"edtQVVFprovrfc"_s, kPap);
    const struct {
        QString year;
        int rows;
    } cases[] = {{u"2026"_s, 1}, {u"0"_s, 0}, {u"-5"_s, 0}, {u"9999"_s, 1}, {u"2026"_s, 1}};
    for (const auto& c : cases) {
        zeptest::Type(panel.get(), u"edtQVVAnio"_s, c.year);
        zeptest::Press(panel.get(), u"Btn_refresh"_s);
        EXPECT_EQ(panel->Model()->rowCount(), c.rows) << c.year.toStdString();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    panel->Unload();
    Pump();

    Exec({u"UPDATE ZEP.FFACTURAS1 SET Fselect = 'S'"_s});
    const QString unnumbered = Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactCR = 0"_s);
    auto due = std::make_unique<single_window::WVUVENCIMIENTO>();
    due->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short year = 0;
    QString rfc = kPap, clerk = u"captura"_s;
    due->QVObjDsp(b, u, rfc, year, clerk);
    Pump();
    zeptest::Type(due.get(), u"edtQVVDias"_s, u"15"_s);
    zeptest::Press(due.get(), u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{u"No hay facturas seleccionadas para aplicar el número de contra recibo"_s});
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactCR = 0"_s), unnumbered);
    due->Unload();
    Pump();
}

// The term is required; the ticked documents then take the unit's next number.
TEST_P(Invoices, TheDueDatePanelAsksForTheTermThenNumbers)
{
    Exec({u"UPDATE ZEP.FFACTURAS1 SET Fselect = 'S' WHERE FactNumero = 'A-102'"_s});
    auto panel = std::make_unique<single_window::WVUVENCIMIENTO>();
    panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short b = 1, u = 1, year = 2026;
    QString rfc = kPap, user = u"captura"_s;
    panel->QVObjDsp(b, u, rfc, year, user);
    Pump();
    EXPECT_FALSE(zeptest::LineEdit(panel.get(), u"edtQVVFecha"_s)->text().isEmpty());
    EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVUsuario"_s)->text(), "CAPTURA");
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{u"Para continuar debe capturar los datos que se solicitan en pantalla..."_s});
    EXPECT_EQ(Row(u"FactCR"_s, u"A-102"_s), "0");
    messages.clear();
    // the number after the last the unit's counter handed out
    const QString counter =
        u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 3 AND folio2 = 3"_s;
    const QString next = QString::number(Peek(counter).toInt() + 1);
    zeptest::Type(panel.get(), u"edtQVVDias"_s, u"15"_s);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{u"El contra recibo que se le asigno al proveedor es: "_s + next});
    EXPECT_EQ(Row(u"FactCR"_s, u"A-102"_s), next);
    EXPECT_EQ(Peek(counter), next);
    EXPECT_EQ(Row(u"FDiasVen"_s, u"A-102"_s), "15");
    panel->Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, Invoices, zeptest::BothEngines(), zeptest::EngineName);

// Two programs numbering one unit at once get different numbers: the one
// that waited for the counter reads it after the other's commit.
// The panel over every document of the demo.
class InvoicesOfTheDemo : public Invoices {
protected:
    InvoicesOfTheDemo() { everyDemoDocument = true; }
};

// A typed RFC names its own supplier in the header (an unknown one none),
// and the documents of each supplier show their rate as a percentage.
TEST_P(InvoicesOfTheDemo, ATypedRfcNamesItsSupplierAndTheDocumentsTheirRate)
{
    auto panel = std::make_unique<single_window::WVUMAESTRO>();
    panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short b = 1, u = 1, company = 1;
    QString user = u"CAPTURA"_s;
    panel->QVObjDsp(b, u, user, company);
    Pump();
    EXPECT_EQ(panel->Model()->rowCount(), 0);   // no supplier yet: nothing listed
    zeptest::Type(panel.get(), u"edtQVVAnio"_s, u"2026"_s);   // the demo documents' year
    struct Case {
        const char* rfc;
        const char* number;
        const char* name;
        int rows;
    };
    for (const Case& c : {Case{"pap900101ab1", "1", "PAPELERIA ARCOS SA DE CV", 5},
                          Case{"GOLJ750315QX2", "2", "JUAN", 2}, Case{"XAXX010101000", "0", "", 0},
                          Case{"PAP900101AB1", "1", "PAPELERIA ARCOS SA DE CV", 5}}) {
        SCOPED_TRACE(c.rfc);
        zeptest::Type(panel.get(), u"edtQVVFprovrfc"_s, QString::fromLatin1(c.rfc));
        zeptest::Press(panel.get(), u"Btn_refresh"_s);
        EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFprovnum"_s)->text(), QString::fromLatin1(c.number));
        EXPECT_EQ(zeptest::LineEdit(panel.get(), u"edtQVVFprovnombre"_s)->text().trimmed(),
                  QString::fromLatin1(c.name));
        auto* model = panel->Model();
        ASSERT_EQ(model->rowCount(), c.rows);
        for (int r = 0; r < model->rowCount(); ++r)
            EXPECT_EQ(model->cellText(r, single_window::WVUMAESTRO::ColTasa), "16%") << r;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    panel->Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoicesOfTheDemo, zeptest::BothEngines(), zeptest::EngineName);

class InvoicesTwoPrograms : public Invoices {};

TEST_P(InvoicesTwoPrograms, NumberingOneUnitAtOnceGivesDifferentNumbers)
{
    EXPECT_EQ(PVUSELECCION_MOD::Execute({1, 1, kPap, u"A-102"_s, 1}, u"S"_s), 0);
    auto held = HoldSeries(u"ZEP.FOLIOS/1/1/3/3"_s);
    ASSERT_TRUE(held);
    ASSERT_EQ(held->exec(u"UPDATE ZEP.FOLIOS SET CPfolio = 2 WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 3"_s), 0);
    int waited = 0;
    const auto previous = qv::data::SetLockWaitHook([&](int, const QString&) {
        if (++waited == 1)
            held->commit();   // the other program's number 2 is committed
        return waited < 50;
    });
    const int number = PMVASIGNACION_MOD::Execute(1, 1, kPap, 2026, qv::Date::fromYmd(2026, 12, 18), 10);
    qv::data::SetLockWaitHook(previous);
    EXPECT_GE(waited, 1);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(Row(u"FactCR"_s, u"A-102"_s), "3");
    EXPECT_EQ(Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 3 AND folio2 = 3"_s), "3");
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoicesTwoPrograms, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
