// A bare Qt window, the start benchmark's yardstick: the application, one
// window shown, and the moment its first paint reached the display written as
// the programs write theirs, with the same steps where it has them
// (runtime/ui/StartProbe.h).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <utility>

namespace {

void stamp(const char* tag, const char* name)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    if (name)
        std::printf("%s %s %lld\n", tag, name, ns);
    else
        std::printf("%s %lld\n", tag, ns);
    std::fflush(stdout);
}

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (std::exchange(painted_, true))
            return;
        stamp("zep-start-phase", "login");
        QTimer::singleShot(0, this, [] { stamp("zep-start-painted", nullptr); });
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    stamp("zep-start-phase", "libraries");
    QApplication app(argc, argv);
    stamp("zep-start-phase", "application");
    Window window;
    window.setWindowTitle(QStringLiteral("Acceso al Sistema"));
    window.show();
    stamp("zep-start-phase", "frame");
    return QApplication::exec();
}
