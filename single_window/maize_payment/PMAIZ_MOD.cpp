/*
 * Reads the valid sheets of a contract and hands each one's taxed total to a callback; Execute
 * uses this to keep the last sheet's figures.
 */
#include "single_window/maize_payment/PMAIZ_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <functional>

namespace PMAIZ_MOD {

void ForEachValidSheet(const QString& cursor, const QString& contract,
                       const std::function<void(const qv::Currency& total, const QString& contract)>& each)
{
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor, QStringLiteral("PMAIZ"),
        QStringLiteral("SELECT mahojas, mavigente, maidcontrato, MaTasaIeps, matasaiva, mactocontrato, mavolcontrato, "
                       "macvehojas FROM ZEP.CONTRATOS1 WHERE maidcontrato = ? AND mavigente = 1 AND mahojas IN (1, 2) "
                       "ORDER BY maidcontrato, macvehojas"));
    c.SetFetchSize(10);
    c.SetText(1, contract);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        each(qv::Currency::taxedTotal(c.GetCurrency(7), c.GetCurrency(6), c.GetCurrency(5), c.GetCurrency(4)),
             c.GetText(3));
    c.SetClosable();
}

void Execute(QString& contract, qv::Currency& amount)
{
    amount = {};
    // The callback overwrites the very string passed in as the key. This works because
    // ForEachValidSheet binds the key before the first fetch and does not read it again. Without a
    // sheet the string keeps the caller's value.
    ForEachValidSheet(QStringLiteral("P01002"), contract, [&](const qv::Currency& total, const QString& stored) {
        amount = total;
        contract = stored;
    });
}

} // namespace PMAIZ_MOD
