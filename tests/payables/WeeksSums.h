#pragma once
// The weeks' sums of the payment selection (ZEP.CORE1SUMA) against the
// contra-recibos they add up (ZEP.CORE1): how many groups differ, both ways,
// counted in cents ("0" when every group holds exactly what its contra-recibos
// add up to). A group may hold more than one row; its rows are summed.
//
//   EXPECT_EQ(zeptest::WeeksSumsDiffering([&](const QString& sql) { return Peek(sql); }), u"0"_s);

#include <QString>

#include <functional>

namespace zeptest {

inline QString WeeksSumsDiffering(const std::function<QString(const QString&)>& peek)
{
    const QString key = QStringLiteral("anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo");
    const auto cents = [](const QString& e) { return QStringLiteral("CAST(ROUND(%1 * 100) AS BIGINT)").arg(e); };
    const QString rows =
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, COUNT(*) FROM ZEP.CORE1 WHERE corestat IS NOT NULL AND coreiden "
                       "IS NOT NULL AND coreflujo IS NOT NULL GROUP BY %1")
            .arg(key, cents(QStringLiteral("SUM(COALESCE(coreimtot, 0))")),
                 cents(QStringLiteral("SUM(CASE WHEN corepaga = 'S' THEN COALESCE(coreimtot, 0) ELSE 0 END)")),
                 cents(QStringLiteral("SUM(CASE WHEN coreselec = 1 THEN COALESCE(coreimtot, 0) ELSE 0 END)")),
                 cents(QStringLiteral("SUM(CASE WHEN corepaga = 'S' AND COALESCE(coreiva, 0) = 0 THEN "
                                      "COALESCE(coreimtot, 0) ELSE 0 END)")),
                 cents(QStringLiteral("SUM(CASE WHEN corepapel = 'S' THEN COALESCE(coreimtot, 0) ELSE 0 END)")));
    const QString sums =
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, SUM(filas) FROM ZEP.CORE1SUMA GROUP BY %1 HAVING SUM(filas) <> "
                       "0 OR SUM(neto) <> 0 OR SUM(paga) <> 0 OR SUM(publicado) <> 0 OR SUM(nafin) <> 0 OR "
                       "SUM(papel) <> 0")
            .arg(key, cents(QStringLiteral("SUM(neto)")), cents(QStringLiteral("SUM(paga)")),
                 cents(QStringLiteral("SUM(publicado)")), cents(QStringLiteral("SUM(nafin)")),
                 cents(QStringLiteral("SUM(papel)")));
    const auto only = [](const QString& a, const QString& b) {
        return QStringLiteral("(SELECT COUNT(*) FROM (SELECT * FROM (%1) A EXCEPT SELECT * FROM (%2) B) D)").arg(a, b);
    };
    return peek(QStringLiteral("SELECT %1 + %2").arg(only(rows, sums), only(sums, rows))).trimmed();
}

} // namespace zeptest
