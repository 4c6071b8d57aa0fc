#pragma once
// WCPTEMPORAL, "Consulta de documentos para su pago": the payment requests
// waiting in ZEP.PROVTEM, filtered by origin branch, origin unit, programme
// and paying level (central office or branch), with "TOTAL A PAGAR:" the sum
// of their amounts. The clerk switches a request between "Cheque" and
// "Deposito" in its "Pago" cell (PCPMODPAGOTEMP_MOD; a request the cheques or
// banks module took already keeps its kind, with a message), and turns the
// current request into its payment voucher: "ZAVOD Proveedores" and "ZAVOD de
// Banco" at the central office, "Crea ZAVOD" at a branch; the same three
// commands are under "&Utilerias". The grid is read again after every change.
//
// Opened beside the menu and left open; a second opening while it is shown
// does nothing. Filters take effect on "Renovar", F5, Enter or when the focus
// enters the grid. One statement per combination of the filters given.

#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

#include "runtime/core/Currency.h"

#include <functional>

class QTableView;

namespace qv {
class MainForm;
class QVMenuBar;
}

namespace payables {

class WCPTEMPORAL : public qv::QVScreen {
    Q_OBJECT
public:
    WCPTEMPORAL();
    ~WCPTEMPORAL() override;
    static const qv::screens::FormDecl& Declaration();

    short frBranch = 0;        // the work area's branch (1: the central office)
    short frUnit = 0;          // the work area's unit
    short frHomeBranch = 0;    // the user's home branch (0 none)
    short frHomeUnit = 0;      // the user's home unit (0 none)
    QV_SCREEN_PARAMS(frBranch, frUnit, frHomeBranch, frHomeUnit)

    static void Open(short branch, short unit, short homeBranch, short homeUnit);
    // The open panel, or nullptr.
    static WCPTEMPORAL* Shown();
    // How the program builds its own menu (with room for the panel's entries);
    // the standard menu when not set.
    static void SetProgramMenu(std::function<void(qv::QVMenuBar&, qv::MainForm*, int)> build);

    enum Column {
        ColSucOrigen, ColUoOrigen, ColSucursal, ColUop, ColTipo, ColNumero, ColNombre, ColIden, ColPeriodo,
        ColImporte, ColFechaPago, ColCheque, ColImpCheque, ColBanco, ColCuenta, ColBcoProv, ColCtaProv, ColClave,
        ColStatus, ColTtipo, ColPago, ColPrefolio, ColZavod
    };

    qv::screens::PanelGridModel* Model() const { return model_; }
    QTableView* Grid() const { return grid_; }
    qv::screens::DeclaredForm* Form() const { return form_; }
    qv::Currency Total() const { return total_; }
    short RequestKind() const { return requestKind_; }

    void Reload();
    void QVMoveMnu(int n) override;
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVActivated() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        short originBranch = 0, originUnit = 0, branch = 0, unit = 0, provcls = 0;
        std::int32_t provnum = 0;
        QString iden, clave;
        qv::Date paymentDate;
        short stored = 0, chosen = 0;
    };
    bool currentRow(Row& r) const;
    void refresh();
    void load();
    void fieldChanged(const QString& field);
    void changeKind(int row);
    void zavod(const QString& command);

    qv::screens::FormActions actions_;
    qv::screens::DeclaredForm* form_ = nullptr;
    qv::screens::GridStore store_;
    qv::screens::PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    qv::screens::QVSUBOR sorter_;
    qv::Currency total_;
    short requestKind_ = 0;
    bool due_ = true;          // a filter changed since the last load
    bool loading_ = false;
};

// Puts the panel into the screen registry.
void RegisterPaymentRequestScreens();

} // namespace payables
