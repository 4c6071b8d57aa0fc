#pragma once
// WWPSELECTFORMATO, "Impresión": asks how the collections list goes out.
// The format comes back 1 (workbook), 2 (PDF report) or 0 (cancelled, or the
// window closed); the value passed in is not used.

#include "runtime/ui/QVScreen.h"

#include <QMap>

class QPushButton;

namespace revenue {

class WWPSELECTFORMATO : public qv::QVScreen {
    Q_OBJECT
public:
    WWPSELECTFORMATO();

    short frAVFormato = 0;
    QV_SCREEN_PARAMS(frAVFormato)

    QPushButton* Button(const QString& name) const { return buttons_.value(name); }

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    void choose(short format);
    QMap<QString, QPushButton*> buttons_;
};

} // namespace revenue
