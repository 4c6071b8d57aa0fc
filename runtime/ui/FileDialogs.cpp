#include "runtime/ui/FileDialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QWidget>

namespace qv {

namespace {

const QString kLastFolder = QStringLiteral("FileDialogs/LastFolder");

QSettings userSettings()
{
    const QString program = QCoreApplication::applicationName();
    return QSettings(QStringLiteral("ZEP"), program.isEmpty() ? QStringLiteral("ZEP") : program);
}

// The file list's dates in Spanish, whatever language the machine speaks
// (the list writes them with the machine's own).
class SpanishDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() == 3)
            if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
                const QDateTime when = files->lastModified(mapToSource(index));
                if (when.isValid())
                    return QLocale(QLocale::Spanish, QLocale::Mexico).toString(when, QLocale::ShortFormat);
            }
        return QIdentityProxyModel::data(index, role);
    }
};

// A folder the system keeps for itself (processes, devices, the kernel's
// settings): no file of the user's lives there, and listing it may read files
// that never end, so a dialog never starts there again.
bool SystemFolder(const QString& folder)
{
    const QByteArray type = QStorageInfo(folder).fileSystemType();
    return type == "proc" || type == "sysfs" || type == "devtmpfs" || type == "devpts" || type == "debugfs" ||
           type == "securityfs" || type == "cgroup" || type == "cgroup2";
}

} // namespace

QString FileDialogFolder()
{
    const QString last = userSettings().value(kLastFolder).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir() && !SystemFolder(last))
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void RememberFileDialogFolder(const QString& file)
{
    if (file.trimmed().isEmpty())
        return;
    const QString folder = QFileInfo(file).absolutePath();
    if (QFileInfo(folder).isDir() && !SystemFolder(folder))
        userSettings().setValue(kLastFolder, folder);
}

namespace {

QString StartFolder(const QString& folder)
{
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? FileDialogFolder() : folder;
}

// Runs a dialog of ours (Spanish dates in its list) and answers the first file
// chosen ("" when cancelled), remembering its folder.
QString Ask(QFileDialog& dialog, bool rememberItself)
{
    dialog.setProxyModel(new SpanishDates(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString chosen = dialog.selectedFiles().value(0);
    if (rememberItself && !chosen.isEmpty())
        userSettings().setValue(kLastFolder, chosen);
    else
        RememberFileDialogFolder(chosen);
    return chosen;
}

} // namespace

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& name, const QString& filter,
                        const QString& folder)
{
    QFileDialog dialog(parent, title, StartFolder(folder), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!name.isEmpty())
        dialog.selectFile(QFileInfo(name).fileName());
    return Ask(dialog, false);
}

QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter, const QString& folder)
{
    QFileDialog dialog(parent, title, StartFolder(folder), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Ask(dialog, false);
}

QString AskFolder(QWidget* parent, const QString& title, const QString& folder)
{
    QFileDialog dialog(parent, title, StartFolder(folder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return Ask(dialog, true);
}

} // namespace qv
