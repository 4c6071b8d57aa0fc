#pragma once
// "Paso a Bancos": the user types a day and confirms; the receipts of the
// panel's branch and operative unit dated that day are passed to the
// bank-transfer tables (PBUSCAFACT_MOD) and the panel closes. "Salir" closes
// it without a pass.
//
// Opened from the revenue menu (Id_paso_a_bancos, right ID_INGRESOS):
//     revenue::WPASOBANCOS panel; panel.QVObjDsp(branch, unit);

#include "runtime/ui/QVScreen.h"

class QLineEdit;
class QPushButton;

namespace revenue {

class WPASOBANCOS : public qv::QVScreen {
    Q_OBJECT
public:
    WPASOBANCOS();

    short frAV6succve = 0;   // branch (in, back unchanged)
    short frAV7uopcve = 0;   // unit (in, back unchanged)
    QV_SCREEN_PARAMS(frAV6succve, frAV7uopcve)

    // The pass for the typed date, then the panel closes (Btn_enter, confirm).
    void Confirm();
    void QVMoveMnu(int n) override;

    QLineEdit* DateField() const { return date_; }
    QPushButton* EnterButton() const { return enter_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the date field; false (after the message) when it is no date.
    bool readDate();
    void showDate();

    QLineEdit* date_ = nullptr;
    QPushButton* enter_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QString dateIso_;
    bool busy_ = false;
    bool dateReported_ = false;   // the invalid date was told since the field was left
};

} // namespace revenue
