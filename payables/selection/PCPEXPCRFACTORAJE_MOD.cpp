#include "payables/selection/PCPEXPCRFACTORAJE_MOD.h"

#include "payables/selection/SelectionKey.h"

#include "common/factoring/CoreMarks.h"
#include "common/factoring/PaymentHold.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <utility>
#include <vector>

using payables::selection::ContraReciboKey;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPEXPCRFACTORAJE_MOD {

namespace {

const QString kObject = u"PCPEXPCRFACTORAJE"_s;

enum class Read { None, AllSelected, BySupplier, PaperMarked };

struct Variant {
    Read read = Read::None;
    QString message;      // shown instead of a read
    QString iden;         // "C" or "L"; empty: any kind that is not blank
    bool otherThanDaz = true;
};

Variant Choose(short option, short payment, short publishBy, std::int32_t provnum)
{
    const bool kind = payment == 1 || payment == 2 || payment == 4;
    Variant v;
    v.iden = payment == 1 ? u"C"_s : payment == 2 ? u"L"_s : QString();
    v.otherThanDaz = payment != 4;
    if (option > 0 && kind && publishBy == 1 && provnum == 0)
        v.read = Read::AllSelected;
    else if (option > 0 && kind && publishBy == 2 && provnum != 0)
        v.read = Read::BySupplier;
    else if (option > 0 && payment == 4 && publishBy == 3 && provnum == 0)
        v.read = Read::PaperMarked;
    else if (option > 0 && (payment == 1 || payment == 2) && publishBy == 3 && provnum == 0)
        v.message = u"Opción con bloqueo"_s;
    else
        v.message = u"Seleccione una opción valida..."_s;
    return v;
}

// The last delivery-note line of the contra-recibo runs 20 days.
bool TwentyDayTerm(const ContraReciboKey& k)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00812"_s, kObject,
                                u"SELECT dplazo FROM ZEP.CARGA1 WHERE provnum = ? AND emprempr = ? AND emprsuc = ? "
                                "AND provcls = ? AND tiporne = 1 AND crecib = ? AND status1 = 'I' "
                                "ORDER BY provnum, emprempr, emprsuc, aniio, empralma, notent, linea"_s);
    c.SetFetchSize(10);
    c.SetLong(1, k.provnum).SetShort(2, k.emprempr).SetShort(3, k.emprsuc).SetShort(4, k.provcls);
    c.SetLong(5, k.corenume);
    short last = -1;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        last = c.GetShort(1);
    c.SetClosable();
    return last == 20;
}

} // namespace

