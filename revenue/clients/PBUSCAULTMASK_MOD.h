#pragma once
// PBUSCAULTMASK_MOD: the next print-mask number of a diverse client, one more
// than its highest mask (1 for a client without masks). Reads only; the mask
// screen takes the number for good when it writes the mask.

#include <cstdint>

namespace revenue {

class PBUSCAULTMASK_MOD {
public:
    static void Execute(short branch, short unit, std::int32_t client, short& number);
};

} // namespace revenue
