/*
 * Marks a document cancelled and then asks the commercial system to release the remissions it had
 * taken. Execute works in a fixed order: the mark in its own committed unit of work, the
 * remissions read from up to two tables into one list, then one web call for each entry. A failed
 * mark stops everything, while a refused release only adds a text to the outcome. Standing is a
 * separate read that tells whether a row without the mark remains.
 */
#include "revenue/fiscal_print/PMARCADOCTOCANC_MOD.h"

#include "revenue/webcfdi/Web_CFDI_keld151.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Error.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/Status.h"

#include <vector>

namespace PMARCADOCTOCANC_MOD {

namespace {

const QString kObject = QStringLiteral("PMARCADOCTOCANC");

// The five numbers that name a remission to the web client, in the order its call takes them.
struct Remission {
    int branch, unit, warehouse, channel, order;
};

qv::data::Cursor& declare(const char* name, const QString& sql)
{
    return qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(name), kObject, sql);
}

} // namespace

Outcome Execute(short branch, short unit, const QString& series, const QString& number, short tipdoc)
{
    qvcsgral_MOD::ConnectOnce();
    // Trimmed once here, so the mark and both searches below use the same series and number.
    const QString s = qv::RTrim(series), n = qv::RTrim(number);
    Outcome out;
    {
        // The mark alone, committed before any remission is released: the
        // CFDI is the service's already, so the mark is kept whatever the
        // commercial system answers.
        qv::data::UnitOfWork work;
        // cancelfac is not a condition, so a row that already has its mark does not stop a
        // repeated call from going on to the releases.
        qv::data::Cursor& mark = declare("P09152", QStringLiteral("UPDATE ZEP.FACT SET cancelfac = 'X' WHERE (emfc = ? "
                                                                  "and scfc = ?) AND (numser = ?) AND (numfact = ?) AND "
                                                                  "(tipdoc = ?)"));
        mark.SetLockRetry(true);
        mark.SetShort(1, branch).SetShort(2, unit).SetText(3, s).SetText(4, n).SetShort(5, tipdoc);
        const int st = mark.Execute();
        mark.SetClosable();
        if (st != 0) {
            // Status 103 means that another program holds the row; the cause is filled in for Busy
            // as well as for Failed.
            out.mark = st == 103 ? Mark::Busy : Mark::Failed;
            out.refusal = qv::data::RefusalCause(st);
            return out;   // the unit of work undoes it; nothing is released
        }
        if (const int committed = work.Commit(); committed != 0) {
            out.mark = Mark::Failed;
            out.refusal = qv::data::RefusalCause(committed);
            return out;
        }
    }

    std::vector<Remission> rows;
    qv::data::Cursor& budget = declare(
        "P09153", QStringLiteral("SELECT CgSucOriF, CgUniOriF, AlmDoctoF, CgCanalF, OrdenDoctoF FROM ZEP.FACT2 WHERE "
                                 "SucCve = ? and UopCve = ? and numser = ? and NumFolioFact = ? and CgTpoDocF = ? "
                                 "ORDER BY SucCve, UopCve, numser, NumFolioFact"));
    budget.SetFetchSize(10);
    budget.SetShort(1, branch).SetShort(2, unit).SetText(3, s).SetText(4, n).SetShort(5, tipdoc);
    // The list is filled and the cursors are closed before the first web call, so no read stays
    // open while the service answers.
    for (int st = budget.FetchFirst(); st == 0; st = budget.FetchNext())
        rows.push_back({budget.GetShort(1), budget.GetShort(2), budget.GetShort(3), budget.GetShort(4),
                        budget.GetLong(5)});
    budget.SetClosable();
    // The register holds the remissions of invoices.
    if (tipdoc == 1) {
        // This search has no document type, and a charge note may share series and folio with an
        // invoice; without the test on tipdoc its cancellation would release the invoice's
        // remissions.
        qv::data::Cursor& reg = declare(
            "P09154", QStringLiteral("SELECT RFSucCve, RFUopCve, RFAlmCve, RFCanal, RFOrdenDocto FROM "
                                     "ZEP.REMISIONFACTURADA WHERE (RFNumSer = ?) AND (RFFolioFact = ?) ORDER BY "
                                     "RFSucCve, RFUopCve, RFAlmCve, RFNumSer, RFConsecutivo, RFOrdenDocto"));
        reg.SetFetchSize(10);
        reg.SetText(1, s).SetText(2, n);
        for (int st = reg.FetchFirst(); st == 0; st = reg.FetchNext())
            rows.push_back({reg.GetShort(1), reg.GetShort(2), reg.GetShort(3), reg.GetShort(4), reg.GetLong(5)});
        reg.SetClosable();
    }

    QStringList& failed = out.failedReleases;
    for (const Remission& r : rows) {
        // Each remission has its own client and its own catch, so one refused release does not
        // keep the rest from being tried.
        try {
            Web_CFDI_keld151 client;
            using qv::Currency;
            client.execute(Currency::fromInt(r.branch), Currency::fromInt(r.unit), Currency::fromInt(r.warehouse),
                           Currency::fromInt(r.channel), Currency::fromInt(r.order), 0, QStringLiteral(" "));
            if (client.ErrCode() != 0)
                failed << QStringLiteral("Remisión %1-%2-%3 canal %4 orden %5: %6")
                              .arg(r.branch).arg(r.unit).arg(r.warehouse).arg(r.channel).arg(r.order)
                              .arg(client.ErrText());
        } catch (const qv::QvError& e) {
            // A fatal data error is not a refused release: it leaves the function with the
            // remaining remissions untried, and the mark stays committed.
            if (e.number() == qv::ErrFatalData)
                throw;
            failed << QStringLiteral("Remisión %1-%2-%3 canal %4 orden %5: %6")
                          .arg(r.branch).arg(r.unit).arg(r.warehouse).arg(r.channel).arg(r.order).arg(e.text());
        }
    }
    qv::data::IgnoreStatus(qv::data::CommitAll(), "ends the reads of the remissions; the mark is committed");
    return out;
}

bool Standing(short branch, short unit, const QString& series, const QString& number, short tipdoc)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = declare("P09155", QStringLiteral("SELECT cancelfac FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND "
                                                           "numser = ? AND numfact = ? AND tipdoc = ?"));
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, qv::RTrim(series)).SetText(4, qv::RTrim(number))
        .SetShort(5, tipdoc);
    bool standing = false;
    // One row without "X" is enough: with two rows, one "X" and one blank, the document still
    // stands.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        if (qv::Trim(c.GetText(1)) != u"X")
            standing = true;
    c.SetClosable();
    return standing;
}

} // namespace PMARCADOCTOCANC_MOD
