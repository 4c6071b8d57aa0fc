/*
 * Turns a settings file name and a section name into a PrinterSettings. The lookup gives an empty
 * path when it finds nothing, and the reader answers an empty path with nullopt, so a caller can
 * chain the two and test only the end result. A key that the section lacks leaves its field unset,
 * which lets the caller keep its own value.
 */
#include "runtime/report/PrinterSettings.h"

#include "runtime/core/Ansi.h"
#include "runtime/core/IniFile.h"

#include <QFile>
#include <QFileInfo>

namespace qv::report {

QString FindSettingsFile(const QString& name)
{
    if (name.trimmed().isEmpty()) return {};
    // A file the program names in full is taken as named; a bare name is
    // looked for where every settings file is, never in the current folder.
    const QFileInfo given(name);
    if (given.isAbsolute()) return given.isFile() ? given.absoluteFilePath() : QString();
    return qv::FindSettingsFile(name);
}

// Sections of the same name are merged, and a repeated key takes its last value; a last value that
// is no number leaves the field unset.
std::optional<PrinterSettings> ReadPrinterSettings(const QString& file, const QString& section)
{
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString text = qv::FromAnsi(f.readAll());
    bool inSection = false, found = false;
    PrinterSettings s;
    const auto number = [](const QString& v) -> std::optional<std::int16_t> {
        bool ok = false;
        const int n = v.trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
        // Larger numbers wrap instead of being refused: 70000 becomes 4464 (70000 - 65536).
        return std::int16_t(n);  // 16-bit, as the file has always been read
    };
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int close = line.indexOf(QLatin1Char(']'));
            // A header without its closing bracket takes the rest of the line as its name:
            // "[Default" matches like "[ Default ]".
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            inSection = name.compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            found = found || inSection;
            continue;
        }
        if (!inSection) continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Drops lines without "=" and lines with nothing before it.
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == u"printer") s.printer = value;
        else if (key == u"mode") s.mode = number(value);
        else if (key == u"orientation") s.orientation = number(value);
        else if (key == u"papersize") s.paperSize = number(value);
        else if (key == u"paperlength") s.paperLength = number(value);
        else if (key == u"paperwidth") s.paperWidth = number(value);
        else if (key == u"scale") s.scale = number(value);
        else if (key == u"copies") s.copies = number(value);
        else if (key == u"defaultsource") s.defaultSource = number(value);
        else if (key == u"printquality") s.printQuality = number(value);
        else if (key == u"color") s.color = number(value);
        else if (key == u"duplex") s.duplex = number(value);
    }
    // A section that is there but empty still counts as found and gives settings with no field
    // set.
    if (!found) return std::nullopt;
    return s;
}

} // namespace qv::report
