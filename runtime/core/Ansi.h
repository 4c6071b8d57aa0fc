#pragma once
// The Windows ANSI code page (Windows-1252) used by the parameter file, the
// text and spreadsheet files the programs write, and other files exchanged
// with the organisation's older tools. Locale-independent.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qv {

// Text to Windows-1252 bytes. Characters the code page lacks become "?".
QByteArray ToAnsi(QStringView text);
// Windows-1252 bytes to text. The five unassigned bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same value.
QString FromAnsi(QByteArrayView bytes);

} // namespace qv
