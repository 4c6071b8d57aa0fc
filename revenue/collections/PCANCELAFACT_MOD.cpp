/*
 * Cancels an own document and its counter document against each other in one unit of work. Execute
 * locks and reads the document's row, then the rows that match the counter document, and only once
 * both are held does it write the same UPDATE to each side with the other's series and folio.
 * Every early return comes before the commit, so no mark stays unless both sides got theirs. Typed
 * folios go through PaddedFolio before they reach a query, and CounterType picks the type searched
 * for. Message turns the result, with the cause Execute filled in, into the clerk's text.
 */
#include "revenue/collections/PCANCELAFACT_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <vector>

namespace PCANCELAFACT_MOD {

using qv::data::Cursor;

namespace {
const QString kObject = QStringLiteral("PCANCELAFACT");
} // namespace

// Negative numbers, numbers above 99999999 and text that does not parse come back trimmed but not
// padded: "123456789" stays as it is. Empty text stays empty, which Execute needs to notice a
// missing counter folio. A folio already padded comes back unchanged.
QString PaddedFolio(const QString& typed)
{
    const QString t = typed.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n < 0 || n > 99999999)
        return t;
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// The relation does not run both ways: 1 gives 3, but 3 gives 4, so a credit note is cancelled
// with a charge note and not with its invoice. The 0 makes Execute stop before it searches for a
// counter document.
short CounterType(short tipdoc)
{
    if (tipdoc == 1)
        return 3;
    if (tipdoc == 3)
        return 4;
    return 0;
}

// The cause is used for Failed alone; with the other results it is ignored.
QString Message(Result r, const QString& cause)
{
    switch (r) {
    case Result::Cancelled: return QStringLiteral("La facura fue cancelada...");
    case Result::AlreadyCancelled: return QStringLiteral("Esa Serie y folio ya estan cancelados...");
    case Result::NotFound: return QStringLiteral("No se encontró el documento.");
    case Result::NoCounterDocument:
        return QStringLiteral("No existe el documento con el que se cancela (nota de crédito de una factura, nota de "
                              "cargo de una nota de crédito) en la sucursal y unidad operativa del documento.");
    case Result::Busy:
        return qv::data::HeldMessage(
            QStringLiteral("Otro usuario está modificando el documento; no se registró la cancelación."),
            QStringLiteral("no se registró la cancelación"));
    case Result::CounterBusy:
        return qv::data::HeldMessage(QStringLiteral("Otro usuario está modificando el documento con el que se "
                                                    "cancela; no se registró la cancelación."),
                                     QStringLiteral("no se registró la cancelación"));
    case Result::Failed:
        return cause.isEmpty() ? QStringLiteral("No se pudo registrar la cancelación.")
                               : QStringLiteral("No se pudo registrar la cancelación: %1.").arg(cause);
    }
    return {};
}

Result Execute(const revenue::collections::OwnKey& doc, const QString& counterSeries, const QString& counterFolio,
               QString* cause)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString series = doc.series.trimmed(), folio = PaddedFolio(doc.folio);
    const QString cSeries = counterSeries.trimmed(), cFolio = PaddedFolio(counterFolio);
    qv::data::UnitOfWork work;
    // A refusal of the database ends the cancellation (the unit of work
    // undoes it), its cause read at once.
    const auto refused = [cause](int status) {
        // RolledBack is the unit of work's own value, so for it the cause is looked up from
        // StatusCode instead.
        if (cause)
            *cause = qv::data::RefusalCause(status == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode
                                                                                       : status);
        return Result::Failed;
    };

