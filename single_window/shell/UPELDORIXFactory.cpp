#include "single_window/shell/UPELDORIXFactory.h"

#include "common/cfd/CFD.h"
#include "common/portal/Web_CFDI_Polizas.h"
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
    RegisterLoginTypes(f);
    // The logged user is "sdtUsuario" here; its option list still names its
    // items "Usuario.Opcion".
    f.Register<Usuario_Opcion>(QStringLiteral("Usuario.Opcion"));
    f.Register<Sitios_SitioItem>(QStringLiteral("Sitios.SitioItem"));
    f.Register<sdtUsuarioVentanilla>(QStringLiteral("sdtUsuario"));
    f.Register<Usuario_Opcion>(QStringLiteral("sdtUsuario.Opcion"));
    // the fiscal document's records, some under the names of its 3.3 form
    cfd_detail::RegisterTypes(f);
    f.Register<CFD_Emisor_DomicilioFiscal>(QStringLiteral("CFD_V33.Emisor.DomicilioFiscal"));
    f.Register<CFD_Emisor_ExpedidoEn_o>(QStringLiteral("CFD_V33.Emisor.ExpedidoEn_o"));
    f.Register<CFD_Emisor_RegimenFiscal>(QStringLiteral("CFD_V33.Emisor.RegimenFiscal"));
    f.Register<CFD_Receptor_Domicilio>(QStringLiteral("CFD_V33.Receptor.Domicilio"));
    f.Register<Web_CFDI_Polizas>(QStringLiteral("Web_CFDI_Polizas"));
}

std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName) {
    Install();
    return qv::net::QVObjectFactory::Program().Create(fullTypeName);
}

} // namespace UPELDORIXFactory
