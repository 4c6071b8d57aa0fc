#include "single_window/maize_zavod/WCANASTA_BAS.h"

#include "single_window/maize_payment/PPROVEEDORES_MOD.h"
#include "single_window/maize_zavod/MaizeZavod.h"
#include "single_window/maize_zavod/PAGREGAREGCANASTA_MOD.h"
#include "single_window/maize_zavod/PELIMINACANASTA_MOD.h"
#include "single_window/maize_zavod/WCONTRATOSM.h"
#include "single_window/maize_zavod/WDISPONIBLEMAIZ.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QPushButton>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using namespace single_window::maize_zavod;

namespace single_window {

namespace {

const QString kNumber = u"edtQVVNocegap"_s;
const QString kReception = u"edtQVVFecharecepcion"_s;
const QString kYear = u"edtQVVCgayo"_s;
const QString kName = u"edtQVVCpprovrazonsocial"_s;
const QString kRfc = u"edtQVVCpprovrfc"_s;
const QString kSupplier = u"edtQVVCrprovnume"_s;
const QString kTotal = u"edtQVVImportetotal"_s;
const QString kCr = u"edtQVVCrnumcore"_s;
const QString kCrDue = u"edtQVVCrvencimiento"_s;
const QString kCrDate = u"edtQVVCrfecha"_s;
const QString kZavod = u"edtQVVImportecegap"_s;
const QString kAvailable = u"edtQVVDispocontrato"_s;
const QString kOriginal = u"edtQVVManetocontrato"_s;
const QString kPayment = u"edtQVVFechapago"_s;
const QString kBranch = u"dynQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;
const QString kConsumed = u"edtQVVMatotal"_s;

const QString kSmallMoney = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kBigMoney = u"#,###,###,##0.00;-####,###,##0.00"_s;

FormFieldDecl Money(const QString& name, const char* caption, int digits, const QString& picture, bool newRow,
                    bool below = false)
{
    return {.name = name, .caption = QString::fromUtf8(caption), .kind = FormFieldKind::Amount, .digits = digits,
            .picture = picture, .readOnly = true, .newRow = newRow, .below = below};
}

void Say(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }
bool Ask(const QString& text)
{
    return qv::ShowMessage(text, qv::MsgButtons::YesNo, qv::MsgIcon::Question) == qv::MsgAnswer::Yes;
}

// The units of the chosen branch, then the entry that asks for one.
QList<FormEntry> UnitsOf(const DeclaredForm& f)
{
    QList<FormEntry> units;
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W01279"_s, u"WCANASTA_BAS"_s,
                                        u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                                        "ORDER BY SucCve, UopCve"_s);
    c.SetShort(1, short(f.KeyNumber(kBranch)));
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        units.append({.key = int(c.GetShort(1)), .caption = qv::RTrim(c.GetText(2))});
    c.SetClosable();
    units.append({.key = 0, .caption = u"-- SELECCIONE UNIDAD OPERATIVA--"_s});
    return units;
}

} // namespace

int WCANASTA_BAS::SupplierNumber()
{
    return QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, u"UPELDORIX"_s, u"BasketSupplier"_s, u"3493"_s)
        .trimmed()
        .toInt();
}

QString WCANASTA_BAS::SupplierRfc()
{
    return qv::Trim(QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, u"UPELDORIX"_s, u"BasketSupplierRfc"_s,
                                              u"ZEP850101AB1"_s))
        .toUpper();
}

const ListDecl& WCANASTA_BAS::Declaration()
{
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
            {.column = u"CGMSUCCVE"_s, .field = u"SucCve"_s, .caption = u"Suc."_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"CGMUNICVE"_s, .field = u"UopCve"_s, .caption = u"U.O."_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"NoContrato"_s, .field = u"NoContrato"_s, .caption = u"No Contrato"_s, .type = ColType::Text,
             .size = 12},
            {.column = u"CGMFACTFOLIO"_s, .field = u"FactNumero"_s, .caption = u"Fact./Folio"_s,
             .type = ColType::Text, .size = 20, .picture = u">"_s},
            {.column = u"CGMIMPORTE"_s, .field = u"ImporteDetZavod"_s, .caption = u"Importe"_s,
             .type = ColType::Money, .size = 14, .picture = kSmallMoney},
            {.column = u"CGMIMPORTEIVA"_s, .field = u"ImporteDetIva"_s, .caption = u"I.V.A."_s,
             .type = ColType::Money, .size = 14, .picture = kSmallMoney},
            {.column = u"CGMPARTCVE"_s, .field = u"CgMPartCve"_s, .caption = u"P. P."_s, .type = ColType::Long,
             .size = 8, .picture = u"#######0;-######0"_s},
            {.column = u"PartDes"_s, .field = u"PartDes"_s, .caption = u"Part Des"_s, .type = ColType::Text,
             .size = 35},
            {.column = u"FolCeCopre"_s, .field = u"FolCeCopre"_s, .caption = u"Folio Cecopre"_s,
             .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s},
            {.column = u"CGMFACTFOLIOCFDI"_s, .field = u"CgmFactFolioCFDI"_s, .caption = u"Folio Fiscal"_s,
             .type = ColType::Text, .size = 36},
        },
        .helpTopic = u"HLP_WCanasta_Bas.htm"_s,
        .width = 17940,
        .height = 8385,
        .enterCaption = u"Crear Registros"_s,
    };
    return decl;
}

