#pragma once
// The payment voucher of a financial institution (a supplier of class 5):
// one national ZAVOD of document type 12 under branch 1 and unit 1, one
// movement line per paid contra-recibo (ZEP.CORE1 of the request whose bank is
// the institution and whose Nafin due date is the payment date) under budget
// item 39909020, the folio written into each contra-recibo (corecegappaga)
// and into the request rows; then the print page opens.
//
// As the supplier's voucher: a missing request row, a request that has its
// voucher already (its rows carry the folio; read again with the rows locked
// before the header) or a folio the service does not give stops the run
// before anything is written, naming it. So does a contra-recibo of the
// request that carries a payment to its supplier or that another request
// holds (its marks read with its row locked before the header): the bank is
// not paid for a document its supplier was paid, each such one is named and
// nothing is written. The bank's discount voucher of the same contra-recibos
// is no second payment: it moves their debt from the supplier to the bank
// (payment form 3, no deposit nor cheque: the expense lines set against one
// counter-entry line of minus their total), and this voucher pays that debt
// when it falls due. Header, lines and
// marks are one unit of work and a header or line that exists already stops
// the run, writing nothing. A credit contra-recibo (total below 0) gets a line
// of its negative total, so the voucher pays the net; one of total 0 gets no
// line. Contra-recibos that net 0 or less make no voucher (no folio taken,
// nothing written, a message with the net). The request values are those of
// the last request row read.

#include "payables/payment_requests/PCEGAPPAGONACIONAL_MOD.h"

#include "runtime/core/Date.h"

#include <QString>

#include <cstdint>

namespace PCEGAPINSTITUCIONESANVO_MOD {
// originBranch and originUnit come back as 1; iden and paymentDate as the
// last request row gave them. requestKind is accepted and not used.
[[nodiscard]] payables::payment_requests::VoucherResult Execute(std::int32_t& provnum, short& originBranch, short& originUnit,
                                                  short& requestKind, QString& iden, qv::Date& paymentDate);
} // namespace PCEGAPINSTITUCIONESANVO_MOD
