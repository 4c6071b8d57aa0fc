/*
 * Exercises ParmFile against real files in temporary folders, together with the quoting and file
 * helpers around it. A list of variables goes out as one value per line and comes back by
 * position, so a reading list has to follow the order of the writing list. Reading goes on until a
 * value is missing or does not convert, and the variables not reached keep their contents. A
 * string that names no existing file is itself read as a command line of values. The last tests
 * cover name patterns, temporary files, seeded random numbers and the login name.
 */
#include "runtime/core/Ansi.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/FileFunctions.h"
#include "runtime/core/ParmFile.h"
#include "runtime/core/SysInfo.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace qv_stdfu_mod;

namespace {
// A file that cannot be opened and an empty file both give an empty array, so tests that care
// about existence check it separately.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Opening with WriteOnly truncates, so one path can serve several cases in turn. The ASSERT leaves
// only this helper: the calling test continues after a failure. The file is closed on return,
// before ParmFile opens it.
void writeBytes(const QString& path, const QByteArray& b) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}
} // namespace

TEST(ParmFile, WriteThenReadRoundTrip) {
    QTemporaryDir dir;
    QString path = dir.filePath("parm.txt");
    writeBytes(path, "");  // the file must exist unless the create flag is -1

    short branch = 5;
    int unit = -3;
    long long big = 1234567890123LL;
    double rate = 0.16;
    qv::Currency amount = qv::Currency::fromText(u"12345678901.2345");
    qv::Date due = qv::Date::fromYmd(2024, 1, 31);
    qv::Date stamp = qv::Date::fromYmd(2024, 1, 31, 10, 30, 5);
    // A default Date is the empty date. It is written as #0100-01-01# and must come back as empty,
    // not as a day in the year 100.
    qv::Date none;
    bool flag = true, off = false;
    QString text = QString::fromUtf8("Peña \"La Güera\", S.A.");
    QString empty;
    QList<int> list{1, 2, 3};
    QList<QList<QString>> grid{{"a", "b", "c"}, {"d", "e", "f"}};
    ParmFile(path, ParmWrite, 0, 0,
             {branch, unit, big, rate, amount, due, stamp, none, flag, off, text, empty, list, grid});

    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.startsWith("5\r\n-3\r\n1234567890123\r\n0.16\r\n12345678901.2345\r\n#2024-01-31#\r\n"
                                 "#2024-01-31 10:30:05#\r\n#0100-01-01#\r\n#TRUE#\r\n#FALSE#\r\n"))
        << bytes.constData();
    // The literals are split because a hex escape takes in all hex digits that follow: without the
    // break, the "a" after \xF1 and the "e" after \xFC would join the escape. Inner quotes are
    // stored as @\qt, which leaves the double quote free to delimit the field.
    EXPECT_TRUE(bytes.contains("\"Pe\xF1" "a @\\qtLa G\xFC" "era@\\qt, S.A.\"\r\n\"\"\r\n")) << bytes.constData();
    // Two-dimensional arrays are written in storage order: the first index varies fastest.
    EXPECT_TRUE(bytes.endsWith("1\r\n2\r\n3\r\n\"a\"\r\n\"d\"\r\n\"b\"\r\n\"e\"\r\n\"c\"\r\n\"f\"\r\n"));

    short branch2 = 0;
    int unit2 = 0;
    long long big2 = 0;
    double rate2 = 0;
    qv::Currency amount2;
    // The targets start with values opposite to those in the file (none2 = due here, off2 = true,
    // empty2 = "x"), so a read that skipped an empty or false value would show.
    qv::Date due2, stamp2, none2 = due;
    bool flag2 = false, off2 = true;
    QString text2, empty2 = "x";
    // The shapes are set before reading: the file holds no count between the list and the grid,
    // only their elements, here 3 and then 2 x 3.
    QList<int> list2(3);
    QList<QList<QString>> grid2(2, QList<QString>(3));
    ParmFile(path, ParmRead, 0, 0,
             {branch2, unit2, big2, rate2, amount2, due2, stamp2, none2, flag2, off2, text2, empty2, list2, grid2});
    EXPECT_EQ(branch2, 5);
    EXPECT_EQ(unit2, -3);
    EXPECT_EQ(big2, big);
    EXPECT_EQ(rate2, 0.16);
    EXPECT_EQ(amount2, amount);
    EXPECT_EQ(due2, due);
    EXPECT_EQ(stamp2, stamp);
    EXPECT_TRUE(none2.isEmpty());
    EXPECT_TRUE(flag2);
    EXPECT_FALSE(off2);
    EXPECT_EQ(text2, text);
    EXPECT_EQ(empty2, "");
    EXPECT_EQ(list2, list);
    EXPECT_EQ(grid2, grid);
    EXPECT_TRUE(QFileInfo::exists(path));

    // The delete flag removes the file after reading.
    ParmFile(path, ParmRead, -1, 0, {branch2});
    // Only the first of the file's values was asked for; the fields left unread do not prevent the
    // deletion.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(ParmFile, WriteNeedsAnExistingFileUnlessCreating) {
    QTemporaryDir dir;
    QString missing = dir.filePath("missing.txt");
    int n = 12;
    ParmFile(missing, ParmWrite, 0, 0, {n});
    // With both flags 0 a write to a missing file is silently dropped; the create flag -1 below
    // makes the same call produce it.
    EXPECT_FALSE(QFileInfo::exists(missing));
    ParmFile(missing, ParmWrite, 0, -1, {n});
    EXPECT_EQ(readBytes(missing), "12\r\n");

    // An empty path with the create flag takes a new temporary name.
    qputenv("TEMP", QFile::encodeName(dir.path()));
    // The path is passed by reference and receives the name that was chosen, which is how the
    // caller learns where the values went.
    QString path;
    ParmFile(path, ParmWrite, 0, -1, {n});
    qunsetenv("TEMP");
    EXPECT_TRUE(path.startsWith(dir.path() + "/")) << qPrintable(path);
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QRegularExpression("^0\\d{4}_qv\\.TMP$"))) << qPrintable(path);
    EXPECT_EQ(readBytes(path), "12\r\n");
}

