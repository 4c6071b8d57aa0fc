#include "single_window/catalogs/NonWorkingDays.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;

namespace {

const QString kLookup =
    QStringLiteral("SELECT FechaDescanso FROM ZEP.DIASDESCANSO WHERE FechaDescanso = ? ORDER BY FechaDescanso");
const QString kInsert = QStringLiteral("INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES (?)");

Cursor& declare(const QString& cursor, const QString& object, const QString& sql)
{
    qvcsgral_MOD::ConnectOnce();
    return Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object, sql);
}

bool present(Cursor& lookup, const qv::Date& day)
{
    lookup.SetDate(1, day);
    const int st = lookup.FetchFirst();
    lookup.SetClosable();
    return st == 0;
}

// 1 when the row went in; a duplicate (another workstation was first) is no error.
int insert(Cursor& ins, const qv::Date& day)
{
    ins.SetDate(1, day);
    const int st = ins.Execute();
    ins.SetClosable();
    return st == 0 ? 1 : 0;
}

} // namespace

namespace PAGREGAFECHADESCANSO_MOD {

int Execute(const qv::Date& FechaDescanso)
{
    const QString object = QStringLiteral("PAGREGAFECHADESCANSO");
    int added = 0;
    if (!present(declare(QStringLiteral("P01922"), object, kLookup), FechaDescanso))
        added = insert(declare(QStringLiteral("P01923"), object, kInsert), FechaDescanso);
    qv::data::CommitAll();
    return added;
}

} // namespace PAGREGAFECHADESCANSO_MOD

namespace PELIMINADIADESCANSO_MOD {

int Execute(const qv::Date& FechaDescanso)
{
    const QString object = QStringLiteral("PELIMINADIADESCANSO");
    int deleted = 0;
    if (present(declare(QStringLiteral("P01931"), object, kLookup), FechaDescanso)) {
        Cursor& del = declare(QStringLiteral("P01932"), object,
                              QStringLiteral("DELETE FROM ZEP.DIASDESCANSO  WHERE FechaDescanso = ?"));
        del.SetDate(1, FechaDescanso);
        deleted = del.Execute() == 0 ? 1 : 0;
        del.SetClosable();
    }
    qv::data::CommitAll();
    return deleted;
}

} // namespace PELIMINADIADESCANSO_MOD

namespace PDIASDESCANSOANUAL_MOD {

int Execute(short year)
{
    const QString object = QStringLiteral("PDIASDESCANSOANUAL");
    Cursor& lookup = declare(QStringLiteral("P01942"), object, kLookup);
    Cursor& sunday = declare(QStringLiteral("P01943"), object, kInsert);
    Cursor& saturday = declare(QStringLiteral("P01944"), object, kInsert);
    const QString y = qv::Trim(qv_stdfu_mod::StrNumber(double(year), 10, 0));
    short invalid = 0;
    const qv::Date first = qv_stdfu_mod::TextToDateTime(QStringLiteral("01/01/") + y, QStringLiteral("dd/mm/yy"), invalid);
    const qv::Date last = qv_stdfu_mod::TextToDateTime(QStringLiteral("31/12/") + y, QStringLiteral("dd/mm/yy"), invalid);
    int added = 0;
    if (!first.isEmpty() && !last.isEmpty()) {
        for (qv::Date day = first; day <= last; day = qvdtfun_mod::DateAdd(QStringLiteral("d"), 1, day)) {
            if (present(lookup, day))
                continue;
            const QString name = qv::RTrim(qv_stdfu_mod::DateName(1, day, QStringLiteral("spa")));
            if (name == QStringLiteral("Domingo"))
                added += insert(sunday, day);
            if (name == QStringLiteral("Sábado"))
                added += insert(saturday, day);
        }
    }
    qv::data::CommitAll();
    return added;
}

} // namespace PDIASDESCANSOANUAL_MOD
