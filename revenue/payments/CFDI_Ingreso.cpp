#include "revenue/payments/CFDI_Ingreso.h"

#include "runtime/net/ObjectFactory.h"

void RegisterCfdiIngresoTypes(qv::net::QVObjectFactory& f) {
    cfdi_payment_records::RegisterFamily<CfdiIngresoFamily, CFDI_Ingreso_Pagos>(f);
    f.Register<CFDI_Ingreso_Conceptos>(QString::fromUtf8(CFDI_Ingreso_Conceptos::kTypeName));
}

void CfdiIngresoFamily::RegisterTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterCfdiIngresoTypes(qv::net::QVObjectFactory::Program());
}
