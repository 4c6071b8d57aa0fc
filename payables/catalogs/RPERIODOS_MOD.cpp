/*
 * Prints the weekly calendar in one pass over a cursor, breaking on the year to write a count
 * band. Execute asks for the output, opens a ReportRun and gives it the heading callback for the
 * top of the page; after that each row, count and total is a Band whose lambda draws at the y it
 * receives. The counts depend on the query's order, since the rows of a year must arrive together.
 */
#include "payables/catalogs/RPERIODOS_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QApplication>
#include <QColor>
#include <QTime>

#include <array>

using qv::data::Cursor;
using qv::report::ReportRun;

namespace RPERIODOS_MOD {

namespace {

const QString kTitle = QStringLiteral("Catálogo de Períodos");
constexpr int kLeft = 0, kRight = 2, kCentre = 1;

// The heading and the dates have separate extents, because the dates need more room: Monday's
// caption spans 202 to 234 inside a date cell of 189 to 254.
struct DayColumn {
    const char* caption;
    int captionLeft, captionRight;   // heading
    int left, right;                 // the date, centred: room for "dd/mm/yyyy" whole
};
// The order must follow the seven date columns of the SELECT: entry d places the value of column d
// + 1.
const std::array<DayColumn, 7> kDays = {{
    {"Lunes", 202, 234, 189, 254},
    {"Martes", 274, 311, 264, 329},
    {"Miercoles", 353, 404, 353, 418},
    {"Jueves", 451, 485, 441, 506},
    {"Viernes", 529, 569, 521, 586},
    {"Sabado", 611, 650, 600, 665},
    {"Domingo", 688, 735, 684, 749},
}};

// The date and time come in from Execute, so all pages carry the same stamp, while the page number
// is read from the run at the moment of drawing. The 115 returned lies just under the lower rule
// at 107.
int heading(ReportRun& r, const QString& today, const QString& time) {
    r.Rule(6, 68, 760, 68);
    r.Rule(6, 107, 760, 107);
    r.Font(QStringLiteral("Arial Narrow"), 8);
    r.Text(QStringLiteral("Fecha:"), 640, 11, 668, 25, kLeft);
    r.Text(QStringLiteral("Hora :"), 640, 27, 665, 41, kLeft);
    r.Text(QStringLiteral("Página:"), 640, 44, 671, 58, kLeft);
    r.Font(QStringLiteral("Abadi MT Condensed"), 8);
    r.Text(today, 682, 11, 746, 25, kRight);
    r.Text(time, 667, 27, 746, 40, kRight);
    r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 682, 44, 746, 58, kRight);
    r.Font(QStringLiteral("Garamond"), 8, true);
    r.Text(QStringLiteral("MÓDULO  DE CUENTAS POR PAGAR"), 283, 30, 512, 43, kLeft);
    r.Font(QStringLiteral("Garamond"), 7, true);
    r.Text(QStringLiteral("CATALOGO DE PERIODOS"), 316, 48, 450, 59, kCentre);
    r.Font(QStringLiteral("Times New Roman"), 9, true);
    r.Text(QStringLiteral("A ñ o"), 38, 80, 66, 94, kRight);
    r.Text(QStringLiteral("Período"), 108, 80, 148, 94, kRight);
    for (const DayColumn& d : kDays)
        r.Text(QString::fromUtf8(d.caption), d.captionLeft, 80, d.captionRight, 94, kLeft);
    return 115;
}

// The count of a year under its weeks.
void yearBand(ReportRun& run, int count, bool last) {
    // The last year's band is 9 units taller and its contents sit 9 lower: the rule at 16 instead
    // of 7, the text at 32 instead of 23. The three values must change together.
    const int height = last ? 47 : 38;
    const int rule = last ? 16 : 7;
    const int text = last ? 32 : 23;
    run.Band(height, [&](int y) {
        run.Rule(6, y + rule, 760, y + rule);
        run.Rule(6, y + rule + 3, 760, y + rule + 3);
        run.Font(QStringLiteral("Abadi MT Condensed"), 9, true);
        run.Text(QStringLiteral("Períodos ===>>"), 274, y + text, 388, y + text + 14, kLeft);
        run.Text(qv_stdfu_mod::FormatNumber(count, QStringLiteral("###0;-##0")), 465, y + text, 492, y + text + 14, kRight);
    });
}

} // namespace

