/*
 * Prints the report of an answer import and tells the clerk when a file could not be read or
 * applied. Open starts the run and sets its heading; Line, Summary, Note and Error each add a
 * band; Finish commits or rolls back the work, prints the closing box and the notes, and ends the
 * run. They share `run_`, which exists only between a successful Open and End; without it the
 * drawing methods do nothing. StatusProgress keeps a text in the main form's panel while the
 * object lives.
 */
#include "common/factoring/ImportReport.h"

#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/ToolIcons.h"
#include "runtime/core/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>

namespace qv::factoring {

ImportReport::ImportReport(ImportReportDecl decl, QString answerPath, QString exportPath)
    : decl_(std::move(decl)), answerPath_(std::move(answerPath)), exportPath_(std::move(exportPath))
{
    // Read once, so the heading shows the same date and time on whichever page it is drawn.
    const QDateTime now = qv::clock::Now();
    date_ = now.toString(QStringLiteral("dd/MM/yy"));
    time_ = now.toString(QStringLiteral("HH:mm:ss"));
}

ImportReport::~ImportReport() = default;

bool ImportReport::Open()
{
    run_ = std::make_unique<qv::report::ReportRun>(17);
    qv::report::Paper paper;
    paper.orientation = decl_.landscape ? 2 : 1;
    paper.maximised = true;
    // Only landscape sets the measures, with the longer one as the width; portrait keeps the
    // Paper's own.
    if (decl_.landscape) {
        paper.length = 12240;
        paper.width = 15840;
    }
    if (!run_->OpenGraphic(QStringLiteral("SCR"), decl_.docName, paper)) {
        // Dropping the run makes later calls to Line, Note and the closing boxes do nothing, so a
        // caller need not guard each of them.
        run_.reset();
        return false;
    }
    // The heading keeps `this` and reads the declaration, paths and times when it is drawn, so the
    // report must not be moved or destroyed while the run is in use. Texts are placed from the
    // width: with 600 the title spans 100 to 500.
    run_->SetHeading([this](qv::report::ReportRun& r) {
        const int w = decl_.width;
        r.Font(QStringLiteral("Garamond"), 11, true);
        r.Text(QStringLiteral("VELMORA, S.A. DE C.V."), w / 2 - 82, 0, w / 2 + 82, 16, 257);
        r.Font(QStringLiteral("Arial Narrow"), 9);
        r.Text(decl_.title, w / 2 - 200, 23, w / 2 + 200, 38, 257);
        r.Font(QStringLiteral("Arial Narrow"), 6, true);
        r.Text(QStringLiteral("FECHA:"), w - 86, 4, w - 62, 16, 256);
        r.Text(QStringLiteral("HORA:"), w - 86, 21, w - 62, 33, 256);
        r.Font(QStringLiteral("Arial Narrow"), 8);
        r.Text(date_, w - 60, 3, w - 11, 17, 258);
        r.Text(time_, w - 60, 20, w - 5, 35, 258);
        r.Text(answerPath_, 5, 45, 284, 59, 256);
        r.Text(exportPath_, w - 283, 45, w - 4, 59, 256);
        r.Rule(0, 64, w, 64);
        r.Font(QStringLiteral("Arial Narrow"), 8, true);
        // Headings take the same left and right edges as the cells in Line, which keeps them over
        // their columns.
        for (const ImportColumn& c : decl_.columns)
            r.Text(c.heading, c.left, 75, c.right, 89, 257);
        r.Rule(0, 101, w, 101);
        r.Rule(0, 103, w, 103);
        r.ResetFont();
        return decl_.headerHeight;
    });
    return true;
}

void ImportReport::Line(int height, const QStringList& cells, const QString& label)
{
    if (!run_)
        return;
    run_->Band(height, [&](int y) {
        if (!label.isEmpty()) {
            run_->Font(QStringLiteral("Arial Narrow"), 8, true);
            run_->Text(label, 4, y + 2, 40, y + 16, 256);
        }
        run_->Font(QStringLiteral("Arial Narrow"), 8);
        // Stops at the shorter list: cells beyond the declared columns are not printed, and
        // columns without a cell stay blank.
        for (int i = 0; i < decl_.columns.size() && i < cells.size(); ++i) {
            const ImportColumn& c = decl_.columns.at(i);
            run_->Text(cells.at(i), c.left, y + 2, c.right, y + 16, c.align);
        }
    });
}

void ImportReport::Summary(int read, int updated, const QString& tableText)
{
    if (!run_)
        return;
    // The box is drawn at fixed offsets, its last rule 80 below the band's top, so the declared
    // height has to leave room for that.
    run_->Band(decl_.summaryHeight, [&](int y) {
        const int w = decl_.width;
        run_->Rule(21, y + 13, w - 34, y + 13);
        run_->Rule(21, y + 16, w - 34, y + 16);
        run_->Font(QStringLiteral("Arial Narrow"), 8, true);
        run_->Text(QStringLiteral("El archivo que se importo contiene"), 124, y + 28, 284, y + 42, 256);
        run_->Text(qv_stdfu_mod::FormatNumber(read, QStringLiteral("###,##0;-##,##0")), 314, y + 28, 348, y + 42, 257);
        run_->Text(QStringLiteral("registros, de los cuales"), 363, y + 28, 469, y + 42, 256);
        run_->Text(qv_stdfu_mod::FormatNumber(updated, QStringLiteral("#####0;-####0")), 491, y + 28, 520, y + 42, 257);
        run_->Text(QStringLiteral("contra recibos se actualizaron"), 532, y + 28, 669, y + 42, 256);
        run_->Text(tableText, 124, y + 48, 500, y + 62, 256);
        run_->Rule(21, y + 77, w - 34, y + 77);
        run_->Rule(21, y + 80, w - 34, y + 80);
        run_->ResetFont();
    });
}

void ImportReport::Note(const QString& text)
{
    if (!run_)
        return;
    run_->Band(20, [&](int y) {
        run_->Font(QStringLiteral("Arial Narrow"), 8, true);
        run_->Text(text, 21, y + 2, decl_.width - 21, y + 16, 256);
        run_->ResetFont();
    });
}

// The box is fixed to the bottom of the band: an errorHeight of 100 puts its first rule at 32 and
// its last at 99, so a greater height only adds space above it.
void ImportReport::Error()
{
    if (!run_)
        return;
    run_->Band(decl_.errorHeight, [&](int y) {
        const int w = decl_.width;
        const int top = decl_.errorHeight - 68;
        run_->Rule(0, y + top, w, y + top);
        run_->Rule(0, y + top + 3, w, y + top + 3);
        const QString picture = qv::ImagePath(QStringLiteral("Qv_ls_error.bmp"));
        // The box is printed without its picture when the image has no path.
        if (!picture.isEmpty())
            run_->Picture(picture, 40, y + top + 15, 77, y + top + 52);
        run_->Font(QStringLiteral("Arial Narrow"), 14, true);
        run_->Text(kNotValidated, 98, y + top + 20, w - 89, y + top + 42, 256);
        run_->Rule(0, y + top + 64, w, y + top + 64);
        run_->Rule(0, y + top + 67, w, y + top + 67);
        run_->ResetFont();
    });
}

// Gives the run's own result once; the run is dropped whatever it was, so a second call returns
// false.
bool ImportReport::End()
{
    if (!run_)
        return false;
    const bool done = run_->End();
    run_.reset();
    return done;
}

bool ReadAnswerOrTell(const QString& path, const AnswerLayout& layout, AnswerFile& file)
{
    // Lives until the function returns, so the panel shows its text during the read and is cleared
    // on success and on failure alike.
    StatusProgress reading;
    QString error;
    if (ReadAnswerFile(path, layout, file, &error))
        return true;
    qv::ShowMessage(error, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return false;
}

void TellRecordNotApplied(const AnswerFile& file, int line, qint64 number, const QString& cause)
{
    const QString where = QStringLiteral("El renglón %1 del archivo %2 no se pudo aplicar al contra recibo %3")
                              .arg(line)
                              .arg(file.name)
                              .arg(number);
    // With a cause the sentence reads ": cause; no se aplicó ningún renglón", without one just ":
    // no se aplicó ningún renglón".
    qv::ShowMessage(where + (cause.isEmpty() ? QStringLiteral(":") : QStringLiteral(": %1;").arg(cause)) +
                        QStringLiteral(" no se aplicó ningún renglón del archivo."),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

void TellNothingApplied(const AnswerFile& file, const QString& cause)
{
    // Name and cause are substituted in one call, so a percent sign and digit in the file's name
    // is not replaced by the cause.
    qv::ShowMessage(QStringLiteral("Los contra recibos del archivo %1 no se pudieron actualizar: %2; no se aplicó ningún "
                                   "renglón.")
                        .arg(file.name, cause),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

StatusProgress::StatusProgress(QString text) : text_(std::move(text))
{
    if (qv::MainForm* frame = qv::MainForm::Instance())
        frame->SetPanel(3, text_);
    // Lets the panel repaint before the long work starts, while the clerk's keys and clicks are
    // left waiting.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Empties the panel and does not restore an earlier text, so an object that ends inside the life
// of another clears that one's text too.
StatusProgress::~StatusProgress()
{
    if (qv::MainForm* frame = qv::MainForm::Instance())
        frame->SetPanel(3, QString());
}

// Meant to be called for each item of a long loop: out of 120 calls only the 50th and the 100th
// write the panel and process events.
void StatusProgress::Step()
{
    if (++steps_ % 50 != 0)
        return;
    if (qv::MainForm* frame = qv::MainForm::Instance())
        frame->SetPanel(3, text_);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// False means only that the commit was refused. With nothing updated the work is rolled back, the
// error box printed and the result is still true, so a caller must look at `updated` to know
// whether anything was applied.
bool ImportReport::Finish(qv::data::UnitOfWork& work, const AnswerFile& file, int read, int updated,
                          const QString& tableText, const QStringList& notes)
{
    if (updated == 0) {
        work.Rollback();
        Error();
    } else {
        Summary(read, updated, tableText);
        if (const int committed = work.Commit(); committed != 0) {
            // RolledBack is the unit of work's own answer and not a status to explain, so the
            // cause is then taken from StatusCode; any other value is explained as it came.
            const QString cause = qv::data::RefusalCause(committed == qv::data::UnitOfWork::RolledBack
                                                             ? qvcsgral_MOD::StatusCode
                                                             : committed);
            // The run is ended before the message, so the report is not left open while the clerk
            // reads it.
            End();
            TellNothingApplied(file, cause);
            return false;
        }
    }
    // Notes come after the closing box and before End, since a note without a run prints nothing.
    for (const QString& note : notes)
        Note(note);
    End();
    return true;
}

} // namespace qv::factoring
