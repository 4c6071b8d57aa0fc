/*
 * Builds the payment voucher (a ZAVOD of document type 12) for a supplier's payment request, under
 * branch 1 and unit 1 or, with a branch configuration, under the branch of origin.
 * SupplierRun::Run reads the request, settles the payment form and takes a folio from an outside
 * service; then, in one unit of work, it locks the request and its contra-recibos, inserts header
 * and lines, marks the request rows and commits. The steps share args_, folio_, year_ and
 * counter_, so their order is fixed. Database steps hand back a status, 0 for success, and a
 * failing one ends the run through a WriteStop. Outside services are told after the commit. The
 * free functions hold the rules for budget items, rates, amounts and messages and need no run.
 */
#include "payables/payment_requests/PCEGAPPAGONACIONAL_MOD.h"

#include "payables/contra_recibo_elaboration/Pelvanox_PenaContra.h"
#include "payables/contra_recibo_elaboration/WCPREPOSITORIO.h"
#include "payables/payment_requests/PaymentRun.h"
#include "common/zavod/raridevodizido_FolioZavodNacional_WS.h"

#include "common/factoring/CoreMarks.h"
#include "common/factoring/PaymentHold.h"
#include "common/zavod/IncomeZavod.h"
#include "common/portal/Web_CFDI_Polizas.h"

#include "security/SecurityProgram.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/Error.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/core/SysInfo.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/MainForm.h"

#include <QHash>
#include <QXmlStreamWriter>

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

