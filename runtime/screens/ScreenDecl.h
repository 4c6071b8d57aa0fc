#pragma once
// Declarations of generated screens.
//
// A transaction screen (T...) is a TransactionDecl: its header level and the
// grid levels below it (each one the rows of the current record or row of the
// level above), each with its table, typed columns and fields or grid columns
// in tab order; the cursor names by role (texts generated from the columns, any
// one can be given verbatim); the value lists of its list fields and cells; the
// delete checks; the selection list of the header; the variants of the pattern
// it uses; and the few hooks where it differs. A selection list (WQV...) or a
// work panel grid is a ListDecl: filters, grid columns, the reading cursor and
// its statement, the result columns.
//
// Declarations read as data: every literal names its members.
//
//   const TransactionDecl decl{
//       .object = u"TVTABCO"_s,
//       .caption = u"Catálogo de Bancos"_s,
//       .params = {u"SucCve"_s, u"UopCve"_s},
//       .header = {
//           .table = u"ZEP.BCBANCO"_s,
//           .columns = {{.name = u"bnumban"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s}},
//           ...
//       },
//       .grids = {{.table = u"ZEP.BKCUENTABANCARIA"_s, ...}},
//       .hooks = {.beforeWrite = refuseNamelessBank},
//   };
//
// The engines (TransactionScreen, SelectionList) read nothing else: labels,
// widths, pictures and upper case come from the column descriptors.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace qv::data {
class Cursor;
}

namespace qv::screens {

class TransactionScreen;

// ---------------------------------------------------------------- columns

enum class ColType {
    Short,      // 16-bit integer (numbers of up to 4 digits)
    Long,       // 32-bit integer (5 to 9 digits)
    Text,       // fixed-width character column, trimmed on the right when read
    Money,      // qv::Currency: four fixed decimals, typed with `decimals`
    Date,       // qv::Date, a day
    DateTime,   // qv::Date with its time of day
};

struct ColumnDecl {
    QString name;            // database column ("bnumban")
    ColType type = ColType::Short;
    int size = 4;            // digits of a number, width of a text; money: the
                             // length of the typed text (QV_AXFUN::TextToCurrency)
    int decimals = 0;        // money: decimals kept from the typed text
    bool key = false;
    bool nullable = false;   // non-key columns written with a null indicator
    QString picture;         // display picture ("###0;-##0", ">", "dd/mm/yyyy"); "" = as typed
    bool upper = false;      // typed letters upper-cased
    QString attr;            // the screen's attribute ("ibnumban"); "" = name
    int attrNo = 0;          // the attribute's number ("A585..."), for prompt names
    QString caption;         // label of the field / heading of the grid column
    // A value of the screen (a computed amount, a lookup's answer): carried
    // with the record or row but never read from or written to the table.
    bool stored = true;
    // A value the caller gives: reading a record or blanking the level leaves
    // it as it is, and the changed-record check does not compare it.
    bool held = false;
    // Written as NULL when empty (a number 0, a blank text, the empty date),
    // by the insert and the update alike, whatever its null indicator says.
    bool nullWhenEmpty = false;

