#pragma once
// WWPRPTMOVCXC, "Reporte de Cuentas por Cobrar para Contabilidad": branch,
// unit, warehouse, programme and client lists (each with its "<Todos>" or
// "<Todas>" entry) and the cut-off date of the receivables report for
// accounting. "Cliente:" fills the client list for the ranges chosen; the PDF
// button prints the report on the PDF printer, the Excel button asks for a
// CSV file ("Enviar a Excel"), writes it, says where and opens it.
//
//   revenue::WWPRPTMOVCXC panel;
//   panel.QVObjDsp(branch, unit, warehouse);   // short& each; 0 = all

#include "revenue/receivables/ReceivablesReports.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormBuilder.h"

class QComboBox;
class QKeyEvent;

namespace revenue {

class WWPRPTMOVCXC : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WWPRPTMOVCXC();
    ~WWPRPTMOVCXC() override;
    // The lists, the cut-off date and the buttons.
    static const qv::screens::FormDecl& Declaration();

    short frAV13pSucCv = 0;
    short frAV14pUopCv = 0;
    short frAV19pAlm = 0;
    QV_SCREEN_PARAMS(frAV13pSucCv, frAV14pUopCv, frAV19pAlm)

    // The ranges as the reports receive them (from the lists' keys).
    receivables::AccountingFilter Filter() const;
    void PrintReport();
    void WriteFile();
    void RefreshClients();

    QComboBox* List(const QString& name) const;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    // Runs a step once at a time, the fields held, its failures trapped, and
    // shows the values afterwards.
    template <class F>
    void handler(F&& body);
    template <class F>
    void step(F&& body);
    void listChosen(const QString& field);
    // The entries of the lists (read by the form when it fills them).
    QList<qv::screens::FormEntry> branchEntries() const;
    QList<qv::screens::FormEntry> unitEntries() const;
    QList<qv::screens::FormEntry> warehouseEntries() const;
    QList<qv::screens::FormEntry> channelEntries() const;
    QList<qv::screens::FormEntry> clientEntries() const;
    void showValues();

    short branch_ = 9999, unit_ = 9999, warehouse_ = 9999;
    std::int32_t programme_ = 99999;
    QString client_;
    // The units and warehouses are listed once a branch is known (given or
    // chosen); the clients once asked for.
    bool unitsListed_ = false, warehousesListed_ = false, clientsListed_ = false;
};

} // namespace revenue
