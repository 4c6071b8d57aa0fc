#pragma once
// Declarations of generated screens.
//
// A transaction screen (T...) is a TransactionDecl: its header level and
// optional grid level, each with its table, typed columns and fields in tab
// order; the cursor names by role (texts generated from the columns, any one
// can be given verbatim); the delete checks; the selection list of the header;
// the variants of the pattern it uses; and the few hooks where it differs.
// A selection list (WQV...) or a work panel grid is a ListDecl: filters, grid
// columns, the reading cursor and its statement, the result columns.
//
// The engines (TransactionScreen, SelectionList) read nothing else: labels,
// widths, pictures and upper case come from the column descriptors.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace qv::screens {

class TransactionScreen;

// ---------------------------------------------------------------- columns

enum class ColType {
    Short,   // 16-bit integer (numbers of up to 4 digits)
    Long,    // 32-bit integer (5 to 9 digits)
    Text,    // fixed-width character column, trimmed on the right when read
};

struct ColumnDecl {
    QString name;            // database column ("bnumban")
    ColType type = ColType::Short;
    int size = 4;            // digits of a number, width of a text
    bool key = false;
    bool nullable = false;   // non-key columns written with a null indicator
    QString picture;         // display picture ("###0;-##0", ">"); "" = as typed
    bool upper = false;      // typed letters upper-cased
    QString attr;            // the screen's attribute ("ibnumban"); "" = name
    int attrNo = 0;          // the attribute's number ("A585..."), for prompt names
    QString caption;         // label of the field / heading of the grid column

    QString attribute() const { return attr.isEmpty() ? name : attr; }
    bool isNumber() const { return type != ColType::Text; }
};

// ------------------------------------------------------------------ fields

enum class FieldKind {
    Enterable,     // the user can enter it: focus validates the fields before it
    DisplayOnly,   // shows a value from the database; disabled outside "DSP"
    Disabled,      // disabled in the form's design (screen parameters, ...)
};

// A field of the header, in tab order. number: its place in the validation
// chain (1 = the key field), 0 for fields outside the chain.
struct FieldDecl {
    QString column;          // column of the level, or a derived value's name
    QString widget;          // "edtQVA585"
    FieldKind kind = FieldKind::Enterable;
    int number = 0;
    QString label;           // "" = the column's caption
    QString picture;         // "" = the column's picture
    bool derived = false;    // a looked-up value (column names the value), never written
    QString prompt;          // selection list opened with F4 ("WQV05B0"); "" = none
};

// A column of the grid level.
enum class CellEdit { Never, NewRowOnly, Always };
struct GridColumnDecl {
    QString column;
    QString caption;
    int length = 0;              // maximum characters in the cell
    CellEdit edit = CellEdit::Never;
    bool checkBox = false;       // stored 1 shows checked; checked gives 1
    bool visible = true;
    int field = 0;               // the row field validated when leaving it (0 none)
};

// ----------------------------------------------------------------- cursors

enum class CursorRole {
    Read,        // record / row by its full key, no lock
    Lock,        // the same, FOR UPDATE OF the non-key columns NOWAIT
    Navigate,    // header: from a key onward in key order
    ChildKeys,   // header: the grid table's keys of one header (cascade delete)
    Insert,
    Update,
    Delete,
    GridLoad,    // grid: the rows of one header and the parameters, in key order
};

struct LevelDecl {
    QString table;            // "ZEP.BCBANCO"
    QString description;      // header: text of the delete question ("vtabco")
    QList<ColumnDecl> columns;   // in the order every statement names them
    QList<FieldDecl> fields;     // header: tab order; grid: unused
    QList<GridColumnDecl> gridColumns;   // grid only, in column order
    QMap<CursorRole, QString> cursorNames;
    QMap<CursorRole, QString> cursorTexts;   // verbatim texts (override the generated ones)
    QStringList keyOrder;     // order of the key parameters; "" = the key columns' order
    QString widget;           // grid: the grid control's name ("ctrS12gs")
    int fetchSize = 10;
    int lastField = 0;        // highest field number (the confirm position is lastField + 1)

