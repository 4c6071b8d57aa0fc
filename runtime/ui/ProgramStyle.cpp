#include "runtime/ui/ProgramStyle.h"

#include "runtime/ui/DeferredIcon.h"
#include "runtime/ui/ToolIcons.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace qv {

ProgramStyle::ProgramStyle(const QString& baseStyleName)
    : QProxyStyle(baseStyleName.isEmpty() ? nullptr : QStyleFactory::create(baseStyleName))
{
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // The menu button of a title bar is the program's icon, as every
    // subwindow of the frame shows it: a subwindow draws its part in the menu
    // bar (shown when it is maximized) as it is made, before it has an icon
    // of its own, and would read Qt's picture for a drawing nobody sees.
    if (icon == SP_TitleBarMenuButton) {
        if (programIcon_.isNull())
            programIcon_ = AppIcon();
        return programIcon_;
    }
    // An option of a kind of its own may carry more than the style could be
    // handed later: such an icon is made now.
    if (option && option->type != QStyleOption::SO_Default)
        return QProxyStyle::standardIcon(icon, option, widget);
    // What the style reads of an option to choose a standard icon (the
    // direction, the palette, the state) is the plain option's part.
    const bool hasOption = option != nullptr;
    QStyleOption copy;
    if (option)
        copy = *option;
    return DeferredIcon([style = QPointer<const QStyle>(baseStyle()), icon, hasOption, copy,
                         widget = QPointer<const QWidget>(widget)] {
        // A style gone meanwhile (the application ending) leaves no icon.
        return style ? style->standardIcon(icon, hasOption ? &copy : nullptr, widget) : QIcon();
    });
}

void InstallProgramStyle()
{
    QStyle* current = QApplication::style();
    if (qobject_cast<ProgramStyle*>(current))
        return;
    QApplication::setStyle(new ProgramStyle(current ? current->name() : QString()));
    // The programs' texts are Spanish, which needs no shaping: laid out glyph
    // by glyph from the font's own widths, the first screens are drawn without
    // reading the fonts' layout tables (a script that needs shaping still gets it).
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    QApplication::setFont(font);
}

} // namespace qv
