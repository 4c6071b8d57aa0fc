#include "runtime/screens/ValueListEditor.h"

#include <QComboBox>
#include <QRect>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace qv::screens {

void PlaceValueListEditor(QComboBox* list, const QStyleOptionViewItem& option)
{
    // The width the drop-down needs for its longest choice, whatever it was
    // told before.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QRect box = option.rect;
    const int wanted = list->sizeHint().width();
    if (box.width() < wanted) {
        box.setWidth(wanted);
        if (const QWidget* area = list->parentWidget()) {
            if (box.right() > area->rect().right())
                box.moveRight(area->rect().right());
            if (box.left() < 0)
                box.moveLeft(0);
        }
    }
    list->setGeometry(box);
}

} // namespace qv::screens
