#pragma once
// The single-window program's object factory: a new, empty data type or
// web-service client from its full type name (exact, case-sensitive), or
// nothing.
//
// The login layer's types are registered here, the logged user under the
// names "sdtUsuario" and "sdtUsuario.Opcion" (the security layer's record,
// the same one the payables program uses; "Usuario" gives nothing), the
// fiscal document's records and
// the Polizas client of the CFDI web application. The national ZAVOD folio
// client is not part of the program yet: its name gives nothing. The
// single-window parts that own
// other data types and clients register theirs in the same program factory
// (qv::net::QVObjectFactory::Program()) when they are linked in.

#include <QString>
#include <memory>

namespace qv::net {
class QVDataType;
class QVObjectFactory;
}

namespace UPELDORIXFactory {
// Registers the types known to the shell in the program factory (once).
void Install();
// The same names in another factory.
void Register(qv::net::QVObjectFactory& factory);
std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName);
} // namespace UPELDORIXFactory
