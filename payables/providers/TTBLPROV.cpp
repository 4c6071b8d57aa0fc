/*
 * Declaration describes the provider screen as data: the columns, fields, lists, statement names
 * and delete checks of the provider level and of the account level below it. The behaviour special
 * to this screen sits in the free functions above it, which the declaration hands over as hooks
 * and button actions. These get a general TransactionScreen and work through its attributes; those
 * that depend on the user go through screenOf to reach SucCve, UopCve and Usuario. QVPrepare loads
 * the list of account editors, which applyRights later consults through IsAccountEditor, so the
 * list has to be loaded before rights are applied.
 */
#include "payables/providers/TTBLPROV.h"

#include "common/lookups/BranchUnitNames.h"
#include "payables/lookups/BranchUnitNames.h"
#include "payables/providers/WCPREPPROV.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QLineEdit>
#include <QWidget>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

const QString kTwo = u"#0;-0"_s;
const QString kSix = u"###0;-##0"_s;

// Columns made here are nullable unless the caller says otherwise, the reverse of number() below.
// The upper flag sets both the ">" picture and the upper property, so the two cannot disagree.
ColumnDecl text(const QString& name, int size, const QString& caption, bool upper = false, bool nullable = true) {
    return ColumnDecl{.name = name, .type = ColType::Text, .size = size, .nullable = nullable,
                      .picture = upper ? u">"_s : QString(), .upper = upper, .caption = caption};
}
// Leaves the type at ColumnDecl's default and uses the two-digit picture whatever size is given;
// provnum, with its six digits and Long type, is therefore declared by hand.
ColumnDecl number(const QString& name, int size, const QString& caption, bool nullable = false) {
    return ColumnDecl{.name = name, .size = size, .nullable = nullable, .picture = kTwo, .caption = caption};
}
FieldDecl listField(const QString& column, const QString& widget, int number, const QString& list, int row,
                    int col) {
    return FieldDecl{.column = column, .widget = widget, .number = number, .control = FieldControl::List,
                     .list = list, .row = row, .col = col};
}

// Keys are stored as whole numbers, which fits the numeric columns. UsoCFDI has text keys such as
// G03 and so is written out in the declaration instead. The captions arrive as UTF-8 bytes, needed
// for accents as in "Maíz".
QList<QPair<QVariant, QString>> entries(std::initializer_list<std::pair<int, const char*>> list) {
    QList<QPair<QVariant, QString>> out;
    for (const auto& [key, caption] : list) out.append({QVariant(key), QString::fromUtf8(caption)});
    return out;
}

// The general-data fields that only the head office's users change.
const QStringList kHeadOfficeFields = {u"edtQVA780"_s, u"edtQVA781"_s, u"edtQVA782"_s,
                                       u"edtQVA783"_s, u"cmbQVA784"_s, u"edtQVA785"_s,
                                       u"cmbQVA779"_s, u"edtQVA786"_s, u"cmbQVA789"_s};

// Gives null when the screen is of another class; the callers test for it and then leave the
// screen as it is.
TTBLPROV* screenOf(TransactionScreen& s) { return dynamic_cast<TTBLPROV*>(&s); }

void showBranchName(TransactionScreen& s) {
    // The name shown so far goes in as the starting value, so a lookup that leaves its argument
    // alone leaves the old text in place. The result is put in capitals on the way back.
    QString name = s.Attr(2, u"SUCDESC"_s).toString();
    PBUSCANOMSUC_MOD::Execute(short(s.Attr(2, u"ProvSucCve"_s).toInt()), name);
    s.SetAttr(2, u"SUCDESC"_s, name.toUpper());
}

void showUnitName(TransactionScreen& s) {
    // A unit is looked up under its branch, so both key parts have to be in the row before this is
    // called.
    QString name = s.Attr(2, u"UOPRAZON"_s).toString();
    PBUSCANOMUOP_MOD::Execute(short(s.Attr(2, u"ProvSucCve"_s).toInt()), short(s.Attr(2, u"ProvUopCve"_s).toInt()),
                              name);
    s.SetAttr(2, u"UOPRAZON"_s, name.toUpper());
}

