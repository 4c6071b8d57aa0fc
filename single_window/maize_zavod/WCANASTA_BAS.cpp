/*
 * Looks up one ZAVOD by branch, unit, year and definitive number, lists its movements with their
 * total, and passes it to the basket contract or takes it back. Leaving the number field runs
 * loadZavod, which stores the branch, unit and internal folio it found; grid, total, pass and undo
 * then use the stored branch and unit, not the lists on the panel. The year is the exception, read
 * from the panel at each use. Folio 0 stands for no ZAVOD, so code that changes folio_ has to call
 * reloadGrid afterwards.
 */
#include "single_window/maize_zavod/WCANASTA_BAS.h"

#include "single_window/maize_payment/PPROVEEDORES_MOD.h"
#include "single_window/maize_zavod/MaizeZavod.h"
#include "single_window/maize_zavod/PAGREGAREGCANASTA_MOD.h"
#include "single_window/maize_zavod/PELIMINACANASTA_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QPushButton>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using namespace single_window::maize_zavod;

namespace single_window {

namespace {

const QString kNumber = ZavodPassPanel::kNumber;
const QString kReception = ZavodPassPanel::kReception;
const QString kYear = ZavodPassPanel::kYear;
const QString kName = u"edtQVVCpprovrazonsocial"_s;
const QString kRfc = u"edtQVVCpprovrfc"_s;
const QString kSupplier = u"edtQVVCrprovnume"_s;
const QString kTotal = u"edtQVVImportetotal"_s;
const QString kCr = u"edtQVVCrnumcore"_s;
const QString kCrDue = u"edtQVVCrvencimiento"_s;
const QString kCrDate = u"edtQVVCrfecha"_s;
const QString kPayment = u"edtQVVFechapago"_s;
const QString kBranch = u"dynQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;

// Both halves of this picture are 14 characters wide, the size of the grid's money columns: the
// minus sign takes the place of one digit, so nine whole digits fit a positive amount and eight a
// negative one.
const QString kSmallMoney = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kBigMoney = u"#,###,###,##0.00;-####,###,##0.00"_s;

// The units of the chosen branch, then the entry that asks for one.
QList<FormEntry> UnitsOf(const DeclaredForm& f)
{
    QList<FormEntry> units;
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W01279"_s, u"WCANASTA_BAS"_s,
                                        u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                                        "ORDER BY SucCve, UopCve"_s);
    c.SetShort(1, short(f.KeyNumber(kBranch)));
    // A status other than 0 ends the loop, end of data and failure alike. The entry of key 0 is
    // still appended, so the list is not empty even for a branch without units.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        units.append({.key = int(c.GetShort(1)), .caption = qv::RTrim(c.GetText(2))});
    c.SetClosable();
    units.append({.key = 0, .caption = u"-- SELECCIONE UNIDAD OPERATIVA--"_s});
    return units;
}

} // namespace

// The setting is trimmed before the conversion, and text that is no whole number gives 0: " 3493 "
// yields 3493, "34A" yields 0.
int WCANASTA_BAS::SupplierNumber()
{
    return QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, u"UPELDORIX"_s, u"BasketSupplier"_s, u"3493"_s)
        .trimmed()
        .toInt();
}

// Brought to one form, so a setting typed in lower case or with blanks around it equals the same
// RFC in capitals. loadZavod keeps this value only while the supplier lookup brings no RFC.
QString WCANASTA_BAS::SupplierRfc()
{
    return qv::Trim(QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, u"UPELDORIX"_s, u"BasketSupplierRfc"_s,
                                              u"ZEP850101AB1"_s))
        .toUpper();
}

