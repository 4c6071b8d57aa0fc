/*
 * Declares two grid-only catalogs on the same datastore, programmes and the subprogrammes that
 * belong to them, and registers both. The subprogramme grid shows a description it does not store:
 * one hook looks it up for a listed row, another when the programme key is checked. Both go
 * through the same lookup, which reads the programme table directly. Delete checks guard the
 * references in the other direction, from programme to subprogramme and from subprogramme to
 * channel.
 */
#include "revenue/concepts/ProgrammeScreens.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/TransactionGrid.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

// Names the connection for both screens, their delete checks and the description lookup, so that
// all of them read the same database.
const QString kCatalogs = u"cataoracle"_s;

// The programme's description, or nothing when there is no such programme.
bool programmeName(TransactionScreen& s, int level, QString* name)
{
    // The condition is on the programme key, so one fetch settles it: status 0 is a hit, and any
    // other status counts as not found and empties the name.
    auto& c = s.ScreenCursor(u"T02114"_s, u"SELECT ProgDes FROM catalogos.programa WHERE ProgCve = ? "_s, 0,
                             kCatalogs);
    c.SetShort(1, short(s.Attr(level, u"ProgCve"_s).toInt()));
    const bool found = c.FetchFirst() == 0;
    *name = found ? qv::RTrim(c.GetText(1)) : QString();
    // The cursor is released only after the description has been read from it.
    c.SetClosable();
    return found;
}

// Every listed subprogramme shows its programme's description.
void showProgramme(TransactionScreen& s, int level)
{
    // The result of the lookup is not needed: when the programme is missing the name comes back
    // empty, and that clears the column instead of leaving another row's text in it.
    QString name;
    programmeName(s, level, &name);
    s.SetAttr(level, u"ProgDes"_s, name);
}

// The programme of a subprogramme row must exist. When it does not, the
// programme list is offered; the key chosen there is checked again, until
// a programme that exists is taken or the user declines.
bool programmeMustExist(TransactionScreen& s, int level, int field)
{
    // Level 2 is the grid, and field 1 is ProgCve by the .field numbers in the declaration below.
    // Other fields pass at once; renumbering the grid columns would detach this check.
    if (level != 2 || field != 1)
        return true;
    // There are two ways out: true with the description filled in, or false when the offer of the
    // list is declined.
    for (;;) {
        QString name;
        if (programmeName(s, level, &name)) {
            s.SetAttr(level, u"ProgDes"_s, name);
            return true;
        }
        // Cleared before the question is asked, so that no earlier programme's description stands
        // beside a key that does not exist.
        s.SetAttr(level, u"ProgDes"_s, QString());
        if (!qv::AskYesNo(u"No existe 'PrograKELD'.. DESEA VISUALIZAR?"_s)) {
            // The cursor goes back to the programme cell, the one that has to be corrected.
            s.GridBackTo(level, u"ProgCve"_s);
            return false;
        }
        const QVariantList chosen = OpenSelection(u"WQV0AN0"_s);
        // A list closed without a choice gives key 0. It is not accepted as it stands: the next
        // pass looks it up, and if there is no programme 0 the question is asked again.
        s.SetAttr(level, u"ProgCve"_s, chosen.isEmpty() ? 0 : chosen.first().toInt());
        // The attribute and the grid's row buffer hold the key separately, so the chosen key is
        // also written into the row being edited; otherwise the cell would keep the refused
        // number. The values are taken out, one cell is changed and the whole row is put back.
        // Nothing is done when there is no grid model or no row in edit.
        if (TransactionGridModel* m = s.GridModel(level); m && m->editedRow() >= 0) {
            QVariantList cells = m->rowValues(m->editedRow());
            const int col = s.decl().level(level).gridColumnIndex(u"ProgCve"_s);
            if (col >= 0 && col < cells.size())
                cells[col] = s.Attr(level, u"ProgCve"_s);
            m->setRowBuffer(m->editedRow(), cells);
        }
        s.GridBackTo(level, u"ProgCve"_s);
    }
}

} // namespace

