#pragma once
// What the viewer reports of the validation panel share: the titles of their
// page heading (organisation, branch and unit, the request's titles, the
// date range, date and time, page of pages, weeks, panel mode, report type
// and bank), drawn at the offsets of each report's own layout, the column
// headings, and the name of the request's bank.
//
//     ValidationTitles titles{.request = r, .bank = BankName(r.Banco, "RVALIDA1", "R01582"), ...};
//     DrawValidationTitles(run, titles);   // at the top of each page

#include "payables/validation_reports/ValidatedContraRecibos.h"
#include "payables/validation_reports/ValidationRequest.h"
#include "runtime/core/Date.h"

#include <QString>
#include <span>

namespace qv::report {
class ReportRun;
}

namespace payables::validation {

struct ValidationTitles {
    const ValidationRequest& request;
    QString bank;
    QString started;   // "hh:mm:ss" of the start of the run
    qv::Date day;      // the date printed after "Fecha:"
    // Offsets of the left, centre and right groups of texts from those of
    // the contra-recibo validation.
    int left = 0, centre = 0, right = 0;
};

void DrawValidationTitles(qv::report::ReportRun& run, const ValidationTitles& t);

// The seven dates of a line (issue, supplier due date, publication, NAFIN
// due date, discount, payment, bank payment), "dd/mm/yyyy" centred in the
// boxes from x[i][0] to x[i][1], from top to bottom; the empty date none.
void DrawDates(qv::report::ReportRun& run, const ValidatedContraRecibo& c, const int (&x)[7][2], int top,
               int bottom);

// A column heading and its box; drawn with the font in force, alignment 256.
struct ValidationCaption {
    const char* text;   // UTF-8
    int l, t, r, b;
};
void DrawCaptions(qv::report::ReportRun& run, std::span<const ValidationCaption> captions);

// The bank's name; "" for bank 99 (every bank) and a bank without its row.
QString BankName(short bank, const QString& object, const QString& cursor);

} // namespace payables::validation
