/*
 * Builds a publication line by padding each field to the column of the same index.
 */
#include "payables/nafin/NafinFile.h"


namespace payables::nafin {

const QList<Column> kGoodsColumns{{6},  {15}, {10}, {10}, {2}, {15},
                                  {1},  {13}, {10}, {1},  {4}, {3, true}};

QString ColumnLine(const QStringList& fields, const QList<Column>& columns)
{
    QString line;
    for (int i = 0; i < fields.size(); ++i) {
        // value() gives a zero-width column past the end of the list, so an extra field goes out
        // unpadded.
        const Column c = columns.value(i);
        line += c.right ? fields.at(i).rightJustified(c.width, QLatin1Char(' '))
                        : fields.at(i).leftJustified(c.width, QLatin1Char(' '));
        line += QLatin1Char('|');
    }
    return line;
}

} // namespace payables::nafin
