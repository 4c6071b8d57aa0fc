#pragma once
// The panel "Imprimir contra recibo" of a supplier: its contra-recibos by
// status, their draft ("CR   Previo") and definitive ("CR   Definitivo") print.

#include <QString>

#include <cstdint>

namespace payables {

class WCPIMPOCR {
public:
    // Opens the panel and returns when it closes; a call while it is open
    // returns at once. status: "C", "I" or "P", the caller's status filter.
    static void QVObjDsp(short branch, short unit, short provcls, std::int32_t provnum, const QString& status);
};

} // namespace payables
