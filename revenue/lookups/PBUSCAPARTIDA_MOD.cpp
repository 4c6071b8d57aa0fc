/*
 * Answers through found alone: the flag is cleared, a row fetched from the catalog view sets it,
 * and an empty line sets it whatever the query returned. The row's columns are not read; only its
 * existence counts.
 */
#include "revenue/lookups/PBUSCAPARTIDA_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCAPARTIDA_MOD {

void Execute(short year, short mode, int item, const qv::Currency& amount, short& found)
{
    // Cleared in every mode: a flag left from an earlier line must not let a
    // missing item pass.
    found = 0;
    qvcsgral_MOD::ConnectOnce();
    // Every mode other than 1 takes the second statement, without the PARTCLASIF condition. Both
    // bind year and item in the same order, so the calls below serve either.
    qv::data::Cursor& c =
        mode == 1 ? qv::data::Cursor::Declare(
                        qvmdlcon_MOD::Conncataoracle, QStringLiteral("P06612"), QStringLiteral("PBUSCAPARTIDA"),
                        QStringLiteral("SELECT PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE "
                                       "FROM CATALOGOS.V_PARTIDA WHERE PARTAYO = ? AND PARTCVE = ? "
                                       "AND CAPITTPOGASTO = 'I' AND PARTCLASIF = 2 ORDER BY PARTAYO, PARTCVE"))
                  : qv::data::Cursor::Declare(
                        qvmdlcon_MOD::Conncataoracle, QStringLiteral("P06613"), QStringLiteral("PBUSCAPARTIDA"),
                        QStringLiteral("SELECT PARTAYO, PARTCVE, CAPITTPOGASTO, PARTDES, CAPITCVE, CONCPTCVE "
                                       "FROM CATALOGOS.V_PARTIDA WHERE PARTAYO = ? AND PARTCVE = ? "
                                       "AND CAPITTPOGASTO = 'I' ORDER BY PARTAYO, PARTCVE"));
    c.SetFetchSize(10);
    c.SetShort(1, year);
    c.SetLong(2, item);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        found = 1;
    c.SetClosable();
    // With no row, item 0 and amount 0 still give 1, while item 0 with amount 5 stays at 0.
    if (item == 0 && amount.isZero())
        found = 1;
}

} // namespace PBUSCAPARTIDA_MOD
