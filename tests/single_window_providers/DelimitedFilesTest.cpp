// Delimited text files written and read back as the Nafinsa export and other
// procedures use them: the exact bytes of a record, the result codes of every
// failure, and text in any of the three encodings read whole.
#include "single_window/files/QVDF.h"
#include "single_window/files/QVDFFuncs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using single_window::QVDF;

namespace {

// A file that cannot be opened reads as empty bytes, so a comparison with expected content fails.
// No text mode is asked for: "\r\n" reaches the comparison untranslated.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion ends only this helper, and the calling test runs on. The bytes are flushed when
// `f` is destroyed on return, before the test opens the path for reading.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets its own temporary folder, removed with the fixture, so names such as "in.txt" can
// repeat between tests.
class DelimitedFiles : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(DelimitedFiles, RecordsAreWrittenFieldByField)
{
    QVDF f;
    const QString path = Path(u"out.txt"_s);
    ASSERT_EQ(f.CQVDFWOpen(path, u","_s, u"'"_s, 0, QString()), 0);
    EXPECT_EQ(f.CQVDFWOpen(path, u","_s, u"'"_s, 0, QString()), -1);   // already open
    // The second argument is the exact width of the field: 3 cuts "ABCDE" to ABC, and 4 pads "AB"
    // with two spaces.
    EXPECT_EQ(f.CQVDFWPutText(u"ABCDE"_s, 3), 0);
    EXPECT_EQ(f.CQVDFWPutText(u"AB"_s, 4), 0);
    EXPECT_EQ(f.CQVDFWPutNumber(12.5, 0), 0);     // halves to the even neighbour
    EXPECT_EQ(f.CQVDFWPutNumber(13.5, 0), 0);
    // A number has a leading space where the minus sign would stand and no zero before the point:
    // 0.25 gives " .25", while -3 gives "-3".
    EXPECT_EQ(f.CQVDFWPutNumber(0.25, 2), 0);
    EXPECT_EQ(f.CQVDFWPutNumber(-3, 0), 0);
    EXPECT_EQ(f.CQVDFWPutDate(QDate(2020, 12, 31), u"dmy"_s, u"/"_s), 0);
    EXPECT_EQ(f.CQVDFWPutDate(QDate(2020, 12, 31), u"xyz"_s, u"/"_s), -10);   // nothing appended
    EXPECT_EQ(f.CQVDFWPutText(u"Pérez"_s), 0);
    EXPECT_EQ(f.CQVDFWNext(), 0);
    EXPECT_EQ(f.CQVDFWPutText(u"unfinished"_s), 0);
    EXPECT_EQ(f.CQVDFWClose(), 0);   // the record not ended is not written
    EXPECT_EQ(f.CQVDFWClose(), -1);
    EXPECT_EQ(f.CQVDFWPutText(u"X"_s), -1);
    EXPECT_EQ(f.CQVDFWNext(), -1);
    // Only texts carry the delimiter; numbers and dates go bare. The refused date leaves no empty
    // field between 31/12/2020 and Pérez, whose é is one code page byte.
    EXPECT_EQ(ReadAll(path), "'ABC','AB  ', 12, 14, .25,-3,31/12/2020,'P\xE9rez'\r\n");

