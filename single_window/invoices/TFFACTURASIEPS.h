#pragma once
// TFFACTURASIEPS, "Impuestos IEPS": the IEPS lines of one supplier document
// (ZEP.FFACTURASIEPSDET under its header ZEP.FFACTURASIEPS), each a rate of
// the list and an amount of at least 1.00, numbered from the header's last
// line (numbers of deleted lines are not given again). Entering the grid
// writes the header; leaving it (closing the screen) stores the last line
// number and commits the lines. The total shown is the sum of the amounts;
// it reaches the document when the document is next confirmed.

#include "runtime/screens/TransactionScreen.h"

namespace single_window {

class TFFACTURASIEPS : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TFFACTURASIEPS();
    static const qv::screens::TransactionDecl& Declaration();

    short VUIepsSucCve = 0;
    short VUIepsUopCve = 0;
    QString VUIepsFProvRFC;
    QString VUIepsFactNumero;
    short VUIepsFaTipoDoc = 0;
    QV_SCREEN_PARAMS(VUIepsSucCve, VUIepsUopCve, VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc)

protected:
    void QVPrepare() override;
    void QVStart() override;
};

} // namespace single_window
