// The revenue program's general utilities: compressed files in their
// layout, the exclusive-or helpers, per-user settings, the ZIP mark and the
// compaction of a local database.
#include "revenue/shell/PFUNCIONES_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/ui/ShellAccess.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

#include <sqlite3.h>
#include <zlib.h>

namespace {

// Exercises the general helpers against real files, settings and a real SQLite database in
// temporary directories. Two small functions read and write whole files; reading gives an empty
// array when the file cannot be opened, so an empty result does not prove the file exists. The
// tests change something through a helper and then look at the bytes, the stored setting or the
// table directly. Several helpers return their result and also place it in a reference argument,
// and the tests use both.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing truncates what was there, and the file is flushed and closed when f goes out
// of scope. The function returns void because ASSERT_TRUE needs that.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file is compressed into its length minus 1 (32 bits, low byte first)
// and zlib's bytes, and comes back whole; a file not in that form is told
// and stays as it was.
TEST(Utilities, CompressedFilesKeepTheirLayoutAndComeBackWhole)
{
    QTemporaryDir dir;
    QByteArray text;
    // Two hundred similar lines compress well, which the size comparison below relies on.
    for (int i = 0; i < 200; ++i)
        text += "Linea " + QByteArray::number(i) + " del respaldo de facturas\r\n";
    const QString path = dir.filePath("RESPALDO.TXT");
    Write(path, text);

    ASSERT_EQ(PFUNCIONES_MOD::CompressFile(dir.path(), "RESPALDO.TXT"), 0);
    const QByteArray packed = Read(path);
    // Fatal because the next lines index bytes 0 to 3 and read from offset 4.
    ASSERT_GT(packed.size(), 4);
    EXPECT_LT(packed.size(), text.size());
    // Rebuilds the number from its low byte up: a length of 300 would be stored as 299, bytes 2B
    // 01 00 00. The top byte is widened to 32 bits unsigned before the shift, since shifting it as
    // an int could reach the sign bit.
    const quint32 lengthLess1 = quint8(packed[0]) | quint8(packed[1]) << 8 | quint8(packed[2]) << 16 |
                                quint32(quint8(packed[3])) << 24;
    EXPECT_EQ(lengthLess1, quint32(text.size() - 1));
    QByteArray plain(text.size(), '\0');
    uLongf size = uLongf(plain.size());
    // zlib is called directly here, so the layout is checked without relying on the program's own
    // reader. The size goes in as the capacity and comes out as the length written.
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &size,
                         reinterpret_cast<const Bytef*>(packed.constData() + 4), uLong(packed.size() - 4)),
              Z_OK);
    EXPECT_EQ(plain, text);

    ASSERT_EQ(PFUNCIONES_MOD::UncompressFile(dir.path(), "RESPALDO.TXT"), 0);
    EXPECT_EQ(Read(path), text);

    // The bytes alone, and an empty file.
    QByteArray bytes = text;
    ASSERT_EQ(PFUNCIONES_MOD::Compress(bytes), 0);
    // In this form the caller supplies the original length.
    ASSERT_EQ(PFUNCIONES_MOD::Uncompress(bytes, text.size()), 0);
    EXPECT_EQ(bytes, text);
    Write(dir.filePath("VACIO.TXT"), {});
    ASSERT_EQ(PFUNCIONES_MOD::CompressFile(dir.path(), "VACIO.TXT"), 0);
    // Length 0 minus 1 wraps to the largest 32-bit value, hence four FF bytes; the reader must
    // turn that back into 0.
    EXPECT_EQ(Read(dir.filePath("VACIO.TXT")).left(4), QByteArray("\xff\xff\xff\xff", 4));
    ASSERT_EQ(PFUNCIONES_MOD::UncompressFile(dir.path(), "VACIO.TXT"), 0);
    EXPECT_EQ(Read(dir.filePath("VACIO.TXT")), QByteArray());

    // Not a compressed file: told, and left as it was.
    QStringList messages;
    // Collects the messages and answers Ok, so no window waits for a user. It stays in force until
    // the test ends.
    qv::ScopedMessageHandler answer([&](const qv::MessageRequest& r) {
        messages << r.text;
        return qv::MsgAnswer::Ok;
    });
    Write(path, text);
    // Z_DATA_ERROR is zlib's -3, the same number the message shows.
    EXPECT_EQ(PFUNCIONES_MOD::UncompressFile(dir.path(), "RESPALDO.TXT"), Z_DATA_ERROR);
    EXPECT_EQ(messages, QStringList{"ERROR -3: Se tratara de desencriptar el archivo, pero esta incorrecto el formato "});
    EXPECT_EQ(Read(path), text);
}

