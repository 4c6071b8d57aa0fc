#pragma once
// WMAIZ_CONTRATOS, "Maiz_ Contratos": passes a national ZAVOD (document type
// 12 of head office) that paid a maize supplier to the maize records of the
// supplier's contract. The clerk types the ZAVOD's year and number; the
// panel shows the contra-recibo it paid and its supplier, one row per listed
// movement (branches below 20 or above 40) with the contract of its
// commitment, its invoice, maize concept and budget item, the ZAVOD's totals
// by concept class, and the contract's original amount, what its lines
// consume, the ZAVOD's amount and what stays available. "Crear Registros"
// passes the ZAVOD (PAGREGAREGMAIZ_MOD), "Eliminar ZAVOD" undoes it
// (PELIMINAREGMAIZ_MOD), "Contrato :" shows the availability of the
// contract's commitments (WDISPONIBLEMAIZ); a contract without a valid sheet
// may be registered on the spot (WCONTRATOSM). Before a pass the amounts are
// read again over every movement and every line of the contract.

#include "single_window/maize_zavod/ZavodPassPanel.h"

#include "runtime/core/Currency.h"

namespace single_window {

class WMAIZ_CONTRATOS : public ZavodPassPanel {
    Q_OBJECT
public:
    WMAIZ_CONTRATOS();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

protected:
    void QVStart() override;
    void bindParameters(qv::data::Cursor& c) override;
    qv::Currency ZavodAmount() override;
    int Pass(const QString& contract, QString& refusal) override;
    int Undo(const QString& contract, QString& refusal) override;
    void AfterPass() override;
    void AfterUndo() override;
    void PassedAlready() override;
    QString AvailabilityContract(const QString& current) const override;

private:
    void loadZavod();
    void reloadGrid();

    short year_ = 0;           // of the header found: the grid's year
    short headerBranch_ = 0, headerUnit_ = 0;
    QString fullContract_;     // the commitment's whole contract text
    int rememberedFolio_ = 0;  // the last commitment folio met
    QString rememberedContract_;
};

// Puts the panels of the ZAVOD pass in the screen registry (once).
void RegisterMaizeZavodScreens();

} // namespace single_window
