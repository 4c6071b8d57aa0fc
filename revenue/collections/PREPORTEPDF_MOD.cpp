/*
 * Prints the receivable documents within the given bounds, one framed block for each row of the
 * query. Execute binds the bounds, fetches once to learn whether there is anything to print, and
 * only then opens the printer output. After that it registers the page heading and reads the rows
 * again from the first, drawing each one in a band of its own. Columns are read by position, so
 * the select list and the table of items in the band have to be changed together.
 */
#include "revenue/collections/PREPORTEPDF_MOD.h"

#include "runtime/report/ReportFrame.h"
#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QTime>

using qv::data::Cursor;

namespace PREPORTEPDF_MOD {

namespace {

using qv::report::ReportRun;

// The part after the semicolon is for negative numbers; both parts have the same width, the minus
// sign taking the place of one digit.
const QString kKey = QStringLiteral("###0;-##0");
const QString kAmount = QStringLiteral("#,###,###,##0.00;-####,###,##0.00");
const QString kDate = QStringLiteral("dd/mm/yy");

// Columns count from 1 in this order: 8 is the document date, 19 the review date, 20 the channel's
// description. Inserting a column in the middle shifts the numbers used in Execute. The LEFT JOIN
// keeps a document whose channel is not in the catalogue, and COALESCE then gives a blank for its
// name.
const QString kSql = QStringLiteral(
    "SELECT CTENOM_V01, CANCVE_V01, FOLIO_V01, SERIE_V01, TIPDOC_V01, UOPCVE_V01, SUCCVE_V01, FECHA_V01, "
    "SISCVE_V01, IVA_V01, TOTAL_V01, UOPRAZON_V01, SUCDESC_V01, SUBTOTAL_V01, SISNOM_V01, RFC_V01, RETENCION_V01, "
    "NUMALM_V01, FECHAREVISION_V01, COALESCE(C.CanalDes, ' '), CTECVE_V01, ALMDES_V01, TIPCTE_V01 "
    "FROM ZEP.VW_FACTURACION LEFT JOIN CATALOGOS.CANAL C ON C.CanalCve = CANCVE_V01 "
    "WHERE (SISCVE_V01 >= ? AND SUCCVE_V01 >= ? AND UOPCVE_V01 >= ?) AND (FECHA_V01 >= ? AND FECHA_V01 <= ? "
    "AND SUCCVE_V01 <= ? AND UOPCVE_V01 <= ? AND TIPDOC_V01 >= ? AND TIPDOC_V01 <= ? AND SERIE_V01 >= ? "
    "AND SERIE_V01 <= ? AND FOLIO_V01 >= ? AND FOLIO_V01 <= ? AND CANCVE_V01 >= ? AND CANCVE_V01 <= ? "
    "AND CTENOM_V01 >= ? AND CTENOM_V01 <= ?) AND (SISCVE_V01 <= ?) "
    "ORDER BY SISCVE_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPDOC_V01, TIPCTE_V01, FOLIO_V01, SERIE_V01");

// Oracle takes an empty text as null, and no comparison with null is true, so an empty bound goes
// as one blank. This does not open the range at the top: an upper bound without limit has to
// arrive as a high text.
QString Bound(const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

} // namespace

void Execute(const revenue::collections::ReportBounds& b)
{
    // Time and date are taken once, before the query, so the headings of all pages show the same
    // moment however long the printing lasts.
    const QString startTime = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    const qv::Date today = qv::Date::Today();

    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P08762"), QStringLiteral("PREPORTEPDF"), kSql);
    c.SetFetchSize(10);
    // The index runs through the 18 question marks in the order of the SQL text. That order is not
    // low and high side by side throughout: the system's lower bound is the first value and its
    // upper bound the last.
    int p = 0;
    c.SetLong(++p, b.sisLo);
    c.SetLong(++p, b.sucLo);
    c.SetLong(++p, b.uopLo);
    c.SetDate(++p, b.fecIni);
    c.SetDate(++p, b.fecFin);
    c.SetLong(++p, b.sucHi);
    c.SetLong(++p, b.uopHi);
    c.SetLong(++p, b.docLo);
    c.SetLong(++p, b.docHi);
    c.SetText(++p, Bound(b.serLo));
    c.SetText(++p, Bound(b.serHi));
    // The folio column is compared as text, so both folio bounds pass through the shared
    // conversion instead of being bound as numbers.
    c.SetText(++p, revenue::collections::FolioBoundText(b.folLo));
    c.SetText(++p, revenue::collections::FolioBoundText(b.folHi));
    c.SetLong(++p, b.canLo);
    c.SetLong(++p, b.canHi);
    c.SetText(++p, Bound(b.cteLo));
    c.SetText(++p, Bound(b.cteHi));
    c.SetLong(++p, b.sisHi);

    // Nothing matches: no file is asked for and nothing is printed.
    if (c.FetchFirst() != 0) {
        c.SetClosable();
        revenue::collections::TellNothingToPrint();
        return;
    }
    // The row fetched by the test above is not kept. The loop below begins with FetchFirst again,
    // so the first document is printed as well.
    c.SetClosable();

    ReportRun run(17);
    if (!run.OpenGraphic(QStringLiteral("PRN"), QStringLiteral("Reporte PDF"),
                         {.orientation = 1, .size = 256, .length = 16833, .width = 16358,
                          .form = QStringLiteral("PDFCREATOR")}))
        return;
    // The heading captures the date and time by reference; both are locals of Execute and outlive
    // the run, which ends before it returns.
    run.SetHeading([&](ReportRun& r) {
        r.Font(QStringLiteral("Courier New"), 9);
        r.Text(qvdtfun_mod::FormatDate(today, kDate), 1013, 9, 1068, 23, 258);
        r.Text(startTime, 1013, 24, 1068, 38, 258);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 1031, 39, 1072, 53, 258);
        r.Font(QStringLiteral("MS Sans Serif"), 8, true);
        r.Text(QStringLiteral("VelmZepTrn"), 20, 22, 80, 34, 256);
        r.Text(QStringLiteral("Fecha:"), 967, 10, 1006, 22, 256);
        r.Text(QStringLiteral("Hora:"), 967, 25, 998, 37, 256);
        r.Text(QStringLiteral("Página:"), 967, 40, 1010, 52, 256);
        r.Text(QStringLiteral("REPORTE FECHA DE INGRESO A REVISION"), 352, 23, 611, 35, 256);
        // The lowest text above ends at 53 and the returned 64 lies below it; keep that relation
        // when a line is added to the heading.
        return 64;
    });

    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // Vertical positions inside the band are relative to y. With y = 64 the upper rule falls
        // at 70 and the lower one at 250; the lowest value box ends at y + 185, just above the
        // lower rule.
        run.Band(191, [&](int y) {
            run.Rule(10, y + 186, 1076, y + 186);
            run.Rule(6, y + 6, 1077, y + 6);
            const auto date = [&](int col) { return qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDate(c.GetDate(col)), kDate); };
            const auto amount = [&](int col) { return qv_stdfu_mod::FormatNumber(c.GetCurrency(col), kAmount); };
            const auto key = [&](int v) { return qv_stdfu_mod::FormatNumber(v, kKey); };
            // caption, its box and alignment; value, its box and alignment
            struct Item { const char* caption; int cl, ct, cr, cb, ca; QString value; int vl, vt, vr, vb, va; };
            // A code and its name come from separate columns: branch 7 and 13, unit 6 and 12,
            // warehouse 18 and 22, channel 2 and 20. All texts are taken from the cursor's current
            // row before the first one is drawn.
            const Item items[] = {
                {"CLAVE DE LA SUCURSAL", 5, 11, 154, 23, 258, key(c.GetShort(7)), 6, 24, 83, 38, 2},
                {"NOMBRE DE LA SUCURSAL", 164, 10, 327, 22, 256, c.GetText(13), 163, 24, 492, 38, 16},
                {"CLAVE ", 498, 8, 541, 20, 258, key(c.GetShort(6)), 501, 22, 528, 36, 258},
                {"NOMBRE DE LA UNIDAD OPERATIVA", 566, 9, 785, 21, 256, c.GetText(12), 568, 23, 1069, 37, 16},
                {"CLAVE DEL ALMACEN", 4, 48, 133, 60, 258, key(c.GetShort(18)), 6, 60, 127, 74, 2},
                {"NOMBRE DEL ALMACEN", 164, 46, 307, 58, 256, c.GetText(22), 162, 59, 441, 73, 272},
                {"CLAVE", 498, 49, 537, 61, 258, key(c.GetLong(2)), 499, 62, 526, 76, 258},
                {"PROGRAMA", 568, 48, 638, 60, 256, c.GetText(20), 568, 61, 1034, 75, 16},
                {"CLAVE DEL CLIENTE", 7, 86, 130, 98, 258,
                 qv_stdfu_mod::FormatNumber(c.GetLong(21), QStringLiteral("#####0;-####0")), 8, 98, 128, 112, 2},
                {"NOMBRE DEL CLIENTE", 163, 86, 300, 98, 256, c.GetText(1), 163, 98, 862, 112, 272},
                {"RFC DEL CLIENTE", 873, 83, 981, 95, 256, c.GetText(16), 874, 96, 964, 110, 256},
                {"SERIE DE LA FACTURA", 8, 123, 146, 135, 256, c.GetText(4), 7, 135, 130, 149, 0},
                {"FOLIO DE LA FACTURA", 163, 122, 300, 134, 256, c.GetText(3), 164, 135, 300, 149, 16},
                {"FECHA DE LA FACTURA", 328, 121, 469, 133, 256, date(8), 328, 133, 470, 147, 0},
                {"TIPO DOCUMENTO", 495, 121, 607, 133, 258, revenue::collections::ReportTipdocText(c.GetShort(5)),
                 494, 132, 660, 146, 16},
                {"FECHA DE REVISION", 678, 119, 802, 131, 256, date(19), 680, 132, 804, 146, 0},
                {"NOMBRE DEL SISTEMA", 874, 117, 1013, 129, 256, c.GetText(15), 874, 130, 1012, 144, 16},
                {"IMPORTE DEL SUBTOTAL", 7, 159, 160, 171, 258, amount(14), 7, 171, 156, 185, 2},
                {"IMPORTE DEL IVA", 167, 157, 275, 169, 258, amount(10), 167, 171, 278, 185, 258},
                {"IMPORTE TOTAL", 332, 155, 432, 167, 258, amount(11), 331, 167, 442, 181, 258},
                {"IMPORTE DE LA RETENCION", 480, 154, 652, 166, 258, amount(17), 480, 168, 591, 182, 258},
            };
            for (const Item& i : items) {
                // The font is set twice per item because captions and values use different ones
                // and a setting holds for the texts that follow it.
                run.Font(QStringLiteral("MS Sans Serif"), 8, true);
                run.Text(QString::fromUtf8(i.caption), i.cl, y + i.ct, i.cr, y + i.cb, i.ca);
                run.Font(QStringLiteral("Courier New"), 9);
                run.Text(i.value, i.vl, y + i.vt, i.vr, y + i.vb, i.va);
            }
        });
    }
    c.SetClosable();
    run.End();
}

} // namespace PREPORTEPDF_MOD
