#pragma once
// The ranges the collections panels hand to their printed reports: the
// bounds of their filters as the list applies them. Folio bounds are numbers;
// the reports compare them with the eight-character folios as the number
// written in digits and left-padded with zeros to eight characters (a longer
// number keeps its first eight).

#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>

namespace revenue::collections {

struct ReportBounds {
    short sisLo = 0, sisHi = 99;
    qv::Date fecIni, fecFin;
    short sucLo = 0, sucHi = 99, uopLo = 0, uopHi = 99;
    short stLo = -1, stHi = 9;   // the collection report only
    QString serLo, serHi;
    std::int32_t folLo = 0, folHi = 99999999;
    std::int32_t canLo = 0, canHi = 99999;
    std::int32_t docLo = 0, docHi = 99999;
    QString cteLo, cteHi;
};

QString FolioBoundText(std::int32_t folio);

// Captions of the printed reports.
QString ReportTipdocText(int tipdoc);   // 1, 3, 4; else empty

// A report none of whose documents match: the user is told, nothing printed.
void TellNothingToPrint();
QString NothingToPrintText();

} // namespace revenue::collections
