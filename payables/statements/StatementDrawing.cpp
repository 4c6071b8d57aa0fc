/*
 * Draws black lines directly on the shared viewer instance and reads the local clock for the start
 * time.
 */
#include "payables/statements/StatementDrawing.h"

#include "runtime/report/QVRView.h"

#include <QTime>

namespace payables::statements {

void Line(int x1, int y1, int x2, int y2, int pen) { QVRView::Instance().QvDrawLine(x1, y1, x2, y2, pen, 0, 0, 0); }

QString StartTime() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }

} // namespace payables::statements
