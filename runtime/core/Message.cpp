/*
 * Routes each message through one replaceable handler, or to standard error when none is
 * installed. The handler, the fallback title and the running count are function-local statics,
 * built on first use, so they are ready even during static initialisation. Installing a handler
 * hands back the previous one, which lets scoped handlers stack and unwind.
 */
#include "runtime/core/Message.h"

#include <QList>

#include <atomic>
#include <cstdio>

namespace qv {
namespace {
MessageHandler& handlerSlot() { static MessageHandler h; return h; }
QString& titleSlot() { static QString t; return t; }
std::atomic<int>& shownSlot() { static std::atomic<int> n{0}; return n; }

// The buttons of a message, in their order.
QList<MsgAnswer> buttonsOf(MsgButtons b) {
    switch (b) {
    case MsgButtons::Ok: return {MsgAnswer::Ok};
    case MsgButtons::OkCancel: return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
    }
    // Reached only by a value outside the enumeration; a non-empty list keeps first() in
    // DefaultAnswer valid.
    return {MsgAnswer::Ok};
}
} // namespace

MsgAnswer DefaultAnswer(const MessageRequest& request) {
    const QList<MsgAnswer> buttons = buttonsOf(request.buttons);
    // YesNo with Ok as default fails this test and ends at Yes; RetryCancel with Ok ends at
    // Cancel.
    if (buttons.contains(request.defaultButton)) return request.defaultButton;
    // Retry / Cancel without a named default: Cancel, as before.
    if (request.buttons == MsgButtons::RetryCancel) return MsgAnswer::Cancel;
    return buttons.first();
}

MsgAnswer ShowMessage(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                      MsgAnswer defaultButton) {
    MessageRequest req{text, title.isEmpty() ? titleSlot() : title, buttons, icon, defaultButton};
    // Counted before the handler runs, so a handler that reads MessagesShown finds its own message
    // included.
    ++shownSlot();
    if (handlerSlot()) return handlerSlot()(req);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(req.title), qUtf8Printable(text));
    return DefaultAnswer(req);
}

int MessagesShown() { return shownSlot(); }

bool AskYesNo(const QString& text, const QString& title, MsgAnswer defaultButton) {
    return ShowMessage(text, MsgButtons::YesNo, MsgIcon::Question, title, defaultButton) == MsgAnswer::Yes;
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    MessageHandler prev = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return prev;
}

void SetProgramTitle(const QString& title) { titleSlot() = title; }
QString ProgramTitle() { return titleSlot(); }

ScopedMessageHandler::ScopedMessageHandler(MessageHandler handler)
    : previous_(SetMessageHandler(std::move(handler))) {}
// Nested objects must end in reverse order of creation, or the handler of one already gone is put
// back.
ScopedMessageHandler::~ScopedMessageHandler() { SetMessageHandler(std::move(previous_)); }

} // namespace qv
