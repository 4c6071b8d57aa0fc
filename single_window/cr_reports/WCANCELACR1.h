#pragma once
// WCANCELACR1, "Cancelacion de Contra Recibos": the user chooses a branch, one
// of its units (below 6) and types a contra-recibo number; the grid lists the
// contra-recibos of that number (one per supplier). "Cancelar CR" asks and
// cancels the grid's current row (PELIMINACONTRARECIBOS_MOD): a contra-recibo
// that is paid, carries a ZAVOD or a payment request, or was published is
// left as it is and stays listed. A CFDI the portal did not unmark is told.

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

class WCANCELACR1 : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WCANCELACR1();
    ~WCANCELACR1() override;
    static const qv::screens::FormDecl& Declaration();

    QString frAV9Usuario;
    QV_SCREEN_PARAMS(frAV9Usuario)

    enum Column { ColSucCve, ColUopCve, ColRfc, ColNumCore, ColFecha, ColNeto };

    void Reload();
    // The cancel action of "Cancelar CR", a double click and the menu's confirm.
    void Cancel();

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    bool pending_ = false;
};

} // namespace single_window
