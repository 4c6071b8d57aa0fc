#include "runtime/ui/QVScreen.h"

#include "runtime/core/Message.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/Status.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ScreenWindow.h"
#include "runtime/ui/ShellAccess.h"
#include "runtime/ui/Waits.h"
#include "runtime/ui/WorkingWindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPalette>
#include <QScrollArea>
#include <QToolBar>

#include <algorithm>
#include <optional>

namespace qv {

namespace {
bool isInputField(QObject* o) {
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o) ||
           qobject_cast<QAbstractSpinBox*>(o);
}
bool neverDisabled(const QVScreen* s) {
    const QString m = s->windowMarker().toUpper();
    return m == QLatin1String("MAINFORM") || m == QLatin1String("QV_MENU");
}
} // namespace

QVScreen::QVScreen(const QString& name, QWidget* parent)
    : QWidget(parent), name_(name.trimmed()) {
    setObjectName(name_);
    setWindowTitle(name_);
    if (!name_.isEmpty()) {
        // "HLP_" + the name in mixed case: first letter upper, the rest lower.
        helpTopic_ = QStringLiteral("HLP_") + name_.left(1).toUpper() + name_.mid(1).toLower() +
                     QStringLiteral(".htm");
    }
}

QVScreen::~QVScreen() {
    // The screen's own parts are gone by now: taking it out of its window below
    // moves the keyboard focus, and a field's leave hook must not run for a
    // screen that no longer is (the engines ask isOpen() before a hook).
    open_ = false;
    // A work it left open is no other screen's, whatever takes its place:
    // gone without its window closed, it closed nothing, and none of it is kept.
    qv::data::IgnoreStatus(working::WindowGone(this, false), "rolled back: nothing to tell");
    if (wait_) wait_->quit();
    if (sub_) {
        QMdiSubWindow* sub = sub_;
        sub_ = nullptr;
        TakeOutOfWindow(this);
        delete sub;
    }
}

void QVScreen::setDesignedPlacement(int left, int top, int width, int height) {
    left_ = left; top_ = top; width_ = width; height_ = height;
}

void QVScreen::setBackground(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

bool QVScreen::event(QEvent* e) {
    // Closing is the screen's own work (a transaction screen commits there),
    // whichever window is active and whatever closes it.
    std::optional<working::Acting> closing;
    if (e->type() == QEvent::Close) closing.emplace(this);
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::LayoutRequest && sub_ && layout()) growToContents();
    return handled;
}

void QVScreen::growToContents() {
    if (!sub_ || !layout()) return;
    const QSize need = minimumSizeHint();
    const QScrollArea* scroller = ScrollerOf(this);
    const QSize view = scroller ? scroller->viewport()->size() : size();
    if (!need.isValid() || (view.width() >= need.width() && view.height() >= need.height())) return;
    // the window's client, its scroll bars included
    const QSize have = scroller ? scroller->size() : size();
    // Grown to what the layout needs, never past the work area: what does
    // not fit in it then scrolls in the window.
    const QSize want = need.expandedTo(have);
    if (want == have) return;
    QSize outer = sub_->size() + (want - have);
    if (const QMdiArea* mdi = sub_->mdiArea(); mdi && !mdi->viewport()->size().isEmpty()) {
        const QSize area = mdi->viewport()->size();
        outer = outer.boundedTo(area).expandedTo(sub_->size());
        const QPoint at(std::clamp(sub_->x(), 0, std::max(0, area.width() - outer.width())),
                        std::clamp(sub_->y(), 0, std::max(0, area.height() - outer.height())));
        if (at != sub_->pos()) sub_->move(at);
    }
    sub_->resize(outer);
}

void QVScreen::settleLayout() {
    if (!layout()) return;
    // What the start step changed (lists read, fields shown or hidden) is laid
    // out now, inner layouts first so that each box's size is current when
    // the layout around it reads it; left to the event loop it takes a round
    // per level of nesting, and the screen would show cut captions meanwhile.
    const QList<QWidget*> inner = findChildren<QWidget*>();
    for (auto it = inner.crbegin(); it != inner.crend(); ++it)
        if (QLayout* l = (*it)->layout()) l->activate();
    layout()->activate();
    growToContents();
}

void QVScreen::setCaption(const QString& caption) {
    setWindowTitle(caption);
    if (sub_) sub_->setWindowTitle(caption);
}

void QVScreen::setStatusText(const QString& text) {
    statusText_ = text;
    MainForm* frame = MainForm::Instance();
    if (frame && frame->ActiveScreen() == this) frame->SetPanel(1, text);
}

bool QVScreen::QVDspMnu(QVMenuBar&, const QString&) { return false; }
void QVScreen::QVMoveMnu(int) {}
bool QVScreen::QVKeyDown(QKeyEvent*) { return false; }

