#pragma once
// WABCCODIAREASAUT, "Autirizacion de Areas": the signatories of the
// authorising areas of one branch (ZEP.FIRMASAREAS), every unit of the
// branch: area, director, manager and deputy manager. The panel only reads;
// its grid takes no typing. Confirming only refreshes a requested reload.

#include "runtime/screens/ListScreen.h"

namespace treasury {

class WABCCODIAREASAUT : public qv::screens::ListScreen {
    Q_OBJECT
public:
    WABCCODIAREASAUT();
    static const qv::screens::ListDecl& Declaration();

    short frSucCve = 0;   // branch (in and out, handed back as received)
    short frUopCve = 0;   // unit (kept, used for nothing)
    QV_SCREEN_PARAMS(frSucCve, frUopCve)

    bool Qv_Enter_exec() override;

protected:
    void bindParameters(qv::data::Cursor& c) override;
};

} // namespace treasury
