/*
 * Produces two receivables reports, the monthly invoice list and the accounting movements, each as
 * a printed report and as a comma-separated file. ForEachMonthlyRow and ForEachAccountingRow bind
 * a filter to a query and pass one row at a time to a callback; the four print and write functions
 * are those callbacks' owners and keep the group state and totals. Printing relies on the query's
 * sort order for its group headings. The Execute functions at the end are the entry points, and
 * AskCsvFile and AnnounceCsv serve the callers before and after a file is written.
 */
#include "revenue/receivables/ReceivablesReports.h"

#include "runtime/report/ReportFrame.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/core/Message.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"
#include "runtime/core/Clock.h"

#include <QDateTime>
#include <QPushButton>
#include <QStringList>

#include <utility>

namespace revenue::receivables {

using qv::Currency;
using qv::Date;
using qv::data::Cursor;
using qv::report::ReportRun;

namespace {

const QString MonthlyPicture = QStringLiteral("#,###,###,##0.00;-####,###,##0.00");
const QString AccountingPicture = QStringLiteral("#,###,###,###,##0.00;-####,###,###,##0.00");
const QString KeyPicture = QStringLiteral("###0;-##0");

// A setting of the program's INI file (section "UTERVAL"), else the default.
QString Setting(const char* key, const QString& fallback = {})
{
    QString v;
    // The default is used in three cases: no INI file is known, the key gives nothing, or its
    // value is only blanks.
    if (!QV_DISP_MOD::IniFile.isEmpty())
        v = QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("UTERVAL"), QString::fromLatin1(key)).trimmed();
    return v.isEmpty() ? fallback : v;
}

// The folio bound as the stored eight-digit text.
QString FolioText(std::int32_t folio) { return QString::number(folio < 0 ? 0 : folio).rightJustified(8, QLatin1Char('0')); }

// Trailing blanks are ignored on both sides, so a key that was padded to a fixed length still
// counts as the all-clients key.
bool IsAllClients(const QString& key) { return qv::RTrim(key) == qv::RTrim(AllClientsKey()); }

// Dates up to the year 100 are treated as no date, just like the empty one; the date texts below
// then come out blank.
bool Dated(const Date& d) { return !d.isEmpty() && d.year() > 100; }

// 5-3-2024: day, month and year without leading zeros; "" for the empty date.
QString ShortDmy(const Date& d)
{
    if (!Dated(d))
        return {};
    return QString::number(d.day()) + u'-' + QString::number(d.month()) + u'-' + QString::number(d.year());
}

// 05-03-2024.
QString PaddedDmy(const Date& d)
{
    if (!Dated(d))
        return {};
    return QString::number(d.day()).rightJustified(2, u'0') + u'-' + QString::number(d.month()).rightJustified(2, u'0') +
           u'-' + QString::number(d.year());
}

// Values are written without quotes, so a comma inside a name would shift the columns after it.
// Each comma becomes a space: "Ruiz, Sa" is written as "Ruiz  Sa", with two spaces.
QString NoCommas(QString text) { return text.replace(u',', u' '); }

// Amounts of the monthly file: 18 positions, two decimals, not trimmed.
QString Amount18(const Currency& c) { return qv_stdfu_mod::StrNumber(c, 18, 2); }
// Amounts of the accounting file: two decimals, trimmed.
QString Amount(const Currency& c) { return qv_stdfu_mod::StrNumber(c, 20, 2).trimmed(); }

// The printed column "Estatus" and the text of "Pagada" in the file.
QString StatusText(short status)
{
    // A status other than 0 or 1 gives an empty text, which WriteMonthly also writes for such
    // rows.
    return status == 1 ? QStringLiteral("COBRADA") : status == 0 ? QStringLiteral("NO COBRADA") : QString();
}

} // namespace

// An upper bound made of 300 letters Z stands for no upper limit. IsAllClients recognises it and
// both row readers then drop the limit, so the text itself need not sort after each client name.
QString AllClientsKey() { return QString(300, QLatin1Char('Z')); }

// An empty result means that no file was chosen; the caller has to test for it before writing.
QString AskCsvFile()
{
    QString selected;
    if (QVCMDDLG_MOD::SaveFileDialog(selected, qv::report::OutputFolder(), QString(), QStringLiteral("csv"),
                                     QStringLiteral("Enviar a Excel")) == 0)
        return {};
    return selected.trimmed();
}

