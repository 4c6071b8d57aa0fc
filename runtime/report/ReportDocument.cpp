#include "runtime/report/ReportDocument.h"

#include <QFileInfo>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <limits>

namespace qv::report {

namespace {

ReportDocument::PathMapper& pathMapper()
{
    static ReportDocument::PathMapper mapper;
    return mapper;
}

int qtFlags(int align)
{
    int flags = 0;
    switch (align & 3) {
    case AlignCenter: flags |= Qt::AlignHCenter; break;
    case AlignRight: flags |= Qt::AlignRight; break;
    default: flags |= Qt::AlignLeft; break;
    }
    if (align & SingleLine) {
        if (align & AlignBottom) flags |= Qt::AlignBottom;
        else if (align & AlignVCenter) flags |= Qt::AlignVCenter;
        else flags |= Qt::AlignTop;
        flags |= Qt::TextSingleLine;
    } else {
        flags |= Qt::AlignTop;
        if (align & WordBreak) flags |= Qt::TextWordWrap;
    }
    if (align & NoClip) flags |= Qt::TextDontClip;
    return flags;
}

QRectF itemRect(const ReportItem& it)
{
    return QRectF(it.left, it.top, it.right - it.left, it.bottom - it.top).normalized();
}

} // namespace

void ReportDocument::SetPathMapper(PathMapper mapper) { pathMapper() = std::move(mapper); }

const QImage& ReportDocument::image(const QString& file) const
{
    auto it = images_.constFind(file);
    if (it != images_.constEnd()) return *it;
    QImage img;
    if (!file.trimmed().isEmpty()) {
        QString path = file;
        if (!QFileInfo::exists(path) && pathMapper()) {
            const QString mapped = pathMapper()(file);
            if (!mapped.isEmpty()) path = mapped;
        }
        img.load(path);
    }
    return *images_.insert(file, img);
}

QString ReportDocument::shownText(const QString& text) const
{
    static const QString placeholder = QStringLiteral("{{Pages}}");
    if (!text.contains(placeholder)) return text;
    QString s = text;
    return s.replace(placeholder, QString::number(pageCount()));
}

void ReportDocument::prepareForPage(QPainter& painter, double zoom) const
{
    QPaintDevice* dev = painter.device();
    const double sx = dev->logicalDpiX() / double(unitsX) * zoom;
    const double sy = dev->logicalDpiY() / double(unitsY) * zoom;
    painter.scale(sx, sy);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void ReportDocument::renderPage(QPainter& painter, int index) const
{
    if (index < 0 || index >= pageCount()) return;
    const int deviceDpi = painter.device()->logicalDpiY();
    // Texts mostly share the attributes of the text before them: the font is
    // made again only when one of them changes.
    const ReportItem* fontOf = nullptr;
    const std::vector<ReportItem>& items = pages[size_t(index)].items;
    // The left edge of the nearest text that starts further on the same line
    // as a left-aligned text; none: no such text.
    const auto nextOnLine = [&items](const ReportItem& it) {
        int next = std::numeric_limits<int>::max();
        const int top = std::min(it.top, it.bottom), bottom = std::max(it.top, it.bottom);
        for (const ReportItem& o : items)
            if (&o != &it && o.kind == ItemKind::Text && o.left > it.left && o.left < next &&
                std::min(o.top, o.bottom) < bottom && std::max(o.top, o.bottom) > top && !o.text.isEmpty())
                next = o.left;
        return next;
    };
    for (const ReportItem& it : items) {
        switch (it.kind) {
        case ItemKind::Text: {
            if (!fontOf || fontOf->fontName != it.fontName || fontOf->fontSize != it.fontSize ||
                fontOf->bold != it.bold || fontOf->italic != it.italic || fontOf->underline != it.underline ||
                fontOf->strikeOut != it.strikeOut) {
                QFont font(it.fontName.isEmpty() ? QStringLiteral("Arial") : it.fontName);
                const double points = it.fontSize > 0 ? it.fontSize : 10;
                // A point is 1/72 inch of the page whatever the device and zoom.
                font.setPointSizeF(points * unitsY / double(deviceDpi));
                font.setBold(it.bold);
                font.setItalic(it.italic);
                font.setUnderline(it.underline);
                font.setStrikeOut(it.strikeOut);
                font.setHintingPreference(QFont::PreferNoHinting);
                font.setKerning(false);
                painter.setFont(font);
                fontOf = &it;
            }
            const QRectF r = itemRect(it);
            const int flags = qtFlags(it.align);
            const QString text = shownText(it.text);
            // A text is kept within its box: the painter clips a text that
            // does not fit it (unless told not to), and only then, so most
            // texts go to the page without a clip and a saved state of their
            // own. A text on a background is clipped with its background.
            bool ownClip = it.backMode != 0 && !(it.align & NoClip);
            // A field drawn without clipping is still cut to its column where
            // it would run into the next field of its line.
            if ((it.align & NoClip) && (it.align & 3) == AlignLeft && !text.isEmpty()) {
                const int next = nextOnLine(it);
                if (next != std::numeric_limits<int>::max() &&
                    r.left() + painter.boundingRect(r, flags, text).width() > next)
                    ownClip = true;
            }
            if (ownClip) {
                painter.save();
                painter.setClipRect(r, Qt::IntersectClip);
            }
            if (it.backMode != 0) {
                const QRectF br = painter.boundingRect(r, flags, text);
                painter.fillRect(br, QColor::fromRgb(it.back));
            }
            painter.setPen(QColor::fromRgb(it.color));
            painter.drawText(r, flags, text);
            if (ownClip) painter.restore();
            break;
        }
        case ItemKind::Line: {
            QPen pen(QColor::fromRgb(it.color));
            pen.setWidthF(it.pen > 0 ? it.pen : 0);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(it.left, it.top), QPointF(it.right, it.bottom));
            break;
        }
        case ItemKind::Rect: {
            const QRectF r = itemRect(it);
            if (it.fillMode != 0) painter.fillRect(r, QColor::fromRgb(it.fill));
            QPen pen(QColor::fromRgb(it.color));
            pen.setWidthF(it.pen > 0 ? it.pen : 0);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        }
        case ItemKind::Bitmap: {
            const QImage& img = image(it.text);
            if (!img.isNull()) painter.drawImage(itemRect(it), img);
            break;
        }
        }
    }
}

} // namespace qv::report
