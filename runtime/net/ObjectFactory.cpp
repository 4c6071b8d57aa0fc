#include "runtime/net/ObjectFactory.h"

#include "runtime/net/DataType.h"

namespace qv::net {

void QVObjectFactory::Register(const QString& name, Creator creator) { creators_.insert(name, std::move(creator)); }

void QVObjectFactory::Unregister(const QString& name) { creators_.remove(name); }

std::shared_ptr<QVDataType> QVObjectFactory::Create(const QString& name) const {
    auto it = creators_.constFind(name);
    return it == creators_.constEnd() ? nullptr : (*it)();
}

QVObjectFactory& QVObjectFactory::Program() {
    static QVObjectFactory factory;
    return factory;
}

} // namespace qv::net