// The key cell is open on a new row only, because subprogrammes refer to it, while the description
// can be edited at any time. The delete check looks in catalogos.subprograma for rows with the
// same ProgCve, at grid level 2.
const TransactionDecl& TPROGRAKELD::Declaration()
{
    static const TransactionDecl decl{
        .object = u"TPROGRAKELD"_s,
        .caption = u"Catálogo de Programas KELD"_s,
        .grids = {{
            .table = u"CATALOGOS.PROGRAMA"_s,
            .columns = {
                {.name = u"ProgCve"_s, .size = 1, .key = true, .picture = u"0"_s, .caption = u"Programa"_s},
                {.name = u"ProgDes"_s, .type = ColType::Text, .size = 35, .caption = u"Descripción"_s},
            },
            .gridColumns = {
                {.column = u"ProgCve"_s, .caption = u"Programa"_s, .length = 1, .edit = CellEdit::NewRowOnly,
                 .field = 1, .aid = CellAid::Calculator},
                {.column = u"ProgDes"_s, .caption = u"Descripción"_s, .length = 35, .edit = CellEdit::Always,
                 .field = 2},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T02102"_s},   {CursorRole::Read, u"T02103"_s},
                {CursorRole::GridLoad, u"T02104"_s}, {CursorRole::Insert, u"T02106"_s},
                {CursorRole::Update, u"T02107"_s}, {CursorRole::Delete, u"T02108"_s},
            },
            .widget = u"ctrS8gs"_s,
            .fetchSize = 9,
            .lastField = 2,
            .leaveWritesRow = false,
            .blankEmptyTexts = true,
        }},
        .deleteChecks = {{.cursor = u"T02105"_s, .table = u"catalogos.subprograma"_s, .columnRead = u"ProgCve"_s,
                          .columns = {u"ProgCve"_s}, .keyColumns = {u"ProgCve"_s},
                          .description = u"CatProgsKeld"_s, .datastore = kCatalogs, .level = 2}},
        .left = 45,
        .top = 510,
        .width = 7350,
        .height = 5355,
        .navigationButtons = false,
        .deleteButton = true,
        // Esc is no command of this screen's: its keys are the fields' own.
        .escapeCloses = false,
        .gridOnly = true,
        .datastore = kCatalogs,
    };
    return decl;
}

TPROGRAKELD::TPROGRAKELD() : TransactionScreen(Declaration())
{
    // The menu mode is set on the object after construction, as it is not part of the declaration.
    setMenuMode(MenuMode::DefaultMenu);
}

// ProgDes is marked as not stored, since it belongs to the programme table; showProgramme fills
// it. The key is the pair programme and subprogramme, in that order by keyOrder, although the grid
// shows the subprogramme first. In the delete check the two column lists are paired by position:
// CanProgCve with ProgCve, CanSubProgCve with SubProgCve. Reordering one list without the other
// would compare programme numbers with subprogramme numbers.
const TransactionDecl& TCATPROGSKELD::Declaration()
{
    static const TransactionDecl decl{
        .object = u"TCATPROGSKELD"_s,
        .caption = u"Catálogo de Subprogramas KELD"_s,
        .grids = {{
            .table = u"CATALOGOS.SUBPROGRAMA"_s,
            .columns = {
                {.name = u"SubProgCve"_s, .size = 3, .key = true, .picture = u"##0;-#0"_s,
                 .caption = u"Sub Programa"_s},
                {.name = u"SubProgDes"_s, .type = ColType::Text, .size = 35, .caption = u"Descripción"_s},
                {.name = u"ProgCve"_s, .size = 1, .key = true, .picture = u"0"_s, .caption = u"Programa"_s},
                {.name = u"ProgDes"_s, .type = ColType::Text, .size = 35, .caption = u"Descripción del Programa"_s,
                 .stored = false},
            },
            .gridColumns = {
                {.column = u"SubProgCve"_s, .caption = u"Sub Programa"_s, .length = 3, .field = 2},
                {.column = u"SubProgDes"_s, .caption = u"Descripción"_s, .length = 35},
                {.column = u"ProgCve"_s, .caption = u"Programa"_s, .length = 1, .edit = CellEdit::NewRowOnly,
                 .field = 1, .aid = CellAid::Calculator},
                {.column = u"ProgDes"_s, .caption = u"Descripción del Programa"_s, .length = 35},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T02112"_s},   {CursorRole::Read, u"T02113"_s},
                {CursorRole::GridLoad, u"T02115"_s}, {CursorRole::Insert, u"T02117"_s},
                {CursorRole::Update, u"T02118"_s}, {CursorRole::Delete, u"T02119"_s},
            },
            .keyOrder = {u"ProgCve"_s, u"SubProgCve"_s},
            .widget = u"ctrS12gs"_s,
            .fetchSize = 9,
            .lastField = 2,
            .leaveWritesRow = false,
            .blankEmptyTexts = true,
        }},
        .deleteChecks = {{.cursor = u"T02116"_s, .table = u"catalogos.canal"_s, .columnRead = u"CanalCve"_s,
                          .columns = {u"CanProgCve"_s, u"CanSubProgCve"_s},
                          .keyColumns = {u"ProgCve"_s, u"SubProgCve"_s},
                          .description = u"Catálogo de Canales (KELD)"_s, .datastore = kCatalogs, .level = 2}},
        .left = 45,
        .top = 510,
        .width = 7635,
        .height = 6180,
        .navigationButtons = false,
        .deleteButton = true,
        // Esc is no command of this screen's: its keys are the fields' own.
        .escapeCloses = false,
        .hooks = {.fieldCheck = programmeMustExist, .computeRow = showProgramme},
        .gridOnly = true,
        .datastore = kCatalogs,
    };
    // The same object is returned on later calls, so the registry and the constructor see one
    // declaration.
    return decl;
}

TCATPROGSKELD::TCATPROGSKELD() : TransactionScreen(Declaration())
{
    setMenuMode(MenuMode::DefaultMenu);
}

void RegisterProgrammeScreens()
{
    // Only the addresses are passed on; the declarations are built when first asked for.
    registry::Add(&TPROGRAKELD::Declaration);
    registry::Add(&TCATPROGSKELD::Declaration);
}

} // namespace revenue
