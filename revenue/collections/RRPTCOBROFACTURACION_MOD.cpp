/*
 * Prints a grouped list of receivable documents, with a line for each new branch, unit, warehouse
 * and channel and a card for each document. Execute binds the bounds, tests with one fetch whether
 * there is anything to print, opens the output and then walks the rows from the first again. Group
 * lines are written when a key differs from the row before, which works only because the query
 * sorts by those same keys. Group lines and cards are all drawn through one helper, which puts the
 * footer on a page before the next band leaves it.
 */
#include "revenue/collections/RRPTCOBROFACTURACION_MOD.h"

#include "runtime/report/ReportFrame.h"
#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QTime>

#include <functional>

using qv::data::Cursor;

namespace RRPTCOBROFACTURACION_MOD {

namespace {

using qv::report::ReportRun;

const QString kKey = QStringLiteral("###0;-##0");
const QString kAmount = QStringLiteral("#,###,###,##0.00;-####,###,##0.00");
// The payment reference is read as a Currency value, and this picture prints it without decimals
// or thousands separators.
const QString kReference = QStringLiteral("#########0;-########0");
const QString kDate = QStringLiteral("dd/mm/yy");

// Columns are read by position, counting from 1: 9, 8, 28 and 4 are the group keys, and 12 to 15
// the names printed beside them. The first four sort columns must stay in the order in which
// Execute nests its groups; the date only orders the documents inside a channel.
const QString kSql = QStringLiteral(
    "SELECT TIPCTE_V01, CTENOM_V01, TIPDOC_V01, CANCVE_V01, FOLIO_V01, SERIE_V01, STATUS_V01, UOPCVE_V01, "
    "SUCCVE_V01, FECHA_V01, SISCVE_V01, SUCDESC_V01, UOPRAZON_V01, ALMDES_V01, COALESCE(C.CanalDes, ' '), FORMAPAGO_V01, "
    "FECHAREVISION_V01, SISNOM_V01, CUENTAPAGO_V01, NOMBANPAGO_V01, REFPAGO_V01, FECHAPAGO_V01, TOTAL_V01, "
    "RETENCION_V01, IVA_V01, SUBTOTAL_V01, RFC_V01, NUMALM_V01 "
    "FROM ZEP.VW_FACTURACION LEFT JOIN CATALOGOS.CANAL C ON C.CanalCve = CANCVE_V01 "
    "WHERE SISCVE_V01 >= ? AND SISCVE_V01 <= ? AND FECHA_V01 >= ? AND FECHA_V01 <= ? "
    "AND SUCCVE_V01 >= ? AND SUCCVE_V01 <= ? AND UOPCVE_V01 >= ? AND UOPCVE_V01 <= ? "
    "AND STATUS_V01 >= ? AND STATUS_V01 <= ? AND SERIE_V01 >= ? AND SERIE_V01 <= ? "
    "AND FOLIO_V01 >= ? AND FOLIO_V01 <= ? AND CANCVE_V01 >= ? AND CANCVE_V01 <= ? "
    "AND TIPDOC_V01 >= ? AND TIPDOC_V01 <= ? AND CTENOM_V01 >= ? AND CTENOM_V01 <= ? "
    "ORDER BY SUCCVE_V01, UOPCVE_V01, NUMALM_V01, CANCVE_V01, FECHA_V01");

// Only -1 and 0 have words of their own; a status of 1, like the remaining values, reads as
// collected.
QString StatusText(int s)
{
    return s == -1 ? QStringLiteral("Cancelada") : s == 0 ? QStringLiteral("Pendientes de cobro") : QStringLiteral("Cobrada");
}

// Only 1 and 2 are told apart here and the rest takes the last text, so a new form of payment
// needs its own case.
QString FormText(int f)
{
    return f == 1 ? QStringLiteral("Cheque") : f == 2 ? QStringLiteral("Transferencia") : QStringLiteral("Efectivo");
}

// An empty bound goes as one blank because Oracle treats an empty text as null, which no
// comparison matches.
QString Bound(const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

// The font is set on each call, so labels and values can be drawn in any order. The band's offset
// y is added to the vertical edges only: with y = 52, a label from 10 to 22 is drawn from 62 to
// 74.
void Label(ReportRun& r, const QString& text, int l, int t, int rt, int b, int y)
{
    r.Font(QStringLiteral("MS Sans Serif"), 8, true);
    r.Text(text, l, y + t, rt, y + b, 256);
}

// Unlike labels, values bring their own alignment, since amounts and texts sit differently in
// their boxes.
void Value(ReportRun& r, const QString& text, int l, int t, int rt, int b, int y, int align)
{
    r.Font(QStringLiteral("Courier New"), 9);
    r.Text(text, l, y + t, rt, y + b, align);
}

} // namespace

// The height counts up to 1122 and 102 units of it are kept free: 794 gives 692, while 1122 and
// 2000 both give 1020. A positive result needs a height above 102.
int PageCapacity(int pageHeight) { return pageHeight < 1122 ? pageHeight - 102 : 1020; }

void Execute(const revenue::collections::ReportBounds& b)
{
    const QString startTime = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    const qv::Date today = qv::Date::Today();

    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("R08752"),
                                QStringLiteral("RRPTCOBROFACTURACION"), kSql);
    c.SetFetchSize(10);
    // Ten ranges make twenty values, each low bound followed directly by its high one, in the
    // order of the SQL text. A condition moved there has to be moved here too.
    int p = 0;
    c.SetLong(++p, b.sisLo);
    c.SetLong(++p, b.sisHi);
    c.SetDate(++p, b.fecIni);
    c.SetDate(++p, b.fecFin);
    c.SetLong(++p, b.sucLo);
    c.SetLong(++p, b.sucHi);
    c.SetLong(++p, b.uopLo);
    c.SetLong(++p, b.uopHi);
    c.SetLong(++p, b.stLo);
    c.SetLong(++p, b.stHi);
    c.SetText(++p, Bound(b.serLo));
    c.SetText(++p, Bound(b.serHi));
    c.SetText(++p, revenue::collections::FolioBoundText(b.folLo));
    c.SetText(++p, revenue::collections::FolioBoundText(b.folHi));
    c.SetLong(++p, b.canLo);
    c.SetLong(++p, b.canHi);
    c.SetLong(++p, b.docLo);
    c.SetLong(++p, b.docHi);
    c.SetText(++p, Bound(b.cteLo));
    c.SetText(++p, Bound(b.cteHi));