    // Appending adds records at the end; a TAB separator is written as "\t".
    ASSERT_EQ(f.CQVDFWOpen(path, u"\\t"_s, QString(), 1, QString()), 0);
    f.CQVDFWPutText(u"A"_s);
    f.CQVDFWPutDate(QDate(2024, 3, 5), u"ymd"_s, u"-"_s);
    f.CQVDFWPutDate(QDate(2024, 3, 5), u"mdy"_s, QString());
    f.CQVDFWNext();
    f.CQVDFWClose();
    EXPECT_TRUE(ReadAll(path).endsWith("A\t2024-03-05\t03052024\r\n"));
}

TEST_F(DelimitedFiles, OpenFailuresAreTold)
{
    QVDF f;
    EXPECT_EQ(f.CQVDFROpen(Path(u"missing.txt"_s), 0, u","_s, QString()), -2);
    EXPECT_EQ(f.CQVDFWOpen(Path(u"no/such/folder/out.txt"_s), u","_s, QString(), 0, QString()), -8);
    // A failed open, for reading or writing, leaves the object closed, so the calls below answer
    // -1.
    EXPECT_TRUE(f.IsClosed());
    EXPECT_EQ(f.CQVDFRNext(), -1);
    EXPECT_EQ(f.CQVDFRClose(), -1);
    QString t;
    EXPECT_EQ(f.CQVDFRGetText(t, 10), -1);
}

TEST_F(DelimitedFiles, FieldsAreReadWithTheirCodes)
{
    const QString path = Path(u"in.txt"_s);
    WriteAll(path, "'AB',AB,,  12.5 x,31/12/2020,1/2/2020,31/02/2020,'LONGTEXT'\r\n"
                   "\r\n"
                   "a\tSEPb\r\n");
    QVDF f;
    ASSERT_EQ(f.CQVDFROpen(path, 0, u","_s, u"'"_s), 0);
    QString t;
    EXPECT_EQ(f.CQVDFRGetText(t, 10), -1);   // no record read yet
    ASSERT_EQ(f.CQVDFRNext(), 0);
    // Each get takes the next field of the record, even when it answers with an error code, so
    // these calls must follow the order of the fields in the file.
    EXPECT_EQ(f.CQVDFRGetText(t, 10), 0);
    EXPECT_EQ(t, "AB");
    EXPECT_EQ(f.CQVDFRGetText(t, 10), -5);   // no delimiters
    EXPECT_EQ(t, "AB");
    EXPECT_EQ(f.CQVDFRGetText(t, 10), 0);
    EXPECT_EQ(t, "");
    double n = 0;
    // The blanks before the number and the text after it are passed over: "  12.5 x" gives 12.5
    // with code 0.
    EXPECT_EQ(f.CQVDFRGetNumber(n), 0);
    EXPECT_EQ(n, 12.5);
    QDate d;
    EXPECT_EQ(f.CQVDFRGetDate(d, u"dmy"_s, u"/"_s), 0);
    EXPECT_EQ(d, QDate(2020, 12, 31));
    EXPECT_EQ(f.CQVDFRGetDate(d, u"dmy"_s, u"/"_s), -5);   // too short
    EXPECT_EQ(f.CQVDFRGetDate(d, u"dmy"_s, u"/"_s), -7);   // no such day
    // A text longer than the limit still hands over its first characters: LONGTEXT with 4 gives
    // LONG and code -6.
    EXPECT_EQ(f.CQVDFRGetText(t, 4), -6);
    EXPECT_EQ(t, "LONG");
    EXPECT_EQ(f.CQVDFRGetText(t, 4), -1);                   // past the last field
    EXPECT_EQ(f.CQVDFRGetText(t, 4), -1);
    ASSERT_EQ(f.CQVDFRNext(), 0);                           // an empty line: no fields
    EXPECT_EQ(f.CQVDFRGetText(t, 4), -1);
    f.CQVDFRClose();

    // The separator's letters match whatever their case.
    ASSERT_EQ(f.CQVDFROpen(path, 0, u"\\tsep"_s, QString()), 0);
    f.CQVDFRNext();
    f.CQVDFRNext();
    f.CQVDFRNext();
    // The separator is a tab plus "sep", so "a\tSEPb" splits into a and b. The code is -5 although
    // the open was given an empty delimiter.
    EXPECT_EQ(f.CQVDFRGetText(t, 5), -5);
    EXPECT_EQ(t, "a");
    EXPECT_EQ(f.CQVDFRGetText(t, 5), -5);
    EXPECT_EQ(t, "b");
    EXPECT_EQ(f.CQVDFRNext(), -4);
    f.CQVDFRClose();

    // Without a separator the whole line is the text.
    ASSERT_EQ(f.CQVDFROpen(path, 0, QString(), u"'"_s), 0);
    f.CQVDFRNext();
    f.CQVDFRNext();
    f.CQVDFRNext();
    EXPECT_EQ(f.CQVDFRGetText(t, 20), 0);
    EXPECT_EQ(t, "a\tSEPb");
}

TEST_F(DelimitedFiles, EveryEncodingIsReadWhole)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        // The code GetEncoding must answer. The UTF-16 bytes need their length, 26 (a 2-byte mark
        // and 12 characters of 2 bytes), because they contain zeros that would otherwise end the
        // array early.
        short encoding;
    } cases[] = {
        {"code page", QByteArray("Pe\xF1" "a|\xC1vila\r\n"), 0},
        {"utf-8", QByteArray("\xEF\xBB\xBF" "Pe\xC3\xB1" "a|\xC3\x81vila \xE2\x82\xAC \xC2\xB0 \xF0\x9F\x98\x80\r\n"), 2},
        {"utf-16", QByteArray("\xFF\xFEP\0e\0\xF1\0a\0|\0\xC1\0v\0i\0l\0a\0\r\0\n\0", 26), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString::fromLatin1(c.name));
        WriteAll(path, c.bytes);
        EXPECT_EQ(QVDF::GetEncoding(path), c.encoding);
        QVDF f;
        // The same arguments serve all three files apart from the path, so the reader has to find
        // the encoding by itself.
        ASSERT_EQ(f.CQVDFROpen(path, 0, u"|"_s, QString()), 0);
        ASSERT_EQ(f.CQVDFRNext(), 0);
        QString a, b;
        f.CQVDFRGetText(a, 50);
        f.CQVDFRGetText(b, 50);
        EXPECT_EQ(a, u"Peña"_s);
        EXPECT_TRUE(b.startsWith(u"Ávila"_s)) << b.toStdString();
        if (c.encoding == 2)
            EXPECT_EQ(b, u"Ávila € ° 😀"_s);   // every UTF-8 sequence, not only some lead bytes
        EXPECT_EQ(f.CQVDFRNext(), -4);
    }
    // One whole sequence gives its code point: E2 82 AC carries the bits 2, 02 and 2C, which join
    // as 0x20AC. Five plain letters are no single sequence and give 0.
    EXPECT_EQ(QVDF::ToUTF16(QByteArray("\xE2\x82\xAC")), 0x20ACu);
    EXPECT_EQ(QVDF::ToUTF16(QByteArray("\xC2\xB0")), 0xB0u);
    EXPECT_EQ(QVDF::ToUTF16(QByteArray("abcde")), 0u);
}

