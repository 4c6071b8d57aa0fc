/*
 * Builds and runs the SQL that sets or clears the print marks on request headers and their lines.
 * Each operation turns the caller's rows into Keys, has TakeRows read the lines and then the
 * headers locked, and goes on to WriteRows only when both reads answered 0. WriteRows is given the
 * rows that were read, not the caller's list, so a mark is written by whole key on rows already
 * taken. Both work through ForEachList, which cuts a set into statements of 8 or 64 keys. Status
 * numbers run through it all: 0 done, 101 no row, 103 rows held by another program.
 */
#include "treasury/request_rows/PrintMarks.h"

#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/LockedSet.h"
#include "runtime/data/Status.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace treasury::print_marks {

namespace {

const QString kHeaders = u"ZEP.DISPERSION"_s;
const QString kLines = u"ZEP.DISPERSION1"_s;
// The order matters: RowOf reads these columns by position and BindRequest binds them in the same
// order, so a column added or moved here must be moved in both. kLineColumns puts the item and the
// area after them, as BindLine does.
const QStringList kRequestColumns{u"SucCve"_s, u"UopCve"_s, u"foldis"_s, u"ayodis"_s, u"fecha_solpago"_s};
const QStringList kLineColumns = kRequestColumns + QStringList{u"ppartida"_s, u"area_registro"_s};

QString headerMark(Marks m) { return m == Marks::Branch ? u"movimientoimpreso1"_s : u"movimientoimpreso0"_s; }
QString lineMark(Marks m) { return m == Marks::Branch ? u"movimientoimpreso2"_s : u"movimientoimpreso3"_s; }

// The condition that a line's request is T's.
QString sameRequest(const QString& other)
{
    // For `other` = H this gives "H.SucCve = T.SucCve AND H.UopCve = T.UopCve ..." over the five
    // request columns. It has no markers, so it can stand anywhere in a statement without shifting
    // positions, but the outer table must be called T.
    QStringList terms;
    for (const QString& c : kRequestColumns)
        terms << other + u'.' + c + u" = T."_s + c;
    return terms.join(u" AND "_s);
}

// A set named by keys: each key's columns compared with its values, the keys
// one disjunction (a date among them is bound as dates are, which a list of
// values would not compare alike on both engines).
struct Keys {
    QStringList columns;   // of T
    // With 0, ForEachList runs no statement and answers 0.
    qsizetype count = 0;
    std::function<void(Cursor&, int pos, qsizetype key)> bind;   // binds `columns` of key `key` from `pos`
};

// A list of `size` keys: the set is taken in lists of 64 and 8, the last
// list filled up with its last key again, so that a few statements serve a
// set of any size.
int ListSize(qsizetype left) { return left > 8 ? 64 : 8; }

QString KeyList(const QStringList& columns, int size)
{
    // Two columns and size 8 give "((T.a = ? AND T.b = ?) OR (T.a = ? AND T.b = ?) ...)" with 16
    // markers. The outer brackets keep the ORs together when another condition is joined with AND.
    QStringList one;
    for (const QString& c : columns)
        one << u"T."_s + c + u" = ?"_s;
    const QString key = u'(' + one.join(u" AND "_s) + u')';
    QStringList keys;
    for (int i = 0; i < size; ++i)
        keys << key;
    return u'(' + keys.join(u" OR "_s) + u')';
}

// Runs `statement` over the lists of the set, binding each list's keys from
// `pos`; stops at a status other than 0, 101 and (when `goOnHeld`) 103, and
// answers the worst it met (103 when a list was held).
int ForEachList(const Keys& keys, bool goOnHeld,
                const std::function<int(int size, const std::function<void(Cursor&, int)>& bind)>& statement)
{
    int worst = 0;
    // 70 keys take two rounds: 64 keys, then the 6 left in a list of 8 whose last two places
    // repeat key 69 (counting from 0). 9 keys take one list of 64. The repeats stand in an OR, so
    // they match no row twice.
    for (qsizetype from = 0; from < keys.count;) {
        const int size = ListSize(keys.count - from);
        const auto bind = [&](Cursor& c, int pos) {
            // Each key moves `pos` on by its number of columns, so `bind` must fill exactly that
            // many markers. std::min is what repeats the last key once the real ones run out.
            for (int i = 0; i < size; ++i, pos += int(keys.columns.size()))
                keys.bind(c, pos, std::min(from + i, keys.count - 1));
        };
        const int st = statement(size, bind);
        // A read goes on past a held list so that the rows held in later lists are named too. A
        // write passes false and stops at the first 103.
        if (st == 103 && goOnHeld)
            worst = 103;
        else if (st != 0 && st != 101)
            return st;
        // Moves on by the real keys only, not by the filled-up size: after 64 of 70 it adds 6, not
        // 8, and the loop ends at exactly 70.
        from += std::min<qsizetype>(size, keys.count - from);
    }
    return worst;
}

RequestLine RowOf(const Cursor& c, bool line)
{
    // The positions are those of the select list TakeRows builds: 1 to 5 the request, 6 and 7 the
    // item and area. On a header position 6 is the unique folio, so the item and area must be left
    // 0 there and not read.
    return {.SucCve = c.GetShort(1),
            .UopCve = c.GetShort(2),
            .foldis = c.GetLong(3),
            .ayodis = c.GetShort(4),
            .fecha_solpago = c.GetDateValue(5),
            .ppartida = line ? c.GetLong(6) : 0,
            .area_registro = line ? c.GetLong(7) : 0};
}

// One table's share of a set: its rows, read locked.
struct Take {
    // The base of the statement's name; a set named by keys adds its list size, as in "_8" or
    // "_64".
    QString cursor;
    QString object;
    bool lines = false;
    QString mark;        // the column locked (and then written)
    QString where;       // besides the keys ("" for none); its markers bound by bindWhere
    std::function<int(Cursor&, int pos)> bindWhere;   // answers the next position
    // Not owned: the Keys must live until TakeRows returns. Null and an empty set differ: null
    // takes each row that meets `where`, an empty set takes none.
    const Keys* keys = nullptr;   // the set named by keys, or none (the condition alone)
};

// Reads the rows of `t` locked, adding them to `taken`; once the clerk gave
// up waiting, those another program holds go to `held` instead. 0, 103
// (rows held) or the status of the read that failed.
int TakeRows(const Take& t, QList<RequestLine>& taken, QList<Held>& held)
{
    // Builds one select for the table, with the whole key first and the unique folio last, and
    // runs it once for a plain condition or once per list for a set of keys. Rows are added to
    // `taken` and `held`, which are not emptied first, so the callers can gather lines and headers
    // in the same `held`.
    const QString table = t.lines ? kLines : kHeaders;
    const QStringList& columns = t.lines ? kLineColumns : kRequestColumns;
    QStringList select;
    for (const QString& c : columns)
        select << u"T."_s + c;
    // The unique folio the clerk knows the request by.
    select << (t.lines ? u"(SELECT H.foldis2 FROM ZEP.DISPERSION H WHERE "_s + sameRequest(u"H"_s) + u')'
                       : u"T.foldis2"_s);
    const QString head = u"SELECT "_s + select.join(u", "_s) + u" FROM "_s + table + u" T WHERE "_s;
    // In key order, so that the rows held are named in it.
    QStringList order;
    for (const QString& c : columns)
        order << u"T."_s + c;
    const QString tail = u" ORDER BY "_s + order.join(u", "_s);
    // The folio selected after the key is therefore at keyColumns + 1: position 6 for a header, 8
    // for a line.
    const int keyColumns = int(columns.size());
    // Shared by the lists of one call. A read given up on counts as 103 only if a held row was
    // really handed over.
    bool heldAny = false;
    const auto one = [&](const QString& name, const QString& condition,
                         const std::function<void(Cursor&, int)>& bindKeys) {
        const qv::data::LockedSet got = qv::data::ReadLockedSet(
            {.name = name, .object = t.object, .select = head + condition + tail,
             .lock = u"FOR UPDATE OF "_s + t.mark, .keyColumns = keyColumns},
            [&](Cursor& c) {
                // The condition's markers stand before the keys' in the text, so they are bound
                // first, and the position bindWhere answers is where the keys begin. Without
                // bindWhere the keys begin at 1.
                const int pos = t.bindWhere ? t.bindWhere(c, 1) : 1;
                if (bindKeys)
                    bindKeys(c, pos);
            },
            [&](const Cursor& c) { taken << RowOf(c, t.lines); },
            [&](const Cursor& c) {
                held << Held{.key = RowOf(c, t.lines), .line = t.lines, .unique = c.GetLong(keyColumns + 1)};
                heldAny = true;
            });
        // Nothing taken and nothing held: the set had no row.
        if (got.status == 103 || (got.status == 0 && got.givenUp))
            return heldAny ? 103 : 0;
        return got.status;
    };
    // No keys: a single statement under the plain cursor name. "1 = 1" keeps the WHERE valid when
    // there is no condition either, and then the whole table is taken.
    if (!t.keys)
        return one(t.cursor, t.where.isEmpty() ? u"1 = 1"_s : t.where, {});
    // Keeps a caller with nothing to name from touching the table; the answer is the same as for a
    // set without rows.
    if (t.keys->count == 0)
        return 0;
    return ForEachList(*t.keys, true, [&](int size, const std::function<void(Cursor&, int)>& bind) {
        // The text differs with the number of keys, so each size needs a cursor name of its own.
        const QString keyed = KeyList(t.keys->columns, size);
        return one(t.cursor + u'_' + QString::number(size),
                   t.where.isEmpty() ? keyed : t.where + u" AND "_s + keyed, bind);
    });
}

// Writes `mark` = `value` on exactly these rows, by their whole keys (and
// `extra`, a condition of T without markers, when given).
int WriteRows(const QString& cursor, const QString& object, bool lines, const QString& mark, short value,
              const QList<RequestLine>& rows, const QString& extra = {})
{
    // The binder refers to `rows` and `lines` of this call, which is enough because ForEachList
    // runs it before WriteRows returns.
    const Keys keys{.columns = lines ? kLineColumns : kRequestColumns,
                    .count = rows.size(),
                    .bind = [&](Cursor& c, int pos, qsizetype i) {
                        if (lines)
                            BindLine(c, pos, rows[i]);
                        else
                            BindRequest(c, pos, rows[i]);
                    }};
    const QString table = lines ? kLines : kHeaders;
    // Stops at the first status other than 0 and 101. Lists written before it stay written within
    // the unit of work, so the caller must not commit after a failure.
    return ForEachList(keys, false, [&](int size, const std::function<void(Cursor&, int)>& bind) {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor + u'_' + QString::number(size), object,
                                    u"UPDATE "_s + table + u" AS T SET "_s + mark + u" = ? WHERE "_s +
                                        KeyList(keys.columns, size) + (extra.isEmpty() ? QString() : u" AND "_s + extra));
        // Marker 1 is the new value and the keys begin at 2: a list of 8 lines binds 1 + 8 * 7 =
        // 57 markers. `extra` comes after the keys and must have no markers, as nothing here binds
        // them.
        c.SetShort(1, value);
        bind(c, 2);
        const int st = c.Execute();
        c.SetClosable();
        return st;
    });
}

