#pragma once
// What the single window's files for the factoring platform share: the
// contra-recibo type of the logged user, by configured lists of accounts
// (INI file, section "UPELDORIX": "NafinExportType3Users" for the export and
// its panel, "NafinNotDiscountedType3Users" for the import of documents not
// discounted; accounts separated by commas), the lock of a contra-recibo
// before an import writes it, and the answers' open dialogs.

#include <QString>
#include <QStringList>

namespace single_window::nafin {

enum class TypeList { Export, NotDiscounted };

// 3 when the account, trimmed, is in the list, else 0; 4 for branch 20
// whatever the account.
[[nodiscard]] short ContraReciboType(TypeList list, const QString& user, short branch);

// Takes the lock of one contra-recibo before it is written (waiting while
// the user agrees when another program holds it): 0 taken, 101 the
// contra-recibo is gone, 103 another program keeps it.
[[nodiscard]] int LockContraRecibo(short branch, short unit, const QString& rfc, qint32 number);

// The filter of the answers' open dialogs: workbooks and pipe texts.
QString AnswerFilter();

} // namespace single_window::nafin
