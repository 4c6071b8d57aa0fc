/*
 * Gives out the next number for a document in capture, as an integer and as eight-digit text. The
 * unit's record supplies the series for the document type; without a series the number is a fixed
 * 1, otherwise it is reserved in the database through AllocateNumber. The outputs are filled from
 * a reservation only after its commit, so a refusal leaves 0 and an empty text, together with a
 * message to the user.
 */
#include "common/drafts/PFOLFAC2_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"
#include "runtime/data/Status.h"

#include <cstdint>

namespace PFOLFAC2_MOD {

namespace {
constexpr std::int64_t kLastNumber = 99999999;   // the text has room for eight digits

// Pads with zeros on the left: 57 becomes 00000057. A longer number is not cut, which is why the
// limit above has to be enforced before this is called.
QString folio8(std::int64_t number) { return QString::number(number).rightJustified(8, QLatin1Char('0')); }

void refuse(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning); }

// A reservation the database did not take, and why.
QString notReserved(const QString& series, int status)
{
    return QStringLiteral("No fue posible reservar el número del documento en captura de la serie %1: %2. Intente de "
                          "nuevo.")
        .arg(series, qv::data::RefusalCause(status));
}
} // namespace

void Execute(short branch, short unit, short warehouse, short& tipdoc, QString& numberText, int& number)
{
    using qv::data::Cursor;
    // Emptied first so that every early return below leaves the caller without a number.
    numberText.clear();
    number = 0;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString object = QStringLiteral("PFOLFAC2");

    // The unit's series of the document type.
    Cursor& u = Cursor::Declare(conn, QStringLiteral("P05592"), object,
                                QStringLiteral("SELECT UopCve, SucCve, UopSerFact, UopSerNoCre, UopSerNoCar "
                                               "FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
                                               "ORDER BY SucCve, UopCve"));
    u.SetShort(1, branch);
    u.SetShort(2, unit);
    QString series;
    const int found = u.FetchFirst();
    if (found == 0) {
        // Types 1, 3 and 4 each have their own series column; for other types the series stays
        // empty.
        if (tipdoc == 1)
            series = u.GetText(3);
        else if (tipdoc == 3)
            series = u.GetText(4);
        else if (tipdoc == 4)
            series = u.GetText(5);
    }
    u.SetClosable();
    // A unit that could not be read is not one without a series: no number.
    if (found != 0 && found != 101) {
        refuse(QStringLiteral("No fue posible leer las series de la unidad %1; no se obtuvo el número del documento en "
                              "captura. Intente de nuevo.")
                   .arg(unit));
        return;
    }
    series = series.trimmed();
    // A unit that was not found (101) also arrives here, with an empty series. Nothing is reserved
    // on this path, so repeated calls all get 1 and the number does not identify a document.
    if (tipdoc == 2 || series.isEmpty()) {
        number = 1;
        numberText = folio8(1);
        return;
    }

    // The next consecutive, reserved under the series lock.
    qv::data::NumberSeries s;
    s.conn = conn;
    // The name is made of the same five values that select the rows below, so different warehouses
    // or types of one series are numbered independently.
    s.series = QStringLiteral("ZEP.FACTTMP/%1/%2/%3/%4/%5").arg(branch).arg(unit).arg(warehouse).arg(series).arg(tipdoc);
    s.objectName = object;
    s.cursorName = QStringLiteral("P05593");
    // Looks at the documents and at the reservations together, so a number reserved but not yet
    // used by a document still counts. With 41 in the documents and 43 reserved, the highest is
    // 43.
    s.maxSql = QStringLiteral(
        "SELECT MAX(n) FROM (SELECT MAX(consecfactmp) AS n FROM ZEP.FACTTMP WHERE emfctmp = ? AND scfctmp = ? "
        "AND alfctmp = ? AND numsertmp = ? AND tipdoctmp = ? UNION ALL SELECT consecfactmp AS n FROM "
        "ZEP.FACTTMPCONSEC WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND tipdoctmp = ?) t");
    Cursor& ins = Cursor::Declare(conn, QStringLiteral("P05594"), object,
                                  QStringLiteral("INSERT INTO ZEP.FACTTMPCONSEC (emfctmp, scfctmp, alfctmp, numsertmp, "
                                                 "tipdoctmp, consecfactmp) VALUES (?, ?, ?, ?, ?, ?)"));
    Cursor& upd = Cursor::Declare(conn, QStringLiteral("P05595"), object,
                                  QStringLiteral("UPDATE ZEP.FACTTMPCONSEC SET consecfactmp = ? WHERE emfctmp = ? "
                                                 "AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND tipdoctmp = ?"));
    std::int64_t reserved = 0;
    const int st = qv::data::AllocateNumber(
        s,
        [&](Cursor& c) {
            // The query takes the same five values twice: base 0 fills markers 1 to 5 and base 5
            // fills 6 to 10.
            for (int base : {0, 5})
                c.SetShort(base + 1, branch)
                    .SetShort(base + 2, unit)
                    .SetShort(base + 3, warehouse)
                    .SetText(base + 4, series)
                    .SetShort(base + 5, tipdoc);
        },
        [&](std::int64_t n) {
            // Returning 0 without writing ends the allocation normally and stores nothing; the
            // test on reserved after the call recognises the case. Up to the limit, the casts to
            // 32 bits below lose nothing.
            if (n > kLastNumber)
                return 0;   // refused below
            ins.SetShort(1, branch).SetShort(2, unit).SetShort(3, warehouse).SetText(4, series).SetShort(5, tipdoc);
            ins.SetLong(6, std::int32_t(n));
            // The insert is tried first, and status 1 means that the row exists, so each series
            // keeps one row holding its latest number.
            int r = ins.Execute();
            if (r == 1) {   // the series has its row: it takes the new number
                upd.SetLong(1, std::int32_t(n)).SetShort(2, branch).SetShort(3, unit).SetShort(4, warehouse);
                upd.SetText(5, series).SetShort(6, tipdoc);
                r = upd.Execute();
            }
            return r;
        },
        &reserved);
    // Status 0 alone is not enough, because a number past the limit also ends with 0. The rollback
    // comes before the message boxes, so the transaction is not left open while the user reads.
    if (st != 0 || reserved > kLastNumber) {
        qv::data::RollbackAll();
        if (st == 103)
            refuse(qv::data::HeldMessage(QStringLiteral("No fue posible obtener el número del documento en captura de "
                                                        "la serie %1: otra sesión está creando documentos de esa "
                                                        "serie u ocupando la base de datos. Intente de nuevo.")
                                             .arg(series),
                                         QStringLiteral("no se obtuvo el número del documento en captura de la serie "
                                                        "%1; intente de nuevo")
                                             .arg(series)));
        else if (st == 0)
            refuse(QStringLiteral("No queda número de ocho dígitos para documentos en captura de la serie %1.")
                       .arg(series));
        else
            refuse(notReserved(series, st));
        return;
    }
    // The number is the caller's once its reservation is committed.
    if (const int committed = qv::data::CommitAll(); committed != 0) {
        const QString text = notReserved(series, committed);
        qv::data::RollbackAll();
        refuse(text);
        return;
    }
    // The reservation is already committed, so a caller that drops this number leaves a gap in the
    // series.
    number = int(reserved);
    numberText = folio8(reserved);
}

} // namespace PFOLFAC2_MOD
