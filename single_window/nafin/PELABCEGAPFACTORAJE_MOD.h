#pragma once
// The national ZAVOD that pays a financial institution (a bank of the
// factoring scheme) for the single-window contra-recibos it discounted and
// that fall due at Nafin on one date: one voucher of document type 12 under
// branch 1 and unit 1, beneficiary the bank, with one line per contra-recibo
// (budget item 39909020, its net amount); each contra-recibo gets the
// voucher's folio (CrZavodFinan, CrElabZavod 1, payment mark "S") and its
// own voucher records it as its intermediary voucher (CgFolioInterm).
//
// Only contra-recibos of the panel's type that no institution voucher has
// paid yet are taken. Nothing to take: no folio, no voucher, no page. A
// header or line that exists already stops the run and nothing of it stays;
// a contra-recibo whose net amount is not positive is marked without a line.
// The comprobación code is 61 for the accounts of the setting
// InstitutionZavodType3Users, else 63. See NafinZavod.h for the unit of work.

#include "single_window/nafin/NafinZavod.h"

#include "runtime/core/Date.h"

#include <QString>

namespace PELABCEGAPFACTORAJE_MOD {

[[nodiscard]] single_window::nafin::ZavodRun Execute(const QString& environment, short bank, const QString& bankName,
                                       const QString& user, const qv::Date& elaborated, const qv::Date& dueDate,
                                       short crType);

} // namespace PELABCEGAPFACTORAJE_MOD
