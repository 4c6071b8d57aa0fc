/*
 * Writes a text file of HTML table markup that lays out one spreadsheet row for each delivery line
 * of ZEP.CARGA1 within the date, provider and branch ranges. Execute draws a caption row, then
 * walks the main cursor and completes each line from two lookups: Payments for the contra-recibo's
 * payment data and Items for the budget item's description. Both remember their answers for the
 * length of the run, misses included, so repeated keys cost no further query. Row() turns a list
 * of cells into markup, and the position in that list decides the column.
 */
#include "payables/statements/RCPEDOCUENTAXLS_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QHash>
#include <QList>
#include <array>
#include <cstdint>

using payables::statements::SheetArgs;
using qv::data::Cursor;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace RCPEDOCUENTAXLS_MOD {

namespace {

constexpr int kLine = 17;
constexpr int kBlock = 30 * kLine;   // one spreadsheet row: 30 text lines
constexpr int kLeft = 256, kRight = 258;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kNumber = u"#####0;-####0"_s;
const QString kDate = u"dd/mm/yyyy"_s;

// The 28 caption lines of the heading row.
const std::array<QString, 28> kCaptions{
    u"PROVEEDOR"_s, u"RAZÓN SOCIAL"_s, u"R.F.C."_s, u"UNIDAD OPERATIVA"_s, u"ALMACÉN"_s, u"R.N.E."_s,
    u"FACTURA"_s, u"UUID FACTURA"_s, u"O.SUMINISTRO"_s, u"PEDIDO"_s, u"DESCRIPCIÓN"_s, u"CONTRA RECIBO"_s,
    u"F/RECEPCIÓN"_s, u"F/VENCIMIENTO"_s, u"F/PAGO"_s, u"IMPORTE"_s, u"IVA"_s, u"IEPS"_s, u"TOTAL NETO"_s,
    u"CUENTA BANCO"_s, u"CHEQUE"_s, u"IMPORTE CHEQUE"_s, u"ZAVOD PAGO DIRECTO"_s, u"ZAVOD DESCONTADO"_s,
    u"ZAVOD PAGO A INTERMEDIARIOS"_s, u"TIPO DE INGRESO (PROPIO/FISCAL)"_s, u"PARTIDA PRESUPUESTAL"_s,
    u"DESCRIPCIÓN PARTIDA PRESUPUESTAL"_s};

// The left edge is fixed in Row(), so a cell gives just its right edge. An empty cell needs none,
// as its text is not drawn.
struct Cell {
    QString text;
    int right = 0;
    int align = kLeft;
};

// One row of the sheet: a table of one row whose cells are the text lines 1
// to 28 of the block.
void Row(ReportRun& run, const QList<Cell>& cells, bool heading)
{
    run.Band(kBlock, [&](int y) {
        run.Text(u"<TABLE>"_s, 10, y, 65, y + 16, kLeft);
        run.Text(u"<TR>"_s, 34, y + kLine, 63, y + kLine + 16, kLeft);
        for (int i = 0; i < int(cells.size()); ++i) {
            const int top = y + (i + 1) * kLine;
            run.Text(u"<TD>"_s, 64, top, 103, top + 16, kLeft);
            const Cell& c = cells.at(i);
            // The cell tag above is written even when the text is empty, so the columns to the
            // right keep their place. One closing cell tag at the end is enough, since in HTML a
            // new cell ends the one before.
            if (!c.text.isEmpty())
                run.Text(qv::report::HtmlText(c.text), 112, top, c.right, top + 16, c.align);
        }
        const int last = y + 28 * kLine;
        // The closing tags must stand to the right of the last cell's text: captions end at 383,
        // so 392 will do, while the item description of a data row reaches 911 and needs 920.
        run.Text(u"</TD>"_s, heading ? 392 : 920, last, heading ? 431 : 959, last + 16, kLeft);
        run.Text(u"</TR>"_s, heading ? 432 : 960, last, heading ? 471 : 999, last + 16, kLeft);
        run.Text(u"</TABLE>"_s, heading ? 10 : 8, y + 29 * kLine, 79, y + 29 * kLine + 16, kLeft);
    });
}

// What a line takes from its contra-recibo; the empty values when it has none.
struct Payment {
    QString account;
    qv::Currency cheque, chequeAmount;
    std::int32_t direct = 0, discounted = 0, intermediaries = 0;
    short resource = 0;
};

// Identifies a contra-recibo without its year or period. The due date is kept as ISO text, so it
// can be compared and hashed like the other members and is turned into a date again for the query.
struct PaymentKey {
    short provcls, branch, unit;
    std::int32_t provnum, number;
    QString due;
    bool operator==(const PaymentKey&) const = default;
};
// Has to cover the same members as the comparison above: a member added there should be added here
// too, or keys that differ in it alone will all share one hash.
size_t qHash(const PaymentKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.provcls, k.branch, k.unit, k.provnum, k.number, k.due);
}

// The payment data of a contra-recibo, read once per contra-recibo of the run.
class Payments {
public:
    // The answer refers to an entry inside the hash, and a later insertion may move it. Use it
    // before the next call, as Execute does within one turn of its loop.
    const Payment& of(const PaymentKey& k)
    {
        auto it = known_.constFind(k);
        if (it != known_.constEnd())
            return *it;
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"R00264"_s, u"RCPEDOCUENTAXLS"_s,
                                    u"SELECT corenucta, corenuche, coreimche, corecegap, coreprefcegap, "
                                    "corecegappaga, corerecurso FROM ZEP.CORE1 WHERE provcls = ? AND provnum = ? "
                                    "AND emprempr = ? AND emprsuc = ? AND corenume = ? AND corefeve = ? "
                                    "ORDER BY anio, periodo"_s);
        c.SetFetchSize(10);
        c.SetShort(1, k.provcls);
        c.SetLong(2, k.provnum);
        c.SetShort(3, k.branch);
        c.SetShort(4, k.unit);
        c.SetLong(5, k.number);
        c.SetDate(6, qvdtfun_mod::IsoToDate(k.due));
        Payment p;   // nothing found: the empty values, never another line's
        // When several rows match, the last one wins, and the order by year and period makes that
        // the latest: of rows filed under 2022 and 2023, the values of 2023 stay.
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            p.account = c.GetText(1);
            p.cheque = c.GetCurrency(2);
            p.chequeAmount = c.GetCurrency(3);
            p.direct = c.GetLong(4);
            p.discounted = c.GetLong(5);
            p.intermediaries = c.GetLong(6);
            p.resource = c.GetShort(7);
        }
        c.SetClosable();
        return *known_.insert(k, p);
    }

