#pragma once
// The payment-receipt tests on the demo rows of branch 1, unit 1: invoice
// FPG-00000201 (PPD, stamped, 1,500.50) paid by receipt RPG-00000001 (not
// stamped, bank 2 and reference 4455667788, one distribution row) and the
// empty pending receipt RPG-00000002. The CFD folder is the test's, the print
// hosts are set, the desktop's opener is intercepted, and one simulator
// serves the whole program.

#include "tests/support/ScreenTest.h"
#include "tests/support/Simulator.h"

#include "runtime/ui/ShellAccess.h"

#include <QStringList>
#include <QTemporaryDir>

namespace paymentstest {

using zeptest::EngineName;

zeptest::Simulator& Sim();

class PaymentsDbTest : public zeptest::ScreenTest {
protected:
    PaymentsDbTest();
    void SetUp() override;
    void TearDown() override;

    QString Receipt(const char* column, const char* folio = "00000001");

    QStringList opened;   // what was handed to the desktop

private:
    qv::DesktopOpener previousOpener_;
    QTemporaryDir tmp_;
};

} // namespace paymentstest
