#pragma once
// Sends recorded pages to a PDF file or a printer, page size and orientation
// taken from the document (no margins: the report places everything itself).

#include <QString>
#include <functional>

class QPrinter;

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

// Gives the printer the document's page size, orientation and no margins.
void SetupPrinterPage(QPrinter& printer, const ReportDocument& doc);

// Prints the pages `from`..`to` (1-based, 0 for all) on a printer already set
// up. False when the printer refuses.
bool PrintDocument(const ReportDocument& doc, QPrinter& printer, int from = 0, int to = 0,
                   const PageProgress& progress = {});

} // namespace qv::report
