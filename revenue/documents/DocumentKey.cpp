/*
 * Identifies an issued document by its seven key values, for comparison, for messages and for SQL.
 * Where writes the condition and Bind fills its markers, so both must keep one column order. The
 * names carry only part of the key and can't replace it in a lookup.
 */
#include "revenue/documents/DocumentKey.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"

#include <QStringList>

namespace revenue::documents {

bool DocumentKey::operator==(const DocumentKey& o) const
{
    // Leading blanks still count: "FC  " equals "FC", but " FC" does not.
    return emfc == o.emfc && scfc == o.scfc && alfc == o.alfc && qv::RTrim(numser) == qv::RTrim(o.numser) &&
           qv::RTrim(numfact) == qv::RTrim(o.numfact) && tipcte == o.tipcte && tipdoc == o.tipdoc;
}

QString DocumentKey::Name() const
{
    return qv::Trim(numser) + QLatin1Char('-') + qv::Trim(numfact);
}

QString DocumentKey::LongName() const
{
    return Name() + QStringLiteral(" (") + DocumentTypeName(tipdoc) + QLatin1Char(')');
}

QString DocumentKey::Where(const QString& alias)
{
    // Alias "f" gives "f.emfc = ? AND f.scfc = ?" and so on.
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList parts;
    for (const char* column : {"emfc", "scfc", "alfc", "numser", "numfact", "tipcte", "tipdoc"})
        parts << p + QString::fromLatin1(column) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

void DocumentKey::Bind(qv::data::Cursor& c, int first) const
{
    // With first = 3 the values take positions 3 to 9; the next free one is first + 7.
    c.SetShort(first, emfc)
        .SetShort(first + 1, scfc)
        .SetShort(first + 2, alfc)
        .SetText(first + 3, numser)
        .SetText(first + 4, numfact)
        .SetShort(first + 5, tipcte)
        .SetShort(first + 6, tipdoc);
}

QString DocumentTypeName(short tipdoc)
{
    switch (tipdoc) {
    case 1: return QStringLiteral("Factura");
    case 2: return QStringLiteral("Recibo");
    case 3: return QStringLiteral("Nota de Crédito");
    case 4: return QStringLiteral("Nota de Cargo");
    // An unlisted type still gets a text: 7 gives "Documento tipo 7".
    default: return QStringLiteral("Documento tipo %1").arg(tipdoc);
    }
}

} // namespace revenue::documents
