#pragma once
// WDESMARCATXTSUID, "Desmarca Txts a Partir de un Folio Fiscal": one fiscal
// folio typed by the user; "Confirmar" takes back, in the commercial system,
// the mark of every remission invoiced under it (PDESMARCATXTSUID_MOD), says
// so and clears the field for the next folio. A failed service call is shown
// with its code and text and the folio stays in the field. Nothing of ZEP is
// read or written.
//
// Opened without parameters and without waiting: the caller goes on.
//   auto& panel = ...;               // kept by the program
//   panel.QVObjDsp();

#include "runtime/ui/QVScreen.h"

class QLineEdit;
class QPushButton;

namespace revenue {

class WDESMARCATXTSUID : public qv::QVScreen {
    Q_OBJECT
public:
    WDESMARCATXTSUID();
    ~WDESMARCATXTSUID() override;

    QLineEdit* Field() const { return field_; }
    QPushButton* Button() const { return button_; }

    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    void unmark();
    void showField();

    QString folioFiscal_;
    QLineEdit* field_ = nullptr;
    QPushButton* button_ = nullptr;
    bool busy_ = false;
};

} // namespace revenue
