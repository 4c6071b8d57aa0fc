#pragma once
// TALMACENES, "Almacenes Comunitarios": the community warehouses of every
// branch and operative unit (ZEP.BCALMACENES), one at a time. The key is
// typed in three parts: branch and unit, each checked against its catalog
// (with its name shown beside it), then the warehouse number, which reads the
// warehouse or offers a new one. A warehouse that a maize document names
// cannot be deleted.

#include "runtime/screens/TransactionScreen.h"

#include <QString>

namespace single_window {

class TALMACENES : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TALMACENES();
    static const qv::screens::TransactionDecl& Declaration();

    QString frQvAcceso;   // the caller's access letter, handed back unchanged
    QV_SCREEN_PARAMS(frQvAcceso)
};

} // namespace single_window
