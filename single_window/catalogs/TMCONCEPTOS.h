#pragma once
// TMCONCEPTOS, "Conceptos de maíz": the kinds of charge a maize invoice line
// can carry (ZEP.MCONCEPTOS): id, name, the budget item charged and whether
// the concept is enabled. A new concept needs a budget item of the year the
// screen was opened in; its description is shown beside it.

#include "runtime/core/Date.h"
#include "runtime/screens/TransactionScreen.h"

namespace single_window {

class TMCONCEPTOS : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TMCONCEPTOS();
    static const qv::screens::TransactionDecl& Declaration();

    // The date whose year the budget items are looked up in: the day the
    // screen was opened.
    qv::Date LookupDate() const { return lookupDate_; }

protected:
    void qv_Init_all() override;

private:
    qv::Date lookupDate_;
};

} // namespace single_window