void QVScreen::ShowHelp() { OpenHelpTopic(helpTopic_); }

QVScreen* QVScreen::Working() { return qobject_cast<QVScreen*>(working::Now()); }

QVScreen* QVScreen::WorkOwner() {
    // a menu window goes on working beside the screens it called: their work is their own
    QVScreen* s = this;
    while (s->caller_ && s->caller_->sub_ && s->caller_ != this && !neverDisabled(s->caller_)) s = s->caller_;
    return s;
}

QVScreen* QVScreen::ScreenOf(QObject* o) {
    // a window of its own (a dialog) is no part of the screen that opened it
    for (; o; o = o->parent()) {
        if (auto* s = qobject_cast<QVScreen*>(o)) return s;
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) return nullptr;
    }
    return nullptr;
}

int QVScreen::Display(const std::function<void()>& copyIn, const std::function<void()>& copyOut) {
    if (open_ || sub_) return 0;   // already open: nothing happens
    if (QV_DISP_MOD::Ended()) return 0;
    MainForm* frame = MainForm::Instance();
    if (!frame) {
        qWarning("QVObjDsp %s: no main frame", qPrintable(name_));
        return 0;
    }
    const bool waiting = entryKind_ == EntryKind::Waiting;

    // The caller: the frame's active child, disabled unless it is a menu window.
    QPointer<QVScreen> caller;
    callerDisabled_ = false;
    if (waiting) {
        QVScreen* active = frame->ActiveScreen();
        if (active && active != this && active->screenName() != name_) {
            caller = active;
            ++active->subCalls_;
            if (!neverDisabled(active) && active->sub_) {
                active->sub_->setEnabled(false);
                callerDisabled_ = true;
            }
            // The caller is drawn whole before the called screen opens over
            // it: its start step may keep the program busy (a report, a
            // dialog) before the event loop gets to the caller's paints.
            if (active->sub_) active->sub_->repaint();
        }
        caller_ = caller;
    }

    // The start is the screen's own work, whoever's press opened it.
    std::optional<working::Acting> starting(std::in_place, this);
    initialising_ = true;
    closeRequested_ = false;
    closeAfterPress_ = false;
    keyBusy_ = false;
    keyInAction_ = false;
    qv_Init_all();
    load();
    copyIn();
    QVPrepare();
    hookFields();
    initialising_ = false;

    QVMenuBar& mb = BQVM_MOD::MenuBar();
    mb.SaveStatus(mb.CurrentForm);
    // Shown, its window becomes the area's active one and may activate the
    // screen before the call does: either is the call's own activation.
    callsOwnActivation_ = true;
    sub_->show();
    frame->Activate(this, false);
    callsOwnActivation_ = false;

    QEventLoop loop;
    // a fatal error thrown through the start or the wait leaves no pointer
    // to the loop behind (the screen's end would quit a loop gone)
    struct ForgetLoop {
        QEventLoop*& wait;
        ~ForgetLoop() { wait = nullptr; }
    } forgetLoop{wait_};
    if (waiting) wait_ = &loop;
    QVStart();
    if (closeRequested_) {
        doUnload();
    } else if (sub_) {
        QVStarted();
        settleLayout();
        open_ = true;
        QV_AXFUN::FocusActiveControl(this, focusWidget());
        starting.reset();
        if (waiting && sub_) {
            // what the clerk does while it waits is no work of the press that called
            const working::Waiting call;
            loop.exec();
        }
    }
    wait_ = nullptr;
    if (caller) caller->subCalls_ = std::max(0, caller->subCalls_ - 1);
    copyOut();
    return 0;
}

void QVScreen::load() {
    MainForm* frame = MainForm::Instance();
    sub_ = frame->AddScreen(this);
    sub_->setWindowTitle(windowTitle());
    QV_AXFUN::PlaceForm(this, left_, top_, width_, height_);
    QV_AXFUN::CenterForm(this, frame);
    // The last unload hid the screen; in its new window it is shown again,
    // and its window with it, in its place and at its size.
    setVisible(true);
    QV_DISP_MOD::ObjCount(1);
}

bool QVScreen::queryUnload() {
    MainForm* frame = MainForm::Instance();
    if (frame && frame->isClosingFrame()) subCalls_ = 0;
    if (open_ && subCalls_ == 0 && (OutsideProgramsWaiting() == 0 || (frame && frame->isClosingFrame()))) {
        closeRequested_ = true;
        return true;
    }
    // Closing before the start step finished: the call unloads afterwards.
    if (initialising_ || (!open_ && sub_ && subCalls_ == 0)) {
        closeRequested_ = true;
        return false;
    }
    closeRequested_ = false;
    return false;
}

