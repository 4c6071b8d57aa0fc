#pragma once
// WABCCLIEXT, "Clientes Diversos": the diverse clients of a branch and
// operative unit with their bank's name. Confirming a row chooses its client;
// "Agregar" opens the client screen to add the unit's next number, "Modificar"
// and "Eliminar" open it for the chosen client; the list is read again after
// each of them.

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/WorkPanel.h"

namespace revenue {

class WABCCLIEXT : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    WABCCLIEXT();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

    short frAV22UopSuc = 0;   // branch
    short frAV23Uop = 0;      // operative unit
    QV_SCREEN_PARAMS(frAV22UopSuc, frAV23Uop)

    bool Qv_Enter_exec() override;
    int Chosen() const { return chosen_; }
    void Add();
    void Change(const QString& mode);
    void ClearAndReload();

protected:
    void qv_Init_all() override;
    void bindParameters(qv::data::Cursor& c) override;

private:
    void showChosen();
    int chosen_ = 0;
};

} // namespace revenue
