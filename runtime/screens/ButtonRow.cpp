#include "runtime/screens/ButtonRow.h"

#include <QBoxLayout>
#include <QPushButton>

namespace qv::screens {

QPushButton* AddButton(QWidget* owner, QBoxLayout* row, QMap<QString, QPushButton*>& buttons,
                       const QString& name, const QString& text, std::function<void()> onClick) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(name);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, owner, std::move(onClick));
    row->addWidget(b);
    buttons.insert(name, b);
    return b;
}

} // namespace qv::screens
