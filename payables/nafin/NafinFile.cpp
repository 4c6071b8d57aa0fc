#include "payables/nafin/NafinFile.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace payables::nafin {

const QList<Column> kGoodsColumns{{6},  {15}, {10}, {10}, {2}, {15},
                                  {1},  {13}, {10}, {1},  {4}, {3, true}};

QString ColumnLine(const QStringList& fields, const QList<Column>& columns)
{
    QString line;
    for (int i = 0; i < fields.size(); ++i) {
        const Column c = columns.value(i);
        line += c.right ? fields.at(i).rightJustified(c.width, QLatin1Char(' '))
                        : fields.at(i).leftJustified(c.width, QLatin1Char(' '));
        line += QLatin1Char('|');
    }
    return line;
}

QHash<QString, short> BanksByName(const QString& cursor, const QString& object)
{
    QHash<QString, short> banks;
    qv::data::Cursor& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object,
                                                    QStringLiteral("SELECT nombco, numbco FROM ZEP.BANFA ORDER BY numbco"));
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        banks.insert(c.GetText(1).trimmed().toUpper(), c.GetShort(2));
    c.SetClosable();
    return banks;
}

} // namespace payables::nafin
