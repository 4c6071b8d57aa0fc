/*
 * Prints two catalogues of concepts through one shared routine. Each report is a Variant holding
 * its query, its measures and two drawing functions, one for the page heading and one for a row.
 * The routine asks for the output, gathers the heading's data in a Context, opens the report,
 * installs the heading and then draws one band for each row fetched. The drawing functions read
 * columns by position, so a query and its detail function must be changed together.
 */
#include "revenue/concepts/ConceptReports.h"

#include "runtime/report/ReportFrame.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTime>

#include <functional>

using qv::data::Cursor;
using qv::report::ReportRun;

namespace revenue::conceptreports {

namespace {

const QString kCourier = QStringLiteral("Courier New");
const QString kSans = QStringLiteral("MS Sans Serif");
// Alignment codes for the last argument of ReportRun::Text.
constexpr int kLeft = 0, kCentre = 1, kRight = 2;

// What the run knows when it draws: the date, time and page, and the
// header's data.
struct Context {
    QString date, time;
    // Company stays empty and location a single blank if the report does not ask for them or the
    // control tables give no row.
    QString company, location = QStringLiteral(" ");
    QString logo;
};

// One concept report.
struct Variant {
    QString title;
    QString object;
    QString cursor;
    // Column order matters: the detail function reads the columns by number, counting from 1.
    QString sql;
    // The three heights go to different places: lineHeight to the ReportRun constructor,
    // headerHeight back from the heading callback, and detailHeight to Band for each row.
    int lineHeight;
    int headerHeight;
    int detailHeight;
    std::function<void(ReportRun&, const Context&)> header;
    std::function<void(ReportRun&, const Cursor&, int y)> detail;
    bool companyHeader = false;   // reads the company and location of the installation
};

// The font applies to the Text calls that follow until the next change, so the drawing code is
// grouped by font and a line moved to another group changes its look.
void font(ReportRun& r, const QString& name, int size, bool bold = false) { r.Font(name, size, bold); }

// The company and the location line of the installation: the last row of
// the control tables wins.
void readCompany(Context& ctx)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("R05222"), QStringLiteral("RREPCONI"),
        QStringLiteral("SELECT T1.crempres, T1.crsucurs, T1.cralmsuc, T2.crnomemp, T1.cralmace, T1.crnomalm, "
                       "T3.crnomsuc FROM ((ZEP.CONTROL2 T1 INNER JOIN ZEP.CONTROL T2 ON T2.crempres = T1.crempres) "
                       "INNER JOIN ZEP.CONTROL1 T3 ON T3.crempres = T1.crempres AND T3.crsucurs = T1.crsucurs) "
                       "WHERE T1.cralmsuc = 1 ORDER BY T1.crempres, T1.crsucurs, T1.cralmace "));
    c.SetFetchSize(10);
    // Each pass overwrites both values, and the rows come ordered by company, branch and
    // warehouse, so the highest keys decide. A warehouse number other than 0 prints the
    // warehouse's name, and 0 prints the branch's. If the last row has warehouse 5, the line reads
    // "ALMACÉN " and that warehouse's name, whatever the earlier rows held.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        ctx.company = qv::RTrim(c.GetText(4));
        ctx.location = c.GetShort(5) != 0 ? QStringLiteral("ALMACÉN ") + qv::RTrim(c.GetText(6))
                                          : QStringLiteral("SUCURSAL ") + qv::RTrim(c.GetText(7));
    }
    c.SetClosable();
}

