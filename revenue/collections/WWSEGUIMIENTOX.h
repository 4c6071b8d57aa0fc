#pragma once
// WWSEGUIMIENTOX, "Seguimiento": the collections follow-up. The receivable
// documents with neither review date nor collection date; the marked ones get
// a review date ("Asignar Fecha de Revisión") or are cancelled against their
// notes ("Cancelar Documento"). No undo of collections here.

#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"

namespace revenue {

class WWSEGUIMIENTOX : public WWPCONTROLCOBRANZAVW {
public:
    WWSEGUIMIENTOX() : WWPCONTROLCOBRANZAVW(Variant::FollowUp) {}
    QV_SCREEN_PARAMS(frAV70pSucCv, frAV71pUOCve)
};

} // namespace revenue
