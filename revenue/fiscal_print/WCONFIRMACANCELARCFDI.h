#pragma once
// "Confirma Cancelar CFDI": a stamped document issued today, shown, confirmed
// and cancelled at the CFDI service (Main with Tipo 5 and its UUID). Whenever
// the service has the CFDI cancelled the document is marked cancelled here
// (PMARCADOCTOCANC_MOD): on its ExitoCFDI TRUE, and on FALSE when the reason
// says it was cancelled before (the authority's 202, "Previamente
// cancelado") and the document still stands here. Success is told only once
// the mark is committed; a mark another program keeps from being written is
// told as a CFDI cancelled at the service and a document to cancel again. Any
// other FALSE is the service's refusal, shown with its reason; a failed call
// is shown; neither marks anything.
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

    // What the service's answer says: cancelled now (TRUE), cancelled before
    // (FALSE with the authority's "previously cancelled"), refused (any other
    // FALSE; `reason` gets its RespestaWebService), or no answer it can read.
    enum class Answer { Cancelled, AlreadyCancelled, Refused, Unknown };
    static Answer ReadAnswer(const QString& answer, QString* reason = nullptr);

    QLineEdit* Field(const QString& name) const;
    void QVMoveMnu(int n) override;

protected:
    void QVStart() override;

private:
    void confirm();
    void showFields();
    // Marks the document cancelled and tells the clerk how it went; `done` is
    // the message of a mark committed.
    void mark(const QString& done);
};

} // namespace revenue
