// The first sheet of a chosen workbook read back as rows of texts: an .xlsx
// made by the program's own writer, small Excel 97-2003 files (made by
// make_collections_xls.py), and files that cannot be read.
#include "runtime/core/Currency.h"
#include "runtime/workbook/Workbook.h"
#include "runtime/workbook/WorkbookReader.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iterator>
#include "support/BuildPaths.h"

namespace {

using qv::workbook::ReadFirstSheet;

TEST(WorkbookReader, AnXlsxReadsBackWhatWasWritten) {
    qv::workbook::Workbook b;
    b.SetText(1, 1, QStringLiteral("Identificador"));
    b.SetHeader(1, 1);
    b.SetText(2, 1, QStringLiteral("L1"));
    b.SetText(2, 2, QStringLiteral("  FPC "));              // blanks kept
    b.SetNumber(2, 3, 202);
    b.SetText(3, 1, QStringLiteral("Almacén & <Cía>"));
    b.SetNumber(3, 3, 12.5);
    b.SetNumber(3, 4, -0.01);
    b.SetText(5, 2, QStringLiteral("L1"));                  // row 4 empty, shared text again
    b.SetDate(5, 3, QDate(2024, 1, 1));                      // its day serial
    // amounts of more than six significant digits come back in full
    b.SetNumber(6, 1, 12345.67);
    b.SetNumber(6, 2, 1234567.89);
    b.SetNumber(6, 3, 0.0001);
    b.SetNumber(6, 4, -98765.4321);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hoja.xlsx"));
    ASSERT_TRUE(b.Save(path));

    QList<QStringList> rows;
    QString error;
    ASSERT_TRUE(ReadFirstSheet(path, rows, &error)) << error.toStdString();
    const QList<QStringList> expected = {
        {QStringLiteral("Identificador")},
        {QStringLiteral("L1"), QStringLiteral("  FPC "), QStringLiteral("202")},
        {QStringLiteral("Almacén & <Cía>"), QString(), QStringLiteral("12.5"), QStringLiteral("-0.01")},
        {},
        {QString(), QStringLiteral("L1"), QStringLiteral("45292")},
        {QStringLiteral("12345.67"), QStringLiteral("1234567.89"), QStringLiteral("0.0001"), QStringLiteral("-98765.4321")},
    };
    EXPECT_EQ(rows, expected);
}

// Amounts at the edges of the amount type, as number cells and as texts: the
// text read keeps the cell's sign and digits in full (no exponent), so what
// the amount holds reads as it, and what it does not is refused by the
// amount, never taken with the other sign.
TEST(WorkbookReader, AmountsAtTheEdgesOfTheAmountTypeKeepTheirSign) {
    struct Case { double number; const char* text; const char* amount; };   // amount nullptr: refused
    const Case cases[] = {
        {922337203685477.5, "922337203685477.5807", "922337203685477.5"},
        {-922337203685477.5, "-922337203685477.5808", "-922337203685477.5"},
        {922337203685478.0, "922337203685477.5808", nullptr},
        {-922337203685478.0, "-922337203685477.5809", nullptr},
        {1e300, "123456789012345678901234567890", nullptr},
        {-1e20, "-99999999999999999999.99", nullptr},
        {1e-30, "0.000000000000000000000000000001", "0"},
    };
    qv::workbook::Workbook b;
    int row = 1;
    for (const Case& c : cases) {
        b.SetNumber(row, 1, c.number);
        b.SetText(row, 2, QString::fromLatin1(c.text));
        ++row;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edges.xlsx"));
    ASSERT_TRUE(b.Save(path));
    QList<QStringList> rows;
    QString error;
    ASSERT_TRUE(ReadFirstSheet(path, rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.size(), int(std::size(cases)));
    for (int i = 0; i < rows.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        ASSERT_EQ(rows[i].size(), 2);
        const QString number = rows[i][0];
        EXPECT_FALSE(number.contains(u'e') || number.contains(u'E')) << number.toStdString();
        EXPECT_EQ(number.startsWith(u'-'), c.number < 0) << number.toStdString();
        EXPECT_EQ(rows[i][1], QString::fromLatin1(c.text));
        for (const QString& cell : {number, rows[i][1]}) {
            bool ok = false;
            const qv::Currency v = qv::Currency::fromText(cell, &ok);
            if (c.amount && cell == number) {
                EXPECT_TRUE(ok) << cell.toStdString();
                EXPECT_EQ(v, qv::Currency::fromText(QString::fromLatin1(c.amount))) << cell.toStdString();
            } else if (!c.amount) {
                EXPECT_FALSE(ok) << cell.toStdString();
                EXPECT_TRUE(v.isZero());
            } else {
                EXPECT_TRUE(ok) << cell.toStdString();
                EXPECT_EQ(v.sign(), c.number < 0 ? -1 : (c.number > 1 ? 1 : 0)) << cell.toStdString();
            }
        }
    }
}

TEST(WorkbookReader, AnXlsReadsItsTextsAndNumbers) {
    QList<QStringList> rows;
    QString error;
    ASSERT_TRUE(ReadFirstSheet(zeptest::SourceFile(QStringLiteral("tests/workbook/fixtures/collections.xls")), rows, &error))
        << error.toStdString();
    const QList<QStringList> expected = {
        {QStringLiteral("Identificador"), QStringLiteral("Serie"), QStringLiteral("Folio")},
        {QStringLiteral("L1"), QStringLiteral("FPC"), QStringLiteral("202")},
        {QStringLiteral("L2"), QStringLiteral(" FPG "), QStringLiteral("00000201")},
    };
    EXPECT_EQ(rows, expected);

    // amounts of more than six significant digits come back in full
    ASSERT_TRUE(ReadFirstSheet(zeptest::SourceFile(QStringLiteral("tests/workbook/fixtures/amounts.xls")), rows, &error))
        << error.toStdString();
    const QList<QStringList> amounts = {
        {QStringLiteral("Importe"), QStringLiteral("Pagado")},
        {QStringLiteral("12345.67"), QStringLiteral("1234567.89")},
        {QStringLiteral("0.0001"), QStringLiteral("-98765.4321")},
    };
    EXPECT_EQ(rows, amounts);
}

// A zip package of one stored entry, written by hand: enough for a reader to
// find its directory and no workbook in it.
QByteArray OneEntryZip(const char* name, const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    const QByteArray file(name);
    QByteArray out;
    const auto u16 = [&out](quint32 v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto u32 = [&](quint32 v) { u16(v & 0xFFFF); u16(v >> 16); };
    const auto common = [&] {
        u16(20); u16(0); u16(0); u16(0); u16(0x21);   // version, flags, stored, time, date
        u32(crc); u32(quint32(data.size())); u32(quint32(data.size()));
        u16(quint32(file.size())); u16(0);
    };
    u32(0x04034b50);
    common();
    out.append(file).append(data);
    const quint32 directory = quint32(out.size());
    u32(0x02014b50);
    u16(20);
    common();
    u16(0); u16(0); u16(0); u32(0); u32(0);   // comment, disk, attributes, local header at 0
    out.append(file);
    const quint32 directorySize = quint32(out.size()) - directory;
    u32(0x06054b50);
    u16(0); u16(0); u16(1); u16(1);
    u32(directorySize); u32(directory); u16(0);
    return out;
}

TEST(WorkbookReader, FilesThatCannotBeReadSayWhy) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& data) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    };
    // A package without its workbook part.
    const QByteArray noSheets = OneEntryZip("docProps/app.xml", QByteArray("<Properties/>"));
    const struct {
        QString path;
        const char* why;
    } cases[] = {
        {dir.filePath(QStringLiteral("no-existe.xlsx")), "el archivo no existe"},
        {write("texto.csv", "L1,FPC,202\n"), "solo se leen libros de Excel"},
        {write("basura.xlsx", QByteArray(300, 'x')), "no es un libro de Excel"},
        {write("basura.xls", QByteArray(1024, '\x01')), "no es un libro de Excel"},
        {write("sin-hojas.xlsx", noSheets), "no es un libro de Excel"},
    };
    for (const auto& c : cases) {
        QList<QStringList> rows{{QStringLiteral("previous")}};
        QString error;
        EXPECT_FALSE(ReadFirstSheet(c.path, rows, &error)) << c.path.toStdString();
        // the file named first, then why
        EXPECT_TRUE(error.startsWith(QFileInfo(c.path).fileName() + QStringLiteral(": "))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.why))) << error.toStdString();
        EXPECT_TRUE(rows.isEmpty()) << c.path.toStdString();
    }
}

} // namespace
