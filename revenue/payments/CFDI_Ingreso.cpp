/*
 * Registers the CFDI_Ingreso records with the program's factory and builds the family's own item
 * factory for its documents' collections.
 */
#include "revenue/payments/CFDI_Ingreso.h"

#include "runtime/net/ObjectFactory.h"

void RegisterCfdiIngresoTypes(qv::net::QVObjectFactory& f) {
    f.Register<CFDI_Ingreso>(QString::fromUtf8(CFDI_Ingreso::kTypeName));
    f.Register<CFDI_Ingreso_Receptor>(QString::fromUtf8(CFDI_Ingreso_Receptor::kTypeName));
    f.Register<CFDI_Ingreso_Concepto>(QString::fromUtf8(CFDI_Ingreso_Concepto::kTypeName));
    f.Register<CFDI_Ingreso_Conceptos>(QString::fromUtf8(CFDI_Ingreso_Conceptos::kTypeName));
    f.Register<CFDI_Ingreso_Emisor_DomicilioFiscal>(QString::fromUtf8(CFDI_Ingreso_Emisor_DomicilioFiscal::kTypeName));
    f.Register<CFDI_Ingreso_Emisor_ExpedidoEn>(QString::fromUtf8(CFDI_Ingreso_Emisor_ExpedidoEn::kTypeName));
    // Name and type differ here: this factory makes a paid document for CFDI_Ingreso.AddItem,
    // while Items() makes an addenda pair for the same name.
    f.Register<CFDI_Ingreso_Pagos>(QStringLiteral("CFDI_Ingreso.AddItem"));
    f.Register<CFDI_Ingreso_Emisor>(QStringLiteral("CFDI_Ingreso.Pago10"));
}

const qv::net::QVObjectFactory& CfdiIngresoFamily::Items() {
    // One instance, built on first use, because documents pass its address to their collections.
    static const qv::net::QVObjectFactory items = [] {
        qv::net::QVObjectFactory f;
        cfdi_payment_records::RegisterItems<CfdiIngresoFamily, CFDI_Ingreso_Pagos>(f);
        return f;
    }();
    return items;
}