using qv::Currency;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables::payment_requests {

// ------------------------------------------------------------------ rules

short BankCode(const QString& bankName, short unknown)
{
    // The lookup is exact and case-sensitive, and only trailing blanks are dropped: "HSBC  " gives
    // 4, while "Hsbc" gives the caller's `unknown`. Several spellings share one code, so a new
    // spelling needs an entry of its own.
    static const QHash<QString, short> codes{
        {u"BANCOMER"_s, 2}, {u"BBVA BANCOMER"_s, 2}, {u"HSBC"_s, 4},     {u"SCOTIABANK"_s, 3},
        {u"SCOTIABANK INVERLAT"_s, 3}, {u"INVERLAT"_s, 3}, {u"SANTANDER"_s, 5}, {u"BANAMEX"_s, 7},
        {u"BANORTE"_s, 19},
    };
    return codes.value(qv::RTrim(bankName), unknown);
}

namespace {

// A rate in per cent (part / base × 100) rounded half up to a whole number;
// 0 without a base. Worked out wide enough for any two amounts; a rate past
// 64 bits is taken as the nearest one that is not.
std::int64_t rateHalfUp(const Currency& part, const Currency& base)
{
    // The raw values both carry the same scale, which cancels out in the division. 16.00 on 100.00
    // is 160000 × 100 / 1000000 = 16.
    __int128 num = __int128(part.raw()) * 100;
    __int128 den = base.raw();
    if (den == 0)
        return 0;
    // The floor below needs a positive divisor, so the sign of a negative base is moved to the
    // numerator; the quotient stays the same.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // floor((2 num + den) / (2 den))
    const __int128 a = 2 * num + den, b = 2 * den;
    __int128 q = a / b;
    // C++ division cuts towards zero, which for a negative quotient is one above the floor. A rate
    // of -15.7 gives a / b = -15.2, cut to -15 and lowered here to -16; a rate of -15.5 divides
    // evenly to -15, the upper neighbour, as half up requires.
    if (a % b != 0 && a < 0)
        --q;
    return q > std::numeric_limits<std::int64_t>::max()   ? std::numeric_limits<std::int64_t>::max()
           : q < std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::min()
                                                          : std::int64_t(q);
}

// The same rate as a fixed-point value (four decimals), for the rounding to even.
Currency rateValue(const Currency& part, const Currency& base)
{
    // A zero base gives a rate of 0 instead of a division by zero. BonusVatItem filters that case
    // beforehand, so there the guard does not decide the result.
    return base.isZero() ? Currency() : (part * 100) / base;
}

} // namespace

// Rounds an amount to a whole number, a tie going to the even neighbour: 2.5 gives 2, 3.5 gives 4
// and -2.5 gives -2. The work is done on the magnitude and the sign is put back at the end, so
// positive and negative amounts round alike. It also turns folios and request numbers read as
// Currency into integers.
std::int64_t RoundHalfEven(const Currency& value)
{
    // the magnitude unsigned: the smallest amount has no positive counterpart
    const std::uint64_t r = value.raw() < 0 ? 0 - std::uint64_t(value.raw()) : std::uint64_t(value.raw());
    std::int64_t whole = std::int64_t(r / Currency::Scale);
    const std::int64_t frac = std::int64_t(r % Currency::Scale);
    // With four decimals the fraction runs from 0 to 9999 and a tie is exactly 5000. For 3.5 the
    // whole part is 3, which is odd, so it goes up to 4; for 2.5 it is even and stays.
    if (frac > Currency::Scale / 2 || (frac == Currency::Scale / 2 && whole % 2 == 1))
        ++whole;
    return value.raw() < 0 ? -whole : whole;
}

// Gives the SQL condition that picks a section's rows in ZEP.CARGA1; noteLines places it in its
// WHERE clause. The tiporne groups do not overlap (19 for bonuses, 6, 66 and 67 for complements,
// the rest for expenses), so an amount column of one note goes to one section. The texts hold no
// placeholders, which keeps the parameter numbers of noteLines valid.
QString NoteSectionCondition(NoteSection section)
{
    switch (section) {
    case NoteSection::Expense: return u"tiporne NOT IN (19, 6, 66, 67) AND imprne <> 0"_s;
    case NoteSection::ExpenseVat: return u"tiporne NOT IN (19, 6, 66, 67) AND ivarne <> 0"_s;
    case NoteSection::Ieps: return u"tiporne NOT IN (19, 6, 66, 67) AND impieps <> 0"_s;
    case NoteSection::Bonus: return u"tiporne = 19 AND imprne <> 0"_s;
    case NoteSection::BonusVat: return u"tiporne = 19 AND ivarne <> 0"_s;
    case NoteSection::ComplementVat: return u"tiporne IN (6, 66, 67) AND ivarne <> 0"_s;
    }
    return {};
}

// Reads by position: the query must begin with kNoteAmountColumns, and the order of those columns
// must match the fields of NoteAmounts. noteLines puts its own columns from 7 onwards, so a column
// added to the constant shifts all of them.
NoteAmounts ReadNoteAmounts(const Cursor& c)
{
    return {c.GetCurrency(1), c.GetCurrency(2), c.GetCurrency(3), c.GetCurrency(4), c.GetCurrency(5), c.GetShort(6)};
}

// Gives the amount of a note that the section pays. It pairs with NoteSectionCondition: the
// condition tests a column for being nonzero and this function takes the amount from the same
// note. A note with net, IEPS and VAT thus yields up to three lines, one in each of three
// sections.
Currency NoteSectionAmount(NoteSection section, const NoteAmounts& n)
{
    switch (section) {
    case NoteSection::Expense:
    case NoteSection::Bonus: return n.imprne + n.impcen;
    case NoteSection::Ieps: return n.impieps;
    case NoteSection::ExpenseVat:
    case NoteSection::BonusVat:
    case NoteSection::ComplementVat: return n.ivarne;
    }
    return {};
}

// Chooses the budget item of a VAT line from the rate the amounts imply, since the rate is worked
// out and not read. With imprne 1000 and ivarne 160 the rate is 16, giving 39908064, or 7211064
// for tiporne 20; ivarne 110 gives 11 and so 39908073. The result is 0 only for a note of tiporne
// 9 or 10 with imprne 0 and parpre 0, and noteSection writes no line for an item of 0.
std::int32_t VatItem(const Currency& imprne, const Currency& ivarne, const Currency& impieps, short linea,
                     short tiporne, std::int32_t parpre)
{
    // Without a net amount there is no rate to work out, so this case has to be settled before the
    // division.
    if (imprne.isZero())
        return (tiporne == 9 || tiporne == 10) ? parpre : 39908064;
    // For linea 26 the VAT is measured against net plus IEPS. With imprne 100, impieps 8 and
    // ivarne 17.28 the rate is 17.28 / 108 = 16; against the net alone it would round to 17 and
    // miss the group of 14 to 16.
    const Currency base = linea == 26 ? imprne + impieps : imprne;
    const std::int64_t rate = rateHalfUp(ivarne, base);
    if (rate == 14 || rate == 15 || rate == 16)
        return tiporne == 20 ? 7211064 : 39908064;
    if (rate == 10 || rate == 11)
        return 39908073;
    return 39908064;
}

std::int32_t IepsItem(const Currency& rate)
{
    // Compares in tenths without floating point: at four decimals 3.5 is raw 35000, which is 35 ×
    // 1000.
    const auto exactly = [&](std::int64_t tenths) { return rate.raw() == tenths * (Currency::Scale / 10); };
    const std::int64_t nearest = RoundHalfEven(rate);
    if (exactly(30))
        return 39908275;
    // 4.5 is a tie that RoundHalfEven takes down to 4, so it must be kept out here to reach the
    // next test. Without the exclusion it would get the item of rate 4.
    if (exactly(35) || (nearest == 4 && !exactly(45)))
        return 39908076;
    if (exactly(45) || nearest == 5)
        return 39908077;
    if (exactly(60))
        return 39908078;
    if (exactly(70))
        return 39908079;
    if (exactly(80))
        return 39908082;
    if (nearest == 9)
        return 39908083;
    return 0;
}

// Chooses the budget item for the VAT of a bonus. Unlike VatItem it rounds ties to even and
// accepts only the results 16 and 11: a rate of 15.5 or 16.5 becomes 16, while 10.5 becomes 10 and
// gives 0. The caller treats 0 as no item found.
std::int32_t BonusVatItem(const Currency& imprne, const Currency& ivarne)
{
    if (imprne.isZero())
        return 0;
    const std::int64_t rate = RoundHalfEven(rateValue(ivarne, imprne));
    if (rate == 16)
        return 7211064;
    if (rate == 11)
        return 7211073;
    return 0;
}

// Splits an adjustment into a part for the gross amount with VAT type 0 and a part for the VAT
// with type 4. A zero amount gets no part, so an adjustment of 500 with no VAT gives one line and
// one with both amounts 0 gives none.
QList<AdjustmentPart> AdjustmentParts(const Currency& gross, const Currency& vat)
{
    QList<AdjustmentPart> out;
    if (!gross.isZero())
        out << AdjustmentPart{gross, 0};
    if (!vat.isZero())
        out << AdjustmentPart{vat, 4};
    return out;
}

QString PolizasText(const QString& uuid, const qv::Date& paymentDate, std::int32_t contraRecibo, std::int32_t folio,
                    short year)
{
    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartDocument();
    w.writeStartElement(u"Polizas"_s);
    // The attributes that follow still belong to this empty element. It needs no closing call of
    // its own, so the single writeEndElement below closes Polizas.
    w.writeEmptyElement(u"Poliza"_s);
    w.writeAttribute(u"UUID"_s, qv::RTrim(uuid));
    w.writeAttribute(u"TIPO"_s, u"0"_s);
    w.writeAttribute(u"POLIZA"_s, u"0"_s);
    w.writeAttribute(u"FECHA"_s, qvdtfun_mod::FormatDate(paymentDate, u"dd/mm/yyyy"_s));
    w.writeAttribute(u"CONTRARECIBO"_s, QString::number(contraRecibo));
    w.writeAttribute(u"ZAVOD"_s, QString::number(folio));
    w.writeAttribute(u"ESTADOPROC"_s, u"1"_s);
    w.writeAttribute(u"ANIO"_s, QString::number(year));
    w.writeEndElement();
    w.writeEndDocument();
    return text;
}

// Finds the area and state of a branch unit. Unit ranges are inclusive and do not overlap within a
// branch, so the first match is the only one: branch 44 with unit 3 falls in 1 to 4 and gives area
// 3066, and unit 5 gives 2866. When nothing matches, the result is false and `place` keeps what it
// held.
bool FindBranchPlace(short branch, short unit, BranchPlace& place)
{
    struct Row {
        short branch, fromUnit, toUnit, area;
        const char* state;
    };
    static const Row rows[] = {
        {41, 1, 1, 2566, "SINALOA"},       {41, 2, 2, 266, "BAJA CAL. NORTE"}, {41, 3, 3, 366, "BAJA CAL. SUR"},
        {41, 4, 4, 2666, "SONORA"},        {42, 1, 1, 866, "CHIHUAHUA"},       {42, 2, 2, 1066, "DURANGO"},
        {42, 3, 3, 566, "COAHUILA"},       {43, 1, 1, 3266, "ZACATECAS"},      {43, 2, 2, 2466, "SAL LUIS POTOSI"},
        {43, 3, 3, 110, "AGUASCALIENTES"}, {43, 4, 4, 1966, "NUEVLO LEON"},    {44, 1, 4, 3066, "VERACRUZ"},
        {44, 5, 5, 2866, "TAMAULIPAS"},    {45, 1, 1, 1466, "JALISCO"},        {45, 2, 2, 1866, "NAYARIT"},
        {45, 3, 3, 610, "COLIMA"},         {46, 1, 1, 1366, "HIDALGO"},        {46, 2, 2, 2266, "QUERETARO"},
        {47, 1, 3, 2066, "OAXACA"},        {48, 1, 1, 1566, "MEXICO"},         {48, 2, 2, 1766, "MORELOS"},
        {49, 1, 1, 3166, "YUCATAN"},       {49, 2, 2, 466, "CAMPECHE"},        {49, 3, 3, 2366, "QUINTANA ROO"},
        {50, 1, 1, 2766, "TABASCO"},       {50, 2, 3, 766, "CHIAPAS"},         {51, 1, 1, 1666, "MICHOACAN"},
        {51, 2, 2, 1266, "GUERRERO"},      {52, 1, 1, 2166, "PUEBLA"},         {52, 2, 2, 2966, "TLAXCALA"},
    };
    for (const Row& r : rows)
        if (r.branch == branch && unit >= r.fromUnit && unit <= r.toUnit) {
            place.area = r.area;
            place.state = QString::fromLatin1(r.state);
            return true;
        }
    return false;
}

// Locks the request's rows and returns the voucher folio they carry: 0 when there is none, a
// positive folio when there is one, and the negated status when the read failed. Callers must test
// for a negative value before taking the result as a folio. The rows stay locked until the
// surrounding unit of work ends, so it has to be called inside one.
std::int32_t RequestVoucher(const QString& cursorName, const QString& object, std::int32_t provnum,
                            short originBranch, short originUnit, const QString& requestText)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursorName, object,
                                u"SELECT tprefolio FROM ZEP.PROVTEM WHERE (tprovnum = ?) AND (tsuccveorig = ?) AND "
                                "(tuopcverig = ?) AND (TRIM(tperiodo) = ?) ORDER BY SucCve, UopCve, tprovcls, "
                                "tprovnum FOR UPDATE OF tprefolio NOWAIT"_s);
    c.SetLockRetry(true);
    c.SetLong(1, provnum).SetShort(2, originBranch).SetShort(3, originUnit).SetText(4, requestText);
    std::int32_t folio = 0;
    int st = c.FetchFirst();
    // The loop runs to the end even after a folio turns up, because only status 101, the end of
    // the rows, shows that the read went through.
    for (; st == 0; st = c.FetchNext())
        if (folio == 0)
            folio = c.GetLong(1);
    c.SetClosable();
    return st == 101 ? folio : -st;
}

