#pragma once
// Copying a row column by column between the draft and the issued tables:
// a column list names the target column, the source column (or a value set
// by the procedure) and its kind; the statements are written from the list
// and every value goes through bound parameters.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace qv::data {
class Cursor;
}

namespace revenue::issue {

enum class ColKind { Integer, Decimal, Text, Date, DateTime };

struct CopyColumn {
    QString target;   // column written
    QString source;   // column read; "" = the value is set by the procedure
    ColKind kind = ColKind::Text;
};

// "SELECT a, b, c FROM table WHERE <where> ORDER BY <order>" over the source columns.
QString SelectText(const QList<CopyColumn>& cols, const QString& table, const QString& where,
                   const QString& order);
// "INSERT INTO table (t1, ...) VALUES (?, ...)" over every target column.
QString InsertText(const QList<CopyColumn>& cols, const QString& table);

// The values of the current row of a cursor over SelectText, by source column.
struct RowValues {
    QList<QVariant> values;   // one per column of the list, in order
};
// Reads the source columns (columns without a source stay null).
RowValues ReadRow(const qv::data::Cursor& c, const QList<CopyColumn>& cols);
// Binds every target column from the values: integers and decimals as exact
// numbers (null as 0), texts (empty as one blank), dates (empty as the empty date).
void BindRow(qv::data::Cursor& c, const QList<CopyColumn>& cols, const RowValues& row);

// Eight digits with leading zeros: 123 gives "00000123".
QString Folio8(qint64 number);

} // namespace revenue::issue
