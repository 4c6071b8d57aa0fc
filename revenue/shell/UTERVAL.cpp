/*
 * Runs the main window of the revenue module, from login to the opening of its screens.
 * MakeUTERVAL registers the screens before it builds the window; QVStart then reads the settings,
 * logs the user in and fills the work area (branch, unit, warehouse) that the screens are called
 * with. A menu id travels through RunMenuId to its row in Targets, then to RunHandler, which
 * applies the checks of the row's mode, and on to open, which looks the object name up in one
 * shared registry. The opener gets the work area as arguments, and open hands them back to the
 * window when it returns. Screens reached by name alone go through the same registry but not
 * through the row's checks.
 */
#include "revenue/shell/UTERVAL.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/shell/BMENUING_MOD.h"
#include "revenue/shell/UTERVALFactory.h"
#include "revenue/shell/UTERVALFirstReadings.h"

#include "security/PLOGIN_MOD.h"
#include "security/SecurityProgram.h"
#include "security/ShellLogin.h"

#include "runtime/core/IniFile.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

#include "revenue/catalogs/Catalogs.h"
#include "revenue/catalogs/TUOPERATIVAS.h"
#include "revenue/cfd32/Cfd32.h"
#include "revenue/cfd32/WWKGENERACFDOLDNC.h"
#include "revenue/collections/Collections.h"
#include "revenue/collections/WFACKELD.h"
#include "revenue/collections/WWCONSULTASX.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "revenue/cfdi/Cfdi.h"
#include "revenue/cfdi/WWKGENERACFDOLD.h"
#include "revenue/cfdi/WWKREIMPRESIONCFDI.h"
#include "revenue/collected_invoice_selection/CollectedInvoiceSelection.h"
#include "revenue/payments/Payments.h"
#include "revenue/payments/WABCPORCOBRAR.h"
#include "revenue/payments/WCONSULTA_BONI.h"
#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"
#include "revenue/payments/WREPORTEPPDPUE.h"
#include "revenue/payments/WSELECCCEGAPEXCEL.h"
#include "revenue/drafts/Drafts.h"
#include "revenue/draftsupport/DraftSupport.h"
#include "revenue/issue/Issue.h"
#include "revenue/issue/WABCFACTURAS.h"
#include "revenue/penalty/Penalty.h"
#include "revenue/penalty/WABCNNOTACARGOIVA.h"
#include "revenue/penalty/WFACTPENALIZA.h"
#include "revenue/receipts/Receipts.h"
#include "revenue/receipts/WABCRECIBOS.h"
#include "revenue/draftsupport/RULTDOC_MOD.h"
#include "revenue/queries/Queries.h"
#include "revenue/queries/WCARGADECFDI.h"
#include "revenue/queries/WCONSULTAFACTURAS.h"
#include "revenue/queries/WPASOBANCOS.h"
#include "common/catalogs/TVTABCO.h"
#include "revenue/lookups/Lookups.h"
#include "revenue/lookups/TCATPROV.h"
#include "revenue/reports/RFACCAN_MOD.h"
#include "revenue/reports/RREPING_MOD.h"
#include "revenue/reports/WFACEMI.h"
#include "revenue/reports/WFACEMIDETA.h"
#include "revenue/reports/WFACEMISHCP.h"
#include "revenue/reports/WINFOME.h"
#include "revenue/reports/ClientStatements.h"
#include "revenue/reports/WREPINGFECHAS.h"
#include "revenue/reports/WVALIDAFACTU.h"
#include "revenue/receivables/Receivables.h"
#include "revenue/receivables/WCONSULTA_CXC1.h"
#include "revenue/receivables/WCXC_EDOCTA.h"
#include "revenue/receivables/WRES_CXC_RFC.h"
#include "revenue/receivables/WWPRPTFACTURASCXC.h"
#include "revenue/receivables/WWPRPTMOVCXC.h"
#include "revenue/mov151/Mov151.h"
#include "revenue/mov151/WCONSULTA151.h"
#include "revenue/mov151/WDESMARCA151.h"
#include "revenue/mov151/WDESMARCATXTSUID.h"
#include "revenue/zavod151/WSELECCIONCEGAP151.h"
#include "revenue/zavod151/Zavod151.h"
#include "revenue/fiscal_print/WABCCANCELACFDI.h"
#include "revenue/fiscal_print/FiscalDocumentEvents.h"
#include "revenue/fiscal_print/FiscalPrint.h"
#include "revenue/fiscal_print/WCANCELFFISCAL.h"
#include "revenue/pending_stamping/PendingStamping.h"
#include "revenue/pending_stamping/WABCPORTIMBRAR.h"
#include "revenue/clients/Clients.h"
#include "revenue/clients/WABCCLIEXT.h"
#include "revenue/clients/WMASCARAFACT.h"
#include "revenue/concepts/ChannelScreens.h"
#include "revenue/concepts/ConceptScreens.h"
#include "revenue/concepts/ProgrammeScreens.h"
#include "revenue/concepts/PACTEMPLEA_MOD.h"
#include "revenue/concepts/TMOTCAN.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>

