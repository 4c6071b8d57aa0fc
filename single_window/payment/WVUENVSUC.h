#pragma once
// WVUENVSUC, "Envío de recursos para pago a sucursales": the destination
// branch and operative unit and the bank and account that receive the
// transfer of a maize supplier's lines paid through a branch. Confirm runs
// the sending (PMAENVMAIZSUC_MOD, which asks its folio); the screen stays
// open until exit and hands back the contract of the last line sent.

#include "runtime/core/Currency.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

#include <QString>

namespace single_window {

class WVUENVSUC : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WVUENVSUC();
    static const qv::screens::FormDecl& Declaration();

    short frAV9Suc = 0;    // the office that sends
    short frAV10Uop = 0;
    QString frAV15Fprovr;   // the supplier's RFC
    qv::Currency frAV11t_banc;   // the total of the lines to send, as the caller worked it out
    QString frAV13maidco;   // the contract; back: the last line's sent
    QV_SCREEN_PARAMS(frAV9Suc, frAV10Uop, frAV15Fprovr, frAV11t_banc, frAV13maidco)

private:
    void confirm();
};

// The screens of the sendings to branches, for the screen registry.
void RegisterSendingScreens();

} // namespace single_window
