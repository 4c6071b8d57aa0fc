#include "runtime/ui/LockWaitIndicator.h"

#include "runtime/ui/Waits.h"

#include "runtime/data/DataLayer.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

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
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    idle_ = new QTimer(this);
    idle_->setSingleShot(true);
    idle_->setInterval(1000);
    connect(idle_, &QTimer::timeout, this, &LockWaitIndicator::Finish);
}

LockWaitIndicator::~LockWaitIndicator() {
    if (filtering_) qApp->removeEventFilter(this);
}

bool LockWaitIndicator::Attempt(int attempt, const QString& object) {
    if (attempt <= 1 || !isVisible()) {
        cancelled_ = false;
        startedMs_ = QDateTime::currentMSecsSinceEpoch();
        text_->setText(QStringLiteral("Esperando un registro bloqueado por otro usuario%1...")
                           .arg(object.isEmpty() ? QString() : QStringLiteral(" (") + object + QLatin1Char(')')));
        if (!isVisible()) showOverWaitingScreen();
    }
    idle_->start();
    waiting_ = true;
    qv_stdfu_mod::SleepMs(200);
    QCoreApplication::processEvents();
    waiting_ = false;
    lastAttemptMs_ = QDateTime::currentMSecsSinceEpoch();
    if (cancelled_ || QDateTime::currentMSecsSinceEpoch() - startedMs_ > limitMs_) {
        Finish();
        return false;
    }
    return true;
}

void LockWaitIndicator::showOverWaitingScreen() {
    if (QWidget* focus = QApplication::focusWidget(); !mine(focus)) before_ = focus;
    // the screen that waits: the work-area window holding the keyboard, or its top-level window
    QWidget* over = nullptr;
    for (QWidget* w = before_; w && !over; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w)) over = w;
    if (!over) over = before_ ? before_->window() : QApplication::activeWindow();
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
    activateWindow();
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
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if ((!key && !press) || !isVisible()) return false;
    if (!waiting_ && QDateTime::currentMSecsSinceEpoch() - lastAttemptMs_ > kBetweenAttemptsMs) {
        // No attempt for longer than one lasts: the wait is over and the
        // window lingers until its timer. The clerk's next key or click
        // closes it first, the key going to the widget that had the
        // keyboard.
        Finish();
        if (type == QEvent::KeyPress && mine(watched) && before_) {
            const auto* k = static_cast<QKeyEvent*>(event);
            QCoreApplication::postEvent(before_, new QKeyEvent(QEvent::KeyPress, k->key(), k->modifiers(), k->text(),
                                                               k->isAutoRepeat(), k->count()));
            return true;
        }
        return false;
    }
    if (!key || mine(watched)) return false;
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

void LockWaitIndicator::Finish() {
    idle_->stop();
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    const bool shown = isVisible();
    hide();
    if (shown && before_ && before_->isVisible()) {
        before_->activateWindow();
        before_->setFocus(Qt::OtherFocusReason);
    }
}

void InstallLockWaitIndicator() {
    static QPointer<LockWaitIndicator> indicator;
    qv::data::SetLockWaitHook([](int attempt, const QString& object) {
        if (!indicator) indicator = new LockWaitIndicator(QApplication::activeWindow());
        return indicator->Attempt(attempt, object);
    });
}

} // namespace qv
