// Workbooks made to hurt the reader: each is refused with a message naming
// the file and what is wrong, within a bounded amount of memory, and the
// reader goes on reading sound files afterwards.
#include "runtime/workbook/Workbook.h"
#include "runtime/workbook/WorkbookReader.h"
#include "workbook/ProcessLimits.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include "support/BuildPaths.h"

namespace {

using qv::workbook::ReadFirstSheet;

// One entry of a zip package: its bytes come from a producer called until it
// gives an empty piece, so that a part of hundreds of megabytes is packed
// without ever being held whole.
struct Entry {
    QByteArray name;
    std::function<QByteArray()> next;
    bool deflate = false;
    // A directory that states a smaller size than the data unpacks to.
    qint64 statedSize = -1;
};

Entry Part(const char* name, const QByteArray& data, bool deflate = false)
{
    auto given = std::make_shared<bool>(false);
    return {name, [data, given]() {
                if (*given)
                    return QByteArray();
                *given = true;
                return data;
            },
            deflate};
}

// `count` times the piece, as a part that packs to almost nothing.
Entry Repeated(const char* name, const QByteArray& head, const QByteArray& piece, qint64 count, const QByteArray& tail)
{
    auto state = std::make_shared<qint64>(-1);
    return {name, [=]() {
                const qint64 at = (*state)++;
                if (at < 0)
                    return head;
                if (at * 4096 < count) {
                    const qint64 n = std::min<qint64>(4096, count - at * 4096);
                    return piece.repeated(qsizetype(n));
                }
                if (at * 4096 < count + 4096)
                    return tail;
                return QByteArray();
            },
            true};
}

QByteArray Zip(const std::vector<Entry>& entries)
{
    QByteArray out, directory;
    const auto u16 = [](QByteArray& b, quint32 v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto u32 = [&](QByteArray& b, quint32 v) { u16(b, v & 0xFFFF); u16(b, v >> 16); };
    for (const Entry& e : entries) {
        QByteArray packed;
        uLong crc = crc32(0, nullptr, 0);
        qint64 size = 0;
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
        for (QByteArray piece = e.next();; piece = e.next()) {
            const bool last = piece.isEmpty();
            crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()), uInt(piece.size()));
            size += piece.size();
            if (!e.deflate) {
                packed += piece;
            } else {
                z.next_in = reinterpret_cast<Bytef*>(piece.data());
                z.avail_in = uInt(piece.size());
                char buffer[65536];
                do {
                    z.next_out = reinterpret_cast<Bytef*>(buffer);
                    z.avail_out = sizeof buffer;
                    deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
                    packed.append(buffer, qsizetype(sizeof buffer - z.avail_out));
                } while (z.avail_out == 0);
            }
            if (last)
                break;
        }
        deflateEnd(&z);
        const quint32 stated = quint32(e.statedSize >= 0 ? e.statedSize : size);
        const auto common = [&](QByteArray& b) {
            u16(b, 20); u16(b, 0); u16(b, e.deflate ? 8 : 0); u16(b, 0); u16(b, 0x21);
            u32(b, quint32(crc)); u32(b, quint32(packed.size())); u32(b, stated);
            u16(b, quint32(e.name.size())); u16(b, 0);
        };
        const quint32 offset = quint32(out.size());
        u32(out, 0x04034b50);
        common(out);
        out.append(e.name).append(packed);
        u32(directory, 0x02014b50);
        u16(directory, 20);
        common(directory);
        u16(directory, 0); u16(directory, 0); u16(directory, 0); u32(directory, 0); u32(directory, offset);
        directory.append(e.name);
    }
    const quint32 at = quint32(out.size());
    out.append(directory);
    u32(out, 0x06054b50);
    u16(out, 0); u16(out, 0); u16(out, quint32(entries.size())); u16(out, quint32(entries.size()));
    u32(out, quint32(directory.size())); u32(out, at); u16(out, 0);
    return out;
}

// A workbook whose first sheet is that part, with those shared strings.
QByteArray Book(Entry sheet, Entry strings = Part("xl/sharedStrings.xml", "<sst/>"))
{
    sheet.name = "xl/worksheets/sheet1.xml";
    return Zip({Part("xl/workbook.xml", "<workbook><sheets><sheet name=\"Hoja1\" sheetId=\"1\" r:id=\"rId1\" "
                                        "xmlns:r=\"urn:r\"/></sheets></workbook>"),
                Part("xl/_rels/workbook.xml.rels",
                     "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"),
                strings, sheet});
}

QByteArray SheetOf(const QByteArray& rows)
{
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

class HostileWorkbook : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Everything below is read within 1 GB more than the test started
        // with: a reader that grew with what a file names fails here.
        zeptest::LimitAddressSpace(1024ll * 1024 * 1024);
    }
    QString write(const QString& name, const QByteArray& data)
    {
        QFile f(dir_.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(data), data.size());
        return f.fileName();
    }
    QTemporaryDir dir_;
};