// Shows two ways of padding. In XorFixed "abc" padded on the left to ten starts with seven spaces,
// so the first three positions are spaces: 'x' ^ ' ' is 'X', and the result is "XYZ".
TEST(Utilities, ExclusiveOr)
{
    QString r;
    // The key padded on the left to the length; combinations of 0 left out.
    EXPECT_EQ(PFUNCIONES_MOD::XorPadded("AB", 2, "", r), "ab");
    EXPECT_EQ(r, "ab");
    EXPECT_EQ(PFUNCIONES_MOD::XorPadded(" B", 2, "x", r), ":");   // ' ' ^ ' ' dropped, 'B' ^ 'x'
    QString back;
    // Applying the same key twice restores the text. This holds here because no character of
    // "Clave9" equals the key's at its position; an equal pair gives 0, is dropped, and would
    // shift the rest.
    EXPECT_EQ(PFUNCIONES_MOD::XorPadded(PFUNCIONES_MOD::XorPadded("Clave9", 6, "k3y", r), 6, "k3y", back), "Clave9");
    // Value padded to ten, text to the length, every position kept.
    EXPECT_EQ(PFUNCIONES_MOD::XorFixed("abc", 3, "xyz", r), "XYZ");
    // Two spaces against two spaces give two null characters, which this function keeps where
    // XorPadded would drop them.
    EXPECT_EQ(PFUNCIONES_MOD::XorFixed("", 2, "  ", r), QString(2, QChar(0)));
}

// Numbers read as dates, texts that are dates, a sentinel's replacement.
TEST(Utilities, Values)
{
    qv::Date d;
    // The digits are day, month and year: 15 01 2026.
    PFUNCIONES_MOD::DateFromNumber(15012026, d);
    EXPECT_EQ(d, qv::Date::fromYmd(2026, 1, 15));
    // The variable still holds the earlier date, so this shows that 0 clears it.
    PFUNCIONES_MOD::DateFromNumber(0, d);
    EXPECT_TRUE(d.isEmpty());
    PFUNCIONES_MOD::DateFromNumber(QVariant(), d);
    EXPECT_TRUE(d.isEmpty());
    short flag = 0;
    // The impossible 31/02/2026 follows two valid dates, so the flag is 1 before it and must be
    // set back to 0.
    for (const auto& [text, expected] : {std::pair{"15/01/2026", 1}, std::pair{"2026-01-15", 1},
                                         std::pair{"31/02/2026", 0}, std::pair{"", 0}, std::pair{"FC", 0}}) {
        PFUNCIONES_MOD::IsDateFlag(QString::fromLatin1(text), flag);
        EXPECT_EQ(flag, expected) << text;
    }
    QString t;
    // The value equals the sentinel 0, so the replacement text is given; 1234.5 differs and is
    // formatted.
    EXPECT_EQ(PFUNCIONES_MOD::FormatOr(0, "#,##0.00", true, 0, "N/A", t), "N/A");
    EXPECT_EQ(PFUNCIONES_MOD::FormatOr(1234.5, "#,##0.00", true, 0, "N/A", t), "1,234.50");
    QStringList marks;
    // Marking position 2 of an empty list extends it with empty entries up to there. A change is
    // marked "S", no change "N", which leaves "N", "", "S" after both calls.
    EXPECT_TRUE(PFUNCIONES_MOD::MarkChange("B", "A", 2, marks));
    EXPECT_FALSE(PFUNCIONES_MOD::MarkChange("A", "A", 0, marks));
    EXPECT_EQ(marks, (QStringList{"N", "", "S"}));
    int position = 0;
    EXPECT_EQ(PFUNCIONES_MOD::FindOne("3", "0101", position), 4);
    EXPECT_EQ(PFUNCIONES_MOD::EscapeChar("a'b'", QLatin1Char('\'')), "a\\'b\\'");
}

