/*
 * Builds the draft of one contra-recibo: it updates the lines behind it, records its totals under
 * the week it falls due, and draws it row by row. Execute runs the sequence and keeps what the
 * steps share in a Run, whose warehouse, line, due date and condition come from the lines as they
 * are read. The database work sits in one unit of work that Abandon rolls back on failure, and the
 * form is opened after the commit, so what is drawn has been stored. For that reason the line loop
 * does not draw; it saves a Step per line and replays them later. A contra-recibo that is already
 * marked, published or paid gets a refusal band in place of its rows.
 */
#include "payables/contra_recibo_print/PRECIBO_MOD.h"

#include "payables/contra_recibo_print/ContraReciboData.h"
#include "payables/contra_recibo_print/ContraReciboForm.h"
#include "payables/lookups/DocumentTypes.h"
#include "common/amount/RMONTO_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "common/lookups/FolioSeries.h"
#include "common/lookups/NumberCounters.h"

#include <vector>

using namespace Qt::StringLiterals;
using payables::ContraReciboForm;
using payables::ContraReciboRow;
using payables::ContraReciboSheet;
using qv::Currency;
using qv::data::Cursor;

namespace PRECIBO_MOD {

namespace {

const QString kObject = u"PRECIBO"_s;

const QString kRefusal = u"ESTE CONTRA RECIBO NO SE PUEDE GENERAR EN ESTA OPCIÓN, PORQUE YA TIENE CARACTER DE "
                         "DEFINITIVO. CONSULTE LA OPCIÓN DE CONTRA RECIBOS DEFINITIVOS."_s;
// Shown when a line has facturnum 1, the value AddBonusLine writes on the bonus line, so a later
// run over a contra-recibo with a booked bonus prints this note.
const QString kRevenueNote = u"Los datos están modulo de Ingresos para la elaboración de la Factura"_s;
const QString kNoWeek = u"No se puede identificar el año y periodo del contra recibo (TABLA:PERIODOS)..."_s;
// A line of the contra-recibo that another program took away between its read
// and its lock: note, line, contra-recibo.
const QString kLineChanged = u"Otro usuario modificó la línea %2 de la nota de entrada %1 del contra recibo %3; no se "
                             "registró ni se imprimió, intente de nuevo..."_s;
// Must keep its closing full stop: NotRecorded cuts the last character before it appends the
// cause.
const QString kNotRecorded = u"No se pudo registrar el contra recibo."_s;
// Goes into parpre of the bonus line and ppartida of the invoice draft line, so the two sides of
// the same bonus carry one value.
constexpr std::int32_t kFeeBudgetItem = 7232031;

// T2 cuts to two decimals and R2 rounds to two: 10.129 becomes 10.12 with T2 and 10.13 with R2.
// Line sums use T2 and bonus amounts use R2; swapping them can move a total by a cent.
Currency T2(const Currency& v) { return qv_stdfu_mod::Trunc(v, 2); }
Currency R2(const Currency& v) { return qv_stdfu_mod::Round(v, 2); }

// The code a document row shows by its type (a bonus line as "BON"); a type
// of no code shows none.
QString DocumentCode(int type) { return type == 19 ? u"BON"_s : payables::DocumentTypeText(type); }

// One line of the contra-recibo as read.
struct Line {
    // Year, branch, unit, provcls, provnum, warehouse, type, note and line together identify the
    // row in ZEP.CARGA1. LockLine and UpdateLine search by these nine values, so they must stay
    // exactly as read.
    short year = 0, branch = 0, unit = 0, provcls = 0;
    std::int32_t provnum = 0;
    QString warehouse;
    short type = 0;
    std::int32_t note = 0;
    short line = 0;
    // These four are the fields UpdateLine writes back; the others are read for the sums, the
    // printed row or the key.
    QString observ, status1, selecc, tipago;
    std::int64_t facturnum = 0;
    short term = 0;
    qv::Date due;
    short rubro = 0;
    QString invoice, condition;
    qv::Date presented, date;
    // rounding is read from impcen and amount from imprne; the subtotal and the bonus base add the
    // two together.
    Currency rate, amount, rounding, ieps, vat;
};

// What a row band shows and the header and footer values current when it is drawn.
struct Step {
    // A copy is kept because the sheet and the Run move on with the next line, while drawing waits
    // until the commit.
    ContraReciboRow row;
    bool rounding = false;
    Currency roundingAmount;
    qv::Date conditionDate, due;
    QString conditionCode, group, observation;
    short term = 0;
    // For lines of 100.00 and 50.00 the second step holds a subtotal of 100.00, not 150.00.
    Currency subtotal, vat, ieps;   // the running sums before the row
};

// Values of one run (nothing survives into the next).
struct Run {
    // The references point at Execute's own parameters, so a Run must not outlive that call.
    // Execute fills these first six members by position, which means a member inserted among them
    // or a change of order would shift the values.
    short& branch;
    short& unit;
    std::int32_t& number;
    short& provcls;
    std::int32_t& provnum;
    QString& iden;
    payables::crprint::Parties parties;
    qv::Date printDate;
    // Held as positive amounts; the sign is turned where they are booked, shown or totalled.
    Currency bonus, bonusVat;
    // Stays 0 unless the fee invoice is asked for, and the bonus row is then drawn with folio 0.
    std::int32_t folio = 0;
    // Of the last line read.
    QString warehouse, invoice;
    // AddBonusLine takes warehouse, line, rubro and term from here for the line it inserts, so it
    // has to run after the line loop.
    short line = 0, rubro = 0, term = 0;
    qv::Date due;
    // Of the last line with condition "RM" or "PF".
    QString conditionCode;
    qv::Date conditionDate;
};

// Writes the current iden into the draft record of one week. Record's later refresh does not touch
// coreiden, so for a record that already exists this is where the value is brought up to date.
int RefreshPayingLevel(const Run& r, short year, short period)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P01463"_s, kObject,
                                u"UPDATE ZEP.CORE1 SET coreiden=?  WHERE anio = ? AND emprempr = ? AND emprsuc = ? AND "
                                "provcls = ? AND provnum = ? AND periodo = ? AND corenume = ?"_s);
    c.SetText(1, r.iden).SetShort(2, year).SetShort(3, r.branch).SetShort(4, r.unit).SetShort(5, r.provcls);
    c.SetLong(6, r.provnum).SetShort(7, period).SetLong(8, r.number);
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

// The line still there, locked for this run: 0; 101 when it vanished, 103
// when another user holds it (the clerk gave up waiting for it).
int LockLine(const Line& l)
{
    // The row lock belongs to the transaction, so it outlasts this cursor and holds until Execute
    // commits or rolls back. NOWAIT makes the database answer at once when another session has the
    // row, and that answer is what the retry setting works on.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P01470"_s, kObject,
                                u"SELECT linea FROM ZEP.CARGA1 WHERE aniio = ? AND emprempr = ? AND emprsuc = ? AND "
                                "provcls = ? AND provnum = ? AND empralma = ? AND tiporne = ? AND notent = ? AND "
                                "linea = ? FOR UPDATE OF linea NOWAIT"_s);
    c.SetLockRetry(true);
    c.SetShort(1, l.year).SetShort(2, l.branch).SetShort(3, l.unit).SetShort(4, l.provcls).SetLong(5, l.provnum);
    c.SetText(6, l.warehouse).SetShort(7, l.type).SetLong(8, l.note).SetShort(9, l.line);
    const int st = c.FetchFirst();
    c.SetClosable();
    return st;
}

