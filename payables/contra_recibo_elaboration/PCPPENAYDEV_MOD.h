#pragma once
// The returns and penalties of a branch and unit still to apply, to the
// report viewer (shown before the elaboration panel opens).

namespace PCPPENAYDEV_MOD {

void Execute(short& branch, short& unit);

} // namespace PCPPENAYDEV_MOD
