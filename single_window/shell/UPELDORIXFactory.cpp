#include "single_window/shell/UPELDORIXFactory.h"

#include "common/cfd/CFD.h"
#include "common/portal/Web_CFDI_Polizas.h"
#include "common/zavod/raridevodizido_FolioZavodNacional_WS.h"
#include "security/Usuario.h"
#include "security/WSLoginLdap.h"

#include "runtime/net/ObjectFactory.h"

namespace UPELDORIXFactory {

void Install() {
    static bool done = false;
    if (done) return;
    done = true;
    Register(qv::net::QVObjectFactory::Program());
}

void Register(qv::net::QVObjectFactory& f) {
    // The national ZAVOD folio client answers under the availability
    // service's name.
    f.Register<raridevodizido_FolioZavodNacional_WS>(QStringLiteral("raridevodizido_BuscaDisponibleCECOPRENAL_WS"));
    f.Register<Web_CFDI_Polizas>(QStringLiteral("Web_CFDI_Polizas"));
    // the fiscal document and the records it reads, some under the names of
    // its 3.3 form
    f.Register<CFD>(QStringLiteral("CFD"));
    f.Register<CFD_Emisor_DomicilioFiscal>(QStringLiteral("CFD_V33.Emisor.DomicilioFiscal"));
    f.Register<CFD_Emisor_ExpedidoEn_o>(QStringLiteral("CFD_V33.Emisor.ExpedidoEn_o"));
    f.Register<CFD_Emisor_RegimenFiscal>(QStringLiteral("CFD_V33.Emisor.RegimenFiscal"));
    f.Register<CFD_Emisor>(QStringLiteral("CFD.Emisor"));
    f.Register<CFD_Receptor_Domicilio>(QStringLiteral("CFD_V33.Receptor.Domicilio"));
    f.Register<CFD_Receptor>(QStringLiteral("CFD.Receptor"));
    f.Register<CFD_Impuestos>(QStringLiteral("CFD.Impuestos"));
    // the logged user, a database site, an option of the user
    f.Register<sdtUsuarioVentanilla>(QStringLiteral("sdtUsuario"));
    f.Register<Sitios_SitioItem>(QStringLiteral("Sitios.SitioItem"));
    f.Register<sdtUsuario_Opcion>(QString::fromUtf8(sdtUsuario_Opcion::kTypeName));
    RegisterLoginTypes(f);   // WS_LOGIN_WSLoginLdap, STDlogin
}

std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName) {
    Install();
    return qv::net::QVObjectFactory::Program().Create(fullTypeName);
}

} // namespace UPELDORIXFactory
