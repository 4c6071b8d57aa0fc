/*
 * Describes the fiscal budget screen, one record at a time, to the screen engine and adds the
 * rules that are its own. The declaration holds the table, the fields and the cursor names; the
 * engine calls the hooks with the screen, and they work on it through Attr, SetAttr and
 * SetDerived. Checks follow the key: the branch when its field is checked, the unit once the key
 * has been read. The two names and the net amount are derived, so the hooks have to refresh them
 * whenever their sources change.
 */
#include "payables/sending/TCPFISCALES.h"

#include "common/lookups/BranchUnitNames.h"
#include "payables/sending/PCPRECURSOS_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/ScreenDecl.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace payables {

namespace {

const QString kMissing = u"No existe 'SDTFiscales'."_s;
// Positive and negative amounts each have a section. Both come to 14 characters at most,
// 999,999,999.99 and -99,999,999.99, which is the width declared for PFNeto.
const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;

// toInt gives 0 for a value that is not a number, so an empty key is looked up as 0 instead of
// being refused here.
short attr(TransactionScreen& s, const QString& column) { return short(s.Attr(1, column).toInt()); }

void showNet(TransactionScreen& s)
{
    const auto budget = s.Attr(1, u"PFImpFiscal"_s).value<qv::Currency>();
    const auto paid = s.Attr(1, u"PFImpPagado"_s).value<qv::Currency>();
    s.SetDerived(u"PFNeto"_s, QVariant::fromValue(budget - paid));
}

// The branch's name; false when the branch does not exist.
bool branchName(TransactionScreen& s)
{
    const auto name = qv::lookups::ReadBranchName(attr(s, u"PFSucCve"_s), qv::lookups::NameSource::Catalog,
                                                  {u"T00174"_s, s.decl().object});
    // Set on a miss too: the empty text wipes the name shown before, so a refused branch does not
    // stand next to the name of another one.
    s.SetDerived(u"PFSucDesc"_s, name ? name->toUpper() : QString());
    return name.has_value();
}

// The unit's name; false when the unit does not exist in the branch.
bool unitName(TransactionScreen& s)
{
    // Branch and unit are looked up as a pair, so the branch attribute must already hold its value
    // when this is called.
    const auto name = qv::lookups::ReadUnitName(attr(s, u"PFSucCve"_s), attr(s, u"PFUopCve"_s),
                                                qv::lookups::NameSource::Catalog, {u"T00175"_s, s.decl().object});
    s.SetDerived(u"PFUopRazon"_s, name ? name->toUpper() : QString());
    return name.has_value();
}

// The field numbers are those given in the declaration: 3 is the branch, 5 and 6 the two amounts.
// Renumbering there means changing the tests here. The unit, field 4, is not tested here;
// afterKeyRead does that.
bool fieldCheck(TransactionScreen& s, int level, int field)
{
    if (level != 1)
        return true;
    if (field == 3 && !branchName(s)) {
        qv::ShowMessage(kMissing, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    if (field == 5 || field == 6)
        showNet(s);
    return true;
}

// The key read: the row's login becomes the user's, and the unit must exist.
bool afterKeyRead(TransactionScreen& s, bool)
{
    // The cast holds because these hooks are installed by the TCPFISCALES declaration; on a screen
    // of another class it would be undefined behaviour. The login is set before the unit is
    // tested, so it is in place even when the hook returns false.
    s.SetAttr(1, u"PFCtaUser"_s, static_cast<TCPFISCALES&>(s).frAV7Usuario);
    showNet(s);
    if (unitName(s))
        return true;
    qv::ShowMessage(kMissing, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

// The results of both lookups are ignored: a loaded row whose branch or unit is gone from the
// catalogue still shows, with an empty name and no message.
void afterLoad(TransactionScreen& s)
{
    branchName(s);
    unitName(s);
    showNet(s);
}

bool beforeWrite(TransactionScreen& s, int level, const QString& mode)
{
    // Stamps the login again just before an insert or update, so the row written does not depend
    // on what PFCtaUser has held since the key was read.
    if (level == 1 && mode != u"DLT"_s)
        s.SetAttr(1, u"PFCtaUser"_s, static_cast<TCPFISCALES&>(s).frAV7Usuario);
    return true;
}

} // namespace

// Column order and key order are separate lists. keyField is 4, the number of the last key field,
// and lastField is 6, the highest field number, so adding a numbered field can move both. PFIP and
// PFImporte are columns without a field on the screen; the three fields marked derived have no
// column and get their values from the hooks.
const TransactionDecl& TCPFISCALES::Declaration()
{
    static const QString kKey = u"#0;-0"_s;
    // Built once, at the first call. The reference returned stays valid until the program ends.
    static const TransactionDecl decl{
        .object = u"TCPFISCALES"_s,
        .caption = u"Presupuesto fiscal"_s,
        .header = {
            .table = u"ZEP.CPFISCALES"_s,
            .description = u"CPFISCALES"_s,
            // In table order: every statement names them so.
            .columns = {
                {.name = u"PFRecurso"_s, .size = 2, .key = true, .attrNo = 908, .caption = u"Recurso:"_s},
                {.name = u"PFAnio"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .attrNo = 378,
                 .caption = u"Año:"_s},
                {.name = u"PFCtaUser"_s, .type = ColType::Text, .size = 20, .attrNo = 377},
                {.name = u"PFImpFiscal"_s, .type = ColType::Money, .size = 12, .decimals = 2, .picture = kMoney,
                 .attrNo = 372, .caption = u"Importe fiscal presupuestado del ejercicio:"_s},
                {.name = u"PFImpPagado"_s, .type = ColType::Money, .size = 12, .decimals = 2, .picture = kMoney,
                 .attrNo = 373, .caption = u"Importe fiscal pagado del ejercicio:"_s},
                {.name = u"PFIP"_s, .type = ColType::Text, .size = 15, .attrNo = 375},
                {.name = u"PFImporte"_s, .type = ColType::Money, .size = 12, .decimals = 2, .attrNo = 376},
                {.name = u"PFSucCve"_s, .size = 2, .key = true, .picture = kKey, .attrNo = 379,
                 .caption = u"Sucursal:"_s},
                {.name = u"PFUopCve"_s, .size = 2, .key = true, .picture = kKey, .attrNo = 380,
                 .caption = u"Unidad operativa:"_s},
            },
            .fields = {
                {.column = u"PFRecurso"_s, .widget = u"cmbQVA908"_s, .number = 1, .control = FieldControl::List,
                 .list = u"Recurso"_s, .row = 0, .col = 0},
                {.column = u"PFAnio"_s, .widget = u"edtQVA378"_s, .number = 2, .row = 0, .col = 2},
                {.column = u"PFSucCve"_s, .widget = u"edtQVA379"_s, .number = 3, .row = 1, .col = 0},
                {.column = u"PFSucDesc"_s, .widget = u"edtQVA370"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .derived = true, .row = 1, .col = 2, .chars = 60},
                {.column = u"PFUopCve"_s, .widget = u"edtQVA380"_s, .number = 4, .row = 2, .col = 0},
                {.column = u"PFUopRazon"_s, .widget = u"edtQVA371"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .derived = true, .row = 2, .col = 2, .chars = 50},
                {.column = u"PFImpFiscal"_s, .widget = u"edtQVA372"_s, .number = 5, .row = 3, .col = 0},
                {.column = u"PFImpPagado"_s, .widget = u"edtQVA373"_s, .number = 6, .row = 4, .col = 0},
                {.column = u"PFNeto"_s, .widget = u"edtQVA374"_s, .kind = FieldKind::Disabled,
                 .label = u"Importe fiscal neto del ejercicio:"_s, .picture = kMoney, .derived = true, .row = 5,
                 .col = 0, .chars = 14},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00172"_s},     {CursorRole::Read, u"T00173"_s},
                {CursorRole::Navigate, u"T00176"_s}, {CursorRole::Insert, u"T00177"_s},
                {CursorRole::Update, u"T00178"_s},   {CursorRole::Delete, u"T00179"_s},
            },
            .keyOrder = {u"PFRecurso"_s, u"PFAnio"_s, u"PFSucCve"_s, u"PFUopCve"_s},
            .lastField = 6,
            .keyField = 4,
        },
        .lists = {{.name = u"Recurso"_s,
                   .entries = {{2, u"Fiscal"_s}, {3, u"Fronterizo"_s}, {4, u"Complementario"_s}}}},
        .left = 45,
        .top = 375,
        .width = 9330,
        .height = 4020,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .designerButtons = {
            {.name = u"Btn_imprimir"_s, .caption = u"Imprimir"_s, .toolTip = u"Imprimir"_s,
             .run = [](TransactionScreen& s) {
                 PCPRECURSOS_MOD::Execute();
                 s.ShowHeader();
             }},
        },
        .hooks = {.fieldCheck = fieldCheck,
                  .afterKeyRead = afterKeyRead,
                  .beforeWrite = beforeWrite,
                  .afterLoad = afterLoad},
    };
    return decl;
}

TCPFISCALES::TCPFISCALES() : TransactionScreen(Declaration()) {}

void RegisterLiquidationScreens()
{
    static bool done = false;
    if (done)
        return;
    // Set before Add, so a repeated call, even one made during the registration itself, adds
    // nothing. The registry is given the address of Declaration, not a declaration already built.
    done = true;
    registry::Add(&TCPFISCALES::Declaration);
}

} // namespace payables