// The four placeholders are branch, unit, year and internal folio, filled in this order by
// bindParameters; a change here needs the same change there. The query tests SUCCVE and UNICVE,
// the branch and unit of the ZAVOD, while the grid shows CGMSUCCVE and CGMUNICVE, a separate pair
// kept on the movement.
const ListDecl& WCANASTA_BAS::Declaration()
{
    // The LEFT JOIN keeps a movement whose CGMPARTCVE has no row in CATALOGOS.PARTIDA for that
    // year: it is listed with an empty PartDes, where an inner join would drop it. NoContrato is a
    // literal of the query, not a stored column. selectColumns follows the order of the select
    // list, so a column added to one belongs in the other at the same place.
    static const ListDecl decl{
        .object = u"WCANASTA_BAS"_s,
        .caption = u"Canasta Basica"_s,
        .table = u"ZOZIDIZER3.CEGAPMOVTOS"_s,
        .cursor = u"W01276"_s,
        .gridWidget = u"ctrS12gs"_s,
        .sql = u"SELECT M.CGMSUCCVE, M.CGMUNICVE, 'CANASTA BAS1' AS NoContrato, M.CGMFACTFOLIO, M.CGMIMPORTE, "
               "M.CGMIMPORTEIVA, M.CGMPARTCVE, P.PARTDES AS PartDes, M.CgmFolioCECOPRE AS FolCeCopre, "
               "M.CGMFACTFOLIOCFDI FROM ZOZIDIZER3.CEGAPMOVTOS M LEFT JOIN CATALOGOS.PARTIDA P "
               "ON P.PARTAYO = M.CGAYO AND P.PARTCVE = M.CGMPARTCVE WHERE M.SUCCVE = ? AND M.UNICVE = ? "
               "AND M.CGAYO = ? AND M.CGFOLIO = ? AND M.CGTPODOC IN (4, 12) "
               "ORDER BY M.SUCCVE, M.UNICVE, M.CGAYO, M.CGFOLIO, M.CGTPODOC, M.CGMCONSEC"_s,
        .selectColumns = {u"CGMSUCCVE"_s, u"CGMUNICVE"_s, u"NoContrato"_s, u"CGMFACTFOLIO"_s, u"CGMIMPORTE"_s,
                          u"CGMIMPORTEIVA"_s, u"CGMPARTCVE"_s, u"PartDes"_s, u"FolCeCopre"_s,
                          u"CGMFACTFOLIOCFDI"_s},
        .fetchSize = 15,
        .columns = {
            {.column = u"CGMSUCCVE"_s, .field = u"SucCve"_s, .caption = u"Suc."_s, .size = 2, .picture = u"#0;-0"_s, .editable = true},
            {.column = u"CGMUNICVE"_s, .field = u"UopCve"_s, .caption = u"U.O."_s, .size = 2, .picture = u"#0;-0"_s, .editable = true},
            {.column = u"NoContrato"_s, .field = u"NoContrato"_s, .caption = u"No Contrato"_s, .type = ColType::Text,
             .size = 12, .editable = true},
            {.column = u"CGMFACTFOLIO"_s, .field = u"FactNumero"_s, .caption = u"Fact./Folio"_s,
             .type = ColType::Text, .size = 20, .picture = u">"_s, .editable = true},
            {.column = u"CGMIMPORTE"_s, .field = u"ImporteDetZavod"_s, .caption = u"Importe"_s,
             .type = ColType::Money, .size = 14, .picture = kSmallMoney, .editable = true},
            {.column = u"CGMIMPORTEIVA"_s, .field = u"ImporteDetIva"_s, .caption = u"I.V.A."_s,
             .type = ColType::Money, .size = 14, .picture = kSmallMoney, .editable = true},
            {.column = u"CGMPARTCVE"_s, .field = u"CgMPartCve"_s, .caption = u"P. P."_s, .type = ColType::Long,
             .size = 8, .picture = u"#######0;-######0"_s, .editable = true},
            {.column = u"PartDes"_s, .field = u"PartDes"_s, .caption = u"Part Des"_s, .type = ColType::Text,
             .size = 35, .editable = true},
            {.column = u"FolCeCopre"_s, .field = u"FolCeCopre"_s, .caption = u"Folio Cecopre"_s,
             .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s, .editable = true},
            {.column = u"CGMFACTFOLIOCFDI"_s, .field = u"CgmFactFolioCFDI"_s, .caption = u"Folio Fiscal"_s,
             .type = ColType::Text, .size = 36, .editable = true},
        },
        .helpTopic = u"HLP_WCanasta_Bas.htm"_s,
        .width = 17940,
        .height = 8385,
        .enterCaption = u"Crear Registros"_s,
    };
    return decl;
}

