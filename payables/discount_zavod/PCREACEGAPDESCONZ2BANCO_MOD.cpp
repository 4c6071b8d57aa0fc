/*
 * Builds one payment voucher to a bank for the contra-recibos it discounted on a given date, and
 * marks them with the voucher's folio. Execute gathers the bank, year and payable contra-recibos,
 * then the passes turn their note lines, a balancing line and their adjustments into voucher lines
 * held in memory. A folio is taken once those lines are complete; marks, header and lines are then
 * written inside one unit of work and committed together. Every step reports a refusal through
 * stop, which fills the shared result, and the run ends there. The invoice UUIDs are reported and
 * the page opened after the commit.
 */
#include "payables/discount_zavod/PCREACEGAPDESCONZ2BANCO_MOD.h"

#include "payables/contra_recibo_elaboration/WCPREPOSITORIO.h"
#include "payables/payment_requests/PCEGAPPAGONACIONAL_MOD.h"

#include "common/factoring/CoreMarks.h"
#include "common/factoring/PaymentHold.h"
#include "common/zavod/IncomeZavod.h"

#include "security/SecurityProgram.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/core/SysInfo.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <initializer_list>

using qv::Currency;
using qv::data::Cursor;
using namespace Qt::StringLiterals;
using namespace payables::payment_requests;

