#pragma once
// Sends recorded pages to a PDF file or a printer, page size and orientation
// taken from the document (no margins: the report places everything itself).
// The printers come with the printing module (PrintModule.h), loaded the
// first time a report goes to a printer.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qv::report {

class ReportDocument;

// Called after each page written: pages done, pages in all. Answering false
// stops the output.
using PageProgress = std::function<bool(int done, int total)>;

// Writes the whole document as a PDF file (through a temporary file, so an
// existing file is replaced only by a complete one). False with the reason
// in `error` when it cannot be written.
bool WritePdf(const ReportDocument& doc, const QString& file, QString* error = nullptr,
              const PageProgress& progress = {});

// Loads the printing module once; false with the reason, naming the
// module's file, when it cannot be loaded. The functions below need it
// loaded (they end the program otherwise).
bool LoadPrinting(QString* error);

// The workstation's printers and its default one (empty when it has none).
struct Printers {
    QStringList names;
    QString defaultName;
};
Printers AvailablePrinters();

// A print on a named printer with the job's settings.
struct PrintJob {
    QString printer;
    int copies = 1;
    bool color = false;  // in colour, else in grey
    int duplex = 1;      // 1 one side, 2 both sides on the long edge, 3 on the short edge
    int from = 0, to = 0;  // 1-based, 0 for all
    // not empty: the printer writes this PDF file instead (the tests' printer)
    QString pdfFile;
};

// Prints the document's pages on the job's printer. False when the printer
// is not valid or refuses.
bool PrintOnPrinter(const ReportDocument& doc, const PrintJob& job, const PageProgress& progress = {});

enum class DialogPrint { Cancelled, Printed, Failed };

// Shows the print dialog over `parent` and prints the pages chosen there on
// the printer chosen there (`currentPage`, 1-based, for "current page").
// `printing` is called once the dialog is accepted, before the first page,
// and answers the progress of the pages.
DialogPrint PrintThroughDialog(const ReportDocument& doc, QWidget* parent, int currentPage,
                               const std::function<PageProgress()>& printing = {});

} // namespace qv::report
