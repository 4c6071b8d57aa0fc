#include "runtime/ui/LockWaitIndicator.h"

#include "runtime/ui/PressGuard.h"
#include "runtime/ui/WindowActivation.h"

#include "runtime/data/DataLayer.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace qv {

LockWaitIndicator::LockWaitIndicator(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("QvLockWait"));
    setWindowTitle(QStringLiteral("Registro ocupado"));
    auto* lay = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("lblLockWait"));
    lay->addWidget(text_);
    cancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancel_->setObjectName(QStringLiteral("Btn_cancel"));
    lay->addWidget(cancel_, 0, Qt::AlignRight);
    connect(cancel_, &QPushButton::clicked, this, [this] { giveUp(); });
}

LockWaitIndicator::~LockWaitIndicator() {
    if (filtering_) qApp->removeEventFilter(this);
}

bool LockWaitIndicator::Attempt(int attempt, const QString& object) {
    if (!open_ || attempt <= 1) {
        // a wait of its own: its give-up and its limit start afresh
        open_ = true;
        cancelled_ = false;
        named_ = false;
        object_ = object;
        startedMs_ = QDateTime::currentMSecsSinceEpoch();
        tell();
        if (!isVisible()) showOverWaitingScreen();
    } else if (!named_) {
        tell();   // on the server what holds the database is known once the wait has lasted a while
    }
    pause();
    // never given up by the limit before the server has found whether the
    // wait closes a circle with other clerks' (it gives one of them up)
    const qint64 limit = std::max<qint64>(limitMs_, qint64(qv::data::CirclesFoundWithinMs()) + kPastCirclesMs);
    if (cancelled_ || QDateTime::currentMSecsSinceEpoch() - startedMs_ > limit) {
        Finish();
        return false;
    }
    return true;
}

void LockWaitIndicator::tell() {
    // what holds it, where that is the upgrade of the database
    const QString holder = qv::data::DatabaseHolder();
    named_ = !holder.isEmpty();
    text_->setText(holder.isEmpty()
                       ? QStringLiteral("Esperando un registro bloqueado por otro usuario%1...")
                             .arg(object_.isEmpty() ? QString() : QStringLiteral(" (") + object_ + QLatin1Char(')'))
                       : QStringLiteral("Esperando a que termine de poner al día la base de datos %1...").arg(holder));
}

void LockWaitIndicator::pause() {
    // The window and the waiting statement in one event loop: every key and
    // click is taken as it comes, and the loop ends at the server's answer
    // (the session's socket can be read), at the clerk's give-up, or after
    // a moment (the limit, and on the embedded engine the next try).
    if (cancelled_) return;
    QEventLoop loop;
    QTimer moment;
    moment.setSingleShot(true);
    connect(&moment, &QTimer::timeout, &loop, &QEventLoop::quit);
    std::optional<QSocketNotifier> answer;
    if (const int socket = qv::data::WaitingSocket(); socket >= 0) {
        answer.emplace(qintptr(socket), QSocketNotifier::Read);
        connect(&*answer, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    }
    pausing_ = &loop;
    moment.start(kMomentMs);
    loop.exec();
    pausing_ = nullptr;
}

void LockWaitIndicator::giveUp() {
    cancelled_ = true;
    if (pausing_) pausing_->quit();
}

void LockWaitIndicator::showOverWaitingScreen() {
    QWidget* focus = QApplication::focusWidget();
    before_ = mine(focus) ? nullptr : focus;
    // The screen that waits: the one whose press met the wait (the data
    // layer names only the object that waits, as often a procedure as a
    // screen), else the one holding the keyboard. Right after a question
    // box closed neither the keyboard nor an active window is set yet.
    QWidget* screen = RunningPressWidget();
    if (!screen || !screen->isVisible()) screen = before_;
    QWidget* over = nullptr;
    for (QWidget* w = screen; w && !over; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w)) over = w;
    if (!over) over = screen ? screen->window() : QApplication::activeWindow();
    if (over && mine(over)) over = nullptr;
    over_ = over;
    // no widget with the keyboard: the one the screen's window gives it to
    if (!before_ && over) before_ = over->window()->focusWidget();
    adjustSize();
    if (over) {
        const QRect area(over->mapToGlobal(QPoint(0, 0)), over->size());
        QPoint at = area.center() - QPoint(width() / 2, height() / 2);
        if (const QScreen* s = over->screen()) {
            const QRect shown = s->availableGeometry();
            at.setX(std::clamp(at.x(), shown.left(), std::max(shown.left(), shown.right() - width())));
            at.setY(std::clamp(at.y(), shown.top(), std::max(shown.top(), shown.bottom() - height())));
        }
        move(at);
    }
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    show();
    raise();
    ActivateWindow(this);
    cancel_->setFocus(Qt::ActiveWindowFocusReason);
}

