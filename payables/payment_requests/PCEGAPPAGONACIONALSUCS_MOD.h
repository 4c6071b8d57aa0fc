#pragma once
// The payment voucher of a branch supplier's request: the configuration of
// the supplier's voucher (PCEGAPPAGONACIONAL_MOD.h) for paying level "L".

#include "payables/payment_requests/PCEGAPPAGONACIONAL_MOD.h"

namespace PCEGAPPAGONACIONALSUCS_MOD {
// The voucher of a branch supplier's request (class 1, paying level "L"):
// branches 44 and 47 take the contra-recibos of units 1 to 5 and 1 to 3.
// The arguments are left as they are.
[[nodiscard]] payables::payment_requests::VoucherResult Execute(std::int32_t& provnum, short& originBranch, short& originUnit,
                                                  short& requestKind, QString& iden, qv::Date& paymentDate);
} // namespace PCEGAPPAGONACIONALSUCS_MOD