// The unit list declares a single entry of key 0 and gets its real content from UnitsOf, because
// the units depend on the branch chosen. Supplier and Contra Recibo fields are read-only: the
// clerk picks the ZAVOD and the dates, not the supplier.
const FormDecl& WCANASTA_BAS::Panel()
{
    // Built on the first call and returned by reference, so the callers share one object that
    // outlives the panel.
    static const FormDecl decl{
        .object = u"WCANASTA_BAS"_s,
        .caption = u"Canasta Basica"_s,
        .helpTopic = u"HLP_WCanasta_Bas.htm"_s,
        .dateTitle = u"Canasta_Bas"_s,
        .fields = {
            {.name = kBranch, .caption = u"Sucursal :"_s, .kind = FormFieldKind::List,
             .source = {.table = u"ZEP.BCSUCURSALES"_s, .key = u"SucCve"_s, .caption = u"SucDesc"_s,
                        .cursor = u"DCWCANASTASucursal"_s}},
            {.name = kUnit, .caption = u"Unidad Op."_s, .kind = FormFieldKind::List,
             .entries = {{.key = 0, .caption = u"= = Seleccionar una opción = ="_s}},
             .source = {.read = UnitsOf, .fixedUntilFilled = true}, .newRow = false},
            CalculatorNumber(kYear, u"Año ZAVOD :"_s, 4),
            CalculatorNumber(kNumber, u"No. ZAVOD :"_s, 6, false),
            {.name = kReception, .caption = u"Fecha de Recepcion :"_s, .kind = FormFieldKind::Date,
             .calendar = true},
            {.name = kPayment, .caption = u"Fecha de Pago :"_s, .kind = FormFieldKind::Date, .calendar = true,
             .newRow = false},
            {.name = kName, .caption = u"Proveedor :"_s, .kind = FormFieldKind::Text, .chars = 40, .length = 80,
             .upper = true, .readOnly = true},
            {.name = kRfc, .kind = FormFieldKind::Text, .chars = 13, .length = 13, .upper = true, .readOnly = true,
             .newRow = false},
            {.name = kSupplier, .kind = FormFieldKind::Whole, .digits = 6, .picture = u"###0;-##0"_s,
             .readOnly = true, .newRow = false},
            {.name = kCr, .caption = u"Contra Recibo :"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"#####0;-####0"_s, .readOnly = true},
            {.name = kCrDue, .caption = u"Fecha Vence :"_s, .kind = FormFieldKind::Date, .picture = u"dd/mm/yy"_s,
             .readOnly = true, .newRow = false},
            {.name = kCrDate, .caption = u"Fecha CR  :"_s, .kind = FormFieldKind::Date, .readOnly = true,
             .newRow = false},
            ZavodPassPanel::Money(ZavodPassPanel::kOriginal, "Monto Original :", 16, kBigMoney, true),
            ZavodPassPanel::Money(ZavodPassPanel::kConsumed, "Consumido :", 18, u"###,###,###,##0.00;-##,###,###,##0.00"_s, false),
            ZavodPassPanel::Money(ZavodPassPanel::kZavod, "Zavod :", 14, kSmallMoney, true),
            ZavodPassPanel::Money(ZavodPassPanel::kAvailable, "Disponible :", 16, kBigMoney, false),
            ZavodPassPanel::Money(kTotal, "Total Neto :", 14, kSmallMoney, true, true),
        },
        .buttons = ZavodPassPanel::Buttons(),
        .actions = {u"delete"_s, u"prompt"_s},
    };
    return decl;
}

