/*
 * Draws payment-request letters on one graphic report, as bands whose texts are placed relative to
 * the band's top. Open starts the run and installs the heading callback, Print draws a letter and
 * Close ends the run. The callback finds title, number and date through current_, so that pointer
 * must be set before a page can begin. Both variants share the same bands and differ in some
 * coordinates, the observation line and the signature columns.
 */
#include "single_window/payment/PaymentRequestLetter.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/report/ReportFrame.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace single_window {

namespace {

constexpr int kLineHeight = 15;
// Counted in characters, not in drawing units. LineCount and GetLine must be given the same width,
// or the count would not fit the lines.
constexpr int kListWidth = 105;
// The letter's positions are laid out at 120 units an inch (a page of 1020
// by 1320).
constexpr int kUnitsPerInch = 120;
constexpr int kLeftLine = 256, kRightLine = 258, kCentred = 257, kWrapped = 16, kLeftClipped = 0;
const QString kSans = u"MS Sans Serif"_s;

bool maize(const PaymentRequestLetter& l)
{
    return l.variant == PaymentRequestLetter::Variant::Maize;
}

} // namespace

QString LetterDateText(const qv::Date& date)
{
    // September is spelled here and does not depend on what DateName returns; the other months
    // come from it.
    const QString month = date.month() == 9 ? u"Septiembre"_s : qv_stdfu_mod::DateName(2, date, u"spa"_s);
    return u"Fecha: %1 de %2 de %3"_s.arg(date.day()).arg(month).arg(date.year(), 4, 10, QLatin1Char('0'));
}

QStringList LetterListLines(const QString& list)
{
    QStringList lines;
    if (list.isEmpty())
        return lines;
    const short count = qv_strf_mod::LineCount(list, kListWidth);
    // Lines are numbered from 1, so the last one is `count` itself.
    for (short n = 1; n <= count; ++n)
        lines << qv_strf_mod::GetLine(list, n, kListWidth);
    return lines;
}

// Constructor and destructor are defined here because the header only declares ReportRun, and the
// unique_ptr needs the complete type to destroy it.
PaymentLetterOutput::PaymentLetterOutput() = default;
PaymentLetterOutput::~PaymentLetterOutput() = default;

bool PaymentLetterOutput::Open(const QString& documentName)
{
    run_ = std::make_unique<qv::report::ReportRun>(kLineHeight,
                                                   qv::report::FrameRules{.pageRule = qv::report::PageRule::WholePage});
    if (!run_->OpenGraphic(u"SCR"_s, documentName, {.orientation = 1, .resolution = kUnitsPerInch, .maximised = true})) {
        // Dropping the run makes a later Print or Close do nothing, so a refused document needs no
        // further check there.
        run_.reset();
        return false;
    }
    run_->SetHeading([this](qv::report::ReportRun& r) { return header(r); });
    return true;
}

int PaymentLetterOutput::header(qv::report::ReportRun& run)
{
    // Dereferenced without a check: it relies on Print having set current_ before the first page.
    // The coordinates below are those of the page, not of a band.
    const PaymentRequestLetter& l = *current_;
    // At the letter's 120 units an inch a 10-point line is 20 units high:
    // each box holds its text whole, descenders included (22 high); the
    // services title ends where the number's box begins, so that it is not
    // cut at it, and the date keeps its right edge.
    run.Font(kSans, 10);
    run.Text(LetterDateText(l.date), 580, 192, 886, 214, kRightLine);
    if (maize(l))
        run.Text(l.title, 594, 220, 838, 242, kRightLine);
    else
        run.Text(l.title, 664, 222, 877, 244, kLeftLine);
    run.Text(qv_stdfu_mod::FormatNumber(int(l.number), u"#####0;-####0"_s), 877, 220, 918, 242, kRightLine);
    return 281;
}

