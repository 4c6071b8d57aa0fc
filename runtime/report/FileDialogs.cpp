/*
 * Asks the user where to save a file and remembers the chosen folder for the next time.
 * AskSaveFileName starts in the caller's folder or, failing that, in the one FileDialogFolder
 * finds, and after acceptance passes the choice to RememberFileDialogFolder. The folder is kept in
 * the user's settings under the program's name, so it outlasts the process.
 */
#include "runtime/report/FileDialogs.h"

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
#include <QWidget>

namespace qv {

namespace {

const QString kLastFolder = QStringLiteral("FileDialogs/LastFolder");

QSettings userSettings()
{
    const QString program = QCoreApplication::applicationName();
    // QSettings cannot be copied; returning a fresh object builds it directly in the caller.
    return QSettings(QStringLiteral("ZEP"), program.isEmpty() ? QStringLiteral("ZEP") : program);
}

// The file list's dates in Spanish, whatever language the machine speaks
// (the list writes them with the machine's own).
class SpanishDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Column 3 of QFileSystemModel is the modification date. Other columns and roles, and
        // invalid dates, keep the base model's answer.
        if (role == Qt::DisplayRole && index.column() == 3)
            if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
                // The index belongs to this proxy, so the file model needs it mapped first.
                const QDateTime when = files->lastModified(mapToSource(index));
                if (when.isValid())
                    return QLocale(QLocale::Spanish, QLocale::Mexico).toString(when, QLocale::ShortFormat);
            }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

QString FileDialogFolder()
{
    const QString last = userSettings().value(kLastFolder).toString();
    // The stored folder may have been removed since, so it is checked on each use.
    if (!last.isEmpty() && QFileInfo(last).isDir())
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
    // Only a folder that exists replaces the remembered one.
    if (QFileInfo(folder).isDir())
        userSettings().setValue(kLastFolder, folder);
}

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& name, const QString& filter,
                        const QString& folder)
{
    const QString start = folder.isEmpty() || !QFileInfo(folder).isDir() ? FileDialogFolder() : folder;
    QFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog is the parent and deletes the proxy with itself.
    dialog.setProxyModel(new SpanishDates(&dialog));
    // Only the file part is used: out/sales.pdf proposes sales.pdf and leaves the starting folder
    // alone.
    if (!name.isEmpty())
        dialog.selectFile(QFileInfo(name).fileName());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString chosen = dialog.selectedFiles().value(0);
    RememberFileDialogFolder(chosen);
    return chosen;
}

} // namespace qv
