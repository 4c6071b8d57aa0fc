#pragma once
// The publication data of one single-window contra-recibo: its publication
// folio (CrFolio), publication date (Crpublicado) and Nafin due date
// (CrVenNafin), by mode:
//   1 not negotiable: due at Nafin on the publication date;
//   2 negotiable: due at Nafin on its own due date, marked as factoring (CrAFactoraje 1);
//   3 an expired contra-recibo converted to negotiable: due at Nafin on the conversion date;
//   any other: only the folio and the publication date.
// A null factoring mark is written back as 0. Only a contra-recibo still open
// for publication (PublicationRow.h) is written; the read is locked, so the
// values kept are the row's own at the write. The work commits unless the
// caller has a unit of work open (a send of several contra-recibos is then
// one step).

#include "single_window/nafin/PublicationRow.h"

#include "runtime/core/Date.h"

#include <vector>

namespace PASIGNANAFIN_MOD {

[[nodiscard]] single_window::PublicationOutcome Execute(const single_window::PublicationKey& key, short folio,
                                          const qv::Date& published, short mode, const qv::Date& conversion);

// The same for a set of contra-recibos (a send of the listed ones), read
// locked and written by set: a few statements for the set and a few for each
// Nafin due date and factoring mark it writes. Each one's outcome, in the
// set's order; the work commits unless the caller has a unit of work open.
// `refusal`, when given, says why the database refused the set
// (qv::data::RefusalCause) when outcomes are Failed.
[[nodiscard]] std::vector<single_window::PublicationOutcome> Execute(const std::vector<single_window::PublicationKey>& keys,
                                                       short folio, const qv::Date& published, short mode,
                                                       const qv::Date& conversion, QString* refusal = nullptr);

} // namespace PASIGNANAFIN_MOD
