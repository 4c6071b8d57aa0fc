#include "payables/selection/PCPSELMAS_MOD.h"

#include "payables/selection/SelectionKey.h"

#include "common/factoring/CoreMarks.h"
#include "common/factoring/PaymentHold.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QLatin1StringView>

#include <optional>
#include <QString>
#include <QStringList>

#include <vector>

using payables::selection::ContraReciboKey;
using payables::selection::MarkedRow;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPSELMAS_MOD {

void Execute(const QString& action, short anio, short emprempr, short emprsuc, short periodFrom, short periodTo,
             short provcls, std::int32_t provnum, const QString& corestat, const QString& coreiden, short programme)
{
    const bool mark = action == u"S"_s;
    if (!mark && action != u"Q"_s)
        return;
    if (programme != 1 && programme != 5)
        return;   // matches nothing
    qvcsgral_MOD::ConnectOnce();
    const QString object = u"PCPSELMAS"_s;
    qv::data::UnitOfWork work;
    // A run that cannot go on: nothing of it stays, and the clerk is told.
    const auto stop = [&](const QString& text) {
        work.Rollback();
        qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    };
    // What the database did not take, and why.
    const auto notDone = [mark](int status) {
        return (mark ? u"No se pudo guardar la marca de pago: %1; no se marcó ningún contra recibo."_s
                     : u"No se pudo quitar la marca de pago: %1; no se desmarcó ningún contra recibo."_s)
            .arg(qv::data::RefusalCause(status));
    };
    // One statement for each combination of the filters given; its name
    // says which.
    QString name = u"P00815"_s, where = u"anio = ?"_s;
    const auto filter = [&](bool given, char16_t letter, const char* column) {
        if (!given)
            return;
        name += letter;
        where += u" AND "_s + QLatin1StringView(column) + u" = ?"_s;
    };
    filter(emprempr != 0, u'B', "emprempr");
    filter(emprsuc != 0, u'U', "emprsuc");
    filter(provcls != 0, u'C', "provcls");
    filter(provnum != 0, u'N', "provnum");
    name += programme == 1 ? u'1' : u'5';
    where += u" AND periodo >= ? AND periodo <= ? AND corestat = ? AND coreiden = ? AND "_s
             + (programme == 1 ? u"coreflujo IN (1, 2)"_s : u"coreflujo = 5"_s)
             + u" AND corefacto = 'S' AND corepublicado IS NOT NULL AND corepublicado <> ?"_s;
    const QString select = u"SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, "_s
                           + QLatin1StringView(qv::factoring::kCoreMarkColumns) + u" FROM ZEP.CORE1 WHERE "_s
                           + where + u" ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume"_s;
    const auto bind = [&](Cursor& c) {
        int p = 1;
        c.SetShort(p++, anio);
        if (emprempr != 0)
            c.SetShort(p++, emprempr);
        if (emprsuc != 0)
            c.SetShort(p++, emprsuc);
        if (provcls != 0)
            c.SetShort(p++, provcls);
        if (provnum != 0)
            c.SetLong(p++, provnum);
        c.SetShort(p++, periodFrom).SetShort(p++, periodTo).SetText(p++, corestat).SetText(p++, coreiden);
        c.SetDate(p++, qv::Date());
        return p;
    };
    // The contra-recibos of the set are read with their rows locked, all in
    // one statement, whatever their status: none can change between the
    // read and the write. An open one another path holds (paid meanwhile,
    // its supplier paid, discounted, in a payment request whose cheque is on
    // its way) keeps its mark and is named, as a clerk's tick of it is
    // refused; the paid ones ("Pagos") take the mark as they are. A row
    // another program is writing is waited for; once the clerk gives up
    // that wait, the rows it holds are left and named, the others written
    // (on the embedded engine the other program holds the whole database:
    // nothing is written). The weeks' sums follow the rows as written (their
    // triggers).
    const bool open = corestat.trimmed().compare(u"C"_s, Qt::CaseInsensitive) == 0;
    std::vector<MarkedRow> rows;
    std::vector<ContraReciboKey> busy;
    const int read = payables::selection::ReadMarkedSet(name, object, select, bind, rows, busy);
    if (read != 0 && read != 103)
        return stop(notDone(read));
    QStringList busyNumbers;
    for (const ContraReciboKey& k : busy)
        busyNumbers << QString::number(k.corenume);
    const QString busyNote = qv::factoring::BusyNote(busyNumbers, rows.empty());
    if (read == 103) {
        // given up with no row to name (what holds them holds the whole
        // table): the held database's own words
        work.Rollback();
        const QString held = (mark ? u"No se guardó la marca de pago: %1; no se marcó ningún contra recibo."_s
                                   : u"No se quitó la marca de pago: %1; no se desmarcó ningún contra recibo."_s)
                                 .arg(qv::data::RefusalCause(103));
        qv::ShowMessage(busyNote.isEmpty() ? held : busyNote, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return;
    }
    QStringList freeNumbers;   // the set as taken, for a write refused under it
    payables::selection::PassedOverSuppliers passedOver;
    if (const int suppliers = mark ? passedOver.Read(name + u"P"_s, object, where, bind) : 0; suppliers != 0)
        return stop(notDone(suppliers));
    const QString paga = mark ? u"S"_s : u" "_s;
    std::vector<ContraReciboKey> free;
    free.reserve(rows.size());
    QStringList told;
    std::optional<ContraReciboKey> passedOverOne;   // a contra-recibo of a supplier passed over
    for (const MarkedRow& row : rows) {
        if (mark && passedOver(row.key.provcls, row.key.provnum)) {
            passedOverOne = row.key;
            continue;
        }
        if (open) {
            if (const QString note = payables::selection::PayMarkHeld(row.key, row.marks); !note.isEmpty()) {
                told << note;
                continue;
            }
        }
        free.push_back(row.key);
        freeNumbers << QString::number(row.key.corenume);
    }
    // A write refused (103: another program holds what it keeps with the
    // rows, their week's sums) leaves the whole set as it stood.
    if (const int written = payables::selection::UpdateByKeys(u"P00816"_s, object, u"corepaga = ?"_s, 1, {}, free,
                                                              [&](Cursor& c, int) { c.SetText(1, paga); });
        written != 0)
        return stop(written == 103 ? qv::factoring::BusyNote(freeNumbers, true) : notDone(written));
    if (const int committed = work.Commit(); committed != 0)
        return stop(notDone(committed));
    if (!busyNote.isEmpty())
        told << busyNote;
    // The supplier the clerk named is blocked: his contra-recibos were passed
    // over, as the supplier's box tells when it is left.
    if (passedOverOne && provnum != 0
        && payables::selection::SupplierStatus(passedOverOne->provcls, passedOverOne->provnum) == u"1"_s)
        told.prepend(payables::selection::BlockedSupplierText());
    if (!told.isEmpty())
        qv::ShowMessage(told.join(u'\n'), qv::MsgButtons::Ok,
                        busyNote.isEmpty() ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
}

} // namespace PCPSELMAS_MOD
