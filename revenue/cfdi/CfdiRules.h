#pragma once
// What a CFDI 3.3 must hold before it is sent, told to the user in plain
// words (the schema's own complaint is the last word, CfdiSchema): a line
// without description ("Descripcion" needs a character), the payment form 0
// ("00" is not in the SAT's c_FormaPago), a taxed line that rounds to zero
// ("Base" must be above zero) and, the authority's rule for deferred
// payment (not in the schema), payment method PPD with a payment form other
// than 99 "Por definir"; and a VAT or IEPS rate the CFDI does not charge
// (ChargedRates), which would leave that tax out of it.
//
// The issue checks the draft before it takes a folio; the stamping step
// checks the filled record before anything is sent.

#include "runtime/core/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

class CFD;

namespace revenue::cfdi {

struct RuleLine {
    int number = 0;             // line number as the user knows it
    QString description;
    bool taxed = false;         // the line carries a transferred or withheld tax
    qv::Currency taxBase;       // the smallest base of its taxes
    qv::Currency vatRate, iepsRate;   // as stored: a rate the CFDI does not charge is refused
};

// The payment form as the document writes it: 1 gives "01".
QStringList CfdiRefusals(const QString& paymentForm, const QString& paymentMethod, const std::vector<RuleLine>& lines);
QStringList CfdiRefusals(const CFD& cfd);

} // namespace revenue::cfdi
