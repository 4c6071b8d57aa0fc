#pragma once
// WWCONSULTASX, "Consultas": the query twin of the collections follow-up.
// Every receivable document inside the filters, collected, reviewed and
// cancelled ones included; it only lists and marks.

#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"

namespace revenue {

class WWCONSULTASX : public WWPCONTROLCOBRANZAVW {
public:
    WWCONSULTASX() : WWPCONTROLCOBRANZAVW(Variant::Query) {}
    QV_SCREEN_PARAMS(frAV70pSucCv, frAV71pUOCve)
};

} // namespace revenue
