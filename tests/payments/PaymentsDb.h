#pragma once
// The payment-receipt tests on the demo rows of branch 1, unit 1: invoice
// FPG-00000201 (PPD, stamped, 1,500.50) paid by receipt RPG-00000001 (not
// stamped, bank 2 and reference 4455667788, one distribution row) and the
// empty pending receipt RPG-00000002. The CFD folder is the test's, the print
// hosts are set, the desktop's opener is intercepted, and one simulator
// serves the whole program.

#include "tests/support/StampingTest.h"

#include <QString>

namespace paymentstest {

using zeptest::EngineName;
using zeptest::Sim;

class PaymentsDbTest : public zeptest::StampingTest {
protected:
    PaymentsDbTest();
    void SetUp() override;

    QString Receipt(const char* column, const char* folio = "00000001");
    // The national folio of the one ZAVOD made, checked to be the one after the
    // highest its branch, unit and year had drawn before it, and now the highest.
    int TakenNationalFolio();
};

} // namespace paymentstest
