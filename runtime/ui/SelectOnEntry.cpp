#include "runtime/ui/SelectOnEntry.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace qv {

namespace {

class Selector : public QObject {
public:
    explicit Selector(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        switch (event->type()) {
        case QEvent::FocusIn: {
            pending_ = true;
            const QPointer<Selector> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self) self->select();
            });
            break;
        }
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            // the key replaces the text as it would once the moment had come
            select();
            break;
        case QEvent::FocusOut:
            pending_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void select() {
        if (!std::exchange(pending_, false)) return;
        if (box_->hasFocus()) box_->selectAll();
    }
    QLineEdit* box_;
    bool pending_ = false;
};

} // namespace

void SelectOnEntry(QLineEdit* box) {
    if (box) new Selector(box);
}

} // namespace qv
