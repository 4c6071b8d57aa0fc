#pragma once
// What the collection procedures and panels share: the system a receivable
// document belongs to, the folio of a copy as a number, the accounts allowed
// to remove collection data, and the key of an own document or of a copy of
// the commercial system's invoice; the registration of the collections'
// declared screens.

#include "runtime/core/Date.h"
#include "runtime/core/Currency.h"

#include <QString>
#include <QStringList>

namespace revenue::collections {

// "ZEP" (right-trimmed, case counted): an own document of ZEP.FACT; any other
// text: a copy of the commercial system's invoice in ZEP.FACTURACIONKELD.
[[nodiscard]] bool IsOwnSystem(const QString& systemName);

// The folio text of a row as the copy's number: its numeric value, rounded;
// 0 when the text does not begin with a number.
[[nodiscard]] std::int32_t FolioNumber(const QString& folio);

// An own document: the seven key columns of ZEP.FACT.
struct OwnKey {
    short branch = 0, unit = 0, warehouse = 0;
    QString series, folio;
    short tipcte = 0, tipdoc = 0;
};

// A copy of the commercial system's invoice: the key of ZEP.FACTURACIONKELD.
struct CopyKey {
    short branch = 0, unit = 0, warehouse = 0;
    QString series;
    std::int32_t folio = 0;
};

// What a collection records.
struct CollectionData {
    qv::Date date;          // date part only
    short form = 0;         // 1 cheque, 2 transfer, 3 cash
    std::int64_t number = 0; // cheque or transfer number
    short bank = 0;
    QString account;
};

// Whether the account (without its trailing blanks, any letter case) is one of
// setting "UndoCollectionAccounts" of section "UTERVAL" of the program's INI
// file, the accounts allowed to remove collection data; an empty list allows
// nobody.
[[nodiscard]] bool MayUndoCollections(const QString& account);

} // namespace revenue::collections

namespace revenue {
// The collections' declared screens, in the screen registry.
void RegisterCollectionsScreens();
} // namespace revenue
