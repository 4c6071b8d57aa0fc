#pragma once
// WWPAPLICACOBROFACTURA, "Aplicación de cobro": asks how, when, with which
// cheque or transfer number, into which bank and account a collection came
// in. Writes nothing: the collections panel applies what it returns. The form
// of collection comes back 0 when the dialog was left without confirming.

#include "runtime/core/Date.h"
#include "runtime/screens/RequestForm.h"

namespace revenue {

class WWPAPLICACOBROFACTURA : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WWPAPLICACOBROFACTURA();
    static const qv::screens::FormDecl& Declaration();

    short frAV16pSucCv = 0;    // branch
    short frAV21pUopCv = 0;    // operative unit
    QString frAV11vCuent;      // account
    qv::Date frAV12vFecha;     // collection date
    short frAV13vForma = 0;    // form of collection; 0: not confirmed
    qint64 frAV14vRefer = 0;   // cheque or transfer number
    short frAV10vBanco = 0;    // bank
    // The branch and unit come in; the other five are answers only, each
    // opening starting from its empty value whatever the caller passes.
    QV_SCREEN_PARAMS(frAV16pSucCv, frAV21pUopCv, qv::Out(frAV11vCuent), qv::Out(frAV12vFecha), qv::Out(frAV13vForma),
                     qv::Out(frAV14vRefer), qv::Out(frAV10vBanco))

    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void confirm();
    void fail(const QString& text, const QString& field);

    qv::Date today_;
    // The branches and units whose accounts the account list offers.
    short branchFrom_ = 0, branchTo_ = 99, unitFrom_ = 0, unitTo_ = 99;
};

} // namespace revenue
