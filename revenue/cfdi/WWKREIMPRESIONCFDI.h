#pragma once
// WWKREIMPRESIONCFDI, "Reimpresión de Comprobante Fiscal Digital por Internet":
// the user types the series, number and UUID of a stamped document of the
// branch and unit and presses "Imprimir CFDI"; when ZEP.FACT holds the
// document with exactly that fiscal folio, its print page is opened. Reads
// only; no web service.
//
// Opened from the revenue menu ("Reimpresión CFDI", Id_reimpresion_cfdi):
//     revenue::WWKREIMPRESIONCFDI screen; screen.environment = self.Environment;
//     screen.QVObjDsp(branch, unit);

#include "revenue/cfdi/DocumentNumberForm.h"

#include <memory>

class CFD;

namespace revenue {

class WWKREIMPRESIONCFDI : public cfdi::DocumentNumberForm {
    Q_OBJECT
public:
    WWKREIMPRESIONCFDI();
    ~WWKREIMPRESIONCFDI() override;
    static const qv::screens::FormDecl& Declaration();

    short frSucCve = 0;
    short frUopCve = 0;
    QV_SCREEN_PARAMS(frSucCve, frUopCve)

    QString environment;   // chooses the print page (set by the caller)

protected:
    void QVActivated() override;

private:
    void print();

    std::shared_ptr<CFD> cfd_;
};

} // namespace revenue
