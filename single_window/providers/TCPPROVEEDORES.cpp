/*
 * Describes the provider record as one declaration and leaves reading, checking and writing it to
 * the TransactionScreen base class, which calls back through four hooks. QVPrepare copies the
 * caller's type, R.F.C., group and mode into the screen; afterKeyRead then fills defaults or ends
 * the call, fieldStates shows and locks controls, and fieldCheck validates field by field. On
 * release the R.F.C. goes back to its member, because the exit hook reads it there to give the
 * provider its number. The hooks read the caller's values from members and the edited record
 * through Attr and SetAttr.
 */
#include "single_window/providers/TCPPROVEEDORES.h"

#include "single_window/providers/PCPBUSNUMPROV_MOD.h"
#include "single_window/providers/PCPCARMUN_MOD.h"
#include "single_window/providers/ProviderSettings.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/data/IgnoreStatus.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QWidget>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kNoChoice = u"Seleccione una opción"_s;
const QString kRequired = u"Este campo es obligatorio"_s;

// Field numbers in validation order.
enum Field {
    // The numbers run from 1 to 29 without gaps and tie the declared fields to the cases in
    // fieldCheck. The state (18) must stay before the municipality (19), since checking the state
    // fills the municipality list; the last name is also declared as lastField.
    fRfc = 1, fNum, fStatus, fName, fFirstSurname, fSecondSurname, fCurp, fClass, fPayment, fBank, fAccount,
    fClabe, fStreet, fOutside, fColony, fInside, fCountry, fState, fMunicipality, fPhone, fPostCode, fFax,
    fEmail, fContact1, fContact2, fContact3, fContactPhone, fContactFax, fContactMail,
};

// With upper set, a column gets both the ">" picture and the upper flag; the two are kept together
// here so that no column has one without the other.
ColumnDecl text(const char16_t* name, int size, const QString& caption = {}, bool upper = false)
{
    return {.name = QString::fromUtf16(name), .type = ColType::Text, .size = size,
            .picture = upper ? u">"_s : QString(), .upper = upper, .caption = caption};
}
// The digits choose the storage: up to 4 fit a Short, while 5 could exceed its 32767. CPprovbcocve
// with 4 digits is Short, CPprovnum with 6 is Long.
ColumnDecl number(const char16_t* name, int digits, const QString& caption = {}, const QString& picture = {})
{
    return {.name = QString::fromUtf16(name), .type = digits > 4 ? ColType::Long : ColType::Short,
            .size = digits, .picture = picture, .caption = caption};
}
FieldDecl field(const char16_t* column, const char16_t* widget, int n)
{
    return {.column = QString::fromUtf16(column), .widget = QString::fromUtf16(widget), .number = n};
}
// The list name must match a name under .lists in the declaration; "municipios" is also the name
// refillMunicipalities uses to replace the entries at run time.
FieldDecl listField(const char16_t* column, const char16_t* widget, int n, const char16_t* list)
{
    return {.column = QString::fromUtf16(column), .widget = QString::fromUtf16(widget), .number = n,
            .control = FieldControl::List, .list = QString::fromUtf16(list)};
}

// An unchecked cast: it holds because these hooks are set in this class's own declaration. Using
// that declaration for another screen class would break it.
TCPPROVEEDORES& self(TransactionScreen& s) { return static_cast<TCPPROVEEDORES&>(s); }

// Finds the caption through Qt's buddy link between label and control, so captions need no names
// of their own. The result is null when no label is linked, and callers test for that.
QWidget* labelOf(TransactionScreen& s, const QString& widget)
{
    QWidget* w = s.Control(widget);
    for (QLabel* l : s.findChildren<QLabel*>())
        if (l->buddy() == w)
            return l;
    return nullptr;
}

// A control that the screen does not have is passed over.
void setState(TransactionScreen& s, const QString& widget, bool enabled)
{
    if (QWidget* w = s.Control(widget))
        w->setEnabled(enabled);
}

