#pragma once
// WMUESTRACVEUNIDAD, "Claves de Unidad": the tax authority's unit keys
// (ZEP.C_CVEUNIDAD) in name order, searched by name; returns the chosen key,
// or blank.
//
//   QString unit;
//   WMUESTRACVEUNIDAD prompt;
//   prompt.QVObjDsp(unit);

#include "runtime/screens/PromptList.h"

namespace revenue {

class WMUESTRACVEUNIDAD : public qv::screens::PromptList {
    Q_OBJECT
public:
    WMUESTRACVEUNIDAD();
    static const qv::screens::ListDecl& Declaration();

    QString frAV7c_Clave;   // out: the unit key
    QV_SCREEN_PARAMS(frAV7c_Clave)

protected:
    void QVPrepare() override;
    void Chosen(const QString& value) override;
};

} // namespace revenue
