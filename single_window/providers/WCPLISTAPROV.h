#pragma once
// WCPLISTAPROV, "Lista de selección de proveedores": every provider of the
// catalog (both groups, every status) in number order, narrowed by an RFC and
// a name that the provider's must contain ("%" and "_" are wildcards) and a
// lowest number. Selecting a row returns its RFC, number, legal name and
// group; closing without a choice returns "", 0, "" and 0.

#include "runtime/screens/ListScreen.h"

namespace single_window {

class WCPLISTAPROV : public qv::screens::ListScreen {
    Q_OBJECT
public:
    WCPLISTAPROV();
    static const qv::screens::ListDecl& Declaration();

    QString frAV12V2028;     // RFC of the chosen provider
    int frAV13vprovn = 0;    // its number
    QString frAV14vrazon;    // its legal name
    short frAV15VCPpro = 0;  // its group
    QV_SCREEN_PARAMS(frAV12V2028, frAV13vprovn, frAV14vrazon, frAV15VCPpro)

    bool Qv_Enter_exec() override;

protected:
    void QVPrepare() override;
    void bindParameters(qv::data::Cursor& c) override;
};

} // namespace single_window
