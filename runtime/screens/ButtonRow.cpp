/*
 * Builds a screen's command buttons and wires their clicks. AddAcceptExitRow makes both of its
 * buttons through AddButton, so they get the same press guard and land in the same name table as
 * single buttons. Its two handlers share the caller's busy flag, which Aceptar holds while the
 * step runs and Salir reads before unloading.
 */
#include "runtime/screens/ButtonRow.h"

#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/ToolIcons.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>

namespace qv::screens {

bool IsActionRunning(const QAbstractButton* button) {
    // A null button, or one on which the property was never set, counts as not running.
    return button && button->property(qv::QVScreen::ActionRunningProperty).toBool();
}

QPushButton* AddButton(QWidget* owner, QBoxLayout* row, QMap<QString, QPushButton*>& buttons,
                       const QString& name, const QString& text, std::function<void()> onClick) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // One run per press, none while an action of the screen runs, and
    // nothing given meanwhile run afterwards.
    qv::GuardPresses(b, owner, std::move(onClick));
    row->addWidget(b);
    // A name already in the table is replaced, so the earlier button can no longer be found by it.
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
    // The caption is copied before setText empties it below; both failure returns come earlier,
    // leaving the button untouched.
    button->setToolTip(button->text());
    button->setAccessibleName(button->text());
    button->setIcon(QIcon(picture));
    // Without this, a picture larger than the style's icon size would be drawn scaled down.
    button->setIconSize(picture.size());
    button->setText(QString());
    return true;
}

// Both handlers keep a reference to busy, so the flag must outlive the buttons.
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
