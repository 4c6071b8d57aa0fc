#pragma once
// Gives a goods-and-services provider that has no number yet (0) the next
// provider number, commits it and tells the clerk "La clave que se le asigno
// al proveedor es: <n>". A provider that already has a number, or an RFC not
// in the catalog, changes nothing and shows nothing. Numbers come from the
// runtime's allocator: two programs numbering at once never get the same
// one, and past 999999 the number is refused with a message.

#include <QString>

namespace PCPBUSNUMPROV_MOD {

// The number given (0 when none was).
int Execute(const QString& rfc);

} // namespace PCPBUSNUMPROV_MOD
