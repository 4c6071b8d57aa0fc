#include "payables/adjustments/TAJUSTE.h"
#include "payables/adjustments/TCPCONCEPTOS.h"
#include "payables/catalogs/RPERIODOS_MOD.h"
#include "payables/contra_recibo_documents/TCORE.h"
#include "payables/catalogs/TDATOS.h"
#include "payables/catalogs/TEMPRE.h"
#include "payables/catalogs/TPERIODOS.h"
#include "common/catalogs/TPERSONAS.h"
#include "payables/catalogs/Catalogs.h"
#include "payables/contra_recibo_elaboration/PCPPENAYDEV_MOD.h"
#include "payables/contra_recibo_elaboration/WSELEC03.h"
#include "payables/contra_recibo_elaboration/WVENFOLIO.h"
#include "payables/contra_recibo_elaboration/WCPREPOSITORIO.h"
#include "payables/contra_recibo_print/WCPIMPOCR.h"
#include "payables/delivery_notes/TCARGA.h"
#include "payables/discount_zavod/WCPGENCEGAPBANCO.h"
#include "payables/payment_requests/WCPTEMPORAL.h"
#include "payables/lookups/BranchUnitNames.h"
#include "payables/nafin/WCPNAFINSA.h"
#include "payables/providers/RCNCATPROV_MOD.h"
#include "payables/reports/debt_ageing/WCPFORM1130.h"
#include "payables/reports/debt_ageing/WCPSABANAS.h"
#include "payables/providers/TTBLPROV.h"
#include "payables/providers/WCPREPPROV.h"
#include "payables/sending/PCPRECURSOS_MOD.h"
#include "payables/sending/TCPFISCALES.h"
#include "payables/reports/delivery_note_validation/WCPVALIDARNE.h"
#include "payables/selection/WCPENVIOFACTO.h"
#include "payables/selection/WSELEC01.h"
#include "payables/sending/TPROVTEM.h"
#include "payables/sending/WCPENVIOCHE.h"
#include "payables/sending/WCPGENSOLICITUD.h"
#include "payables/shell/BMNUCUENTASXPAGAR_MOD.h"
#include "payables/statements/PCPLIMITES_MOD.h"
#include "payables/statements/WCPCANCELACR.h"
#include "payables/statements/WCPESTADOCTAGRL.h"
#include "payables/statements/WCPESTADODECUENTA.h"
#include "payables/validation_reports/WCPVALIDACR.h"
#include "payables/validation_reports/WCPAJUSTEREPORTE.h"
#include "payables/shell/UMOSKARIN.h"

