/*
 * Launches a configured outside program: Execute reads its path from the INI file, checks the file
 * and hands it to StartDetached. That goes through a replaceable starter when one is set and
 * through QProcess otherwise. Each failure ends in a message.
 */
#include "revenue/queries/WCARGADECFDI.h"

#include "runtime/core/Message.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace WCARGADECFDI {

namespace {

const QString kTitle = QStringLiteral("Carga de CFDI");

// The local static is built on first use, so the starter can be set at any time, even during
// start-up.
ProgramStarter& Starter()
{
    static ProgramStarter starter;
    return starter;
}

bool StartDetached(const QString& program, const QStringList& arguments, const QString& folder)
{
    // An empty starter means the default, so passing an empty one to SetProgramStarter brings
    // QProcess back.
    if (Starter())
        return Starter()(program, arguments, folder);
    return QProcess::startDetached(program, arguments, folder);
}

} // namespace

ProgramStarter SetProgramStarter(ProgramStarter starter)
{
    // The moved-from starter is given its new value at once; handing the returned one back later
    // restores the former state.
    ProgramStarter previous = std::move(Starter());
    Starter() = std::move(starter);
    return previous;
}

QString LoaderPath()
{
    if (QV_DISP_MOD::IniFile.isEmpty())
        return {};
    return QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("QVFiles"), QStringLiteral("CargadorCfdi"))
        .trimmed();
}

// The result is 0 on success and failure alike, so a caller cannot tell them apart by it.
int Execute()
{
    const QString path = LoaderPath();
    if (path.isEmpty()) {
        qv::ShowMessage(QStringLiteral("No está configurado el programa de carga de CFDI (UVANDREL): falta la clave "
                                       "\"CargadorCfdi\" de la sección [QVFiles] en %1. No se inició la carga.")
                            .arg(QV_DISP_MOD::IniFile.isEmpty() ? QStringLiteral("el archivo INI del programa")
                                                                 : QDir::toNativeSeparators(QV_DISP_MOD::IniFile)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning, kTitle);
        return 0;
    }
    const QFileInfo file(path);
    // A folder can exist and count as executable, so being a plain file is tested as well.
    if (!file.exists() || !file.isFile() || !file.isExecutable()) {
        qv::ShowMessage(QStringLiteral("No se encontró el programa de carga de CFDI %1. No se inició la carga.")
                            .arg(QDir::toNativeSeparators(path)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning, kTitle);
        return 0;
    }
    // The configured file itself, with no arguments: no command line is built.
    if (!StartDetached(file.absoluteFilePath(), {}, file.absolutePath()))
        qv::ShowMessage(QStringLiteral("No fue posible iniciar el programa de carga de CFDI %1.")
                            .arg(QDir::toNativeSeparators(path)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning, kTitle);
    return 0;
}

} // namespace WCARGADECFDI
