#pragma once
// Whether the movement-151 text file of a remission was passed: found is 1
// when ZEP.PASE151 records the warehouse and the document number, else 0. The
// branch and unit take no part. Reads only.

namespace PBUSCATXTS_MOD {
void Execute(short branch, short unit, short warehouse, int number, short& found);
}

namespace revenue::mov151 {
// "Saldos Fact": the invoice balances of the invoices listed for payment
// CFDI. The procedure that resets them belongs to the payment-CFDI area and is
// not in this program yet; until it is, the user is told that nothing was
// updated.
void UpdateInvoiceBalances();
} // namespace revenue::mov151
