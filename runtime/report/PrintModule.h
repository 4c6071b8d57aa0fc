#pragma once
// Printing, in a module of the package of its own (libzepprint.so): the
// module brings Qt's print support, which the programs then load only when a
// report first goes to a printer (or the viewer's print dialog opens), never
// at start. The programs see this header only (Qt Gui); ReportOutput opens
// the module through the one loader of libraries (runtime/core/LazyLibrary.h).
//
// The module knows the printers and sets a printer up; the pages are painted
// by the program (ReportOutput), on the printer the module hands it as a
// paged paint device. The requests cross between the program and the module
// as these structs: both come from the same build, and the functions' names
// carry the version of their layout, so a module of another layout is
// refused for lacking a function, never called.

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace qv::report {

// Paints the pages `from`..`to` (1-based, 0 for all) on the printer the
// module has set up; false when the printer refuses them.
using PaintOnPrinter = std::function<bool(QPagedPaintDevice& printer, int from, int to)>;

// A print on a printer named by the program, with the job's settings.
struct PrintJobRequest {
    QPageLayout layout;  // the document's page, without margins
    QString docName;
    QString printer;     // as the printers' list names it
    int copies = 1;
    bool color = false;  // in colour, else in grey
    int duplex = 1;      // 1 one side, 2 both sides on the long edge, 3 on the short edge
    int from = 0, to = 0;
    // not empty: the printer writes this PDF file instead of printing (the
    // tests' printer)
    QString pdfFile;
    PaintOnPrinter paint;
};

// A print through the print dialog, shown over `parent`.
struct PrintDialogRequest {
    QWidget* parent = nullptr;
    QPageLayout layout;
    QString docName;
    int pageCount = 0;
    int currentPage = 1;  // 1-based: the dialog's "current page"
    // called once the dialog is accepted, with the pages chosen
    PaintOnPrinter paint;
};

enum PrintDialogOutcome { PrintDialogCancelled = 0, PrintDialogPrinted = 1, PrintDialogFailed = 2 };

// The module's place, relative to the program's folder (bin/../lib/zep/modules;
// the build lays its programs and test programs out the same way around it).
extern const char* const kPrintModule;

// The tests' way to a machine without the module: `file` is loaded instead,
// as the dynamic loader finds it (kPrintModule puts the real one back).
void UsePrintModule(const char* file);

} // namespace qv::report

extern "C" {
// The names of the workstation's printers and its default printer (empty
// when it has none).
void zep_print_printers_1(QStringList* names, QString* defaultName);
// Sets the printer up for the job and paints on it; false when the printer
// is not valid or refuses the pages.
bool zep_print_job_1(const qv::report::PrintJobRequest* request);
// Shows the print dialog and, once it is accepted, prints the pages chosen
// on the printer chosen (a PrintDialogOutcome).
int zep_print_dialog_1(const qv::report::PrintDialogRequest* request);
}
