#pragma once
// WLEEXML, "Lee Xml": reads the CFDI "AAAB3_3.xml" of the program's current
// folder and shows the sum of the amounts of its fuel-statement concepts
// ("ecc12:ConceptoEstadoDeCuentaCombustible") and of their tax transfers
// ("ecc12:Traslado"). Each reading totals the file afresh.

#include "runtime/core/Currency.h"
#include "runtime/screens/RequestForm.h"

namespace single_window {

class WLEEXML : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WLEEXML();
    static const qv::screens::FormDecl& Declaration();

    QString frAV5Usuario;   // the user's account, kept and handed back
    QV_SCREEN_PARAMS(frAV5Usuario)

    // Reads the file and shows the two totals; false when it cannot be read,
    // or an amount (or its total) is past what an amount holds: the message
    // names it and the element, and no total is shown.
    bool Read(const QString& fileName = QStringLiteral("AAAB3_3.xml"));
    qv::Currency ConceptTotal() const { return concepts_; }
    qv::Currency TransferTotal() const { return transfers_; }
    void QVMoveMnu(int n) override;

private:
    // The Importe text added to its total; when the amount or the sum is past
    // what an amount holds, why (and nothing changes).
    static QString Add(const QString& text, qv::Currency& last, qv::Currency& total);

    qv::Currency concepts_, transfers_;
    qv::Currency lastConcept_, lastTransfer_;
    QString root_;
    int count_ = 0;
};

} // namespace single_window
