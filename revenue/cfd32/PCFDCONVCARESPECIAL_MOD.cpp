#include "revenue/cfd32/PCFDCONVCARESPECIAL_MOD.h"

#include "runtime/core/Ansi.h"

namespace PCFDCONVCARESPECIAL_MOD {

void Execute(QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const QByteArray b = qv::ToAnsi(QStringView(&ch, 1));
        const int code = b.size() == 1 ? static_cast<unsigned char>(b[0]) : 0;
        // A character the code page lacks comes back as "?" and stays itself.
        if (code >= 127 && code <= 254 && ch != QLatin1Char('?'))
            out += QStringLiteral("&#%1;").arg(code);
        else
            out += ch;
    }
    text = out;
}

} // namespace PCFDCONVCARESPECIAL_MOD
