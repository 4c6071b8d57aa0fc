#include "payables/selection/PCPSELMAS_MOD.h"

#include "payables/selection/SelectionKey.h"

#include "common/factoring/PaymentHold.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>
#include <QStringList>

#include <vector>

using payables::selection::BindKey;
using payables::selection::ContraReciboKey;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPSELMAS_MOD {

void Execute(const QString& action, short anio, short emprempr, short emprsuc, short periodFrom, short periodTo,
             short provcls, std::int32_t provnum, const QString& corestat, const QString& coreiden, short programme)
{
    const bool mark = action == u"S"_s;
    if (!mark && action != u"Q"_s)
        return;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString object = u"PCPSELMAS"_s;
    qv::data::UnitOfWork work;
    Cursor& read = Cursor::Declare(
        conn, u"P00815"_s, object,
        u"SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, corenume FROM ZEP.CORE1 WHERE anio = ? "
        "AND (emprempr = ? OR ? = 0) AND (emprsuc = ? OR ? = 0) AND periodo >= ? AND periodo <= ? "
        "AND (provcls = ? OR ? = 0) AND (provnum = ? OR ? = 0) AND corestat = ? AND coreiden = ? "
        "AND ((coreflujo IN (1, 2) AND ? = 1) OR (coreflujo = 5 AND ? = 5)) AND corefacto = 'S' "
        "AND corepublicado IS NOT NULL AND corepublicado <> ? "
        "ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume"_s);
    read.SetShort(1, anio).SetShort(2, emprempr).SetShort(3, emprempr).SetShort(4, emprsuc).SetShort(5, emprsuc);
    read.SetShort(6, periodFrom).SetShort(7, periodTo).SetShort(8, provcls).SetShort(9, provcls);
    read.SetLong(10, provnum).SetLong(11, provnum).SetText(12, corestat).SetText(13, coreiden);
    read.SetShort(14, programme).SetShort(15, programme).SetDate(16, qv::Date());
    std::vector<ContraReciboKey> rows;
    for (int st = read.FetchFirst(); st == 0; st = read.FetchNext())
        rows.push_back({read.GetShort(1), read.GetShort(2), read.GetShort(3), read.GetShort(4), read.GetLong(5),
                        read.GetShort(6), read.GetLong(7)});
    read.SetClosable();
    Cursor& up = Cursor::Declare(conn, u"P00816"_s, object,
                                 u"UPDATE ZEP.CORE1 SET corepaga = ? WHERE "_s + payables::selection::KeyWhere());
    // An open contra-recibo is read again with its row locked: one another
    // path holds (paid meanwhile, its supplier paid, discounted, in a payment
    // request whose cheque is on its way) keeps its mark and is named.
    const bool open = corestat.trimmed().compare(u"C"_s, Qt::CaseInsensitive) == 0;
    QStringList held;
    for (const ContraReciboKey& key : rows) {
        if (mark && payables::selection::PassedOver(payables::selection::SupplierStatus(key.provcls, key.provnum)))
            continue;
        if (open) {
            qv::factoring::PayableMarks marks;
            if (!payables::selection::LockedMarks(u"P00817"_s, object, key, marks))
                continue;   // gone meanwhile
            const qv::factoring::Hold h =
                qv::factoring::HeldForPayment(marks, qv::factoring::PayableWriter::Request);
            if (h != qv::factoring::Hold::Free) {
                held << qv::factoring::HeldNote(QString::number(key.corenume), h, marks);
                continue;
            }
        }
        up.SetText(1, mark ? u"S"_s : u" "_s);
        BindKey(up, key, 2);
        if (up.Execute() != 0)
            return;   // undone with the unit of work
    }
    up.SetClosable();
    if (work.Commit() != 0)
        return;
    if (!held.isEmpty())
        qv::ShowMessage(held.join(u'\n'), qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

} // namespace PCPSELMAS_MOD