// The WHERE clause does not test the status, so paid lines are written too; Execute leaves their
// status1, selecc and tipago as read and they get the same values back.
int UpdateLine(const Line& l)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P01467"_s, kObject,
                                u"UPDATE ZEP.CARGA1 SET observ=?, status1=?, selecc=?, tipago=?  WHERE aniio = ? AND "
                                "emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND empralma = ? AND "
                                "tiporne = ? AND notent = ? AND linea = ?"_s);
    c.SetText(1, l.observ).SetText(2, l.status1).SetText(3, l.selecc).SetText(4, l.tipago);
    c.SetShort(5, l.year).SetShort(6, l.branch).SetShort(7, l.unit).SetShort(8, l.provcls).SetLong(9, l.provnum);
    c.SetText(10, l.warehouse).SetShort(11, l.type).SetLong(12, l.note).SetShort(13, l.line);
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

// The week of ZEP.PERIODOS whose Friday is the date, else the last week one
// of whose days it is.
bool WeekOf(const qv::Date& date, short& year, short& period, qv::Date& friday)
{
    // An empty due date can belong to no week, and it is turned away before it could match an
    // empty date column.
    if (date.isEmptyDay())
        return false;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P01469"_s, kObject,
                                u"SELECT fein, anio, periodo, fefi, fema, femi, feju, fesa, fedo FROM ZEP.PERIODOS "
                                "ORDER BY anio, periodo"_s);
    c.SetFetchSize(10);
    bool byFriday = false, byDay = false;
    short fy = 0, fp = 0, dy = 0, dp = 0;
    qv::Date ff, df;
    const qv::Date day = date.datePart();
    // Reads to the end without stopping at a match, because a later row replaces an earlier one.
    // The ORDER BY on year and period is what makes the last match the latest week.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const qv::Date fri = c.GetDateValue(4).datePart();
        // Column 4 is fefi, the date taken as the week's Friday. A match here beats a plain day
        // match even when a later week also contains the date.
        if (fri == day) {
            byFriday = true;
            fy = c.GetShort(2), fp = c.GetShort(3), ff = fri;
        }
        // Column numbers follow the SELECT list: 1 and 4 to 9 are dates, 2 and 3 are the year and
        // period. Adding a column in the middle of that list shifts this set and the reads around
        // it.
        for (int col : {1, 4, 5, 6, 7, 8, 9})
            if (c.GetDateValue(col).datePart() == day) {
                byDay = true;
                // The Friday of the matching row is kept, not the date searched for: a due date on
                // a Wednesday is recorded under that week's fefi.
                dy = c.GetShort(2), dp = c.GetShort(3), df = fri;
            }
    }
    c.SetClosable();
    if (byFriday) {
        year = fy, period = fp, friday = ff;
    } else if (byDay) {
        year = dy, period = dp, friday = df;
    }
    // A row with year 0, period 0 or no Friday counts as not found although the output arguments
    // have been set by then, so callers must look at the result before using them.
    return (byFriday || byDay) && year != 0 && period != 0 && !friday.isEmptyDay();
}

// The fee invoice's folio from the series (branch, unit, 6, 6), taken in the
// run's unit of work; 0 when none could be taken (the user was told).
// The unit's invoice draft of that number is there already: the unit's other
// drafts are numbered by a counter of their own into the same drafts.
bool DraftTaken(const Run& r, std::int32_t folio)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P014640"_s, kObject,
                                u"SELECT 1 FROM ZEP.FACTTMP WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = 0 AND "
                                "numsertmp = ? AND numfacttmp = ? AND tipctetmp = 3 AND tipdoctmp = 1"_s);
    // The key has to match what QueueFeeInvoice inserts: warehouse 0, client type 3, document type
    // 1, and the folio as eight-character text. A different text form of the number would miss an
    // existing draft.
    c.SetShort(1, r.branch).SetShort(2, r.unit).SetText(3, r.parties.invoiceSeries).SetText(4, FolioText(folio));
    const bool taken = c.FetchFirst() == 0;
    c.SetClosable();
    return taken;
}

