// The columns the issued-document screens declare for ZEP.FACT and ZEP.FACT1
// against the tables' own definitions: every column of the table's width or
// digits, held in a type that keeps each of its values whole.
#include "revenue/documents/DocumentColumns.h"

#include "db/Schema.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

using namespace revenue::documents;
using qv::screens::ColType;
using qv::screens::ColumnDecl;

namespace {

// What differs from the table's definition ("" when nothing does).
QString Mismatch(const QString& table, const ColumnDecl& c)
{
    const qv::db::Table* t = qv::db::Catalog::Builtin().table(table);
    if (!t)
        return table + QStringLiteral(" is not defined");
    const qv::db::Column* col = t->column(c.name);
    if (!col)
        return QStringLiteral("no such column");
    if (c.isText() != col->isText() || c.isDate() != (col->type == qv::db::ColType::Date))
        return QStringLiteral("another kind of value");
    if (c.isDate())
        return {};
    const int width = c.isText() ? col->length : col->precision;
    if (c.size != width)
        return QStringLiteral("%1 declared, %2 in the table").arg(c.size).arg(width);
    if (c.type == ColType::Money && c.decimals != col->scale)
        return QStringLiteral("%1 decimals declared, %2 in the table").arg(c.decimals).arg(col->scale);
    // A 16-bit number holds four digits, a 32-bit one nine; wider ones are amounts.
    const ColType whole = width <= 4 ? ColType::Short : width <= 9 ? ColType::Long : ColType::Money;
    if (!c.isText() && col->scale == 0 && c.type != whole)
        return QStringLiteral("a number type too narrow or too wide for its digits");
    return {};
}

TEST(DocumentColumns, IssuedHeaderAndLineColumnsHaveTheTablesWidths)
{
    const struct {
        const char* table;
        QList<ColumnDecl> columns;
        int count;
    } cases[] = {
        {"ZEP.FACT", IssuedHeaderColumns(), 84},
        {"ZEP.FACT", IssuedHeaderColumns({.wholeRow = true}), 109},
        {"ZEP.FACT1", IssuedLineColumns(), 15},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.table);
        EXPECT_EQ(k.columns.size(), k.count);
        for (const ColumnDecl& c : k.columns)
            EXPECT_EQ(Mismatch(QString::fromLatin1(k.table), c).toStdString(), "") << c.name.toStdString();
    }
}

} // namespace