WCANASTA_BAS::WCANASTA_BAS() : ZavodPassPanel(Declaration(), Panel())
{
    Values()->changed = [this](const QString& field) {
        if (field == kBranch) {
            // UnitsOf reads the new branch from the form, so the list is refilled first. Key 0
            // then drops the former choice: unit 2 picked under branch 1 does not silently become
            // unit 2 of branch 4.
            Values()->FillList(kUnit);
            Values()->SetKey(kUnit, 0);
            Values()->ShowAll();
        }
    };
    // Leaving the number is what starts a lookup, so branch, unit and year have to be chosen
    // before it. A later change of branch or unit does not touch the stored ones until the number
    // is left again.
    Values()->left = [this](const QString& field) {
        if (field == kNumber)
            loadZavod();
    };
}

void WCANASTA_BAS::QVStart()
{
    ZavodPassPanel::QVStart();
    DeclaredForm& v = *Values();
    // One server time serves the year and both dates, so they agree even when the panel opens
    // around midnight on 31 December, and the workstation's clock plays no part.
    const qv::Date now = qvdtfun_mod::IsoToDateTime(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
    v.SetWhole(kYear, now.year());
    v.SetDate(kReception, qvdtfun_mod::DateOnly(now));
    v.SetDate(kPayment, qvdtfun_mod::DateOnly(now));
    // Branch 1 and its unit 1, shown as they are used.
    v.SetKey(kBranch, 1);
    // The order matters: UnitsOf needs branch 1 already in the form, and unit 1 is then picked
    // from the list just filled.
    v.FillList(kUnit);
    v.SetKey(kUnit, 1);
    Button(u"Btn_enter"_s)->setEnabled(false);
    showAmounts();
}

// Binds the ZAVOD found by the last lookup. With folio_ at 0 the query asks for a folio that
// stands for no ZAVOD, which is how the grid is emptied.
void WCANASTA_BAS::bindParameters(qv::data::Cursor& c)
{
    c.SetShort(1, headerBranch_).SetShort(2, headerUnit_).SetShort(3, short(Values()->WholeOf(kYear)));
    c.SetLong(4, folio_);
}

// Turns the definitive number into the stored branch, unit and internal folio, then gets the
// supplier and the contract. A number of 0 or less skips these queries but still runs showSupplier
// and reloadGrid, so the panel is refreshed in that case too.
void WCANASTA_BAS::loadZavod()
{
    DeclaredForm& v = *Values();
    const int number = v.WholeOf(kNumber);
    // Nothing of the ZAVOD looked up before stays: without a number the
    // amounts and the grid are those of no ZAVOD.
    clearLookup();
    headerBranch_ = headerUnit_ = 0;
    folio_ = 0;
    if (number > 0) {
        qvcsgral_MOD::ConnectOnce();
        const short fin = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas);
        // The clerk types the definitive folio (CGFOLIODEF), while the movements are read by the
        // internal one (CGFOLIO); this query translates the first into the second.
        auto& header = qv::data::Cursor::Declare(
            fin, u"W01272"_s, u"WCANASTA_BAS"_s,
            u"SELECT SUCCVE, UNICVE, CGFOLIO FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = ? AND UNICVE = ? AND CGFOLIODEF = ? "
            "AND CGAYO = ? AND CGTPODOC IN (4, 12) ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC"_s);
        header.SetShort(1, short(v.KeyNumber(kBranch))).SetShort(2, short(v.KeyNumber(kUnit))).SetLong(3, number);
        header.SetShort(4, short(v.WholeOf(kYear)));
        // Each row overwrites the one before, so the last in the sort order counts: if definitive
        // folio 120 had internal folios 812 and 950, folio_ would end as 950. Without a row it
        // keeps the 0 set above.
        for (int st = header.FetchFirst(); st == 0; st = header.FetchNext()) {
            headerBranch_ = header.GetShort(1);
            headerUnit_ = header.GetShort(2);
            folio_ = header.GetLong(3);
        }
        header.SetClosable();
        if (folio_ != 0)
            contract_ = BasketContract();
        supplier_ = SupplierNumber();
        supplierRfc_ = SupplierRfc();
        short group = 0;
        QString name, rfc;
        PPROVEEDORES_MOD::Execute(supplier_, name, rfc, group);
        // Name and RFC are replaced together, and only when the lookup brings an RFC. Otherwise
        // the configured RFC stays and the name remains as clearLookup left it.
        if (!rfc.isEmpty()) {
            supplierName_ = name;
            supplierRfc_ = rfc;
        }
        readContract();
    }
    showSupplier();
    reloadGrid();
}