void AnnounceCsv(const QString& path, bool written, QWidget* owner)
{
    // A file that was not written is neither noted, announced nor opened, so callers can pass the
    // result of the write straight on.
    if (!written)
        return;
    qv::NoteWrittenFile(path);
    qv::ShowMessage(QStringLiteral("El archivo fue generado exitosamente en: ") + path, qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    clsQVShell().QVOpenDoc(path, owner);
}

// Each button found on the panel gets its declared text as a tooltip. Those named in the map also
// swap their text for an icon; the text then moves to the accessible name, so screen readers can
// still announce it.
void ShowIcons(qv::screens::DeclaredPanel& panel, const QMap<QString, QStyle::StandardPixmap>& icons)
{
    for (const qv::screens::FormButtonDecl& d : panel.Form()->decl().buttons) {
        QPushButton* b = panel.Button(d.name);
        if (!b)
            continue;
        b->setToolTip(d.text);
        if (icons.contains(d.name)) {
            b->setText(QString());
            b->setAccessibleName(d.text);
            b->setIcon(panel.style()->standardIcon(icons.value(d.name)));
        }
    }
}

// The table holds eleven names, and any other number gives December: 12, but also 0 or 13.
// MonthLimits falls back the same way, so the heading and the date range agree.
QString MonthName(int month)
{
    static const char* const names[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO",
                                        "JULIO", "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE"};
    return month >= 1 && month <= 11 ? QString::fromLatin1(names[month - 1]) : QStringLiteral("DICIEMBRE");
}

namespace {

// First and last day of the report's month; a month outside 1 to 12 counts as December.
void MonthLimits(short year, short month, Date& first, Date& last)
{
    const int m = month >= 1 && month <= 12 ? month : 12;
    // For February 2024 this gives 1 and 29 February. The time is cut from the last day, since the
    // callers compare whole dates.
    first = Date::fromYmd(year, m, 1);
    last = qvdtfun_mod::EndOfMonth(first).datePart();
}

} // namespace

// Only the month's last day limits the query; the first day is not used here, so older documents
// come back too and the callback decides what to do with them. The row passed to fn is one object
// refilled for each record: a callback that wants to keep a row must copy it.
void ForEachMonthlyRow(const MonthlyFilter& f, const QString& cursor, const QString& object,
                       const std::function<void(const MonthlyRow&)>& fn)
{
    Date first, last;
    MonthLimits(f.year, f.month, first, last);
    qvcsgral_MOD::ConnectOnce();
    // An empty lower bound of a text range is no bound; the "all clients"
    // upper bound takes every name. A range of one branch and unit, or of one
    // warehouse, is also asked as an equality: one statement for each of
    // those shapes, each answered from its index (branch, unit and date;
    // warehouse and date) instead of a pass over the whole source.
    const bool oneUnit = f.branchFrom == f.branchTo && f.unitFrom == f.unitTo;
    const bool oneWarehouse = f.warehouseFrom == f.warehouseTo;
    // The twenty markers are bound by position further down, so adding or moving a condition means
    // renumbering the Set calls. The columns are likewise read by their position in the select
    // list, starting at 1.
    QString sql = QStringLiteral(
        "SELECT NUMALM_V02, PIVOTFECHA_V02, CTENOM_V02, TIPDOC_V02, CANCVE_V02, FOLIO_V02, SERIE_V02, UOPCVE_V02, "
        "SUCCVE_V02, SISCVE_V02, STATUS_V02, FECHAPAGO_V02, SUCDESC_V02, UOPRAZON_V02, SUBPROG_V02, "
        "SUBPROGDESC_V02, DESCCAN_V02, IVA_V02, TOTAL_V02, RETENCION_V02, SUBTOTAL_V02, FECHAREVISION_V02, "
        "FECHA_V02 FROM ZEP.VW_RPT_CXCMENSUAL "
        "WHERE (SUCCVE_V02 >= ? AND UOPCVE_V02 >= ? AND NUMALM_V02 >= ? AND CANCVE_V02 >= ?) "
        "AND (SISCVE_V02 >= ? AND SISCVE_V02 <= ? AND UOPCVE_V02 <= ? AND SERIE_V02 >= COALESCE(?, '') "
        "AND SERIE_V02 <= ? AND FOLIO_V02 >= ? AND FOLIO_V02 <= ? AND CANCVE_V02 <= ? AND TIPDOC_V02 >= ? "
        "AND TIPDOC_V02 <= ? AND CTENOM_V02 >= COALESCE(?, '') AND CTENOM_V02 <= COALESCE(?, CTENOM_V02) "
        "AND PIVOTFECHA_V02 > ? AND PIVOTFECHA_V02 <= ? AND NUMALM_V02 <= ?) AND (SUCCVE_V02 <= ?)");
    if (oneUnit)
        sql += QStringLiteral(" AND SUCCVE_V02 = ? AND UOPCVE_V02 = ?");
    if (oneWarehouse)
        sql += QStringLiteral(" AND NUMALM_V02 = ?");
    // PrintMonthly opens a group heading whenever a key changes, so branch and unit must stay at
    // the front of this order; otherwise the same heading would be printed several times.
    sql += QStringLiteral(" ORDER BY SUCCVE_V02, UOPCVE_V02, NUMALM_V02, CANCVE_V02, FECHA_V02");
    // Each statement shape gets its own cursor name, because the text differs: R08782 becomes
    // R08782U for one unit, R08782A for one warehouse and R08782UA for both.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault,
                                cursor + (oneUnit ? QStringLiteral("U") : QString()) +
                                    (oneWarehouse ? QStringLiteral("A") : QString()),
                                object, sql);
    c.SetFetchSize(200);
    c.SetShort(1, f.branchFrom).SetShort(2, f.unitFrom).SetShort(3, f.warehouseFrom).SetLong(4, f.programmeFrom);
    c.SetShort(5, f.systemFrom).SetShort(6, f.systemTo).SetShort(7, f.unitTo);
    c.SetText(8, qv::RTrim(f.seriesFrom)).SetText(9, qv::RTrim(f.seriesTo));
    // Folios are compared as text, which follows the numeric order only at equal length: 95 is
    // bound as 00000095 and so sorts before 00000120. A negative bound counts as 0.
    c.SetText(10, FolioText(f.folioFrom)).SetText(11, FolioText(f.folioTo));
    c.SetLong(12, f.programmeTo).SetLong(13, f.typeFrom).SetLong(14, f.typeTo);
    c.SetText(15, qv::RTrim(f.clientFrom));
    // The flag belongs with COALESCE(?, CTENOM_V02) in the statement: with no value given, the
    // name is compared with itself and the upper limit falls away.
    c.SetText(16, qv::RTrim(f.clientTo), IsAllClients(f.clientTo));
    // The lower date is a fixed floor and is itself excluded, while the month's last day is
    // included.
    c.SetDate(17, Date::fromYmd(1950, 1, 1)).SetDate(18, last);
    c.SetShort(19, f.warehouseTo).SetShort(20, f.branchTo);
    // The optional markers follow the fixed twenty. With one unit and one warehouse they are 21,
    // 22 and 23; with one warehouse only, its marker is 21. The order must match the one in which
    // the conditions were appended.
    int next = 21;
    if (oneUnit) {
        c.SetShort(next, f.branchFrom).SetShort(next + 1, f.unitFrom);
        next += 2;
    }
    if (oneWarehouse)
        c.SetShort(next, f.warehouseFrom);
    MonthlyRow r;
    // The fetch calls return 0 while there is a row; any other value ends the loop.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        r.warehouse = c.GetShort(1);
        r.pivot = c.GetDateValue(2);
        r.client = c.GetText(3);
        r.type = c.GetShort(4);
        r.programme = c.GetLong(5);
        r.folio = c.GetText(6);
        r.series = c.GetText(7);
        r.unit = c.GetShort(8);
        r.branch = c.GetShort(9);
        r.system = c.GetShort(10);
        r.status = c.GetShort(11);
        r.paid = c.GetDateValue(12);
        r.branchName = c.GetText(13);
        r.unitName = c.GetText(14);
        r.subprogramme = c.GetShort(15);
        r.subprogrammeName = c.GetText(16);
        r.programmeName = c.GetText(17);
        r.vat = c.GetCurrency(18);
        r.total = c.GetCurrency(19);
        r.retention = c.GetCurrency(20);
        r.subtotal = c.GetCurrency(21);
        r.review = c.GetDateValue(22);
        r.date = c.GetDateValue(23);
        fn(r);
    }
    c.SetClosable();
}

