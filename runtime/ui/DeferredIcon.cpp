#include "runtime/ui/DeferredIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <utility>

namespace qv {

namespace {

int g_made = 0;

// What the copies of one icon share: the function until it has run, then
// the icon it made.
struct Making {
    std::function<QIcon()> make;
    QIcon icon;

    QIcon& made()
    {
        if (make) {
            ++g_made;
            icon = std::exchange(make, nullptr)();
        }
        return icon;
    }
};

class DeferredEngine final : public QIconEngine {
public:
    explicit DeferredEngine(std::shared_ptr<Making> making) : making_(std::move(making)) {}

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

    // A picture added to one copy is that copy's own (the icon detaches).
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        own().addPixmap(pixmap, mode, state);
    }

    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        own().addFile(fileName, size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }

    QString iconName() override { return made().name(); }
    bool isNull() override { return made().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIcon"); }
    QIconEngine* clone() const override { return new DeferredEngine(making_); }

private:
    QIcon& made() { return making_->made(); }

    QIcon& own()
    {
        if (making_.use_count() > 1)
            making_ = std::make_shared<Making>(Making{nullptr, made()});
        return making_->icon;
    }

    std::shared_ptr<Making> making_;
};

} // namespace

QIcon DeferredIcon(std::function<QIcon()> make)
{
    return QIcon(new DeferredEngine(std::make_shared<Making>(Making{std::move(make), QIcon()})));
}

int DeferredIconsMade()
{
    return g_made;
}

} // namespace qv