// Asks the counter for numbers until one has no draft. If it gives 41 and a draft 41 exists, the
// next turn asks again and may get 42. The result is also left in r.folio for the bonus line, the
// invoice draft and the printed row.
std::int32_t NextInvoiceFolio(Run& r)
{
    // A number whose draft another one holds is passed over (the counter
    // moves on past it), so the fee invoice never joins someone else's draft.
    constexpr int kTries = 100;
    std::int64_t folio = 0;
    for (int i = 0; i < kTries; ++i) {
        folio = qv::lookups::NextFolio(
            qvmdlcon_MOD::ConnDefault, {r.branch, r.unit, qv::lookups::kPayablesFeeInvoices.folio1,
                                        qv::lookups::kPayablesFeeInvoices.folio2, u"Folios de facturas"_s, {}},
            {kObject, u"P014620"_s, u"P014619"_s, u"P014621"_s});
        if (folio == 0 || !DraftTaken(r, std::int32_t(folio)))
            break;
        // Cleared so that running out of tries gives 0 and not the last number, which is taken.
        folio = 0;
    }
    r.folio = std::int32_t(folio);
    return r.folio;
}

// The bonus booked as a negative type-19 line of the contra-recibo: 0, or
// the status of the write that failed.
int AddBonusLine(const Run& r)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    // The bonus line is filed under the year of the print date, which can differ from the year of
    // the lines it is computed from.
    const short year = short(r.printDate.year());
    Cursor& h = Cursor::Declare(conn, u"P014616"_s, kObject,
                                u"INSERT INTO ZEP.CARGA (aniio, emprempr, emprsuc, provcls, provnum) VALUES (?, ?, ?, ?, ?)"_s);
    h.SetShort(1, year).SetShort(2, r.branch).SetShort(3, r.unit).SetShort(4, r.provcls).SetLong(5, r.provnum);
    const int hs = h.Execute();
    h.SetClosable();
    // Status 1 means the row is there already, which is fine for this parent row: it carries
    // nothing but its key, so there is nothing to refresh.
    if (hs != 0 && hs != 1)
        return hs;

    // The 38 bound values follow the column list in order and the last nine columns are literals.
    // A new column needs its place in the list, in VALUES and in the numbering below.
    Cursor& c = Cursor::Declare(
        conn, u"P014617"_s, kObject,
        u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, rubro, "
        "fchrne, imprne, ivarne, factur, impfac, ivafac, impcen, fchint, crecib, fechcr, pedido, FechaPedido, dplazo, "
        "selecc, status1, conpag, presef, tipago, observ, facturnum, cpimprneorig, cpordensuministro, facfec, facven, "
        "parpre, RneTasa, impieps, Tasaieps, FacturUUID, FacturUUID2, FacturUUID3, LinkDocumento, rnececopre, "
        "rneareacecopre, impisr, Tasaisr, rnenedoctopena) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ' ', ' ', ' ', ' ', 0, 0, 0, 0, ' ')"_s);
    // The bonus lowers what is payable, so a bonus of 20.00 with 3.20 VAT is stored as -20.00 and
    // -3.20.
    const Currency b = R2(-r.bonus), bv = R2(-r.bonusVat);
    c.SetShort(1, year).SetShort(2, r.branch).SetShort(3, r.unit).SetShort(4, r.provcls).SetLong(5, r.provnum);
    c.SetText(6, r.warehouse).SetShort(7, 19).SetLong(8, r.folio).SetShort(9, r.line).SetShort(10, r.rubro);
    c.SetDate(11, r.printDate).SetCurrency(12, b).SetCurrency(13, bv).SetText(14, QString());
    // crecib gets the contra-recibo's number, which is how the next run finds this line, sets
    // bonusLineExists and does not book the bonus a second time.
    c.SetCurrency(15, b).SetCurrency(16, bv).SetCurrency(17, Currency()).SetDate(18, r.due).SetLong(19, r.number);
    c.SetDate(20, qv::Date()).SetText(21, QString()).SetDate(22, qv::Date()).SetShort(23, r.term);
    c.SetText(24, u"I"_s).SetText(25, u"I"_s).SetText(26, r.conditionCode).SetDate(27, r.conditionDate);
    // The 30th value is facturnum, set to 1; Execute answers that value with the revenue note on
    // the sheet.
    c.SetText(28, r.iden).SetText(29, QString()).SetInt64(30, 1).SetCurrency(31, Currency()).SetLong(32, 0);
    c.SetDate(33, r.printDate).SetDate(34, r.printDate.addDays(730)).SetLong(35, kFeeBudgetItem);
    c.SetCurrency(36, Currency()).SetCurrency(37, Currency()).SetCurrency(38, Currency());
    int st = c.Execute();
    c.SetClosable();
    if (st == 1) {
        // The line is there already: it takes the amounts again unless paid.
        Cursor& u = Cursor::Declare(
            conn, u"P014618"_s, kObject,
            u"UPDATE ZEP.CARGA1 SET imprne=ROUND(? * -1, 2), ivarne=ROUND(? * -1, 2), impfac=ROUND(? * -1, 2), "
            "ivafac=ROUND(? * -1, 2), impieps=0, Tasaieps=0  WHERE (aniio = ? and emprempr = ? and emprsuc = ? and "
            "provcls = ? and provnum = ? and empralma = ? and tiporne = ? and notent = ? and linea = ?) AND "
            "(status1 <> 'P')"_s);
        // The positive amounts are bound because the statement multiplies by -1 itself; binding
        // the negated b and bv would store the bonus with the wrong sign.
        u.SetCurrency(1, r.bonus).SetCurrency(2, r.bonusVat).SetCurrency(3, r.bonus).SetCurrency(4, r.bonusVat);
        u.SetShort(5, year).SetShort(6, r.branch).SetShort(7, r.unit).SetShort(8, r.provcls).SetLong(9, r.provnum);
        u.SetText(10, r.warehouse).SetShort(11, 19).SetLong(12, r.folio).SetShort(13, r.line);
        st = u.Execute();
        u.SetClosable();
    }
    return st;
}

