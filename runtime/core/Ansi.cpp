#include "runtime/core/Ansi.h"

namespace qv {
namespace {
// 0x80..0x9F of Windows-1252; 0 marks an unassigned byte.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0,
};
} // namespace

QByteArray ToAnsi(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
            continue;
        }
        char b = '?';
        if (c >= 0x80 && c <= 0x9F) {
            // A control character of that value only where the byte is unassigned.
            if (kHigh[c - 0x80] == 0) b = char(c);
        } else {
            for (int k = 0; k < 32; ++k)
                if (kHigh[k] == c) { b = char(0x80 + k); break; }
        }
        // A surrogate pair is one character: one "?" for it.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        out.append(b);
    }
    return out;
}

QString FromAnsi(QByteArrayView bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) c = kHigh[b - 0x80];
        d[i] = QChar(c);
    }
    return out;
}

} // namespace qv
