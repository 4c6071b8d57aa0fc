/*
 * Declares a maintenance screen for sales channels and two selection lists, one of channels and
 * one of programmes. Almost everything is data: each class passes its static declaration to a
 * runtime base class, which works from the tables, columns, filters and cursor names found there.
 * The hand-written logic is the programme lookup, which the channel screen's hooks call after a
 * key is read, where it can refuse the channel, and after a load, where it only fills in
 * descriptions. Each list binds its one result to a parameter member, and the registration
 * function hands all three declarations to the registry.
 */
#include "revenue/concepts/ChannelScreens.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

// The channel's programme and subprogramme, shown beside their keys; a
// channel whose programme or subprogramme is not in its catalog is refused.
bool lookUpProgramme(TransactionScreen& s, bool report)
{
    // A key that is empty or not a number becomes 0 through toInt, so it is looked up as programme
    // 0 and passes only if the catalog has a row 0.
    const short prog = short(s.Attr(1, u"CanProgCve"_s).toInt());
    auto& p = s.ScreenCursor(u"T02074"_s, u"SELECT ProgDes FROM catalogos.programa WHERE ProgCve = ? "_s);
    p.SetShort(1, prog);
    // A fetch status of 0 means a row was found. Otherwise the description is set to an empty
    // string, so the text of the channel shown before does not stay beside the new key.
    const bool progFound = p.FetchFirst() == 0;
    s.SetDerived(u"ProgDes"_s, progFound ? qv::RTrim(p.GetText(1)) : QString());
    p.SetClosable();
    // Subprogramme numbers count within a programme, so both keys are needed: subprogramme 3 of
    // programme 1 and subprogramme 3 of programme 2 are different rows. This query runs even if
    // the programme was not found, so both descriptions are refreshed on every call.
    auto& sp = s.ScreenCursor(u"T02075"_s,
                              u"SELECT SubProgDes FROM catalogos.subprograma WHERE ProgCve = ? AND SubProgCve = ? "_s);
    sp.SetShort(1, prog);
    sp.SetShort(2, short(s.Attr(1, u"CanSubProgCve"_s).toInt()));
    const bool subFound = sp.FetchFirst() == 0;
    s.SetDerived(u"SubProgDes"_s, subFound ? qv::RTrim(sp.GetText(1)).toUpper() : QString());
    sp.SetClosable();
    // With report false the descriptions are already set, blank where a row is lacking, and the
    // result is true without a message. That lets a stored channel be displayed even if its
    // programme is no longer in the catalog.
    if (!report)
        return true;
    // The programme is tested first, so a channel lacking both rows brings up one message, not
    // two. The names quoted in the two messages are not those of the tables read, which are
    // catalogos.programa and catalogos.subprograma.
    if (!progFound) {
        qv::ShowMessage(u"No existe 'PrograKELD'."_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    if (!subFound) {
        qv::ShowMessage(u"No existe 'CatProgsKeld'."_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    return true;
}

} // namespace

const TransactionDecl& TCATCANALES::Declaration()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid. The key and the description are the two numbered fields, matching lastField;
    // the rest are display only. ProgDes and SubProgDes are marked derived because they are not
    // columns of the channel table: lookUpProgramme fills them under exactly these names.
    // Inventory type, status and the two dates are listed as columns but have no field on the
    // screen. The afterKeyRead hook passes on the lookup's verdict, while afterLoad ignores it.
    static const TransactionDecl decl{
        .object = u"TCATCANALES"_s,
        .caption = u"Catálogo de Canales"_s,
        .header = {
            .table = u"CATALOGOS.CANAL"_s,
            .description = u"canal"_s,
            .columns = {
                {.name = u"CanalCve"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .attrNo = 1978,
                 .caption = u"Canal KELD"_s},
                {.name = u"CanalDes"_s, .type = ColType::Text, .size = 35, .attrNo = 1979, .caption = u"Descripción"_s},
                {.name = u"TpoInvCve"_s, .size = 4},
                {.name = u"CanalStatus"_s, .size = 1},
                {.name = u"CanalFchAlta"_s, .type = ColType::Date},
                {.name = u"CanalFchBaja"_s, .type = ColType::Date},
                {.name = u"CanDiasCredito"_s, .size = 3, .picture = u"##0;-#0"_s, .caption = u"Días de Crédito"_s},
                {.name = u"CanProgCve"_s, .size = 1, .picture = u"0"_s, .caption = u"Programa KELD"_s},
                {.name = u"CanSubProgCve"_s, .size = 3, .picture = u"##0;-#0"_s, .caption = u"Subprograma KELD"_s},
            },
            .fields = {
                {.column = u"CanalCve"_s, .widget = u"edtQVA1978"_s, .number = 1},
                {.column = u"CanalDes"_s, .widget = u"edtQVA1979"_s, .number = 2},
                {.column = u"CanDiasCredito"_s, .widget = u"edtQVA1980"_s, .kind = FieldKind::DisplayOnly},
                {.column = u"CanProgCve"_s, .widget = u"edtQVA1981"_s, .kind = FieldKind::DisplayOnly},
                {.column = u"ProgDes"_s, .widget = u"edtQVA2742"_s, .kind = FieldKind::DisplayOnly, .label = u" "_s,
                 .derived = true},
                {.column = u"CanSubProgCve"_s, .widget = u"edtQVA1982"_s, .kind = FieldKind::DisplayOnly},
                {.column = u"SubProgDes"_s, .widget = u"edtQVA2745"_s, .kind = FieldKind::DisplayOnly,
                 .label = u" "_s, .picture = u">"_s, .derived = true},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T02072"_s},   {CursorRole::Read, u"T02073"_s},
                {CursorRole::Navigate, u"T02076"_s}, {CursorRole::Insert, u"T02078"_s},
                {CursorRole::Update, u"T02079"_s}, {CursorRole::Delete, u"T020710"_s},
            },
            .lastField = 2,
            .blankEmptyTexts = true,
        },
        .deleteChecks = {{.cursor = u"T02077"_s, .table = u"ZEP.FACT"_s, .columnRead = u"emfc"_s,
                          .columns = {u"cvecan"_s}, .keyColumns = {u"CanalCve"_s},
                          .description = u"Tabla de Documentos Fiscales y Recibos (Maestro)"_s}},
        .selectionList = u"WQV0AK0"_s,
        .left = 45,
        .top = 360,
        .width = 9600,
        .height = 4800,
        .enterKeyConfirms = true,
        // Esc is no command of this screen's: its keys are the fields' own.
        .escapeCloses = false,
        .hooks = {.afterKeyRead = [](TransactionScreen& s, bool) { return lookUpProgramme(s, true); },
                  .afterLoad = [](TransactionScreen& s) { lookUpProgramme(s, false); }},
        .datastore = u"cataoracle"_s,
    };
    return decl;
}

TCATCANALES::TCATCANALES() : TransactionScreen(Declaration())
{
    setMenuMode(MenuMode::DefaultMenu);
}

const ListDecl& WQV0AK0::Declaration()
{
    // The list can be narrowed by more than it shows: inventory type, status and the two dates are
    // filters without a grid column. Descriptions use a Like filter, the other filters keep the
    // default kind. The entry in results is a column's field name, cvecan, and not its database
    // name CanalCve, so renaming that field means changing both places.
    static const ListDecl decl{
        .object = u"WQV0AK0"_s,
        .caption = u"Lista de Selección CANAL"_s,
        .table = u"CATALOGOS.CANAL"_s,
        .cursor = u"W05812"_s,
        .gridWidget = u"ctrS20gs"_s,
        .selectColumns = {u"CanalCve"_s, u"CanalDes"_s, u"CanDiasCredito"_s},
        .orderBy = {u"CanalCve"_s},
        .fetchSize = 10,
        .filters = {
            {.widget = u"edtQVVC1978"_s, .caption = u"Clave de Canal"_s, .column = u"CanalCve"_s,
             .picture = u"###0;-##0"_s},
            {.widget = u"edtQVVC1979"_s, .caption = u"Descripción"_s, .column = u"CanalDes"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 35},
            {.widget = u"edtQVVC1980"_s, .caption = u"Tipo de Inventario"_s, .column = u"TpoInvCve"_s,
             .picture = u"###0;-##0"_s},
            {.widget = u"edtQVVC1981"_s, .caption = u"Estatus del Canal"_s, .column = u"CanalStatus"_s, .size = 1,
             .picture = u"0"_s},
            {.widget = u"edtQVVC1982"_s, .caption = u"Fecha de Alta del Canal"_s, .column = u"CanalFchAlta"_s,
             .type = ColType::Date, .picture = u"dd/mm/yyyy"_s},
            {.widget = u"edtQVVC1983"_s, .caption = u"Fecha de Baja del Canal"_s, .column = u"CanalFchBaja"_s,
             .type = ColType::Date, .picture = u"dd/mm/yyyy"_s},
            {.widget = u"edtQVVC1984"_s, .caption = u"Dias de credito"_s, .column = u"CanDiasCredito"_s, .size = 3,
             .picture = u"##0;-#0"_s},
        },
        .columns = {
            {.column = u"CanalCve"_s, .field = u"cvecan"_s, .caption = u"Clave de Canal"_s,
             .picture = u"###0;-##0"_s},
            {.column = u"CanalDes"_s, .field = u"desccan"_s, .caption = u"Descripción"_s, .type = ColType::Text,
             .size = 35},
            {.column = u"CanDiasCredito"_s, .field = u"CanDiasCredito"_s, .caption = u"Dias de credito"_s, .size = 3,
             .picture = u"##0;-#0"_s},
        },
        .results = {u"cvecan"_s},
        .helpTopic = u"HLP_WQv0AK0.htm"_s,
        .width = 9720,
        .height = 6705,
        .datastore = u"cataoracle"_s,
        .emptyInvalidDate = true,   // an impossible date is shown again as the empty date it reads as
    };
    return decl;
}
// Index 0 is the position in the declaration's results, here cvecan, so the chosen channel's key
// lands in this member. Reordering or extending results means checking the index.
WQV0AK0::WQV0AK0() : SelectionList(Declaration()) { bindResult(0, &frAV12V1978); }

const ListDecl& WQV0AN0::Declaration()
{
    // The same pattern as the channel list with two columns, both of which can also be filtered.
    // Here the result's field name and the database column are the same, ProgCve.
    static const ListDecl decl{
        .object = u"WQV0AN0"_s,
        .caption = u"Lista de Selección PROGRAMA"_s,
        .table = u"CATALOGOS.PROGRAMA"_s,
        .cursor = u"W05822"_s,
        .gridWidget = u"ctrS10gs"_s,
        .selectColumns = {u"ProgCve"_s, u"ProgDes"_s},
        .orderBy = {u"ProgCve"_s},
        .fetchSize = 10,
        .filters = {
            {.widget = u"edtQVVC2742"_s, .caption = u"Clave de Programa"_s, .column = u"ProgCve"_s, .size = 1,
             .picture = u"0"_s},
            {.widget = u"edtQVVC2743"_s, .caption = u"Descripcion de Programa"_s, .column = u"ProgDes"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 35},
        },
        .columns = {
            {.column = u"ProgCve"_s, .field = u"ProgCve"_s, .caption = u"Clave de Programa"_s, .size = 1,
             .picture = u"0"_s},
            {.column = u"ProgDes"_s, .field = u"ProgDes"_s, .caption = u"Descripcion de Programa"_s,
             .type = ColType::Text, .size = 35},
        },
        .results = {u"ProgCve"_s},
        .helpTopic = u"HLP_WQv0AN0.htm"_s,
        .width = 9000,
        .height = 4680,
        .datastore = u"cataoracle"_s,
    };
    return decl;
}
WQV0AN0::WQV0AN0() : SelectionList(Declaration()) { bindResult(0, &frAV7V2742); }

void RegisterChannelScreens()
{
    // The registry receives the address of each Declaration function, not a finished declaration;
    // the static inside is built when that function is first called. A screen added to this source
    // needs its own line here to be registered with the others.
    registry::Add(&TCATCANALES::Declaration);
    registry::Add(&WQV0AK0::Declaration);
    registry::Add(&WQV0AN0::Declaration);
}

} // namespace revenue
