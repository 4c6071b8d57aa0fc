/*
 * Answers zero and over-limit amounts itself, since those results depend on the length of the
 * incoming text, and leaves the rest to FormWords with its default style.
 */
#include "common/amount/RMONTO_MOD.h"

#include "common/amount/PMONTO1_FORM.h"
#include "runtime/core/Currency.h"

#include <cstdint>

namespace RMONTO_MOD {

void Execute(const qv::Currency& amount, QString& text) {
    // Read before text is first assigned, because the assignment loses the caller's width.
    const qsizetype n = text.size();
    const std::int64_t raw = amount.raw();
    const std::int64_t a = raw < 0 ? -raw : raw;
    if (raw == 0) {
        text = QStringLiteral("Cero") + QString(n > 4 ? n - 4 : 0, u' ');
        return;
    }
    if (a > 999999999999LL * qv::Currency::Scale) {
        text = QString(n, u' ');
        return;
    }
    text = PMONTO1_MOD::FormWords(amount);
}

} // namespace RMONTO_MOD
