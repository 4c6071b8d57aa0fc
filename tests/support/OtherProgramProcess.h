#pragma once
// Another program on the test's embedded database: a connection whose work
// runs in a process of its own (OtherProgramMain.cpp), so that the locks it
// takes are another process's, as between two programs on one machine. What
// a test asks of it (statements and their rows, commit, rollback, ...) goes
// to that process and back; it ends, undoing what it did not commit, when the
// connection is destroyed.
//
//     qv::data::DbError e;
//     auto other = zeptest::OpenOtherProgram(folder, e);   // nullptr, and e, when it cannot open
//     other->exec("UPDATE ZEP.BCBANCO SET ...");           // held, uncommitted, by the other process

#include "runtime/data/Driver.h"

#include <QString>

#include <memory>

namespace zeptest {

std::unique_ptr<qv::data::DriverConnection> OpenOtherProgram(const QString& folder, qv::data::DbError& error);

} // namespace zeptest
