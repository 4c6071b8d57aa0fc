#pragma once
// WCONSULTACEGAP, "Consulta ZAVOD": a panel of three buttons reached only by
// its menu id. "Renovar" and "Confirmar" leave it as it is; "Cerrar" (and
// Esc) closes it. It keeps the user's branch, unit, account and environment
// it is opened with and hands nothing back.

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

class WCONSULTACEGAP : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WCONSULTACEGAP();
    ~WCONSULTACEGAP() override;
    static const qv::screens::FormDecl& Declaration();

    // Opens the panel with values passed by value (nothing is copied back).
    int Open(short branch, short unit, const QString& user, const QString& environment);

    short frAV5UopSuc = 0;
    short frAV6Uop = 0;
    QString frAV7Usuario;
    QString frAV8ServiDo;
    QV_SCREEN_PARAMS(frAV5UopSuc, frAV6Uop, frAV7Usuario, frAV8ServiDo)
};

} // namespace single_window
