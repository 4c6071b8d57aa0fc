#include "common/amount/RCHMONTO_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"

#include <cstdint>

namespace RCHMONTO_MOD {

namespace {

QString word(std::int64_t v) {
    switch (v) {
    case 1: return QStringLiteral("Un");
    case 2: return QStringLiteral("Dos");
    case 3: return QStringLiteral("Tres");
    case 4: return QStringLiteral("Cuatro");
    case 5: return QStringLiteral("Cinco");
    case 6: return QStringLiteral("Seis");
    case 7: return QStringLiteral("Siete");
    case 8: return QStringLiteral("Ocho");
    case 9: return QStringLiteral("Nueve");
    case 10: return QStringLiteral("Diez");
    case 11: return QStringLiteral("Once");
    case 12: return QStringLiteral("Doce");
    case 13: return QStringLiteral("Trece");
    case 14: return QStringLiteral("Catorce");
    case 15: return QStringLiteral("Quince");
    case 16: return QStringLiteral("Dieciseis");
    case 17: return QStringLiteral("Diecisiete");
    case 18: return QStringLiteral("Dieciocho");
    case 19: return QStringLiteral("Diecinueve");
    case 20: return QStringLiteral("Veinte");
    case 21: return QStringLiteral("Veintiun");
    case 22: return QStringLiteral("Veintidos");
    case 23: return QStringLiteral("Veintitres");
    case 24: return QStringLiteral("Veinticuatro");
    case 25: return QStringLiteral("Veinticinco");
    case 26: return QStringLiteral("Veintiseis");
    case 27: return QStringLiteral("Veintisiete");
    case 28: return QStringLiteral("Veintiocho");
    case 29: return QStringLiteral("Veintinueve");
    case 30: return QStringLiteral("Treinta");
    case 40: return QStringLiteral("Cuarenta");
    case 50: return QStringLiteral("Cincuenta");
    case 60: return QStringLiteral("Sesenta");
    case 70: return QStringLiteral("Setenta");
    case 80: return QStringLiteral("Ochenta");
    case 90: return QStringLiteral("Noventa");
    case 100: return QStringLiteral("Ciento");
    case 200: return QStringLiteral("Doscientos");
    case 300: return QStringLiteral("Trescientos");
    case 400: return QStringLiteral("Cuatrocientos");
    case 500: return QStringLiteral("Quinientos");
    case 600: return QStringLiteral("Seiscientos");
    case 700: return QStringLiteral("Setecientos");
    case 800: return QStringLiteral("Ochocientos");
    case 900: return QStringLiteral("Novecientos");
    default: return {};
    }
}

// Each rule appends a blank and a word.
void add(QString& t, const QString& w) { t += QLatin1Char(' ') + w; }

void tens(QString& t, std::int64_t n) {
    if (n <= 29) {
        add(t, word(n));
        return;
    }
    add(t, word(n / 10 * 10));
    const std::int64_t u = n % 10;
    if (u >= 1) {
        add(t, QStringLiteral("y"));
        add(t, word(u));
    }
}

void hundreds(QString& t, std::int64_t n) {
    add(t, word(n / 100 * 100));
    const std::int64_t r = n % 100;
    if (r >= 1)
        tens(t, r);
}

void hundredsGroup(QString& t, std::int64_t h) {
    if (h == 100)
        add(t, QStringLiteral("Cien"));
    else
        hundreds(t, h);
}

void thousands(QString& t, std::int64_t n) {
    const std::int64_t th = n / 1000;
    const std::int64_t h = n - 1000 * th;
    if (th == 1) {
        add(t, QStringLiteral("Mil"));
    } else if (th <= 99) {
        tens(t, th);
        add(t, QStringLiteral("Mil"));
    } else {
        hundredsGroup(t, th);
        add(t, QStringLiteral("Mil"));
    }
    if (h >= 100)
        hundredsGroup(t, h);
    else if (h >= 1)
        tens(t, h);
}

} // namespace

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
    QString t;
    if (raw < 0) {
        t = QStringLiteral("Deudor ");
        raw = -raw;
    }
    const std::int64_t n = raw / qv::Currency::Scale;
    const qv::Currency fraction = qv::Currency::fromRaw(raw % qv::Currency::Scale);
    bool de = false;
    bool onePeso = false;
    if (n == 1) {
        t = QStringLiteral("Un Peso M.N.");
        onePeso = true;
    } else if (n >= 1000000) {
        const std::int64_t m = n / 1000000;
        const std::int64_t r = n - 1000000 * m;
        if (m == 1) {
            t = QStringLiteral("Un Millon");
        } else if (m >= 1000) {
            thousands(t, m);
            t += QStringLiteral(" Millones");
        } else if (m == 100) {
            t += QStringLiteral(" Cien  Millones");
        } else if (m >= 101) {
            hundreds(t, m);
            t += QStringLiteral(" Millones");
        } else {
            tens(t, m);
            t += QStringLiteral(" Millones");
        }
        if (r == 0)
            de = true;
        else if (r >= 1000)
            thousands(t, r);
        else if (r >= 101)
            hundreds(t, r);
        else if (r == 100)
            t += QStringLiteral(" Cien");
        else
            tens(t, r);
    } else if (n >= 1000) {
        thousands(t, n);
    } else if (n == 100) {
        t += QStringLiteral(" Cien");
    } else if (n >= 101) {
        hundreds(t, n);
    } else if (n >= 2) {
        tens(t, n);
    }

    if (onePeso) {
        text = t;
        return;
    }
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
