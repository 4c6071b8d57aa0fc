#include "revenue/issue/PFOLIOSDEF_MOD.h"

#include "revenue/issue/ColumnCopy.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

namespace PFOLIOSDEF_MOD {

namespace {
constexpr qint64 LastFolio = 99999999;   // folios have eight digits
}

QString NoticeText(const QString& series, const QString& folio)
{
    return QStringLiteral("Conserve su folio definitivo para entrar a la opción Generación de CFDI en caso de fallo: ") +
           series.trimmed() + QLatin1Char('-') + folio;
}

QString RefusalText(int status, const QString& series)
{
    if (status == 103)
        return QStringLiteral("No fue posible obtener el folio definitivo de la serie %1: otra sesión está emitiendo "
                              "documentos de esa serie. El documento no se emitió; intente de nuevo.")
            .arg(series.trimmed());
    return QStringLiteral("No fue posible obtener el folio definitivo de la serie %1. El documento no se emitió.")
        .arg(series.trimmed());
}

int Allocate(short branch, short unit, const QString& series, short tipdoc, QString& folio)
{
    folio.clear();
    qvcsgral_MOD::ConnectOnce();
    // The series of folios: branch, unit, series and document type.
    qv::data::NumberSeries s;
    s.conn = qvmdlcon_MOD::ConnDefault;
    s.series = QStringLiteral("ZEP.FACT/%1/%2/%3/%4").arg(branch).arg(unit).arg(series.trimmed()).arg(tipdoc);
    s.objectName = QStringLiteral("PFOLIOSDEF");
    s.cursorName = QStringLiteral("P06312");
    // The highest folio as text: folios are eight digits with leading zeros,
    // so their text order is their numeric order.
    s.maxSql = QStringLiteral("SELECT MAX(numfact) FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? AND tipdoc = ?");
    std::int64_t number = 0;
    const int st = qv::data::AllocateNumber(
        s,
        [&](qv::data::Cursor& c) {
            c.SetShort(1, branch);
            c.SetShort(2, unit);
            c.SetText(3, series);
            c.SetShort(4, tipdoc);
        },
        // The document itself is written by the copy in this same transaction,
        // while the series lock is held.
        [](std::int64_t) { return 0; }, &number);
    if (st != 0)
        return st;
    if (number > LastFolio)
        return 1;   // no eight-digit folio left in the series
    folio = revenue::issue::Folio8(number);
    return 0;
}

void Execute(short branch, short unit, const QString& series, short tipdoc, QString& folio, short origin)
{
    const int st = Allocate(branch, unit, series, tipdoc, folio);
    if (st != 0) {
        qv::data::RollbackAll();
        folio.clear();
        if (origin == 0)
            qv::ShowMessage(RefusalText(st, series), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    if (origin == 0)
        qv::ShowMessage(NoticeText(series, folio), qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

} // namespace PFOLIOSDEF_MOD