using qv::data::Cursor;

namespace {
using Args = qv::TargetArgs;
// One registry for the whole process, built on first use, so a registration works however early it
// comes. RegisterTarget, HasTarget, OpenTarget and RegisterRows all reach it through this
// function.
qv::ShellTargets<UTERVAL, Args>& targets() {
    static qv::ShellTargets<UTERVAL, Args> t;
    return t;
}
// Handed to the ProgramShell base in the constructor; the menu and its keys are built by
// BMENUING_MOD, while the ids are resolved here by RunMenuId.
const qv::MenuModule kMenu{.buildMenu = BMENUING_MOD::BuildMenu,
                           .buildToolBar = BMENUING_MOD::BuildToolBar,
                           .keyDown = BMENUING_MOD::KeyDown,
                           .formMenu = BMENUING_MOD::FormMenu};
const QString kVersion = QStringLiteral("2.2.7");
const QString kLogo = QStringLiteral("VIVIZIZARIRI1.jpg");

// How the table's screens are made and called. A screen made for the call
// lives until it closes; a kept one lives as long as UTERVAL (the panels
// shown without waiting outlive the handler).
template <class S> void BranchUnit(UTERVAL&, const QString&, Args& a) {
    // The screen is a local object, destroyed as soon as QVObjDsp returns. This shape therefore
    // suits only a screen whose QVObjDsp waits until the user has closed it; one that returns
    // while still showing needs a Kept variant.
    S s;
    s.QVObjDsp(a.branch, a.unit);
}
template <class S> void BranchUnitWarehouse(UTERVAL&, const QString&, Args& a) {
    S s;
    s.QVObjDsp(a.branch, a.unit, a.warehouse);
}
template <class S> void BranchUnitEnvironment(UTERVAL&, const QString&, Args& a) {
    S s;
    s.QVObjDsp(a.branch, a.unit, a.environment);
}
template <class S> void BranchUnitUser(UTERVAL&, const QString&, Args& a) {
    S s;
    s.QVObjDsp(a.branch, a.unit, a.user);
}
// For screens that work without a branch or unit. The arguments stay unnamed because the registry
// calls every opener with the same three parameters, whether it uses them or not.
template <class S> void Plain(UTERVAL&, const QString&, Args&) {
    S s;
    s.QVObjDsp();
}
// The object name goes to KeptScreen together with the type, so the name in the table row also
// identifies the kept instance.
template <class S> void KeptPlain(UTERVAL& u, const QString& object, Args&) { u.KeptScreen<S>(object).QVObjDsp(); }
template <class S> void KeptBranchUnit(UTERVAL& u, const QString& object, Args& a) {
    u.KeptScreen<S>(object).QVObjDsp(a.branch, a.unit);
}
template <class S> void KeptBranchUnitEnvironment(UTERVAL& u, const QString& object, Args& a) {
    u.KeptScreen<S>(object).QVObjDsp(a.branch, a.unit, a.environment);
}
// The electronic-invoice panels take the environment as a member.
template <class S> void KeptWithEnvironment(UTERVAL& u, const QString& object, Args& a) {
    // Must stay a reference: a copy would take the environment while the kept screen went on
    // without it. The member is set before QVObjDsp and on every opening, because a kept screen
    // would otherwise still hold the value of its previous opening.
    auto& s = u.KeptScreen<S>(object);
    s.environment = a.environment;
    s.QVObjDsp(a.branch, a.unit);
}
// The only opener here that passes the whole work area together with the environment and the user.
template <class S> void KeptWorkArea(UTERVAL& u, const QString& object, Args& a) {
    u.KeptScreen<S>(object).QVObjDsp(a.branch, a.unit, a.warehouse, a.environment, a.user);
}
// Procedures and programs of their own.
template <auto Run> void Call(UTERVAL&, const QString&, Args&) { Run(); }
// The procedure is a template argument, so each one gets a function of its own with the opener's
// signature, and a table row can name it directly without a lambda.
template <auto Run> void CallBranchUnit(UTERVAL&, const QString&, Args& a) { Run(a.branch, a.unit); }
void LastDocuments(UTERVAL&, const QString&, Args& a) { RULTDOC_MOD::Execute(a.branch, a.unit, a.warehouse); }
void CancellationReasons(UTERVAL&, const QString&, Args&) { revenue::TMOTCAN::Execute(); }
// The report for accounting starts with no work area.
void AccountingReport(UTERVAL&, const QString&, Args&) {
    revenue::WWPRPTMOVCXC panel;
    // Named variables rather than the work area's fields, so whatever the panel leaves in them
    // ends with this function and the window's own branch, unit and warehouse stay as they are.
    short branch = 0, unit = 0, warehouse = 0;
    panel.QVObjDsp(branch, unit, warehouse);
}
// The pending documents of every warehouse of the work area.
void PendingStamping(UTERVAL&, const QString&, Args& a) {
    revenue::WABCPORTIMBRAR panel;
    // 0 stands for every warehouse. It is a local variable so that a.warehouse, which open hands
    // back to the window afterwards, is not overwritten by this call.
    short warehouse = 0;
    panel.QVObjDsp(a.branch, a.unit, warehouse, a.environment);
}
// The credit-note complement reprint takes no environment.
void CreditNoteComplement(UTERVAL&, const QString&, Args& a) {
    revenue::WWKGENERACFDOLDNC screen;
    screen.QVObjDsp(a.branch, a.unit);
}
} // namespace

