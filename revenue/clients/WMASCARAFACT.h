#pragma once
// WMASCARAFACT, "Mascaras en la Impresion de Facturas": the print masks of one
// diverse client of the user's branch and unit, each with the subtotal, VAT,
// IEPS and total worked out from its lines. The client number is typed; a
// line chosen gives the mask number; "Añadir" opens a new mask with the
// client's next number, "Modificar" and "Eliminar" the chosen one.

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/WorkPanel.h"

#include <QString>

namespace revenue {

class WMASCARAFACT : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    WMASCARAFACT();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

    short SucCve = 0;
    short UopCve = 0;
    QV_SCREEN_PARAMS(SucCve, UopCve)

    bool Qv_Enter_exec() override;
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;
    void Add();
    void Open(const QString& mode);
    int Client() const { return client_; }

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVActivated() override;
    void bindParameters(qv::data::Cursor& c) override;

private:
    void readNames();
    void takeClient();
    void show();
    int client_ = 0;
    short mask_ = 0;
    short lastNumber_ = 0;
    QString branchName_, unitName_;
};

} // namespace revenue