TEST(ParmFile, ReadingRules) {
    QTemporaryDir dir;
    QString path = dir.filePath("p.txt");
    // Several values on one line, quoted commas, blanks around unquoted fields, a bad number.
    writeBytes(path, "  7 , \"a, b \" ,#2024-02-29#\r\n\"x@\\qty\"\r\nabc\r\n9\r\n");
    // The 42 is neither zero nor in the file, so it tells an untouched variable from one that was
    // cleared.
    int a = 0, d = 42;
    QString b, c;
    qv::Date when;
    ParmFile(path, ParmRead, 0, 0, {a, b, when, c, d});
    EXPECT_EQ(a, 7);
    // Commas and line ends both separate fields. Inside quotes the comma and the trailing blank
    // are kept, while "  7 " outside them loses its blanks and gives 7.
    EXPECT_EQ(b, "a, b ");
    EXPECT_EQ(when, qv::Date::fromYmd(2024, 2, 29));
    EXPECT_EQ(c, "x\"y");
    EXPECT_EQ(d, 42);  // "abc" does not convert: the reading ends there

    // A missing field ends the reading too; values read so far keep their contents.
    writeBytes(path, "1\r\n");
    int x = 0, y = 5;
    ParmFile(path, ParmRead, 0, 0, {x, y});
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 5);

    // A 16-bit value out of range does not convert.
    writeBytes(path, "70000\r\n");
    short s = 3;
    ParmFile(path, ParmRead, 0, 0, {s});
    // 70000 is above 32767, the largest short. It is neither cut to 16 bits nor clamped: s keeps
    // its 3.
    EXPECT_EQ(s, 3);

    // ANSI accents are read as such.
    writeBytes(path, "\"Jos\xE9 Nu\xF1" "ez\"\r\n");
    QString name;
    ParmFile(path, ParmRead, 0, 0, {name});
    EXPECT_EQ(name, QString::fromUtf8("José Nuñez"));
}

TEST(ParmFile, CommandLineForm) {
    short branch = 0, unit = 0, store = 0;
    QString user, password, server, service;
    // On a command line values are separated by blanks and an inner quote is written doubled,
    // unlike the @\qt of the file format: "svc ""prod""" gives svc "prod".
    QString cmd = "  5 3 1 jperez \"se cret\" srv01 \"svc \"\"prod\"\"\"  ";
    ParmFile(cmd, ParmRead, 0, 0, {branch, unit, store, user, password, server, service});
    EXPECT_EQ(branch, 5);
    EXPECT_EQ(unit, 3);
    EXPECT_EQ(store, 1);
    EXPECT_EQ(user, "jperez");
    EXPECT_EQ(password, "se cret");
    EXPECT_EQ(server, "srv01");
    EXPECT_EQ(service, "svc \"prod\"");

    // No usable command line: the values stay as they were.
    short b2 = 0;
    QString u2 = "keep";
    QString none = "";
    ParmFile(none, ParmRead, 0, 0, {b2, u2});
    EXPECT_EQ(b2, 0);
    EXPECT_EQ(u2, "keep");

    // Writing back with create flag 0 when the command line names no file writes nothing.
    QString cmd2 = "5 3 1 a b c d";
    ParmFile(cmd2, ParmWrite, 0, 0, {branch});
    // The text is no existing path and must not be turned into a file name by the write.
    EXPECT_FALSE(QFileInfo::exists(cmd2));
}

