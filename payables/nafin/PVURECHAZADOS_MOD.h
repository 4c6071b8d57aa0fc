#pragma once
// PVURECHAZADOS_MOD: the platform's rejected documents (lines of the
// publication file) applied to the single window's contra-recibos: the file
// read whole first (a line missing a field refuses it), then as one unit of
// work each pending contra-recibo a line names exactly (branch, unit, RFC,
// number, issue and due dates, amount) goes back to unpublished, folio 0, so
// the next export carries it again. A file whose last line is not a whole
// line of twelve fields is not taken: the rejection block, nothing applied.
//
//   PVURECHAZADOS_MOD::Execute(answerPath, exportPath);

#include <QString>

namespace payables {

class PVURECHAZADOS_MOD {
public:
    struct Result {
        bool read = false;
        int rows = 0;
        int updated = 0;
    };
    static Result Execute(const QString& answerPath, const QString& exportPath);
};

} // namespace payables