Keys RequestKeys(const QList<RequestLine>& requests)
{
    // Keeps a reference to `requests`, not a copy: the list must outlive the Keys, so never pass a
    // temporary.
    return {.columns = kRequestColumns,
            .count = requests.size(),
            .bind = [&requests](Cursor& c, int pos, qsizetype i) { BindRequest(c, pos, requests[i]); }};
}

// The requests of these rows, each once.
QList<RequestLine> RequestsOf(const QList<RequestLine>& rows)
{
    QList<RequestLine> out;
    QSet<QString> seen;
    for (const RequestLine& r : rows) {
        RequestLine k = r;
        // Without its item and area, each line of a request gives the same key. The first one met
        // fixes the place in the result.
        k.ppartida = k.area_registro = 0;
        // The bars keep neighbouring numbers apart: 1 and 23 give "1|23", 12 and 3 give "12|3".
        const QString id = u"%1|%2|%3|%4|%5"_s.arg(k.SucCve).arg(k.UopCve).arg(k.foldis).arg(k.ayodis)
                               .arg(k.fecha_solpago.dayNumber());
        if (!seen.contains(id)) {
            seen.insert(id);
            out << k;
        }
    }
    return out;
}

QString NameOf(const Held& h)
{
    // Names the request by its unique folio when that is above 0, and by `foldis` otherwise. A
    // held line is named by its item and area in front of the request's own text.
    const RequestLine& k = h.key;
    const QString request = u"la solicitud %1 del %2 de la sucursal %3, unidad %4"_s
                                .arg(h.unique > 0 ? h.unique : k.foldis)
                                .arg(qv::FormatDateTime(k.fecha_solpago, u"dd/mm/yyyy"_s))
                                .arg(k.SucCve)
                                .arg(k.UopCve);
    return h.line ? u"la partida %1, área %2 de %3"_s.arg(k.ppartida).arg(k.area_registro).arg(request) : request;
}