bool LockWaitIndicator::mine(QObject* o) const {
    for (; o; o = o->parent())
        if (o == this) return true;
    return false;
}

bool LockWaitIndicator::givesUp(const QKeyEvent* e) {
    const int key = e->key();
    return (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) &&
           !(e->modifiers() & ~Qt::KeypadModifier);
}

bool LockWaitIndicator::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    if (!open_ || mine(watched)) return false;
    // A key meant for the screen beneath while the wait lasts is the wait
    // window's: no shortcut, no text, no command of the screen.
    if (type == QEvent::KeyPress && givesUp(static_cast<QKeyEvent*>(event))) cancel_->click();
    event->accept();
    return true;
}

void LockWaitIndicator::keyPressEvent(QKeyEvent* e) {
    // The button leaves Esc and Enter to its window (a plain window's
    // button is no default one): they give up as "Cancelar" does.
    if (givesUp(e)) {
        e->accept();
        cancel_->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void LockWaitIndicator::closeEvent(QCloseEvent* e) {
    // Closed while the wait lasts (a window manager's close box, Alt+F4):
    // the wait is given up, as "Cancelar" gives it up, not shown anew.
    if (open_) giveUp();
    QWidget::closeEvent(e);
}

void LockWaitIndicator::End() {
    if (!open_) return;
    // The statement's last try ran without events: what was typed during
    // the wait and is queued still is the window's, taken before it goes.
    // The program's own timers run later, as they were set to.
    QGuiApplication::sync();
    if (QAbstractEventDispatcher* loop = QCoreApplication::eventDispatcher()) loop->wakeUp();
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    if (open_) Finish();
}

void LockWaitIndicator::Finish() {
    const bool wasOpen = open_;
    open_ = false;
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    QWidget* const active = QApplication::activeWindow();
    hide();
    QWidget* back = before_;
    QWidget* const over = over_;
    before_ = nullptr;
    over_ = nullptr;
    if (!wasOpen) return;
    // Back where it stood: a widget the screen hid, disabled or took the
    // keyboard from meanwhile keeps none of it.
    if (back && !(back->isVisible() && back->isEnabled() && back->window()->focusWidget() == back)) back = nullptr;
    QWidget* window = back ? back->window() : over ? over->window() : nullptr;
    if (!window || !window->isVisible()) return;
    // the clerk took the keyboard to another window of the program meanwhile: it stays there
    if (active && active != this && active != window) return;
    ActivateWindow(window);
    if (back) back->setFocus(Qt::OtherFocusReason);
}

void InstallLockWaitIndicator() {
    static QPointer<LockWaitIndicator> indicator;
    qv::data::SetLockWaitHook([](int attempt, const QString& object) {
        if (!indicator) indicator = new LockWaitIndicator(QApplication::activeWindow());
        return indicator->Attempt(attempt, object);
    });
    qv::data::SetLockWaitEndHook([] {
        if (indicator) indicator->End();
    });
}

} // namespace qv
