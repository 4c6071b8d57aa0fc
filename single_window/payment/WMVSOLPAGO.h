#pragma once
// WMVSOLPAGO, "Envío y elaboración de la solicitud de pago": the request
// numbers (cheque, bank, or both as the totals of the selection ask) and the
// observations of a supplier's payment request; for a services supplier also
// the letter's two paragraphs and its three signatories. The confirm button
// runs the maize or the services request and closes the screen once the
// request is stored.

#include "runtime/core/Currency.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

namespace single_window {

class WMVSOLPAGO : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WMVSOLPAGO();
    static const qv::screens::FormDecl& Declaration();

    short frAV13Succve = 0;
    short frAV14UopCve = 0;
    QString frAV19Crprov;
    qv::Currency frAV11t_banc;
    qv::Currency frAV12t_cheq;
    short frAV20CPprov = 2;   // 1 services, 2 maize
    QV_SCREEN_PARAMS(frAV13Succve, frAV14UopCve, frAV19Crprov, frAV11t_banc, frAV12t_cheq, frAV20CPprov)

    // The signatories of the work branch and unit (services only).
    QList<qv::screens::FormEntry> Signatories() const;

protected:
    void QVStart() override;

private:
    void confirm();
};

} // namespace single_window
