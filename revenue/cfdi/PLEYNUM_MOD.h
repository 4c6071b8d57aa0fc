#pragma once
// The Spanish number words of the promissory notes: four tables indexed 1 to 9
// (hundreds, teens 11-19, tens, units) that PIMPLET_MOD spells amounts with.

#include <QString>

#include <array>

namespace PLEYNUM_MOD {

// Index 0 is unused; 1..9 hold the words.
using WordTable = std::array<QString, 10>;

void Execute(WordTable& hundreds, WordTable& teens, WordTable& tens, WordTable& units);

} // namespace PLEYNUM_MOD