using E = UTERVAL::Extra;

// The entries that write data or stamp fiscal documents are checked options
// of their own (UOPERATIVAS, DIFMENU, NCARGOIVA, GENCFDI, PORTIMBRAR), checked
// and logged like every other option.
const std::vector<UTERVAL::Target>& UTERVAL::Targets() {
    namespace rp = revenue::reports;
    // Built once and kept for the life of the process, so the row pointer that RunMenuId gets
    // stays valid. Mode 'A', 'B' or 'E' asks for the right, 'C' checks only the extra rule and 'D'
    // checks neither, so an extra rule on a 'D' row would have no effect. Example: "Desmarca151"
    // asks for ID_INGRESOS, then needs a privileged user, then opens WDESMARCA151 with branch and
    // unit. An 'E' row stops after the right, which is why it names no object. The last row has no
    // id or mode and is there for its object name.
    static const std::vector<Target> t = {
        {.id = "Id_datos_de_la_u_operativa", .mode = 'A', .right = "UOPERATIVAS", .object = "TUOPERATIVAS", .open = KeptBranchUnit<revenue::TUOPERATIVAS>},
        {.id = "Id_empleados", .mode = 'E', .right = "EMPLEADOS"},
        {.id = "Id_diversos", .mode = 'A', .right = "PROVSERV", .object = "WABCCLIEXT", .open = BranchUnit<revenue::WABCCLIEXT>},
        {.id = "Id_bancos", .mode = 'A', .right = "VISTABANCO", .object = "TVTABCO", .open = KeptBranchUnit<revenue::TVTABCO>},
        {.id = "Id_prov", .mode = 'A', .right = "VTACATPROV", .object = "TCATPROV", .open = KeptPlain<revenue::TCATPROV>},
        {.id = "Id_con_ing", .mode = 'A', .right = "CONCEPFACTU", .object = "TCONCEPFAC", .open = Plain<revenue::TCONCEPFAC>},
        {.id = "Id_programas_keld", .mode = 'C', .object = "TPROGRAKELD", .open = Plain<revenue::TPROGRAKELD>},
        {.id = "Id_prog_keld", .mode = 'C', .object = "TCATPROGSKELD", .open = Plain<revenue::TCATPROGSKELD>},
        {.id = "Id_canales", .mode = 'C', .object = "TCATCANALES", .open = Plain<revenue::TCATCANALES>},
        {.id = "Id_mascara_fact", .mode = 'A', .right = "PROVSERV", .object = "WMASCARAFACT", .open = BranchUnit<revenue::WMASCARAFACT>},
        {.id = "Id_zez__menus", .mode = 'A', .right = "DIFMENU", .object = "TDIFMENU", .open = BranchUnit<revenue::TDIFMENU>, .extra = E::Dif},
        {.id = "Id_ingresos", .mode = 'A', .right = "ID_INGRESOS", .object = "WABCFACTURAS", .open = KeptWorkArea<revenue::WABCFACTURAS>},
        {.id = "Id_nota_de_cargo__iva", .mode = 'A', .right = "NCARGOIVA", .object = "WABCNNOTACARGOIVA", .open = BranchUnitWarehouse<revenue::WABCNNOTACARGOIVA>},
        {.id = "Id_paso_a_bancos", .mode = 'A', .right = "ID_INGRESOS", .object = "WPASOBANCOS", .open = BranchUnit<revenue::WPASOBANCOS>},
        {.id = "Id_genera_cfd", .mode = 'A', .right = "GENCFDI", .object = "WWKGENERACFDOLD", .open = KeptWithEnvironment<revenue::WWKGENERACFDOLD>},
        {.id = "Id_reimpresion_cfdi", .mode = 'C', .object = "WWKREIMPRESIONCFDI", .open = KeptWithEnvironment<revenue::WWKREIMPRESIONCFDI>},
        {.id = "Id_reimpresin_nota_de_cargo_complemento", .mode = 'C', .object = "WWKGENERACFDOLDNC", .open = CreditNoteComplement},
        {.id = "Modi_fact", .mode = 'E', .right = "ID_INGRESOS"},
        {.id = "Id_cancelaciondoctos_fiscales", .mode = 'A', .right = "ID_INGRESOS", .object = "WABCCANCELACFDI", .open = BranchUnitWarehouse<revenue::WABCCANCELACFDI>},
        {.id = "Id_facturas_movimientos_151", .mode = 'A', .right = "ID_INGRESOS", .object = "WCONSULTA151", .open = BranchUnit<revenue::WCONSULTA151>},
        {.id = "Id_zavod_mov151", .mode = 'A', .right = "ID_INGRESOS", .object = "WSELECCIONCEGAP151", .open = BranchUnitEnvironment<revenue::WSELECCIONCEGAP151>},
        {.id = "Sustitucion", .mode = 'A', .right = "ID_INGRESOS", .object = "WCFDI_SUSTITUYE", .open = BranchUnit<revenue::WCFDI_SUSTITUYE>},
        {.id = "Id_zavod_servicios", .mode = 'A', .right = "ID_INGRESOS", .object = "WSELECCIONFACTURASERVICIO", .open = BranchUnitEnvironment<revenue::WSELECCIONFACTURASERVICIO>, .extra = E::Branch1or20},
        {.id = "Pendientetimbre", .mode = 'A', .right = "PORTIMBRAR", .object = "WABCPORTIMBRAR", .open = PendingStamping},
        {.id = "Id_consulta_de_documentos_fiscales", .mode = 'C', .object = "WCONSULTAFACTURAS", .open = BranchUnit<revenue::WCONSULTAFACTURAS>},
        {.id = "Id_ltimos_documentos", .mode = 'B', .right = "ULTIMDOCS", .object = "RULTDOC_MOD", .open = LastDocuments},
        {.id = "Id_rep_diario_de_ing", .mode = 'B', .right = "REPINGRES", .object = "RREPING_MOD", .open = CallBranchUnit<RREPING_MOD::Execute>},
        {.id = "Id_reporte_recibos", .mode = 'A', .right = "REPINGRES", .object = "WREPINGFECHAS", .open = BranchUnit<rp::WREPINGFECHAS>},
        {.id = "Id_facturas_emitidas", .mode = 'A', .right = "FACTEMIT", .object = "WFACEMI", .open = BranchUnit<rp::WFACEMI>},
        {.id = "Id_doctos_fisca_emit_clite", .mode = 'A', .right = "FACTEMIT", .object = "WFACEMIDETA", .open = BranchUnit<rp::WFACEMIDETA>},
        {.id = "Id_doctos_emi_fechas", .mode = 'A', .right = "FACTEMIT", .object = "WFACEMIFECHAS", .open = BranchUnit<rp::WFACEMIFECHAS>},
        {.id = "Id_facturas_canceladas", .mode = 'D', .object = "RFACCAN_MOD", .open = CallBranchUnit<RFACCAN_MOD::Execute>},
        {.id = "Id_facturacion", .mode = 'A', .right = "VALIFAC", .object = "WVALIDAFACTU", .open = KeptBranchUnit<rp::WVALIDAFACTU>},
        {.id = "Cegapexcel", .mode = 'A', .right = "ID_INGRESOS", .object = "WSELECCCEGAPEXCEL", .open = BranchUnit<revenue::payments::WSELECCCEGAPEXCEL>},
        {.id = "Id_recibos", .mode = 'A', .right = "ID_RECIBOS", .object = "WABCRECIBOS", .open = BranchUnitWarehouse<revenue::WABCRECIBOS>},
        {.id = "Rec_fact", .mode = 'A', .right = "ID_INGRESOS", .object = "WCONSULTA_FACT", .open = BranchUnitEnvironment<revenue::WCONSULTA_FACT>},
        {.id = "Rec_boni", .mode = 'A', .right = "ID_INGRESOS", .object = "WCONSULTA_BONI", .open = BranchUnitEnvironment<revenue::WCONSULTA_BONI>},
        {.id = "Gene_reci", .mode = 'A', .right = "ID_INGRESOS", .object = "WABCPORCOBRAR", .open = KeptBranchUnitEnvironment<revenue::WABCPORCOBRAR>},
        {.id = "Id_rep_ppd", .mode = 'A', .right = "ID_INGRESOS", .object = "WREPORTEPPDPUE", .open = BranchUnit<revenue::payments::WREPORTEPPDPUE>},
        {.id = "Id_edocta", .mode = 'A', .right = "ID_INGRESOS", .object = "WCXC_EDOCTA", .open = BranchUnitEnvironment<revenue::WCXC_EDOCTA>},
        {.id = "Id_edoctaglobal", .mode = 'A', .right = "ID_INGRESOS", .object = "WCXC_EDOCTAGLOBAL", .open = BranchUnitEnvironment<revenue::WCXC_EDOCTAGLOBAL>, .extra = E::Branch1or20},
        {.id = "Id_antiguedad", .mode = 'A', .right = "ID_INGRESOS", .object = "WCONSULTA_CXC1", .open = BranchUnitEnvironment<revenue::WCONSULTA_CXC1>},
        {.id = "Id_antiguedad2", .mode = 'A', .right = "ID_INGRESOS", .object = "WCONSULTA_CXC3", .open = BranchUnitEnvironment<revenue::WCONSULTA_CXC3>},
        {.id = "Desmarca151", .mode = 'A', .right = "ID_INGRESOS", .object = "WDESMARCA151", .open = BranchUnit<revenue::WDESMARCA151>, .extra = E::Privileged},
        {.id = "Desmaruid", .mode = 'A', .right = "ID_INGRESOS", .object = "WDESMARCATXTSUID", .open = KeptPlain<revenue::WDESMARCATXTSUID>, .extra = E::Privileged},
        // handlers without a menu entry
        {.id = "Id_conceptos", .mode = 'A', .right = "CONCEPING", .object = "TCONCEPTO", .open = Plain<revenue::TCONCEPTO>},
        {.id = "Id_kandr", .mode = 'A', .right = "ID_INGRESOS", .object = "WCARGADECFDI", .open = Call<WCARGADECFDI::Execute>},
        {.id = "Consulta151a", .mode = 'A', .right = "ID_INGRESOS", .object = "WCONSULTA151PASE", .open = BranchUnit<revenue::WCONSULTA151PASE>},
        {.id = "Seleexcel", .mode = 'A', .right = "ID_INGRESOS", .object = "WCON_FAC_EXC", .open = BranchUnitEnvironment<revenue::WCON_FAC_EXC>, .extra = E::SpreadsheetUsers},
        {.id = "Id_rmov_rfc", .mode = 'A', .right = "ID_INGRESOS", .object = "WRES_CXC_RFC", .open = BranchUnitEnvironment<revenue::WRES_CXC_RFC>},
        {.id = "Cancela_doc", .mode = 'A', .right = "ID_INGRESOS", .object = "WCANCELFFISCAL", .open = BranchUnitUser<revenue::WCANCELFFISCAL>, .extra = E::Privileged},
        {.id = "Id_seguimiento", .mode = 'A', .right = "FACTUZEP", .object = "WWSEGUIMIENTOX", .open = BranchUnit<revenue::WWSEGUIMIENTOX>},
        {.id = "Id_actualiza_cobranza", .mode = 'A', .right = "FACTUZEP", .object = "WWPCONTROLCOBRANZAVW", .open = BranchUnitUser<revenue::WWPCONTROLCOBRANZAVW>},
        {.id = "Id_consulta_cob", .mode = 'A', .right = "FACTUZEP", .object = "WWCONSULTASX", .open = BranchUnit<revenue::WWCONSULTASX>},
        {.id = "Id_informe_hacienda", .mode = 'A', .right = "FACTEMIT", .object = "WFACEMISHCP", .open = KeptPlain<rp::WFACEMISHCP>},
        {.id = "Id_cartera_de_programas_especiales", .mode = 'C', .object = "WWPRPTFACTURASCXC", .open = BranchUnit<revenue::WWPRPTFACTURASCXC>},
        {.id = "Id_historico_de_saldos", .mode = 'C', .object = "WWPRPTMOVCXC", .open = AccountingReport},
        {.id = "Id_informe_2", .mode = 'C', .object = "WINFOME2", .open = BranchUnit<rp::WINFOME2>},
        {.id = "Id_informe_3", .mode = 'C', .object = "WINFOME3", .open = BranchUnit<rp::WINFOME3>},
        {.id = "Id_consulta_y_envo_de_documentos", .mode = 'A', .right = "FACTUZEP", .object = "WFACKELD", .open = Plain<revenue::WFACKELD>},
        {.id = "Id_conceptos_de_cancelacin", .mode = 'C', .object = "TMOTCAN", .open = CancellationReasons},
        {.id = "Idemplea", .mode = 'D', .object = "PACTEMPLEA_MOD", .open = Call<PACTEMPLEA_MOD::Execute>},
        {.id = "Id_estado_de_cuenta", .mode = 'D', .object = "REDOCTACLIENTE_MOD", .open = Call<REDOCTACLIENTE_MOD::Execute>},
        {.id = "Id_estado_de_cuenta_programas_especiales", .mode = 'D', .object = "REDOCTAPE_MOD", .open = Call<REDOCTAPE_MOD::Execute>},
        {.id = "Id_resmen_anlisis_de_documentos", .mode = 'D', .object = "RANADOCU_MOD", .open = Call<RANADOCU_MOD::Execute>},
        // opened by other screens by name: the fiscal-documents panel's penalty invoices
        {.object = "WFACTPENALIZA", .open = BranchUnitEnvironment<revenue::WFACTPENALIZA>},
    };
    return t;
}

