#include "runtime/screens/GridHeadings.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QStyle>
#include <QTableView>
#include <QVariant>

#include <map>

namespace qv::screens {

namespace {

// The sizes measured, by font, style, resolution, orientation and sort
// indicator, then by text; shared by every heading of the run (each kind of
// sizes keeps its place, so a heading keeps pointing at its own). Each kind
// is kept to twenty thousand texts.
QHash<QString, QSize>& MeasuredSizes(const QString& kind)
{
    static std::map<QString, QHash<QString, QSize>> sizes;
    return sizes[kind];
}

} // namespace

MeasuredHeading::MeasuredHeading(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

QSize MeasuredHeading::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* m = model();
    if (!m)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const Qt::Orientation o = orientation();
    // A size, a font or an icon of the section's own: measured as the heading measures it.
    for (const int role : {int(Qt::SizeHintRole), int(Qt::FontRole), int(Qt::DecorationRole)})
        if (m->headerData(logicalIndex, o, role).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
    ensurePolished();
    const int dpi = logicalDpiX();
    if (!sizes_ || dpi != dpi_ || isSortIndicatorShown() != sortShown_ || style() != style_ || font() != font_) {
        dpi_ = dpi;
        sortShown_ = isSortIndicatorShown();
        style_ = style();
        font_ = font();
        sizes_ = &MeasuredSizes(font_.key() + u'|' + style_->name() + u'|' + QString::number(quintptr(style_)) +
                                u'|' + QString::number(dpi) + u'|' + QString::number(int(o)) + u'|' +
                                QString::number(sortShown_ ? 1 : 0));
    }
    const QVariant label = m->headerData(logicalIndex, o, Qt::DisplayRole);
    // A section without a text is measured without the text's margin.
    const QString text = label.isValid() ? label.toString() : QString();
    const QString key = text.isNull() ? QStringLiteral("\x01") : text;
    if (const auto it = sizes_->constFind(key); it != sizes_->constEnd())
        return *it;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (sizes_->size() >= 20000)
        sizes_->clear();
    sizes_->insert(key, size);
    return size;
}

void UseMeasuredHeadings(QTableView* view)
{
    // As the grid's own headings are made: clickable, the current row's and
    // column's sections highlighted.
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        auto* heading = new MeasuredHeading(o, view);
        heading->setSectionsClickable(true);
        heading->setHighlightSections(true);
        if (o == Qt::Horizontal)
            view->setHorizontalHeader(heading);
        else
            view->setVerticalHeader(heading);
    }
}

} // namespace qv::screens
