#pragma once
// The keys a number box takes: digits, ".", ",", "-", and every key that
// types no character (control keys, Ctrl and Alt shortcuts, navigation).

class QKeyEvent;

namespace qv::screens {

bool NumberKeyAccepted(const QKeyEvent* e);

} // namespace qv::screens
