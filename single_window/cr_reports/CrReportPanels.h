#pragma once
// What the contra-recibo report panels share: the branches a panel offers by
// the user's home branch, the name of a day's spreadsheet and the end of a
// spreadsheet run (the clerk told where it is, the file opened).

#include "runtime/core/Date.h"
#include "runtime/screens/FormDecl.h"

#include <QList>
#include <QString>

class QWidget;

namespace single_window::cr_reports {

// The branch list of a panel after its heading entry: head office (1) the
// central branch and 40 to 59, branch 20 the branches 20 to 39, any other
// home branch itself alone. Cursor names and headings in that order.
struct HomeBranchList {
    QString object;
    QString cursors[3];
    QString headings[3];
};
QList<qv::screens::FormEntry> HomeBranchEntries(short home, const HomeBranchList& list);

// prefix + day, month and two-digit year, each of two digits, + ".XLS".
QString DayFileName(const QString& prefix, const qv::Date& day);

// "El archivo quedo guardado en en <folder> como: <name>", then the file is
// opened with the desktop's program.
void AnnounceAndOpen(const QString& path, QWidget* owner);

} // namespace single_window::cr_reports
