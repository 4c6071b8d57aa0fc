/*
 * Carries the part of the ZAVOD pass that doesn't depend on which panel is open: pricing the
 * contract, showing what stays available, and asking, running and reporting a pass or an undo. A
 * derived panel fills the lookup members and supplies Pass, Undo and ZavodAmount; the methods here
 * call those and show the outcome. Buttons and menu entries lead to the same two methods,
 * deleteRecords and showAvailability.
 */
#include "single_window/maize_zavod/ZavodPassPanel.h"

#include "single_window/maize_zavod/MaizeZavod.h"
#include "single_window/maize_zavod/WCONTRATOSM.h"
#include "single_window/maize_zavod/WDISPONIBLEMAIZ.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/ui/BQVM_MOD.h"

#include <QPushButton>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using namespace single_window::maize_zavod;

namespace single_window {

namespace {

void Say(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }
// The panel's questions: Yes / No, No preselected.
bool Ask(const QString& text)
{
    return qv::AskYesNo(text, {}, qv::MsgAnswer::No);
}

} // namespace

const QString ZavodPassPanel::kYear = u"edtQVVCgayo"_s;
const QString ZavodPassPanel::kNumber = u"edtQVVNocegap"_s;
const QString ZavodPassPanel::kReception = u"edtQVVFecharecepcion"_s;
const QString ZavodPassPanel::kOriginal = u"edtQVVManetocontrato"_s;
const QString ZavodPassPanel::kConsumed = u"edtQVVMatotal"_s;
const QString ZavodPassPanel::kZavod = u"edtQVVImportecegap"_s;
const QString ZavodPassPanel::kAvailable = u"edtQVVDispocontrato"_s;

FormFieldDecl ZavodPassPanel::Money(const QString& name, const char* caption, int digits, const QString& picture,
                                    bool newRow, bool below)
{
    return {.name = name, .caption = QString::fromUtf8(caption), .kind = FormFieldKind::Amount, .digits = digits,
            .picture = picture, .readOnly = true, .newRow = newRow, .below = below};
}

// The name is what Button() looks up to enable or disable a button; the action has to match an
// OnAction of the constructor.
QList<FormButtonDecl> ZavodPassPanel::Buttons()
{
    return {{.name = u"Elimina"_s, .text = u"Eliminar ZAVOD"_s, .action = u"delete"_s},
            {.name = u"Prompt"_s, .text = u"Contrato :"_s, .action = u"prompt"_s}};
}

// The form declaration is passed on by its address; WMAIZ_CONTRATOS gives a static that lasts as
// long as the program.
ZavodPassPanel::ZavodPassPanel(const ListDecl& list, const FormDecl& panel) : WorkPanel(list, {.panel = &panel})
{
    setDesignedPlacement(45, 375, list.width, list.height);
    OnAction(u"delete"_s, [this] { deleteRecords(); });
    OnAction(u"prompt"_s, [this] { showAvailability(); });
}

void ZavodPassPanel::QVActivated()
{
    // The second text of each pair is the id that QVDspMnu compares, so the two have to change
    // together.
    BQVM_MOD::SetScreenActions({{u"Eliminar ZAVOD"_s, u"EliminarReg"_s}, {u"Prompt"_s, u"Prompt"_s}});
}

bool ZavodPassPanel::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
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

void ZavodPassPanel::clearLookup()
{
    original_ = consumed_ = zavodAmount_ = {};
    contract_.clear();   // nothing of an earlier ZAVOD stays
    registered_.clear();
    supplier_ = 0;
    supplierName_.clear();
    supplierRfc_.clear();
}

// Needs contract_ set by the lookup. A blank contract is neither reported nor offered for
// registration.
void ZavodPassPanel::readContract()
{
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
            // Marks the contract as registered in this lookup, so Qv_Enter_exec keeps the net
            // amount captured here as its original amount.
            registered_ = recorded;
            original_ = net;
        }
    }
    consumed_ = ContractConsumed(contract_);
}

void ZavodPassPanel::showSupplier()
{
    DeclaredForm& v = *Values();
    v.SetWhole(u"edtQVVCrprovnume"_s, supplier_);
    v.SetText(u"edtQVVCpprovrazonsocial"_s, supplierName_);
    v.SetText(u"edtQVVCpprovrfc"_s, supplierRfc_);
}

