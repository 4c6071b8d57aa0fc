#pragma once
// WWPAPLICACOBROFACTURA, "Aplicación de cobro": asks how, when, with which
// cheque or transfer number, into which bank and account a collection came
// in. Writes nothing: the collections panel applies what it returns. The form
// of collection comes back 0 when the dialog was left without confirming.

#include "runtime/core/Date.h"
#include "runtime/screens/ListControls.h"
#include "runtime/ui/QVScreen.h"

#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace revenue {

class WWPAPLICACOBROFACTURA : public qv::QVScreen {
    Q_OBJECT
public:
    WWPAPLICACOBROFACTURA();

    short frAV16pSucCv = 0;    // branch
    short frAV21pUopCv = 0;    // operative unit
    QString frAV11vCuent;      // account
    qv::Date frAV12vFecha;     // collection date
    short frAV13vForma = 0;    // form of collection; 0: not confirmed
    qint64 frAV14vRefer = 0;   // cheque or transfer number
    short frAV10vBanco = 0;    // bank
    QV_SCREEN_PARAMS(frAV16pSucCv, frAV21pUopCv, frAV11vCuent, frAV12vFecha, frAV13vForma, frAV14vRefer, frAV10vBanco)

    QPushButton* Button(const QString& name) const { return buttons_.value(name); }
    void Confirm();   // Btn_enter
    void Cancel();    // Btn_cancel
    bool Qv_Enter_exec();
    void QVMoveMnu(int n) override;
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool readDate();
    void formChanged();
    void loadAccounts();
    void fail(const QString& text, QWidget* focus);

    QLineEdit* date_ = nullptr;
    QComboBox* form_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLabel* numberLabel_ = nullptr;
    QComboBox* bank_ = nullptr;
    QComboBox* account_ = nullptr;
    QMap<QString, QPushButton*> buttons_;
    qv::Date today_;
    qv::Date date_value_;
    short branchFrom_ = 0, branchTo_ = 99, unitFrom_ = 0, unitTo_ = 99;
};

} // namespace revenue
