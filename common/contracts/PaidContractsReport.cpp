// The spreadsheet of paid single-window invoices with their contracts, and
// the lookups that find the budget item and the contract of each invoice.
#include "common/contracts/PRECIBOSCONTRATOS_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/lookups/SupplierDisplayName.h"
#include "runtime/report/ReportFrame.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;
using qv::data::Cursor;
using qv::report::ReportRun;

namespace PRECIBOSCONTRATOS_MOD {

namespace {

const QString kObject = u"PRECIBOSCONTRATOS"_s;
// The picture after the semicolon is the one for negative amounts.
const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kWhole = u"#####0;-####0"_s;
const QString kSmall = u"#0;-0"_s;
// Height of one text line in report units; the band heights and the positions in draw are
// multiples of it.
constexpr int kLine = 17;
constexpr int kHeaderLines = 35;
// One opening line and one line for each of the 25 values: 26 lines, or 442 units.
constexpr int kDetailLines = 26;
constexpr int Left = 256, Centred = 257, Right = 258, Folio = 272;

short finanzas() { return qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas); }

QString money(const qv::Currency& v) { return qv_stdfu_mod::FormatNumber(v, kMoney); }
QString whole(std::int32_t v, const QString& picture = kWhole) { return qv_stdfu_mod::FormatNumber(int(v), picture); }
QString day(const qv::Date& d) { return qvdtfun_mod::FormatDate(d, u"dd/mm/yyyy"_s); }
// The case is changed before HtmlText sees the text, so whatever HtmlText writes keeps its own
// case.
QString upper(const QString& text) { return qv::report::HtmlText(text.toUpper()); }

// One paid invoice as the selection reads it.
struct PaidInvoice {
    QString branchName;
    QString unitName;
    std::int32_t supplier = 0;
    QString invoice;
    QString fiscalFolio;
    qv::Currency net, vat, total;
    qv::Date paid;
    // Matched against CgFolioDef, not CgFolio, when the contract is looked up. The selection lets
    // only values above 0 through.
    std::int32_t zavod = 0;
    std::int32_t contraRecibo = 0;
    QString rfc;
    short unit = 0;
    short branch = 0;
};

// A text of a line of a block: at its left position, `columns` wide.
struct Piece {
    QString text;
    int left;
    int columns = 0;   // 0: as long as the text
    int align = Left;
};

void draw(ReportRun& run, int y, int line, const QList<Piece>& pieces)
{
    for (const Piece& p : pieces) {
        // An empty text without a set width still gets one column, so its box never has a negative
        // width.
        const int columns = p.columns > 0 ? p.columns : std::max<int>(1, int(p.text.size()));
        run.Text(p.text, p.left, y + line * kLine, p.left + 8 * columns - 1, y + (line + 1) * kLine - 1, p.align);
    }
}

const QString kHeadCell = u"<TH><font face=\"Arial\" size=2>"_s;

struct Column {
    QString heading;
    // Width in characters of the value cells drawn by detail; header leaves a heading as long as
    // its text.
    int width;
};

// The order of this list ties three places together: header takes the headings from it, detail
// takes the widths by the same index, and Execute builds its values in the same sequence. A column
// added, removed or moved here must change in Execute too, or values appear under the wrong
// heading. The list is built once, on first use.
const QList<Column>& columns()
{
    static const QList<Column> list{
        {u"CVE."_s, 2},
        {u"SUCURSAL"_s, 60},
        {u"CVE."_s, 2},
        {u"UNIDAD OPERATIVA"_s, 50},
        {u"NUM."_s, 6},
        {u"R.F.C."_s, 13},
        {u"PROVEEDOR"_s, 80},
        {u"CONTRA RECIBO"_s, 6},
        {u"FACTURA"_s, 20},
        {u"FOLIO FISCAL"_s, 36},
        {u"MONTO S/IVA"_s, 14},
        {u"I.V.A."_s, 14},
        {u"MONTO C/IVA"_s, 14},
        {u"DEDUCCION 5 % AL MILLAR"_s, 12},
        {u"IMPORTE PAGADO"_s, 14},
        {u"FECHA PAGO"_s, 10},
        {u"NO. ZAVOD"_s, 6},
        {u"PARTIDA PRESUPUESTAL"_s, 8},
        {u"DESCRIPCION"_s, 35},
        {u"FORMA DE PAGO"_s, 15},
        {u"C E C O P R E"_s, 6},
        {u"CONTRATO / PEDIDO"_s, 80},
        {u"MONTO TOTAL DEL CONTRATO"_s, 14},
        {u"DESCRIPCION DEL CONTRATO"_s, 60},
        {u"C O N C E P T O "_s, 80},
    };
    return list;
}

// The HTML is not built as one string: each tag or text is a piece drawn at its own position, and
// the left positions decide the order of the pieces within a line. A piece moved past its
// neighbour would therefore change the markup.
void header(ReportRun& run, int y, const qv::Date& from, const qv::Date& to)
{
    draw(run, y, 0,
         {{u"<HTML><HEAD></HEAD><BODY>"_s, 8}, {u"<DIV ALIGN=CENTER><B>"_s, 232}, {u"<DIV ALIGN=CENTER><B>"_s, 472},
          {u"</DIV>"_s, 904}});
    draw(run, y, 3,
         {{kHeadCell, 24}, {u"VELMORA S.A. DE C.V."_s, 280, 20, Centred}, {u"<font>"_s, 792}, {u"<BR>"_s, 852}});
    draw(run, y, 4, {{kHeadCell, 24}, {u"MODULO DE VENTANILLA ÚNICA"_s, 280}, {u"<font>"_s, 792}, {u"<BR>"_s, 856}});
    draw(run, y, 5,
         {{kHeadCell, 24},
          {u"RELACION DE CONTRA RECIBOS PAGADOS Y RELACION DE CONTRATOS"_s, 280},
          {u"<font>"_s, 792},
          {u"<BR>"_s, 852}});
    draw(run, y, 6, {{kHeadCell, 24}, {u"<font>"_s, 792}, {u"<BR>"_s, 856}});
    draw(run, y, 7, {{kHeadCell, 24}, {u"PAGOS"_s, 280}, {u"<font>"_s, 792}, {u"<BR>"_s, 856}, {u"</TR>"_s, 896}});
    draw(run, y, 8,
         {{kHeadCell, 24},
          {day(from), 280},
          {u"AL"_s, 376},
          {day(to), 416},
          {u"<font>"_s, 792},
          {u"<BR>"_s, 856},
          {u"</TR>"_s, 896},
          {u"</DIV>"_s, 944}});
    draw(run, y, 9, {{u"<TABLE><TD colspan=1 ALIGN=\"center\"><font face=\"Arial\" size=1><B>"_s, 8}});
    const QString cell = u"<TD colspan=1 ALIGN=\"center\"><font face=\"Arial\" size=1>"_s;
    for (int n = 1; n <= int(columns().size()); ++n) {
        QList<Piece> line{{cell, 8}, {u"<B>"_s, 568}, {columns()[n - 1].heading, 672}, {u"</TD>"_s, 872}};
        if (n == int(columns().size()))
            line << Piece{u"</Table>"_s, 912};
        draw(run, y, 9 + n, line);
    }
}

// Draws one invoice as a table with one value per line. The values must follow the order of
// columns() and must not outnumber it, since the width is taken from there by the same index
// without a check.
void detail(ReportRun& run, int y, const QList<QPair<QString, int>>& values)
{
    draw(run, y, 0, {{u"<TABLE><TD colspan=1 ALIGN=\"right\"><font face=\"Arial\" size=1>"_s, 8}});
    const QString cell = u"<TD colspan=1 ALIGN=\"left\"><font face=\"Arial\" size=1>"_s;
    for (int n = 1; n <= int(values.size()); ++n) {
        const bool last = n == int(values.size());
        QList<Piece> line{{cell, last ? 16 : 8},
                          {values[n - 1].first, 520, columns()[n - 1].width, values[n - 1].second},
                          {u"</TD>"_s, 1200}};
        if (last)
            line << Piece{u"</Table>"_s, 1240};
        draw(run, y, n, line);
    }
}

// The numbers are positions, from 1, in the select list of Execute, so a change to that list must
// be followed here. Positions 1, 2, 6 and 18 (company, status, the supplier's registered name and
// the document type) are selected but not read. The initializers have to keep the order in which
// PaidInvoice declares its fields.
PaidInvoice readInvoice(const Cursor& c)
{
    return {.branchName = c.GetText(3),
            .unitName = c.GetText(4),
            .supplier = c.GetLong(5),
            .invoice = c.GetText(7),
            .fiscalFolio = c.GetText(8),
            .net = c.GetCurrency(9),
            .vat = c.GetCurrency(10),
            .total = c.GetCurrency(11),
            .paid = qvdtfun_mod::IsoToDate(c.GetDate(12).left(10)),
            .zavod = c.GetLong(13),
            .contraRecibo = c.GetLong(14),
            .rfc = c.GetText(15),
            .unit = c.GetShort(16),
            .branch = c.GetShort(17)};
}

} // namespace

