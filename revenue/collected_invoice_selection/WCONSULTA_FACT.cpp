/*
 * Lists the open invoices of a client, lets the clerk mark those a payment covers and turns them
 * into one payment receipt, its stamped CFDI and its ZAVOD. Two variants share the class, told
 * apart by spreadsheet_: one searches by client and period, the other lists what a workbook named.
 * loadGrid opens the list and readDocument then delivers one document per call, keeping its place
 * in list_, onRow_, unitsToRead_ and openUnit_. Marks and typed amounts live in the grid's store.
 * Confirm adds them up and checks them, and process hands them to RecordReceipt before any
 * stamping or ZAVOD.
 */
#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"

#include "revenue/collected_invoice_selection/CollectedInvoices.h"
#include "revenue/collected_invoice_selection/PaymentReceipt.h"
#include "revenue/collected_invoice_selection/WorkbookImport.h"
#include "common/lookups/PZEPAREAS_MOD.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/lookups/WLISTASELECCION.h"
#include "revenue/lookups/WSELECCIONAPROV.h"
#include "revenue/lookups/WSELEUNIOPE.h"
#include "common/zavod/IncomeZavod.h"
#include "revenue/payments/PaymentCfdi.h"
#include "revenue/payments/ReceiptNumbers.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/data/Status.h"

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::GridStore;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

// Picture of the positive part, then of the negative one. The sum, the collected amount and the
// grid's "Cobranza" share it, so that the figures the clerk compares look alike.
const QString AmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString AreaMessage = QStringLiteral("El Area Responsable es un Dato Obligatorio ... ");
const QString WrongData = QStringLiteral("Ingrese los datos Correctos que se solicitan en pantalla");
// The names by which the form's boxes are declared, read and set. A radio's entries take the name
// with their key behind it, and Field puts "edtQVV" before the name it is given, so a renamed
// constant must keep its prefix.
const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kBranchName = QStringLiteral("edtQVVSucnombre");
const QString kUnit = QStringLiteral("edtQVVUnicve");
const QString kUnitName = QStringLiteral("edtQVVUninombre");
const QString kClientType = QStringLiteral("radQVVTipocliente");
const QString kClient = QStringLiteral("edtQVVNocliente");
const QString kRfc = QStringLiteral("edtQVVRfc");
const QString kName = QStringLiteral("edtQVVRazon");
const QString kBank = QStringLiteral("dynQVVBnumban");
const QString kAccount = QStringLiteral("cmbQVVBnumcta");
const QString kReference = QStringLiteral("edtQVVReferdepago");
const QString kPaymentDate = QStringLiteral("edtQVVFechacheque");
const QString kArea = QStringLiteral("edtQVVArearesp");
const QString kAreaName = QStringLiteral("edtQVVAreanom");
const QString kCollected = QStringLiteral("edtQVVImp_cobrado");
const QString kFrom = QStringLiteral("edtQVVFechainicial");
const QString kTo = QStringLiteral("edtQVVFechafinal");
const QString kPaidWith = QStringLiteral("radQVVPagadocon");
const QString kVersion = QStringLiteral("radQVVTipoversion");
const QString kZavod = QStringLiteral("radQVVImprimecegap");
const QString kConcept = QStringLiteral("edtQVVCgconcepto");
const QString kSum = QStringLiteral("edtQVVSumaseleccion");

// The grid's columns from left to right. readDocument builds its row by position in this same
// order (mark 0, emfc 1, scfc 2 and so on up to cancelfac 25), so a column added or moved here has
// to move there and in the Col indexes as well. The hidden columns are not idle: the checks, the
// admission of rows and the receipt read the retention flags, the CFDI version, the RFC and the
// document's key from them.
QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    // Wider picture for the subtotal and the document's total; the other money columns have
    // narrower ones.
    const QString big = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Selec."), .kind = K::Check, .length = 1,
         .editable = true},
        {.field = QStringLiteral("emfc"), .caption = QStringLiteral("Suc."), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("scfc"), .caption = QStringLiteral("Uni."), .length = 2,
         .picture = QStringLiteral("0"), .sixteenBit = true},
        {.field = QStringLiteral("numser"), .caption = QStringLiteral("Serie"), .kind = K::Text, .length = 7},
        {.field = QStringLiteral("numfact"), .caption = QStringLiteral("Factura"), .kind = K::Text, .length = 8},
        {.field = QStringLiteral("fecfact"), .caption = QStringLiteral("Fecha"), .kind = K::Date, .length = 10},
        {.field = QStringLiteral("ncliente"), .caption = QStringLiteral("Cliente"), .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("nomcliente"), .caption = QStringLiteral("N o m b r e "), .kind = K::Text,
         .length = 150},
        {.field = QStringLiteral("subtot"), .caption = QStringLiteral("Subtotal"), .kind = K::Money, .length = 20,
         .picture = big, .visible = false},
        {.field = QStringLiteral("totiva"), .caption = QStringLiteral("I.V.A."), .kind = K::Money, .length = 13,
         .picture = QStringLiteral("##,###,##0.00;-#,###,##0.00"), .visible = false},
        {.field = QStringLiteral("TotIeps"), .caption = QStringLiteral("I.E.P.S."), .kind = K::Money, .length = 14,
         .picture = AmountPicture, .visible = false},
        {.field = QStringLiteral("FolioFiscal"), .caption = QStringLiteral("Folio Fiscal"), .kind = K::Text,
         .length = 36},
        {.field = QStringLiteral("totfac"), .caption = QStringLiteral("Total de Factura"), .kind = K::Money,
         .length = 20, .picture = big},
        {.field = QStringLiteral("FactSaldoAct"), .caption = QStringLiteral("Cobrado"), .kind = K::Money,
         .length = 14, .picture = AmountPicture},
        // Typed amounts: 12 positions with 2 decimals (at most 999,999,999.99).
        {.field = QStringLiteral("ImporteCobrando"), .caption = QStringLiteral("Cobranza"), .kind = K::Money,
         .length = 12, .picture = AmountPicture, .editable = true},
        {.field = QStringLiteral("f_CveFormaPago"), .caption = QStringLiteral("f_ Cve Forma Pago"), .length = 2,
         .picture = QStringLiteral("#0;-0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("f_CveMetodoPago"), .caption = QStringLiteral("f_ Cve Metodo Pago"),
         .kind = K::Text, .length = 3, .visible = false},
        {.field = QStringLiteral("factreten"), .caption = QStringLiteral("Fac Ret."), .length = 1,
         .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("retban"), .caption = QStringLiteral("Retención"), .length = 1,
         .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("reten"), .caption = QStringLiteral("Importe de Retención"), .kind = K::Money,
         .length = 15, .picture = QStringLiteral("$ ##,###,##0.00;- ##,###,##0.00"), .visible = false},
        {.field = QStringLiteral("alfc"), .caption = QStringLiteral("alfc"), .length = 4, .visible = false,
         .sixteenBit = true},
        {.field = QStringLiteral("CfdiVersion"), .caption = QStringLiteral("CfdiVersion"), .kind = K::Text,
         .length = 4, .visible = false},
        {.field = QStringLiteral("rfcfact"), .caption = QStringLiteral("rfcfact"), .kind = K::Text, .length = 13,
         .visible = false},
        {.field = QStringLiteral("tipcte"), .caption = QStringLiteral("tipcte"), .length = 1, .visible = false,
         .sixteenBit = true},
        {.field = QStringLiteral("tipdoc"), .caption = QStringLiteral("tipdoc"), .length = 1, .visible = false,
         .sixteenBit = true},
        {.field = QStringLiteral("cancelfac"), .caption = QStringLiteral("cancelfac"), .kind = K::Text, .length = 1,
         .visible = false},
    };
}

// Slots of branch and unit pairs: slot 0 holds the panel's own pair and the 35 after it those
// picked with "Selecciona U.O.".
constexpr int kPairs = 36;

// Each document with its lines, in key order: the totals are worked out as
// the lines arrive, with no statement per document.
const char* const Selected =
    "SELECT F.alfc, F.CfdiVersion, F.rfcfact, F.cancelfac, F.DoctoB, F.tipdoc, F.tipcte, F.retban, F.factreten, "
    "F.f_CveMetodoPago, F.f_CveFormaPago, F.FactSaldoAct, F.FolioFiscal, F.DesctoFact, F.nomcliente, F.ncliente, "
    "F.fecfact, F.numfact, F.numser, F.scfc, F.emfc, D.consfac, D.IvaIeps, D.ivalin, D.TasaIeps, D.puni, D.cantidad "
    "FROM ZEP.FACT F LEFT JOIN ZEP.FACT1 D ON D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc "
    "AND D.numser = F.numser AND D.numfact = F.numfact AND D.tipcte = F.tipcte AND D.tipdoc = F.tipdoc ";

