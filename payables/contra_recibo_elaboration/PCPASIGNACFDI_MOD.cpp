/*
 * Puts a CFDI UUID into one of the three slots of a ZEP.CARGA1 line and tells the clerk the
 * outcome. A blank UUID is refused before the database is touched. Otherwise a locking read picks
 * the slot, and an update under the same unit of work fills it and commits. The result is carried
 * in slot, busy and refused, and is turned into one message after the unit of work has ended, so
 * no dialog is open while the line is locked.
 */
#include "payables/contra_recibo_elaboration/PCPASIGNACFDI_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPASIGNACFDI_MOD {

namespace {

const QString kObject = u"PCPASIGNACFDI"_s;
// It starts with a blank because it is glued straight onto the table name or onto "= ?". Its nine
// marks follow the order in which bindKey fills them.
const QString kKey = u" WHERE aniio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? "
                     "AND empralma = ? AND tiporne = ? AND notent = ? AND linea = ?"_s;

// Execute fills it by position, so a change in the order of the fields must be repeated there; two
// swapped shorts would still compile.
struct LineKey {
    short aniio, emprempr, emprsuc, provcls;
    std::int32_t provnum;
    QString empralma;
    short tiporne;
    std::int32_t notent;
    short linea;
};

// Takes nine consecutive parameters starting at from: 1 to 9 for the read, and 2 to 10 for the
// update, whose first parameter is the UUID.
void bindKey(Cursor& c, int from, const LineKey& k)
{
    c.SetShort(from, k.aniio);
    c.SetShort(from + 1, k.emprempr);
    c.SetShort(from + 2, k.emprsuc);
    c.SetShort(from + 3, k.provcls);
    c.SetLong(from + 4, k.provnum);
    c.SetText(from + 5, k.empralma);
    c.SetShort(from + 6, k.tiporne);
    c.SetLong(from + 7, k.notent);
    c.SetShort(from + 8, k.linea);
}

void tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

const QString kRefused = u"No se puede asignar CFDI al documento.."_s;

} // namespace

void Execute(short aniio, short emprempr, short emprsuc, short provcls, std::int32_t provnum,
             const QString& empralma, short tiporne, std::int32_t notent, short linea, const QString& uuid)
{
    const LineKey key{aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea};
    const QString value = qv::Trim(uuid);
    if (value.isEmpty()) {
        tell(kRefused);
        return;
    }
    const short conn = qvmdlcon_MOD::ConnDefault;
    // It stays -1 when no line could be read and goes back to -1 when the write or the commit
    // fails, so a slot of 0 to 2 after the block means a committed UUID.
    int slot = -1;   // 0, 1, 2: the slot written; 3: all taken
    bool busy = false;   // another user holds the line (the clerk gave up waiting for it)
    QString refused;     // why the database did not take the CFDI
    {
        qv::data::UnitOfWork work;
        // The line stays locked from this read to the commit: a clerk who
        // attaches a CFDI to it meanwhile waits and then finds the slot taken.
        Cursor& read = Cursor::Declare(conn, u"P01812"_s, kObject,
                                       u"SELECT FacturUUID, FacturUUID2, FacturUUID3 FROM ZEP.CARGA1"_s + kKey
                                           + u" FOR UPDATE OF FacturUUID NOWAIT"_s);
        // NOWAIT makes the database answer at once when the row is held, so the waiting is left to
        // the cursor's retry. A 103 that still comes out ends up in busy.
        read.SetLockRetry(true);
        bindKey(read, 1, key);
        const int st = read.FetchFirst();
        if (st == 0) {
            slot = 3;
            // A slot holding only blanks counts as free, which matters because PCPACTFACTURA_MOD
            // empties slots with a single blank. With the first slot taken and " " in the second,
            // the loop stops at i = 1 and FacturUUID2 is written.
            for (int i = 0; i < 3; ++i)
                if (qv::RTrim(read.GetText(i + 1)).isEmpty()) {
                    slot = i;
                    break;
                }
        }
        read.SetClosable();
        busy = st == 103;
        // Nothing is to be written here, so the rollback gives up the lock of a line whose slots
        // are all taken.
        if (slot < 0 || slot == 3) {
            work.Rollback();
        } else {
            // Both arrays are indexed by slot and must keep the same order. A column name cannot
            // be a bound parameter, so it is put into the text, and each of the three texts has
            // its own cursor name.
            static const char* const kColumns[] = {"FacturUUID", "FacturUUID2", "FacturUUID3"};
            static const char* const kCursors[] = {"P01813", "P01814", "P01815"};
            Cursor& write = Cursor::Declare(conn, QString::fromLatin1(kCursors[slot]), kObject,
                                            u"UPDATE ZEP.CARGA1 SET "_s + QString::fromLatin1(kColumns[slot])
                                                + u" = ?"_s + kKey);
            write.SetText(1, value);
            bindKey(write, 2, key);
            int wst = write.Execute();
            write.SetClosable();
            if (wst == 0)
                wst = work.Commit();
            if (wst != 0) {
                // Takes back the chosen slot, otherwise the messages below would report a UUID
                // that was not kept.
                slot = -1;
                busy = wst == 103;
                if (!busy)
                    refused = qv::data::RefusalCause(wst);
            }
        }
    }
    // The order of the tests matters: a held line and a refused write both leave slot at -1, so
    // they are told apart before the general refusal.
    if (busy)
        tell(qv::data::HeldMessage(
            u"El documento está siendo modificado por otro usuario; no se asignó el CFDI, intente más tarde..."_s,
            u"no se asignó el CFDI, intente más tarde"_s));
    else if (slot < 0 && !refused.isEmpty())
        tell(u"No se asignó el CFDI al documento: %1..."_s.arg(refused));
    else if (slot < 0)
        tell(kRefused);
    else if (slot == 3)
        tell(u"No se puede asignar más CFDI al documento. El limite es de 3 CFDI por documento..."_s);
    else
        tell(u"Se asignó UUID Factura a la RNE..."_s);
}

} // namespace PCPASIGNACFDI_MOD
