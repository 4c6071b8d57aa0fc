#pragma once
// TCORE, "Captura de documentos": a supplier's contra-recibos of one week.
// The header (ZEP.CORE) is year, branch, unit, supplier class, supplier and
// weekly period, with the master's final date (blank: the period's Friday);
// the grid under it holds the contra-recibos (ZEP.CORE1): dates, amounts,
// adjustment, flow, type, status, payment, Nafinsa and request data, and
// columns carried unseen from the read to the write.
//
// A row's net amount is the exact sum of its eight amounts. Its reception
// and due dates lie within the week's final date, the due date not before
// the reception. An adjustment folio typed on a pending row ("C") whose
// adjustment amounts are 0 brings the folio's gross and VAT at once and is
// applied to it (PCPBUSAJUSTE_MOD) as the row is written, inside the
// screen's open work: a row left with Esc leaves the folio pending, and a
// folio another user holds is told and not taken, the row keeping it typed
// (leaving the lines then writes that row, so the folio is taken once it is
// free, or the lines are not left); a row keeps a folio applied to it. A paid row ("P") takes input only in "Imp/Bon.",
// "Iva/Bon." and "Solicitud"; "Ajuste" closes once it holds a folio, for a
// flow 5, and for a published pending row that may not go to factoring.
// A pending row another path holds for payment (in a payment request,
// discounted, its supplier paid) keeps its pay mark, request, bank, folio and
// amounts: a change of them is refused, naming what holds it, and the row
// shows again as stored; no folio is applied to it.
//
// Entering the grid writes the header; rows are written as they are left;
// everything is committed when the focus goes back to the header or the
// screen closes: no lookup or application commits the open work. The
// screen stays open beside the main window.

#include "runtime/screens/TransactionScreen.h"

#include "runtime/core/Date.h"

namespace payables {

class TCORE : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCORE();
    static const qv::screens::TransactionDecl& Declaration();
    // Opens the screen beside the main window, unless it is open already
    // (then the open one comes to the front).
    static void Open(const QString& user);

    QString frAV21Usuari;   // the user's account, handed back unchanged
    qv::Date friday;        // the Friday of the period last checked
    // The folio typed on a row that another program held when it was to be
    // taken (the clerk gave up waiting): the row keeps it, and is written
    // when the lines are left, so that it is taken then or the level is kept.
    std::int32_t heldFolio = 0;
    std::int32_t heldFolioRow = 0;   // the contra-recibo of that row
};

void RegisterContraReciboDocumentScreens();

} // namespace payables
