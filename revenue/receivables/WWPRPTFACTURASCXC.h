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
#include "runtime/ui/QVScreen.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace revenue {

class WWPRPTFACTURASCXC : public qv::QVScreen {
    Q_OBJECT
public:
    WWPRPTFACTURASCXC();
    ~WWPRPTFACTURASCXC() override;

    short frAV1pSucCv = 0;
    short frAV2pUopCv = 0;
    QV_SCREEN_PARAMS(frAV1pSucCv, frAV2pUopCv)

    // The ranges the reports receive.
    const receivables::MonthlyFilter& Filter() const { return f_; }
    // The printed report; the CSV file.
    void PrintReport();
    void WriteFile();

    QComboBox* List(const QString& name) const { return lists_.value(name); }
    QCheckBox* Box(const QString& name) const { return boxes_.value(name); }
    QLineEdit* Edit(const QString& name) const { return edits_.value(name); }
    QPushButton* Button(const QString& name) const { return buttons_.value(name); }

    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVActivated() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class F>
    void handler(F&& body);
    void listChosen(QComboBox* list);
    void boxClicked(QCheckBox* box);
    void readEdit(QLineEdit* edit);
    void fillBranches();
    void fillUnits();
    void fillWarehouses();
    void fillClients();
    void fillProgrammes();
    void showValues();
    bool pinned() const { return frAV1pSucCv > 1 || frAV2pUopCv > 1; }

    receivables::MonthlyFilter f_;
    short areaBranchFrom_ = 0, areaBranchTo_ = 99, areaUnitFrom_ = 0, areaUnitTo_ = 99;
    QMap<QString, QComboBox*> lists_;
    QMap<QString, QCheckBox*> boxes_;
    QMap<QString, QLineEdit*> edits_;
    QMap<QString, QPushButton*> buttons_;
    bool busy_ = false;
    bool showing_ = false;
};

} // namespace revenue
