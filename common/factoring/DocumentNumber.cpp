/*
 * Builds document numbers and cuts them back by position. Each slice goes through LeadingWhole,
 * which rounds what LeadingNumberText collects; a slice that is absent, has no digits or overflows
 * leaves its part 0, so callers must judge the key themselves.
 */
#include "common/factoring/DocumentNumber.h"

#include <QChar>

#include <limits>

namespace qv::factoring {

QString BuildDocumentNumber(int branch, int unit, int folio, qint64 number)
{
    // The unit stops at 9 although it is printed in two places, because the cut reads only the
    // second.
    if (branch < 0 || branch > 99 || unit < 0 || unit > 9 || folio < 0 || folio > 9999 || number < 0 ||
        number > 999999)
        return {};
    return QStringLiteral("%1%2%3/%4")
        .arg(branch, 2, 10, QLatin1Char('0'))
        .arg(unit, 2, 10, QLatin1Char('0'))
        .arg(folio, 4, 10, QLatin1Char('0'))
        .arg(number);
}

QString LeadingNumberText(QStringView text)
{
    QString out;
    bool digits = false, point = false;
    for (QChar c : text) {
        if (c == u' ')
            continue;
        if ((c == u'-' || c == u'+') && out.isEmpty()) {
            out += c;
            continue;
        }
        if (c.isDigit() && c.unicode() < 128) {
            out += c;
            digits = true;
            continue;
        }
        if (c == u'.' && !point) {
            out += c;
            point = true;
            continue;
        }
        break;
    }
    // A sign or a point without digits is no number.
    return digits ? out : QString();
}

bool LeadingWhole(QStringView text, qint64* value)
{
    const QString n = LeadingNumberText(text);
    *value = 0;
    if (n.isEmpty())
        return true;
    // Rounding works on the magnitude and looks at the first decimal only: "-12.50" gives 12, the
    // 5 raises it to 13, and the sign makes it -13.
    const bool negative = n.startsWith(u'-');
    const qsizetype dot = n.indexOf(u'.');
    QString whole = n.left(dot < 0 ? n.size() : dot);
    if (whole.startsWith(u'-') || whole.startsWith(u'+'))
        whole.remove(0, 1);
    qint64 v = 0;
    for (QChar c : whole) {
        const int d = c.digitValue();
        // Tested before multiplying, so `v` cannot overflow: after 922337203685477580 a 7 still
        // fits and an 8 is refused.
        if (v > (std::numeric_limits<qint64>::max() - d) / 10)
            return false;
        v = v * 10 + d;
    }
    // halves away from zero
    if (dot >= 0 && dot + 1 < n.size() && n.at(dot + 1).digitValue() >= 5) {
        if (v == std::numeric_limits<qint64>::max())
            return false;
        ++v;
    }
    *value = negative ? -v : v;
    return true;
}

DocumentKey CutDocumentNumber(QStringView text)
{
    const auto part = [&](qsizetype from, qsizetype length) {
        qint64 v = 0;
        if (from < text.size() && LeadingWhole(text.mid(from, length), &v))
            return v;
        return qint64(0);
    };
    DocumentKey k;
    // "07010123/45" gives 7, 1, 123 and 45; the characters at offsets 2 and 8 are not looked at.
    k.branch = part(0, 2);
    k.unit = part(3, 1);
    k.folio = part(4, 4);
    k.number = part(9, -1);
    return k;
}

} // namespace qv::factoring