namespace payables::discount_zavod {

// The unit ranges include both ends and do not overlap within a branch, so the order of the rows
// does not matter. Branch 44, unit 3 falls in 1 to 4 and gives 3066, while unit 5 gives 2866. When
// no row matches, area keeps the value it came with, so the caller must test the return value
// before using it.
bool AreaOfBranchUnit(short branch, short unit, short& area)
{
    struct Row {
        short branch, fromUnit, toUnit, area;
    };
    static const Row rows[] = {
        {1, 1, 1, 974},    {41, 1, 1, 2566}, {41, 2, 2, 266},  {41, 3, 3, 366},  {41, 4, 4, 2666},
        {42, 1, 1, 866},   {42, 2, 2, 1066}, {42, 3, 3, 566},  {43, 1, 1, 3266}, {43, 2, 2, 2466},
        {43, 3, 3, 110},   {43, 4, 4, 1966}, {44, 1, 4, 3066}, {44, 5, 5, 2866}, {45, 1, 1, 1466},
        {45, 2, 2, 1866},  {45, 3, 3, 666},  {46, 1, 1, 1366}, {46, 2, 2, 2266}, {47, 1, 3, 2066},
        {48, 1, 1, 1566},  {48, 2, 2, 1766}, {49, 1, 1, 3166}, {49, 2, 2, 466},  {49, 3, 3, 2366},
        {50, 1, 1, 2766},  {50, 2, 3, 766},  {51, 1, 1, 1666}, {51, 2, 2, 1266}, {52, 1, 1, 2166},
        {52, 2, 2, 2966},
    };
    for (const Row& r : rows)
        if (r.branch == branch && unit >= r.fromUnit && unit <= r.toUnit) {
            area = r.area;
            return true;
        }
    return false;
}

// The two ones match the SucCve and UniCve values that insertHeader and insertLine write for the
// voucher; a change to one has to be made in the others too.
QString DiscountPage(short year, std::int32_t folio)
{
    return PaymentPage(u"oimprimecegapnacional_provdesc"_s, 1, 1, year, folio);
}

namespace {

// A voucher the database did not take, and why.
QString notSaved(int status)
{
    return u"No se pudo guardar el ZAVOD: %1; no se elaboro"_s.arg(qv::data::RefusalCause(status));
}

const QString kObject = u"PCREACEGAPDESCONZ2BANCO"_s;
constexpr std::int32_t kCounterItem = 7212020;
// Area of the balancing line, and also the starting area of an adjustment line, which keeps it
// when its branch is not above 1.
constexpr short kCounterArea = 966;

// Formats through a double, which is exact for whole numbers up to 2^53. The text may carry
// padding, so bare trims it where the number is joined into an invoice or contract text.
QString num10(std::int64_t v) { return qv_stdfu_mod::StrNumber(double(v), 10, 0); }
QString bare(std::int64_t v) { return num10(v).trimmed(); }

// The fallback serves twice: as the default when the key is read, and again when the text found is
// not a dd/mm/yyyy date or is an empty day. A fallback written in this file must therefore itself
// be a valid date in that form.
qv::Date settingDate(const QString& key, const QString& fallback)
{
    const QString text = QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, u"UMOSKARIN"_s, key, fallback).trimmed();
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDate(text, u"dd/mm/yyyy"_s, invalid);
    if (invalid == 0 && !d.isEmptyDay())
        return d;
    return qv_stdfu_mod::TextToDate(fallback, u"dd/mm/yyyy"_s, invalid);
}

// A rate in per cent, four decimals; 0 without a base.
Currency rate(const Currency& part, const Currency& base)
{
    // Multiplying before dividing keeps the decimals: 1 over 3 gives 100 / 3 = 33.3333, where
    // dividing first would give 0.3333 and then 33.33.
    return base.isZero() ? Currency() : (part * 100) / base;
}

// The IEPS budget item: 3.5 counts as 4 and 4.5 as 5, any other rate as its
// whole number, halves to the even one.
std::int32_t iepsItem(const Currency& tasa, std::int64_t& counted)
{
    // Half-even rounding alone would turn 4.5 into 4 and pick 39908076; the explicit test makes it
    // 5, so 39908077. Other halves follow the even rule: 6.5 counts as 6 and 7.5 as 8. The counted
    // rate is handed back so that the refusal message can show it.
    if (tasa == Currency::fromText(u"3.5"))
        counted = 4;
    else if (tasa == Currency::fromText(u"4.5"))
        counted = 5;
    else
        counted = RoundHalfEven(tasa);
    // A counted rate outside 3 to 9 yields item 0, which notePass takes as a missing item and ends
    // the run.
    switch (counted) {
    case 3: return 39908275;
    case 4: return 39908076;
    case 5: return 39908077;
    case 6: return 39908078;
    case 7: return 39908079;
    case 8: return 39908082;
    case 9: return 39908083;
    default: return 0;
    }
}

// The bonus VAT budget item; a bonus without amount has no rate and no item.
std::int32_t bonusVatItem(const Currency& imprne, const Currency& ivarne)
{
    // A bonus of 200 with VAT 32 has rate 16 and gives 7211064. The sign does not matter when both
    // amounts are negative, since the quotient is positive. Rates that round to anything but 11,
    // 15 or 16 give 0, which stops the voucher in notePass.
    if (imprne.isZero())
        return 0;
    const std::int64_t r = RoundHalfEven(rate(ivarne, imprne));
    if (r == 15 || r == 16)
        return 7211064;
    if (r == 11)
        return 7211073;
    return 0;
}

// One discounted contra-recibo as read from ZEP.CORE1. The year, branch, unit, supplier class,
// supplier, period and number together form the key that mark uses to find the row again. An
// adjustment of 0 means there is none to read, and ieps is a flag of 0 or 1, not an amount.
struct ContraRecibo {
    short anio = 0, branch = 0, unit = 0, provcls = 0, periodo = 0;
    std::int32_t provnum = 0, number = 0;
    std::int64_t adjustment = 0;
    Currency total;
    short ieps = 0;
};

// A delivery-note line: the inherited amounts come from the leading columns of the query in
// noteLines, the fields added here from the columns after them.
struct NoteLine : NoteAmounts {
    short linea = 0;
    std::int32_t notent = 0, parpre = 0;
    QString factur, uuid;
    qv::Date facfec;
};

// The state of a single run. Lines, messages and the line counter accumulate in the members and
// are not reset, so an object serves for one call of Execute.
class Run {
public:
    Run(short bank, const qv::Date& discounted) : bank_(bank), date_(discounted) {}
    DiscountResult Execute();

private:
    // Does nothing when there is no main window.
    void status(const QString& text)
    {
        if (qv::MainForm* f = qv::MainForm::Instance())
            f->SetPanel(3, text);
    }
    // The text is kept in the result as well as shown, so the caller can still read it after the
    // run.
    void message(const QString& text)
    {
        result_.messages << text;
        qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
    // Returns false in every case, so a bool step can refuse and leave with a single "return
    // stop(...)". Execute ignores the value and returns result_, which already holds the outcome.
    bool stop(DiscountOutcome outcome, const QString& text)
    {
        result_.outcome = outcome;
        message(text);
        return false;
    }
    QList<NoteLine> noteLines(const QString& cursorName, NoteSection section, const ContraRecibo& cr);
    bool area(short branch, short unit, short& out);
    // Numbers the line as it is appended, so the order of the calls is the order of the
    // consecutives. The passes also raise the counter between themselves, which leaves gaps.
    void add(DiscountLine l)
    {
        l.consecutive = counter_++;
        lines_ << l;
    }
    bool notePass(int pass);
    void counterPass();
    bool adjustmentPass();
    std::int32_t adjustmentItem(short conceptNumber);
    bool takeFolio();
    int insertHeader();
    int insertLine(const DiscountLine& l);
    DiscountOutcome mark(const ContraRecibo& cr, QString& held);
    // What holds a discounted contra-recibo from this voucher: a payment to
    // its supplier on it, a request whose cheque is on its way, a bank other
    // than this one.
    qv::factoring::Hold heldFor(const qv::factoring::PayableMarks& marks) const;
    void reportUuids();

    short bank_;
    qv::Date date_;
    DiscountResult result_;
    QList<ContraRecibo> crs_;
    QList<DiscountLine> lines_;
    QStringList left_;   // the discounted contra-recibos another path holds, named
    QString bankName_, rfc_;
    // Written as CgmFactVigencia on every voucher line; comes from the settings, not from the
    // invoices.
    qv::Date validity_;
    // The next line number. With one contra-recibo having just an expense and a VAT line, they get
    // 1 and 3; the four later note passes move the counter to 8, the balancing line gets 9 and a
    // first adjustment line would get 11.
    int counter_ = 1;
    short year_ = 0;
    std::int32_t folio_ = 0;
    int refused_ = 0;   // the status of the mark the database did not take
};

// Looks up the area and, when the table has no row for the pair, ends the run with UnknownArea
// naming the branch and unit.
bool Run::area(short branch, short unit, short& out)
{
    if (AreaOfBranchUnit(branch, unit, out))
        return true;
    return stop(DiscountOutcome::UnknownArea,
                WithNumbers(u"No existe el área presupuestal de la sucursal y unidad ->"_s, {branch, unit}));
}

// Reads the contra-recibo's lines that belong to one section. The statement text changes with the
// section, which is why each pass brings its own cursor name. Lines count only in status 'P' and
// with fechcr equal to the date of the run. They are copied to a list and the cursor is closed
// before the caller works on them.
QList<NoteLine> Run::noteLines(const QString& cursorName, NoteSection section, const ContraRecibo& cr)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursorName, kObject,
        u"SELECT "_s + QLatin1String(kNoteAmountColumns)
            + u", linea, notent, parpre, factur, FacturUUID, facfec FROM ZEP.CARGA1 WHERE emprempr = ? AND "
              "emprsuc = ? AND provcls = ? AND provnum = ? AND crecib = ? AND status1 = 'P' AND fechcr = ? AND ("_s
            + NoteSectionCondition(section)
            + u") ORDER BY aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne"_s);
    c.SetFetchSize(10);
    c.SetShort(1, cr.branch).SetShort(2, cr.unit).SetShort(3, cr.provcls).SetLong(4, cr.provnum);
    c.SetLong(5, cr.number).SetDate(6, date_);
    QList<NoteLine> out;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        NoteLine n;
        // The cast assigns the inherited amounts alone and leaves the fields declared in NoteLine
        // to be filled below.
        static_cast<NoteAmounts&>(n) = ReadNoteAmounts(c);
        // Positions 7 to 12 rely on kNoteAmountColumns supplying exactly six columns; adding one
        // there shifts all of these reads.
        n.linea = c.GetShort(7);
        n.notent = c.GetLong(8);
        n.parpre = c.GetLong(9);
        n.factur = qv::Trim(c.GetText(10));
        n.uuid = qv::RTrim(c.GetText(11));
        n.facfec = c.GetDateValue(12);
        out << n;
    }
    c.SetClosable();
    return out;
}

