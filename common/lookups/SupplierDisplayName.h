#pragma once
// The name a supplier of ZEP.CPPROVEEDORES is shown under in the reports: for
// a person (type 1) the company-name field, the paternal and the maternal
// surname, each trimmed and joined by one blank; for any other type the
// trimmed company-name field alone.

#include <QString>

namespace qv::lookups {

QString SupplierDisplayName(short type, const QString& companyName, const QString& paternal, const QString& maternal);

// Reads the supplier of the RFC (compared trimmed) under the caller's cursor
// and object names. Answers false, leaving the name as it was, when the
// catalog has no such supplier.
bool ReadSupplierDisplayName(const QString& rfc, QString& name, const QString& cursor, const QString& object);

} // namespace qv::lookups