QString HasVoucherNote(const QString& requestText, std::int32_t folio)
{
    return u"La solicitud de pago %1 ya tiene el ZAVOD %2; no se elaboró otro"_s.arg(requestText).arg(folio);
}

// Turns the status of a failed insert or update into the outcome and text for the clerk: 1 is a
// key that exists already, 103 is rows held by another user, and anything else goes to NotSaved.
// `line` only changes the text of the duplicate case.
WriteStop VoucherWriteStop(int status, std::int32_t folio, bool line, const QString& requestText)
{
    if (status == 1)
        return {Outcome::Duplicate, (line ? u"Un movimiento del ZAVOD %1 ya existe; no se elaboro"_s
                                          : u"El ZAVOD %1 ya existe; no se elaboro"_s)
                                        .arg(folio)};
    if (status == 103)
        return {Outcome::Busy, qv::data::HeldMessage(u"Otro usuario está modificando los registros de la solicitud de "
                                                     "pago %1; no se elaboro el ZAVOD"_s.arg(requestText),
                                                     u"no se elaboro el ZAVOD"_s)};
    return NotSaved(status);
}

WriteStop NotSaved(int status)
{
    return {Outcome::NotCommitted,
            u"No se pudo guardar el ZAVOD: %1; no se elaboro"_s.arg(qv::data::RefusalCause(status))};
}

// Covers failed reads, as VoucherWriteStop covers failed writes. Only 103 counts as busy and names
// the request; `contraRecibos` says which of the two locking reads was refused.
WriteStop RequestReadStop(int status, const QString& requestText, bool contraRecibos)
{
    if (status == 103)
        return {Outcome::Busy,
                qv::data::HeldMessage((contraRecibos ? u"Otro usuario está modificando los contra recibos de la "
                                                       "solicitud de pago %1; no se elaboro el ZAVOD"_s
                                                     : u"Otro usuario está modificando la solicitud de pago %1; no se "
                                                       "elaboro el ZAVOD"_s)
                                          .arg(requestText),
                                      u"no se elaboro el ZAVOD"_s)};
    return {Outcome::NotCommitted, u"No se pudo leer la solicitud de pago; no se elaboro el ZAVOD"_s};
}

QString PaymentPage(const QString& page, short branch, short unit, short year, std::int32_t folio)
{
    // The last argument is the document type, the same 12 that the header and the lines carry in
    // CgTpoDoc.
    return revenue::payments::ZavodPageUrl(QString(), page, page, branch, unit, year, folio, 12);
}

// ------------------------------------------------------------------ the run

namespace {

// The place of issue put on the lines when the run is not for a branch; a branch run uses the
// state from FindBranchPlace.
const QString kMexico = u"CIUDAD DE MÉXICO"_s;

} // namespace

// Appends the numbers to the text, separated by one blank. Nothing is added between the text and
// the first number, so the text has to bring its own ending, as "GASTO->" does.
QString WithNumbers(const QString& text, std::initializer_list<std::int64_t> numbers)
{
    QStringList parts;
    for (std::int64_t n : numbers)
        parts << qv_stdfu_mod::StrNumber(double(n), 10, 0);
    return text + parts.join(u' ');
}

// Asks the folio service for the next number and returns an empty text on success or the reason
// for the failure. There are two ways to fail: the client throws, or it returns with a folio of 0
// or less, in which case the SOAP error code, if set, is added to the text. After a throw `folio`
// is unchanged; after a bad number it holds that number, so callers must go by the text.
QString TakeNationalFolio(short year, short branch, short unit, std::int32_t& folio)
{
    int y = year;
    Currency given, definitive;
    try {
        raridevodizido_FolioZavodNacional_WS client;
        client.execute(y, given, definitive, branch, unit);
    } catch (const qv::QvError& e) {
        // A fatal data error is not a refusal by the service, so it passes through to the caller
        // instead of becoming a message.
        if (e.number() == qv::ErrFatalData)
            throw;
        return u"No se obtuvo el folio del ZAVOD; no se elaboro: "_s + QString::number(e.number()) + u' ' + e.text();
    }
    folio = std::int32_t(RoundHalfEven(given));
    if (folio > 0)
        return {};
    QString text = u"No se obtuvo el folio del ZAVOD; no se elaboro"_s;
    const int code = qv::net::SOAPParm_mod::SoapErrCode;
    if (code != 0)
        text += u": "_s + QString::number(code) + u' ' + qv::net::SOAPParm_mod::SoapErrText;
    return text;
}

namespace {

// What a call to an outside service did not do: "" when it succeeded, else
// `what`, its code and text.
QString ServiceFailure(const QString& what, const std::function<void()>& call)
{
    int code = 0;
    QString text;
    try {
        call();
        // The SOAP error is shared state outside the client object, so it is read directly after
        // the call, before another service call could replace it.
        code = qv::net::SOAPParm_mod::SoapErrCode;
        text = qv::net::SOAPParm_mod::SoapErrText;
    } catch (const qv::QvError& e) {
        if (e.number() == qv::ErrFatalData)
            throw;
        code = e.number();
        text = e.text();
    }
    return code == 0 ? QString() : what + u": "_s + QString::number(code) + u' ' + text;
}

} // namespace

// Tells the CFDI portal which voucher pays the invoice with this UUID. The returned text is empty
// on success; a failure is only described, since by this time the voucher is committed.
QString ReportPolizas(const QString& uuid, const qv::Date& paymentDate, std::int32_t contraRecibo,
                      std::int32_t folio, short year)
{
    return ServiceFailure(u"No se informo al portal CFDI el UUID "_s + uuid, [&] {
        Web_CFDI_Polizas polizas;
        polizas.execute(PolizasText(uuid, paymentDate, contraRecibo, folio, year));
    });
}

SupplierRun::SupplierRun(const SupplierConfig& config) : config_(config) {}

