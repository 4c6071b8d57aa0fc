#include "runtime/screens/ButtonRow.h"

#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/ToolIcons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

namespace qv::screens {

namespace {

const char* const kRunning = qv::QVScreen::ActionRunningProperty;

// A command button starts its action once per click: the second press of a
// double click (and the release that ends it), and any press or key while
// the button's own action runs, do nothing.
class OneActionAtATime : public QObject {
public:
    explicit OneActionAtATime(QPushButton* button) : QObject(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* b = static_cast<QPushButton*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            swallowRelease_ = true;
            b->setDown(false);
            return true;
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(event);
            const bool second = lastRelease_ != 0 && m->timestamp() >= lastRelease_
                && m->timestamp() - lastRelease_ < quint64(QApplication::doubleClickInterval());
            if (second || IsActionRunning(b)) {
                swallowRelease_ = true;
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (swallowRelease_) {
                swallowRelease_ = false;
                b->setDown(false);
                return true;
            }
            lastRelease_ = static_cast<QMouseEvent*>(event)->timestamp();
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (IsActionRunning(b)) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select)
                    return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    quint64 lastRelease_ = 0;
    bool swallowRelease_ = false;
};

} // namespace

bool IsActionRunning(const QAbstractButton* button) {
    return button && button->property(kRunning).toBool();
}

QPushButton* AddButton(QWidget* owner, QBoxLayout* row, QMap<QString, QPushButton*>& buttons,
                       const QString& name, const QString& text, std::function<void()> onClick) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->installEventFilter(new OneActionAtATime(b));
    QObject::connect(b, &QPushButton::clicked, owner, [b = QPointer<QPushButton>(b), onClick = std::move(onClick)] {
        // A click that reaches the button while its action runs (events
        // processed inside it) does not start the action again.
        if (!b || IsActionRunning(b))
            return;
        b->setProperty(kRunning, true);
        const auto done = qScopeGuard([&] {
            if (b)
                b->setProperty(kRunning, false);
        });
        onClick();
    });
    row->addWidget(b);
    buttons.insert(name, b);
    return b;
}

bool ShowButtonPicture(QPushButton* button, const QString& pictureFile) {
    const QString path = qv::ImagePath(pictureFile);
    if (path.isEmpty())
        return false;
    const QPixmap picture(path);
    if (picture.isNull())
        return false;
    button->setToolTip(button->text());
    button->setAccessibleName(button->text());
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setText(QString());
    return true;
}

void AddAcceptExitRow(qv::QVScreen* screen, QBoxLayout* outer, QMap<QString, QPushButton*>& buttons, bool& busy,
                      std::function<void()> accept) {
    auto* row = new QHBoxLayout;
    AddButton(screen, row, buttons, QStringLiteral("Btn_enter1"), QStringLiteral("Aceptar"),
              [screen, &busy, accept = std::move(accept)] {
                  if (busy || !screen->isOpen())
                      return;
                  qv::QVScreen::HandlerScope scope(screen);
                  busy = true;
                  Trapped([&] { accept(); });
                  busy = false;
              });
    AddButton(screen, row, buttons, QStringLiteral("Btn_cance1"), QStringLiteral("Salir"), [screen, &busy] {
        if (!busy)
            screen->Unload();
    });
    row->addStretch(1);
    outer->addLayout(row);
}

} // namespace qv::screens
