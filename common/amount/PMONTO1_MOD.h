#pragma once
// The amount in words that printed documents and screens show under a total:
// "(Mil Doscientos Treinta y Cuatro Pesos 56/100 M.N.)". One implementation
// for every program; what differs between documents (the currency's names,
// the national-currency mark, the parentheses) is a style.
//
//   QString words;
//   PMONTO1_MOD::Execute(total, words);                       // pesos, in parentheses
//   PMONTO1_MOD::Words(total, {.plural = "Dolares", .singular = "Dolar", .mark = "USD"});

#include <QString>

#include <cstdint>

namespace qv {
class Currency;
}

namespace PMONTO1_MOD {

struct Style {
    QString plural = QStringLiteral("Pesos");      // "Doce Pesos", "Dos Millones de Pesos"
    QString singular = QStringLiteral("Peso");     // the amount 1 alone: "Un Peso M.N."
    QString cents = QStringLiteral("Centavos");    // below one unit: "05 Centavos  M.N."
    QString mark = QStringLiteral("M.N.");         // after the cents: "56/100 M.N."
    bool parentheses = true;                       // "(...)" around the words
};

// Zero gives "Cero"; a negative amount is worded by its absolute value; an
// amount beyond 999,999,999,999 (cents included) gives the empty text. Cents
// are the fraction rounded to whole cents, halves to the even cent; a fraction
// that rounds to 100 cents counts as one more unit.
QString Words(const qv::Currency& amount, const Style& style = {});

// The words of a whole number of units (0 to 999,999,999,999), single blanks
// between them, no currency: "Dos Mil Un", "Cien  Millones" (an exact hundred
// million keeps its two blanks), "" for 0. exactMillions is set for an exact
// number of two or more millions, which reads "de Pesos".
QString UnitsWords(std::int64_t units, bool& exactMillions);

// The procedure as the screens and reports call it: pesos, in parentheses.
void Execute(const qv::Currency& amount, QString& text);

} // namespace PMONTO1_MOD
