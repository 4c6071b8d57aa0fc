#pragma once
// What the payables files for the factoring platform share: the fixed
// columns of the publication line.
//
//   ColumnLine(line.Fields(), kGoodsColumns)   // "123   |05030123/4567  |...|  5|"

#include <QList>
#include <QString>
#include <QStringList>

namespace payables::nafin {

struct Column {
    int width = 0;
    bool right = false;   // right-aligned in its width, else left with blanks after
};

// The twelve columns of the general-merchandise publication line.
extern const QList<Column> kGoodsColumns;

// Every field padded to its column and followed by "|"; a text wider than its
// column is kept whole.
QString ColumnLine(const QStringList& fields, const QList<Column>& columns);

} // namespace payables::nafin
