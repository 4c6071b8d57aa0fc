#pragma once
// The CFDI lists of a delivery-note line: the supplier's CFDI in the portal's
// repository (WCPREPOSITORIO4) and the organisation's own CFDI to the
// supplier (WCPREPOSITORIO2). Each attaches the chosen CFDI to the line and
// returns when the list closes; a call while the list is shown does nothing.

#include "runtime/core/Currency.h"

#include <QString>

#include <cstdint>

namespace payables {

// The line the list works for (the nine key values), with the supplier's RFC
// and the line's purchase order.
struct CfdiListLine {
    short aniio = 0;
    short emprempr = 0;
    short emprsuc = 0;
    short provcls = 0;
    std::int32_t provnum = 0;
    QString empralma;
    short tiporne = 0;
    std::int32_t notent = 0;
    short linea = 0;
    QString rfc;
    QString cpordensuministro;
};

class WCPREPOSITORIO4 {
public:
    static int QVObjDsp(CfdiListLine& line);
};

class WCPREPOSITORIO2 {
public:
    // netrne: the line's net amount; cfdiType: 2.
    static int QVObjDsp(CfdiListLine& line, qv::Currency& netrne, short& cfdiType);
};

} // namespace payables
