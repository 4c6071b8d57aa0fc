#include "revenue/payments/CFDI_Ing.h"

#include "runtime/net/ObjectFactory.h"

using qv::net::Field;
using qv::net::XmlField;

void CfdiIngFamily::RegisterTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    cfdi_payment_records::RegisterFamily<CfdiIngFamily, CFDI_Ing_Pagos>(qv::net::QVObjectFactory::Program());
}

std::vector<XmlField> CFDI_Ing_Emisor_RegimenFiscal::DeclareFields() {
    return {Field("IRegimen", &CFDI_Ing_Emisor_RegimenFiscal::IRegimen)};
}

std::vector<XmlField> CFDI_Ing_AddItem::DeclareFields() {
    return {Field("tagXML", &CFDI_Ing_AddItem::tagXML), Field("valorXML", &CFDI_Ing_AddItem::valorXML)};
}
