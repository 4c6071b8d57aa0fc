#include "revenue/penalty/PCOMPLEMENTASSFSAT_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QString>
#include <QVector>

#include <optional>

namespace PCOMPLEMENTASSFSAT_MOD {

namespace {

using qv::data::Cursor;

const char* const Object = "PCOMPLEMENTASSFSAT";
constexpr short BonusChannel = 57;

struct DocKey {
    short emfc = 0, scfc = 0, alfc = 0;
    QString numser, numfact;
    short tipcte = 0, tipdoc = 0;
};

// The table and column names of one scope: drafts or issued documents.
struct Scope {
    const char* readCursor;
    const char* linesCursor;
    const char* headerCursor;
    QString read, lines, header;
    bool issued;
};

Scope DraftScope()
{
    return {"P09812", "P09813", "P09814",
            QStringLiteral("SELECT tipdoctmp, tipctetmp, numfacttmp, numsertmp, alfctmp, scfctmp, emfctmp, "
                           "cvecantmp, fecfacttmp FROM ZEP.FACTTMP "
                           "WHERE emfctmp = ? AND scfctmp = ? AND tipdoctmp = ? "
                           "AND fecfacttmp >= ? AND fecfacttmp <= ? AND cvecantmp = ? "
                           "ORDER BY emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp"),
            QStringLiteral("UPDATE ZEP.FACTTMP1 SET c_ClaveProdServTMP = '80141701', c_ClaveUnidadTMP = 'ZZ', "
                           "CveArtTmp = 9999999, UnidadMedTmp = 'BONIFICACION' "
                           "WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? "
                           "AND numfacttmp = ? AND tipctetmp = ? AND tipdoctmp = ?"),
            QStringLiteral("UPDATE ZEP.FACTTMP SET c_CveFormaPago = 17, c_CveMetodoPago = 'PUE', c_CveUsoCFDI = 'G02' "
                           "WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? "
                           "AND numfacttmp = ? AND tipctetmp = ? AND tipdoctmp = ?"),
            false};
}

Scope IssuedScope()
{
    return {"P09815", "P09816", "P09817",
            QStringLiteral("SELECT tipdoc, tipcte, numfact, numser, alfc, scfc, emfc, cvecanxx, fecfact, FolioFiscal, "
                           "f_CodigoPostal, f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI FROM ZEP.FACT "
                           "WHERE emfc = ? AND scfc = ? AND tipdoc = ? "
                           "AND fecfact >= ? AND fecfact <= ? AND cvecanxx = ? "
                           "ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc"),
            QStringLiteral("UPDATE ZEP.FACT1 SET f_ClaveProdServ = '80141701', f_ClaveUnidad = 'ZZ', "
                           "f_CveArt = 9999999, UnidadMed = 'BONIFICACION' "
                           "WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? "
                           "AND numfact = ? AND tipcte = ? AND tipdoc = ?"),
            QStringLiteral("UPDATE ZEP.FACT SET f_CveFormaPago = 17, f_CveMetodoPago = 'PUE', f_CveUsoCFDI = 'G02' "
                           "WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? "
                           "AND numfact = ? AND tipcte = ? AND tipdoc = ?"),
            true};
}

void BindKey(Cursor& c, const DocKey& k)
{
    c.SetShort(1, k.emfc).SetShort(2, k.scfc).SetShort(3, k.alfc).SetText(4, k.numser).SetText(5, k.numfact)
        .SetShort(6, k.tipcte).SetShort(7, k.tipdoc);
}

} // namespace

Outcome Execute(short branch, short unit, short documentType, short fiscalYear, short& count, short scope)
{
    const Scope s = scope == 1 ? DraftScope() : IssuedScope();
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;

    // The documents are read first and written afterwards, so that the read
    // never runs over rows it changed.
    QVector<DocKey> docs;
    Cursor& read = Cursor::Declare(conn, QString::fromLatin1(s.readCursor), QString::fromLatin1(Object), s.read);
    // The fiscal year as a range of dates, so that the date's index serves; a
    // year that no date can have finds nothing.
    const std::optional<qv::YearBounds> year = qv::BoundsOfYear(fiscalYear);
    read.SetShort(1, branch).SetShort(2, unit).SetShort(3, documentType)
        .SetDateTime(4, year ? year->first : QString())
        .SetDateTime(5, year ? year->last : QString())
        .SetShort(6, BonusChannel);
    for (int st = year ? read.FetchFirst() : 101; st == 0; st = read.FetchNext()) {
        DocKey k;
        k.tipdoc = read.GetShort(1);
        k.tipcte = read.GetShort(2);
        k.numfact = read.GetText(3);
        k.numser = read.GetText(4);
        k.alfc = read.GetShort(5);
        k.scfc = read.GetShort(6);
        k.emfc = read.GetShort(7);
        const short channel = read.GetShort(8);
        const int year = read.GetDate(9).left(4).toInt();
        // Checked again on the values read.
        if (k.emfc != branch || k.scfc != unit || k.tipdoc != documentType || year != fiscalYear
            || channel != BonusChannel)
            continue;
        if (s.issued && !qv::RTrim(read.GetText(10)).isEmpty())
            continue;   // stamped already
        docs << k;
    }
    read.SetClosable();

    Cursor& lines = Cursor::Declare(conn, QString::fromLatin1(s.linesCursor), QString::fromLatin1(Object), s.lines);
    Cursor& header = Cursor::Declare(conn, QString::fromLatin1(s.headerCursor), QString::fromLatin1(Object), s.header);
    // A document that another session holds is waited for; the run is one
    // unit of work, so that once the clerk gives up that wait no other
    // document is waited for. A document's lines and header are written
    // together or not at all: one another program holds is left whole.
    lines.SetLockRetry(true);
    header.SetLockRetry(true);
    Outcome out;
    qv::data::UnitOfWork work;
    short completed = 0;
    for (const DocKey& k : docs) {
        qv::data::UnitOfWork one;
        BindKey(lines, k);
        int st = lines.Execute();
        if (st == 0 || st == 101) {
            BindKey(header, k);
            st = header.Execute();
        }
        if (st == 103) {
            one.Rollback();
            out.busy << qv::Trim(k.numser) + u'-' + qv::Trim(k.numfact);
            continue;
        }
        // Any other failure ends the run: nothing of it is kept, its cause
        // read before the rollback.
        if (st == 0 || st == 101)
            st = one.Commit();
        if (st != 0) {
            out.cause = qv::data::RefusalCause(st == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : st);
            one.Rollback();
            work.Rollback();
            out.busy.clear();
            out.committed = false;
            return out;
        }
        ++completed;
    }
    lines.SetClosable();
    header.SetClosable();
    if (const int committed = work.Commit(); committed != 0) {
        out.cause = qv::data::RefusalCause(committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode
                                                                                          : committed);
        out.busy.clear();
        out.committed = false;
        return out;
    }
    count = short(count + completed);
    return out;
}

} // namespace PCOMPLEMENTASSFSAT_MOD
