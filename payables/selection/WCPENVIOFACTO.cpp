/*
 * Shows the dialog that gathers the options for publishing contra-recibos and hands them to
 * PCPEXPCRFACTORAJE_MOD. The static declaration describes the fields, their starting values and
 * the conditions that enable them; the constructor ties field changes and the accept button to
 * this class. Each change passes through fieldChanged, which keeps the supplier in step with the
 * publishing choice and reapplies the conditions. Accepting, by button or by menu, ends in
 * enter(), which takes the fields, refuses incomplete input and only then runs the procedure. One
 * shared pointer tracks the open dialog for Open and Current.
 */
#include "payables/selection/WCPENVIOFACTO.h"

#include "payables/selection/PCPEXPCRFACTORAJE_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BesideMenu.h"

#include <QPointer>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

// Each name both declares a field and looks it up later, so declaration, conditions and enter()
// must go on using these constants rather than literals.
const QString kOption = u"cmbQVVOpcion"_s;
const QString kPublishBy = u"cmbQVVPublicaque"_s;
const QString kPay = u"chkQVVMarcarpago"_s;
const QString kPreview = u"chkQVVPrevio"_s;
const QString kSupplier = u"edtQVVProvnum"_s;
const QString kPayment = u"cmbQVVPago"_s;
const QString kDueFrom = u"edtQVVFechaveninicio"_s;
const QString kDueTo = u"edtQVVFechavenfinal"_s;
const QString kFolio = u"edtQVVFolio"_s;
const QString kPublished = u"edtQVVFechapublicacion"_s;
const QString kNafinDue = u"edtQVVFechavennafin"_s;

QPointer<WCPENVIOFACTO>& openDialog()
{
    // A QPointer turns null by itself when the dialog is destroyed, so no closing code has to
    // reset it. It is returned by reference because Open hands the pointer itself over.
    static QPointer<WCPENVIOFACTO> p;
    return p;
}

FormFieldDecl date(const QString& name, const QString& caption, bool newRow = false)
{
    return {.name = name, .caption = caption, .kind = FormFieldKind::Date, .chars = 10, .calendar = true,
            .emptyInvalidDate = true, .newRow = newRow};
}

} // namespace

const FormDecl& WCPENVIOFACTO::Declaration()
{
    using F = FormFieldKind;
    // Built once, on the first call, and shared by every instance; the conditions therefore
    // capture nothing and read the form they are given. The due-date option and the payment both
    // start at key 0, which enter() refuses, so the clerk must choose each of them. The list keys
    // are passed to the procedure as numbers, so renumbering an entry changes what it receives.
    static const FormDecl decl{
        .object = u"WCPENVIOFACTO"_s,
        .caption = u"Selección de contra recibos a publicar"_s,
        .helpTopic = u"HLP_WCPEnvioFacto.htm"_s,
        .dateTitle = u"CPEnvioFacto"_s,
        .left = 45,
        .top = 375,
        // wide enough for the dates after that first column
        .width = 11700,
        .height = 3510,
        .fields = {
            {.name = kOption, .caption = u"Vencimientor:"_s, .kind = F::List,
             .entries = {{.key = 0, .caption = u"= = Selecciona una opción de publicación = ="_s},
                         {.key = 1, .caption = u"Publicación vencimiento NAFIN"_s},
                         {.key = 2, .caption = u"Publicación vencimiento Contra recibo"_s},
                         {.key = 3, .caption = u"Publicación vencimiento 28 días"_s}},
             .initial = 0},
            {.name = kPay, .caption = u"Pagar"_s, .kind = F::Tick,
             .enabledWhen = [](const DeclaredForm&) { return false; }, .newRow = false},
            {.name = kPreview, .caption = u"Previo"_s, .kind = F::Tick, .initial = true, .newRow = false},
            {.name = kPublishBy, .caption = u"Publicar por:"_s, .kind = F::List,
             .entries = {{.key = 1, .caption = u"Todo"_s}, {.key = 2, .caption = u"Proveedor"_s},
                         {.key = 3, .caption = u"Contra recibos"_s}},
             .initial = 1},
            {.name = kSupplier, .caption = u"Proveedor:"_s, .kind = F::Whole, .digits = 6,
             .picture = u"###0;-##0"_s, .calculator = true,
             .enabledWhen = [](const DeclaredForm& f) { return f.KeyNumber(kPublishBy) == 2; }, .newRow = false},
            {.name = kPayment, .caption = u"Pago:"_s, .kind = F::List,
             .entries = {{.key = 0, .caption = u" "_s}, {.key = 1, .caption = u"Central"_s},
                         {.key = 2, .caption = u"Local"_s}, {.key = 3, .caption = u"Daz"_s},
                         {.key = 4, .caption = u"Todo"_s}},
             .initial = 0},
            date(kDueFrom, u"Vencimiento:"_s),
            date(kDueTo, u"al"_s),
            {.name = kFolio, .caption = u"Folio:"_s, .kind = F::Whole, .digits = 4, .picture = u"###0;-##0"_s,
             .calculator = true},
            date(kPublished, u"Publicación:"_s),
            [] {
                // date() sets no condition, so the field is built here, given its own, and
                // returned by a lambda called on the spot.
                FormFieldDecl f = date(kNafinDue, u"Ven - NAFIN:"_s);
                f.enabledWhen = [](const DeclaredForm& form) {
                    const int option = form.KeyNumber(kOption);
                    // Open for options 0 and 1, closed for 2 and 3, which publish by the
                    // contra-recibo's due date or by 28 days.
                    return option != 2 && option != 3;
                };
                return f;
            }(),
        },
        .buttons = {
            {.name = u"Btn_enter"_s, .text = u"Aceptar"_s, .action = u"enter"_s,
             .picture = u"Qv_ls_comfirm.BMP"_s},
            {.name = u"Btn_cancel1"_s, .text = u"Salir"_s, .closes = true, .picture = u"Qv_ls_exit.bmp"_s},
        },
        .actions = {u"enter"_s},
        .nonWaiting = true,
        // Each row at its own widths: the due-date option's long first
        // choice, shown whole, widens the first column of every row, and the
        // ticks, the supplier and the dates follow it inside the dialog.
        .rowsApart = true,
    };
    return decl;
}

