#pragma once
// The program's report output. Reports place every text, line, rectangle and
// picture by coordinates in report units (the resolution they pass, 96 by 96)
// on pages they open themselves; the object keeps the current font and
// colours so that each text call carries only its text, box and alignment.
//
// Destinations: 0 printer ("PRN"), 1 viewer ("SCR"), 2 file (any other
// output, "FIL"). Every page is recorded, so the viewer can page back and
// forth and print or save afterwards. Graphic outputs go to a PDF file in file
// mode; character-grid outputs (QVPrintTextInit) are written as a text file,
// or, with document format 2, as the HTML tables of the spreadsheet outputs.
//
// The members never raise; each returns the engine's answer: non-zero when
// done, 0 when refused (no output open, a file that cannot be written, a file
// name not given).

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace qv::report {
class ReportDocument;
struct OutputJob;
}

class QVRView {
public:
    QVRView();
    ~QVRView();
    QVRView(const QVRView&) = delete;
    QVRView& operator=(const QVRView&) = delete;

    // The one report object of the program.
    static QVRView& Instance();

    // Public values for the report's own use.
    QString Output;                // "SCR", "PRN" or "FIL"
    std::int32_t PageLines = 0;    // last usable vertical position of a page
    std::int32_t LineHeight = 0;   // height of a text line in report units
    std::int32_t CurrentLine = 0;

    std::int32_t Handle() const { return handle_; }
    void SetHandle(std::int32_t handle) { handle_ = handle; }

    // 1 while a viewer window is open.
    int IsAlive() const;
    // Language of the viewer's own texts; lower-cases the caller's text.
    std::int32_t SetLang(QString& sLang);
    std::int32_t SetLang(const QString& sLang);

    std::int32_t QVSetDocName(const QString& DName);
    std::int32_t QVSetDocFormat(std::int32_t DFormat);

    bool QVAttris(const QString& FName, std::int32_t FSize, std::int32_t FBold, std::int32_t FItalic,
                  std::int32_t FUnder, std::int32_t FStrike, std::int32_t Pen, std::int32_t FR,
                  std::int32_t FG, std::int32_t FB, std::int32_t BackMode, std::int32_t BR,
                  std::int32_t BG, std::int32_t BB);
    // Alignment: 0 left, 1 centred, 2 right; + 16 word-wrapped; + 256 not
    // clipped to the box. "{{Pages}}" in a text shows the number of pages.
    std::int32_t QVDrawText(const QString& sTxt, std::int32_t left, std::int32_t top,
                            std::int32_t right, std::int32_t bottom, std::int32_t Align);
    std::int32_t QVDrawTextL(const QString& sTxt, std::int32_t left, std::int32_t top,
                             std::int32_t right, std::int32_t bottom, std::int32_t Align);
    std::int32_t QvDrawRect(std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom, std::int32_t Pen, std::int32_t FR, std::int32_t FG,
                            std::int32_t FB, std::int32_t BackMode, std::int32_t BR,
                            std::int32_t BG, std::int32_t BB);
    std::int32_t QvDrawLine(std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom, std::int32_t Pen, std::int32_t FR,
                            std::int32_t FG, std::int32_t FB);
    // Draws a picture file scaled into the box; nothing for an empty or
    // missing file (answer 0).
    std::int32_t QvDrawBitmap(const QString& Bmp, std::int32_t left, std::int32_t top,
                              std::int32_t right, std::int32_t bottom);

    // Ends the open page, if any (0 and no new page when that fails), then
    // starts a new one.
    std::int32_t QVNewPage();
    std::int32_t QVEndPage();
    // Ends the document: the viewer shows it, the printer prints it, or the
    // file is written.
    std::int32_t QVEndDocument();
    // Closes the output (a document not yet ended is ended first).
    std::int32_t QVEndPrinter();

    std::int32_t QVPrintMax();
    std::int32_t QVPrintOnTop();

    // Opens a graphic output. PX and PY carry the report's units per inch in
    // and the page width and height in those units out.
    std::int32_t QVPrintInit(std::int32_t Dest, std::int32_t& PX, std::int32_t& PY,
                             const QString& IFile, const QString& IForm, const QString& PrName,
                             std::int32_t nMode, std::int32_t nOrientation, std::int32_t nPSize,
                             std::int32_t nPLen, std::int32_t nPWidth, std::int32_t nScale,
                             std::int32_t Copies, std::int32_t DefSrc, std::int32_t Pquality,
                             std::int32_t PColor, std::int32_t Duplex);
    // Opens a character-grid output (cells of GridX by GridY report units).
    std::int32_t QVPrintTextInit(std::int32_t Dest, std::int32_t& PX, std::int32_t& PY,
                                 const QString& IFile, const QString& IForm, const QString& PrName,
                                 std::int32_t nMode, std::int32_t nPLen, std::int32_t nPWidth,
                                 std::int32_t GridX, std::int32_t GridY, std::int32_t Lines);
    // Raw printer commands are not sent by this engine; answers 0.
    std::int32_t QVPrintCmd(const QString& Pcmd);
    // Loads the printer settings of "QVPRN.INI" (section "Default").
    std::int32_t QvSetFrm1();

    // The pages recorded so far of the open output (nullptr when none).
    const qv::report::ReportDocument* Document() const;

    // Where an ended document went: the viewer (also a printer's report
    // shown there for want of a printer), a printer, a PDF file (a file
    // output, or the file of a PDF printer) or a text file.
    enum class SentTo { Viewer, Printer, PdfFile, TextFile };
    // Told of every document the engine has sent on, once it is there: the
    // very pages the viewer shows, the printer printed or the file was
    // written from (a refused or failed output tells nothing). One watcher;
    // an empty one removes it.
    using OutputWatcher =
        std::function<void(const std::shared_ptr<const qv::report::ReportDocument>& doc, SentTo to)>;
    static void SetOutputWatcher(OutputWatcher watcher);

    // The viewer language last set ("spa" unless told).
    const QString& Language() const { return lang_; }

    // Asks where to save a graphic report written to a file when its
    // document name is no ".pdf" file; an empty answer refuses the output.
    // The default asks the user with the save dialog.
    using FileChooser = std::function<QString(const QString& suggested)>;
    static void SetFileChooser(FileChooser chooser);

    // How long an output runs before its progress window shows (ms, default
    // 500); a shorter output shows none.
    static constexpr int DefaultProgressDelay = 500;
    static void SetProgressDelay(int ms);
    static int ProgressDelay();

private:
    qv::report::OutputJob* job() const;
    void tick();
    void finishOutput(qv::report::OutputJob& job);

    std::int32_t handle_ = 0;
    std::int32_t nextHandle_ = 1;
    bool pageOpen_ = false;
    // Current text attributes.
    QString fName_;
    std::int32_t fSize_ = 0, fBold_ = 0, fItalic_ = 0, fUnder_ = 0, fStrike_ = 0, pen_ = 0;
    std::int32_t fr_ = 0, fg_ = 0, fb_ = 0, backMode_ = 0, br_ = 0, bg_ = 0, bb_ = 0;
    // Viewer settings.
    QString lang_ = QStringLiteral("spa");
    bool onTop_ = false;
    bool maximised_ = false;
    QString defaultPrinter_;
    std::map<std::int32_t, std::unique_ptr<qv::report::OutputJob>> jobs_;
};