    // Nothing matches: no file is asked for and nothing is printed.
    if (c.FetchFirst() != 0) {
        c.SetClosable();
        revenue::collections::TellNothingToPrint();
        return;
    }
    // The test row is dropped here; the loop starts over with FetchFirst, so no document is lost.
    c.SetClosable();

    // A4 landscape on the PDF printer.
    ReportRun run(17);
    if (!run.OpenGraphic(QStringLiteral("PRN"), QStringLiteral("Reporte consolidado de cobranza ZEP y KELD"),
                         {.orientation = 2, .size = 9, .length = 16838, .width = 11906,
                          .form = QStringLiteral("PDFCREATOR")}))
        return;

    run.SetHeading([&](ReportRun& r) {
        r.ResetFont();
        r.Picture(QStringLiteral("C:\\bitmaps\\velmora.jpg"), 14, 0, 116, 38);
        r.Font(QStringLiteral("Courier New"), 8);
        r.Text(qvdtfun_mod::FormatDate(today, kDate), 988, 11, 1043, 24, 256);
        r.Text(startTime, 988, 26, 1043, 39, 256);
        r.Font(QStringLiteral("MS Sans Serif"), 8, true);
        r.Text(QStringLiteral("Fecha:"), 936, 11, 975, 23, 256);
        r.Text(QStringLiteral("Hora:"), 936, 24, 967, 36, 256);
        r.Font(QStringLiteral("MS Sans Serif"), 14, true);
        r.Text(QStringLiteral("Reporte de Control de Cobranza"), 377, 13, 679, 36, 256);
        // The logo and texts end at 39, above the returned 52.
        return 52;
    });
    // The page number is read when the footer is drawn, so a footer has to be written while its
    // own page is still the current one.
    const auto footer = [&](int y0) {
        run.Rule(5, y0 + 5, 1070, y0 + 5);
        run.Font(QStringLiteral("Courier New"), 8);
        run.Text(qv_stdfu_mod::FormatNumber(run.pages(), QStringLiteral("#####0;-####0")), 1028, y0 + 10, 1069,
                 y0 + 23, 258);
        run.Font(QStringLiteral("MS Sans Serif"), 8, true);
        run.Text(QStringLiteral("Página:"), 976, y0 + 10, 1019, y0 + 22, 256);
    };
    // The page check: the page that is left gets its footer.
    const auto block = [&](int height, const std::function<void(int)>& draw) {
        // The test has to come before Band, which may move on to a new page. With a capacity of
        // 692 and the line at 640, a card of 74 would end at 714, so the footer goes at 693; a
        // band ending exactly at 692 still fits. If the line is already at or past the capacity,
        // the footer starts at the line itself and does not overprint what is there. Before the
        // first page there is nothing to close.
        const int capacity = run.pageLines();
        if (run.pages() > 0 && run.line() + height > capacity)
            footer(run.line() >= capacity ? run.line() : capacity + 1);
        run.Band(height, draw);
    };

