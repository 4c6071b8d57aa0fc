/*
 * Looks up one ZAVOD by year and number and shows its movements, supplier, contract and totals,
 * ready to be passed to the maize records or undone. Leaving the number field starts loadZavod,
 * which clears the earlier lookup, finds the header, the contract and the contra-recibo, lets the
 * base panel price the contract, and ends by refilling the grid and the totals. The header's
 * branch, unit and year stay in members, because the grid query, the totals, the pass and the undo
 * draw on them. The checks and messages around a pass run in ZavodPassPanel, which calls back into
 * the overrides here.
 */
#include "single_window/maize_zavod/WMAIZ_CONTRATOS.h"

#include "single_window/maize_payment/PPROVEEDORES_MOD.h"
#include "single_window/maize_zavod/MaizeZavod.h"
#include "single_window/maize_zavod/PAGREGAREGMAIZ_MOD.h"
#include "single_window/maize_zavod/PELIMINAREGMAIZ_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"

#include <QPushButton>
#include <QTableView>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using namespace single_window::maize_zavod;

namespace single_window {

namespace {

// Positions in a fetched row, in the order of the SELECT list and of selectColumns: cContract is
// 3, cFolio is 6. completeRow addresses the row through them, so a column inserted in the
// statement has to be inserted here at the same place.
enum Col { cSuc, cUni, cArea, cContract, cDate, cInvoice, cFolio, cAmount, cVat, cUuid, cConcept, cItem, cItemName };

const QString kYear = ZavodPassPanel::kYear;
const QString kNumber = ZavodPassPanel::kNumber;
const QString kReception = ZavodPassPanel::kReception;
// ZavodPassPanel::showSupplier fills this field and the next two by the same literal names, so a
// rename has to be made in both places.
const QString kSupplier = u"edtQVVCrprovnume"_s;
const QString kRfc = u"edtQVVCpprovrfc"_s;
const QString kName = u"edtQVVCpprovrazonsocial"_s;
const QString kCr = u"edtQVVCrnumcore"_s;
const QString kCrDate = u"edtQVVCrfecha"_s;
const QString kCrDue = u"edtQVVCrvencimiento"_s;
const QString kSubtotal = u"edtQVVSubtotal"_s;
const QString kVat = u"edtQVVImpuestoiva"_s;
const QString kIeps = u"edtQVVImpuestoieps"_s;
const QString kRetention = u"edtQVVRetensiones"_s;
const QString kTotal = u"edtQVVImportetotal"_s;

// The part after the semicolon is for negative amounts and gives one digit place to the sign, so
// both parts are equally wide: 14 characters here, 16 in kBigMoney. The digits given to Money in
// Panel() match these widths.
const QString kSmallMoney = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kBigMoney = u"#,###,###,##0.00;-####,###,##0.00"_s;

} // namespace

// Built on the first call and kept for the life of the program, so the reference can be handed to
// the base constructor and the function itself to the screen registry. The two placeholders of the
// statement are filled by bindParameters, folio first and year second.
const ListDecl& WMAIZ_CONTRATOS::Declaration()
{
    // The joins to the commitment, the concept and the budget item are outer joins, so a movement
    // that lacks one of them still gives a row with that column null. MAX in the invoice subquery
    // holds it to one value even if several invoices carry the folio. The branch filter looks at
    // CGMSUCCVE while the joins use SUCCVE; branches 20 and 40 themselves are filtered out.
    static const ListDecl decl{
        .object = u"WMAIZ_CONTRATOS"_s,
        .caption = u"Maiz_ Contratos"_s,
        .table = u"ZOZIDIZER3.CEGAPMOVTOS"_s,
        .cursor = u"W01132"_s,
        .gridWidget = u"ctrS12gs"_s,
        // The listed movements of the ZAVOD with their commitment's contract,
        // their invoice, concept of the year and budget item: one statement.
        // The invoice is the one of the movement's fiscal folio, found by the
        // folio's index (the folio is compared as the text it holds: a
        // movement without a folio names no invoice).
        .sql = u"SELECT /*+ FIRST_ROWS(15) */ M.CGMSUCCVE, M.CGMUNICVE, M.CGMAREACVE, "
               "TRIM(SUBSTR(RTRIM(C.Num_Cont), 1, 12)) AS NoContrato, M.CGMFACTFECHA, "
               "(SELECT MAX(F.FactNumero) FROM ZEP.FFACTURAS1 F WHERE F.SucCve = M.SUCCVE "
               "AND F.FFolioFiscal = RTRIM(M.CGMFACTFOLIOCFDI)) AS FactNumero, M.CgmFolioCECOPRE AS FolCeCopre, "
               "M.CGMIMPORTE, M.CGMIMPORTEIVA, M.CGMFACTFOLIOCFDI, K.MaCatConcDesc AS CatConc, M.CGMPARTCVE, "
               "P.PARTDES AS PartDes FROM ZOZIDIZER3.CEGAPMOVTOS M "
               "LEFT JOIN ZOZIDIZER3.COMPROMETIDO C ON C.SucCve = M.SUCCVE AND C.UniCve = M.UNICVE "
               "AND C.AyoCeCopre = M.CGAYO AND C.Folio = M.CgmFolioCECOPRE "
               "LEFT JOIN ZEP.MACATCONCEPTO K ON K.MaCatConcAyo = M.CGAYO AND K.MaCatConcPart = M.CGMPARTCVE "
               "LEFT JOIN CATALOGOS.PARTIDA P ON P.PARTAYO = M.CGAYO AND P.PARTCVE = M.CGMPARTCVE "
               "WHERE M.CGFOLIO = ? AND M.CGAYO = ? AND M.CGTPODOC = 12 AND (M.CGMSUCCVE < 20 OR M.CGMSUCCVE > 40) "
               "ORDER BY M.SUCCVE, M.UNICVE, M.CGAYO, M.CGFOLIO, M.CGTPODOC, M.CGMCONSEC"_s,
        .selectColumns = {u"CGMSUCCVE"_s, u"CGMUNICVE"_s, u"CGMAREACVE"_s, u"NoContrato"_s, u"CGMFACTFECHA"_s,
                          u"FactNumero"_s, u"FolCeCopre"_s, u"CGMIMPORTE"_s, u"CGMIMPORTEIVA"_s,
                          u"CGMFACTFOLIOCFDI"_s, u"CatConc"_s, u"CGMPARTCVE"_s, u"PartDes"_s},
        .fetchSize = 15,
        .columns = {
            {.column = u"CGMSUCCVE"_s, .field = u"CgmSuccve"_s, .caption = u"Suc."_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"CGMUNICVE"_s, .field = u"CgmUnicve"_s, .caption = u"Uni."_s, .size = 1, .picture = u"0"_s},
            {.column = u"CGMAREACVE"_s, .field = u"CgmAreaCve"_s, .caption = u"Area"_s, .type = ColType::Long,
             .size = 5, .picture = u"####0;-###0"_s},
            {.column = u"NoContrato"_s, .field = u"NoContrato"_s, .caption = u"No Contrato"_s, .type = ColType::Text,
             .size = 12, .editable = true},
            {.column = u"CGMFACTFECHA"_s, .field = u"CgmFactFecha"_s, .caption = u"Fecha/Fact."_s,
             .type = ColType::Date, .size = 10, .picture = u"dd/mm/yy"_s},
            {.column = u"FactNumero"_s, .field = u"FactNumero"_s, .caption = u"Fact./Folio"_s, .type = ColType::Text,
             .size = 20, .picture = u">"_s, .editable = true},
            {.column = u"FolCeCopre"_s, .field = u"FolCeCopre"_s, .caption = u"Folio Cecopre"_s,
             .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s, .editable = true},
            {.column = u"CGMIMPORTE"_s, .field = u"CgmImporte"_s, .caption = u"Importe"_s, .type = ColType::Money,
             .size = 20, .picture = u"#,###,###,###,##0.00;-####,###,###,##0.00"_s},
            {.column = u"CGMIMPORTEIVA"_s, .field = u"CgmImporteIva"_s, .caption = u"I.V.A."_s,
             .type = ColType::Money, .size = 16, .picture = u"############0.00;-###########0.00"_s},
            {.column = u"CGMFACTFOLIOCFDI"_s, .field = u"CgmFactFolioCFDI"_s, .caption = u"Folio Fiscal"_s,
             .type = ColType::Text, .size = 36, .editable = true},
            {.column = u"CatConc"_s, .field = u"CatConc"_s, .caption = u"Concepto"_s, .type = ColType::Text,
             .size = 20, .editable = true},
            {.column = u"CGMPARTCVE"_s, .field = u"CgmPartCve"_s, .caption = u"P. Presupuestal"_s,
             .type = ColType::Long, .size = 8, .picture = u"#######0;-######0"_s},
            {.column = u"PartDes"_s, .field = u"PartDes"_s, .caption = u"Descripcion"_s, .type = ColType::Text,
             .size = 35, .editable = true},
        },
        .helpTopic = u"HLP_WMaiz_Contratos.htm"_s,
        .width = 18915,
        .height = 8385,
        .enterCaption = u"Crear Registros"_s,
    };
    return decl;
}

// Only the year, the number and the reception date can be typed; the rest is read-only and filled
// by the lookup. The names under actions are the ones the ZavodPassPanel constructor attaches
// handlers to, and the buttons refer to them too.
const FormDecl& WMAIZ_CONTRATOS::Panel()
{
    static const FormDecl decl{
        .object = u"WMAIZ_CONTRATOS"_s,
        .caption = u"Maiz_ Contratos"_s,
        .helpTopic = u"HLP_WMaiz_Contratos.htm"_s,
        .dateTitle = u"Maiz_Contratos"_s,
        .fields = {
            CalculatorNumber(kYear, u"Año de ZAVOD :"_s, 4),
            CalculatorNumber(kNumber, u"No. ZAVOD :"_s, 6, false),
            {.name = kReception, .caption = u"Fecha de Recepcion :"_s, .kind = FormFieldKind::Date,
             .calendar = true, .newRow = false},
            {.name = kSupplier, .caption = u"Proveedor :"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"###0;-##0"_s, .readOnly = true},
            {.name = kRfc, .kind = FormFieldKind::Text, .chars = 13, .length = 13, .upper = true, .readOnly = true,
             .newRow = false},
            {.name = kName, .kind = FormFieldKind::Text, .chars = 50, .length = 80, .upper = true, .readOnly = true,
             .newRow = false},
            {.name = kCr, .caption = u"Contra Recibo :"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"#####0;-####0"_s, .readOnly = true},
            {.name = kCrDate, .caption = u"Fecha CR  :"_s, .kind = FormFieldKind::Date, .readOnly = true,
             .newRow = false},
            {.name = kCrDue, .caption = u"Fecha Vence :"_s, .kind = FormFieldKind::Date, .picture = u"dd/mm/yy"_s,
             .readOnly = true, .newRow = false},
            ZavodPassPanel::Money(ZavodPassPanel::kOriginal, "Monto Original :", 16, kBigMoney, true),
            ZavodPassPanel::Money(ZavodPassPanel::kConsumed, "Consumido :", 14, kSmallMoney, false),
            ZavodPassPanel::Money(ZavodPassPanel::kZavod, "Zavod :", 14, kSmallMoney, true),
            ZavodPassPanel::Money(ZavodPassPanel::kAvailable, "Disponible :", 16, kBigMoney, false),
            ZavodPassPanel::Money(kSubtotal, "SubTotal :", 14, kSmallMoney, true, true),
            ZavodPassPanel::Money(kVat, "I.V.A. :", 14, kSmallMoney, false, true),
            ZavodPassPanel::Money(kIeps, "I.E.P.S. :", 14, kSmallMoney, false, true),
            ZavodPassPanel::Money(kRetention, "Retension :", 14, kSmallMoney, false, true),
            ZavodPassPanel::Money(kTotal, "Total Neto :", 14, kSmallMoney, false, true),
        },
        .buttons = ZavodPassPanel::Buttons(),
        .actions = {u"delete"_s, u"prompt"_s},
    };
    return decl;
}

WMAIZ_CONTRATOS::WMAIZ_CONTRATOS() : ZavodPassPanel(Declaration(), Panel())
{
    // A movement without a commitment folio takes the last one met, and its
    // contract; a contract registered in this lookup stands for every row.
    loader_.completeRow = [this](QVariantList& v) {
        // The remembered folio lives in members, so it carries from one row to the next and
        // depends on the ORDER BY of the statement. Rows with folios 120, 0, 0, 135 are shown as
        // 120, 120, 120, 135, the two middle ones with the contract of 120.
        const int folio = v.value(cFolio).toInt();
        if (folio != 0) {
            rememberedFolio_ = folio;
            rememberedContract_ = v.value(cContract).toString();
        } else if (rememberedFolio_ != 0) {
            v[cFolio] = rememberedFolio_;
            v[cContract] = rememberedContract_;
        }
        // This comes last so that the registered contract wins over both the row's own contract
        // and a remembered one.
        if (!registered_.isEmpty())
            v[cContract] = registered_;
    };
    // The lookup needs the year and the number. The number is the later of the two on the panel,
    // so leaving it is what starts the search; leaving another field does nothing here.
    Values()->left = [this](const QString& field) {
        if (field == kNumber)
            loadZavod();
    };
}

void WMAIZ_CONTRATOS::QVStart()
{
    ZavodPassPanel::QVStart();
    // Year and reception date are proposed from the database server's clock, so a workstation with
    // a wrong date doesn't change them.
    const qv::Date now = qvdtfun_mod::IsoToDateTime(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
    Values()->SetWhole(kYear, now.year());
    Values()->SetDate(kReception, qvdtfun_mod::DateOnly(now));
    // Both buttons start disabled. readContract enables this one once a looked-up contract has an
    // amount or the clerk agrees to register it; PassedAlready enables "Elimina".
    Button(u"Btn_enter"_s)->setEnabled(false);
    Button(u"Elimina"_s)->setEnabled(false);
    showAmounts();
    reloadGrid();
}

// The number comes from the field, but the year is the one of the header found. While no header is
// found year_ is 0, and the query then asks for year 0 whatever year is typed.
void WMAIZ_CONTRATOS::bindParameters(qv::data::Cursor& c)
{
    c.SetLong(1, Values()->WholeOf(kNumber)).SetShort(2, year_);
}

// Runs the whole lookup in a fixed order: reset, header, contract, contra-recibo with its
// supplier, contract amount, display. Each step uses members set by the one before it, such as the
// header's branch and unit in the contract query.
void WMAIZ_CONTRATOS::loadZavod()
{
    DeclaredForm& v = *Values();
    const short year = short(v.WholeOf(kYear));
    const int number = v.WholeOf(kNumber);
    // Everything is reset before the number is tested, so a zero number or a ZAVOD that isn't
    // found leaves an empty panel and not the figures of the previous one.
    clearLookup();
    fullContract_.clear();
    year_ = headerBranch_ = headerUnit_ = 0;
    v.SetWhole(kCr, 0);
    v.SetDate(kCrDate, {});
    v.SetDate(kCrDue, {});
    if (number > 0) {
        qvcsgral_MOD::ConnectOnce();
        const short fin = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas);
        auto& header = qv::data::Cursor::Declare(
            fin, u"W01133"_s, u"WMAIZ_CONTRATOS"_s,
            u"SELECT SUCCVE, UNICVE, CGAYO FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = 1 AND CGFOLIO = ? AND CGAYO = ? "
            "ORDER BY SUCCVE, UNICVE, CGTPODOC"_s);
        header.SetLong(1, number).SetShort(2, year);
        // Each row overwrites the one before, so the last in the order wins: with headers in units
        // 1 and 3, headerUnit_ ends as 3. With no row the three members stay 0.
        for (int st = header.FetchFirst(); st == 0; st = header.FetchNext()) {
            headerBranch_ = header.GetShort(1);
            headerUnit_ = header.GetShort(2);
            year_ = header.GetShort(3);
        }
        header.SetClosable();
        // The contract of the last movement whose commitment is found (a
        // movement without a folio names the one before it).
        auto& contract = qv::data::Cursor::Declare(
            fin, u"W01135"_s, u"WMAIZ_CONTRATOS"_s,
            u"SELECT C.Num_Cont FROM ZOZIDIZER3.CEGAPMOVTOS M INNER JOIN ZOZIDIZER3.COMPROMETIDO C "
            "ON C.SucCve = ? AND C.UniCve = ? AND C.AyoCeCopre = ? AND C.Folio = M.CgmFolioCECOPRE "
            "WHERE M.SUCCVE = 1 AND M.CGFOLIO = ? AND M.CGAYO = ? "
            "ORDER BY M.SUCCVE, M.UNICVE, M.CGAYO, M.CGFOLIO, M.CGTPODOC, M.CGMCONSEC"_s);
        // The first three values select the commitment by the header's branch and unit and the
        // typed year; the last two select the movements. The year is therefore bound twice, at 3
        // and at 5.
        contract.SetShort(1, headerBranch_).SetShort(2, headerUnit_).SetShort(3, year).SetLong(4, number);
        contract.SetShort(5, year);
        for (int st = contract.FetchFirst(); st == 0; st = contract.FetchNext()) {
            // The text is kept twice. fullContract_ holds all of it for the availability panel,
            // while contract_ holds the first 12 characters, the same cut as NoContrato in the
            // grid: "ABCDEFGHIJKLMNO" gives "ABCDEFGHIJKL". The outer trim drops a blank the cut
            // may leave at the end.
            fullContract_ = qv::Trim(contract.GetText(1));
            contract_ = qv::Trim(qv::RTrim(fullContract_).left(12));
        }
        contract.SetClosable();
        // Without a contra-recibo supplier_ stays 0, and deleteRecords then returns without asking
        // or deleting.
        const ContraRecibo cr = ContraReciboOfZavod(year, number);
        if (cr.found) {
            v.SetWhole(kCr, cr.number);
            v.SetDate(kCrDate, cr.date);
            v.SetDate(kCrDue, cr.due);
            supplier_ = cr.supplier;
            supplierRfc_ = cr.rfc;
            short group = 0;
            QString rfc;
            PPROVEEDORES_MOD::Execute(supplier_, supplierName_, rfc, group);
            // The supplier's RFC is read into a local first, so an empty one leaves the RFC of the
            // contra-recibo standing.
            if (!rfc.isEmpty())
                supplierRfc_ = rfc;
        }
        // Has to follow the contract query, which sets contract_, and precede reloadGrid: a
        // contract registered in here is what completeRow then writes into the rows.
        readContract();
    }
    showSupplier();
    rememberedContract_ = contract_;
    reloadGrid();
}

// Refreshes rows, totals and amounts together. The net total also becomes zavodAmount_, which
// showAmounts subtracts from what is available, so it must be set before that call.
void WMAIZ_CONTRATOS::reloadGrid()
{
    Reload();
    const NationalTotals t = NationalZavodTotals(year_, Values()->WholeOf(kNumber));
    DeclaredForm& v = *Values();
    v.SetAmount(kSubtotal, t.subtotal);
    v.SetAmount(kVat, t.vat);
    v.SetAmount(kIeps, t.ieps);
    v.SetAmount(kRetention, t.retention);
    v.SetAmount(kTotal, t.total);
    zavodAmount_ = t.total;
    showAmounts();
}

// Asks for the totals again and doesn't reuse zavodAmount_, so that the check before a pass works
// on the movements as they are at that moment.
qv::Currency WMAIZ_CONTRATOS::ZavodAmount() { return NationalZavodTotals(year_, Values()->WholeOf(kNumber)).total; }

// Branch and unit come from the header found, the year, number and reception date from the fields.
// The result goes back untouched to Qv_Enter_exec, which turns the count or the negative code into
// a message.
int WMAIZ_CONTRATOS::Pass(const QString& contract, QString& refusal)
{
    const DeclaredForm& v = *Values();
    return PAGREGAREGMAIZ_MOD::Execute(headerBranch_, headerUnit_, short(v.WholeOf(kYear)), v.WholeOf(kNumber),
                                      v.DateOf(kReception), contract, &refusal);
}

// Names the ZAVOD by the same values as Pass, with the contract of the current row; deleteRecords
// reads the result.
int WMAIZ_CONTRATOS::Undo(const QString& contract, QString& refusal)
{
    const DeclaredForm& v = *Values();
    return PELIMINAREGMAIZ_MOD::Execute(headerBranch_, headerUnit_, short(v.WholeOf(kYear)), v.WholeOf(kNumber),
                                        v.DateOf(kReception), contract, &refusal);
}

// Closes both actions once the records have changed. "Crear Registros" comes back with a new
// lookup, through readContract, and "Elimina" when a later attempt finds the ZAVOD already passed.
void WMAIZ_CONTRATOS::AfterPass()
{
    Button(u"Btn_enter"_s)->setEnabled(false);
    Button(u"Elimina"_s)->setEnabled(false);
}

void WMAIZ_CONTRATOS::AfterUndo() { AfterPass(); }

// The commitment's whole contract while the row names the contract found,
// else the one typed into the row.
QString WMAIZ_CONTRATOS::AvailabilityContract(const QString& current) const
{
    // The row holds at most the 12 characters of the cut, so a longer contract has to be replaced
    // by its full text before the commitments are listed. If the clerk typed another contract the
    // keys differ and the typed one is used; the same happens when no full text was found.
    return ContractKey(current) == ContractKey(contract_) && !fullContract_.isEmpty() ? fullContract_ : current;
}

// Called when an attempt to pass finds the ZAVOD already recorded for the contract, which is when
// there is something to undo.
void WMAIZ_CONTRATOS::PassedAlready() { Button(u"Elimina"_s)->setEnabled(true); }

} // namespace single_window
