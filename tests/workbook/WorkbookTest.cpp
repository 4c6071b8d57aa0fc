// The workbook package read back as a spreadsheet program reads it.
#include "runtime/workbook/Workbook.h"
#include "workbook/ProcessLimits.h"
#include "workbook/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using qv::workbook::Workbook;
using zeptest::ReadWorkbook;
using zeptest::ReadWorkbookFile;

TEST(Workbook, ColumnNames)
{
    const std::pair<int, const char*> names[] = {{1, "A"}, {25, "Y"}, {26, "Z"}, {27, "AA"}, {52, "AZ"},
                                                 {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
    for (const auto& [n, name] : names)
        EXPECT_EQ(qv::workbook::ColumnName(n), QString::fromLatin1(name)) << n;
}

TEST(Workbook, CellsReadBackAsWritten)
{
    Workbook b;
    b.SetText(1, 1, QStringLiteral("Almacén"));
    b.SetHeader(1, 1);
    b.SetText(1, 2, QStringLiteral("R.F.C."));
    b.SetHeader(1, 2);
    b.SetText(2, 1, QStringLiteral("      1234.50"));             // blanks kept
    b.SetText(2, 2, QStringLiteral("A&B <S.A.> \"x\""));
    b.SetText(2, 3, QStringLiteral("Almacén"));                   // shared with A1
    b.SetNumber(2, 4, 1234.5);
    b.SetNumber(2, 5, -0.01);
    b.SetDate(2, 6, QDate(2024, 1, 1));                           // serial 45292
    b.SetDate(2, 7, QDate(1, 1, 1));                              // the empty date
    b.SetText(2, 28, QStringLiteral("AB"));
    b.SetText(2, 8, QString());                                   // nothing
    b.SetText(3, 1, QStringLiteral("bell\x07 gone"));
    b.SetNumber(3, 2, 7);
    b.SetText(3, 2, QStringLiteral("replaced"));

    QString error;
    const QByteArray package = b.Package(&error);
    ASSERT_FALSE(package.isEmpty()) << error.toStdString();
    const auto book = ReadWorkbook(package);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                             "xl/styles.xml", "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"})
        EXPECT_TRUE(book.parts.contains(QString::fromLatin1(part))) << part;
    EXPECT_EQ(book.rows, 3);

    struct Want { const char* ref; const char* type; QString value; bool bold, date; };
    const Want want[] = {
        {"A1", "s", QStringLiteral("Almacén"), true, false},
        {"B1", "s", QStringLiteral("R.F.C."), true, false},
        {"A2", "s", QStringLiteral("      1234.50"), false, false},
        {"B2", "s", QStringLiteral("A&B <S.A.> \"x\""), false, false},
        {"C2", "s", QStringLiteral("Almacén"), false, false},
        {"D2", "", QStringLiteral("1234.5"), false, false},
        {"E2", "", QStringLiteral("-0.01"), false, false},
        {"F2", "", QStringLiteral("45292"), false, true},
        {"G2", "", QString(), false, false},
        {"H2", "", QString(), false, false},
        {"AB2", "s", QStringLiteral("AB"), false, false},
        {"A3", "s", QStringLiteral("bell gone"), false, false},
        {"B3", "s", QStringLiteral("replaced"), false, false},
    };
    for (const Want& w : want) {
        // an empty cell may be left out of the sheet altogether
        if (!w.value.isEmpty())
            ASSERT_TRUE(book.cells.contains(QString::fromLatin1(w.ref))) << w.ref;
        const auto& c = book.cells[QString::fromLatin1(w.ref)];
        EXPECT_EQ(c.type, QString::fromLatin1(w.type)) << w.ref;
        EXPECT_EQ(c.value, w.value) << w.ref;
        EXPECT_EQ(c.bold, w.bold) << w.ref;
        EXPECT_EQ(c.date, w.date) << w.ref;
    }
}

