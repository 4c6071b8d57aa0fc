#pragma once
// WDISPONIBLEMAIZ, "Disponibildad En Contratos de Maíz": for one national
// ZAVOD and one contract, the budget commitments (CECOPRE) of the contract in
// the ZAVOD's year that the ZAVOD's movements of the commitment's own branch
// and unit draw on, each with the amount it commits (its monthly lines) and
// the budget still available on the line of the last such movement that has
// one. Reads only.

#include "runtime/core/Date.h"
#include "runtime/screens/WorkPanel.h"

namespace single_window {

class WDISPONIBLEMAIZ : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    WDISPONIBLEMAIZ();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

    short frAV5CgAyo = 0;
    int frAV6NoZavod = 0;
    qv::Date frAV7FechaRe;
    QString frAV8NoContr;
    int frAV9CrProvN = 0;
    QString frAV10CPProv;
    QString frAV11CPProv;
    QV_SCREEN_PARAMS(frAV5CgAyo, frAV6NoZavod, frAV7FechaRe, frAV8NoContr, frAV9CrProvN, frAV10CPProv, frAV11CPProv)

    bool Qv_Enter_exec() override { return true; }

protected:
    void QVStart() override;
    void bindParameters(qv::data::Cursor& c) override;
};

} // namespace single_window
