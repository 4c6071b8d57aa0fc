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

private:
    QProcess wm_;
    QString error_;
};

} // namespace userpath
