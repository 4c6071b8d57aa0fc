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

// What a step over the marked documents left because another program was
// writing one of them when the clerk gave up waiting for it (or the wait
// ran out): that document, and every one after it, which the step did not
// try (it waits for no other row once a wait is given up). Empty when none.
struct LeftBusy {
    QString busy;       // the document another program holds, or the database refused (`cause`)
    QStringList left;   // it and the ones after it, as the panels name them
    QString cause;      // a refusal's, in the clerk's words; "" when another program holds it
    bool any() const { return !busy.isEmpty(); }
    // "Otro usuario está modificando el documento A-1; <what> A-1, A-2.", or
    // for a refusal "No se modificó el documento A-1: <cause>; <what> A-1, A-2."
    QString Note(const QString& what) const;
};

struct AppliedCollection {
    QStringList collected;   // the documents that were collected already and stayed as they were
    QStringList refused;     // "A-1: <cause>", the documents the database did not take, each left as it was
    LeftBusy busy;
};

// Records one collection for every document in order, each in its own unit
// of work (PPRCCOBRAFACTURA_MOD, PPRCCOBRAFACTURAKELD_MOD), until `stop` says
// true before a document, or until one another program is writing is given
// up. `applied` is told of every own document recorded.
AppliedCollection ApplyCollection(const QList<ListedDocument>& documents, const CollectionData& data,
                                  const std::function<bool()>& stop, const std::function<void()>& applied);

// Removes the collection data of every document as one unit of work,
// committed here: all of them or none. What kept it from being done: the
// document another program was writing when the clerk gave up waiting for
// it, or the commit the database refused (nothing removed either way).
struct UndoneCollection {
    QString busy;          // the label of the document another program holds
    bool refused = false;  // a write or the commit was refused
    QString cause;         // why, in the clerk's words
    bool done() const { return busy.isEmpty() && !refused; }
};
UndoneCollection UndoCollection(const QList<ListedDocument>& documents);

// The review date of one document removed, or set, in a unit of work of its
// own: 0, or the status that kept it as it was (103: another program holds
// it and the wait for it was given up).
[[nodiscard]] int ClearReview(const ListedDocument& document);
[[nodiscard]] int AssignReview(const ListedDocument& document, const qv::Date& reviewDate);

// Runs `step` for every document in order, each a unit of work of its own,
// until `stop` says true before one or one ends with 103 (another program is
// writing it and the wait for it was given up: the documents from it on are
// left, none waited for) or with the database's refusal (its cause kept);
// `done` is told of every document whose step ended with 0.
[[nodiscard]] LeftBusy EachUntilBusy(const QList<ListedDocument>& documents, const std::function<int(const ListedDocument&)>& step,
                       const std::function<bool()>& stop, const std::function<void()>& done = {});

} // namespace revenue::collections
