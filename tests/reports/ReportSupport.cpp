/*
 * Answers the parameter dialog of a report and reads back the file it wrote. The dialog is modal
 * and holds up the caller, so AnswerDialog must be armed before the report starts; its timer then
 * fires inside the dialog's own event loop. PrintedPages does this in order: file chooser, answer,
 * report, PDF text.
 */
#include "ReportSupport.h"

#include "runtime/core/Ansi.h"
#include "runtime/report/QVRView.h"
#include "runtime/ui/Dialogs.h"
#include "tests/support/PdfText.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace reporttest {

void AnswerDialog(int output, const QStringList& texts, bool cancel, bool* asked)
{
    // Ends with the test: an answer armed for a dialog that never came
    // answers nothing in a later test.
    auto* timer = new QTimer(zeptest::ThisTest());
    timer->setInterval(20);
    // Shared because the lambda holds its captures as constant copies; 250 misses at 20 ms make
    // the five seconds.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
        if (!dlg) {
            if (++*tries > 250)
                timer->deleteLater();
            return;
        }
        // Stopped before any typing, since simulated input can process events and a further tick
        // would answer twice.
        timer->stop();
        timer->deleteLater();
        if (asked)
            *asked = true;
        // Surplus texts are ignored, and boxes without a text keep their contents.
        for (int i = 0; i < texts.size() && i < dlg->AskTBox.size(); ++i) {
            dlg->AskTBox[i]->setFocus();
            dlg->AskTBox[i]->selectAll();
            QTest::keyClicks(dlg->AskTBox[i], texts[i]);
        }
        // The output list, when the dialog asks for one (a text entry's list stays hidden).
        QComboBox* combo = dlg->AskCombo.isEmpty() ? nullptr : dlg->AskCombo.last();
        if (combo && combo->isVisible())
            zeptest::Choose(combo, output);
        QTest::mouseClick(dlg->findChild<QPushButton*>(cancel ? QStringLiteral("AskBtn1") : QStringLiteral("AskBtn0")),
                          Qt::LeftButton);
    });
    timer->start();
}

QStringList PrintedPages(const std::function<void()>& report, const QStringList& texts)
{
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    QVRView::SetFileChooser([pdf](const QString&) { return pdf; });
    bool asked = false;
    AnswerDialog(2, texts, false, &asked);
    report();
    // The chooser is static, so it is reset for later reports.
    QVRView::SetFileChooser({});
    QStringList pages;
    if (!QFile::exists(pdf))
        return pages;
    // Blank pieces are dropped: "A\fB\f" splits in three but gives two entries.
    for (const QString& page : zeptest::PdfText(pdf).split(QLatin1Char('\f')))
        if (!page.trimmed().isEmpty())
            pages << page.simplified();
    return pages;
}

QString FileText(const QString& path)
{
    QFile f(path);
    // An unreadable file gives the same empty text as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return qv::FromAnsi(f.readAll());
}

} // namespace reporttest
