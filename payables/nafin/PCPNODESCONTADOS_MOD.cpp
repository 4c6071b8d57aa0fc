/*
 * Applies an answer file of documents not discounted to ZEP.CORE1 by way of the shared
 * AnswerImport. Execute hands it the layout, the report, a prepare step that declares the
 * statements and an apply step that deals with one record. Apply either marks the contra-recibos
 * that agree with the record in full, or prints the record followed by the rows sharing its
 * number. Both steps share the cursor pointers declared in Execute, so prepare has to run before
 * apply.
 */
#include "payables/nafin/PCPNODESCONTADOS_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/AnswerFile.h"
#include "common/factoring/DocumentNumber.h"
#include "common/factoring/AnswerImport.h"
#include "common/factoring/PublicationLine.h"

#include <QList>

using qv::data::Cursor;

namespace payables {

namespace {

const QString kObject = QStringLiteral("PCPNODESCONTADOS");

// Fields of the answer; a document closes more than thirteen.
using namespace qv::factoring::notDiscounted;
// A line of 13 fields is passed over, one of 14 is read as a document.
constexpr int kDocumentFrom = 14;

// The fifteen headings stand in the order of the fifteen cells printed for each listed row, which
// is also the order of the listing's select. A column added or moved here has to be changed in all
// three places.
qv::factoring::ImportReportDecl Report()
{
    using C = qv::factoring::ImportColumn;
    return {.docName = QStringLiteral("Importación de contra recibos NO descontados"),
            .title = QStringLiteral("RELACIÓN DE CRS NO DESCONTADOS SIN AFECTAR"),
            .width = 794,
            .summaryHeight = 98,
            .errorHeight = 201,
            .columns = {C{QStringLiteral("SUC."), 42, 64}, C{QStringLiteral("U.O."), 68, 87},
                        C{QStringLiteral("PROV."), 97, 125}, C{QStringLiteral("PERIODO"), 131, 173},
                        C{QStringLiteral("CR"), 183, 196}, C{QStringLiteral("IMPORTE"), 219, 260},
                        C{QStringLiteral("FOLIO"), 282, 310}, C{QStringLiteral("EMISION"), 318, 357, 257},
                        C{QStringLiteral("VEN-PROV"), 365, 412, 257}, C{QStringLiteral("PAGO"), 423, 449, 257},
                        C{QStringLiteral("PUBLICACÓN"), 459, 522, 257}, C{QStringLiteral("VEN-BANCO"), 531, 587, 257},
                        C{QStringLiteral("DESCONTADO"), 594, 659, 257},
                        C{QStringLiteral("PAGO-BANCO"), 667, 731, 257}, C{QStringLiteral("E"), 752, 757, 256}}};
}

} // namespace

PCPNODESCONTADOS_MOD::Result PCPNODESCONTADOS_MOD::Execute(const QString& answerPath, const QString& exportPath)
{
    using qv::factoring::DateField;
    // A file whose last line is no document is not taken whole.
    const qv::factoring::AnswerImport import(
        {.layout = qv::factoring::NotDiscountedLayout(kDocumentFrom),
         .report = Report(),
         .tableText = QStringLiteral(" en la tabla de captura de Core1"),
         .lastTaken = [](const qv::factoring::AnswerRecord& last) { return !last.passedOver; }});
    // Null until prepare fills them; apply uses them without a check.
    Cursor *find = nullptr, *mark = nullptr, *listing = nullptr;
    const auto prepare = [&] {
        // All eight values of the record must agree. The select returns the whole key, because the
        // update also needs anio, provcls and periodo, which the lookup does not take from the
        // file.
        find = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P00382"),
             QStringLiteral("SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, corenume FROM ZEP.CORE1 "
                            "WHERE provnum = ? AND emprempr = ? AND emprsuc = ? AND corefolio = ? AND corenume = ? "
                            "AND corefrxs = ? AND coreimtot = ? AND corevennafin = ? "
                            "ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume")});
        mark = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P00383"),
             QStringLiteral("UPDATE ZEP.CORE1 SET corefacto = 'S', coreidnafin = ? WHERE anio = ? AND emprempr = ? "
                            "AND emprsuc = ? AND provcls = ? AND provnum = ? AND periodo = ? AND corenume = ?")}, true);
        // Looks by provider, branch, unit and number only, leaving out folio, dates and amount, so
        // the reader can see which of those differs from the answer.
        listing = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P00384"),
             QStringLiteral("SELECT emprempr, emprsuc, provnum, periodo, corenume, coreimtot, corefolio, corefrxs, "
                            "corefeve, corefpago, corepublicado, corevennafin, coredescontado, corefpagobco, corestat "
                            "FROM ZEP.CORE1 WHERE provnum = ? AND emprempr = ? AND emprsuc = ? AND corenume = ? "
                            "ORDER BY provnum, anio, provcls, periodo")});
        listing->SetFetchSize(10);
    };
    const auto number = [](qint64 v, const char* picture) {
        return qv::factoring::NumberCell(v, QString::fromLatin1(picture));
    };
    // Fields are grouped by type, which puts period before provider, against the select's order.
    // That is why the fill below reads column 6 ahead of column 5.
    struct Key {
        short year, branch, unit, cls, period;
        qint32 provider, number;
    };
    // Runs on over the whole file, so the listed rows are numbered in one sequence and not afresh
    // for each record.
    int listed = 0;
    const auto apply = [&](qv::factoring::AnswerStep& step) {
        const qv::factoring::AnswerRecord& r = step.record;
        // True goes on without a word in the report; a short line counts against the file only
        // when it is the last, through lastTaken.
        if (r.passedOver)
            return true;
        const qv::factoring::DocumentKey key = qv::factoring::CutDocumentNumber(r.Text(Document));
        const qint64 supplier = r.Whole(Supplier);
        const qv::Currency amount = r.Amount(Amount);
        // a part too long for its column names no contra-recibo
        const bool fits = key.FitsContraRecibo() && key.folio <= 9999;
        // A folio of 9999 is still looked up, one of 10000 is not. When a part does not fit, the
        // list stays empty and the record is treated as matching nothing.
        QList<Key> matches;
        if (fits) {
            // The narrowing casts are made only once fits holds; otherwise a number too large
            // would be cut and could name another contra-recibo.
            find->SetInt64(1, supplier).SetShort(2, short(key.branch)).SetShort(3, short(key.unit));
            find->SetShort(4, short(key.folio)).SetLong(5, qint32(key.number)).SetDate(6, r.DateOf(Issued));
            find->SetCurrency(7, amount).SetDate(8, r.DateOf(Due));
            // The matches are gathered and the cursor finished with before the first update, which
            // changes rows of the same table.
            for (int st = find->FetchFirst(); st == 0; st = find->FetchNext())
                matches.push_back({find->GetShort(1), find->GetShort(2), find->GetShort(3), find->GetShort(4),
                                   find->GetShort(6), find->GetLong(5), find->GetLong(7)});
            find->SetClosable();
        }
        for (const Key& m : matches) {
            mark->SetInt64(1, r.Whole(NafinId)).SetShort(2, m.year).SetShort(3, m.branch).SetShort(4, m.unit);
            mark->SetShort(5, m.cls).SetLong(6, m.provider).SetShort(7, m.period).SetLong(8, m.number);
            // Unlike the marking of a publication, status 101 counts as a failure here too: the
            // row was found just before and must still be there.
            if (const int st = mark->Execute(); st != 0)
                return step.Fail(m.number, st);
            // Counts contra-recibos, not lines: a record that matches two rows adds 2.
            ++step.run.updated;
        }
        if (!matches.isEmpty())
            return true;
        // The record's own values are printed first, as the line to compare the listed rows with.
        step.report.Line(18,
                         qv::factoring::DocumentCells(key, supplier, amount)
                             .FileLine(DateField(r.DateOf(Issued)), DateField(r.DateOf(Due))),
                         QStringLiteral("Archivo:"));
        // With a part too long only the file's line is printed, since the listing would need the
        // same casts.
        if (!fits)
            return true;
        listing->SetInt64(1, supplier).SetShort(2, short(key.branch)).SetShort(3, short(key.unit));
        listing->SetLong(4, qint32(key.number));
        for (int st = listing->FetchFirst(); st == 0; st = listing->FetchNext()) {
            step.report.Line(20,
                             {number(listing->GetShort(1), "##;-#"), number(listing->GetShort(2), "#"),
                              number(listing->GetLong(3), "###0;-##0"), number(listing->GetShort(4), "##;-#"),
                              number(listing->GetLong(5), "#####0;-####0"),
                              qv::factoring::AmountCell(listing->GetCurrency(6)),
                              number(listing->GetShort(7), "###0;-##0"), DateField(listing->GetDateValue(8)),
                              DateField(listing->GetDateValue(9)), DateField(listing->GetDateValue(10)),
                              DateField(listing->GetDateValue(11)), DateField(listing->GetDateValue(12)),
                              DateField(listing->GetDateValue(13)), DateField(listing->GetDateValue(14)),
                              listing->GetText(15).toUpper()},
                             number(++listed, "#####0;-####0"));
        }
        listing->SetClosable();
        return true;
    };
    // Prepare and apply are only handed over here; the import decides when each one runs and keeps
    // the counts that are returned.
    const qv::factoring::AnswerRun run = import.Execute(answerPath, exportPath, prepare, apply);
    return {.read = run.read, .rows = run.rows, .updated = run.updated};
}

} // namespace payables
