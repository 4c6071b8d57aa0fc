/*
 * Turns a zip package held in memory into a ReadBook: parts by name, then cells by reference.
 * ReadWorkbook walks the zip directory first and returns at the first bad entry, so the XML passes
 * run only over parts whose size and CRC matched. Shared strings and styles are parsed before the
 * sheet, because a cell holds only indexes into those two lists. Failures are reported through the
 * book's error text, and whatever was gathered before one stays in the book.
 */
#include "workbook/WorkbookReader.h"

#include <QFile>
#include <QList>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstdint>

namespace zeptest {

namespace {

// Little-endian: bytes 34 12 give 0x1234. The cast to an unsigned byte keeps a value of 0x80 or
// more from being sign-extended over the upper bits where char is signed.
std::uint32_t U16(const QByteArray& b, qsizetype at)
{
    return std::uint8_t(b[at]) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8);
}
std::uint32_t U32(const QByteArray& b, qsizetype at) { return U16(b, at) | (U16(b, at + 2) << 16); }

// Bit by bit, as the zip note describes it.
std::uint32_t SlowCrc(const QByteArray& data)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : data) {
        c ^= std::uint8_t(ch);
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A raw deflate stream inflated to the size the directory gives.
bool Inflate(const QByteArray& in, qsizetype size, QByteArray& out)
{
    out.resize(size);
    // Zeroed allocator fields make zlib use its own. The negative window bits below ask for bare
    // deflate data, since a zip entry has no zlib header or trailer.
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(size);
    // One call is enough because the output buffer already has the full expected size. Data that
    // would inflate to more never reaches Z_STREAM_END, and data that ends early fails the
    // total_out comparison.
    const int rc = inflate(&z, Z_FINISH);
    const bool ok = rc == Z_STREAM_END && z.total_out == uLong(size);
    inflateEnd(&z);
    return ok;
}

} // namespace

ReadBook ReadWorkbook(const QByteArray& z)
{
    ReadBook book;
    // Searched from the back, as this record closes the package; 22 is its length without the
    // trailing comment.
    const qsizetype eocd = z.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0 || eocd + 22 > z.size()) {
        book.error = QStringLiteral("no end of central directory");
        return book;
    }
    const int count = int(U16(z, eocd + 10));
    qsizetype at = U32(z, eocd + 16);
    for (int i = 0; i < count; ++i) {
        if (at + 46 > z.size() || U32(z, at) != 0x02014b50u) {
            book.error = QStringLiteral("bad central directory entry");
            return book;
        }
        const std::uint32_t flags = U16(z, at + 8), method = U16(z, at + 10), crc = U32(z, at + 16);
        const std::uint32_t packed = U32(z, at + 20), size = U32(z, at + 24);
        const qsizetype nameLen = U16(z, at + 28), extra = U16(z, at + 30), comment = U16(z, at + 32);
        const qsizetype local = U32(z, at + 42);
        const QString name = QString::fromUtf8(z.mid(at + 46, nameLen));
        if ((method != 0 && method != 8) || U32(z, local) != 0x04034b50u) {
            book.error = name + QStringLiteral(": neither stored nor deflated");
            return book;
        }
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the directory's. With the header at 0, a 16-byte name and no extra, the data starts at
        // 46.
        const qsizetype data = local + 30 + U16(z, local + 26) + U16(z, local + 28);
        QByteArray bytes = z.mid(data, packed);
        // The temporary keeps hold of the packed bytes while Inflate resizes and overwrites the
        // output; passing the same array as both would destroy the input.
        if (method == 8 && !Inflate(QByteArray(bytes), size, bytes)) {
            book.error = name + QStringLiteral(": bad deflate stream");
            return book;
        }
        // with a data descriptor (flag bit 3) the local header carries no CRC
        const bool localCrc = !(flags & 0x08u);
        if (bytes.size() != qsizetype(size) || SlowCrc(bytes) != crc || (localCrc && U32(z, local + 14) != crc)) {
            book.error = name + QStringLiteral(": CRC or size mismatch");
            return book;
        }
        book.parts.insert(name, bytes);
        at += 46 + nameLen + extra + comment;
    }

    QList<QString> strings;
    QXmlStreamReader ss(book.parts.value(QStringLiteral("xl/sharedStrings.xml")));
    while (!ss.atEnd()) {
        ss.readNext();
        // Every si adds an entry, even one without text, so positions match the indexes cells use.
        // Several t runs inside one si are joined.
        if (ss.isStartElement() && ss.name() == QLatin1String("si"))
            strings.append(QString());
        else if (ss.isStartElement() && ss.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += ss.readElementText();
    }

    // styles: which cell formats are bold and which show dates
    QList<bool> boldFont;
    QList<QPair<bool, bool>> xfs;
    // xf elements also occur under cellStyleXfs, and font elements can occur outside fonts;
    // counting those would shift the indexes.
    bool inFonts = false, inXfs = false;
    QXmlStreamReader st(book.parts.value(QStringLiteral("xl/styles.xml")));
    while (!st.atEnd()) {
        st.readNext();
        if (st.isStartElement()) {
            const auto n = st.name();
            if (n == QLatin1String("fonts")) inFonts = true;
            else if (n == QLatin1String("cellXfs")) inXfs = true;
            else if (inFonts && n == QLatin1String("font")) boldFont.append(false);
            else if (inFonts && n == QLatin1String("b")) boldFont.last() = true;
            else if (inXfs && n == QLatin1String("xf")) {
                const int font = st.attributes().value(QStringLiteral("fontId")).toInt();
                const int fmt = st.attributes().value(QStringLiteral("numFmtId")).toInt();
                // Any custom format id (164 and up) counts as a date, without looking at its
                // format code.
                xfs.append({boldFont.value(font), fmt == 14 || fmt >= 164});
            }
        } else if (st.isEndElement()) {
            if (st.name() == QLatin1String("fonts")) inFonts = false;
            if (st.name() == QLatin1String("cellXfs")) inXfs = false;
        }
    }

    QXmlStreamReader sh(book.parts.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    ReadCell cell;
    while (!sh.atEnd()) {
        sh.readNext();
        if (sh.isStartElement() && sh.name() == QLatin1String("c")) {
            ref = sh.attributes().value(QStringLiteral("r")).toString();
            // Reset so that a cell without a v element doesn't keep the previous cell's value.
            cell = {};
            cell.type = sh.attributes().value(QStringLiteral("t")).toString();
            const int s = sh.attributes().value(QStringLiteral("s")).toInt();
            cell.bold = xfs.value(s).first;
            cell.date = xfs.value(s).second;
        } else if (sh.isStartElement() && sh.name() == QLatin1String("v")) {
            cell.value = sh.readElementText();
            if (cell.type == QLatin1String("s"))
                cell.value = strings.value(cell.value.toInt(), QStringLiteral("<no string>"));
        } else if (sh.isEndElement() && sh.name() == QLatin1String("c")) {
            book.cells.insert(ref, cell);
            // Skips the column letters: "AB12" stops at 2, leaving row 12.
            int digits = 0;
            while (digits < ref.size() && !ref[digits].isDigit())
                ++digits;
            book.rows = std::max(book.rows, ref.mid(digits).toInt());
        }
    }
    if (sh.hasError())
        book.error = QStringLiteral("sheet: ") + sh.errorString();
    return book;
}

ReadBook ReadWorkbookFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ReadBook b;
        b.error = QStringLiteral("cannot open ") + path;
        return b;
    }
    return ReadWorkbook(f.readAll());
}

} // namespace zeptest
