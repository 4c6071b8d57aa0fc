#include "runtime/screens/ScreenDecl.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <type_traits>

namespace qv::screens {

int LevelDecl::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const ColumnDecl* LevelDecl::column(const QString& name) const
{
    const int i = columnIndex(name);
    return i < 0 ? nullptr : &columns[i];
}

QList<int> LevelDecl::keyColumns() const
{
    QList<int> out;
    if (!keyOrder.isEmpty()) {
        for (const QString& k : keyOrder) {
            const int i = columnIndex(k);
            if (i >= 0 && columns[i].key)
                out << i;
        }
        return out;
    }
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].key)
            out << i;
    return out;
}

QList<int> LevelDecl::nonKeyColumns() const
{
    QList<int> out;
    for (int i = 0; i < columns.size(); ++i)
        if (!columns[i].key && columns[i].stored)
            out << i;
    return out;
}

QList<int> LevelDecl::comparedColumns() const
{
    QList<int> out;
    for (int i : nonKeyColumns())
        if (!columns[i].held)
            out << i;
    return out;
}

QString LevelDecl::tableName() const
{
    const int dot = int(table.indexOf(QLatin1Char('.')));
    return (dot < 0 ? table : table.mid(dot + 1)).toUpper();
}

int LevelDecl::gridColumnIndex(const QString& name) const
{
    for (int g = 0; g < gridColumns.size(); ++g)
        if (gridColumns[g].column.compare(name, Qt::CaseInsensitive) == 0)
            return g;
    return -1;
}

QList<int> LevelDecl::carriedColumns() const
{
    QList<int> out;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].stored && !columns[i].held && gridColumnIndex(columns[i].name) < 0)
            out << i;
    return out;
}

int LevelDecl::lastGridField() const
{
    int last = 0;
    for (const GridColumnDecl& g : gridColumns)
        last = std::max(last, g.field);
    return last;
}

