/*
 * Turns an amount into Spanish words in two layers. The helpers build the number from the smallest
 * group up (under 100, under 1000, under a million), and UnitsWords splits off the millions and
 * tells its caller whether "de" must precede the currency. Words and FormWords both separate units
 * from cents, call UnitsWords and then add currency, cents and mark, but they treat rounding and
 * blanks differently. Zero, an amount over the limit and one unit alone leave early in both,
 * before UnitsWords is called.
 */
#include "common/amount/PMONTO1_MOD.h"
#include "common/amount/PMONTO1_FORM.h"

#include "runtime/core/Currency.h"

#include <cstdint>

namespace PMONTO1_MOD {

namespace {

// The words of 1 to 29, of the tens and of the hundreds, as printed (no accents).
const char* const kUnits[30] = {
    "",           "Un",          "Dos",        "Tres",       "Cuatro",      "Cinco",      "Seis",
    "Siete",      "Ocho",        "Nueve",      "Diez",       "Once",        "Doce",       "Trece",
    "Catorce",    "Quince",      "Dieciseis",  "Diecisiete", "Dieciocho",   "Diecinueve", "Veinte",
    "Veintiun",   "Veintidos",   "Veintitres", "Veinticuatro", "Veinticinco", "Veintiseis", "Veintisiete",
    "Veintiocho", "Veintinueve"};
const char* const kTens[10] = {"", "", "", "Treinta", "Cuarenta", "Cincuenta", "Sesenta", "Setenta", "Ochenta", "Noventa"};
const char* const kHundreds[10] = {"",           "Ciento",      "Doscientos",   "Trescientos", "Cuatrocientos",
                                   "Quinientos", "Seiscientos", "Setecientos", "Ochocientos", "Novecientos"};

constexpr std::int64_t kLimit = 999999999999LL;   // the largest amount worded

// Zero groups come back as empty text from the helpers, so joining this way leaves no stray blank:
// 200 is "Doscientos" and 2000 is "Dos Mil", with nothing after them.
QString join(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QLatin1Char(' ') + b;
}

// 1 to 99: one word up to 29, then the tens and "y" the units.
QString upTo99(int n)
{
    // Zero must give empty text, because callers pass remainders that may be 0.
    if (n <= 0)
        return {};
    if (n <= 29)
        return QString::fromLatin1(kUnits[n]);
    // n has to stay at or below 99 here, or the index leaves the table; the blank first entries of
    // kTens are not reached, as 29 and below returned above. 31 gives "Treinta y Un".
    QString w = QString::fromLatin1(kTens[n / 10]);
    if (n % 10 != 0)
        w += QStringLiteral(" y ") + QString::fromLatin1(kUnits[n % 10]);
    return w;
}

// 1 to 999: exactly 100 is "Cien", 101 on is "Ciento ...".
QString upTo999(int n)
{
    if (n <= 99)
        return upTo99(n);
    if (n == 100)
        return QStringLiteral("Cien");
    // 342 becomes "Trescientos" joined with "Cuarenta y Dos".
    return join(QString::fromLatin1(kHundreds[n / 100]), upTo99(n % 100));
}

// Below a million; a thousands group of one is "Mil" without "Un".
QString belowMillion(std::int64_t n)
{
    if (n < 1000)
        return upTo999(int(n));
    // 21,005 splits into t = 21 and r = 5: "Veintiun Mil Cinco".
    const int t = int(n / 1000), r = int(n % 1000);
    const QString thousands = t == 1 ? QStringLiteral("Mil") : upTo999(t) + QStringLiteral(" Mil");
    return join(thousands, upTo999(r));
}

} // namespace

QString UnitsWords(std::int64_t n, bool& deOf)
{
    // Set on entry, so the early returns below leave it false whatever the caller had in it.
    deOf = false;
    if (n < 1000000)
        return belowMillion(n);
    // Up to the limit m is at most 999,999, so belowMillion can word it too: 2,500,000,000 has m =
    // 2500 and reads "Dos Mil Quinientos Millones".
    const std::int64_t m = n / 1000000, r = n % 1000000;
    QString millions;
    if (m == 1) {
        // Returns without touching deOf, so exactly one million reads "Un Millon Pesos" unless the
        // caller adds the "de" itself.
        return join(QStringLiteral("Un Millon"), belowMillion(r));
    } else if (m == 100) {
        // Depends on m alone, so 100,000,005 also carries the two blanks.
        millions = QStringLiteral("Cien  Millones");
    } else {
        millions = belowMillion(m) + QStringLiteral(" Millones");
    }
    if (r == 0)
        deOf = true;
    return join(millions, belowMillion(r));
}

QString Words(const qv::Currency& amount, const Style& style)
{
    const std::int64_t raw = amount.raw();
    if (raw == 0)
        return QStringLiteral("Cero");
    const std::int64_t a = raw < 0 ? -raw : raw;
    // Compared in raw ten-thousandths, so the limit plus any fraction is already too much. This
    // also keeps the carry below from lifting units past kLimit.
    if (a > kLimit * qv::Currency::Scale)
        return {};
    const auto frame = [&](const QString& text) {
        // Trims only the ends; double blanks inside the text survive.
        const QString t = text.trimmed();
        return style.parentheses ? QLatin1Char('(') + t + QLatin1Char(')') : t;
    };
    if (raw == qv::Currency::Scale)
        return frame(QStringLiteral("Un ") + style.singular + QLatin1Char(' ') + style.mark);

    std::int64_t units = a / qv::Currency::Scale;
    const int fraction = int(a % qv::Currency::Scale);   // ten-thousandths
    int cents = fraction / 100;
    const int rest = fraction % 100;
    // Half to even: 0.125 has cents 12 and rest 50 and stays 12, while 0.135 has cents 13 and
    // becomes 14.
    if (rest > 50 || (rest == 50 && cents % 2 == 1))
        ++cents;
    // 12.995 rounds to 100 cents and is worded as thirteen with 00/100.
    if (cents == 100) {
        ++units;
        cents = 0;
    }
    bool deOf = false;
    const QString words = UnitsWords(units, deOf);
    const QString currency = deOf ? QStringLiteral("de ") + style.plural : style.plural;
    const QString cc = QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    QString text;
    // After a carry fraction is still large but cents is 0, so both are tested. Since fraction is
    // the unrounded value, 12.0075 prints 00/100.
    if (fraction >= 100 && cents > 0) {
        text = words.isEmpty() ? cc + QLatin1Char(' ') + style.cents + QStringLiteral("  ") + style.mark
                               : join(join(words, currency), cc + QStringLiteral("/100 ") + style.mark);
    } else {
        text = join(join(words, currency), QStringLiteral("00/100 ") + style.mark);
    }
    return frame(text);
}

// The default style applies, so the result is in parentheses, except "Cero" and the empty text,
// which return before the frame is added.
void Execute(const qv::Currency& amount, QString& text) { text = Words(amount); }

QString FormWords(const qv::Currency& amount, const FormStyle& form)
{
    const Style& style = form.words;
    const std::int64_t raw = amount.raw();
    if (raw == 0)
        return QStringLiteral("Cero");
    const std::int64_t a = raw < 0 ? -raw : raw;
    if (a > kLimit * qv::Currency::Scale)
        return {};
    std::int64_t units = a / qv::Currency::Scale;
    const int fraction = int(a % qv::Currency::Scale);   // ten-thousandths
    // Tests the absolute value and any fraction under one cent, so 1.0099 is also "Un Peso M.N.".
    if (units == 1 && fraction < 100)
        return QStringLiteral("Un ") + style.singular + QLatin1Char(' ') + style.mark;
    int cents = fraction / 100;
    const int rest = fraction % 100;
    // Units were fixed before this and stay so: 12.995 keeps "Doce" and prints 100/100.
    if (rest > 50 || (rest == 50 && cents % 2 == 1))
        ++cents;   // may reach 100: written so
    bool deOf = false;
    const QString words = UnitsWords(units, deOf);
    const QString currency = deOf ? QStringLiteral("de ") + style.plural : style.plural;
    const auto blankFirst = [](const QString& text) {
        // The trailing blank in "Un " keeps "Once" from matching. One unit returns separately, so
        // what matches here is "Un Millon ...".
        return text.startsWith(QLatin1String("Un ")) ? text : QLatin1Char(' ') + text;
    };
    if (fraction < 100)
        return blankFirst(join(join(words, currency), QStringLiteral("00/100 ") + style.mark));
    // Padded with blanks, not zeros: 5 cents is nine blanks and "5". The padding also separates
    // the cents from the currency, which is why they are appended below without join.
    const QString cc = QStringLiteral("%1").arg(cents, form.centsWidth);
    if (words.isEmpty())
        return cc + QLatin1Char(' ') + style.cents + QStringLiteral("  ") + style.mark;
    if (units == 1)
        return QStringLiteral("Un ") + style.singular + cc + QStringLiteral("/100 ") + style.mark;
    return blankFirst(join(words, currency) + cc + QStringLiteral("/100 ") + style.mark);
}

} // namespace PMONTO1_MOD
