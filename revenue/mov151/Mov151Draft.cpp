/*
 * Books the lines of remissions into the distribution table ZEP.FACT2 and supplies the rates,
 * texts and checks used around a movement-151 draft. BookLine decides which rows a line needs and
 * sends them one by one to bookRow, which adds to an existing row or inserts a new one. Both
 * return 0 on success and otherwise the status that stopped them. They use the default connection
 * as it stands, while ServerDate and InLiveDraft call ConnectOnce first.
 */
#include "revenue/mov151/Mov151Draft.h"

#include "revenue/documents/ChargedRates.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace revenue::mov151 {

using qv::Currency;
using qv::data::Cursor;

namespace {
struct IepsRow {
    std::int64_t raw;
    std::int32_t item;
};
// Pairs a raw rate with the item its tax is booked under. IsIepsItem and IepsItem both search this
// table, so a new rate is added here alone.
constexpr IepsRow items[] = {{300, 7211075}, {350, 7211076}, {400, 7211077}, {600, 7211078},
                             {700, 7211079}, {800, 7211082}, {900, 7211083}};
} // namespace

bool IsIepsItem(std::int32_t item)
{
    for (const IepsRow& r : items)
        if (r.item == item)
            return true;
    return false;
}

// The rate must match exactly: raw 800 gives 7211082, while raw 500 is not in the table and gives
// 0, which callers must read as no item.
std::int32_t IepsItem(const qv::Currency& rate)
{
    for (const IepsRow& r : items)
        if (r.raw == rate.raw())
            return r.item;
    return 0;
}

// Turns a percentage into a rate of three decimals: 3.5 becomes 0.035.
Currency IepsRate(const Currency& percent) { return qv_stdfu_mod::Round(percent / 100, 3); }

// The unit loses its trailing blanks: 250 and "ML  " give "250 ML".
QString UnitText(int grammage, const QString& unit)
{
    return QString::number(grammage) + QLatin1Char(' ') + qv::RTrim(unit);
}

QString RateRefusalOf(std::int32_t article, const QString& description, const Currency& vatRate,
                      const Currency& iepsRate)
{
    // An empty text means that the rates raise no objection, and it is passed on as empty.
    // Otherwise the article is named in front of the reason.
    const QString refusal = revenue::documents::UnchargedRateText(vatRate, iepsRate);
    if (refusal.isEmpty())
        return {};
    return QStringLiteral("el artículo %1 (%2): ").arg(article).arg(qv::Trim(description)) + refusal;
}

namespace {

// One distribution row: its amounts added to the row of the nine-column key,
// or the row written.
struct RowValues {
    std::int32_t item = 0;
    short area = 0;
    Currency amount, vatType, vat, ieps, iepsRate, vatRate;
};

// The nine columns that identify a distribution row.
void bindRowKey(Cursor& c, int first, const DraftTarget& d, const Remission& r, std::int32_t item)
{
    // Fills nine markers from the given position on: 1 to 9 for the search and the insert, 4 to 12
    // for the update, where three amounts come first. The order must match the key columns in all
    // three statements.
    c.SetShort(first, d.branch).SetShort(first + 1, d.unit).SetShort(first + 2, d.warehouse);
    c.SetText(first + 3, d.series).SetText(first + 4, d.distribution).SetText(first + 5, d.number);
    c.SetShort(first + 6, r.branch).SetShort(first + 7, r.unit).SetLong(first + 8, item);
}

int bookRow(const DraftTarget& d, const Remission& r, const QString& date, const RowValues& v, bool addTaxes,
            const BookingStatements& names)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString object = QString::fromLatin1(names.object);
    Cursor& find = Cursor::Declare(conn, QString::fromLatin1(names.find), object,
                                   QStringLiteral("SELECT CgImporteF, CgImpIvaF, CgImpIepsF FROM ZEP.FACT2 WHERE SucCve = ? "
                                                  "AND UopCve = ? AND AlmCve = ? AND numser = ? AND ConsecutivoFact = ? "
                                                  "AND FolioFactTmp1 = ? AND CgSucOriF = ? AND CgUniOriF = ? AND "
                                                  "CgPartidaF = ?"));
    bindRowKey(find, 1, d, r, v.item);
    // Only a row that is not there is written anew: a read that failed is
    // not taken for one (its amount would be lost to the duplicate below).
    const int found = find.FetchFirst();
    if (found != 0 && found != 101) {
        find.SetClosable();
        return found;
    }
    if (found == 0) {
        // The amounts are read before the cursor is released. A row holding 100 that gets a line
        // of 50 is written back with 150.
        const Currency amount = find.GetCurrency(1) + v.amount;
        Currency vat = find.GetCurrency(2);
        Currency ieps = find.GetCurrency(3);
        find.SetClosable();
        // Without this flag the two tax columns are written back as they were read.
        if (addTaxes) {
            vat += v.vat;
            ieps += v.ieps;
        }
        Cursor& upd = Cursor::Declare(conn, QString::fromLatin1(names.update), object,
                                      QStringLiteral("UPDATE ZEP.FACT2 SET CgImporteF = ?, CgImpIvaF = ?, CgImpIepsF = ? "
                                                     "WHERE SucCve = ? AND UopCve = ? AND AlmCve = ? AND numser = ? AND "
                                                     "ConsecutivoFact = ? AND FolioFactTmp1 = ? AND CgSucOriF = ? AND "
                                                     "CgUniOriF = ? AND CgPartidaF = ?"));
        upd.SetCurrency(1, amount).SetCurrency(2, vat).SetCurrency(3, ieps);
        bindRowKey(upd, 4, d, r, v.item);
        return upd.Execute();
    }
    find.SetClosable();
    Cursor& ins = Cursor::Declare(
        conn, QString::fromLatin1(names.insert), object,
        QStringLiteral("INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, "
                       "CgSucOriF, CgUniOriF, CgPartidaF, CgFechaFactF, CgAyoF, CgFolioF, CgTpoDocF, CgAreaF, "
                       "CgImporteF, CgRfcF, CgLugarExpedF, CgTpoIvaF, CgImpIvaF, CgImpIepsF, OrdenDoctoF, AlmDoctoF, "
                       "CgCanalF, CgTasaIepsF, CgTasaIvaF, CgFolioCFDI, NumFolioFact, CgSerieOrigen, CgmFactFolioF) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 12, ?, ?, ?, ' ', ?, ?, ?, ?, ?, ?, ?, ?, ' ', ' ', "
                       "' ', ' ')"));
    bindRowKey(ins, 1, d, r, v.item);
    // The year is cut from the first four characters, so the date has to start with it. Positions
    // from 10 on count markers and not columns, because the literals in the VALUES list take no
    // position.
    ins.SetDate(10, date).SetShort(11, short(date.left(4).toInt())).SetLong(12, d.consecutive);
    ins.SetShort(13, v.area).SetCurrency(14, v.amount).SetText(15, d.rfc);
    ins.SetCurrency(16, v.vatType).SetCurrency(17, v.vat).SetCurrency(18, v.ieps);
    ins.SetLong(19, r.order).SetShort(20, r.warehouse).SetShort(21, r.channel);
    ins.SetCurrency(22, v.iepsRate).SetCurrency(23, v.vatRate);
    // The row was read as not there: one met now as a duplicate is not this
    // booking's to pass over (its amount would be lost), it stops the run.
    return ins.Execute();
}

} // namespace