// Works in two steps: the contra-recibo gives the item number, then the catalogue gives the
// description of that number for the year. The year plays no part in the first step.
BudgetItem FindBudgetItem(short branch, short unit, const QString& rfc, std::int32_t contraRecibo, short year,
                          const Ranges& ranges)
{
    BudgetItem found;
    Cursor& cr = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"P02254"_s, kObject,
        u"SELECT CrNumCore, Crprovrfc, UopCve, SucCve, Crpartida FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? "
        "AND TRIM(Crprovrfc) = ? AND CrNumCore = ? AND SucCve >= ? AND SucCve <= ? AND UopCve >= ? AND UopCve <= ? "
        "ORDER BY SucCve, UopCve"_s);
    const QString key = qv::Trim(rfc);
    // An RFC that trims to nothing is bound as a single blank. Execute does not select such
    // invoices, so this concerns other callers.
    cr.SetFetchSize(10).SetShort(1, branch).SetShort(2, unit).SetText(3, key.isEmpty() ? u" "_s : key);
    cr.SetLong(4, contraRecibo).SetShort(5, ranges.branchFrom).SetShort(6, ranges.branchTo);
    cr.SetShort(7, ranges.unitFrom).SetShort(8, ranges.unitTo);
    // Only the first matching row counts. Without one the item stays 0, and the catalogue is still
    // asked, with item 0.
    if (cr.FetchFirst() == 0)
        found.item = cr.GetLong(5);
    cr.SetClosable();

    Cursor& item = Cursor::Declare(qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnCATALOGOS), u"P02255"_s, kObject,
                                   u"SELECT Partcve, PartAyo, PartDes, CapitCve, ConcptCve FROM CATALOGOS.PARTIDA "
                                   "WHERE PartAyo = ? AND Partcve = ? ORDER BY PartAyo, Partcve"_s);
    item.SetFetchSize(10).SetShort(1, year).SetLong(2, found.item);
    // The loop reads to the end, so if several rows came back the last description would stay.
    for (int st = item.FetchFirst(); st == 0; st = item.FetchNext())
        found.description = qv::RTrim(item.GetText(3));
    item.SetClosable();
    return found;
}

