#pragma once
// A screen's window in the frame's work area: the sub-window holds the screen
// through a scroller, so that a screen whose layout needs more than the work
// area scrolls in its window instead of growing past the area's edges.

class QMdiSubWindow;
class QScrollArea;
class QWidget;

namespace qv {

// A new scroller holding form, to be the widget of its sub-window.
QScrollArea* HoldInScroller(QWidget* form);
// The scroller holding form in its sub-window; nullptr when it has none.
QScrollArea* ScrollerOf(const QWidget* form);
// The sub-window holding form (directly or through its scroller).
QMdiSubWindow* SubWindowOf(const QWidget* form);
// The form a sub-window holds (through its scroller); nullptr when empty.
QWidget* FormIn(const QMdiSubWindow* sub);
// Takes form out of its sub-window (and its scroller), parentless.
void TakeOutOfWindow(QWidget* form);

} // namespace qv
