#pragma once
// The amount in words of the payables forms (contra-recibos and their
// listings): " Doce Pesos        34/100 M.N.", with the cents in a field of
// ten characters. The printed-form variant of the one amount in words
// (common/amount/PMONTO1_MOD).
//
//   QString text(8, u' ');
//   RMONTO_MOD::Execute(amount, text);   // 0 gives "Cero    " (the length kept)

#include <QString>

namespace qv {
class Currency;
}

namespace RMONTO_MOD {

// Zero gives "Cero" padded to the length of the text handed in; an amount
// beyond 999,999,999,999 pesos gives as many blanks as the text had; one peso
// alone is "Un Peso M.N." and one peso with cents keeps them
// ("Un Peso        50/100 M.N."). A negative amount is worded by its
// absolute value.
void Execute(const qv::Currency& amount, QString& text);

} // namespace RMONTO_MOD
