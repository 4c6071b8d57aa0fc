#pragma once
// TCARGA, "Captura de notas de entrada": a supplier's delivery notes of one
// year, branch and operative unit. The header (ZEP.CARGA) is the five values
// year, branch, unit, supplier class and supplier; the grid under it holds
// its lines (ZEP.CARGA1): warehouse, document type, note and line, then the
// line's amounts, taxes, invoice, orders, contra-recibo data and status.
//
// The branch, unit and supplier must exist; a line's warehouse must belong to
// the header's branch and unit, its dates must be dates, a purchase (type 1)
// must have a positive amount and a return (type 2) a negative one. Typing
// the amount sets the invoiced amount to it, the VAT sets the invoiced VAT;
// the net of the line and with its rounding are worked out as it is typed.
//
// Entering the grid inserts a new header or locks the one shown; every line
// added, changed or deleted there is written at once and committed with the
// header when the focus goes back to the header fields or the screen closes.
// Deleting a header deletes all its lines, in one commit; a header with lines
// on a contra-recibo is not deleted, and the message names the contra-recibo.
// The screen stays open beside the main window.

#include "runtime/screens/TransactionScreen.h"

namespace payables {

class TCARGA : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCARGA();
    static const qv::screens::TransactionDecl& Declaration();
    // Opens the screen beside the main window, unless it is open already
    // (then the open one comes to the front).
    static void Open();
};

// The delivery-note screens in the screen registry (once).
void RegisterDeliveryNoteScreens();

} // namespace payables
