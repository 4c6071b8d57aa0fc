#pragma once
// The payables program's object factory: a new, empty data type or
// web-service client from its full type name (exact, case-sensitive), or
// nothing.
//
// The login layer's types are registered here, the logged user also under
// the payables names "sdtUsuario" and "sdtUsuario.Opcion" (the same record,
// whose XML carries the password's element empty); the payables parts that own the other
// data types and clients register theirs in the same program factory
// (qv::net::QVObjectFactory::Program()) when they are linked in.

#include <QString>
#include <memory>

namespace qv::net {
class QVDataType;
}

namespace UMOSKARINFactory {
// Registers the types known to the shell in the program factory (once).
void Install();
std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName);
} // namespace UMOSKARINFactory
