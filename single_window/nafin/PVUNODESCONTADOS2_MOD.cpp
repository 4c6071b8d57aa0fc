/*
 * Marks as not discounted the contra-recibos named in the answer file. The shared import drives
 * the run through two callbacks: `prepare` looks up the user's type and declares the statements,
 * and `apply` handles one record, writing its matches or listing it in the report. The callbacks
 * share the type, the two cursors and the counter through captured locals, so `prepare` has to run
 * before `apply`.
 */
#include "single_window/nafin/PVUNODESCONTADOS2_MOD.h"

#include "single_window/nafin/NafinFiles.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/AnswerFile.h"
#include "common/factoring/AnswerImport.h"
#include "common/factoring/DocumentNumber.h"

#include <QList>

using qv::data::Cursor;

namespace single_window {

namespace {

const QString kObject = QStringLiteral("PVUNODESCONTADOS2");

// Columns of the answer.
using namespace qv::factoring::notDiscounted;

qv::factoring::ImportReportDecl Report()
{
    using C = qv::factoring::ImportColumn;
    // The last column ends at 955, inside the declared width of 959, so a further column needs a
    // wider report or narrower neighbours.
    return {.docName = QStringLiteral("VUNo Descontados2"),
            .title = QStringLiteral("RELACIÓN DE CRS NO DESCONTADOS SIN AFECTAR"),
            .landscape = true,
            .width = 959,
            .headerHeight = 100,
            .summaryHeight = 98,
            .errorHeight = 201,
            .columns = {C{QStringLiteral("SUC."), 45, 70}, C{QStringLiteral("U.O."), 75, 95},
                        C{QStringLiteral("PROV."), 100, 140}, C{QStringLiteral("PERIODO"), 145, 190},
                        C{QStringLiteral("CRS"), 195, 240}, C{QStringLiteral("IMPORTE"), 245, 310},
                        C{QStringLiteral("FOLIO"), 315, 345}, C{QStringLiteral("EMISION"), 350, 400, 257},
                        C{QStringLiteral("VEN-PROV"), 405, 455, 257}, C{QStringLiteral("PAGO_PROV"), 460, 515, 257},
                        C{QStringLiteral("PUBLICACÓN"), 520, 585, 257}, C{QStringLiteral("VEN-BANCO"), 590, 650, 257},
                        C{QStringLiteral("DESCONTADO"), 655, 720, 257}, C{QStringLiteral("PAGO-BANCO"), 740, 805, 257},
                        C{QStringLiteral("E"), 810, 825, 257}, C{QString(), 840, 955, 258}}};
}

} // namespace

PVUNODESCONTADOS2_MOD::Result PVUNODESCONTADOS2_MOD::Execute(const QString& answerPath, const QString& exportPath,
                                                             const QString& user, short branch)
{
    using qv::factoring::DateCell;
    using qv::factoring::DateText;
    const qv::factoring::AnswerImport import(
        {.layout = qv::factoring::NotDiscountedLayout(),
         .report = Report(),
         .tableText = QStringLiteral(" en la tabla de captura de Contra Recibos en Ventanilla Unica")});
    short type = 0;
    int changed = 0;
    // Both pointers stay null until `prepare` sets them, and `apply` dereferences them without a
    // test.
    Cursor *find = nullptr, *update = nullptr;
    const auto prepare = [&] {
        type = nafin::ContraReciboType(nafin::TypeList::NotDiscounted, user, branch);
        find = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P07121"),
             QStringLiteral("SELECT SucCve, UopCve, Crprovrfc, CrNumCore, CrTipoCR FROM ZEP.CONTRAR1 WHERE SucCve = ? "
                            "AND UopCve = ? AND TRIM(Crprovrfc) = ? AND CrNumCore = ? ORDER BY SucCve, UopCve")});
        update = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P07122"),
             QStringLiteral("UPDATE ZEP.CONTRAR1 SET CrCorepaga = 'S', CridNafin = ? WHERE SucCve = ? AND UopCve = ? "
                            "AND Crprovrfc = ? AND CrNumCore = ?")}, true);
    };
    const auto apply = [&](qv::factoring::AnswerStep& step) {
        const qv::factoring::AnswerRecord& r = step.record;
        const qv::factoring::DocumentKey key = qv::factoring::CutDocumentNumber(r.Text(Document));
        // The second trim removes a blank the cut can leave at the end: "TRA010203MN4 X" cut to 13
        // characters still ends in a space. The statement compares the result with
        // TRIM(Crprovrfc), so a leftover blank could spoil the match.
        const QString rfc = r.Text(Rfc).trimmed().left(13).trimmed();
        const QList<qv::factoring::ContraReciboKey> matches = qv::factoring::FindContraRecibos(*find, key, rfc, true);
        for (const qv::factoring::ContraReciboKey& m : matches) {
            // The key comes from the row found, not from the file: the UPDATE compares Crprovrfc
            // untrimmed, so it needs the RFC as `find` returned it.
            update->SetInt64(1, r.Whole(NafinId)).SetShort(2, m.branch).SetShort(3, m.unit).SetText(4, m.rfc);
            update->SetLong(5, m.number);
            // The row is locked before it is written. If the lock fails, the values bound above
            // are not executed, and the next match binds all five again.
            const int locked = nafin::LockContraRecibo(m.branch, m.unit, m.rfc, m.number);
            if (locked == 101)
                continue;   // deleted meanwhile: nothing to mark
            if (locked != 0)
                return step.Fail(m.number, locked);
            if (const int st = update->Execute(); st != 0)
                return step.Fail(m.number, st);
            // `changed` counts contra-recibos of every type, `step.run.updated` those of the
            // user's type. Two written, one of them of the user's type, give 2 and 1.
            ++changed;
            if (m.type == type)
                ++step.run.updated;
        }
        // The test is on the matches found, not on the rows written: a record whose contra-recibos
        // were all deleted before the lock is not listed as unmatched.
        if (!matches.isEmpty())
            return true;
        // The line is built from the file's own values, as no contra-recibo was found to read. Its
        // closing text is the key as cut from the document number: branch 1, unit 1 and number
        // 4701 give "1 1 4701".
        step.report.Line(18,
                         qv::factoring::DocumentCells(key, r.Whole(Supplier), r.Amount(Amount))
                                 .FileLine(DateText(DateCell::Long, r.DateOf(Issued)), DateText(DateCell::Long, r.DateOf(Due)))
                             << QString() << QString() << QString()
                             << QStringLiteral("%1 %2 %3").arg(key.branch).arg(key.unit).arg(key.number),
                         QStringLiteral("Archivo:"));
        return true;
    };
    const qv::factoring::AnswerRun run = import.Execute(answerPath, exportPath, prepare, apply);
    // An unread file returns the default Result, with read false and all counts zero.
    if (!run.read)
        return {};
    // The error box says the file was not taken: then nothing of it stays,
    // not even the contra-recibos of other types the rows named.
    return {.read = true, .rows = run.rows, .updated = run.updated, .changed = run.updated < 1 ? 0 : changed};
}

} // namespace single_window