QString MovementConcept(const AccountingRow& r)
{
    QString prefix;
    // The kind is tested first: whatever is not "V" is described as a collection, whatever its
    // type. For kind "V", type 4, series "A" and folio "00000012" the text is "Nota cargo: A
    // 00000012".
    if (qv::RTrim(r.kind) != u"V")
        prefix = QStringLiteral("Cobro factura: ");
    else if (r.type == 3)
        prefix = QStringLiteral("Nota crédito: ");
    else if (r.type == 4)
        prefix = QStringLiteral("Nota cargo: ");
    else
        prefix = QStringLiteral("Factura: ");
    return prefix + r.series + u' ' + r.folio;
}

// Branch, unit, warehouse, programme and cut-off date are limited by the query, the client's name
// by the loop. The two sort orders make two different statements, so callers pass a different
// cursor name for each. As in the monthly reader, the row is reused between calls.
void ForEachAccountingRow(const AccountingFilter& f, bool byProgramme, const QString& cursor, const QString& object,
                          const std::function<void(const AccountingRow&)>& fn)
{
    qvcsgral_MOD::ConnectOnce();
    QString sql = QStringLiteral(
        "SELECT SISCVE_V03, CANCVE_V03, NUMALM_V03, UOPCVE_V03, SUCCVE_V03, FECHAMOV_V03, SUCDESC_V03, UOPRAZON_V03, "
        "ALMDES_V03, DESCCAN_V03, CTECVE_V03, TIPOMOV_V03, TIPDOC_V03, FOLIO_V03, SERIE_V03, SUBTOTAL_V03, IVA_V03, "
        "RETENCION_V03, TOTAL_V03, CTENOM_V03 FROM ZEP.VWMOVCXC "
        "WHERE (SUCCVE_V03 >= ? AND UOPCVE_V03 >= ? AND NUMALM_V03 >= ? AND CANCVE_V03 >= ?) "
        "AND (FECHAMOV_V03 <= ? AND UOPCVE_V03 <= ? AND NUMALM_V03 <= ? AND CANCVE_V03 <= ?) AND (SUCCVE_V03 <= ?) ");
    sql += byProgramme ? QStringLiteral("ORDER BY SUCCVE_V03, UOPCVE_V03, NUMALM_V03, CANCVE_V03, CTENOM_V03, FECHAMOV_V03")
                       : QStringLiteral("ORDER BY SUCCVE_V03, UOPCVE_V03, NUMALM_V03, CTENOM_V03, FECHAMOV_V03");
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object, sql);
    c.SetFetchSize(200);
    c.SetShort(1, f.branchFrom).SetShort(2, f.unitFrom).SetShort(3, f.warehouseFrom).SetLong(4, f.programmeFrom);
    // The date has an upper limit only, so all movements up to and including the cut-off are read.
    c.SetDate(5, f.cutoff).SetShort(6, f.unitTo).SetShort(7, f.warehouseTo).SetLong(8, f.programmeTo);
    c.SetShort(9, f.branchTo);
    const QString from = qv::RTrim(f.clientFrom);
    const QString to = qv::RTrim(f.clientTo);
    const bool allTo = IsAllClients(f.clientTo);
    AccountingRow r;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // The name is read first, so a client outside the range is dropped before the other
        // columns are fetched. The comparison is QString's, by character code and case-sensitive,
        // which may differ from the database's own ordering. An empty lower bound lets all names
        // through.
        r.clientName = c.GetText(20);
        if (r.clientName < from || (!allTo && r.clientName > to))
            continue;
        r.system = c.GetShort(1);
        r.programme = c.GetShort(2);
        r.warehouse = c.GetShort(3);
        r.unit = c.GetShort(4);
        r.branch = c.GetShort(5);
        r.date = c.GetDateValue(6);
        r.branchName = c.GetText(7);
        r.unitName = c.GetText(8);
        r.warehouseName = c.GetText(9);
        r.programmeName = c.GetText(10);
        r.client = c.GetLong(11);
        r.kind = c.GetText(12);
        r.type = c.GetShort(13);
        r.folio = c.GetText(14);
        r.series = c.GetText(15);
        r.subtotal = c.GetCurrency(16);
        r.vat = c.GetCurrency(17);
        r.retention = c.GetCurrency(18);
        r.total = c.GetCurrency(19);
        fn(r);
    }
    c.SetClosable();
}