// The settings of application "ZEP" are the program's other per-user settings.
TEST(Utilities, UserSettings)
{
    QString v;
    EXPECT_EQ(PFUNCIONES_MOD::GetUserSetting("ZEP", "Ingresos", "UltimaSerie", "NADA", v), "NADA");
    PFUNCIONES_MOD::SaveUserSetting("ZEP", "Ingresos", "UltimaSerie", "FC");
    EXPECT_EQ(PFUNCIONES_MOD::GetUserSetting("ZEP", "Ingresos", "UltimaSerie", "NADA", v), "FC");
    EXPECT_EQ(v, "FC");
    // The general reader, called without an application name, finds the same entry.
    EXPECT_EQ(qv::GetSetting("Ingresos", "UltimaSerie"), "FC");
    PFUNCIONES_MOD::SaveUserSetting("OTRA", "Ingresos", "UltimaSerie", "ND");
    // Saving under another application leaves this one's value alone, and the deletion below
    // spares the other's "ND".
    EXPECT_EQ(PFUNCIONES_MOD::GetUserSetting("ZEP", "Ingresos", "UltimaSerie", "", v), "FC");
    PFUNCIONES_MOD::DeleteUserSetting("ZEP", "Ingresos", "UltimaSerie");
    EXPECT_EQ(PFUNCIONES_MOD::GetUserSetting("ZEP", "Ingresos", "UltimaSerie", "NADA", v), "NADA");
    EXPECT_EQ(PFUNCIONES_MOD::GetUserSetting("OTRA", "Ingresos", "UltimaSerie", "", v), "ND");
}

// The ZIP mark swapped both ways; a local database compacted in its place.
TEST(Utilities, ZipMarkAndCompaction)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath("PAQUETE.ZIP");
    Write(zip, "0000resto");
    EXPECT_TRUE(PFUNCIONES_MOD::SwapZipMark(zip, true));
    EXPECT_EQ(Read(zip), QByteArray("PK\x03\x04resto", 9));
    // The mark is already in place, so nothing is swapped: the result is false and the bytes stay.
    EXPECT_FALSE(PFUNCIONES_MOD::SwapZipMark(zip, true));
    EXPECT_EQ(Read(zip), QByteArray("PK\x03\x04resto", 9));
    // In this direction the result is false even though the mark is swapped back; the file's
    // content shows the change.
    EXPECT_FALSE(PFUNCIONES_MOD::SwapZipMark(zip, false));
    EXPECT_EQ(Read(zip), QByteArray("0000resto"));
    EXPECT_FALSE(PFUNCIONES_MOD::SwapZipMark(dir.filePath("NOHAY.ZIP"), true));

    // The path is shared by the whole program, so its value is kept to be put back at the end.
    const QString saved = QV_DISP_MOD::DataPath;
    QV_DISP_MOD::DataPath = dir.path();
    const QString db = dir.filePath("LOCAL.mdb");
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db).constData(), &h), SQLITE_OK);
    // Inserts 5000 rows of 200 characters, about a million bytes, and deletes all but ten. SQLite
    // keeps the freed pages in the file, which gives the compaction something to recover.
    ASSERT_EQ(sqlite3_exec(h,
                           "CREATE TABLE t (x TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 5000) INSERT INTO t SELECT printf('%0200d', i) FROM n; DELETE FROM t WHERE "
                           "rowid > 10;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);
    const qint64 before = QFileInfo(db).size();
    // A leftover under the temporary name, not a database, must neither stop the compaction nor
    // remain afterwards.
    Write(dir.filePath("LOCAL$.mdb"), "sobrante");
    EXPECT_TRUE(PFUNCIONES_MOD::CompactLocalDb("LOCAL"));
    EXPECT_LT(QFileInfo(db).size(), before);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("LOCAL$.mdb")));
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db).constData(), &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM t", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 10);
    // The statement is finalized first, because sqlite3_close refuses a connection with open
    // statements.
    sqlite3_finalize(st);
    sqlite3_close(h);
    EXPECT_FALSE(PFUNCIONES_MOD::CompactLocalDb("NOHAY"));
    QV_DISP_MOD::DataPath = saved;
}

} // namespace