QString page(const ReportRun& r) { return qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")); }

const Variant& income()
{
    // The column headings sit at 115 to 130, between the rules at 110 and 140, and the header
    // height of 150 leaves 10 units below the lower rule before the rows. A row's text is 14 high
    // in a band of 21, which leaves 7 units of space.
    static const Variant v{
        .title = QStringLiteral("Catálogo de Conceptos"),
        .object = QStringLiteral("RREPCONI"),
        .cursor = QStringLiteral("R05223"),
        .sql = QStringLiteral("SELECT desconce, cvecon FROM ZEP.CONCEPFAC ORDER BY cvecon "),
        .lineHeight = 20,
        .headerHeight = 150,
        .detailHeight = 21,
        .header =
            [](ReportRun& r, const Context& ctx) {
                // The rules go straight to the shared view, while the texts go through the run.
                QVRView::Instance().QvDrawLine(10, 110, 930, 110, 2, 0, 0, 0);
                QVRView::Instance().QvDrawLine(10, 140, 930, 140, 2, 0, 0, 0);
                // Every box holds its text at its font (Courier 9: 57.5
                // units a date or a time; 12 bold lines 18.2 high, 14 bold
                // 21.6); the company's name, centred where it was, has the
                // room up to the date's labels.
                font(r, kCourier, 9);
                r.Text(ctx.date, 846, 0, 904, 14, kLeft);
                r.Text(ctx.time, 861, 17, 919, 31, kRight);
                r.Text(page(r), 882, 34, 923, 48, kRight);
                font(r, kCourier, 10, true);
                r.Text(QStringLiteral("Fecha:"), 770, 0, 817, 15, kLeft);
                r.Text(QStringLiteral("Hora:"), 770, 16, 809, 31, kLeft);
                r.Text(QStringLiteral("Página:"), 770, 33, 825, 48, kLeft);
                r.Text(QStringLiteral("Clave"), 39, 115, 78, 130, kLeft);
                r.Text(QStringLiteral("Descripción"), 140, 115, 227, 130, kLeft);
                font(r, kCourier, 12, true);
                r.Text(QStringLiteral("CATÁLOGO DE CONCEPTOS DE INGRESOS"), 270, 85, 599, 104, kLeft);
                r.Text(ctx.location, 288, 44, 587, 63, kCentre);
                font(r, kCourier, 14, true);
                r.Text(ctx.company, 110, 0, 765, 22, kCentre);
            },
        .detail =
            [](ReportRun& r, const Cursor& c, int y) {
                font(r, kCourier, 9);
                // up to three digits, under its heading
                r.Text(qv_stdfu_mod::FormatNumber(int(c.GetShort(2)), QStringLiteral("#0;-0")), 39, y, 68, y + 14,
                       kRight);
                r.Text(qv::RTrim(c.GetText(1)).toUpper(), 135, y, 624, y + 14, kLeft);
            },
        .companyHeader = true,
    };
    return v;
}

const Variant& payment()
{
    static const Variant v{
        .title = QStringLiteral("Reporte de Conceptos"),
        .object = QStringLiteral("RREPCONC"),
        .cursor = QStringLiteral("R05212"),
        .sql = QStringLiteral("SELECT connomb3, connomb2, connomb1, concveconc FROM ZEP.CONCEPTO ORDER BY concveconc "),
        .lineHeight = 17,
        .headerHeight = 296,
        .detailHeight = 68,
        .header =
            [](ReportRun& r, const Context& ctx) {
                // The picture's box spans nearly the whole header, 295 of its 296 units, so it is
                // drawn before the texts that share the space. Without a configured logo the
                // heading has texts only.
                if (!ctx.logo.isEmpty())
                    r.Picture(ctx.logo, 0, 0, 883, 295);
                // Every box holds its text at its font (Courier 9: 57.5
                // units a date or a time; the 8 bold labels 12.8 high).
                font(r, kCourier, 9);
                r.Text(ctx.date, 772, 0, 830, 14, kRight);
                r.Text(ctx.time, 772, 17, 830, 31, kRight);
                r.Text(page(r), 793, 34, 834, 48, kRight);
                font(r, kCourier, 12, true);
                r.Text(QStringLiteral("C A T Á L O G O   D E   C O N C E P T O S "), 173, 80, 592, 99, kLeft);
                font(r, kSans, 8, true);
                r.Text(QStringLiteral("Fecha:"), 712, 1, 754, 14, kLeft);
                r.Text(QStringLiteral("Hora:"), 712, 18, 746, 31, kLeft);
                r.Text(QStringLiteral("Página:"), 712, 35, 759, 48, kLeft);
                r.Text(QStringLiteral("REP. 11"), 16, 88, 64, 101, kLeft);
            },
        .detail =
            [](ReportRun& r, const Cursor& c, int y) {
                font(r, kCourier, 9);
                r.Text(qv_stdfu_mod::FormatNumber(int(c.GetShort(4)), QStringLiteral("##0;-#0")), 110, y, 133,
                       y + 14, kRight);
                r.Text(qv::RTrim(c.GetText(3)).toUpper(), 113, y + 17, 672, y + 31, kLeft);
                r.Text(qv::RTrim(c.GetText(2)).toUpper(), 113, y + 34, 672, y + 48, kLeft);
                r.Text(qv::RTrim(c.GetText(1)).toUpper(), 113, y + 51, 672, y + 65, kLeft);
                font(r, kSans, 8, true);
                r.Text(QStringLiteral("Concepto"), 20, y + 1, 79, y + 14, kLeft);
            },
    };
    return v;
}

void run(const Variant& v)
{
    QString output;
    // Declining the output ends the run before a report is opened or a table read.
    if (!qv::report::AskOutput(v.title, output))
        return;
    Context ctx;
    // Date and time are taken once, so all pages carry the same stamp even if printing takes a
    // while.
    ctx.date = qv::FormatDateTime(qv::Date::Today(), QStringLiteral("dd/mm/yy"));
    ctx.time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    // A missing setting reads as an empty string, which the heading of the second report takes as
    // no logo; the first report does not use it.
    ctx.logo = QSettings(QStringLiteral("ZEP"), QStringLiteral("UTERVAL"))
                   .value(QStringLiteral("Impresion/LogoConceptos"))
                   .toString();
    ReportRun r(v.lineHeight);
    if (!r.OpenGraphic(output, v.title, {.orientation = 1}))
        return;
    // Filled before the heading is installed, since the heading draws from ctx.
    if (v.companyHeader)
        readCompany(ctx);
    // The callback holds v and ctx by reference, so both must outlive its use; here they last
    // until after End. Its return value is the height the heading takes up.
    r.SetHeading([&](ReportRun& run) {
        v.header(run, ctx);
        return v.headerHeight;
    });
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, v.cursor, v.object, v.sql);
    c.SetFetchSize(10);
    c.SetLockRetry(true);
    QElapsedTimer tick;
    tick.start();
    // A status other than 0 ends the loop, on the first fetch too, so an empty table goes straight
    // on to End.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // Band supplies the y at which the row is drawn. The callback reads the cursor's current
        // row, so drawing has to happen before the next fetch.
        r.Band(v.detailHeight, [&](int y) { v.detail(r, c, y); });
        // Lets the interface handle its events during a long report, but not after each row, which
        // would slow it down. With rows of 2 ms each, the test first passes after the sixth row,
        // at 12 ms, and the count then starts again.
        if (tick.elapsed() > 10) {
            QApplication::processEvents();
            tick.restart();
        }
    }
    c.SetClosable();
    r.End();
}

} // namespace

} // namespace revenue::conceptreports

namespace RREPCONI_MOD {
// The shared routine and the variants sit in an unnamed namespace, so code in other sources cannot
// call them and starts a report through its Execute.
void Execute() { revenue::conceptreports::run(revenue::conceptreports::income()); }
} // namespace RREPCONI_MOD

namespace RREPCONC_MOD {
void Execute() { revenue::conceptreports::run(revenue::conceptreports::payment()); }
} // namespace RREPCONC_MOD
