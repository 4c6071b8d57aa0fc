/*
 * Asks for a document type and two dates, collects the cancelled documents of a branch and unit
 * month by month, and prints them on the chosen output. Collecting comes first, because the report
 * is opened only once there is a row to print; the heading texts are prepared next and the rows
 * are drawn last. The query binds one month at a time to the same cursor, and the months run
 * upwards, so the collected list is in date order without sorting.
 */
#include "revenue/reports/RFACCAN_MOD.h"

#include "revenue/reports/IssuedDocuments.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QString>

using qv::data::Cursor;

namespace RFACCAN_MOD {

namespace {

using namespace revenue::reports;
using namespace qv::report;

// An unlisted type gives an empty string, which leaves the report title without a document kind.
QString kindTitle(short type)
{
    switch (type) {
    case 1: return QStringLiteral("FACTURAS CANCELADAS");
    case 2: return QStringLiteral("RECIBOS CANCELADOS");
    case 3: return QStringLiteral("NOTAS DE CRÉDITO CANCELADAS");
    case 4: return QStringLiteral("NOTAS DE CARGO CANCELADAS");
    default: return QString();
    }
}

} // namespace

void Execute(short branch, short unit)
{
    // The answers are read back by position below, so the order of these entries is fixed: type,
    // first date, last date.
    QList<AskEntry> entries{
        {.kind = 0, .length = 1, .label = QStringLiteral("Dcto(1=Fac/3=N.Cdto/4=N.Cgo)"), .value = QStringLiteral("0"),
         .picture = QStringLiteral("9")},
        {.kind = 1, .length = 10, .label = QStringLiteral("Fecha Inicial :"), .picture = QStringLiteral("99/99/9999")},
        {.kind = 1, .length = 10, .label = QStringLiteral("Fecha Final :"), .picture = QStringLiteral("99/99/9999")}};
    QString output;
    if (!AskOutput(QStringLiteral("Facturas Canceladas"), entries, output))
        return;
    // Text that is not a number becomes 0, for which kindTitle has no title.
    const short type = short(entries[0].value.trimmed().toInt());
    short invalid = 0;
    const qv::Date start = qv_stdfu_mod::TextToDate(entries[1].value, QStringLiteral("dd/mm/yyyy"), invalid);
    const qv::Date end = qv_stdfu_mod::TextToDate(entries[2].value, QStringLiteral("dd/mm/yyyy"), invalid);

    // The documents first: a run that finds none says so and opens no empty
    // report.
    struct Row {
        QString folio, series, name, reason;
        qv::Date date;
    };
    QList<Row> rows;
    qvcsgral_MOD::ConnectOnce();
    Cursor& docs = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("R06923"), QStringLiteral("RFACCAN"),
        QStringLiteral("SELECT numfact, numser, fecfact, nomcliente, numserx, numfactx FROM ZEP.FACT WHERE emfc = ? "
                       "AND scfc = ? AND cancelfac = 'X' AND tipdoc = ? AND fecfact >= ? AND fecfact <= ? "
                       "ORDER BY fecfact, numfact"));
    docs.SetFetchSize(10);
    // Either empty date alone keeps the loop from running: a start of 13 lies above any month and
    // an end of 0 lies below any. The run then finishes with the nothing-matched message.
    const int last = end.isEmptyDay() ? 0 : end.month();
    for (int m = start.isEmptyDay() ? 13 : start.month(); m <= last; ++m) {
        // The last slice is cut at the end date. From 01/03 to 15/04 the slices are 1 to 31 March
        // and 1 to 15 April; in March the end date is later than the 31st, so the month end
        // stands.
        qv::Date to = MonthEnd(start.year(), m);
        if (end.dayNumber() < to.dayNumber())
            to = end;
        docs.SetShort(1, branch).SetShort(2, unit).SetShort(3, type);
        docs.SetDate(4, qv::Date::fromYmd(start.year(), m, 1)).SetDate(5, to);
        for (int st = docs.FetchFirst(); st == 0; st = docs.FetchNext()) {
            Row r;
            r.folio = docs.GetText(1);
            r.series = docs.GetText(2);
            r.date = qvdtfun_mod::IsoToDate(docs.GetDate(3));
            r.name = docs.GetText(4);
            const QString seriesX = docs.GetText(5).trimmed();
            // A value in numserx names the note that the reason refers to: series NC and folio 57
            // give "CANCELADA con Nota:NC-57", which is upper-cased when drawn.
            r.reason = seriesX.isEmpty() ? QStringLiteral("C A N C E L A D A")
                                         : QStringLiteral("CANCELADA con Nota:") + seriesX + u'-' + docs.GetText(6);
            rows << r;
        }
        docs.SetClosable();
    }
    if (rows.isEmpty()) {
        TellNothingMatched();
        return;
    }