    QString attribute() const { return attr.isEmpty() ? name : attr; }
    bool isNumber() const { return type == ColType::Short || type == ColType::Long || type == ColType::Money; }
    bool isText() const { return type == ColType::Text; }
    bool isDate() const { return type == ColType::Date || type == ColType::DateTime; }
};

// ------------------------------------------------------------ value lists

// The entries of a list field or a list cell: pairs of key and caption. A
// fixed list gives its entries in order; a list from a table reads them with
// its cursor, sorted by caption. Keys have the type of the column they fill.
struct ValueListDecl {
    QString name;                                  // named by FieldDecl::list / GridColumnDecl::list
    QList<QPair<QVariant, QString>> entries;       // a fixed list
    QString table;                                 // a list from a table ("ZEP.C_USOCFDI")
    QString key;                                   // its key column
    QString caption;                               // its caption column
    QString cursor;                                // the cursor that reads it ("DC1403218")
    QString datastore = QStringLiteral("Default");
};

// ------------------------------------------------------------------ fields

enum class FieldKind {
    Enterable,     // the user can enter it: focus validates the fields before it
    DisplayOnly,   // shows a value from the database; disabled outside "DSP"
    Disabled,      // disabled in the form's design (screen parameters, ...)
};

enum class FieldControl {
    Edit,       // a text box
    CheckBox,   // a tick box: checked 1, clear 0 (label: its text)
    List,       // a drop-down list of a ValueListDecl: shows the caption, holds the key
};

// A field of the header, in tab order. number: its place in the validation
// chain (1 = the key field), 0 for fields outside the chain.
struct FieldDecl {
    QString column;          // column of the level, or a derived value's name
    QString widget;          // "edtQVA585"
    FieldKind kind = FieldKind::Enterable;
    int number = 0;
    QString label;           // "" = the column's caption; blank = no label
    QString picture;         // "" = the column's picture
    bool derived = false;    // a looked-up or computed value (column names the value), never written
    QString prompt;          // selection list opened with F4 ("WQV05B0"); "" = none
    // The columns the list's results go into, in the list's order (a list
    // that hands back a branch and a unit); empty = the field's own column.
    QStringList promptColumns;
    FieldControl control = FieldControl::Edit;
    QString list;            // List: the value list
    // Place in the header's grid of fields (row -1: the fields flow two to a
    // row): the label at `col`, the field after it over `span` columns.
    int row = -1;
    int col = 0;
    int span = 1;
    bool belowGrid = false;  // placed under the grid (totals)
    int chars = 0;           // width in characters; 0 = from the column
    // Characters the box takes where the screen lets more be typed than the
    // column holds (a number beyond its digits then becomes its limit with
    // a beep); 0 = the column's digits or width.
    int length = 0;
    // Kept, not shown: the field holds and checks its value (a key the caller
    // fixes) but neither it nor its label appears on the form.
    bool visible = true;
};

// A column of a grid level.
enum class CellEdit { Never, NewRowOnly, Always };
// What the right button opens on an editable cell of the column: the
// calculator on the cell's number (an empty cell as 0), or the calendar at
// the pointer on its date; the result goes into the cell as if typed, so the
// cell's own reading (its digits, its date) applies to it.
enum class CellAid { None, Calculator, Calendar };
enum class CellKind {
    Text,       // typed in a text editor
    CheckBox,   // stored 1 shows checked; checked gives 1
    List,       // a drop-down of a ValueListDecl: shows the caption, holds the key
};
struct GridColumnDecl {
    QString column;
    QString caption;
    int length = 0;              // maximum characters in the cell
    CellEdit edit = CellEdit::Never;
    CellKind kind = CellKind::Text;
    bool visible = true;
    int field = 0;               // the row field validated when leaving it (0 none)
    QString list;                // List: the value list
    QString picture;             // "" = the column's picture
    int width = 0;               // twips; 0 = fitted to the contents
    CellAid aid = CellAid::None; // the right button's aid on the cell
};

// ----------------------------------------------------------------- cursors

enum class CursorRole {
    Read,        // record / row by its full key, no lock
    Lock,        // the same, FOR UPDATE OF the non-key columns NOWAIT
    Navigate,    // header: from a key onward in key order
    ChildKeys,   // the keys of the next level's rows of one record / row (cascade delete)
    Insert,
    Update,
    Delete,
    GridLoad,    // grid: the rows of the record above and the parameters, in key order
};

// A running total of a grid level: kept by increments as rows are written,
// saved after every accepted row and put back when a row is refused or
// abandoned. With a column it is the sum of that column over the rows; without
// one it is a value the screen sets that is saved and restored with the sums.
struct TotalDecl {
    QString name;
    QString column;
};

// The rows of a level numbered from a counter of the level above: a new row
// takes the counter plus one as its number; the counter is written back when
// the level is left.
struct NumberingDecl {
    QString column;          // the row's number ("consfactmp"); "" = no numbering
    QString counter;         // the column of the level above with the last number ("ultconsetmp")
    QString cursor;          // the cursor that writes the counter back ("T01409")
    int limit = 0;           // the highest number a row may take (0: no limit)
    QString limitMessage;    // shown when a new row would pass it; %1 is the limit
};

struct LevelDecl {
    QString table;            // "ZEP.BCBANCO"
    QString description;      // header: text of the delete question ("vtabco")
    QList<ColumnDecl> columns;   // in the order every statement names them
    QList<FieldDecl> fields;     // header: tab order; grids: unused
    QList<GridColumnDecl> gridColumns;   // grids only, in column order
    QMap<CursorRole, QString> cursorNames;
    QMap<CursorRole, QString> cursorTexts;   // verbatim texts (override the generated ones)
    QStringList keyOrder;     // order of the key parameters; "" = the key columns' order
    QString widget;           // grid: the grid control's name ("ctrS12gs")
    QString caption;          // grid: a caption shown over it; "" = none
    int fetchSize = 10;
    int lastField = 0;        // highest field number (the confirm position is lastField + 1)
    // Header: the field whose check reads the record by its key. A key typed
    // in several fields numbers them 1..keyField in key order; the fields
    // before the last are checked by the fieldCheck hook (a looked-up name).
    int keyField = 1;

