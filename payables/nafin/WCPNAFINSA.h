#pragma once
// WCPNAFINSA, "Cadenas productivas - Nafinsa": the payables file exchange
// with the factoring platform. The user types a publication folio and a cut
// date, writes the file of negotiable contra-recibos (proposed as
// FB<folio>.txt) and sees it opened, and picks each answer the platform
// returned (discounted, not discounted, rejected) for its import; "BON"
// starts the outside bonus-payment program. Mode 1 works on the general
// merchandise contra-recibos; mode 2 is the single window's path.
//
//   payables::WCPNAFINSA panel;
//   panel.QVObjDsp(user, mode);   // QString&, int&

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace payables {

class WCPNAFINSA : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WCPNAFINSA();
    ~WCPNAFINSA() override;
    static const qv::screens::FormDecl& Declaration();

    QString frAV18Usuari;
    int frAV19Id = 1;
    QV_SCREEN_PARAMS(frAV18Usuari, frAV19Id)

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void exportFile();
    void importDiscounted();
    void importNotDiscounted();
    void importRejected();
    void bonus();
    QString askAnswer(const QString& title);

    QString exportPath_;
    QString answerPath_;
};

void RegisterNafinScreens();

} // namespace payables
