#pragma once
// The issued-documents reports of one document type of a branch and unit:
// on the viewer (monthly with month and period totals, or over a date range)
// and as spreadsheet files (HTML tables under an .XLS name). The report
// objects RFACEMI_MOD, RFACEMIFECHAS_MOD, RFACEMIEXCEL_MOD and
// RFACEMIEXCELFECHAS_MOD are these runs.

#include "runtime/core/Date.h"

#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

namespace revenue::reports {

enum class IssuedSpan { Monthly, Dates };

// Document types and outputs of the issued-document panels.
QList<QPair<int, QString>> DocumentTypeEntries();
QList<QPair<int, QString>> OutputEntries();

// The viewer report; client 0 lists every client.
void IssuedViewer(IssuedSpan span, short branch, short unit, short docType, const qv::Date& start,
                  const qv::Date& end, std::int32_t client);
// The spreadsheet written to `path`; false when the file was not written.
bool IssuedSpreadsheet(IssuedSpan span, short branch, short unit, short docType, const qv::Date& start,
                       const qv::Date& end, const QString& path);

} // namespace revenue::reports
