/*
 * Removes a national ZAVOD's maize lines movement by movement, recomputing for each the document
 * number the pass gave it. After each movement it counts what is left of that document and deletes
 * the document when the count is 0. The supplier from the contra-recibo and the branch, unit and
 * year from the header must be known first, as the deletes depend on them. Everything shares one
 * unit of work, committed only when at least one line was deleted.
 */
#include "single_window/maize_zavod/PELIMINAREGMAIZ_MOD.h"

#include "single_window/maize_zavod/MaizeZavod.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <optional>

using qv::data::Cursor;
using namespace single_window::maize_zavod;

namespace PELIMINAREGMAIZ_MOD {

namespace {

const QString kObject = QStringLiteral("PELIMINAREGMAIZ");

// Holds only what locates the lines: amounts play no part in undoing a pass.
struct Movement {
    short branch = 0, unit = 0, voucherBranch = 0;
    QString folio, uuid;
};

} // namespace

int Execute(short, short, short year, int zavod, const qv::Date&, const QString& contract, QString* refusal)
{
    // Nothing deleted: why, as the status that stopped it says.
    const auto refused = [refusal](int status) {
        // `refusal` is optional, so it is tested before it is written; the result is -1 either
        // way.
        if (refusal)
            *refusal = qv::data::RefusalCause(status);
        return -1;
    };
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const short fin = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas);
    qv::data::UnitOfWork work;

    // The lines were stored with the contra-recibo's supplier, so the same lookup is needed to
    // match them. Supplier 0 ends the run below before any delete.
    const int supplier = ContraReciboOfZavod(year, zavod).supplier;
    Cursor& header = Cursor::Declare(
        fin, QStringLiteral("P02043"), kObject,
        QStringLiteral("SELECT SUCCVE, UNICVE, CGAYO FROM ZOZIDIZER3.ZAVOD WHERE CGFCHELAB >= ? AND CGFCHELAB < ? "
                       "AND CGFOLIO = ? AND CGTPODOC = 12 ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC"));
    // A year no date can have has no ZAVOD.
    const std::optional<qv::YearBounds> dates = qv::BoundsOfYear(year);
    header.SetDateTime(1, dates ? dates->first : QString()).SetDateTime(2, dates ? dates->end : QString());
    header.SetLong(3, zavod);
    bool found = false;
    short headerBranch = 0, headerUnit = 0, movementYear = 0;
    // Status 101, no row, keeps the loop from running when the year has no bounds. If several
    // headers match, the last in branch, unit and year order supplies all three values.
    for (int st = dates ? header.FetchFirst() : 101; st == 0; st = header.FetchNext()) {
        headerBranch = header.GetShort(1);
        headerUnit = header.GetShort(2);
        movementYear = header.GetShort(3);
        found = true;
    }
    header.SetClosable();
    if (!found || supplier == 0)
        return 0;

    Cursor& moves = Cursor::Declare(
        fin, QStringLiteral("P02044"), kObject,
        QStringLiteral("SELECT CGMSUCCVE, CGMUNICVE, CGMFACTFOLIO, CGMFACTFOLIOCFDI, SUCCVE FROM ZOZIDIZER3.CEGAPMOVTOS "
                       "WHERE CGAYO = ? AND CGFOLIO = ? AND CGTPODOC = 12 "
                       "ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC"));
    moves.SetFetchSize(10).SetShort(1, movementYear).SetLong(2, zavod);
    QList<Movement> movements;
    for (int st = moves.FetchFirst(); st == 0; st = moves.FetchNext())
        movements.append({.branch = moves.GetShort(1),
                          .unit = moves.GetShort(2),
                          .voucherBranch = moves.GetShort(5),
                          .folio = qv::Trim(moves.GetText(3)).left(20),
                          .uuid = qv::Trim(moves.GetText(4))});
    moves.SetClosable();

    // `macegap` holds the ZAVOD number. It keeps lines that another ZAVOD wrote under the same
    // document number out of the delete.
    const QString where = QStringLiteral(" FROM ZEP.MAIZ1 WHERE UPPER(TRIM(maidcontrato)) = ? AND madocumento = ? "
                                         "AND SucCve = ? AND UopCve = ? AND MaProvNum = ? AND Matipodocu = 1 "
                                         "AND macegap = ?");
    // Unlike `where`, this count has no ZAVOD condition: a line from another ZAVOD must keep the
    // document alive. It looks under the header's branch and unit, the ones the document is stored
    // with.
    Cursor& left = Cursor::Declare(
        conn, QStringLiteral("P02049"), kObject,
        QStringLiteral("SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE UPPER(TRIM(maidcontrato)) = ? AND SucCve = ? "
                       "AND UopCve = ? AND AlmCve = 0 AND MaProvNum = ? AND Matipodocu = 1 AND madocumento = ?"));
    Cursor& document = Cursor::Declare(
        conn, QStringLiteral("P02048"), kObject,
        QStringLiteral("DELETE FROM ZEP.MAIZ WHERE SucCve = ? AND UopCve = ? AND UPPER(TRIM(maidcontrato)) = ? "
                       "AND madocumento = ? AND MaProvNum = ? AND Matipodocu = 1 AND AlmCve = 0"));
    const QString key = ContractKey(contract);
    int deleted = 0;
    for (const Movement& m : movements) {
        // Must give the same number as the pass did, so it takes the same inputs: voucher branch,
        // UUID and the folio cut to 20. A different value would match no line.
        const QString doc = MovementDocument(QStringLiteral("P02045"), kObject, m.voucherBranch, m.uuid, m.folio);
        const auto bind = [&](Cursor& c) {
            c.SetText(1, key).SetText(2, doc).SetShort(3, m.branch).SetShort(4, m.unit).SetLong(5, supplier);
            c.SetLong(6, zavod);
        };
        // Movements may share document, branch and unit. If two do and left two lines, the first
        // call deletes both and returns 2, the second returns 0, and the total stays 2.
        const int lines =
            DeleteCountedLines(QStringLiteral("P02046"), QStringLiteral("P02047"), kObject, where, bind, refusal);
        if (lines < 0)
            return -1;   // undone with the unit
        deleted += lines;
        // The count comes after the delete, so lines just removed no longer hold the document.
        left.SetText(1, key).SetShort(2, headerBranch).SetShort(3, headerUnit).SetLong(4, supplier).SetText(5, doc);
        const int remaining = left.FetchFirst() == 0 ? int(left.GetLong(1)) : 0;
        left.SetClosable();
        if (remaining == 0) {
            document.SetShort(1, headerBranch).SetShort(2, headerUnit).SetText(3, key).SetText(4, doc);
            document.SetLong(5, supplier);
            // 101 is accepted because there may be no document to delete, for instance when an
            // earlier movement with the same number already removed it.
            if (const int st = document.Execute(); st != 0 && st != 101)
                return refused(st);
        }
    }
    // No Commit here, so a document deletion made in the loop is kept only when at least one line
    // was deleted as well. A ZAVOD without movements also ends here.
    if (deleted == 0)
        return 0;   // nothing of this ZAVOD: the unit undoes nothing
    if (const int committed = work.Commit(); committed != 0)
        return refused(committed);
    return deleted;
}

} // namespace PELIMINAREGMAIZ_MOD
