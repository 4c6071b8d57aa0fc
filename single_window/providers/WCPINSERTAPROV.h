#pragma once
// WCPINSERTAPROV, "Agregar registro nuevo": the fiscal regime and the three
// parts of a new provider's RFC (letters, six date digits, homoclave), each
// checked for its form when the clerk leaves it and again before the confirm.
// Confirming composes the RFC and opens the provider transaction in "INS" for
// it; the screen then stays open with the same values for the next provider.

#include "runtime/screens/RequestForm.h"

namespace single_window {

class WCPINSERTAPROV : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WCPINSERTAPROV();
    static const qv::screens::FormDecl& Declaration();

    QString frAV5Usuario;   // the user's account
    short frAV6SucCve = 0;  // the user's branch
    short frAV7UopCve = 0;  // the user's operative unit
    short frAV8Grupo = 0;   // provider group: 1 goods and services, 2 maize
    QV_SCREEN_PARAMS(frAV5Usuario, frAV6SucCve, frAV7UopCve, frAV8Grupo)

    // The RFC the parts compose (each trimmed).
    QString ComposedRfc() const;

protected:
    void QVPrepare() override;
    void QVStart() override;

private:
    void confirm();
};

} // namespace single_window