namespace {

// Length and width are the same for both papers; only the orientation tells them apart.
const qv::report::Paper A4Landscape{.orientation = 2, .size = 9, .length = 16838, .width = 11906,
                                          .form = QStringLiteral("PDFCREATOR")};
const qv::report::Paper A4Portrait{.orientation = 1, .size = 9, .length = 16838, .width = 11906,
                                         .form = QStringLiteral("PDFCREATOR")};

// A comma-separated file through the text-file output: the lines are
// gathered and laid out at the end as one band on one page of plain text,
// each line on its own row in order, ended by CR LF. The bytes are those of
// a band per line on HTML pages, which run on without a separator; laid out
// that way, a long file took time growing with the square of its lines.
class CsvFile {
public:
    bool Open(const QString& path) { return run_.OpenTextFile(path, 0); }
    // Nothing is output here: the lines wait in memory until End, so a file whose End is not
    // called has no content laid out.
    void Line(const QString& text) { lines_ << text; }
    bool End()
    {
        // The band is made as high as all its lines together and each line moves down by the same
        // 17 units: three lines take a band of 51, at offsets 0, 17 and 34. Both numbers must
        // change together.
        run_.Band(17 * int(lines_.size()), [&](int y) {
            for (const QString& text : std::as_const(lines_)) {
                run_.Text(text, 0, y, 2039, y + 16, 272);
                y += 17;
            }
        });
        return run_.End();
    }

private:
    ReportRun run_{17};
    QStringList lines_;
};

// Prints the monthly report, grouped by branch, unit, programme class and programme, with one
// grand total. Gives false when the printer output cannot be opened, and otherwise the result of
// ending the run.
bool PrintMonthly(const MonthlyFilter& f)
{
    Date first, last;
    MonthLimits(f.year, f.month, first, last);
    const QString month = MonthName(f.month);
    const QDateTime now = qv::clock::Now();
    const QString runDate = now.toString(QStringLiteral("dd/MM/yy"));
    const QString runTime = now.toString(QStringLiteral("hh:mm:ss"));
    const QString logo = Setting("LogoCxcMensual");

    ReportRun run(17);
    if (!run.OpenGraphic(QStringLiteral("PRN"), QStringLiteral("Reporte Mensual de Facturas de Cuentas por Cobrar"),
                         A4Landscape))
        return false;
    // The heading is a function run for the pages, so the page number is read afresh from the run.
    // The date and time were taken once beforehand, so they are equal throughout the report.
    run.SetHeading([&](ReportRun& r) {
        r.Rule(13, 116, 1027, 116);
        if (!logo.isEmpty())
            r.Picture(logo, 13, 13, 103, 51);
        r.Font(QStringLiteral("Courier New"), 9);
        r.Text(runDate, 962, 52, 1017, 66, 256);
        r.Text(runTime, 962, 65, 1017, 79, 256);
        r.Text(month, 52, 64, 191, 78, 272);
        r.Text(qv_stdfu_mod::FormatNumber(int(f.year), KeyPicture), 247, 64, 274, 78, 258);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 975, 26, 1016, 39, 258);
        r.Font(QStringLiteral("MS Sans Serif"), 8);
        r.Text(QStringLiteral("FACTURAS PAGADAS DEL MES Y LAS ACUMULADAS PENDIENTES DE PAGO."), 299, 39, 695, 51, 256);
        r.Font(QStringLiteral("MS Sans Serif"), 8, true);
        r.Text(QStringLiteral("Página:"), 923, 26, 966, 38, 256);
        r.Text(QStringLiteral("Fecha"), 910, 52, 945, 64, 256);
        r.Text(QStringLiteral("Hora"), 910, 65, 937, 77, 256);
        r.Text(QStringLiteral("Mes:"), 13, 64, 40, 76, 256);
        r.Text(QStringLiteral("Año:"), 208, 64, 234, 76, 256);
        r.Font(QStringLiteral("MS Sans Serif"), 16, true);
        r.Text(QStringLiteral("Reporte Mensual de Facturas de Cuentas por Cobrar"), 273, 13, 782, 37, 256);
        r.Font(QStringLiteral("MS Serif"), 8, true);
        r.Text(QStringLiteral("Fecha"), 13, 91, 44, 103, 256);
        r.Text(QStringLiteral("Serie"), 78, 91, 105, 103, 256);
        r.Text(QStringLiteral("Folio"), 130, 91, 155, 103, 256);
        // "Fecha Rev." ends before "Estatus"; the amounts' headings as high
        // as their font.
        r.Text(QStringLiteral("Fecha Rev."), 193, 91, 260, 104, 256);
        r.Text(QStringLiteral("Estatus"), 260, 91, 298, 103, 256);
        r.Text(QStringLiteral("Subtotal"), 364, 91, 467, 104, 2);
        r.Text(QStringLiteral("IVA"), 481, 91, 584, 104, 2);
        r.Text(QStringLiteral("Retención"), 598, 91, 701, 104, 2);
        r.Text(QStringLiteral("Total"), 715, 91, 818, 104, 2);
        r.Text(QStringLiteral("Fec. Pag."), 832, 91, 879, 103, 256);
        r.Text(QStringLiteral("Pago"), 897, 91, 1000, 104, 2);
        r.Text(QStringLiteral("Cliente"), 13, 101, 49, 113, 256);
        // The returned position is where the page's body starts, just below the rule drawn at 116.
        return 117;
    });

