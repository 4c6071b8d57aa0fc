#pragma once
// WCANCELACR2, "Reporte Historico de Contra Recibos Cancelados": the
// contra-recibos cancelled between two cancellation dates (both today when
// the panel opens), and "Generar Reporte" prints the same list for the dates
// shown (RCRMENSUALCANC_MOD). Enter, a double click and the grid's focus read
// the list again only when a date changed; "Renovar" and F5 always do. The
// panel stays open beside the menu.

#include "runtime/core/Date.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

namespace single_window {

class WCANCELACR2 : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WCANCELACR2();
    ~WCANCELACR2() override;
    static const qv::screens::FormDecl& Declaration();

    // Shows the panel beside the menu and returns at once; nothing when it is open.
    static void Open();

    void Reload();
    void Report();

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    bool changed();
    qv::Date from_, to_;
};

} // namespace single_window
