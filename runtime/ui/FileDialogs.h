#pragma once
// The programs' file dialogs (save a report, a spreadsheet, a PDF): they start
// in the folder the user last chose a file in, else in the user's documents
// folder, else in the home folder (never the folder the program was started
// from), and they speak Spanish like the rest of Qt's texts, the dates of the
// file list included.
//
//   const QString file = qv::AskSaveFileName(this, "Guardar como PDF", "Ventas.pdf", "Documentos PDF (*.pdf)");
//   if (file.isEmpty()) return;   // cancelled

#include <QString>

class QWidget;

namespace qv {

// The folder a file dialog starts in when its caller gives none: the last
// folder a file was chosen in (kept per user), else the documents folder,
// else the home folder; only a folder that exists.
QString FileDialogFolder();
// Remembers the folder of a chosen file for the next dialog.
void RememberFileDialogFolder(const QString& file);

// The save dialog: starts in `folder` (FileDialogFolder() when empty) with the
// name proposed, asks before replacing a file, and answers the chosen path
// ("" when cancelled). The folder chosen is remembered.
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& name, const QString& filter,
                        const QString& folder = {});
// The open dialog: starts in `folder` (FileDialogFolder() when empty or gone)
// and answers the chosen file ("" when cancelled); its folder is remembered.
QString AskOpenFileName(QWidget* parent, const QString& title, const QString& filter, const QString& folder = {});
// The folder dialog: starts in `folder` (FileDialogFolder() when empty or
// gone); the chosen folder is remembered.
QString AskFolder(QWidget* parent, const QString& title, const QString& folder = {});

} // namespace qv
