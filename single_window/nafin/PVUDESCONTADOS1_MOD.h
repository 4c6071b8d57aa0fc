#pragma once
// PVUDESCONTADOS1_MOD: applies the factoring platform's answer of discounted
// documents (a workbook, .xlsx or .xls, or the pipe text of the same columns)
// to the single window's contra-recibos: each row that names a contra-recibo
// by its document number, amount and due date, with its supplier's number
// and a known institution, marks it paid ("P") on the discount date with the
// institution and the document's id; one paid already is left as it stands
// and named under the closing box as not applied. The file is read whole
// first and applied as one unit of work: a file that cannot be read is named
// and changes nothing, and so does a row that cannot be written. The report
// "RELACIÓN DE CRS DESCONTADOS EN NAFIN" lists the contra-recibos of the rows
// that did not match and closes with the counts, or with the error box when
// nothing matched.
//
//   PVUDESCONTADOS1_MOD::Execute(answerPath, exportPath);

#include <QString>

namespace single_window {

class PVUDESCONTADOS1_MOD {
public:
    struct Result {
        bool read = false;    // the file was read and applied (or matched nothing)
        int rows = 0;         // rows read
        int updated = 0;      // contra-recibos updated
        int leftPaid = 0;     // contra-recibos named but paid already, left as they were
    };
    static Result Execute(const QString& answerPath, const QString& exportPath);
};

} // namespace single_window
