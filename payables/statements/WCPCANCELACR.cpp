/*
 * Collects the five values that identify a contra-recibo and hands them to the cancellation. A
 * static declaration describes the fields, and its enabling rule reaches the panel through the
 * form's parent. QVObjDsp puts the caller's values into the members, QVStart fills and presets the
 * lists from them, and the accept action leads to confirm. The units depend on the chosen branch,
 * so the branch key must be set before the unit list is filled.
 */
#include "payables/statements/WCPCANCELACR.h"

#include "payables/statements/PCPCANCELACION_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/ui/WindowActivation.h"

#include <QPointer>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
const QString kBranch = u"cmbQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;
const QString kProvider = u"edtQVVProv"_s;
const QString kNumber = u"edtQVVCreb"_s;
const QString kDue = u"edtQVVCorefeve"_s;

// The panel now open, if any; QVObjDsp returns at once while it is set. The panel is a local of
// QVObjDsp, and QPointer turns null by itself when that is destroyed, so nothing has to reset it.
QPointer<WCPCANCELACR> shown;

// Null when the form's parent is not this panel; listsOpen then answers false and the lists stay
// locked.
const WCPCANCELACR* screenOf(const DeclaredForm& f) { return qobject_cast<const WCPCANCELACR*>(f.parent()); }

// Head office chooses any branch and unit; a branch user only the own.
bool listsOpen(const DeclaredForm& f)
{
    const WCPCANCELACR* s = screenOf(f);
    return s && s->frAV14SucCve <= 1;
}

// The branches: head office by the first 20 characters of its description,
// every other branch by what follows its 21st.
QList<FormEntry> branches(const DeclaredForm&)
{
    qv::data::Cursor& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00112"_s, u"WCPCANCELACR"_s,
        u"SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES WHERE SucCve >= 1 ORDER BY SucCve"_s);
    c.SetFetchSize(10);
    QList<FormEntry> out;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const short key = c.GetShort(1);
        // At most 60 characters are used. Branch 1 shows the first 20, and the others skip 21 and
        // show up to 39, which fits the list's 40. A description of 21 characters or fewer gives
        // such a branch an empty caption.
        const QString desc = c.GetText(2).left(60);
        out << FormEntry{.key = int(key), .caption = qv::RTrim(key == 1 ? desc.left(20) : desc.mid(21))};
    }
    c.SetClosable();
    return out;
}
} // namespace

// Built once, on the first call, and shared by the constructor and the registry. Key 0 in both
// lists is the "choose an option" entry, which confirm treats as not filled.
const FormDecl& WCPCANCELACR::Declaration()
{
    static const FormDecl decl{
        .object = u"WCPCANCELACR"_s,
        .caption = u"Cancelación de contra recibo"_s,
        .helpTopic = u"HLP_WCPCancelaCR.htm"_s,
        .dateTitle = u"CPCancelaCR"_s,
        .left = 45,
        .top = 375,
        .width = 7425,
        .height = 3195,
        .fields = {
            {.name = kBranch, .caption = u"Sucursal:"_s, .kind = FormFieldKind::List, .chars = 40,
             .entries = {{.key = 0, .caption = u"= = Seleccione una opción = ="_s}},
             .source = {.read = branches, .fixedUntilFilled = true},
             .initial = 0,
             .enabledWhen = listsOpen},
            {.name = kUnit, .caption = u"Unidad:"_s, .kind = FormFieldKind::List, .chars = 40,
             .entries = {{.key = 0, .caption = u"= = Seleccionar una opción = ="_s}},
             .source = {.cursor = u"W00113"_s,
                        .sql = u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve <= 5 "
                               "ORDER BY SucCve, UopCve"_s,
                        .bind = [](qv::data::Cursor& c, const DeclaredForm& f) {
                            c.SetFetchSize(10);
                            // Reads the branch key at the time the list is filled, so a later
                            // change of branch has no effect on the units until FillList runs
                            // again.
                            c.SetShort(1, short(f.KeyNumber(kBranch)));
                        },
                        .fixedUntilFilled = true},
             .initial = 0,
             .enabledWhen = listsOpen},
            {.name = kProvider, .caption = u"Proveedor:"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"###0;-##0"_s, .calculator = true, .initial = 0},
            {.name = kNumber, .caption = u"Contra recibo:"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"#####0;-####0"_s, .calculator = true, .initial = 0},
            {.name = kDue, .caption = u"Fecha de vencimiento:"_s, .kind = FormFieldKind::Date, .calendar = true,
             .emptyInvalidDate = false},
        },
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"accept"_s,
                     .picture = u"Qv_ls_comfirm.BMP"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Salir"_s, .closes = true,
                     .picture = u"Qv_ls_exit.bmp"_s}},
        .actions = {u"accept"_s},
        .escapeCloses = true,
    };
    return decl;
}

