#pragma once
// WCPTEMPORAL, "Consulta de documentos para su pago": the payment requests
// waiting in ZEP.PROVTEM, filtered by origin branch, origin unit, programme
// and paying level (central office or branch), with "TOTAL A PAGAR:" the sum
// of their amounts. The clerk switches a request between "Cheque" and
// "Deposito" in its "Pago" cell (PCPMODPAGOTEMP_MOD; a request the cheques or
// banks module took already keeps its kind, with a message), and turns the
// current request into its payment voucher: "ZAVOD Proveedores" and "ZAVOD de
// Banco" at the central office, "Crea ZAVOD" at a branch; the same three
// commands are under "&Utilerias". The grid is read again after every change,
// a page at a time; the total is over every request listed.
//
// Opened beside the menu and left open; a second opening while it is shown
// does nothing. Filters take effect on "Renovar", F5, Enter or when the focus
// enters the grid. One statement per combination of the filters given.

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/GridStore.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace qv {
class MainForm;
class QVMenuBar;
}

namespace payables {

class WCPTEMPORAL : public qv::screens::DeclaredPanel {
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
    // What the panel reads on opening for that work area (its total and its
    // first page), planned ahead (qv::data::Cursor::PlanAhead):
    // one of the program's first readings.
    static void PlanFirstReading(short branch, short homeBranch, short homeUnit);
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

    qv::Currency Total() const { return total_; }
    short RequestKind() const { return requestKind_; }

    void Reload();

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVActivated() override;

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
    void changeKind(qv::screens::Bookmark row);
    void zavod(const QString& command);

    qv::Currency total_;
    short requestKind_ = 0;
    bool due_ = true;          // a filter changed since the last load
};

// Puts the panel into the screen registry.
void RegisterPaymentRequestScreens();

} // namespace payables
