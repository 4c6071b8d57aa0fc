#pragma once
// WVUVENCIMIENTO, "Vencimiento y condiciones de pago": the payment term in
// days for the marked pending documents of a provider, branch, unit and
// year; the presentation date is the server's day. "Confirmar" numbers them
// into one contra-recibo (PMVASIGNACION_MOD); without a term or a date the
// clerk is asked for them. The panel stays open until closed.

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

#include "runtime/core/Date.h"

namespace single_window {

class WVUVENCIMIENTO : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WVUVENCIMIENTO();
    static const qv::screens::FormDecl& Declaration();

    short frSucCve = 0;
    short frUopCve = 0;
    QString frProvrfc;
    short frAnio = 0;
    QString frUsuario;
    QV_SCREEN_PARAMS(frSucCve, frUopCve, frProvrfc, frAnio, frUsuario)

    // The contra-recibo number given by the last confirm (0 none).
    int Given() const { return given_; }

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void confirm();
    qv::Date presented_;
    int given_ = 0;
};

} // namespace single_window
