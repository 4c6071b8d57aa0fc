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

#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ListControls.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

#include <QVector>
#include <functional>
#include <memory>

class CFD;
class QLineEdit;
class QPushButton;
class QTableView;

namespace revenue {

using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

class WFACTPENALIZA : public qv::QVScreen {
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

    PanelGridModel* Model() const { return model_; }
    QTableView* Grid() const { return grid_; }
    QPushButton* Button(const QString& name) const;
    QLineEdit* Field(const QString& name) const;
    bool Ticked(int row) const;

    void ChooseProvider();   // Btn_prompt, menu "Prompt"
    void IssueSelected();    // qvBtn31, menu "impresion"
    void RequestReload();    // Btn_refres, F5, refresh command
    void RefreshGrid();      // runs a pending reload

    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;
    void QVMoveMnu(int n) override;

    // The report text of a batch.
    static QString BatchReport(const QVector<BatchLine>& lines);

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVActivated() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    void startLookups();
    void loadGrid();
    void showFields();

    std::shared_ptr<CFD> cfd_;
    int approvalNumber_ = 0;
    short approvalYear_ = 2009;
    int issuerCode_ = 0;
    short issueBranch_ = 0;
    short issueUnit_ = 0;
    short clientType_ = 0;   // 0 until a provider was chosen, then 3
    // The fields and the buttons; each action runs once at a time.
    qv::screens::FormActions actions_;
    qv::screens::GridStore store_;
    PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    qv::screens::QVSUBOR sorter_;
    qv::screens::DeclaredForm* form_ = nullptr;
    QVector<BatchLine> batch_;
    bool reloadPending_ = false;
    bool reloading_ = false;
    bool working_ = false;
};

} // namespace revenue
