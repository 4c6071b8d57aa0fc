/*
 * Fills the caller's four word tables from constant lists, copying the entries with the same index
 * in one pass. Index 0 is an empty string in each table, so a digit can be used directly as the
 * index. The teens go by their units digit: teens[5] is QUINCE.
 */
#include "revenue/cfdi/PLEYNUM_MOD.h"

namespace PLEYNUM_MOD {

void Execute(WordTable& hundreds, WordTable& teens, WordTable& tens, WordTable& units) {
    static const char* const kHundreds[] = {"",           "CIENTO",      "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
                                            "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};
    static const char* const kTeens[] = {"",       "ONCE",      "DOCE",       "TRECE",     "CATORCE",
                                         "QUINCE", "DIECISEIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE"};
    static const char* const kTens[] = {"",          "DIEZ",    "VEINTE",  "TREINTA", "CUARENTA",
                                        "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
    // UN, not UNO, because the word stands before MIL, MILLON or PESOS.
    static const char* const kUnits[] = {"", "UN", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};
    for (int i = 0; i < 10; ++i) {
        hundreds[i] = QString::fromLatin1(kHundreds[i]);
        teens[i] = QString::fromLatin1(kTeens[i]);
        tens[i] = QString::fromLatin1(kTens[i]);
        units[i] = QString::fromLatin1(kUnits[i]);
    }
}

} // namespace PLEYNUM_MOD
