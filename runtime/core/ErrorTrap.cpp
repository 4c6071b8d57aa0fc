/*
 * Turns a caught error number into a message box and a pair of codes for the handler that caught
 * it. Both ErrorTrap overloads end in trap, which works on the shared ErrText; the fatal case goes
 * on to EndProgram, which runs the hook and then the installed handler, or std::exit when there is
 * none. Hook and handler live in function-local statics and are swapped through the two setters.
 */
#include "runtime/core/ErrorTrap.h"

#include "runtime/core/Error.h"

#include <cstdlib>

namespace QV_LOCFU_MOD {

int ErrNumber = 0;
QString ErrText;

namespace {
// Built at first use, so a handler can be installed even while the globals of other files are
// being set up.
std::function<void()>& endHandler() {
    static std::function<void()> h;
    return h;
}
std::function<void()>& endHook() {
    static std::function<void()> h;
    return h;
}

// A number as the system writes it: a leading blank for a non-negative one.
QString withSignBlank(int n) { return n >= 0 ? u' ' + QString::number(n) : QString::number(n); }

// Each path clears ErrText, because the QvError overload keeps a text already there and a stale
// one would hide the next error's own.
int trap(int number, int& outCode) {
    outCode = number;
    switch (number) {
    case 0:
        ErrText.clear();
        return 0;
    case 76:
    case 481:
        outCode = -10;
        ErrText.clear();
        return -11;
    case 3022:
        QV_LOCFU_MOD::ShowMessage(QStringLiteral("Ya existe el registro"), qv::MsgButtons::Ok);
        break;
    case 2004:
        QV_LOCFU_MOD::ShowMessage(QStringLiteral("Transaction Log Is Full, must commit or rollback"), qv::MsgButtons::YesNo);
        break;
    case 3197:
        QV_LOCFU_MOD::ShowMessage(QStringLiteral("Los datos fueron modificados por otro usuario (%1).Descarta modificaciones"),
                    qv::MsgButtons::YesNo);
        break;
    case qv::ErrFatalData:
        QV_LOCFU_MOD::ShowMessage(ErrText, qv::MsgButtons::Ok);
        // Cleared before EndProgram because the default ending does not return.
        ErrText.clear();
        EndProgram();
        return number;
    default:
        if (number >= 1001 && number <= 1200)
            QV_LOCFU_MOD::ShowMessage(ErrText, qv::MsgButtons::Ok);
        else
            QV_LOCFU_MOD::ShowMessage(QStringLiteral("Error No. ") + withSignBlank(number) + QStringLiteral(" : ") + ErrText,
                        qv::MsgButtons::Ok);
        break;
    }
    ErrText.clear();
    return number;
}
} // namespace

int ErrorTrap(int& outCode) { return trap(ErrNumber, outCode); }

int ErrorTrap(int& outCode, const qv::QvError& current) {
    if (ErrText.isEmpty()) ErrText = current.text();
    ErrNumber = current.number();
    return trap(current.number(), outCode);
}

void ShowMessage(const QString& prompt, qv::MsgButtons buttons) { (void)qv::ShowMessage(prompt, buttons); }

void EndHook() {
    if (endHook()) endHook()();
}

void EndProgram() {
    EndHook();
    if (endHandler()) {
        endHandler()();
        return;
    }
    std::exit(1);
}

std::function<void()> SetEndProgramHandler(std::function<void()> handler) {
    // The old function is moved out before the slot is overwritten, so the caller can put it back
    // later.
    std::function<void()> prev = std::move(endHandler());
    endHandler() = std::move(handler);
    return prev;
}

std::function<void()> SetEndHook(std::function<void()> hook) {
    std::function<void()> prev = std::move(endHook());
    endHook() = std::move(hook);
    return prev;
}

} // namespace QV_LOCFU_MOD
