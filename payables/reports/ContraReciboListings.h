#pragma once
// The contra-recibo detail listings the payables reports panel calls at its
// "Detalle" level: one entry point for the six listings, by kind.

#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>

namespace payables::reports {

struct ListingArgs {
    QString payment;         // "T" Todo, "C" Central, "L" Local, "P" Daz
    QString status;          // "C"
    QString branchName, unitName;
    short branchFrom = 1, branchTo = 99, unitFrom = 1, unitTo = 9;
    short bank = 99;         // listings 5 and 6
    qv::Date dateFrom, dateTo;
    short providerScope = 1; // 1 every provider, 2 the one provider
    std::int32_t providerNumber = 0;
    QString crossing;        // listing 5: "T", "N", "S" or empty
};

// Runs the listing of `kind` (1 to 6) on the report viewer. False when no
// listing ran (the user has been told why).
bool RunContraReciboListing(int kind, const ListingArgs& args);

} // namespace payables::reports