// A set not taken whole: the rows held, or the read that failed.
Outcome Refused(int st, QList<Held> held)
{
    // Held rows outweigh the status: if one list was held and a later one failed, the clerk is
    // told of the held rows. The status is worked out before `held` is moved from, since braced
    // initialisers are evaluated in order.
    return {.status = held.isEmpty() ? st : 103, .held = std::move(held)};
}

} // namespace

// Turns a rollback into 999 so that it reads as a failure; other values pass unchanged.
int CommitStatus(int commit) { return commit == qv::data::UnitOfWork::RolledBack ? 999 : commit; }

QString Refusal(const Outcome& outcome, const QString& left)
{
    if (outcome.status == 103) {
        QStringList names;
        for (const Held& h : outcome.held)
            names << NameOf(h);
        // The same row can be handed over twice, for instance when a key given twice falls into
        // two lists.
        names.removeDuplicates();
        // A 103 met while writing comes without rows, so the message then speaks of the requests
        // in general.
        const QString whom = names.isEmpty() ? u"las solicitudes"_s : names.join(u"; "_s);
        return qv::data::HeldMessage(u"Otro usuario está modificando "_s + whom + u"; "_s + left + u'.', left);
    }
    QString text = left;
    // An empty text has no first letter to raise.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text + u": "_s + qv::data::RefusalCause(outcome.status) + u'.';
}

