/*
 * Declares what the shared import of discounted documents needs in order to work on ZEP.CONTRAR1:
 * the answer's layout, the report and the SQL statements with their identifiers. The matching,
 * paying and listing are done by ApplyDiscountedToContraRecibos, and Execute only turns its counts
 * into a Result.
 */
#include "payables/nafin/PVUDESCONTADOS_MOD.h"

#include "common/factoring/AnswerImport.h"
#include "common/factoring/DiscountedAnswer.h"
#include "common/factoring/ImportReport.h"

namespace payables {

namespace {

// No width or band heights are given, so the declaration's defaults apply.
qv::factoring::ImportReportDecl Report()
{
    using C = qv::factoring::ImportColumn;
    return {.docName = QStringLiteral("Importación de contra recibos descontados para Nafin"),
            .title = QStringLiteral("RELACIÓN DE CRS DESCONTADOS EN NAFIN"),
            .columns = {C{QStringLiteral("SUCURSAL"), 17, 26}, C{QStringLiteral("UNIDAD"), 49, 58},
                        C{QStringLiteral("PROVEEDOR"), 96, 125}, C{QStringLiteral("CR"), 144, 173},
                        C{QStringLiteral("IMPORTE"), 183, 245}, C{QStringLiteral("FOLIO"), 252, 271},
                        C{QStringLiteral("EMISION"), 282, 327, 256}, C{QStringLiteral("VEN-PROV"), 331, 376, 256},
                        C{QStringLiteral("PAGO"), 382, 427, 256}, C{QStringLiteral("PUBLICACÓN"), 443, 488, 256},
                        C{QStringLiteral("VEN-BANCO"), 516, 561, 257}, C{QStringLiteral("DESCONTADO"), 590, 635, 256},
                        C{QStringLiteral("PAGO-BANCO"), 672, 717, 256}, C{QStringLiteral("E"), 756, 763, 256}}};
}

} // namespace

// The placeholders are bound by position in the shared code, so their order and that of the
// selected columns must not change here alone. The find returns the four key columns that the pay
// statement takes in its WHERE. The listing leaves out folio, amount and due date, so a record
// that differs only in those still shows its contra-recibo. Paying sets CrStatus to 'P', which
// takes the row out of the publication export, as that reads only 'C'.
PVUDESCONTADOS_MOD::Result PVUDESCONTADOS_MOD::Execute(const QString& answerPath, const QString& exportPath)
{
    // The supplier is bound as the contra-recibo's own supplier number.
    const qv::factoring::AnswerRun run = qv::factoring::ApplyDiscountedToContraRecibos(
        {.object = QStringLiteral("PVUDESCONTADOS"),
         .import = {.layout = qv::factoring::DiscountedLayout(qv::factoring::discounted::NafinId),
                    .report = Report(),
                    .tableText = QStringLiteral(" en la tabla de captura de CONTRAR1")},
         .banks = QStringLiteral("P01702"),
         .find = {QStringLiteral("P01703"),
                  QStringLiteral("SELECT SucCve, UopCve, Crprovrfc, CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND "
                                 "UopCve = ? AND Crferprovnum = ? AND CrNumCore = ? AND Crfolio = ? AND "
                                 "CrImpNetoFact = ? AND CrVenNafin = ? ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore")},
         .pay = {QStringLiteral("P01704"),
                 QStringLiteral("UPDATE ZEP.CONTRAR1 SET Crdescontado = ?, CrFecheQ = ?, CrStatus = 'P', Crbanco = ?, "
                                "CridNafin = ? WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ?")},
         .state = QStringLiteral("P01706"),
         .listing = {QStringLiteral("P01705"),
                     QStringLiteral("SELECT CrFecha, Crvencimiento, CrFecheQ, Crpublicado, Crdescontado, CrPagBco, "
                                    "CrStatus FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND Crferprovnum = ? "
                                    "AND CrNumCore = ? ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore")},
         .listingFetch = 10},
        answerPath, exportPath);
    // leftPaid is the number of notes of the run, so it holds only as long as each note stands for
    // one contra-recibo left as paid.
    return {.read = run.read, .rows = run.rows, .updated = run.updated, .leftPaid = int(run.notes.size())};
}

} // namespace payables
