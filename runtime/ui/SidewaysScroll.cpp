/*
 * Wraps a widget in a scroll area that moves only sideways and takes its size hints from that
 * widget, so a layout treats the wrapper much like the content. The minimum height depends on
 * whether the scroll bar is needed, so the class asks for a new layout when the content's hints or
 * the fit change.
 */
#include "runtime/ui/SidewaysScroll.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace qv {

namespace {

// The narrowest a scroller gets before the screen itself stops shrinking.
constexpr int kNarrowest = 160;

class Sideways : public QScrollArea {
public:
    explicit Sideways(QWidget* content)
    {
        setObjectName(content->objectName() + QStringLiteral("_sideways"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(content->sizePolicy());
        viewport()->setAutoFillBackground(false);
        setWidget(content);
        // Has to follow setWidget, which turns the content's background filling on.
        content->setAutoFillBackground(false);
        content->installEventFilter(this);
    }
    QSize sizeHint() const override
    {
        return widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QScrollArea::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        if (!widget()) return QScrollArea::minimumSizeHint();
        const QSize content = widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
        // the bar's height under the fields when they do not fit across
        const int bar = width() < content.width() ? horizontalScrollBar()->sizeHint().height() : 0;
        // Content 400 wide and 90 high, shown 300 wide with a 14-high bar, asks for at least 160
        // by 104.
        return {std::min(content.width(), kNarrowest), content.height() + bar};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        const int need = widget() ? widget()->minimumSizeHint().width() : 0;
        // Only crossing the needed width changes the bar's share of the height, so other resizes
        // ask for no new layout.
        if ((event->oldSize().width() < need) != (event->size().width() < need)) updateGeometry();
    }
};

} // namespace

QScrollArea* ScrollSideways(QWidget* content) { return new Sideways(content); }

} // namespace qv
