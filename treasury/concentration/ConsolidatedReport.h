#pragma once
// The frame of head office's consolidated concentration reports: the output
// asked, A4 paper, the page header (logo, date, time and page, title and
// period, the report's column headings) and the concentrations of the office's
// range of branches and units dated in the period, read once.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/report/ReportFrame.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace treasury::concentration {

// One concentration as the consolidated reports read it.
struct ConsolidatedRow {
    short branch = 0;
    short unit = 0;
    short conceptNo = 0;
    qv::Currency amount;
    qv::Date date;
    QString branchName;   // upper case
    QString unitName;     // upper case
    // Monday 0 ... Friday 4; -1 on Saturday and Sunday.
    int weekdayColumn() const;
};

struct Range {
    short branchFrom = 0, branchTo = 0, unitFrom = 0, unitTo = 0;
    qv::Date first, last;
};

class ConsolidatedReport {
public:
    // Asks the output under `docName`; false when the user cancelled or the
    // output could not be opened (nothing is drawn).
    bool Open(const QString& docName, bool landscape, const Range& range, const QString& title,
              std::function<void(qv::report::ReportRun&)> headings);
    qv::report::ReportRun& run() { return *run_; }
    bool End();

    // The rows of the range and period, ordered by branch, unit and (when
    // asked) concept; the cursor and object name are the report's.
    static QList<ConsolidatedRow> Rows(const QString& cursor, const QString& object, const Range& range,
                                       bool byConcept);

    // The Monday-to-Friday sums in their columns.
    static void DayColumns(qv::report::ReportRun& r, int y, const std::array<qv::Currency, 5>& days);

private:
    std::unique_ptr<qv::report::ReportRun> run_;
};

// The weekday headings of the landscape reports ("Lunes" ... "Importe Total").
void WeekdayHeadings(qv::report::ReportRun& r);
// The general-total block of the landscape reports: the rule, the five day
// sums, "Total General ->" and the total between totalLeft and totalRight.
void GeneralTotals(qv::report::ReportRun& r, int y, const std::array<qv::Currency, 5>& days,
                   const qv::Currency& total, int totalLeft, int totalRight);

// The office's range: branch 1 gives branches 1 to 59, branch 20 branches 20
// to 39, both units 1 to 99; any other branch nothing (0 to 0).
Range OfficeRange(short branch, const qv::Date& first, const qv::Date& last);

inline constexpr int kLeft = 256, kRight = 258, kPlain = 0;
inline const char16_t kDayAmount[] = u"###,###,##0.00;-##,###,##0.00";
inline const char16_t kTotalAmount[] = u"##,###,###,##0.00;-#,###,###,##0.00";
inline const char16_t kDaySum[] = u"#,###,###,##0.00;-####,###,##0.00";

} // namespace treasury::concentration
