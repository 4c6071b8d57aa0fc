/*
 * Takes the name or path of an outside program from the settings and starts it detached, telling
 * the caller only whether the start succeeded.
 */
#include "payables/nafin/PPAGOBONIFICACION_MOD.h"

#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace payables {

QString PPAGOBONIFICACION_MOD::Program()
{
    QString p;
    if (!QV_DISP_MOD::IniFile.isEmpty())
        p = QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("UMOSKARIN"),
                                      QStringLiteral("BonusPaymentProgram"))
                .trimmed();
    return p.isEmpty() ? QStringLiteral("Quenlith") : p;
}

bool PPAGOBONIFICACION_MOD::Execute()
{
    const QString program = Program();
    QString path = program;
    // A setting with a slash is used as the path itself.
    if (!program.contains(QLatin1Char('/'))) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(program);
        path = QFileInfo(beside).isExecutable() ? beside : QStandardPaths::findExecutable(program);
    }
    // The path is empty when the search found nothing, which counts as not started.
    const bool started = !path.isEmpty() && QProcess::startDetached(path, {});
    // Done after a failed start too.
    QApplication::restoreOverrideCursor();
    return started;
}

} // namespace payables