TEST(ParmFile, PathWithBlanksAsTheCommandLineQuotesIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("mis parametros"));
    const QString file = dir.filePath("mis parametros/inicio \"1\".txt");
    writeBytes(file, "5\r\n3\r\n\"jperez\"\r\n");
    // The command line writes such a path between double quotes, inner quotes doubled.
    QString quoted = "\"" + QString(file).replace("\"", "\"\"") + "\"";
    // Yields the real path when the text, quoted or plain, names an existing file, and an empty
    // string otherwise.
    EXPECT_EQ(ParmFilePath(quoted), file);
    EXPECT_EQ(ParmFilePath(file), file);
    EXPECT_EQ(ParmFilePath("\"" + dir.filePath("none.txt") + "\""), "");
    EXPECT_EQ(ParmFilePath(quoted + " 7"), "");   // more than one value: a command line
    short branch = 0, unit = 0;
    QString user;
    QString path = quoted;
    ParmFile(path, ParmRead, 0, 0, {branch, unit, user});
    EXPECT_EQ(branch, 5);
    EXPECT_EQ(unit, 3);
    EXPECT_EQ(user, "jperez");
    // The caller's variable keeps its quoted form, so the write below has to resolve the path
    // again and still reach the same file.
    EXPECT_EQ(path, quoted);
    // written back to the same file
    branch = 9;
    ParmFile(path, ParmWrite, 0, 0, {branch, unit, user});
    EXPECT_EQ(readBytes(file), "9\r\n3\r\n\"jperez\"\r\n");
}

// Field numbers count from 0, so 4 is the fifth value, the password. Blanking goes by position in
// the file, not by what ParmFile managed to convert: with "abc" first, the read stops at once and
// field 4 is still blanked.
TEST(ParmFile, SecretFieldIsBlankedWhereverTheReadingStopped) {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.txt");
    struct Case {
        const char* what;
        QByteArray before;
        QByteArray after;   // empty: the file is left as it was
    };
    const Case cases[] = {
        {"all seven values", "5\r\n3\r\n1\r\n\"jperez\"\r\n\"se cret\"\r\n\"srv\"\r\n\"svc\"\r\n",
         "5\r\n3\r\n1\r\n\"jperez\"\r\n\"\"\r\n\"srv\"\r\n\"svc\"\r\n"},
        {"branch not a number", "abc\r\n3\r\n1\r\n\"jperez\"\r\n\"x\"\r\n\"srv\"\r\n\"svc\"\r\n",
         "abc\r\n3\r\n1\r\n\"jperez\"\r\n\"\"\r\n\"srv\"\r\n\"svc\"\r\n"},
        {"branch beyond 16 bits", "70000\r\n3\r\n1\r\n\"u\"\r\n\"x\"\r\n",
         "70000\r\n3\r\n1\r\n\"u\"\r\n\"\"\r\n"},
        {"values on one line", "5, 3, 1, \"u, v\", pw , \"srv\"\r\n", "5\r\n3\r\n1\r\n\"u, v\"\r\n\"\"\r\n\"srv\"\r\n"},
        {"no password in the file", "5\r\n3\r\n1\r\n", ""},
        {"password already blank", "5\r\n3\r\n1\r\n\"u\"\r\n\"\"\r\n", ""},
    };
    for (const Case& c : cases) {
        writeBytes(path, c.before);
        short branch = 0, unit = 0, store = 0;
        QString user, password;
        QString p = path;
        ParmFile(p, ParmRead, 0, 0, {branch, unit, store, user, password});
        // The result is true only when the file was changed; an absent or already blank field
        // gives false. A change rewrites the whole file one value per line, as the one-line case
        // shows: pw becomes "" and "u, v" stays a single field.
        EXPECT_EQ(BlankParmField(path, 4), !c.after.isEmpty()) << c.what;
        EXPECT_EQ(readBytes(path), c.after.isEmpty() ? c.before : c.after) << c.what;
    }
    EXPECT_FALSE(BlankParmField(dir.filePath("none.txt"), 4));
    EXPECT_FALSE(BlankParmField("5 3 1 u pw srv svc", 4));   // a command line, not a file
}

