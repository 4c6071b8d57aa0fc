#pragma once
// The contra-recibo cancellation screens of UPELDORIX: their declarations in
// the screen registry and their menu targets.

namespace single_window {

void RegisterCrReportsScreens();
void RegisterCrReportsTargets();

} // namespace single_window
