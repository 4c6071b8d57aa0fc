#pragma once
// The revenue program's object factory: a new, empty data type or web-service
// client from its full type name (exact, case-sensitive), or nothing.
//
// The login layer's types are registered here; the revenue parts that own the
// other data types register theirs in the same program factory
// (qv::net::QVObjectFactory::Program()) when they are linked in.

#include <QString>
#include <memory>

namespace qv::net {
class QVDataType;
}

namespace UTERVALFactory {
// Registers the types known to the shell in the program factory (once).
void Install();
std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName);
} // namespace UTERVALFactory
