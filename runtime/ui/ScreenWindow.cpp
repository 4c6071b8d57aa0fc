/*
 * Wraps a form in a scroll area that sits between it and its QMdiSubWindow, and finds each of the
 * three from another. The lookups keep no table: they walk the Qt parent chain, so they hold only
 * while that chain is intact. Closing passes inward from the scroller to the form, which may
 * refuse.
 */
#include "runtime/ui/ScreenWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QWidget>

namespace qv {

namespace {

class Scroller : public QScrollArea {
public:
    explicit Scroller(QWidget* form)
    {
        setObjectName(form->objectName() + QStringLiteral("_scroller"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        viewport()->setAutoFillBackground(false);
        // QScrollArea::setWidget switches the form's autoFillBackground on, so the earlier value
        // is kept and put back.
        const bool filled = form->autoFillBackground();
        setWidget(form);
        form->setAutoFillBackground(filled);
        // The field the clerk moves to is brought into view.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // With a resizable widget, the sizes differ only when the form is larger than the
            // viewport; otherwise there is nothing to scroll.
            if (now && widget() && widget()->isAncestorOf(now) && widget()->size() != viewport()->size())
                ensureWidgetVisible(now, 8, 8);
        });
    }
    QSize sizeHint() const override
    {
        // QScrollArea caps its own hint, which would open large forms too small.
        return widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QScrollArea::sizeHint();
    }

protected:
    // Keys are the screen's and the frame's: none scrolls the window.
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
    // The window's close asks the screen, as it would the screen it held.
    void closeEvent(QCloseEvent* e) override
    {
        if (widget() && !widget()->close()) {
            e->ignore();
            return;
        }
        e->accept();
    }
};

} // namespace

QScrollArea* HoldInScroller(QWidget* form) { return new Scroller(form); }

QScrollArea* ScrollerOf(const QWidget* form)
{
    if (!form || !form->parentWidget()) return nullptr;
    // The form's parent is the viewport, and the viewport's parent is the scroller.
    auto* scroller = dynamic_cast<Scroller*>(form->parentWidget()->parentWidget());
    return scroller && scroller->widget() == form ? scroller : nullptr;
}

QMdiSubWindow* SubWindowOf(const QWidget* form)
{
    if (!form) return nullptr;
    if (QScrollArea* s = ScrollerOf(form)) return qobject_cast<QMdiSubWindow*>(s->parentWidget());
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

QWidget* FormIn(const QMdiSubWindow* sub)
{
    QWidget* w = sub ? sub->widget() : nullptr;
    if (auto* s = dynamic_cast<Scroller*>(w)) return s->widget();
    return w;
}

void TakeOutOfWindow(QWidget* form)
{
    // Looked up first, because takeWidget breaks the parent chain this search follows.
    QMdiSubWindow* sub = SubWindowOf(form);
    if (QScrollArea* s = ScrollerOf(form)) {
        // Releases the form from the scroller, whose deletion would otherwise destroy it too.
        s->takeWidget();
        if (sub && sub->widget() == s) sub->setWidget(nullptr);
        s->hide();
        s->setParent(nullptr);
        s->deleteLater();
    } else if (sub && sub->widget() == form) {
        sub->setWidget(nullptr);
    }
    form->setParent(nullptr);
}

} // namespace qv
