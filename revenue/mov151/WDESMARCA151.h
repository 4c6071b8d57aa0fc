#pragma once
// WDESMARCA151, "Desmarca Movimiento 151": the remissions of a branch and
// unit, in a period, that the commercial system holds as invoiced
// (DocAsignado 1). The user ticks the ones whose mark is to be taken back;
// "DesMarcar" sends the unmark call for each (PDESMARCAMOV151_MOD) in grid
// order and reports per remission what was sent, what failed and what was not
// sent: the run stops at the first failed call. Only branch 1 may choose
// another branch.
//
//   revenue::WDESMARCA151 panel;
//   panel.QVObjDsp(branch, unit);   // short&, short&

#include "revenue/mov151/PDESMARCAMOV151_MOD.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormBuilder.h"

#include <QList>
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace revenue {

class WDESMARCA151 : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WDESMARCA151();
    ~WDESMARCA151() override;
    // The header (branch, unit, period) and the buttons.
    static const qv::screens::FormDecl& Declaration();

    short frAV7UopSuc = 0;
    short frAV8Uop = 0;
    QV_SCREEN_PARAMS(frAV7UopSuc, frAV8Uop)

    enum Column { ColSeleccionado, ColSucCve, ColUopCve, ColAlmCve, ColOrdenDocto, ColRDocNumDoc, ColRCanCve,
                  ColRMovCve, ColRFechaDoc, ColRtotalDoc };

    QLineEdit* Field(const QString& name) const;

    void Reload();
    void UnmarkTicked();

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;

private:
    void fieldChanged(const QString& field);
    // The units of the list: on opening every unit of the branch, after a
    // reload its units 1 to 5.
    QList<qv::screens::FormEntry> unitEntries() const;
    short branch_ = 0, unit_ = 0;
    bool reloaded_ = false;
    bool outOfDate_ = false;
    QList<revenue::mov151::UnmarkLine> lastRun_;
};

} // namespace revenue
