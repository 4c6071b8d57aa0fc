#include "runtime/ui/MainForm.h"

#include "runtime/core/Message.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ScreenWindow.h"
#include "runtime/ui/ToolIcons.h"
#include "runtime/ui/WorkingWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

namespace qv {

namespace {
MainForm* g_instance = nullptr;

// Lives as a child of the frame, watching the application's windows. A list
// box of a screen opens its list inside the frame's work area: a list that
// would run down over the status bar (the style opens a long list down to
// the monitor's edge) ends at the area's bottom, scrolling its entries, or,
// when that would leave it fewer than five entries, opens upwards instead.
class ListsInWorkArea : public QObject {
public:
    ListsInWorkArea(MainForm* frame, QMdiArea* area) : QObject(frame), frame_(frame), area_(area) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            watched->inherits("QComboBoxPrivateContainer"))
            keepInside(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    void keepInside(QWidget* list) {
        auto* box = qobject_cast<QComboBox*>(list->parentWidget());
        if (!box || box->window() != frame_ || !area_->isAncestorOf(box)) return;
        QWidget* view = area_->viewport();
        const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
        QRect r = list->geometry();
        if (r.bottom() <= area.bottom()) return;
        const int row = std::max(1, box->view()->sizeHintForRow(0));
        if (area.bottom() - r.top() + 1 >= std::min(r.height(), 5 * row)) {
            r.setBottom(area.bottom());
        } else {
            r.moveBottom(area.bottom());
            if (r.top() < area.top()) r.setTop(area.top());
        }
        list->setGeometry(r);
    }

    MainForm* frame_;
    QMdiArea* area_;
};

// Lives as a child of the work area. When the area shrinks (the menu bar
// shown for the screen that became active, the status bar grown, the frame
// made smaller), every window it holds that now runs past its right or bottom
// edge is moved back in, and made no larger than the area (what no longer
// fits scrolls in the window): a window left poking out would bring the
// area's scroll bars, and they would cut the width off every window.
class WindowsInWorkArea : public QObject {
public:
    explicit WindowsInWorkArea(QMdiArea* area) : QObject(area), area_(area) { area->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == area_ && event->type() == QEvent::Resize) keepInside();
        return QObject::eventFilter(watched, event);
    }

private:
    void keepInside() {
        // the area as its windows see it without scroll bars
        const QSize area = area_->maximumViewportSize();
        if (area.isEmpty()) return;
        for (QMdiSubWindow* w : area_->subWindowList()) {
            if (w->isMaximized() || w->isMinimized() || w->isHidden()) continue;
            QRect r = w->geometry();
            r.setSize(r.size().boundedTo(area).expandedTo(w->minimumSize()));
            r.moveTo(std::clamp(r.x(), 0, std::max(0, area.width() - r.width())),
                     std::clamp(r.y(), 0, std::max(0, area.height() - r.height())));
            if (r != w->geometry()) w->setGeometry(r);
        }
    }

    QMdiArea* area_;
};
}

MainForm::MainForm(const QString& caption, bool toolBarVisible) {
    g_instance = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(caption);
    setWindowIcon(AppIcon());
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(palette().brush(QPalette::Dark));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);

    qvtbr_ = new QToolBar(this);
    qvtbr_->setObjectName(QStringLiteral("qvtbr"));
    qvtbr_->setMovable(true);
    qvtbr_->setIconSize(QSize(20, 20));
    addToolBar(Qt::TopToolBarArea, qvtbr_);
    qvtbr_->setVisible(toolBarVisible);

    auto* sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("QvStatusBar"));
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(sb);
        panels_[i]->setObjectName(QStringLiteral("QvPanel%1").arg(i + 1));
        panels_[i]->setMinimumWidth(i == 2 ? 300 : 120);
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        sb->addPermanentWidget(panels_[i], i == 2 ? 1 : 0);
    }
    setStatusBar(sb);
    menuBar();   // the menu bar is built at run time

    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainForm::onSubWindowActivated);
    // Each window's work is its own: whose work runs is told the data layer
    // by what the screens are and do (runtime/ui/WorkingWindow.h).
    working::SetWindows({
        .windowOf = [](QObject* o) -> QObject* { return QVScreen::ScreenOf(o); },
        .ownerOf =
            [](QObject* window) -> QObject* {
                auto* s = qobject_cast<QVScreen*>(window);
                return s ? s->WorkOwner() : window;
            },
        .captionOf =
            [](const QObject* window) {
                const auto* s = qobject_cast<const QVScreen*>(window);
                return s ? s->windowTitle() : QString();
            },
    });
    new ListsInWorkArea(this, mdi_);
    new WindowsInWorkArea(mdi_);
    resize(1024, 720);
    if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
}

