#pragma once
// PCPDESCONTADOS_MOD: applies the factoring platform's answer of discounted
// documents to the payables contra-recibos. The file is read whole first; a
// line missing a field, a discount date that is no date or a number beyond
// its type refuses it (error box, nothing changed). Then, as one unit of
// work: each contra-recibo that a line names exactly (branch, unit,
// provider, number, folio, amount and due date at the platform) is paid on
// the discount date with the bank and the document's identifier, and so are
// its delivery-note lines and the invoices behind its bonus and penalty
// lines. A contra-recibo that a line names but that is held for payment by
// another path (paid already by its own payment or an earlier line, in a
// payment request whose cheque is on its way, or with a payment to its
// supplier on it) is left as it stands, with its lines, and named under the
// report's closing box as not applied, with what holds it. A line of an unknown
// bank is passed over; one that names no contra-recibo exactly lists those of
// its number. The report ends with the counts, or the error box when no
// contra-recibo was paid.
//
//   PCPDESCONTADOS_MOD::Execute(answerPath, exportPath);

#include <QString>

namespace payables {

class PCPDESCONTADOS_MOD {
public:
    struct Result {
        bool read = false;   // the file was read and its changes committed
        int rows = 0;        // lines read
        int updated = 0;     // contra-recibos paid
        int lines = 0;       // delivery-note lines paid
        int leftPaid = 0;    // contra-recibos named but held for payment, left as they were
    };
    static Result Execute(const QString& answerPath, const QString& exportPath);
};

} // namespace payables
