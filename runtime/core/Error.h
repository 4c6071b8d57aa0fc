#pragma once
// Errors raised by the runtime and by business objects (the numbered errors of
// the system: 1050 "Ya existe el registro", 1055, 1060 fatal data-layer error,
// 1001..1200 the program's own). A raised error unwinds to the handler of the
// entry point, which passes it to QV_LOCFU_MOD::ErrorTrap.

#include <QString>
#include <stdexcept>

namespace qv {

class QvError : public std::runtime_error {
public:
    QvError(int number, const QString& text)
        : std::runtime_error(text.toStdString()), number_(number), text_(text) {}
    int number() const { return number_; }
    const QString& text() const { return text_; }
private:
    int number_;
    QString text_;
};

[[noreturn]] inline void RaiseError(int number, const QString& text) { throw QvError(number, text); }

// Well-known error numbers.
enum : int {
    ErrDuplicate = 1050,      // "Ya existe el registro"
    ErrInitDataLayer = 1055,  // "Unable to initialize C/S DLL"
    ErrFatalData = 1060,      // fatal data-layer error: the program ends
};

} // namespace qv