    const auto dmy = [](const Date& d) { return Dated(d) ? qvdtfun_mod::FormatDate(d, QStringLiteral("dd/mm/yy")) : QString(); };
    // The starting keys differ from the -1 used below to force a heading, and both assume that
    // real keys are not negative. The first row thus opens all four groups.
    short prevBranch = -2, prevUnit = -2, prevSub = -2;
    std::int64_t prevProgramme = -2;
    Currency subtotal, vat, retention, total, paid;
    ForEachMonthlyRow(f, QStringLiteral("R08782"), QStringLiteral("RRPTFACTURASCXC"), [&](const MonthlyRow& row) {
        // Pending documents, and those paid within the month.
        if (row.status == 1) {
            // The time is cut off, so a payment on the last afternoon of the month still counts.
            // In a report for July, a document paid on 31 July is printed and one paid on 30 June
            // is skipped; a paid one without a date is skipped too.
            if (!Dated(row.paid) || row.paid.datePart() < first || row.paid.datePart() > last)
                return;
        } else if (row.status != 0) {
            return;
        }
        if (prevBranch != row.branch) {
            // Resetting the next inner key makes the change run inwards: a new branch forces a
            // unit heading, that one a class heading, and that one a programme heading, even when
            // those numbers are the same as before.
            prevUnit = -1;
            run.Band(18, [&](int y) {
                run.Font(QStringLiteral("MS Sans Serif"), 8, true);
                run.Text(QStringLiteral("Sucursal:"), 13, y + 2, 66, y + 14, 256);
                run.Font(QStringLiteral("Courier New"), 9, true);
                run.Text(qv_stdfu_mod::FormatNumber(int(row.branch), KeyPicture), 156, y + 1, 183, y + 16, 258);
                run.Text(row.branchName, 195, y + 1, 474, y + 16, 272);
            });
            prevBranch = row.branch;
        }
        if (prevUnit != row.unit) {
            prevUnit = row.unit;
            prevSub = -1;
            run.Band(19, [&](int y) {
                run.Font(QStringLiteral("MS Sans Serif"), 8, true);
                run.Text(QStringLiteral("Unidad Operativa:"), 13, y + 3, 116, y + 15, 256);
                run.Font(QStringLiteral("Courier New"), 9, true);
                run.Text(qv_stdfu_mod::FormatNumber(int(row.unit), KeyPicture), 156, y + 1, 183, y + 16, 258);
                run.Text(row.unitName, 195, y + 1, 474, y + 16, 272);
            });
        }
        if (prevSub != row.subprogramme) {
            // Unlike the two levels above, the reset comes before the new key is stored; the order
            // of these two lines makes no difference, since they touch different variables.
            prevProgramme = -1;
            prevSub = row.subprogramme;
            run.Band(19, [&](int y) {
                run.Font(QStringLiteral("MS Sans Serif"), 8, true);
                // the caption whole; the number, right-aligned, ends where the other groups' do
                run.Text(QStringLiteral("Clasificación Programa:"), 13, y + 3, 160, y + 16, 256);
                run.Font(QStringLiteral("Courier New"), 9, true);
                run.Text(qv_stdfu_mod::FormatNumber(int(row.subprogramme), KeyPicture), 160, y, 183, y + 15, 258);
                run.Text(row.subprogrammeName, 195, y, 544, y + 15, 272);
            });
        }
        if (prevProgramme != row.programme) {
            prevProgramme = row.programme;
            run.Band(26, [&](int y) {
                run.Font(QStringLiteral("MS Sans Serif"), 8, true);
                run.Text(QStringLiteral("Programa:"), 13, y + 4, 70, y + 16, 256);
                run.Font(QStringLiteral("Courier New"), 9, true);
                run.Text(qv_stdfu_mod::FormatNumber(int(row.programme), KeyPicture), 156, y + 1, 183, y + 16, 258);
                run.Text(row.programmeName, 195, y + 1, 474, y + 16, 272);
            });
        }
        // Summed after the status and date tests, so the totals cover exactly the rows that are
        // printed.
        subtotal += row.subtotal;
        vat += row.vat;
        retention += row.retention;
        total += row.total;
        // Under "Pago" the total of a paid document, as the file writes it.
        const Currency rowPaid = row.status == 1 ? row.total : Currency();
        paid += rowPaid;
        // A row takes two lines: the amounts above and the client's name below at y + 18, where it
        // has almost the full width of the figures.
        run.Band(39, [&](int y) {
            run.Font(QStringLiteral("Courier New"), 8);
            run.Text(dmy(row.date), 13, y + 2, 68, y + 15, 256);
            run.Text(row.series, 78, y + 2, 126, y + 15, 256);
            run.Text(row.folio, 130, y + 2, 185, y + 15, 256);
            run.Text(dmy(row.review), 195, y + 2, 250, y + 15, 256);
            run.Text(StatusText(row.status), 260, y + 2, 350, y + 15, 16);
            run.Text(qv_stdfu_mod::FormatNumber(row.subtotal, MonthlyPicture), 364, y, 475, y + 13, 258);
            run.Text(qv_stdfu_mod::FormatNumber(row.vat, MonthlyPicture), 481, y, 592, y + 13, 258);
            run.Text(qv_stdfu_mod::FormatNumber(row.retention, MonthlyPicture), 598, y, 709, y + 13, 258);
            run.Text(qv_stdfu_mod::FormatNumber(row.total, MonthlyPicture), 715, y, 826, y + 13, 258);
            run.Text(dmy(row.paid), 832, y, 887, y + 13, 256);
            run.Text(qv_stdfu_mod::FormatNumber(rowPaid, MonthlyPicture), 897, y, 1008, y + 13, 258);
            run.Text(row.client, 13, y + 18, 766, y + 32, 16);
        });
    });
    // Printed also when no row qualified, with zero amounts. The horizontal positions repeat those
    // of the row above, so a column moved there has to be moved here and in the heading as well.
    run.Band(26, [&](int y) {
        run.Rule(0, y + 1, 1014, y + 1);
        run.Font(QStringLiteral("Courier New"), 8, true);
        run.Text(qv_stdfu_mod::FormatNumber(subtotal, MonthlyPicture), 364, y + 4, 475, y + 17, 258);
        run.Text(qv_stdfu_mod::FormatNumber(vat, MonthlyPicture), 481, y + 4, 592, y + 17, 258);
        run.Text(qv_stdfu_mod::FormatNumber(retention, MonthlyPicture), 598, y + 4, 709, y + 17, 258);
        run.Text(qv_stdfu_mod::FormatNumber(total, MonthlyPicture), 715, y + 4, 826, y + 17, 258);
        run.Text(qv_stdfu_mod::FormatNumber(paid, MonthlyPicture), 897, y + 4, 1008, y + 17, 258);
        run.Font(QStringLiteral("MS Sans Serif"), 8, true);
        run.Text(QStringLiteral("Gran Total:"), 13, y + 4, 77, y + 16, 256);
    });
    return run.End();
}

