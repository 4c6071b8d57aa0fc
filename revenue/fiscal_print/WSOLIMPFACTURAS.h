#pragma once
// "Solicitud de Reimpresión": prints an issued invoice, credit note or charge
// note of the caller's branch and unit on the fiscal printer once the user
// gives the authorisation code the reprint-authorisation service issued for
// it. The code is proved with the document's own key; a document printed this
// way before, or a code older than yesterday, is refused.
//
// Entry point (an event of the fiscal-documents panel):
//   revenue::WSOLIMPFACTURAS screen;
//   screen.QVObjDsp(branch, unit);

#include "runtime/screens/ListControls.h"
#include "runtime/ui/QVScreen.h"

#include <QMap>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace revenue {

class WSOLIMPFACTURAS : public qv::QVScreen {
    Q_OBJECT
public:
    WSOLIMPFACTURAS();
    ~WSOLIMPFACTURAS() override;

    short frAV1Emp = 0;   // branch
    short frAV2Suc = 0;   // unit
    QV_SCREEN_PARAMS(frAV1Emp, frAV2Suc)

    QPushButton* Button(const QString& name) const { return buttons_.value(name); }
    QWidget* Control(const QString& name) const;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    void QVMoveMnu(int n) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void request();
    void readFields();
    void showFields();

    short tipdoc_ = 0;
    int number_ = 0;
    QString code_;
    bool busy_ = false;

    QComboBox* cmbType_ = nullptr;
    QLineEdit* edtNumber_ = nullptr;
    QLineEdit* edtCode_ = nullptr;
    qv::screens::QVDCJET types_;
    QMap<QString, QPushButton*> buttons_;
};

} // namespace revenue