// Follows the chain one link at a time and stops at the first one missing, leaving the later
// fields empty. If definitive folio 120 belongs to the voucher with CgFolio 45 and type 2, the
// movements are asked for 45 and type 2; movements naming 0, 0, 7 and 9 give commitment 7.
ContractData FindCecopreFolio(short branch, short unit, short year, std::int32_t zavod)
{
    ContractData data;
    // The voucher of that definitive folio; its type completes the key of
    // its movements.
    Cursor& voucher = Cursor::Declare(
        finanzas(), u"P02256"_s, kObject,
        u"SELECT CgFolioDef, Cgayo, UniCve, SucCve, CgFolio, CgTpoDoc FROM ZOZIDIZER3.ZAVOD WHERE SucCve = ? AND "
        "UniCve = ? AND Cgayo = ? AND CgFolioDef = ? ORDER BY SucCve, UniCve, Cgayo, CgFolio, CgTpoDoc"_s);
    voucher.SetFetchSize(10).SetShort(1, branch).SetShort(2, unit).SetShort(3, year).SetLong(4, zavod);
    bool found = false;
    short type = 0;
    // Should several vouchers carry the folio, the last in the order wins. Folio and type are
    // taken from the same row, so they stay a matching pair.
    for (int st = voucher.FetchFirst(); st == 0; st = voucher.FetchNext()) {
        found = true;
        data.zavodFolio = voucher.GetLong(5);
        type = voucher.GetShort(6);
    }
    voucher.SetClosable();
    if (!found)
        return data;

    Cursor& moves = Cursor::Declare(
        finanzas(), u"P02257"_s, kObject,
        u"SELECT CgFolio, CgAyo, UniCve, SucCve, CgmFolioCeCopre, CgTpoDoc, CgmConsec FROM ZOZIDIZER3.CEGAPMOVTOS "
        "WHERE SucCve = ? AND UniCve = ? AND CgAyo = ? AND CgFolio = ? AND CgTpoDoc = ? "
        "ORDER BY SucCve, UniCve, CgAyo, CgFolio, CgTpoDoc, CgmConsec"_s);
    moves.SetFetchSize(10).SetShort(1, branch).SetShort(2, unit).SetShort(3, year).SetLong(4, data.zavodFolio);
    moves.SetShort(5, type);
    for (int st = moves.FetchFirst(); st == 0; st = moves.FetchNext()) {
        const std::int32_t folio = moves.GetLong(5);
        // A movement with 0 names no commitment and is passed over. The rows come in CgmConsec
        // order, so the one kept has the lowest consecutive among those that name one.
        if (folio != 0) {
            data.cecopreFolio = folio;
            break;
        }
    }
    moves.SetClosable();
    if (data.cecopreFolio != 0)
        FindContract(branch, unit, year, data.cecopreFolio, data);
    return data;
}

