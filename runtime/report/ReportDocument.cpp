#include "runtime/report/ReportDocument.h"

#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QSizeF>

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

bool sameFont(const ReportItem& a, const ReportItem& b)
{
    return a.fontName == b.fontName && a.fontSize == b.fontSize && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut;
}

// The font of a text for a painter whose device has `deviceDpi` and whose
// transform maps report units onto it (prepareForPage).
QFont fontFor(const ReportItem& it, int unitsY, int deviceDpi)
{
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
    return font;
}

// The left edge of the nearest text that starts further on the same line as
// `it`; none: no such text.
int nextOnLine(const std::vector<ReportItem>& items, const ReportItem& it)
{
    int next = std::numeric_limits<int>::max();
    const int top = std::min(it.top, it.bottom), bottom = std::max(it.top, it.bottom);
    for (const ReportItem& o : items)
        if (&o != &it && o.kind == ItemKind::Text && o.left > it.left && o.left < next &&
            std::min(o.top, o.bottom) < bottom && std::max(o.top, o.bottom) > top && !o.text.isEmpty())
            next = o.left;
    return next;
}

// How a text goes to the page, with the painter's font set to the text's.
struct Placed {
    TextPlacement at;
    int flags = 0;
};

// A text is kept within its box: the painter clips a text drawn with
// clipping, and a field drawn without clipping is still cut to its box where
// it would run into the next field of its line. The text's own box is
// measured when `measure` is set, or when the painting needs it (a
// background, a field that might run into the next one): most texts go to the
// page without a layout of their own.
Placed place(QPainter& painter, const std::vector<ReportItem>& items, const ReportItem& it, const QString& text,
             bool measure)
{
    Placed p;
    p.at.box = itemRect(it);
    p.flags = qtFlags(it.align);
    p.at.text = QRectF(p.at.box.topLeft(), QSizeF(0, 0));
    // A text of blanks alone paints nothing (the system writes a blank for
    // an empty text): it takes no room and nothing of it can be cut, unless
    // its background is filled.
    const bool empty = text.isEmpty() || (it.backMode == 0 && text.trimmed().isEmpty());
    if (!empty && (measure || it.backMode != 0))
        p.at.text = painter.boundingRect(p.at.box, p.flags, text);
    if (!(it.align & NoClip)) {
        p.at.clipped = true;
    } else if ((it.align & 3) == AlignLeft && !empty) {
        const int next = nextOnLine(items, it);
        if (next != std::numeric_limits<int>::max()) {
            if (!measure && it.backMode == 0)
                p.at.text = painter.boundingRect(p.at.box, p.flags, text);
            p.at.clipped = p.at.box.left() + p.at.text.width() > next;
        }
    }
    return p;
}

// The device texts are measured on: one report unit a pixel, so that a text
// is laid out at the page's true size; the fonts are sized for the page
// whatever the device, as on the viewer and the printer.
QImage measuringDevice(const ReportDocument& doc)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(doc.unitsX / 0.0254));
    device.setDotsPerMeterY(qRound(doc.unitsY / 0.0254));
    return device;
}

} // namespace

bool TextPlacement::fits() const
{
    // Nothing painted: an empty text fits any box, even one of no size.
    if (text.isEmpty())
        return true;
    // A text's box measured to a hundredth of a unit: what a layout in
    // fractions of a unit leaves at the very edge still fits.
    return box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(text);
}

TextPlacement ReportDocument::placeText(int index, size_t item) const
{
    if (index < 0 || index >= pageCount()) return {};
    const std::vector<ReportItem>& items = pages[size_t(index)].items;
    if (item >= items.size() || items[item].kind != ItemKind::Text) return {};
    QImage device = measuringDevice(*this);
    QPainter painter(&device);
    prepareForPage(painter);
    const ReportItem& it = items[item];
    painter.setFont(fontFor(it, unitsY, painter.device()->logicalDpiY()));
    return place(painter, items, it, shownText(it.text), true).at;
}

std::vector<size_t> ReportDocument::cutTexts(int index) const
{
    std::vector<size_t> cut;
    if (index < 0 || index >= pageCount()) return cut;
    const std::vector<ReportItem>& items = pages[size_t(index)].items;
    QImage device = measuringDevice(*this);
    QPainter painter(&device);
    prepareForPage(painter);
    const int deviceDpi = painter.device()->logicalDpiY();
    for (size_t i = 0; i < items.size(); ++i) {
        const ReportItem& it = items[i];
        if (it.kind != ItemKind::Text) continue;
        painter.setFont(fontFor(it, unitsY, deviceDpi));
        if (place(painter, items, it, shownText(it.text), true).at.cut()) cut.push_back(i);
    }
    return cut;
}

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
    for (const ReportItem& it : items) {
        switch (it.kind) {
        case ItemKind::Text: {
            if (!fontOf || !sameFont(*fontOf, it)) {
                painter.setFont(fontFor(it, unitsY, deviceDpi));
                fontOf = &it;
            }
            const QString text = shownText(it.text);
            const Placed placed = place(painter, items, it, text, false);
            // Most texts go to the page without a clip of the painter's own
            // and a saved state: Qt keeps a clipped text within its box. A
            // text on a background is clipped with its background, and one
            // drawn without clipping that runs into the next field of its
            // line is cut to its box.
            const bool ownClip = placed.at.clipped && (it.backMode != 0 || (it.align & NoClip));
            if (ownClip) {
                painter.save();
                painter.setClipRect(placed.at.box, Qt::IntersectClip);
            }
            if (it.backMode != 0)
                painter.fillRect(placed.at.text, QColor::fromRgb(it.back));
            painter.setPen(QColor::fromRgb(it.color));
            painter.drawText(placed.at.box, placed.flags, text);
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
