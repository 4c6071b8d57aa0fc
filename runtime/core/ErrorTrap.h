#pragma once
// The standard error trap. Every entry point's handler stores the number and
// text of the error it caught (or passes the caught qv::QvError) and calls
// ErrorTrap, which shows the message the error deserves:
//   0            nothing;
//   76, 481      ignored (out code -10, result -11: the handler carries on);
//   3022         "Ya existe el registro";
//   2004         "Transaction Log Is Full, must commit or rollback" (Yes/No);
//   3197         the "modified by another user" notice (Yes/No);
//   1060         the fatal data-layer text, then EndProgram: the program ends;
//   1001..1200   the program's own errors, their text (1050 "Ya existe el registro");
//   other        "Error No. <n> : <text>".
// Messages go through qv::ShowMessage.

#include "runtime/core/Message.h"

#include <QString>
#include <functional>

namespace qv {
class QvError;
}

namespace QV_LOCFU_MOD {

// Number and text of the error being handled; the text is cleared by the trap.
extern int ErrNumber;
extern QString ErrText;

// Handles ErrNumber / ErrText. outCode and the result are the error number,
// except: 0 -> 0 and 0; 76 and 481 -> -10 and -11.
int ErrorTrap(int& outCode);
// Handles the error just caught: its number, and its text unless ErrText is
// already set.
int ErrorTrap(int& outCode, const qv::QvError& current);

// A message box with the prompt and the buttons; the answer is ignored.
void ShowMessage(const QString& prompt, qv::MsgButtons buttons = qv::MsgButtons::Ok);

// Runs EndHook, then ends the program at once through the installed handler.
// The default handler ends the process (exit status 1). The frame installs one
// that ends the data layer and the application; tests install one that records
// the call. When a handler returns, EndProgram returns too.
void EndProgram();
// The hook run before the program ends; empty unless one is set.
void EndHook();
// Install handlers; each returns the previous one. An empty function restores
// the default.
std::function<void()> SetEndProgramHandler(std::function<void()> handler);
std::function<void()> SetEndHook(std::function<void()> hook);

} // namespace QV_LOCFU_MOD
