#pragma once
// PPAGOBONIFICACION_MOD: starts the outside bonus-payment program by name
// (setting "BonusPaymentProgram" of section "UMOSKARIN", "Quenlith" when
// unset; a bare name is looked for beside the programs, then in the PATH)
// and returns at once, without waiting for it.
//
//   PPAGOBONIFICACION_MOD::Execute();   // false when it could not be started

#include <QString>

namespace payables {

class PPAGOBONIFICACION_MOD {
public:
    static QString Program();
    static bool Execute();
};

} // namespace payables
