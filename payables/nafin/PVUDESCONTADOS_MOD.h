#pragma once
// PVUDESCONTADOS_MOD: the discounted-documents answer applied to the single
// window's contra-recibos (ZEP.CONTRAR1), as the payables import does
// without delivery notes: the file read whole first, then as one unit of
// work each contra-recibo a line names exactly (branch, unit, provider,
// number, folio, amount and due date at the platform) paid on the discount
// date with the bank and the document's identifier, one paid already left
// as it stands and named under the closing box as not applied; a line of an
// unknown bank passed over, one naming none listing those of its number.
//
//   PVUDESCONTADOS_MOD::Execute(answerPath, exportPath);

#include <QString>

namespace payables {

class PVUDESCONTADOS_MOD {
public:
    struct Result {
        bool read = false;
        int rows = 0;
        int updated = 0;
        int leftPaid = 0;    // contra-recibos named but paid already, left as they were
    };
    static Result Execute(const QString& answerPath, const QString& exportPath);
};

} // namespace payables
