#include "revenue/shell/UTERVALFactory.h"

#include "common/cfd/CFD.h"
#include "common/contracts/SDTwsContratosZep.h"
#include "common/zavod/raridevodizido_FolioErogacion_WS.h"
#include "revenue/fiscal_print/ReprintMessages.h"
#include "revenue/mov151/OrdenCb.h"
#include "revenue/payments/CFDI_Ing.h"
#include "revenue/payments/CFDI_Ingreso.h"
#include "revenue/payments/ZavodExcel.h"
#include "revenue/webcfdi/CfdiPrintPage.h"
#include "security/Usuario.h"
#include "security/WSLoginLdap.h"

#include "runtime/net/ObjectFactory.h"

namespace UTERVALFactory {

void Install() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& f = qv::net::QVObjectFactory::Program();
    // The fiscal document, its children, the monthly report's item, and the
    // regime under the name the payment CFDI gives it.
    cfd_detail::RegisterTypes();
    // Web_CFDI_Main, Web_CFDI_BuscaUUID, Web_CFDI_keld151, Web_CFDI_Polizas, the
    // CFD storage client and the two invoice-relation clients.
    RegisterWebCfdiTypes(f);
    f.Register<SDTwsContratosZep>(QString::fromUtf8(SDTwsContratosZep::kTypeName));
    f.Register<TUVA_WSinfoContratosZep>(QString::fromUtf8(TUVA_WSinfoContratosZep::kTypeName));
    RegisterCfdiIngTypes(f);
    RegisterCfdiIngresoTypes(f);
    OrdenCb::RegisterTypes(f);
    ZavodExcel::RegisterTypes(f);
    RegisterFolioErogacion(f);
    // The reprint-authorisation service's messages.
    revenue::fiscal_print::RegisterReprintMessages(f);
    RegisterUserTypes(f);   // Usuario, Usuario.Opcion, Sitios.SitioItem
    RegisterLoginTypes(f);  // WS_LOGIN_WSLoginLdap, STDlogin
}

std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName) {
    Install();
    return qv::net::QVObjectFactory::Program().Create(fullTypeName);
}

} // namespace UTERVALFactory