// Finds the marked headers of the scope, then lets ClearRequests do the clearing for exactly
// those. unitsBelowSix does not narrow this read; it is handed on and bears on the lines alone.
Outcome ClearMarked(Marks marks, const QString& object, const QString& cursor, const Scope& scope)
{
    qvcsgral_MOD::ConnectOnce();
    QString where = u"T."_s + headerMark(marks) + u" = 1"_s;
    // Branch 0 counts as a branch, since -1 is what turns this filter off. The conditions here and
    // the binder below must make the same tests in the same order.
    if (scope.branch >= 0)
        where += u" AND T.SucCve = ? AND T.UopCve = ?"_s;
    if (scope.year > 0)
        where += u" AND T.ayodis = ?"_s;
    QList<RequestLine> requests;
    QList<Held> held;
    const int st = TakeRows({.cursor = cursor + u"H"_s, .object = object, .lines = false, .mark = headerMark(marks),
                             .where = where,
                             .bindWhere = [&](Cursor& c, int pos) {
                                 // Branch 45, unit 1 and year 2026 take positions 1, 2 and 3, and
                                 // 4 is answered; a year alone takes position 1, and 2 is
                                 // answered.
                                 if (scope.branch >= 0) {
                                     c.SetShort(pos, scope.branch).SetShort(pos + 1, scope.unit);
                                     pos += 2;
                                 }
                                 if (scope.year > 0)
                                     c.SetShort(pos++, scope.year);
                                 return pos;
                             }},
                            requests, held);
    if (st != 0)
        return Refused(st, held);
    return ClearRequests(marks, object, cursor, requests, scope.unitsBelowSix);
}

Outcome ClearRequests(Marks marks, const QString& object, const QString& cursor, const QList<RequestLine>& given,
                      bool unitsBelowSix)
{
    qvcsgral_MOD::ConnectOnce();
    // A named local, because `keys` refers to it until the last read.
    const QList<RequestLine> requests = RequestsOf(given);
    const Keys keys = RequestKeys(requests);
    QList<RequestLine> lines, headers;
    QList<Held> held;
    // Takes only lines that carry the mark, while the headers below are taken whether marked or
    // not. With unitsBelowSix, a request of unit 7 thus loses its header mark and its lines keep
    // theirs.
    int st = TakeRows({.cursor = cursor + u"L"_s, .object = object, .lines = true, .mark = lineMark(marks),
                       .where = u"T."_s + lineMark(marks) + u" = 1"_s + (unitsBelowSix ? u" AND T.UopCve < 6"_s : QString()),
                       .keys = &keys},
                      lines, held);
    if (st == 0)
        st = TakeRows({.cursor = cursor + u"R"_s, .object = object, .lines = false, .mark = headerMark(marks), .keys = &keys},
                      headers, held);
    if (st != 0)
        return Refused(st, held);
    // Reached only when both reads took their rows whole, so a refused set has had nothing
    // written.
    st = WriteRows(cursor + u"W"_s, object, true, lineMark(marks), 0, lines);
    if (st == 0)
        st = WriteRows(cursor + u"V"_s, object, false, headerMark(marks), 0, headers);
    return {.status = st == 101 ? 0 : st};
}

