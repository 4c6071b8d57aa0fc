#pragma once
// The frame every report procedure of the issued-document, income and
// receivables reports is built on. A report run is one ReportRun object, made
// at the start of the report's Execute, so that nothing of an earlier run
// survives into the next (line counter, page count, sums and texts all start
// again). The run opens its output through the program's report object
// (QVRView), checks before each band whether the band still fits on the page,
// starts pages with the report's heading, and ends the document.
//
//   QString output;
//   if (!qv::report::AskOutput("Documentos Cancelados", entries, output)) return;
//   qv::report::ReportRun run(14);
//   if (!run.OpenGraphic(output, "Documentos Cancelados", {.orientation = 1})) return;
//   run.SetHeading([&](qv::report::ReportRun& r) { ...draw at y 0...; return 60; });
//   for (each row) run.Band(14, [&](int y) { run.Text(folio, 20, y, 90, y + 14, 0); });
//   run.End();
//
// Graphic output (viewer "SCR", printer "PRN", file "FIL") draws with fonts,
// lines and shaded rectangles. Text-file output lays texts on a character
// grid and writes the file named by the caller; with document format 2 the
// texts are HTML fragments and the file is an HTML table under an .XLS name.
// Its page routine draws no heading: the report writes its HTML prologue as
// its first band.

#include <QList>
#include <QString>
#include <functional>

namespace qv::report {

// The output entry of the report-parameter dialog: its caption and choices.
inline const QString kOutputCaption = QStringLiteral("Seleccione destino|Pantalla|Impresora|Archivo");

// One entry of the report-parameter dialog. kind: 0 number, 1 date; value is
// the proposed text and comes back as typed.
struct AskEntry {
    short kind = 0;
    short length = 10;
    QString label;
    QString value;
    QString picture;
};

// Shows the report-parameter dialog with the entries and the output entry
// last (opening on "Pantalla"). False when the user cancels: nothing is to be
// opened. Otherwise the entries hold the typed texts and output "SCR", "PRN"
// or "FIL" by the chosen line.
bool AskOutput(const QString& title, QList<AskEntry>& entries, QString& output);
// Only the output.
bool AskOutput(const QString& title, QString& output);
// The entries without an output choice (reports that always go to the
// viewer). False when the user cancels.
bool AskValues(const QString& title, QList<AskEntry>& entries);

// Paper of a graphic output: orientation 1 portrait, 2 landscape; sizes in
// twips (US Letter unless a report names others); form of "QVPRN.INI";
// drawing units per inch (both ways); the viewer maximised instead of on top.
struct Paper {
    int orientation = 2;
    int size = 1;
    int length = 15840;
    int width = 12240;
    QString form;
    int resolution = 96;
    bool maximised = false;
};

// Destination code of an output kind: 0 "PRN", 1 "SCR", 2 anything else.
int DestinationCode(const QString& output);
// Usable page height for a page of height h in engine units and line height L:
// h - 6 L when h < 66 L, else 60 L.
int PageLinesFor(int pageHeight, int lineHeight);

// How the usable page height follows from the page height the engine answers.
enum class PageRule {
    Units,   // the height in engine units: PageLinesFor
    Lines,   // the height in lines: 60 L from 66 lines on, else (h - 6) L
    LongUnits,   // the height in engine units, up to 80 lines: h - 6 L below 86 L, else 80 L
    WholePage,   // the whole height in engine units, at most 80 lines
    FormUnits,   // the height in engine units, a form of 48 lines: h - 6 L below 54 L, else 48 L
    SignedUnits,   // the height in engine units, room for a signature foot: h - 8 L below 85 L, else 77 L
};
int PageLinesFor(PageRule rule, int pageHeight, int lineHeight);

class ReportRun;

// The variants of the frame the reports of the four programs use.
struct FrameRules {
    PageRule pageRule = PageRule::Units;
    // Block step: after the heading the line is this far below the top of
    // the page, whatever height the heading answers (0: the heading's height).
    int headingStep = 0;
    // Gated heading: drawn only on the pages where the gate answers true
    // (none: on every page). The run's page count already counts the page.
    std::function<bool(const ReportRun&)> headingGate;
    // Page footing of printed forms: drawn at the foot of a page before the
    // next one starts, and by the closing page check, at the line counter
    // (moved down to the page lines + 1 when the page is not full). Answers
    // its height. None: pages have no footing.
    std::function<int(ReportRun&, int y)> footing;
};

// The picture file named by the setting `key` of the program's INI file
// (section "QVFiles"): a relative name is taken in the graphics folder
// (GraphPath). "" when the setting is missing or blank.
QString LogoFile(const QString& key);

class ReportRun {
public:
    // Draws the page heading at offsets from 0 and answers its height.
    using Heading = std::function<int(ReportRun&)>;