void FindContract(short branch, short unit, short year, std::int32_t cecopre, ContractData& data)
{
    // The caller's record is filled in place, so the four fields set here are emptied first. The
    // two folios in it are left alone, because FindCecopreFolio has already set them.
    data.contract.clear();
    data.event.clear();
    data.justification.clear();
    data.total = qv::Currency();
    Cursor& commitment = Cursor::Declare(
        finanzas(), u"P02258"_s, kObject,
        u"SELECT Folio, AyoCeCopre, UniCve, SucCve, Num_Cont, Evento, JusCecopre FROM ZOZIDIZER3.COMPROMETIDO "
        "WHERE SucCve = ? AND UniCve = ? AND AyoCeCopre = ? AND Folio = ? "
        "ORDER BY SucCve, UniCve, AyoCeCopre, Folio"_s);
    commitment.SetFetchSize(10).SetShort(1, branch).SetShort(2, unit).SetShort(3, year).SetLong(4, cecopre);
    if (commitment.FetchFirst() == 0) {
        data.contract = qv::RTrim(commitment.GetText(5));
        data.event = qv::RTrim(commitment.GetText(6));
        data.justification = qv::RTrim(commitment.GetText(7));
    }
    commitment.SetClosable();
    // The spreadsheet gets the number trimmed on the right only, while the comparison needs both
    // sides trimmed to match TRIM(Num_Cont) in the next query.
    const QString number = qv::Trim(data.contract);
    if (number.isEmpty())
        return;

    Cursor& shared = Cursor::Declare(
        finanzas(), u"P02259"_s, kObject,
        u"SELECT Folio, Num_Cont, AyoCeCopre, UniCve, SucCve FROM ZOZIDIZER3.COMPROMETIDO WHERE SucCve = ? AND "
        "UniCve = ? AND AyoCeCopre = ? AND TRIM(Num_Cont) = ? ORDER BY SucCve, UniCve, AyoCeCopre, Folio"_s);
    shared.SetFetchSize(10).SetShort(1, branch).SetShort(2, unit).SetShort(3, year).SetText(4, number);
    // The folios are gathered and the cursor closed before any sum is read, so the two queries are
    // not open at the same time.
    QList<std::int32_t> folios;
    for (int st = shared.FetchFirst(); st == 0; st = shared.FetchNext())
        folios << shared.GetLong(1);
    shared.SetClosable();
    // The commitment the search started from is among these folios, as it matches its own number,
    // and must not be added again. Two commitments of 1000 plus 160 VAT and 500 plus 80 VAT give a
    // total of 1740.
    for (std::int32_t folio : folios) {
        const CommitmentSums sums = CommitmentTotals(branch, unit, year, folio);
        data.total += sums.monthly + sums.vat;
    }
}

