#pragma once
// PVUNODESCONTADOS2_MOD: applies the factoring platform's answer of documents
// not discounted (a workbook, .xlsx or .xls, or the pipe text of the same
// columns): every contra-recibo a row names by branch, unit, supplier RFC and
// number gets the mark CrCorepaga "S" and the document's id. Read whole
// first, applied as one unit of work; a file that cannot be read is named and
// changes nothing, and so does a row that cannot be written. The report
// "RELACIÓN DE CRS NO DESCONTADOS SIN AFECTAR" lists the rows that named no
// contra-recibo and closes with the count of the user's type, or with the
// error box when none of that type matched.
//
//   PVUNODESCONTADOS2_MOD::Execute(answerPath, exportPath, user, branch);

#include <QString>

namespace single_window {

class PVUNODESCONTADOS2_MOD {
public:
    struct Result {
        bool read = false;
        int rows = 0;
        int updated = 0;      // of the user's contra-recibo type
        int changed = 0;      // contra-recibos written, of any type
    };
    static Result Execute(const QString& answerPath, const QString& exportPath, const QString& user, short branch);
};

} // namespace single_window
