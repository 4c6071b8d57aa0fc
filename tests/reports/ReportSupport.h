#pragma once
// What the report tests share: answering the report-parameter dialog as the
// user would, and reading what a report wrote (a PDF's text by pages, a text
// file).

#include <QString>
#include <QStringList>
#include <functional>

namespace reporttest {

// Answers the next report-parameter dialog: types `texts` into its text boxes
// (in order), picks `output` (0 "Pantalla", 1 "Impresora", 2 "Archivo") and
// presses OK, or Cancel when `cancel`. `asked` (optional) is set when the
// dialog came. It waits five seconds for the dialog, and never past the end of
// the test.
void AnswerDialog(int output, const QStringList& texts = {}, bool cancel = false, bool* asked = nullptr);

// Runs a graphic report whose dialog is answered with "Archivo": the PDF it
// writes is read back as text, one entry per page (blanks simplified).
QStringList PrintedPages(const std::function<void()>& report, const QStringList& texts = {});

// The contents of a file the text-file output wrote (ANSI code page).
QString FileText(const QString& path);

} // namespace reporttest