    // Grid levels.
    QList<TotalDecl> totals;
    NumberingDecl numbering;
    int recheckFrom = 0;      // the row's fields from this one are checked again when it is written
    bool leaveWritesRow = true;   // leaving the level upwards writes a changed row (false: drops it)
    // A changed row that another user changed or deleted since it was read is
    // shown again as it is stored now (the edits dropped), so that another
    // attempt cannot write the stale row over the other user's change.
    bool reloadChangedRow = false;
    // The rows are shown one at a time in single fields (a form of the grid
    // columns) with buttons to the first, previous, next and last row.
    bool singleFields = false;
    // After a new row is written the level stands on a blank new row (in
    // "INS") instead of on the row just written (in "UPD").
    bool blankAfterInsert = false;
    // An empty text goes out as one blank: the level writes no NULL.
    bool blankEmptyTexts = false;
    // The question a delete of the level's record or row asks; "" = the
    // engine's: "Eliminar toda la información en" and the description for a
    // header with levels below it, "Realmente desea eliminar estos datos?"
    // otherwise.
    QString deleteQuestion;
    // The level whose current record or row holds this level's rows; 0: the
    // level before. Levels with one parent are siblings (a unit's warehouses
    // and its codes): each holds rows of the parent's current row, and going
    // from one to the other passes through the parent, its row written.
    int parent = 0;

