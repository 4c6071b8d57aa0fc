/*
 * Runs an import from file to commit and holds the helpers its steps share. Execute reads the
 * file, opens the report, connects and lets the caller declare its statements, then gives the
 * records in file order to the step inside one unit of work. The step reports through the shared
 * AnswerRun and ImportReport, and a false from it undoes the records before it too. The remaining
 * functions declare cursors, look up banks and contra-recibos, and turn keys, amounts and dates
 * into report text.
 */
#include "common/factoring/AnswerImport.h"

#include "common/factoring/PublicationLine.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

namespace qv::factoring {

AnswerRun AnswerImport::Execute(const QString& answerPath, const QString& exportPath, const Prepare& prepare,
                                const Step& step) const
{
    AnswerFile file;
    if (!ReadAnswerOrTell(answerPath, decl_.layout, file))
        return {};
    ImportReport report(decl_.report, answerPath, exportPath);
    if (!report.Open())
        return {};

    // Connecting comes before prepare, whose statements are declared on that connection, and after
    // the file was accepted, so a refused file never gets this far.
    qvcsgral_MOD::ConnectOnce();
    if (prepare)
        prepare();
    AnswerRun run;
    StatusProgress progress;
    qv::data::UnitOfWork work;
    for (const AnswerRecord& r : file.records) {
        progress.Step();
        // Records marked passedOver are counted and reach the step like the others; the step has
        // to look at the mark itself.
        ++run.rows;
        // The step works on references, so what it adds to run.updated or run.notes is still there
        // for the closing after the loop.
        AnswerStep current{.record = r, .report = report, .run = run};
        if (!step(current)) {
            work.Rollback();
            report.Error();
            report.End();
            // The cause was copied into current by Fail, so the rollback above cannot change the
            // words shown here. The empty result then drops the counts gathered so far.
            TellRecordNotApplied(file, r.line, current.failed, current.cause);
            return {};
        }
    }
    // Asked only after the last record, so the words can depend on what the steps found; it takes
    // precedence over the fixed text.
    const QString tableText = decl_.tableTextAtEnd ? decl_.tableTextAtEnd() : decl_.tableText;
    if (!decl_.lastTaken) {
        if (!report.Finish(work, file, run.rows, run.updated, tableText, run.notes))
            return {};
        run.read = true;
        return run;
    }
    // A file without records is not taken either, and testing that first keeps last() from being
    // called on an empty list. The counts returned here describe work that was rolled back, so
    // callers must look at read before using them.
    if (file.records.isEmpty() || !decl_.lastTaken(file.records.last())) {
        work.Rollback();
        report.Error();
        report.End();
        return run;
    }
    report.Summary(run.rows, run.updated, tableText);
    // With updated at 0 no commit is made, so a step must raise the count for writes that are to
    // stay.
    if (const int committed = run.updated > 0 ? work.Commit() : 0; committed != 0) {
        // RolledBack is the unit of work's own result and not a database status, so in that case
        // the cause is looked up from the stored StatusCode instead.
        const QString cause = qv::data::RefusalCause(committed == qv::data::UnitOfWork::RolledBack
                                                         ? qvcsgral_MOD::StatusCode
                                                         : committed);
        report.End();
        TellNothingApplied(file, cause);
        return {};
    }
    report.End();
    run.read = true;
    return run;
}

// Returns false in all cases, so a step can return the call itself and end the run.
bool AnswerStep::Fail(qint64 number, int failedStatus)
{
    failed = number;
    cause = qv::data::RefusalCause(failedStatus);
    return false;
}

qv::data::Cursor& DeclareStatement(const QString& object, const Statement& statement, bool lockRetry)
{
    qv::data::Cursor& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, statement.cursor, object, statement.sql);
    if (lockRetry)
        c.SetLockRetry(true);
    return c;
}

