/*
 * Puts a CFDI's UUID on one row of ZEP.AJUSTE1, chosen by its four-part key, and tells the user
 * how it went. The row is read first, and the update runs only if it was found. The write commits
 * here or stays part of the caller's open work, and one status variable carries a failure of
 * either the update or the commit to the closing message.
 */
#include "payables/adjustments/PCPASIGNACFDI22_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

#include <memory>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPASIGNACFDI22_MOD {

namespace {

const QString kObject = u"PCPASIGNACFDI22"_s;
const QString kKey = u" WHERE ajuanio = ? AND ajufolio = ? AND ajunumasg = ? AND ajunum = ?"_s;

// Takes four consecutive parameters in the order of kKey: from 1 they are 1 to 4, from 2 (after
// the UUID in the UPDATE) 2 to 5.
void bindKey(Cursor& c, int from, short year, std::int32_t folio, short line, std::int32_t doc)
{
    c.SetShort(from, year).SetLong(from + 1, folio).SetShort(from + 2, line).SetLong(from + 3, doc);
}

void tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

// With callerWorkOpen, true means only that the update ran; it lasts once the caller commits.
bool Execute(short ajuanio, std::int32_t ajufolio, short ajunumasg, std::int32_t ajunum, const QString& uuid,
             short /*cfdiType*/, bool callerWorkOpen)
{
    const QString value = qv::Trim(uuid);
    bool assigned = false;
    int st = 0;   // of the write (or its commit) that failed
    if (!value.isEmpty()) {
        qvcsgral_MOD::ConnectOnce();
        const short conn = qvmdlcon_MOD::ConnDefault;
        // Without open work of the caller the assignment is its own step.
        std::unique_ptr<qv::data::UnitOfWork> work;
        if (!callerWorkOpen)
            work = std::make_unique<qv::data::UnitOfWork>();
        Cursor& read = Cursor::Declare(conn, u"P00701"_s, kObject,
                                       u"SELECT ajuanio, ajufolio, ajunumasg, ajunum, ajufacturaUUID FROM ZEP.AJUSTE1"_s
                                           + kKey);
        bindKey(read, 1, ajuanio, ajufolio, ajunumasg, ajunum);
        const bool found = read.FetchFirst() == 0;
        read.SetClosable();
        if (found) {
            Cursor& write = Cursor::Declare(conn, u"P00702"_s, kObject,
                                            u"UPDATE ZEP.AJUSTE1 SET ajufacturaUUID = ?"_s + kKey);
            write.SetLockRetry(true);
            // 36 characters is a UUID's text with its hyphens; anything longer is cut.
            write.SetText(1, value.left(36));
            bindKey(write, 2, ajuanio, ajufolio, ajunumasg, ajunum);
            st = write.Execute();
            assigned = st == 0;
            write.SetClosable();
        }
        if (work) {
            if (assigned) {
                st = work->Commit();
                assigned = st == 0;
            } else {
                work->Rollback();
            }
        }
    }
    // Shown after the commit or rollback, so a unit of work opened here isn't held while the user
    // reads. A blank UUID or a row not found leaves st at 0 and reaches the last text.
    tell(assigned    ? u"Se asignó UUID Factura a la RNE..."_s
         : st == 103 ? qv::data::HeldMessage(u"El documento está siendo modificado por otro usuario; no se asignó "
                                             "el CFDI, intente más tarde..."_s,
                                             u"no se asignó el CFDI, intente más tarde"_s)
         : st != 0   ? u"No se asignó el CFDI al documento: %1..."_s.arg(qv::data::RefusalCause(st))
                     : u"No se puede asignar CFDI al documento.."_s);
    return assigned;
}

} // namespace PCPASIGNACFDI22_MOD