// Makes the voucher lines of one section for all the contra-recibos. The pass runs from 0 to 5 and
// stands for section pass + 1, so pass 2 reads section 3. Returns false after a refusal; lines
// added before it stay in memory and are never written, because Execute returns at once.
bool Run::notePass(int pass)
{
    struct Pass {
        const char* cursor;
        const char* status;
        const char* place;
    };
    // Indexed by the pass, so the rows must stay in the order of the sections and of the switch
    // below.
    static const Pass passes[] = {
        {"P00745", "Enviando ZAVOD de GASTO... ", "CIUDAD DE MÉXICO"},
        {"P00748", "Enviando ZAVOD IVA de GASTO... ", "DISTRITO FEDERAL"},
        {"P007411", "Enviando ZAVOD IEPS... ", "MEXICO, D.F."},
        {"P007414", "Enviando ZAVOD de Bonificación... ", "DISTRITO FEDERAL"},
        {"P007417", "Enviando ZAVOD IVA de Bonificación... ", "DISTRITO FEDERAL"},
        {"P007420", "Enviando ZAVOD IVA de complemento... ", "DISTRITO FEDERAL"},
    };
    const Pass& p = passes[pass];
    status(QString::fromUtf8(p.status));
    // Leaves a gap of one number between sections, even when the section before it had no lines.
    if (pass > 0)
        ++counter_;
    for (const ContraRecibo& cr : std::as_const(crs_)) {
        // A contra-recibo without IEPS has nothing for this section, so its query is spared.
        if (pass == 2 && cr.ieps == 0)
            continue;
        short a = 0;
        const NoteSection section = NoteSection(pass + 1);
        const QList<NoteLine> notes = noteLines(QString::fromLatin1(p.cursor), section, cr);
        // The area is required only when the section has lines; an unlisted branch and unit
        // without any does not stop the voucher.
        if (!notes.isEmpty() && !area(cr.branch, cr.unit, a))
            return false;
        for (const NoteLine& n : notes) {
            DiscountLine l;
            l.branch = cr.branch;
            l.unit = cr.unit;
            l.area = a;
            // The supplier's invoice and the contra-recibo joined: invoice A123 on contra-recibo
            // 4567 becomes "A123/4567".
            l.invoice = n.factur + u'/' + bare(cr.number);
            l.invoiceDate = n.facfec;
            l.place = QString::fromUtf8(p.place);
            l.contract = bare(cr.provnum);
            l.uuid = n.uuid;
            l.contraRecibo = cr.number;
            // The section decides which of the note's amounts the line carries, so one note can
            // produce a line in several passes.
            l.amount = NoteSectionAmount(section, n);
            const std::initializer_list<std::int64_t> where{cr.branch, cr.unit, n.notent};
            QString missing;
            // Each case chooses the budget item and prepares the refusal text in advance; the
            // common test after the switch decides whether it is needed. The vatType stays at its
            // default where a case does not set it.
            switch (pass) {
            case 0:
                l.item = n.parpre;
                l.vatType = 4;
                // Dividing the raw value by Scale turns the stored scaled integer back into the
                // amount, which is shown without decimals.
                missing = WithNumbers(u"Gasto: La partida no puede ser cero..."_s, where) + u" Importe: "_s +
                          qv_stdfu_mod::StrNumber(double(l.amount.raw()) / Currency::Scale, 10, 0) +
                          u" Partida: "_s + num10(l.item);
                break;
            case 1:
                l.item = VatItem(n.imprne, n.ivarne, n.impieps, n.linea, n.tiporne, n.parpre);
                missing = WithNumbers(u"IVA GASTO: La partida no puede ser cero  ->"_s, where);
                break;
            case 2: {
                std::int64_t counted = 0;
                l.item = iepsItem(n.tasaieps, counted);
                missing = WithNumbers(u"La partida no puede ser cero IEPS ->"_s,
                                      {cr.branch, cr.unit, n.notent, counted, l.item});
                break;
            }
            case 3:
                // The item is a constant here, so no refusal text is prepared.
                l.item = kBonusItem;
                l.vatType = 11;
                break;
            case 4:
                l.item = bonusVatItem(n.imprne, n.ivarne);
                l.vatType = 11;
                missing = WithNumbers(u"IVA TIPO 19:La partida no puede ser cero  ->"_s, where);
                break;
            default:
                l.item = n.parpre;
                missing = WithNumbers(u"TIPO 6: La partida no puede ser cero  ->"_s, where);
                break;
            }
            // One line without an item gives up the whole voucher, not just that line. No folio
            // has been taken at this point.
            if (l.item == 0)
                return stop(DiscountOutcome::MissingItem, missing);
            add(l);
        }
    }
    return true;
}

