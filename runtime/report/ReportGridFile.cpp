/*
 * Turns the text items of a recorded document into lines of characters, as a string or as ANSI
 * bytes. GridText goes page by page: it files each text line as a fragment under its row, then
 * writes the rows from 0 to the last used one. The document's grid size converts drawing units
 * into rows and columns.
 */
#include "runtime/report/ReportGridFile.h"

#include "runtime/core/Ansi.h"
#include "runtime/report/ReportDocument.h"

#include <algorithm>
#include <map>

namespace qv::report {

namespace {

struct Fragment {
    int col;
    int order;
    QString text;
};

// Breaks a text into at most `rows` lines of `width` columns at blanks; the
// last line keeps whatever is left, so no character is dropped.
QStringList wrapText(const QString& text, int width, int rows)
{
    QStringList out;
    QString rest = text;
    // A blank exactly at index width still counts, so a line may fill the whole width. With width
    // 7 and two rows, "ABC DEF GHI" is cut at index 7 into "ABC DEF" and "GHI"; without a usable
    // blank the cut falls hard at width.
    while (out.size() < rows - 1 && rest.size() > width) {
        int cut = rest.lastIndexOf(QLatin1Char(' '), width);
        if (cut <= 0) cut = width;
        out << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    out << rest;
    return out;
}

} // namespace

QString GridText(const ReportDocument& doc)
{
    // At least 1, because both sizes are divisors below.
    const int gx = std::max(1, doc.gridX);
    const int gy = std::max(1, doc.gridY);
    const bool html = doc.format == 2;
    QString out;
    // Whether anything but blanks has been written yet: asked for every line,
    // so it is kept rather than found by trimming the whole output each time.
    bool written = false;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0 && !html) out += QLatin1Char('\f');
        std::map<int, std::vector<Fragment>> rows;
        int order = 0;
        for (const ReportItem& it : doc.pages[size_t(p)].items) {
            if (it.kind != ItemKind::Text) continue;
            const int left = std::min(it.left, it.right), right = std::max(it.left, it.right);
            const int top = std::min(it.top, it.bottom), bottom = std::max(it.top, it.bottom);
            const int c0 = std::max(0, left / gx);
            // Both end columns count: with gx 8, left 16 and right 95 give columns 2 to 11, a
            // width of 10.
            const int width = std::max(1, right / gx - left / gx + 1);
            const int row0 = std::max(0, top / gy);
            const int rowsAvail = std::max(1, (bottom - top + 1) / gy);
            QStringList lines;
            const QStringList given = doc.shownText(it.text).split(QLatin1Char('\n'));
            for (QString l : given) {
                if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
                if ((it.align & WordBreak) && rowsAvail > 1)
                    lines += wrapText(l, width, std::max(1, rowsAvail - int(lines.size())));
                else
                    lines << l;
            }
            for (int i = 0; i < lines.size(); ++i) {
                const QString& l = lines[i];
                int col = c0;
                // With c0 10 and width 8, a text of 5 characters starts at column 13 when
                // right-aligned and at 11 when centred; one wider than its box starts at c0.
                if ((it.align & 3) == AlignRight) col = std::max(c0, c0 + width - int(l.size()));
                else if ((it.align & 3) == AlignCenter) col = std::max(c0, c0 + (width - int(l.size())) / 2);
                rows[row0 + i].push_back({col, order++, l});
            }
        }
        if (rows.empty()) continue;
        const int lastRow = rows.rbegin()->first;
        // Rows without a fragment still get their line end, which keeps the texts below them at
        // their height.
        for (int r = 0; r <= lastRow; ++r) {
            auto found = rows.find(r);
            if (found != rows.end()) {
                auto& frags = found->second;
                // The sort is stable so that fragments of one column stay in drawing order.
                std::stable_sort(frags.begin(), frags.end(),
                                 [](const Fragment& a, const Fragment& b) { return a.col < b.col; });
                QString line;
                for (const Fragment& f : frags) {
                    if (f.col > line.size()) line += QString(f.col - line.size(), QLatin1Char(' '));
                    else if (f.col < line.size() && !f.text.isEmpty()) line += QLatin1Char(' ');
                    line += f.text;
                }
                // a sheet starts with its first fragment, wherever it was drawn
                if (html && !written) {
                    // Discards the blank lines put out so far, so that the first fragment lands at
                    // the very start of the file.
                    out.clear();
                    qsizetype lead = 0;
                    while (lead < line.size() && line[lead] == QLatin1Char(' ')) ++lead;
                    line.remove(0, lead);
                }
                if (!line.trimmed().isEmpty())
                    written = true;
                out += line;
            }
            out += QLatin1String("\r\n");
        }
    }
    return out;
}

QByteArray GridFileBytes(const ReportDocument& doc)
{
    return qv::ToAnsi(GridText(doc));
}

} // namespace qv::report