// The account's unit must be an operative unit of its branch.
bool unitExists(TransactionScreen& s) {
    // Only the existence of the pair matters here; the name read is dropped, and showUnitName
    // fetches the one to display.
    return qv::lookups::ReadUnitName(short(s.Attr(2, u"ProvSucCve"_s).toInt()),
                                     short(s.Attr(2, u"ProvUopCve"_s).toInt()), qv::lookups::NameSource::Catalog,
                                     {u"T00454"_s, s.decl().object})
        .has_value();
}

// The field numbers are those of the grid columns in Declaration: 1 is ProvSucCve, 2 is
// ProvUopCve. Provider fields and the bank fields 3 to 5 pass without a test.
bool checkField(TransactionScreen& s, int level, int field) {
    if (level != 2) return true;
    // The branch is not tested by itself. Its unit may still be missing or left from another
    // branch at this point, so the pair is tested when the unit is entered.
    if (field == 1) {
        showBranchName(s);
    } else if (field == 2) {
        if (!unitExists(s)) {
            qv::ShowMessage(u"No existe 'Subtipos de sucursales para el catálogo de proveedores'."_s,
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            // Puts the clerk back on the unit, and false rejects the field. The names are not
            // refreshed on this path, so the row keeps the names it had.
            s.GridBackTo(2, u"ProvUopCve"_s);
            return false;
        }
        // Both names are read again once the pair is known to exist, so that they belong to the
        // same branch and unit.
        showBranchName(s);
        showUnitName(s);
    }
    return true;
}

// Combines two independent rights, branch 1 and account editor. An editor of branch 3 gets the
// bank columns open, but the nine provider fields and the branch and unit columns locked. A user
// of branch 1 who is no editor gets the provider fields open and all five account columns locked.
void applyRights(TransactionScreen& s) {
    TTBLPROV* t = screenOf(s);
    if (!t) return;
    // The list holds widget names from the declaration, and a control that is not found is passed
    // over. The provider's name, resource, payment form and CFDI use are not in the list, so this
    // function leaves them as they are.
    if (t->SucCve != 1)
        for (const QString& w : kHeadOfficeFields)
            if (QWidget* c = s.Control(w)) c->setEnabled(false);
    // The last argument of SetGridColumnState locks the column, hence the negation: true for a
    // user who is no editor.
    const bool editor = t->IsAccountEditor();
    for (const QString& c : {u"provbanco"_s, u"provctacve"_s, u"provctacbe"_s})
        s.SetGridColumnState(2, c, true, !editor);
    // Branch and unit are key columns of the account, so opening them needs both rights at once.
    const bool choosesPlace = editor && t->SucCve == 1;
    for (const QString& c : {u"ProvSucCve"_s, u"ProvUopCve"_s}) s.SetGridColumnState(2, c, true, !choosesPlace);
}

// A branch's user always works on the accounts of his own branch and unit.
void presetAccount(TransactionScreen& s, int level) {
    TTBLPROV* t = screenOf(s);
    // Branch 1 is left out because its editors choose the place themselves.
    if (level != 2 || !t || t->SucCve == 1) return;
    // For these users applyRights keeps both columns locked, so this is where a new account gets
    // its branch and unit. Without it the two key parts would stay at whatever the empty row
    // holds.
    s.SetAttr(2, u"ProvSucCve"_s, t->SucCve);
    s.SetAttr(2, u"ProvUopCve"_s, t->UopCve);
}

// Every row written carries the account of the user who wrote it.
bool stampUser(TransactionScreen& s, int level, const QString& mode) {
    TTBLPROV* t = screenOf(s);
    // A deletion writes no row to stamp. The hook returns true on each path, so it never holds
    // back a write.
    if (!t || mode == u"DLT"_s) return true;
    // The user column has a different name on each level: provusecta in ZEP.PROV, provusucta in
    // ZEP.TBLPROV. Both are declared as not nullable.
    s.SetAttr(level, level == 1 ? u"provusecta"_s : u"provusucta"_s, t->Usuario);
    return true;
}

// "Agregar o modificar cuenta": the values typed are taken, Banco is opened
// to any user and the focus goes back to the provider's number, which leaves
// the accounts (their work committed) for the next account to be reached.
void addOrChangeAccount(TransactionScreen& s) {
    // The false at the end unlocks the column; the other account columns keep the state
    // applyRights gave them.
    s.SetGridColumnState(2, u"provbanco"_s, true, false);
    // edtQVA96 is the provnum field, the last key field of the provider level (keyField 2).
    if (QLineEdit* number = s.Field(u"edtQVA96"_s)) number->setFocus(Qt::OtherFocusReason);
}

// SUCDESC and UOPRAZON are declared with stored = false, so no table column fills them and they
// are worked out for each account row. The provider level has no such columns, hence the level
// test.
void accountNames(TransactionScreen& s, int level) {
    if (level != 2) return;
    showBranchName(s);
    showUnitName(s);
}

} // namespace

