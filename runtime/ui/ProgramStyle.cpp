#include "runtime/ui/ProgramStyle.h"

#include "runtime/ui/ToolIcons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStyleFactory>
#include <QStyleOption>

namespace qv {

namespace {

int g_iconsMade = 0;

// A standard icon of the style that is made by the style the first time it
// is drawn or asked for a picture or its sizes; everything else waits.
class DeferredStyleIcon final : public QIconEngine {
public:
    DeferredStyleIcon(const QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option,
                      const QWidget* widget)
        : style_(style), widget_(widget), which_(which), hasOption_(option != nullptr)
    {
        if (option)
            option_ = *option;
    }

    // As Qt's own icons paint: their picture for the rectangle's size on
    // that device, drawn into it (the rectangle is aligned already).
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, made().pixmap(rect.size(), ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The size is meant as given; on a scaled screen the icon's own
        // answer would scale it once more, so the size of its picture at
        // that size answers there.
        if (qApp->devicePixelRatio() > 1.0)
            return made().pixmap(size, 1.0, mode, state).size();
        return made().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (!(scale > 1.0))
            return pixmap(size, mode, state);
        return made().pixmap(size / scale, scale, mode, state);
    }

    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        made().addPixmap(pixmap, mode, state);
    }

    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        made().addFile(fileName, size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }

    QString iconName() override { return made().name(); }
    bool isNull() override { return made().isNull(); }
    QString key() const override { return QStringLiteral("DeferredStyleIcon"); }
    QIconEngine* clone() const override { return new DeferredStyleIcon(*this); }

private:
    DeferredStyleIcon(const DeferredStyleIcon&) = default;

    QIcon& made()
    {
        if (!isMade_) {
            isMade_ = true;
            ++g_iconsMade;
            // A style gone meanwhile (the application ending) leaves no icon.
            if (style_)
                icon_ = style_->standardIcon(which_, hasOption_ ? &option_ : nullptr, widget_);
        }
        return icon_;
    }

    QPointer<const QStyle> style_;
    QPointer<const QWidget> widget_;
    QStyle::StandardPixmap which_;
    // What the style reads of an option to choose a standard icon (the
    // direction, the palette, the state) is the plain option's part.
    QStyleOption option_;
    bool hasOption_ = false;
    bool isMade_ = false;
    QIcon icon_;
};

} // namespace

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
    return QIcon(new DeferredStyleIcon(baseStyle(), icon, option, widget));
}

int ProgramStyle::IconsMade()
{
    return g_iconsMade;
}

void InstallProgramStyle()
{
    QStyle* current = QApplication::style();
    if (qobject_cast<ProgramStyle*>(current))
        return;
    QApplication::setStyle(new ProgramStyle(current ? current->name() : QString()));
}

} // namespace qv
