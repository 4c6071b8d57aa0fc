#pragma once
// "CONSULTA DE DOCUMENTOS FISCALES": the issued documents of a branch (and
// unit, unless 0) that pass the document query's filters, one report line per
// document line with the document's total, to the screen viewer as
// "Consulta Facturas". Every filter applies only when given: date (the empty
// date: every date), amount (0: every total), budget item (0), client (0),
// RFC (blank). Totals are those of the query panel.

#include <QString>

namespace qv {
class Currency;
class Date;
}

namespace RCONSULTAFACTURAS_MOD {

void Execute(short branch, short unit, const qv::Date& date, const qv::Currency& amount, int budgetItem, int client,
             const QString& rfc);

// Draws the page header when the band of height `band` does not fit below
// the current position (or no page is open yet); with `atEnd` only checks.
void PageHeader(int band, bool atEnd);

} // namespace RCONSULTAFACTURAS_MOD