// The open documents of one client (main panel) in one branch and unit, of
// the CFDI version chosen (2: 3.3; 1: before it): the unit, the client's RFC
// and type lead through the index FACT_RFC_FECHA, which gives the documents in
// the list's order and holds the date, so that a page needs no sort. The date
// is compared as an expression (COALESCE of the column with itself, the same
// value) so that no planner takes the RFC and date index of the collections
// panels instead, which would read and sort every document of the client in
// the period before the first page. A document's lines follow it in no order
// of their own (its totals are sums), so that nothing but the index orders
// the rows.
QString ClientDocumentsSql(short version)
{
    // Trimmed, so that a padded '3.3 ' counts as 3.3. For the earlier documents the null needs its
    // own test, since in SQL a null equals nothing, not even a blank.
    const QString ofVersion = version == 2 ? QStringLiteral("RTRIM(LTRIM(F.CfdiVersion)) = '3.3'")
                                           : QStringLiteral("(F.CfdiVersion IS NULL OR F.CfdiVersion = ' ')");
    // The six markers are bound by openUnit_ in loadGrid: branch, unit, RFC, client type, first
    // day, and the day after the last, which is why the upper limit is "<". A document whose
    // f_CveMetodoPago or cancelfac is null is left out, as a comparison with null is never true.
    // The order names all seven key columns, which keeps the lines of a document next to each
    // other; readDocument relies on that to tell where one ends.
    return QString::fromLatin1(Selected) +
           QStringLiteral("WHERE F.emfc = ? AND F.scfc = ? AND F.rfcfact = ? AND F.tipcte = ? "
                          "AND COALESCE(F.fecfact, F.fecfact) >= ? AND COALESCE(F.fecfact, F.fecfact) < ? "
                          "AND (F.tipdoc = 1 OR F.tipdoc = 4) "
                          "AND (F.DoctoB IS NULL OR F.DoctoB = 0) AND (RTRIM(LTRIM(F.f_CveMetodoPago)) <> 'PUE') "
                          "AND (LENGTH(RTRIM(LTRIM(F.FolioFiscal))) > 30) AND (F.cancelfac <> 'X') AND ") +
           ofVersion + QStringLiteral(" ORDER BY F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc");
}

// The documents a collections spreadsheet names (found by the marking).
QString SpreadsheetDocumentsSql()
{
    // No markers here: the list depends on ZEP.PASECFDIPAGO alone, not on the client, the period
    // or the units of the panel. EXISTS instead of a join keeps a document single when two
    // spreadsheet lines name it; a join would bring its lines twice and double its totals.
    return QString::fromLatin1(Selected) +
           QStringLiteral("WHERE EXISTS (SELECT 1 FROM ZEP.PASECFDIPAGO P WHERE P.NOEXISTE = 'S' AND P.EXCEMFC = "
                          "F.emfc AND P.EXCSCFC = F.scfc AND P.EXCALFC = F.alfc AND P.EXCNUMSER = F.numser AND "
                          "P.EXCNUMFACT = F.numfact AND P.EXCTIPCTE = F.tipcte AND P.EXCTIPDOC = F.tipdoc) ORDER BY "
                          "F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc, D.consfac");
}

// A responsible area typed is one the unit has (it has a name): where it is
// left and again at "Confirmar", so that no receipt nor ZAVOD is made for an
// area refused, however "Confirmar" was reached. Area 0 is no area typed:
// its leave tells it and the confirmation refuses it among its checks.
qv::screens::BoxRefusal areaRule(const qv::screens::DeclaredForm& f)
{
    // The form's parent is the panel, which holds the branch and unit the area is looked up in.
    // With no such parent the rule lets the value pass; an empty text means accepted.
    const auto* panel = qobject_cast<const WCONSULTA_FACT*>(f.parent());
    const bool unknown = panel && PZEPAREAS_MOD::Unknown(panel->frAV6succve, panel->frAV164UniCv, f.WholeOf(kArea));
    return {.text = unknown ? AreaMessage : QString()};
}

