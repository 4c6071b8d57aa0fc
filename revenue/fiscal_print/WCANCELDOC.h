#pragma once
// "Cancelación de Documentos": cancels an invoice, credit note or charge note
// issued today, by number, in the unit's series of its type, with a reason of
// the cancellation-reason catalog (PCANCELFAC_MOD). A document of another day
// is left alone and the user is sent to the cancellation by credit note.
//
// Entry point (an event of the fiscal-documents panel):
//   revenue::WCANCELDOC screen;
//   screen.QVObjDsp(branch, unit);

#include "runtime/screens/ListControls.h"
#include "runtime/ui/QVScreen.h"

#include <QMap>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace revenue {

class WCANCELDOC : public qv::QVScreen {
    Q_OBJECT
public:
    WCANCELDOC();
    ~WCANCELDOC() override;

    short frAV1Emp = 0;   // branch
    short frAV2Suc = 0;   // unit
    QV_SCREEN_PARAMS(frAV1Emp, frAV2Suc)

    QPushButton* Button(const QString& name) const { return buttons_.value(name); }
    QWidget* Control(const QString& name) const;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();
    void readFields();
    void showFields();

    int number_ = 0;
    short tipdoc_ = 0;
    short reason_ = 0;
    QString series_, word_;
    bool busy_ = false;

    QButtonGroup* types_ = nullptr;
    QLineEdit* edtNumber_ = nullptr;
    QComboBox* cmbReason_ = nullptr;
    qv::screens::QVDCCS reasons_;
    QMap<QString, QPushButton*> buttons_;
};

} // namespace revenue
