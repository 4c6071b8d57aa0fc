#include "common/amount/RCHMONTO_MOD.h"

#include "common/amount/PMONTO1_MOD.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"

#include <cstdint>

namespace RCHMONTO_MOD {

// The words are the one amount in words' (PMONTO1_MOD::UnitsWords); this
// print frames them its own way:
// - exactly one million reads "Un Millon de Pesos" (the screens' and the
//   other forms' "Un Millon Pesos" has no "de");
// - any amount from one peso to 1.9999 is "Un Peso M.N.", cents dropped;
// - a negative amount starts "Deudor" and two blanks, except from one to two
//   million, where "Un Millon" takes the place of "Deudor";
// - the cents are 100 times the fraction as StrNumber rounds it (so 0.995
//   gives "100/100"), written with two digits; below one peso they stand
//   right-aligned in ten characters before "Centavos", without the frame.
void Execute(const qv::Currency& amount, QString& text) {
    const int width = static_cast<int>(text.size());
    std::int64_t raw = amount.raw();
    if (raw == 0) {
        text = QStringLiteral("Cero") + (width > 4 ? QString(width - 4, QLatin1Char(' ')) : QString());
        return;
    }
    const std::int64_t limit = 999999999999LL * qv::Currency::Scale;
    if (raw > limit || raw < -limit) {
        text = QString(width, QLatin1Char(' '));
        return;
    }
    const bool debtor = raw < 0;
    if (debtor)
        raw = -raw;
    const std::int64_t n = raw / qv::Currency::Scale;
    const qv::Currency fraction = qv::Currency::fromRaw(raw % qv::Currency::Scale);
    if (n == 1) {
        text = QStringLiteral("Un Peso M.N.");
        return;
    }
    bool de = false;
    const QString words = PMONTO1_MOD::UnitsWords(n, de);
    if (n == 1000000)
        de = true;
    QString t = words;
    if (debtor && (n < 1000000 || n >= 2000000))
        t = QStringLiteral("Deudor ") + (words.isEmpty() ? QString() : QLatin1Char(' ') + words);

    const QString pesos = de ? QStringLiteral(" de Pesos") : QStringLiteral(" Pesos");
    if (fraction >= qv::Currency::fromText(u"0.01")) {
        const QString cents = qv_stdfu_mod::StrNumber(fraction * 100, 10, 0).trimmed();
        if (!t.trimmed().isEmpty()) {
            t += pesos;
            const QString part = cents.toInt() < 10 ? QStringLiteral(" 0") + cents : QStringLiteral(" ") + cents;
            text = QStringLiteral("***(") + t.trimmed() + part + QStringLiteral("/100 M.N.)***");
        } else {
            text = cents.rightJustified(10, QLatin1Char(' ')) + QStringLiteral(" Centavos  M.N.");
        }
    } else {
        text = QStringLiteral("***(") + t.trimmed() + pesos + QStringLiteral(" 00/100 M.N.)***");
    }
}

} // namespace RCHMONTO_MOD