void WCPCANCELACR::Register()
{
    // Makes repeated calls harmless: the form is added to the registry once.
    static bool done = false;
    if (done)
        return;
    done = true;
    registry::Add(&Declaration, [] { return new WCPCANCELACR; });
}

WCPCANCELACR::WCPCANCELACR() : RequestForm(Declaration())
{
    OnAction(u"accept"_s, [this] { confirm(); });
    // Another branch: its units.
    Values().changed = [this](const QString& field) {
        if (field == kBranch) {
            Values().FillList(kUnit);
            Values().ShowAll();
        }
    };
}

void WCPCANCELACR::QVObjDsp(short branch, const QString& branchCaption, short unit, const QString& unitCaption,
                            const QString& account, short mode)
{
    if (shown)
        return;
    WCPCANCELACR panel;
    shown = &panel;
    // The first callback hands the arguments to the panel's members; the second is empty because
    // the panel returns nothing to its caller.
    panel.Display(
        [&] {
            panel.frAV14SucCve = branch;
            panel.frAV20UopSuc = branchCaption;
            panel.frAV15UopCve = unit;
            panel.frAV21UopDes = unitCaption;
            panel.frAV16oUsuar = account;
            panel.frAV22Id = mode;
        },
        [] {});
}

void WCPCANCELACR::qv_Init_all()
{
    RequestForm::qv_Init_all();
    frAV14SucCve = frAV15UopCve = frAV22Id = 0;
    frAV20UopSuc.clear();
    frAV21UopDes.clear();
    frAV16oUsuar.clear();
}

void WCPCANCELACR::QVStart()
{
    RequestForm::QVStart();
    // The work area's branch first, so that its units are listed.
    Values().FillList(kBranch);
    // The unit query binds this key, so setting it after the unit list was filled would leave the
    // units of another branch on show.
    Values().SetKey(kBranch, int(frAV14SucCve));
    Values().FillList(kUnit);
    Values().SetKey(kUnit, int(frAV15UopCve));
    Values().ApplyStates();
    Values().ShowAll();
}

// Only mode 1 cancels; with another mode the button just shows the values again.
void WCPCANCELACR::confirm()
{
    if (frAV22Id == 1) {
        const short branch = short(Values().KeyNumber(kBranch));
        const short unit = short(Values().KeyNumber(kUnit));
        const std::int32_t provider = Values().WholeOf(kProvider);
        const std::int32_t number = Values().WholeOf(kNumber);
        const qv::Date due = Values().DateOf(kDue);
        // Zero or an empty day means not filled. Branch 2, unit 1, provider 45 and number 0 gives
        // the error message, and no cancellation is attempted.
        if (branch != 0 && unit != 0 && provider != 0 && number != 0 && !due.isEmptyDay()) {
            qv::data::IgnoreStatus(PCPCANCELACION_MOD::Execute(branch, unit, provider, number, due, frAV16oUsuar, frAV22Id),
                                   "the cancellation tells the clerk its outcome; the panel stays as typed");
            // Brings the panel back to the front if the cancellation left another window active,
            // but not while the panel is disabled.
            if (isEnabled() && !isActiveWindow())
                qv::ActivateWindow(this);
        } else {
            // Refreshes the fields before the message, so that the values are already shown while
            // it waits for the user.
            Values().ShowAll();
            qv::ShowMessage(u"ERROR: Para cancelar el contra recibo debe capturar la información que se solicita en "
                            "pantalla."_s,
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
        }
    }
    Values().ShowAll();
}

} // namespace payables