// The fee invoice draft "SERVICIOS POR USO DE SISTEMA." of the bonus, left
// for the revenue program to issue: 0, or the status of the write that failed.
int QueueFeeInvoice(const Run& r, const QString& supplierName)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    const payables::crprint::Parties& p = r.parties;
    // Header and line are both keyed with this text, the same form DraftTaken searches for.
    const QString folioText = FolioText(r.folio);
    Cursor& h = Cursor::Declare(
        conn, u"P014614"_s, kObject,
        u"INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, ctrlinttmp, "
        "ctrlint2tmp, fcnomemptmp, fcnomsuctmp, fcnomalmtmp, fecfacttmp, nbancotmp, ncuentatmp, cvecantmp, nclientetmp, "
        "ncliente2tmp, nomclientetmp, rfcfacttmp, domiciliotmp, domicilio2tmp, ciudadfacttmp, condictmp, consecfactmp, "
        "paringretmp, folcore, ultconsetmp, retbantmp, cancelfactmp, fecflujotmp, pasoflujotmp, fpolitmp, "
        "factmetodopagotmp, c_CveRegimenFiscal, c_CveUsoCFDI, c_CveFormaPago, c_CveMetodoPago, c_CodigoPostalTMP, "
        "TipoCoreNE, ComentFactTmp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    // Ties the draft back to its origin in readable form; the number after NE. is that of the
    // contra-recibo.
    const QString comment = u"SUC.%1 Uni.%2 ALM.%3 NE.%4"_s.arg(r.branch).arg(r.unit).arg(r.warehouse.trimmed()).arg(r.number);
    h.SetShort(1, r.branch).SetShort(2, r.unit).SetShort(3, 0).SetText(4, p.invoiceSeries).SetText(5, folioText);
    h.SetShort(6, 3).SetShort(7, 1).SetLong(8, 99).SetLong(9, 99).SetText(10, p.branchName.left(35));
    // The names are cut to a fixed length, 35 and 30 characters here and 60 for the supplier
    // below, so a longer name is shortened before it is bound.
    h.SetText(11, p.unitName.left(30)).SetText(12, QString()).SetDate(13, r.printDate).SetShort(14, 0);
    h.SetText(15, QString()).SetShort(16, 0).SetLong(17, r.provnum).SetLong(18, r.provnum);
    h.SetText(19, supplierName.left(60)).SetText(20, p.rfc).SetText(21, p.address);
    h.SetText(22, p.colony.trimmed() + u' ' + p.postalCode.trimmed()).SetText(23, p.town).SetShort(24, 0);
    // Value 27, folcore, holds the contra-recibo's number and value 40, TipoCoreNE, the line type
    // 19; together they point from the draft to the bonus it bills.
    h.SetLong(25, 0).SetLong(26, 0).SetLong(27, r.number).SetShort(28, 0).SetShort(29, 0).SetText(30, QString());
    h.SetDate(31, qv::Date()).SetShort(32, 0).SetShort(33, 0).SetShort(34, p.paymentMethod).SetShort(35, 601);
    h.SetText(36, p.cfdiUse).SetShort(37, p.paymentMethod).SetText(38, u"PPD"_s).SetText(39, p.postalCode);
    h.SetShort(40, 19).SetText(41, comment);
    const int hs = h.Execute();
    h.SetClosable();
    // Unlike the parent row in AddBonusLine, a duplicate here is a failure: Execute then rolls
    // back the whole run, including the bonus line written just before.
    if (hs != 0)
        return hs;   // 1: a draft of that number came meanwhile: it is not joined

    Cursor& l = Cursor::Declare(
        conn, u"P014615"_s, kObject,
        u"INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp, "
        "cantidadtmp, descriptmp, punitmp, suctmp, uoptmp, ppartida, ivalintmp, c_ClaveProdServTMP, c_ClaveUnidadTMP, "
        "CVEARTTMP, unidadmedtmp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    l.SetShort(1, r.branch).SetShort(2, r.unit).SetShort(3, 0).SetText(4, p.invoiceSeries).SetText(5, folioText);
    l.SetShort(6, 3).SetShort(7, 1).SetShort(8, 99).SetLong(9, 1).SetText(10, u"SERVICIOS POR USO DE SISTEMA."_s);
    // The draft bills the bonus as a positive price, while the contra-recibo's own line holds the
    // same amount negative.
    l.SetCurrency(11, R2(r.bonus)).SetShort(12, r.branch).SetShort(13, r.unit).SetLong(14, kFeeBudgetItem);
    // The same rate as the 0.16 Execute uses to compute the bonus VAT. The two must change
    // together or the invoice would differ from the booked VAT.
    l.SetCurrency(15, Currency::fromText(u"0.16")).SetText(16, u"43232300"_s).SetText(17, u"ZZ"_s);
    l.SetLong(18, 9999999).SetText(19, u"NA"_s);
    const int ls = l.Execute();
    l.SetClosable();
    return ls;
}

// What Record stores for the contra-recibo. WeekOf fills year, period and friday; Execute fills
// the rest from its sums. impbon is the bonus with its sign turned, so the parts can simply be
// added.
struct RecordValues {
    short year = 0, period = 0;
    qv::Date friday;
    qv::Date conditionDate, due;
    Currency impc, ieps, iva, redondeo, impbon, ivabon, imtot;
    short flow = 0;
};

// The weekly master and the contra-recibo's record: created the first time,
// refreshed while not published; a draft record of the number left in an
// earlier week is replaced by this week's. 0, or the status of the
// statement that failed.
int Record(const Run& r, const RecordValues& v)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& m = Cursor::Declare(conn, u"P014610"_s, kObject,
                                u"INSERT INTO ZEP.CORE (anio, emprempr, emprsuc, provcls, provnum, periodo, fefinal) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"_s);
    m.SetShort(1, v.year).SetShort(2, r.branch).SetShort(3, r.unit).SetShort(4, r.provcls).SetLong(5, r.provnum);
    m.SetShort(6, v.period).SetDate(7, v.friday);
    const int ms = m.Execute();
    m.SetClosable();
    // Several contra-recibos of one supplier can fall in the same week and share this master row,
    // so a duplicate is expected.
    if (ms != 0 && ms != 1)
        return ms;

    // When the due date moves, the week changes and the draft from the former week would remain
    // beside the new one. The conditions match what the insert below writes for a fresh record,
    // status C and coreselec 0, so records that have moved on from that state are not deleted.
    Cursor& d = Cursor::Declare(conn, u"P014625"_s, kObject,
                                u"DELETE FROM ZEP.CORE1 WHERE emprempr = ? AND emprsuc = ? AND provcls = ? AND "
                                "provnum = ? AND corenume = ? AND NOT (anio = ? AND periodo = ?) AND corestat = 'C' "
                                "AND coreselec = 0"_s);
    d.SetShort(1, r.branch).SetShort(2, r.unit).SetShort(3, r.provcls).SetLong(4, r.provnum).SetLong(5, r.number);
    d.SetShort(6, v.year).SetShort(7, v.period);
    const int ds = d.Execute();
    d.SetClosable();
    if (ds != 0)
        return ds;

    Cursor& c = Cursor::Declare(
        conn, u"P014611"_s, kObject,
        u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corefrxs, corefeve, "
        "coreimpc, coreieps, coreiva, coreimpa, coreimpaiva, coreredondeo, coreimpbon, coreivabon, coreimtot, "
        "corenuche, coreimche, corefpago, corenubco, corenucta, corectaque, coretipo, corestat, corepaga, coreflujo, "
        "coreiden, coreselec, corepublicado, corevennafin, coredescontado, corefpagobco, coreajufolio, corepapel, "
        "corefacto, corerecurso, cvenoautoriza, concepnoauto, corefolio, corebanco, coresolicitud, coreidnafin, "
        "coreuser, corecegap, coreuserip, coreprefcegap, corecegappaga) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ' ', ' ', 0, 0, ' ', 0, 0, 0, 0, ' ', 0, "
        "' ', 0, 0)"_s);
    c.SetShort(1, v.year).SetShort(2, r.branch).SetShort(3, r.unit).SetShort(4, r.provcls).SetLong(5, r.provnum);
    c.SetShort(6, v.period).SetLong(7, r.number).SetDate(8, v.conditionDate).SetDate(9, v.due);
    c.SetCurrency(10, v.impc).SetCurrency(11, v.ieps).SetCurrency(12, v.iva).SetCurrency(13, Currency());
    c.SetCurrency(14, Currency()).SetCurrency(15, v.redondeo).SetCurrency(16, v.impbon).SetCurrency(17, v.ivabon);
    c.SetCurrency(18, v.imtot).SetInt64(19, 0).SetCurrency(20, Currency()).SetDate(21, qv::Date()).SetShort(22, 0);
    // Status C is also what the DELETE above looks for, so a record created here can be replaced
    // in a later run if its week changes.
    c.SetText(23, u" "_s).SetShort(24, 0).SetText(25, u" "_s).SetText(26, u"C"_s).SetText(27, u" "_s);
    c.SetShort(28, v.flow).SetText(29, r.iden).SetShort(30, 0).SetDate(31, qv::Date()).SetDate(32, qv::Date());
    c.SetDate(33, qv::Date()).SetDate(34, qv::Date());
    const int st = c.Execute();
    c.SetClosable();
    // 0 means the record was created and there is nothing more to do; 1 means it exists and goes
    // on to the refresh; other statuses go back to the caller as failures.
    if (st != 1)
        return st;

    Cursor& q = Cursor::Declare(conn, u"P014612"_s, kObject,
                                u"SELECT corepublicado FROM ZEP.CORE1 WHERE anio = ? AND emprempr = ? AND emprsuc = ? "
                                "AND provcls = ? AND provnum = ? AND periodo = ? AND corenume = ?"_s);
    q.SetShort(1, v.year).SetShort(2, r.branch).SetShort(3, r.unit).SetShort(4, r.provcls).SetLong(5, r.provnum);
    q.SetShort(6, v.period).SetLong(7, r.number);
    const int qs = q.FetchFirst();
    // The record counts as unpublished while corepublicado is empty. The date is read before the
    // cursor is released.
    const bool refresh = qs == 0 && payables::crprint::IsEmptyDate(q.GetDateValue(1));
    q.SetClosable();
    if (qs != 0 && qs != 101)
        return qs;
    if (!refresh)
        return 0;   // a published record keeps what it was published with
    // Refreshes dates and amounts; status, flow, iden and the payment columns keep what they had.
    Cursor& u = Cursor::Declare(
        conn, u"P014613"_s, kObject,
        u"UPDATE ZEP.CORE1 SET corefrxs=?, corefeve=?, coreimpc=?, coreieps=?, coreiva=?, coreimpa=?, coreimpaiva=?, "
        "coreredondeo=?, coreimpbon=?, coreivabon=?, coreimtot=?  WHERE anio = ? AND emprempr = ? AND emprsuc = ? "
        "AND provcls = ? AND provnum = ? AND periodo = ? AND corenume = ?"_s);
    u.SetDate(1, v.conditionDate).SetDate(2, v.due).SetCurrency(3, v.impc).SetCurrency(4, v.ieps);
    u.SetCurrency(5, v.iva).SetCurrency(6, Currency()).SetCurrency(7, Currency()).SetCurrency(8, v.redondeo);
    u.SetCurrency(9, v.impbon).SetCurrency(10, v.ivabon).SetCurrency(11, v.imtot);
    u.SetShort(12, v.year).SetShort(13, r.branch).SetShort(14, r.unit).SetShort(15, r.provcls).SetLong(16, r.provnum);
    u.SetShort(17, v.period).SetLong(18, r.number);
    const int us = u.Execute();
    u.SetClosable();
    return us;
}

