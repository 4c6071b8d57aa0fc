#pragma once
// One message-box function for the whole program. The frame installs a handler
// that shows a real message box with the program's title; tests install one that
// records the text and answers as the test says. Without a handler the message
// goes to standard error and the default answer is returned.
//
// A question names the button that Enter presses when it is not the first
// ("Yes / No, No preselected"):
//   if (qv::ShowMessage(u"Desea Continuar ?"_s, qv::MsgButtons::YesNo, qv::MsgIcon::Question, {},
//                       qv::MsgAnswer::No) == qv::MsgAnswer::Yes) ...
//   if (qv::AskYesNo(u"Desea Continuar ?"_s, {}, qv::MsgAnswer::No)) ...

#include <QString>
#include <functional>

namespace qv {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString text;
    QString title;   // empty: the program's title
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    // The button Enter presses (the default answer); Ok, or any answer that is
    // none of the buttons, stands for the first button.
    MsgAnswer defaultButton = MsgAnswer::Ok;
};

// The answer a message gives when the user just presses Enter: its default
// button when that is one of its buttons, else its first button.
MsgAnswer DefaultAnswer(const MessageRequest& request);

using MessageHandler = std::function<MsgAnswer(const MessageRequest&)>;

// Shows a message and returns the user's answer.
MsgAnswer ShowMessage(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                      MsgIcon icon = MsgIcon::None, const QString& title = {},
                      MsgAnswer defaultButton = MsgAnswer::Ok);
// Yes/No question (question icon); true on Yes. Enter answers Yes unless
// defaultButton is No.
bool AskYesNo(const QString& text, const QString& title = {}, MsgAnswer defaultButton = MsgAnswer::Yes);

// How many messages were shown so far (a count that moves with each one): a
// caller that lets other code run compares it with the count before, and
// knows whether that code told the clerk anything.
int MessagesShown();

// Installs the handler; returns the previous one.
MessageHandler SetMessageHandler(MessageHandler handler);

// The program's title, used when a message has none.
void SetProgramTitle(const QString& title);
QString ProgramTitle();

// Installs a handler for the lifetime of the object and restores the previous
// one afterwards. Used by tests and by code that must answer for the user.
class ScopedMessageHandler {
public:
    explicit ScopedMessageHandler(MessageHandler handler);
    ~ScopedMessageHandler();
    ScopedMessageHandler(const ScopedMessageHandler&) = delete;
    ScopedMessageHandler& operator=(const ScopedMessageHandler&) = delete;
private:
    MessageHandler previous_;
};

} // namespace qv
