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

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/screens/WorkPanel.h"

namespace single_window {

class WMAIZ_CONTRATOS : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    WMAIZ_CONTRATOS();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Panel();

    // In and out, handed back unchanged; the panel uses none of them.
    short frAV12SucC = 0;
    short frAV13UniC = 0;
    QString frAV7Usuario;
    short frAV8Id = 0;
    QV_SCREEN_PARAMS(frAV12SucC, frAV13UniC, frAV7Usuario, frAV8Id)

    bool Qv_Enter_exec() override;   // "Crear Registros"
    // The menu's "Eliminar ZAVOD" (always there) and "Prompt".
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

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

    short year_ = 0;           // of the header found: the grid's year
    short headerBranch_ = 0, headerUnit_ = 0;
    QString contract_;         // first 12 characters of the commitment's contract
    QString fullContract_;     // the commitment's whole contract text
    QString registered_;       // a contract registered through WCONTRATOSM in this lookup
    int rememberedFolio_ = 0;  // the last commitment folio met
    QString rememberedContract_;
    int supplier_ = 0;
    QString supplierName_, supplierRfc_;
    qv::Currency original_, consumed_, zavodAmount_;
};

// Puts the panels of the ZAVOD pass in the screen registry (once).
void RegisterMaizeZavodScreens();

} // namespace single_window
