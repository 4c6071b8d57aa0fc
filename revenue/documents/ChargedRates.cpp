/*
 * Tests a line's VAT and IEPS rates against those the electronic invoice charges and words the
 * refusal in Spanish, with VatRate and IsIepsRate as the single source of the allowed values.
 */
#include "revenue/documents/ChargedRates.h"

#include "revenue/documents/DocumentAmounts.h"

namespace revenue::documents {

bool IsChargedVatRate(const qv::Currency& rate)
{
    return rate.isZero() || rate == VatRate();
}

bool IsChargedIepsRate(const qv::Currency& rate)
{
    return rate.isZero() || IsIepsRate(rate);
}

QString RateForMessage(const qv::Currency& rate)
{
    QString t = rate.toFixed(4);
    // The test for the point protects whole numbers: 0.1600 becomes 0.16 and 10.0000 becomes 10,
    // not 1.
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t;
}

QString UnchargedRateText(const qv::Currency& vatRate, const qv::Currency& iepsRate, int line)
{
    const QString where = line > 0 ? QStringLiteral(" de la línea %1").arg(line) : QString();
    // VAT is tested first, so with two refused rates the user reads about IEPS only after
    // correcting the VAT.
    if (!IsChargedVatRate(vatRate))
        return QStringLiteral("La tasa de IVA %1%2 no se puede facturar: el CFDI sólo lleva IVA de 0.16 (o sin IVA). "
                              "Corrija la tasa.")
            .arg(RateForMessage(vatRate), where);
    if (!IsChargedIepsRate(iepsRate))
        return QStringLiteral("La tasa de IEPS %1%2 no se puede facturar: el CFDI sólo lleva las tasas de IEPS de 0.005 "
                              "a 0.125 (de 0.005 en 0.005) o sin IEPS. Corrija la tasa.")
            .arg(RateForMessage(iepsRate), where);
    return {};
}

} // namespace revenue::documents