const FormDecl& WCANASTA_BAS::Panel()
{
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
             .calendar = true, .newRow = false},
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
            Money(kOriginal, "Monto Original :", 16, kBigMoney, true),
            Money(kConsumed, "Consumido :", 18, u"###,###,###,##0.00;-##,###,###,##0.00"_s, false),
            Money(kZavod, "Zavod :", 14, kSmallMoney, false),
            Money(kAvailable, "Disponible :", 16, kBigMoney, false),
            Money(kTotal, "Total Neto :", 14, kSmallMoney, true, true),
        },
        .buttons = {{.name = u"Elimina"_s, .text = u"Eliminar ZAVOD"_s, .action = u"delete"_s},
                    {.name = u"Prompt"_s, .text = u"Contrato :"_s, .action = u"prompt"_s}},
        .actions = {u"delete"_s, u"prompt"_s},
    };
    return decl;
}

WCANASTA_BAS::WCANASTA_BAS() : WorkPanel(Declaration(), {.panel = &Panel()})
{
    setDesignedPlacement(45, 375, decl_.width, decl_.height);
    OnAction(u"delete"_s, [this] { deleteRecords(); });
    OnAction(u"prompt"_s, [this] { showAvailability(); });
    Values()->changed = [this](const QString& field) {
        if (field == kBranch) {
            Values()->FillList(kUnit);
            Values()->SetKey(kUnit, 0);
            Values()->ShowAll();
        }
    };
    Values()->left = [this](const QString& field) {
        if (field == kNumber)
            loadZavod();
    };
}

void WCANASTA_BAS::QVStart()
{
    WorkPanel::QVStart();
    DeclaredForm& v = *Values();
    const qv::Date now = qvdtfun_mod::IsoToDateTime(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
    v.SetWhole(kYear, now.year());
    v.SetDate(kReception, qvdtfun_mod::DateOnly(now));
    v.SetDate(kPayment, qvdtfun_mod::DateOnly(now));
    // Branch 1 and its unit 1, shown as they are used.
    v.SetKey(kBranch, 1);
    v.FillList(kUnit);
    v.SetKey(kUnit, 1);
    Button(u"Btn_enter"_s)->setEnabled(false);
    showAmounts();
}

void WCANASTA_BAS::QVActivated()
{
    BQVM_MOD::SetScreenActions({{u"Eliminar ZAVOD"_s, u"EliminarReg"_s}, {u"Prompt"_s, u"Prompt"_s}});
}

bool WCANASTA_BAS::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == u"EliminarReg"_s) {
        deleteRecords();
        return true;
    }
    if (id == u"Prompt"_s) {
        showAvailability();
        return true;
    }
    return WorkPanel::QVDspMnu(menuBar, id);
}

void WCANASTA_BAS::bindParameters(qv::data::Cursor& c)
{
    c.SetShort(1, headerBranch_).SetShort(2, headerUnit_).SetShort(3, short(Values()->WholeOf(kYear)));
    c.SetLong(4, folio_);
}

void WCANASTA_BAS::loadZavod()
{
    DeclaredForm& v = *Values();
    const int number = v.WholeOf(kNumber);
    original_ = consumed_ = zavodAmount_ = {};
    contract_.clear();   // nothing of an earlier ZAVOD stays
    supplier_ = 0;
    supplierName_.clear();
    supplierRfc_.clear();
    registered_.clear();
    if (number > 0) {
        qvcsgral_MOD::ConnectOnce();
        const short fin = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas);
        auto& header = qv::data::Cursor::Declare(
            fin, u"W01272"_s, u"WCANASTA_BAS"_s,
            u"SELECT SUCCVE, UNICVE, CGFOLIO FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = ? AND UNICVE = ? AND CGFOLIODEF = ? "
            "AND CGAYO = ? AND CGTPODOC IN (4, 12) ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC"_s);
        header.SetShort(1, short(v.KeyNumber(kBranch))).SetShort(2, short(v.KeyNumber(kUnit))).SetLong(3, number);
        header.SetShort(4, short(v.WholeOf(kYear)));
        headerBranch_ = headerUnit_ = 0;
        folio_ = 0;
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
        if (!rfc.isEmpty()) {
            supplierName_ = name;
            supplierRfc_ = rfc;
        }
        if (ContractAmount(contract_, original_)) {
            Button(u"Btn_enter"_s)->setEnabled(true);
        } else if (!qv::Trim(contract_).isEmpty()) {
            Say(u"El Numero de Contrato No Existe !!"_s);
            if (Ask(u"Quieres dar de  Alta el Contrato ?"_s)) {
                Button(u"Btn_enter"_s)->setEnabled(true);
                WCONTRATOSM capture;
                QString recorded;
                qv::Currency net;
                capture.QVObjDsp(contract_, recorded, net);
                contract_ = recorded;
                registered_ = recorded;
                original_ = net;
            }
        }
        consumed_ = ContractConsumed(contract_);
    }
    v.SetWhole(kSupplier, supplier_);
    v.SetText(kName, supplierName_);
    v.SetText(kRfc, supplierRfc_);
    reloadGrid();
}

