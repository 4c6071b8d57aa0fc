#include "runtime/core/Message.h"

#include <cstdio>

namespace qv {
namespace {
MessageHandler& handlerSlot() { static MessageHandler h; return h; }
QString& titleSlot() { static QString t; return t; }

MsgAnswer defaultAnswer(MsgButtons b) {
    switch (b) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
    }
    return MsgAnswer::Ok;
}
} // namespace

MsgAnswer ShowMessage(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    MessageRequest req{text, title.isEmpty() ? titleSlot() : title, buttons, icon};
    if (handlerSlot()) return handlerSlot()(req);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(req.title), qUtf8Printable(text));
    return defaultAnswer(buttons);
}

bool AskYesNo(const QString& text, const QString& title) {
    return ShowMessage(text, MsgButtons::YesNo, MsgIcon::Question, title) == MsgAnswer::Yes;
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
ScopedMessageHandler::~ScopedMessageHandler() { SetMessageHandler(std::move(previous_)); }

} // namespace qv
