#pragma once
// What the two ZAVOD pass panels (WMAIZ_CONTRATOS, WCANASTA_BAS) share: the
// contract's original amount, consumption, the ZAVOD's amount and what stays
// available; the contract's valid sheet, or its registration on the spot
// (WCONTRATOSM); "Crear Registros" with its checks (the amounts read again
// over every movement and line, the ZAVOD not passed to the contract yet),
// "Eliminar ZAVOD", the availability of the contract's commitments
// (WDISPONIBLEMAIZ), and the menu's "Eliminar ZAVOD" and "Prompt". Each panel
// gives the ZAVOD it looked up, its pass and its undo.

#include "runtime/core/Currency.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/WorkPanel.h"

namespace single_window {

class ZavodPassPanel : public qv::screens::WorkPanel {
    Q_OBJECT
public:
    ZavodPassPanel(const qv::screens::ListDecl& list, const qv::screens::FormDecl& panel);

    // In and out, handed back unchanged; the panels use none of them.
    short frAV12SucC = 0;
    short frAV13UniC = 0;
    QString frAV7Usuario;
    short frAV8Id = 0;
    QV_SCREEN_PARAMS(frAV12SucC, frAV13UniC, frAV7Usuario, frAV8Id)

    bool Qv_Enter_exec() override;   // "Crear Registros"
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

    // The fields both panels have.
    static const QString kYear, kNumber, kReception, kOriginal, kConsumed, kZavod, kAvailable;
    // An amount shown and never typed into.
    static qv::screens::FormFieldDecl Money(const QString& name, const char* caption, int digits,
                                            const QString& picture, bool newRow, bool below = false);
    // The panels' own buttons.
    static QList<qv::screens::FormButtonDecl> Buttons();

protected:
    void QVActivated() override;

    // A pass said already what became of it.
    static constexpr int Told = -3;
    // The ZAVOD's amount over all its movements.
    virtual qv::Currency ZavodAmount() = 0;
    // The pass and the undo of the procedures: lines written or deleted, 0
    // none, AlreadyPassed, Told, or -1 when nothing was kept (`refusal` then
    // says why, as qv::data::RefusalCause words it).
    virtual int Pass(const QString& contract, QString& refusal) = 0;
    virtual int Undo(const QString& contract, QString& refusal) = 0;
    virtual void AfterPass() {}
    virtual void AfterUndo() {}
    virtual void PassedAlready() {}
    // The contract the availability panel lists, given the current row's.
    virtual QString AvailabilityContract(const QString& current) const = 0;

    // The amount of contract_'s valid sheet (enabling "Crear Registros"), or
    // the offer to register a contract without one; then its consumption.
    void readContract();
    void showAmounts();
    void showSupplier();
    // The current row's contract, as the clerk may have typed it into the
    // row's "No Contrato" cell (the looked-up one with no rows).
    QString currentContract();
    void deleteRecords();
    void showAvailability();
    void clearLookup();

    QString contract_;
    QString registered_;   // a contract registered through WCONTRATOSM in this lookup
    int supplier_ = 0;
    QString supplierName_, supplierRfc_;
    qv::Currency original_, consumed_, zavodAmount_;
};

} // namespace single_window