Outcome MarkBranchLines(const QString& object, const QString& cursor, const QList<RequestLine>& given)
{
    qvcsgral_MOD::ConnectOnce();
    // The lines by their item and area under every payment date; the
    // headers by their folio and year.
    QList<RequestLine> items;
    QList<RequestLine> folios;
    QSet<QString> seenItem, seenFolio;
    for (const RequestLine& l : given) {
        // The payment date is left out of both ids. The same item and area given under two dates
        // makes one item key and one folio key; a second item of that folio adds an item key only.
        const QString folio = u"%1|%2|%3|%4"_s.arg(l.SucCve).arg(l.UopCve).arg(l.foldis).arg(l.ayodis);
        const QString item = folio + u"|%1|%2"_s.arg(l.ppartida).arg(l.area_registro);
        if (!seenItem.contains(item)) {
            seenItem.insert(item);
            items << l;
        }
        if (!seenFolio.contains(folio)) {
            seenFolio.insert(folio);
            folios << l;
        }
    }
    // The columns must stay in the order the binder fills them: six here, four for the folios.
    const Keys itemKeys{.columns = {u"SucCve"_s, u"UopCve"_s, u"foldis"_s, u"ayodis"_s, u"ppartida"_s,
                                    u"area_registro"_s},
                        .count = items.size(),
                        .bind = [&](Cursor& c, int pos, qsizetype i) {
                            const RequestLine& l = items[i];
                            c.SetShort(pos, l.SucCve).SetShort(pos + 1, l.UopCve).SetLong(pos + 2, l.foldis)
                                .SetShort(pos + 3, l.ayodis).SetLong(pos + 4, l.ppartida).SetLong(pos + 5, l.area_registro);
                        }};
    const Keys folioKeys{.columns = {u"SucCve"_s, u"UopCve"_s, u"foldis"_s, u"ayodis"_s},
                         .count = folios.size(),
                         .bind = [&](Cursor& c, int pos, qsizetype i) {
                             const RequestLine& l = folios[i];
                             c.SetShort(pos, l.SucCve).SetShort(pos + 1, l.UopCve).SetLong(pos + 2, l.foldis)
                                 .SetShort(pos + 3, l.ayodis);
                         }};
    QList<RequestLine> lines, headers;
    QList<Held> held;
    int st = TakeRows({.cursor = cursor + u"L"_s, .object = object, .lines = true, .mark = lineMark(Marks::Branch),
                       .keys = &itemKeys},
                      lines, held);
    if (st == 0)
        st = TakeRows({.cursor = cursor + u"R"_s, .object = object, .lines = false,
                       .mark = headerMark(Marks::Branch), .keys = &folioKeys},
                      headers, held);
    if (st != 0)
        return Refused(st, held);
    // The rows read carry their payment dates, so one item key may have become several lines here,
    // each written by its whole key.
    st = WriteRows(cursor + u"W"_s, object, true, lineMark(Marks::Branch), 1, lines);
    if (st == 0)
        st = WriteRows(cursor + u"V"_s, object, false, headerMark(Marks::Branch), 1, headers);
    return {.status = st == 101 ? 0 : st};
}