// A run that cannot be completed: its work is undone and the user told why;
// a write another user held (the clerk gave up waiting for it) is told as
// theirs, whatever the step.
void Abandon(qv::data::UnitOfWork& work, const Run& r, int status, const QString& message)
{
    // Rolls back before the message appears, so the row locks are not held for as long as the
    // dialog stays open.
    work.Rollback();
    const QString text = status == 103 ? qv::data::HeldMessage(u"Otro usuario está modificando el contra recibo %1; no "
                                                               "se registró ni se imprimió, intente más tarde..."_s
                                                                   .arg(r.number),
                                                               u"no se registró ni se imprimió, intente más tarde"_s)
                                       : message;
    // An empty message shows nothing; the caller uses that when the folio step has failed.
    if (!text.isEmpty())
        qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

// What could not be recorded (a sentence ending in a full stop) and why the
// database did not take it.
QString NotRecorded(const QString& what, int status)
{
    // Swaps the closing full stop for a colon: "No se pudo registrar el contra recibo." becomes
    // "No se pudo registrar el contra recibo: " followed by the cause and a new full stop.
    return what.chopped(1) + u": "_s + qv::data::RefusalCause(status) + u'.';
}

} // namespace

// Pads with zeros to eight characters: 123 gives "00000123". A number of more than eight digits is
// returned in full.
QString FolioText(std::int32_t folio)
{
    return QString::number(folio).rightJustified(8, u'0');
}

