#pragma once
// The taxes of a received CFDI read from its XML by attribute name, in the
// 3.2 form (impuesto "IVA" / "ISR" / "IEPS", importe, tasa in percent) and
// the 3.3 form (Impuesto "002" / "001" / "003", Importe, TasaOCuota as a
// fraction); an element that names its tax "Impuesto" is of the 3.3 form and
// read by the 3.3 names only, any other by the 3.2 names only (a name of the
// other form beside them, empty or not, is not read). Only the document's
// own taxes count: those repeated under
// each concept are not added again. An amount or rate that is not a number
// in the CFDI's decimal form ("1e400", "12abc"), or a 3.3 amount that is not
// one as the SAT's t_Importe writes it (a sign, more than six decimals), is
// not read as one: the taxes name it (notANumber) and the CFDI is not to be
// recorded.

#include "runtime/core/Currency.h"

#include <QList>
#include <QString>

namespace single_window {

struct CfdiIepsLine {
    qv::Currency rate;     // percent (8.00)
    qv::Currency amount;
};

struct CfdiTaxes {
    qv::Currency vat;
    qv::Currency vatRate;          // fraction (0.16); the last VAT transfer's
    qv::Currency retainedVat;
    qv::Currency retainedIsr;
    QList<CfdiIepsLine> ieps;
    QString notANumber;            // the first such attribute: Traslado.Importe="12abc"; empty when none
    qv::Currency IepsTotal() const;
};

CfdiTaxes ReadCfdiTaxes(const QString& xml);

} // namespace single_window
