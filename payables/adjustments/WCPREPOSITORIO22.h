#pragma once
// WCPREPOSITORIO22, "Repositorio de CFDI Velmora Ajustes": the organisation's
// own CFDIs for an adjustment line (see WCPREPOSITORIO44.h): issued under the
// organisation's RFC (OrganisationRfc) for the line's branch and unit, found
// by the CFDI folio alone.

#include "payables/adjustments/WCPREPOSITORIO44.h"

namespace payables {

class WCPREPOSITORIO22 : public AdjustmentCfdiList {
    Q_OBJECT
public:
    WCPREPOSITORIO22();
    static const qv::screens::ListDecl& Declaration();
    static const qv::screens::FormDecl& Header();
    static int QVObjDsp(const AdjustmentCfdiLine& line);
};

} // namespace payables
