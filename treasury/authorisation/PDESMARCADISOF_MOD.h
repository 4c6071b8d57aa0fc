#pragma once
// Clears every head-office print mark of the requests' lines and commits.

namespace PDESMARCADISOF_MOD {
void Execute();
}
