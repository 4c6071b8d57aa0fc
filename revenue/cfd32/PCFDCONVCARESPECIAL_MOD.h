#pragma once
// Special characters of a text as numeric character references: every
// character whose code in the ANSI code page is 127 to 254 becomes "&#" + the
// code + ";" (é gives "&#233;", Ñ gives "&#209;"); the others stay.

#include <QString>

namespace PCFDCONVCARESPECIAL_MOD {
void Execute(QString& text);
} // namespace PCFDCONVCARESPECIAL_MOD
