#include "revenue/concepts/TMOTCAN.h"

#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace revenue {

QString TMOTCAN::Program()
{
    QString p;
    if (!QV_DISP_MOD::IniFile.isEmpty())
        p = QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("UTERVAL"),
                                      QStringLiteral("CancelReasonsProgram"))
                .trimmed();
    return p.isEmpty() ? QStringLiteral("KAZOPT") : p;
}

bool TMOTCAN::Execute()
{
    const QString program = Program();
    // A bare name is looked for beside the program first, then in the PATH.
    QString path = program;
    if (!program.contains(QLatin1Char('/'))) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(program);
        path = QFileInfo(beside).isExecutable() ? beside : QStandardPaths::findExecutable(program);
    }
    if (path.isEmpty() || !QProcess::startDetached(path, {}))
        return false;   // nothing is shown: the option does nothing
    QApplication::restoreOverrideCursor();
    return true;
}

} // namespace revenue
