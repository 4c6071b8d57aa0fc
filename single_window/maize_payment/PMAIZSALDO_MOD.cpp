/*
 * Works out a contract's balance from two reads on the default connection: the net amounts of its
 * MAIZ1 lines, then the contract's total through PMAIZ_MOD.
 */
#include "single_window/maize_payment/PMAIZSALDO_MOD.h"

#include "single_window/maize_payment/PMAIZ_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PMAIZSALDO_MOD {

void Execute(const QString& contract, qv::Currency& balance)
{
    balance = {};
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P01012"), QStringLiteral("PMAIZSALDO"),
        QStringLiteral("SELECT mavolumen, mactounitario, maiva, maimpretension, MaIepsImporte FROM ZEP.MAIZ1 "
                       "WHERE maidcontrato = ? ORDER BY maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, "
                       "madocumento, maconsecutivo, matidocumento"));
    c.SetFetchSize(10);
    c.SetText(1, contract);
    qv::Currency lines;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        lines += qv::Currency::netAmount(c.GetCurrency(1), c.GetCurrency(2), c.GetCurrency(3), c.GetCurrency(4),
                                         c.GetCurrency(5));
    c.SetClosable();
    qv::Currency total;
    // Each sheet overwrites the total, so the last in key order counts, and with none it stays 0.
    // A sheet of 1,000.00 with lines of 300.00 and 250.00 leaves 450.00.
    PMAIZ_MOD::ForEachValidSheet(QStringLiteral("P01013"), contract,
                                 [&](const qv::Currency& sheet, const QString&) { total = sheet; });
    balance = total - lines;
}

} // namespace PMAIZSALDO_MOD