// Adapts a target that wants only the window to the registry's three-parameter signature. The
// object name and the arguments are dropped, so such a target has to read the work area from the
// window itself. The callable is moved into the lambda, which owns it from then on.
void UTERVAL::RegisterTarget(const QString& objectName, Opening target) {
    targets().Register(objectName, [target = std::move(target)](UTERVAL& u, const QString&, Args&) { target(u); });
}
bool UTERVAL::HasTarget(const QString& objectName) { return targets().Has(objectName); }

// With no ini file named, the default-constructed settings are returned and nothing is read.
// Otherwise everything comes from the section "UTERVAL": two account lists used by extraRuleHolds
// and three service names used by startStep to recognise the environment.
UTERVAL::Settings UTERVAL::LoadSettings() {
    Settings s;
    if (QV_DISP_MOD::IniFile.isEmpty()) return s;
    const qv::IniFile ini(QV_DISP_MOD::IniFile);
    const QString sec = QStringLiteral("UTERVAL");
    // Compared under the trailing-blanks rule; extraRuleHolds also trims the user's name on the
    // right before it asks the list.
    s.privilegedUsers = qv::AccountList(ini, sec, QStringLiteral("PrivilegedUsers"), qv::AccountMatch::TrailingBlanks);
    s.spreadsheetUsers =
        qv::AccountList(ini, sec, QStringLiteral("SpreadsheetUsers"), qv::AccountMatch::TrailingBlanks);
    // Trimmed on both sides, so blanks around the name in the ini file do not keep it from
    // matching the site's service.
    s.serviceDevelopment = ini.Value(sec, QStringLiteral("ServiceDevelopment")).trimmed();
    s.serviceProduction = ini.Value(sec, QStringLiteral("ServiceProduction")).trimmed();
    s.serviceQA = ini.Value(sec, QStringLiteral("ServiceQA")).trimmed();
    return s;
}


