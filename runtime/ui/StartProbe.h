#pragma once
// When a program's first screen (its login) has reached the display, for the
// start benchmark (bench/start): with ZEP_START_PROBE set in the environment
// the program writes "zep-start-painted NANOSECONDS" (the monotonic clock) on
// its standard output once the first screen has been painted and flushed.
// Without it nothing is watched.
//
//   QApplication app(argc, argv);
//   qv::WatchStartPaint();

namespace qv {

void WatchStartPaint();

} // namespace qv