// Adds the single line that offsets the voucher: the negated sum of the contra-recibo totals.
// Totals of 1000 and 500 give a line of -1500.
void Run::counterPass()
{
    ++counter_;
    if (crs_.isEmpty())
        return;
    Currency total;
    for (const ContraRecibo& cr : std::as_const(crs_))
        total -= cr.total;
    DiscountLine l;
    l.area = kCounterArea;
    l.item = kCounterItem;
    l.amount = total;
    l.invoice = u"N/A"_s;
    l.invoiceDate = settingDate(u"DiscountZavodCounterDate"_s, u"01/01/2015"_s);
    l.place = u"DISTRITO FEDERAL"_s;
    // The line covers every contra-recibo but has room for one supplier number; it takes that of
    // the last one in the order of the selection.
    l.contract = bare(crs_.last().provnum);
    add(l);
}

// The query accepts only items above 0, so a result of 0 can only mean that no item was read for
// the concept.
std::int32_t Run::adjustmentItem(short conceptNumber)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P007428"_s, kObject,
                                u"SELECT conpartida, connumero, conceptoid FROM ZEP.CPCONCEPTOS WHERE conceptoid = 1 "
                                "AND connumero = ? AND conpartida > 0 ORDER BY conceptoid, connumero"_s);
    c.SetShort(1, conceptNumber);
    const std::int32_t item = c.FetchFirst() == 0 ? c.GetLong(1) : 0;
    c.SetClosable();
    return item;
}

