#pragma once
// The menu target of the single window's files for the factoring platform.

namespace single_window {
void RegisterNafinFilesTargets();
}
