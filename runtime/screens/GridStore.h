#pragma once
// The local grid store: the table that serves an unbound grid.
//
// Every grid of a generated screen keeps its rows here instead of reading the
// database while it scrolls. A store is an in-memory table with a random name
// ("12345_qv"), the line field "QV SF LINE" and one field per grid column (a
// transaction grid adds, after them, the stored columns its rows carry
// unseen, so that each row keeps every value it was read with). The
// grid shows the rows in "QV KEY" order, which is the order of the line
// numbers; renumbering the lines (QVSUBOR::Reorder) re-sorts the grid.
//
// Rows are addressed by bookmarks: a bookmark stays valid while its row exists,
// whatever the line numbers do. Positions (0..rowCount()-1) follow "QV KEY".
//
//   GridStore store({{"ibnumban", GridFieldType::Short}, {"ibnomban", GridFieldType::Text, 15}});
//   Bookmark b = store.addRow(0, {12, "BANAMEX"});
//   store.value(b, 1);              // "BANAMEX"
//   QVSUBOR sorter; sorter.SubControl(2); sorter.Reorder(store, 1);   // by name

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace qv::screens {

enum class GridFieldType { Short, Long, Double, Text, Memo };

struct GridField {
    QString name;
    GridFieldType type = GridFieldType::Short;
    int size = 0;   // characters of a text field
};

using Bookmark = qint64;   // -1: none
constexpr Bookmark NoBookmark = -1;

class GridStore {
public:
    static const char* const LineField;   // "QV SF LINE"
    static const char* const KeyIndex;    // "QV KEY"

    explicit GridStore(QList<GridField> fields = {}, QString name = {});

    const QString& name() const { return name_; }
    // Fields after the line field; grid column c is field c.
    const QList<GridField>& fields() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    int fieldIndex(const QString& name) const;   // case-insensitive, -1 when absent
    // Replaces the layout (creating the table); drops every row.
    void define(QList<GridField> fields);

    // "DELETE * FROM": removes every row; bookmarks of removed rows die.
    void clear();
    // Appends a record with the given line number. Missing values are Null.
    Bookmark addRow(qint32 line, const QVariantList& values);
    bool removeRow(Bookmark bm);
    bool contains(Bookmark bm) const;

    int rowCount() const { return int(order_.size()); }
    bool isEmpty() const { return order_.isEmpty(); }
    // Row at a position of the "QV KEY" order, or NoBookmark.
    Bookmark bookmarkAt(int position) const;
    int positionOf(Bookmark bm) const;   // -1 when absent
    Bookmark first() const { return bookmarkAt(0); }
    Bookmark last() const { return bookmarkAt(rowCount() - 1); }
    Bookmark next(Bookmark bm) const { return step(bm, 1); }
    Bookmark previous(Bookmark bm) const { return step(bm, -1); }

    qint32 line(Bookmark bm) const;
    void setLine(Bookmark bm, qint32 line);
    QVariant value(Bookmark bm, int field) const;   // Null for an absent row/field
    QVariant value(Bookmark bm, const QString& field) const { return value(bm, fieldIndex(field)); }
    void setValue(Bookmark bm, int field, const QVariant& v);
    void setValue(Bookmark bm, const QString& field, const QVariant& v) { setValue(bm, fieldIndex(field), v); }
    QVariantList row(Bookmark bm) const;
    void setRow(Bookmark bm, const QVariantList& values);
    // Highest line number held, -1 when empty.
    qint32 maxLine() const;

    // Names drawn for tables: five random digits followed by "_qv".
    static QString RandomName();

private:
    friend class QVSUBOR;
    struct Record {
        Bookmark bm;
        qint32 line;
        QVariantList values;
    };
    Bookmark step(Bookmark bm, int delta) const;
    int indexOf(Bookmark bm) const;   // the record's index, -1 when absent
    Record* find(Bookmark bm);
    const Record* find(Bookmark bm) const;
    void resort();   // rebuilds the "QV KEY" order after line changes

    QString name_;
    QList<GridField> fields_;
    QVector<Record> records_;     // storage, insertion order
    QVector<int> order_;          // indexes into records_, by line number
    mutable QVector<int> positions_;   // each record's place in order_ (empty: to be worked out)
    Bookmark nextBookmark_ = 1;
};

// Sort helper of a sortable grid: a click on a heading renumbers the loaded rows
// by that column; the order toggles with every further click on the same column.
class QVSUBOR {
public:
    // Sizes the per-column flags to the grid's column count.
    void SubControl(int columnCount);
    void SubTName(const QString& name) { tableName_ = name; }
    // Renumbers "QV SF LINE" by column c. order: 0 ascending, 1 descending,
    // none: toggle. An empty store or a memo column changes nothing.
    int Reorder(GridStore& store, int column, std::optional<int> order = std::nullopt);
    // True once the column was used for a sort (the index was created).
    bool IndexCreated(int column) const;

private:
    QString tableName_;
    QVector<bool> indexCreated_;
    QVector<bool> descendingNext_;
};

// Compares two field values the way the store's indexes do: Null first,
// numbers numerically, texts by code point.
int CompareGridValues(const QVariant& a, const QVariant& b);

} // namespace qv::screens
