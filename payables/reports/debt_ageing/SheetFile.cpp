/*
 * Writes spreadsheet rows as HTML table text and handles the output file around them. TableRow
 * lays out one row as text lines in a band, and AmountCells prepares the amount cells such a row
 * can take. SaveAndOpen wraps a report's write callback: it prepares the path, runs the callback,
 * then announces and opens the result.
 */
#include "payables/reports/debt_ageing/SheetFile.h"

#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/ui/ShellAccess.h"

#include <QDir>
#include <QFileInfo>

using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace payables::debt_ageing {

namespace {
constexpr int kLeft = 256, kRight = 258, kLine = 17;
}

void TableRow(ReportRun& run, const QList<Cell>& cells)
{
    // Each cell takes one line of 17 units and the two extra lines hold the TABLE tags, so three
    // cells give a band of 85 units.
    run.Band(kLine * int(cells.size() + 2), [&](int y) {
        run.Text(u"<TABLE border = 1>"_s, 16, y, 159, y + 16, kLeft);
        int top = y + kLine;
        for (const Cell& c : cells) {
            run.Text(u"<TD>"_s, 32, top, 63, top + 16, kLeft);
            // An empty cell still gets its TD pair, which keeps the cells after it in their
            // columns.
            if (!c.text.isEmpty())
                run.Text(qv::report::HtmlText(c.text), 88, top, c.right ? c.right : 495, top + 16,
                         c.right ? kRight : kLeft);
            run.Text(u"</TD>"_s, 504, top, 543, top + 16, kLeft);
            top += kLine;
        }
        run.Text(u"</TABLE>"_s, 16, top, 79, top + 16, kLeft);
    });
}

QList<Cell> AmountCells(const Amounts& a, const QList<Column>& columns)
{
    QList<Cell> cells;
    for (const Column c : columns)
        cells << Cell{qv_stdfu_mod::FormatNumber(a[c], kAmountPicture), 199};
    return cells;
}

bool SaveAndOpen(const QString& name, QWidget* owner, const std::function<bool(const QString& path)>& write)
{
    const QString path = qv::report::PrepareOutputFile(name);
    if (path.isEmpty())
        return false;   // the user keeps the file that is there
    if (!write(path)) {
        qv::report::AnnounceFile(path, false);
        return false;
    }
    // Written by the program: the shell may open it wherever the output folder is.
    qv::NoteWrittenFile(path);
    qv::ShowMessage(u"El archivo quedo guardado como: "_s + name + u" en "_s +
                        QDir::toNativeSeparators(QFileInfo(path).absolutePath()),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    clsQVShell().QVOpenDoc(path, owner);
    return true;
}

bool OpenSheetFile(ReportRun& run, const QString& path) { return run.OpenTextFile(path, 2); }

} // namespace payables::debt_ageing