    // The lock keeps the mark read here valid until the UPDATE further down. NOWAIT makes the
    // database answer at once when the row is held, which leaves the waiting to the lock retry.
    Cursor& find = Cursor::Declare(
        conn, QStringLiteral("P08912"), kObject,
        QStringLiteral("SELECT cancelfac FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? "
                       "AND numfact = ? AND tipcte = ? AND tipdoc = ? FOR UPDATE OF cancelfac NOWAIT"));
    find.SetLockRetry(true);
    find.SetShort(1, doc.branch).SetShort(2, doc.unit).SetShort(3, doc.warehouse).SetText(4, series)
        .SetText(5, folio).SetShort(6, doc.tipcte).SetShort(7, doc.tipdoc);
    int st = find.FetchFirst();
    const QString mark = st == 0 ? find.GetText(1).trimmed() : QString();
    find.SetClosable();
    if (st == 103)
        return Result::Busy;
    if (st == 101)
        return Result::NotFound;
    if (st != 0)
        return refused(st);
    if (mark == QLatin1String("X"))
        return Result::AlreadyCancelled;

    // The counter document: same branch and unit, the counter type.
    const short counterType = CounterType(doc.tipdoc);
    // Tested after the document's own state, so a document already cancelled is reported as such
    // even when no counter folio was given.
    if (counterType == 0 || cSeries.isEmpty() || cFolio.isEmpty())
        return Result::NoCounterDocument;
    // The search names neither warehouse nor tipcte, so several rows can match. Each one is locked
    // here and marked later, which is why both columns are read: they complete the key.
    Cursor& counter = Cursor::Declare(
        conn, QStringLiteral("P08914"), kObject,
        QStringLiteral("SELECT alfc, tipcte FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? AND numfact = ? "
                       "AND tipdoc = ? ORDER BY emfc, scfc, alfc, tipcte FOR UPDATE OF cancelfac NOWAIT"));
    counter.SetLockRetry(true);
    counter.SetShort(1, doc.branch).SetShort(2, doc.unit).SetText(3, cSeries).SetText(4, cFolio)
        .SetShort(5, counterType);
    struct Row { short warehouse, tipcte; };
    std::vector<Row> counters;
    for (st = counter.FetchFirst(); st == 0; st = counter.FetchNext())
        counters.push_back({counter.GetShort(1), counter.GetShort(2)});
    counter.SetClosable();
    if (st == 103)
        return Result::CounterBusy;
    // The loop ends on the first status other than 0, and 101 is its normal end: two rows give 0,
    // 0, 101. Anything else means the list may be incomplete, so nothing is marked from it.
    if (st != 101)
        return refused(st);
    if (counters.empty())
        return Result::NoCounterDocument;

    Cursor& mark1 = Cursor::Declare(
        conn, QStringLiteral("P08913"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET cancelfac = 'X', cvemovcan = 8, numserx = ?, numfactx = ? "
                       "WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? "
                       "AND tipdoc = ?"));
    mark1.SetText(1, cSeries).SetText(2, cFolio).SetShort(3, doc.branch).SetShort(4, doc.unit)
        .SetShort(5, doc.warehouse).SetText(6, series).SetText(7, folio).SetShort(8, doc.tipcte)
        .SetShort(9, doc.tipdoc);
    // Both rows are held already; a mark that fails all the same ends the
    // cancellation, the unit of work undoing the other.
    const int first = mark1.Execute();
    mark1.SetClosable();
    if (first != 0)
        return first == 103 ? Result::Busy : refused(first);
    for (const Row& r : counters) {
        // The same statement with the roles swapped. If A 00001234 is cancelled with B 00000056,
        // the first UPDATE wrote B 00000056 into A's row and this one writes A 00001234 into B's.
        Cursor& mark2 = Cursor::Declare(conn, QStringLiteral("P08915"), kObject, mark1.Sql());
        mark2.SetText(1, series).SetText(2, folio).SetShort(3, doc.branch).SetShort(4, doc.unit)
            .SetShort(5, r.warehouse).SetText(6, cSeries).SetText(7, cFolio).SetShort(8, r.tipcte)
            .SetShort(9, counterType);
        const int st2 = mark2.Execute();
        mark2.SetClosable();
        if (st2 != 0)
            return st2 == 103 ? Result::CounterBusy : refused(st2);
    }
    if (const int committed = work.Commit(); committed != 0)
        return refused(committed);
    return Result::Cancelled;
}

} // namespace PCANCELAFACT_MOD
