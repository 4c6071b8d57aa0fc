#pragma once
// The commercial system's sales channels (TCATCANALES) and the selection
// lists of channels (WQV0AK0) and programmes (WQV0AN0).

#include "runtime/screens/ListScreen.h"
#include "runtime/screens/TransactionScreen.h"

namespace revenue {

void RegisterChannelScreens();

// "Catálogo de Canales": one channel at a time; only the description is
// typed. A new channel belongs to programme 0, subprogramme 0, which must
// exist; a channel that a fiscal document names cannot be deleted.
class TCATCANALES : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCATCANALES();
    static const qv::screens::TransactionDecl& Declaration();
};

class WQV0AK0 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV0AK0();
    static const qv::screens::ListDecl& Declaration();
    short frAV12V1978 = 0;
    QV_SCREEN_PARAMS(frAV12V1978)
};

class WQV0AN0 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV0AN0();
    static const qv::screens::ListDecl& Declaration();
    short frAV7V2742 = 0;
    QV_SCREEN_PARAMS(frAV7V2742)
};

} // namespace revenue
