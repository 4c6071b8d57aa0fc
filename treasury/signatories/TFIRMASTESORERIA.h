#pragma once
// TFIRMASTESORERIA, "Firmas de Tesorería": the treasury signatories of one
// operative unit (ZEP.FIRMASTESORERIA): the treasurer, the coordinator of
// accounts payable and the coordinator of banks and investments, each with a
// number, a name and a title. Opened on the caller's branch, unit and
// consecutive, all three fixed; the unit's row is changed, or inserted when
// it has none, and deleted with Btn_delete.

#include "runtime/screens/TransactionScreen.h"

namespace treasury {

class TFIRMASTESORERIA : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TFIRMASTESORERIA();
    static const qv::screens::TransactionDecl& Declaration();

    short SucCve = 0;    // branch
    short UopCve = 0;    // operative unit
    short constes = 0;   // consecutive of the signatory set (the menu gives 1)
    QV_SCREEN_PARAMS(SucCve, UopCve, constes)
};

} // namespace treasury