private:
    QHash<PaymentKey, Payment> known_;
};

// Budget item descriptions of the central catalogue by year and item.
class Items {
public:
    QString of(short year, std::int32_t item)
    {
        // Packs the year into the upper 32 bits and the item into the lower: 2024 and 21101 give
        // 8693013828205. The unsigned cast keeps a negative item from spreading its sign over the
        // year.
        const auto key = (std::int64_t(year) << 32) | std::uint32_t(item);
        auto it = known_.constFind(key);
        if (it != known_.constEnd())
            return *it;
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnCATALOGOS), u"R00263"_s,
                                    u"RCPEDOCUENTAXLS"_s,
                                    u"SELECT PartDes FROM CATALOGOS.PARTIDA WHERE PartAyo = ? AND Partcve = ?"_s);
        c.SetFetchSize(10);
        c.SetShort(1, year);
        c.SetLong(2, item);
        QString text;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            text = c.GetText(1);
        c.SetClosable();
        return *known_.insert(key, text);
    }

private:
    QHash<std::int64_t, QString> known_;
};

QString dateText(const qv::Date& d) { return d.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(d, kDate); }

} // namespace

// A code outside 1 to 5 gives an empty text. That includes the 0 of a line for which no payment
// data was found, whose cell is then left blank.
QString ResourceText(short code)
{
    switch (code) {
    case 1: return u"Propios"_s;
    case 2: return u"Fiscales"_s;
    case 3: return u"Fronterizos"_s;
    case 4: return u"Complementario"_s;
    case 5: return u"Fiscales Libre"_s;
    default: return {};
    }
}