void ZavodPassPanel::showAmounts()
{
    DeclaredForm& v = *Values();
    v.SetAmount(kOriginal, original_);
    v.SetAmount(kConsumed, consumed_);
    v.SetAmount(kZavod, zavodAmount_);
    // With an original amount of 500,000, 320,000 consumed and a ZAVOD of 50,000, 130,000 is
    // shown. The result may be negative; Qv_Enter_exec refuses the pass then.
    v.SetAmount(kAvailable, original_ - consumed_ - zavodAmount_);
    v.ShowAll();
}

QString ZavodPassPanel::currentContract()
{
    // Brings what was typed into the row's cells into the store before the contract is read from
    // it.
    readCurrentRow();
    return Store().isEmpty() ? contract_ : qv::Trim(RowValue(u"NoContrato"_s).toString());
}

// Reads the amounts again, checks them, asks, and only then calls Pass. It returns true whether or
// not anything was passed.
bool ZavodPassPanel::Qv_Enter_exec()
{
    DeclaredForm& v = *Values();
    v.TakeAll();
    const QString contract = currentContract();
    // The amounts as they stand now, over every movement and every line.
    if (registered_.isEmpty() || ContractKey(registered_) != ContractKey(contract))
        ContractAmount(contract, original_);
    consumed_ = ContractConsumed(contract);
    zavodAmount_ = ZavodAmount();
    showAmounts();
    const qv::Currency available = original_ - consumed_ - zavodAmount_;
    const bool passed = ZavodPassed(contract, v.WholeOf(kNumber));
    // A ZAVOD that uses up the contract exactly, leaving 0.00, is still accepted; one cent over is
    // refused.
    if (!passed && available >= qv::Currency()) {
        if (Ask(u"Los Registros seran dados de ALTA ... Desea Continuar ?"_s)) {
            QString refusal;
            const int lines = Pass(contract, refusal);
            if (lines > 0) {
                Say(u"El Registro Fue Dado de Alta con Exito"_s);
                AfterPass();
            } else if (lines == AlreadyPassed) {
                // The pass can report this although ZavodPassed said no above, since another user
                // may have passed the ZAVOD while the question was open.
                Say(u"El numero de Zavod ya fue previamente agregado"_s);
                PassedAlready();
            } else if (lines == 0) {
                Say(u"El Zavod no tiene movimientos que dar de alta"_s);
            } else if (lines != Told) {
                // Told is left out because the pass has already informed the clerk; another
                // message would repeat it.
                Say(u"Los Registros no fueron dados de alta: %1; el Zavod queda sin pasar"_s.arg(refusal));
            }
            consumed_ = ContractConsumed(contract);
            showAmounts();
        }
    } else {
        if (passed) {
            Say(u"El numero de Zavod ya fue previamente agregado"_s);
            PassedAlready();
        }
        if (available < qv::Currency())
            Say(u"El Importe excede al Monto Origal del Contrato ... Verificar !"_s);
    }
    CloseIfRequested();
    return true;
}

void ZavodPassPanel::deleteRecords()
{
    DeclaredForm& v = *Values();
    v.TakeAll();
    const QString contract = currentContract();
    // A lookup that found no supplier ends here without a question, because the left side is
    // tested first.
    if (supplier_ <= 0 || !Ask(u"Quiere usted Eliminar los Registros ?"_s))
        return;
    QString refusal;
    const int lines = Undo(contract, refusal);
    if (lines > 0) {
        Say(u"El Registro Fue Dado de Baja con Exito"_s);
        AfterUndo();
    } else if (lines == 0) {
        Say(u"El Zavod no tiene registros que dar de baja"_s);
    } else {
        Say(u"Los Registros no fueron dados de baja: %1; el Zavod queda como estaba"_s.arg(refusal));
    }
    // The undo changes what the contract consumes, so it is read again before the amounts are
    // shown.
    consumed_ = ContractConsumed(contract);
    showAmounts();
}

void ZavodPassPanel::showAvailability()
{
    DeclaredForm& v = *Values();
    v.TakeAll();
    // The derived panel may replace the row's contract by a fuller text, as WMAIZ_CONTRATOS does.
    const QString contract = AvailabilityContract(currentContract());
    WDISPONIBLEMAIZ panel;
    panel.QVObjDsp(short(v.WholeOf(kYear)), v.WholeOf(kNumber), v.DateOf(kReception), contract,
                   supplier_, supplierName_, supplierRfc_);
    v.ShowAll();
}

} // namespace single_window
