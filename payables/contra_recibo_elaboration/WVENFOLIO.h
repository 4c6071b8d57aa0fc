#pragma once
// The due-date and contra-recibo number dialog of a supplier's marked lines
// ("Vencimiento y folio").

#include <cstdint>

namespace payables {

class WVENFOLIO {
public:
    // Opens the dialog for the supplier and returns when it closes; the
    // caller reads its lines again.
    static void QVObjDsp(short branch, short unit, short provcls, std::int32_t provnum);
};

} // namespace payables
