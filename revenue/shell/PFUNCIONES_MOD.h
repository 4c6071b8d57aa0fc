#pragma once
// The revenue program's general utilities: per-user settings, numbered text
// files, values with defaults for null, the exclusive-or helpers, the main
// menu's and tool bar's switches, zlib compression of bytes and files, the
// ZIP mark, and the compaction of a local database.
//
//   PFUNCIONES_MOD::SaveUserSetting("ZEP", "Ingresos", "UltimaSerie", "FC");
//   QString v;
//   PFUNCIONES_MOD::GetUserSetting("ZEP", "Ingresos", "UltimaSerie", "", v);   // "FC"
//
//   PFUNCIONES_MOD::CompressFile(folder, "RESPALDO.TXT");     // 4 bytes + zlib
//   PFUNCIONES_MOD::UncompressFile(folder, "RESPALDO.TXT");   // the text again
//
// A compressed file holds a 32-bit integer, least significant byte first:
// the length of the uncompressed file minus 1, then zlib's compressed bytes.
//
// File transfers by FTP are not part of this module.

#include "runtime/core/Date.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace PFUNCIONES_MOD {

// --- per-user settings: QSettings of organisation "ZEP" and the application
// ("ZEP": the store of the program's other per-user settings) ---
void SaveUserSetting(const QString& application, const QString& section, const QString& key, const QString& value);
// The setting, or the default when there is none; also put into value.
QString GetUserSetting(const QString& application, const QString& section, const QString& key, const QString& def,
                       QString& value);
void DeleteUserSetting(const QString& application, const QString& section, const QString& key);

// --- text files ---
// flag 1 when a file is at the path, else 0.
void FileExists(const QString& path, short& flag);
// Opens the file for writing (replacing it) under a free number: the number,
// 0 on any error (also put into fileNumber).
[[nodiscard]] int OpenOutputFile(const QString& path, int& fileNumber);
// Writes the text as one line (CR LF); 1 when done, 0 on error (also put into flag).
[[nodiscard]] int WriteLine(int fileNumber, const QString& text, short& flag);
// Closes the file; 1 when done, 0 on error (also put into flag).
[[nodiscard]] int CloseFile(int fileNumber, short& flag);
// Copies the input text file to the output line by line; a line whose
// trimmed text equals the trimmed entry i of the first row (tried from 1 up
// to entries) is written as the entry i of the second row instead.
void ReplaceLines(const QString& input, const QString& output, const QList<QStringList>& table, int entries);

// --- values ---
// flag 1 when the value can be read as a date (a date, or a text "dd/mm/yyyy"
// or "yyyy-mm-dd"), else 0.
void IsDateFlag(const QVariant& value, short& flag);
// A number above 0 read as "##/##/####" (15012026 is 15/01/2026); anything
// else is the date 01/01/100, the empty date.
void DateFromNumber(const QVariant& value, qv::Date& date);
QVariant NullTo(const QVariant& value, const QVariant& def);
QVariant FieldOr(const QVariant& field, const QVariant& def);
// The value formatted with the picture; also put into text.
QString FormatTo(const QVariant& value, const QString& format, QString& text);
// The replacement when the flag is set and the value equals the sentinel,
// otherwise the value formatted; also put into text.
QString FormatOr(const QVariant& value, const QString& format, bool flag, const QVariant& sentinel,
                 const QString& replacement, QString& text);
// "S" at the index (from 0) when the values differ, else "N"; true when they differ.
[[nodiscard]] bool MarkChange(const QVariant& now, const QVariant& before, int index, QStringList& marks);
QString CharOf(int code, QString& text);
// Position (from 1) of the first "1" of the text from the start position
// (given as text), 0 when there is none; also put into position.
[[nodiscard]] int FindOne(const QString& start, const QString& text, int& position);
// A backslash before every occurrence of the character.
QString EscapeChar(const QString& text, QChar c);

// --- exclusive or ---
// The key padded with blanks on the left to the length; each character of
// the text combined with the key's character at its position; a combination
// that gives 0 is left out.
QString XorPadded(const QString& text, int length, const QString& key, QString& result);
// The value padded with blanks on the left to ten characters and the text to
// the length; for each position up to the length the combination of the two
// characters.
QString XorFixed(const QString& value, int length, const QString& text, QString& result);

// --- the main frame's menu bar and tool bar ---
void EnableMenuItem(const QString& id, bool flag);
void EnableToolButton(const QString& id, bool flag);
void Nothing();

// --- compression (zlib) ---
// The bytes replaced by their compressed form (a buffer of n + 1 % of n + 12
// bytes); zlib's status, 0 when done (the bytes stay as they were otherwise).
[[nodiscard]] int Compress(QByteArray& bytes);
// The bytes replaced by their uncompressed form, into a buffer of h + 1 % of
// h + 12 bytes (h the size hint); zlib's status, 0 when done.
[[nodiscard]] int Uncompress(QByteArray& bytes, qint64 hint);
// The file (folder and name) replaced by its compressed form: the 32-bit
// length minus 1, then the compressed bytes. zlib's status, 0 when done; -1
// when the file cannot be read or written (it then stays as it was).
[[nodiscard]] int CompressFile(const QString& folder, const QString& name);
// The file written by CompressFile replaced by its uncompressed bytes. When
// they cannot be uncompressed, "ERROR <status>: Se tratara de desencriptar el
// archivo, pero esta incorrecto el formato " is shown and the file is left as
// it was. zlib's status, 0 when done; -1 when the file cannot be read or written.
[[nodiscard]] int UncompressFile(const QString& folder, const QString& name);
// No file: false. First four bytes "0000" and the flag set: they become the
// ZIP local-header mark ("PK", 3, 4) and the result is true; the mark and the
// flag not set: they become "0000" (false). Otherwise the file stays (false).
[[nodiscard]] bool SwapZipMark(const QString& path, bool flag);
// Compacts the local database "<name>.mdb" of the data folder (an embedded
// database file): into the work copy "<name>$.mdb" (a leftover one is deleted
// first), which then replaces it. False when the file is missing or cannot
// be compacted; it then stays as it was.
[[nodiscard]] bool CompactLocalDb(const QString& name);

} // namespace PFUNCIONES_MOD
