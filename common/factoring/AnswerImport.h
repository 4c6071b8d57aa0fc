#pragma once
// One run of an import of the factoring platform's answers, whatever file it
// applies to which table: the file read whole first (a file refused is told
// and changes nothing), the screen report opened, then, as one unit of work,
// each record handed to the procedure's own step, and the closing. What a
// procedure keeps is its data (layout, report, table words, how a file is
// taken) and its step: the statements it declares and what one record does.
//
//   AnswerImport import({.layout = {...}, .report = Report(), .tableText = u" en la tabla de captura de Core1"_s});
//   const AnswerRun run = import.Execute(answerPath, exportPath, [&] { /* declare the statements */ },
//       [&](AnswerStep& step) {
//           ... step.report.Line(...);
//           if (write.Execute() != 0) return step.Fail(number);   // nothing of the file stays
//           ++step.run.updated;
//           return true;
//       });
//
// The closing: by default the summary and the commit, or the error box (and
// nothing kept) when no contra-recibo was updated. With `lastTaken`, a file
// whose last record fails it is not taken (the error box, nothing applied);
// a file taken closes with the summary whatever it updated, and commits what
// it did. A step that fails ends the run at once: the work rolled back, the
// error box, and the user told the line and the contra-recibo.

#include "common/factoring/AnswerFile.h"
#include "common/factoring/DocumentNumber.h"
#include "common/factoring/ImportReport.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace qv::data {
class Cursor;
}

namespace qv::factoring {

struct AnswerImportDecl {
    AnswerLayout layout;
    ImportReportDecl report;
    QString tableText;                                    // the summary's words after the counts
    std::function<QString()> tableTextAtEnd;              // instead, words known once every record is applied
    std::function<bool(const AnswerRecord& last)> lastTaken;   // empty: every file read is taken
};

// What a run did. After a failure, or a file that could not be read, all is
// zero; a file not taken keeps its counts with `read` false.
struct AnswerRun {
    bool read = false;    // taken, and its changes committed
    int rows = 0;         // records read
    int updated = 0;      // contra-recibos the summary counts
    QStringList notes;    // records left unapplied for a clerk, listed under the closing box
};

// One record in the hands of the procedure's step.
struct AnswerStep {
    const AnswerRecord& record;
    ImportReport& report;
    AnswerRun& run;
    qint64 failed = 0;
    QString cause;   // why, in the clerk's words
    // The record could not be written to contra-recibo `number`: the status
    // of the read or write that failed, its cause read at once (the words
    // of the database's refusal are the data layer's until its next call),
    // told with the line; the run ends and nothing of the file stays.
    //
    //     if (const int st = pay->Execute(); st != 0) return step.Fail(m.number, st);
    bool Fail(qint64 number, int failedStatus);
};

class AnswerImport {
public:
    using Prepare = std::function<void()>;
    using Step = std::function<bool(AnswerStep&)>;

    explicit AnswerImport(AnswerImportDecl decl) : decl_(std::move(decl)) {}
    // `prepare` runs once connected, before the first record.
    AnswerRun Execute(const QString& answerPath, const QString& exportPath, const Prepare& prepare,
                      const Step& step) const;

private:
    AnswerImportDecl decl_;
};

// A statement by its cursor name, declared for `object` on the default
// datastore; a write with `lockRetry` asks the user while another program
// keeps its row.
struct Statement {
    QString cursor;
    QString sql;
};
qv::data::Cursor& DeclareStatement(const QString& object, const Statement& statement, bool lockRetry = false);

// The fields of the answer of documents not discounted, and its layout; a
// text line closing fewer than `documentFrom` fields is no document.
namespace notDiscounted {
enum Field { Document = 2, Issued = 4, Due = 5, Amount = 7, Supplier = 16, Rfc = 17, NafinId = 21 };
}
AnswerLayout NotDiscountedLayout(int documentFrom = 0);

// The banks of the factoring scheme by name, trimmed and in upper case; among
// equal names the highest number.
QHash<QString, short> BanksByName(const QString& cursor, const QString& object);
// The bank a record's field names, 0 for none known.
[[nodiscard]] short BankOf(const QHash<QString, short>& banks, const AnswerRecord& record, int field);

// The document a record names, with its key's parts in the report's pictures.
struct DocumentCells {
    QString branch, unit, supplier, number, amount, folio;
    DocumentCells(const DocumentKey& key, qint64 supplier, const qv::Currency& amount);
    // The twelve cells of a record listed as the file gives it: the document,
    // its issue date and its due date at the platform, the others blank.
    QStringList FileLine(const QString& issued, const QString& due) const;
};

// A contra-recibo of the single window's table (ZEP.CONTRAR1) as a
// statement's first columns give it: branch, unit, RFC, number and, when
// asked, its type.
struct ContraReciboKey {
    short branch = 0, unit = 0;
    QString rfc;
    qint32 number = 0;
    short type = 0;
};
ContraReciboKey ContraReciboKeyOf(const qv::data::Cursor& c, bool withType = false);
// The contra-recibos `find` gives for the document's branch, unit and number
// and the RFC (its parameters 1 to 4; the caller binds any others): none when
// the key cannot name one or the RFC is blank.
QList<ContraReciboKey> FindContraRecibos(qv::data::Cursor& find, const DocumentKey& key, const QString& rfc,
                                         bool withType = false);

// Text with the report's pictures.
QString NumberCell(qint64 value, const QString& picture);
QString AmountCell(const qv::Currency& amount);

// How a date is shown in a report's line.
enum class DateCell {
    Field,   // "dd/mm/yyyy", "" for the empty day
    Long,    // "dd/mm/yyyy", "" for the empty date
    Short,   // "dd/mm/yy", "" for the empty date
};
QString DateText(DateCell how, const qv::Date& date);

} // namespace qv::factoring
