/*
 * Turns a file of rejected documents into updates that take contra-recibos back to unpublished.
 * Execute describes the file's layout and report to an AnswerImport and hands it two lambdas:
 * prepare declares the search and the update, apply handles one record. They share the two cursor
 * pointers and the listing counter through captures, so prepare has to run before apply. A record
 * that finds nothing goes to the shared listing instead.
 */
#include "payables/nafin/PVURECHAZADOS_MOD.h"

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
const QString kObject = QStringLiteral("PVURECHAZADOS");
// Field positions in a line; the ones left out (5, 7 and those past 8) are not read here. Rfc is
// the highest, so it doubles as the field count given to the layout: reading a later field means
// raising that too.
enum Col { Supplier = 1, Document = 2, Issued = 3, Due = 4, Amount = 6, Rfc = 8 };
constexpr int kLineFields = 12;
} // namespace

PVURECHAZADOS_MOD::Result PVURECHAZADOS_MOD::Execute(const QString& answerPath, const QString& exportPath)
{
    using qv::factoring::DateField;
    // Taken only when its last line is a whole line of the publication file.
    const qv::factoring::AnswerImport import(
        {.layout = {.fields = Rfc, .dates = {Issued, Due}, .wholes = {Supplier}, .amounts = {Amount}},
         .report = nafin::ServiceReport(
             QStringLiteral("Documentos rechazados"),
             QStringLiteral("RELACIÓN DE CRS RECHAZADOS EN EL PORTAL DE CADENAS PRODUCTIVAS ( NAFIN)")),
         .tableText = QStringLiteral(" en la tabla de captura de Core1"),
         .lastTaken = [](const qv::factoring::AnswerRecord& last) { return last.fields.size() == kLineFields; }});
    // Null until prepare runs; apply dereferences both without a test.
    Cursor *find = nullptr, *unpublish = nullptr;
    const auto prepare = [&] {
        find = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P01752"),
             QStringLiteral("SELECT SucCve, UopCve, Crprovrfc, CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND "
                            "UopCve = ? AND TRIM(Crprovrfc) = ? AND CrNumCore = ? AND CrFecha = ? AND "
                            "Crvencimiento = ? AND CrImpNetoFact = ? AND CrStatus = 'C' "
                            "ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore")});
        unpublish = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P01753"),
             QStringLiteral("UPDATE ZEP.CONTRAR1 SET Crpublicado = ?, Crfolio = 0 WHERE SucCve = ? AND UopCve = ? AND "
                            "Crprovrfc = ? AND CrNumCore = ? AND CrStatus = 'C'")}, true);
    };
    int listed = 0;
    const auto apply = [&](qv::factoring::AnswerStep& step) {
        const qv::factoring::AnswerRecord& r = step.record;
        const qv::factoring::DocumentKey key = qv::factoring::CutDocumentNumber(r.Text(Document));
        const QString rfc = r.Text(Rfc).trimmed();
        // Binds the last three of the search's seven parameters; the key and RFC for the first
        // four go to FindContraRecibos. A contra-recibo whose amount or dates differ from the line
        // is therefore no match.
        find->SetDate(5, r.DateOf(Issued)).SetDate(6, r.DateOf(Due)).SetCurrency(7, r.Amount(Amount));
        const QList<qv::factoring::ContraReciboKey> matches = qv::factoring::FindContraRecibos(*find, key, rfc);
        for (const qv::factoring::ContraReciboKey& m : matches) {
            step.report.Line(18,
                             qv::factoring::DocumentCells(key, r.Whole(Supplier), r.Amount(Amount))
                                 .FileLine(DateField(r.DateOf(Issued)), DateField(r.DateOf(Due))),
                             QStringLiteral("Archivo:"));
            // The empty date clears Crpublicado. The RFC comes from the match, not from the
            // trimmed text of the line, because this update compares Crprovrfc without TRIM.
            unpublish->SetDate(1, qv::Date()).SetShort(2, m.branch).SetShort(3, m.unit).SetText(4, m.rfc);
            unpublish->SetLong(5, m.number);
            // Statuses 0 and 101 let the run go on; another status ends it with the
            // contra-recibo's number.
            if (const int st = unpublish->Execute(); st != 0 && st != 101)
                return step.Fail(m.number, st);
            ++step.run.updated;
        }
        // The counter lives outside the lambda, so numbering runs on across lines: if one
        // unmatched line lists 2 rows, the next begins at 3.
        if (matches.isEmpty())
            nafin::ListServiceRows(step.report, kObject, QStringLiteral("P01754"), key, rfc, r.Whole(Supplier),
                                   &listed);
        return true;
    };
    const qv::factoring::AnswerRun run = import.Execute(answerPath, exportPath, prepare, apply);
    if (!run.read)
        return {.rows = run.rows};
    return {.read = true, .rows = run.rows, .updated = run.updated};
}

} // namespace payables