    ReportRun run(14);
    if (!run.OpenGraphic(output, QStringLiteral("Facturas Canceladas"), {.orientation = 1}))
        return;
    const HeadingNames names = ReadHeadingNames(QStringLiteral("R06922"), QStringLiteral("RFACCAN"), branch, unit);
    const QString year = start.isEmptyDay() ? QString() : QString::number(start.year()).rightJustified(4, u' ');
    const QString title =
        QStringLiteral("RELACIÓN DE ") + kindTitle(type) + QStringLiteral(" POR VELMORA DURANTE EL EJERCICIO ") + year;
    const QString period = PeriodText(start, end);
    // The heading uses names, title and period by reference; they stay alive until End because the
    // whole run happens within this function. It returns 224, below the shaded strip that ends at
    // 219.
    run.SetHeading([&](ReportRun& r) {
        r.Shade(0, 175, 800, 219, 167);
        for (int x : {235, 535, 50, 160})
            r.Rule(x, 180, x, 215);
        r.Font(QStringLiteral("Arial"), 8, true);
        r.Text(QStringLiteral("FOLIO"), 3, 180, 34, 193);
        r.Text(QStringLiteral("NOMBRE"), 240, 180, 284, 193);
        r.Text(QStringLiteral("FECHA"), 177, 180, 211, 193);
        r.Text(QStringLiteral("NÚMERO"), 78, 180, 122, 193);
        r.Text(QStringLiteral("DE SERIE"), 76, 200, 120, 213);
        r.Text(QStringLiteral("MOTIVO DE CANCELACIÓN"), 560, 180, 700, 193);
        r.Font(QStringLiteral("Arial"), 9);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 720, 0, 761, 14, 258);
        r.Font(QStringLiteral("Arial"), 9, true);
        r.Text(QStringLiteral("Página:"), 675, 1, 716, 15);
        r.Font(QStringLiteral("Arial"), 10, true);
        r.Text(names.company, 310, 10, 429, 25, 257);
        r.Text(QStringLiteral("GERENCIA DE TESORERÍA"), 295, 66, 459, 81);
        r.Text(names.place, 260, 40, 469, 55, 257);
        r.Text(title.toUpper(), 5, 90, 789, 112, 1);
        r.Text(period.toUpper(), 250, 125, 489, 140, 257);
        return 224;
    });

    for (const Row& row : rows)
        run.Band(24, [&](int y) {
            run.Font(QStringLiteral("Arial"), 7);
            run.Text(qvdtfun_mod::FormatDate(row.date, QStringLiteral("dd/mm/yyyy")), 170, y, 215, y + 11);
            run.Text(row.name.toUpper(), 235, y, 534, y + 14, 0);
            // The folio is held as text but printed as its leading number, so one that starts with
            // a letter shows as 0. The series is printed as read.
            run.Text(qv_stdfu_mod::FormatNumber(FolioNumber(row.folio), QStringLiteral("#######0;-######0")), 10, y,
                     49, y + 11, 257);
            run.Text(row.series, 75, y, 137, y + 11);
            run.Text(row.reason.toUpper(), 540, y, 794, y + 14, 0);
        });
    run.End();
}

} // namespace RFACCAN_MOD
