#pragma once
// The marking of a document whose CFDI the service has cancelled: its row of
// ZEP.FACT (branch, unit, series, number and document type: an invoice and a
// charge note of one series may share a folio) gets cancelfac "X" and is
// committed; then each remission of the commercial system it had taken (its
// budget rows in ZEP.FACT2, its entries of ZEP.REMISIONFACTURADA) is released
// (keld151 with Marcar 0). A release the service does not take is reported,
// one text each; the mark stays.
//
//   const QStringList failed = PMARCADOCTOCANC_MOD::Execute(1, 1, "FC", "00000015", 1);

#include <QString>
#include <QStringList>

namespace PMARCADOCTOCANC_MOD {

QStringList Execute(short branch, short unit, const QString& series, const QString& number, short tipdoc);

} // namespace PMARCADOCTOCANC_MOD
