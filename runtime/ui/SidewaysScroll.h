#pragma once
// A panel of fields wider than its screen can be: it scrolls sideways inside
// the screen instead of widening the screen past the work area. Shown whole
// (no scroll bar, no frame) wherever it fits.

class QScrollArea;
class QWidget;

namespace qv {

// Puts `content` into a sideways scroller and returns the scroller, to be
// laid out where the content would have been. The content keeps its own
// name and children; its height is never cut.
QScrollArea* ScrollSideways(QWidget* content);

} // namespace qv