// Derives the cursor name for the current configuration, so that central and branch runs never
// share one. The character at index 4 is 0 in the central names used here and becomes 1 for a
// branch: P00102 turns into P00112 and P001010 into P001110. A new central name must keep that 0
// and have at least five characters.
QString SupplierRun::cursor(const char* central) const
{
    QString name = QString::fromLatin1(central);
    if (config_.branch)
        name[4] = u'1';
    return name;
}

void SupplierRun::status(const QString& text)
{
    if (qv::MainForm* f = qv::MainForm::Instance())
        f->SetPanel(3, text);
}

// The text goes into the result at once in either case; only the dialog is put off while a
// MessageHold is alive. The caller therefore gets the messages in the order they arose.
void SupplierRun::message(const QString& text)
{
    result_.messages << text;
    if (holding_)
        held_ << text;
    else
        qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

SupplierRun::MessageHold::~MessageHold()
{
    // Holding is switched off and the list emptied before the first dialog opens, so a message
    // raised from then on is shown directly and none is shown twice.
    run_.holding_ = false;
    const QStringList held = std::exchange(run_.held_, {});
    for (const QString& text : held)
        qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

// Loads the request into the run's members and returns false if there is none. A branch run fixes
// class 1 and paying level L in the query, while the central run takes the class from the
// arguments and level C; this is why the parameter numbers differ. Only the first row in the
// query's order is used.
bool SupplierRun::readRequest()
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString select = u"SELECT tcoreiden, tprovnum, tprovcls, UopCve, SucCve, tclave, ttipo, tperiodo, tprovnom, "
                           "tprovcta, tnumcbe, tprovbco, tprefolio FROM ZEP.PROVTEM WHERE "_s;
    Cursor& c = config_.branch
                    ? Cursor::Declare(conn, cursor("P00102"), config_.object,
                                      select + u"(SucCve = ? and UopCve = ? and tprovcls = 1 and tprovnum = ?) AND "
                                               "(tcoreiden = 'L') ORDER BY SucCve, UopCve, tprovcls, tprovnum"_s)
                    : Cursor::Declare(conn, cursor("P00102"), config_.object,
                                      select + u"(SucCve = ? and UopCve = ? and tprovcls = ? and tprovnum = ?) AND "
                                               "(tcoreiden = 'C') ORDER BY SucCve, UopCve, tprovcls, tprovnum"_s);
    c.SetShort(1, args_.originBranch).SetShort(2, args_.originUnit);
    if (config_.branch)
        c.SetLong(3, args_.provnum);
    else
        c.SetShort(3, args_.provcls).SetLong(4, args_.provnum);
    const bool found = c.FetchFirst() == 0;
    voucher_ = 0;
    if (found) {
        ttipo_ = qv::RTrim(c.GetText(7));
        bool ok = false;
        const Currency number = Currency::fromText(qv::Trim(c.GetText(8)), &ok);
        // tperiodo is text that holds the request number. If it is not a number, request_ becomes
        // 0, while requestText_ keeps the original text for the queries on PROVTEM and for the
        // messages.
        request_ = ok ? std::int32_t(RoundHalfEven(number)) : 0;
        requestText_ = qv::Trim(c.GetText(8));
        name_ = qv::RTrim(c.GetText(9));
        account_ = qv::RTrim(c.GetText(10));
        clabe_ = qv::RTrim(c.GetText(11));
        bank_ = qv::RTrim(c.GetText(12));
        voucher_ = c.GetLong(13);
    }
    c.SetClosable();
    return found;
}

// Sets the payment form and the concept text from ttipo_: L and T mean a deposit (form 1), empty
// and J mean a cheque (form 2). Any other value returns false and leaves both unset. It needs
// bank_, account_ and clabe_ from readRequest, and Run calls it before taking a folio, so that an
// unknown form uses none up.
bool SupplierRun::paymentForm()
{
    if (ttipo_ == u"L"_s || ttipo_ == u"T"_s) {
        form_ = 1;
        conceptText_ = u"PAGO DE CONTRA RECIBOS VENCIDOS. FAVOR DE DEPOSITAR EN EL BANCO: "_s + bank_ + u", "_s
                   + u"EN LA CUENTA: "_s + account_ + u",    Cuenta CLABE: "_s + clabe_;
        return true;
    }
    if (ttipo_.isEmpty() || ttipo_ == u"J"_s) {
        form_ = 2;
        conceptText_ = u"PAGO DE CONTRA RECIBOS VENCIDOS. FAVOR DE ELABORAR CHEQUE A NOMBRE DEL PROVEEDOR"_s;
        return true;
    }
    return false;
}

short SupplierRun::serverYear()
{
    // The year comes from the database server's clock and not from the workstation's, so stations
    // with a wrong date still agree on the voucher year. Text that does not start with four digits
    // gives 0.
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    return short(now.left(4).toInt());
}

bool SupplierRun::takeFolio(short succve, short unicve)
{
    const QString failure = TakeNationalFolio(year_, succve, unicve, folio_);
    if (failure.isEmpty())
        return true;
    message(failure);
    return false;
}

// Binds the 24 parameters in the column order of insertHeader; the two must be changed together.
// Some values go in twice: the folio as CgFolio and CgFolioDef, the beneficiary as CgNumBen and
// CgNumExp, and the area as CgAreaSolCve and CgAreaRegPaga.
void SupplierRun::bindHeader(Cursor& c, const HeaderValues& h) const
{
    const auto cut = [](const QString& t, int n) { return qv::Trim(t).left(n); };
    c.SetShort(1, h.branch).SetShort(2, h.unit).SetShort(3, year_).SetLong(4, folio_).SetShort(5, 12);
    c.SetLong(6, folio_).SetShort(7, h.area).SetDate(8, h.date).SetShort(9, 1).SetLong(10, h.beneficiary);
    // The concept is cut at 300 characters. In a deposit text the CLABE stands last, so it is the
    // first thing lost if the text grows.
    c.SetLong(11, h.beneficiary).SetText(12, h.name.left(80)).SetShort(13, h.form).SetText(14, h.conceptText.left(300));
    c.SetShort(15, 11).SetText(16, cut(qv::security::Session::Account(), 20));
    c.SetText(17, cut(qv_stdfu_mod::WorkstationName(), 15)).SetLong(18, h.comproba).SetShort(19, h.daysTerm);
    c.SetText(20, h.account.left(20)).SetShort(21, h.bankCode).SetText(22, h.clabe.left(20));
    c.SetShort(23, h.area).SetLong(24, h.numCore);
}

int SupplierRun::insertHeader(const HeaderValues& h, const QString& cursorName, const QString& object)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas), cursorName, object,
        u"INSERT INTO ZOZIDIZER3.ZAVOD (SucCve, UniCve, Cgayo, CgFolio, CgTpoDoc, CgFolioDef, CgAreaSolCve, "
        "CgFchElab, CgTpoBen, CgNumBen, CgNumExp, CgNomBen, CgTpoPago, CgConcepto, CgStatus, CgUsuCta, CgUsuIP, "
        "CgFolioComproba, CgDiasPlazo, CgNumecta, CgCveBanco, CgCtaCLABE, CgAreaRegPaga, CgNumCore, CGCEGAPNOM, "
        "CgPoliNom, CgConvCIE, CgTransnac, CgObservacion, CgOfCanc, CgFolioCecopre, CgFolioAcomp, CgNumDevolucion, "
        "CgImpDevolucion, CgTransTerr, CgKm, CgImpGasolina, CgImpPPeaje, CgImpPasaje, CgViaFun, CgNumCheque, "
        "CgFchCheque, CgBcoCta, CgBcoCve, CgContaConsec, CgTpoComision, CgTpoContrata) VALUES (?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 1, ' ', ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "TO_DATE('0001-01-01', 'YYYY-MM-DD'), ' ', 0, 0, 0, 0)"_s);
    bindHeader(c, h);
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