// The panel of both variants: the spreadsheet's has no "Compensacion" and
// its own three buttons.
qv::screens::FormDecl PanelDeclaration(bool spreadsheet)
{
    using qv::screens::DeclaredForm;
    using qv::screens::FormButtonDecl;
    using qv::screens::FormEntry;
    using qv::screens::FormFieldKind;
    // Makes one radio entry, named after the group with the key behind it: key 17 of the payment
    // group becomes "radQVVPagadocon17".
    const auto radio = [](const QString& name, int key, const char* caption) {
        return FormEntry{.key = key, .caption = QString::fromUtf8(caption), .name = name + QString::number(key)};
    };
    // The keys are not mere positions: process copies the chosen one as it is into the receipt's
    // payment form, so they must stay the codes that ReceiptRequest expects.
    QList<FormEntry> paidWith = {radio(kPaidWith, 3, "Transferencia"), radio(kPaidWith, 2, "Cheque"),
                                 radio(kPaidWith, 1, "Efectivo")};
    if (!spreadsheet)
        paidWith << radio(kPaidWith, 17, "Compensacion");
    // The fields are taken, not checked, before every action but "Confirmar",
    // which makes the receipt of what they show: they are checked first (the
    // area's rule, a date that is no date), whatever reached it.
    const auto button = [](const char* name, const char* text, const char* action) {
        // Compared as a QByteArray because == between two char pointers would compare addresses,
        // not the text.
        return FormButtonDecl{.name = QString::fromLatin1(name), .text = QString::fromUtf8(text),
                              .action = QString::fromLatin1(action),
                              .checksFirst = QByteArray(action) == "confirm"};
    };
    // Those beside the grid stand in this order down its right, the prompt
    // sits by the client.
    QList<FormButtonDecl> buttons = {
        button("Uniopera", "Selecciona U.O.", "units"),
        {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true},
        button("Btn_prompt", "...", "prompt"),
        button("Btn_refresh", "Renovar", "refresh"),
        button("Confirmar", "Confirmar", "confirm"),
        button("qvBtn37", "Suma Importes", "sum"),
    };
    // The action names the constructor attaches bodies to with on(); the buttons and the menu
    // refer to them by the same text. "Salir" has none, as it closes the panel by itself.
    QStringList actions = {QStringLiteral("prompt"), QStringLiteral("units"), QStringLiteral("refresh"),
                           QStringLiteral("confirm"), QStringLiteral("sum")};
    if (spreadsheet) {
        // Buttons and actions grow together: a button added here needs its action in the list
        // below and its body in the constructor's spreadsheet branch.
        buttons << button("qvBtn64", "Marca Con Excel", "markFromSpreadsheet") << button("qvBtn65", "MarcaTodo", "markAll")
                << button("qvBtnCargaExcel", "Carga Excel", "loadWorkbook");
        actions << QStringLiteral("markFromSpreadsheet") << QStringLiteral("markAll") << QStringLiteral("loadWorkbook");
    }
    // The object name does more than identify the form: loadGrid and QVStart declare their cursors
    // under it, so the two variants do not use the same owner name.
    return {
        .object = spreadsheet ? QStringLiteral("WCON_FAC_EXC") : QStringLiteral("WCONSULTA_FACT"),
        .caption = spreadsheet ? QStringLiteral("Seleccion de Facturas para la Generacion de CFDI de Pagos ....  "
                                                "PUE......EXCEL")
                               : QStringLiteral("Seleccion de Facturas para la Generacion de CFDI de Pagos"),
        .helpTopic = spreadsheet ? QStringLiteral("HLP_WCon_Fac_Exc.htm") : QStringLiteral("HLP_WConsulta_Fact.htm"),
        .dateTitle = spreadsheet ? QStringLiteral("Con_Fac_Exc") : QStringLiteral("Consulta_Fact"),
        .dateWarning = true,
        .left = 45,
        .top = 375,
        .width = 19530,
        .height = 10215,
        // An impossible date stays in its box to be corrected; its value is the empty date.
        .fields =
            {{.name = kBranch, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::Whole, .digits = 2,
              .readOnly = true},
             {.name = kBranchName, .kind = FormFieldKind::Display, .chars = 30, .newRow = false},
             {.name = kUnit, .caption = QStringLiteral("Uni. Ope. :"), .kind = FormFieldKind::Whole, .digits = 2,
              .picture = QStringLiteral("0"), .readOnly = true, .newRow = false},
             {.name = kUnitName, .kind = FormFieldKind::Display, .chars = 30, .newRow = false},
             {.name = kClientType, .caption = QStringLiteral("Tipo de Cliente"), .kind = FormFieldKind::Radio,
              .entries = {radio(kClientType, 2, "Clientes Diversos"), radio(kClientType, 3, "Proveedores")},
              .initial = 2},
             {.name = kClient, .caption = QStringLiteral("Cliente :"), .kind = FormFieldKind::Whole, .digits = 6,
              .readOnly = true, .newRow = false},
             {.name = kRfc, .kind = FormFieldKind::Text, .length = 13, .upper = true, .readOnly = true,
              .newRow = false},
             {.name = kName, .kind = FormFieldKind::Display, .chars = 40, .newRow = false},
             {.name = kBank, .caption = QStringLiteral("Pago en Banco :"), .kind = FormFieldKind::List, .chars = 20,
              .entries = {{.key = 0, .caption = QString()}},
              .source = {.cursor = QStringLiteral("DC720Bnumban"),
                         .sql = QStringLiteral("SELECT bnumban, bnomban FROM ZEP.BCBANCO ORDER BY bnomban")},
              .initial = 0},
             // The accounts of the bank chosen in the work unit; none until a bank is chosen.
             {.name = kAccount, .caption = QStringLiteral("No. de Cuenta :"), .kind = FormFieldKind::List,
              .chars = 20, .entries = {{.key = QStringLiteral("0"), .caption = QStringLiteral("Sin Numeros de Cuenta")}},
              .source = {.cursor = QStringLiteral("W07207"),
                         .sql = QStringLiteral("SELECT numecta, numecta FROM ZEP.BKCUENTABANCARIA WHERE bnumban = ? and "
                                               "SucCve = ? and UopCve = ? ORDER BY bnumban, SucCve, UopCve, bnumcta"),
                         .textKeys = true,
                         .bind = [](Cursor& c, const DeclaredForm& f) {
                             // Bound from the form, not from the panel's members, so the branch
                             // and unit boxes must be filled before the list is. QVStart does that
                             // before the clerk can choose a bank.
                             c.SetShort(1, short(f.KeyNumber(kBank)))
                                 .SetShort(2, short(f.WholeOf(kBranch)))
                                 .SetShort(3, short(f.WholeOf(kUnit)));
                         },
                         .fixedUntilFilled = true},
              .initial = QStringLiteral("0"), .newRow = false},
             {.name = kReference, .caption = QStringLiteral("Ref. Pago :"), .kind = FormFieldKind::Amount,
              .digits = 10, .decimals = 0, .picture = QStringLiteral("#########0;-########0")},
             {.name = kPaymentDate, .caption = QStringLiteral("Fecha Pago :"), .kind = FormFieldKind::Date,
              .emptyInvalidDate = false, .newRow = false},
             {.name = kArea, .caption = QStringLiteral("Area Responsable :"), .kind = FormFieldKind::Whole, .digits = 4,
              .rule = areaRule},
             {.name = kAreaName, .kind = FormFieldKind::Display, .chars = 30, .newRow = false},
             {.name = kCollected, .caption = QStringLiteral("Importe Cobrado :"), .kind = FormFieldKind::Amount,
              .digits = 13, .picture = AmountPicture, .newRow = false},
             {.name = kFrom, .caption = QStringLiteral("Periodo de Facturacion  :"), .kind = FormFieldKind::Date,
              .emptyInvalidDate = false},
             {.name = kTo, .caption = QStringLiteral("al"), .kind = FormFieldKind::Date, .emptyInvalidDate = false},
             {.name = kPaidWith, .caption = QStringLiteral("Pagado Con "), .kind = FormFieldKind::Radio,
              .entries = paidWith, .initial = 3},
             {.name = kVersion, .caption = QStringLiteral("CFDI Version"), .kind = FormFieldKind::Radio,
              .entries = {radio(kVersion, 1, "Anterior a 3.3"), radio(kVersion, 2, "CFDI 3.3")}, .initial = 2,
              .newRow = false},
             {.name = kZavod, .caption = QStringLiteral("Se Elabora ZAVOD "), .kind = FormFieldKind::Radio,
              .entries = {radio(kZavod, 1, "Si"), radio(kZavod, 0, "No")}, .initial = 1, .newRow = false},
             {.name = kConcept, .caption = QStringLiteral("Concepto :"), .length = 300, .upper = true},
             // Beside the grid, under "Suma Importes".
             {.name = kSum, .kind = FormFieldKind::Amount, .digits = 12, .picture = AmountPicture, .below = true}},
        .ranges = {{.from = kFrom, .to = kTo}},
        .buttons = buttons,
        .actions = actions,
        // The names beside short keys, the payment's data in rows of their own widths.
        .rowsApart = true,
        // Across the payment data as the user fills it in, not as it is laid
        // out; the fields shown only keep their places by their neighbours.
        .tabOrder = {kBranch, kBranchName, kUnit, kUnitName, kClientType, kClient, kRfc, kName, kBank, kPaidWith,
                     kAccount, kArea, kAreaName, kVersion, kZavod, kReference, kPaymentDate, kCollected, kFrom, kTo,
                     kConcept, kSum},
    };
}

// The grid and its tick column; the client's prompt in a column right of the
// fields, outside the fields, which scroll sideways where they do not fit
// across, so that it is always on the screen; the other buttons down the
// right of the grid (the spreadsheet's last), the sum of the selection right
// under "Suma Importes"; after the grid, Tab takes the sum, "Salir", the
// prompt, then the column's buttons from the top; the panel's menu entries, which
// run whatever their buttons' state, any other id being a standard command.
qv::screens::DeclaredPanelDecl PanelLayout(bool spreadsheet)
{
    using qv::screens::PanelMenuEntry;
    // The order is the order on the screen: the sum box comes right behind "qvBtn37" so that it
    // stands below that button.
    QStringList side = {QStringLiteral("Uniopera"), QStringLiteral("Btn_cancel"), QStringLiteral("Btn_refresh"),
                        QStringLiteral("Confirmar"), QStringLiteral("qvBtn37"), kSum};
    // An entry works through its action, which is the one of the button with the same caption; the
    // id need not match the button's name ("UniOpera" here, "Uniopera" there).
    QList<PanelMenuEntry> menu = {
        {.caption = QStringLiteral("Suma Importes"), .id = QStringLiteral("Veri_Importe"), .action = QStringLiteral("sum")},
        {.caption = QStringLiteral("Confirmar"), .id = QStringLiteral("Confirmar"), .action = QStringLiteral("confirm")},
        {.caption = QStringLiteral("Selecciona U.O."), .id = QStringLiteral("UniOpera"), .action = QStringLiteral("units")},
        {.caption = QStringLiteral("Prompt"), .id = QStringLiteral("Prompt"), .action = QStringLiteral("prompt")},
    };
    // Names every button of the panel and the sum box; a button added to the declaration should
    // find its place here too, or Tab has no stated turn for it.
    QStringList afterGrid = {kSum, QStringLiteral("Btn_cancel"), QStringLiteral("Btn_prompt"),
                             QStringLiteral("Uniopera"), QStringLiteral("Btn_refresh"), QStringLiteral("Confirmar"),
                             QStringLiteral("qvBtn37")};
    if (spreadsheet) {
        // The three extra buttons go behind the common ones, in the column as well as in the Tab
        // order, which keeps the first part equal in both variants.
        side << QStringLiteral("qvBtn64") << QStringLiteral("qvBtn65") << QStringLiteral("qvBtnCargaExcel");
        afterGrid << QStringLiteral("qvBtn64") << QStringLiteral("qvBtn65") << QStringLiteral("qvBtnCargaExcel");
        // "Carga Excel" gets a button but no menu entry.
        menu << PanelMenuEntry{.caption = QStringLiteral("Marca Con Excel"), .id = QStringLiteral("BuscaExcel"),
                               .action = QStringLiteral("markFromSpreadsheet")}
             << PanelMenuEntry{.caption = QStringLiteral("MarcaTodo"), .id = QStringLiteral("MarcaTodo"),
                               .action = QStringLiteral("markAll")};
    }
    // The tick column must be named exactly as in Columns, and the refresh action as in the
    // declaration, because both are found by their text.
    return {.grid = QStringLiteral("ctrS39gs"),
            .columns = Columns(),
            .tick = {.column = QStringLiteral("Seleccionado")},
            .side = side,
            .refreshAction = QStringLiteral("refresh"),
            .menu = menu,
            .typing = true,
            .selectsCells = true,
            .beside = {QStringLiteral("Btn_prompt")},
            .menuPassesOthers = true,
            .afterGrid = afterGrid};
}

} // namespace

