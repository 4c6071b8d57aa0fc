#pragma once
// WASIGNARFECHAREVISION, "Asignar Fecha Revision": asks for the review date
// that the follow-up panel gives its marked documents. Writes nothing; the
// event comes back 1 only when the clerk confirmed a valid date.

#include "runtime/core/Date.h"
#include "runtime/ui/QVScreen.h"

#include <QMap>

class QLineEdit;
class QPushButton;

namespace revenue {

class WASIGNARFECHAREVISION : public qv::QVScreen {
    Q_OBJECT
public:
    WASIGNARFECHAREVISION();

    qv::Date frAV6FechaRe;   // the review date
    short frAV9vEvent = 0;   // 1 confirmed, 0 cancelled
    QV_SCREEN_PARAMS(frAV6FechaRe, frAV9vEvent)

    QPushButton* Button(const QString& name) const { return buttons_.value(name); }
    void Confirm();
    void Cancel();

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool readField();
    QLineEdit* date_ = nullptr;
    QMap<QString, QPushButton*> buttons_;
    qv::Date value_;
};

} // namespace revenue
