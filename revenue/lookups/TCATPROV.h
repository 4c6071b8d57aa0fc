#pragma once
// TCATPROV, "Catálogo de Proveedores": shows the providers of ZEP.PROV one at
// a time (every field read-only), moves between them with "|<", "<", ">",
// ">|" and "Seleccionar" (the list WQV00D0), deletes the shown provider when
// nothing refers to it, and Enter rewrites it as read. The entry returns at
// once; the calling form stays enabled.

#include "runtime/screens/TransactionScreen.h"

namespace revenue {

class TCATPROV : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCATPROV();
    static const qv::screens::TransactionDecl& Declaration();

    // 0 previous (the provider shown stays), 1 next, 2 first, 3 last,
    // 5 select from the list, 6 delete, 7 confirm.
    void QVMoveMnu(int n) override;
    // The navigation over type and number: 1 first, 2 next, 4 last, 5 the
    // first provider at or after the key held. 0 found and shown, 101 none.
    int MoveTo(int op);

private:
    bool moving_ = false;
};

} // namespace revenue
