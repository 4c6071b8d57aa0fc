#pragma once
// Start of the organisation's outside CFDI loader program. The program's file
// is a setting: key "CargadorCfdi" of section "QVFiles" in the program's INI
// file (the full path of the loader). The loader is started on its own, with
// no arguments and from its own folder; nothing comes back from it and the
// revenue program does not wait for it. A missing setting, a missing file or
// a program that does not start is told to the user; nothing else happens.

#include <QString>
#include <QStringList>
#include <functional>

namespace WCARGADECFDI {

// Starts the loader; returns 0.
int Execute();

// The loader's file as configured ("" when not configured).
QString LoaderPath();

// How a program is started without waiting (default: a detached process).
// Returns whether it started. Tests intercept it; returns the previous one.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments,
                                          const QString& workingFolder)>;
ProgramStarter SetProgramStarter(ProgramStarter starter);

} // namespace WCARGADECFDI
