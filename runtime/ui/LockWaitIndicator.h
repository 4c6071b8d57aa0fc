#pragma once
// A small modeless window "waiting for a locked record" shown while the data
// layer retries a record that another user holds; its button gives up, and
// so do Esc and Enter on the window (on its button, or on the window with
// no button focused), as a dialog's keys do.

#include <QString>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;

namespace qv {

class LockWaitIndicator : public QWidget {
    Q_OBJECT
public:
    explicit LockWaitIndicator(QWidget* parent = nullptr);
    // One retry: shows the window (first attempt), processes events, and
    // answers false when the user pressed "Cancelar" or the time ran out.
    bool Attempt(int attempt, const QString& object);
    void Finish();
    bool cancelled() const { return cancelled_; }
    // Longest wait in ms before giving up (default 30000).
    void setLimit(int ms) { limitMs_ = ms; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPushButton* cancel_ = nullptr;
    QLabel* text_ = nullptr;
    QTimer* idle_ = nullptr;   // hides the window when the retries stop
    bool cancelled_ = false;
    int limitMs_ = 30000;
    qint64 startedMs_ = 0;
};

// Binds the data layer's lock-wait hook to one shared indicator.
void InstallLockWaitIndicator();

} // namespace qv