// Inserts one movement under the voucher's key with counter_ as its consecutive number. The
// voucher's branch and unit (parameters 1 and 2) are kept apart from those of the document paid (7
// and 8), since a voucher can pay contra-recibos of several units.
int SupplierRun::insertLine(const Line& l, const QString& cursorName)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas), cursorName, config_.object,
        u"INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SucCve, UniCve, CgAyo, CgFolio, CgTpoDoc, CgmConsec, CgmSucCve, "
        "CgmUnicve, CgmAreaCve, CgAreaConCve, CgmPartCve, CgmImporte, CgmFactRFC, CgmFactFolio, CgmFactFecha, "
        "CgmFactLugExp, CgmFactVigencia, CgmContratoNum, CgmTpoIva, CgmImporteIva, CgmFolioCECOPRE, "
        "CgmFactFolioCFDI, CgmDeducible, CgmFactFolioCFD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, 0, ?, ?, 0, ' ')"_s);
    c.SetShort(1, voucherBranch_).SetShort(2, voucherUnit_).SetShort(3, year_).SetLong(4, folio_).SetShort(5, 12);
    c.SetLong(6, counter_).SetShort(7, l.branch).SetShort(8, l.unit).SetShort(9, l.area).SetShort(10, l.area);
    c.SetLong(11, l.item).SetCurrency(12, l.amount).SetText(13, l.rfc.left(13)).SetText(14, l.invoice.left(25));
    c.SetDate(15, l.invoiceDate).SetText(16, place_.left(30)).SetDate(17, l.validity);
    // An empty contract or UUID is stored as one blank because Oracle treats an empty string as
    // NULL.
    c.SetText(18, l.contract.isEmpty() ? u" "_s : l.contract.left(20)).SetShort(19, l.vatType);
    c.SetInt64(20, l.cecopre).SetText(21, l.uuid.isEmpty() ? u" "_s : l.uuid.left(36));
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

// Inserts a line and, only if that worked, counts it and moves on to the next number. Lines with a
// UUID are remembered in reports_ here and sent to the portal by tellServices, because at this
// point the voucher can still be rolled back.
int SupplierRun::write(const Line& l, const QString& cursorName)
{
    if (const int st = insertLine(l, cursorName); st != 0)
        return st;
    ++result_.lines;
    if (!qv::RTrim(l.uuid).isEmpty())
        reports_ << Report{l.uuid, l.contraRecibo};
    ++counter_;
    return 0;
}

QString SupplierRun::rfc(std::int32_t provnum)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor("P001025"), config_.object,
                                u"SELECT provcls, provnum, provrfc FROM ZEP.PROV WHERE provnum = ? and ( provcls = 1 "
                                "or provcls = 2) ORDER BY provcls, provnum"_s);
    c.SetLong(1, provnum);
    QString out;
    // Each row overwrites the one before, so the last wins: a supplier found in both classes gets
    // the RFC of class 2, as the rows come in order of provcls. Without a row the result is empty.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        out = qv::RTrim(c.GetText(3));
    c.SetClosable();
    return out;
}

short SupplierRun::unitArea(short branch, short unit)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor("P001028"), config_.object,
                                u"SELECT cralmace, crsucurs, crempres, aa, ac, at, ap FROM ZEP.CONTROL2 WHERE "
                                "crempres = ? and crsucurs = ? and cralmace = 0 ORDER BY crempres, crsucurs, "
                                "cralmace"_s);
    c.SetShort(1, branch).SetShort(2, unit);
    // The area is the seventh column, ap, of the row with cralmace 0. A unit without such a row
    // gives area 0.
    const short area = c.FetchFirst() == 0 ? c.GetShort(7) : 0;
    c.SetClosable();
    return area;
}

std::int32_t SupplierRun::adjustmentItem(short conceptNumber)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor("P001027"), config_.object,
                                u"SELECT conpartida, connumero, conceptoid FROM ZEP.CPCONCEPTOS WHERE (conceptoid = 1 "
                                "and connumero = ?) AND (conpartida > 0) ORDER BY conceptoid, connumero"_s);
    c.SetShort(1, conceptNumber);
    // The query admits only items above 0, so a result of 0 can only mean that the concept has no
    // item.
    const std::int32_t item = c.FetchFirst() == 0 ? c.GetLong(1) : 0;
    c.SetClosable();
    return item;
}

// Lists the request's contra-recibos that are open (corestat C) and marked to pay (corepaga S).
// `extra` narrows the list; it must end in AND and must not hold placeholders, since the
// parameters are numbered without it. The cursor is closed before the list is returned, so callers
// are free to run other queries for each entry.
QList<SupplierRun::ContraRecibo> SupplierRun::contraRecibos(const char* cursorName, const QString& extra)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString columns = u"SELECT provcls, corenume, emprempr, emprsuc, coreajufolio FROM ZEP.CORE1 WHERE "_s;
    const QString common = u"(provnum = ?) AND (coresolicitud = ?) AND (corestat = 'C') AND (corepaga = 'S') AND "
                           "(coreiden = ?)"_s;
    QString where = extra + common;
    if (config_.branch)
        where = u"(( emprsuc >= ? and emprsuc <= ?)) AND (emprempr = ?) AND "_s + where;
    Cursor& c = Cursor::Declare(conn, cursor(cursorName), config_.object,
                                columns + where + u" ORDER BY anio, emprempr, emprsuc, provcls, provnum, corenume"_s);
    int p = 1;
    // A branch run puts three parameters for the unit range and branch in front, so the common
    // ones start at 4 instead of 1.
    if (config_.branch) {
        c.SetShort(1, firstUnit_).SetShort(2, lastUnit_).SetShort(3, args_.originBranch);
        p = 4;
    }
    c.SetLong(p, args_.provnum).SetLong(p + 1, request_).SetText(p + 2, args_.iden);
    QList<ContraRecibo> out;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        out << ContraRecibo{c.GetShort(1), c.GetLong(2), c.GetShort(3), c.GetShort(4), c.GetInt64(5)};
    c.SetClosable();
    return out;
}

