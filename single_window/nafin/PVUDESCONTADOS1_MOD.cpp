/*
 * Describes one import, the documents discounted at Nafin, and hands it to the shared routine that
 * reads the answer and updates ZEP.CONTRAR1. What is particular to this import is data: the file
 * layout, the report, the SQL statements and the date formats. The routine's run result is then
 * cut down to the four values of Result.
 */
#include "single_window/nafin/PVUDESCONTADOS1_MOD.h"

#include "common/factoring/AnswerImport.h"
#include "common/factoring/DiscountedAnswer.h"
#include "common/factoring/ImportReport.h"

namespace single_window {

namespace {

// The number pairs of the columns rise along the line without overlapping: SUCURSAL ends at 57 and
// UNIDAD starts at 58. A column made wider needs those after it moved too.
qv::factoring::ImportReportDecl Report()
{
    using C = qv::factoring::ImportColumn;
    return {.docName = QStringLiteral("VUDescontados1"),
            .title = QStringLiteral("RELACIÓN DE CRS DESCONTADOS EN NAFIN"),
            .columns = {C{QStringLiteral("SUCURSAL"), 5, 57}, C{QStringLiteral("UNIDAD"), 58, 75},
                        C{QStringLiteral("PROVEEDOR"), 81, 139}, C{QStringLiteral("CR"), 140, 175},
                        C{QStringLiteral("IMPORTE"), 180, 245}, C{QStringLiteral("FOLIO"), 247, 275},
                        C{QStringLiteral("EMISION"), 280, 327, 257}, C{QStringLiteral("VEN-PROV"), 330, 377, 257},
                        C{QStringLiteral("PAGO"), 380, 427, 257}, C{QStringLiteral("PUBLICACÓN"), 433, 496, 257},
                        C{QStringLiteral("VEN-BANCO"), 508, 568, 257}, C{QStringLiteral("DESCONTADO"), 579, 644, 257},
                        C{QStringLiteral("PAGO-BANCO"), 662, 726, 257}, C{QStringLiteral("E"), 750, 765, 257}}};
}

} // namespace

// `find` matches on branch, unit, number, folio, net amount and Nafin due date; the RFC is not
// among its conditions but comes from the row found, and `pay` needs it to complete the key. The
// LEFT JOIN keeps a contra-recibo whose RFC has no supplier in the catalog, with a null CPprovnum,
// while the plain JOIN of `listing` drops it. `pay` does not test CrStatus, so contra-recibos
// already paid have to be held back before it runs. The placeholders are bound by position:
// reordering them in the text changes what each value means.
PVUDESCONTADOS1_MOD::Result PVUDESCONTADOS1_MOD::Execute(const QString& answerPath, const QString& exportPath)
{
    using qv::factoring::DateCell;
    // The supplier is the one the catalog gives the contra-recibo's RFC; the
    // discount date is the factoring date too.
    const qv::factoring::AnswerRun run = qv::factoring::ApplyDiscountedToContraRecibos(
        {.object = QStringLiteral("PVUDESCONTADOS1"),
         .import = {.layout = qv::factoring::DiscountedLayout(15),
                    .report = Report(),
                    .tableText = QStringLiteral(" en la tabla de captura de CONTRAR1")},
         .banks = QStringLiteral("P07111"),
         .find = {QStringLiteral("P07112"),
                  QStringLiteral("SELECT C.SucCve, C.UopCve, C.Crprovrfc, C.CrNumCore, P.CPprovnum FROM ZEP.CONTRAR1 C "
                                 "LEFT JOIN ZEP.CPPROVEEDORES P ON P.CPprovrfc = C.Crprovrfc WHERE C.SucCve = ? AND "
                                 "C.UopCve = ? AND C.CrNumCore = ? AND C.CrFolio = ? AND C.CrImpNetoFact = ? AND "
                                 "C.CrVenNafin = ? ORDER BY C.SucCve, C.UopCve, C.Crprovrfc, C.CrNumCore")},
         .supplierInCatalog = true,
         .pay = {QStringLiteral("P07113"),
                 QStringLiteral("UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', Crdescontado = ?, CrFecheQ = ?, "
                                "CrFactoraje = ?, CrBanco = ?, CridNafin = ? WHERE SucCve = ? AND UopCve = ? AND "
                                "Crprovrfc = ? AND CrNumCore = ?")},
         .factoringDate = true,
         .state = QStringLiteral("P07115"),
         .listing = {QStringLiteral("P07114"),
                     QStringLiteral("SELECT C.CrFecha, C.Crvencimiento, C.CrFecheQ, C.Crpublicado, C.Crdescontado, "
                                    "C.CrPagBco, C.CrStatus FROM ZEP.CONTRAR1 C JOIN ZEP.CPPROVEEDORES P ON "
                                    "P.CPprovrfc = C.Crprovrfc WHERE C.SucCve = ? AND C.UopCve = ? AND "
                                    "P.CPprovnum = ? AND C.CrNumCore = ? ORDER BY C.SucCve, C.UopCve, C.Crprovrfc")},
         .lineHeight = 21,
         .dates = {DateCell::Long, DateCell::Short, DateCell::Long, DateCell::Long, DateCell::Long, DateCell::Short,
                   DateCell::Short}},
        answerPath, exportPath);
    // There is no separate counter for leftPaid: it is the number of notes the run collected, so
    // two notes give 2.
    return {.read = run.read, .rows = run.rows, .updated = run.updated, .leftPaid = int(run.notes.size())};
}

} // namespace single_window