    int columnIndex(const QString& name) const;
    const ColumnDecl* column(const QString& name) const;
    QList<int> keyColumns() const;   // in keyOrder when given
    QList<int> nonKeyColumns() const;   // stored non-key columns
    QList<int> comparedColumns() const;   // non-key columns the changed-record check compares
    QString tableName() const;   // "BCBANCO": the table without its schema, upper case
    int gridColumnIndex(const QString& column) const;   // -1 when not shown in the grid
    // Grid levels: the stored columns a row keeps that no grid column shows
    // (held ones excepted: the caller gives those to every row), in column
    // order. Each row keeps their values after its cells, as read, so that
    // writing a row writes back its own values unless a hook sets them.
    QList<int> carriedColumns() const;
    int lastGridField() const;   // the highest field of the grid columns
};

// One read of a delete check: a row of the table for the record refuses the delete.
struct DeleteCheckDecl {
    QString cursor;           // "T00697"
    QString table;            // "ZEP.CLIENTEDIVERMASK"
    QString columnRead;       // "CteSucCve"; "" = the first compared column
    QStringList columns;      // compared columns, bound with the values of keyColumns
    QStringList keyColumns;   // the record's columns whose values they must equal
    QString description;      // "Cliente Rodor Odev"
    QString datastore = QStringLiteral("Default");
    // The level whose record or row the check reads its key values from; a
    // check of a grid level runs when one of its rows is deleted.
    int level = 1;
};

// -------------------------------------------------------------------- hooks

struct TransactionHooks {
    // Extra check of a field after the engine took its value (level 1, or a
    // grid level's row field); false fails it (the hook shows its message).
    std::function<bool(TransactionScreen&, int level, int field)> fieldCheck;
    // A grid row whose fields all passed, before it is processed; false keeps
    // it unwritten.
    std::function<bool(TransactionScreen&, int level)> rowCheck;
    // After the key validation read the record (found or not); false fails it.
    std::function<bool(TransactionScreen&, bool found)> afterKeyRead;
    // Before the write of a level in a mode ("INS", "UPD", "DLT"); false stops
    // the process with nothing written (the hook shows its own message). A
    // write of the hook's own at a grid level that the database refused for
    // the work itself took the visit's work with it: the hook returns false
    // without a message, and the engine tells the visit lost.
    std::function<bool(TransactionScreen&, int level, const QString& mode)> beforeWrite;
    // Extra delete check of the header, after the declared ones and before
    // the question; false refuses the delete (the hook shows its message).
    std::function<bool(TransactionScreen&)> deleteCheck;
    // After the header field states were set (lookups shown with them).
    std::function<void(TransactionScreen&)> fieldStates;
    // After a header record was loaded or cleared, to show derived fields.
    std::function<void(TransactionScreen&)> afterLoad;
    // The computed columns of a grid level's current row, from its other
    // attributes (a loaded row, or the row being edited when the screen asks).
    std::function<void(TransactionScreen&, int level)> computeRow;
    // The running totals of a grid level changed (to show them).
    std::function<void(TransactionScreen&, int level)> totalsChanged;
    // The grid levels were left for the header and the work committed.
    std::function<void(TransactionScreen&)> afterCommit;
    // The levels below the header are being left: runs on the open work,
    // before its commit, so what it writes (a number handed out to the
    // record) is committed with the record and its rows, in one step. false
    // (its message shown, nothing of its own written): nothing is committed
    // and the screen stays at the level it was leaving, its work pending;
    // unless the work ended meanwhile (a procedure it called committed and
    // the database refused that commit): then the visit is lost, as after a
    // refused commit, and the record is back on the header as typed.
    std::function<bool(TransactionScreen&)> insideCommit;
    // An insert of a level refused as a duplicate key (another user stored
    // the key, or a value only one row may hold, since it was checked): the
    // message that names what holds it; "" = "Ya existe el registro".
    std::function<QString(TransactionScreen&, int level)> duplicateMessage;
    // An insert whose key number is handed out at the write: the hook takes
    // the number (from the allocator, in the same transaction), sets the key
    // attribute and calls insert, which binds the level's attributes and
    // executes; it returns the insert's status (or the allocator's refusal).
    std::function<int(TransactionScreen&, int level, const std::function<int()>& insert)> numberedInsert;
    // The screen unloads, whatever happened before: its own closing work
    // (numbering the record it held, ...). Runs before the cursors are released.
    std::function<void(TransactionScreen&)> onExit;
    // A new row of a grid level starts (typing on its add-new row): presets
    // of the row's attributes (a key the user may not choose), shown in its
    // cells and checked with the row.
    std::function<void(TransactionScreen&, int level)> newRow;
    // The current row of a grid level changed (another row, the add-new row,
    // or the row just written or deleted): the screen's own cell locks for
    // that row (SetGridColumnState), from its attributes.
    std::function<void(TransactionScreen&, int level)> rowEntered;
    // A grid row was written or deleted (mode "INS", "UPD", "DLT"), its work
    // still open: what the screen reads back over the stored rows (a balance)
    // and shows, after the level's totals took the row.
    std::function<void(TransactionScreen&, int level, const QString& mode)> rowWritten;
    // What a grid row's write brings with it on a screen with a header,
    // written right after the row (mode "INS", "UPD", "DLT") on its open
    // work: the receipt's row in the treasury's queue. Its status, 0 when
    // written; any other status loses the visit (its work rolled back, told
    // with that status's cause, as a row the database refused is), so that no
    // row is kept without what it brings.
    std::function<int(TransactionScreen&, int level, const QString& mode)> rowBrings;
    // A grid cell the screen's own rules close for the values of its row (a
    // paid row takes no more input): true locks the column on that row. cells
    // are the row's values in grid-column order (the row being edited: as
    // typed so far).
    std::function<bool(const TransactionScreen&, int level, const QVariantList& cells, int column)> cellLocked;
    // A grid level that drops a changed row when it is left upwards
    // (leaveWritesRow false): true writes the row being edited instead, as
    // a row is written when it is left (a row that holds what the clerk typed
    // and the screen could not take yet, to be taken once it can). A write
    // that fails keeps the level, the row as typed.
    std::function<bool(const TransactionScreen&, int level)> leaveWritesThisRow;
    // The header's navigation reads only some of the records (the user's
    // own): binds the parameters its verbatim text has after the key ones,
    // from position pos on.
    std::function<void(TransactionScreen&, qv::data::Cursor&, int pos)> navigateParams;
    // A grid level loads only some of the rows (a screen parameter that is no
    // key): binds the parameters its verbatim load text has after the key
    // ones, from position pos on.
    std::function<void(TransactionScreen&, qv::data::Cursor&, int level, int pos)> gridLoadParams;
};

// ------------------------------------------------------------ transactions

// A button of the screen's own (print, a step of the screen): placed in the
// button row after the delete button, or right before the exit button; its
// click runs the hook with the focused field's text taken first, unless the
// screen is busy.
struct DesignerButtonDecl {
    QString name;      // "Btn_print", "Ins_anio"
    QString caption;   // "" = an icon-only button named by its tool tip
    QString toolTip;
    std::function<void(TransactionScreen&)> run;
    bool beforeExit = false;   // after the record bar, right before "Salir"
};

struct TransactionDecl {
    QString object;                 // "TVTABCO"
    QString caption;                // "Catálogo de Bancos"
    QStringList params;             // columns that are screen parameters, in call order
    LevelDecl header;
    // Levels 2, 3, ...: each holds the rows of the current record or row of
    // the level before it; its key is that level's key, the parameters and
    // its own key columns.
    QList<LevelDecl> grids;
    QList<ValueListDecl> lists;
    QList<DeleteCheckDecl> deleteChecks;
    QString selectionList;          // object of the header's selection list ("WQV05B0")
    int left = 0, top = 0;          // placement in twips
    int width = 9600, height = 4800; // client area in twips
    QString helpTopic;
    // Title of "Fecha inválida", shown when a date typed into a header field
    // or a grid cell is no date: the field (the cell) is refused, the cursor
    // stays on it, nothing is written. "" the program's own title.
    QString dateTitle;

