/*
 * Writes a publication folio, a publication date and a Nafin due date on rows of ZEP.CONTRAR1, for
 * one key or for a list. Both forms open a unit of work, read through ReadForPublication and pass
 * on its state for a row that may not be written, then derive the due date and the factoring mark
 * from the mode. The single form updates by key; the list form groups the rows that take equal
 * values and updates each group with a few statements. In the list form outcomes, rows and keys
 * share one index.
 */
#include "single_window/nafin/PASIGNANAFIN_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/KeyList.h"
#include "runtime/data/Status.h"

#include <map>
#include <utility>

using namespace Qt::StringLiterals;
using single_window::PublicationOutcome;

namespace PASIGNANAFIN_MOD {

PublicationOutcome Execute(const single_window::PublicationKey& key, short folio, const qv::Date& published,
                           short mode, const qv::Date& conversion)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    const single_window::PublicationRow row = single_window::ReadForPublication(key, u"P02002"_s, u"PASIGNANAFIN"_s);
    // Written as the state of a read means that the row may be written, not that it has been; any
    // other state ends the call before the update.
    if (row.state != PublicationOutcome::Written)
        return row.state;
    // The row is open for publication, so it has no Nafin due date yet.
    qv::Date nafinDue;
    short factoring = row.factoring;
    // For a row due 30 June and published 10 May, mode 1 stores 10 May, mode 2 stores 30 June with
    // mark 1, and mode 3 stores the conversion date. Any other mode leaves the due date empty and
    // writes back the mark that was read.
    switch (mode) {
    case 1: nafinDue = published; break;
    case 2: nafinDue = row.due; factoring = 1; break;
    case 3: nafinDue = conversion; break;
    default: break;
    }
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P02003"_s, u"PASIGNANAFIN"_s,
                                        u"UPDATE ZEP.CONTRAR1 SET CrFolio = ?, Crpublicado = ?, CrVenNafin = ?, "
                                        "CrAFactoraje = ? WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND "
                                        "CrNumCore = ?"_s);
    c.SetShort(1, folio).SetDate(2, published.datePart()).SetDate(3, nafinDue.datePart()).SetShort(4, factoring);
    c.SetShort(5, key.branch).SetShort(6, key.unit).SetText(7, key.rfc).SetLong(8, key.number);
    const int st = c.Execute();
    c.SetClosable();
    if (st != 0)   // the unit undoes it
        return st == 103 ? PublicationOutcome::Held : PublicationOutcome::Failed;
    return work.Commit() == 0 ? PublicationOutcome::Written : PublicationOutcome::Failed;
}

std::vector<PublicationOutcome> Execute(const std::vector<single_window::PublicationKey>& keys, short folio,
                                        const qv::Date& published, short mode, const qv::Date& conversion,
                                        QString* refusal)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    const std::vector<single_window::PublicationRow> rows =
        single_window::ReadForPublication(keys, u"P02002S"_s, u"PASIGNANAFIN"_s);
    std::vector<PublicationOutcome> outcomes(keys.size());
    // The rows open for publication (none has a Nafin due date yet), a set
    // for each due date and factoring mark they take.
    std::map<std::pair<qint64, short>, std::pair<qv::Date, std::vector<std::size_t>>> sets;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        outcomes[i] = rows[i].state;
        if (rows[i].state != PublicationOutcome::Written)
            continue;
        qv::Date nafinDue;
        short factoring = rows[i].factoring;
        switch (mode) {
        case 1: nafinDue = published; break;
        case 2: nafinDue = rows[i].due; factoring = 1; break;
        case 3: nafinDue = conversion; break;
        default: break;
        }
        // The time is dropped before the date becomes part of the map's key, or two due dates of
        // the same day could land in different sets.
        nafinDue = nafinDue.datePart();
        // In mode 2, rows 0, 1 and 2 due 5, 5 and 9 June make two sets, {0, 1} and {2}. In modes 1
        // and 3 the date is the same for all, so only the factoring mark splits them.
        auto& set = sets[{nafinDue.dayNumber(), factoring}];
        set.first = nafinDue;
        set.second.push_back(i);
    }
    static const std::vector<qv::data::KeyColumn> key{{u"SucCve"_s, u"NUMERIC"_s},
                                                      {u"UopCve"_s, u"NUMERIC"_s},
                                                      {u"Crprovrfc"_s, u"CHAR(13)"_s},
                                                      {u"CrNumCore"_s, u"NUMERIC"_s}};
    for (const auto& entry : sets) {
        const short factoring = entry.first.second;
        const qv::Date nafinDue = entry.second.first;
        const std::vector<std::size_t>& at = entry.second.second;
        const int st = qv::data::ForEachKeyList(at.size(), [&](int size, std::size_t from) {
            // The number of keys is part of the statement's name because the text built by KeyIn
            // depends on it.
            auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P02003S_"_s + QString::number(size),
                                                u"PASIGNANAFIN"_s,
                                                u"UPDATE ZEP.CONTRAR1 SET CrFolio = ?, Crpublicado = ?, CrVenNafin = ?, "
                                                "CrAFactoraje = ? WHERE "_s + qv::data::KeyIn(key, size));
            c.SetShort(1, folio).SetDate(2, published.datePart()).SetDate(3, nafinDue).SetShort(4, factoring);
            // Parameters 1 to 4 are the values of the SET, so the first key takes 5 to 8 and the
            // second 9 to 12. The order within a key must stay that of the `key` columns above.
            for (int i = 0, p = 5; i < size; ++i, p += 4) {
                const single_window::PublicationKey& k = keys[at[qv::data::KeyAt(at.size(), from, i)]];
                c.SetShort(p, k.branch).SetShort(p + 1, k.unit).SetText(p + 2, k.rfc).SetLong(p + 3, k.number);
            }
            const int r = c.Execute();
            c.SetClosable();
            return r;
        });
        // One refused statement undoes the sets already updated as well, so each outcome still
        // Written changes to Held or Failed, while the states that came from the read stay. For
        // 103 `refusal` is left untouched, as Held already gives the reason.
        if (st != 0) {
            if (refusal && st != 103)
                *refusal = qv::data::RefusalCause(st);
            work.Rollback();
            for (PublicationOutcome& o : outcomes)
                if (o == PublicationOutcome::Written)
                    o = st == 103 ? PublicationOutcome::Held : PublicationOutcome::Failed;
            return outcomes;
        }
    }
    if (const int committed = work.Commit(); committed != 0) {
        if (refusal)
            *refusal = qv::data::RefusalCause(committed);
        // The outcomes were filled before the commit, so those that promised a write are taken
        // back here.
        for (PublicationOutcome& o : outcomes)
            if (o == PublicationOutcome::Written)
                o = PublicationOutcome::Failed;
    }
    return outcomes;
}

} // namespace PASIGNANAFIN_MOD
