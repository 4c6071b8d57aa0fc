#pragma once
// WMUESTRACVEPROD, "Claves Productos / Servicios": the tax authority's product
// and service keys (ZEP.C_CVEPRODSERV) in description order, searched by
// description; returns the chosen key and 1, or blank and 0.
//
//   QString key; short found = 0;
//   WMUESTRACVEPROD prompt;
//   prompt.QVObjDsp(key, found);

#include "runtime/screens/PromptList.h"

namespace revenue {

class WMUESTRACVEPROD : public qv::screens::PromptList {
    Q_OBJECT
public:
    WMUESTRACVEPROD();
    static const qv::screens::ListDecl& Declaration();

    QString frAV5c_Clave;     // out: the product or service key
    short frAV7ResProd = 0;   // out: 1 when a key was chosen
    QV_SCREEN_PARAMS(frAV5c_Clave, frAV7ResProd)

protected:
    void QVPrepare() override;
    void Chosen(const QString& value) override;
};

} // namespace revenue
