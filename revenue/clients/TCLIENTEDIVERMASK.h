#pragma once
// TCLIENTEDIVERMASK, "Mascara en la Impresion de la Factura": one print mask
// of a diverse client with its lines (concept, quantity, unit price, VAT and
// IEPS rates with fixed adjustments) and the mask's subtotal, VAT, IEPS and
// total. Opened by the masks panel for one mask and one mode. Entering the
// lines writes the header (a new mask takes the client's next free number);
// leaving them writes the line counter, commits the lines with it and closes
// the screen. Closing before the lines were entered writes nothing.

#include "runtime/screens/TransactionScreen.h"

namespace revenue {

class TCLIENTEDIVERMASK : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCLIENTEDIVERMASK();
    static const qv::screens::TransactionDecl& Declaration();

    short CteSucCve = 0;
    short CteUopCve = 0;
    int CteNEmp = 0;
    short ConsecutivoMascara = 0;
    QString NombreSucursal;
    QString NombreUnidad;
    QString Mode_;
    QV_SCREEN_PARAMS(CteSucCve, CteUopCve, CteNEmp, ConsecutivoMascara, NombreSucursal, NombreUnidad, Mode_)

protected:
    void QVPrepare() override;
    void QVStart() override;
    void QVRelease() override;
};

} // namespace revenue