// The attribute rules, in their order: a later rule overrides an earlier one.
void fieldStates(TransactionScreen& s)
{
    TCPPROVEEDORES& t = self(s);
    const QString mode = s.CallMode();
    // In display mode this hook changes nothing, captions and visibility included.
    if (mode == u"DSP"_s)
        return;
    // Type 2 is a company, which has no surnames: both fields are hidden with their labels, and
    // fieldCheck does not ask for them.
    const bool company = t.CPprovtipo == 2;
    for (const QString& w : {u"edtQVA365"_s, u"edtQVA366"_s}) {
        s.Control(w)->setVisible(!company);
        if (QWidget* l = labelOf(s, w))
            l->setVisible(!company);
    }
    // The same field holds a person's given names or the company name, so the caption follows the
    // type. The cast is valid because labelOf returns labels and nothing else.
    if (QWidget* l = labelOf(s, u"edtQVA368"_s))
        static_cast<QLabel*>(l)->setText(t.CPprovtipo == 1 ? u"Nombre(s):"_s : u"Razón social:"_s);
    if (mode == u"DLT"_s)
        return;   // the record is only shown for its delete
    setState(s, u"edtQVA361"_s, t.CPprovgrupo != 1);
    // The status can be changed from branch 1 alone; elsewhere the list is locked in every mode
    // that gets this far.
    if (t.UsuSuc != 1)
        setState(s, u"cmbQVA394"_s, false);
    const bool privileged = IsPrivilegedAccount(t.Usuario);
    // Display and delete have already returned, so this in effect separates update from insert: a
    // new record is open to every account, an existing one to privileged accounts.
    const bool identity = mode != u"UPD"_s || privileged;
    // Names, address and telephone follow the identity rule. Fields left out, such as CURP, bank,
    // accounts and contact, keep their state whatever the account.
    for (const QString& w : {u"edtQVA365"_s, u"edtQVA366"_s, u"edtQVA368"_s, u"edtQVA369"_s, u"edtQVA370"_s,
                             u"edtQVA371"_s, u"edtQVA372"_s, u"dynQVA373"_s, u"edtQVA374"_s, u"cmbQVA375"_s,
                             u"edtQVA376"_s, u"edtQVA377"_s})
        setState(s, w, identity);
    // The last rule for the number field, replacing the group rule above: on insert, or on update
    // by a privileged account, it is enabled for group 1 as well.
    setState(s, u"edtQVA361"_s, identity);
}

// The municipalities of the record's state, with the record's own selected
// again when it is among them.
void refillMunicipalities(TransactionScreen& s)
{
    // Both lists get their size beforehand because PCPCARMUN_MOD fills existing positions and
    // never grows them. 900 is therefore the most municipalities one state can show.
    QVector<short> keys(900);
    QStringList names;
    names.resize(900);
    short count = 0;
    PCPCARMUN_MOD::Execute(short(s.Attr(1, u"CPprovestado"_s).toInt()), count, keys, names);
    QList<QPair<QVariant, QString>> entries;
    // Goes up to count, not to the lists' size: the positions after it are still zeros and empty
    // names.
    for (int i = 0; i < count; ++i)
        entries.append({QVariant(int(keys[i])), names[i]});
    s.SetListEntries(u"municipios"_s, entries);
}