MainForm::~MainForm() {
    // The area still tells its activations while the frame's window closes
    // below (QWidget's destructor), when this is no MainForm any more.
    disconnect(mdi_, nullptr, this, nullptr);
    if (g_instance == this) {
        working::SetWindows({});
        working::Activated(nullptr);
    }
    // Screens belong to their callers: take them out of the area first.
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        if (QWidget* inner = FormIn(w)) {
            TakeOutOfWindow(inner);
            // Its sub window goes with the frame: the screen must not delete it again.
            if (auto* s = qobject_cast<QVScreen*>(inner)) s->sub_ = nullptr;
        }
    }
    if (g_instance == this) g_instance = nullptr;
    BQVM_MOD::Reset();
}

MainForm* MainForm::Instance() { return g_instance; }

QVScreen* MainForm::ActiveScreen() const { return active_; }

QList<QVScreen*> MainForm::Screens() const {
    QList<QVScreen*> out;
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (auto* s = qobject_cast<QVScreen*>(FormIn(w))) out << s;
    return out;
}

void MainForm::SetPanel(int panel, const QString& text) {
    if (panel >= 1 && panel <= 3) panels_[panel - 1]->setText(text);
}

QString MainForm::Panel(int panel) const {
    return (panel >= 1 && panel <= 3) ? panels_[panel - 1]->text() : QString();
}

QMdiSubWindow* MainForm::AddScreen(QVScreen* screen) {
    auto* sub = new QMdiSubWindow;
    if (screen->isBorderless()) sub->setWindowFlags(Qt::FramelessWindowHint);
    else if (!screen->hasControlBox()) sub->setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setWindowIcon(screen->testAttribute(Qt::WA_SetWindowIcon) ? screen->windowIcon() : windowIcon());
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // held through a scroller: a layout larger than the window scrolls
    sub->setWidget(HoldInScroller(screen));
    mdi_->addSubWindow(sub);
    return sub;
}

void MainForm::Activate(QVScreen* screen, bool restoreStates) {
    if (!screen || screen == active_) return;
    if (active_) active_->deactivate();
    active_ = screen;
    working::Activated(screen);
    if (screen->subWindow() && mdi_->currentSubWindow() != screen->subWindow())
        mdi_->setActiveSubWindow(screen->subWindow());
    screen->activate(restoreStates);
}

void MainForm::ForgetScreen(QVScreen* screen) {
    if (active_ != screen) return;
    active_ = nullptr;
    working::Activated(nullptr);
}

void MainForm::onSubWindowActivated(QMdiSubWindow* w) {
    if (!w) return;
    if (!w->isEnabled()) {
        // A caller waiting for its screen stays in the background.
        if (active_ && active_->subWindow() && active_->subWindow() != w)
            mdi_->setActiveSubWindow(active_->subWindow());
        return;
    }
    auto* s = qobject_cast<QVScreen*>(FormIn(w));
    if (s && s != active_ && !s->isInitialising()) Activate(s, true);
}

void MainForm::RouteCommand(const QString& id) {
    QVScreen* s = ActiveScreen();
    const auto route = [&] {
        if (id.startsWith(QLatin1String("QV"), Qt::CaseInsensitive)) {
            BQVM_MOD::StandardCommand(this, BQVM_MOD::MenuBar(), id);
            return;
        }
        if (!s || !s->QVDspMnu(BQVM_MOD::MenuBar(), id))
            ShowMessage(QStringLiteral("Opción no disponible"));
        if (s) s->CloseIfRequested();
    };
    // A menu entry or tool button is one press on the screen it goes to (a
    // menu window excepted: it opens screens while others it opened run).
    if (s && s->windowMarker().isEmpty()) RunPressed(s, route);
    else route();
}

void MainForm::closeEvent(QCloseEvent* e) {
    if (QV_DISP_MOD::Ended()) { e->accept(); return; }
    closingFrame_ = true;
    // Children first, the last opened first; each may refuse.
    QList<QVScreen*> screens = Screens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if ((*it)->isLoaded() && !(*it)->Unload()) {
            closingFrame_ = false;
            e->ignore();
            return;
        }
    }
    closingFrame_ = false;
    e->accept();
    QV_DISP_MOD::EndFromFrame();
}

} // namespace qv