// Built at the first call and kept for the life of the program, so the reference handed to the
// base class stays valid for each panel opened later.
const qv::screens::FormDecl& WCONSULTA_FACT::Declaration()
{
    static const qv::screens::FormDecl decl = PanelDeclaration(false);
    return decl;
}

// Kept apart from the main panel's: each variant has its own static declaration, built with its
// own buttons and captions.
const qv::screens::FormDecl& WCON_FAC_EXC::Declaration()
{
    static const qv::screens::FormDecl decl = PanelDeclaration(true);
    return decl;
}

// Both public constructors end in the one below and differ in the declaration and the flag they
// pass. The two must agree, since the flag decides which actions get a body and the declaration
// which buttons exist.
WCONSULTA_FACT::WCONSULTA_FACT() : WCONSULTA_FACT(Declaration(), false) {}

WCON_FAC_EXC::WCON_FAC_EXC() : WCONSULTA_FACT(Declaration(), true) {}

// Hooks, actions and field reactions are set here, once; the values they work on are set later by
// qv_Init_all and QVStart. document_ is the CFDI object that process hands to the stamping.
WCONSULTA_FACT::WCONSULTA_FACT(const qv::screens::FormDecl& decl, bool spreadsheet)
    : DeclaredPanel(decl, PanelLayout(spreadsheet)), spreadsheet_(spreadsheet),
      document_(std::make_shared<CFDI_Ing>())
{
    // "refresh" reads the list whatever happened, "confirm" only when a filter changed. Both take
    // the boxes first, so that the search uses what was just typed and not the value held before.
    SetHooks({.refresh = [this] { Form()->TakeAll(); Refresh(true); },
              .confirm = [this] { Form()->TakeAll(); Refresh(false); },
              .stale = [this] { return filtersChanged_; },
              // Every change of a mark gives the marked rows their whole balance again.
              .ticked = [this](Bookmark, bool) { Form()->TakeAll(); selectionChanged(); },
              // Only documents with something still to collect (every one in the spreadsheet variant).
              .admits = [this](const QVariantList& values) {
                  // The balance is the computed total less what was collected: 1,000.00 with
                  // 400.00 collected leaves 600.00 and is listed, 1,000.00 with 1,000.00 collected
                  // leaves 0.00 and is not. It is tested here and not in the SQL because the total
                  // exists only once readDocument has worked it out from the lines.
                  return spreadsheet_ || PanelGridModel::Money(values[ColTotfac]) -
                                                 PanelGridModel::Money(values[ColFactSaldoAct]) > Currency();
              }});
    // Ties an action to its body and takes the boxes before it runs. The body is captured by
    // value: the inner function is called long after this constructor has returned.
    const auto on = [this](const char* action, std::function<void()> body) {
        On(QString::fromLatin1(action), [this, body] {
            Form()->TakeAll();
            body();
        });
    };
    on("prompt", [this] { Prompt(); });
    on("units", [this] { SelectUnits(); });
    on("confirm", [this] { Confirm(); });
    on("sum", [this] { SumAmounts(); });
    // These buttons exist only in the spreadsheet's declaration, so their actions get a body under
    // the same condition.
    if (spreadsheet_) {
        on("markFromSpreadsheet", [this] { MarkFromSpreadsheet(); });
        on("markAll", [this] { MarkAll(); });
        on("loadWorkbook", [this] { revenue::collected::ChooseAndLoadWorkbook(this); });
    }
    // A bank chosen reads its accounts; the client type, the version and the
    // period changed make the next Enter (or the grid's focus) read the grid.
    // An area typed that its rule refuses makes "Confirmar" unavailable, as
    // an area without a name does.
    Form()->changed = [this](const QString& field) {
        // The accounts depend on the bank, so they are read as soon as it changes and not when the
        // box is left.
        if (field == kBank) {
            step([this] { chooseBank(); });
        } else if (field == kArea) {
            Form()->SetText(kAreaName, QString());   // the name is the new area's once it is taken
            // This only takes the button away. A later change of a mark gives it back through
            // selectionChanged, and the area is then tested again by the rule and by checks.
            if (areaRule(*Form()).Refuses())
                Button(QStringLiteral("Confirmar"))->setEnabled(false);
        } else if (!spreadsheet_ && (field == kClientType || field == kVersion || field == kFrom || field == kTo)) {
            // Nothing is read yet, the flag only remembers it: changing the client type and both
            // dates costs one reading, not three. The spreadsheet's list does not depend on these
            // fields, so there the flag stays as it is.
            filtersChanged_ = true;
        }
    };
    // Left as "Confirmar" checks the fields, the area is looked up at once.
    Form()->left = [this](const QString& field) {
        // An action is already under way here, so the area is handled directly and not through
        // step, which would put a second Guard inside the first.
        if (field == kArea && Busy()) {
            Form()->TakeAll();
            areaLeft();
        } else if (field == kArea) {
            step([this] { areaLeft(); });
        } else if (field == kCollected) {
            // Goes through step like the area, and clears the marks: the amount belongs before the
            // marking, not after it.
            step([this] { collectedAmountLeft(); });
        }
    };
}

WCONSULTA_FACT::~WCONSULTA_FACT() = default;

// Finds a box by its short name: "Rfc" gives "edtQVVRfc". The result is null when there is no such
// widget or when it is not a line edit, as with a list or a radio, so callers have to test it.
QLineEdit* WCONSULTA_FACT::Field(const QString& name) const
{
    return qobject_cast<QLineEdit*>(Form()->Widget(QStringLiteral("edtQVV") + name));
}

// Runs the reaction to a field under Guard, after taking the boxes, so that the body reads the
// value just typed or chosen.
void WCONSULTA_FACT::step(const std::function<void()>& body)
{
    Guard([&] {
        Form()->TakeAll();
        body();
    });
}

// Maps the branch to the type passed to the stamping: 7 gives 15, 25 gives 21, 45 gives 15. The
// main panel uses it; the spreadsheet variant passes 15 whatever the branch.
short WCONSULTA_FACT::StampingType(short branch)
{
    if (branch >= 1 && branch <= 19)
        return 15;
    if (branch >= 20 && branch <= 39)
        return 21;
    if (branch >= 40 && branch <= 52)
        return 15;
    // Branches below 1 or above 52 end here, and process passes the 0 on as it is.
    return 0;
}

// Puts the panel's own state back to its start before the base class does its part. pairs_ must
// get its full 36 slots here, because QVStart and SelectUnits write to them by index without
// testing the size.
void WCONSULTA_FACT::qv_Init_all()
{
    series_.clear();
    pairs_ = QList<QPair<short, short>>(kPairs, {0, 0});
    unitsText_.clear();
    filtersChanged_ = false;
    lastReceipt_.clear();
    lastZavod_ = 0;
    DeclaredPanel::qv_Init_all();
}

// Fills the panel when it opens: work area, names, dates and the receipt series. The base class
// goes first; showFields goes last, once the values it shows are held.
void WCONSULTA_FACT::QVStart()
{
    DeclaredPanel::QVStart();
    Form()->SetWhole(kBranch, frAV6succve);
    Form()->SetWhole(kUnit, frAV164UniCv);
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        const QString object = Form()->decl().object;
        // The names are only shown. When the branch or the unit is not found its name box is left
        // alone and the panel opens all the same.
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07205"), object,
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve"));
        b.SetShort(1, frAV6succve);
        if (b.FetchFirst() == 0)
            Form()->SetText(kBranchName, qv::RTrim(b.GetText(2)));
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07206"), object,
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE "
                                                   "SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve"));
        u.SetShort(1, frAV6succve).SetShort(2, frAV164UniCv);
        if (u.FetchFirst() == 0)
            Form()->SetText(kUnitName, qv::RTrim(u.GetText(3)));
        u.SetClosable();
        // Today by the database server and not by the workstation, whose clock may differ. All
        // three dates start with it, so the first period offered is that single day.
        const qv::Date today = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
        for (const QString& date : {kFrom, kTo, kPaymentDate})
            Form()->SetDate(date, today);
        // Gives series_ its value. process numbers the receipt in that series, stamps it and makes
        // its ZAVOD under it.
        PBUSCASERIEING_MOD::Execute(frAV6succve, frAV164UniCv, series_);
    });
    // Slot 0 is the panel's own pair and stays so: SelectUnits empties and fills the slots from 1
    // on, so the own unit is read whatever is picked.
    pairs_[0] = {frAV6succve, frAV164UniCv};
    // Only branch 1 may add units of other branches to the search.
    Button(QStringLiteral("Uniopera"))->setEnabled(frAV6succve == 1);
    // Nothing is marked at the start; the first change of a mark makes the button available.
    Button(QStringLiteral("Confirmar"))->setEnabled(false);
    showFields();
}