int BookLine(const DraftTarget& d, const Remission& r, const QString& date, const LineBooking& l,
             const BookingStatements& names)
{
    // The draft's branch against the remission's decides how taxes are booked. For 100 with VAT 16
    // and IEPS 8 at raw rate 800, the same branch gets three rows: the item with 100, VatItem with
    // 16 and 7211082 with 8. Another branch gets one row that holds 100, 16 and 8 in its own
    // columns.
    const bool ownBranch = d.branch == r.branch;
    RowValues item{.item = l.item, .area = l.area, .amount = l.amount};
    if (!ownBranch)
        item = {.item = l.item, .area = l.area, .amount = l.amount, .vatType = Currency::fromInt(4), .vat = l.vat,
                .ieps = l.ieps, .iepsRate = l.iepsRate, .vatRate = l.vatRate};
    // The first status other than 0 ends the booking of the line. Rows written before it are not
    // taken back here, so the caller has to treat the line as incomplete.
    if (const int st = bookRow(d, r, date, item, !ownBranch, names); st != 0)
        return st;
    if (!ownBranch)
        return 0;
    // The tax goes into the amount column of its own row, so lines of the same key add up there.
    // Its tax columns are left out, hence the false.
    if (l.vatRate == Currency::fromRaw(1600))
        if (const int st = bookRow(d, r, date, {.item = VatItem, .area = l.area, .amount = l.vat}, false, names); st != 0)
            return st;
    // A rate without an item in the table gets no row of its own.
    if (!l.iepsRate.isZero())
        if (const std::int32_t iepsItem = IepsItem(l.iepsRate); iepsItem != 0)
            if (const int st = bookRow(d, r, date, {.item = iepsItem, .area = l.area, .amount = l.ieps}, false, names);
                st != 0)
                return st;
    return 0;
}

QString ServerDate()
{
    qvcsgral_MOD::ConnectOnce();
    // Keeps the first ten characters of the server's date and time, the part that holds the date.
    return qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10);
}

// A row in REMISIONFACTURADA is not enough: the draft it names must still be in FACTTMP with
// document type 1. A remission whose draft is gone therefore counts as free.
int InLiveDraft(const Remission& r)
{
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09300"), QStringLiteral("REMISIONFACTURADA"),
        QStringLiteral("SELECT R.RFFolioFactTmp FROM ZEP.REMISIONFACTURADA R WHERE R.RFSucCve = ? AND R.RFUopCve = ? "
                       "AND R.RFAlmCve = ? AND R.RFOrdenDocto = ? AND EXISTS (SELECT 1 FROM ZEP.FACTTMP T WHERE "
                       "T.numsertmp = R.RFNumSer AND T.numfacttmp = R.RFFolioFactTmp AND T.tipdoctmp = 1)"));
    c.SetShort(1, r.branch).SetShort(2, r.unit).SetShort(3, r.warehouse).SetLong(4, r.order);
    const int st = c.FetchFirst();
    c.SetClosable();
    // 1 means yes and 0 no; another status is handed on as it came. A caller that tests the result
    // as true or false would take a failed read for a yes.
    return st == 0 ? 1 : st == 101 ? 0 : st;
}

} // namespace revenue::mov151
