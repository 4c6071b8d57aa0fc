#pragma once
// "Creación de Facturas": invoices made from the receipts of a folio range.
// Every receipt (document type 2) of the branch, unit and warehouse whose
// number lies in the range, of any series and client type, is copied with its
// lines into a new invoice (document type 1) in the receipt's own series. The
// run is one unit of work: committed at its end, or nothing.
//
// Each invoice takes its folio from the same allocator and series as the
// fiscal-documents panel (revenue::documents::AllocateFolio: the highest
// invoice folio of the branch, unit and series, of any warehouse and client
// type, plus one, under the series lock held until the run ends). So the
// range and the panel never give one folio twice, and a folio is never
// written over. Numbers end at 99999999; receipts left without a number are
// told to the user. When the series stays locked, nothing is created and the
// user is told.

#include <QString>

namespace PCREAFAC_MOD {

// Asks the range ("Factura Inicial: ", "Factura Final: ") and creates the
// invoices. The four arguments come back holding the branch, unit, warehouse
// and series of the last receipt copied (unchanged when none was).
void Execute(short& emfc, short& scfc, short& alfc, QString& numser);

// The same without the dialog; returns the number of invoices created.
int CreateInvoices(short& emfc, short& scfc, short& alfc, QString& numser, int firstFolio, int lastFolio);

} // namespace PCREAFAC_MOD