AnswerLayout NotDiscountedLayout(int documentFrom)
{
    using namespace notDiscounted;
    // NafinId, 21, is the highest field used, so it doubles as the number of fields a text line
    // must close. Document and Rfc are not checked here and remain the step's concern.
    return {.fields = NafinId,
            .documentFrom = documentFrom,
            .dates = {Issued, Due},
            .wholes = {Supplier},
            .identifiers = {NafinId},
            .amounts = {Amount}};
}

QHash<QString, short> BanksByName(const QString& cursor, const QString& object)
{
    QHash<QString, short> banks;
    qv::data::Cursor& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object,
                                                    QStringLiteral("SELECT nombco, numbco FROM ZEP.BANFA ORDER BY numbco"));
    // A later insert replaces an earlier one under the same name, so the ORDER BY decides the
    // winner: numbers 3 and 7 under one name leave 7.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        banks.insert(c.GetText(1).trimmed().toUpper(), c.GetShort(2));
    c.SetClosable();
    return banks;
}

short BankOf(const QHash<QString, short>& banks, const AnswerRecord& record, int field)
{
    // The name must be trimmed and put in upper case exactly as BanksByName does for its keys, or
    // known banks would come back as 0.
    return banks.value(record.Text(field).trimmed().toUpper(), 0);
}

// The columns are read by position, so a statement used with this must select them in this order.
// Column 5 is touched only with withType, as the statement may not select it otherwise.
ContraReciboKey ContraReciboKeyOf(const qv::data::Cursor& c, bool withType)
{
    return {.branch = c.GetShort(1),
            .unit = c.GetShort(2),
            .rfc = c.GetText(3),
            .number = c.GetLong(4),
            .type = withType ? c.GetShort(5) : short(0)};
}

QList<ContraReciboKey> FindContraRecibos(qv::data::Cursor& find, const DocumentKey& key, const QString& rfc,
                                         bool withType)
{
    QList<ContraReciboKey> found;
    // The key is tested before the casts below narrow its parts to 16 and 32 bits.
    if (!key.FitsContraRecibo() || rfc.isEmpty())
        return found;
    find.SetShort(1, short(key.branch)).SetShort(2, short(key.unit)).SetText(3, rfc).SetLong(4, qint32(key.number));
    for (int st = find.FetchFirst(); st == 0; st = find.FetchNext())
        found.push_back(ContraReciboKeyOf(find, withType));
    find.SetClosable();
    return found;
}

QString DateText(DateCell how, const qv::Date& date)
{
    switch (how) {
    case DateCell::Long:
        return qvdtfun_mod::FormatDate(date, QStringLiteral("dd/mm/yyyy"));
    case DateCell::Short:
        return qvdtfun_mod::FormatDate(date, QStringLiteral("dd/mm/yy"));
    case DateCell::Field:
        break;
    }
    return DateField(date);
}

QString NumberCell(qint64 value, const QString& picture) { return qv_stdfu_mod::FormatNumber(value, picture); }

QString AmountCell(const qv::Currency& amount)
{
    // The part after the semicolon is the picture for negative amounts.
    return qv_stdfu_mod::FormatNumber(amount, QStringLiteral("###,###,##0.00;-##,###,##0.00"));
}

DocumentCells::DocumentCells(const DocumentKey& key, qint64 supplierNumber, const qv::Currency& value)
    : branch(NumberCell(key.branch, QStringLiteral("##;-#"))),
      unit(NumberCell(key.unit, QStringLiteral("#"))),
      supplier(NumberCell(supplierNumber, QStringLiteral("###0;-##0"))),
      number(NumberCell(key.number, QStringLiteral("#####0;-####0"))),
      amount(AmountCell(value)),
      folio(NumberCell(key.folio, QStringLiteral("###0;-##0")))
{
}

QStringList DocumentCells::FileLine(const QString& issued, const QString& due) const
{
    // The report relies on position: the issue date is cell 8 and the due date cell 12, with cells
    // 4 and 9 to 11 blank.
    return {branch, unit, supplier, QString(), number, amount, folio, issued, QString(), QString(), QString(), due};
}

} // namespace qv::factoring