// Text is blank when nothing is left after trimming on the right, any other column when it is 0.
// The "Seleccione una opción" entry has key 0, so leaving it chosen fails here. The message is
// shown here, so callers just pass the result on.
bool required(TransactionScreen& s, const QString& column)
{
    const QVariant v = s.Attr(1, column);
    const bool blank = v.typeId() == QMetaType::QString ? qv::RTrim(v.toString()).isEmpty() : v.toInt() == 0;
    if (blank)
        qv::ShowMessage(kRequired, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return !blank;
}

bool fieldCheck(TransactionScreen& s, int level, int field)
{
    // The rules below belong to the header, level 1; other levels pass unchecked.
    if (level != 1)
        return true;
    // Surnames are asked of persons alone. For a company they are hidden, and requiring them would
    // stop the clerk at a field that cannot be seen.
    const bool person = self(s).CPprovtipo == 1;
    switch (field) {
    case fName: return required(s, u"CPprovrazonsocial"_s);
    case fFirstSurname: return !person || required(s, u"CPprovappat"_s);
    case fSecondSurname: return !person || required(s, u"CPprovapmat"_s);
    case fClass: return required(s, u"CPprovclas"_s);
    case fPayment: return required(s, u"CPprovzona"_s);
    case fStreet: return required(s, u"CPprovcalle"_s);
    case fOutside: return required(s, u"CPprovnumext"_s);
    case fColony: return required(s, u"CPprovcolonia"_s);
    case fCountry: return required(s, u"CPprovpais"_s);
    case fState:
        if (!required(s, u"CPprovestado"_s))
            return false;
        // Filled once the state is known to be given and before the municipality is checked, so
        // that the list offered belongs to the state just entered and not to the previous one.
        refillMunicipalities(s);
        return true;
    case fMunicipality: return required(s, u"CPprovdelmun"_s);
    case fEmail: return required(s, u"CPprovemail"_s);
    // Fields without a case are optional, among them the CURP, the bank data, the telephone, the
    // postal code and the contact.
    default: return true;
    }
}

// After the key was read: a record to change that is gone ends the call; a
// new record takes the insert defaults.
bool afterKeyRead(TransactionScreen& s, bool found)
{
    TCPPROVEEDORES& t = self(s);
    // On insert a missing record is the normal case. In the other modes it means the record is
    // gone: the clerk is told, the screen is asked to close, and false ends the work on this key.
    if (!found && s.CallMode() != u"INS"_s) {
        qv::ShowMessage(u"No se encontró el registro"_s, qv::MsgButtons::Ok, qv::MsgIcon::Critical);
        s.RequestClose();
        return false;
    }
    if (s.CallMode() == u"INS"_s) {
        // Country and date are filled in only when empty, so a value already there is kept. Unit,
        // branch and account are always overwritten with those of the current user.
        if (qv::RTrim(s.Attr(1, u"CPprovpais"_s).toString()).isEmpty())
            s.SetAttr(1, u"CPprovpais"_s, u"México"_s);
        s.SetAttr(1, u"CPprovusuuni"_s, int(t.UsuUni));
        s.SetAttr(1, u"CPprovususuc"_s, int(t.UsuSuc));
        s.SetAttr(1, u"CPprovusucta"_s, qv::Trim(t.Usuario));
        if (s.Attr(1, u"CPprovfecha"_s).value<qv::Date>().isEmpty())
            s.SetAttr(1, u"CPprovfecha"_s, QVariant::fromValue(qv::Date::Today()));
        // Shows the header again after the defaults were set as attributes.
        s.ShowHeader();
    }
    // The list starts with the no-choice entry alone, so a stored municipality needs its state's
    // entries before it can be shown. A record not found has no stored state; its list is filled
    // when the state is checked.
    if (found)
        refillMunicipalities(s);
    return true;
}

// Closing, whatever happened: a goods-and-services provider without a number gets one.
void onExit(TransactionScreen& s)
{
    TCPPROVEEDORES& t = self(s);
    // Runs in every mode, display and delete included. That does no harm: the numbering looks the
    // provider up itself and changes nothing when the R.F.C. is not in the catalog, as after a
    // delete or an abandoned insert, or when it already has a number. Group 2 never gets its
    // number here.
    if (t.CPprovgrupo == 1 && !qv::RTrim(t.CPprovrfc).isEmpty())
        qv::data::IgnoreStatus(PCPBUSNUMPROV_MOD::Execute(t.CPprovrfc),
                               "the screen closes: a number not given is told by the numbering, the provider keeps none");
}

// Returns the description by value; Declaration keeps the one copy that is used.
TransactionDecl declaration()
{
    // The R.F.C. is the key, and type and group are held; all three fields are disabled because
    // QVPrepare supplies their values. Columns without a field, such as the user's unit, branch
    // and account and the date, are set by afterKeyRead. States and banks are lists read from
    // tables, while municipalities start with one entry and depend on the state. The delete checks
    // look for the R.F.C. in three other tables: ZEP.FFACTURAS, ZEP.VUCRCANCELADOS and
    // ZEP.CONTRAR1.
    return TransactionDecl{
        .object = u"TCPPROVEEDORES"_s,
        .caption = u"Catálogo de proveedores de bienes y servicios"_s,
        .header = {
            .table = u"ZEP.CPPROVEEDORES"_s,
            .description = u"cpproveedores"_s,
            .columns = {
                {.name = u"CPprovtipo"_s, .size = 1, .held = true},
                {.name = u"CPprovrfc"_s, .type = ColType::Text, .size = 13, .key = true, .picture = u">"_s,
                 .upper = true, .caption = u"R.F.C.:"_s},
                {.name = u"CPprovgrupo"_s, .size = 2, .picture = u"#0;-0"_s, .held = true},
                text(u"CPprovpais", 60, u"País:"_s),
                text(u"CPprovusucta", 20),
                number(u"CPprovususuc", 2),
                number(u"CPprovusuuni", 2),
                number(u"CPprovnum", 6, u"Proveedor:"_s, u"#####0;-####0"_s),
                number(u"CPprovclas", 3, u"Clasificacíon:"_s),
                number(u"CPprovzona", 1, u"Pago:"_s),
                text(u"CPprovcurp", 18, u"CURP:"_s, true),
                text(u"CPprovappat", 25, u"Apellido paterno:"_s, true),
                text(u"CPprovapmat", 25, u"Apellido materno:"_s, true),
                text(u"CPprovnombre", 80),
                text(u"CPprovrazonsocial", 80, u"Nombre(s):"_s, true),
                text(u"CPprovcalle", 80, u"Calle:"_s),
                text(u"CPprovnumext", 10, u"No. Ext.:"_s),
                text(u"CPprovnumint", 10, u"No. Int.:"_s),
                text(u"CPprovcolonia", 60, u"Colonia:"_s),
                number(u"CPprovestado", 2, u"Estado:"_s),
                number(u"CPprovdelmun", 3, u"Delegación:"_s),
                text(u"CPprocp", 5, u"C.P.:"_s),
                text(u"CPprovtel", 20, u"Teléfono:"_s),
                text(u"CPprovfax", 20, u"Fax:"_s),
                text(u"CPprovemail", 30, u"E-mail:"_s),
                text(u"CPprovapcon", 25, u"Apellido paterno:"_s),
                text(u"CPprovamcon", 25, u"Apellido materno:"_s),
                text(u"CPprovnocon", 80, u"Nombre(s):"_s),
                text(u"CPprovtelcon", 20, u"Teléfono:"_s),
                text(u"CPprovfaxcon", 20, u"Fax:"_s),
                text(u"CPprovmailcon", 30, u"E-mail:"_s),
                {.name = u"CPprovfecha"_s, .type = ColType::Date},
                number(u"CPprovbcocve", 4, u"Banco:"_s),
                text(u"CPprovbco", 30),
                text(u"CPprovcta", 18, u"Cuenta:"_s),
                text(u"CPprovctaclabe", 20, u"Cuenta clabe:"_s),
                number(u"CPestatus", 1, u"Estatus:"_s),
            },
            .fields = {
                {.column = u"CPprovrfc"_s, .widget = u"edtQVA395"_s, .kind = FieldKind::Disabled, .number = fRfc},
                {.column = u"CPprovtipo"_s, .widget = u"cmbQVA360"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .control = FieldControl::List, .list = u"tipos"_s},
                {.column = u"CPprovgrupo"_s, .widget = u"edtQVA275"_s, .kind = FieldKind::Disabled, .label = u" "_s},
                field(u"CPprovnum", u"edtQVA361", fNum),
                listField(u"CPestatus", u"cmbQVA394", fStatus, u"estatus"),
                field(u"CPprovrazonsocial", u"edtQVA368", fName),
                field(u"CPprovappat", u"edtQVA365", fFirstSurname),
                field(u"CPprovapmat", u"edtQVA366", fSecondSurname),
                field(u"CPprovcurp", u"edtQVA364", fCurp),
                listField(u"CPprovclas", u"cmbQVA362", fClass, u"clasificaciones"),
                listField(u"CPprovzona", u"cmbQVA363", fPayment, u"pagos"),
                listField(u"CPprovbcocve", u"dynQVA390", fBank, u"bancos"),
                field(u"CPprovcta", u"edtQVA392", fAccount),
                field(u"CPprovctaclabe", u"edtQVA393", fClabe),
                field(u"CPprovcalle", u"edtQVA369", fStreet),
                field(u"CPprovnumext", u"edtQVA370", fOutside),
                field(u"CPprovcolonia", u"edtQVA372", fColony),
                field(u"CPprovnumint", u"edtQVA371", fInside),
                field(u"CPprovpais", u"edtQVA374", fCountry),
                listField(u"CPprovestado", u"dynQVA373", fState, u"estados"),
                listField(u"CPprovdelmun", u"cmbQVA375", fMunicipality, u"municipios"),
                field(u"CPprovtel", u"edtQVA377", fPhone),
                field(u"CPprocp", u"edtQVA376", fPostCode),
                field(u"CPprovfax", u"edtQVA378", fFax),
                field(u"CPprovemail", u"edtQVA379", fEmail),
                field(u"CPprovapcon", u"edtQVA380", fContact1),
                field(u"CPprovamcon", u"edtQVA381", fContact2),
                field(u"CPprovnocon", u"edtQVA382", fContact3),
                field(u"CPprovtelcon", u"edtQVA383", fContactPhone),
                field(u"CPprovfaxcon", u"edtQVA384", fContactFax),
                field(u"CPprovmailcon", u"edtQVA385", fContactMail),
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00182"_s},     {CursorRole::Read, u"T00183"_s},
                {CursorRole::Navigate, u"T00184"_s}, {CursorRole::Insert, u"T00188"_s},
                {CursorRole::Update, u"T00189"_s},   {CursorRole::Delete, u"T001810"_s},
            },
            .lastField = fContactMail,
        },
        .lists = {
            {.name = u"tipos"_s, .entries = {{1, u"Persona Física"_s}, {2, u"Persona Moral"_s}}},
            {.name = u"estatus"_s, .entries = {{0, u"Activo"_s}, {1, u"Bloquear pago"_s}, {5, u"Inactivo"_s}}},
            {.name = u"clasificaciones"_s,
             .entries = {{1, u"Bienes"_s}, {2, u"Servicios"_s}, {3, u"Arrendamiento"_s}}},
            {.name = u"pagos"_s, .entries = {{1, u"Local"_s}, {2, u"Centralzado"_s}}},
            {.name = u"municipios"_s, .entries = {{0, kNoChoice}}},
            {.name = u"estados"_s, .table = u"ZEP.ESTADOS"_s, .key = u"EdoCve"_s, .caption = u"EdoNom"_s,
             .cursor = u"DC18373"_s},
            {.name = u"bancos"_s, .table = u"ZEP.BCBANCO"_s, .key = u"bnumban"_s, .caption = u"bnomban"_s,
             .cursor = u"DC18390"_s},
        },
        .deleteChecks = {
            {.cursor = u"T00185"_s, .table = u"ZEP.FFACTURAS"_s, .columnRead = u"SucCve"_s,
             .columns = {u"FProvrfc"_s}, .keyColumns = {u"CPprovrfc"_s}, .description = u"FFacturas"_s},
            {.cursor = u"T00186"_s, .table = u"ZEP.VUCRCANCELADOS"_s, .columnRead = u"SucCve"_s,
             .columns = {u"Crprovrfc"_s}, .keyColumns = {u"CPprovrfc"_s},
             .description = u"Historial de Contra Recibos Cancelados"_s},
            {.cursor = u"T00187"_s, .table = u"ZEP.CONTRAR1"_s, .columnRead = u"SucCve"_s,
             .columns = {u"Crprovrfc"_s}, .keyColumns = {u"CPprovrfc"_s}, .description = u"ContraR1"_s},
        },
        .left = 45,
        .top = 375,
        .width = 10560,
        .height = 7200,
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
        .closeAfterConfirm = true,
        .checkFieldsBeforeDelete = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {.fieldCheck = fieldCheck, .afterKeyRead = afterKeyRead, .fieldStates = fieldStates,
                  .onExit = onExit},
    };
}

} // namespace

