#pragma once
// PCPNODESCONTADOS_MOD: applies the factoring platform's answer of documents
// not discounted to the payables contra-recibos. The file is read whole
// first (a line of thirteen fields or fewer is no document and is passed
// over; a document missing a field, a date that is no date or a number
// beyond its type refuses the file). Then, as one unit of work, each
// contra-recibo a line names exactly (provider, branch, unit, folio, number,
// issue date, amount and due date at the platform) gets the factoring mark
// and the document's identifier; a line naming none lists the contra-recibos
// of its number. A file whose last line is no document is not taken: the
// rejection block, nothing applied.
//
//   PCPNODESCONTADOS_MOD::Execute(answerPath, exportPath);

#include <QString>

namespace payables {

class PCPNODESCONTADOS_MOD {
public:
    struct Result {
        bool read = false;   // the file was taken and its changes committed
        int rows = 0;        // lines read
        int updated = 0;     // contra-recibos marked
    };
    static Result Execute(const QString& answerPath, const QString& exportPath);
};

} // namespace payables
