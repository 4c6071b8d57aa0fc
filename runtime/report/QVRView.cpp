/*
 * Records a report's drawing calls as pages of a ReportDocument and sends that document to a
 * viewer, a printer, a PDF file or a text file. QVPrintInit opens an OutputJob and makes it
 * current through handle_; the later calls find it there and answer 0 without one. QVSetDocName
 * settles the file or printer and should come before the format and the end of the document. The
 * draw calls then append items to the current page, with tick keeping a progress window alive.
 * QVEndDocument hands the finished pages to finishOutput, and QVEndPrinter discards the job, first
 * sending pages that were not yet sent.
 */
#include "runtime/report/QVRView.h"

#include "runtime/core/Message.h"
#include "runtime/report/PrinterSettings.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportGridFile.h"
#include "runtime/report/ReportOutput.h"
#include "runtime/report/ReportViewer.h"

#include "runtime/ui/FileDialogs.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/WindowActivation.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiArea>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

namespace qv::report {

// One open output of the engine.
struct OutputJob {
    std::int32_t dest = 1;
    // Shared, because the viewer and the output watcher are handed this same document and may keep
    // it after the job is erased.
    std::shared_ptr<ReportDocument> doc = std::make_shared<ReportDocument>();
    // The job's own page state; pageOpen_ in QVRView tells only whether QVNewPage opened a page,
    // not whether a drawing call did.
    bool enginePageOpen = false;
    // Set once the document is sent: drawing is then refused, and QVEndPrinter does not send it a
    // second time.
    bool ended = false;
    bool refused = false;      // the document name could not be used
    QString file;              // file destinations: the file written
    // Printer destination.
    QString form, printerName;
    // Read for the printer destination only, and unset when the file or the form's section is
    // missing.
    std::optional<PrinterSettings> settings;
    std::int32_t copies = 1, duplex = 1, color = 1;
    bool pdfPrinter = false;   // the form stands for a PDF printer: write a file
    bool noPrinter = false;    // nothing to print on: the viewer shows it
    // Progress.
    QElapsedTimer started, lastEvents;
    QPointer<QProgressDialog> progress;

    ~OutputJob() { closeProgress(); }
    void closeProgress()
    {
        // The QPointer turns null if the dialog was deleted elsewhere. Without an application
        // object no widget may be deleted, which can happen when the static QVRView is destroyed
        // at the program's exit.
        if (progress && QCoreApplication::instance()) delete progress.data();
    }
};

} // namespace qv::report

using namespace qv::report;