void WCONSULTA_FACT::QVRelease()
{
    // The list's cursor is let go before the form and the base class are released. The store is
    // emptied before the model is bound again, so that the model does not show rows that are gone.
    releaseList();
    Form()->Release();
    DeclaredPanel::QVRelease();
    Store().clear();
    Model()->rebind();
}

// Esc and F5 as every panel's; Enter out of the grid moves to the next field
// and reads the grid again when the filters changed.
bool WCONSULTA_FACT::QVKeyDown(QKeyEvent* e)
{
    // The base class sees the key first. What it handles, such as Esc, goes no further.
    if (DeclaredPanel::QVKeyDown(e))
        return true;
    // Enter in the grid (or its cell editor) belongs to the grid.
    const bool inGrid = Grid()->hasFocus() || Grid()->isAncestorOf(QApplication::focusWidget());
    // Shift with Enter is left alone, and both Enter keys count, the main one and the one of the
    // number pad.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier) &&
        !inGrid) {
        // The focus moves first and the list is read after it. With no filter changed Refresh
        // returns at once, so Enter costs nothing as the clerk goes through the boxes.
        QV_AXFUN::NextField();
        step([this] { Refresh(false); });
        return true;
    }
    return false;
}

// The work area and the values as held (an impossible date shows blank).
void WCONSULTA_FACT::showFields()
{
    // Branch and unit are written from the members each time, so these two boxes show the work
    // area whatever was put in them.
    Form()->SetWhole(kBranch, frAV6succve);
    Form()->SetWhole(kUnit, frAV164UniCv);
    Form()->ShowAll();
}

// ---------------------------------------------------------------- the grid

// The grid shows the columns the panel set from `first` to `last` again,
// where it is (the current cell and the scroll kept).
void WCONSULTA_FACT::redrawn(int first, int last)
{
    // With no rows the last index would be row -1, which is no valid cell, so an empty grid
    // signals nothing.
    if (Model()->rowCount() > 0)
        emit Model()->dataChanged(Model()->index(0, first), Model()->index(Model()->rowCount() - 1, last));
}

// Reads the list again when forced or when a filter changed. Reading empties the store, so marks
// and typed amounts are lost; the unforced call is the one for routine moves such as Enter.
void WCONSULTA_FACT::Refresh(bool forced)
{
    if (!forced && !filtersChanged_)
        return;
    // Cleared before the reading, so that a filter changed later sets it anew and is not
    // overlooked.
    filtersChanged_ = false;
    loadGrid();
    showFields();
}

// Opens the list of the variant and leaves it to ReadPaged to ask readDocument for the documents.
// The old reading is stopped and its cursor released before the store is emptied, and the wait
// cursor is put back at the end.
void WCONSULTA_FACT::loadGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Must come before releaseList: the paging calls readDocument, which works on list_ and the
    // units that releaseList takes away.
    StopReading();
    releaseList();
    Store().clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        const short conn = qvmdlcon_MOD::ConnDefault;
        const QString object = Form()->decl().object;
        if (spreadsheet_) {
            // One statement gives the whole list, so no units are queued and openUnit_ stays
            // empty. readDocument takes that as the end of the list once the rows run out.
            Cursor& c = Cursor::Declare(conn, QStringLiteral("W07292"), object, SpreadsheetDocumentsSql());
            c.SetFetchSize(PageSize);
            list_ = &c;
            // The first row is fetched here because readDocument expects to start on a row already
            // read.
            onRow_ = c.FetchFirst() == 0;
            ReadPaged(c, [this] { return readDocument(); });
            return;
        }
        // A version that is none of the two lists nothing.
        const short version = short(Form()->KeyNumber(kVersion));
        // This leaves only the inner function: Shown and the restoring of the cursor below still
        // run, and the grid stays empty.
        if (version != 1 && version != 2)
            return;
        // The branch and unit pairs, each one once, in the list's order (the
        // grid follows the branch, the unit and then the document's key).
        for (const auto& pair : pairs_)
            if (!unitsToRead_.contains(pair))
                unitsToRead_ << pair;
        // The unit is compared when the branches are equal. With (1, 3) as the own pair and (2, 1)
        // and (1, 3) picked, the queue becomes (0, 0), (1, 3), (2, 1): the repeated pair goes in
        // once, which keeps its documents from being listed twice, and the unused slots shrink to
        // one (0, 0).
        std::sort(unitsToRead_.begin(), unitsToRead_.end());
        // The cursor's name carries the version because the statement differs between the two;
        // "W07202_V1" and "W07202_V2" each keep a text of their own.
        Cursor& c = Cursor::Declare(conn, QStringLiteral("W07202_V%1").arg(version), object,
                                    ClientDocumentsSql(version));
        c.SetFetchSize(PageSize);
        list_ = &c;
        const QString rfc = Form()->TextOf(kRfc);
        // With no client chosen the RFC is bound as a single blank.
        const QString typed = rfc.isEmpty() ? QStringLiteral(" ") : qv::RTrim(rfc);
        const short clientType = short(Form()->KeyNumber(kClientType));
        const qv::Date from = Form()->DateOf(kFrom);
        // The day after the last one, for the "<" of the statement. A period up to 31 January gets
        // 1 February as its limit, so a document dated the 31st with a time of day is still
        // inside.
        const qv::Date upTo = qv::Date::fromDayCount(Form()->DateOf(kTo).toDayCount() + 1);
        // Binds the statement to one unit and fetches its first row. The filters are captured by
        // value because later units are opened while the clerk pages through the grid: reading the
        // boxes then could mix two searches in one list.
        openUnit_ = [this, typed, clientType, from, upTo](short branch, short unit) {
            list_->SetShort(1, branch).SetShort(2, unit).SetText(3, typed).SetShort(4, clientType)
                .SetDate(5, from).SetDate(6, upTo);
            onRow_ = list_->FetchFirst() == 0;
        };
        // Nothing has been fetched so far; the first call of readDocument opens the first unit.
        ReadPaged(c, [this] { return readDocument(); });
    });
    Shown();
    QApplication::restoreOverrideCursor();
}