void WCANASTA_BAS::reloadGrid()
{
    Reload();
    zavodAmount_ = BasketZavodTotal(headerBranch_, headerUnit_, short(Values()->WholeOf(kYear)), folio_);
    Values()->SetAmount(kTotal, zavodAmount_);
    showAmounts();
}

void WCANASTA_BAS::showAmounts()
{
    DeclaredForm& v = *Values();
    v.SetAmount(kOriginal, original_);
    v.SetAmount(kConsumed, consumed_);
    v.SetAmount(kZavod, zavodAmount_);
    v.SetAmount(kAvailable, original_ - consumed_ - zavodAmount_);
    v.ShowAll();
}

QString WCANASTA_BAS::currentContract()
{
    readCurrentRow();
    return Store().isEmpty() ? contract_ : qv::Trim(RowValue(u"NoContrato"_s).toString());
}

bool WCANASTA_BAS::Qv_Enter_exec()
{
    DeclaredForm& v = *Values();
    v.TakeAll();
    const QString contract = currentContract();
    const int number = v.WholeOf(kNumber);
    const short year = short(v.WholeOf(kYear));
    if (registered_.isEmpty() || ContractKey(registered_) != ContractKey(contract))
        ContractAmount(contract, original_);
    consumed_ = ContractConsumed(contract);
    zavodAmount_ = BasketZavodTotal(headerBranch_, headerUnit_, year, folio_);
    showAmounts();
    const qv::Currency available = original_ - consumed_ - zavodAmount_;
    const bool passed = ZavodPassed(contract, number);
    if (!passed && available >= qv::Currency()) {
        if (Ask(u"Los Registros seran dados de ALTA ... Desea Continuar ?"_s)) {
            const int lines = PAGREGAREGCANASTA_MOD::Execute(headerBranch_, headerUnit_, year, number, folio_,
                                                            v.DateOf(kReception), contract, supplier_, 0,
                                                            v.DateOf(kPayment));
            if (lines > 0) {
                Say(u"El Registro Fue Dado de Alta con Exito"_s);
                Button(u"Btn_enter"_s)->setEnabled(false);
                afterWrite();
            } else if (lines == AlreadyPassed) {
                Say(u"El numero de Zavod ya fue previamente agregado"_s);
            } else if (lines < 0) {
                Say(u"Los Registros no fueron dados de alta: el Zavod queda sin pasar"_s);
            } else if (folio_ != 0) {
                Say(u"El Zavod no tiene movimientos que dar de alta"_s);
            }
        }
    } else {
        if (passed)
            Say(u"El numero de Zavod ya fue previamente agregado"_s);
        if (available < qv::Currency())
            Say(u"El Importe excede al Monto Origal del Contrato ... Verificar !"_s);
    }
    CloseIfRequested();
    return true;
}

void WCANASTA_BAS::afterWrite()
{
    DeclaredForm& v = *Values();
    v.SetWhole(kNumber, 0);
    folio_ = 0;
    consumed_ = ContractConsumed(contract_);
    reloadGrid();
}

void WCANASTA_BAS::deleteRecords()
{
    DeclaredForm& v = *Values();
    v.TakeAll();
    const QString contract = currentContract();
    if (supplier_ <= 0 || !Ask(u"Quiere usted Eliminar los Registros ?"_s))
        return;
    const int lines = PELIMINACANASTA_MOD::Execute(headerBranch_, headerUnit_, short(v.WholeOf(kYear)),
                                                   v.WholeOf(kNumber), v.DateOf(kReception), contract, supplier_);
    if (lines > 0) {
        Say(u"El Registro Fue Dado de Baja con Exito"_s);
        Button(u"Btn_enter"_s)->setEnabled(false);
        afterWrite();
    } else if (lines == 0) {
        Say(u"El Zavod no tiene registros que dar de baja"_s);
    } else {
        Say(u"Los Registros no fueron dados de baja: el Zavod queda como estaba"_s);
    }
}

void WCANASTA_BAS::showAvailability()
{
    DeclaredForm& v = *Values();
    v.TakeAll();
    readCurrentRow();
    WDISPONIBLEMAIZ panel;
    panel.QVObjDsp(short(v.WholeOf(kYear)), v.WholeOf(kNumber), v.DateOf(kReception), BasketContract(), supplier_,
                   supplierName_, supplierRfc_);
    v.ShowAll();
}

} // namespace single_window