const ValueListDecl* TransactionDecl::list(const QString& name) const
{
    for (const ValueListDecl& l : lists)
        if (l.name.compare(name, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

QList<int> TransactionDecl::headerOwnKeys() const
{
    QList<int> out;
    for (int i : header.keyColumns())
        for (const FieldDecl& f : header.fields)
            if (f.number > 0 && !f.derived && f.column.compare(header.columns[i].name, Qt::CaseInsensitive) == 0)
                out << i;
    if (!out.isEmpty())
        return out;
    for (int i : header.keyColumns())
        if (!params.contains(header.columns[i].name, Qt::CaseInsensitive))
            out << i;
    return out;
}

bool TransactionDecl::inheritedKey(int n, const QString& column) const
{
    if (n <= 1)
        return false;
    if (params.contains(column, Qt::CaseInsensitive))
        return true;
    const ColumnDecl* above = level(parentOf(n)).column(column);
    return above && above->key;
}

namespace registry {
namespace {
// A registered declaration: built already, or the function that builds it.
template <class Decl> struct Entry {
    using Source = const Decl& (*)();
    const Decl* built = nullptr;
    Source declare = nullptr;
    const Decl* get()
    {
        if (!built)
            built = &declare();
        return built;
    }
};
template <class Decl> using Entries = QList<Entry<Decl>>;
Entries<TransactionDecl>& transactions()
{
    static Entries<TransactionDecl> list;
    return list;
}
Entries<ListDecl>& lists()
{
    static Entries<ListDecl> list;
    return list;
}
// A declaration registered again (each program's start registers its
// screens) keeps its one entry.
template <class Decl>
void add(Entries<Decl>& entries, const std::type_identity_t<Decl>* decl, typename Entry<Decl>::Source declare)
{
    for (const Entry<Decl>& e : entries)
        if ((decl && e.built == decl) || (declare && e.declare == declare))
            return;
    entries.append({decl, declare});
}
// Every declaration, built, each once (a declaration registered both ways is
// one).
template <class Decl> QList<const Decl*> all(Entries<Decl>& entries)
{
    QList<const Decl*> out;
    for (Entry<Decl>& e : entries)
        if (const Decl* d = e.get(); !out.contains(d))
            out.append(d);
    return out;
}
template <class Decl> const Decl* find(Entries<Decl>& entries, const QString& object)
{
    for (Entry<Decl>& e : entries)
        if (const Decl* d = e.get(); d->object.compare(object, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}
} // namespace

void Add(const TransactionDecl* decl) { if (decl) add(transactions(), decl, nullptr); }
void Add(const ListDecl* decl) { if (decl) add(lists(), decl, nullptr); }
void Add(TransactionSource declare) { if (declare) add(transactions(), nullptr, declare); }
void Add(ListSource declare) { if (declare) add(lists(), nullptr, declare); }
QList<const TransactionDecl*> Transactions() { return all(transactions()); }
QList<const ListDecl*> Lists() { return all(lists()); }
const TransactionDecl* FindTransaction(const QString& object) { return find(transactions(), object); }
const ListDecl* FindList(const QString& object) { return find(lists(), object); }
} // namespace registry

namespace {

// The stored columns of a level, keys aliased to their attribute names.
QString selectList(const LevelDecl& level, bool aliasKeys)
{
    QStringList cols;
    for (const ColumnDecl& c : level.columns) {
        if (!c.stored)
            continue;
        if (aliasKeys && c.key && c.attribute().compare(c.name, Qt::CaseInsensitive) != 0)
            cols << c.name + QLatin1Char(' ') + c.attribute();
        else
            cols << c.name;
    }
    return cols.join(QStringLiteral(", "));
}

QString equalities(const QStringList& names)
{
    QStringList parts;
    for (const QString& n : names)
        parts << n + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

QStringList names(const LevelDecl& level, const QList<int>& idx)
{
    QStringList out;
    for (int i : idx)
        out << level.columns[i].name;
    return out;
}

} // namespace

QString CursorText(const TransactionDecl& decl, int level, CursorRole role)
{
    const LevelDecl& lv = decl.level(level);
    if (lv.cursorTexts.contains(role))
        return lv.cursorTexts.value(role);
    const QStringList keys = names(lv, lv.keyColumns());
    const QStringList nonKeys = names(lv, lv.nonKeyColumns());
    const QString cols = selectList(lv, true);
    switch (role) {
    case CursorRole::Read:
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols, lv.table, equalities(keys));
    case CursorRole::Lock:
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 FOR UPDATE OF %4 NOWAIT")
            .arg(cols, lv.table, equalities(keys), nonKeys.join(QStringLiteral(", ")));
    case CursorRole::Navigate: {
        // Parameters compare equal, the header's own keys from a value onward.
        QStringList conds;
        for (const QString& k : keys)
            conds << k + (decl.params.contains(k, Qt::CaseInsensitive) ? QStringLiteral(" = ?")
                                                                       : QStringLiteral(" >= ?"));
        return QStringLiteral("SELECT /*+ FIRST_ROWS(%1) */ %2 FROM %3 WHERE %4 ORDER BY %5")
            .arg(QString::number(lv.fetchSize), cols, lv.table, conds.join(QStringLiteral(" AND ")),
                 keys.join(QStringLiteral(", ")));
    }
    case CursorRole::ChildKeys: {
        // The keys of the first child level's rows under this record.
        const QList<int> kids = decl.childrenOf(level);
        return kids.isEmpty() ? QString() : ChildKeysText(decl, kids.first());
    }
    case CursorRole::Insert: {
        QStringList all, marks;
        for (const ColumnDecl& c : lv.columns) {
            if (!c.stored)
                continue;
            all << c.name;
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(lv.table, all.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    case CursorRole::Update: {
        QStringList sets;
        for (const QString& n : nonKeys)
            sets << n + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(lv.table, sets.join(QStringLiteral(", ")), equalities(keys));
    }
    case CursorRole::Delete:
        return QStringLiteral("DELETE FROM %1 WHERE %2").arg(lv.table, equalities(keys));
    case CursorRole::GridLoad: {
        // Keys from above equal, the row's own keys from a value onward.
        QStringList conds;
        for (const QString& k : keys)
            conds << k + (decl.inheritedKey(level, k) ? QStringLiteral(" = ?") : QStringLiteral(" >= ?"));
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
            .arg(cols, lv.table, conds.join(QStringLiteral(" AND ")), keys.join(QStringLiteral(", ")));
    }
    }
    return {};
}

QString ChildKeysText(const TransactionDecl& decl, int child)
{
    // The keys of the level's rows whose columns shared with its parent's
    // key equal the parent's record or row.
    if (child < 2 || child > decl.levelCount())
        return {};
    const LevelDecl& lv = decl.level(decl.parentOf(child));
    const LevelDecl& g = decl.level(child);
    const QStringList gkeys = names(g, g.keyColumns());
    QStringList shared;
    for (const QString& k : gkeys)
        if (lv.column(k) && lv.column(k)->key)
            shared << k;
    QStringList sel;
    for (int i : g.keyColumns()) {
        const ColumnDecl& c = g.columns[i];
        sel << (shared.contains(c.name) && c.attribute() != c.name ? c.name + QLatin1Char(' ') + c.attribute() : c.name);
    }
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
        .arg(sel.join(QStringLiteral(", ")), g.table, equalities(shared), gkeys.join(QStringLiteral(", ")));
}

QString CounterCursorText(const TransactionDecl& decl, int level)
{
    if (level < 2 || level > decl.levelCount() || decl.level(level).numbering.column.isEmpty())
        return {};
    const LevelDecl& above = decl.level(decl.parentOf(level));
    return QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
        .arg(above.table, decl.level(level).numbering.counter, equalities(names(above, above.keyColumns())));
}

QString ListCursorText(const ValueListDecl& list)
{
    return QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2").arg(list.key, list.caption, list.table);
}

QString ListSql(const ListDecl& decl)
{
    if (!decl.sql.isEmpty())
        return decl.sql;
    QStringList cols = decl.selectColumns;
    if (cols.isEmpty())
        for (const ListColumnDecl& c : decl.columns)
            cols << c.column;
    QStringList conds;
    for (const FilterDecl& f : decl.filters)
        conds << f.column + (f.kind == FilterKind::Like ? QStringLiteral(" LIKE ?") : QStringLiteral(" >= ?"));
    QString sql = QStringLiteral("SELECT /*+ FIRST_ROWS(%1) */ %2 FROM %3")
                      .arg(QString::number(decl.fetchSize), cols.join(QStringLiteral(", ")), decl.table);
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    if (!decl.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + decl.orderBy.join(QStringLiteral(", "));
    return sql;
}

QStringList CheckDeclaration(const TransactionDecl& decl)
{
    QStringList problems;
    const auto problem = [&](const QString& p) { problems << decl.object + QStringLiteral(": ") + p; };
    if (decl.object.isEmpty())
        problem(QStringLiteral("no object name"));
    const auto checkList = [&](const QString& name, const QString& where) {
        const ValueListDecl* l = decl.list(name);
        if (!l)
            problem(QStringLiteral("%1 names no value list \"%2\"").arg(where, name));
        else if (l->entries.isEmpty() && (l->table.isEmpty() || l->key.isEmpty() || l->caption.isEmpty() || l->cursor.isEmpty()))
            problem(QStringLiteral("value list %1 has neither entries nor a complete table").arg(name));
    };
    const auto checkLevel = [&](const LevelDecl& lv, int level) {
        if (lv.table.isEmpty() || !lv.table.contains(QLatin1Char('.')))
            problem(QStringLiteral("level %1 has no schema-qualified table").arg(level));
        if (lv.keyColumns().isEmpty())
            problem(QStringLiteral("level %1 has no key column").arg(level));
        QSet<QString> seen;
        for (const ColumnDecl& c : lv.columns) {
            if (seen.contains(c.name.toUpper()))
                problem(QStringLiteral("column %1 declared twice").arg(c.name));
            seen.insert(c.name.toUpper());
            if (c.size <= 0 && !c.isDate())
                problem(QStringLiteral("column %1 has no size").arg(c.name));
            if (c.key && !c.stored)
                problem(QStringLiteral("key column %1 is not stored").arg(c.name));
        }
        for (CursorRole r : {CursorRole::Read, CursorRole::Lock, CursorRole::Insert, CursorRole::Update, CursorRole::Delete})
            if (lv.cursorNames.value(r).isEmpty())
                problem(QStringLiteral("level %1 lacks a cursor name for role %2").arg(level).arg(int(r)));
        // A calculator works on a number, a calendar on a date.
        for (const GridColumnDecl& g : lv.gridColumns) {
            const ColumnDecl* c = lv.column(g.column);
            if (g.aid == CellAid::Calculator && (!c || !c->isNumber() || g.kind != CellKind::Text))
                problem(QStringLiteral("calculator on grid column %1, which holds no typed number").arg(g.column));
            if (g.aid == CellAid::Calendar && (!c || !c->isDate() || g.kind != CellKind::Text))
                problem(QStringLiteral("calendar on grid column %1, which holds no typed date").arg(g.column));
        }
    };
    for (const DesignerButtonDecl& b : decl.designerButtons)
        if (b.name.isEmpty() || !b.run)
            problem(QStringLiteral("designer button \"%1\" lacks a name or its step").arg(b.name));
    // The top row names buttons the screen has.
    QStringList buttons{decl.enterButton, QStringLiteral("Btn_cancel")};
    if (decl.deleteButton)
        buttons << QStringLiteral("Btn_delete");
    if (decl.navigationButtons)
        buttons << QStringLiteral("Btn_select") << QStringLiteral("Btn_first") << QStringLiteral("Btn_previo")
                << QStringLiteral("Btn_next") << QStringLiteral("Btn_last");
    for (const DesignerButtonDecl& b : decl.designerButtons)
        buttons << b.name;
    for (const QString& name : decl.topButtons)
        if (!buttons.contains(name))
            problem(QStringLiteral("top row button \"%1\" is no button of the screen").arg(name));
    for (const QString& name : decl.besideTotalsButtons) {
        if (!buttons.contains(name))
            problem(QStringLiteral("button \"%1\" beside the totals is no button of the screen").arg(name));
        else if (decl.topButtons.contains(name))
            problem(QStringLiteral("button \"%1\" is declared both in the top row and beside the totals").arg(name));
    }
    for (const QString& name : decl.disabledButtons)
        if (!buttons.contains(name))
            problem(QStringLiteral("disabled button \"%1\" is no button of the screen").arg(name));
    if (decl.gridOnly) {
        // No header: one grid level holding the whole table.
        if (decl.grids.size() != 1)
            problem(QStringLiteral("a grid-only screen has one grid level"));
        else {
            const LevelDecl& g = decl.grids.first();
            checkLevel(g, 2);
            if (g.widget.isEmpty())
                problem(QStringLiteral("level 2 has no grid widget"));
            if (g.cursorNames.value(CursorRole::GridLoad).isEmpty())
                problem(QStringLiteral("grid load cursor of level 2 missing"));
            for (const GridColumnDecl& c : g.gridColumns)
                if (g.columnIndex(c.column) < 0)
                    problem(QStringLiteral("grid column %1 is no column").arg(c.column));
            for (const DeleteCheckDecl& d : decl.deleteChecks)
                for (const QString& k : d.keyColumns)
                    if (d.level != 2 || g.columnIndex(k) < 0)
                        problem(QStringLiteral("delete check on %1 names no grid column %2").arg(d.table, k));
        }
        return problems;
    }
    checkLevel(decl.header, 1);
    for (const QString& p : decl.params) {
        bool found = decl.header.columnIndex(p) >= 0;
        for (const LevelDecl& g : decl.grids)
            found = found || g.columnIndex(p) >= 0;
        if (!found)
            problem(QStringLiteral("parameter %1 is no column").arg(p));
    }
    // Tab order: the fields of the chain are numbered 1..n without gaps, the
    // key first, and every enterable field is in the chain, but for the
    // leading parts of a composite key typed before the key field, which the
    // key field's check reads with it.
    QList<int> numbers;
    QSet<QString> widgets;
    for (const FieldDecl& f : decl.header.fields) {
        if (widgets.contains(f.widget))
            problem(QStringLiteral("widget %1 used twice").arg(f.widget));
        widgets.insert(f.widget);
        if (!f.derived && decl.header.columnIndex(f.column) < 0)
            problem(QStringLiteral("field %1 names no column (%2)").arg(f.widget, f.column));
        const ColumnDecl* fc = decl.header.column(f.column);
        if (f.kind == FieldKind::Enterable && f.number <= 0 && !(fc && fc->key && !f.derived))
            problem(QStringLiteral("enterable field %1 is outside the validation chain").arg(f.widget));
        if (f.number > 0)
            numbers << f.number;
        if (f.control == FieldControl::List)
            checkList(f.list, QStringLiteral("field ") + f.widget);
        if (f.control == FieldControl::CheckBox && f.derived)
            problem(QStringLiteral("check box %1 shows no column").arg(f.widget));
    }
    std::sort(numbers.begin(), numbers.end());
    for (int i = 0; i < numbers.size(); ++i)
        if (numbers[i] != i + 1)
            problem(QStringLiteral("field numbers are not 1..%1 in tab order").arg(numbers.size()));
    if (decl.header.lastField != numbers.size())
        problem(QStringLiteral("lastField %1 differs from the %2 fields of the chain").arg(decl.header.lastField).arg(numbers.size()));
    const QList<int> ownKeys = decl.headerOwnKeys();
    if (ownKeys.isEmpty())
        problem(QStringLiteral("the header has no key of its own"));
    else {
        bool keyIsField1 = false;
        for (const FieldDecl& f : decl.header.fields)
            if (f.number == decl.header.keyField && decl.header.columnIndex(f.column) == ownKeys.last())
                keyIsField1 = true;
        if (!keyIsField1)
            problem(QStringLiteral("field %1 is not the header key").arg(decl.header.keyField));
    }
    QSet<QString> gridWidgets;
    for (int n = 2; n <= decl.levelCount(); ++n) {
        const LevelDecl& g = decl.level(n);
        const LevelDecl& above = decl.level(decl.parentOf(n));
        checkLevel(g, n);
        // Siblings share a grid level's row; the header has one level below it.
        if (n > 2 && decl.parentOf(n) == 1)
            problem(QStringLiteral("level %1 hangs from the header beside level 2").arg(n));
        if (g.widget.isEmpty() || gridWidgets.contains(g.widget))
            problem(QStringLiteral("level %1 has no grid widget of its own").arg(n));
        gridWidgets.insert(g.widget);
        for (int i : above.keyColumns())
            if (!decl.params.contains(above.columns[i].name, Qt::CaseInsensitive)
                && !(g.column(above.columns[i].name) && g.column(above.columns[i].name)->key))
                problem(QStringLiteral("level %1 lacks the key %2 of the level above").arg(n).arg(above.columns[i].name));
        QSet<int> fields;
        QSet<QString> shown;
        for (const GridColumnDecl& c : g.gridColumns) {
            if (g.columnIndex(c.column) < 0)
                problem(QStringLiteral("grid column %1 is no column").arg(c.column));
            // A row's attribute takes its value from one cell.
            if (shown.contains(c.column.toUpper()))
                problem(QStringLiteral("column %1 is on two grid columns of level %2").arg(c.column).arg(n));
            shown.insert(c.column.toUpper());
            if (c.kind == CellKind::List)
                checkList(c.list, QStringLiteral("grid column ") + c.column);
            if (c.field > 0) {
                if (fields.contains(c.field))
                    problem(QStringLiteral("field %1 of level %2 is on two grid columns").arg(c.field).arg(n));
                fields.insert(c.field);
            }
        }
        // The child-keys cursor of the first child is its parent's; a later
        // sibling names its own.
        const bool firstChild = decl.childrenOf(decl.parentOf(n)).value(0) == n;
        const LevelDecl& keysOwner = firstChild ? above : g;
        if (g.cursorNames.value(CursorRole::GridLoad).isEmpty() || keysOwner.cursorNames.value(CursorRole::ChildKeys).isEmpty())
            problem(QStringLiteral("grid load or child-keys cursor of level %1 missing").arg(n));
        for (const TotalDecl& t : g.totals)
            if (!t.column.isEmpty() && (!g.column(t.column) || !g.column(t.column)->isNumber()))
                problem(QStringLiteral("total %1 sums no number column").arg(t.name));
            else if (!t.column.isEmpty() && g.gridColumnIndex(t.column) < 0
                     && !g.carriedColumns().contains(g.columnIndex(t.column)))
                // Summed in full over the rows the level keeps.
                problem(QStringLiteral("total %1 sums %2, which the rows of level %3 do not keep")
                            .arg(t.name, t.column).arg(n));
        if (!g.numbering.column.isEmpty()) {
            const ColumnDecl* c = g.column(g.numbering.column);
            if (!c || !c->key || !c->isNumber())
                problem(QStringLiteral("numbering of level %1: %2 is no numeric key column").arg(n).arg(g.numbering.column));
            if (!above.column(g.numbering.counter) || !above.column(g.numbering.counter)->isNumber())
                problem(QStringLiteral("numbering of level %1: the level above has no counter %2").arg(n).arg(g.numbering.counter));
            if (g.numbering.cursor.isEmpty())
                problem(QStringLiteral("numbering of level %1 has no cursor").arg(n));
            if (g.numbering.limit > 0 && !g.numbering.limitMessage.contains(QStringLiteral("%1")))
                problem(QStringLiteral("numbering of level %1: the limit message does not name the limit").arg(n));
        }
        if (g.recheckFrom > g.lastGridField())
            problem(QStringLiteral("level %1 rechecks from a field it does not have").arg(n));
    }
    for (const ValueListDecl& l : decl.lists)
        checkList(l.name, QStringLiteral("the declaration"));
    for (const DeleteCheckDecl& d : decl.deleteChecks) {
        if (d.cursor.isEmpty() || d.table.isEmpty() || d.description.isEmpty())
            problem(QStringLiteral("delete check on %1 incomplete").arg(d.table));
        if (d.columns.size() != d.keyColumns.size())
            problem(QStringLiteral("delete check on %1: columns and key columns differ in number").arg(d.table));
        // The check reads its values from the record or row of its level.
        const LevelDecl& owner = d.level >= 1 && d.level <= decl.levelCount() ? decl.level(d.level) : decl.header;
        for (const QString& k : d.keyColumns)
            if (owner.columnIndex(k) < 0)
                problem(QStringLiteral("delete check on %1 names no column %2 of level %3").arg(d.table, k).arg(d.level));
    }
    if (!decl.selectionList.isEmpty() && !registry::FindList(decl.selectionList))
        problem(QStringLiteral("selection list %1 is not registered").arg(decl.selectionList));
    for (const FieldDecl& f : decl.header.fields)
        if (!f.prompt.isEmpty() && !registry::FindList(f.prompt))
            problem(QStringLiteral("prompt %1 of %2 is not registered").arg(f.prompt, f.widget));
    return problems;
}

QStringList CheckDeclaration(const ListDecl& decl)
{
    QStringList problems;
    const auto problem = [&](const QString& p) { problems << decl.object + QStringLiteral(": ") + p; };
    if (decl.cursor.isEmpty())
        problem(QStringLiteral("no cursor name"));
    QSet<QString> fields;
    for (const ListColumnDecl& c : decl.columns) {
        fields.insert(c.field.toUpper());
        if (c.editable && (c.type == ColType::Date || c.type == ColType::DateTime))
            problem(QStringLiteral("date column %1 cannot be typed into").arg(c.field));
    }
    for (const QString& r : decl.results)
        if (!fields.contains(r.toUpper()))
            problem(QStringLiteral("result %1 is no grid field").arg(r));
    QSet<QString> widgets;
    for (const FilterDecl& f : decl.filters) {
        if (widgets.contains(f.widget))
            problem(QStringLiteral("filter widget %1 used twice").arg(f.widget));
        widgets.insert(f.widget);
    }
    return problems;
}

} // namespace qv::screens