Outcome MarkHeadOfficeLines(const QString& object, const QString& cursor, const QList<PeriodLine>& given)
{
    qvcsgral_MOD::ConnectOnce();
    QList<PeriodLine> requests;
    QSet<QString> seen;
    for (const PeriodLine& l : given) {
        // The period is part of the id: a request given with two periods stays twice, and the read
        // finds its header only under the period it really has.
        const QString id = u"%1|%2|%3|%4|%5|%6"_s.arg(l.key.SucCve).arg(l.key.UopCve).arg(l.key.foldis)
                               .arg(l.key.ayodis).arg(l.key.fecha_solpago.dayNumber()).arg(l.periodox);
        if (!seen.contains(id)) {
            seen.insert(id);
            requests << l;
        }
    }
    // Lines given twice are not dropped here: at worst the same 1 is written again.
    const Keys lineKeys{.columns = kLineColumns + QStringList{u"periodox"_s},
                        .count = given.size(),
                        .bind = [&](Cursor& c, int pos, qsizetype i) {
                            // BindLine answers the position after the area, which is where the
                            // period goes: the eighth of each key's columns.
                            c.SetShort(BindLine(c, pos, given[i].key), given[i].periodox);
                        }};
    // The period column is `periodo` on the header and `periodox` on the line.
    const Keys requestKeys{.columns = kRequestColumns + QStringList{u"periodo"_s},
                           .count = requests.size(),
                           .bind = [&](Cursor& c, int pos, qsizetype i) {
                               c.SetShort(BindRequest(c, pos, requests[i].key), requests[i].periodox);
                           }};
    QList<RequestLine> lines, headers;
    QList<Held> held;
    // A line is marked only with its request of its own period.
    int st = TakeRows({.cursor = cursor + u"L"_s, .object = object, .lines = true,
                       .mark = lineMark(Marks::HeadOffice),
                       .where = u"EXISTS (SELECT 1 FROM ZEP.DISPERSION H WHERE "_s + sameRequest(u"H"_s) +
                                u" AND H.periodo = T.periodox)"_s,
                       .keys = &lineKeys},
                      lines, held);
    if (st == 0)
        st = TakeRows({.cursor = cursor + u"R"_s, .object = object, .lines = false,
                       .mark = headerMark(Marks::HeadOffice), .keys = &requestKeys},
                      headers, held);
    if (st != 0)
        return Refused(st, held);
    // The period was checked by the reads, so the writes need the key alone.
    st = WriteRows(cursor + u"W"_s, object, true, lineMark(Marks::HeadOffice), 1, lines);
    if (st == 0)
        st = WriteRows(cursor + u"V"_s, object, false, headerMark(Marks::HeadOffice), 1, headers);
    return {.status = st == 101 ? 0 : st};
}

Outcome ClearSentLines(const QString& object, const QString& cursor, const QList<RequestLine>& given)
{
    qvcsgral_MOD::ConnectOnce();
    const QList<RequestLine> requests = RequestsOf(given);
    const Keys lineKeys{.columns = kLineColumns,
                        .count = given.size(),
                        .bind = [&](Cursor& c, int pos, qsizetype i) { BindLine(c, pos, given[i]); }};
    const Keys keys = RequestKeys(requests);
    QList<RequestLine> lines, headers;
    QList<Held> held;
    // Both reads ask for the mark to be set, so rows already cleared are neither taken nor
    // written.
    int st = TakeRows({.cursor = cursor + u"L"_s, .object = object, .lines = true,
                       .mark = lineMark(Marks::HeadOffice), .where = u"T.movimientoimpreso3 = 1"_s,
                       .keys = &lineKeys},
                      lines, held);
    if (st == 0)
        st = TakeRows({.cursor = cursor + u"R"_s, .object = object, .lines = false,
                       .mark = headerMark(Marks::HeadOffice), .where = u"T.movimientoimpreso0 = 1"_s, .keys = &keys},
                      headers, held);
    if (st != 0)
        return Refused(st, held);
    // The lines must be cleared first, because the header's condition looks at the marks they have
    // left. With lines A and B marked, clearing A alone leaves the header at 1; clearing both sets
    // it to 0.
    st = WriteRows(cursor + u"W"_s, object, true, lineMark(Marks::HeadOffice), 0, lines);
    // A request stays marked while another line of it is.
    if (st == 0)
        st = WriteRows(cursor + u"V"_s, object, false, headerMark(Marks::HeadOffice), 0, headers,
                       u"NOT EXISTS (SELECT 1 FROM ZEP.DISPERSION1 L WHERE "_s + sameRequest(u"L"_s) +
                           u" AND L.movimientoimpreso3 = 1)"_s);
    return {.status = st == 101 ? 0 : st};
}

} // namespace treasury::print_marks
