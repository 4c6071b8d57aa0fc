#pragma once
// TCATEMP, "Prestadores de Servicios": one diverse client of ZEP.CATEMP of a
// branch and operative unit, opened by the clients panel for one number and
// one mode ("INS", "UPD", "DLT", "DSP"). The fields are checked in number
// order as the focus moves; the CFDI keys must be in their catalogs and the
// bank key in the external banks (a missing bank offers their list). A new
// client takes its number at the insert: the number proposed, or the next
// free one of the unit when another program took it meanwhile.

#include "runtime/screens/TransactionScreen.h"

namespace revenue {

class TCATEMP : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCATEMP();
    static const qv::screens::TransactionDecl& Declaration();

    short frA47SucCve = 0;   // branch
    short frA48UopCve = 0;   // operative unit
    int frA116nemp = 0;      // client number
    QString frQv_mode;       // "INS", "UPD", "DLT", "DSP"
    QV_SCREEN_PARAMS(frA47SucCve, frA48UopCve, frA116nemp, frQv_mode)

protected:
    void QVPrepare() override;
    void QVStart() override;
    void QVRelease() override;
};

} // namespace revenue