bool QVScreen::mayCloseNow() const {
    return open_ && subCalls_ == 0 && OutsideProgramsWaiting() == 0;
}

void QVScreen::closeEvent(QCloseEvent* e) {
    if (unloading_ || !sub_) { e->accept(); return; }
    MainForm* frame = MainForm::Instance();
    if (!unloadAsked_ && !(frame && frame->isClosingFrame()) && mayCloseNow()) {
        // The window's own close (its close box, its menu) is the clerk's
        // press on the screen: nothing while a press on it runs or ends;
        // else the press's end takes in what was queued, the screen still in
        // front, and the screen closes after it.
        if (IsPressRunning(this) || IsPressEnding(this)) { e->ignore(); return; }
        windowClosing_ = true;
        RunPressed(this, [this] { closeAfterPress_ = true; });
        windowClosing_ = false;
        if (!sub_) { e->accept(); return; }
    }
    if (!queryUnload()) { e->ignore(); return; }
    e->accept();
    doUnload();
}

bool QVScreen::Unload() {
    if (!sub_) return true;
    MainForm* frame = MainForm::Instance();
    if (!(frame && frame->isClosingFrame()) && mayCloseNow()) {
        // Asked by a key given while an action of the screen runs: nothing,
        // as any press then.
        if (keyBusy_ && keyInAction_) return false;
        // Asked by a press on the screen, or a form-level key: made at its end.
        if (keyBusy_ || IsPressRunning(this)) {
            closeAfterPress_ = true;
            closeRequested_ = true;
            return false;
        }
    }
    unloadAsked_ = true;
    sub_->close();
    unloadAsked_ = false;
    return sub_ == nullptr;
}

void QVScreen::PressEnded() {
    if (!closeAfterPress_) return;
    closeAfterPress_ = false;
    // the window's own close goes on to unload it
    if (!sub_ || windowClosing_) return;
    unloadAsked_ = true;
    sub_->close();
    unloadAsked_ = false;
}

bool QVScreen::CloseIfRequested() {
    if (!closeRequested_ || !sub_) return false;
    if (!open_) return false;   // the call unloads after the start step
    return Unload();
}

void QVScreen::doUnload() {
    if (!sub_ || unloading_) return;
    unloading_ = true;
    open_ = false;
    closeAfterPress_ = false;
    MainForm* frame = MainForm::Instance();
    if (frame) {
        for (int p = 1; p <= 3; ++p) frame->SetPanel(p, QString());
    }
    QVRelease();
    // What the screen's work left open (written or locked, neither
    // committed nor rolled back) ends with it as its kind of screen ends it
    // as it closes: committed where the close commits, else rolled back.
    if (const int st = working::WindowGone(this, ClosesCommitting()); st != 0)
        ShowMessage(QStringLiteral("No se guardó lo que quedó pendiente en la ventana \"%1\" al cerrarla: %2.")
                        .arg(windowTitle(), qv::data::RefusalCause(st)),
                    MsgButtons::Ok, MsgIcon::Warning);

    QMdiSubWindow* sub = sub_;
    // A screen closed while active without a caller waiting for it hands the
    // front to the screen that was active before it, as the frame's windows
    // were activated: the panel a dialog opened beside, not the first window.
    QPointer<QVScreen> before;
    if (frame && !caller_ && frame->ActiveScreen() == this) {
        const QList<QMdiSubWindow*> order = frame->mdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto w = order.crbegin(); w != order.crend() && !before; ++w) {
            if (*w == sub || !(*w)->isVisible() || !(*w)->isEnabled()) continue;
            auto* s = qobject_cast<QVScreen*>(FormIn(*w));
            if (s && s != this && s->sub_ == *w) before = s;
        }
    }
    sub_ = nullptr;
    sub->hide();
    TakeOutOfWindow(this);
    hide();
    if (frame) frame->ForgetScreen(this);
    sub->deleteLater();

    if (caller_) {
        if (callerDisabled_ && caller_->sub_) caller_->sub_->setEnabled(true);
        if (frame && caller_->sub_) {
            frame->mdiArea()->setActiveSubWindow(caller_->sub_);
            frame->Activate(caller_, true);
            caller_->setFocus();
            if (QWidget* f = caller_->focusWidget()) f->setFocus();
        }
    }
    if (before && before->sub_ && frame) {
        frame->mdiArea()->setActiveSubWindow(before->sub_);
        frame->Activate(before, true);
    }
    caller_ = nullptr;
    callerDisabled_ = false;
    if (wait_) wait_->quit();
    unloading_ = false;
    QV_DISP_MOD::ObjCount(-1);
}