// Adds up amount and VAT separately; a commitment without lines gives zero for both. In the select
// list the VAT (10) stands before the monthly amount (11).
CommitmentSums CommitmentTotals(short branch, short unit, short year, std::int32_t folio)
{
    CommitmentSums sums;
    Cursor& lines = Cursor::Declare(
        finanzas(), u"P022510"_s, kObject,
        u"SELECT SucCve, UniCve, AyoCeCopre, Folio, Area, Ppartida, Mes, SucCecopre, UopeCeCopre, ImporteIva, "
        "ImporteMes FROM ZOZIDIZER3.COMPROMETIDOMOV WHERE SucCve = ? AND UniCve = ? AND AyoCeCopre = ? AND Folio = ? "
        "ORDER BY SucCve, UniCve, AyoCeCopre, Folio"_s);
    lines.SetFetchSize(10).SetShort(1, branch).SetShort(2, unit).SetShort(3, year).SetLong(4, folio);
    for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
        sums.vat += lines.GetCurrency(10);
        sums.monthly += lines.GetCurrency(11);
    }
    lines.SetClosable();
    return sums;
}

// Works in two phases: all invoices are read into memory first, then each is completed by the
// lookups and drawn as one band. The result is that of closing the report, or false at once if the
// file cannot be opened.
bool Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, short, const qv::Date& from,
             const qv::Date& to, const QString&, short, const QString& fileName, short company)
{
    qvcsgral_MOD::ConnectOnce();
    const Ranges ranges{.branchFrom = branchFrom, .branchTo = branchTo, .unitFrom = unitFrom, .unitTo = unitTo};
    ReportRun run(kLine, {.pageRule = qv::report::PageRule::WholePage});
    if (!run.OpenTextFile(fileName, 2))
        return false;
    // The heading is drawn before the invoices are selected, so a run that finds none still has
    // its titles and column headings.
    run.Band(kHeaderLines * kLine, [&](int y) { header(run, y, from, to); });

    // The joins are inner ones: an invoice whose supplier, branch or unit has no record is left
    // out of the sheet. The order by RFC within a unit keeps a supplier's invoices together, which
    // the reading of names below relies on.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"P02252"_s, kObject,
        u"SELECT T1.FNo_Empresa, T1.Fstatus, T3.SucDesc, T4.UopRazon, T2.CPprovnum, T2.CPprovrazonsocial, "
        "T1.FactNumero, T1.FFolioFiscal, T1.FImporteBru, T1.FIVA, T1.FimpoTot, T1.FactFecheq, T1.FCEGAP, T1.FactCR, "
        "T1.FProvrfc, T1.UopCve, T1.SucCve, T1.Fatipodoc FROM ZEP.FFACTURAS1 T1 "
        "JOIN ZEP.CPPROVEEDORES T2 ON T2.CPprovrfc = T1.FProvrfc "
        "JOIN ZEP.BCSUCURSALES T3 ON T3.SucCve = T1.SucCve "
        "JOIN ZEP.BCUOPERATIVAS T4 ON T4.SucCve = T1.SucCve AND T4.UopCve = T1.UopCve "
        "WHERE T1.SucCve >= ? AND T1.UopCve >= ? AND T1.FNo_Empresa = ? AND T1.SucCve BETWEEN ? AND ? "
        "AND T1.UopCve BETWEEN ? AND ? AND T1.FactFecheq BETWEEN ? AND ? AND T1.Fstatus = 'P' AND T1.FCEGAP > 0 "
        "AND LENGTH(TRIM(T1.FProvrfc)) > 0 AND T1.SucCve <= ? "
        "ORDER BY T1.SucCve, T1.UopCve, T1.FProvrfc, T1.FactCR"_s);
    // Some limits occur twice in the query and are bound twice: the lower branch at 1 and 4, the
    // upper branch at 5 and 10, the lower unit at 2 and 6.
    c.SetFetchSize(10).SetShort(1, branchFrom).SetShort(2, unitFrom).SetShort(3, company);
    c.SetShort(4, branchFrom).SetShort(5, branchTo).SetShort(6, unitFrom).SetShort(7, unitTo);
    c.SetDate(8, from).SetDate(9, to).SetShort(10, branchTo);
    QList<PaidInvoice> rows;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        rows << readInvoice(c);
    c.SetClosable();

    QHash<QString, BudgetItem> items;
    QHash<QString, ContractData> contracts;
    QString supplierName;
    // Needed because previousSupplier starts at 0: without the flag, a first invoice with supplier
    // number 0 would look like a repeat and get no name.
    bool first = true;
    std::int32_t previousSupplier = 0;
    for (const PaidInvoice& r : rows) {
        // The name is read again only when the supplier number changes from one row to the next.
        // Suppliers 7, 7, 9, 7 cause three reads, not two, since only the previous number is
        // remembered.
        if (first || r.supplier != previousSupplier) {
            supplierName.clear();
            qv::lookups::ReadSupplierDisplayName(r.rfc, supplierName, u"P02253"_s, kObject);
            previousSupplier = r.supplier;
            first = false;
        }
        // The payment year, 0 without a date, goes into both keys below because both lookups
        // depend on it.
        const short year = short(r.paid.isEmpty() ? 0 : r.paid.year());
        // The invoices of one contra-recibo, and those of one ZAVOD, share
        // their lookups: each is asked once per run.
        const QString crKey =
            u"%1/%2/%3/%4/%5"_s.arg(r.branch).arg(r.unit).arg(qv::Trim(r.rfc)).arg(r.contraRecibo).arg(year);
        // Testing for the key and not for a filled value means that a lookup that found nothing is
        // remembered too and not repeated.
        if (!items.contains(crKey))
            items.insert(crKey, FindBudgetItem(r.branch, r.unit, r.rfc, r.contraRecibo, year, ranges));
        const BudgetItem item = items.value(crKey);
        const QString zavodKey = u"%1/%2/%3/%4"_s.arg(r.branch).arg(r.unit).arg(year).arg(r.zavod);
        if (!contracts.contains(zavodKey))
            contracts.insert(zavodKey, FindCecopreFolio(r.branch, r.unit, year, r.zavod));
        const ContractData contract = contracts.value(zavodKey);
        // One value for each entry of columns(), in the same order, each with its alignment.
        const QList<QPair<QString, int>> values{
            {whole(r.branch, kSmall), Right},
            {upper(r.branchName), Left},
            {whole(r.unit, kSmall), Right},
            {upper(r.unitName), Left},
            {whole(r.supplier), Right},
            {upper(r.rfc), Left},
            {upper(supplierName), Left},
            {whole(r.contraRecibo), Right},
            {upper(r.invoice), Left},
            {qv::report::HtmlText(r.fiscalFolio), Folio},
            {money(r.net), Right},
            {money(r.vat), Right},
            {money(r.total), Right},
            {qv_stdfu_mod::FormatNumber(qv::Currency(), u"#,###,##0.00;-####,##0.00"_s), Right},
            {money(r.total), Right},
            {day(r.paid), Left},
            {whole(r.zavod), Right},
            {whole(item.item, u"#######0;-######0"_s), Right},
            {qv::report::HtmlText(item.description), Folio},
            {u"TRANSFERENCIA"_s, Left},
            {whole(contract.cecopreFolio), Right},
            {qv::report::HtmlText(contract.contract), Left},
            {money(contract.total), Right},
            {qv::report::HtmlText(contract.event), Left},
            {qv::report::HtmlText(contract.justification), Left},
        };
        run.Band(kDetailLines * kLine, [&](int y) { detail(run, y, values); });
    }
    return run.End();
}

} // namespace PRECIBOSCONTRATOS_MOD
