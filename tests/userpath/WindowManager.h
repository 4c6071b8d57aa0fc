#pragma once
// openbox on the test's display while a case runs, as a desktop's window
// manager: it frames and places the windows, gives them the keyboard and
// closes the one that has it at Alt+F4 (its own key bindings).
//
//   userpath::WindowManager wm;
//   ASSERT_EQ(wm.Error(), QString());

#include <QProcess>
#include <QString>

namespace userpath {

class WindowManager {
public:
    // Returns once openbox runs and has taken the display.
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // "" when it runs, else why not.
    const QString& Error() const { return error_; }
    // Stops it a while, as a loaded machine keeps a window manager from
    // handling what the programs ask of it (a window shown is framed and
    // given the keyboard only once it goes on), and lets it go on.
    void Pause();
    void Resume();

private:
    QProcess wm_;
    QString error_;
};

} // namespace userpath
