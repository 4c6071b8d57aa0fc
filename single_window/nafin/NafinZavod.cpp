/*
 * Writes the pieces of a ZAVOD voucher of type 12 under branch 1 and unit 1: its folio, its header
 * row and its numbered movement rows, along with the lookups its callers need. The two inserts
 * return the bare statement status; TakeFolio, WriteHeader and WriteLine turn a status into the
 * Spanish text of a refusal, empty on success. A caller takes the folio, writes the header with it
 * and then the lines, inside a unit of work of its own, since no function here opens, commits or
 * rolls back one.
 */
#include "single_window/nafin/NafinZavod.h"

#include "common/zavod/IncomeZavod.h"

#include "security/SecurityProgram.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/core/SysInfo.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/ui/AccountList.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QStringList>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace single_window::nafin {

namespace {

// The connection of the ZOZIDIZER3 statements; ConnectOnce runs first because the handle is read
// right after it.
short finan()
{
    qvcsgral_MOD::ConnectOnce();
    return qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connfinan);
}

// A text trimmed and cut to its column; a single blank for an empty one.
QString text(const QString& t, int n)
{
    // The trim comes before the cut, so that outer blanks take none of the column's n characters.
    const QString cut = qv::Trim(t).left(n);
    return cut.isEmpty() ? u" "_s : cut;
}

// The voucher's header or a line of it another program holds.
QString held(std::int32_t folio)
{
    return qv::data::HeldMessage(u"Otro usuario está modificando el ZAVOD %1; no se generó"_s.arg(folio),
                                 u"no se generó el ZAVOD %1"_s.arg(folio));
}

} // namespace

bool ListedAccount(const QString& settingKey, const QString& account)
{
    return qv::AccountList(u"UPELDORIX"_s, settingKey, qv::AccountMatch::Trimmed).Contains(account);
}

short ServerYear()
{
    qvcsgral_MOD::ConnectOnce();
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    return now.isEmpty() ? short(qv::Date::Today().year()) : short(now.left(4).toInt());
}

qv::Date ServerToday()
{
    qvcsgral_MOD::ConnectOnce();
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    if (now.isEmpty())
        return qv::Date::Today();
    // The server's text starts as yyyy-mm-dd, so "2024-03-15" splits at 0, 5 and 8 into 2024, 3
    // and 15; ServerYear relies on the same layout.
    return qv::Date::fromYmd(now.left(4).toInt(), now.mid(5, 2).toInt(), now.mid(8, 2).toInt());
}

