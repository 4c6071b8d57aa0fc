#pragma once
// The documents of the collections' list as the panels act on them: a row's
// document (own or a copy of the commercial system's invoice) and the steps
// the panels run over the marked ones, each going to the own or the copy's
// procedure as the document is.

#include "revenue/collections/Collections.h"
#include "revenue/collections/PPRCCOBRAFACTURA_MOD.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/GridStore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace revenue::collections {

struct ListedDocument {
    bool own = false;   // ZEP.FACT; otherwise ZEP.FACTURACIONKELD
    OwnKey ownKey;     // the row's key; its series and folio as the row shows them for a copy too
    CopyKey copyKey;
    qv::Date date;        // the document's date as listed
    qv::Currency total;   // its total as listed
    // "series-folio", without blanks, as the panels' messages name a document.
    QString Label() const;
};

// The document of a row of the list (fields SISNOM_V01, SUCCVE_V01,
// UOPCVE_V01, NUMALM_V01, SERIE_V01, FOLIO_V01, TIPCTE_V01, TIPDOC_V01,
// FECHA_V01, TOTAL_V01).
ListedDocument DocumentOfRow(const qv::screens::GridStore& store, qv::screens::Bookmark row);

// Records one collection for every document in order, each in its own unit
// of work (PPRCCOBRAFACTURA_MOD, PPRCCOBRAFACTURAKELD_MOD), until `stop` says
// true before a document. `applied` is told of every own document recorded.
// Gives the labels of the documents that were collected already and stayed
// as they were.
QStringList ApplyCollection(const QList<ListedDocument>& documents, const CollectionData& data,
                            const std::function<bool()>& stop, const std::function<void()>& applied);

// Removes the collection data of every document as one unit of work,
// committed here: all of them or none.
void UndoCollection(const QList<ListedDocument>& documents);

// The review date of one document removed.
void ClearReview(const ListedDocument& document);

// The review date of one document set.
void AssignReview(const ListedDocument& document, const qv::Date& reviewDate);

} // namespace revenue::collections
