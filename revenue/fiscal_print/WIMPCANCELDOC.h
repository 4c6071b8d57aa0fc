#pragma once
// "Impresión de Documentos Cancelados": prints a cancelled invoice, credit
// note or charge note of the caller's branch and unit, chosen by type and
// number, to the report viewer (PDOCTOCANCELADO_MOD). The panel serves one
// request and closes.
//
// Entry point (an event of the fiscal-documents panel):
//   revenue::WIMPCANCELDOC screen;
//   screen.QVObjDsp(branch, unit);

#include "runtime/ui/QVScreen.h"

#include <QMap>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace revenue {

class WIMPCANCELDOC : public qv::QVScreen {
    Q_OBJECT
public:
    WIMPCANCELDOC();
    ~WIMPCANCELDOC() override;

    short frAV1Emp = 0;   // branch
    short frAV2Suc = 0;   // unit
    QV_SCREEN_PARAMS(frAV1Emp, frAV2Suc)

    QPushButton* Button(const QString& name) const { return buttons_.value(name); }
    QWidget* Control(const QString& name) const;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVMoveMnu(int n) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();
    void readFields();
    void showFields();

    int number_ = 0;
    short tipdoc_ = 0;
    bool busy_ = false;

    QButtonGroup* types_ = nullptr;
    QLineEdit* edtNumber_ = nullptr;
    QMap<QString, QPushButton*> buttons_;
};

} // namespace revenue
