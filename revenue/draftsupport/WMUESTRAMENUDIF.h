#pragma once
// WMUESTRAMENUDIF, "Desayunos Escolares ZEZ 2019": the school-breakfast menus
// (ZEP.DIFMENU) by number; returns the chosen menu's concept text (not its
// number) and 1, or blank and 0.
//
//   QString concept; short found = 0;
//   WMUESTRAMENUDIF prompt;
//   prompt.QVObjDsp(concept, found);

#include "runtime/screens/PromptList.h"

namespace revenue {

class WMUESTRAMENUDIF : public qv::screens::PromptList {
    Q_OBJECT
public:
    WMUESTRAMENUDIF();
    static const qv::screens::ListDecl& Declaration();

    QString frAV9ZezMenu;     // out: the menu's concept text
    short frAV7ResProd = 0;   // out: 1 when a menu was chosen
    QV_SCREEN_PARAMS(frAV9ZezMenu, frAV7ResProd)

protected:
    void QVPrepare() override;
    void Chosen(const QString& value) override;
};

} // namespace revenue