// Writes the monthly list as comma-separated lines: title lines, column headings, one line per row
// and a total line. False means that the file could not be opened or finished.
bool WriteMonthly(const MonthlyFilter& f, const QString& path)
{
    CsvFile file;
    if (!file.Open(path))
        return false;
    file.Line(QStringLiteral("REPORTE MENSUAL DE CUENTAS POR COBRAR  BASE ZUZAR"));
    file.Line(QStringLiteral("AÑO:,") + qv_stdfu_mod::StrNumber(double(f.year), 10, 0) + QStringLiteral(",MES:,") +
                  MonthName(f.month));
    file.Line(QStringLiteral("FACTURAS PAGADAS DEL PRESENTE MES Y LAS ACUMULADAS PENDIENTES DE PAGO."));
    // Twenty columns are named here, and the values below must keep this order, since nothing but
    // their position links them.
    file.Line(QStringLiteral("Sucursal,Unidad Operativa,Programa,Cliente,Clasificación Programa,Factura,Fecha,"
                             "Total sin IVA,IVA,Retención,Total,Fecha Ingreso,Pago,Saldo,Pagada,Fecha Depósito,Mes,Año,"
                             "Cuenta contable,Comentario"));
    Currency subtotal, vat, retention, total, paid, balance;
    ForEachMonthlyRow(f, QStringLiteral("R08792"), QStringLiteral("RRPTFACTURASCXC2"), [&](const MonthlyRow& r) {
        QStringList v;
        v << NoCommas(r.branchName) << NoCommas(r.unitName)
          << QString::number(r.programme) + u' ' + NoCommas(r.programmeName) << NoCommas(r.client)
          << NoCommas(r.subprogrammeName) << r.series + u'-' + r.folio << ShortDmy(r.date) << Amount18(r.subtotal)
          << Amount18(r.vat) << Amount18(r.retention) << Amount18(r.total) << ShortDmy(r.review);
        const Currency zero;
        // The document's total goes whole to one side: 1160.00 with status 1 gives Pago 1160.00
        // and Saldo 0.00, and with status 0 the reverse.
        if (r.status == 1) {
            v << Amount18(r.total) << Amount18(zero) << StatusText(1);
            paid += r.total;
        } else if (r.status == 0) {
            v << Amount18(zero) << Amount18(r.total) << StatusText(0);
            balance += r.total;
        } else {
            // Neither paid nor pending: counted under neither column.
            v << Amount18(zero) << Amount18(zero) << QString();
        }
        v << ShortDmy(r.paid);
        // Rows of any status are summed here, but only those with status 0 or 1 reach paid or
        // balance. With other statuses present, these two add up to less or more than the total
        // column, according to the sign of the rows left out.
        subtotal += r.subtotal;
        vat += r.vat;
        retention += r.retention;
        total += r.total;
        // Sixteen values come before these commas, which leave the last four headed columns, from
        // Mes to Comentario, empty.
        file.Line(v.join(u',') + QStringLiteral(",,,,,"));
    });
    // Seven commas put the first sum in the eighth column, under "Total sin IVA"; the double comma
    // later skips "Fecha Ingreso", so that the last two sums fall under Pago and Saldo.
    file.Line(QStringLiteral(",,,,,,,") + Amount18(subtotal) + u',' + Amount18(vat) + u',' + Amount18(retention) + u',' +
                  Amount18(total) + QStringLiteral(",,") + Amount18(paid) + u',' + Amount18(balance));
    return file.End();
}

// Group state of the printed accounting report, from outside in.
enum Group { Branch, Unit, Warehouse, Programme, Client, GroupCount };

// The four amounts summed for a group. A fresh object counts as zero, which is how closeGroup
// resets a level.
struct Sums {
    Currency subtotal, vat, retention, total;
    void add(const AccountingRow& r)
    {
        subtotal += r.subtotal;
        vat += r.vat;
        retention += r.retention;
        total += r.total;
    }
};