    explicit ReportRun(int lineHeight, FrameRules rules = {});
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Opens the viewer, the printer or a file (any output but "SCR" and
    // "PRN"), viewer language "spa", on top. False when the engine refuses
    // the document name: the output is closed again and the report draws
    // nothing.
    bool OpenGraphic(const QString& output, const QString& docName, const Paper& paper = {});
    // Opens a text-file output written to `fileName` (format 2: HTML tables),
    // line height 17, font "Courier New" 10. False when refused.
    bool OpenTextFile(const QString& fileName, int format = 2);

    void SetHeading(Heading heading) { heading_ = std::move(heading); }

    // The page check before a band of `height` (after adding `skip` to the
    // line counter): the first band of the run, and a band that would end
    // below the page lines, start a new page with the heading. A band that
    // ends exactly on the page lines still fits. With `end` set nothing is
    // started. Answers true when it started a page.
    bool PageCheck(int height, int skip = 0, bool end = false);
    // Page check, then draw(y) with y the line counter, then the line counter
    // advances by the height.
    void Band(int height, const std::function<void(int y)>& draw);

    // Ends the run: the end-of-run page check (starts nothing), the page, the
    // document and the output. False when the output was not completed (a file
    // that could not be written); the engine has told the user why.
    bool End();

    // --- drawing, in engine units (the report adds the band's y itself) ---
    void Font(const QString& name, int size, bool bold = false, bool italic = false, bool underline = false);
    void ResetFont();
    void Text(const QString& text, int left, int top, int right, int bottom, int align = 256);
    // A light grey shaded rectangle with a black border (fill 224 unless told).
    void Shade(int left, int top, int right, int bottom, int grey = 224);
    void Rule(int x1, int y1, int x2, int y2);
    void Picture(const QString& file, int left, int top, int right, int bottom);
    // The logo named by a setting (LogoFile); nothing when it names none.
    void Logo(const QString& key, int left, int top, int right, int bottom);

    // --- working values of the run ---
    bool isOpen() const { return open_; }
    bool isTextFile() const { return textFile_; }
    const QString& output() const { return output_; }
    int lineHeight() const { return lineHeight_; }
    int pageLines() const { return pageLines_; }
    int line() const { return line_; }
    void setLine(int line) { line_ = line; }
    int pages() const { return pages_; }

private:
    void afterOpen(int pageHeight);

    QString output_ = QStringLiteral("SCR");
    int lineHeight_ = 0;
    int pageLines_ = 0;
    int line_ = 0;
    int pages_ = 0;
    bool headingPending_ = false;
    bool open_ = false;
    bool textFile_ = false;
    Heading heading_;
    FrameRules rules_;
};

// Escapes a value written into a cell of an HTML spreadsheet file, so that a
// name holding "<" or "&" stays text.
QString HtmlText(const QString& text);

// The folder where the spreadsheet reports write their files: the setting
// "ReportPath" of the program's INI file (section "QVFiles"), else the
// program's auxiliary files folder (AuxPath), else the user's documents
// folder. Ends in "/".
QString OutputFolder();

// Prepares writing the file `name` in the output folder: when it exists the
// user is asked whether to replace it. Answers the full path, or "" when the
// user keeps the existing file (nothing is to be written).
QString PrepareOutputFile(const QString& name);
// After a spreadsheet report: "El archivo fue guardado como: " and the file's
// name (without its folder) when the file was written, else a message with
// the whole path that it was not.
void AnnounceFile(const QString& path, bool written);
// A report whose filters matched no document: "Ningún documento cumple con
// los filtros: no se generó el reporte." (nothing is opened or written).
QString NothingMatchedText();
void TellNothingMatched();

} // namespace qv::report