// Only builds and lays out the controls; there is no login or data access here. Txtsuc, Txtuop and
// Servi stay empty until startStep and workAreaNames fill them. The labels are children of the
// window, so Qt deletes them with it.
UTERVAL::UTERVAL() : ProgramShell(QStringLiteral("UTERVAL"), kMenu, {.ignoreModifiersAlone = false}) {
    setCaption(QStringLiteral("Módulo de Ingresos"));
    setDesignedPlacement(45, 375, 11700, 7890);

    lbl6 = new QLabel(QStringLiteral("Módulo de Ingresos"), this);
    lbl6->setObjectName(QStringLiteral("lbl6"));
    QFont f = lbl6->font();
    // Scales the default font, so a 10-point font gives an 18-point title. This relies on a font
    // sized in points: for one sized in pixels Qt's pointSizeF gives -1.
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    lbl6->setFont(f);
    lbl6->setAlignment(Qt::AlignCenter);
    Txtsuc = new QLabel(this);
    Txtsuc->setObjectName(QStringLiteral("Txtsuc"));
    Txtuop = new QLabel(this);
    Txtuop->setObjectName(QStringLiteral("Txtuop"));
    Servi = new QLabel(this);
    Servi->setObjectName(QStringLiteral("Servi"));
    for (auto* l : {Txtsuc, Txtuop, Servi}) l->setAlignment(Qt::AlignCenter);
    bmp2 = MakePicture("bmp2", false);
    qvBtn3 = MakeExitButton("qvBtn3");
    // Comes last because it takes the controls made above by pointer.
    LayOutForm({.title = lbl6, .names = {Txtsuc, Txtuop, Servi}, .namesUnderPicture = true, .picture = bmp2,
                .exit = qvBtn3, .exitAtRight = true});
}

