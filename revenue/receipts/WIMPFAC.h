#pragma once
// WIMPFAC, "Impresión de Recibos": the first and last receipt number of a
// print run of the branch and unit. Btn_enter prints the range (branches 20
// to 39 with the parent agency's design) and closes the screen; Btn_cancel
// closes it without printing.

#include "runtime/screens/RequestForm.h"

namespace revenue {

class WIMPFAC : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WIMPFAC();
    ~WIMPFAC() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV8emp = 0;   // branch
    short frAV9suc = 0;   // operative unit
    QV_SCREEN_PARAMS(frAV8emp, frAV9suc)

private:
    void print();
};

} // namespace revenue
