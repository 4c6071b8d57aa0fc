#pragma once
// WCPREPPROV, "Reporte de proveedores": the clerk picks a provider class and
// a status and runs the provider catalog report (RCNCATPROV_MOD) as often as
// he likes. The panel stays open beside the main window: its entry returns
// at once, and a second call while it is open does nothing.

#include "runtime/screens/RequestForm.h"

namespace payables {

class WCPREPPROV : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WCPREPPROV();
    static const qv::screens::FormDecl& Declaration();
    // Opens the panel unless it is open already.
    static void Open();
};

} // namespace payables
