#pragma once
// WLISTASELECCION, "Seleccion de Clientes Diversos": picks a diverse client
// (client type 2, ZEP.CATEMP) of the caller's branch and operative unit by
// number, RFC or name; returns its RFC, number and name.

#include "revenue/lookups/PartyList.h"

namespace revenue {

class WLISTASELECCION : public PartyList {
    Q_OBJECT
public:
    WLISTASELECCION();
    static const qv::screens::ListDecl& Declaration();
};

} // namespace revenue