TEST(Workbook, SaveWritesAllOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cobranza.xlsx"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    Workbook b;
    b.SetText(1, 1, QStringLiteral("Serie"));
    QString error;
    ASSERT_TRUE(b.Save(path, &error)) << error.toStdString();
    auto book = ReadWorkbookFile(path);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    EXPECT_EQ(book.cells.value(QStringLiteral("A1")).value, QStringLiteral("Serie"));
    // the file was put in place whole: nothing else is left in the folder
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cobranza.xlsx")});

    // An empty workbook is still a sound package.
    b.Clear();
    ASSERT_TRUE(b.Save(path, &error));
    book = ReadWorkbookFile(path);
    EXPECT_TRUE(book.error.isEmpty());
    EXPECT_TRUE(book.cells.isEmpty());

    // A folder that does not exist: refused with a reason, nothing left there.
    const QString bad = dir.filePath(QStringLiteral("no/such/folder/x.xlsx"));
    error.clear();
    EXPECT_FALSE(b.Save(bad, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(bad));

    // A folder where the file should be: refused, the folder untouched.
    const QString folder = dir.filePath(QStringLiteral("carpeta.xlsx"));
    ASSERT_TRUE(QDir().mkpath(folder));
    error.clear();
    EXPECT_FALSE(b.Save(folder, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cobranza.xlsx")});
}

// A disk that fills while the workbook is written: the file there before
// stays as it was, nothing is left beside it, and the reason is given.
TEST(Workbook, AFullDiskKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cobranza.xlsx"));
    Workbook old;
    old.SetText(1, 1, QStringLiteral("anterior"));
    ASSERT_TRUE(old.Save(path));
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    Workbook b;
    for (int r = 1; r <= 3000; ++r) {
        b.SetText(r, 1, QStringLiteral("Cliente %1 de la cartera").arg(r));
        b.SetNumber(r, 2, 1000.25 * r);
    }
    // the package of 3,000 rows is far larger than what the disk takes; the
    // limits cut it anywhere from its first parts to its last
    for (const rlim_t room : {rlim_t(4096), rlim_t(20000), rlim_t(60000)}) {
        SCOPED_TRACE(room);
        QString error;
        bool saved = true;
        {
            zeptest::FileSizeLimit full(room);
            ASSERT_TRUE(full.isSet());
            saved = b.Save(path, &error);
        }
        EXPECT_FALSE(saved);
        EXPECT_FALSE(error.isEmpty());
        QFile now(path);
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        EXPECT_EQ(now.readAll(), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cobranza.xlsx")});
    }
    // with room, it is replaced
    QString error;
    ASSERT_TRUE(b.Save(path, &error)) << error.toStdString();
    EXPECT_EQ(ReadWorkbookFile(path).cells.value(QStringLiteral("A3000")).value, QStringLiteral("Cliente 3000 de la cartera"));
}

// A new workbook gets the permissions the user's file-creation mask leaves;
// one that replaces a file keeps that file's.
TEST(Workbook, NewFilesFollowTheUsersMask)
{
    QTemporaryDir dir;
    Workbook b;
    b.SetText(1, 1, QStringLiteral("x"));
    const mode_t previous = ::umask(077);
    const QString privateFile = dir.filePath(QStringLiteral("privado.xlsx"));
    const bool savedPrivate = b.Save(privateFile);
    ::umask(022);
    const QString sharedFile = dir.filePath(QStringLiteral("compartido.xlsx"));
    const bool savedShared = b.Save(sharedFile);
    ::umask(previous);
    ASSERT_TRUE(savedPrivate && savedShared);
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(privateFile) & others, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(sharedFile) & others, QFileDevice::ReadGroup | QFileDevice::ReadOther);

    // replacing keeps the permissions of the file replaced
    ASSERT_TRUE(QFile::setPermissions(sharedFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(b.Save(sharedFile));
    EXPECT_EQ(QFile::permissions(sharedFile) & others, QFileDevice::ReadGroup);
}

} // namespace