bool Execute(const SheetArgs& a, const QString& path)
{
    ReportRun run(kLine);
    if (!run.OpenTextFile(path, 2))
        return false;

    QList<Cell> heading;
    for (int i = 0; i < int(kCaptions.size()); ++i)
        heading << Cell{kCaptions[i], 383, (i == 1 || i == 15) ? kRight : kLeft};
    Row(run, heading, true);

    // The inner joins drop a line whose provider or branch has no row in its table. The two branch
    // and unit blocks are joined by OR in a single query, so a line that falls in both is still
    // returned once.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"R00262"_s, u"RCPEDOCUENTAXLS"_s,
        u"SELECT T1.provcls, T1.provnum, T1.fechcr, T1.emprsuc, T1.emprempr, T1.crecib, T1.fchint, T1.parpre, "
        "T1.fchrne, T1.impieps, T1.ivarne, T1.imprne, T2.provrfc, T2.provnom, T1.pedido, T1.cpordensuministro, "
        "T1.FacturUUID, T1.factur, T3.emprnome, T1.notent, T1.empralma "
        "FROM ZEP.CARGA1 T1 INNER JOIN ZEP.PROV T2 ON T2.provcls = T1.provcls AND T2.provnum = T1.provnum "
        "INNER JOIN ZEP.EMPRE T3 ON T3.emprempr = T1.emprempr "
        "WHERE T1.fechcr >= ? AND T1.fechcr <= ? AND T1.provnum >= ? AND T1.provnum <= ? "
        "AND ((T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND T1.emprsuc <= ?) "
        "OR (T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND T1.emprsuc <= ?)) "
        "ORDER BY T1.provnum, T1.emprempr, T1.emprsuc, T1.empralma, T1.notent, T1.aniio, T1.provcls, "
        "T1.tiporne, T1.linea"_s);
    c.SetFetchSize(10);
    c.SetDate(1, a.start);
    c.SetDate(2, a.end);
    c.SetLong(3, a.providerFrom);
    c.SetLong(4, a.providerTo);
    c.SetShort(5, a.branch1From);
    c.SetShort(6, a.branch1To);
    c.SetShort(7, a.unit1From);
    c.SetShort(8, a.unit1To);
    c.SetShort(9, a.branch2From);
    c.SetShort(10, a.branch2To);
    c.SetShort(11, a.unit2From);
    c.SetShort(12, a.unit2To);

    Payments payments;
    Items items;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const std::int32_t provnum = c.GetLong(2);
        const qv::Date received = c.GetDateValue(9);
        const qv::Currency ieps = c.GetCurrency(10), vat = c.GetCurrency(11), amount = c.GetCurrency(12);
        const std::int32_t item = c.GetLong(8);
        // Column 5 is the branch and column 4 the unit, the reverse of their order in the SELECT.
        // The due date is taken as text here, to match the key, and as a date for the cell below.
        const Payment& p = payments.of({.provcls = c.GetShort(1), .branch = c.GetShort(5), .unit = c.GetShort(4),
                                        .provnum = provnum, .number = c.GetLong(6), .due = c.GetDate(7)});
        // The catalogue is kept by year, and the year of reception chooses the description: a line
        // received on 15/02/2023 looks up its item under 2023. With no reception date there is no
        // year to ask for, so the cell stays blank.
        const QString itemText = received.isEmptyDay() ? QString() : items.of(short(received.year()), item);
        using qv_stdfu_mod::FormatNumber;
        // The cells pair with kCaptions by position, 28 of each, so a column must be added or
        // moved in both. The empty eleventh cell holds the place of its caption. The net total is
        // amount plus VAT plus IEPS: 100.00, 16.00 and 8.00 give 124.00.
        Row(run,
            {{FormatNumber(int(provnum), u"###0;-##0"_s), 159, kRight},
             {c.GetText(14), 511},
             {c.GetText(13).toUpper(), 215},
             {c.GetText(19).toUpper(), 271},
             {c.GetText(21).toUpper(), 151},
             {FormatNumber(int(c.GetLong(20)), kNumber), 159, kRight},
             {c.GetText(18).toUpper(), 231},
             {c.GetText(17), 399},
             {FormatNumber(int(c.GetLong(16)), kNumber), 159, kRight},
             {c.GetText(15).toUpper(), 191},
             {},
             {FormatNumber(int(c.GetLong(6)), kNumber), 159, kRight},
             {dateText(received), 191},
             {dateText(c.GetDateValue(7)), 191},
             {dateText(c.GetDateValue(3)), 191},
             {FormatNumber(amount, kAmount), 223, kRight},
             {FormatNumber(vat, kAmount), 223, kRight},
             {FormatNumber(ieps, u"########0.00;-#######0.00"_s), 207, kRight},
             {FormatNumber(amount + vat + ieps, u"$ ###,###,##0.00;- ###,###,##0.00"_s), 239, kRight},
             {p.account, 255},
             {FormatNumber(p.cheque, u"#########0;-########0"_s), 191, kRight},
             {FormatNumber(p.chequeAmount, kAmount), 223, kRight},
             {FormatNumber(int(p.direct), kNumber), 159, kRight},
             {FormatNumber(int(p.discounted), kNumber), 159, kRight},
             {FormatNumber(int(p.intermediaries), kNumber), 159, kRight},
             {ResourceText(p.resource).toUpper(), 231},
             {FormatNumber(int(item), u"#######0;-######0"_s), 175, kRight},
             {itemText, 911}},
            false);
    }
    c.SetClosable();
    // The result of closing the file is the answer, so true takes more than a successful opening.
    return run.End();
}

} // namespace RCPEDOCUENTAXLS_MOD
