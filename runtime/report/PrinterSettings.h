#pragma once
// The printer settings file "QVPRN.INI": one section per form, keys
// "Printer", "Mode", "Orientation", "PaperSize", "PaperLength", "PaperWidth",
// "Scale", "Copies", "DefaultSource", "PrintQuality", "Color" and "Duplex"
// (numbers are 16-bit). Sections and keys are matched without regard to case,
// as the file has always been edited by hand.

#include <QString>
#include <cstdint>
#include <optional>

namespace qv::report {

struct PrinterSettings {
    QString printer;
    std::optional<std::int16_t> mode, orientation, paperSize, paperLength, paperWidth, scale,
        copies, defaultSource, printQuality, color, duplex;
};

// Where a settings file named without a folder is found: beside the program,
// then in the user's configuration folder of the system. Empty when absent.
QString FindSettingsFile(const QString& name);

// Reads one section of the file; nullopt when the file or the section is not
// there. The file is read in the ANSI code page.
std::optional<PrinterSettings> ReadPrinterSettings(const QString& file, const QString& section);

} // namespace qv::report
