/*
 * Reads user and host names from the environment and the system, and passes the length-limited
 * ones through fit.
 */
#include "runtime/core/SysInfo.h"

#include "runtime/core/StdFunctions.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace qv_stdfu_mod {
namespace {
// The cut comes before the trim, so leading blanks count towards the limit; a length of 0 or less
// gives an empty text.
QString fit(const QString& s, int bufferLength) {
    return qv::Trim(bufferLength > 0 ? s.left(bufferLength - 1) : QString());
}
} // namespace

QString UserLogin(int bufferLength) {
    QString name = qEnvironmentVariable("LOGNAME").trimmed();
    // Trimming first makes a blank variable count as missing.
    if (name.isEmpty()) name = qEnvironmentVariable("USER").trimmed();
    if (name.isEmpty()) {
        if (const passwd* pw = getpwuid(geteuid())) name = QString::fromLocal8Bit(pw->pw_name);
    }
    return fit(name, bufferLength);
}

QString WorkstationName(int bufferLength) { return fit(QSysInfo::machineHostName(), bufferLength); }

QString LogName() {
    const QString name = qEnvironmentVariable("LOGNAME");
    return name.trimmed().isEmpty() ? QStringLiteral("GUEST") : name;
}

} // namespace qv_stdfu_mod
