#pragma once
// The ageing panels of one client's open, stamped documents in the user's
// branch and operative unit:
//   WCONSULTA_CXC1 "Antiguedad de Saldos Por Cliente": up to a cut-off date
//     (the first date is fixed at 01/01/2020);
//   WCONSULTA_CXC3 "Antiguedad de Saldos Por Rango de Fechas": over a free
//     date range that starts as the server's date.
// The user picks the client through the prompt (diverse clients with their
// opening balance, or providers), sets the dates and refreshes: the grid lists
// the documents with an amount still to collect and the boxes below total
// them over the whole selection: Suma Cargos (invoices and charge notes),
// Suma Abonos (credit notes, zero or negative) and Saldo Por Cobrar (the
// opening balance plus both). A new client shows at the next refresh.
// "Expotar a EXCEL" writes the client's ageing into "SaldoCte_cxc1_" + branch
// + unit + ".XLS" in the current folder and opens it.
//
//   revenue::WCONSULTA_CXC1 panel;
//   panel.QVObjDsp(branch, unit, environment);   // short&, short&, QString&

#include "revenue/receivables/AgeingDocuments.h"
#include "revenue/receivables/ReceivablesPanel.h"

#include <memory>

namespace revenue {

class WCONSULTA_CXC1 : public ReceivablesPanel {
    Q_OBJECT
public:
    WCONSULTA_CXC1() : WCONSULTA_CXC1(true) {}
    // The declared header and totals (cutOff: the first panel of the pair).
    static const qv::screens::FormDecl& Form(bool cutOff);
    using ReceivablesPanel::Form;   // the panel's own form

    enum Column {
        ColSelec, ColEmfc, ColScfc, ColTipdoc, ColNumser, ColNumfact, ColFecfact, ColDias, ColSubtot, ColIva, ColIeps,
        ColFolioFiscal, ColTotal, ColCobrado, ColPorCobrar, ColFormaPago, ColMetodoPago, ColFactreten, ColRetban,
        ColReten, ColCount
    };
    // The file the last export wrote ("" when none).
    QString LastExportFile() const { return lastFile_; }
    // A client's first F5 in the cut-off panel on the day (the documents up
    // to the day) planned ahead (qv::data::Cursor::PlanAhead):
    // one of the program's first readings. The client is the public's
    // generic RFC: the plan of any client's reading loads the same.
    static void PlanFirstReading(short branch, short unit);

protected:
    explicit WCONSULTA_CXC1(bool cutOff);
    void startEvent() override;
    void readUnit() override;
    void loadRows() override;
    void action() override;
    void afterClientChosen() override;
    void QVRelease() override;

private:
    // The next document of the list into the grid; false at the list's end.
    bool nextRow();

    const bool cutOff_;
    QString lastFile_;
    // The open list of the client's documents with a balance, read a page at a time.
    std::unique_ptr<receivables::AgeingPages> pages_;
    qv::Date today_;
};

class WCONSULTA_CXC3 : public WCONSULTA_CXC1 {
    Q_OBJECT
public:
    WCONSULTA_CXC3() : WCONSULTA_CXC1(false) {}
};

} // namespace revenue
