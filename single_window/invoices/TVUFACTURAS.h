#pragma once
// TVUFACTURAS, "Captura de facturas de ventanilla única": one supplier
// document (ZEP.FFACTURAS1) of a branch and unit captured by hand ("INS",
// the screen stays open for the next one), changed ("UPD") or deleted
// ("DLT"); both close after their confirm.
//
// The supplier must be in the catalog and not disabled, the fiscal folio a
// CFDI of that supplier in the CFDI repository that no other document holds
// (the warning names the one that does), the area one of the branch
// and unit. VAT is rate x gross (rounded to cents) unless the clerk types
// another; the document's total is gross + VAT + TUA - withholdings, and
// the IEPS lines (TFFACTURASIEPS, the button beside the IEPS field) add
// their sum. The document and its IEPS total are written in one step; a
// type-1 document is deleted with its IEPS lines in one step, and its CFDI
// is then unmarked in the portal (a failed unmark is shown).

#include "runtime/screens/TransactionScreen.h"

namespace single_window {

class TVUFACTURAS : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TVUFACTURAS();
    static const qv::screens::TransactionDecl& Declaration();

    short SucCve = 0;       // branch (returned unchanged)
    short UopCve = 0;       // operative unit (returned unchanged)
    QString FProvrfc;       // the document's key in "UPD", "DLT", "DSP"
    QString FactNumero;
    short Fatipodoc = 0;
    QString Mode_;          // "INS", "UPD", "DLT", "DSP"
    QV_SCREEN_PARAMS(SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Mode_)

    // The fiscal folio to unmark in the portal once the delete is committed.
    QString pendingUnmark;

protected:
    void QVPrepare() override;
    void QVRelease() override;
};

} // namespace single_window