// Turns the adjustments of the contra-recibos into voucher lines. It follows counterPass, so these
// lines are not counted in the balancing line. That line is built from the contra-recibo totals
// alone.
bool Run::adjustmentPass()
{
    status(u"Enviando ZAVOD de Ajustes... "_s);
    ++counter_;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P007426"_s, kObject,
                                u"SELECT SucCve, UopCve, ajufecha, ajuconcepto, ajuimpbru, ajuimpiva, ajufacturaUUID "
                                "FROM ZEP.AJUSTE1 WHERE ajufolio = ? ORDER BY ajuanio, ajufolio, ajunumasg, ajunum"_s);
    c.SetFetchSize(10);
    for (const ContraRecibo& cr : std::as_const(crs_)) {
        if (cr.adjustment == 0)
            continue;
        struct Row {
            short branch, unit, conceptNumber;
            qv::Date date;
            Currency gross, vat;
            QString uuid;
        };
        // The rows are gathered and the cursor closed first, because adjustmentItem runs a query
        // of its own for each row and this cursor is bound again for the next contra-recibo.
        QList<Row> rows;
        c.SetInt64(1, cr.adjustment);
        // The values follow the order of the fields in Row, not that of the query: the concept is
        // column 4 and is read before the date, column 3.
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            rows << Row{c.GetShort(1), c.GetShort(2), c.GetShort(4), c.GetDateValue(3), c.GetCurrency(5),
                        c.GetCurrency(6), qv::RTrim(c.GetText(7))};
        c.SetClosable();
        for (const Row& r : rows) {
            const std::int32_t item = adjustmentItem(r.conceptNumber);
            if (item == 0)
                return stop(DiscountOutcome::MissingItem,
                            WithNumbers(u"La partida de ajuste no puede ser cero  ->"_s,
                                        {r.branch, r.unit, cr.adjustment}));
            // Branch 1 keeps 966, whereas the table would give 974 for its unit 1; dropping the
            // branch test would move those adjustments to another area.
            short a = kCounterArea;
            if (r.branch > 1 && !area(r.branch, r.unit, a))
                return false;
            // The gross amount and the VAT each make their own line.
            for (const AdjustmentPart& part : AdjustmentParts(r.gross, r.vat)) {
                DiscountLine l;
                l.branch = r.branch;
                l.unit = r.unit;
                l.area = a;
                l.item = item;
                l.amount = part.amount;
                l.vatType = part.vatType;
                // Here the adjustment's folio stands before the slash, in the place the supplier's
                // invoice has on the note lines.
                l.invoice = bare(cr.adjustment) + u'/' + bare(cr.number);
                l.invoiceDate = r.date;
                l.place = u"DISTRITO FEDERAL"_s;
                l.uuid = r.uuid;
                l.contraRecibo = cr.number;
                add(l);
            }
        }
    }
    return true;
}

// An empty text from TakeNationalFolio means success, with the number left in folio_. Otherwise
// the right-hand side runs, records NoFolio with the text and makes the result false.
bool Run::takeFolio()
{
    const QString failure = TakeNationalFolio(year_, 1, 1, folio_);
    return failure.isEmpty() || stop(DiscountOutcome::NoFolio, failure);
}

// Writes the voucher's header and returns the database status for Execute to judge. The folio is
// bound twice, as CgFolio and CgFolioDef, and the elaboration date is the discount date of the
// run, not today. The bank goes in as the beneficiary's number.
int Run::insertHeader()
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas), u"P00743"_s, kObject,
        u"INSERT INTO ZOZIDIZER3.ZAVOD (SucCve, UniCve, Cgayo, CgFolio, CgFolioDef, CgTpoDoc, CgAreaSolCve, "
        "CgFchElab, CgTpoBen, CgNumBen, CgNomBen, CgTpoPago, CgConcepto, CgStatus, CgUsuCta, CgUsuIP, "
        "CgFolioComproba, CgDiasPlazo, CGCEGAPNOM, CgPoliNom, CgNumecta, CgCtaCLABE, CgCveBanco, CgConvCIE, "
        "CgAreaRegPaga, CgTransnac, CgNumExp, CgObservacion, CgOfCanc, CgFolioCecopre, CgFolioAcomp, "
        "CgNumDevolucion, CgImpDevolucion, CgTransTerr, CgKm, CgImpGasolina, CgImpPPeaje, CgImpPasaje, CgViaFun, "
        "CgNumCheque, CgFchCheque, CgBcoCta, CgBcoCve, CgContaConsec, CgTpoComision, CgNumCore, CgTpoContrata) "
        "VALUES (1, 1, ?, ?, ?, 12, 961, ?, 1, ?, ?, 3, 'CONTRA RECIBOS DESCONTADOS EN NAFIN', 11, ?, ?, 40, 1, 0, "
        "0, ' ', ' ', 0, 0, 961, 1, 0, ' ', ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "TO_DATE('0001-01-01', 'YYYY-MM-DD'), ' ', 0, 0, 0, 0, 0)"_s);
    // A text that is blank after trimming is sent as one space, the same blank the statement uses
    // for its fixed columns. This covers a bank whose name was not found.
    const auto cut = [](const QString& t, int n) {
        const QString s = qv::Trim(t).left(n);
        return s.isEmpty() ? u" "_s : s;
    };
    c.SetShort(1, year_).SetLong(2, folio_).SetLong(3, folio_).SetDate(4, date_).SetLong(5, bank_);
    c.SetText(6, cut(bankName_, 80)).SetText(7, cut(qv::security::Session::Account(), 20));
    c.SetText(8, cut(qv_stdfu_mod::WorkstationName(), 15));
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

