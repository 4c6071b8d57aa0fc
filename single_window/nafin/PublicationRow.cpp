#include "single_window/nafin/PublicationRow.h"

#include "common/factoring/ContraReciboHold.h"
#include "common/factoring/PaymentHold.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/KeyList.h"
#include "runtime/data/LockedSet.h"

#include <QHash>
#include <QLatin1StringView>

#include <cstddef>
#include <utility>

using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kColumns = u"CrStatus, CrNoZAVOD, CrPublicas, Crpublicado, CrVenNafin, Crvencimiento, CrAFactoraje"_s;
constexpr int kMarksFrom = 7;   // kContraReciboMarkColumns after kColumns

// The row's publication state from its columns, the first at `first`.
PublicationRow RowOf(const qv::data::Cursor& c, int first)
{
    PublicationRow row;
    const bool open = c.GetText(first).trimmed() == u"C"_s && c.GetLong(first + 1) > 0 && c.GetShort(first + 2) < 2
                      && c.GetDateValue(first + 3).isEmptyDay() && c.GetDateValue(first + 4).isEmptyDay();
    row.state = open ? PublicationOutcome::Written : PublicationOutcome::Changed;
    row.due = c.GetDateValue(first + 5).datePart();
    row.factoring = c.GetShort(first + 6);
    return row;
}

// A row read locked, before its maize lines are asked.
struct ReadRow {
    PublicationRow row;
    qv::factoring::LockedContraRecibo cr;
};

ReadRow ReadRowOf(const qv::data::Cursor& c, int first)
{
    return {RowOf(c, first), qv::factoring::ContraReciboMarks(c, first + kMarksFrom)};
}

// The fate of a contra-recibo read locked, one row or a set alike: open for
// publication, it is offered to the bank only when no other path holds it
// for payment (in a payment request, discounted, paid to its supplier, a
// maize line of it in a request or paid: the one test, its maize lines read
// locked too); one whose lines another program holds is left to it.
PublicationRow Decide(ReadRow read, const PublicationKey& key, const QString& cursor, const QString& object)
{
    if (read.row.state != PublicationOutcome::Written)
        return read.row;
    qv::factoring::AddLockedMaizeLines(object, cursor + u'H', {key.branch, key.unit, key.rfc, key.number}, read.cr);
    if (read.cr.kind == qv::factoring::LockedContraRecibo::Failed)
        read.row.state = PublicationOutcome::Held;
    else if (qv::factoring::HeldForPayment(read.cr.marks, qv::factoring::PayableWriter::Offer)
             != qv::factoring::Hold::Free)
        read.row.state = PublicationOutcome::Changed;
    return read.row;
}

QString Columns()
{
    return kColumns + u", "_s + QLatin1StringView(qv::factoring::kContraReciboMarkColumns);
}

QString Id(short branch, short unit, const QString& rfc, std::int32_t number)
{
    return u"%1|%2|%3|%4"_s.arg(branch).arg(unit).arg(rfc.trimmed()).arg(number);
}

} // namespace

PublicationRow ReadForPublication(const PublicationKey& key, const QString& cursor, const QString& object)
{
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor, object,
        u"SELECT "_s + Columns()
            + u" FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ? "
              "FOR UPDATE NOWAIT"_s);
    c.SetLockRetry(true);
    c.SetShort(1, key.branch).SetShort(2, key.unit).SetText(3, key.rfc).SetLong(4, key.number);
    const int st = c.FetchFirst();
    ReadRow read;
    if (st == 0)
        read = ReadRowOf(c, 1);
    c.SetClosable();
    if (st == 103)
        return {.state = PublicationOutcome::Held};
    if (st == 101)
        return {};   // Missing
    if (st != 0)
        return {.state = PublicationOutcome::Failed};
    return Decide(read, key, cursor, object);
}

std::vector<PublicationRow> ReadForPublication(const std::vector<PublicationKey>& keys, const QString& cursor,
                                               const QString& object)
{
    qvcsgral_MOD::ConnectOnce();
    static const std::vector<qv::data::KeyColumn> key{{u"SucCve"_s, u"NUMERIC"_s},
                                                      {u"UopCve"_s, u"NUMERIC"_s},
                                                      {u"Crprovrfc"_s, u"CHAR(13)"_s},
                                                      {u"CrNumCore"_s, u"NUMERIC"_s}};
    std::vector<PublicationRow> rows(keys.size());   // Missing until read
    std::vector<std::pair<std::size_t, ReadRow>> read;
    read.reserve(keys.size());
    QHash<QString, std::size_t> at;
    for (std::size_t i = 0; i < keys.size(); ++i)
        at.insert(Id(keys[i].branch, keys[i].unit, keys[i].rfc, keys[i].number), i);
    // The set read with its rows locked; once the clerk gives up waiting for
    // a row another program is writing, the rows it holds are left, held. A
    // read that fails stops the set: what it has not read is Failed.
    std::vector<bool> seen(keys.size(), false);
    const int failed = qv::data::ForEachKeyList(keys.size(), [&](int size, std::size_t from) {
        const auto index = [&](const qv::data::Cursor& c) {
            return at.constFind(Id(c.GetShort(1), c.GetShort(2), c.GetText(3), c.GetLong(4)));
        };
        const qv::data::LockedSet got = qv::data::ReadLockedSet(
            {.name = cursor + u'_' + QString::number(size), .object = object,
             .select = u"SELECT SucCve, UopCve, Crprovrfc, CrNumCore, "_s + Columns() + u" FROM ZEP.CONTRAR1 WHERE "_s
                       + qv::data::KeyIn(key, size),
             .lock = u"FOR UPDATE"_s, .keyColumns = 4},
            [&](qv::data::Cursor& c) {
                for (int i = 0, p = 1; i < size; ++i, p += 4) {
                    const PublicationKey& k = keys[qv::data::KeyAt(keys.size(), from, i)];
                    c.SetShort(p, k.branch).SetShort(p + 1, k.unit).SetText(p + 2, k.rfc).SetLong(p + 3, k.number);
                }
            },
            [&](const qv::data::Cursor& c) {
                if (const auto it = index(c); it != at.constEnd()) {
                    read.emplace_back(*it, ReadRowOf(c, 5));
                    seen[*it] = true;
                }
            },
            [&](const qv::data::Cursor& c) {
                if (const auto it = index(c); it != at.constEnd()) {
                    rows[*it] = {.state = PublicationOutcome::Held};
                    seen[*it] = true;
                }
            });
        // nothing taken (103): every row of the list was told held
        return got.status == 103 ? 0 : got.status;
    });
    if (failed != 0) {
        // Not decided: none of the set is written.
        for (std::size_t i = 0; i < keys.size(); ++i)
            rows[i] = {.state = seen[i] && rows[i].state == PublicationOutcome::Held ? PublicationOutcome::Held
                                                                                       : PublicationOutcome::Failed};
        return rows;
    }
    // Each row the set read is decided as the one-row form decides it.
    for (const auto& [i, r] : read)
        rows[i] = Decide(r, keys[i], cursor, object);
    return rows;
}

} // namespace single_window
