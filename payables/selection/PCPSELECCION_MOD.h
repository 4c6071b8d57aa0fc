#pragma once
// One mark of one open or paid contra-recibo of ZEP.CORE1, committed:
//   1 the pay mark (corepaga) of an open one, taken only when it is factored
//     ("S") and published;
//   2 the paper mark (corepapel) of an open one;
//   3 the publication selection (coreselec) of an open one not yet selected,
//     taken only when every document line carries its invoice and UUID;
//   4 the pay mark of a paid one, taken only when it is not factored and is
//     published.
// A supplier whose payment status is not 0 is refused the pay mark (1, 4)
// with a message; incomplete documents are refused the selection with one.
// The pay mark of an open one (1) is read with its row locked and left as it
// is, the document named, when another path holds it: paid, with a payment
// to its supplier on it, discounted to a bank, or in a payment request whose
// cheque is on its way.
// Any other action writes nothing. No argument is changed.

#include <QString>

#include <cstdint>

namespace PCPSELECCION_MOD {

void Execute(short action, short anio, short emprempr, short emprsuc, short provcls, std::int32_t provnum,
             short periodo, std::int32_t corenume, const QString& corepaga, const QString& corepapel, short coreselec);

} // namespace PCPSELECCION_MOD
