/*
 * Finds the issued invoice of a penalty in ZEP.FACT and writes its reference and UUID into the
 * matching ZEP.CARGA1 lines. One unit of work spans the read and the update, and it is committed
 * only when both went through. A read that fails stops before the update, while a search that ends
 * without rows goes on to it with both texts empty. Failures of the read, the update or the commit
 * are told through one shared message; success is silent.
 */
#include "payables/contra_recibo_elaboration/PCPACTUALIZAPENALIZACION_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

#include <QString>

namespace PCPACTUALIZAPENALIZACION_MOD {

void Execute(short& aniio, short& branch, short& unit, short& warehouse, QString& rfc, std::int32_t& provnum,
             short& tiporne, std::int32_t& notent)
{
    using qv::data::Cursor;
    const QString object = QStringLiteral("PCPACTUALIZAPENALIZACION");
    // Nothing of the lines changes unless all of them take the invoice.
    qv::data::UnitOfWork work;
    // Status 103 means that another user holds the rows, so the clerk is asked to try later; other
    // statuses are told with the cause the database gave. It returns nothing, which lets the void
    // method leave with "return notDone(st)".
    const auto notDone = [](int status) {
        qv::ShowMessage(status == 103 ? qv::data::HeldMessage(
                                            QStringLiteral("Los documentos del proveedor están siendo modificados por "
                                                           "otro usuario; no se asignó la factura de la penalización, "
                                                           "intente más tarde..."),
                                            QStringLiteral("no se asignó la factura de la penalización, intente más "
                                                           "tarde"))
                                      : QStringLiteral("No se pudo asignar la factura de la penalización: %1; el "
                                                       "documento NO se modificó...")
                                            .arg(qv::data::RefusalCause(status)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    };
    // The issued invoice of the penalty; the last in this order wins.
    Cursor& f = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P07501"), object,
        QStringLiteral("SELECT numser, numfact, FolioFiscal FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND alfc = ? "
                       "AND tipcte = 3 AND tipdoc = 1 AND RFCFact = ? AND FacTipoCoreNE = ? AND FacFolCore = ? "
                       "ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc"));
    f.SetFetchSize(10);
    // The warehouse and the RFC narrow only this search. The year is not part of it and serves the
    // update alone.
    f.SetShort(1, branch).SetShort(2, unit).SetShort(3, warehouse).SetText(4, rfc).SetShort(5, tiporne)
        .SetLong(6, notent);
    QString reference, uuid;
    int st = f.FetchFirst();
    for (; st == 0; st = f.FetchNext()) {
        // Series and folio are joined without their padding: "A  " and "120" give "A120". Each row
        // overwrites the one before, so rows A 120 and B 7 leave "B7".
        reference = f.GetText(1).trimmed() + f.GetText(2).trimmed();
        uuid = f.GetText(3);
    }
    f.SetClosable();
    if (st != 101)
        return notDone(st);   // not "no invoice": the lines would lose theirs

    // Every line of that type and note of the supplier, whatever its warehouse.
    Cursor& u = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P07502"), object,
        QStringLiteral("UPDATE ZEP.CARGA1 SET factur = ?, FacturUUID = ? WHERE aniio = ? AND emprempr = ? "
                       "AND emprsuc = ? AND provcls = 1 AND provnum = ? AND tiporne = ? AND notent = ?"));
    u.SetText(1, reference).SetText(2, uuid).SetShort(3, aniio).SetShort(4, branch).SetShort(5, unit)
        .SetLong(6, provnum).SetShort(7, tiporne).SetLong(8, notent);
    st = u.Execute();
    u.SetClosable();
    // The commit runs only after a clean update, and its own status replaces st, so a refused
    // commit is told like a refused update.
    if (st == 0)
        st = work.Commit();
    if (st != 0)
        notDone(st);
}

} // namespace PCPACTUALIZAPENALIZACION_MOD
