/*
 * Creates data types by name from the program factory. Create runs Install first, so its callers
 * need no separate registration step.
 */
#include "treasury/shell/UKRAVENFactory.h"

#include "security/Usuario.h"
#include "security/WSLoginLdap.h"

#include "runtime/net/ObjectFactory.h"

namespace UKRAVENFactory {

void Install() {
    static bool done = false;
    if (done) return;
    // Set before registering, so a nested call returns at once.
    done = true;
    auto& f = qv::net::QVObjectFactory::Program();
    RegisterUserTypes(f);
    RegisterLoginTypes(f);
}

std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName) {
    Install();
    return qv::net::QVObjectFactory::Program().Create(fullTypeName);
}

} // namespace UKRAVENFactory