// Reads the notes of one contra-recibo that belong to the section. The key is taken from the
// contra-recibo, the supplier and paying level from the arguments, and the status1 = 'I' filter
// holds for every section. The result is complete before the cursor closes.
QList<SupplierRun::NoteLine> SupplierRun::noteLines(const char* cursorName, NoteSection section,
                                                    const ContraRecibo& cr)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor(cursorName), config_.object,
        u"SELECT "_s + QLatin1String(kNoteAmountColumns)
            + u", emprempr, emprsuc, factur, fchrne, facfec, facven, "
              "notent, rnececopre, parpre, pedido, FacturUUID, rnenedoctopena, linea, crecib FROM ZEP.CARGA1 WHERE "
              "(provcls = ?) AND ("_s
            + NoteSectionCondition(section)
            + u") AND (provnum = ?) AND (emprempr = ?) AND (emprsuc = ?) AND (crecib = ?) AND (status1 = 'I') AND "
              "(tipago = ?) ORDER BY aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea"_s);
    c.SetShort(1, cr.provcls).SetLong(2, args_.provnum).SetShort(3, cr.branch).SetShort(4, cr.unit);
    c.SetLong(5, cr.number).SetText(6, args_.iden);
    QList<NoteLine> out;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        NoteLine l;
        // Fills just the NoteAmounts base of the line from columns 1 to 6; the fields of NoteLine
        // itself follow from column 7.
        static_cast<NoteAmounts&>(l) = ReadNoteAmounts(c);
        l.branch = c.GetShort(7);
        l.unit = c.GetShort(8);
        l.factur = qv::RTrim(c.GetText(9));
        l.fchrne = c.GetDateValue(10);
        l.facfec = c.GetDateValue(11);
        l.facven = c.GetDateValue(12);
        l.notent = c.GetLong(13);
        l.cecopre = c.GetInt64(14);
        l.parpre = c.GetLong(15);
        l.pedido = qv::RTrim(c.GetText(16));
        l.uuid = qv::RTrim(c.GetText(17));
        l.penalty = qv::RTrim(c.GetText(18));
        l.linea = c.GetShort(19);
        l.crecib = c.GetLong(20);
        out << l;
    }
    c.SetClosable();
    return out;
}

// Prepares what the note sections have in common and leaves item, amount, RFC and cecopre to
// noteSection. The invoice text joins invoice and contra-recibo number, so invoice A15 on
// contra-recibo 1234 becomes "A15/1234". VAT type 4 and the validity date are starting values that
// a section may replace.
SupplierRun::Line SupplierRun::lineFrom(const NoteLine& n, const ContraRecibo& cr, short area) const
{
    Line l;
    l.branch = n.branch;
    l.unit = n.unit;
    l.area = area;
    l.invoice = qv::Trim(n.factur) + u'/' + qv_stdfu_mod::StrNumber(double(cr.number), 10, 0).trimmed();
    l.invoiceDate = n.facfec;
    l.validity = qv::Date::fromYmd(2029, 12, 31);
    l.contract = n.pedido;
    l.vatType = 4;
    l.uuid = n.uuid;
    l.contraRecibo = cr.number;
    return l;
}

// Writes the lines of one note section, going through the contra-recibos and then their notes.
// `section` runs from 1 to 6 and serves as index into the cursor table, as NoteSection value and
// as switch case, so the three numberings must agree. A database failure is returned at once, so
// that Run can roll back.
int SupplierRun::noteSection(int section)
{
    struct Section {
        const char* crCursor;
        const char* lineCursor;
        const char* insertCursor;
    };
    // Entry 0 is empty so that the section number can be used directly as index; statusTexts has
    // no such filler, hence the minus 1 below.
    static const Section sections[] = {
        {},
        {"P00104", "P00105", "P00106"},    {"P00107", "P00108", "P00109"},    {"P001010", "P001011", "P001012"},
        {"P001013", "P001014", "P001015"}, {"P001016", "P001017", "P001018"}, {"P001019", "P001020", "P001021"},
    };
    const Section& s = sections[section];
    status(config_.statusTexts.value(section - 1));
    // Each section after the first skips one consecutive number, even if the section before wrote
    // nothing. Three lines in section 1 take numbers 1 to 3 and leave the counter at 4, so section
    // 2 starts at 5.
    if (section > 1)
        ++counter_;
    const short serverYear = this->serverYear();
    const QList<ContraRecibo> crs =
        contraRecibos(s.crCursor, section == 3 ? u"(coreieps <> 0) AND "_s : QString());
    for (const ContraRecibo& cr : crs) {
        const short area = unitArea(cr.branch, cr.unit);
        for (const NoteLine& n : noteLines(s.lineCursor, NoteSection(section), cr)) {
            const QString supplierRfc = rfc(args_.provnum);
            Line l = lineFrom(n, cr, area);
            l.rfc = supplierRfc;
            l.amount = NoteSectionAmount(NoteSection(section), n);
            const std::initializer_list<std::int64_t> where{n.branch, n.unit, n.notent};
            switch (section) {
            case 1:
                l.item = n.parpre;
                // The cecopre reference is carried over only for a note dated in the server's
                // current year; an older note gets 0.
                l.cecopre = n.fchrne.year() == serverYear ? n.cecopre : 0;
                break;
            case 2:
                l.item = VatItem(n.imprne, n.ivarne, n.impieps, n.linea, n.tiporne, n.parpre);
                l.cecopre = n.fchrne.year() == serverYear ? n.cecopre : 0;
                break;
            case 3:
                l.item = IepsItem(n.tasaieps);
                break;
            case 4:
                l.item = kBonusItem;
                // A bonus line runs to the due date of its own invoice instead of the common
                // validity date set by lineFrom.
                l.validity = n.facven;
                break;
            case 5:
                l.item = BonusVatItem(n.imprne, n.ivarne);
                // The VAT of a bonus carries the organisation's RFC in place of the supplier's, as
                // the adjustment lines do.
                l.rfc = OrganisationRfc();
                if (l.item == 0)
                    message(WithNumbers(u"La Tasa no puede ser cero  IVA MOVTO 19->"_s, where));
                break;
            default:
                l.item = n.parpre;
                break;
            }
            if (l.item == 0) {
                switch (section) {
                case 1:
                    message(WithNumbers(config_.expenseMessage, where));
                    break;
                case 2:
                    message(WithNumbers(config_.vatMessage, where));
                    break;
                case 3:
                    message(WithNumbers(u"La partida no puede ser cero IEPS ->"_s,
                                        {n.branch, n.unit, n.notent, RoundHalfEven(n.tasaieps), 0}));
                    break;
                case 5:
                    message(WithNumbers(u"La partida no puede ser cero  IVA MOVTO 19->"_s, where));
                    break;
                default:
                    message(WithNumbers(u"La partida no puede ser cero COMPLEMENTO ->"_s, where));
                    break;
                }
                break;   // this contra-recibo's other lines of the section are left
            }
            if (const int st = write(l, cursor(s.insertCursor)); st != 0)
                return st;
            // Penalties are gathered in the expense section alone, so a note that also has VAT or
            // IEPS lines is not confirmed once for each of them.
            if (section == 1)
                penalties_ << Penalty{n.penalty, n.crecib};
        }
    }
    return 0;
}

