#pragma once
// The screen report of an answer-file import: a page header with the
// company, the report's title, the run's date and time, the answer file and
// the last export file, rules and the column headings; then the lines the
// import lists, and a closing block: the summary with the counts of the run,
// or the error box when the file applied nothing.
//
//   ImportReport report({.docName = u"VUDescontados1"_s, .title = u"RELACIÓN DE ..."_s, .columns = ...},
//                       answerPath, exportPath);
//   if (!report.Open()) return;           // the engine refused the document: nothing is to be done
//   report.Line(21, {branch, unit, ...});
//   if (updated == 0) report.Error(); else report.Summary(read, updated, u" en la tabla de ..."_s);
//   report.End();

#include "common/factoring/AnswerFile.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace qv::report {
class ReportRun;
}

namespace qv::factoring {

struct ImportColumn {
    QString heading;
    int left = 0;
    int right = 0;
    int align = 258;   // 256 left, 257 centred, 258 right
};

struct ImportReportDecl {
    QString docName;
    QString title;
    bool landscape = false;
    int width = 789;             // drawing width in report units
    int headerHeight = 104;
    int summaryHeight = 81;
    int errorHeight = 228;
    QList<ImportColumn> columns;
};

// The text of the error box.
inline const QString kNotValidated =
    QStringLiteral("El sistema NO valido la información del archivo. Seleccione el archivo correcto...");

class ImportReport {
public:
    ImportReport(ImportReportDecl decl, QString answerPath, QString exportPath);
    ~ImportReport();
    ImportReport(const ImportReport&) = delete;
    ImportReport& operator=(const ImportReport&) = delete;

    // Opens the screen viewer; false when the engine refused the document.
    bool Open();
    // A listed line: one text per column (missing ones blank); `label`, in
    // bold at the left margin, when given.
    void Line(int height, const QStringList& cells, const QString& label = {});
    void Summary(int read, int updated, const QString& tableText);
    void Error();
    bool End();
    // Ends a run applied in `work`: with nothing updated the error box, and
    // nothing of the file stays; else the summary and the commit. A commit
    // that fails ends the report and tells that nothing was applied. Answers
    // whether the run's changes stand. Each of `notes` (lines of the file
    // left unapplied for a clerk to look at) follows the closing box, one
    // line each.
    bool Finish(qv::data::UnitOfWork& work, const AnswerFile& file, int read, int updated, const QString& tableText,
                const QStringList& notes = {});
    // A line of text across the report.
    void Note(const QString& text);

private:
    ImportReportDecl decl_;
    QString answerPath_;
    QString exportPath_;
    QString date_;
    QString time_;
    std::unique_ptr<qv::report::ReportRun> run_;
};

// Reads the answer whole with the status-bar progress. A file that cannot be
// read, or is refused, is told to the user (information box, the reason
// naming the file and line) and false returned: nothing is to be applied.
bool ReadAnswerOrTell(const QString& path, const AnswerLayout& layout, AnswerFile& file);
// The user told that the record at `line` could not be written to
// contra-recibo `number`, or that the file's changes could not be committed:
// nothing of the file was applied.
// `cause`: why the database did not take it, in the clerk's words ("" when
// no status names it).
void TellRecordNotApplied(const AnswerFile& file, int line, qint64 number, const QString& cause);
void TellNothingApplied(const AnswerFile& file, const QString& cause);

// Panel 3 of the frame's status bar tells that a long step is working
// ("Procesando  ...  Un Momento Por Favor..."); the screen is repainted as the
// work goes on, without taking the user's input (no Cancel). The panel is
// cleared when the object goes.
class StatusProgress {
public:
    explicit StatusProgress(QString text = QStringLiteral("Procesando  ...  Un Momento Por Favor..."));
    ~StatusProgress();
    StatusProgress(const StatusProgress&) = delete;
    StatusProgress& operator=(const StatusProgress&) = delete;
    // One more step done: the panel shows the text again and the screen
    // repaints every so often.
    void Step();

private:
    QString text_;
    int steps_ = 0;
};

} // namespace qv::factoring
