/*
 * Supplies the date prompt and the drawing pieces from which the concentration reports are put
 * together. A summary report opens its run with Open(), reads its names, then calls the band
 * functions in the order the page needs. Each of these draws one band, placing its texts relative
 * to the height the run hands it, so the pieces hold no state between calls.
 */
#include "treasury/concentration/ConcentrationReport.h"

#include "common/lookups/BranchUnitNames.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace treasury::concentration {

// The dates passed in are shown as the proposed values. On cancel they are left untouched; on
// acceptance both are replaced, and either may come back empty, so the caller must check them.
// Their order is not compared here.
bool AskDates(const QString& caption, const QString& firstLabel, const QString& lastLabel, qv::Date& first,
              qv::Date& last)
{
    QList<qv::report::AskEntry> entries{
        {.kind = 1, .length = 10, .label = firstLabel, .value = DayText(first), .picture = u"99/99/9999"_s},
        {.kind = 1, .length = 10, .label = lastLabel, .value = DayText(last), .picture = u"99/99/9999"_s},
    };
    if (!qv::report::AskValues(caption, entries))
        return false;
    // Text that cannot be read as a date sets invalid, which is turned into the empty date.
    const auto read = [](const QString& text) {
        short invalid = 0;
        const qv::Date d = qv_stdfu_mod::TextToDate(text, u"dd/mm/yyyy"_s, invalid);
        return invalid != 0 ? qv::Date::empty() : d;
    };
    first = read(entries[0].value);
    last = read(entries[1].value);
    return true;
}

QString DayText(const qv::Date& d) { return d.isEmpty() ? QString() : qv::FormatDateTime(d, u"dd/mm/yyyy"_s); }

namespace summary {

namespace {
const QString kArial = u"Arial"_s;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
constexpr int kLeft = 256, kRight = 258;
} // namespace

bool Open(qv::report::ReportRun& run)
{
    return run.OpenGraphic(u"SCR"_s, kTitle, {.orientation = 1, .size = 1, .length = 15840, .width = 12240});
}

// The cursor is released before returning, with or without a row, so the caller need not do it.
QString FirstText(qv::data::Cursor& c, int column)
{
    const QString text = c.FetchFirst() == 0 ? qv::RTrim(c.GetText(column)) : QString();
    c.SetClosable();
    return text;
}

QString BranchName(const QString& cursor, const QString& object, short branch)
{
    using namespace qv::lookups;
    return qv::RTrim(ReadBranchName(branch, NameSource::View, {cursor, object}).value_or(QString())).toUpper();
}

QString UnitName(const QString& cursor, const QString& object, short branch, short unit)
{
    using namespace qv::lookups;
    return qv::RTrim(ReadUnitName(branch, unit, NameSource::View, {cursor, object}).value_or(QString())).toUpper();
}

// The caption is 68 wide and the name 249, so a caption starting at 400 ends at 468 and the name's
// column should start beyond that.
void UnitBand(qv::report::ReportRun& run, const QString& branchName, const QString& unitName, int unitCaptionLeft,
              int unitNameLeft)
{
    run.Band(40, [&](int y) {
        run.Font(kArial, 9, true);
        run.Text(u"Sucursal"_s, 5, y + 10, 55, y + 24, kRight);
        run.Text(u"U. Operativa"_s, unitCaptionLeft, y + 10, unitCaptionLeft + 68, y + 24, kRight);
        run.Font(kArial, 9);
        run.Text(branchName, 75, y + 10, 374, y + 24, kLeft);
        run.Text(unitName, unitNameLeft, y + 10, unitNameLeft + 249, y + 24, kLeft);
    });
}

// The amount is right-aligned at 627, which lets amounts of different lengths line up from one
// line to the next.
void ConceptLine(qv::report::ReportRun& run, short conceptNo, const QString& description, const qv::Currency& amount)
{
    run.Band(25, [&](int y) {
        run.Font(kArial, 9);
        run.Text(qv_stdfu_mod::FormatNumber(int(conceptNo), u"#0;-0"_s), 135, y + 5, 148, y + 19, kRight);
        run.Text(description, 220, y + 5, 394, y + 19, kLeft);
        run.Text(qv_stdfu_mod::FormatNumber(amount, kAmount), 530, y + 5, 627, y + 19, kRight);
    });
}

// The amount is 97 wide, as in ConceptLine(): an amountLeft of 530 ends at 627 and puts the total
// straight under the concepts' amounts.
void TotalLine(qv::report::ReportRun& run, const qv::Currency& amount, int amountLeft)
{
    run.Band(40, [&](int y) {
        run.Font(kArial, 9, true);
        run.Text(u"Total"_s, 440, y + 10, 466, y + 24, kRight);
        run.Text(qv_stdfu_mod::FormatNumber(amount, kAmount), amountLeft, y + 10, amountLeft + 97, y + 24, kRight);
    });
}

} // namespace summary

} // namespace treasury::concentration