// Writes the lines for the adjustments linked to the contra-recibos through coreajufolio. Budget
// item and area come from the adjustment's own concept, branch and unit, not from the
// contra-recibo. Like noteSection it skips a consecutive number first and returns the first
// failing status.
int SupplierRun::adjustmentSection()
{
    status(u"Enviando ZAVOD de Ajustes... "_s);
    ++counter_;
    const QList<ContraRecibo> crs = contraRecibos("P001022", u"(coreajufolio <> 0) AND "_s);
    for (const ContraRecibo& cr : crs) {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor("P001023"), config_.object,
                                    u"SELECT ajufolio, SucCve, UopCve, ajufecha, ajuconcepto, ajuimpbru, ajuimpiva, "
                                    "ajufacturaUUID, ajuanio, ajunumasg, ajunum FROM ZEP.AJUSTE1 WHERE ajufolio = ? "
                                    "ORDER BY ajuanio, ajufolio, ajunumasg, ajunum"_s);
        c.SetInt64(1, cr.adjustment);
        struct Row {
            short branch, unit, conceptNumber;
            qv::Date date;
            Currency gross, vat;
            QString uuid;
        };
        // The rows are collected and the cursor closed first, since the loop below runs further
        // queries and inserts for each row.
        QList<Row> rows;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            rows << Row{c.GetShort(2), c.GetShort(3), c.GetShort(5), c.GetDateValue(4), c.GetCurrency(6),
                        c.GetCurrency(7), qv::RTrim(c.GetText(8))};
        c.SetClosable();
        for (const Row& r : rows) {
            const std::int32_t item = adjustmentItem(r.conceptNumber);
            // Branch 1 has the fixed area 966; only branches above 1 are looked up in CONTROL2.
            const short area = r.branch > 1 ? unitArea(r.branch, r.unit) : 966;
            if (item == 0) {
                message(WithNumbers(u"La partida de ajuste no puede ser cero  ->"_s,
                                    {r.branch, r.unit, cr.adjustment}));
                break;
            }
            // An adjustment of gross 500 and VAT 80 gives two lines under the same item: 500 with
            // VAT type 0 and 80 with type 4.
            for (const AdjustmentPart& part : AdjustmentParts(r.gross, r.vat)) {
                Line l;
                l.branch = r.branch;
                l.unit = r.unit;
                l.area = area;
                l.item = item;
                l.amount = part.amount;
                l.vatType = part.vatType;
                l.rfc = OrganisationRfc();
                l.invoice = QString::number(cr.adjustment) + u'/'
                            + qv_stdfu_mod::StrNumber(double(cr.number), 10, 0).trimmed();
                l.invoiceDate = r.date;
                l.validity = qv::Date::fromYmd(2029, 12, 31);
                l.uuid = r.uuid;
                l.contraRecibo = cr.number;
                if (const int st = write(l, cursor("P001024")); st != 0)
                    return st;
            }
        }
    }
    return 0;
}

// Locks the request's contra-recibos and adds a note for each one that may not be paid now. It
// returns 0 if the read reached its end, whether or not anything is held, so the caller has to
// look at both the status and the notes. Unlike contraRecibos, the query does not filter on
// corestat or corepaga: a contra-recibo that is paid already would otherwise drop out unseen.
int SupplierRun::heldContraRecibos(QStringList& notes)
{
    // A contra-recibo the bank discounted counts whatever paying level the
    // discount left on it.
    QString where = u"(provnum = ?) AND (coresolicitud = ?) AND (coreiden = ? OR (corebanco <> 0 AND emprempr = ?))"_s;
    if (config_.branch)
        where = u"(( emprsuc >= ? and emprsuc <= ?)) AND (emprempr = ?) AND "_s + where;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor("P001030"), config_.object,
                                u"SELECT corenume, "_s + QLatin1StringView(qv::factoring::kCoreMarkColumns)
                                    + u" FROM ZEP.CORE1 WHERE "_s + where
                                    + u" ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume "
                                      "FOR UPDATE OF corestat NOWAIT"_s);
    c.SetLockRetry(true);
    int p = 1;
    if (config_.branch) {
        c.SetShort(1, firstUnit_).SetShort(2, lastUnit_).SetShort(3, args_.originBranch);
        p = 4;
    }
    // In a branch run the branch is bound twice, as parameter 3 for the unit range and as 7 for
    // the discounted case; a central run binds it once, as 4.
    c.SetLong(p, args_.provnum).SetLong(p + 1, request_).SetText(p + 2, args_.iden).SetShort(p + 3, args_.originBranch);
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext()) {
        // The mark columns start at 2 because corenume takes the first place. The check on column
        // 3 below relies on the same order.
        const qv::factoring::PayableMarks m = qv::factoring::CoreMarks(c, 2);
        const bool open = m.status.compare(u"C"_s, Qt::CaseInsensitive) == 0;
        // Only an open contra-recibo can be left out for lacking the S mark. One in another status
        // goes on to the hold check whatever its mark.
        if (open && qv::RTrim(c.GetText(3)).toUpper() != u"S"_s)
            continue;   // not marked to pay: not part of the request
        const qv::factoring::Hold h =
            qv::factoring::HeldForPayment(m, qv::factoring::PayableWriter::SupplierPayment, request_);
        // a paid one the bank discounted is named by its bank
        const qv::factoring::Hold why =
            h == qv::factoring::Hold::Paid && m.bank != 0 ? qv::factoring::Hold::Discounted : h;
        if (h != qv::factoring::Hold::Free)
            notes << qv::factoring::HeldNote(QString::number(c.GetLong(1)), why, m);
    }
    c.SetClosable();
    return st == 101 ? 0 : st;
}

// Writes folio and year into the request rows, which is what later runs find in readRequest and
// RequestVoucher. The WHERE clause is the one RequestVoucher locked with, so the rows updated here
// are already held by this run.
int SupplierRun::markRequests()
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor("P001026"), config_.object,
                                u"UPDATE ZEP.PROVTEM SET tprefolio=?, tprovayo=? WHERE (tprovnum = ?) AND "
                                "(tsuccveorig = ?) AND (tuopcverig = ?) AND (TRIM(tperiodo) = ?)"_s);
    // The rows of the request are those whose periods text is the request's
    // own: a text that is no number never reaches a conversion.
    c.SetLong(1, folio_).SetShort(2, year_).SetLong(3, args_.provnum).SetShort(4, args_.originBranch);
    c.SetShort(5, args_.originUnit).SetText(6, requestText_);
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

// Reports the paid UUIDs to the portal and confirms the penalties. It runs after the commit
// because an outside service cannot be rolled back; a failure leaves the voucher in place and the
// remaining calls still go ahead. The failures are shown together in one message.
void SupplierRun::tellServices()
{
    QStringList failures;
    const auto note = [&](const QString& failure) {
        if (!failure.isEmpty())
            failures << failure;
    };
    for (const Report& r : std::as_const(reports_))
        note(ReportPolizas(r.uuid, args_.paymentDate, r.contraRecibo, folio_, year_));
    for (const Penalty& p : std::as_const(penalties_))
        note(ServiceFailure(u"No se confirmo la penalizacion del contra recibo "_s + QString::number(p.contraRecibo),
                            [&] {
                                Pelvanox_PenaContra penalties;
                                penalties.execute(qv::RTrim(p.document), double(p.contraRecibo));
                            }));
    if (!failures.isEmpty())
        message(failures.join(u'\n'));
}