    // Variants of the pattern.
    bool startWithoutNavigation = false;   // the start step moves to no record
    bool navigationButtons = true;         // "|<", "<", ">", ">|" and "Seleccionar"
    bool deleteButton = false;             // Btn_delete: the record at the header, the selected rows at a grid level
    bool nonWaitingEntry = false;          // the entry shows the screen and returns at once
    bool enterKeyConfirms = false;         // no confirm button: Enter anywhere confirms
    // Esc presses "Salir" (nothing typed is written; a grid row being typed
    // drops its changes first, as the grid's own Esc). false: Esc is no
    // command of the screen's.
    bool escapeCloses = true;
    bool fieldsDisabled = false;           // non-key fields disabled in every mode
    // A new record's number is handed out when it is written (beforeWrite):
    // a proposal another program took meanwhile is not refused at the key,
    // the write takes the next free number.
    bool numberedAtWrite = false;
    // Called in a mode ("INS", "UPD"): the call ends after a successful
    // confirm, and when the caller's key cannot be used in that mode.
    bool closeAfterConfirm = false;
    // A screen without levels below the header, after a confirmed insert:
    // the record is blanked, its own key too (the caller's keys stay), and
    // the screen waits for the next new record in "INS". true: the key stays
    // and only the other fields are blanked.
    bool keepKeyAfterInsert = false;
    // While a record is being added ("INS"), the confirm on its rows writes
    // the current row and then leaves the rows as a click on the header does:
    // the work is committed and the after-commit hook runs (the next blank
    // record). A record being changed keeps the confirm of its rows.
    bool confirmEndsNewRecord = false;
    // Called in "DLT": the record's fields after the key are checked first,
    // as a confirm checks them; one that fails (its message shown) refuses
    // the delete and the call ends.
    bool checkFieldsBeforeDelete = false;
    QString enterButton = QStringLiteral("Btn_enter1");
    // Buttons placed in a row at the top of the screen, above the fields, in
    // this order (the confirm, delete, navigation, exit and declared buttons
    // by name); the others keep the row at the bottom. Empty: every button
    // in the bottom row.
    QStringList topButtons;
    // Buttons placed before the fields that flow under the grid (the
    // totals), on their first row and in this order; a screen without such
    // fields shows them in a row of their own under the grid.
    QStringList besideTotalsButtons;
    // Buttons shown but never enabled: a screen that always works on the
    // record it was called for shows its record bar disabled.
    QStringList disabledButtons;
    QList<DesignerButtonDecl> designerButtons;

    TransactionHooks hooks;

    // The whole table in one grid (level 2) and no header of fields: every
    // row is loaded when the screen opens; a row is checked, written and
    // committed on its own when it is left forwards or confirmed, dropped when
    // it is left upwards or backwards; a change or delete compares the stored
    // row with the row as the grid loaded it.
    bool gridOnly = false;
    // The datastore of the levels' own cursors.
    QString datastore = QStringLiteral("Default");
    // The header's rows of placed fields (row >= 0, above the grids) each
    // laid out at its own widths, a row's labels and fields side by side in
    // their columns' order, instead of in columns every row shares: a long
    // caption widens its own row only.
    bool headerRowsApart = false;

