#pragma once
// WWKGENERACFDOLD, "Factura CFDI - [ Comprobante Fiscal Digital por Internet ]":
// the user types the series and number of an issued document of the branch
// and unit and presses "Generar / Imprimir CFDI".
//  - A document whose fiscal folio is a UUID goes to the print step.
//  - A document that went out without its answer (its fiscal folio holds a
//    text that is no UUID, or it carries the "being stamped" mark) is looked
//    up with the UUID lookup service; a UUID that is this document's is
//    stored and spread (PGUARDAFOLIOCFDI_MOD) and printed. Any other answer
//    does nothing.
//  - A document without fiscal folio that never went out does nothing: this
//    screen never stamps (the pending-stamping panel does).
// A cancelled document is refused; a failure of the lookup is told plainly
// and leaves the document as it was.
//
// Opened from the revenue menu ("Generar CFDI", Id_genera_cfd):
//     revenue::WWKGENERACFDOLD screen; screen.environment = self.Environment;
//     screen.QVObjDsp(branch, unit);

#include "revenue/documents/DocumentKey.h"

#include "revenue/cfdi/DocumentNumberForm.h"

#include <memory>

class CFD;

namespace revenue {

class WWKGENERACFDOLD : public cfdi::DocumentNumberForm {
    Q_OBJECT
public:
    WWKGENERACFDOLD();
    ~WWKGENERACFDOLD() override;
    static const qv::screens::FormDecl& Declaration();

    short frSucCve = 0;   // branch (in, back unchanged)
    short frUopCve = 0;   // operative unit (in, back unchanged)
    QV_SCREEN_PARAMS(frSucCve, frUopCve)

    // The environment of the session ("Produccion", "Ambiente QA", ...): it
    // chooses the print page. Set by the caller before QVObjDsp.
    QString environment;

    // What the last action did.
    enum class Outcome {
        None, Refused, Cancelled, Printed, Recovered,
        NothingToPrint,   // no UUID stored nor found: nothing done
        ServiceFailed,    // the lookup could not be asked: nothing done
        Busy,             // another program is stamping the document
        Uncertain,        // the service's UUID may be another document's: nothing done
    };
    Outcome lastOutcome() const { return outcome_; }

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVActivated() override;

private:
    // One row of the document as the lookup reads it.
    struct DocRow {
        revenue::documents::DocumentKey key;
        QString folioFiscal, cancelfac, mark;
        short facMov151 = 0;
    };
    void generate();
    // Asks the lookup for a document that went out without its answer; the
    // UUID stored for it, or "".
    QString recover(const DocRow& row);

    std::shared_ptr<CFD> cfd_;
    Outcome outcome_ = Outcome::None;
};

} // namespace revenue
