#pragma once
// What the single window's answer imports of the Nafin panel share: the
// report's columns and the listing of the contra-recibos of one key that a
// line did not apply to.

#include "common/factoring/DocumentNumber.h"
#include "common/factoring/ImportReport.h"

#include <QString>

namespace payables::nafin {

// The report of the import: its name and title, the number column "CRS".
qv::factoring::ImportReportDecl ServiceReport(const QString& docName, const QString& title);

// Lists, numbered from ++*listed, the single window's contra-recibos of the
// key's branch and unit with this RFC and number, showing the line's provider.
void ListServiceRows(qv::factoring::ImportReport& report, const QString& object, const QString& cursor,
                     const qv::factoring::DocumentKey& key, const QString& rfc, qint64 provider, int* listed);

} // namespace payables::nafin
