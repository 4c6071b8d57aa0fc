#include "runtime/ui/SelectOnEntry.h"

#include "runtime/ui/BoxFocus.h"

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
    explicit Selector(QLineEdit* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
        OnEntry(box, this, [this] {
            pending_ = true;
            const QPointer<Selector> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self) self->select();
            });
        });
        OnLeave(box, this, [this] { pending_ = false; });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // the key replaces the text as it would once the moment had come
        if (watched == box_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
            select();
        return false;
    }

private:
    void select() {
        if (!std::exchange(pending_, false)) return;
        // the box still holds its window's keyboard (the window itself may
        // not have it yet: a key typed as it comes back)
        if (box_->window()->focusWidget() == box_) box_->selectAll();
    }
    QLineEdit* box_;
    bool pending_ = false;
};

} // namespace

void SelectOnEntry(QLineEdit* box) {
    if (box) new Selector(box);
}

} // namespace qv
