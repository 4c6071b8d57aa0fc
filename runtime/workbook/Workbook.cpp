#include "runtime/workbook/Workbook.h"

#include <QHash>
#include <QList>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <array>
#include <functional>
#include <cmath>

namespace qv::workbook {

namespace {

const std::array<std::uint32_t, 256>& CrcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void Put16(QByteArray& out, std::uint32_t v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void Put32(QByteArray& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Entries carry 1980-01-01 00:00, so the same cells give the same file.
constexpr std::uint32_t kDosTime = 0, kDosDate = (0u << 9) | (1u << 5) | 1u;

// Characters XML 1.0 cannot carry are left out of texts.
QString XmlSafe(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (u >= 0x20 || u == 0x09 || u == 0x0A || u == 0x0D)
            if (u != 0xFFFE && u != 0xFFFF)
                out.append(c);
    }
    return out;
}

// Day serial of the spreadsheet programs: day 1 is 1900-01-01, and the
// serials from 1900-03-01 on count the non-existent 1900-02-29 as well.
double DateSerial(const QDate& d)
{
    static const QDate base(1899, 12, 30), march(1900, 3, 1), jan(1899, 12, 31);
    return double(d < march ? jan.daysTo(d) : base.daysTo(d));
}

QByteArray Xml(const std::function<void(QXmlStreamWriter&)>& body)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    body(w);
    w.writeEndDocument();
    return out;
}

const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPkgRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

void Relationship(QXmlStreamWriter& w, const QString& id, const QString& type, const QString& target)
{
    w.writeStartElement(QStringLiteral("Relationship"));
    w.writeAttribute(QStringLiteral("Id"), id);
    w.writeAttribute(QStringLiteral("Type"), kRel + u'/' + type);
    w.writeAttribute(QStringLiteral("Target"), target);
    w.writeEndElement();
}

} // namespace

std::uint32_t Crc32(const QByteArray& data)
{
    const auto& t = CrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : data)
        c = t[(c ^ std::uint8_t(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void ZipWriter::Add(const QString& name, const QByteArray& data)
{
    Entry e;
    e.name = name.toUtf8();
    e.data = data;
    e.crc = Crc32(data);
    e.offset = std::uint32_t(body_.size());
    Put32(body_, 0x04034b50u);
    Put16(body_, 10);       // version needed: stored entries
    Put16(body_, 0x0800);   // names in UTF-8
    Put16(body_, 0);        // stored
    Put16(body_, kDosTime);
    Put16(body_, kDosDate);
    Put32(body_, e.crc);
    Put32(body_, std::uint32_t(data.size()));
    Put32(body_, std::uint32_t(data.size()));
    Put16(body_, std::uint32_t(e.name.size()));
    Put16(body_, 0);
    body_.append(e.name);
    body_.append(data);
    entries_.append(e);
}

QByteArray ZipWriter::Finish() const
{
    QByteArray out = body_;
    const auto start = std::uint32_t(out.size());
    for (const Entry& e : entries_) {
        Put32(out, 0x02014b50u);
        Put16(out, 20);   // made by: version 2.0
        Put16(out, 10);
        Put16(out, 0x0800);
        Put16(out, 0);
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, e.crc);
        Put32(out, std::uint32_t(e.data.size()));
        Put32(out, std::uint32_t(e.data.size()));
        Put16(out, std::uint32_t(e.name.size()));
        Put16(out, 0);   // extra
        Put16(out, 0);   // comment
        Put16(out, 0);   // disk
        Put16(out, 0);   // internal attributes
        Put32(out, 0);   // external attributes
        Put32(out, e.offset);
        out.append(e.name);
    }
    const auto size = std::uint32_t(out.size()) - start;
    Put32(out, 0x06054b50u);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, std::uint32_t(entries_.size()));
    Put16(out, std::uint32_t(entries_.size()));
    Put32(out, size);
    Put32(out, start);
    Put16(out, 0);
    return out;
}

QString ColumnName(int column)
{
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

Workbook::Workbook(QString sheetName) : sheetName_(std::move(sheetName)) {}

Workbook::Cell& Workbook::cell(int row, int column) { return cells_[{row, column}]; }

void Workbook::SetText(int row, int column, const QString& text)
{
    if (row < 1 || column < 1)
        return;
    Cell& c = cell(row, column);
    c.text = XmlSafe(text);
    c.kind = c.text.isEmpty() ? Kind::Empty : Kind::Text;
}

void Workbook::SetNumber(int row, int column, double value)
{
    if (row < 1 || column < 1)
        return;
    Cell& c = cell(row, column);
    c.kind = std::isfinite(value) ? Kind::Number : Kind::Empty;
    c.number = value;
}

void Workbook::SetDate(int row, int column, const QDate& date)
{
    if (row < 1 || column < 1)
        return;
    Cell& c = cell(row, column);
    const bool shown = date.isValid() && date >= QDate(1900, 1, 1);
    c.kind = shown ? Kind::Date : Kind::Empty;
    c.number = shown ? DateSerial(date) : 0;
}

void Workbook::SetHeader(int row, int column)
{
    if (row < 1 || column < 1)
        return;
    cell(row, column).header = true;
}

void Workbook::Clear() { cells_.clear(); }

int Workbook::RowCount() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first; }

QByteArray Workbook::sheetXml(QList<QString>& strings) const
{
    QHash<QString, int> index;
    return Xml([&](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("worksheet"));
        w.writeDefaultNamespace(kMain);
        w.writeNamespace(kRel, QStringLiteral("r"));
        w.writeStartElement(QStringLiteral("sheetData"));
        int openRow = 0;
        for (const auto& [key, c] : cells_) {
            const auto [row, column] = key;
            if (row != openRow) {
                if (openRow)
                    w.writeEndElement();
                w.writeStartElement(QStringLiteral("row"));
                w.writeAttribute(QStringLiteral("r"), QString::number(row));
                openRow = row;
            }
            w.writeStartElement(QStringLiteral("c"));
            w.writeAttribute(QStringLiteral("r"), ColumnName(column) + QString::number(row));
            // styles: 0 plain, 1 title, 2 date, 3 title date
            const int style = (c.header ? 1 : 0) + (c.kind == Kind::Date ? 2 : 0);
            if (style)
                w.writeAttribute(QStringLiteral("s"), QString::number(style));
            if (c.kind == Kind::Text) {
                auto it = index.find(c.text);
                if (it == index.end()) {
                    it = index.insert(c.text, int(strings.size()));
                    strings.append(c.text);
                }
                w.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
                w.writeTextElement(QStringLiteral("v"), QString::number(*it));
            } else if (c.kind == Kind::Number || c.kind == Kind::Date) {
                w.writeTextElement(QStringLiteral("v"), QString::number(c.number, 'g', 17));
            }
            w.writeEndElement();
        }
        if (openRow)
            w.writeEndElement();
        w.writeEndElement();   // sheetData
        w.writeEndElement();   // worksheet
    });
}

QByteArray Workbook::Package() const
{
    QList<QString> strings;
    const QByteArray sheet = sheetXml(strings);

    ZipWriter zip;
    zip.Add(QStringLiteral("[Content_Types].xml"), Xml([](QXmlStreamWriter& w) {
                w.writeStartElement(QStringLiteral("Types"));
                w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
                const auto def = [&](const char* ext, const char* type) {
                    w.writeStartElement(QStringLiteral("Default"));
                    w.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(ext));
                    w.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
                    w.writeEndElement();
                };
                const auto part = [&](const char* name, const char* type) {
                    w.writeStartElement(QStringLiteral("Override"));
                    w.writeAttribute(QStringLiteral("PartName"), QString::fromLatin1(name));
                    w.writeAttribute(QStringLiteral("ContentType"),
                                     QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.") +
                                         QString::fromLatin1(type));
                    w.writeEndElement();
                };
                def("rels", "application/vnd.openxmlformats-package.relationships+xml");
                def("xml", "application/xml");
                part("/xl/workbook.xml", "sheet.main+xml");
                part("/xl/worksheets/sheet1.xml", "worksheet+xml");
                part("/xl/styles.xml", "styles+xml");
                part("/xl/sharedStrings.xml", "sharedStrings+xml");
                w.writeEndElement();
            }));
    zip.Add(QStringLiteral("_rels/.rels"), Xml([](QXmlStreamWriter& w) {
                w.writeStartElement(QStringLiteral("Relationships"));
                w.writeDefaultNamespace(kPkgRel);
                Relationship(w, QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml"));
                w.writeEndElement();
            }));
    zip.Add(QStringLiteral("xl/workbook.xml"), Xml([this](QXmlStreamWriter& w) {
                w.writeStartElement(QStringLiteral("workbook"));
                w.writeDefaultNamespace(kMain);
                w.writeNamespace(kRel, QStringLiteral("r"));
                w.writeStartElement(QStringLiteral("sheets"));
                w.writeStartElement(QStringLiteral("sheet"));
                w.writeAttribute(QStringLiteral("name"), XmlSafe(sheetName_).left(31));
                w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
                w.writeAttribute(kRel, QStringLiteral("id"), QStringLiteral("rId1"));
                w.writeEndElement();
                w.writeEndElement();
                w.writeEndElement();
            }));
    zip.Add(QStringLiteral("xl/_rels/workbook.xml.rels"), Xml([](QXmlStreamWriter& w) {
                w.writeStartElement(QStringLiteral("Relationships"));
                w.writeDefaultNamespace(kPkgRel);
                Relationship(w, QStringLiteral("rId1"), QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet1.xml"));
                Relationship(w, QStringLiteral("rId2"), QStringLiteral("styles"), QStringLiteral("styles.xml"));
                Relationship(w, QStringLiteral("rId3"), QStringLiteral("sharedStrings"), QStringLiteral("sharedStrings.xml"));
                w.writeEndElement();
            }));
    zip.Add(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    zip.Add(QStringLiteral("xl/styles.xml"), Xml([](QXmlStreamWriter& w) {
                w.writeStartElement(QStringLiteral("styleSheet"));
                w.writeDefaultNamespace(kMain);
                w.writeStartElement(QStringLiteral("numFmts"));
                w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
                w.writeStartElement(QStringLiteral("numFmt"));
                w.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("164"));
                w.writeAttribute(QStringLiteral("formatCode"), QStringLiteral("dd/mm/yyyy"));
                w.writeEndElement();
                w.writeEndElement();
                w.writeStartElement(QStringLiteral("fonts"));
                w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
                for (bool bold : {false, true}) {
                    w.writeStartElement(QStringLiteral("font"));
                    if (bold)
                        w.writeEmptyElement(QStringLiteral("b"));
                    w.writeEmptyElement(QStringLiteral("sz"));
                    w.writeAttribute(QStringLiteral("val"), QStringLiteral("11"));
                    w.writeEmptyElement(QStringLiteral("name"));
                    w.writeAttribute(QStringLiteral("val"), QStringLiteral("Calibri"));
                    w.writeEndElement();
                }
                w.writeEndElement();
                w.writeStartElement(QStringLiteral("fills"));
                w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
                for (const char* pattern : {"none", "gray125"}) {
                    w.writeStartElement(QStringLiteral("fill"));
                    w.writeEmptyElement(QStringLiteral("patternFill"));
                    w.writeAttribute(QStringLiteral("patternType"), QString::fromLatin1(pattern));
                    w.writeEndElement();
                }
                w.writeEndElement();
                w.writeStartElement(QStringLiteral("borders"));
                w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
                w.writeEmptyElement(QStringLiteral("border"));
                w.writeEndElement();
                w.writeStartElement(QStringLiteral("cellStyleXfs"));
                w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
                w.writeEmptyElement(QStringLiteral("xf"));
                w.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
                w.writeAttribute(QStringLiteral("fontId"), QStringLiteral("0"));
                w.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
                w.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
                w.writeEndElement();
                w.writeStartElement(QStringLiteral("cellXfs"));
                w.writeAttribute(QStringLiteral("count"), QStringLiteral("4"));
                for (int s = 0; s < 4; ++s) {
                    const bool bold = s & 1, date = s & 2;
                    w.writeEmptyElement(QStringLiteral("xf"));
                    w.writeAttribute(QStringLiteral("numFmtId"), date ? QStringLiteral("164") : QStringLiteral("0"));
                    w.writeAttribute(QStringLiteral("fontId"), bold ? QStringLiteral("1") : QStringLiteral("0"));
                    w.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
                    w.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
                    w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
                    if (bold)
                        w.writeAttribute(QStringLiteral("applyFont"), QStringLiteral("1"));
                    if (date)
                        w.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
                }
                w.writeEndElement();
                w.writeEndElement();
            }));
    zip.Add(QStringLiteral("xl/sharedStrings.xml"), Xml([&strings](QXmlStreamWriter& w) {
                w.writeStartElement(QStringLiteral("sst"));
                w.writeDefaultNamespace(kMain);
                w.writeAttribute(QStringLiteral("count"), QString::number(strings.size()));
                w.writeAttribute(QStringLiteral("uniqueCount"), QString::number(strings.size()));
                for (const QString& s : strings) {
                    w.writeStartElement(QStringLiteral("si"));
                    w.writeStartElement(QStringLiteral("t"));
                    // blanks at either end are part of the text
                    if (!s.isEmpty() && (s.front().isSpace() || s.back().isSpace()))
                        w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                    w.writeCharacters(s);
                    w.writeEndElement();
                    w.writeEndElement();
                }
                w.writeEndElement();
            }));
    return zip.Finish();
}

bool Workbook::Save(const QString& path, QString* error) const
{
    const QByteArray bytes = Package();
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        ok = file.write(bytes) == bytes.size();
    if (ok)
        ok = file.commit();
    else
        file.cancelWriting();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

} // namespace qv::workbook
