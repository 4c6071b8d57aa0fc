/*
 * Stores the selection mark of one line of ZEP.CARGA1, found by its nine-part key. Two steps share
 * one unit of work: mode 1 writes the mark itself, and the mark I, whatever the mode, also sets
 * the status of a line that is not paid. A failure in either step returns before the commit, which
 * undoes both.
 */
#include "payables/contra_recibo_elaboration/PMARCA_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PMARCA_MOD {

namespace {
const QString kObject = u"PMARCA"_s;
// The nine conditions stand in the order in which bindKey fills them; a change to one needs the
// same change in the other.
const QString kKey = u"aniio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND empralma = ? "
                     "AND tiporne = ? AND notent = ? AND linea = ?"_s;

struct LineKey {
    short aniio, branch, unit, provcls;
    std::int32_t provnum;
    QString empralma;
    short tiporne;
    std::int32_t notent;
    short linea;
};

// The mark not written: nothing of it stays, and the clerk is told why.
void tellNotMarked(int status)
{
    qv::ShowMessage(status == 103 ? qv::data::HeldMessage(u"El documento está siendo modificado por otro usuario; NO se "
                                                          "marcó, intente más tarde..."_s,
                                                          u"NO se marcó, intente más tarde"_s)
                                  : u"No se pudo guardar la marca del documento: %1; NO se marcó..."_s.arg(
                                        qv::data::RefusalCause(status)),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

void bindKey(Cursor& c, const LineKey& k, int from)
{
    // The starting position makes room for parameters ahead of the key: with 2, as in the mark's
    // update, the key takes positions 2 to 10; with 1, positions 1 to 9.
    c.SetShort(from, k.aniio).SetShort(from + 1, k.branch).SetShort(from + 2, k.unit).SetShort(from + 3, k.provcls);
    c.SetLong(from + 4, k.provnum).SetText(from + 5, k.empralma).SetShort(from + 6, k.tiporne);
    c.SetLong(from + 7, k.notent).SetShort(from + 8, k.linea);
}
} // namespace

void Execute(short mode, short aniio, short branch, short unit, short provcls, std::int32_t provnum,
             const QString& empralma, short linea, short tiporne, std::int32_t notent, const QString& mark)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // The arguments arrive as linea, tiporne, notent but the key holds tiporne, notent, linea. Two
    // of them are shorts, so a swap would compile unnoticed.
    const LineKey key{aniio, branch, unit, provcls, provnum, empralma, tiporne, notent, linea};
    qv::data::UnitOfWork work;
    if (mode == 1) {
        Cursor& up = Cursor::Declare(conn, u"P00466"_s, kObject,
                                     u"UPDATE ZEP.CARGA1 SET selecc = ? WHERE "_s + kKey + u" AND crecib = 0"_s);
        up.SetText(1, mark);
        bindKey(up, key, 2);
        const int st = up.Execute();
        up.SetClosable();
        if (st != 0)
            return tellNotMarked(st);   // undone with the unit of work
    }
    // Trailing blanks are cut for the comparison only; mode 1 has stored the mark as it came.
    if (qv::RTrim(mark) == u"I"_s) {
        Cursor& find = Cursor::Declare(conn, u"P00467"_s, kObject,
                                       u"SELECT aniio, status1, selecc FROM ZEP.CARGA1 WHERE "_s + kKey
                                           + u" AND status1 <> 'P'"_s);
        bindKey(find, key, 1);
        const int found = find.FetchFirst();
        find.SetClosable();
        if (found != 0 && found != 101)
            return tellNotMarked(found);
        // Not found means that the line is paid or does not exist. That is no error: the status
        // stays and the commit below still keeps a mark written by mode 1.
        if (found == 0) {
            Cursor& issue = Cursor::Declare(conn, u"P00468"_s, kObject,
                                            u"UPDATE ZEP.CARGA1 SET status1 = 'I', selecc = 'I' WHERE "_s + kKey);
            bindKey(issue, key, 1);
            const int st = issue.Execute();
            issue.SetClosable();
            if (st != 0)
                return tellNotMarked(st);
        }
    }
    if (const int st = work.Commit(); st != 0)
        tellNotMarked(st);
}

} // namespace PMARCA_MOD
