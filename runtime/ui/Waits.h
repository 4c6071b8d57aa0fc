#pragma once
// Waiting on the user-interface thread: pauses and outside programs, each
// keeping the windows painted and usable while it waits.

#include <QString>
#include <QStringList>

namespace qv_stdfu_mod {
// Starts "program parameters" as a new process and returns when it has ended,
// processing events meanwhile; always 0. A program that cannot start raises
// qv::QvError (53 "File not found: <program>") to the caller's error handling.
// The program is started directly (no command shell); the parameter text is
// split at blanks, double quotes grouping.
int ShellWait(const QString& program, const QString& parameters);
// Pauses up to ms milliseconds, returning early when an event arrives.
void SleepMs(int ms);
} // namespace qv_stdfu_mod

namespace qv_sysfn_mod {
// Blocks the thread for the seconds given (no events processed) and returns 0;
// 1 at once for a negative value or one above 32768.
int Sleep(int seconds);
} // namespace qv_sysfn_mod

namespace qv {
// Outside programs now being waited for; while above zero no screen closes.
int OutsideProgramsWaiting();
// Runs a started program to its end (shared by ShellWait and the shell's modal
// start); returns the process's exit code, or -1 when it could not start.
int RunAndWait(const QString& program, const QStringList& arguments);
} // namespace qv
