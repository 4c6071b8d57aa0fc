#pragma once
// WAGREGADIADESCANSO, "Agrega Dia Descanso": adds single non-working dates
// (holidays). "Confirmar" adds the date typed and the form stays open for the
// next one; a blank or impossible date is refused with "Fecha inválida".
// The caller learns how many dates were really added.

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

namespace single_window {

class WAGREGADIADESCANSO : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WAGREGADIADESCANSO();
    static const qv::screens::FormDecl& Declaration();

    short frAnio = 0;   // the caller's year and month, handed back unchanged
    short frMes = 0;
    QV_SCREEN_PARAMS(frAnio, frMes)

    // Dates added during the last call (a date already there adds none).
    int Added() const { return added_; }

protected:
    void qv_Init_all() override;

private:
    void confirm();
    int added_ = 0;
};

} // namespace single_window
