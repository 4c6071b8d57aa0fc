#pragma once
// Summary of the CODI movements of the office's branches, to the viewer.

namespace PRESUMENCODI_MOD {
void Execute(short SucCve, short UopCve);
}
