#pragma once
// The SAT complement of bonus documents: the credit and charge notes of sales
// channel 57 of one branch, unit and fiscal year that are not stamped yet get
// the payment data and line keys the tax authority asks of a bonus before
// they are stamped. The pending-stamping panel runs it (its button
// "Complemento  DUD - SAT") for types 3 and 4 and a year other than 0, and
// shows the count.
//
//   header: f_CveFormaPago 17, f_CveMetodoPago "PUE", f_CveUsoCFDI "G02" (a note
//           settled by compensation is paid at once: "PUE" with form 17)
//   lines:  f_ClaveProdServ "80141701", f_ClaveUnidad "ZZ", f_CveArt 9999999,
//           UnidadMed "BONIFICACION"
//
// scope 1 completes the drafts (ZEP.FACTTMP / FACTTMP1, channel cvecantmp)
// with the same values; any other scope the issued documents (ZEP.FACT /
// FACT1, channel cvecanxx) whose fiscal folio is still empty. Asks and shows
// nothing; count grows by one per document completed (a document without
// lines counts too); one unit of work, committed at the end, also when
// nothing matched. A document another program is writing is waited for; once
// the clerk gives up that wait (or it runs out), the documents another
// program holds are left as they were, without waiting, each named in
// `busy` ("ND-00000001"), and the others completed.

#include <QString>
#include <QStringList>

namespace PCOMPLEMENTASSFSAT_MOD {

struct Outcome {
    QStringList busy;        // the documents left because another program was writing them
    bool committed = true;   // false: a write or the commit was refused, nothing was completed (count 0)
    QString cause;           // not committed: why, in the clerk's words
};

[[nodiscard]] Outcome Execute(short branch, short unit, short documentType, short fiscalYear, short& count, short scope);

} // namespace PCOMPLEMENTASSFSAT_MOD