// Writes one voucher line and returns the database status. The area is bound twice, for CgmAreaCve
// and CgAreaConCve. CgmImporteIva is fixed at 0, since VAT travels as lines of its own.
int Run::insertLine(const DiscountLine& l)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas), u"P00746"_s, kObject,
        u"INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SucCve, UniCve, CgAyo, CgFolio, CgTpoDoc, CgmConsec, CgmSucCve, "
        "CgmUnicve, CgmAreaCve, CgAreaConCve, CgmPartCve, CgmImporte, CgmFactRFC, CgmFactFolio, CgmFactFecha, "
        "CgmFactLugExp, CgmFactVigencia, CgmContratoNum, CgmTpoIva, CgmImporteIva, CgmFactFolioCFDI, CgmDeducible, "
        "CgmFolioCECOPRE, CgmFactFolioCFD) VALUES (1, 1, ?, ?, 12, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, "
        "0, 0, ' ')"_s);
    // Cuts from the right and does not trim. An invoice of 20 characters joined to a contra-recibo
    // number of 7 digits makes 28 characters, of which the first 25 are kept. Adjustment lines
    // have no contract, so they send one space there.
    const auto text = [](const QString& t, int n) { return t.isEmpty() ? u" "_s : t.left(n); };
    c.SetShort(1, year_).SetLong(2, folio_).SetLong(3, l.consecutive).SetShort(4, l.branch).SetShort(5, l.unit);
    c.SetShort(6, l.area).SetShort(7, l.area).SetLong(8, l.item).SetCurrency(9, l.amount);
    c.SetText(10, text(rfc_, 13)).SetText(11, text(l.invoice, 25)).SetDate(12, l.invoiceDate);
    c.SetText(13, text(l.place, 30)).SetDate(14, validity_).SetText(15, text(l.contract, 20));
    c.SetShort(16, l.vatType).SetText(17, text(l.uuid, 36));
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

// The mark of a contra-recibo: a locking read that tests its free mark and
// whether it is still held by this voucher alone, then the update under the
// same test. Done; Taken (with why in `held`) when another run marked it
// first or another path holds it now; Busy when another program was writing
// it and the wait for it was given up (or an earlier wait of the voucher
// was: it is not waited for); NotCommitted when its mark could not be
// written.
DiscountOutcome Run::mark(const ContraRecibo& cr, QString& held)
{
    // Shared by the read and the update so that both apply the same test; a null mark and a 0 both
    // count as free. Its seven parameters start at 1 in the read and at 2 in the update, where the
    // folio comes first.
    static const QString key = u"anio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND "
                               "periodo = ? AND corenume = ? AND COALESCE(coreprefcegap, 0) = 0"_s;
    Cursor& take = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P007422"_s, kObject,
                                   u"SELECT coreprefcegap, "_s + QLatin1StringView(qv::factoring::kCoreMarkColumns)
                                       + u" FROM ZEP.CORE1 WHERE "_s + key + u" FOR UPDATE OF coreprefcegap"_s);
    Cursor& set = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P007423"_s, kObject,
                                  u"UPDATE ZEP.CORE1 SET coreprefcegap = ? WHERE "_s + key);
    take.SetLockRetry(true);
    take.SetShort(1, cr.anio).SetShort(2, cr.branch).SetShort(3, cr.unit).SetShort(4, cr.provcls);
    take.SetLong(5, cr.provnum).SetShort(6, cr.periodo).SetLong(7, cr.number);
    const int free = take.FetchFirst();
    // The marks start at column 2, after coreprefcegap, and are read only when a row was found.
    // This must happen before the cursor is closed.
    const qv::factoring::PayableMarks marks = free == 0 ? qv::factoring::CoreMarks(take, 2)
                                                        : qv::factoring::PayableMarks{};
    take.SetClosable();
    // Status 103 means the row is locked elsewhere. Status 101 means no row passed the test, so it
    // falls through to the "paid by another" answer below. Any other failure is kept in refused_
    // for the message.
    if (free == 103)
        return DiscountOutcome::Busy;
    if (free != 0 && free != 101) {
        refused_ = free;
        return DiscountOutcome::NotCommitted;
    }
    if (free != 0) {
        held = u"ya fue pagado por otro ZAVOD"_s;
        return DiscountOutcome::Taken;
    }
    // The marks were tested when the contra-recibo was selected, but may have changed while the
    // lines were built; this test runs on the locked row.
    if (const qv::factoring::Hold h = heldFor(marks); h != qv::factoring::Hold::Free) {
        held = qv::factoring::HeldWhy(h, marks);
        return DiscountOutcome::Taken;
    }
    set.SetLong(1, folio_).SetShort(2, cr.anio).SetShort(3, cr.branch).SetShort(4, cr.unit);
    set.SetShort(5, cr.provcls).SetLong(6, cr.provnum).SetShort(7, cr.periodo).SetLong(8, cr.number);
    const int st = set.Execute();
    set.SetClosable();
    refused_ = st;
    return st == 0 ? DiscountOutcome::Done : st == 103 ? DiscountOutcome::Busy : DiscountOutcome::NotCommitted;
}

