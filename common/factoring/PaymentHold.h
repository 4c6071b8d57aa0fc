#pragma once
// Whether a payable contra-recibo is free for a writer: the payables'
// (ZEP.CORE1), the single window's (ZEP.CONTRAR1) and, for a maize
// contra-recibo, its lines (ZEP.MAIZ1). A document is paid once: every
// procedure that pays it, discounts it, takes it into a payment request,
// offers it to the bank or rewrites its amounts reads its marks with its row
// locked, asks this test, and leaves a document that another path holds,
// naming it to the clerk.
//
//   PayableMarks m{.status = st, .request = folio, .requestMarked = flag == 1,
//                  .offered = publicas == 2, .bank = bank, .supplierPaid = cheque != 0};
//   const Hold h = HeldForPayment(m, PayableWriter::BankDiscount);
//   if (h != Hold::Free)
//       notes << QStringLiteral("El contra recibo %1 %2; no se aplicó.").arg(number).arg(HeldWhy(h, m));
//
// What holds a document, for every writer (the writer's own step aside):
//   - it is not open ("C"): paid, to its supplier or to the bank;
//   - it is in a payment request, or marked for one (payables: corepaga "S"
//     with coresolicitud; single window: CrBandera 1 or Crfolsolpag; maize: a
//     line selected for a request): its cheque is on its way;
//   - it is offered to the bank (CrPublicas 2): the bank may discount it;
//   - it is discounted to a bank (corebanco / CrBanco not 0);
//   - a payment to its supplier is recorded on it (payables: corecegap,
//     corenuche, coreimche; single window: CrNuche, CrImpoCheQ; maize: a
//     paid line).

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qv::factoring {

// A payable document's marks, as its locked read gives them.
struct PayableMarks {
    QString status;              // "C" open; anything else paid
    qint64 request = 0;          // the payment request it is in, 0 none
    bool requestMarked = false;  // marked for a payment request (a request's take under way)
    bool offered = false;        // offered to the bank
    qint64 bank = 0;             // the bank it was discounted to, 0 none
    bool supplierPaid = false;   // a payment to its supplier is recorded on it
};

// Who asks.
enum class PayableWriter {
    Request,          // takes it into a payment request
    Offer,            // offers it to the bank (it may be offered already)
    BankDiscount,     // records the bank's discount of an offered document
    SupplierPayment,  // records the payment of the request `ownRequest` to the supplier
    BankVoucher,      // makes the voucher that pays the bank for a discounted document
    Rewrite,          // rewrites its amounts or its marks (the print)
    InstitutionVoucher,  // makes the voucher that pays the bank, on its due date, the bank's own request
                         // `ownRequest` for the documents it discounted (as BankVoucher, that request aside)
};

enum class Hold {
    Free,
    Paid,           // not open
    Requested,      // in (or marked for) a payment request, not the writer's own
    Offered,        // offered to the bank
    Discounted,     // discounted to a bank
    SupplierPaid,   // a payment to the supplier is recorded on it
    NotDiscounted,  // the bank's voucher: the document is not discounted
};

// The first mark that holds the document for `writer`, or Free.
[[nodiscard]] Hold HeldForPayment(const PayableMarks& marks, PayableWriter writer, qint64 ownRequest = 0);

// What holds it, in words that follow the document's name: "ya está pagado",
// "está en la solicitud de pago 501", "está descontado al banco 77", …
QString HeldWhy(Hold hold, const PayableMarks& marks);

// One sentence for the clerk: "El contra recibo <document> <why>; no se aplicó."
QString HeldNote(const QString& document, Hold hold, const PayableMarks& marks);

// What a writer of a set tells of the contra-recibos it left because another
// program was writing them when the clerk gave up waiting (or the wait ran
// out): "Otro usuario está modificando el contra recibo 1005; no se aplicó."
// (los contra recibos 1005, 1011 ...), or, when that was every contra-recibo
// of the set (`everyOne`), one sentence without numbers. Empty when none.
QString BusyNote(const QStringList& documents, bool everyOne);

// A maize contra-recibo is paid on its lines (ZEP.MAIZ1), and its lines may
// be split between the payment forms of one sending: its cheque lines in a
// cheque request, its transfer lines in a transfer request. What its lines
// say joins the marks of its row: a line selected for a payment request
// (maseleccion 1) holds it in that request (mafolsolpag), and a paid line
// (maestatu "P") is a payment to its supplier. For a writer acting for one
// maize request (its folio and movement: "C" cheque, "T" transfer, "E" sent
// to a branch), the request's own lines hold nothing (it pays them, again on
// a second run), nor do the lines of another request of another movement
// (the contra-recibo merely split between forms, theirs to pay); a line of
// another request of the same movement, or selected or paid outside any
// request, is a different payment and holds it.
struct MaizeLine {
    bool selected = false;   // maseleccion 1
    qint64 request = 0;      // mafolsolpag
    QString movement;        // mamovto
    bool paid = false;       // maestatu "P"
};
struct MaizeRequest {
    qint64 request = 0;      // 0: a writer of the whole contra-recibo, every line counts
    QString movement;
};
void AddMaizeLine(PayableMarks& marks, const MaizeLine& line, const MaizeRequest& own = {});

} // namespace qv::factoring
