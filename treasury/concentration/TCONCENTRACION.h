#pragma once
// TCONCENTRACION, "Concentración de Fondos": one deposit that a branch and
// operative unit concentrate at head office (ZEP.CONCENTRACION). The
// concentration panel calls it with the branch, the unit, the folio, the year
// and a mode: "INS" a new concentration (the folio is a proposal: the write
// takes the next free folio of the branch and unit under its lock), "UPD" or
// "DLT" the concentration chosen in the panel, "DSP" to show one. A
// successful confirm commits and closes the screen; a concentration already
// sent is shown but never changed.
//
// The programme decides concept and budget item: choosing "Oportunidades"
// sets concept 11 and item 7211053 (both enforced), "Corresponsalías" item
// 7211080 (7212030 also admitted), "Limón" concept 70 and item 7212019,
// "Fiscales de Operación Frontera" item 43701001 (both changeable by hand).
// A stored concentration takes its programme's values again when it is
// loaded: a "Corresponsalías" one stored with 7212030 comes back with 7211080.

#include "runtime/screens/TransactionScreen.h"

#include <QString>

namespace treasury {

class TCONCENTRACION : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCONCENTRACION();
    static const qv::screens::TransactionDecl& Declaration();

    short SucCve = 0;   // branch
    short UopCve = 0;   // operative unit
    int folcon = 0;     // folio (of a new concentration: the proposal; the one written comes back)
    short ayocon = 0;   // year of the folio
    QString mode;       // "INS", "UPD", "DLT" or "DSP"
    QV_SCREEN_PARAMS(SucCve, UopCve, folcon, ayocon, mode)

    // The budget item's name and whether its last lookup found it.
    QString itemName;
    short itemFound = 0;
    // The programme whose values were last applied: a programme sets its
    // concept and item when a record is loaded and when it is chosen, not
    // again on every pass over the field.
    int appliedProgramme = -1;

protected:
    void QVPrepare() override;
    void QVRelease() override;
};

} // namespace treasury
