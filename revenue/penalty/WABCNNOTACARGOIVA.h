#pragma once
// WABCNNOTACARGOIVA, "Módulo de Documentos Fiscales" opened from the option
// "Nota de Cargo para Complemento IVA": the draft lines of the session's
// branch, unit and warehouse that carry a VAT-complement amount
// (impnvoivatmp not zero), for one fiscal year and the document type chosen
// in "Filtrar por :" (only "Factura"). One row per such line, so a draft with
// two of them is listed twice, a page at a time as the grid scrolls to it
// (a year can hold thousands). A viewer: it writes nothing.
//
// Only the fiscal year and the filter reach the statement; client type,
// document type, client number and document number are kept and shown but
// filter nothing. A changed year or filter makes a reload pending; the
// confirm button, the grid taking the focus and the confirm command run a
// pending reload; F5 and the refresh command always reload.

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/PendingReload.h"

namespace revenue {

using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

class WABCNNOTACARGOIVA : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WABCNNOTACARGOIVA();
    ~WABCNNOTACARGOIVA() override;
    // The client and document types, the filter, the year, the numbers and the panel's buttons.
    static const qv::screens::FormDecl& Declaration();

    short frAV8emp = 0;    // branch
    short frAV9suc = 0;    // operative unit
    short frAV10alm = 0;   // warehouse
    QV_SCREEN_PARAMS(frAV8emp, frAV9suc, frAV10alm)

    // Filter values as taken from the fields.
    short AV6Tipocli = 0;
    short AV13tipdoc = 0;
    int AV14fnumcl = 0;
    short AV18tipofi = 0;
    int AV16ffactu = 0;
    short AV22ayofac = 0;

    int Loads() const { return loads_; }   // reloads run since the panel opened

    void RefreshGrid();          // runs a pending reload
    void Reload();               // F5: always reloads
    void Confirm();              // Btn_cance1

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;

private:
    void readFields();
    void showFields();
    void loadGrid();

    // A changed filter (readFields) makes the load pending.
    qv::screens::PendingReload reload_{[this] { readFields(); }, [this] { loadGrid(); showFields(); }};
    int loads_ = 0;
};

} // namespace revenue
