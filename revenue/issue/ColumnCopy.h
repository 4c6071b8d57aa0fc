#pragma once
// Copying a row column by column between the draft and the issued tables:
// a column list names the target column, the source column (or a value set
// by the procedure) and its kind; the statements are written from the list
// and every value goes through bound parameters.

#include <QByteArray>
#include <QHash>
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

// A column the draft and the issued document both carry: its name in the
// draft table and in the document table. The draft is made from a document
// and becomes one, so both copies read one list of pairs.
struct DraftColumn {
    const char* draft;
    const char* issued;
    ColKind kind;
};
// ZEP.FACTTMP and ZEP.FACT.
const QList<DraftColumn>& DraftHeaderPairs();
// ZEP.FACTTMP1 and ZEP.FACT1.
const QList<DraftColumn>& DraftLinePairs();

enum class CopyWay { DraftToIssued, IssuedToDraft };
// The copy list over the pairs, one column a pair in the pairs' order, each
// target read from its counterpart; sourceOf names a target that reads
// another column instead, or none ("") when the procedure sets its value.
QList<CopyColumn> PairedColumns(const QList<DraftColumn>& pairs, CopyWay way,
                                const QHash<QString, QString>& sourceOf = {});

// Every row of an open cursor over SelectText; the cursor is closable after.
// status (optional) receives 0 when every row was read, else the status of
// the fetch that ended the read early (the rows are then only some of them).
QList<RowValues> ReadRows(qv::data::Cursor& c, const QList<CopyColumn>& cols, int* status = nullptr);
// The value of a row by its target column (null when the list has none).
QVariant ValueOf(const RowValues& row, const QList<CopyColumn>& cols, const QString& target);
// Sets the value of a target column (nothing when the list has none).
void SetValue(RowValues& row, const QList<CopyColumn>& cols, const QString& target, const QVariant& v);

// Eight digits with leading zeros: 123 gives "00000123".
QString Folio8(qint64 number);

} // namespace revenue::issue
