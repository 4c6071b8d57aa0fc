#pragma once
// The statement of account of one client (by RFC) over a period, from the
// receivables movements:
//   WCXC_EDOCTA "Estado de Cuenta Por Cliente": the movements issued under one
//     of the user's unit's four document series (whatever branch and unit
//     they name);
//   WCXC_EDOCTAGLOBAL "Estado de Cuenta Consolidado": every movement of the
//     RFC, of every branch and unit.
// The period starts on 01/01/2020; the user sets its closing date, picks the
// client through the prompt (the grid reloads at once) and may type the
// opening balance (counted from the next reload). The boxes total every
// movement of the selection: charges (active invoices and charge notes),
// credits (active receipts and credit notes, and invoices paid in one
// payment) and the balance to collect from the opening balance. "Reporte"
// prints the statement; the boxes keep their figures afterwards.
//
//   revenue::WCXC_EDOCTA panel;
//   panel.QVObjDsp(branch, unit, environment);   // short&, short&, QString&

#include "revenue/receivables/ReceivablesPanel.h"
#include "revenue/receivables/StatementMovements.h"

#include <QStringList>

#include <memory>

namespace revenue {

class WCXC_EDOCTA : public ReceivablesPanel {
    Q_OBJECT
public:
    WCXC_EDOCTA() : WCXC_EDOCTA(true) {}
    // The declared header and totals (perUnit: the first panel of the pair).
    static const qv::screens::FormDecl& Form(bool perUnit);
    using ReceivablesPanel::Form;   // the panel's own form

    enum Column {
        ColSuc, ColUni, ColTipo, ColSerie, ColFolio, ColEstatus, ColMetPago, ColFecha, ColSubtotal, ColIeps, ColIva,
        ColDescuento, ColRetencion, ColTotal, ColFechaCancel, ColRfc, ColBanderaReten, ColSerieOri, ColCount
    };
    // The unit's invoice, credit-note, charge-note and receipt series.
    const QStringList& UnitSeries() const { return series_; }

protected:
    explicit WCXC_EDOCTA(bool perUnit);
    void startEvent() override;
    void readUnit() override;
    void loadRows() override;
    void action() override;
    void afterClientChosen() override;
    void QVRelease() override;

private:
    // The next movement of the list into the grid; false at the list's end.
    bool nextRow();

    const bool perUnit_;
    QStringList series_;
    // The open list of the client's movements, read a page at a time.
    std::unique_ptr<receivables::MovementPages> pages_;
};

class WCXC_EDOCTAGLOBAL : public WCXC_EDOCTA {
    Q_OBJECT
public:
    WCXC_EDOCTAGLOBAL() : WCXC_EDOCTA(false) {}
};

} // namespace revenue
