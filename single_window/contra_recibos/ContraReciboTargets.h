#pragma once

namespace single_window {

// Registers the two contra-recibo print prompts as screens and plugs them
// into UPELDORIX's targets by object name. What a caller hands on besides
// the work area (qv::TargetArgs::values):
//   WVUIMPOCR       supplier RFC, year, identifier
//   WVUIMPOCRCFDI   supplier RFC, year, identifier, contra-recibo number, status
// The logged user is the work area's user; the company number is the shell's.
void RegisterContraReciboTargets();

} // namespace single_window
