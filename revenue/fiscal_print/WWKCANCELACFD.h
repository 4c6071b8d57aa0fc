#pragma once
// "Cancelación de Comprobante Fiscal Digital": cancels an issued invoice of
// any day by its series and number and prepares a credit-note draft for it
// (PCANCELACFD_MOD). The screen serves one request and closes.
//
// Entry point (an event of the fiscal-documents panel):
//   revenue::WWKCANCELACFD screen;
//   screen.QVObjDsp(branch, unit);

#include "runtime/ui/QVScreen.h"

#include <QMap>

class QLineEdit;
class QPushButton;

namespace revenue {

class WWKCANCELACFD : public qv::QVScreen {
    Q_OBJECT
public:
    WWKCANCELACFD();
    ~WWKCANCELACFD() override;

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
    void cancel();
    void showFields();

    QString series_, number_;
    bool busy_ = false;
    QLineEdit* edtSeries_ = nullptr;
    QLineEdit* edtNumber_ = nullptr;
    QMap<QString, QPushButton*> buttons_;
};

} // namespace revenue
