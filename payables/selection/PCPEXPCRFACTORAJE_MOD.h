#pragma once
// Gives the contra-recibos selected for publication at Nacional Financiera
// their publication date, folio and NAFIN due date, and clears their bank.
//
//   option         NAFIN due-date rule: 1 the date given (nafinDue), 2 the
//                  contra-recibo's due date, 3 its due date plus 28 days when
//                  its delivery notes run 20 days;
//   folio          publication folio of the batch;
//   dueFrom/dueTo  range of the contra-recibos' due dates, both included;
//   published      publication date;
//   payment        1 central, 2 local, 3 DAZ (not served), 4 every kind;
//   preview        1 counts and totals only;
//   publishBy      1 every selected one, 2 one supplier (provnum), 3 the
//                  paper-marked ones (every kind of payment only);
//   provnum        supplier number, 0 when none.
//
// Only contra-recibos still open and received after 30/08/2007 with no
// publication, discount, payment or bank-payment date are published; those of
// suppliers blocked (1) or inactive (5) are passed over. A row published by
// another program after it was read is left as that program wrote it and not
// counted. Ends with the message of the count and total; commits its work.

#include "runtime/core/Date.h"

#include <cstdint>

namespace PCPEXPCRFACTORAJE_MOD {

void Execute(short option, short folio, const qv::Date& dueFrom, const qv::Date& dueTo, const qv::Date& published,
             const qv::Date& nafinDue, short payment, short preview, short publishBy, std::int32_t provnum);

} // namespace PCPEXPCRFACTORAJE_MOD
