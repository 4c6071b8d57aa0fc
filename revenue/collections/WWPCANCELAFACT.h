#pragma once
// WWPCANCELAFACT, "Cancela CFD": links an own document with the note that
// cancels it (an invoice with its credit note, a credit note with its charge
// note). The clerk types the note's series (proposed from the unit) and folio;
// PCANCELAFACT_MOD marks both, or says why nothing was written.

#include "runtime/screens/RequestForm.h"

namespace revenue {

class WWPCANCELAFACT : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WWPCANCELAFACT();
    static const qv::screens::FormDecl& Declaration();

    short frAV5Succve = 0;
    short frAV6UopCve = 0;
    QString frAV7NumSer;
    QString frAV8NumFact;
    short frAV12TipDoc = 0;
    short frAV13Alfc = 0;     // warehouse and client type: the document's whole key
    short frAV14TipCte = 0;
    QV_SCREEN_PARAMS(frAV5Succve, frAV6UopCve, frAV7NumSer, frAV8NumFact, frAV12TipDoc, frAV13Alfc, frAV14TipCte)

protected:
    void QVStart() override;

private:
    void confirm();
};

} // namespace revenue
