// Report engine figures: a 10,000-row, 4-column report drawn the way the
// reports draw (page heading, column headings, one text per value, rules)
// and written to PDF. Prints the pages, the drawing and writing times and the
// time per page.
//
//   bench_report [rows] [--keep FILE.pdf]

#include "runtime/report/QVRView.h"
#include "runtime/report/QV_RPRIN_MOD.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Draws the fixed top of a page. Each QVAttris call sets the font for the texts after it, and the
// function leaves the bold one set, so the caller must choose the row font again.
void heading(QVRView& v, int page)
{
    v.QVAttris("Arial", 12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    v.QVDrawText("GERENCIA DE TESORERÍA", 48, 40, 768, 60, 257);
    v.QVAttris("Arial", 10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    v.QVDrawText("Relación de movimientos", 48, 62, 768, 79, 257);
    v.QVAttris("Arial", 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    v.QVDrawText("Fecha: 16/12/2026", 48, 40, 300, 56, 256);
    // The total is not known while pages are still being drawn, so the text carries a placeholder
    // for it.
    v.QVDrawText(QStringLiteral("Página %1 de {{Pages}}").arg(page), 568, 40, 768, 56, 258);
    // Drawn before the column headings so that they lie on top of the grey fill. It ends at 108,
    // just above the first row at 112.
    v.QvDrawRect(48, 90, 768, 108, 1, 0, 0, 0, 1, 224, 224, 224);
    v.QVAttris("Arial", 8, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    v.QVDrawText("FOLIO", 52, 92, 140, 108, 256);
    v.QVDrawText("CLIENTE", 150, 92, 460, 108, 256);
    v.QVDrawText("FECHA", 470, 92, 580, 108, 257);
    v.QVDrawText("IMPORTE", 590, 92, 764, 108, 258);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rows = 10000;
    QString keep;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--keep") && i + 1 < args.size()) keep = args[++i];
        else if (args[i].toInt() > 0) rows = args[i].toInt();
    }
    // Removes the PDF at the end unless --keep named another place.
    QTemporaryDir tmp;
    const QString pdf = keep.isEmpty() ? tmp.filePath(QStringLiteral("bench.pdf"))
                                       : QFileInfo(keep).absoluteFilePath();

    QElapsedTimer total;
    // Starts before the printer is set up, so the drawing time includes that setup.
    total.start();
    QVRView v;
    v.QVAttris("", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    v.SetLang(QStringLiteral("spa"));
    std::int32_t px = 96, py = 96;
    v.QVPrintInit(2, px, py, "QVPRN.INI", "", "", 1, 1, 1, 15840, 12240, 0, 1, 1, 0, 1, 1);
    // A result of 0 means the file cannot be written; the printer is closed before leaving.
    if (v.QVSetDocName(pdf) == 0) {
        v.QVEndPrinter();
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pdf));
        return 1;
    }
    const int lineHeight = 17;
    v.LineHeight = lineHeight;
    v.PageLines = QV_RPRIN_MOD::GraphicPageLines(py, lineHeight);
    v.Output = QStringLiteral("FIL");
    // Starts beyond the page's end, so that the first row opens page 1 through the same test as
    // every later page.
    int y = v.PageLines + 3, page = 0;
    for (int r = 1; r <= rows; ++r) {
        // Checks that the whole row fits, not just its top edge.
        if (y + lineHeight > v.PageLines) {
            v.QVNewPage();
            heading(v, ++page);
            v.QVAttris("Arial", 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            y = 112;
        }
        v.QVDrawText(QString::number(100000 + r), 52, y, 140, y + 16, 256);
        v.QVDrawText(QStringLiteral("CLIENTE NÚMERO %1 S.A. DE C.V.").arg(r % 977), 150, y, 460, y + 16, 0);
        // The day stays within 1 to 28 and so is valid in every month: row 29 gives 02/06/2026.
        v.QVDrawText(QStringLiteral("%1/%2/2026").arg(1 + r % 28, 2, 10, QLatin1Char('0')).arg(1 + r % 12, 2, 10, QLatin1Char('0')),
                     470, y, 580, y + 16, 257);
        // The C locale keeps the amounts the same on every machine: row 10 gives 125.25.
        v.QVDrawText(QLocale::c().toString(r * 12.5 + 0.25, 'f', 2), 590, y, 764, y + 16, 258);
        if (r % 5 == 0) v.QvDrawLine(48, y + 16, 768, y + 16, 0, 160, 160, 160);
        y += lineHeight;
    }
    // Taken before the last page is closed, so the writing time covers ending the page, the
    // document and the printer.
    const qint64 drawMs = total.elapsed();
    v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
    const qint64 totalMs = total.elapsed();
    // Read after the printer has ended, when the file is complete.
    const qint64 bytes = QFileInfo(pdf).size();

    std::printf("report to PDF: %d rows, 4 columns\n", rows);
    std::printf("pages            %d\n", page);
    std::printf("drawing          %lld ms\n", static_cast<long long>(drawMs));
    std::printf("writing PDF      %lld ms\n", static_cast<long long>(totalMs - drawMs));
    std::printf("total            %lld ms\n", static_cast<long long>(totalMs));
    std::printf("per page         %.2f ms\n", page ? double(totalMs) / page : 0.0);
    std::printf("file size        %lld KB\n", static_cast<long long>(bytes / 1024));
    if (!keep.isEmpty()) std::printf("kept             %s\n", qPrintable(pdf));
    return 0;
}
