#pragma once
// WCEGAP_DESCONTADOS, "Genera Zavod de Contra Recibos Descontados": a Nafin
// discount date (today's server date at first) and a financial institution;
// "Generar Zavod De Descontados" asks, then writes the summary voucher of the
// contra-recibos discounted through that institution on that date
// (PELABCEGAPDESCONTADOSRESUMEN_MOD) and shows its folio. The panel stays
// open for another generation. Leaving the list without an institution asks
// for one; the button then does nothing.

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

class WCEGAP_DESCONTADOS : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WCEGAP_DESCONTADOS();
    ~WCEGAP_DESCONTADOS() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV9SucCve = 0;
    short frAV10UniCve = 0;
    QString frAV11Usuari;
    QString frAV14Servid;
    QV_SCREEN_PARAMS(frAV9SucCve, frAV10UniCve, frAV11Usuari, frAV14Servid)

    void Generate();

protected:
    void QVStart() override;
};

} // namespace single_window
