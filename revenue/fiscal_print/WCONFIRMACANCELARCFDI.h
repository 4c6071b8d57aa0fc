#pragma once
// "Confirma Cancelar CFDI": a stamped document issued today, shown, confirmed
// and cancelled at the CFDI service (Main with Tipo 5 and its UUID); only an
// answer whose ExitoCFDI is TRUE marks it (PMARCADOCTOCANC_MOD). FALSE means
// the service has it cancelled already; a failed call is shown; neither
// marks anything.
//
// Entry point (the cancel action of the CFDI cancellation panel):
//   revenue::WCONFIRMACANCELARCFDI screen;
//   screen.QVObjDsp(branch, unit, series, number, tipdoc, client, clientName, uuid, date);

#include "runtime/core/Date.h"
#include "runtime/screens/RequestForm.h"

class QLineEdit;

namespace revenue {

class WCONFIRMACANCELARCFDI : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WCONFIRMACANCELARCFDI();
    ~WCONFIRMACANCELARCFDI() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV1Emp = 0, frAV2Suc = 0;
    QString frAV3Serie, frAV4Numfact;
    short frAV5Tipdoc = 0;
    int frAV6Ncliente = 0;
    QString frAV7Nomcliente, frAV8Foliofiscal;
    qv::Date frAV9Fecfact;
    QV_SCREEN_PARAMS(frAV1Emp, frAV2Suc, frAV3Serie, frAV4Numfact, frAV5Tipdoc, frAV6Ncliente, frAV7Nomcliente,
                     frAV8Foliofiscal, frAV9Fecfact)

    // What the service's answer says.
    enum class Answer { Cancelled, AlreadyCancelled, Unknown };
    static Answer ReadAnswer(const QString& answer);

    QLineEdit* Field(const QString& name) const;
    void QVMoveMnu(int n) override;

protected:
    void QVStart() override;

private:
    void confirm();
    void showFields();
};

} // namespace revenue