// Carries out the whole run and returns outcome, folio, page and messages. reports_ and penalties_
// are only added to and never cleared, so each run needs a new SupplierRun, as both Execute
// functions create. Every early return sets the outcome first.
VoucherResult SupplierRun::Run(const SupplierArgs& args)
{
    args_ = args;
    result_ = VoucherResult();
    qvcsgral_MOD::ConnectOnce();
    year_ = serverYear();
    result_.year = year_;
    if (!readRequest()) {
        result_.outcome = Outcome::NoRequest;
        message(u"No se encontro la solicitud de pago del proveedor; no se elaboro el ZAVOD"_s);
        return result_;
    }
    // One request, one payment order: a second voucher would pay its
    // contra-recibos again.
    if (voucher_ != 0) {
        result_.outcome = Outcome::HasVoucher;
        message(HasVoucherNote(requestText_, voucher_));
        return result_;
    }
    BranchPlace place;
    if (config_.branch)
        FindBranchPlace(args_.originBranch, args_.originUnit, place);
    // A bank name missing from the table is entered as code 2.
    const short bank = BankCode(bank_, 2);
    if (!paymentForm()) {
        result_.outcome = Outcome::UnknownPaymentForm;
        message(u"No se puede identificar la forma de pago... "_s);
        return result_;
    }
    status(u"Preparando ZAVOD... "_s);
    // The series: every branch draws from the common one.
    firstUnit_ = lastUnit_ = args_.originUnit;
    // Branches 44 and 47 pay for a range of units in one voucher, though the voucher itself stays
    // under the unit of origin. Elsewhere both bounds equal that unit.
    if (config_.branch && args_.originBranch == 44) {
        firstUnit_ = 1;
        lastUnit_ = 5;
    } else if (config_.branch && args_.originBranch == 47) {
        firstUnit_ = 1;
        lastUnit_ = 3;
    }
    if (!takeFolio(1, 1)) {
        result_.outcome = Outcome::NoFolio;
        return result_;
    }
    // The folio stays in the result even if the run is stopped later, so callers must read the
    // outcome to know whether a voucher exists.
    result_.folio = folio_;
    voucherBranch_ = config_.branch ? args_.originBranch : short(1);
    voucherUnit_ = config_.branch ? args_.originUnit : short(1);
    result_.branch = voucherBranch_;
    result_.unit = voucherUnit_;
    place_ = config_.branch ? place.state : kMexico;
    {
        // This has to be declared before the unit of work. Objects are destroyed in reverse order,
        // so the unit ends and gives up its locks first, and only then do the held dialogs open;
        // no row stays locked while a dialog waits for the clerk.
        const MessageHold hold(*this);
        qv::data::UnitOfWork work;
        status(config_.headerText);
        // Nothing of the voucher stays (the unit rolls back) and the clerk
        // is told why.
        const auto stop = [&](const WriteStop& why) {
            result_.outcome = why.outcome;
            result_.lines = 0;
            message(why.message);
            return result_;
        };
        // Read again with the request's rows locked: another run's voucher
        // for it, written meanwhile, is waited for and seen.
        if (const std::int32_t other = RequestVoucher(cursor("P001029"), config_.object, args_.provnum,
                                                      args_.originBranch, args_.originUnit, requestText_);
            other != 0) {
            // A negative value is a status and a positive one a folio, so the sign is checked
            // before the value is named in a message.
            if (other < 0)
                return stop(RequestReadStop(-other, requestText_, false));
            result_.outcome = Outcome::HasVoucher;
            message(HasVoucherNote(requestText_, other));
            return result_;
        }
        // The request is paid whole: one of its contra-recibos another path
        // holds would be paid twice, to its supplier and to the bank.
        QStringList held;
        if (const int st = heldContraRecibos(held); st != 0)
            return stop(RequestReadStop(st, requestText_, true));
        if (!held.isEmpty()) {
            result_.outcome = Outcome::Held;
            message(held.join(u'\n') + u"\nNo se elaboró el ZAVOD de la solicitud de pago "_s + requestText_);
            return result_;
        }
        HeaderValues h;
        h.branch = voucherBranch_;
        h.unit = voucherUnit_;
        h.area = config_.branch ? place.area : short(961);
        h.date = args_.paymentDate;
        h.beneficiary = args_.provnum;
        h.name = name_;
        h.form = form_;
        h.conceptText = conceptText_;
        h.comproba = 40;
        h.daysTerm = 2;
        h.account = account_;
        h.bankCode = bank;
        h.clabe = clabe_;
        h.numCore = 0;
        if (const int st = insertHeader(h, cursor("P00103"), config_.object); st != 0)
            return stop(VoucherWriteStop(st, folio_, false, requestText_));
        // Numbering starts at 1 with the header in place. noteSection, adjustmentSection and write
        // all advance this one counter, which keeps the consecutive numbers unique across the
        // sections.
        counter_ = 1;
        int st = 0;
        // The loop ends at the first failing status, and the adjustments are written only if all
        // six sections succeeded.
        for (int section = 1; st == 0 && section <= 6; ++section)
            st = noteSection(section);
        if (st == 0)
            st = adjustmentSection();
        if (st != 0)
            return stop(VoucherWriteStop(st, folio_, true, requestText_));
        // Only status 103 goes to VoucherWriteStop here. It would report a status 1 as an existing
        // voucher, which does not fit an update of the request rows, so any other status is told
        // as not saved.
        if (const int marked = markRequests(); marked != 0)
            return stop(marked == 103 ? VoucherWriteStop(marked, folio_, false, requestText_) : NotSaved(marked));
        // Up to this point, leaving the block undoes header, lines and marks together. The commit
        // can fail as well, so the outcome becomes Done only after it has succeeded.
        if (const int committed = work.Commit(); committed != 0)
            return stop(NotSaved(committed));
    }
    result_.outcome = Outcome::Done;
    // The message hold has ended with the block above, so a service failure is shown at once,
    // before the print page opens.
    tellServices();
    result_.page = PaymentPage(u"oimprimecegapnacional_prov"_s, voucherBranch_, voucherUnit_, year_, folio_);
    revenue::payments::OpenZavodPage(result_.page);
    return result_;
}

} // namespace payables::payment_requests

namespace PCEGAPPAGONACIONAL_MOD {

// Runs the voucher with the central configuration: cursor names as written, paying level C, the
// caller's supplier class and the voucher under branch 1 and unit 1. Trailing blanks of `iden` are
// removed before it is compared with coreiden and tipago.
payables::payment_requests::VoucherResult Execute(short provcls, std::int32_t provnum, short originBranch,
                                                  short originUnit, short requestKind, const QString& iden,
                                                  const qv::Date& paymentDate)
{
    (void)requestKind;
    using namespace payables::payment_requests;
    static const SupplierConfig config{
        .object = u"PCEGAPPAGONACIONAL"_s,
        .branch = false,
        .headerText = u"Enviando ZAVOD... "_s,
        .statusTexts = {u"Enviando ZAVOD de Erogación... "_s, u"Enviando ZAVOD IVA de Erogación... "_s,
                        u"Enviando ZAVOD IEPS... "_s, u"Enviando ZAVOD de Bonificación... "_s,
                        u"Enviando ZAVOD IVA de Bonificación... "_s, u"Enviando ZAVOD IVA de complemento... "_s},
        .expenseMessage = u"Erogación: Sin partida presupuestal ==>"_s,
        .vatMessage = u"IVA Erogación: Sin partida presupuestal ==>"_s,
    };
    SupplierRun run(config);
    return run.Run({.provcls = provcls, .provnum = provnum, .originBranch = originBranch, .originUnit = originUnit,
                    .iden = qv::RTrim(iden), .paymentDate = paymentDate});
}

} // namespace PCEGAPPAGONACIONAL_MOD