// Resets the base first, then what the login fills in: the user, the site and the service name.
// The settings are not touched here; QVStart reads them afresh.
void UTERVAL::qv_Init_all() {
    ProgramShell::qv_Init_all();
    LoggedUser.initialize();
    Site.initialize();
    SiteService.clear();
}

// The settings have to be loaded before startStep, which compares the site's service with the
// configured names, and before any menu entry whose extra rule needs the account lists.
void UTERVAL::QVStart() {
    settings_ = LoadSettings();
    ShowGraphPicture(bmp2, kLogo);
    startStep();
}

// Connects, logs in, recognises the environment, sets the work area and reads its names, in that
// order. Each early return leaves the later steps undone: after a refused login or a failed end
// step, the branch and unit labels are not filled.
void UTERVAL::startStep() {
    using namespace qv::security;
    qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);   // the first statement connects every datastore
    // The block runs when StartLogin returns false. When it returns true, the environment and the
    // work area are left alone and control goes straight to EndStartStep.
    if (!StartLogin(*this, kVersion, LoggedUser, Site)) {
        // Set before the call below, which takes it as its last argument.
        SiteService = Site.SitioSvc.trimmed();
        // Each configured service name is paired with the texts for its environment. Of the
        // result, the name is kept in Environment, which the screens receive through the work
        // area, and the caption is shown in Servi.
        const qv::ServiceEnvironment e = qv::EnvironmentOfService(
            qv::RTrim(Site.SitioSvc),
            {{settings_.serviceDevelopment, QStringLiteral("SERVIDOR DE PRUEBAS"), QStringLiteral("Desarrollo")},
             {settings_.serviceProduction, QStringLiteral("SERVIDOR DE PRODUCCION"), QStringLiteral("Produccion")},
             {settings_.serviceQA, QStringLiteral("SERVIDOR QA"), QStringLiteral("Ambiente QA")}},
            SiteService);
        Environment = e.name;
        Servi->setText(e.caption);
        // By this point the environment and its caption are already set, but the work area is not,
        // so a refused user's branch and unit never reach frValues.
        if (LoginRefused(*this)) return;
        // The session starts in the user's own branch and unit, with warehouse 0. This must happen
        // before workAreaNames, which looks the names up by these two values.
        frValues.SucCve = LoggedUser.UsuSuc;
        frValues.UopCve = LoggedUser.UsuUni;
        frValues.AlmCve = 0;
    }
    // Needed on both paths, whether or not the block above ran; on false the names are not read.
    if (!EndStartStep(*this, LoggedUser)) return;
    workAreaNames();
}

