#include "revenue/issue/ColumnCopy.h"

#include "runtime/data/Cursor.h"

#include <QStringList>

namespace revenue::issue {

QString SelectText(const QList<CopyColumn>& cols, const QString& table, const QString& where,
                   const QString& order)
{
    QStringList names;
    for (const CopyColumn& c : cols)
        if (!c.source.isEmpty())
            names << c.source;
    QString sql = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

QString InsertText(const QList<CopyColumn>& cols, const QString& table)
{
    QStringList names, marks;
    for (const CopyColumn& c : cols) {
        names << c.target;
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

RowValues ReadRow(const qv::data::Cursor& c, const QList<CopyColumn>& cols)
{
    RowValues row;
    int pos = 0;
    for (const CopyColumn& col : cols) {
        if (col.source.isEmpty()) {
            row.values << QVariant();
            continue;
        }
        ++pos;
        bool isNull = false;
        switch (col.kind) {
        case ColKind::Integer: {
            const qint64 v = c.GetInt64(pos, &isNull);
            row.values << (isNull ? QVariant() : QVariant(v));
            break;
        }
        case ColKind::Decimal: {
            const QByteArray v = c.GetDecimal(pos, &isNull);
            row.values << (isNull ? QVariant() : QVariant(v));
            break;
        }
        case ColKind::Text: {
            const QString v = c.GetText(pos, &isNull);
            row.values << (isNull ? QVariant() : QVariant(v));
            break;
        }
        case ColKind::Date:
        case ColKind::DateTime: {
            const QString v = c.GetDate(pos, &isNull);
            row.values << (isNull ? QVariant() : QVariant(v));
            break;
        }
        }
    }
    return row;
}

void BindRow(qv::data::Cursor& c, const QList<CopyColumn>& cols, const RowValues& row)
{
    for (int i = 0; i < cols.size(); ++i) {
        const QVariant v = row.values.value(i);
        const int pos = i + 1;
        switch (cols[i].kind) {
        case ColKind::Integer:
            c.SetInt64(pos, v.isNull() ? 0 : v.toLongLong());
            break;
        case ColKind::Decimal: {
            QByteArray d = v.isNull() ? QByteArray() : v.toByteArray();
            c.SetDecimal(pos, d.isEmpty() ? QByteArrayLiteral("0") : d);
            break;
        }
        case ColKind::Text: {
            const QString t = v.isNull() ? QString() : v.toString();
            c.SetText(pos, t.isEmpty() ? QStringLiteral(" ") : t);
            break;
        }
        case ColKind::Date:
            c.SetDate(pos, v.isNull() ? QString() : v.toString());
            break;
        case ColKind::DateTime:
            c.SetDateTime(pos, v.isNull() ? QString() : v.toString());
            break;
        }
    }
}

QString Folio8(qint64 number)
{
    return QString::number(number).rightJustified(8, QLatin1Char('0'));
}

} // namespace revenue::issue
