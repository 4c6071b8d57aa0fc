#include "revenue/shell/UTERVALFactory.h"

#include "security/Usuario.h"
#include "security/WSLoginLdap.h"
#include "revenue/zavod151/raridevodizido_FolioErogacion_WS.h"
#include "revenue/payments/CFDI_Ingreso.h"

#include "runtime/net/ObjectFactory.h"

namespace UTERVALFactory {

void Install() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& f = qv::net::QVObjectFactory::Program();
    RegisterUserTypes(f);
    RegisterLoginTypes(f);
    RegisterFolioErogacion(f);
    RegisterCfdiIngresoTypes(f);
}

std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName) {
    Install();
    return qv::net::QVObjectFactory::Program().Create(fullTypeName);
}

} // namespace UTERVALFactory
