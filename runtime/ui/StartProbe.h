#pragma once
// When a program's first screen (its login) has reached the display, for the
// start benchmark (bench/start): with ZEP_START_PROBE set in the environment
// the program writes "zep-start-painted NANOSECONDS" (the monotonic clock) on
// its standard output once the first screen has been painted and flushed.
// Without it nothing is watched. The steps of the start write
// "zep-start-phase NAME NANOSECONDS" as each ends, for the benchmark's
// breakdown of where the time goes.
//
//   QApplication app(argc, argv);
//   qv::WatchStartPaint();
//   ...
//   qv::MarkStartPhase("frame");

namespace qv {

void WatchStartPaint();
void MarkStartPhase(const char* phase);

} // namespace qv
