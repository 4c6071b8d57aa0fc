/*
 * Turns records into XML text and back, driven by the field table each record type supplies
 * through Fields(). Writing opens the record's element and lets each table entry write itself;
 * reading walks the reader's nodes and hands each child element to the entry of that name. Entries
 * can hold single values, nested records or collections, and the XmlValue conversions fix how
 * numbers, amounts and dates look as text. A nested failure comes back as false, so that every
 * enclosing record fails too and adds its own line to the shared SoapErrText.
 */
#include "runtime/net/DataType.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Error.h"
#include "runtime/net/QVSCollection.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/net/XmlReader.h"

#include <QXmlStreamWriter>

namespace qv::net {

namespace {

// The leading number of a text ("12abc" is 12, "13.5x" is 13.5): its sign,
// the digits before the point and those after it.
void leadingNumber(const QString& text, bool& negative, QString& digits, QString& fraction) {
    // Reading stops at the first character that does not fit, so "1e3" gives 1, and ".5" gives no
    // digits and the fraction "5". Text without a number leaves both parts empty, which callers
    // take as 0.
    const QString t = text.trimmed();
    int i = 0;
    negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    int start = i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    digits = t.mid(start, i - start);
    fraction.clear();
    if (i < t.size() && t[i] == u'.') {
        start = ++i;
        while (i < t.size() && t[i].isDigit())
            ++i;
        fraction = t.mid(start, i - start);
    }
}

void leadingInteger(const QString& text, bool& negative, QString& digits) {
    QString fraction;
    leadingNumber(text, negative, digits, fraction);
}

} // namespace

QString XmlValue<QString>::write(const QString& v, int) { return RightTrimmed(v); }

// Empty or non-numeric text reads as 0 and succeeds when 0 is in range. On false, out keeps what
// it had, which the date reading relies on for its default of 0.
bool XmlReadInteger(const QString& text, long long min, long long max, long long& out) {
    bool negative = false;
    QString digits, fraction;
    leadingNumber(text, negative, digits, fraction);
    // Leading zeros go first, so that the limit below counts significant digits only. Eighteen of
    // them fit a long long, even after rounding up by one.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > 18)
        return false;
    long long v = digits.isEmpty() ? 0 : digits.toLongLong();
    // rounded to a whole number, halves to the even neighbour
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    // With trailing zeros gone, a lone "5" is an exact half: 2.50 gives 2, 3.5 gives 4, while 2.51
    // gives 3. The sign is applied afterwards, so -3.5 gives -4.
    if (!fraction.isEmpty()) {
        const int first = fraction[0].digitValue();
        const bool half = first == 5 && fraction.size() == 1;
        if (first > 5 || (first == 5 && !half) || (half && (v % 2) != 0))
            ++v;
    }
    if (negative)
        v = -v;
    // The range is tested after rounding: 9999.5 becomes 10000 and is refused where max is 9999.
    if (v < min || v > max)
        return false;
    out = v;
    return true;
}

QString XmlWriteInteger(long long v) { return QString::number(v); }

QString XmlWriteDigits(long long v, int digits) { return QString::number(v).left(digits); }

// The cut counts characters, the point and sign among them: 1234.50 with digits 6 is written
// "1234.5".
QString XmlWriteDigits(const qv::Currency& v, int digits, int decimals) {
    return v.toFixed(decimals < 0 ? 0 : (decimals > 4 ? 4 : decimals)).left(digits);
}

// Any text other than "true" or "1" is false, and the reading still succeeds.
bool XmlValue<bool>::read(const QString& text, bool& v, int) {
    const QString t = text.trimmed().toLower();
    v = t == u"true" || t == u"1";
    return true;
}

QString XmlValue<double>::write(const double& v, int decimals) {
    // Without decimals the number takes up to 15 significant digits, and the exponent form from
    // 1e15 up.
    return decimals > 0 ? QString::number(v, 'f', decimals) : QString::number(v, 'g', 15);
}

bool XmlValue<double>::read(const QString& text, double& v, int) {
    bool ok = false;
    v = text.trimmed().toDouble(&ok);
    // Text that is no number gives 0 without failing the record.
    if (!ok)
        v = 0;
    return true;
}

QString XmlValue<qv::Currency>::write(const qv::Currency& v, int decimals) {
    return v.toFixed(decimals < 0 ? 0 : (decimals > 4 ? 4 : decimals));
}

bool XmlValue<qv::Currency>::read(const QString& text, qv::Currency& v, int decimals) {
    bool number = false;
    qv::Decimal d = qv::Decimal::fromText(text.trimmed(), &number);
    if (!number) {
        // The leading number of the text; 0 when there is none.
        bool negative = false;
        QString digits;
        // Only the whole part is taken here: "12.7 kg" reads as 12.
        leadingInteger(text, negative, digits);
        d = qv::Decimal::fromText((negative ? QStringLiteral("-") : QString()) + (digits.isEmpty() ? QStringLiteral("0") : digits));
    }
    // The amount keeps the field's decimals (0: whole units), halves away
    // from zero, as it is written; a value the amount cannot hold is an
    // overflow for the caller of the reading, the field keeping its value.
    bool fits = false;
    const qv::Currency read = qv::Currency::fromDecimal(d, decimals < 0 || decimals > 4 ? 4 : decimals, &fits);
    if (!fits)
        qv::RaiseError(6, QStringLiteral("Overflow"));
    v = read;
    return true;
}

void XmlValue<qv::Currency>::clear(qv::Currency& v) { v = qv::Currency(); }

QString XmlValue<qv::Date>::write(const qv::Date& v, int format) {
    const bool dateOnly = format == XmlDateOnly;
    // An empty date travels as zeros, which read turns back into an empty date.
    if (qvdtfun_mod::DateCompare(v, QStringLiteral("="), qv::Date()))
        return dateOnly ? QStringLiteral("0000-00-00") : QStringLiteral("0000-00-00T00:00:00");
    // The padding matters: read finds each part by its fixed position.
    QString text = QStringLiteral("%1-%2-%3")
                       .arg(v.year(), 4, 10, QLatin1Char('0'))
                       .arg(static_cast<int>(qvdtfun_mod::Month(v)), 2, 10, QLatin1Char('0'))
                       .arg(v.day(), 2, 10, QLatin1Char('0'));
    if (!dateOnly)
        text += QStringLiteral("T%1:%2:%3")
                    .arg(v.hour(), 2, 10, QLatin1Char('0'))
                    .arg(v.minute(), 2, 10, QLatin1Char('0'))
                    .arg(v.second(), 2, 10, QLatin1Char('0'));
    return text;
}

bool XmlValue<qv::Date>::read(const QString& text, qv::Date& v, int format) {
    const QString t = RightTrimmed(text);
    if (t == u"0000-00-00T00:00:00" || t == u"0000-00-00") {
        v = qv::Date();
        return true;
    }
    // The numeric value of the characters at a position (0 when none).
    auto part = [&t](int from, int length) {
        // A part that is missing or out of range leaves x at 0, so a text that ends after the day
        // gets the time 00:00:00.
        long long x = 0;
        XmlReadInteger(t.mid(from, length), 0, 9999, x);
        return static_cast<int>(x);
    };
    v = qvdtfun_mod::YmdToDate(part(0, 4), part(5, 2), part(8, 2));
    if (format != XmlDateOnly && !v.isEmpty())  // an impossible date stays empty, without its time
        v = qvdtfun_mod::YmdhmsToDateTime(part(0, 4), part(5, 2), part(8, 2), part(11, 2), part(14, 2), part(17, 2));
    return true;
}

void XmlValue<qv::Date>::clear(qv::Date& v) { v = qv::Date(); }

void XmlWriteSimple(QXmlStreamWriter& w, const QString& element, const QString& text) {
    w.writeTextElement(element, text);
}

bool XmlSimpleText(const QVXmlReader& r, QString& text) {
    if (!r.IsSimple())
        return false;
    text = r.Value();
    return true;
}

bool XmlReadRecord(QVDataType& child, QVXmlReader& r) {
    if (r.IsEmptyElement())
        return true;  // an empty element leaves the record as it is
    // Both 0 (the input ended inside the record) and a negative count are failures.
    return child.readxml(r) > 0;
}

bool XmlReadCollection(QVSCollection& c, QVXmlReader& r) {
    if (r.IsEmptyElement())
        return true;
    return c.readxml(r) > 0;
}

void XmlWriteCollection(const QVSCollection& c, QXmlStreamWriter& w, const QString& element) {
    c.writexml(w, element, QString());
}

void XmlCloneCollection(QVSCollection& c) { c = c.Clone(); }
void XmlClearCollection(QVSCollection& c) { c.Clear(); }

const std::vector<XmlField>& QVDataType::Fields() const {
    static const std::vector<XmlField> none;
    return none;
}

void QVDataType::writexml(QXmlStreamWriter& w, const QString& name, const QString& ns) const {
    const QString own = XmlNamespace();
    const QString element = name.trimmed().isEmpty() ? TypeName() : name;
    if (!ns.isEmpty() && ns != own) {
        w.writeStartElement(QStringLiteral("ns:") + element);
        w.writeAttribute(QStringLiteral("xmlns:ns"), ns);
    } else {
        w.writeStartElement(element);
    }
    // Attributes have to be written before the first field, while the start tag is still open.
    if (DeclaresOwnNamespace(ns))
        w.writeAttribute(QStringLiteral("xmlns"), own);
    // An entry without a write function is left out of the XML; read and clear are called
    // unchecked, so every entry needs those two.
    for (const auto& f : Fields())
        if (f.write)
            f.write(*this, w);
    w.writeEndElement();
}

int QVDataType::readxml(QVXmlReader& r) {
    const QString name = r.Name();
    if (r.IsSimple())
        return 1;  // no children: every field keeps its value
    const QString own = XmlNamespace();
    const auto& fields = Fields();
    int res = r.Read();
    int count = 0;
    // The record ends at the end tag bearing its own name. A nested element of the same name does
    // not end it early, as long as its field's read consumes it up to its end tag.
    while (res > 0 && !(r.NodeType() == XmlNodeType::EndElement && r.Name() == name)) {
        bool handled = false;
        if (r.NodeType() == XmlNodeType::StartElement) {
            const QString ns = r.NamespaceURI();
            // An element of a foreign namespace is not looked up, and so counts as unhandled.
            if (ns.isEmpty() || ns == own) {
                const QString local = r.LocalName();
                for (const auto& f : fields) {
                    if (f.element == local) {
                        handled = f.read(*this, r);
                        break;
                    }
                }
            }
        }
        // Moves on from the node where the field's read stopped, so that read must stop at the end
        // of its element and not beyond.
        res = r.Read();
        ++count;
        if (!handled) {
            SOAPParm_mod::SoapErrText += QStringLiteral("Error reading ") + name + SOAPParm_mod::NewLine();
            // The count is already raised, so a failure at the first node gives -1, never 0.
            // Fields read before it keep their new values.
            res = -count;
        }
    }
    return res;
}

QString QVDataType::toxml(const QString& name, const QString& ns) const {
    QString text;
    // No document start is written, so the text holds the element alone, without an XML
    // declaration.
    QXmlStreamWriter w(&text);
    writexml(w, name, ns);
    return text;
}

int QVDataType::fromxml(const QString& text) {
    QVXmlReader r(text);
    // readxml takes the current node's name as the end to look for, so the reader must stand on
    // the record's element first.
    const int res = r.Read();
    if (res <= 0)
        return res;
    return readxml(r);
}

void QVDataType::initialize() {
    for (const auto& f : Fields())
        f.clear(*this);
}

} // namespace qv::net
