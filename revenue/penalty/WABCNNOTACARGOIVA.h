#pragma once
// WABCNNOTACARGOIVA, "Módulo de Documentos Fiscales" opened from the option
// "Nota de Cargo para Complemento IVA": the draft lines of the session's
// branch, unit and warehouse that carry a VAT-complement amount
// (impnvoivatmp not zero), for one fiscal year and the document type chosen
// in "Filtrar por :" (only "Factura"). One row per such line, so a draft with
// two of them is listed twice. A viewer: it writes nothing.
//
// Only the fiscal year and the filter reach the statement; client type,
// document type, client number and document number are kept and shown but
// filter nothing. A changed year or filter makes a reload pending; the
// confirm button, the grid taking the focus and the confirm command run a
// pending reload; F5 and the refresh command always reload.

#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ListControls.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

class QPushButton;
class QTableView;

namespace revenue {

using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

class WABCNNOTACARGOIVA : public qv::QVScreen {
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

    PanelGridModel* Model() const { return model_; }
    QTableView* Grid() const { return grid_; }
    QPushButton* Button(const QString& name) const { return actions_.Button(name); }
    int Loads() const { return loads_; }   // reloads run since the panel opened

    void RefreshGrid();          // runs a pending reload
    void Reload();               // F5: always reloads
    void Confirm();              // Btn_cance1
    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readFields();
    void showFields();
    void loadGrid();

    // The fields and the buttons; one step at a time (the steps trap their
    // own failures, and every field left is taken).
    qv::screens::FormActions actions_;
    qv::screens::GridStore store_;
    PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    qv::screens::DeclaredForm* form_ = nullptr;
    qv::screens::QVSUBOR sorter_;
    bool reloadPending_ = false;
    bool reloading_ = false;
    int loads_ = 0;
};

} // namespace revenue
