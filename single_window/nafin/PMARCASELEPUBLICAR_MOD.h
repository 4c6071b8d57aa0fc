#pragma once
// The selection mark of one single-window contra-recibo for publication
// (CrPublicas: 0 not selected, 1 selected), written and committed at once so
// that every user sees it. Only a contra-recibo still open for publication
// (PublicationRow.h) takes it; one that another program published, exported,
// paid or cancelled meanwhile keeps what that program wrote.
//
//   if (PMARCASELEPUBLICAR_MOD::Execute({1, 1, u"TRA010203MN4"_s, 4701}, 1) != PublicationOutcome::Written) ...

#include "single_window/nafin/PublicationRow.h"

namespace PMARCASELEPUBLICAR_MOD {

// `refusal`, when given, says why the database refused the mark
// (qv::data::RefusalCause) when the outcome is Failed.
[[nodiscard]] single_window::PublicationOutcome Execute(const single_window::PublicationKey& key, short mark,
                                                        QString* refusal = nullptr);

} // namespace PMARCASELEPUBLICAR_MOD
