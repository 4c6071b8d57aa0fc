#pragma once
// Every test program reads its settings from places of its own, never from
// the machine's: before main() runs, the system's configuration folder
// (ZEP_SYSTEM_CONFIG_DIR), the user's configuration folder (XDG_CONFIG_HOME,
// where the per-user settings of organisation "ZEP" are kept too) and the
// installation folder (qv::SetProgramSettingsFolderForTests) are pointed at
// empty folders of the run, removed at its end; the keys the environment may
// name (ZEP_SITE_KEY, ZEP_DOCUMENT_KEY and their files) are forgotten. A
// machine with /etc/zep and ~/.config/ZEP filled in gives the same results as
// an empty one. Linked into every test program (and every worker a test
// starts) by the build; a program started by a test keeps the test's places.

#include <QString>
#include <QStringList>

namespace zeptest {

// The run's own places: beside the program, the system's folder, the user's
// configuration folder (of which "ZEP" is the programs' folder).
QString OwnSettingsRoot();
// The places this program would have read on this machine, were it not a
// test: beside the executable, the system's folder, the user's "ZEP" folder.
QStringList MachineSettingsFolders();
// Empties the run's own places, as they were when the program started: every
// test starts on empty places whatever a test before it in the process wrote
// there (called as each test starts). A program that was handed its places by
// the test that started it leaves them alone.
void EmptyOwnSettingsPlaces();

} // namespace zeptest
