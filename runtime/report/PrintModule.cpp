// The printer half of the report outputs (PrintModule.h): the one place of
// the programs that uses Qt's print support, built as a module of its own so
// that a program loads it with its first print.
#include "runtime/report/PrintModule.h"

#include <QDialog>
#include <QMarginsF>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace qv::report {

namespace {

// The document's page, full and without margins: the report places
// everything itself.
void setUpPage(QPrinter& printer, const QPageLayout& layout, const QString& docName)
{
    printer.setFullPage(true);
    printer.setPageLayout(layout);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    if (printer.docName().isEmpty()) printer.setDocName(docName);
}

bool printJob(const PrintJobRequest& job)
{
    QPrinter printer(QPrinter::HighResolution);
    if (job.pdfFile.isEmpty()) {
        printer.setPrinterName(job.printer);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.pdfFile);
    }
    printer.setDocName(job.docName);
    setUpPage(printer, job.layout, job.docName);
    printer.setCopyCount(job.copies);
    printer.setColorMode(job.color ? QPrinter::Color : QPrinter::GrayScale);
    printer.setDuplex(job.duplex == 2   ? QPrinter::DuplexLongSide
                      : job.duplex == 3 ? QPrinter::DuplexShortSide
                                        : QPrinter::DuplexNone);
    return printer.isValid() && job.paint(printer, job.from, job.to);
}

int printThroughDialog(const PrintDialogRequest& r)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer, r.layout, r.docName);
    printer.setDocName(r.docName);
    QPrintDialog dialog(&printer, r.parent);
    dialog.setMinMax(1, std::max(1, r.pageCount));
    if (dialog.exec() != QDialog::Accepted) return PrintDialogCancelled;
    int from = 0, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = r.currentPage;
    }
    // the dialog may have changed the paper: the document's page again
    setUpPage(printer, r.layout, r.docName);
    return r.paint(printer, from, to) ? PrintDialogPrinted : PrintDialogFailed;
}

} // namespace

} // namespace qv::report

extern "C" __attribute__((visibility("default"))) void zep_print_printers_1(QStringList* names, QString* defaultName)
{
    *names = QPrinterInfo::availablePrinterNames();
    *defaultName = QPrinterInfo::defaultPrinterName();
}

extern "C" __attribute__((visibility("default"))) bool zep_print_job_1(const qv::report::PrintJobRequest* request)
{
    return qv::report::printJob(*request);
}

extern "C" __attribute__((visibility("default"))) int zep_print_dialog_1(const qv::report::PrintDialogRequest* request)
{
    return qv::report::printThroughDialog(*request);
}
