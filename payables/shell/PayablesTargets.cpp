#include "payables/shell/PayablesTargets.h"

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

void RegisterPayablesTargets() {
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
        qv::screens::registry::Add(&payables::WCPREPPROV::Declaration(), [] { return new payables::WCPREPPROV; });
        qv::screens::registry::Add(&payables::WSELEC03::Declaration(), [] { return new payables::WSELEC03; });
        qv::screens::registry::Add(&payables::WCPIMPOCR::Declaration(), [] { return new payables::WCPIMPOCR; });
        qv::screens::registry::Add(&payables::WSELEC01::Declaration(), [] { return new payables::WSELEC01; });
        qv::screens::registry::Add(&payables::WCPENVIOFACTO::Declaration(),
                                   [] { return new payables::WCPENVIOFACTO; });
    }
    UMOSKARIN::RegisterTarget(u"TDATOS"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::TDATOS screen;
        screen.QVObjDsp(c.args.branch, c.args.unit);
    });
    UMOSKARIN::RegisterTarget(u"TPERIODOS"_s, [](UMOSKARIN&, UMOSKARIN::Call&) {
        payables::TPERIODOS screen;
        screen.QVObjDsp();
    });
    UMOSKARIN::RegisterTarget(u"TEMPRE"_s, [](UMOSKARIN&, UMOSKARIN::Call&) {
        payables::TEMPRE screen;
        screen.QVObjDsp();
    });
    UMOSKARIN::RegisterTarget(u"TCPCONCEPTOS"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::TCPCONCEPTOS screen;
        short group = short(c.variant);
        screen.QVObjDsp(group);
    });
    UMOSKARIN::RegisterTarget(u"TAJUSTE"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::TAJUSTE screen;
        screen.frAV7Usuario = c.args.user;
        screen.QVObjDsp();
    });
    UMOSKARIN::RegisterTarget(u"TCPFISCALES"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::TCPFISCALES screen;
        screen.frAV7Usuario = c.args.user;
        screen.QVObjDsp();
    });
    UMOSKARIN::RegisterTarget(u"PCPRECURSOS"_s, [](UMOSKARIN&, UMOSKARIN::Call&) { PCPRECURSOS_MOD::Execute(); });
    // The documents capture stays open beside the menu.
    UMOSKARIN::RegisterTarget(u"TCORE"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) { payables::TCORE::Open(c.args.user); });
    UMOSKARIN::RegisterTarget(u"RPERIODOS_MOD"_s, [](UMOSKARIN&, UMOSKARIN::Call&) { RPERIODOS_MOD::Execute(); });
    payables::TTBLPROV::Register();
    UMOSKARIN::RegisterTarget(u"TTBLPROV"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::TTBLPROV screen;
        screen.QVObjDsp(c.args.branch, c.args.unit, c.args.user);
    });
    // The provider report panel stays open beside the menu.
    UMOSKARIN::RegisterTarget(u"WCPREPPROV"_s, [](UMOSKARIN&, UMOSKARIN::Call&) { payables::WCPREPPROV::Open(); });
    // The delivery-note capture stays open beside the menu.
    UMOSKARIN::RegisterTarget(u"TCARGA"_s, [](UMOSKARIN&, UMOSKARIN::Call&) { payables::TCARGA::Open(); });
    // The elaboration panel stays open beside the menu; the report of returns
    // and penalties to apply goes first.
    UMOSKARIN::RegisterTarget(u"PCPPENAYDEV_MOD"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        PCPPENAYDEV_MOD::Execute(c.args.branch, c.args.unit);
    });
    UMOSKARIN::RegisterTarget(u"WSELEC03"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        QString branchName, unitName;
        PBUSCANOMSUC_MOD::Execute(c.args.branch, branchName);
        PBUSCANOMUOP_MOD::Execute(c.args.branch, c.args.unit, unitName);
        payables::WSELEC03::Open(c.args.branch, c.args.unit, branchName, unitName, c.args.user);
    });
    // The payment selection panel stays open beside the menu; the user's home
    // branch and unit preset its filters.
    UMOSKARIN::RegisterTarget(u"WSELEC01"_s, [](UMOSKARIN& self, UMOSKARIN::Call& c) {
        payables::WSELEC01::Open(c.args.branch, c.args.unit,
                                 {.account = c.args.user, .homeBranch = self.LoggedUser.UsuSucOrigen,
                                  .homeUnit = self.LoggedUser.UsuUniOrigen,
                                  .privileged = UMOSKARIN::LoadSettings().selectionUsers.Accounts()});
    });
    // The contra-recibo print panel of a supplier: values class, number, status filter.
    UMOSKARIN::RegisterTarget(u"WCPIMPOCR"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        const QStringList& v = c.args.values;
        payables::WCPIMPOCR::QVObjDsp(c.args.branch, c.args.unit, short(v.value(0).toInt()), v.value(1).toInt(),
                                      v.value(2));
    });
    // The documents-for-payment panel stays open beside the menu, under the
    // program's own menu; the user's home branch and unit preset its filters.
    payables::WCPTEMPORAL::SetProgramMenu(BMNUCUENTASXPAGAR_MOD::BuildMenu);
    UMOSKARIN::RegisterTarget(u"WCPTEMPORAL"_s, [](UMOSKARIN& self, UMOSKARIN::Call& c) {
        payables::WCPTEMPORAL::Open(c.args.branch, c.args.unit, self.LoggedUser.UsuSucOrigen,
                                    self.LoggedUser.UsuUniOrigen);
    });
    // The payment sending panel: one at a time, on the work area; the
    // user's account decides whether the work place may be chosen.
    UMOSKARIN::RegisterTarget(u"WCPENVIOCHE"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        static QPointer<payables::WCPENVIOCHE> open;
        if (open)
            return;
        payables::WCPENVIOCHE panel;
        open = &panel;
        panel.account = c.args.user;
        panel.QVObjDsp(c.args.branch, c.args.unit);
    });
    // The liquidation sheet of the documents sent to payment: one dialog at a
    // time, on the work area.
    UMOSKARIN::RegisterTarget(u"WCPGENSOLICITUD"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        static QPointer<payables::WCPGENSOLICITUD> open;
        if (open)
            return;
        payables::WCPGENSOLICITUD dialog;
        open = &dialog;
        dialog.QVObjDsp(c.args.branch, c.args.unit);
    });
    // The payment table, every row of it, from head office.
    UMOSKARIN::RegisterTarget(u"TPROVTEM"_s, [](UMOSKARIN&, UMOSKARIN::Call&) {
        payables::TPROVTEM screen;
        screen.QVObjDsp();
    });
    // The voucher of what a financial institution discounted: its panel stays open beside the menu.
    payables::WCPGENCEGAPBANCO::Register();
    UMOSKARIN::RegisterTarget(u"WCPGENCEGAPBANCO"_s,
                              [](UMOSKARIN&, UMOSKARIN::Call&) { payables::WCPGENCEGAPBANCO::Open(); });
    // The provider debt reports and the Formato 1130: panels on the work area.
    UMOSKARIN::RegisterTarget(u"WCPSABANAS"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::WCPSABANAS panel;
        panel.QVObjDsp(c.args.branch, c.args.unit);
    });
    UMOSKARIN::RegisterTarget(u"WCPFORM1130"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::WCPFORM1130 panel;
        panel.QVObjDsp(c.args.branch, c.args.unit);
    });
    // The files exchanged with the factoring platform (mode 1, general merchandise).
    payables::RegisterNafinScreens();
    UMOSKARIN::RegisterTarget(u"WCPNAFINSA"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::WCPNAFINSA panel;
        QString user = c.args.user;
        int mode = c.variant;
        panel.QVObjDsp(user, mode);
    });
    // The providers' statement of account (99) or the cancelled contra-recibos (98).
    UMOSKARIN::RegisterTarget(u"WCPESTADODECUENTA"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::WCPESTADODECUENTA panel(short(c.variant));
        panel.QVObjDsp(c.args.branch, c.args.unit);
    });
    // The adjustments applied at central office, on the viewer or as a spreadsheet.
    UMOSKARIN::RegisterTarget(u"WCPAJUSTEREPORTE"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::WCPAJUSTEREPORTE panel(short(c.variant));
        panel.QVObjDsp(c.args.branch, c.args.unit);
    });
    // The cancelled contra-recibos (98) or the general statement of account (99).
    UMOSKARIN::RegisterTarget(u"WCPESTADOCTAGRL"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::WCPESTADOCTAGRL panel(short(c.variant));
        panel.QVObjDsp(c.args.branch, c.args.unit);
    });
    // The delivery-note validation by supplier, branch or warehouse, and the
    // history; one panel at a time.
    UMOSKARIN::RegisterTarget(u"WCPVALIDARNE"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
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
    });
    // The contra-recibo validation reports; one panel at a time.
    UMOSKARIN::RegisterTarget(u"WCPVALIDACR"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        static QPointer<payables::validation::WCPVALIDACR> open;
        if (open)
            return;
        payables::validation::WCPVALIDACR panel(short(c.variant));
        open = &panel;
        panel.QVObjDsp(c.args.branch, c.args.unit);
    });
    // The cancellation of single contra-recibos, with the logged account;
    // the age limit of unpublished ones at every start of branch 1 or above.
    payables::WCPCANCELACR::Register();
    UMOSKARIN::RegisterTarget(u"WCPCANCELACR"_s, [](UMOSKARIN& self, UMOSKARIN::Call& c) {
        payables::WCPCANCELACR::QVObjDsp(c.args.branch, self.BranchName, c.args.unit, self.UnitName,
                                         qv::security::Session::Account(), short(c.variant));
    });
    UMOSKARIN::RegisterStartJob(u"PCPLIMITES_MOD"_s, [](UMOSKARIN& self) {
        PCPLIMITES_MOD::Execute(self.frValues.SucCve, self.frValues.UopCve, qv::security::Session::Account());
    });
    UMOSKARIN::RegisterTarget(u"RCNCATPROV_MOD"_s,
                              [](UMOSKARIN&, UMOSKARIN::Call&) { RCNCATPROV_MOD::Execute(0, 0); });
}
