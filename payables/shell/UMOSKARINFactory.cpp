#include "payables/shell/UMOSKARINFactory.h"

#include "common/zavod/raridevodizido_FolioZavodNacional_WS.h"
#include "payables/contra_recibo_elaboration/Pelvanox_PenaContra.h"
#include "payables/discount_zavod/bc/raridevodizido_ZavodNacional_BCBC.h"
#include "security/Usuario.h"
#include "security/WSLoginLdap.h"

#include "runtime/net/ObjectFactory.h"

namespace UMOSKARINFactory {

void Install() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& f = qv::net::QVObjectFactory::Program();
    RegisterUserTypes(f);
    RegisterLoginTypes(f);
    f.Register<sdtUsuario>(QStringLiteral("sdtUsuario"));
    f.Register<Usuario_Opcion>(QStringLiteral("sdtUsuario.Opcion"));
    RegisterPelvanoxPenaContra(f);
    RegisterFolioZavodNacional(f);
    RegisterZavodNacionalClient(f);
}

std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName) {
    Install();
    return qv::net::QVObjectFactory::Program().Create(fullTypeName);
}

} // namespace UMOSKARINFactory
