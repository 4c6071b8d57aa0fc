#pragma once
// The headings of the engines' grids (the captions above the columns and the
// row numbers beside the rows), each section's size measured once per text.
// A heading's size hint measures the texts of up to two hundred of its
// sections each time its sections change: the row numbers of a grid's first
// page, again for every page read, every F5 and every grid of the kind
// opened, and the captions again at each fit of the columns. Here a text
// measured once in a font and style is not laid out again; a section whose
// model gives it a size, a font or an icon of its own is measured as before.
//
//   auto* view = new QTableView(parent);
//   qv::screens::UseMeasuredHeadings(view);   // before the headings are set up

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

class QStyle;
class QTableView;

namespace qv::screens {

class MeasuredHeading : public QHeaderView {
public:
    explicit MeasuredHeading(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    // The sizes measured in this heading's font, style and resolution
    // (shared by every heading measuring in them), found again when one of
    // them changes.
    mutable QHash<QString, QSize>* sizes_ = nullptr;
    mutable QFont font_;
    mutable const QStyle* style_ = nullptr;
    mutable int dpi_ = 0;
    mutable bool sortShown_ = false;
};

// Gives the grid both headings of this kind; its headings' own settings are
// made afterwards.
void UseMeasuredHeadings(QTableView* view);

} // namespace qv::screens
