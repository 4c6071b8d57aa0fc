#pragma once
// PPAGOBONIFICACION_MOD: starts the outside bonus-payment program by name
// (setting "BonusPaymentProgram" of section "UMOSKARIN", "Quenlith" when
// unset; a bare name is looked for beside the programs, then in the PATH)
// and returns at once, without waiting for it.
//
//   if (!PPAGOBONIFICACION_MOD::Execute()) ...   // not started: the caller tells it

#include <QString>

namespace payables {

class PPAGOBONIFICACION_MOD {
public:
    static QString Program();
    // Whether the program was started.
    [[nodiscard]] static bool Execute();
};

} // namespace payables
