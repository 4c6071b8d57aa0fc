// A bare Qt window, the start benchmark's yardstick: the application, one
// window shown, and the moment its first paint reached the display written as
// the programs write theirs, with the same steps where it has them
// (runtime/ui/StartProbe.h).
#include "runtime/ui/StartStamp.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (std::exchange(painted_, true))
            return;
        qv::WriteStartStamp("zep-start-phase", "login");
        QTimer::singleShot(0, this, [] { qv::WriteStartStamp("zep-start-painted", nullptr); });
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    qv::WriteStartStamp("zep-start-phase", "libraries");
    QApplication app(argc, argv);
    qv::WriteStartStamp("zep-start-phase", "application");
    Window window;
    window.setWindowTitle(QStringLiteral("Acceso al Sistema"));
    window.show();
    qv::WriteStartStamp("zep-start-phase", "frame");
    return QApplication::exec();
}
