#include "common/lookups/FolioSeries.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"
#include "runtime/data/Status.h"

namespace qv::lookups {

namespace {
constexpr std::int64_t kHighest = 999999;   // six digits

QString NotNumberedText(const FolioSeries& series, const QString& why, const QString& left)
{
    return QStringLiteral("No se asignó ningún número de la serie de folios \"%1\": %2%3. Intente de nuevo.")
        .arg(SeriesName(series), why, left.isEmpty() ? QString() : QStringLiteral("; ") + left);
}
} // namespace

std::int64_t NextFolio(short conn, const FolioSeries& s, const FolioCursors& names)
{
    const QString where = QStringLiteral(" WHERE SucCve = ? AND UopCve = ? AND folio1 = ? AND folio2 = ?");
    qv::data::NumberSeries series;
    series.conn = conn;
    series.series =
        QStringLiteral("ZEP.FOLIOS/%1/%2/%3/%4").arg(s.branch).arg(s.unit).arg(s.folio1).arg(s.folio2);
    series.objectName = names.object;
    series.cursorName = names.highest;
    series.maxSql = QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS") + where;
    qv::data::Cursor& create = qv::data::Cursor::Declare(
        conn, names.create, names.object,
        QStringLiteral("INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) "
                       "VALUES (?, ?, ?, ?, ?, ?)"));
    qv::data::Cursor& advance = qv::data::Cursor::Declare(
        conn, names.advance, names.object, QStringLiteral("UPDATE ZEP.FOLIOS SET CPfolio=? ") + where);
    bool full = false;
    std::int64_t number = 0;
    const auto bindKey = [&](qv::data::Cursor& c, int first) {
        c.SetShort(first, s.branch).SetShort(first + 1, s.unit).SetShort(first + 2, s.folio1).SetLong(first + 3, s.folio2);
    };
    const int st = qv::data::AllocateNumber(
        series, [&](qv::data::Cursor& c) { bindKey(c, 1); },
        [&](std::int64_t n) {
            if (n > kHighest) {
                full = true;
                return 2;
            }
            // 1: a series never used, or a row that stands at 0 (met as a
            // duplicate by the insert): that row is moved on to 1.
            int r = 1;
            if (n == 1) {
                create.SetText(6, s.description.left(30)).SetLong(5, 1);
                bindKey(create, 1);
                r = create.Execute();
                create.SetClosable();
            }
            if (r == 1) {
                advance.SetLong(1, std::int32_t(n));
                bindKey(advance, 2);
                r = advance.Execute();
                advance.SetClosable();
            }
            return r;
        },
        &number);
    if (st != 0) {
        const QString name = SeriesName(s);
        if (full)
            qv::ShowMessage(!s.exhausted.isEmpty()
                                ? s.exhausted
                                : QStringLiteral("No hay más folios disponibles en la serie \"%1\": el último posible es 999999.")
                                      .arg(name),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        else if (st == 103)
            qv::ShowMessage(qv::data::HeldMessage(QStringLiteral("La serie de folios \"%1\" está siendo usada por otro "
                                                                 "usuario: no se asignó ningún número, intente más "
                                                                 "tarde...")
                                                      .arg(name),
                                                  QStringLiteral("no se asignó ningún número de la serie de folios "
                                                                 "\"%1\"; intente más tarde")
                                                      .arg(name)),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        else
            // a write of the counter refused: why, read before anything else runs
            qv::ShowMessage(NotNumberedText(s, qv::data::RefusalCause(st), {}), qv::MsgButtons::Ok,
                            qv::MsgIcon::Warning);
        return 0;
    }
    return number;
}

QString SeriesName(const FolioSeries& s)
{
    if (!s.name.isEmpty())
        return s.name;
    if (!s.description.trimmed().isEmpty())
        return s.description.trimmed();
    return QStringLiteral("%1-%2-%3-%4").arg(s.branch).arg(s.unit).arg(s.folio1).arg(s.folio2);
}

void NotNumbered(qv::data::UnitOfWork& work, const FolioSeries& series, int status, const QString& left)
{
    // the cause is read before the rollback can answer anything else
    const QString why = status == qv::data::UnitOfWork::RolledBack
                            ? QStringLiteral("el trabajo se deshizo antes de guardarse")
                            : qv::data::RefusalCause(status);
    work.Rollback();
    qv::ShowMessage(NotNumberedText(series, why, left), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

bool CommitNumbered(qv::data::UnitOfWork& work, const FolioSeries& series, const QString& left)
{
    const int st = work.Commit();
    if (st == 0)
        return true;
    NotNumbered(work, series, st, left);
    return false;
}

} // namespace qv::lookups
