#pragma once
// Gives a goods-and-services provider that has no number yet (0) the next
// number of the providers' counter of ZEP.FOLIOS (branch 1, unit 1, series
// 2, 2; the row made with 1 on first use), commits it and tells the clerk
// "La clave que se le asigno al proveedor es: <n>". A provider that already
// has a number, or an RFC not in the catalog, changes nothing (the counter
// is not moved) and shows nothing. The counter is held until the commit: two
// programs numbering at once never get the same number, and past 999999 the
// number is refused with a message. A number that cannot be kept (the
// counter busy, its write, the provider's or the commit refused) is told,
// and the provider keeps none.

#include <QString>

namespace PCPBUSNUMPROV_MOD {

// The number given (0 when none was).
[[nodiscard]] int Execute(const QString& rfc);

} // namespace PCPBUSNUMPROV_MOD
