/*
 * Keeps one master key in process memory and loads it on first demand from the environment or from
 * a key file. MasterKey() and SetMasterKey() fill the same held() string, so a key set by hand
 * wins over the settings until ResetMasterKey() empties it.
 */
#include "revenue/fiscal_print/DocumentMasterKey.h"

#include "runtime/core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace revenue::fiscal_print {

namespace {

QString& held()
{
    static QString key;
    return key;
}

// Either letter case passes; both callers lower-case the text before holding it, so the same
// digits end as the same key.
bool valid(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{32}$"));
    return hex.match(text).hasMatch();
}

} // namespace

QString MasterKeyFile()
{
    const QString file = qEnvironmentVariable("ZEP_DOCUMENT_KEY_FILE");
    if (!file.isEmpty())
        return file;
    return qv::FindKeyFile(QStringLiteral("document.key"));
}

QString MasterKey(QString* problem)
{
    if (!held().isEmpty())
        return held();
    QString text = qEnvironmentVariable("ZEP_DOCUMENT_KEY").trimmed();
    if (text.isEmpty()) {
        // Tested before the file is opened, so a key file open to others is refused rather than
        // read. A key given in the environment skips this test.
        if (qv::KeyFileOpenToOthers(MasterKeyFile())) {
            if (problem)
                *problem = QStringLiteral("El archivo de la llave maestra de los documentos (%1) lo pueden leer otros "
                                          "usuarios; debe ser legible solo por su dueño (chmod 600), o, el de la "
                                          "máquina en /etc/zep, por su dueño y su grupo (chmod 640).")
                               .arg(QDir::toNativeSeparators(MasterKeyFile()));
            return {};
        }
        QFile f(MasterKeyFile());
        if (!f.open(QIODevice::ReadOnly)) {
            if (problem)
                *problem = QStringLiteral("No se encontró la llave maestra de los documentos (%1).")
                               .arg(QDir::toNativeSeparators(MasterKeyFile()));
            return {};
        }
        // Only the first line of the file counts.
        text = QString::fromLatin1(f.readLine()).trimmed();
    }
    // A malformed key is not held, so the next call looks at the settings again.
    if (!valid(text)) {
        if (problem)
            *problem = QStringLiteral("La llave maestra de los documentos debe tener 32 dígitos hexadecimales.");
        return {};
    }
    held() = text.toLower();
    return held();
}

bool SetMasterKey(const QString& hex32)
{
    if (!valid(hex32))
        return false;
    held() = hex32.toLower();
    return true;
}

void ResetMasterKey() { held().clear(); }

} // namespace revenue::fiscal_print