void Execute(short option, short folio, const qv::Date& dueFrom, const qv::Date& dueTo, const qv::Date& published,
             const qv::Date& nafinDue, short payment, short preview, short publishBy, std::int32_t provnum)
{
    std::int32_t count = 0;
    qv::Currency total;
    QStringList held;   // the contra-recibos another path holds for payment, each named
    QString busyNote;   // those another program was writing when the clerk gave up waiting
    const Variant v = Choose(option, payment, publishBy, provnum);
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    // A run that cannot go on: nothing of it stays, and the clerk is told.
    const auto stop = [&](const QString& text) {
        work.Rollback();
        qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    };
    // What the database did not take, and why.
    const auto notRead = [](int status) {
        return u"No se pudieron leer los contra recibos seleccionados: %1; no se publicó ningún contra recibo."_s.arg(
            qv::data::RefusalCause(status));
    };
    const auto notSaved = [](int status) {
        return u"No se pudo guardar la asignación de folios: %1; no se publicó ningún contra recibo."_s.arg(
            qv::data::RefusalCause(status));
    };
    if (v.read == Read::None) {
        qv::ShowMessage(v.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else {
        const QString columns = u"SELECT coreflujo, coreselec, corefpagobco, corefpago, coredescontado, corepublicado, "
                                "corefeve, corestat, corefrxs, coreiden, provcls, provnum, emprempr, emprsuc, corenume, "
                                "coreimtot, corebanco, corefolio, corevennafin, anio, periodo, corepapel FROM ZEP.CORE1 "_s;
        const QString keyOrder = u" ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume"_s;
        Cursor* read = nullptr;
        QString where = u"coreselec = 1"_s;
        if (v.read == Read::AllSelected)
            read = &Cursor::Declare(conn, u"P00809"_s, kObject, columns + u"WHERE coreselec = 1"_s + keyOrder);
        else if (v.read == Read::BySupplier) {
            read = &Cursor::Declare(conn, u"P00810"_s, kObject,
                                    columns + u"WHERE provnum = ? AND coreselec = 1 ORDER BY provnum"_s);
            read->SetLong(1, provnum);
            where = u"provnum = ? AND coreselec = 1"_s;
        } else {
            read = &Cursor::Declare(conn, u"P00811"_s, kObject,
                                    columns + u"WHERE coreselec = 1 AND corepapel = 'S'"_s + keyOrder);
            where = u"coreselec = 1 AND corepapel = 'S'"_s;
        }
        // The suppliers of the selected contra-recibos, each looked up once.
        payables::selection::PassedOverSuppliers passedOver;
        const QString suppliers = v.read == Read::AllSelected   ? u"P00809P"_s
                                  : v.read == Read::BySupplier ? u"P00810P"_s
                                                               : u"P00811P"_s;
        if (const int st = passedOver.Read(suppliers, kObject, where, [&](Cursor& c) {
                if (v.read == Read::BySupplier)
                    c.SetLong(1, provnum);
                return v.read == Read::BySupplier ? 2 : 1;
            });
            st != 0)
            return stop(notRead(st));
        struct Candidate {
            ContraReciboKey key;
            qv::Currency amount;
            qv::Date nafin;
        };
        std::vector<Candidate> candidates;
        const qv::Date cutOff = qv::Date::fromYmd(2007, 8, 30);
        int st = read->FetchFirst();
        for (; st == 0; st = read->FetchNext()) {
            const short flow = read->GetShort(1);
            const QString iden = qv::Trim(read->GetText(10)).toUpper();
            const qv::Date due = read->GetDateValue(7);
            if (read->GetShort(2) != 1 || qv::Trim(read->GetText(8)).toUpper() != u"C"_s)
                continue;
            if (v.iden.isEmpty() ? iden.isEmpty() || flow < 0 : iden != v.iden || flow == 5)
                continue;
            if (!(read->GetDateValue(9) > cutOff) || due < dueFrom || due > dueTo)
                continue;
            if (!read->GetDateValue(3).isEmptyDay() || !read->GetDateValue(4).isEmptyDay()
                || !read->GetDateValue(5).isEmptyDay() || !read->GetDateValue(6).isEmptyDay())
                continue;
            if (v.read == Read::PaperMarked && qv::Trim(read->GetText(22)) != u"S"_s)
                continue;
            const ContraReciboKey key{read->GetShort(20), read->GetShort(13), read->GetShort(14), read->GetShort(11),
                                      read->GetLong(12),  read->GetShort(21), read->GetLong(15)};
            if (passedOver(key.provcls, key.provnum))
                continue;
            const qv::Currency amount = read->GetCurrency(16);
            if (preview == 1) {
                ++count;
                total += amount;
                continue;
            }
            qv::Date nafin = nafinDue;
            if (option == 2)
                nafin = due;
            else if (option == 3)
                nafin = TwentyDayTerm(key) ? qv::Date::fromDaySeconds(due.dayNumber() + 28, 0) : due;
            candidates.push_back({key, amount, nafin});
        }
        read->SetClosable();
        if (st != 101)
            return stop(notRead(st));
        // The rows taken again, locked, all in a few statements, just before
        // they are written: one published meanwhile by another program is
        // left as it stands, and so is one another path holds for payment (in
        // a payment request, discounted, paid to its supplier), named to the
        // clerk. One another program is writing is waited for; once the
        // clerk gives up that wait, the rows it holds are left and named
        // (on the embedded engine it holds the whole database: nothing is
        // published).
        std::vector<ContraReciboKey> keys;
        keys.reserve(candidates.size());
        for (const Candidate& c : candidates)
            keys.push_back(c.key);
        std::set<ContraReciboKey> open;
        std::vector<ContraReciboKey> busy;
        const int locked = payables::selection::LockByKeys(
                u"P00814"_s, kObject, u"corepublicado, "_s + QLatin1StringView(qv::factoring::kCoreMarkColumns),
                u"corepublicado"_s, keys,
                [&](const Cursor& c) {
                    if (!c.GetDateValue(8).isEmptyDay())
                        return;
                    const ContraReciboKey key{c.GetShort(1), c.GetShort(2), c.GetShort(3), c.GetShort(4),
                                              c.GetLong(5),  c.GetShort(6), c.GetLong(7)};
                    qv::factoring::PayableMarks marks = qv::factoring::CoreMarks(c, 9);
                    // A discount carries its date (left out above); the institution
                    // of a row not discounted is the one this publication rewrites.
                    marks.bank = 0;
                    if (const qv::factoring::Hold h =
                            qv::factoring::HeldForPayment(marks, qv::factoring::PayableWriter::Offer);
                        h != qv::factoring::Hold::Free) {
                        held << qv::factoring::HeldNote(QString::number(key.corenume), h, marks);
                        return;
                    }
                    open.insert(key);
                },
                busy);
        if (locked != 0 && locked != 103)
            return stop(notRead(locked));
        QStringList busyNumbers;
        for (const ContraReciboKey& k : busy)
            busyNumbers << QString::number(k.corenume);
        busyNote = qv::factoring::BusyNote(busyNumbers, busy.size() == keys.size() || locked == 103);
        // Another program holds every one of them: nothing is published, and
        // that is what the clerk is told, not a count of none published.
        if (locked == 103)
            return stop(qv::factoring::BusyNote(busyNumbers, true));
        // Written a set for each NAFIN due date, only while no publication
        // date is on the row.
        std::map<qint64, std::pair<qv::Date, std::vector<ContraReciboKey>>> byDue;
        QStringList openNumbers;
        for (const ContraReciboKey& k : open)
            openNumbers << QString::number(k.corenume);
        for (const Candidate& c : candidates) {
            if (!open.contains(c.key))
                continue;
            auto& due = byDue[c.nafin.dayNumber()];
            due.first = c.nafin;
            due.second.push_back(c.key);
            ++count;
            total += c.amount;
        }
        for (const auto& [day, due] : byDue) {
            const qv::Date nafin = due.first;
            if (const int written = payables::selection::UpdateByKeys(
                    u"P00813"_s, kObject, u"corepublicado = ?, corebanco = 0, corefolio = ?, corevennafin = ?"_s, 3,
                    u"(corepublicado IS NULL OR corepublicado = ?)"_s, due.second,
                    [&](Cursor& c, int andFrom) {
                        c.SetDate(1, published).SetShort(2, folio).SetDate(3, nafin);
                        c.SetDate(andFrom, qv::Date());
                    });
                written != 0)
                // held by another program meanwhile (the week's sums its
                // write keeps): none of the selection is published
                return stop(written == 103 ? qv::factoring::BusyNote(openNumbers, true) : notSaved(written));
        }
    }
    // Told once the folios are committed, with the contra-recibos left.
    const int commit = work.Commit();
    const bool committed = commit == 0;
    QStringList told{committed ? u"Termino el proceso de selección y asignación de Folios a contra recibos para "
                                 "publicar en NAFIN con un total de "_s
                                     + qv_stdfu_mod::StrNumber(double(count), 6, 0).trimmed()
                                     + u" contra recibos. y un importe de "_s + qv_stdfu_mod::StrNumber(total, 10, 0)
                               : notSaved(commit)};
    told << held;
    if (committed && !busyNote.isEmpty())
        told << busyNote;
    qv::ShowMessage(told.join(u'\n'), qv::MsgButtons::Ok,
                    committed && told.size() == 1 ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
}

} // namespace PCPEXPCRFACTORAJE_MOD
