#pragma once
// File, temporary-name, random-number and Base64 services of the standard
// module. File tests and deletion never raise errors: they answer false.
// Texts in files are in the ANSI code page (see Ansi.h).

#include <QString>

namespace qv_stdfu_mod {

// True when at least one file matches the path (wildcards * ? in its last part).
bool FileExists(const QString& path);
// FileExists as -1 / 0.
short FileExistsFlag(const QString& path);
// Deletes the file(s) matching the path; true when no error occurred (a
// missing file is an error).
bool DeleteFile(const QString& path);
// The whole file as text of the ANSI code page; "" when it does not exist.
QString ReadTextFile(const QString& path);
// ReadTextFile when the trimmed path is not blank, else "".
QString ReadTextFileIfNamed(const QString& path);
// "" for an empty text; otherwise writes the text (ANSI, nothing added) into a
// new temporary file in the folder (the temporary folder when blank) and
// returns its path.
QString WriteTempText(const QString& text, const QString& folder = {});

// Five digits followed by "_qv"; the digits run from 00000 to 09999.
QString RandomName();
// A free file name: folder + RandomName() + ".TMP", in the given folder or
// else the temporary folder (TEMP, TMP, or the system's), ten tries, then in
// the program's folder. The name is reserved by creating the file empty,
// readable by its owner only, so no one else can take it in between. When no
// name is free the message "Error Cannot Open File in " + folder is shown and
// the last name drawn is returned.
QString TempFileName(const QString& folder = {});
// The temporary folder, ending in a separator.
QString TempFolder();

// A random number in [0, 1); seeded from the clock at the first call unless
// RandomSeed gave a seed.
double RandomNumber();
// Restarts the sequence from the value; returns 0.
short RandomSeed(double seed);

// The text's bytes in the ANSI code page as standard Base64, and back.
QString Base64Encode(const QString& text);
QString Base64Decode(const QString& text);

} // namespace qv_stdfu_mod
