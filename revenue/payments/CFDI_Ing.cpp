/*
 * Binds the CFDI_Ing family to the shared record templates: it builds the item factory, registers
 * the family's types and lists the XML fields of its two own records.
 */
#include "revenue/payments/CFDI_Ing.h"

#include "runtime/net/ObjectFactory.h"

using qv::net::Field;
using qv::net::XmlField;

const qv::net::QVObjectFactory& CfdiIngFamily::Items() {
    // Built on the first call and kept, since documents pass its address to their collections.
    static const qv::net::QVObjectFactory items = [] {
        qv::net::QVObjectFactory f;
        cfdi_payment_records::RegisterItems<CfdiIngFamily, CFDI_Ing_Pagos>(f);
        return f;
    }();
    return items;
}

void RegisterCfdiIngTypes(qv::net::QVObjectFactory& f) {
    cfdi_payment_records::RegisterFamily<CfdiIngFamily, CFDI_Ing_Pagos>(f);
}

std::vector<XmlField> CFDI_Ing_Emisor_RegimenFiscal::DeclareFields() {
    return {Field("IRegimen", &CFDI_Ing_Emisor_RegimenFiscal::IRegimen)};
}

std::vector<XmlField> CFDI_Ing_AddItem::DeclareFields() {
    return {Field("tagXML", &CFDI_Ing_AddItem::tagXML), Field("valorXML", &CFDI_Ing_AddItem::valorXML)};
}
