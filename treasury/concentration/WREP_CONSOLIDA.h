#pragma once
// WREP_CONSOLIDA, "Resumen Consolidado": head office (branch 1 or 20) asks for
// a period and one of three consolidated concentration reports of the
// branches and units it covers: the total per unit, the units by day, or the
// concepts by day with branch totals. The panel stays open for further runs.
//
//   treasury::WREP_CONSOLIDA panel;
//   panel.QVObjDsp(branch, unit);   // short&, short&

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

namespace treasury {

class WREP_CONSOLIDA : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WREP_CONSOLIDA();
    ~WREP_CONSOLIDA() override;
    static const qv::screens::FormDecl& Declaration();

    short SucCve = 0;
    short UopCve = 0;
    QV_SCREEN_PARAMS(SucCve, UopCve)

    // The chosen report over the office's range and the typed period.
    void RunReport();

protected:
    void QVStart() override;
};

} // namespace treasury