// NextToken removes the first value from the text it is given, along with all the blanks after it.
// A value counts only if a blank ends it; otherwise the result is empty and the text is unchanged.
TEST(ParmFile, NextTokenAndQuotes) {
    struct Case { const char* text; const char* value; const char* rest; };
    const Case cases[] = {
        {"abc def ", "abc", "def "},
        {"\"a b\" c ", "a b", "c "},
        {"\"say \"\"hi\"\"\"   next ", "say \"hi\"", "next "},
        {"abc", "", "abc"},            // no blank: nothing taken
        {"\"open ", "", "\"open "},    // no closing quote
        {" ", "", " "},
    };
    for (const Case& c : cases) {
        QString t = c.text;
        EXPECT_EQ(NextToken(t), c.value) << c.text;
        EXPECT_EQ(t, c.rest) << c.text;
    }
    EXPECT_EQ(EncodeQuotes("a\"b\"c"), "a@\\qtb@\\qtc");
    EXPECT_EQ(DecodeQuotes("a@\\qtb@\\qtc"), "a\"b\"c");
    EXPECT_EQ(DecodeQuotes(EncodeQuotes("\"\"")), "\"\"");
}

TEST(Files, NamesAndTests) {
    QTemporaryDir dir;
    for (int i = 0; i < 20; ++i) {
        const QString n = RandomName();
        ASSERT_TRUE(n.contains(QRegularExpression("^0\\d{4}_qv$"))) << qPrintable(n);
    }
    const QString t1 = TempFileName(dir.path());
    // The folder may be given with or without its final slash. The first file already exists by
    // now, so the second name has to differ.
    const QString t2 = TempFileName(dir.path() + "/");
    EXPECT_NE(t1, t2);
    EXPECT_TRUE(QFileInfo(t1).isFile());  // reserved
    // Neither the group nor others may read the temporary file.
    EXPECT_EQ(QFileInfo(t1).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_TRUE(FileExists(dir.filePath("*_qv.TMP")));
    EXPECT_EQ(FileExistsFlag(t1), -1);
    EXPECT_EQ(FindFile(t1), QFileInfo(t1).fileName());
    EXPECT_EQ(FindFile(dir.filePath("*.none")), "");
    // The pattern removes both temporary files in one call. Deleting t1 again then returns false
    // because nothing matches.
    EXPECT_TRUE(DeleteFile(dir.filePath("*_qv.TMP")));
    EXPECT_FALSE(FileExists(t1));
    EXPECT_FALSE(DeleteFile(t1));

    // Empty text creates no file and returns an empty name.
    EXPECT_EQ(WriteTempText("", dir.path()), "");
    const QString w = WriteTempText(QString::fromUtf8("año\r\n"), dir.path());
    EXPECT_EQ(readBytes(w), "a\xF1o\r\n");
    EXPECT_EQ(ReadTextFile(w), QString::fromUtf8("año\r\n"));
    EXPECT_EQ(ReadTextFile(dir.filePath("nothing")), "");
    EXPECT_EQ(ReadTextFileIfNamed("  "), "");

    EXPECT_EQ(Base64Encode("ab"), "YWI=");
    EXPECT_EQ(Base64Decode(Base64Encode("ab")), "ab");
    EXPECT_EQ(Base64Decode(Base64Encode(QString::fromUtf8("Niño"))), QString::fromUtf8("Niño"));

    RandomSeed(7);
    const double r1 = RandomNumber();
    // The same seed must restart the same sequence; the value lies in [0, 1).
    RandomSeed(7);
    EXPECT_EQ(RandomNumber(), r1);
    EXPECT_GE(r1, 0.0);
    EXPECT_LT(r1, 1.0);
}

TEST(Files, UserAndMachineNames) {
    const QByteArray saved = qgetenv("LOGNAME");
    qputenv("LOGNAME", "");
    EXPECT_EQ(LogName(), "GUEST");
    qputenv("LOGNAME", "jperez");
    EXPECT_EQ(LogName(), "jperez");
    EXPECT_EQ(UserLogin(), "jperez");
    // A size of 4 gives three characters, one fewer than asked for.
    EXPECT_EQ(UserLogin(4), "jpe");
    // The environment belongs to the whole process, so the value is put back for tests that run
    // later.
    qputenv("LOGNAME", saved);
    EXPECT_FALSE(WorkstationName().isEmpty());
}
