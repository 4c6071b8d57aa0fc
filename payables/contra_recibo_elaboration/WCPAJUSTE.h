#pragma once
// The adjustment and rounding dialog of a contra-recibo line.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

#include <cstdint>

namespace payables {

class WCPAJUSTE {
public:
    // What the elaboration panel hands over: its filters and the current line.
    struct Params {
        short frAV6empremp = 0;    // branch filter
        short frAV7emprsuc = 0;    // unit filter
        short frAV8provcls = 0;    // supplier-class filter
        std::int32_t frAV9provnum = 0;   // supplier-number filter
        QString frAV20empral;      // empralma
        short frAV21tiporn = 0;    // tiporne
        std::int32_t frAV22notent = 0;   // notent
        short frAV23linea = 0;     // linea
        short frAV33rubro = 0;     // rubro
        qv::Date frAV34fchrne;     // fchrne
        QString frAV13factur;      // factur
        QString frAV43factur;      // FacturUUID
        qv::Date frAV14fchint;     // fchint
        std::int32_t frAV10crecib = 0;   // crecib
        qv::Date frAV35fechcr;     // fechcr
        std::int32_t frAV36pedido = 0;   // pedido
        qv::Date frAV18fechap;     // FechaPedido
        QString frAV42cporde;      // cpordensuministro
        short frAV15dplazo = 0;    // dplazo
        QString frAV37selecc;      // selecc
        QString frAV38status;      // the status filter
        short frAV17conpag = 0;    // conpag
        qv::Date frAV16presef;     // presef
        QString frAV39tipago;      // tipago
        qv::Currency frAV41rnetas; // RneTasa
        std::int32_t frAV27parpre = 0;   // parpre
        short frAV31Id = 0;        // 2 rounding, 1 adjustment
    };
    // Opens the dialog and returns when it closes; a call while it is shown
    // does nothing.
    static void QVObjDsp(const Params& params);
};

} // namespace payables