namespace {

// The main window's work area on the screen; invalid when there is no main
// window shown.
QRect mainWorkArea() {
    qv::MainForm* main = qv::MainForm::Instance();
    if (!main || !main->isVisible() || !main->mdiArea()) return {};
    // The viewport is the area inside the MDI frame, so menus and tool bars stay outside the
    // rectangle.
    const QWidget* area = main->mdiArea()->viewport();
    return {area->mapToGlobal(QPoint(0, 0)), area->size()};
}

// A shown viewer put over the work area (never over the main window's menu
// or at the screen's corner), its frame within the area; a maximised one
// fills it.
void fitOverWorkArea(QWidget* viewer, const QRect& work, bool fill) {
    // The frame's size is known only once the window is shown, so the caller shows it first. With
    // a work area of 1000 by 700 and a frame of 16 by 39, the room left for the viewer is 984 by
    // 661.
    const QSize frame = viewer->frameGeometry().size() - viewer->size();
    const QSize room = (work.size() - frame).expandedTo(QSize(1, 1));
    viewer->resize(fill ? room : viewer->size().boundedTo(room));
    viewer->move(work.topLeft());
}


QVRView::FileChooser& fileChooser()
{
    // Built on first use, so it can be set from any start-up code whatever the order in which
    // static objects are built.
    static QVRView::FileChooser chooser;
    return chooser;
}

QVRView::OutputWatcher& outputWatcher()
{
    static QVRView::OutputWatcher watcher;
    return watcher;
}

int& progressDelay()
{
    static int ms = QVRView::DefaultProgressDelay;
    return ms;
}

// A program with a core or Qt Gui application only cannot create widgets; dialogs, progress
// windows and viewers are skipped there.
bool widgetsAvailable() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Relies on SetLang having lower-cased the code; every language that does not start with "en" gets
// the Spanish texts.
bool english(const QString& lang) { return lang.startsWith(QLatin1String("en")); }

QString text(const QString& lang, const char* spa, const char* eng)
{
    return QString::fromUtf8(english(lang) ? eng : spa);
}

QString safeFileName(QString name)
{
    // Characters that file names cannot hold on Windows become underscores: "Ventas 1/2" gives
    // "Ventas 1_2". A blank name gives "reporte".
    name = name.trimmed();
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("reporte") : name;
}

QString askPdfFile(const QString& docName, const QString& lang)
{
    const QString suggested = QDir(qv::FileDialogFolder()).filePath(safeFileName(docName) + QStringLiteral(".pdf"));
    // A chooser that is set replaces the dialog, and its answer is used as it stands, without
    // adding ".pdf". With neither chooser nor widgets the empty answer refuses the output.
    if (fileChooser()) return fileChooser()(suggested);
    if (!widgetsAvailable()) return {};
    QString file = qv::AskSaveFileName(nullptr, text(lang, "Guardar reporte", "Save report"), suggested,
                                       text(lang, "Documentos PDF (*.pdf)", "PDF documents (*.pdf)"));
    if (!file.isEmpty() && !file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    return file;
}

// True when the file can be created or replaced; creates its folder.
bool canWrite(const QString& file)
{
    const QFileInfo info(file);
    // An existing folder of that name is refused, as is a read-only file.
    if (info.exists()) return info.isFile() && info.isWritable();
    if (!QDir().mkpath(info.absolutePath())) return false;
    const QFileInfo dir(info.absolutePath());
    return dir.isDir() && dir.isWritable();
}

// Paper sizes by their number (width, length in twips).
QSizeF paperTwips(std::int32_t code)
{
    // A twip is 1/1440 inch, so letter is 12240 / 1440 = 8.5 by 11 inches. All sizes are upright;
    // QVPrintInit turns them for landscape. Code 0 and unlisted codes give letter.
    switch (code) {
    case 5: return {12240, 20160};   // legal
    case 8: return {16838, 23811};   // A3
    case 9: return {11906, 16838};   // A4
    case 11: return {8391, 11906};   // A5
    default: return {12240, 15840}; // letter
    }
}

// The page in the report's units; a unit count of 0 or less means 96.
void setPage(ReportDocument& doc, double widthTwips, double lengthTwips, std::int32_t& PX,
             std::int32_t& PY)
{
    doc.unitsX = PX > 0 ? PX : 96;
    doc.unitsY = PY > 0 ? PY : 96;
    doc.pageWidthTwips = widthTwips;
    doc.pageHeightTwips = lengthTwips;
    // A4 at 96 units per inch: 11906 * 96 / 1440 = 793.7, rounded to 794, and 16838 gives 1123.
    doc.pageWidth = int(std::lround(widthTwips * doc.unitsX / 1440.0));
    doc.pageHeight = int(std::lround(lengthTwips * doc.unitsY / 1440.0));
    // The caller's units are overwritten with the page size here, so variables used again for
    // another output must be set to the units first.
    PX = doc.pageWidth;
    PY = doc.pageHeight;
}

// Returns the name as the list spells it, which is the spelling the print job needs, or an empty
// string when no printer matches.
QString findPrinter(const QStringList& names, const QString& wanted)
{
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
    return {};
}

} // namespace

QVRView::QVRView() = default;

QVRView::~QVRView() = default;

QVRView& QVRView::Instance()
{
    static QVRView view;
    return view;
}

void QVRView::SetFileChooser(FileChooser chooser) { fileChooser() = std::move(chooser); }

void QVRView::SetOutputWatcher(OutputWatcher watcher) { outputWatcher() = std::move(watcher); }

// A delay of 0 shows the progress window at the first tick or page step.
void QVRView::SetProgressDelay(int ms) { progressDelay() = ms < 0 ? 0 : ms; }

int QVRView::ProgressDelay() { return progressDelay(); }

OutputJob* QVRView::job() const
{
    // Handles start at 1, so handle_ 0 finds no job. The pointer holds until the job is erased by
    // QVPrintInit or QVEndPrinter.
    auto it = jobs_.find(handle_);
    return it == jobs_.end() ? nullptr : it->second.get();
}

const ReportDocument* QVRView::Document() const
{
    const OutputJob* j = job();
    return j ? j->doc.get() : nullptr;
}

int QVRView::IsAlive() const { return ReportViewer::AnyOpen() ? 1 : 0; }

std::int32_t QVRView::SetLang(QString& sLang)
{
    // The caller's text is only lower-cased; the trimmed form is kept for the object alone.
    sLang = sLang.toLower();
    lang_ = sLang.trimmed();
    return 1;
}

std::int32_t QVRView::SetLang(const QString& sLang)
{
    QString s = sLang;
    return SetLang(s);
}

std::int32_t QVRView::QVPrintMax()
{
    // Holds for one report: it is cleared when a viewer has been shown and again in QVEndPrinter.
    maximised_ = true;
    return 1;
}

std::int32_t QVRView::QVPrintOnTop()
{
    onTop_ = true;
    return 1;
}

std::int32_t QVRView::QVPrintCmd(const QString&) { return 0; }

std::int32_t QVRView::QvSetFrm1()
{
    const auto s = ReadPrinterSettings(FindSettingsFile(QStringLiteral("QVPRN.INI")),
                                       QStringLiteral("Default"));
    if (!s) return 0;
    // Only the printer's name is taken from the section. QVSetDocName falls back on it when
    // neither the call nor the form's settings name a printer; a failed read keeps the earlier
    // name.
    defaultPrinter_ = s->printer;
    return 1;
}

bool QVRView::QVAttris(const QString& FName, std::int32_t FSize, std::int32_t FBold,
                       std::int32_t FItalic, std::int32_t FUnder, std::int32_t FStrike,
                       std::int32_t Pen, std::int32_t FR, std::int32_t FG, std::int32_t FB,
                       std::int32_t BackMode, std::int32_t BR, std::int32_t BG, std::int32_t BB)
{
    // These values stay in force across pages and reports until the next call. QVDrawText copies
    // them into each item, so a change does not touch texts already drawn; rectangles and lines
    // bring their own colours.
    fName_ = FName;
    fSize_ = FSize;
    fBold_ = FBold;
    fItalic_ = FItalic;
    fUnder_ = FUnder;
    fStrike_ = FStrike;
    pen_ = Pen;
    fr_ = FR;
    fg_ = FG;
    fb_ = FB;
    backMode_ = BackMode;
    br_ = BR;
    bg_ = BG;
    bb_ = BB;
    return true;
}

namespace {

QRgb rgb(std::int32_t r, std::int32_t g, std::int32_t b)
{
    // qRgb keeps just the low 8 bits of each part, so without the clamp 300 would turn into 44
    // instead of 255.
    return qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

// A drawn item of that kind in its box (viewer units).
ReportItem boxItem(ItemKind kind, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    ReportItem it;
    it.kind = kind;
    it.left = left;
    it.top = top;
    it.right = right;
    it.bottom = bottom;
    return it;
}

// The page that drawing goes to; a drawing call before any page starts one,
// so that nothing drawn is lost.
ReportPage& currentPage(OutputJob& j)
{
    // Drawing after QVEndPage also starts a page. pageOpen_ is left alone, so a following
    // QVNewPage adds its page without ending this one first.
    if (!j.enginePageOpen || j.doc->pages.empty()) {
        j.doc->pages.emplace_back();
        j.enginePageOpen = true;
    }
    return j.doc->pages.back();
}

} // namespace

std::int32_t QVRView::QVPrintInit(std::int32_t Dest, std::int32_t& PX, std::int32_t& PY,
                                  const QString& IFile, const QString& IForm,
                                  const QString& PrName, std::int32_t /*nMode*/,
                                  std::int32_t nOrientation, std::int32_t nPSize,
                                  std::int32_t nPLen, std::int32_t nPWidth,
                                  std::int32_t /*nScale*/, std::int32_t Copies,
                                  std::int32_t /*DefSrc*/, std::int32_t /*Pquality*/,
                                  std::int32_t PColor, std::int32_t Duplex)
{
    if (job()) jobs_.erase(handle_);   // an output left open by a report that failed
    auto j = std::make_unique<OutputJob>();
    // Any destination other than 0 and 1 counts as a file.
    j->dest = (Dest == 0 || Dest == 1) ? Dest : 2;
    j->form = IForm.trimmed();
    j->printerName = PrName.trimmed();
    if (j->dest == 0) {
        const QString file = FindSettingsFile(IFile);
        // The form's name is the section's name. A form without a section gets no settings at all;
        // "Default" is read only when no form is given.
        j->settings = ReadPrinterSettings(file, j->form.isEmpty() ? QStringLiteral("Default") : j->form);
    }
    // The page comes from the call, which the report's layout depends on;
    // the settings file fills in only what the call leaves at 0.
    const auto& s = j->settings;
    std::int32_t orientation = nOrientation;
    std::int32_t paper = nPSize, length = nPLen, width = nPWidth;
    if (s) {
        if (orientation <= 0 && s->orientation) orientation = *s->orientation;
        if (paper <= 0 && s->paperSize) paper = *s->paperSize;
        if (length <= 0 && s->paperLength) length = *s->paperLength;
        if (width <= 0 && s->paperWidth) width = *s->paperWidth;
        // The order is reversed for these three: a value above 0 in the file wins over the call's.
        // With 2 copies in the file and 1 in the call, 2 are printed.
        if (s->copies && *s->copies > 0) Copies = *s->copies;
        if (s->duplex && *s->duplex > 0) Duplex = *s->duplex;
        if (s->color && *s->color > 0) PColor = *s->color;
    }
    // A custom size needs both measures; with only one of them the paper code decides.
    QSizeF twips = (length > 0 && width > 0) ? QSizeF(width, length) : paperTwips(paper);
    // Landscape swaps the sides, of a custom size too: letter becomes 15840 by 12240. The sides
    // must be swapped before setPage derives the page size in units.
    if (orientation == 2) twips.transpose();
    j->copies = std::max(1, Copies);
    j->duplex = Duplex;
    j->color = PColor;
    setPage(*j->doc, twips.width(), twips.height(), PX, PY);
    // The progress delay counts from here, so the time spent drawing counts as well as the time
    // spent writing.
    j->started.start();
    j->lastEvents.start();
    handle_ = nextHandle_++;
    jobs_[handle_] = std::move(j);
    pageOpen_ = false;
    return 1;
}

std::int32_t QVRView::QVPrintTextInit(std::int32_t Dest, std::int32_t& PX, std::int32_t& PY,
                                      const QString& IFile, const QString& IForm,
                                      const QString& PrName, std::int32_t nMode,
                                      std::int32_t nPLen, std::int32_t nPWidth,
                                      std::int32_t GridX, std::int32_t GridY, std::int32_t Lines)
{
    // Orientation is passed as 1, so the settings file cannot turn the page, while paper code 0
    // lets the file choose the paper when no custom size is given.
    const std::int32_t r = QVPrintInit(Dest, PX, PY, IFile, IForm, PrName, nMode, 1, 0, nPLen,
                                       nPWidth, 0, 1, 1, 0, 1, 1);
    OutputJob* j = job();
    if (!r || !j) return 0;
    j->doc->textMode = true;
    // Values of 0 or less fall back to cells of 8 by 17 units and 66 lines.
    j->doc->gridX = GridX > 0 ? GridX : 8;
    j->doc->gridY = GridY > 0 ? GridY : 17;
    j->doc->gridLines = Lines > 0 ? Lines : 66;
    return 1;
}

std::int32_t QVRView::QVSetDocName(const QString& DName)
{
    OutputJob* j = job();
    if (!j) return 0;
    j->doc->name = DName;
    // A new name starts afresh, so a call that was refused can be repeated with another name. For
    // the viewer nothing more is needed than the name.
    j->refused = false;
    j->file.clear();
    if (j->dest == 2) {
        if (j->doc->textMode || DName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            // The document name is the file written (a name without folder
            // lands in the current folder).
            if (DName.trimmed().isEmpty()) {
                j->refused = true;
                return 0;
            }
            // Made absolute now, so that a later change of the current folder does not move the
            // output.
            j->file = QDir::current().absoluteFilePath(DName.trimmed());
        } else {
            j->file = askPdfFile(DName, lang_);
            if (j->file.isEmpty()) {
                j->refused = true;
                return 0;
            }
        }
        // Tested here so that the report learns of an unusable file from this answer, not at the
        // end of the document. The test may already create the folder.
        if (!canWrite(j->file)) {
            qv::ShowMessage(text(lang_, "No se puede escribir el archivo %1.",
                                 "The file %1 cannot be written.").arg(QDir::toNativeSeparators(j->file)),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            j->refused = true;
            return 0;
        }
    } else if (j->dest == 0) {
        // the printers come with the printing module, loaded with the first
        // report to a printer
        QString why;
        if (!LoadPrinting(&why)) {
            qv::ShowMessage(why, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            j->refused = true;
            return 0;
        }
        const Printers printers = AvailablePrinters();
        // The first name given wins: the call's, then the form's settings, then the one loaded by
        // QvSetFrm1.
        QString wanted = j->printerName;
        if (wanted.isEmpty() && j->settings) wanted = j->settings->printer;
        if (wanted.isEmpty()) wanted = defaultPrinter_;
        QString found = wanted.isEmpty() ? QString() : findPrinter(printers.names, wanted);
        j->pdfPrinter = false;
        j->noPrinter = false;
        // Reached only when the wanted printer is not installed; an installed PDF printer is used
        // like any other. The form's name alone is enough, even when no printer was named.
        if (found.isEmpty() && (wanted.contains(QLatin1String("pdf"), Qt::CaseInsensitive) ||
                                j->form.contains(QLatin1String("pdf"), Qt::CaseInsensitive))) {
            // A PDF printer that this workstation does not have: write the PDF
            // file it would have made.
            j->file = askPdfFile(DName, lang_);
            if (j->file.isEmpty()) {
                j->refused = true;
                return 0;
            }
            j->pdfPrinter = true;
        } else {
            // An unknown name without "pdf" falls back on the default printer, then on the first
            // in the list. With none left, finishOutput shows the report in the viewer.
            if (found.isEmpty()) found = printers.defaultName;
            if (found.isEmpty() && !printers.names.isEmpty()) found = printers.names.constFirst();
            j->printerName = found;
            j->noPrinter = found.isEmpty();
        }
    }
    return 1;
}

std::int32_t QVRView::QVSetDocFormat(std::int32_t DFormat)
{
    OutputJob* j = job();
    if (!j || j->refused) return 0;
    // For file outputs QVSetDocName must have come first, as it is what fills in the file.
    if (j->dest == 2 && j->file.isEmpty()) return 0;  // no file named to write
    j->doc->format = DFormat;
    return 1;
}

void QVRView::tick()
{
    OutputJob* j = job();
    if (!j || !widgetsAvailable()) return;
    // Short reports end before the delay is over and never create the window.
    if (j->started.elapsed() < progressDelay()) return;
    // Once shown, the window takes the program's events every 10 ms at most.
    if (j->progress && j->lastEvents.elapsed() < 10) return;
    if (!j->progress) {
        auto* dlg = new QProgressDialog();
        dlg->setWindowTitle(j->doc->name);
        dlg->setCancelButton(nullptr);
        // A range of 0 to 0 makes a busy bar, since the number of pages is not known while they
        // are still being drawn.
        dlg->setRange(0, 0);
        dlg->setWindowModality(Qt::ApplicationModal);
        dlg->setMinimumDuration(0);
        j->progress = dlg;
        dlg->show();
    }
    j->progress->setLabelText(
        text(lang_, "Generando página %1...", "Generating page %1...").arg(j->doc->pageCount()));
    // The progress window is modal to the program, so the user can only
    // move and look at windows meanwhile; no second report can start.
    QCoreApplication::processEvents();
    // Restarted after the events are handled, so that slow handling does not use up the 10 ms
    // before the next round.
    j->lastEvents.restart();
}

std::int32_t QVRView::QVDrawText(const QString& sTxt, std::int32_t left, std::int32_t top,
                                 std::int32_t right, std::int32_t bottom, std::int32_t Align)
{
    OutputJob* j = job();
    if (!j || j->ended) return 0;
    ReportItem it = boxItem(ItemKind::Text, left, top, right, bottom);
    it.text = sTxt;
    it.align = Align;
    it.fontName = fName_;
    it.fontSize = fSize_;
    it.bold = fBold_ != 0;
    it.italic = fItalic_ != 0;
    it.underline = fUnder_ != 0;
    it.strikeOut = fStrike_ != 0;
    it.pen = pen_;
    // The colours are fixed in the item here; the pages can be painted later, whatever the
    // attributes are by then.
    it.color = rgb(fr_, fg_, fb_);
    it.backMode = backMode_;
    it.back = rgb(br_, bg_, bb_);
    currentPage(*j).items.push_back(std::move(it));
    tick();
    return 1;
}

std::int32_t QVRView::QVDrawTextL(const QString& sTxt, std::int32_t left, std::int32_t top,
                                  std::int32_t right, std::int32_t bottom, std::int32_t Align)
{
    // Sets the word-wrap bit and keeps the rest: right-aligned 2 becomes 18, and a value that
    // already has the bit is unchanged.
    return QVDrawText(sTxt, left, top, right, bottom, Align | 16);
}

std::int32_t QVRView::QvDrawRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom, std::int32_t Pen, std::int32_t FR,
                                 std::int32_t FG, std::int32_t FB, std::int32_t BackMode,
                                 std::int32_t BR, std::int32_t BG, std::int32_t BB)
{
    OutputJob* j = job();
    if (!j || j->ended) return 0;
    ReportItem it = boxItem(ItemKind::Rect, left, top, right, bottom);
    it.pen = Pen;
    it.color = rgb(FR, FG, FB);
    // The background mode goes to the fill fields of a rectangle, not to the back fields that
    // texts use.
    it.fillMode = BackMode;
    it.fill = rgb(BR, BG, BB);
    currentPage(*j).items.push_back(std::move(it));
    tick();
    return 1;
}

std::int32_t QVRView::QvDrawLine(std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom, std::int32_t Pen, std::int32_t FR,
                                 std::int32_t FG, std::int32_t FB)
{
    OutputJob* j = job();
    if (!j || j->ended) return 0;
    ReportItem it = boxItem(ItemKind::Line, left, top, right, bottom);
    it.pen = Pen;
    it.color = rgb(FR, FG, FB);
    currentPage(*j).items.push_back(std::move(it));
    tick();
    return 1;
}

std::int32_t QVRView::QvDrawBitmap(const QString& Bmp, std::int32_t left, std::int32_t top,
                                   std::int32_t right, std::int32_t bottom)
{
    OutputJob* j = job();
    if (!j || j->ended || Bmp.trimmed().isEmpty()) return 0;
    // Checked before currentPage, so a picture that cannot be loaded does not start a page.
    if (j->doc->image(Bmp).isNull()) return 0;
    ReportItem it = boxItem(ItemKind::Bitmap, left, top, right, bottom);
    it.text = Bmp;
    currentPage(*j).items.push_back(std::move(it));
    return 1;
}

std::int32_t QVRView::QVNewPage()
{
    OutputJob* j = job();
    // Ending the page can fail when SetHandle has switched to a job without an open page.
    // QVEndPage clears pageOpen_ even then, so the next call does not fail for the same reason.
    if (pageOpen_ && QVEndPage() == 0) return 0;
    if (!j || j->ended) return 0;
    j->doc->pages.emplace_back();
    j->enginePageOpen = true;
    pageOpen_ = true;
    tick();
    return 1;
}

std::int32_t QVRView::QVEndPage()
{
    // Cleared before the checks, so a refused call also leaves no page marked as open.
    pageOpen_ = false;
    OutputJob* j = job();
    if (!j || !j->enginePageOpen) return 0;
    j->enginePageOpen = false;
    return 1;
}

std::int32_t QVRView::QVEndDocument()
{
    pageOpen_ = false;
    OutputJob* j = job();
    if (!j || j->ended) return 0;
    j->enginePageOpen = false;
    // Set before the output is sent, because finishOutput can show messages and handle events; a
    // drawing or ending call made meanwhile is refused.
    j->ended = true;
    finishOutput(*j);
    // finishOutput reports a failed write or print by setting refused, so this answer covers both
    // a refused name and a failed output.
    return j->refused ? 0 : 1;
}

std::int32_t QVRView::QVEndPrinter()
{
    pageOpen_ = false;
    OutputJob* j = job();
    if (!j) return 0;
    // A document with pages that was never ended still reaches its
    // destination; a refused or empty one writes nothing.
    if (!j->ended && !j->refused && j->doc->pageCount() > 0) {
        j->ended = true;
        finishOutput(*j);
    }
    // Destroys the job and with it any progress window still open. The answer is 1 even when
    // sending failed just above; only QVEndDocument reports that.
    jobs_.erase(handle_);
    handle_ = 0;
    onTop_ = maximised_ = false;   // the window wishes were for this report
    return 1;
}

void QVRView::finishOutput(OutputJob& j)
{
    // The busy window of the drawing phase goes first; step opens another one that can count, as
    // the total is now known.
    j.closeProgress();
    if (j.refused) return;
    ReportDocument& doc = *j.doc;
    const int pages = doc.pageCount();
    std::unique_ptr<QProgressDialog> progress;
    const auto step = [&](int done, int total) {
        // Runs for each step the PDF writer or the printing reports. The time since QVPrintInit
        // counts, so a report that was slow to draw gets the window at once.
        if (!progress && widgetsAvailable() && j.started.elapsed() >= progressDelay()) {
            progress = std::make_unique<QProgressDialog>();
            progress->setWindowTitle(doc.name);
            progress->setCancelButton(nullptr);
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(0);
            progress->setRange(0, total);
            progress->show();
        }
        // At most one update every 10 ms, so that handling events does not slow the output; some
        // page numbers are skipped on the way.
        if (progress && j.lastEvents.elapsed() >= 10) {
            progress->setLabelText(text(lang_, "Página %1 de %2", "Page %1 of %2").arg(done).arg(total));
            progress->setValue(done);
            QCoreApplication::processEvents();
            j.lastEvents.restart();
        }
        return true;
    };

    // the document, once it has reached its destination
    const auto sent = [&j](SentTo to) {
        // Calling an empty std::function would throw, so it is tested first. Each destination
        // calls this only after its work has succeeded.
        if (outputWatcher()) outputWatcher()(j.doc, to);
    };

    // A printer's report goes to the viewer only when no printer was found and no PDF file stands
    // in for it.
    bool toViewer = j.dest == 1 || (j.dest == 0 && j.noPrinter && !j.pdfPrinter);
    if (j.dest == 0 && j.noPrinter && !j.pdfPrinter && pages > 0)
        qv::ShowMessage(text(lang_, "No hay impresora disponible; el reporte se muestra en pantalla.",
                             "No printer is available; the report is shown on screen."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);

    if (toViewer) {
        // An empty document opens no window, and this does not count as a refusal.
        if (pages == 0 || !widgetsAvailable()) return;
        auto* viewer = new ReportViewer(j.doc, lang_);
        // Must come before the window is shown, since Qt hides a visible window when its flags
        // change.
        if (onTop_) viewer->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (const QRect work = mainWorkArea(); work.isValid()) {
            // Shown first so that its frame can be measured. Within the work area a maximised
            // viewer is resized to fill it and is not put in the system's maximised state, which
            // would cover the main window.
            viewer->show();
            fitOverWorkArea(viewer, work, maximised_);
        } else if (maximised_) {
            viewer->showMaximized();
        } else {
            viewer->show();
        }
        viewer->raise();
        qv::ActivateWindow(viewer);
        onTop_ = maximised_ = false;
        sent(SentTo::Viewer);
        return;
    }
    if (j.dest == 2 && doc.textMode) {
        // QSaveFile writes to a temporary file and replaces the target only in commit, so a
        // failure at any step keeps the old file.
        QSaveFile out(j.file);
        QDir().mkpath(QFileInfo(j.file).absolutePath());
        bool ok = out.open(QIODevice::WriteOnly);
        // every byte written, or the file there stays as it was
        if (ok) {
            const QByteArray bytes = GridFileBytes(doc);
            // flushed here, checked: the close inside the commit would not
            // say that it failed
            ok = out.write(bytes) == bytes.size() && out.flush() && out.commit();
        }
        if (!ok) {
            qv::ShowMessage(text(lang_, "No se pudo escribir el archivo %1: %2",
                                 "The file %1 could not be written: %2")
                                .arg(QDir::toNativeSeparators(j.file), out.errorString()),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            // Makes QVEndDocument answer 0; the watcher is not told.
            j.refused = true;
            return;
        }
        sent(SentTo::TextFile);
        return;
    }
    if (j.dest == 2 || j.pdfPrinter) {
        QString error;
        if (!WritePdf(doc, j.file, &error, step)) {
            qv::ShowMessage(text(lang_, "No se pudo escribir el archivo %1: %2",
                                 "The file %1 could not be written: %2")
                                .arg(QDir::toNativeSeparators(j.file), error),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            j.refused = true;
            return;
        }
        sent(SentTo::PdfFile);
        return;
    }
    // Printer.
    if (pages == 0) return;
    PrintJob job;
    job.printer = j.printerName;
    job.copies = j.copies;
    // Only 2 means colour; 1, the default, and any other value print in grey.
    job.color = j.color == 2;
    job.duplex = j.duplex;
    if (!PrintOnPrinter(doc, job, step)) {
        qv::ShowMessage(text(lang_, "No se pudo imprimir el reporte en %1.",
                             "The report could not be printed on %1.")
                            .arg(j.printerName),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        j.refused = true;
        return;
    }
    sent(SentTo::Printer);
}