// The next document from the open list, the next unit's once a unit's are
// read. Each document comes with its lines; its totals are worked out as
// they arrive. The grid takes it when it has something still to collect.
bool WCONSULTA_FACT::readDocument()
{
    // No list open, or the list already finished: the paging is told that there is nothing more.
    if (!list_)
        return false;
    Cursor& c = *list_;
    // A loop and not a single step, because a unit may have no documents at all: it goes on until
    // a row is found or the queue is empty.
    while (!onRow_) {
        if (unitsToRead_.isEmpty() || !openUnit_) {
            releaseList();
            return false;
        }
        const auto [branch, unit] = unitsToRead_.takeFirst();
        openUnit_(branch, unit);
    }
    // Positions in the SELECT of Selected, which are not those of the grid. Everything the row
    // needs is read before the lines are walked, because each fetch moves the cursor on and these
    // values would be those of another document.
    const short alfc = c.GetShort(1), tipdoc = c.GetShort(6), tipcte = c.GetShort(7), retban = c.GetShort(8),
                factreten = c.GetShort(9), scfc = c.GetShort(20), emfc = c.GetShort(21);
    const Currency saldo = c.GetCurrency(12), descto = c.GetCurrency(14);
    // Number and series are kept as the cursor gives them as well as trimmed: sameDocument
    // compares the raw texts, the grid takes the trimmed ones.
    const QString rawNumfact = c.GetText(18), rawNumser = c.GetText(19);
    const QString numfact = qv::RTrim(rawNumfact), numser = qv::RTrim(rawNumser);
    // In the order of Columns. The empty values are the subtotal, the taxes, the total and the
    // withholding, filled in below once the lines are added up; the mark and the amount to collect
    // start at 0.
    QVariantList values = {0, int(emfc), int(scfc), numser, numfact, PanelGridModel::DateValue(c.GetDate(17)),
                           c.GetLong(16), qv::RTrim(c.GetText(15)), QVariant(), QVariant(), QVariant(),
                           qv::RTrim(c.GetText(13)), QVariant(), PanelGridModel::MoneyValue(saldo),
                           PanelGridModel::MoneyValue(Currency()), int(c.GetShort(11)), qv::RTrim(c.GetText(10)),
                           int(factreten), int(retban), QVariant(), int(alfc), qv::RTrim(c.GetText(2)),
                           qv::RTrim(c.GetText(3)), int(tipcte), int(tipdoc), qv::RTrim(c.GetText(4))};
    // The document's lines follow it; one without lines has one row of nulls.
    std::vector<revenue::documents::LineInput> inputs;
    // All seven columns of the key count. Two documents can share series and number and differ in
    // the unit or the type, and taking them for one would add their lines together.
    const auto sameDocument = [&] {
        return c.GetShort(21) == emfc && c.GetShort(20) == scfc && c.GetShort(1) == alfc
               && c.GetShort(7) == tipcte && c.GetShort(6) == tipdoc && c.GetText(18) == rawNumfact
               && c.GetText(19) == rawNumser;
    };
    // Starts on the row already fetched and stops on the first row of the next document, or at the
    // end of the cursor. That row stays current for the next call, which is why onRow_ is a
    // member. A null consfac comes from the LEFT JOIN of a document without lines and adds none.
    // Each input takes quantity, price, ivalin, TasaIeps and whether IvaIeps is 1, in that order.
    do {
        if (!c.IsNull(22))
            inputs.push_back({c.GetCurrency(27), c.GetCurrency(26), c.GetCurrency(24), c.GetCurrency(25),
                              c.GetShort(23) == 1});
        onRow_ = c.FetchNext() == 0;
    } while (onRow_ && sameDocument());
    // The total worked out here is the one the whole panel goes by: the balance that admits a row,
    // the amount a mark proposes, the check against overpaying and the total sent with the
    // receipt.
    const auto totals = revenue::documents::ComputeDocument(
        inputs, revenue::documents::TaxOptions::ForCfdi(descto, retban == 1, factreten == 1));
    values[ColSubtot] = PanelGridModel::MoneyValue(totals.subtotal);
    values[ColTotiva] = PanelGridModel::MoneyValue(totals.vat);
    values[ColTotIeps] = PanelGridModel::MoneyValue(totals.ieps);
    values[ColReten] = PanelGridModel::MoneyValue(totals.withheld);
    values[ColTotfac] = PanelGridModel::MoneyValue(totals.total);
    // The row may still be refused by the admission hook. The true returned below therefore means
    // that a document was read, not that one was added to the grid.
    AddRow(values);
    // After the last document of the last unit the cursor is let go at once, without waiting for a
    // call that may never come.
    if (!onRow_ && unitsToRead_.isEmpty())
        releaseList();
    return true;
}

// Forgets the open list and everything about its progress, after which readDocument answers that
// nothing is left. It may be called again with no list open. The cursor is touched only while the
// connection stands; without it the pointer is just dropped.
void WCONSULTA_FACT::releaseList()
{
    if (list_ && qvcsgral_MOD::Connected)
        list_->SetClosable();
    list_ = nullptr;
    onRow_ = false;
    unitsToRead_.clear();
    openUnit_ = nullptr;
}

// Every marked row gets its whole open balance; every other row 0.
void WCONSULTA_FACT::selectionChanged()
{
    GridStore& store = Store();
    // The sum shown belonged to the former selection. It stays at zero until "Suma Importes" or
    // "Confirmar" adds up the new one.
    Form()->SetAmount(kSum, Currency());
    for (int i = 0; i < store.rowCount(); ++i) {
        const Bookmark bm = store.bookmarkAt(i);
        const bool marked = store.value(bm, ColSeleccionado).toInt() == 1;
        const Currency open = PanelGridModel::Money(store.value(bm, ColTotfac)) -
                              PanelGridModel::Money(store.value(bm, ColFactSaldoAct));
        // A typed partial amount does not survive this: an invoice of 1,000.00 with 400.00
        // collected gets 600.00 when marked, and if the clerk then types 250.00 and marks another
        // row, it goes back to 600.00. Partial amounts are typed after the last mark.
        store.setValue(bm, ColImporteCobrando, PanelGridModel::MoneyValue(marked ? open : Currency()));
    }
    redrawn(ColImporteCobrando, ColImporteCobrando);
    // Available even when the change took away the last mark; Confirm counts the marks itself and
    // refuses an empty selection.
    Button(QStringLiteral("Confirmar"))->setEnabled(true);
    showFields();
}

// Leaving "Importe Cobrado" starts the selection again: marks cleared.
void WCONSULTA_FACT::collectedAmountLeft()
{
    // The marks are about to go, so there is nothing to confirm until a new one is made.
    Button(QStringLiteral("Confirmar"))->setEnabled(false);
    Form()->SetAmount(kSum, Currency());
    GridStore& store = Store();
    for (int i = 0; i < store.rowCount(); ++i) {
        const Bookmark bm = store.bookmarkAt(i);
        // Mark and amount go together, as a row without a mark has nothing to collect.
        if (store.value(bm, ColSeleccionado).toInt() == 1) {
            store.setValue(bm, ColSeleccionado, 0);
            store.setValue(bm, ColImporteCobrando, PanelGridModel::MoneyValue(Currency()));
        }
    }
    // The range covers all the columns from the mark to the amount, since both ends changed.
    redrawn(ColSeleccionado, ColImporteCobrando);
    showFields();
}

// Adds the amounts of the marked rows into the sum box, which checks compares with the collected
// amount. With 600.00 and 150.50 marked and another row unmarked the box shows 750.50. Each amount
// is rounded to two decimals before it is added, so the result is the sum of the figures as the
// grid shows them.
void WCONSULTA_FACT::SumAmounts()
{
    Currency sum;
    for (int i = 0; i < Store().rowCount(); ++i) {
        const Bookmark bm = Store().bookmarkAt(i);
        if (Store().value(bm, ColSeleccionado).toInt() == 1)
            sum += qv_stdfu_mod::Round(PanelGridModel::Money(Store().value(bm, ColImporteCobrando)), 2);
    }
    Form()->SetAmount(kSum, sum);
    showFields();
}

void WCONSULTA_FACT::MarkAll()
{
    // Every document of the list, also those not shown yet.
    ForEachRow([](GridStore& store, Bookmark row) { store.setValue(row, ColSeleccionado, 1); });
    showFields();
}

