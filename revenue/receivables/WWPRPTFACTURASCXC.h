#pragma once
// WWPRPTFACTURASCXC, "Reporte Mensual de Cuentas por Cobrar  Base ZUZAR": the
// year, the month and the ranges of the monthly receivables report (system,
// branch, unit, warehouse, client, series, folios, programme, document type),
// each list with its "Todos"/"Todas" box. The PDF button prints the report on
// the PDF printer; the Excel button asks for a CSV file ("Enviar a Excel"),
// writes it, says where and opens it. Opened from a branch work area (branch
// or unit above 1) the panel keeps to that branch and unit.
//
//   revenue::WWPRPTFACTURASCXC panel;
//   panel.QVObjDsp(branch, unit);   // short&, short&

#include "revenue/receivables/ReceivablesReports.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormBuilder.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace revenue {

class WWPRPTFACTURASCXC : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WWPRPTFACTURASCXC();
    ~WWPRPTFACTURASCXC() override;
    // The year, the month, the ranges with their "Todos" boxes, the buttons.
    static const qv::screens::FormDecl& Declaration();

    short frAV1pSucCv = 0;
    short frAV2pUopCv = 0;
    QV_SCREEN_PARAMS(frAV1pSucCv, frAV2pUopCv)

    // The ranges the reports receive.
    const receivables::MonthlyFilter& Filter() const { return f_; }
    // The printed report; the CSV file.
    void PrintReport();
    void WriteFile();

    QComboBox* List(const QString& name) const;
    QCheckBox* Box(const QString& name) const;
    QLineEdit* Edit(const QString& name) const;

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
    void fieldChanged(const QString& field);
    void listChosen(const QString& field);
    void boxClicked(const QString& field);
    void readEdit(const QString& field);
    void readEdits();
    void fillUnits();
    void fillWarehouses();
    // The entries of the lists read from the database (the form asks for them).
    QList<qv::screens::FormEntry> branchEntries() const;
    QList<qv::screens::FormEntry> unitEntries() const;
    QList<qv::screens::FormEntry> warehouseEntries() const;
    QList<qv::screens::FormEntry> clientEntries() const;
    QList<qv::screens::FormEntry> programmeEntries() const;
    void showValues();
    bool pinned() const { return frAV1pSucCv > 1 || frAV2pUopCv > 1; }

    receivables::MonthlyFilter f_;
    short areaBranchFrom_ = 0, areaBranchTo_ = 99, areaUnitFrom_ = 0, areaUnitTo_ = 99;
    // The units, warehouses and clients show "<Seleccione>" until listed.
    // (the units emptied while every branch is ticked).
    bool unitsListed_ = false, unitsCleared_ = false, warehousesListed_ = false, clientsListed_ = false;
};

} // namespace revenue
