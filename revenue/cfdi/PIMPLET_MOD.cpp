/*
 * Spells an amount of pesos by cutting its whole part into groups of three digits, lowest first,
 * and putting each group's words in front of those already built. Words fills a fresh set of
 * tables through PLEYNUM_MOD and passes them to Execute, which does the spelling. The tables must
 * be filled before Execute runs, because it looks words up by digit.
 */
#include "revenue/cfdi/PIMPLET_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"

namespace PIMPLET_MOD {

void Execute(const PLEYNUM_MOD::WordTable& hundreds, const PLEYNUM_MOD::WordTable& teens,
             const PLEYNUM_MOD::WordTable& tens, const PLEYNUM_MOD::WordTable& units, const qv::Currency& amount,
             QString& words) {
    const qv::Currency rounded = qv_stdfu_mod::Round(amount, 2);
    if (rounded.raw() <= 0) {
        words = QString(68, QLatin1Char('-')) + QStringLiteral("00/100 M.N.");
        return;
    }
    const std::int64_t cents100 = rounded.raw() / 100;   // whole cents
    // raw() counts ten-thousandths: 1234.50 is 12345000, so 123450 cents, 1234 pesos and 50 cents.
    std::int64_t pesos = cents100 / 100;
    const int cents = int(cents100 % 100);

    QString result;
    for (int group = 1; group <= 3 && pesos > 0; ++group) {
        const int value = int(pesos % 1000);
        const int u = value % 10, t = (value / 10) % 10, h = value / 100;
        // How many digits this group really has (the last group may be short).
        const int digits = pesos >= 100 ? 3 : (pesos >= 10 ? 2 : 1);
        pesos /= 1000;

        const QString unitWord = u > 0 ? units[u] + QLatin1Char(' ') : QString();
        QString part = unitWord;
        // The units digit picks the form: 15 takes teens[5], 20 takes tens[2], 21 becomes VEINTIUN
        // and 35 TREINTA Y CINCO.
        if (digits >= 2 && t > 0) {
            if (t == 1 && u != 0)
                part = teens[u] + QLatin1Char(' ');
            else if (u == 0)
                part = tens[t] + QLatin1Char(' ');
            else if (t == 2)
                part = QStringLiteral("VEINTI") + unitWord;
            else
                part = tens[t] + QStringLiteral(" Y ") + unitWord;
        }
        if (digits >= 3) {
            // An exact 100 is CIEN; 101 takes hundreds[1] and reads CIENTO UN.
            if (h == 1 && t == 0 && u == 0)
                part = QStringLiteral("CIEN ") + part;
            else if (h > 0)
                part = hundreds[h] + QLatin1Char(' ') + part;
        }
        // A group of zeros adds no scale word, so 1,000,000 gets no MIL.
        if (part.isEmpty())
            continue;
        if (group == 1)
            result = part;
        else if (group == 2)
            result = part + QStringLiteral("MIL ") + result;
        else
            result = part + (value == 1 ? QStringLiteral("MILLON ") : QStringLiteral("MILLONES ")) + result;
    }
    words = result + QStringLiteral("PESOS ") + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0')) +
            QStringLiteral("/100 M.N.");
}

QString Words(const qv::Currency& amount) {
    PLEYNUM_MOD::WordTable h, te, tn, u;
    PLEYNUM_MOD::Execute(h, te, tn, u);
    QString words;
    Execute(h, te, tn, u, amount, words);
    return words;
}

} // namespace PIMPLET_MOD
