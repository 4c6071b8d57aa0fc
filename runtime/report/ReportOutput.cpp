#include "runtime/report/ReportOutput.h"

#include "runtime/core/LazyLibrary.h"
#include "runtime/report/PrintModule.h"
#include "runtime/report/ReportDocument.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qv::report {

const char* const kPrintModule = ZEP_ZEPPRINT_MODULE;

namespace {

struct PrintApi {
    decltype(&::zep_print_printers_1) printers = nullptr;
    decltype(&::zep_print_job_1) job = nullptr;
    decltype(&::zep_print_dialog_1) dialog = nullptr;
    template <class F> void Each(F&& take)
    {
        take(printers, "zep_print_printers_1");
        take(job, "zep_print_job_1");
        take(dialog, "zep_print_dialog_1");
    }
};

LazyLibrary<PrintApi>& printModule()
{
    static LazyLibrary<PrintApi> l("de impresión", kPrintModule, Place::ProgramFolder);
    return l;
}

QPageLayout layoutFor(const ReportDocument& doc)
{
    // The page as the report sees it: width and height in points (twips / 20).
    const double w = doc.pageWidthTwips / 20.0, h = doc.pageHeightTwips / 20.0;
    const bool landscape = w > h;
    const QPageSize size(QSizeF(landscape ? h : w, landscape ? w : h), QPageSize::Point,
                         QString(), QPageSize::FuzzyOrientationMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// The PDF and print engines build each page's content in one buffer, read it
// back whole and free it when the page is written. With the C library's
// default limits every such buffer is mapped from the system and handed back
// page after page, and a report of a few hundred pages spends most of its time
// faulting memory in. Keeping blocks of up to 32 MB in the heap, and up to
// 64 MB of free heap before giving it back, lets the pages reuse one buffer.
void keepPageBuffersInTheHeap()
{
#if defined(__GLIBC__)
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)done;
#endif
}

bool paintAll(const ReportDocument& doc, QPaintDevice& device, QPagedPaintDevice& paged, int from,
              int to, const PageProgress& progress)
{
    keepPageBuffersInTheHeap();
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const int first = std::max(1, from > 0 ? from : 1);
    const int last = std::min(doc.pageCount(), to > 0 ? to : doc.pageCount());
    const int total = std::max(0, last - first + 1);
    for (int p = first; p <= last; ++p) {
        if (p > first && !paged.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        doc.prepareForPage(painter);
        doc.renderPage(painter, p - 1);
        painter.restore();
        if (progress && !progress(p - first + 1, total)) break;
    }
    return painter.end();
}

// Passes every write on to the file and keeps whether each was taken whole:
// a disk that fills can take part of a write without reporting an error, and
// the PDF writer does not look at what its writes answer.
class CheckedWrites : public QIODevice {
public:
    explicit CheckedWrites(QIODevice& file) : file_(file) { open(QIODevice::WriteOnly); }
    bool failed() const { return failed_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (failed_ || file_.write(data, len) != len) {
            failed_ = true;
            return -1;
        }
        return len;
    }

private:
    QIODevice& file_;
    bool failed_ = false;
};

} // namespace

bool WritePdf(const ReportDocument& doc, const QString& file, QString* error,
              const PageProgress& progress)
{
    const QFileInfo info(file);
    QDir().mkpath(info.absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString();
        return false;
    }
    CheckedWrites checked(out);
    {
        QPdfWriter writer(&checked);
        writer.setResolution(1200);
        writer.setPageLayout(layoutFor(doc));
        writer.setTitle(doc.name);
        writer.setCreator(QStringLiteral("ZEP"));
        if (!paintAll(doc, writer, writer, 0, 0, progress)) {
            out.cancelWriting();
            if (error) *error = QStringLiteral("PDF");
            return false;
        }
    }
    // What is still buffered goes to the disk here, checked: the close inside
    // the commit would not say that it failed.
    if (checked.failed() || !out.flush()) {
        // the file there stays as it was
        if (error)
            *error = out.error() != QFileDevice::NoError ? out.errorString()
                                                          : QStringLiteral("el archivo no se pudo escribir completo");
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        if (error) *error = out.errorString();
        return false;
    }
    return true;
}

void UsePrintModule(const char* file) { printModule().Use(file); }

bool LoadPrinting(QString* error) { return printModule().Load(error); }

Printers AvailablePrinters()
{
    Printers p;
    printModule()->printers(&p.names, &p.defaultName);
    return p;
}

bool PrintOnPrinter(const ReportDocument& doc, const PrintJob& job, const PageProgress& progress)
{
    PrintJobRequest r;
    r.layout = layoutFor(doc);
    r.docName = doc.name;
    r.printer = job.printer;
    r.copies = job.copies;
    r.color = job.color;
    r.duplex = job.duplex;
    r.from = job.from;
    r.to = job.to;
    r.pdfFile = job.pdfFile;
    r.paint = [&](QPagedPaintDevice& printer, int from, int to) {
        return doc.pageCount() == 0 || paintAll(doc, printer, printer, from, to, progress);
    };
    return printModule()->job(&r);
}

DialogPrint PrintThroughDialog(const ReportDocument& doc, QWidget* parent, int currentPage,
                               const std::function<PageProgress()>& printing)
{
    PrintDialogRequest r;
    r.parent = parent;
    r.layout = layoutFor(doc);
    r.docName = doc.name;
    r.pageCount = doc.pageCount();
    r.currentPage = currentPage;
    r.paint = [&](QPagedPaintDevice& printer, int from, int to) {
        const PageProgress progress = printing ? printing() : PageProgress();
        return doc.pageCount() == 0 || paintAll(doc, printer, printer, from, to, progress);
    };
    switch (printModule()->dialog(&r)) {
    case PrintDialogPrinted: return DialogPrint::Printed;
    case PrintDialogFailed: return DialogPrint::Failed;
    default: return DialogPrint::Cancelled;
    }
}

} // namespace qv::report