// The Nafinsa export's order of calls gives the field texts divided by "|".
TEST_F(DelimitedFiles, TheFunctionsWriteAndReadAtOnce)
{
    const QString in = Path(u"in.txt"_s), out = Path(u"out.txt"_s);
    WriteAll(in, "7|x\r\n");
    ASSERT_EQ(QVDFFuncs::DFROpen(in, 0, u"|"_s, QString()), 0);
    ASSERT_EQ(QVDFFuncs::DFWOpen(out, u"|"_s, QString(), 0, QString()), 0);
    ASSERT_EQ(QVDFFuncs::DFRNext(), 0);
    // Starts at a value other than the 7 in the file, so an untouched variable would show.
    double n = 5;
    EXPECT_EQ(QVDFFuncs::DFRGetNumber(n), 0);
    EXPECT_EQ(n, 7);
    // The width passed is the text's own length, so nothing is cut or padded.
    for (const QString& v : {u"CR000123"_s, u"ABCD800101XY1"_s, u"1500.00"_s})
        EXPECT_EQ(QVDFFuncs::DFWPutText(v, int(v.size())), 0);
    EXPECT_EQ(QVDFFuncs::DFWNext(), 0);
    EXPECT_EQ(QVDFFuncs::DFWClose(), 0);
    EXPECT_EQ(QVDFFuncs::DFRClose(), 0);
    QDate d(2000, 1, 1);
    // With the reading side closed the get answers -1 and leaves the caller's date as it was.
    EXPECT_EQ(QVDFFuncs::DFRGetDate(d, u"dmy"_s, u"/"_s), -1);
    EXPECT_EQ(d, QDate(2000, 1, 1));
    EXPECT_EQ(ReadAll(out), "CR000123|ABCD800101XY1|1500.00\r\n");
}

} // namespace
