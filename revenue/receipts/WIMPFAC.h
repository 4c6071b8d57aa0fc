#pragma once
// WIMPFAC, "Impresión de Recibos": the first and last receipt number of a
// print run of the branch and unit. Btn_enter prints the range (branches 20
// to 39 with the parent agency's design) and closes the screen; Btn_cancel
// closes it without printing.

#include "runtime/ui/QVScreen.h"

#include <QMap>

class QLineEdit;
class QPushButton;

namespace revenue {

class WIMPFAC : public qv::QVScreen {
    Q_OBJECT
public:
    WIMPFAC();

    short frAV8emp = 0;   // branch
    short frAV9suc = 0;   // operative unit
    QV_SCREEN_PARAMS(frAV8emp, frAV9suc)

    int nfac2 = 0;   // first receipt number
    int nfac3 = 0;   // last receipt number

    QPushButton* Button(const QString& name) const { return buttons_.value(name); }
    void Confirm();
    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readFields();
    void showFields();

    QLineEdit* first_ = nullptr;
    QLineEdit* last_ = nullptr;
    QMap<QString, QPushButton*> buttons_;
    bool busy_ = false;
};

} // namespace revenue
