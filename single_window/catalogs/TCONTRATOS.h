#pragma once
// TCONTRATOS, "Contratos de maíz": a maize contract (ZEP.CONTRATOS, its number
// only) and, in the grid under it, its sheets (ZEP.CONTRATOS1): the contract
// itself, agreements and bonds, each with its dates, volume, unit cost and
// tax rates, and the gross, VAT, IEPS and net amounts worked out from them.
//
// Entering the grid inserts a new contract or locks the one shown; every
// sheet added, changed or deleted there is written at once and committed with
// the contract when the grid is left. Another user in the same contract's
// grid meanwhile is told "Registroreservado por otro". A contract is deleted
// with all its sheets, unless a maize document names it or another user holds
// one of its sheets (then nothing is deleted).

#include "runtime/screens/TransactionScreen.h"

namespace single_window {

class TCONTRATOS : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCONTRATOS();
    static const qv::screens::TransactionDecl& Declaration();
};

} // namespace single_window
