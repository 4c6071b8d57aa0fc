/*
 * Runs the common part of the receivables panels: it builds the declared header form, keeps the
 * filter values and totals as members, and fills the grid only through reload. Values travel two
 * ways: takeFields copies the form into the members and showFields writes the members back, so an
 * action reads first, works on the members and shows last. A changed period raises reloadPending_,
 * which RefreshGrid tests and reload clears. The derived panel supplies the unit's name, the
 * dates, the rows and its own action through the hooks.
 */
#include "revenue/receivables/ReceivablesPanel.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/lookups/WSELECCIONAPROV.h"
#include "revenue/lookups/WSELEUNIOPE.h"
#include "revenue/receivables/WLISTASELECCIONSALDO.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/WindowActivation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <map>
#include <utility>

namespace revenue {

using qv::Currency;
using qv::screens::FormButtonDecl;
using qv::screens::FormDecl;
using qv::screens::FormFieldDecl;
using qv::screens::FormFieldKind;
using Decl = ReceivablesPanelDecl;

namespace {

const QString TotalPicture = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00");
const QString OpeningPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");

// The buttons in the column right of the fields, in order.
QStringList Beside(const Decl& d)
{
    // These names must match the buttons declared in HeaderForm; the last one comes from the
    // panel's declaration and so differs between panels.
    return {QStringLiteral("Btn_prompt"), QStringLiteral("Uniopera"), QStringLiteral("Btn_cancel"),
            QStringLiteral("Btn_refresh"), d.actionButton};
}

qv::screens::DeclaredPanelDecl PanelDecl(const Decl& d)
{
    return {.grid = d.gridWidget,
            .columns = d.columns,
            .tick = {.column = d.tick},
            .refreshAction = Decl::Refresh,
            .menu = d.menu,
            .escapeCloses = false,
            .beside = Beside(d),
            .menuPassesOthers = true};
}

} // namespace

// The cache key is the object name alone: the first declaration seen for an object is the one
// kept, and a later call with the same name but other captions or sizes gets the first form back.
const FormDecl& ReceivablesPanel::HeaderForm(const Decl& d)
{
    // One declaration per panel, kept for the run (the registry and the
    // panels hold it by reference).
    static std::map<QString, FormDecl> forms;
    const auto it = forms.find(d.object);
    if (it != forms.end())
        return it->second;
    const auto shown = [](const char* name, const char* caption, int chars, bool newRow) {
        return FormFieldDecl{.name = QString::fromLatin1(name), .caption = QString::fromUtf8(caption),
                             .kind = FormFieldKind::Display, .chars = chars, .newRow = newRow};
    };
    // The three totals are read-only because loadRows computes them; the opening balance is
    // declared separately, since the user may type it and open a calculator on it.
    const auto total = [](const char* name, const char* caption, bool newRow) {
        return FormFieldDecl{.name = QString::fromLatin1(name), .caption = QString::fromUtf8(caption),
                             .kind = FormFieldKind::Amount, .chars = 20, .digits = 16,
                             .picture = TotalPicture, .readOnly = true, .newRow = newRow, .below = true};
    };
    // The panel reads its fields itself before each action.
    const auto button = [](const QString& name, const QString& text, const QString& action) {
        return FormButtonDecl{.name = name, .text = text, .action = action, .checksFirst = false};
    };
    FormDecl decl{
        .object = d.object,
        .caption = d.caption,
        .helpTopic = d.helpTopic,
        .dateTitle = d.messageTitle,
        .width = d.width,
        .height = d.height,
        .fields = {shown("edtQVVSuccve", "Sucursal :", 3, true),
                   shown("edtQVVSucnombre", "", 30, false),
                   shown("edtQVVUnicve", "Uni. Ope. :", 3, false),
                   shown("edtQVVUninombre", "", 30, false),
                   {.name = QStringLiteral("radQVVTipocliente"), .caption = QStringLiteral("Tipo de Cliente"),
                    .kind = FormFieldKind::Radio,
                    .entries = {{.key = 2, .caption = QStringLiteral("Clientes Diversos")},
                                {.key = 3, .caption = QStringLiteral("Proveedores")}},
                    .initial = 2},
                   shown("edtQVVNocliente", "Cliente :", 7, true),
                   shown("edtQVVRfc", "", 14, false),
                   shown("edtQVVRazon", "", 40, false),
                   {.name = QStringLiteral("edtQVVFechainicial"), .caption = QStringLiteral("Periodo de Informacion  :"),
                    .kind = FormFieldKind::Date, .calendar = true},
                   {.name = QStringLiteral("edtQVVFechafinal"), .caption = QStringLiteral("Al :"),
                    .kind = FormFieldKind::Date, .calendar = true},
                   {.name = QStringLiteral("edtQVVSaldoinicialcxc"), .caption = QStringLiteral("Saldo Inicial :"),
                    .kind = FormFieldKind::Amount, .chars = 16, .digits = 12, .picture = OpeningPicture,
                    .calculator = true, .below = true},
                   total("edtQVVSumacargos", "Suma Cargos :", false),
                   total("edtQVVSumaabonos", "Suma Abonos :", false),
                   total("edtQVVSaldoxcobrar", "Saldo Por Cobrar :", false)},
        .ranges = {{.from = QStringLiteral("edtQVVFechainicial"), .to = QStringLiteral("edtQVVFechafinal")}},
        .buttons = {button(QStringLiteral("Btn_prompt"), QStringLiteral("..."), Decl::Prompt),
                    button(QStringLiteral("Uniopera"), QStringLiteral("Selecciona U.O."), Decl::Units),
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true},
                    button(QStringLiteral("Btn_refresh"), QStringLiteral("Renovar"), Decl::Refresh),
                    button(d.actionButton, d.actionCaption, Decl::Action)},
        .actions = {Decl::Prompt, Decl::Units, Decl::Refresh, Decl::Action},
        // The branch's and the unit's names, the client's RFC and name beside short keys.
        .rowsApart = true,
    };
    // A std::map does not move its elements on insertion, so references handed out earlier stay
    // valid when another panel's form is added. A container that relocates its elements would
    // break them.
    return forms.emplace(d.object, std::move(decl)).first->second;
}

