#pragma once
// The revenue program's object factory: a new, empty data type or web-service
// client from its full type name (exact, case-sensitive), or nothing.
//
// Install registers, when the program starts, every name the program's
// collections and clients may ask for, in one table: the fiscal document's
// records, the CFDI web-service clients, the contracts' answer and client,
// the two families of payment-CFDI records, the marked remission of the
// movement-151 panels, the ZAVOD spreadsheet item and
// the expense-folio client, the logged user and the directory login. Any
// other name gives nothing; no record adds names of its own when it is made.

#include <QString>
#include <memory>

namespace qv::net {
class QVDataType;
}

namespace UTERVALFactory {
// Registers the program's names in the program factory (once).
void Install();
std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName);
} // namespace UTERVALFactory
