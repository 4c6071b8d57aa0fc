#pragma once
// The receivables reports of the special programmes over the commercial
// system's invoice copies (ZEP.FACTURACION), as of a cut-off date.
//
// Report 2 sums the invoices still without review date, one line per branch
// above 1 (or one for a branch and unit), in ten columns: the total and the
// nine programmes. By branch it counts the invoices of 2009 only; by unit and
// in the spreadsheet, those of 2009 and later. Only the listed
// special-programme channels count.
//
// Report 3 sums, per programme, the invoices of 2009 (by unit: of 2009 and
// later) in six columns: those without review date ("Total") and five age
// buckets counted from the review date to the day the report runs.
//
//   RINFORME2_MOD::Execute(cutoff);                      // asks the output
//   RINFORME2XLS_MOD::Execute(cutoff, "/folder/cxc.xls"); // the spreadsheet
//   RINFORME3UOP_MOD::Execute(branch, unit, cutoff);

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <array>
#include <vector>

namespace revenue::reports {

// Report 2: column 0 the total, 1..9 the programmes in the reports' order.
using ProgrammeSums = std::array<qv::Currency, 10>;

struct Report2Line {
    short branch = 0;
    short unit = 0;
    QString name;   // as printed: upper case, cut to 40 (unit: 25) characters
    ProgrammeSums sums{};
};

struct Report2Data {
    std::vector<Report2Line> lines;
    ProgrammeSums grand{};
};

enum class Report2Kind { Branch, Unit, Spreadsheet };

// The lines of report 2. Branch and unit are used by the unit report only.
Report2Data ReadReport2(Report2Kind kind, short branch, short unit, const qv::Date& cutoff);

// Report 3: per programme (nine rows) the six columns "Total" (no review
// date), not due (age 20 days or less), "1 a 30" (21 to 50), "31 a 60" (51 to
// 80), "61 a 90" (81 to 110) and "MÁS  DE 90" (111 and more).
using AgeSums = std::array<qv::Currency, 6>;

struct Report3Data {
    std::array<AgeSums, 9> rows{};
    AgeSums totals{};
    QString unitText;   // by unit: characters 6 to 20 of the unit's name
};

// The column (1 to 5) of an invoice reviewed `age` days before the run.
int AgeColumn(int age);
Report3Data ReadReport3(bool byUnit, short branch, short unit, const qv::Date& cutoff, const qv::Date& today);

// The spreadsheet's file name from the typed one: ".xls" appended unless the
// name already ends in it (in any case), so running twice keeps one ending.
QString SpreadsheetName(const QString& typed);

} // namespace revenue::reports

namespace RINFORME2_MOD {
void Execute(const qv::Date& cutoff);
}
namespace RINFORME2UOP_MOD {
void Execute(short branch, short unit, const qv::Date& cutoff);
}
namespace RINFORME2XLS_MOD {
// Writes the file at `path`; false when it could not be written.
bool Execute(const qv::Date& cutoff, const QString& path);
}
namespace RINFORME3_MOD {
void Execute(const qv::Date& cutoff);
}
namespace RINFORME3UOP_MOD {
void Execute(short branch, short unit, const qv::Date& cutoff);
}