// The names in this table tie the parts together: a field's widget name is what applyRights and
// addOrChangeAccount look up, a list name has to match an entry of .lists, and a grid column's
// field number is what checkField receives. A rename or a new number must be carried through to
// those places. Captions can change freely.
const TransactionDecl& TTBLPROV::Declaration() {
    // Built on the first call and kept for the rest of the run, so the constructor and the
    // registry share one object. It is constant: anything that depends on the user belongs in the
    // hooks, not here. The lastField values, 15 for the provider and 5 for the accounts, equal the
    // highest field number of their level and must grow with it.
    static const TransactionDecl decl{
        .object = u"TTBLPROV"_s,
        .caption = u"Catálogo de Proveedores"_s,
        .header = {
            .table = u"ZEP.PROV"_s,
            .description = u"Catálogo de proveedores"_s,
            // In the order every statement names them.
            .columns = {
                {.name = u"provcls"_s, .size = 2, .key = true, .picture = kTwo, .caption = u"Proveedor:"_s},
                {.name = u"provnum"_s, .type = ColType::Long, .size = 6, .key = true, .picture = kSix,
                 .caption = u" "_s},
                text(u"provusecta"_s, 20, u"Usuario"_s, false, false),
                text(u"provnom"_s, 80, u"Nombre:"_s),
                number(u"provtip"_s, 2, u"Tipo:"_s, true),
                text(u"provdir"_s, 80, u"Dirección:"_s, true),
                text(u"provcol"_s, 50, u"Colonia:"_s),
                text(u"provcp"_s, 5, u"Código Postal:"_s),
                text(u"provpob"_s, 40, u"Población:"_s, true),
                number(u"provent"_s, 2, u"Pago:"_s, true),
                text(u"provrfc"_s, 13, u"R.F.C.:"_s, true),
                text(u"provtel"_s, 10, u"Tel.:"_s, true),
                text(u"provbco"_s, 30, u"Banco"_s, false, false),
                text(u"provcta"_s, 18, u"Cuenta"_s, false, false),
                {.name = u"provminsa"_s, .size = 3, .picture = kTwo, .caption = u"Estatus:"_s},
                number(u"provbande"_s, 2, u"Recurso:"_s),
                text(u"provuseip"_s, 15, u"Equipo"_s, false, false),
                number(u"provmetodopago"_s, 2, u"Forma de pago:"_s),
                text(u"provusocfdi"_s, 3, u"Uso CFDI:"_s, false, false),
            },
            .fields = {
                {.column = u"provcls"_s, .widget = u"edtQVA142"_s, .number = 1, .row = 0, .col = 0},
                {.column = u"provnum"_s, .widget = u"edtQVA96"_s, .number = 2, .row = 0, .col = 2},
                {.column = u"provnom"_s, .widget = u"edtQVA148"_s, .number = 3, .row = 1, .col = 0, .span = 3},
                {.column = u"provdir"_s, .widget = u"edtQVA780"_s, .number = 4, .row = 2, .col = 0, .span = 3},
                {.column = u"provcol"_s, .widget = u"edtQVA781"_s, .number = 5, .row = 3, .col = 0, .span = 3},
                {.column = u"provcp"_s, .widget = u"edtQVA782"_s, .number = 6, .row = 4, .col = 0},
                {.column = u"provpob"_s, .widget = u"edtQVA783"_s, .number = 7, .row = 4, .col = 2},
                listField(u"provent"_s, u"cmbQVA784"_s, 8, u"Pago"_s, 5, 0),
                {.column = u"provrfc"_s, .widget = u"edtQVA785"_s, .number = 9, .row = 5, .col = 2},
                listField(u"provtip"_s, u"cmbQVA779"_s, 10, u"Tipo"_s, 6, 0),
                {.column = u"provtel"_s, .widget = u"edtQVA786"_s, .number = 11, .row = 6, .col = 2},
                listField(u"provminsa"_s, u"cmbQVA789"_s, 12, u"Estatus"_s, 7, 0),
                listField(u"provbande"_s, u"cmbQVA790"_s, 13, u"Recurso"_s, 7, 2),
                listField(u"provmetodopago"_s, u"cmbQVA950"_s, 14, u"FormaPago"_s, 8, 0),
                listField(u"provusocfdi"_s, u"cmbQVA962"_s, 15, u"UsoCFDI"_s, 8, 2),
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00455"_s},       {CursorRole::Read, u"T00456"_s},
                {CursorRole::Navigate, u"T00457"_s},   {CursorRole::ChildKeys, u"T004510"_s},
                {CursorRole::Insert, u"T004511"_s},    {CursorRole::Update, u"T004512"_s},
                {CursorRole::Delete, u"T004513"_s},
            },
            .lastField = 15,
            .keyField = 2,
        },
        // The provider's accounts by branch and unit, one at a time.
        .grids = {{
            .table = u"ZEP.TBLPROV"_s,
            .columns = {
                {.name = u"provcls"_s, .size = 2, .key = true},
                {.name = u"provnum"_s, .type = ColType::Long, .size = 6, .key = true},
                text(u"provusucta"_s, 20, u"Usuario"_s, false, false),
                text(u"provbanco"_s, 30, u"Banco:"_s, true, false),
                text(u"provctacbe"_s, 18, u"Cuenta clabe:"_s),
                text(u"provctacve"_s, 18, u"Cuenta:"_s),
                text(u"provusuip"_s, 15, u"Equipo"_s, false, false),
                {.name = u"ProvSucCve"_s, .size = 2, .key = true, .picture = kTwo, .caption = u"Sucursal:"_s},
                {.name = u"ProvUopCve"_s, .size = 2, .key = true, .picture = kTwo, .caption = u"U.operativa:"_s},
                {.name = u"SUCDESC"_s, .type = ColType::Text, .size = 60, .caption = u" "_s, .stored = false},
                {.name = u"UOPRAZON"_s, .type = ColType::Text, .size = 50, .caption = u" "_s, .stored = false},
            },
            .gridColumns = {
                {.column = u"ProvSucCve"_s, .caption = u"Sucursal:"_s, .length = 2, .edit = CellEdit::NewRowOnly,
                 .field = 1},
                {.column = u"SUCDESC"_s, .caption = u" "_s, .length = 60},
                {.column = u"ProvUopCve"_s, .caption = u"U.operativa:"_s, .length = 2,
                 .edit = CellEdit::NewRowOnly, .field = 2},
                {.column = u"UOPRAZON"_s, .caption = u" "_s, .length = 50},
                {.column = u"provbanco"_s, .caption = u"Banco:"_s, .length = 30, .edit = CellEdit::Always,
                 .field = 3},
                {.column = u"provctacve"_s, .caption = u"Cuenta:"_s, .length = 18, .edit = CellEdit::Always,
                 .field = 4},
                {.column = u"provctacbe"_s, .caption = u"Cuenta clabe:"_s, .length = 18, .edit = CellEdit::Always,
                 .field = 5},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00452"_s},     {CursorRole::Read, u"T00453"_s},
                {CursorRole::GridLoad, u"T004514"_s}, {CursorRole::Insert, u"T004515"_s},
                {CursorRole::Update, u"T004516"_s},  {CursorRole::Delete, u"T004517"_s},
            },
            .widget = u"ctrCuentas"_s,
            .lastField = 5,
            .singleFields = true,
        }},
        .lists = {
            {.name = u"Pago"_s, .entries = entries({{1, "Centralizado"}, {2, "Local"}})},
            {.name = u"Tipo"_s,
             .entries = entries({{1, "Mercancías"}, {11, "Maíz"}, {12, "Frijol"}, {13, "Azucar"}, {17, "Arroz"},
                                 {5, "Pago oportuno"}, {3, "Harina c/subsidio"}, {4, "Harina s/subsidio"},
                                 {20, "NAFIN"}})},
            {.name = u"Estatus"_s, .entries = entries({{0, "Activo"}, {1, "Bloquear pago"}, {5, "Inactivo"}})},
            {.name = u"Recurso"_s, .entries = entries({{0, "S/Recurso"}, {3, "Fronterizo"}})},
            {.name = u"FormaPago"_s,
             .entries = entries({{3, "Transferencia"}, {17, "Compensación"}, {99, "Por definir"}})},
            {.name = u"UsoCFDI"_s,
             .entries = {
                 {u"G01"_s, u"Adquisición de mercancias"_s},
                 {u"G02"_s, u"Devoluciones, descuentos o bonificaciones"_s},
                 {u"G03"_s, u"Gastos en general"_s},
                 {u"I01"_s, u"Construcciones"_s},
                 {u"I02"_s, u"Mobilario y equipo de oficina por inversiones"_s},
                 {u"I03"_s, u"Equipo de transporte"_s},
                 {u"I04"_s, u"Equipo de computo y accesorios"_s},
                 {u"I05"_s, u"Dados, troqueles, moldes, matrices y herramental"_s},
                 {u"I06"_s, u"Comunicaciones telefónicas"_s},
                 {u"I07"_s, u"Comunicaciones satelitales"_s},
                 {u"I08"_s, u"Otra maquinaria y equipo"_s},
                 {u"D01"_s, u"Honorarios médicos, dentales y gastos hospitalarios"_s},
                 {u"D02"_s, u"Gastos médicos por incapacidad o discapacidad"_s},
                 {u"D03"_s, u"Gastos funerales"_s},
                 {u"D04"_s, u"Donativos"_s},
                 {u"D05"_s, u"Intereses reales efectivamente pagados por créditos hipotecarios (casa habitación)"_s},
                 {u"D06"_s, u"Aportaciones voluntarias al SAR"_s},
                 {u"D07"_s, u"Primas por seguros de gastos médicos"_s},
                 {u"D08"_s, u"Gastos de transportación escolar obligatoria"_s},
                 {u"D09"_s, u"Depósitos en cuentas para el ahorro, primas que tengan como base planes de pensiones"_s},
                 {u"D10"_s, u"Pagos por servicios educativos (colegiaturas)"_s},
                 {u"P01"_s, u"Por definir"_s},
             }},
        },
        .deleteChecks = {
            {.cursor = u"T00458"_s, .table = u"ZEP.CORE"_s, .columnRead = u"anio"_s,
             .columns = {u"provcls"_s, u"provnum"_s}, .keyColumns = {u"provcls"_s, u"provnum"_s},
             .description = u"Captura de cotra recibos de cuentas por pagar - maestro"_s},
            {.cursor = u"T00459"_s, .table = u"ZEP.CARGA"_s, .columnRead = u"aniio"_s,
             .columns = {u"provcls"_s, u"provnum"_s}, .keyColumns = {u"provcls"_s, u"provnum"_s},
             .description = u"Elaboración de contra recibos - maestro"_s},
        },
        .left = 45,
        .top = 375,
        .width = 10320,
        .height = 5055,
        .helpTopic = u"HLP_TTblProv.htm"_s,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .designerButtons = {
            {.name = u"Btn_print"_s, .caption = u"Imprimir"_s, .toolTip = u"Imprimir"_s,
             .run = [](TransactionScreen&) { WCPREPPROV::Open(); }},
            {.name = u"Btn_cuentas"_s, .caption = u"Agregar o modificar cuenta"_s,
             .toolTip = u"Agregar o modificar cuenta"_s, .run = addOrChangeAccount},
        },
        .hooks = {
            .fieldCheck = checkField,
            .beforeWrite = stampUser,
            .fieldStates = applyRights,
            .computeRow = accountNames,
            .newRow = presetAccount,
        },
    };
    return decl;
}

void TTBLPROV::Register() {
    // Later calls return at once, so the screen is added a single time however many callers
    // register it.
    static bool done = false;
    if (done) return;
    done = true;
    // Hands over the function, not its result, so registering does not itself build the
    // declaration.
    registry::Add(&Declaration);
}

qv::AccountList TTBLPROV::AccountEditors() {
    return {u"UMOSKARIN"_s, u"ProviderAccountEditors"_s, qv::AccountMatch::TrailingBlanks};
}

TTBLPROV::TTBLPROV() : TransactionScreen(Declaration()) {}

void TTBLPROV::QVPrepare() {
    // Loaded ahead of the base class, so the list is already there if the base preparation applies
    // the field states. Each preparation reads the settings again.
    editors_ = AccountEditors();
    TransactionScreen::QVPrepare();
}

// Compares the Usuario held at the moment of the call. Before QVPrepare has run, editors_ is still
// the default list.
bool TTBLPROV::IsAccountEditor() const { return editors_.Contains(Usuario); }

} // namespace payables
