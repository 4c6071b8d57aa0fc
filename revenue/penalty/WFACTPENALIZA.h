#pragma once
// WFACTPENALIZA, "Penalizaciones": the penalty invoices that the payables
// program queued as drafts (client type 3, invoice, TipoCoreNE 20, folcore the
// penalised delivery note) for one provider of the panel's branch and unit,
// with subtotal, VAT, IEPS and total worked out from each draft's lines. The
// user ticks drafts and issues them in one batch; each ticked draft goes
// through the issue chain of one draft (definitive folio, copy into the
// issued documents committed before stamping, CFDI and stamping, UUID spread
// onto the delivery-note penalty line), in grid order.
//
// The batch ends with one report that names, per document, what was issued
// and stamped and what was not: a draft refused a folio stays a draft; a
// document whose stamping failed stays issued and unstamped (the
// pending-stamping panel finds it) and nothing is spread for it. The other
// ticked drafts go on regardless.
//
// The provider is chosen only through the prompt (WSELECCIONAPROV); a new
// provider reloads the list. Opened by the fiscal-documents panel's button
// "Facturas por Penalización":
//   revenue::WFACTPENALIZA panel;
//   panel.QVObjDsp(branch, unit, environment);   // short&, short&, QString&

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/QVScreen.h"

#include <QString>
#include <QVector>
#include <memory>

class CFD;
class QKeyEvent;
class QLineEdit;

namespace revenue {

class WFACTPENALIZA : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WFACTPENALIZA();
    ~WFACTPENALIZA() override;
    // The work area and provider shown, and the panel's buttons.
    static const qv::screens::FormDecl& Declaration();

    short frSucCve = 0;     // branch (SucCve) of the drafts
    short frUopCve = 0;     // operative unit (UopCve) of the drafts
    QString frServid;       // environment name, handed to the CFDI builder
    QV_SCREEN_PARAMS(frSucCve, frUopCve, frServid)

    // Header values.
    QString AV6SucNomb;     // branch name
    QString AV7UniNomb;     // unit name
    int AV9NoClien = 0;     // provider number
    QString AV10Rfc;        // provider RFC: the list's filter
    QString AV12Razon;      // provider name

    // Grid columns (fields of the grid store, in column order).
    enum Column {
        ColSeleccionado, ColEmfc, ColScfc, ColNumser, ColNumfact, ColFecha, ColFolcore, ColSubtotal, ColIva,
        ColIeps, ColTotal, ColTipcte, ColTipdoc, ColNcliente, ColNcliente2, ColTipoCoreNE
    };

    // What the batch did with one ticked draft.
    enum class Result { NotIssued, IssuedNotStamped, Stamped };
    struct BatchLine {
        QString series;
        QString draftNumber;
        Result result = Result::NotIssued;
        QString folio;      // definitive folio, "" when none
        QString uuid;
        QString message;    // why it fell short ("" when fine)
    };

    QLineEdit* Field(const QString& name) const;
    bool Ticked(int row) const;

    void ChooseProvider();   // Btn_prompt, menu "Prompt"
    void IssueSelected();    // qvBtn31, menu "impresion"
    void RequestReload();    // Btn_refres, F5, refresh command
    void RefreshGrid();      // runs a pending reload

    // The report text of a batch.
    static QString BatchReport(const QVector<BatchLine>& lines);

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;

private:
    void startLookups();
    // Reads the drafts of the provider a page at a time, going on to `atLeast` rows.
    void loadGrid(int atLeast);
    void showFields();

    std::shared_ptr<CFD> cfd_;
    int approvalNumber_ = 0;
    short approvalYear_ = 2009;
    int issuerCode_ = 0;
    short issueBranch_ = 0;
    short issueUnit_ = 0;
    short clientType_ = 0;   // 0 until a provider was chosen, then 3
    QVector<BatchLine> batch_;
    bool reloadPending_ = false;
    bool reloading_ = false;
};

} // namespace revenue
