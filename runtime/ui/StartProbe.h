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
//
// Work the first screen does not need can wait until the clerk sees it:
//
//   qv::AfterFirstScreenPaint(&frame, [] { ... });

#include <functional>

class QObject;

namespace qv {

void WatchStartPaint();
void MarkStartPhase(const char* phase);

// Runs work once the next screen to be painted has been painted and its
// contents have gone to the display (after the probe's mark of that moment),
// unless context is gone by then.
void AfterFirstScreenPaint(QObject* context, std::function<void()> work);

} // namespace qv
