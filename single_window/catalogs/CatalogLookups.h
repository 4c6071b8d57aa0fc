#pragma once
// The looked-up names of the catalog screens: a key typed in a header field
// stands for a row of another catalog, whose name is shown beside it. A
// missing row fails the field with "No existe '<name>'." and empties the
// name; reading the names after a record was shown says nothing.

#include <QString>
#include <QStringList>

namespace qv::screens {
class TransactionScreen;
}

namespace single_window {

// What a lookup reads: its own statement, or the name of a branch (keys: the
// branch) or of a unit (keys: branch, unit) in the organisation's catalogs.
enum class LookupRead { Statement, BranchName, UnitName };

struct LookupDecl {
    QString cursor;       // "T00024"
    QString sql;          // one text column: the name (a Statement lookup)
    QStringList keys;     // header columns bound in order (small numbers)
    QString name;         // the derived value shown ("SucDesc")
    QString missing;      // the catalog named when the row is missing ("BCSucursales")
    LookupRead read = LookupRead::Statement;
};

// Reads the name with the screen's current keys; false when there is no row.
bool ReadLookup(qv::screens::TransactionScreen& screen, const LookupDecl& lookup);
// ReadLookup, and the warning when there is no row.
[[nodiscard]] bool CheckLookup(qv::screens::TransactionScreen& screen, const LookupDecl& lookup);

} // namespace single_window
