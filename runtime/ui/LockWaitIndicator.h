#pragma once
// A small modeless window "waiting for a locked record" shown while a
// statement waits for a record that another user holds (in the server, or
// through the embedded engine's tries), answering every key and click at
// once while it waits. Its button gives up (on the server the statement is
// cancelled there), and so do Esc and Enter on the window (on its button, or
// on the window with no button focused), as a dialog's keys do, and so does
// a close of the window (a window manager's close box, Alt+F4).
//
// It opens over the screen whose press met the wait (else the one holding
// the keyboard), not at the corner of the display, and takes the keyboard as
// it shows: the key a clerk presses as it appears goes to it. While the wait
// lasts no key reaches the screen beneath (a key sent there is taken as the
// window's: Esc and Enter give up, any other is dropped). When the wait ends
// (the data layer tells it: the statement went through, or was given up) it
// closes at once, takes what was typed during the wait and is still queued,
// and gives the keyboard back to the widget that had it, if the screen has
// not moved it meanwhile; from then on it takes no key.

#include <QPointer>
#include <QString>
#include <QWidget>

class QCloseEvent;
class QEvent;
class QEventLoop;
class QKeyEvent;
class QLabel;
class QObject;
class QPushButton;

namespace qv {

class LockWaitIndicator : public QWidget {
    Q_OBJECT
public:
    explicit LockWaitIndicator(QWidget* parent = nullptr);
    ~LockWaitIndicator() override;
    // One look at a wait: shows the window (first attempt of a wait), takes
    // the events that come for up to a moment (at once the server's answer
    // ends it), and answers false when the user gave up ("Cancelar", Esc,
    // Enter, a close of the window) or the time ran out.
    bool Attempt(int attempt, const QString& object);
    // The wait is over: closes the window at once, what was typed during it
    // taken, the keyboard given back (Finish). Nothing when no wait is shown.
    void End();
    // Hides the window and gives the keyboard back to the widget that had it
    // when it showed, where that still stands as it stood: visible, enabled,
    // its window's keyboard still on it and no other window of the program
    // taken meanwhile.
    void Finish();
    bool cancelled() const { return cancelled_; }
    // Longest wait in ms before giving up (default 30000; on the server
    // never before a second past its deadlock_timeout).
    void setLimit(int ms) { limitMs_ = ms; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kMomentMs = 200;        // the longest look at a wait
    static constexpr int kPastCirclesMs = 1000;  // the limit's least, past the server's deadlock_timeout
    void showOverWaitingScreen();
    // The window's text: what the wait is for.
    void tell();
    // Takes the events that come until the wait may have moved on (above).
    void pause();
    // "Cancelar", Esc, Enter, a close: the wait is given up at once.
    void giveUp();
    bool mine(QObject* o) const;
    // Esc, Enter or the keypad's Enter, without other modifiers.
    static bool givesUp(const QKeyEvent* e);
    QPushButton* cancel_ = nullptr;
    QLabel* text_ = nullptr;
    QPointer<QWidget> before_;   // had the keyboard when the window showed
    QPointer<QWidget> over_;     // the screen (its work-area window) that waits
    bool open_ = false;          // a wait is shown: from its first attempt to its end
    bool cancelled_ = false;
    bool named_ = false;         // the text names what holds the database
    QString object_;             // what waits
    QEventLoop* pausing_ = nullptr;
    bool filtering_ = false;
    int limitMs_ = 30000;
    qint64 startedMs_ = 0;
};

// Binds the data layer's lock-wait hook, and the end of each wait, to one
// shared indicator.
void InstallLockWaitIndicator();

} // namespace qv
