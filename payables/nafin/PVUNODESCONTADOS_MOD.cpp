/*
 * Applies an answer file of documents not discounted to ZEP.CONTRAR1 through the shared
 * AnswerImport. For each record, apply looks the contra-recibo up by branch, unit, RFC and number,
 * marks what it finds, or else prints the record and the rows listed for it. Prepare must have
 * declared the statements before apply uses them.
 */
#include "payables/nafin/PVUNODESCONTADOS_MOD.h"

#include "payables/nafin/ServiceAnswers.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/AnswerFile.h"
#include "common/factoring/AnswerImport.h"
#include "common/factoring/PublicationLine.h"

#include <QList>

using qv::data::Cursor;

namespace payables {

namespace {
const QString kObject = QStringLiteral("PVUNODESCONTADOS");
using namespace qv::factoring::notDiscounted;
// A line closing fewer fields (a title line) is no document: it is looked up
// like the others, finds nothing and is listed, and it does not refuse the file.
constexpr int kDocumentFrom = 14;
} // namespace

PVUNODESCONTADOS_MOD::Result PVUNODESCONTADOS_MOD::Execute(const QString& answerPath, const QString& exportPath)
{
    using qv::factoring::DateField;
    // A file whose last line is no document is not taken whole.
    const qv::factoring::AnswerImport import(
        {.layout = qv::factoring::NotDiscountedLayout(kDocumentFrom),
         .report = nafin::ServiceReport(QStringLiteral("Importación de contra recibos NO descontados"),
                                        QStringLiteral("RELACIÓN DE CRS NO DESCONTADOS SIN AFECTAR")),
         .tableText = QStringLiteral(" en la tabla de captura de Core1"),
         .lastTaken = [](const qv::factoring::AnswerRecord& last) { return !last.passedOver; }});
    Cursor *find = nullptr, *mark = nullptr;
    const auto prepare = [&] {
        // The column is trimmed because the RFC from the file is trimmed as well. Folio, amount
        // and dates are not compared here.
        find = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P01742"),
             QStringLiteral("SELECT SucCve, UopCve, Crprovrfc, CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND "
                            "UopCve = ? AND TRIM(Crprovrfc) = ? AND CrNumCore = ? "
                            "ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore")});
        // Compares the RFC untrimmed, so it must be given the value the find returned and not the
        // one from the file.
        mark = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P01743"),
             QStringLiteral("UPDATE ZEP.CONTRAR1 SET CrCorepaga = 'S', CridNafin = ? WHERE SucCve = ? AND UopCve = ? "
                            "AND Crprovrfc = ? AND CrNumCore = ?")}, true);
    };
    // One sequence for the whole file; its address goes to the listing, which carries the
    // numbering on.
    int listed = 0;
    const auto apply = [&](qv::factoring::AnswerStep& step) {
        const qv::factoring::AnswerRecord& r = step.record;
        const qv::factoring::DocumentKey key = qv::factoring::CutDocumentNumber(r.Text(Document));
        const QString rfc = r.Text(Rfc).trimmed();
        const QList<qv::factoring::ContraReciboKey> matches = qv::factoring::FindContraRecibos(*find, key, rfc);
        for (const qv::factoring::ContraReciboKey& m : matches) {
            mark->SetInt64(1, r.Whole(NafinId)).SetShort(2, m.branch).SetShort(3, m.unit).SetText(4, m.rfc);
            mark->SetLong(5, m.number);
            // A status other than 0, 101 included, ends the step as failed with the number of the
            // contra-recibo concerned.
            if (const int st = mark->Execute(); st != 0)
                return step.Fail(m.number, st);
            // Adds one for each row marked, so a record may add more than one.
            ++step.run.updated;
        }
        // The report names only records that matched nothing.
        if (!matches.isEmpty())
            return true;
        step.report.Line(18,
                         qv::factoring::DocumentCells(key, r.Whole(Supplier), r.Amount(Amount))
                             .FileLine(DateField(r.DateOf(Issued)), DateField(r.DateOf(Due))),
                         QStringLiteral("Archivo:"));
        nafin::ListServiceRows(step.report, kObject, QStringLiteral("P01744"), key, rfc, r.Whole(Supplier), &listed);
        return true;
    };
    const qv::factoring::AnswerRun run = import.Execute(answerPath, exportPath, prepare, apply);
    return {.read = run.read, .rows = run.rows, .updated = run.updated};
}

} // namespace payables
