#pragma once
// One-line helpers over the program's report object, and the page rules the
// reports share.

#include <QString>
#include <cstdint>

namespace QV_RPRIN_MOD {

std::int32_t SetLanguage(const QString& language);
std::int32_t SetDocName(const QString& name);
std::int32_t SetDocFormat(std::int32_t format);
std::int32_t LoadPrinterSettings();

// Destination code of an output choice: 0 "PRN", 1 "SCR", 2 anything else.
std::int32_t DestinationCode(const QString& output);
// Last usable vertical position of a graphic page of height `py`:
// py - 6 lines when py is below 66 lines, else 60 lines.
std::int32_t GraphicPageLines(std::int32_t py, std::int32_t lineHeight);
// Character-grid and spreadsheet reports: the smaller of py and 66 lines.
std::int32_t TextPageLines(std::int32_t py, std::int32_t lineHeight);

} // namespace QV_RPRIN_MOD
