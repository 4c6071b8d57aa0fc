#pragma once
// Screens that stamp, print and hand files to the desktop, on a test
// database: the test program's one services simulator (started at first use,
// kept to the end and reset before every test), a CFD folder of the test's
// own, the print hosts set as a deployment sets them, and the desktop's opener
// intercepted (what it was handed is in `opened`).
//
//     class IssueDbTest : public zeptest::StampingTest {
//     protected:
//         IssueDbTest() : StampingTest({.demo = true, .resetTables = {...}}) {}
//     };
//     TEST_P(IssueDbTest, ...) { ... EXPECT_EQ(Sim().Stamped().size(), 1); EXPECT_EQ(opened.size(), 1); }
//
// A fixture of its own that only needs the simulator calls Sim() in its
// SetUp and resets it there; the simulator stays for the whole program.
//
// CMake: DEPS zep_stampingtest, and add_dependencies(test_x zepsim).

#include "tests/support/ScreenTest.h"
#include "tests/support/Simulator.h"

#include "runtime/ui/ShellAccess.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

namespace zeptest {

// The test program's services simulator: started at first use, stopped at the end.
Simulator& Sim();

// Print hosts by role ("cfdi_print", "zavod_print_qa", ...).
using PrintHosts = QList<std::pair<QString, QString>>;
// The CFDI prints of production and of QA.
PrintHosts CfdiPrintHosts();

class StampingTest : public ScreenTest {
protected:
    StampingTest(DbOptions options, QStringList datastores = {QStringLiteral("Default")},
                 PrintHosts hosts = CfdiPrintHosts());
    void SetUp() override;
    void TearDown() override;

    // The CFD folder of the test (made when something is written there).
    QString CfdFolder() const;

    QStringList opened;   // what was handed to the desktop

private:
    PrintHosts hosts_;
    qv::DesktopOpener previousOpener_;
    bool openerSet_ = false;
    QTemporaryDir tmp_;
};

} // namespace zeptest