WCPENVIOFACTO::WCPENVIOFACTO() : DeclaredPanel(Declaration(), {})
{
    setEntryKind(EntryKind::NonWaiting);
    // Both handlers capture this panel, and the name given to On must match the action declared
    // for the accept button.
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    On(u"enter"_s, [this] { enter(); });
}

WCPENVIOFACTO::~WCPENVIOFACTO() = default;

void WCPENVIOFACTO::Open()
{
    qv::OpenBesideMenu(openDialog(), [](WCPENVIOFACTO& dialog) { dialog.QVObjDsp(); });
}

WCPENVIOFACTO* WCPENVIOFACTO::Current()
{
    QPointer<WCPENVIOFACTO>& open = openDialog();
    // Null when the dialog was never opened, has been destroyed, or exists but is not loaded;
    // callers must test the result.
    return open && open->isLoaded() ? open.data() : nullptr;
}

void WCPENVIOFACTO::fieldChanged(const QString& field)
{
    // enter() passes the supplier whatever the publishing choice is, so a number left behind would
    // go along with it. With supplier 345 typed under choice 2, a change to 1 or 3 sets it back to
    // 0.
    if (field == kPublishBy && Form()->KeyNumber(kPublishBy) != 2)
        Form()->SetWhole(kSupplier, 0);
    // Run after every change, since the supplier depends on the publishing choice and the NAFIN
    // date on the due-date option.
    Form()->ApplyStates();
}

void WCPENVIOFACTO::enter()
{
    DeclaredForm& f = *Form();
    // Must come before the reads below, which work on the values taken from the fields.
    f.TakeAll();
    const qv::Date from = f.DateOf(kDueFrom), to = f.DateOf(kDueTo), published = f.DateOf(kPublished);
    // Six values are required: option, folio, both due dates, publication date and payment.
    // Supplier and NAFIN date are not among them, as each is disabled under some choices.
    if (f.KeyNumber(kOption) == 0 || f.WholeOf(kFolio) == 0 || from.isEmpty() || to.isEmpty() || published.isEmpty()
        || f.KeyNumber(kPayment) == 0) {
        f.ShowAll();
        qv::ShowMessage(u"Para continuar debe capturar la información que se solicta en pantalla..."_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    Trapped([&] {
        // The folio is declared with four digits, at most 9999, so it fits a short; the supplier
        // can have six digits and is passed without narrowing.
        PCPEXPCRFACTORAJE_MOD::Execute(short(f.KeyNumber(kOption)), short(f.WholeOf(kFolio)), from, to, published,
                                       f.DateOf(kNafinDue), short(f.KeyNumber(kPayment)),
                                       short(f.Ticked(kPreview) ? 1 : 0), short(f.KeyNumber(kPublishBy)),
                                       f.WholeOf(kSupplier));
    });
    f.ShowAll();
}

void WCPENVIOFACTO::QVMoveMnu(int n)
{
    // Menu entry 7 does the same as the accept button, and 4 only shows the fields again; any
    // other number is ignored.
    if (n == 7)
        Guard([this] { enter(); });
    else if (n == 4)
        Form()->ShowAll();
}

} // namespace payables