// Used both for the selection and for the locked read, so the two judge by the same rule. Another
// path's hold is reported before a difference of bank, because the bank is compared only when
// nothing else holds the contra-recibo.
qv::factoring::Hold Run::heldFor(const qv::factoring::PayableMarks& marks) const
{
    const qv::factoring::Hold h = qv::factoring::HeldForPayment(marks, qv::factoring::PayableWriter::BankVoucher);
    if (h == qv::factoring::Hold::Free && marks.bank != bank_)
        return qv::factoring::Hold::NotDiscounted;
    return h;
}

// Runs after the commit, so a failure here is shown but neither undoes the voucher nor changes the
// Done outcome. It makes one call per line with a UUID: the expense and VAT lines of the same note
// each report it. The balancing line has none and is skipped.
void Run::reportUuids()
{
    QStringList failures;
    for (const DiscountLine& l : std::as_const(lines_))
        if (!qv::RTrim(l.uuid).isEmpty())
            if (const QString failure = ReportPolizas(l.uuid, date_, l.contraRecibo, folio_, year_); !failure.isEmpty())
                failures << failure;
    if (!failures.isEmpty())
        message(failures.join(u'\n'));
}

// The order matters: everything that can be refused for its data is worked out before a folio is
// taken, and nothing is marked until the lines are ready.
DiscountResult Run::Execute()
{
    qvcsgral_MOD::ConnectOnce();
    status(u"PREPARANDO ZAVOD "_s);
    {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00742"_s, kObject,
                                    u"SELECT provnum, provcls, provnom FROM ZEP.PROV WHERE provcls = 5 AND provnum = ? "
                                    "ORDER BY provcls, provnum"_s);
        c.SetLong(1, bank_);
        // A bank that is not found among the class 5 suppliers does not stop the run; its name
        // stays empty.
        if (c.FetchFirst() == 0)
            bankName_ = qv::RTrim(c.GetText(3)).left(50);
        c.SetClosable();
    }
    {
        const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
        // The voucher's year is the first four characters of the server's date, or the
        // workstation's year when the server gives none. It is the current year, even when the
        // discount date lies in an earlier one.
        year_ = now.isEmpty() ? short(qv::Date::Today().year()) : short(now.left(4).toInt());
        result_.year = year_;
    }
    rfc_ = payables::OrganisationRfc();
    validity_ = settingDate(u"DiscountZavodValidity"_s, u"31/12/2025"_s);
    {
        // Only the contra-recibos no voucher paid yet: a second run pays none twice.
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"P00744"_s, kObject,
            u"SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, coreajufolio, coreimtot, coreieps, "_s
                + QLatin1StringView(qv::factoring::kCoreMarkColumns)
                + u" FROM ZEP.CORE1 WHERE corebanco = ? AND coredescontado = ? AND corestat = 'P' AND "
                  "COALESCE(coreprefcegap, 0) = 0 ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, "
                  "corenume"_s);
        c.SetFetchSize(10);
        c.SetLong(1, bank_).SetDate(2, date_);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            ContraRecibo cr;
            cr.anio = c.GetShort(1);
            cr.branch = c.GetShort(2);
            cr.unit = c.GetShort(3);
            cr.provcls = c.GetShort(4);
            cr.provnum = c.GetLong(5);
            cr.periodo = c.GetShort(6);
            cr.number = c.GetLong(7);
            cr.adjustment = c.GetInt64(8);
            cr.total = c.GetCurrency(9);
            cr.ieps = c.GetCurrency(10).isZero() ? 0 : 1;
            // One its supplier's voucher or cheque paid, or in a payment
            // request whose cheque is on its way, is not paid to the bank:
            // it is named and left out.
            const qv::factoring::PayableMarks marks = qv::factoring::CoreMarks(c, 11);
            if (const qv::factoring::Hold h = heldFor(marks); h != qv::factoring::Hold::Free)
                left_ << qv::factoring::HeldNote(bare(cr.number), h, marks);
            else
                crs_ << cr;
        }
        c.SetClosable();
    }
    // Contra-recibos left out are a notice, not a refusal: the run goes on with those that remain.
    if (!left_.isEmpty())
        message(left_.join(u'\n'));
    // Nothing left to pay (all paid by an earlier voucher, or none discounted
    // that day): no folio is taken and no empty voucher is written.
    if (crs_.isEmpty()) {
        stop(DiscountOutcome::Nothing, u"No existen contra recibos descontados por la institución en esa fecha "
                                       "pendientes de ZAVOD; no se elaboro"_s);
        return result_;
    }
    // The sequence of the passes fixes the line numbers, with the balancing line after the six
    // note sections and the adjustments last.
    for (int pass = 0; pass < 6; ++pass)
        if (!notePass(pass))
            return result_;
    counterPass();
    if (!adjustmentPass())
        return result_;
    if (!takeFolio())
        return result_;
    // Set before anything is written, so a result that fails later still carries the folio; the
    // caller must go by the outcome, not by a folio being present.
    result_.folio = folio_;
    {
        // The refusals inside this block return without reaching Commit, so marks made for earlier
        // contra-recibos are not committed on their own.
        qv::data::UnitOfWork work;
        // The contra-recibos first, each read again with its row locked: a
        // payment another program is recording on one is waited for and seen.
        // The bank is paid for the day's discounted contra-recibos together:
        // once the clerk gives up waiting for one (or the wait runs out), the
        // voucher is given up whole, the contra-recibo named.
        for (const ContraRecibo& cr : std::as_const(crs_)) {
            QString held;
            const DiscountOutcome marked = mark(cr, held);
            if (marked == DiscountOutcome::Busy) {
                stop(marked, qv::data::HeldMessage(u"Otro usuario está modificando el contra recibo "_s
                                                       + bare(cr.number) + u"; no se elaboro"_s,
                                                   u"no se elaboro"_s));
                return result_;
            }
            if (marked == DiscountOutcome::NotCommitted) {
                stop(marked, notSaved(refused_));
                return result_;
            }
            // What remains here is Taken, and held says why. One such contra-recibo gives up the
            // voucher for all, since the balancing line already includes its total.
            if (marked != DiscountOutcome::Done) {
                stop(DiscountOutcome::Taken, u"El contra recibo "_s + bare(cr.number) + u' ' + held +
                                                 u"; no se elaboro"_s);
                return result_;
            }
        }
        // A header or line that exists already is another voucher's; one
        // another program is writing (the clerk gave up waiting) is theirs.
        const auto written = [&](int st, const QString& what) {
            // Status 1 is a duplicate key and 103 a record locked by someone else. The result is
            // true only for status 0, so the callers below stop at the first row refused.
            if (st == 1)
                stop(DiscountOutcome::Duplicate, what + bare(folio_) + u" ya existe; no se elaboro"_s);
            else if (st == 103)
                stop(DiscountOutcome::Busy,
                     qv::data::HeldMessage(u"Otro usuario está modificando los registros del ZAVOD "_s + bare(folio_)
                                               + u"; no se elaboro"_s,
                                           u"no se elaboro"_s));
            else if (st != 0)
                stop(DiscountOutcome::NotCommitted, notSaved(st));
            return st == 0;
        };
        if (!written(insertHeader(), u"El ZAVOD "_s))
            return result_;
        for (const DiscountLine& l : std::as_const(lines_))
            if (!written(insertLine(l), u"Un movimiento del ZAVOD "_s))
                return result_;
        // The commit can fail too, so success is declared only after its status has been tested.
        if (const int st = work.Commit(); st != 0) {
            stop(DiscountOutcome::NotCommitted, notSaved(st));
            return result_;
        }
    }
    result_.outcome = DiscountOutcome::Done;
    // A count of the lines, which is lower than the last consecutive because of the gaps between
    // passes.
    result_.lines = int(lines_.size());
    result_.contraRecibos = int(crs_.size());
    reportUuids();
    status(QString());
    result_.page = DiscountPage(year_, folio_);
    revenue::payments::OpenZavodPage(result_.page);
    return result_;
}

} // namespace

} // namespace payables::discount_zavod

namespace PCREACEGAPDESCONZ2BANCO_MOD {

// Builds a new Run for each call, so the counter, lines and messages of an earlier voucher do not
// carry over.
payables::discount_zavod::DiscountResult Execute(short bank, const qv::Date& discounted)
{
    payables::discount_zavod::Run run(bank, discounted);
    return run.Execute();
}

} // namespace PCREACEGAPDESCONZ2BANCO_MOD
