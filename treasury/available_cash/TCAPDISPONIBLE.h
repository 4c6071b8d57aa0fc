#pragma once
// TCAPDISPONIBLE, "Captura de Disponible": the available cash of a branch and
// operative unit for a weekly period number and year (ZEP.CAPDISPONIBLE),
// typed by a head-office user for the branches of the office: head office
// (branch 1) keeps every branch but 20 to 39, the parent agency's office
// (branch 20) only branches 20 to 39. A row is written only for a period the
// weekly periods hold; every write stamps the user's login and keeps the
// second amount equal to the first. Navigation reaches the user's own rows.

#include "runtime/screens/TransactionScreen.h"

#include <QString>

namespace treasury {

class TCAPDISPONIBLE : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCAPDISPONIBLE();
    static const qv::screens::TransactionDecl& Declaration();

    short frAV11SucAut = 0;   // branch of the user's work area (1 or 20)
    short frAV12UniAut = 0;   // unit of the user's work area
    QString frA2960UsuAu;     // the user's login
    QV_SCREEN_PARAMS(frAV11SucAut, frAV12UniAut, frA2960UsuAu)
};

} // namespace treasury