const TransactionDecl& TCPPROVEEDORES::Declaration()
{
    // Built at the first call and shared by every instance from then on; the reference stays valid
    // until the program ends, so the constructor can hand it to the base class.
    static const TransactionDecl decl = declaration();
    return decl;
}

TCPPROVEEDORES::TCPPROVEEDORES() : TransactionScreen(Declaration()) {}

void TCPPROVEEDORES::QVPrepare()
{
    TransactionScreen::QVPrepare();
    // The declaration has one caption for both groups, so group 2 gets its own here; any other
    // value shows the goods-and-services text.
    setCaption(CPprovgrupo == 2 ? u"Catálogo de proveedores de maíz y servicios inherentes"_s
                                : u"Catálogo de proveedores de bienes y servicios"_s);
    SetAttr(1, u"CPprovtipo"_s, int(CPprovtipo));
    // Trimmed and put in capitals like the key column, which is declared upper, so a key passed in
    // small letters becomes the form the screen itself would produce.
    SetAttr(1, u"CPprovrfc"_s, qv::RTrim(CPprovrfc).toUpper());
    SetAttr(1, u"CPprovgrupo"_s, int(CPprovgrupo));
    // The mode the caller left in Mode_ decides how the hooks behave; QVRelease writes the final
    // one back.
    SetCallMode(Mode_);
}

bool TCPPROVEEDORES::eventFilter(QObject* watched, QEvent* event)
{
    // For group 1 a right click on the number field is swallowed: returning true ends the event
    // before the field receives it. The event type is tested first because the cast to QMouseEvent
    // is valid for mouse events alone.
    if (CPprovgrupo == 1 && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && watched == Field(u"edtQVA361"_s))
        return true;
    return TransactionScreen::eventFilter(watched, event);
}

void TCPPROVEEDORES::QVRelease()
{
    // The exit hook numbers the provider held now: the key as the screen has it.
    CPprovrfc = Attr(1, u"CPprovrfc"_s).toString();
    // Comes after the member is refreshed: onExit takes the R.F.C. from the member, and would
    // otherwise work with the one the caller passed in, which on an insert may be empty or
    // different.
    TransactionScreen::QVRelease();
    // Read after the base class has finished, so the caller finds in Mode_ the mode the screen
    // ended in, which need not be the one it asked for.
    Mode_ = CallMode();
}

} // namespace single_window
