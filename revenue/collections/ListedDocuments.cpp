/*
 * Turns grid rows into documents and runs the collection and review steps on them, one document
 * after another. Each row yields keys for both systems, and its own-system flag then picks which
 * module's Execute receives which key. Applying a collection commits document by document and goes
 * on past refusals, whereas undoing one runs in a single unit of work that stands or falls whole.
 * The review steps return a status, 0 for done, which lets the general loop run them until the
 * first failure. What was left undone is reported by label.
 */
#include "revenue/collections/ListedDocuments.h"

#include "revenue/collections/PPASIGNAFECHAREVISIONZEP_MOD.h"
#include "revenue/collections/PPASIGNAFECHAREVISION_MOD.h"
#include "revenue/collections/PPRCCOBRAFACTURAKELD_MOD.h"
#include "revenue/collections/PPRCUNDOCOBRAFACTURAKELD_MOD.h"
#include "revenue/collections/PPRCUNDOCOBRAFACTURA_MOD.h"
#include "revenue/collections/PQUITAREVISION_MOD.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/screens/PanelGrid.h"

#include <QDate>
#include <QLatin1Char>
#include <QVariant>

namespace revenue::collections {

// Reads the own-system key even for a copy, which works because DocumentOfRow fills both keys for
// every row. Padded values such as "A  " and "12 " give "A-12".
QString ListedDocument::Label() const
{
    return ownKey.series.trimmed() + QLatin1Char('-') + ownKey.folio.trimmed();
}

ListedDocument DocumentOfRow(const qv::screens::GridStore& store, qv::screens::Bookmark row)
{
    const auto v = [&](const char* f) { return store.value(row, QString::fromLatin1(f)); };
    ListedDocument d;
    d.own = IsOwnSystem(v("SISNOM_V01").toString());
    const short branch = short(v("SUCCVE_V01").toInt()), unit = short(v("UOPCVE_V01").toInt());
    const short warehouse = short(v("NUMALM_V01").toInt());
    const QString series = v("SERIE_V01").toString(), folio = v("FOLIO_V01").toString();
    // The own key keeps the folio as text and carries the client and document types; the copy key
    // takes the folio as a number and has no types.
    d.ownKey = {.branch = branch, .unit = unit, .warehouse = warehouse, .series = series, .folio = folio,
                .tipcte = short(v("TIPCTE_V01").toInt()), .tipdoc = short(v("TIPDOC_V01").toInt())};
    d.copyKey = {.branch = branch, .unit = unit, .warehouse = warehouse, .series = series, .folio = FolioNumber(folio)};
    // Only the first ten characters are parsed, so "2024-03-05T00:00:00" gives 2024-03-05; text
    // that is no ISO date gives an invalid QDate.
    d.date = qv::Date::fromQDate(QDate::fromString(v("FECHA_V01").toString().left(10), Qt::ISODate));
    d.total = qv::screens::PanelGridModel::Money(v("TOTAL_V01"));
    return d;
}

QString LeftBusy::Note(const QString& what) const
{
    // A cause is set only when a step failed with a status other than 103; without one, the text
    // blames another user's hold.
    if (!cause.isEmpty())
        return QStringLiteral("No se modificó el documento %1: %2; %3 %4.")
            .arg(busy, cause, what, left.join(QStringLiteral(", ")));
    const QString undone = QStringLiteral("%1 %2").arg(what, left.join(QStringLiteral(", ")));
    return qv::data::HeldMessage(QStringLiteral("Otro usuario está modificando el documento %1; %2.").arg(busy, undone),
                                 undone);
}

AppliedCollection ApplyCollection(const QList<ListedDocument>& documents, const CollectionData& data,
                                  const std::function<bool()>& stop, const std::function<void()>& applied)
{
    AppliedCollection out;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const ListedDocument& d = documents[i];
        if (stop && stop())
            break;
        QString cause;
        const PPRCCOBRAFACTURA_MOD::Result r = d.own ? PPRCCOBRAFACTURA_MOD::Execute(d.ownKey, data, d.date, d.total,
                                                                                     &cause)
                                                     : PPRCCOBRAFACTURAKELD_MOD::Execute(d.copyKey, data, &cause);
        // The callback runs for own-system documents only; a copy that was applied leaves no entry
        // in the result.
        if (r == PPRCCOBRAFACTURA_MOD::Result::Applied && d.own && applied)
            applied();
        else if (r == PPRCCOBRAFACTURA_MOD::Result::AlreadyCollected)
            out.collected << d.Label();
        else if (r == PPRCCOBRAFACTURA_MOD::Result::Failed)
            out.refused << d.Label() + QStringLiteral(": ") + cause;   // its own unit: the others go on
        else if (r == PPRCCOBRAFACTURA_MOD::Result::Busy) {
            // each document is committed on its own: the clerk's give-up
            // ends the step here, without a wait for every one after it
            out.busy.busy = d.Label();
            // Starts at the busy document itself: with A, B, C and B held, the list is B and C,
            // while A stays committed.
            for (qsizetype j = i; j < documents.size(); ++j)
                out.busy.left << documents[j].Label();
            break;
        }
    }
    return out;
}

UndoneCollection UndoCollection(const QList<ListedDocument>& documents)
{
    qv::data::UnitOfWork work;
    for (const ListedDocument& d : documents) {
        // Both modules answer with a status: 0 goes on, 103 means the document is held, and
        // anything else is a refusal. Either failure returns before Commit.
        const int st = d.own ? PPRCUNDOCOBRAFACTURA_MOD::Execute(d.ownKey)
                             : PPRCUNDOCOBRAFACTURAKELD_MOD::Execute(d.copyKey);
        // the unit of work undoes every one before it
        if (st == 103)
            return {.busy = d.Label()};
        if (st != 0)
            return {.refused = true, .cause = qv::data::RefusalCause(st)};
    }
    // A rolled-back commit takes its cause from the shared status code; any other nonzero result
    // is itself the status to explain.
    if (const int committed = work.Commit(); committed != 0)
        return {.refused = true,
                .cause = qv::data::RefusalCause(committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode
                                                                                              : committed)};
    return {};
}

// Stops at the first nonzero status, refusals included, unlike ApplyCollection. The failing
// document is both named and counted among those left. A stop request returns an empty result,
// just as a full run does.
LeftBusy EachUntilBusy(const QList<ListedDocument>& documents, const std::function<int(const ListedDocument&)>& step,
                       const std::function<bool()>& stop, const std::function<void()>& done)
{
    LeftBusy out;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        if (stop && stop())
            break;
        const int st = step(documents[i]);
        if (st != 0) {
            if (st != 103)
                out.cause = qv::data::RefusalCause(st);
            out.busy = documents[i].Label();
            for (qsizetype j = i; j < documents.size(); ++j)
                out.left << documents[j].Label();
            break;
        }
        if (st == 0 && done)
            done();
    }
    return out;
}

int ClearReview(const ListedDocument& document)
{
    return document.own ? PQUITAREVISION_MOD::Execute(document.ownKey) : PQUITAREVISION_MOD::Execute(document.copyKey);
}

int AssignReview(const ListedDocument& document, const qv::Date& reviewDate)
{
    return document.own ? PPASIGNAFECHAREVISIONZEP_MOD::Execute(document.ownKey, reviewDate)
                        : PPASIGNAFECHAREVISION_MOD::Execute(document.copyKey, reviewDate);
}

} // namespace revenue::collections
