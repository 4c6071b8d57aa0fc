#pragma once
// WCANASTA_BAS, "Canasta Basica": passes a ZAVOD that paid basic-basket
// purchases (chosen by branch, unit, year and definitive folio; document type
// 4 or 12) to the fixed basic-basket contract "CANASTA BAS1" and the
// configured basic-basket supplier: every movement of the ZAVOD becomes a
// paid maize line of concept type 15. The panel shows the contract's original
// amount, what its lines consume, the ZAVOD's amount with its VAT and what
// stays available; "Crear Registros" passes the ZAVOD
// (PAGREGAREGCANASTA_MOD), "Eliminar ZAVOD" undoes it (PELIMINACANASTA_MOD),
// "Contrato :" shows the contract's commitments (WDISPONIBLEMAIZ).
//
// Settings (program INI, section "UPELDORIX"): BasketSupplier, the supplier
// number (3493 delivered), and BasketSupplierRfc, its RFC.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/WorkPanel.h"

namespace single_window {

class WCANASTA_BAS : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    WCANASTA_BAS();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

    short frAV12SucC = 0;
    short frAV13UniC = 0;
    QString frAV7Usuario;
    short frAV8Id = 0;
    QV_SCREEN_PARAMS(frAV12SucC, frAV13UniC, frAV7Usuario, frAV8Id)

    bool Qv_Enter_exec() override;   // "Crear Registros"
    // The menu's "Eliminar ZAVOD" (always there) and "Prompt".
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

    // The basic-basket supplier of the settings.
    static int SupplierNumber();
    static QString SupplierRfc();

protected:
    void QVStart() override;
    void QVActivated() override;
    void bindParameters(qv::data::Cursor& c) override;

private:
    void loadZavod();
    void reloadGrid();
    void showAmounts();
    QString currentContract();
    void deleteRecords();
    void showAvailability();
    void afterWrite();

    short headerBranch_ = 0, headerUnit_ = 0;
    int folio_ = 0;            // the internal folio of the ZAVOD found
    QString contract_;
    QString registered_;
    int supplier_ = 0;
    QString supplierName_, supplierRfc_;
    qv::Currency original_, consumed_, zavodAmount_;
};

} // namespace single_window
