#pragma once
// The marking of a document whose CFDI the service has cancelled: its row of
// ZEP.FACT (branch, unit, series, number and document type: an invoice and a
// charge note of one series may share a folio) gets cancelfac "X" as a unit
// of work of its own, committed before anything else; then each remission of
// the commercial system it had taken (its budget rows in ZEP.FACT2, its
// entries of ZEP.REMISIONFACTURADA) is released (keld151 with Marcar 0). A
// release the service does not take is reported, one text each; the mark
// stays.
//
// A row another program is writing is waited for; once the clerk gives up
// that wait (or it runs out), or the mark is not committed, nothing is marked
// and nothing is released: the outcome says so, and the caller tells the
// clerk that the CFDI is cancelled at the service while the document is not.
//
//   const PMARCADOCTOCANC_MOD::Outcome o = PMARCADOCTOCANC_MOD::Execute(1, 1, "FC", "00000015", 1);
//   if (o.mark != PMARCADOCTOCANC_MOD::Mark::Marked) ... not marked ...

#include <QString>
#include <QStringList>

namespace PMARCADOCTOCANC_MOD {

enum class Mark {
    Marked,   // committed
    Busy,     // another program writes the document: not marked
    Failed,   // the mark was not committed
};

struct Outcome {
    Mark mark = Mark::Marked;
    QString refusal;              // Failed: why, in the clerk's words (qv::data::RefusalCause)
    QStringList failedReleases;   // one text per remission the commercial system did not release
};

[[nodiscard]] Outcome Execute(short branch, short unit, const QString& series, const QString& number, short tipdoc);

// Whether the document still stands here (a row of it whose cancelfac is not
// "X"); false too when it has no row.
[[nodiscard]] bool Standing(short branch, short unit, const QString& series, const QString& number, short tipdoc);

} // namespace PMARCADOCTOCANC_MOD
