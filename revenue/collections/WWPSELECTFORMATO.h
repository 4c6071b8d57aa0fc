#pragma once
// WWPSELECTFORMATO, "Impresión": asks how the collections list goes out.
// The format comes back 1 (workbook), 2 (PDF report) or 0 (cancelled, or the
// window closed); the value passed in is not used.

#include "runtime/screens/RequestForm.h"

namespace revenue {

class WWPSELECTFORMATO : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WWPSELECTFORMATO();
    static const qv::screens::FormDecl& Declaration();

    short frAVFormato = 0;
    QV_SCREEN_PARAMS(frAVFormato)

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    void choose(short format);
};

} // namespace revenue
