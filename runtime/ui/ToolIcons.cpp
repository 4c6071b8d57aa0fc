/*
 * Supplies the tool bar pictures and the program's icon. A tool's picture is sought in order: the
 * named file in the picture folder, a drawing made here for the known keys, then a standard icon
 * of the style. ToolIcon puts this search off until the icon is needed, while ImagePath and
 * AppIcon do their work at once.
 */
#include "runtime/ui/ToolIcons.h"

#include "runtime/ui/DeferredIcon.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QStyle>

namespace qv {

namespace {
// The coordinates in drawn() are laid out on this 20 by 20 grid. The fill is needed because a new
// pixmap starts with undefined contents.
QPixmap canvas() {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    return pm;
}

void page(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(120, 120, 160), 1));
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// Matches the key in any case and gives a null icon for one it has no drawing for, which sends
// makeToolIcon on to the style's icons.
QIcon drawn(const QString& key) {
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QString k = key.toLower();
    if (k == QLatin1String("qv_cut")) {
        p.setPen(QPen(QColor(40, 40, 40), 1.6));
        p.drawLine(QPointF(6, 2), QPointF(13, 13));
        p.drawLine(QPointF(14, 2), QPointF(7, 13));
        p.setPen(QPen(QColor(180, 30, 30), 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(6, 15.5), 3, 3);
        p.drawEllipse(QPointF(14, 15.5), 3, 3);
    } else if (k == QLatin1String("qv_copy")) {
        page(p, QRectF(2.5, 2.5, 10, 12));
        // Drawn second so that its white fill covers the corner of the sheet behind.
        page(p, QRectF(7.5, 5.5, 10, 12));
    } else if (k == QLatin1String("qv_paste")) {
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.setBrush(QColor(200, 150, 80));
        p.drawRoundedRect(QRectF(2.5, 3.5, 12, 15), 1.5, 1.5);
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(5.5, 2, 6, 3));
        page(p, QRectF(8.5, 7.5, 9, 11));
    } else if (k == QLatin1String("qv_help")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 100, 190));
        p.drawEllipse(QRectF(2, 2, 16, 16));
        // The question mark as strokes, like the window's letter: no font of
        // its own to load while the program starts.
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree. The arc starts at the left and runs 270 degrees
        // clockwise over the top, ending at (10, 10.8), where the stem begins.
        p.drawArc(QRectF(7, 4.8, 6, 6), 180 * 16, -270 * 16);
        p.drawLine(QPointF(10, 10.8), QPointF(10, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(10, 14.9), 1.3, 1.3);
    } else if (k == QLatin1String("qv_refresh")) {
        // Two arrows chasing each other round a circle.
        p.setPen(QPen(QColor(30, 120, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF ring(3.5, 3.5, 13, 13);
        // The arcs cover 30 to 160 and 210 to 340 degrees, leaving two gaps of 50 degrees for the
        // arrowheads. The second head is the first turned half a circle about (10, 10), so a
        // change to one needs the matching change in the other.
        p.drawArc(ring, 30 * 16, 130 * 16);
        p.drawArc(ring, 210 * 16, 130 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 120, 60));
        p.drawPolygon(QPolygonF({QPointF(17.5, 2.5), QPointF(17.5, 9.0), QPointF(11.5, 7.0)}));
        p.drawPolygon(QPolygonF({QPointF(2.5, 17.5), QPointF(2.5, 11.0), QPointF(8.5, 13.0)}));
    } else {
        return {};
    }
    return QIcon(pm);
}
} // namespace

QIcon AppIcon() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 150));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    // The letter drawn as a shape: a text would load a font of its own before
    // the first window is shown.
    p.setBrush(Qt::white);
    // The last five corners are the first five turned half a circle about the centre (16, 16): (8,
    // 7) answers to (24, 25), and (13.5, 22) to (18.5, 10).
    const QPolygonF z({{8, 7}, {24, 7}, {24, 10.5}, {13.5, 22}, {24, 22}, {24, 25}, {8, 25}, {8, 21.5}, {18.5, 10}, {8, 10}});
    p.drawPolygon(z);
    return QIcon(pm);
}

namespace {
// Takes a bare file name only: one with a slash or backslash gives an empty path, as does an empty
// name or folder.
QString imagePathIn(const QString& graphPath, const QString& pictureFile) {
    if (pictureFile.isEmpty() || graphPath.isEmpty() || pictureFile.contains(QLatin1Char('/'))
        || pictureFile.contains(QLatin1Char('\\')))
        return {};
    const QDir folder(graphPath);
    const QFileInfo exact(folder.filePath(pictureFile));
    // The exact name is tried first, which spares listing the folder when it matches.
    if (exact.isFile()) return exact.absoluteFilePath();
    // Pictures copied from another system may differ in the case of their names.
    for (const QFileInfo& fi : folder.entryInfoList(QDir::Files))
        if (fi.fileName().compare(pictureFile, Qt::CaseInsensitive) == 0) return fi.absoluteFilePath();
    return {};
}

QIcon makeToolIcon(const QString& key, const QString& graphPath, const QString& pictureFile) {
    if (const QString path = imagePathIn(graphPath, pictureFile); !path.isEmpty()) {
        QIcon icon(path);
        // A picture that yields a null icon counts as missing, and the search goes on.
        if (!icon.isNull()) return icon;
    }
    QIcon icon = drawn(key);
    if (!icon.isNull()) return icon;
    QStyle* st = QApplication::style();
    const QString k = key.toLower();
    if (k == QLatin1String("qv_refresh")) return st->standardIcon(QStyle::SP_BrowserReload);
    if (k == QLatin1String("qv_help")) return st->standardIcon(QStyle::SP_DialogHelpButton);
    // The remaining keys share the style's plain file icon.
    return st->standardIcon(QStyle::SP_FileIcon);
}
} // namespace

QString ImagePath(const QString& pictureFile) { return imagePathIn(QV_DISP_MOD::GraphPath, pictureFile); }

// The picture folder is copied into the closure now, so a later change of GraphPath does not
// affect icons already handed out.
QIcon ToolIcon(const QString& key, const QString& pictureFile) {
    // Found, read or drawn when the button is first shown: a tool bar built
    // for a screen and taken down before it was seen reads nothing.
    return DeferredIcon([key, graphPath = QV_DISP_MOD::GraphPath, pictureFile] {
        return makeToolIcon(key, graphPath, pictureFile);
    });
}

} // namespace qv