    // Here -1 means that no group line has been written yet, so a first document with keys 1, 1, 3
    // and 2 writes all four lines.
    int branch = -1, unit = -1, warehouse = -1, channel = -1;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const int suc = c.GetShort(9), uop = c.GetShort(8), alm = c.GetShort(28), can = c.GetLong(4);
        const auto group = [&](const char* label, int labelRight, int key, int keyLeft, int keyRight,
                               const QString& name, int nameLeft, int nameRight) {
            block(26, [&](int y) {
                // The programme label is the one that begins with P, and it starts one unit
                // further left than the others.
                Label(run, QString::fromUtf8(label), label[0] == 'P' ? 12 : 13, 10, labelRight, 22, y);
                Value(run, qv_stdfu_mod::FormatNumber(key, kKey), keyLeft, 9, keyRight, 23, y, 258);
                Value(run, name, nameLeft, 9, nameRight, 23, y, 272);
            });
        };
        // A change at one level resets the levels below it, because their numbers repeat. Going
        // from branch 1, unit 2 to branch 3, unit 2, the unit is the same number, yet its line is
        // written again because it was set back to -1 here.
        if (suc != branch) {
            group("Sucursal:", 66, suc, 78, 105, c.GetText(12), 117, 536);
            branch = suc;
            unit = warehouse = channel = -1;
        }
        if (uop != unit) {
            group("Unidad Operativa:", 116, uop, 130, 157, c.GetText(13), 169, 518);
            unit = uop;
            warehouse = channel = -1;
        }
        if (alm != warehouse) {
            group("Almacén:", 65, alm, 78, 105, c.GetText(14), 117, 396);
            warehouse = alm;
            channel = -1;
        }
        // This is the innermost group, so there is no lower key to reset.
        if (can != channel) {
            group("Programa:", 69, can, 78, 105, c.GetText(15), 117, 396);
            channel = can;
        }
        // The card is handed over as one band of 74, so its two rows of labels and values are
        // measured together against the space left on the page.
        block(74, [&](int y) {
            run.Rule(0, y + 4, 1069, y + 4);
            const auto date = [&](int col) { return qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDate(c.GetDate(col)), kDate); };
            const auto amount = [&](int col) { return qv_stdfu_mod::FormatNumber(c.GetCurrency(col), kAmount); };
            struct Item { const char* label; int ll, lt, lr, lb; QString value; int vl, vt, vr, vb, align; };
            // Each entry holds the label, its box, the value, its box and the value's alignment.
            // The amounts come from columns 26, 25, 24 and 23, the reverse of their order in the
            // select list.
            const Item items[] = {
                {"Serie", 13, 13, 42, 25, c.GetText(6), 13, 26, 61, 40, 256},
                {"Folio", 65, 13, 92, 25, c.GetText(5), 65, 26, 120, 40, 272},
                {"Fecha", 130, 13, 165, 25, date(10), 130, 26, 185, 40, 256},
                {"R.F.C.", 195, 13, 231, 25, c.GetText(27), 195, 26, 285, 40, 256},
                {"Cliente", 299, 13, 338, 25, c.GetText(2), 299, 26, 623, 40, 16},
                {"Subtotal", 637, 13, 684, 25, amount(26), 637, 26, 748, 40, 258},
                {"I.V.A.", 741, 13, 773, 25, amount(25), 741, 26, 852, 40, 258},
                {"Retención", 845, 13, 903, 25, amount(24), 845, 26, 956, 40, 258},
                {"Total", 949, 13, 978, 25, amount(23), 936, 26, 1047, 40, 258},
                {"Fecha Revisión", 13, 43, 101, 55, date(17), 13, 56, 68, 70, 256},
                {"Fecha Cobro", 117, 43, 189, 55, date(22), 117, 56, 172, 70, 256},
                {"Forma Cobro", 198, 43, 269, 55, FormText(c.GetShort(16)), 198, 56, 298, 70, 16},
                {"Referencia", 312, 43, 374, 55, qv_stdfu_mod::FormatNumber(c.GetCurrency(21), kReference), 312, 56,
                 381, 70, 258},
                {"Banco", 403, 43, 439, 55, c.GetText(20), 403, 56, 507, 70, 272},
                {"Cuenta", 520, 43, 560, 55, c.GetText(19), 520, 56, 645, 70, 272},
                {"Sistema:", 650, 43, 698, 55, c.GetText(18), 663, 56, 690, 70, 272},
                {"Tipo Documento:", 715, 43, 812, 55, revenue::collections::ReportTipdocText(c.GetShort(3)), 715, 56,
                 854, 70, 272},
                {"Estatus:", 871, 43, 917, 55, StatusText(c.GetShort(7)), 871, 56, 1010, 70, 272},
            };
            for (const Item& i : items) {
                Label(run, QString::fromUtf8(i.label), i.ll, i.lt, i.lr, i.lb, y);
                Value(run, i.value, i.vl, i.vt, i.vr, i.vb, y, i.align);
            }
        });
    }
    c.SetClosable();
    // No further band follows the last card, so the last page gets its footer here, placed by the
    // same rule as in the helper. The page count is tested because the second reading may find no
    // row even though the first one did.
    if (run.pages() > 0)
        footer(run.line() >= run.pageLines() ? run.line() : run.pageLines() + 1);
    run.End();
}

} // namespace RRPTCOBROFACTURACION_MOD