void PaymentLetterOutput::Print(const PaymentRequestLetter& l)
{
    if (!run_)
        return;
    qv::report::ReportRun& run = *run_;
    // Keeps the address and not a copy, so the letter must stay alive until the next Print or
    // Close; later pages of the same letter read their heading from it.
    current_ = &l;
    // Every letter opens its own page.
    run.setLine(run.pageLines() + 1);

    run.Band(75, [&](int y) {
        run.Font(kSans, 10, true);
        run.Text(l.addressee, 76, y + 13, 315, y + 28, kLeftLine);
        run.Text(u"Presente"_s, 76, y + 37, 138, y + 52, kLeftLine);
    });
    run.Band(101, [&](int y) {
        run.Font(kSans, 10);
        // The maize text box ends at y + 63 to leave room for the observation that starts at y +
        // 67; services letters have no such line and use the space down to y + 82.
        run.Text(l.request, 74, y + 9, 909, y + (maize(l) ? 63 : 82), kWrapped);
        if (maize(l))
            run.Text(l.observation, 74, y + 67, 910, y + 89, kLeftClipped);
    });
    run.Band(111, [&](int y) {
        run.Font(kSans, 10, true);
        // The label in bold is about 198 units wide: the amount's box begins
        // past it and holds the largest amount (right-aligned, it grows to
        // the left).
        run.Text(qv_stdfu_mod::FormatNumber(l.amount, u"###,###,##0.00;-##,###,##0.00"_s), 278, y + 12, 426, y + 34,
                 kRightLine);
        run.Text(l.amountInWords, 74, y + 39, 915, y + 100, kWrapped);
        run.Text(u"Por la cantidad de  $"_s, 74, y + 11, 278, y + 33, kLeftLine);
    });
    run.Band(119, [&](int y) {
        run.Font(kSans, 10);
        run.Text(l.paragraph, 75, y + 10, 947, y + 73, kWrapped);
        run.Font(kSans, 10, true);
        run.Text(l.listHeading, 71, y + 99, maize(l) ? 422 : 464, y + 114, kLeftLine);
    });
    // Each line is a band of its own, so a long list can go on over several pages; an empty list
    // draws none.
    for (const QString& line : LetterListLines(l.list))
        run.Band(27, [&](int y) {
            run.Font(kSans, 10);
            run.Text(line, 71, y + 3, 805, y + 18, kLeftLine);
        });
    run.Band(132, [&](int y) {
        run.Font(kSans, 10);
        run.Text(l.closing, 69, y + 5, 941, y + 47, kWrapped);
    });
    run.Band(320, [&](int y) {
        // rule1 and rule2 are the ends of the signature line, left and right the box shared by
        // name and post, and the label has its own box.
        struct Column {
            int rule1, rule2, left, right, labelLeft, labelRight;
            const char* label;
        };
        const bool m = maize(l);
        // The empty third entry gives both arrays the same type, so that one reference can pick
        // either; the count of 2 keeps it from being drawn.
        const std::array<Column, 3> maizeColumns{{{105, 396, 76, 325, 223, 266, "Elaboró"},
                                                  {591, 882, 562, 811, 708, 754, "Autorizó"},
                                                  {}}};
        const std::array<Column, 3> serviceColumns{{{36, 327, 32, 281, 154, 197, "Elaboró"},
                                                    {337, 628, 333, 582, 458, 497, "Revisó"},
                                                    {638, 929, 634, 883, 755, 801, "Autorizó"}}};
        const auto& columns = m ? maizeColumns : serviceColumns;
        const int count = m ? 2 : 3;
        for (int i = 0; i < count; ++i) {
            const Column& c = columns[size_t(i)];
            run.Rule(c.rule1, y + 280, c.rule2, y + 280);
            if (m)
                run.Font(kSans, 9);
            else
                run.Font(u"Arial"_s, 8);
            const int nameBottom = m ? 299 : 300, postBottom = m ? 316 : 317;
            // Columns and signatures share the index: the authorising person is signature 1 on a
            // maize letter and signature 2 on a services one.
            run.Text(l.signatures[size_t(i)].name, c.left, y + 287, c.right, y + nameBottom, kCentred);
            run.Text(l.signatures[size_t(i)].post, c.left, y + 304, c.right, y + postBottom, kCentred);
            run.Font(kSans, 9, true);
            // The label stands at the top, y + 79 to y + 91, and the rule at y + 280, which leaves
            // the space between them for signing. Its accents need the UTF-8 conversion.
            run.Text(QString::fromUtf8(c.label), c.labelLeft, y + 79, c.labelRight, y + 91, kLeftLine);
        }
    });
}

void PaymentLetterOutput::Close()
{
    // The run ends while current_ still points at the last letter, so a heading drawn at that
    // moment finds its data; the pointer is cleared afterwards. A second Close does nothing.
    if (run_)
        run_->End();
    run_.reset();
    current_ = nullptr;
}

} // namespace single_window
