/*
 * Holds a grid's rows in memory and sorts them by column. Records stay in the order they were
 * added, which lets a bookmark be found by binary search, while order_ lists their indexes in
 * display order, by line number. positions_ is the inverse of order_, worked out when first asked
 * for and cleared whenever the order changes. Reorder sorts by writing new line numbers into the
 * records, so display order and line numbers keep agreeing.
 */
#include "runtime/screens/GridStore.h"

#include <QRandomGenerator>
#include <algorithm>

namespace qv::screens {

const char* const GridStore::LineField = "QV SF LINE";
const char* const GridStore::KeyIndex = "QV KEY";

GridStore::GridStore(QList<GridField> fields, QString name)
    : name_(name.isEmpty() ? RandomName() : std::move(name)), fields_(std::move(fields)) {}

// The number runs from 0 to 99999 and is padded to five digits: 42 gives "00042_qv".
QString GridStore::RandomName()
{
    const int n = int(QRandomGenerator::global()->bounded(100000));
    return QStringLiteral("%1_qv").arg(n, 5, 10, QLatin1Char('0'));
}

int GridStore::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Values are stored by field position, so rows made for the former fields would be read under the
// wrong ones; they are dropped.
void GridStore::define(QList<GridField> fields)
{
    fields_ = std::move(fields);
    clear();
}

// nextBookmark_ is not reset, so a bookmark held from before does not come to mean a row added
// afterwards.
void GridStore::clear()
{
    records_.clear();
    order_.clear();
    positions_.clear();
}

Bookmark GridStore::addRow(qint32 line, const QVariantList& values)
{
    Record r{nextBookmark_++, line, values};
    // Short rows are padded with empty values and long ones cut, so a record has one value per
    // field and Reorder can index a column directly.
    while (r.values.size() < fields_.size())
        r.values.append(QVariant());
    r.values.resize(fields_.size());
    records_.append(r);
    // Keep "QV KEY" order: insert after the last row whose line is <= line.
    const int idx = int(records_.size()) - 1;
    auto it = std::upper_bound(order_.begin(), order_.end(), line,
                               [this](qint32 l, int i) { return l < records_[i].line; });
    order_.insert(it, idx);
    positions_.clear();
    return r.bm;
}

int GridStore::indexOf(Bookmark bm) const
{
    // Records are kept in the order they were added, which is the order of
    // their bookmarks (removing a record keeps the others' order).
    const auto it = std::lower_bound(records_.cbegin(), records_.cend(), bm,
                                     [](const Record& r, Bookmark b) { return r.bm < b; });
    // lower_bound gives the first bookmark not below bm, so equality is tested: among 1, 2, 4 a
    // search for the removed 3 lands on 4 and gives -1.
    return it != records_.cend() && it->bm == bm ? int(it - records_.cbegin()) : -1;
}

// The pointer is good until a row is added or removed, since either may move the records.
GridStore::Record* GridStore::find(Bookmark bm)
{
    const int i = indexOf(bm);
    return i < 0 ? nullptr : &records_[i];
}

const GridStore::Record* GridStore::find(Bookmark bm) const
{
    const int i = indexOf(bm);
    return i < 0 ? nullptr : &records_[i];
}

bool GridStore::contains(Bookmark bm) const { return find(bm) != nullptr; }

bool GridStore::removeRow(Bookmark bm)
{
    for (int i = 0; i < records_.size(); ++i) {
        if (records_[i].bm != bm)
            continue;
        records_.removeAt(i);
        // The index goes before the others are shifted; afterwards i could also stand for the next
        // record. Removing record 1 from order 2, 0, 1 leaves 2, 0, which becomes 1, 0.
        order_.removeOne(i);
        for (int& o : order_)
            if (o > i)
                --o;
        positions_.clear();
        return true;
    }
    return false;
}

Bookmark GridStore::bookmarkAt(int position) const
{
    if (position < 0 || position >= order_.size())
        return NoBookmark;
    return records_[order_[position]].bm;
}

int GridStore::positionOf(Bookmark bm) const
{
    const int i = indexOf(bm);
    if (i < 0)
        return -1;
    // Each record's position, worked out again after the order changed.
    if (positions_.size() != records_.size()) {
        // Inverts the display order: order_ 2, 0, 1 gives positions_ 1, 2, 0, so record 0 stands
        // at position 1.
        positions_.resize(records_.size());
        for (int p = 0; p < order_.size(); ++p)
            positions_[order_[p]] = p;
    }
    return positions_[i];
}

// A negative delta goes back; stepping past either end gives NoBookmark through bookmarkAt.
Bookmark GridStore::step(Bookmark bm, int delta) const
{
    const int p = positionOf(bm);
    return p < 0 ? NoBookmark : bookmarkAt(p + delta);
}

qint32 GridStore::line(Bookmark bm) const
{
    const Record* r = find(bm);
    return r ? r->line : -1;
}

void GridStore::setLine(Bookmark bm, qint32 line)
{
    if (Record* r = find(bm)) {
        r->line = line;
        resort();
    }
}

QVariant GridStore::value(Bookmark bm, int field) const
{
    const Record* r = find(bm);
    if (!r || field < 0 || field >= r->values.size())
        return {};
    return r->values[field];
}

void GridStore::setValue(Bookmark bm, int field, const QVariant& v)
{
    Record* r = find(bm);
    if (r && field >= 0 && field < r->values.size())
        r->values[field] = v;
}

QVariantList GridStore::row(Bookmark bm) const
{
    const Record* r = find(bm);
    return r ? r->values : QVariantList();
}

// Values beyond the shorter of the two lists are ignored, so a short list leaves the remaining
// fields as they were.
void GridStore::setRow(Bookmark bm, const QVariantList& values)
{
    if (Record* r = find(bm))
        for (int i = 0; i < values.size() && i < r->values.size(); ++i)
            r->values[i] = values[i];
}

// An empty store gives -1, so one more than the result is 0, the first line.
qint32 GridStore::maxLine() const
{
    qint32 m = -1;
    for (const auto& r : records_)
        m = std::max(m, r.line);
    return m;
}

void GridStore::resort()
{
    std::stable_sort(order_.begin(), order_.end(),
                     [this](int a, int b) { return records_[a].line < records_[b].line; });
    // Sorting keeps the count, so the size test in positionOf would not notice stale positions;
    // they must be cleared here.
    positions_.clear();
}

// Empty values sort first and equal one another. Two numbers compare by value, any other pair as
// text: the numbers 9 and 10 give -1, the texts "9" and "10" give 1.
int CompareGridValues(const QVariant& a, const QVariant& b)
{
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const auto numeric = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::Short: case QMetaType::LongLong:
        case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Double:
        case QMetaType::Bool:
            return true;
        default:
            return false;
        }
    };
    if (numeric(a) && numeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QString x = a.toString(), y = b.toString();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Forgets earlier sorts, so the next Reorder of a column without an explicit order is ascending.
void QVSUBOR::SubControl(int columnCount)
{
    indexCreated_ = QVector<bool>(columnCount + 1, false);
    descendingNext_ = QVector<bool>(columnCount + 1, false);
}

bool QVSUBOR::IndexCreated(int column) const
{
    return column >= 0 && column < indexCreated_.size() && indexCreated_[column];
}

int QVSUBOR::Reorder(GridStore& store, int column, std::optional<int> order)
{
    if (column < 0 || column >= store.fieldCount())
        return 0;
    if (column >= descendingNext_.size()) {
        indexCreated_.resize(column + 1);
        descendingNext_.resize(column + 1);
    }
    // An order of 1 asks for descending, any other value for ascending. It is noted before the
    // checks below, so it still counts at the next call if the store is empty now.
    if (order)
        descendingNext_[column] = (*order == 1);
    if (store.isEmpty())
        return 0;
    if (store.fields()[column].type == GridFieldType::Memo)
        return 0;
    indexCreated_[column] = true;

    // The index on the column: records in ascending value order (ties in the
    // current display order, as a secondary index walk would give them).
    QVector<int> idx = store.order_;
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
        return CompareGridValues(store.records_[a].values[column], store.records_[b].values[column]) < 0;
    });
    // The flag flips at each sort, so repeated calls without an order alternate, ascending first.
    // Reversing turns ties round as well: A, B1, B2 becomes B2, B1, A.
    if (descendingNext_[column]) {
        descendingNext_[column] = false;
        std::reverse(idx.begin(), idx.end());
    } else {
        descendingNext_[column] = true;
    }
    // Lines are renumbered from 0 without gaps or ties, so resort() reproduces exactly the order
    // in idx; the former line numbers are lost.
    qint32 line = 0;
    for (int i : idx)
        store.records_[i].line = line++;
    store.resort();
    return 0;
}

} // namespace qv::screens
