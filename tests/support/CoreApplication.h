#pragma once
// The application object a test of code without windows needs (event loops,
// network replies, timers): made once, when none is there yet, and kept for
// the whole test program.

namespace zeptest {

void EnsureCoreApplication();

} // namespace zeptest