// An empty text from the marking means that nothing was left over; any other is shown as a
// warning. The grid is not read here, so documents found by the marking appear with the next
// "Renovar".
void WCONSULTA_FACT::MarkFromSpreadsheet()
{
    if (const QString left = PMARCAEXCEL_MOD::Execute(); !left.isEmpty())
        qv::ShowMessage(left, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    else
        qv::ShowMessage(QStringLiteral("Documentos Marcados"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    showFields();
}

// ------------------------------------------------------------ the fields

void WCONSULTA_FACT::chooseBank()
{
    // The list is filled with the new bank's accounts first, then the choice is emptied. The
    // account of the former bank would otherwise stand for the new one; without a choice account()
    // is empty and a receipt with ZAVOD is refused.
    Form()->FillList(kAccount);
    Form()->SetKey(kAccount, QVariant());
    showFields();
}

// The area left, taken by its rule: its name shown. Area 0 has none: told,
// and "Confirmar" unavailable.
void WCONSULTA_FACT::areaLeft()
{
    // Looks the area up in the panel's own branch and unit, the same two that areaRule uses.
    QString name;
    short area = short(Form()->WholeOf(kArea));
    PZEPAREAS_MOD::Execute(frAV6succve, frAV164UniCv, area, name);
    Form()->SetText(kAreaName, name);
    if (qv::Trim(name).isEmpty()) {
        // An area without a name is put back to 0, which checks refuses as well, so the number
        // refused cannot reach the receipt.
        Form()->SetWhole(kArea, 0);
        qv::ShowMessage(AreaMessage, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        Button(QStringLiteral("Confirmar"))->setEnabled(false);
    }
    showFields();
}

// Lets the clerk pick the client from the list of the chosen type, 2 for diverse clients and 3 for
// providers, and puts RFC, number and name into the form together. They must stay together: the
// RFC selects the documents, while the number goes into the receipt.
void WCONSULTA_FACT::Prompt()
{
    const short type = short(Form()->KeyNumber(kClientType));
    // Copies, so that whatever the list does with them leaves the panel's branch and unit as they
    // are.
    short branch = frAV6succve, unit = frAV164UniCv;
    QString rfc = Form()->TextOf(kRfc), name = Form()->TextOf(kName);
    int client = Form()->WholeOf(kClient);
    if (type == 2) {
        WLISTASELECCION list;
        list.QVObjDsp(rfc, client, name, branch, unit);
    } else if (type == 3) {
        WSELECCIONAPROV list;
        list.QVObjDsp(rfc, client, name, branch, unit);
    }
    // Written back in any case; with another type no list opens and the form gets the values it
    // had.
    Form()->SetText(kRfc, rfc);
    Form()->SetWhole(kClient, client);
    Form()->SetText(kName, name);
    showFields();
}

void WCONSULTA_FACT::SelectUnits()
{
    // The former choice is emptied from slot 1 on, so a shorter one leaves no old units behind.
    for (int i = 1; i < kPairs; ++i)
        pairs_[i] = {0, 0};
    WSELEUNIOPE list;
    short branch = frAV6succve;
    list.QVObjDsp(branch, unitsText_);
    const QString t = unitsText_.trimmed();
    // The text holds four digits per pair, two of the branch and two of the unit. From "01030205"
    // the first round takes "01" and "03" into slot 1 as (1, 3), the second "02" and "05" into
    // slot 2 as (2, 5). A last group of fewer than four characters is ignored, and so is what goes
    // beyond the 35 slots. The pairs count from the next reading of the list.
    for (int k = 1; k < kPairs && t.size() >= 4 * k; ++k)
        pairs_[k] = {short(t.mid(4 * k - 4, 2).toInt()), short(t.mid(4 * k - 2, 2).toInt())};
    showFields();
}

// ---------------------------------------------------------- confirmation

QString WCONSULTA_FACT::account() const
{
    // With no account chosen, as after a change of bank, the key is not valid and the result is
    // empty; checks takes that as a missing account.
    const QVariant key = Form()->KeyOf(kAccount);
    return key.isValid() ? qv::RTrim(key.toString()) : QString();
}

// The spreadsheet variant pays only what the main panel would list for the client.
bool WCONSULTA_FACT::eligible(Bookmark bm) const
{
    // Texts are compared trimmed, since a stored value may carry blanks at its end.
    const auto text = [&](int col) { return qv::Trim(Store().value(bm, col).toString()); };
    const int tipdoc = Store().value(bm, ColTipdoc).toInt();
    // The row has to belong to the client in the form, by RFC and by type, and be of document type
    // 1 or 4, not cancelled, with a fiscal folio of more than 30 characters (a complete one has
    // 36), not PUE and with something still to collect. The spreadsheet's list does not filter by
    // any of this, which is why Confirm asks it of each marked row.
    return text(ColRfc).compare(qv::Trim(Form()->TextOf(kRfc)), Qt::CaseInsensitive) == 0 &&
           Store().value(bm, ColTipcte).toInt() == Form()->KeyNumber(kClientType) && (tipdoc == 1 || tipdoc == 4) &&
           text(ColCancelfac) != u"X" && text(ColFolioFiscal).size() > 30 &&
           text(ColMetodoPago).compare(QLatin1String("PUE"), Qt::CaseInsensitive) != 0 &&
           PanelGridModel::Money(Store().value(bm, ColTotfac)) >
               PanelGridModel::Money(Store().value(bm, ColFactSaldoAct));
}

// With a ZAVOD every check runs; without one the payment data are not asked
// for, but a receipt never pays more than was collected or than a document
// owes, so the two amount checks run in both cases.
bool WCONSULTA_FACT::checks(bool zavod)
{
    // A failure is told and remembered but does not end the checks, so the clerk sees in one go
    // all that is to be corrected.
    bool error = false;
    const auto fail = [&](const QString& text) {
        qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        error = true;
    };
    // The two must be equal to the cent. Confirm has just added up the sum, so an amount typed
    // since the last "Suma Importes" is counted.
    if (Form()->AmountOf(kSum) != Form()->AmountOf(kCollected))
        fail(QStringLiteral("Existen diferencias entre el Importe Cobrado y el Seleccionado"));
    if (zavod && Form()->KeyNumber(kBank) == 0)
        fail(QStringLiteral("El Banco es un Dato Obligatorio ..."));
    if (zavod && account().isEmpty())
        fail(QStringLiteral("El Numero de Cuenta Bancaria es un Dato Obligatorio ..."));
    // Asked for with or without a ZAVOD, as the area goes into the receipt too.
    if (Form()->WholeOf(kArea) < 1)
        fail(AreaMessage);
    if (zavod && Form()->AmountOf(kReference).isZero())
        fail(QStringLiteral("La Referencia de Pago es un Dato Obligatorio ... "));
    for (int i = 0; i < Store().rowCount(); ++i) {
        const Bookmark bm = Store().bookmarkAt(i);
        if (Store().value(bm, ColSeleccionado).toInt() != 1)
            continue;
        // Paying part of the balance is allowed, passing it is not: with 600.00 open, 250.00 and
        // 600.00 are accepted and 600.01 is refused. Unmarked rows are left out.
        const Currency open = PanelGridModel::Money(Store().value(bm, ColTotfac)) -
                              PanelGridModel::Money(Store().value(bm, ColFactSaldoAct));
        if (PanelGridModel::Money(Store().value(bm, ColImporteCobrando)) > open)
            fail(QStringLiteral("La Cobranza de la Factura ") + Store().value(bm, ColNumfact).toString() +
                 QStringLiteral("...  Excede al Saldo del Documento ... "));
    }
    // Without a ZAVOD the versions are not compared; the answer is that of the checks made so far.
    if (!zavod)
        return !error;
    const int version = Form()->KeyNumber(kVersion);
    for (int i = 0; i < Store().rowCount(); ++i) {
        const Bookmark bm = Store().bookmarkAt(i);
        if (Store().value(bm, ColSeleccionado).toInt() != 1)
            continue;
        // A row must match the version chosen: 3.3 with choice 2, any other text, also an empty
        // one, with choice 1. One message is enough for the whole selection, so the loop stops at
        // the first row that differs.
        const bool v33 = qv::Trim(Store().value(bm, ColCfdiVersion).toString()) == u"3.3";
        if ((v33 && version == 1) || (!v33 && version == 2)) {
            fail(QStringLiteral("No es posible mezclar versiones de CFDI "));
            break;
        }
    }
    return !error;
}

// The way from the button to the receipt: sum, marks, checks, question, then process. The order
// matters, as checks trusts the sum box to be up to date, and process does not repeat these
// checks.
void WCONSULTA_FACT::Confirm()
{
    SumAmounts();
    bool ok = true;
    int marked = 0;
    for (int i = 0; i < Store().rowCount(); ++i)
        if (Store().value(Store().bookmarkAt(i), ColSeleccionado).toInt() == 1)
            ++marked;
    // A receipt pays at least one document: nothing is written for none.
    if (marked == 0) {
        qv::ShowMessage(QStringLiteral("Seleccione los Documentos que se pagan con el Recibo"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        ok = false;
    }
    // Runs only when something is marked; otherwise the clerk would get the message about the
    // missing marks and then a row of others that follow from it.
    if (ok)
        ok = checks(Form()->KeyNumber(kZavod) == 1);
    // Each marked row that does not qualify gets its own message with series and number, and one
    // is enough to stop the receipt.
    if (ok && spreadsheet_) {
        for (int i = 0; i < Store().rowCount(); ++i) {
            const Bookmark bm = Store().bookmarkAt(i);
            if (Store().value(bm, ColSeleccionado).toInt() == 1 && !eligible(bm)) {
                qv::ShowMessage(QStringLiteral("La Factura ") + Store().value(bm, ColNumser).toString() + u'-' +
                                    Store().value(bm, ColNumfact).toString() +
                                    QStringLiteral(" no es del Cliente, no esta Timbrada o Vigente, es PUE o no "
                                                   "tiene Saldo ... "),
                                qv::MsgButtons::Ok, qv::MsgIcon::Information);
                ok = false;
            }
        }
    }
    if (!ok) {
        qv::ShowMessage(WrongData, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else {
        // The question follows the version: with CFDI 3.3 process stamps the receipt, with the
        // earlier one it does not and goes straight on to the ZAVOD.
        const QString question = Form()->KeyNumber(kVersion) == 2 ? QStringLiteral("Realizas el Timbrado del CFDI de Pagos ?")
                                                            : QStringLiteral("Realizas la Generacion del Zavod de Ingresos ?");
        // "No" is the answer offered, so an Enter too many records nothing. process is called only
        // after a "Yes".
        if (qv::ShowMessage(question, qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No) == qv::MsgAnswer::Yes &&
            !process())
            return;   // nothing recorded: the list stays as the clerk marked it
    }
    // Reached after a failed check, a "No" or a recorded receipt: the list is read anew from the
    // database and the marks start over. After a receipt this is what shows the raised collected
    // amounts and drops the invoices paid in full from the main panel.
    Refresh(true);
}

// Records the receipt of the marked rows, then stamps it and makes its ZAVOD as chosen. False
// means that nothing was recorded. Once RecordReceipt is done the answer is true, even if the
// stamping or the ZAVOD fails, because the receipt exists and a second try would pay the invoices
// again.
bool WCONSULTA_FACT::process()
{
    lastReceipt_.clear();
    lastZavod_ = 0;
    // Year rule.
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    // The year of the server, taken from the first four characters of its date; the workstation's
    // year serves only when the server gives none.
    const int serverYear = now.isEmpty() ? qv::Date::Today().year() : now.left(4).toInt();
    short zavodYear = short(serverYear);
    qv::Date paymentDate = Form()->DateOf(kPaymentDate);
    if (!spreadsheet_) {
        // A payment of an earlier year is dated on the last day of the year before the server's.
        // With the server in 2025, a payment of 10 March 2022 and one of 15 November 2024 both
        // become 31 December 2024, with a ZAVOD of 2024. A date of this year or later, or an empty
        // one, stays as typed.
        if (!paymentDate.isEmptyDay() && paymentDate.year() < serverYear) {
            paymentDate = qv::Date::fromYmd(serverYear - 1, 12, 31);
            zavodYear = short(serverYear - 1);
        }
    } else if (!paymentDate.isEmptyDay() && paymentDate.year() == 2019) {
        // The spreadsheet variant leaves the date alone. A payment dated in 2019 gets its ZAVOD in
        // that year, any other in the server's.
        zavodYear = 2019;
    }
    // Put back into the form so that the clerk sees the date the receipt and the ZAVOD really
    // carry.
    Form()->SetDate(kPaymentDate, paymentDate);
    showFields();
    const short area = short(Form()->WholeOf(kArea));
    const short bank = short(Form()->KeyNumber(kBank));
    const qv::Currency reference = Form()->AmountOf(kReference);
    const QString conceptText = Form()->TextOf(kConcept).toUpper();

    revenue::collected::ReceiptRequest q;
    // The receipt belongs to the panel's own branch and unit, even when the invoices it pays come
    // from other ones; each invoice brings its own emfc and scfc below.
    q.branch = frAV6succve;
    q.unit = frAV164UniCv;
    q.series = series_;
    q.clientType = short(Form()->KeyNumber(kClientType));
    q.client = Form()->WholeOf(kClient);
    q.rfc = qv::RTrim(Form()->TextOf(kRfc));
    q.bank = bank;
    q.account = account();
    q.reference = reference;
    q.paymentDate = paymentDate;
    q.area = area;
    q.conceptText = conceptText;
    q.paymentForm = short(Form()->KeyNumber(kPaidWith));
    q.versionChoice = short(Form()->KeyNumber(kVersion));
    // Lets the recorded spreadsheet lines drop their found key, in the same unit of work as the
    // receipt.
    q.clearSpreadsheetKeys = spreadsheet_;
    for (int i = 0; i < Store().rowCount(); ++i) {
        const Bookmark bm = Store().bookmarkAt(i);
        if (Store().value(bm, ColSeleccionado).toInt() != 1)
            continue;
        revenue::collected::PaidInvoice p;
        p.emfc = short(Store().value(bm, ColEmfc).toInt());
        p.scfc = short(Store().value(bm, ColScfc).toInt());
        p.alfc = short(Store().value(bm, ColAlfc).toInt());
        p.numser = Store().value(bm, ColNumser).toString();
        p.numfact = Store().value(bm, ColNumfact).toString();
        p.uuid = Store().value(bm, ColFolioFiscal).toString();
        p.paymentMethod = Store().value(bm, ColMetodoPago).toString();
        p.factreten = short(Store().value(bm, ColFactreten).toInt());
        p.retban = short(Store().value(bm, ColRetban).toInt());
        // Total and collected amount are those of the moment the list was read. Another session
        // may have collected on the invoice since; RecordReceipt then answers OverTotal and writes
        // nothing.
        p.total = PanelGridModel::Money(Store().value(bm, ColTotfac));
        p.collected = PanelGridModel::Money(Store().value(bm, ColFactSaldoAct));
        p.amount = PanelGridModel::Money(Store().value(bm, ColImporteCobrando));
        q.invoices.push_back(p);
    }
    revenue::collected::ReceiptResult r;
    // Each answer other than Done returns false before anything is stamped, and Confirm then keeps
    // the marks so that the clerk can try again.
    switch (revenue::collected::RecordReceipt(q, r)) {
    case revenue::collected::Recorded::Done:
        break;
    case revenue::collected::Recorded::OverTotal:
        qv::ShowMessage(qv::data::HeldMessage(QStringLiteral("La Cobranza de la Factura %1 ya no cabe en su Saldo o la "
                                                             "esta usando otra sesion; no se registro el Recibo.")
                                                  .arg(r.failedInvoice),
                                              QStringLiteral("no se registro el Recibo")),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    // No number, a duplicate or a write refused. The cause is added when there is one; a duplicate
    // comes without it.
    default:
        qv::ShowMessage(QStringLiteral("No fue posible registrar el Recibo de la serie ") + series_ +
                            (r.cause.isEmpty() ? QString() : QStringLiteral(": ") + r.cause) +
                            QStringLiteral("; no se grabo nada."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    // Series and eight digits, such as A-00000123; the ZAVOD messages below name the receipt this
    // way.
    lastReceipt_ = series_ + u'-' + r.number;

    // Starts as true so that a receipt of the earlier version, which is not stamped, still gets
    // its ZAVOD.
    bool stamped = true;
    QString uuid;
    if (Form()->KeyNumber(kVersion) == 2) {
        qv::ShowMessage(QStringLiteral("El Numero de Recibo Asignado es Serie : ") + series_ + QStringLiteral(" Folio :") +
                            r.number,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        short result = 0;
        // Comes after the receipt has been committed, so a refused stamping does not undo it. Only
        // a result of 1 counts as stamped.
        PCFDI33_ING_MOD::Execute(*document_, frAV6succve, frAV164UniCv, series_, r.number, uuid,
                                 spreadsheet_ ? short(15) : StampingType(frAV6succve), result, frAV177Servi,
                                 0, PCFDI33_ING_MOD::Lookup::NotNeeded);
        stamped = result == 1;
    }
    // A receipt that should have been stamped and was not gets no ZAVOD here.
    if (stamped && Form()->KeyNumber(kZavod) == 1) {
        revenue::payments::IncomeZavodRequest z;
        z.branch = frAV6succve;
        z.unit = frAV164UniCv;
        z.series = series_;
        z.number = r.number;
        z.area = area;
        z.conceptText = conceptText;
        z.bank = bank;
        z.account = q.account;
        z.reference = reference;
        // The date and the year as the year rule left them, not as typed, so that receipt and
        // ZAVOD agree. The uuid stays empty for a receipt that was not stamped.
        z.incomeDate = paymentDate;
        z.uuid = uuid;
        z.year = zavodYear;
        z.consecutive = r.consecutive;
        int folio = 0;
        // Success takes both a 0 and a folio above 0. One that exists already is only reported,
        // with its folio, and neither that case nor a failure touches the recorded receipt.
        const int made = revenue::payments::MakeIncomeZavod(z, folio);
        if (made == revenue::payments::IncomeZavodThere) {
            // made meanwhile from the pending receipts panel: the receipt has one
            qv::ShowMessage(QStringLiteral("El Recibo %1 ya tiene su ZAVOD %2; no se elaboró otro.")
                                .arg(lastReceipt_)
                                .arg(folio),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
        } else if (made != 0 || folio <= 0) {
            qv::ShowMessage(QStringLiteral("No fue posible elaborar el ZAVOD del Recibo ") + lastReceipt_ +
                                revenue::payments::IncomeZavodRefusal(made) +
                                QStringLiteral("; el recibo sigue en la lista para elaborarlo después."),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        } else {
            // Kept only for a ZAVOD made here; in the other cases it stays 0 from the start of
            // process.
            lastZavod_ = folio;
            // Six places wide, filled with blanks on the left: folio 42 is shown with four blanks
            // before it.
            qv::ShowMessage(QStringLiteral("El Numero de ZAVOD Asignado es : ") + QStringLiteral("%1").arg(folio, 6),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
            revenue::payments::OpenZavodPrintPage(frAV177Servi, frAV6succve, frAV164UniCv, zavodYear, folio);
        }
    }
    // The main panel empties both amounts, so that the next receipt starts from zero and not from
    // the figures of this one; the spreadsheet variant leaves them as they are.
    if (!spreadsheet_) {
        Form()->SetAmount(kSum, Currency());
        Form()->SetAmount(kCollected, Currency());
    }
    showFields();
    return true;
}

} // namespace revenue