// Reads the names of the current branch and unit into the window and its labels. A branch that is
// not found leaves both names and both labels as they were; a unit that is not found leaves only
// the unit's.
void UTERVAL::workAreaNames() {
    using namespace qv::lookups;
    const QString object = QStringLiteral("UTERVAL");
    // The unit is read only when its branch exists.
    const auto branch = ReadBranchName(frValues.SucCve, NameSource::View, {QStringLiteral("U00101"), object});
    if (!branch)
        return;
    // Two lengths on purpose: a 45-character name is kept whole in BranchName, which holds up to
    // 60, while the label shows its first 30.
    BranchName = qv::RTrim(*branch).left(60);
    Txtsuc->setText(BranchName.left(30));
    if (const auto unit = ReadUnitName(frValues.SucCve, frValues.UopCve, NameSource::Catalog,
                                       {QStringLiteral("U00102"), object})) {
        // Cut to 50 characters after the trailing blanks are removed; unlike the branch, the label
        // shows the same text that is kept.
        UnitName = qv::RTrim(*unit).left(50);
        Txtuop->setText(UnitName);
    }
}

// The condition a row sets on top of its right. It judges by frValues, so it needs the user and
// the work area to be current: RunHandler sets the user just before asking in modes 'A', 'B' and
// 'E', while in mode 'C' the name already in frValues counts.
bool UTERVAL::extraRuleHolds(Extra extra) const {
    const QString user = qv::RTrim(frValues.User);
    switch (extra) {
    case Extra::None: return true;
    // In branch 7, unit 1, every user passes; anywhere else only a privileged one does. In branch
    // 7, unit 2, an ordinary user is therefore refused.
    case Extra::Dif: return (frValues.SucCve == 7 && frValues.UopCve == 1) || settings_.privilegedUsers.Contains(user);
    // Depends on the branch alone; neither the unit nor the user matters.
    case Extra::Branch1or20: return frValues.SucCve == 1 || frValues.SucCve == 20;
    case Extra::Privileged: return settings_.privilegedUsers.Contains(user);
    case Extra::SpreadsheetUsers: return settings_.spreadsheetUsers.Contains(user);
    }
    // Reached only by a value outside the enumeration, which is refused. With no default case in
    // the switch, a compiler can warn when a new rule is added without a case.
    return false;
}

// The arguments go by reference, so what the opener changes in them is visible to the caller
// afterwards.
bool UTERVAL::OpenTarget(const QString& object, qv::TargetArgs& args) { return targets().Run(*this, object, args); }