// ProvNom and Observ also carry results back: the supplier's name when it was found, and the
// observation of the last line read unless Ob is 1.
void Execute(short& SucCve, short& UopCve, std::int32_t& Recibo, short& ProvCls, std::int32_t& ProvNum,
             QString& ProvNom, QString& Iden, QString& Observ, short& Ob, QString& AutoNombre, QString& AutoPuesto,
             QString& ElabNombre, QString& ElabPuesto, QString& /*Status*/, short& Impfactura)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    Run r{SucCve, UopCve, Recibo, ProvCls, ProvNum, Iden};
    r.parties = payables::crprint::LoadParties({kObject, u"P014622"_s, u"P014623"_s, u"P014624"_s, true}, SucCve,
                                               UopCve, ProvCls, ProvNum);
    if (r.parties.supplierFound)
        ProvNom = r.parties.name;
    // The date comes from the database server so that workstations agree on it; the first ten
    // characters are the ISO day. The local date is the fallback when that text gives no day.
    r.printDate = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(conn).left(10)).datePart();
    if (r.printDate.isEmptyDay())
        r.printDate = qv::Date::Today();

    ContraReciboSheet sheet;
    payables::crprint::FillHeader(sheet, {.branch = SucCve, .unit = UopCve, .number = Recibo, .supplier = ProvNum,
                                          .iden = Iden, .observation = Observ, .elabName = ElabNombre,
                                          .elabPost = ElabPuesto, .autoName = AutoNombre, .autoPost = AutoPuesto},
                                  r.parties);

    // Opened before the first write. Every failure from here up to the last commit leaves through
    // Abandon, so no partial registration remains.
    qv::data::UnitOfWork work;

    // State of the contra-recibo: a definitive one is refused.
    QString refusal;
    bool anyRecord = false;
    {
        struct Draft { short year, period; };
        std::vector<Draft> drafts;
        const QList<payables::crprint::CoreRecord> records = payables::crprint::ReadCoreRecords(
            kObject, u"P01462"_s, SucCve, UopCve, ProvCls, ProvNum, Recibo);
        anyRecord = !records.isEmpty();
        // A contra-recibo can have several records. The last one that fits a branch sets the
        // status, while the weeks of all drafts are collected for the iden update.
        for (const payables::crprint::CoreRecord& rec : records) {
            if (rec.IsDraft()) {
                sheet.status = u"BORRADOR"_s;
                drafts.push_back({rec.year, rec.period});
            } else if (rec.IsMarked()) {
                sheet.status = rec.published ? u"PUBLICADO - COPIA"_s : u"MARCADO PARA PUBLICAR"_s;
                refusal = kRefusal;
            } else if (rec.IsPaid()) {
                sheet.status = u"PAGADO - COPIA"_s;
                refusal = kRefusal;
            }
        }
        for (const Draft& d : drafts)
            if (const int st = RefreshPayingLevel(r, d.year, d.period); st != 0)
                return Abandon(work, r, st, NotRecorded(kNotRecorded, st));
    }
    if (!anyRecord)
        sheet.status = u"BORRADOR"_s;

    // A definitive contra-recibo stops here, before its lines are locked or changed. The commit
    // keeps iden updates made to any drafts found, and the form gets the refusal band without
    // rows.
    if (sheet.status.trimmed() != u"BORRADOR") {
        if (const int st = work.Commit(); st != 0)
            return Abandon(work, r, st, NotRecorded(kNotRecorded, st));
        ContraReciboForm form(sheet, ContraReciboForm::Variant::Draft);
        if (!form.Open())
            return;
        form.MessageBand(refusal);
        form.End();
        return;
    }

    // Orders and bonus.
    payables::crprint::Orders orders;
    // Aliases, so the amounts summed below are the ones AddBonusLine and QueueFeeInvoice read from
    // the Run.
    Currency& B = r.bonus;
    Currency& BV = r.bonusVat;
    {
        Cursor& c = Cursor::Declare(conn, u"P01464"_s, kObject,
                                    u"SELECT crecib, provnum, provcls, emprsuc, emprempr, FechaPedido, rubro, tiporne, "
                                    "RneTasa, impcen, imprne, pedido, aniio, empralma, notent, linea FROM ZEP.CARGA1 "
                                    "WHERE (emprempr = ?) AND (emprsuc = ?) AND (provcls = ?) AND (provnum = ?) AND "
                                    "(crecib = ?) ORDER BY pedido, provcls, provnum"_s);
        c.SetFetchSize(10);
        c.SetShort(1, SucCve).SetShort(2, UopCve).SetShort(3, ProvCls).SetLong(4, ProvNum).SetLong(5, Recibo);
        const qv::Date bonusFrom = qv::Date::fromYmd(2008, 10, 1);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            // Comes before the bonus test because orders are gathered from lines that earn no
            // bonus as well.
            orders.Add(c.GetText(12), sheet);
            const short rubro = c.GetShort(7);
            // Lines of type 19 fall outside the limit of 14, so a bonus booked earlier does not
            // enter the base of the next calculation.
            if (c.GetDateValue(6).datePart() >= bonusFrom && rubro != 150 && rubro != 510 && rubro != 511
                && c.GetShort(8) <= 14) {
                const Currency rate = c.GetCurrency(9);
                if (rate > Currency()) {
                    // A line of 1000.00 with no rounding and a rate of 2 gives a base of 1000.00
                    // and a bonus of 20.00, rounded line by line.
                    const double base = (T2(c.GetCurrency(10)) + T2(c.GetCurrency(11))).toDouble();
                    B += Currency::fromDouble(qv_stdfu_mod::Round(base * rate.toDouble() / 100.0, 2));
                }
                // Computed from the running bonus rather than added up per line, which avoids
                // piling up roundings: two bonuses of 0.03 give 0.06 * 0.16 = 0.01, where each
                // alone would round to 0.00.
                BV = R2(B * 0.16);
            }
        }
        c.SetClosable();
    }

    // The lines: read, marked, summed.
    std::vector<Line> lines;
    {
        // The lines are read completely and the cursor closed before the loop below locks and
        // updates the same table. A line removed in between is noticed by LockLine.
        Cursor& c = Cursor::Declare(conn, u"P01465"_s, kObject,
                                    u"SELECT crecib, provnum, provcls, emprsuc, emprempr, observ, facturnum, status1, "
                                    "selecc, tipago, dplazo, fchint, empralma, rubro, factur, conpag, presef, RneTasa, "
                                    "imprne, fchrne, impcen, impieps, ivarne, linea, notent, tiporne, aniio FROM "
                                    "ZEP.CARGA1 WHERE (emprempr = ?) AND (emprsuc = ?) AND (provcls = ?) AND (provnum "
                                    "= ?) AND (crecib = ?) ORDER BY tiporne, notent, linea"_s);
        c.SetShort(1, SucCve).SetShort(2, UopCve).SetShort(3, ProvCls).SetLong(4, ProvNum).SetLong(5, Recibo);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            Line l;
            l.provnum = c.GetLong(2);
            l.provcls = c.GetShort(3);
            l.unit = c.GetShort(4);
            l.branch = c.GetShort(5);
            l.observ = c.GetText(6);
            l.facturnum = c.GetInt64(7);
            l.status1 = c.GetText(8);
            l.selecc = c.GetText(9);
            l.tipago = c.GetText(10);
            l.term = c.GetShort(11);
            l.due = c.GetDateValue(12);
            l.warehouse = c.GetText(13);
            l.rubro = c.GetShort(14);
            l.invoice = c.GetText(15);
            l.condition = c.GetText(16);
            l.presented = c.GetDateValue(17);
            l.rate = c.GetCurrency(18);
            l.amount = c.GetCurrency(19);
            l.date = c.GetDateValue(20);
            l.rounding = c.GetCurrency(21);
            l.ieps = c.GetCurrency(22);
            l.vat = c.GetCurrency(23);
            l.line = c.GetShort(24);
            l.note = c.GetLong(25);
            l.type = c.GetShort(26);
            l.year = c.GetShort(27);
            lines.push_back(l);
        }
        c.SetClosable();
    }

    Currency A, S, I, V, V66, V67, R;
    bool bonusLineExists = false;
    short flow = 0;
    std::vector<Step> steps;
    for (Line& l : lines) {
        Step step;
        // Taken before this line is added, so the row is drawn with the sums of the rows above it.
        step.subtotal = S;
        step.vat = V;
        step.ieps = I;
        ContraReciboRow& row = step.row;
        row.warehouseName = payables::crprint::WarehouseName(kObject, u"P01466"_s, l.branch, l.unit, l.warehouse);
        // With Ob at 1 the caller's text replaces the observation of all lines; otherwise Observ
        // follows the lines and ends with the last one's text.
        if (Ob == 1)
            l.observ = Observ;
        else
            Observ = l.observ;
        if (l.facturnum == 1)
            sheet.note = kRevenueNote;
        if (l.status1.trimmed() != u"P") {
            l.selecc = u"I"_s;
            l.status1 = u"I"_s;
            l.tipago = Iden;
        }
        r.term = l.term;
        r.due = l.due;
        r.warehouse = l.warehouse;
        r.rubro = l.rubro;
        r.line = l.line;
        r.invoice = l.invoice;
        if (l.type == 19)
            bonusLineExists = true;
        const QString condition = l.condition.trimmed();
        // Lines with another condition leave the date and code as they were, so those of the
        // latest RM or PF line carry on into the following rows and the record.
        if (condition == u"RM" || condition == u"PF") {
            r.conditionDate = l.presented;
            r.conditionCode = condition;
        }
        payables::crprint::GroupOf(l.rubro, sheet.group, flow);
        row.invoice = l.invoice;
        row.code = DocumentCode(l.type);
        row.note = l.note;
        row.rate = l.rate;
        row.date = l.date;
        row.warehouseKey = l.warehouse;
        row.amount = l.amount;
        step.conditionDate = r.conditionDate;
        step.conditionCode = r.conditionCode;
        step.group = sheet.group;
        step.term = r.term;
        step.due = r.due;
        step.observation = Observ;
        if (!l.rounding.isZero()) {
            step.rounding = true;
            step.roundingAmount = l.rounding;
            R = T2(R) + T2(l.rounding);
        }
        // Bonus lines stay out of the sums because the totals subtract the freshly computed bonus;
        // counting both would deduct it twice. VAT is split by type into 66, 67 and the rest,
        // since the record stores the type 67 part with the bonus VAT.
        if (l.type != 19) {
            A += T2(l.amount);
            S += T2(l.amount) + T2(l.rounding);
            I += T2(l.ieps);
            (l.type == 66 ? V66 : l.type == 67 ? V67 : V) += T2(l.vat);
        }
        steps.push_back(step);
        // Locking first tells a vanished line apart, which gets its own message, from a write that
        // failed. The locks stay until the commit, so the sums and the stored lines belong
        // together.
        int st = LockLine(l);
        if (st == 101)
            return Abandon(work, r, st, kLineChanged.arg(l.note).arg(l.line).arg(r.number));
        if (st == 0)
            st = UpdateLine(l);
        if (st != 0)
            return Abandon(work, r, st, NotRecorded(kNotRecorded, st));
    }

    // The week of the due date.
    RecordValues rec;
    // r.due is the due date of the last line in type, note and line order, so that line decides
    // the week.
    const bool week = WeekOf(r.due, rec.year, rec.period, rec.friday);
    // Without lines there is no due date and that is accepted: nothing is recorded and the sheet
    // is drawn without document rows.
    if (!lines.empty() && !week)
        return Abandon(work, r, 0, kNoWeek);

    // The bonus row and, when asked, the bonus booked with its fee invoice.
    const bool bonusRow = !B.isZero() && !bonusLineExists;
    Currency shownBonus;
    if (bonusRow) {
        shownBonus = R2(-B);
        // Without this request the bonus still appears as a row and in the totals, but no line and
        // no invoice draft are written.
        if (Impfactura == 1) {
            // The folio comes first because it is the note number of the bonus line and the number
            // of the invoice draft.
            if (NextInvoiceFolio(r) == 0)
                return Abandon(work, r, 0, QString());   // the folios' own message told why
            int st = AddBonusLine(r);
            if (st == 0)
                st = QueueFeeInvoice(r, ProvNom);
            if (st != 0)
                return Abandon(work, r, st, NotRecorded(u"No se pudo registrar la factura por uso de sistema del contra recibo."_s, st));
        }
    }

    // Totals.
    rec.iva = T2(V) + T2(V66);
    // With lines of 1000.00, VAT of 160.00, a bonus of 20.00 and bonus VAT of 3.20, the subtotal
    // is 980.00, the VAT 156.80 and the total 1136.80.
    const Currency subtotal = R2(-B) + T2(S);
    const Currency vat = T2(V66) + T2(V67) + R2(-BV) + T2(V);
    const Currency total = T2(vat) + T2(I) + T2(subtotal);

    if (!lines.empty() && week) {
        rec.conditionDate = r.conditionDate;
        rec.due = r.due;
        // impc leaves out the rounding amounts, which go to redondeo, while the printed subtotal
        // includes them.
        rec.impc = T2(A);
        rec.redondeo = T2(R);
        rec.impbon = R2(-B);
        // iva holds the ordinary and type 66 VAT and this holds the rest, so iva plus ivabon
        // equals the VAT printed on the sheet. In the example above that is 160.00 and -3.20.
        rec.ivabon = R2(-BV) + R2(V67);
        rec.imtot = T2(total);
        rec.ieps = T2(I);
        rec.flow = flow;
        if (const int st = Record(r, rec); st != 0)
            return Abandon(work, r, st, NotRecorded(kNotRecorded, st));
    }
    // Ends the unit of work and its locks before the form opens. If the form cannot be opened
    // afterwards, the record stays and nothing is drawn.
    if (const int st = work.Commit(); st != 0)
        return Abandon(work, r, st, NotRecorded(kNotRecorded, st));

    // The draft, as recorded.
    ContraReciboForm form(sheet, ContraReciboForm::Variant::Draft);
    if (!form.Open())
        return;
    for (const Step& s : steps) {
        // The sheet is set back to the values of this line before its row is drawn; after the loop
        // above it still holds those of the last line.
        sheet.conditionDate = s.conditionDate;
        sheet.conditionCode = s.conditionCode;
        sheet.group = s.group;
        sheet.term = s.term;
        sheet.dueDate = s.due;
        sheet.observation = s.observation;
        sheet.subtotal = s.subtotal;
        sheet.vat = s.vat;
        sheet.ieps = s.ieps;
        form.DocumentRow(s.row);
        if (s.rounding)
            form.RoundingRow(s.row, s.roundingAmount);
    }
    // The sums after the last line, current for the bonus row. The final totals replace them
    // afterwards, so the bonus row does not yet show its own deduction.
    sheet.subtotal = S;
    sheet.vat = V;
    sheet.ieps = I;
    sheet.observation = Observ;
    if (bonusRow)
        form.BonusRow(r.folio, r.printDate, r.invoice, shownBonus);
    // From here the sheet holds the closing figures with the bonus deducted, as needed for the
    // rows and footer that follow.
    sheet.subtotal = subtotal;
    sheet.vat = vat;
    sheet.ieps = I;
    sheet.total = total;
    // The amount in words is written into this 100-character blank text, and the blanks around it
    // are trimmed off.
    QString words(100, u' ');
    RMONTO_MOD::Execute(total, words);
    sheet.words = words.trimmed();
    // Fills the form up to 26 rows: with 20 drawn, six fillers follow; with 26 or more there are
    // none.
    for (int n = form.rows() + 1; n <= 26; ++n)
        form.FillerRow();
    form.End();
}

} // namespace PRECIBO_MOD
