#pragma once
// WSELEUNIOPE, "Inicia Proceso Mov151": the operative units (keys 0 to 5) of a
// branch, or of the branches 1 to 98 for head office (branch 1), each with a
// tick box. "Confirmar" returns every ticked unit as four digits, two of the
// branch and two of the unit ("0301" for branch 3, unit 1), in the grid's
// order; closing without confirming returns an empty text. "Marca Todos" and
// "Desmarca Todo" tick and clear every unit of the list.

#include "runtime/screens/WorkPanel.h"

class QPushButton;

namespace revenue {

class WSELEUNIOPE : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    WSELEUNIOPE();
    static const qv::screens::ListDecl& Declaration();

    short frAV10SucCve = 0;   // the branch (in)
    QString frAV6SelUniO;     // the ticked units (out)
    QV_SCREEN_PARAMS(frAV10SucCve, frAV6SelUniO)

    bool Qv_Enter_exec() override;
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVActivated() override;
    void bindParameters(qv::data::Cursor& c) override;
    bool QVKeyDown(QKeyEvent* e) override;   // Esc closes without a choice

private:
    QString result_;
};

} // namespace revenue
