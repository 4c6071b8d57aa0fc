#pragma once
// PCPEXPORTNAFIN_MOD: writes the publication file of the negotiable
// payables contra-recibos (ZEP.CORE1, pending) that the payment selection
// published with one folio on one date, one twelve-field line each in fixed
// columns, for the factoring platform. It changes no table. A contra-recibo
// whose unit has more than one digit cannot be named in the file: it is left
// out and named in the closing message. So is one that another path holds
// (with a payment to its supplier on it, discounted, or in a payment request
// whose cheque is on its way): it is not offered to the bank.
//
//   PCPEXPORTNAFIN_MOD::Execute(path, folio, cutDate);

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <QStringList>

namespace payables {

class PCPEXPORTNAFIN_MOD {
public:
    struct Result {
        bool written = false;    // the file is there complete
        int records = 0;
        qv::Currency total, largest, smallest;
        QStringList skipped;
        QStringList held;        // left out: another path holds them, each named with why
        QString message;         // the closing message shown
        // One more line of this amount: the count, the total, the smallest
        // and the largest.
        void Count(const qv::Currency& amount);
    };
    static Result Execute(const QString& path, short folio, const qv::Date& cutDate);
};

} // namespace payables