    int columnIndex(const QString& name) const;
    const ColumnDecl* column(const QString& name) const;
    QList<int> keyColumns() const;   // in keyOrder when given
    QList<int> nonKeyColumns() const;
    QString tableName() const;   // "BCBANCO": the table without its schema, upper case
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
};

// -------------------------------------------------------------------- hooks

struct TransactionHooks {
    // Extra check of a field after the engine took its value (level 1 or 2).
    std::function<bool(TransactionScreen&, int level, int field)> fieldCheck;
    // After the key validation read the record (found or not); false fails it.
    std::function<bool(TransactionScreen&, bool found)> afterKeyRead;
    // Before the write of a level in a mode ("INS", "UPD", "DLT"); false stops
    // the process with nothing written (the hook shows its own message).
    std::function<bool(TransactionScreen&, int level, const QString& mode)> beforeWrite;
    // Extra delete check of the header, after the declared ones and before
    // the question; false refuses the delete (the hook shows its message).
    std::function<bool(TransactionScreen&)> deleteCheck;
    // After the header field states were set (lookups shown with them).
    std::function<void(TransactionScreen&)> fieldStates;
    // After a header record was loaded or cleared, to show derived fields.
    std::function<void(TransactionScreen&)> afterLoad;
};

// ------------------------------------------------------------ transactions

struct TransactionDecl {
    QString object;                 // "TVTABCO"
    QString caption;                // "Catálogo de Bancos"
    QStringList params;             // columns that are screen parameters, in call order
    LevelDecl header;
    bool hasGrid = false;
    LevelDecl grid;                 // its key = the header key, the parameters, own keys
    QList<DeleteCheckDecl> deleteChecks;
    QString selectionList;          // object of the header's selection list ("WQV05B0")
    int width = 9600, height = 4800; // client area in twips

    // Variants of the pattern.
    bool startWithoutNavigation = false;   // the start step moves to no record
    bool navigationButtons = true;         // "|<", "<", ">", ">|" and "Seleccionar"
    bool deleteButton = false;             // Btn_delete (header-only screens)
    bool nonWaitingEntry = false;          // the entry shows the screen and returns at once
    bool enterKeyConfirms = false;         // no confirm button: Enter anywhere confirms
    bool fieldsDisabled = false;           // non-key fields disabled in every mode
    QString enterButton = QStringLiteral("Btn_enter1");

    TransactionHooks hooks;

    // The header's own key columns: those entered in a field of the chain
    // (or, failing that, the key columns that are not parameters).
    QList<int> headerOwnKeys() const;
};

// ------------------------------------------------------------------- lists

enum class FilterKind { LowerBound, Like };

struct FilterDecl {
    QString widget;      // "edtQVVC585"
    QString caption;     // "Número de Banco"
    QString column;      // "bnumban"
    FilterKind kind = FilterKind::LowerBound;
    ColType type = ColType::Short;
    int size = 4;        // digits, or the column width for LIKE
    QString picture;
    bool upper = false;
};

struct ListColumnDecl {
    QString column;      // column of the statement
    QString field;       // local field name ("ibnumban")
    QString caption;
    ColType type = ColType::Short;
    int size = 4;
    QString picture;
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
};

// ---------------------------------------------------------------- registry

// Every declared screen registers itself once; the generic test walks them.
namespace registry {
void Add(const TransactionDecl* decl);
void Add(const ListDecl* decl);
QList<const TransactionDecl*> Transactions();
QList<const ListDecl*> Lists();
const TransactionDecl* FindTransaction(const QString& object);
const ListDecl* FindList(const QString& object);
} // namespace registry

// The statement of a role, generated from the level (or the verbatim text).
// For the grid level, `header` gives the header key columns and `params` the
// screen parameters.
QString CursorText(const TransactionDecl& decl, int level, CursorRole role);
// The generated statement of a list (or its verbatim text).
QString ListSql(const ListDecl& decl);
// Problems found in a declaration, one text each (empty when sound); used by
// the generic registry test and by the engine in debug builds.
QStringList CheckDeclaration(const TransactionDecl& decl);
QStringList CheckDeclaration(const ListDecl& decl);

} // namespace qv::screens
