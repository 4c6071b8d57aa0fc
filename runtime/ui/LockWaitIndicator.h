#pragma once
// A small modeless window "waiting for a locked record" shown while the data
// layer retries a record that another user holds; its button gives up, and
// so do Esc and Enter on the window (on its button, or on the window with
// no button focused), as a dialog's keys do.
//
// It opens over the screen that waits (the one holding the keyboard), not
// at the corner of the display, and takes the keyboard as it shows: the key
// a clerk presses as it appears goes to it. While the wait lasts no key
// reaches the screen beneath (a key sent there is taken as the window's:
// Esc and Enter give up, any other is dropped). When it closes the keyboard
// goes back to the widget that had it.

#include <QPointer>
#include <QString>
#include <QWidget>

class QEvent;
class QKeyEvent;
class QLabel;
class QObject;
class QPushButton;
class QTimer;

namespace qv {

class LockWaitIndicator : public QWidget {
    Q_OBJECT
public:
    explicit LockWaitIndicator(QWidget* parent = nullptr);
    ~LockWaitIndicator() override;
    // One retry: shows the window (first attempt), processes events, and
    // answers false when the user pressed "Cancelar" or the time ran out.
    bool Attempt(int attempt, const QString& object);
    // Hides the window and gives the keyboard back to the widget that had it.
    void Finish();
    bool cancelled() const { return cancelled_; }
    // Longest wait in ms before giving up (default 30000).
    void setLimit(int ms) { limitMs_ = ms; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOverWaitingScreen();
    bool mine(QObject* o) const;
    // Esc, Enter or the keypad's Enter, without other modifiers.
    static bool givesUp(const QKeyEvent* e);
    QPushButton* cancel_ = nullptr;
    QLabel* text_ = nullptr;
    QTimer* idle_ = nullptr;   // hides the window when the retries stop
    QPointer<QWidget> before_;   // had the keyboard when the window showed
    bool cancelled_ = false;
    bool waiting_ = false;       // inside Attempt: the wait is on
    // Between two attempts the statement is tried again (on the server it
    // waits there up to a quarter of a second): the wait is still on.
    static constexpr qint64 kBetweenAttemptsMs = 500;
    qint64 lastAttemptMs_ = 0;
    bool filtering_ = false;
    int limitMs_ = 30000;
    qint64 startedMs_ = 0;
};

// Binds the data layer's lock-wait hook to one shared indicator.
void InstallLockWaitIndicator();

} // namespace qv