void Execute() {
    QString output;
    // Cancelling leaves before the wait cursor is set, so there is nothing to restore.
    if (!qv::report::AskOutput(kTitle, output)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors, so each set needs one restore. The destructor does it on every
    // way out, including the return when the output can't be opened.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    const QString today = qv::FormatDateTime(qv::Date::Today(), QStringLiteral("dd/mm/yyyy"));

    ReportRun run(15);
    if (!run.OpenGraphic(output, kTitle, {.orientation = 1})) return;
    run.SetHeading([&](ReportRun& r) { return heading(r, today, time); });

    // The positions read below follow this list: 1 to 7 are Monday to Sunday, 8 the period and 9
    // the year.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("R00401"), QStringLiteral("RPERIODOS"),
        QStringLiteral("SELECT fein, fema, femi, feju, fefi, fesa, fedo, periodo, anio FROM ZEP.PERIODOS "
                       "ORDER BY anio, periodo"));
    int inYear = 0, total = 0;
    bool first = true;
    short year = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const short rowYear = c.GetShort(9);
        // A change of year closes the one before. After 52 rows of one year, the first row of the
        // next prints 52, sets inYear to 0 and then counts as 1. The flag first keeps a band from
        // being printed ahead of the first row.
        if (!first && rowYear != year) {
            yearBand(run, inYear, false);
            inYear = 0;
            // Moving the line past the page's last one makes the next Band open a new page.
            run.setLine(run.pageLines() + 1);   // the next year starts a page
        }
        first = false;
        year = rowYear;
        std::array<qv::Date, 7> days;
        for (int d = 0; d < 7; ++d) days[size_t(d)] = c.GetDateValue(d + 1);
        const short period = c.GetShort(8);
        run.Band(14, [&](int y) {
            run.Font(QStringLiteral("Abadi MT Condensed"), 8);
            for (int d = 0; d < 7; ++d)
                run.Text(qv::FormatDateTime(days[size_t(d)], QStringLiteral("dd/mm/yyyy")), kDays[size_t(d)].left,
                         y, kDays[size_t(d)].right, y + 13, kCentre);
            run.Font(QStringLiteral("Arial"), 8, true);
            run.Text(qv_stdfu_mod::FormatNumber(int(year), QStringLiteral("###0;-##0")), 43, y, 68, y + 13, kRight);
            run.Text(qv_stdfu_mod::FormatNumber(int(period), QStringLiteral("##;-#")), 125, y, 139, y + 13, kRight);
        });
        ++inYear;
        ++total;
        // Lets the windows repaint during a long run, while clicks and keys are held back so that
        // the clerk can't start something else in the middle of it.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    c.SetClosable();
    // No later row triggers the break for the last year, so its count is written here. With an
    // empty table this band and the total both show 0.
    yearBand(run, inYear, true);
    run.setLine(run.pageLines() + 1);   // the total on a page of its own
    run.Band(55, [&](int y) {
        run.Rule(5, y + 9, 762, y + 9);
        run.Rule(5, y + 54, 762, y + 54);
        run.Rule(5, y + 9, 5, y + 54);
        run.Rule(762, y + 9, 762, y + 54);
        run.Rule(7, y + 11, 759, y + 11);
        run.Rule(7, y + 52, 759, y + 52);
        run.Rule(7, y + 11, 7, y + 52);
        run.Rule(759, y + 11, 759, y + 52);
        run.Font(QStringLiteral("Abadi MT Condensed"), 9, true);
        run.Text(QStringLiteral("Total de Períodos ===>>"), 274, y + 23, 447, y + 37, kLeft);
        run.Text(qv_stdfu_mod::FormatNumber(total, QStringLiteral("##0;-#0")), 469, y + 23, 501, y + 40, kRight);
    });
    run.End();
}

} // namespace RPERIODOS_MOD
