#pragma once
// WRESUMENCON, "Resúmen de Concentración de Fondos": head office types a
// branch range, a unit range and a period and gets the head-office summary
// (RRESUMENCONOF_MOD); the panel then closes. A code of 0 or a missing date
// answers "Faltan Datos por Capturar!" and the panel stays open.
//
//   treasury::WRESUMENCON::Open();   // shows the panel and returns at once

#include "runtime/screens/RequestForm.h"

namespace treasury {

class WRESUMENCON : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WRESUMENCON();
    ~WRESUMENCON() override;
    static const qv::screens::FormDecl& Declaration();
    QV_SCREEN_PARAMS()

    // The panel shown without waiting (once at a time); the opened panel.
    static WRESUMENCON* Open();

    void Accept();
};

} // namespace treasury
