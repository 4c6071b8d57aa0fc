/*
 * Turns a message request into a modal Qt message box and its answer back into a MsgAnswer. The
 * handler handed to SetMessageHandler builds the box from the request's title, text, icon and
 * button set, then blocks in exec() until the clerk answers. Button captions are set in Spanish
 * here, while answers are matched by standard button and not by caption.
 */
#include "runtime/ui/MessageBoxes.h"

#include "runtime/core/Message.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace qv {

namespace {
MsgAnswer showBox(const MessageRequest& r) {
    // With no active window the parent is null and the box stands alone.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title.isEmpty() ? ProgramTitle() : r.title);
    box.setText(r.text);
    switch (r.icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    QMessageBox::StandardButtons buttons;
    switch (r.buttons) {
    case MsgButtons::Ok: buttons = QMessageBox::Ok; break;
    case MsgButtons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MsgButtons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case MsgButtons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case MsgButtons::RetryCancel: buttons = QMessageBox::Retry | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(buttons);
    // button() gives null for a button outside the set, so the captions can only be changed after
    // setStandardButtons.
    if (auto* yes = box.button(QMessageBox::Yes)) yes->setText(QStringLiteral("&Sí"));
    if (auto* no = box.button(QMessageBox::No)) no->setText(QStringLiteral("&No"));
    if (auto* c = box.button(QMessageBox::Cancel)) c->setText(QStringLiteral("Cancelar"));
    if (auto* rt = box.button(QMessageBox::Retry)) rt->setText(QStringLiteral("&Reintentar"));
    // The button Enter presses: the one the question names, when it is one of
    // its buttons.
    QMessageBox::StandardButton named = QMessageBox::NoButton;
    switch (r.defaultButton) {
    case MsgAnswer::Ok: named = QMessageBox::Ok; break;
    case MsgAnswer::Cancel: named = QMessageBox::Cancel; break;
    case MsgAnswer::Yes: named = QMessageBox::Yes; break;
    case MsgAnswer::No: named = QMessageBox::No; break;
    case MsgAnswer::Retry: named = QMessageBox::Retry; break;
    }
    // Otherwise the first button.
    if (!box.button(named)) {
        // For example, a YesNo request whose defaultButton is Ok finds no such button and falls
        // back to Yes.
        switch (r.buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: named = QMessageBox::Ok; break;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: named = QMessageBox::Yes; break;
        case MsgButtons::RetryCancel: named = QMessageBox::Retry; break;
        }
    }
    box.setDefaultButton(named);
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    // Ok has no case of its own and arrives here; a YesNo box never answers Ok, so any other
    // result there counts as No.
    default: return r.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}
} // namespace

// showBox is local to this unit, so this registration is the way callers reach it.
void InstallMessageBoxes() { SetMessageHandler(showBox); }

} // namespace qv