// Prints the movements with nested groups from branch down to client, a total line for each group
// and a grand total. For a row the order is fixed: close the groups that ended, print the new
// headings, add the amounts, then print the line. Gives false when the output cannot be opened.
bool PrintAccounting(const AccountingFilter& f)
{
    const QDateTime now = qv::clock::Now();
    const QString runDate = now.toString(QStringLiteral("dd/MM/yy"));
    const QString runTime = now.toString(QStringLiteral("hh:mm:ss"));
    const QString logo = Setting("LogoCxc");
    const QString web = Setting("WebAddress");

    ReportRun run(17);
    if (!run.OpenGraphic(QStringLiteral("PRN"), QStringLiteral("Reporte de Cuentas por Cobrar para Contabilidad"),
                         A4Portrait))
        return false;
    run.SetHeading([&](ReportRun& r) {
        if (!logo.isEmpty())
            r.Picture(logo, 1, 0, 155, 51);
        r.Font(QStringLiteral("Arial"), 7);
        r.Text(runDate, 676, 27, 711, 38, 256);
        r.Text(runTime, 669, 40, 740, 51, 256);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 703, 2, 732, 12, 258);
        r.Font(QStringLiteral("Arial"), 8, true);
        r.Text(QStringLiteral("Página:"), 663, 0, 701, 13, 256);
        r.Text(QStringLiteral("Fecha:"), 637, 27, 671, 40, 256);
        r.Text(QStringLiteral("Hora:"), 637, 39, 664, 52, 256);
        r.Text(QStringLiteral("CONFIDENCIAL"), 168, 39, 245, 52, 256);
        if (!web.isEmpty())
            r.Text(web, 325, 39, 444, 52, 256);
        r.Font(QStringLiteral("Arial"), 14, true);
        r.Text(QStringLiteral("Reporte de Cuentas por Cobrar para Contabilidad"), 168, 13, 626, 34, 256);
        return 55;
    });

    // The open flags, and not the keys, decide whether a total line is due. The enum's values
    // serve as array sizes: Client equals 4, the number of groups outside the client, which have
    // numeric keys; the client is compared by name instead.
    bool open[GroupCount] = {};
    std::int64_t prevKey[Client] = {-1, -1, -1, -1};
    QString prevClient = QStringLiteral("-1");
    // Each level keeps its own running sums and each row is added to all of them, so closing a
    // group need not pass its total on to the outer one.
    Sums sums[GroupCount];
    Sums grand;
    // Rows and totals share this function, which keeps their amounts in the same columns.
    const auto amounts = [&](const Sums& s, int y, bool bold) {
        run.Font(QStringLiteral("Arial"), 7, bold);
        run.Text(qv_stdfu_mod::FormatNumber(s.subtotal, AccountingPicture), 325, y, 424, y + 10, 258);
        run.Text(qv_stdfu_mod::FormatNumber(s.vat, AccountingPicture), 429, y, 528, y + 10, 258);
        run.Text(qv_stdfu_mod::FormatNumber(s.retention, AccountingPicture), 533, y, 632, y + 10, 258);
        run.Text(qv_stdfu_mod::FormatNumber(s.total, AccountingPicture), 637, y, 736, y + 10, 258);
    };
    // The total line of a group, when it is open; the groups inside it open
    // again at the next row whatever their keys.
    const auto closeGroup = [&](Group g) {
        // Makes closing harmless for a group that never began: before the first row nothing is
        // open, and no total lines are printed.
        if (!open[g])
            return;
        static const char* const labels[] = {"Total sucursal", "Total unidad operativa", "Total almacén", "Total programa",
                                             "Total cliente"};
        run.Band(16, [&](int y) {
            if (g == Client)
                run.Rule(13, y, 741, y);
            amounts(sums[g], y + 1, true);
            run.Font(QStringLiteral("Arial"), 8, true);
            run.Text(QString::fromUtf8(labels[g]), 195, y, 316, y + 13, 256);
        });
        sums[g] = Sums();
        open[g] = false;
        // An inner group with the same number under a new outer group is a different group, so its
        // remembered key is wiped along with the client's name.
        for (int inner = g + 1; inner < Client; ++inner)
            prevKey[inner] = -1;
        if (g < Client)
            prevClient = QStringLiteral("-1");
    };
    const auto closeFrom = [&](Group g) {
        // Runs from the client outwards, so the totals print from the innermost group to the
        // outermost: a new warehouse first closes the client, then the programme, then the old
        // warehouse.
        for (int i = Client; i >= g; --i)
            closeGroup(Group(i));
    };
    const auto heading = [&](const QString& label, int key, const QString& name) {
        run.Band(14, [&](int y) {
            run.Font(QStringLiteral("Arial"), 8, true);
            run.Text(label, 13, y, 120, y + 13, 256);
            run.Font(QStringLiteral("Arial"), 7);
            run.Text(qv_stdfu_mod::FormatNumber(key, KeyPicture), 130, y, 149, y + 11, 258);
            run.Text(name, 156, y, 395, y + 11, 272);
        });
    };

    ForEachAccountingRow(f, true, QStringLiteral("R08822"), QStringLiteral("RRPTMOVCXC"), [&](const AccountingRow& r) {
        const std::int64_t keys[Client] = {r.branch, r.unit, r.warehouse, r.programme};
        static const char* const labels[] = {"Sucursal:", "Unidad Operativa:", "Almacén:", "Programa:"};
        const QString names[Client] = {r.branchName, r.unitName, r.warehouseName, r.programmeName};
        for (int g = Branch; g < Client; ++g) {
            // The key alone is not enough. When the unit goes from 3 to 4 while the warehouse
            // stays 1, closing unit 3 has also closed the warehouse; it is no longer open, so its
            // total stands under unit 3 and its heading is printed again under unit 4.
            if (prevKey[g] == keys[g] && open[g])
                continue;
            // Must come before the new heading, so that the old group's total lines stand above
            // it.
            closeFrom(Group(g));
            heading(QString::fromUtf8(labels[g]), int(keys[g]), names[g]);
            prevKey[g] = keys[g];
            open[g] = true;
        }
        // Clients are told apart by name without trailing blanks, matching the query's order by
        // name; the number is only printed. The second test opens the client again after an outer
        // group has closed it.
        if (qv::RTrim(prevClient) != qv::RTrim(r.clientName) || !open[Client]) {
            closeGroup(Client);
            // The client's line and the column headings share one band, so they stay together.
            run.Band(39, [&](int y) {
                run.Font(QStringLiteral("Arial"), 8, true);
                run.Text(QStringLiteral("Cliente:"), 13, y + 5, 54, y + 18, 256);
                run.Font(QStringLiteral("Arial"), 7);
                run.Text(qv_stdfu_mod::FormatNumber(int(r.client), QStringLiteral("#####0;-####0")), 120, y + 5, 149,
                         y + 16, 258);
                run.Text(r.clientName, 156, y + 5, 727, y + 19, 16);
                run.Rule(13, y + 36, 741, y + 36);
                run.Font(QStringLiteral("Arial"), 8, true);
                run.Text(QStringLiteral("Fecha"), 13, y + 23, 44, y + 36, 256);
                run.Text(QStringLiteral("Concepto"), 65, y + 23, 117, y + 36, 256);
                run.Text(QStringLiteral("Subtotal"), 377, y + 23, 421, y + 36, 256);
                run.Text(QStringLiteral("IVA"), 507, y + 23, 524, y + 36, 256);
                run.Text(QStringLiteral("Retención"), 572, y + 23, 626, y + 36, 256);
                run.Text(QStringLiteral("Total"), 702, y + 23, 727, y + 36, 256);
            });
            prevClient = r.clientName;
            open[Client] = true;
        }
        // Done after the old groups are closed; earlier, this row would count in the total of the
        // group before it.
        for (Sums& s : sums)
            s.add(r);
        grand.add(r);
        run.Band(13, [&](int y) {
            run.Font(QStringLiteral("Arial"), 7);
            run.Text(qvdtfun_mod::FormatDate(r.date, QStringLiteral("dd/mm/yy")), 13, y, 48, y + 11, 256);
            run.Text(MovementConcept(r), 65, y, 311, y + 11, 16);
            amounts(Sums{r.subtotal, r.vat, r.retention, r.total}, y, false);
        });
    });
    // No further row comes to trigger the last totals, so the groups still open are closed here.
    // Without any rows nothing is open, and only the grand total is printed, with zeros.
    closeFrom(Branch);
    run.Band(16, [&](int y) {
        amounts(grand, y + 1, true);
        run.Font(QStringLiteral("Arial"), 8, true);
        run.Text(QStringLiteral("Gran total"), 260, y, 312, y + 13, 256);
    });
    return run.End();
}

