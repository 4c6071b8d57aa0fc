/*
 * Describes the maize concept screen as static data over ZEP.MCONCEPTOS and ties two hooks to it.
 * When the key is read, one hook empties the derived description; when the budget item is checked,
 * the other looks the item up and fills the description again, refusing an unknown item on insert.
 * The lookup uses the date that qv_Init_all takes after the base class has started, so the screen
 * must be initialised before its fields are checked.
 */
#include "single_window/catalogs/TMCONCEPTOS.h"

#include "single_window/catalogs/PZEPPARTIDAS_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/screens/ScreenDecl.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

// Both hooks set the derived field by this name, so it has to stay equal to the column "Partdes"
// in the declaration.
const QString kDescription = u"Partdes"_s;

// The budget item: its description of the lookup year. A new concept cannot
// be saved without an item that exists in that year.
bool checkField(TransactionScreen& s, int level, int field)
{
    // Level 1, field 3 is mpartida, by the number the declaration gives it. Every other field
    // passes here, so renumbering the fields means changing this test too.
    if (level != 1 || field != 3)
        return true;
    QString description;
    short published = 0;
    const int item = s.Attr(1, u"mpartida"_s).toInt();
    PZEPPARTIDAS_MOD::Execute(static_cast<TMCONCEPTOS&>(s).LookupDate(), item, description, published);
    // Set before the test below, so an item that is not found empties the box instead of leaving
    // the text of the item before it.
    s.SetDerived(kDescription, description);
    // Only an insert is refused. In the other modes a concept whose item has no description this
    // year still passes and shows a blank one. Item 0 is refused on insert whatever the lookup
    // gave.
    if (s.HeaderMode() == u"INS" && (description.isEmpty() || item == 0)) {
        qv::ShowMessage(u"Para continuar, debe capturar una partida presupuestal valida..."_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        return false;
    }
    return true;
}

// The key check clears the description: the item's check fills it again.
bool clearDescription(TransactionScreen& s, bool)
{
    s.SetDerived(kDescription, QString());
    return true;
}

} // namespace

const TransactionDecl& TMCONCEPTOS::Declaration()
{
    static const TransactionDecl decl{
        .object = u"TMCONCEPTOS"_s,
        .caption = u"Conceptos de maíz"_s,
        .header = {
            .table = u"ZEP.MCONCEPTOS"_s,
            .description = u"Conceptos de maíz"_s,
            .columns = {
                {.name = u"mid"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 642,
                 .caption = u"Concepto:"_s},
                {.name = u"mconceptos"_s, .type = ColType::Text, .size = 30, .nullable = true, .attrNo = 643,
                 .caption = u" "_s},
                // "No" (0) is written as NULL.
                {.name = u"mchecked"_s, .size = 1, .nullable = true, .attrNo = 644, .caption = u"Habilitado:"_s,
                 .nullWhenEmpty = true},
                {.name = u"mpartida"_s, .type = ColType::Long, .size = 8, .picture = u"#######0;-######0"_s,
                 .attrNo = 645, .caption = u"Partida presupestal:"_s},
                {.name = u"manompar"_s, .type = ColType::Text, .size = 65},
            },
            .fields = {
                {.column = u"mid"_s, .widget = u"edtQVA642"_s, .number = 1, .row = 0, .col = 0},
                {.column = u"mconceptos"_s, .widget = u"edtQVA643"_s, .number = 2, .row = 0, .col = 2, .span = 2},
                {.column = u"mpartida"_s, .widget = u"edtQVA645"_s, .number = 3, .row = 1, .col = 0},
                {.column = u"Partdes"_s, .widget = u"edtQVVPartdes"_s, .kind = FieldKind::Disabled,
                 .label = u" "_s, .derived = true, .row = 1, .col = 2, .span = 2, .chars = 35},
                {.column = u"mchecked"_s, .widget = u"cmbQVA644"_s, .number = 4, .control = FieldControl::List,
                 .list = u"QVDCJET"_s, .row = 2, .col = 0},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00342"_s},     {CursorRole::Read, u"T00343"_s},
                {CursorRole::Navigate, u"T00344"_s}, {CursorRole::Insert, u"T00345"_s},
                {CursorRole::Update, u"T00346"_s},   {CursorRole::Delete, u"T00347"_s},
            },
            .lastField = 4,
        },
        .lists = {{.name = u"QVDCJET"_s, .entries = {{1, u"Si"_s}, {0, u"No"_s}}}},
        .left = 45,
        .top = 510,
        .width = 8670,
        .height = 2325,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {.fieldCheck = checkField, .afterKeyRead = clearDescription},
    };
    return decl;
}

TMCONCEPTOS::TMCONCEPTOS() : TransactionScreen(Declaration()) {}

// A screen left open past New Year goes on looking items up in the old year until it is
// initialised again.
void TMCONCEPTOS::qv_Init_all()
{
    TransactionScreen::qv_Init_all();
    // The working date, taken once when the screen opens.
    lookupDate_ = qv::Date::Today();
}

} // namespace single_window