// Opens a registered object by name, without any check of rights: those are made in RunHandler,
// and a caller that comes here directly has to make its own. An unknown name is reported to the
// user and leaves the window's state untouched.
void UTERVAL::open(const QString& target) {
    if (!HasTarget(target)) {
        qv::ShowUnavailable(target);
        return;
    }
    // The work area goes to the target, which may change it; what the
    // handler hands on besides is a copy.
    qv::TargetArgs args = WorkArea();
    // Marks the window as being in a call for as long as the opener runs, including the taking
    // back of the work area. If a screen changes args.branch from 7 to 20, TakeWorkArea receives
    // the 20 while the mark is still set.
    InCall = true;
    OpenTarget(target, args);
    TakeWorkArea(args);
    InCall = false;
}

// Applies the checks of the row's mode and opens its object only when they all pass. A refusal
// returns without opening anything.
void UTERVAL::RunHandler(const Target& h) {
    const QString target = QString::fromLatin1(h.object);
    switch (h.mode) {
    case 'A':
    case 'B':
    case 'E': {
        // The account of the session that logged in; nothing the user can edit.
        frValues.User = qv::security::Session::Account();
        // Asks for the row's right in program "ZEP" for that account; the answer comes back in
        // LastRight.
        PLOGIN_MOD::Execute(QStringLiteral("ZEP"), frValues.User, QString::fromLatin1(h.right), LastRight);
        // Done before the answer is looked at, so the window has the focus again on a refusal too.
        TakeFocusBack();
        // The answer is trimmed on the right, so "S  " counts as "S"; anything else refuses. An
        // 'E' row ends here even when the right is held, since it has no object to open. The extra
        // rule comes last, once the right is known to be held.
        if (qv::RTrim(LastRight) != u"S" || h.mode == 'E' || !extraRuleHolds(h.extra)) return;
        open(target);
        break;
    }
    // No right is asked for. The 'C' rows of the table carry no extra rule, so they open directly;
    // the check takes effect as soon as a row is given one.
    case 'C':
        if (!extraRuleHolds(h.extra)) return;
        open(target);
        break;
    // Used by rows that run a procedure rather than show a screen. Nothing is checked, and the
    // focus is taken back after the procedure instead of before.
    case 'D':
        open(target);
        TakeFocusBack();
        break;
    default:
        break;
    }
}

// True means that the id belongs to a row, not that something was opened: a user without the right
// still gets true. False tells the caller that the id is not in the table.
bool UTERVAL::RunMenuId(const QString& id) {
    const Target* h = qv::FindMenuId(Targets(), id);
    if (h) RunHandler(*h);
    return h != nullptr;
}

// Fills the registry that open looks names up in. The modules' own registrations run once per
// process, while the table's rows and the fiscal-document events are set at every call, after the
// modules.
void RegisterUTERVALTargets() {
    static bool declared = false;
    if (!declared) {
        // Set before the list runs, so a call made from within one of the registrations would not
        // start the list again.
        declared = true;
        revenue::RegisterCatalogScreens();
        revenue::RegisterLookupScreens();
        revenue::RegisterDraftSupportScreens();
        revenue::RegisterDraftScreens();
        revenue::RegisterReceivablesScreens();
        revenue::RegisterReceiptScreens();
        revenue::RegisterPendingStampingScreens();
        revenue::RegisterClientScreens();
        revenue::RegisterConceptScreens();
        revenue::RegisterProgrammeScreens();
        revenue::RegisterFiscalPrintScreens();
        revenue::RegisterMov151Screens();
        revenue::RegisterCollectionsScreens();
        revenue::RegisterZavod151Screens();
        revenue::RegisterPaymentScreens();
        revenue::RegisterCollectedInvoiceSelectionScreens();
        revenue::RegisterPenaltyScreens();
        revenue::RegisterQueryScreens();
        revenue::RegisterCfdiScreens();
        revenue::RegisterCfd32Screens();
        revenue::RegisterIssueScreens();
    }
    // The menu table's rows open their objects themselves.
    targets().RegisterRows(UTERVAL::Targets());
    // The fiscal-documents panel's events open the issued documents' screens.
    revenue::fiscal_print::InstallFiscalDocumentEvents();
}

// Prepares the process and then makes the window. The program's parameters, the factory and the
// registry are all in place before the UTERVAL object exists, so no menu entry can be run against
// an empty registry. The caller owns the result.
std::unique_ptr<qv::MainObject> MakeUTERVAL() {
    qv::security::SetProgram(UTERVALParams());
    UTERVALFactory::Install();
    RegisterUTERVALTargets();
    return std::make_unique<UTERVAL>();
}