#include "runtime/screens/FormDecl.h"
#include "security/SecurityProgram.h"
#include "runtime/ui/ProgramShell.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// UMOSKARIN's menu targets: the payables parts' screens, by the object names
// of the menu's table, each opening its screen with the work area and the
// values the menu hands on.
void RegisterUMOSKARINTargets() {
    payables::RegisterCatalogScreens();
    payables::RegisterDeliveryNoteScreens();
    payables::WVENFOLIO::Register();
    payables::RegisterCfdiAdjustmentScreens();
    payables::RegisterPaymentRequestScreens();
    payables::RegisterAdjustmentScreens();
    payables::RegisterContraReciboDocumentScreens();
    payables::RegisterLiquidationScreens();
    payables::RegisterSendingScreens();
    static bool formsDone = false;
    if (!formsDone) {
        formsDone = true;
        qv::screens::registry::Add(&payables::WCPREPPROV::Declaration, [] { return new payables::WCPREPPROV; });
        qv::screens::registry::Add(&payables::WSELEC03::Declaration, [] { return new payables::WSELEC03; });
        qv::screens::registry::Add(&payables::WCPIMPOCR::Declaration, [] { return new payables::WCPIMPOCR; });
        qv::screens::registry::Add(&payables::WSELEC01::Declaration, [] { return new payables::WSELEC01; });
        qv::screens::registry::Add(&payables::WCPENVIOFACTO::Declaration,
                                   [] { return new payables::WCPENVIOFACTO; });
    }
    payables::TTBLPROV::Register();
    // The documents-for-payment panel shows the program's own menu.
    payables::WCPTEMPORAL::SetProgramMenu(BMNUCUENTASXPAGAR_MOD::BuildMenu);
    payables::WCPGENCEGAPBANCO::Register();
    payables::RegisterNafinScreens();
    payables::WCPCANCELACR::Register();
    // The age limit of unpublished contra-recibos at every start of branch 1 or above.
    UMOSKARIN::RegisterStartJob(u"PCPLIMITES_MOD"_s, [](UMOSKARIN& self) {
        PCPLIMITES_MOD::Execute(self.frValues.SucCve, self.frValues.UopCve, qv::security::Session::Account());
    });
    static const UMOSKARIN::TargetRow targets[] = {
        {"TDATOS", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::TDATOS screen;
            screen.QVObjDsp(c.args.branch, c.args.unit);
        }},
        {"TPERIODOS", [](UMOSKARIN&, const QString&, UMOSKARIN::Call&) {
            payables::TPERIODOS screen;
            screen.QVObjDsp();
        }},
        {"TEMPRE", [](UMOSKARIN&, const QString&, UMOSKARIN::Call&) {
            payables::TEMPRE screen;
            screen.QVObjDsp();
        }},
        {"TCPCONCEPTOS", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::TCPCONCEPTOS screen;
            short group = short(c.variant);
            screen.QVObjDsp(group);
        }},
        {"TAJUSTE", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::TAJUSTE screen;
            screen.frAV7Usuario = c.args.user;
            screen.QVObjDsp();
        }},
        {"TCPFISCALES", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::TCPFISCALES screen;
            screen.frAV7Usuario = c.args.user;
            screen.QVObjDsp();
        }},
        {"PCPRECURSOS", [](UMOSKARIN&, const QString&, UMOSKARIN::Call&) { PCPRECURSOS_MOD::Execute(); }},
        // The documents capture stays open beside the menu.
        {"TCORE", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) { payables::TCORE::Open(c.args.user); }},
        {"RPERIODOS_MOD", [](UMOSKARIN&, const QString&, UMOSKARIN::Call&) { RPERIODOS_MOD::Execute(); }},
        {"TTBLPROV", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::TTBLPROV screen;
            screen.QVObjDsp(c.args.branch, c.args.unit, c.args.user);
        }},
        // The provider report panel stays open beside the menu.
        {"WCPREPPROV", [](UMOSKARIN&, const QString&, UMOSKARIN::Call&) { payables::WCPREPPROV::Open(); }},
        // The delivery-note capture stays open beside the menu.
        {"TCARGA", [](UMOSKARIN&, const QString&, UMOSKARIN::Call&) { payables::TCARGA::Open(); }},
        // The elaboration panel stays open beside the menu; the report of returns
        // and penalties to apply goes first.
        {"PCPPENAYDEV_MOD", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            PCPPENAYDEV_MOD::Execute(c.args.branch, c.args.unit);
        }},
        {"WSELEC03", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            QString branchName, unitName;
            PBUSCANOMSUC_MOD::Execute(c.args.branch, branchName);
            PBUSCANOMUOP_MOD::Execute(c.args.branch, c.args.unit, unitName);
            payables::WSELEC03::Open(c.args.branch, c.args.unit, branchName, unitName, c.args.user);
        }},
        // The payment selection panel stays open beside the menu; the user's home
        // branch and unit preset its filters.
        {"WSELEC01", [](UMOSKARIN& self, const QString&, UMOSKARIN::Call& c) {
            payables::WSELEC01::Open(c.args.branch, c.args.unit,
                                     {.account = c.args.user, .homeBranch = self.LoggedUser.UsuSucOrigen,
                                      .homeUnit = self.LoggedUser.UsuUniOrigen,
                                      .privileged = UMOSKARIN::LoadSettings().selectionUsers.Accounts()});
        }},
        // The contra-recibo print panel of a supplier: values class, number, status filter.
        {"WCPIMPOCR", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            const QStringList& v = c.args.values;
            payables::WCPIMPOCR::QVObjDsp(c.args.branch, c.args.unit, short(v.value(0).toInt()), v.value(1).toInt(),
                                          v.value(2));
        }},
        // The documents-for-payment panel stays open beside the menu, under the
        // program's own menu; the user's home branch and unit preset its filters.
        {"WCPTEMPORAL", [](UMOSKARIN& self, const QString&, UMOSKARIN::Call& c) {
            payables::WCPTEMPORAL::Open(c.args.branch, c.args.unit, self.LoggedUser.UsuSucOrigen,
                                        self.LoggedUser.UsuUniOrigen);
        }},
        // The payment sending panel: one at a time, on the work area; the
        // user's account decides whether the work place may be chosen.
        {"WCPENVIOCHE", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            static QPointer<payables::WCPENVIOCHE> open;
            if (open)
                return;
            payables::WCPENVIOCHE panel;
            open = &panel;
            panel.account = c.args.user;
            panel.QVObjDsp(c.args.branch, c.args.unit);
        }},
        // The liquidation sheet of the documents sent to payment: one dialog at a
        // time, on the work area.
        {"WCPGENSOLICITUD", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            static QPointer<payables::WCPGENSOLICITUD> open;
            if (open)
                return;
            payables::WCPGENSOLICITUD dialog;
            open = &dialog;
            dialog.QVObjDsp(c.args.branch, c.args.unit);
        }},
        // The payment table, every row of it, from head office.
        {"TPROVTEM", [](UMOSKARIN&, const QString&, UMOSKARIN::Call&) {
            payables::TPROVTEM screen;
            screen.QVObjDsp();
        }},
        // The voucher of what a financial institution discounted: its panel stays open beside the menu.
        {"WCPGENCEGAPBANCO", [](UMOSKARIN&, const QString&, UMOSKARIN::Call&) { payables::WCPGENCEGAPBANCO::Open(); }},
        // The provider debt reports and the Formato 1130: panels on the work area.
        {"WCPSABANAS", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::WCPSABANAS panel;
            panel.QVObjDsp(c.args.branch, c.args.unit);
        }},
        {"WCPFORM1130", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::WCPFORM1130 panel;
            panel.QVObjDsp(c.args.branch, c.args.unit);
        }},
        // The files exchanged with the factoring platform (mode 1, general merchandise).
        {"WCPNAFINSA", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::WCPNAFINSA panel;
            QString user = c.args.user;
            int mode = c.variant;
            panel.QVObjDsp(user, mode);
        }},
        // The providers' statement of account (99) or the cancelled contra-recibos (98).
        {"WCPESTADODECUENTA", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::WCPESTADODECUENTA panel(short(c.variant));
            panel.QVObjDsp(c.args.branch, c.args.unit);
        }},
        // The adjustments applied at central office, on the viewer or as a spreadsheet.
        {"WCPAJUSTEREPORTE", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::WCPAJUSTEREPORTE panel(short(c.variant));
            panel.QVObjDsp(c.args.branch, c.args.unit);
        }},
        // The cancelled contra-recibos (98) or the general statement of account (99).
        {"WCPESTADOCTAGRL", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::WCPESTADOCTAGRL panel(short(c.variant));
            panel.QVObjDsp(c.args.branch, c.args.unit);
        }},
        // The delivery-note validation by supplier, branch or warehouse, and the
        // history; one panel at a time.
        {"WCPVALIDARNE", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            static QPointer<payables::reports::WCPVALIDARNE> open;
            if (open)
                return;
            if (c.variant < 21 || c.variant > 24) {
                qv::ShowUnavailable(u"WCPVALIDARNE"_s);
                return;
            }
            payables::reports::WCPVALIDARNE panel(short(c.variant));
            open = &panel;
            panel.QVObjDsp(c.args.branch, c.args.unit);
        }},
        // The contra-recibo validation reports; one panel at a time.
        {"WCPVALIDACR", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            static QPointer<payables::validation::WCPVALIDACR> open;
            if (open)
                return;
            payables::validation::WCPVALIDACR panel(short(c.variant));
            open = &panel;
            panel.QVObjDsp(c.args.branch, c.args.unit);
        }},
        // The cancellation of single contra-recibos, with the logged account.
        {"WCPCANCELACR", [](UMOSKARIN& self, const QString&, UMOSKARIN::Call& c) {
            payables::WCPCANCELACR::QVObjDsp(c.args.branch, self.BranchName, c.args.unit, self.UnitName,
                                             qv::security::Session::Account(), short(c.variant));
        }},
        {"RCNCATPROV_MOD", [](UMOSKARIN&, const QString&, UMOSKARIN::Call&) { RCNCATPROV_MOD::Execute(0, 0); }},
    };
    UMOSKARIN::RegisterTargets(targets);
    static const UMOSKARIN::TargetRow shellRows[] = {
        {"TPERSONAS", [](UMOSKARIN&, const QString&, UMOSKARIN::Call& c) {
            payables::TPERSONAS screen;
            screen.QVObjDsp(c.args.branch, c.args.unit);
        }},
    };
    UMOSKARIN::RegisterTargets(shellRows);
}