// The base class is built before decl_, so HeaderForm and PanelDecl still read the full parameter;
// only then is it moved into the member. After that, use decl_, not decl.
ReceivablesPanel::ReceivablesPanel(ReceivablesPanelDecl decl)
    : DeclaredPanel(HeaderForm(decl), PanelDecl(decl)), decl_(std::move(decl))
{
    Form()->changed = [this](const QString&) { takeFields(); };
    // The first date is the panel's to open; the closing date is the user's.
    Form()->SetEnabled(QStringLiteral("edtQVVFechainicial"), false);
    On(Decl::Prompt, [this] { ChooseClient(); });
    On(Decl::Units, [this] { ChooseUnits(); });
    On(Decl::Action, [this] { RunAction(); });
    // Refresh reloads unconditionally, confirm reloads only when something is pending, and stale
    // reports that pending state.
    SetHooks({.refresh = [this] { RequestReload(); },
              .confirm = [this] { RefreshGrid(); },
              .stale = [this] { return reloadPending_; }});
}

ReceivablesPanel::~ReceivablesPanel() = default;

QLineEdit* ReceivablesPanel::Field(const QString& name) const
{
    // Gives null when the named widget is not a line edit, as with the radio group, so the caller
    // must test the result.
    return qobject_cast<QLineEdit*>(Form()->Widget(name));
}

void ReceivablesPanel::qv_Init_all()
{
    // Puts the panel's own state back to its defaults after the base has done its part. The branch
    // and unit parameters are left alone, because the caller sets them.
    DeclaredPanel::qv_Init_all();
    clientType_ = 2;
    branchName_.clear();
    unitName_.clear();
    clientNumber_ = 0;
    rfc_.clear();
    clientName_.clear();
    first_ = last_ = qv::Date();
    opening_ = charges_ = credits_ = receivable_ = Currency();
    units_.clear();
    reloadPending_ = false;
}

void ReceivablesPanel::QVStart()
{
    DeclaredPanel::QVStart();
    clientType_ = 2;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // When no name is found, branchName_ keeps the empty text set by qv_Init_all and the box
        // shows blank.
        if (const auto n = qv::lookups::ReadBranchName(frAV6succve, qv::lookups::NameSource::View,
                                                       {decl_.branchCursor, decl_.object}))
            branchName_ = qv::RTrim(*n);
        // The unit is read before startEvent, so a panel's startEvent can rely on both names and
        // on whatever readUnit stored.
        readUnit();
        startEvent();
    });
    // No first load: the grid stays empty until the first refresh.
    showFields();
}

void ReceivablesPanel::QVRelease()
{
    DeclaredPanel::QVRelease();
    Store().clear();
    Shown();
}

bool ReceivablesPanel::QVKeyDown(QKeyEvent* e)
{
    // Enter on either keypad asks for a refresh and is consumed here; with Shift held it goes on
    // to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
        Guard([this] { RefreshGrid(); });
        return true;
    }
    return DeclaredPanel::QVKeyDown(e);
}

