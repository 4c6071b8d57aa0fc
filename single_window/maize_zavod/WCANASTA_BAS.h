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

#include "single_window/maize_zavod/ZavodPassPanel.h"

#include "runtime/core/Currency.h"

namespace single_window {

class WCANASTA_BAS : public ZavodPassPanel {
    Q_OBJECT
public:
    WCANASTA_BAS();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

    // The basic-basket supplier of the settings.
    static int SupplierNumber();
    static QString SupplierRfc();

protected:
    void QVStart() override;
    void bindParameters(qv::data::Cursor& c) override;
    qv::Currency ZavodAmount() override;
    int Pass(const QString& contract, QString& refusal) override;
    int Undo(const QString& contract, QString& refusal) override;
    void AfterPass() override;
    void AfterUndo() override;
    QString AvailabilityContract(const QString& current) const override;

private:
    void loadZavod();
    void reloadGrid();

    short headerBranch_ = 0, headerUnit_ = 0;
    int folio_ = 0;            // the internal folio of the ZAVOD found
};

} // namespace single_window
