#pragma once
// The minimal main object a program starts with until its own shell (menu
// tree, login) is plugged in: a menu window over the frame that shows the
// start values it received and hands them back when it is closed.

#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"

class QLabel;

namespace qv {

class BasicMainObject : public QVScreen, public MainObject {
    Q_OBJECT
public:
    explicit BasicMainObject(const QString& program);
    int QVObjDsp(StartValues& values) override { return DisplayTied(std::tie(frValues), values); }

    StartValues frValues;

protected:
    void QVStart() override;

private:
    QLabel* lblUser_ = nullptr;
    QLabel* lblArea_ = nullptr;
    QLabel* lblServer_ = nullptr;
};

} // namespace qv
