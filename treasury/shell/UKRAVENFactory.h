#pragma once
// The treasury program's object factory: a new, empty data type from its full
// type name (exact, case-sensitive), or nothing. It knows the login layer's
// types: "Usuario", "Sitios.SitioItem", "Usuario.Opcion",
// "WS_LOGIN_WSLoginLdap" and "STDlogin".

#include <QString>
#include <memory>

namespace qv::net {
class QVDataType;
}

namespace UKRAVENFactory {
// Registers the types in the program factory (once).
void Install();
std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName);
} // namespace UKRAVENFactory
