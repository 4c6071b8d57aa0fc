#pragma once
// PVUNODESCONTADOS_MOD: the not-discounted answer applied to the single
// window's contra-recibos (ZEP.CONTRAR1): the file read whole first (a
// document line missing a field refuses the file; a line of fewer than
// fourteen fields, such as a title, is no document: it matches nothing and
// is listed, and a file ending in one applies nothing), then as one
// unit of work each contra-recibo of the line's branch, unit, RFC and number
// gets the factoring mark and the document's identifier; a line naming none
// lists those of its key.
//
//   PVUNODESCONTADOS_MOD::Execute(answerPath, exportPath);

#include <QString>

namespace payables {

class PVUNODESCONTADOS_MOD {
public:
    struct Result {
        bool read = false;
        int rows = 0;
        int updated = 0;
    };
    static Result Execute(const QString& answerPath, const QString& exportPath);
};

} // namespace payables