    bool hasGrid() const { return !grids.isEmpty(); }
    int levelCount() const { return 1 + int(grids.size()); }
    // Level 1 is the header, 2 the first grid level, ...
    const LevelDecl& level(int n) const { return n <= 1 ? header : grids[n - 2]; }
    // The level above level n (its parent; 0 for the header).
    int parentOf(int n) const;
    // The levels whose parent is n, in order.
    QList<int> childrenOf(int n) const;
    // Whether level n lies below level above (its child, grandchild, ...).
    bool isBelow(int n, int above) const;
    const ValueListDecl* list(const QString& name) const;
    // The header's own key columns: those entered in a field of the chain
    // (or, failing that, the key columns that are not parameters).
    QList<int> headerOwnKeys() const;
    // Whether a key column of a grid level comes from above (a parameter or a
    // key of the level before) rather than from the row itself.
    bool inheritedKey(int level, const QString& column) const;
};

// ------------------------------------------------------------------- lists

enum class FilterKind { LowerBound, Like };

struct FilterDecl {
    QString widget;      // "edtQVVC585"
    QString caption;     // "Número de Banco"
    QString column;      // "bnumban"
    FilterKind kind = FilterKind::LowerBound;
    ColType type = ColType::Short;
    int size = 4;        // digits, or the column width for LIKE; money: the typed length
    QString picture;
    bool upper = false;
    int decimals = 0;    // money: decimals kept from the typed text (QV_AXFUN::TextToCurrency)
};

struct ListColumnDecl {
    QString column;      // column of the statement
    QString field;       // local field name ("ibnumban")
    QString caption;
    ColType type = ColType::Short;
    int size = 4;
    QString picture;
    // The user may type into the cell: the value stays in the grid's row (a
    // reload reads the table again) and the screen's hooks read it as the
    // row's value. Text is cut to `size` (in capitals with the picture ">"),
    // numbers read with `size` digits, money with `size` digits and 2
    // decimals. Dates are never typed into.
    bool editable = false;
};

struct ListDecl {
    QString object;          // "WQV05B0"
    QString caption;         // "Selection List BCBANCO"
    QString table;           // "ZEP.BCBANCO"
    QString cursor;          // "W03312"
    QString gridWidget;      // "ctrS10gs"
    QString sql;             // verbatim statement; "" = generated
    QStringList selectColumns;   // generated statement: columns read, in order ("" = grid columns)
    QStringList orderBy;
    int fetchSize = 10;
    QList<FilterDecl> filters;
    QList<ListColumnDecl> columns;   // grid columns = local fields, in order
    QStringList results;     // the local fields returned by a confirm, in call order
    QString helpTopic;
    int width = 6420, height = 4680;
    QString datastore = QStringLiteral("Default");   // where the list reads
    QString enterCaption;    // the confirm button's text ("" = "Confirmar")
    QString messageTitle;    // title of the list's own messages ("" = its short name)
    bool loadAtStart = true; // false: the grid stays empty until the first reload
    bool emptyInvalidDate = false;   // "Fecha inválida" empties the filter (else the text stays to correct)
    bool escapeCloses = true;        // Esc presses "Cerrar"; false: Esc is no command of the list's
};

// ---------------------------------------------------------------- registry

// Every declared screen registers itself once; the generic test walks them.
// A screen registers the function that declares it, so that a program's
// start registers its screens without building their declarations: each is
// built the first time the registry is asked for it (or for them all).
namespace registry {
using TransactionSource = const TransactionDecl& (*)();
using ListSource = const ListDecl& (*)();
void Add(const TransactionDecl* decl);
void Add(const ListDecl* decl);
void Add(TransactionSource declare);
void Add(ListSource declare);
QList<const TransactionDecl*> Transactions();
QList<const ListDecl*> Lists();
const TransactionDecl* FindTransaction(const QString& object);
const ListDecl* FindList(const QString& object);
} // namespace registry

// The statement of a role, generated from the level (or the verbatim text).
QString CursorText(const TransactionDecl& decl, int level, CursorRole role);
// The keys of a grid level's rows under its parent's current record or row
// (a cascade delete reads them): the parent's child-keys cursor for its first
// child, the level's own child-keys cursor for a later sibling.
QString ChildKeysText(const TransactionDecl& decl, int child);
// The statement that writes a numbered level's counter into the level above
// (by that level's key); "" when the level is not numbered.
QString CounterCursorText(const TransactionDecl& decl, int level);
// The statement that reads a list from a table: key, caption, sorted by caption.
QString ListCursorText(const ValueListDecl& list);
// The generated statement of a list (or its verbatim text).
QString ListSql(const ListDecl& decl);
// Problems found in a declaration, one text each (empty when sound); used by
// the generic registry test and by the engine in debug builds.
QStringList CheckDeclaration(const TransactionDecl& decl);
QStringList CheckDeclaration(const ListDecl& decl);

} // namespace qv::screens