// Brings grid, total and amounts into line with the current folio_. The total comes from
// BasketZavodTotal, not from adding up the rows, and zavodAmount_ is renewed before showAmounts
// runs.
void WCANASTA_BAS::reloadGrid()
{
    Reload();
    zavodAmount_ = BasketZavodTotal(headerBranch_, headerUnit_, short(Values()->WholeOf(kYear)), folio_);
    Values()->SetAmount(kTotal, zavodAmount_);
    showAmounts();
}

// Computes the total anew instead of returning zavodAmount_, with the same four keys reloadGrid
// uses.
qv::Currency WCANASTA_BAS::ZavodAmount()
{
    return BasketZavodTotal(headerBranch_, headerUnit_, short(Values()->WholeOf(kYear)), folio_);
}

int WCANASTA_BAS::Pass(const QString& contract, QString& refusal)
{
    const DeclaredForm& v = *Values();
    // Both numbers of the ZAVOD go along: the definitive one from the panel and the internal
    // folio_ from the lookup.
    const int lines = PAGREGAREGCANASTA_MOD::Execute(headerBranch_, headerUnit_, short(v.WholeOf(kYear)),
                                                    v.WholeOf(kNumber), folio_, v.DateOf(kReception), contract,
                                                    supplier_, 0, v.DateOf(kPayment), &refusal);
    // Zero lines with folio 0 give Told; zero lines with folio 812 give 0, and 3 lines give 3
    // whatever the folio.
    return lines == 0 && folio_ == 0 ? Told : lines;   // "No Existen Zavod"
}

// The contract handed in is not used: the undo addresses BasketContract() and names the ZAVOD by
// its definitive number, not by folio_.
int WCANASTA_BAS::Undo(const QString&, QString& refusal)
{
    const DeclaredForm& v = *Values();
    return PELIMINACANASTA_MOD::Execute(headerBranch_, headerUnit_, short(v.WholeOf(kYear)), v.WholeOf(kNumber),
                                        v.DateOf(kReception), BasketContract(), supplier_, &refusal);
}

// After a pass or an undo the ZAVOD is put aside: its number and folio 0, the
// grid reloaded empty.
void WCANASTA_BAS::AfterPass()
{
    Button(u"Btn_enter"_s)->setEnabled(false);
    Values()->SetWhole(kNumber, 0);
    // Has to be 0 before reloadGrid, which uses it for both the grid and the total. The stored
    // branch and unit stay until the next loadZavod resets them.
    folio_ = 0;
    reloadGrid();
}

// An undo leaves the panel in the same state as a pass, so going on needs a new lookup.
void WCANASTA_BAS::AfterUndo() { AfterPass(); }

// The contract of the current row, as typed; the basket's own without one.
QString WCANASTA_BAS::AvailabilityContract(const QString& current) const
{
    // A contract of blanks counts as none. A typed one goes back with its blanks; WDISPONIBLEMAIZ
    // trims the contract it is given when it binds its query.
    return qv::Trim(current).isEmpty() ? BasketContract() : current;
}

} // namespace single_window
