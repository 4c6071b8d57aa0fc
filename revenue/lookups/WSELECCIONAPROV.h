#pragma once
// WSELECCIONAPROV, "Seleccion Proveedores": picks a provider of class 1 (a
// client of client type 3) by number, RFC or name; returns its RFC, number
// and name. The branch and unit passed take no part in the list.

#include "revenue/lookups/PartyList.h"

namespace revenue {

class WSELECCIONAPROV : public PartyList {
    Q_OBJECT
public:
    WSELECCIONAPROV();
    static const qv::screens::ListDecl& Declaration();
};

} // namespace revenue