void ReceivablesPanel::showFields()
{
    qv::screens::DeclaredForm& f = *Form();
    f.SetText(QStringLiteral("edtQVVSuccve"), qv_stdfu_mod::FormatNumber(int(frAV6succve), QStringLiteral("#0;-0")));
    f.SetText(QStringLiteral("edtQVVSucnombre"), qv::RTrim(branchName_));
    f.SetText(QStringLiteral("edtQVVUnicve"), qv_stdfu_mod::FormatNumber(int(frAV164UniCv), QStringLiteral("0")));
    f.SetText(QStringLiteral("edtQVVUninombre"), qv::RTrim(unitName_));
    f.SetKey(QStringLiteral("radQVVTipocliente"), int(clientType_));
    f.SetText(QStringLiteral("edtQVVNocliente"), qv_stdfu_mod::FormatNumber(clientNumber_, QStringLiteral("#####0;-####0")));
    // The RFC is shown in capitals whatever its stored case; the member itself is changed only in
    // ChooseClient.
    f.SetText(QStringLiteral("edtQVVRfc"), qv::RTrim(rfc_).toUpper());
    f.SetText(QStringLiteral("edtQVVRazon"), qv::RTrim(clientName_));
    f.SetDate(QStringLiteral("edtQVVFechainicial"), first_);
    f.SetDate(QStringLiteral("edtQVVFechafinal"), last_);
    f.SetAmount(QStringLiteral("edtQVVSaldoinicialcxc"), opening_);
    f.SetAmount(QStringLiteral("edtQVVSumacargos"), charges_);
    f.SetAmount(QStringLiteral("edtQVVSumaabonos"), credits_);
    f.SetAmount(QStringLiteral("edtQVVSaldoxcobrar"), receivable_);
}

void ReceivablesPanel::takeFields()
{
    // A changed period lists again; a typed opening balance counts from the
    // next reload on.
    const qv::Date first = Form()->DateOf(QStringLiteral("edtQVVFechainicial"));
    const qv::Date last = Form()->DateOf(QStringLiteral("edtQVVFechafinal"));
    // The comparison has to come before the assignments below, or a changed period would never be
    // noticed. The flag is only raised here, never lowered, so a change stays pending until reload
    // runs.
    if (first != first_ || last != last_)
        reloadPending_ = true;
    first_ = first;
    last_ = last;
    opening_ = Form()->AmountOf(QStringLiteral("edtQVVSaldoinicialcxc"));
    clientType_ = short(Form()->KeyNumber(QStringLiteral("radQVVTipocliente")));
}

void ReceivablesPanel::readAllFields()
{
    // The field being edited is taken as on leaving it (an impossible date told).
    Form()->Check();
    takeFields();
}

void ReceivablesPanel::ChooseClient()
{
    readAllFields();
    // The list gets copies, so the panel's own branch and unit keep their values whatever the list
    // does with its arguments.
    short branch = frAV6succve;
    short unit = frAV164UniCv;
    if (clientType_ == 2) {
        // The old totals belong to the previous client, so they are blanked on screen before the
        // list opens. The opening balance is handed to this list along with the client's data; the
        // supplier list below does not receive it.
        charges_ = credits_ = receivable_ = Currency();
        showFields();
        WLISTASELECCIONSALDO list;
        list.QVObjDsp(rfc_, clientNumber_, clientName_, branch, unit, opening_);
    } else {
        WSELECCIONAPROV list;
        list.QVObjDsp(rfc_, clientNumber_, clientName_, branch, unit);
    }
    rfc_ = qv::RTrim(rfc_).trimmed().toUpper();
    // The hook runs before showFields, so members that a panel changes there appear on screen at
    // once.
    afterClientChosen();
    showFields();
}

void ReceivablesPanel::ChooseUnits()
{
    readAllFields();
    WSELEUNIOPE list;
    short branch = frAV6succve;
    list.QVObjDsp(branch, units_);
    showFields();
}

void ReceivablesPanel::RunAction()
{
    readAllFields();
    action();
    // Brings the panel to the front again if the action left another window active; a disabled
    // panel is left where it is.
    if (isEnabled() && !isActiveWindow())
        qv::ActivateWindow(this);
    showFields();
}

void ReceivablesPanel::RequestReload()
{
    // Raising the flag first lets the button share RefreshGrid's path and still reload when no
    // filter has changed.
    reloadPending_ = true;
    RefreshGrid();
}

void ReceivablesPanel::RefreshGrid()
{
    // Reading the fields may itself raise reloadPending_, so it must come before the test: a date
    // typed just before Enter takes effect in this refresh.
    readAllFields();
    if (reloadPending_)
        reload();
}

void ReceivablesPanel::reload()
{
    // Lowered before the reading starts, so a request raised while the rows load is not lost.
    reloadPending_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Earlier paged reading is stopped before the store is emptied, so that rows of the old
    // selection do not land among the new ones.
    StopReading();
    Store().clear();
    charges_ = credits_ = Currency();
    // The balance starts from the opening balance and loadRows moves it from there: with an
    // opening of 500.00 and no movements it stays 500.00.
    receivable_ = opening_;
    // Trapped encloses only the loading; restoring the cursor and showing the totals come after
    // it, and the override cursor set above needs exactly one matching restore.
    qv::screens::Trapped([&] { loadRows(); });
    Shown();
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, 1));
    QApplication::restoreOverrideCursor();
    showFields();
}

} // namespace revenue
