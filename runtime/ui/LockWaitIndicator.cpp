#include "runtime/ui/LockWaitIndicator.h"

#include "runtime/ui/Waits.h"

#include "runtime/data/DataLayer.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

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

bool LockWaitIndicator::Attempt(int attempt, const QString& object) {
    if (attempt <= 1 || !isVisible()) {
        cancelled_ = false;
        startedMs_ = QDateTime::currentMSecsSinceEpoch();
        text_->setText(QStringLiteral("Esperando un registro bloqueado por otro usuario%1...")
                           .arg(object.isEmpty() ? QString() : QStringLiteral(" (") + object + QLatin1Char(')')));
        show();
        raise();
    }
    idle_->start();
    qv_stdfu_mod::SleepMs(200);
    QCoreApplication::processEvents();
    if (cancelled_ || QDateTime::currentMSecsSinceEpoch() - startedMs_ > limitMs_) {
        Finish();
        return false;
    }
    return true;
}

void LockWaitIndicator::keyPressEvent(QKeyEvent* e) {
    // The button leaves Esc and Enter to its window (a plain window's
    // button is no default one): they give up as "Cancelar" does.
    const int key = e->key();
    if ((key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !(e->modifiers() & ~Qt::KeypadModifier)) {
        e->accept();
        cancel_->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void LockWaitIndicator::Finish() { hide(); }

void InstallLockWaitIndicator() {
    static QPointer<LockWaitIndicator> indicator;
    qv::data::SetLockWaitHook([](int attempt, const QString& object) {
        if (!indicator) indicator = new LockWaitIndicator(QApplication::activeWindow());
        return indicator->Attempt(attempt, object);
    });
}

} // namespace qv
