#pragma once
// The frame of the treasury's report modules. A module's Execute makes one
// TreasuryReport for its run (so nothing of an earlier run survives: pages,
// line position, flags and the start time all start again), asks its
// parameters, opens the output, reads its statements and draws every block
// through the block step, then ends the run:
//
//   TreasuryReport r(*FindModule("RCONDIS_MOD"));
//   if (!r.Ask(entries)) return;                           // nothing opened
//   if (!r.Open()) return;
//   r.SetHeaderValues({QString::number(branch)});
//   r.SetHeader([](TreasuryReport& t) { ...; t.Stamp(813, 961); return 170; });
//   Cursor& c = r.Statement(2, "SELECT ... WHERE SucCve = ?");
//   c.SetShort(1, branch);
//   TreasuryReport::Rows(c, [&](Cursor& row) { r.Block(17, [&](int y) { ... }); });
//   r.EndOfMainStatement();                                 // gated header off
//   r.Block(40, ...);                                       // totals
//   r.End();
//
// What the modules do differently (document name, line height, resolution,
// orientation, viewer window, gated header, cursors) is the table of module
// values below; the layout, queries and grouping are each module's own.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/report/ReportFrame.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace qv::data {
class Cursor;
}

namespace treasury::reports {

// What a report module does differently from the common values.
struct ModuleValues {
    QString module;          // "RGASTOSSUCDIS_MOD"
    QString docName;         // empty: given by the caller
    short promptFields = 0;  // fields of its parameter prompt (0: none)
    short lineHeight = 15;
    int resolution = 96;     // drawing units per inch
    int orientation = 2;     // 1 portrait, 2 landscape, 0 text-mode file
    bool maximised = false;  // viewer maximised instead of on top
    bool gatedHeader = false;
    int number = 0;          // the module's three-digit number in its cursor names
    int lastCursor = 2;      // ordinal of its last statement (the first is 2)
};

// The table of the treasury's report modules.
const QList<ModuleValues>& ModuleTable();
// The values of a module by its name; nullptr when it is not in the table.
const ModuleValues* FindModule(const QString& module);

// Cursor name of a module's statement: "R0", its number, the ordinal
// (number 680, ordinal 2: "R06802"; number 740, ordinal 10: "R074010").
QString CursorName(const ModuleValues& values, int ordinal);
// The statement object: the module's name without "_MOD".
QString StatementObject(const ModuleValues& values);

// The font and the pictures of the treasury's prints.
inline const QString kArial = QStringLiteral("Arial");
inline const QString kAmount = QStringLiteral("###,###,##0.00;-##,###,##0.00");
inline const QString kFolio = QStringLiteral("#####0;-####0");
inline const QString kDate = QStringLiteral("dd/mm/yyyy");

// The setting (section "QVFiles" of the program's INI file) naming the logo
// picture of the treasury's page headers: a picture of the graphics folder or
// a full path.
inline const QString kLogoSetting = QStringLiteral("TreasuryLogo");

class TreasuryReport {
public:
    // Draws the page header at the top of the page (line position 0) and
    // answers its height.
    using Header = std::function<int(TreasuryReport&)>;

    // The reset step: output "SCR", page number 0, first-page and header
    // flags set, the start date and time taken.
    explicit TreasuryReport(const ModuleValues& values);
    ~TreasuryReport();
    TreasuryReport(const TreasuryReport&) = delete;
    TreasuryReport& operator=(const TreasuryReport&) = delete;

    const ModuleValues& values() const { return values_; }

    // The parameter prompt under the module's document name (no output
    // choice: the output stays as set). False when the user cancels: nothing
    // is to be opened or read. Otherwise the entries hold the typed texts and
    // the start date and time are taken again.
    bool Ask(QList<qv::report::AskEntry>& entries);

    // Takes the start date and time again (after the parameter prompt): the
    // page headers print these on every page.
    void Restart();

    // The output code: "SCR" viewer, "PRN" printer, anything else a file.
    void SetOutput(const QString& output) { output_ = output; }
    const QString& output() const { return output_; }
    // Destination mode of the output code: "PRN" 0, "SCR" 1, else 2.
    int destination() const;

    // Opens the output under the document name (the module's, unless given:
    // the export's file name). False when the engine refused it: nothing is
    // to be read or drawn.
    bool Open(const QString& docName = QString());

    void SetHeader(Header header) { header_ = std::move(header); }
    // What the page header prints besides the run's own state.
    void SetHeaderValues(const QStringList& values) { headerValues_ = values; }
    const QStringList& headerValues() const { return headerValues_; }

    // The block step before a block of `height`: the increment is added to
    // the line position; the first block of the run, and a block that would
    // end below the page height, start a new page with its header (unless
    // `end`). A block ending exactly on the page height fits. True when a
    // page was started.
    bool PrintBlock(int height, int increment = 0, bool end = false);
    // The block step, then draw(y) at the line position, which then advances
    // by the height.
    void Block(int height, const std::function<void(int y)>& draw);

    // In a module that gates its header: the main statement has been read to
    // its end, so a page that a closing block starts has no header.
    void EndOfMainStatement() { headerFlag_ = false; }
    // A report of several sections raises the header again for the next
    // section's statement.
    void StartOfMainStatement() { headerFlag_ = true; }
    bool headerFlag() const { return headerFlag_; }

    // Ends the run: the end call of the block step (starts no page), the
    // page, the document and the output. False when the output could not be
    // completed or was never opened.
    bool End();

    // --- state of the run ---
    bool isOpen() const;
    bool firstPage() const { return firstPage_; }
    int pages() const;
    int line() const;
    void setLine(int line);
    int pageHeight() const;
    int lineHeight() const;
    const qv::Date& startDate() const { return startDate_; }
    const QString& startTime() const { return startTime_; }

    // --- drawing ---
    qv::report::ReportRun& run() { return *run_; }
    // "Fecha:", "Hora:" and "Página:" at the top right, 17 units apart from
    // y 1: bold labels from `labelLeft`, the start date "dd/mm/yy", the start
    // time and the page number right-aligned up to `valueRight`.
    void Stamp(int labelLeft, int valueRight, int size = 9);
    // The logo of the setting in the box; nothing when the setting names no
    // file or the file is missing.
    void Logo(int left, int top, int right, int bottom);

    // --- statements ---
    // The module's statement of this ordinal on the connection (the Default
    // datastore unless told), declared once per program run with 10 rows a
    // fetch; later runs reuse it as declared.
    qv::data::Cursor& Statement(int ordinal, const QString& sql, short conn = -1);
    // Fetches the statement's rows from the first with the values set,
    // calling `row` for each, then closes its result. Answers the rows read.
    static int Rows(qv::data::Cursor& cursor, const std::function<void(qv::data::Cursor&)>& row);
    // The summaries' pattern: fetches the rows in runs of equal `keyColumn`
    // (a number, in the statement's order), adding up the currency
    // `amountColumn`; `first` (when given) sees the first row of each run and
    // `end(key, sum)` is called after its last one. Answers the runs.
    static int SumRuns(qv::data::Cursor& cursor, int keyColumn, int amountColumn,
                       const std::function<void(long key, const qv::Currency& sum)>& end,
                       const std::function<void(qv::data::Cursor&)>& first = {});

private:
    ModuleValues values_;
    QString output_ = QStringLiteral("SCR");
    QStringList headerValues_;
    Header header_;
    bool firstPage_ = true;
    bool headerFlag_ = true;
    qv::Date startDate_;
    QString startTime_;
    std::unique_ptr<qv::report::ReportRun> run_;
};

} // namespace treasury::reports
