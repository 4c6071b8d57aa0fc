#pragma once
// Amount of Mexican pesos in Spanish words, framed for a printed document:
// 2,345.50 gives "***(Dos Mil Trescientos Cuarenta y Cinco Pesos 50/100 M.N.)***".
// The CFD print with promissory note shows it under "IMPORTE TOTAL:".

#include <QString>

namespace qv {
class Currency;
}

namespace RCHMONTO_MOD {

// On entry only the length of `text` matters (the width of the caller's
// field: zero is "Cero" padded to it, an amount beyond 999,999,999,999 gives
// that many blanks); on return it holds the result.
void Execute(const qv::Currency& amount, QString& text);

} // namespace RCHMONTO_MOD