int InsertHeader(const ZavodHeader& h, const QString& object)
{
    Cursor& c = Cursor::Declare(
        finan(), u"P55301"_s, object,
        u"INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGFOLIODEF, CGTPODOC, CGAREASOLCVE, CGFCHELAB, "
        "CGTPOBEN, CGNUMBEN, CGNUMEXP, CGNOMBEN, CGTPOPAGO, CGCONCEPTO, CGOFCANC, CGJUSTCANCEL, CGOBSERVACION, "
        "CGBCOCTA, CGSTATUS, CGUSUCTA, CGUSUIP, CGFOLIOCOMPROBA, CgNumecta, CgCtaCLABE, CgDiasPlazo, CGTRANSNAC, "
        "CGAREAREGPAGA, CGFCHCHEQUE, CGFOLIOCECOPRE, CGFOLIOACOMP, CGNUMDEVOLUCION, CGIMPDEVOLUCION, CGTRANSTERR, "
        "CGKM, CGIMPGASOLINA, CGIMPPPEAJE, CGIMPPASAJE, CGVIAFUN, CGNUMCHEQUE, CGBCOCVE, CGCONTACONSEC, "
        "CGTPOCOMISION, CgFolioInterm, CgFolioDesc) VALUES (1, 1, ?, ?, ?, 12, ?, ?, 1, ?, ?, ?, ?, ?, ' ', ' ', "
        "' ', ' ', 11, ?, ?, ?, ?, ?, ?, 1, 961, TO_DATE('0001-01-01', 'YYYY-MM-DD'), 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "0, 0, 0, 0, 0, 0, 0)"_s);
    // The folio fills both CGFOLIO and CGFOLIODEF, the column SourceVouchers searches by; the
    // beneficiary likewise fills CGNUMBEN and CGNUMEXP.
    c.SetShort(1, h.year).SetLong(2, h.folio).SetLong(3, h.folio).SetShort(4, h.area).SetDate(5, h.elaborated);
    c.SetLong(6, h.beneficiary).SetLong(7, h.beneficiary).SetText(8, text(h.name, 80)).SetShort(9, h.paymentType);
    // The user and the workstation come from the running session, not from the header, so a caller
    // has no say in them.
    c.SetText(10, h.conceptText.left(300)).SetText(11, text(qv::security::Session::Account(), 20));
    c.SetText(12, text(qv_stdfu_mod::WorkstationName(), 15)).SetLong(13, h.comproba);
    c.SetText(14, text(h.account, 20)).SetText(15, text(h.clabe, 20)).SetShort(16, h.daysTerm);
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

int InsertLine(const ZavodLine& l, const QString& object)
{
    Cursor& c = Cursor::Declare(
        finan(), u"P55302"_s, object,
        u"INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC, CGMSUCCVE, "
        "CGMUNICVE, CGMAREACVE, CGAREACONCVE, CGMPARTCVE, CGMIMPORTE, CGMFACTRFC, CGMFACTFOLIO, CGMFACTLUGEXP, "
        "CGMFACTVIGENCIA, CGMCONTRATONUM, CGMTPOIVA, CGMIMPORTEIVA, CGMDEDUCIBLE, CGMFACTFECHA, CGMFACTFOLIOCFDI, "
        "CgmFolioCECOPRE) VALUES (1, 1, ?, ?, 12, ?, 1, 1, ?, ?, ?, ?, ?, ?, 'DISTRITO FEDERAL', ?, ?, ?, 0, 0, "
        "TO_DATE('0001-01-01', 'YYYY-MM-DD'), ' ', 0)"_s);
    // For a line that comes through WriteLine the cast to short loses nothing, as a counter above
    // 999 is refused there.
    c.SetShort(1, l.year).SetLong(2, l.folio).SetShort(3, short(l.consecutive)).SetShort(4, l.area);
    c.SetShort(5, l.conceptArea).SetLong(6, l.item).SetCurrency(7, l.amount).SetText(8, text(l.rfc, 13));
    c.SetText(9, text(l.invoice, 25)).SetDate(10, l.validity).SetText(11, text(l.contract, 30));
    c.SetShort(12, l.vatType);
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

int SourceVouchers(std::int32_t crNoZavod, const qv::Date& crDate, const QString& object, QList<SourceVoucher>& out)
{
    Cursor& c = Cursor::Declare(finan(), u"P55303"_s, object,
                                u"SELECT SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC FROM ZOZIDIZER3.ZAVOD WHERE "
                                "CGFOLIODEF = ? AND CGAYO = ? AND CGTPODOC IN (12, 4) AND COALESCE(CGTPOPAGO, 0) <> 3 "
                                "ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC"_s);
    out.clear();
    // A contra-recibo without a ZAVOD number has no source voucher: that is a success with an
    // empty list, not an error.
    if (crNoZavod <= 0)
        return 0;
    const short first = short(crDate.isEmptyDay() ? ServerYear() : crDate.year());
    // The second year is read only when the first gives no rows. A contra-recibo dated 20 December
    // 2023 looks in 2023 and then in 2024; one without a date starts from the server's year.
    for (const short year : {first, short(first + 1)}) {
        c.SetLong(1, crNoZavod).SetShort(2, year);
        int st = c.FetchFirst();
        for (; st == 0; st = c.FetchNext())
            out.append({c.GetShort(1), c.GetShort(2), c.GetShort(3), c.GetLong(4), c.GetShort(5)});
        c.SetClosable();
        // 101 is the normal end of the rows. With any other status the rows read so far are
        // dropped, so that the caller cannot work on part of the vouchers.
        if (st != 101) {
            out.clear();
            return st;
        }
        if (!out.isEmpty())
            break;
    }
    return 0;
}

QString VoucherPage(const QString& environment, const QString& page, short year, std::int32_t folio)
{
    const QString env = qv::RTrim(environment);
    // The comparison is exact: "produccion" in lower case gives no page.
    if (env != u"Produccion"_s && env != u"Ambiente QA"_s)
        return {};
    return revenue::payments::ZavodPageUrl(env, page, page, 1, 1, year, int(folio), 12);
}

QString TakeFolio(short year, std::int32_t& folio)
{
    int taken = 0;
    short folioYear = year;
    const int st = PTRAEFOLIOCEGAP_MOD::Execute(taken, 1, 1, folioYear);
    if (st == 103)
        return u"Otro usuario está tomando un folio del ZAVOD; no se generó"_s;
    // NoNumberLeft passes this test and is refused by the next one, whose text gives no database
    // cause.
    if (st != 0 && st != revenue::payments::NoNumberLeft)   // no free folio: not a refusal
        return u"No se obtuvo el folio del ZAVOD: %1; no se generó"_s.arg(qv::data::RefusalCause(st));
    // A folio of zero or less is refused even with status 0. The caller's `folio` is assigned only
    // after this test, so a refusal leaves it as it was.
    if (st != 0 || taken <= 0)
        return u"No se obtuvo el folio del ZAVOD; no se generó"_s;
    folio = taken;
    return {};
}

// Tells three failures apart: 1 is a row with the same key, 103 a row another program holds, and
// the rest are worded by RefusalCause. WriteLine reads its status the same way.
QString WriteHeader(const ZavodHeader& h, const QString& object)
{
    const int st = InsertHeader(h, object);
    if (st == 1)
        return u"Ya existe el registro: el ZAVOD "_s + QString::number(h.folio) + u" ya existe; no se generó"_s;
    if (st == 103)
        return held(h.folio);
    if (st != 0)
        return u"No se guardó el ZAVOD %1: %2; no se generó"_s.arg(h.folio).arg(qv::data::RefusalCause(st));
    return {};
}

QString WriteLine(ZavodLine line, int& counter, ZavodRun& run, const QString& object)
{
    if (counter > kLastLine)
        return u"El ZAVOD no admite más de 999 movimientos; no se generó"_s;
    // `line` is a copy, so the number is set here without touching the caller's line, and whatever
    // consecutive it came with is replaced.
    line.consecutive = counter;
    const int st = InsertLine(line, object);
    if (st == 1)
        return u"Ya existe el registro: un movimiento del ZAVOD "_s + QString::number(line.folio) +
               u" ya existe; no se generó"_s;
    if (st == 103)
        return held(line.folio);
    if (st != 0)
        return u"No se guardó un movimiento del ZAVOD %1: %2; no se generó"_s.arg(line.folio)
            .arg(qv::data::RefusalCause(st));
    // Both counts move only after the insert succeeded, so a refused line leaves no gap in the
    // numbers. A counter of 999 is still written and becomes 1000, which the next call refuses.
    ++counter;
    ++run.lines;
    return {};
}

QString CompanyRfc()
{
    // Cut to 13 characters, the same width InsertLine gives the RFC.
    return qv::Trim(QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, u"CFDI"_s, u"OrganisationRfc"_s,
                                              u"VEL850101AB1"_s))
        .toUpper()
        .left(13);
}

QString NumberText(std::int64_t value, short width)
{
    // The value passes through a double, which holds whole numbers exactly up to 2^53, far beyond
    // a 32-bit folio.
    return qv::Trim(qv_stdfu_mod::StrNumber(double(value), width, 0));
}

} // namespace single_window::nafin