TEST_F(HostileWorkbook, EachIsRefusedNamingTheFileAndTheCell)
{
    // A sound workbook, cut in half: its directory is gone.
    qv::workbook::Workbook sound;
    for (int r = 1; r <= 200; ++r)
        sound.SetText(r, 1, QStringLiteral("renglón %1").arg(r));
    const QByteArray whole = sound.Package();
    ASSERT_FALSE(whole.isEmpty());
    QFile xls(zeptest::SourceFile(QStringLiteral("tests/workbook/fixtures/collections.xls")));
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    QByteArray damagedXls = xls.readAll();
    // a text of the shared-text table whose length runs past its record (the
    // decoding library then reads memory it never wrote)
    QByteArray overrunXls = damagedXls;
    ASSERT_EQ(overrunXls.at(1965), 'K');
    overrunXls[1965] = '\x09';
    damagedXls.truncate(1536);   // the sheet's sectors are gone

    const auto cell = [](const char* ref) { return "<row><c r=\"" + QByteArray(ref) + "\" t=\"str\"><v>x</v></c></row>"; };
    // 20,000 cells at the last column, one a row
    QByteArray farColumn;
    for (int r = 1; r <= 20000; ++r)
        farColumn += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"XFD" + QByteArray::number(r) + "\" t=\"str\"><v>x</v></c></row>";
    const struct {
        const char* file;
        QByteArray data;
        const char* says;
    } cases[] = {
        {"fila-enorme.xlsx", Book(Part("", SheetOf("<row r=\"200000000\"/>"))), "la fila 200000000"},
        {"fila-siguiente.xlsx", Book(Part("", SheetOf("<row r=\"1048577\"><c t=\"str\"><v>x</v></c></row>"))),
         "la fila 1048577"},
        {"fila-mala.xlsx", Book(Part("", SheetOf("<row r=\"99999999999999999999\"/>"))), "la fila 9999999999"},
        {"celda-fila.xlsx", Book(Part("", SheetOf(cell("A2147483647")))), "la celda A2147483647"},
        {"celda-columna.xlsx", Book(Part("", SheetOf(cell("ZZZZZZ1")))), "la celda ZZZZZZ1"},
        {"celda-xfe.xlsx", Book(Part("", SheetOf(cell("XFE1")))), "la celda XFE1"},
        {"celda-sin-fila.xlsx", Book(Part("", SheetOf(cell("AB")))), "la celda AB "},
        {"celda-al-reves.xlsx", Book(Part("", SheetOf(cell("1A")))), "la celda 1A "},
        {"celda-letra.xlsx", Book(Part("", SheetOf(cell("\xc3\x91" "1")))), "la celda \xc3\x91" "1"},
        {"celda-signo.xlsx", Book(Part("", SheetOf(cell("A-1")))), "la celda A-1"},
        {"columna-lejana.xlsx", Book(Part("", SheetOf(farColumn), true)), "pasa de 4000000 celdas en la celda XFD"},
        // 250 MB of shared strings (50 million of them) packed into a few hundred KB
        {"textos-bomba.xlsx",
         Book(Part("", SheetOf("")), Repeated("xl/sharedStrings.xml", "<sst>", "<si/>", 50000000, "</sst>")),
         "se desempaca a más"},
        // the directory says 13 bytes; the data unpacks to 250 MB
        {"textos-mienten.xlsx",
         Book(Part("", SheetOf("")),
              [] {
                  Entry e = Repeated("xl/sharedStrings.xml", "<sst>", "<si/>", 50000000, "</sst>");
                  e.statedSize = 13;
                  return e;
              }()),
         "la tabla de textos del libro está dañada"},
        // within the unpacked size, but more shared strings than a sheet may use
        {"textos-muchos.xlsx",
         Book(Part("", SheetOf("")), Repeated("xl/sharedStrings.xml", "<sst>", "<si/>", 1000001, "</sst>")),
         "pasa de 1000000 textos"},
        {"cortado.xlsx", whole.left(whole.size() / 2), "no es un libro de Excel"},
        {"dañado.xls", damagedXls, "no es un libro de Excel"},
        {"texto-largo.xls", overrunXls, "no es un libro de Excel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = write(QString::fromUtf8(c.file), c.data);
        QList<QStringList> rows{{QStringLiteral("previous")}};
        QString error;
        EXPECT_FALSE(ReadFirstSheet(path, rows, &error));
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.file) + QStringLiteral(": "))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
        EXPECT_TRUE(rows.isEmpty());
    }

    // The reader is still there for a sound file.
    QList<QStringList> rows;
    QString error;
    ASSERT_TRUE(ReadFirstSheet(write(QStringLiteral("sano.xlsx"), whole), rows, &error)) << error.toStdString();
    EXPECT_EQ(rows.size(), 200);
    EXPECT_EQ(rows.last(), QStringList{QStringLiteral("renglón 200")});
}

TEST_F(HostileWorkbook, TheLastCellOfTheSheetIsRead)
{
    // The farthest reference a sheet has, and a cell at XFD on many rows
    // within the limit on cells: read, each where it stands.
    const QString last = write(QStringLiteral("ultima.xlsx"),
                               Book(Part("", SheetOf("<row r=\"1048576\"><c r=\"XFD1048576\" t=\"str\"><v>fin</v></c></row>"))));
    QList<QStringList> rows;
    QString error;
    ASSERT_TRUE(ReadFirstSheet(last, rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.size(), qv::workbook::MaxRows);
    ASSERT_EQ(rows.last().size(), qv::workbook::MaxColumns);
    EXPECT_EQ(rows.last().last(), QStringLiteral("fin"));

    QByteArray far;
    for (int r = 1; r <= 30000; ++r)
        far += "<row><c r=\"CV" + QByteArray::number(r) + "\" t=\"str\"><v>x</v></c></row>";
    const QString wide = write(QStringLiteral("ancha.xlsx"), Book(Part("", SheetOf(far), true)));
    ASSERT_TRUE(ReadFirstSheet(wide, rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.size(), 30000);
    EXPECT_EQ(rows.at(29999).size(), 100);
    EXPECT_EQ(rows.at(29999).last(), QStringLiteral("x"));
}

} // namespace
