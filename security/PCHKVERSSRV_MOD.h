#pragma once
// Version check: the running version against the newest row published for
// the program's version name in ZEP.CONTROLSISTEMAVER.

#include "runtime/core/Date.h"

#include <QString>

namespace PCHKVERSSRV_MOD {
// current "S" when the running version equals the newest published one;
// otherwise "N", and the newest version, its date and download location when
// a row exists.
void Execute(const QString& versionName, const QString& runningVersion, QString& current, QString& newest,
             qv::Date& released, QString& download);

// The message of an outdated version (shown by the callers), and the
// download location opened afterwards: only an http(s) address is handed to
// the desktop. Shows the message and opens the location.
QString OutdatedMessage(const QString& newest, const qv::Date& released, const QString& download);
void ReportOutdated(const QString& newest, const qv::Date& released, const QString& download);
} // namespace PCHKVERSSRV_MOD
