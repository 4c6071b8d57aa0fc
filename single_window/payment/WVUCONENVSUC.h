#pragma once
// WVUCONENVSUC, "Consulta de los recursos enviados a las sucursales": every
// sending of resources to branches (ZEP.BKVUNICATMP) whose branch and unit
// are in the catalogs. "Actualiza Envíos" confirms the sendings of the
// caller's office whose transfer was made (PMAACTENVSUC_MOD) and lists them
// again. What is typed into the grid's open columns is never stored.

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

namespace single_window {

class WVUCONENVSUC : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WVUCONENVSUC();
    static const qv::screens::FormDecl& Declaration();

    short frAV5SucCve = 0;
    short frAV6UopCve = 0;
    QV_SCREEN_PARAMS(frAV5SucCve, frAV6UopCve)

    enum Column { ColFolio, ColSucCve, ColSucursal, ColUopCve, ColUnidad, ColProveedor, ColContrato, ColImporte,
                  ColBanco, ColCuenta, ColFecha, ColBancoProv, ColCuentaProv, ColBandera, ColFacturas, ColSucPag,
                  ColUopPag, ColSuc, ColUop };

    void Reload();

protected:
    void QVStart() override;

private:
    void confirmSendings();
};

} // namespace single_window
