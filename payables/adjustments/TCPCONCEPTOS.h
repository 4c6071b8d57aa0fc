#pragma once
// TCPCONCEPTOS, "Conceptos para ajuste": the concepts of one concept group
// (ZEP.CPCONCEPTOS; the payables menu opens group 1, the adjustment
// concepts), one at a time: number, description, budget item and status
// (1 "Habilitado", offered to adjustment lines; 2 "Inhabilitado"). The group
// comes from the caller, is shown in the corner and handed back unchanged.

#include "runtime/screens/TransactionScreen.h"

namespace payables {

class TCPCONCEPTOS : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCPCONCEPTOS();
    static const qv::screens::TransactionDecl& Declaration();

    short conceptoid = 1;   // the concept group
    QV_SCREEN_PARAMS(conceptoid)
};

} // namespace payables