// Writes the movements as a flat list without group lines; the names are repeated on each row and
// the totals are left to spreadsheet formulas. Rows are ordered by client within the warehouse,
// not by programme.
bool WriteAccounting(const AccountingFilter& f, const QString& path)
{
    CsvFile file;
    if (!file.Open(path))
        return false;
    const QDateTime now = qv::clock::Now();
    file.Line(QStringLiteral("Reporte de Cuentas por Cobrar para Contabilidad"));
    file.Line(QStringLiteral("Fecha Corte:,") + PaddedDmy(f.cutoff) + QStringLiteral(",,Impreso:,") +
                  PaddedDmy(Date::fromYmd(now.date().year(), now.date().month(), now.date().day())) + u',' +
                  now.toString(QStringLiteral("hh:mm:ss")));
    file.Line(QString());
    file.Line(QStringLiteral("Suc.,Sucursal,U.O.,Unidad Operativa,Alm.,Almacén,Prog.,Programa,Cte.,Cliente,Fecha,Concepto,"
                             "Subtotal,IVA,Retención,Total"));
    // Spreadsheet row numbers: the title, the dates, an empty line and the headings fill rows 1 to
    // 4, so data starts in row 5. A line added above the data must raise both numbers.
    const int first = 5;
    int written = 4;
    ForEachAccountingRow(f, false, QStringLiteral("R08832"), QStringLiteral("RRPTMOVCXCEXCEL"), [&](const AccountingRow& r) {
        // Sixteen values fill columns A to P, with the four amounts in M to P; the formulas below
        // name those letters, so a new column before them would shift the sums.
        const QStringList v = {QString::number(r.branch), NoCommas(r.branchName), QString::number(r.unit),
                               NoCommas(r.unitName), QString::number(r.warehouse), NoCommas(r.warehouseName),
                               QString::number(r.programme), NoCommas(r.programmeName), QString::number(r.client),
                               NoCommas(r.clientName), PaddedDmy(r.date), MovementConcept(r), Amount(r.subtotal),
                               Amount(r.vat), Amount(r.retention), Amount(r.total)};
        file.Line(v.join(u','));
        // Counts the rows so that it holds the last data row: after three movements it is 7.
        ++written;
    });
    file.Line(QString());
    QString sums = QStringLiteral(",,,,,,,,,,,TOTAL");
    // With data in rows 5 to 7 the first formula is =SUMA(M5:M7), SUMA being the Spanish name of
    // the spreadsheet's sum function. The word TOTAL stands in column L, under Concepto, so the
    // formulas fall into M to P.
    for (const char col : {'M', 'N', 'O', 'P'})
        sums += QStringLiteral(",=SUMA(") + QLatin1Char(col) + QString::number(first) + u':' + QLatin1Char(col) +
                QString::number(written) + u')';
    file.Line(sums);
    return file.End();
}

} // namespace

} // namespace revenue::receivables

namespace RRPTFACTURASCXC_MOD {
// The caller gets the print's own result: false when the output could not be opened or ended.
bool Execute(const revenue::receivables::MonthlyFilter& f) { return revenue::receivables::PrintMonthly(f); }
} // namespace RRPTFACTURASCXC_MOD

namespace RRPTFACTURASCXC2_MOD {
bool Execute(const revenue::receivables::MonthlyFilter& f, const QString& path)
{
    return revenue::receivables::WriteMonthly(f, path);
}
} // namespace RRPTFACTURASCXC2_MOD

namespace RRPTMOVCXC_MOD {
bool Execute(const revenue::receivables::AccountingFilter& f) { return revenue::receivables::PrintAccounting(f); }
} // namespace RRPTMOVCXC_MOD

namespace RRPTMOVCXCEXCEL_MOD {
bool Execute(const revenue::receivables::AccountingFilter& f, const QString& path)
{
    return revenue::receivables::WriteAccounting(f, path);
}
} // namespace RRPTMOVCXCEXCEL_MOD
