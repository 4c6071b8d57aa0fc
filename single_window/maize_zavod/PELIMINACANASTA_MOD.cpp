/*
 * Looks up the ZAVOD header by definitive folio, then counts and deletes the maize lines that
 * carry its number under the header's branch and unit. The deletion lasts only once Commit
 * succeeds; each earlier return leaves the unit of work uncommitted.
 */
#include "single_window/maize_zavod/PELIMINACANASTA_MOD.h"

#include "single_window/maize_zavod/MaizeZavod.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace single_window::maize_zavod;

namespace PELIMINACANASTA_MOD {

namespace {
const QString kObject = QStringLiteral("PELIMINACANASTA");
}

int Execute(short branch, short unit, short year, int zavod, const qv::Date&, const QString&, int supplier,
            QString* refusal)
{
    qvcsgral_MOD::ConnectOnce();
    const short fin = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas);
    qv::data::UnitOfWork work;

    Cursor& header = Cursor::Declare(
        fin, QStringLiteral("P02212"), kObject,
        QStringLiteral("SELECT SUCCVE, UNICVE FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = ? AND UNICVE = ? AND CGAYO = ? "
                       "AND CGFOLIODEF = ? AND CGTPODOC IN (4, 12) ORDER BY SUCCVE, UNICVE"));
    header.SetShort(1, branch).SetShort(2, unit).SetShort(3, year).SetLong(4, zavod);
    bool found = false;
    short headerBranch = 0, headerUnit = 0;
    for (int st = header.FetchFirst(); st == 0; st = header.FetchNext()) {
        headerBranch = header.GetShort(1);
        headerUnit = header.GetShort(2);
        found = true;
    }
    header.SetClosable();
    if (!found)
        return 0;

    // Shared by the count and the delete, so both address the same rows. The order of its
    // placeholders must match `bind`.
    const QString where = QStringLiteral(" FROM ZEP.MAIZ1 WHERE UPPER(TRIM(maidcontrato)) = ? AND SucCve = ? "
                                         "AND UopCve = ? AND MaProvNum = ? AND Matipodocu = 1 AND macegap = ?");
    const auto bind = [&](Cursor& c) {
        // BasketContract() is used whatever contract the caller passes, and ContractKey gives it
        // the trimmed, upper-case form the SQL compares with.
        c.SetText(1, ContractKey(BasketContract())).SetShort(2, headerBranch).SetShort(3, headerUnit);
        c.SetLong(4, supplier).SetLong(5, zavod);
    };
    const int lines =
        DeleteCountedLines(QStringLiteral("P02214"), QStringLiteral("P02216"), kObject, where, bind, refusal);
    // Covers both 0, with nothing to commit, and -1, where DeleteCountedLines was already given
    // `refusal` to fill.
    if (lines <= 0)
        return lines;
    if (const int committed = work.Commit(); committed != 0) {
        if (refusal)
            *refusal = qv::data::RefusalCause(committed);
        return -1;
    }
    return lines;
}

} // namespace PELIMINACANASTA_MOD