void QVScreen::activate(bool restoreStates) {
    MainForm* frame = MainForm::Instance();
    if (!frame) return;
    QVMenuBar& mb = BQVM_MOD::MenuBar();
    mb.SaveStatus(mb.CurrentForm);
    switch (menuMode_) {
    case MenuMode::DefaultMenu:
        frame->menuBar()->setVisible(true);
        BQVM_MOD::DefaultMenu(mb, frame, 0);
        mb.CurrentForm = name_;
        mb.setEventsForm(this);
        mb.setUserForm(this);
        if (restoreStates) mb.LoadStatus(name_);
        frame->setUpdatesEnabled(false);
        BQVM_MOD::DefaultToolBar(BQVM_MOD::ToolBar(), frame->toolBar());
        frame->setUpdatesEnabled(true);
        break;
    case MenuMode::OwnButtons:
        if (!BQVM_MOD::CurrentMenu.trimmed().isEmpty()) {
            mb.ClearMenu(false);
            BQVM_MOD::CurrentMenu.clear();
        }
        if (!BQVM_MOD::CurrentToolBar.trimmed().isEmpty()) {
            BQVM_MOD::ToolBar().ClearToolBar();
            BQVM_MOD::CurrentToolBar.clear();
        }
        frame->toolBar()->hide();
        mb.CurrentForm = name_;
        break;
    case MenuMode::ProgramMenu:
        mb.CurrentForm = name_;
        mb.setEventsForm(this);
        mb.setUserForm(this);
        break;
    }
    frame->SetPanel(1, statusText_);
    frame->SetPanel(2, QString());
    frame->SetPanel(3, QString());
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    QVActivated();
}

void QVScreen::deactivate() {
    if (MainForm* frame = MainForm::Instance()) {
        for (int p = 1; p <= 3; ++p) frame->SetPanel(p, QString());
    }
}

void QVScreen::hookFields() {
    installEventFilter(this);
    const auto widgets = findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
}

bool QVScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    // Only the widget that has the key (not the parents it propagates to).
    if (!w || (w != this && !w->hasFocus())) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    const int key = ke->key();

    // Enter on a focused button presses it, as Space does (the button's own
    // keys come before the form's).
    if (auto* button = qobject_cast<QAbstractButton*>(w);
        button && w != this && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A button whose action is running is not pressed again, nor any
        // button of the screen while an action of it runs: the press the key
        // gives comes later, once the action may be over. A window the
        // action opened (a message) takes its keys.
        const bool screens = button->window() == window();
        if (button->isEnabled() && !ke->isAutoRepeat() && !button->property(ActionRunningProperty).toBool() &&
            !(screens && IsPressRunning(this)))
            button->animateClick();
        return true;
    }

    // Form-level keys first, never re-entered. A close the key asks for is
    // made at its end, as a press's is (what was queued meanwhile taken in
    // with the screen still in front); given while an action of the screen
    // runs, the key closes nothing.
    if (!keyBusy_ && key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt) {
        QPointer<QVScreen> self(this);
        bool swallowed = false;
        bool closes = false;
        const bool askedBefore = closeRequested_;
        const bool inAction = IsPressRunning(this) || IsPressEnding(this);
        const bool pendingBefore = closeAfterPress_;
        {
            struct Busy {
                QPointer<QVScreen> s;
                ~Busy() {
                    if (s) s->keyBusy_ = s->keyInAction_ = false;
                }
            } busy{self};
            keyBusy_ = true;
            keyInAction_ = inAction;
            BQVM_MOD::MenuKeyHook(key, int(ke->modifiers()), MainForm::Instance(), BQVM_MOD::MenuBar());
            swallowed = QVKeyDown(ke);
            if (self && closeRequested_ && open_) {
                closes = true;
                Unload();
            }
        }
        if (!self) return true;
        if (inAction) closeRequested_ = askedBefore;
        if (closeAfterPress_ && !pendingBefore) {
            // the key's end, as a press's: what was queued taken in, then the close
            closeAfterPress_ = false;
            RunPressed(this, [this] { closeAfterPress_ = true; });
            return true;
        }
        if (closes || swallowed) return true;
    }
    if (ke->key() == Qt::Key_F1) {
        ShowHelp();
        return true;
    }
    if (isInputField(w)) return fieldKey(w, ke);
    return false;
}

bool QVScreen::fieldKey(QWidget*, QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        QV_AXFUN::NextField();
        return true;
    case Qt::Key_Down:
        // Alt+Down opens a list, as on every desktop.
        if (e->modifiers() & Qt::AltModifier) return false;
        QV_AXFUN::NextField();
        return true;
    case Qt::Key_Up:
        if (e->modifiers() & Qt::AltModifier) return false;
        QV_AXFUN::PrevField();
        return true;
    default:
        return false;
    }
}

} // namespace qv
