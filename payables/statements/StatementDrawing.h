#pragma once
// Drawing helpers shared by the statement reports on the viewer.

#include <QString>

namespace qv::report {
class ReportRun;
}

namespace payables::statements {

inline constexpr int kLeft = 256, kCentre = 257, kRight = 258;

// A black line of the given pen width.
void Line(int x1, int y1, int x2, int y2, int pen);
// The start time of a run, "hh:mm:ss".
QString StartTime();

} // namespace payables::statements
