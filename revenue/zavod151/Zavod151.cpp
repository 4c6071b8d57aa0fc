/*
 * Turns the ticked invoices of a request into one budget voucher and reports each of them to the
 * CFDI portal once the voucher is committed. MakeVoucher151 drives the work: it takes the lock and
 * the folio, writes one header from the first invoice, then adds the lines of each invoice in
 * turn. The invoices and their distribution rows are read and marked in the ZEP tables on the
 * default connection, while header and lines go to the budget tables on the connection that
 * finan() gives. The steps report by number, with 0 for success, and the driver turns the first
 * other number into an Outcome that OutcomeMessage words for the user. The numbers of the line
 * procedure are its own codes, while those of the header and folio steps are mostly database
 * statuses, so the two are mapped separately.
 */
#include "revenue/zavod151/Zavod151.h"

#include "revenue/zavod151/WSELECCIONCEGAP151.h"
#include "runtime/screens/FormDecl.h"

#include "common/portal/Web_CFDI_Polizas.h"
#include "security/SecurityProgram.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/net/SOAPParm_mod.h"

#include "common/zavod/IncomeZavod.h"
#include "common/once/MadeOnce.h"

#include <QDate>
#include <QXmlStreamWriter>

using qv::data::Cursor;
using revenue::zavod151::VoucherArgs;

namespace {

// Connects before it reads the connection number, so a caller can pass the result straight to
// Cursor::Declare.
short finan()
{
    qvcsgral_MOD::ConnectOnce();
    return qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connfinan);
}

// The server's clock dates the voucher, whatever the workstation shows; the local date is used
// only when the server gives no time. Both ways return ten characters, as in 2024-03-05.
QString serverDate()
{
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    return now.isEmpty() ? qv::Date::Today().toQDate().toString(QStringLiteral("yyyy-MM-dd")) : now.left(10);
}

// A database such as Oracle stores an empty string as null; a single blank keeps the column
// filled.
QString blankIfEmpty(const QString& t) { return t.isEmpty() ? QStringLiteral(" ") : t; }

// The invoice of the arguments, by its whole key.
const char* const InvoiceWhere = " WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND "
                                 "tipcte = ? AND tipdoc = ?";

// Fills seven consecutive markers in the order in which InvoiceWhere names its columns, so the two
// must change together. With first = 1 these are markers 1 to 7; a statement with markers ahead of
// the WHERE passes a higher start.
void bindInvoice(Cursor& c, const VoucherArgs& a, int first = 1)
{
    c.SetShort(first, a.emfc)
        .SetShort(first + 1, a.scfc)
        .SetShort(first + 2, a.alfc)
        .SetText(first + 3, a.numser)
        .SetText(first + 4, a.numfact)
        .SetShort(first + 5, a.tipcte)
        .SetShort(first + 6, a.tipdoc);
}

// 0; 1 when the voucher exists already; else the status that kept the
// header from being written (103: held by another program, the wait given up).
int writeHeader(const VoucherArgs& a, bool services)
{
    const QString object = services ? QStringLiteral("PELABORACEGAPSERVCAB") : QStringLiteral("PELABORACEGAPMOV151CAB");
    qvcsgral_MOD::ConnectOnce();
    // The client is read on the default connection and the header is written through finan(), so
    // this takes two statements and not one INSERT with a SELECT.
    Cursor& r = Cursor::Declare(qvmdlcon_MOD::ConnDefault, services ? QStringLiteral("P10352") : QStringLiteral("P10332"),
                                object,
                                QStringLiteral("SELECT ncliente, nomcliente FROM ZEP.FACT") + QLatin1String(InvoiceWhere));
    bindInvoice(r, a);
    int client = 0;
    QString name;
    int read = r.FetchFirst();
    // The loop runs until a fetch gives something other than 0. Status 101 means the rows are used
    // up, which is the normal end; any other value is a failed read and is returned as it is.
    for (; read == 0; read = r.FetchNext()) {
        client = r.GetLong(1);
        name = qv::RTrim(r.GetText(2));
    }
    r.SetClosable();
    // A voucher is not written without its beneficiary because it could not be read.
    if (read != 101)
        return read;

    // Branch 1 numbers its vouchers nationally. The flag decides markers 9, 18 and 20: branch 1
    // with folio 812 stores 11, 812 and 1 there, another branch stores 0 in all three. Marker 21
    // holds the folio on every branch.
    const bool national = a.branch == 1;
    const QString user = qv::Trim(qv::security::Session::Account());
    Cursor& ins = Cursor::Declare(
        finan(), services ? QStringLiteral("P10353") : QStringLiteral("P10333"), object,
        revenue::payments::ZavodHeaderInsert());
    // The markers follow the column order of the shared statement from ZavodHeaderInsert, so a
    // change of its columns has to be matched here. Texts are cut to a fixed length before they
    // are bound, and empty ones become a blank; a missing payment date is stored as 1 January of
    // year 1.
    ins.SetShort(1, a.branch)
        .SetShort(2, a.unit)
        .SetShort(3, a.year)
        .SetLong(4, a.folio)
        .SetShort(5, revenue::zavod151::VoucherType(a.branch))
        .SetText(6, QStringLiteral(" "))
        .SetLong(7, client)
        .SetText(8, blankIfEmpty(name.left(80)))
        .SetShort(9, national ? 11 : 0)
        .SetShort(10, a.area)
        .SetLong(11, 50)
        .SetShort(12, 1)
        .SetText(13, blankIfEmpty(user.left(20)))
        .SetDate(14, serverDate())
        .SetText(15, QStringLiteral(" "))
        .SetShort(16, 3)
        .SetText(17, blankIfEmpty(a.conceptText.left(300)))
        .SetLong(18, national ? a.folio : 0)
        .SetShort(19, services ? short(0) : a.area)
        .SetShort(20, national ? 1 : 0)
        .SetInt64(21, a.folio)
        .SetDate(22, a.paymentDate.isEmptyDay() ? qv::Date::fromYmd(1, 1, 1) : a.paymentDate)
        .SetText(23, blankIfEmpty(a.account.left(20)))
        .SetShort(24, a.bank)
        .SetText(25, QStringLiteral(" "))   // no payment receipt
        .SetText(26, QStringLiteral(" "));
    // Status 1, a header with the same key, is passed on unchanged, and HeaderOutcome later turns
    // it into Duplicate.
    if (const int st = ins.Execute(); st != 0)
        return st;
    return qv::data::CommitAll();
}

// A header not written leaves nothing of it (the caller's unit of work, if any,
// is rolled back with it).
int header(const VoucherArgs& a, bool services)
{
    // The rollback sits here and not in writeHeader, so that every early return in there is
    // covered by one place.
    const int status = writeHeader(a, services);
    if (status != 0)
        qv::data::RollbackAll();
    return status;
}

} // namespace

namespace revenue::zavod151 {

// Text for messages, not a key: series "A" with number "123" and series "A1" with number "23" both
// give "A123". Compare the separate fields to tell invoices apart.
QString InvoiceKey::Text() const { return qv::Trim(numser) + qv::Trim(numfact); }

} // namespace revenue::zavod151

namespace PELABORACEGAPMOV151CAB_MOD {
int Execute(const VoucherArgs& a) { return header(a, false); }
} // namespace PELABORACEGAPMOV151CAB_MOD

namespace PELABORACEGAPSERVCAB_MOD {
int Execute(const VoucherArgs& a) { return header(a, true); }
} // namespace PELABORACEGAPSERVCAB_MOD

namespace PELABORACEGAPMOV151_MOD {

namespace {

// Does its reading first (the invoice's mark, the voucher's last line number, the distribution
// rows) and only then writes. Each row gives one inserted line and one stamp; the line count and
// the invoice's mark follow when all rows are through. Any failure returns at once and leaves the
// undoing to Execute.
int write(const VoucherArgs& a, QString* cause)
{
    // A row another program holds, its wait given up, or a statement that
    // failed otherwise, its cause read at once (the caller's unit of work
    // then keeps nothing of the invoice).
    constexpr int kBusy = 3;
    constexpr int kFailed = 4;
    // Turns a database status into this procedure's own codes: 103 becomes 3, and any other
    // failure becomes 4 with its cause filled in. A held row leaves the cause untouched, and a
    // caller that does not want the cause may pass null.
    const auto stopped = [cause](int status) {
        if (status == 103)
            return kBusy;
        if (cause)
            *cause = qv::data::RefusalCause(status);
        return kFailed;
    };
    const QString object = QStringLiteral("PELABORACEGAPMOV151");
    const short type = revenue::zavod151::VoucherType(a.branch);
    const short conn = finan();

    Cursor& inv = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P10342"), object,
                                  QStringLiteral("SELECT rfcfact, FolioFiscal, ElaboroZavod151 FROM ZEP.FACT")
                                      + QLatin1String(InvoiceWhere));
    bindInvoice(inv, a);
    QString rfc, uuid;
    bool marked = false;
    int read = inv.FetchFirst();
    for (; read == 0; read = inv.FetchNext()) {
        rfc = qv::RTrim(inv.GetText(1));
        uuid = qv::RTrim(inv.GetText(2));
        marked = inv.GetShort(3) == 1;
    }
    inv.SetClosable();
    if (read != 101)
        return stopped(read);
    // An invoice enters one voucher only.
    if (marked)
        return 2;

    int line = 0;
    if (const int st =
            revenue::zavod151::LastVoucherLine(a.branch, a.unit, a.year, a.folio, object, QStringLiteral("P10343"), line);
        st != 0)
        return stopped(st);

    // The invoice's emfc and scfc are matched with SucCve and UopCve, and the warehouse is fixed
    // at 0, so alfc plays no part. The ORDER BY decides which row gets which line number.
    Cursor& dist = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P10344"), object,
        QStringLiteral("SELECT SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, CgSucOriF, CgUniOriF, "
                       "CgPartidaF, NumFolioFact, CgFechaFactF, CgAreaF, CgImporteF, CgImpIvaF FROM ZEP.FACT2 WHERE "
                       "SucCve = ? AND UopCve = ? AND AlmCve = 0 AND numser = ? AND NumFolioFact = ? ORDER BY "
                       "SucCve, UopCve, AlmCve, numser, ConsecutivoFact, CgSucOriF, CgUniOriF, CgPartidaF"));
    dist.SetShort(1, a.emfc).SetShort(2, a.scfc).SetText(3, a.numser).SetText(4, a.numfact);
    struct Row {
        short suc, uop, alm;
        QString numser, consecutive, tmp;
        short sucOri, uniOri;
        std::int32_t item;
        QString date;
        short area;
        qv::Currency amount, vat;
    };
    // The rows are copied to memory and the cursor is closed before the loop below updates the
    // same table, so the stamps never run against an open read of ZEP.FACT2.
    QList<Row> rows;
    for (read = dist.FetchFirst(); read == 0; read = dist.FetchNext()) {
        // The number is compared again in code, ignoring trailing blanks only, so a row that the
        // database matched by looser text rules is left out.
        if (qv::RTrim(dist.GetText(10)) != qv::RTrim(a.numfact))
            continue;
        rows << Row{dist.GetShort(1), dist.GetShort(2),  dist.GetShort(3),  dist.GetText(4),
                    dist.GetText(5),  dist.GetText(6),   dist.GetShort(7),  dist.GetShort(8),
                    dist.GetLong(9),  dist.GetDate(11).left(10), dist.GetShort(12), dist.GetCurrency(13),
                    dist.GetCurrency(14)};
    }
    dist.SetClosable();
    if (read != 101)
        return stopped(read);

    // The statement has 24 columns but 18 markers, the rest being constants. Markers 1 to 14 match
    // the column positions; CGMDEDUCIBLE, the fifteenth column, is a literal 0, so from there on a
    // marker stands one place before its column: marker 15 fills CGMFACTRFC, the sixteenth.
    Cursor& ins = Cursor::Declare(
        conn, QStringLiteral("P10345"), object,
        QStringLiteral("INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC, "
                       "CGMUNICVE, CGAREACONCVE, CGMSUCCVE, CGMFACTFOLIO, CGMPARTCVE, CGMIMPORTEIVA, CGMFACTFECHA, "
                       "CGMIMPORTE, CGMDEDUCIBLE, CGMFACTRFC, CGMTPOIVA, CGMAREACVE, CGMFACTFOLIOCFDI, CGMFACTCFDI, "
                       "CGMFACTVIGENCIA, CGMCONTRATONUM, CGMFACTLUGEXP, CGMFACTFOLIOCFD) VALUES (?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 'S', TO_DATE('0001-01-01', 'YYYY-MM-DD'), ' ', ' ', ' ')"));
    // The row is found again by nine columns. Their text values are bound just as they were read,
    // without trimming, so that the comparison meets the stored value.
    Cursor& stamp = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P10346"), object,
        QStringLiteral("UPDATE ZEP.FACT2 SET CgFolioF = ? WHERE SucCve = ? AND UopCve = ? AND AlmCve = ? AND "
                       "numser = ? AND ConsecutivoFact = ? AND FolioFactTmp1 = ? AND CgSucOriF = ? AND CgUniOriF = ? "
                       "AND CgPartidaF = ?"));
    const QString invoiceFolio = (qv::Trim(a.numser) + qv::Trim(a.numfact)).left(25);
    // Lives outside the loop because LineVatType needs the type of the preceding row. It starts
    // again at 0 for each invoice, so no type is carried from one invoice to the next.
    short vatType = 0;
    for (const Row& r : rows) {
        ++line;
        vatType = revenue::zavod151::LineVatType(r.vat, vatType);
        // Amounts change sign on their way into the voucher: a row of 1000 with VAT 160 is stored
        // as -1000 and -160 on branch 1, and as -1000 and 0 elsewhere. The VAT type is taken from
        // the row's own VAT on every branch, even where the stored VAT is 0.
        ins.SetShort(1, a.branch)
            .SetShort(2, a.unit)
            .SetShort(3, a.year)
            .SetLong(4, a.folio)
            .SetShort(5, type)
            .SetShort(6, short(line))
            .SetShort(7, r.uniOri)
            .SetShort(8, r.area)
            .SetShort(9, r.sucOri)
            .SetText(10, blankIfEmpty(invoiceFolio))
            .SetLong(11, r.item)
            .SetCurrency(12, a.branch == 1 ? -r.vat : qv::Currency())
            .SetDate(13, r.date.isEmpty() ? QStringLiteral("0001-01-01") : r.date)
            .SetCurrency(14, -r.amount)
            .SetText(15, blankIfEmpty(rfc.left(13)))
            .SetShort(16, vatType)
            .SetShort(17, r.area)
            .SetText(18, blankIfEmpty(uuid.left(36)));
        // A line of that number exists: the voucher is not written over it.
        if (const int st = ins.Execute(); st == 1)
            return 1;
        else if (st != 0)
            return stopped(st);
        stamp.SetLong(1, a.folio)
            .SetShort(2, r.suc)
            .SetShort(3, r.uop)
            .SetShort(4, r.alm)
            .SetText(5, r.numser)
            .SetText(6, r.consecutive)
            .SetText(7, r.tmp)
            .SetShort(8, r.sucOri)
            .SetShort(9, r.uniOri)
            .SetLong(10, r.item);
        if (const int st = stamp.Execute(); st != 0)
            return stopped(st);
    }

    // The last line number serves as the count, since numbering starts at 1 and rises by one per
    // line. It covers the whole voucher so far: after invoices of 3 and 2 rows the header holds 5.
    // An invoice without rows leaves the count as it was.
    if (const int st = revenue::zavod151::SetVoucherLineCount(a.branch, a.unit, a.year, a.folio, line, object,
                                                              QStringLiteral("P10347"));
        st != 0)
        return stopped(st);

    Cursor& mark = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P10348"), object,
                                   QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavod151 = 1") + QLatin1String(InvoiceWhere));
    bindInvoice(mark, a);
    // An invoice whose mark is not written would enter a second voucher.
    if (const int st = mark.Execute(); st != 0)
        return stopped(st);
    // Inside a caller's unit of work the voucher stands only after that unit's own Commit, because
    // a later invoice can still stop it.
    if (const int st = qv::data::CommitAll(); st != 0)
        return stopped(st);
    return 0;
}

} // namespace

// A procedure that did not do its part ends its work: nothing of it stays (the
// caller's unit of work, if any, is rolled back with it).
int Execute(const VoucherArgs& a, QString* cause)
{
    const int status = write(a, cause);
    if (status != 0)
        qv::data::RollbackAll();
    return status;
}

// Reads the invoice afresh and builds the XML as text, one Poliza element per row found. The
// stream writer escapes the attribute values. If the read yields no row, the result is a document
// with an empty Polizas element.
QString PolizasText(const VoucherArgs& a)
{
    qvcsgral_MOD::ConnectOnce();
    Cursor& r = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P10349"),
                                QStringLiteral("PELABORACEGAPMOV151"),
                                QStringLiteral("SELECT FolioFiscal, fecfact, emfc, scfc FROM ZEP.FACT")
                                    + QLatin1String(InvoiceWhere));
    bindInvoice(r, a);
    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Polizas"));
    for (int st = r.FetchFirst(); st == 0; st = r.FetchNext()) {
        w.writeEmptyElement(QStringLiteral("Poliza"));
        w.writeAttribute(QStringLiteral("UUID"), qv::RTrim(r.GetText(1)));
        w.writeAttribute(QStringLiteral("TIPO"), QStringLiteral("7"));
        w.writeAttribute(QStringLiteral("POLIZA"), QStringLiteral("0"));
        // The portal gets day first: 5 March 2024 is sent as 05/03/2024.
        w.writeAttribute(QStringLiteral("FECHA"),
                         qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDate(r.GetDate(2)), QStringLiteral("dd/mm/yyyy")));
        w.writeAttribute(QStringLiteral("CONTRARECIBO"), QStringLiteral("0"));
        // The folio goes out here only for branch 1. Folio 812 on branch 3 gives ZAVOD 0, and
        // CFDISPREFOLIOCOM below still carries 812.
        w.writeAttribute(QStringLiteral("ZAVOD"), QString::number(a.branch == 1 ? a.folio : 0));
        w.writeAttribute(QStringLiteral("ESTADOPROC"), QStringLiteral("1"));
        // Branch and unit are those stored with the invoice, which can differ from the voucher's,
        // since the panel also lists invoices of other units.
        w.writeAttribute(QStringLiteral("SUCURSAL"), QString::number(r.GetShort(3)));
        w.writeAttribute(QStringLiteral("UNIDAD"), QString::number(r.GetShort(4)));
        w.writeAttribute(QStringLiteral("ALMACEN"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("ANIO"), QString::number(a.year));
        w.writeAttribute(QStringLiteral("CFDISPREFOLIOCOM"), QString::number(a.folio));
    }
    r.SetClosable();
    w.writeEndElement();
    w.writeEndDocument();
    return text;
}

} // namespace PELABORACEGAPMOV151_MOD

namespace revenue::zavod151 {

int LastVoucherLine(short branch, short unit, short year, int folio, const QString& object, const QString& cursorName,
                    int& line)
{
    Cursor& last = Cursor::Declare(finan(), cursorName, object,
                                   QStringLiteral("SELECT MAX(CGMCONSEC) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE SUCCVE = ? "
                                                  "AND UNICVE = ? AND CGAYO = ? AND CGFOLIO = ? AND CGTPODOC = ?"));
    // The type is part of the voucher's key, so a voucher with the same folio and another type
    // does not affect the numbering.
    last.SetShort(1, branch).SetShort(2, unit).SetShort(3, year).SetLong(4, folio).SetShort(5, VoucherType(branch));
    // MAX gives one row, null without lines.
    const int st = last.FetchFirst();
    line = st == 0 ? last.GetLong(1) : 0;
    last.SetClosable();
    return st == 101 ? 0 : st;
}

int SetVoucherLineCount(short branch, short unit, short year, int folio, int lines, const QString& object,
                         const QString& cursorName)
{
    Cursor& count = Cursor::Declare(finan(), cursorName, object,
                                    QStringLiteral("UPDATE ZOZIDIZER3.ZAVOD SET CGCONTACONSEC = ? WHERE SUCCVE = ? AND "
                                                   "UNICVE = ? AND CGAYO = ? AND CGFOLIO = ? AND CGTPODOC = ?"));
    count.SetLong(1, lines).SetShort(2, branch).SetShort(3, unit).SetShort(4, year).SetLong(5, folio);
    count.SetShort(6, VoucherType(branch));
    return count.Execute();
}

// The rows of one invoice have to be passed in line order, each with the result of the one before:
// VATs of 16, 0 and -5 give 9, 11 and 11.
short LineVatType(const qv::Currency& vat, short previous)
{
    if (vat > qv::Currency())
        return 9;
    if (vat == qv::Currency())
        return 11;
    return previous;
}

// The lock comes before the folio, so a program that gives up waiting has not used a number. The
// lock's name includes the mark column, so callers with different columns do not wait for each
// other here.
int TakeVoucherFolio(const Request& q, const QString& markColumn, const QString& object, int& folio)
{
    folio = 0;
    // The invoices' marks are read and written under their lock, so that an
    // invoice enters one voucher, whichever program makes it.
    if (const int st = qv::once::HoldRow(qvmdlcon_MOD::ConnDefault, QStringLiteral("ZEP.FACT/") + markColumn, object);
        st != 0)
        return st;
    // A local copy, as the request is const. Whatever the call does to it, the voucher keeps the
    // year of the request.
    short year = q.year;
    const int st = q.branch == 1 ? PTRAEFOLIOCEGAP_MOD::Execute(folio, q.branch, q.unit, year)
                                 : PTRAEFOLIOEROGACION_MOD::Execute(q.year, q.branch, q.unit, folio, q.year);
    if (st != 0)
        return st;
    // A call that reports success without a positive folio is refused with 1, so no voucher is
    // written under number 0.
    return folio > 0 ? 0 : 1;
}

// A held header becomes DatabaseBusy and not Busy, because the message for Busy names an invoice
// and the header belongs to none.
Outcome HeaderOutcome(int status)
{
    return status == 1 ? Outcome::Duplicate : status == 103 ? Outcome::DatabaseBusy : Outcome::NotCommitted;
}

// Key fields come from the invoice, everything else from the request. The same folio and year go
// into every call, which is what puts all the invoices into one voucher.
VoucherArgs VoucherArgsFor(const Request& q, const InvoiceKey& k, int folio)
{
    VoucherArgs a;
    a.branch = q.branch;
    a.unit = q.unit;
    a.emfc = k.emfc;
    a.scfc = k.scfc;
    a.alfc = k.alfc;
    a.numser = k.numser;
    a.numfact = k.numfact;
    a.tipcte = k.tipcte;
    a.tipdoc = k.tipdoc;
    a.area = q.area;
    a.conceptText = q.conceptText;
    a.bank = q.bank;
    a.account = q.account;
    a.reference = q.reference;
    a.paymentDate = q.paymentDate;
    a.folio = folio;
    a.year = q.year;
    return a;
}

// Stops at the first step that fails and returns its outcome with folio 0. The outcome starts as
// NothingTicked, so an empty request returns at once without connecting.
Result MakeVoucher151(const Request& q)
{
    Result out;
    if (q.invoices.isEmpty())
        return out;   // nothing ticked: no folio is taken
    qvcsgral_MOD::ConnectOnce();
    {
        // The block ends the unit of work before the portal is called, so no lock or open
        // transaction waits on the network. Returning from inside the block skips Commit, and
        // nothing of the voucher is kept.
        qv::data::UnitOfWork work;
        int folio = 0;
        if (const int st = TakeVoucherFolio(q, QStringLiteral("ElaboroZavod151"), QStringLiteral("PELABORACEGAPMOV151"),
                                            folio);
            st != 0) {
            out.outcome = st == 103 ? Outcome::DatabaseBusy : Outcome::NoFolio;
            // Running out of numbers is not a database failure. The cause stays empty, and
            // OutcomeMessage then uses its shorter sentence.
            if (st != revenue::payments::NoNumberLeft)   // no free folio: not a refusal
                out.cause = qv::data::RefusalCause(st);
            return out;
        }
        // The header has to exist before the lines, because each invoice updates the line count in
        // it. The beneficiary is the client of the first invoice, whichever clients the others
        // have.
        if (const int st = PELABORACEGAPMOV151CAB_MOD::Execute(VoucherArgsFor(q, q.invoices.first(), folio)); st != 0) {
            out.outcome = HeaderOutcome(st);
            out.cause = qv::data::RefusalCause(st);
            return out;
        }
        for (const InvoiceKey& k : q.invoices) {
            // Despite its name this holds the result code of the line procedure, not a number of
            // lines. Code 1 has no branch of its own below and falls through to LineClash.
            const int lines = PELABORACEGAPMOV151_MOD::Execute(VoucherArgsFor(q, k, folio), &out.cause);
            if (lines != 0) {
                out.outcome = lines == 2   ? Outcome::AlreadyInVoucher
                              : lines == 3 ? Outcome::Busy
                              : lines == 4 ? Outcome::NotCommitted
                                           : Outcome::LineClash;
                out.stoppedAt = k;
                return out;
            }
        }
        if (const int st = work.Commit(); st != 0) {
            out.outcome = Outcome::NotCommitted;
            out.cause = qv::data::RefusalCause(st);
            return out;
        }
        // Set only after the commit, so a folio other than 0 in the result means that the voucher
        // exists.
        out.folio = folio;
        out.outcome = Outcome::Done;
    }
    // The voucher stands; the portal is told of each invoice.
    for (const InvoiceKey& k : q.invoices) {
        // A fresh record per invoice: a failed report is noted and the loop goes on, so one
        // refusal does not keep the remaining invoices from being reported.
        PortalFailure f;
        f.invoice = k;
        try {
            Web_CFDI_Polizas polizas;
            polizas.execute(PELABORACEGAPMOV151_MOD::PolizasText(VoucherArgsFor(q, k, out.folio)));
            // The SOAP code and text are shared state, so they are copied before the next report
            // can replace them. A call can fail without throwing, and then this code is the only
            // sign of it.
            f.code = qv::net::SOAPParm_mod::SoapErrCode;
            f.text = qv::net::SOAPParm_mod::SoapErrText;
        } catch (const qv::QvError& e) {
            // A fatal data error is not a portal failure and goes on to the caller as an
            // exception; the voucher is already committed by then.
            if (e.number() == qv::ErrFatalData)
                throw;
            // The SOAP client's own code and text win when it has set them; otherwise the number
            // and text of the exception stand in, so the user gets some reason either way.
            f.code = qv::net::SOAPParm_mod::SoapErrCode != 0 ? qv::net::SOAPParm_mod::SoapErrCode : e.number();
            f.text = qv::net::SOAPParm_mod::SoapErrCode != 0 ? qv::net::SOAPParm_mod::SoapErrText : e.text();
        }
        if (f.code != 0)
            out.portalFailures << f;
    }
    return out;
}

QString OutcomeMessage(const Result& r)
{
    // Each refusal returns its own sentence; only Done leaves the switch and reaches the folio
    // text below.
    switch (r.outcome) {
    case Outcome::NothingTicked:
        return QStringLiteral("No hay facturas seleccionadas");
    case Outcome::NoFolio:
        return r.cause.isEmpty() ? QStringLiteral("No se pudo obtener el folio del ZAVOD")
                                 : QStringLiteral("No se pudo obtener el folio del ZAVOD: %1").arg(r.cause);
    case Outcome::Duplicate:
        return QStringLiteral("El ZAVOD ya existe; no se elaboro");
    case Outcome::AlreadyInVoucher:
        return QStringLiteral("La factura %1 ya tiene ZAVOD; no se elaboro").arg(r.stoppedAt.Text());
    case Outcome::LineClash:
        // Without an invoice in stoppedAt the sentence leaves the number out, so the user does not
        // see a gap in it.
        if (r.stoppedAt.Text().isEmpty())
            return QStringLiteral("Un movimiento ya existe en el ZAVOD; no se elaboro");
        return QStringLiteral("Un movimiento de la factura %1 ya existe en el ZAVOD; no se elaboro")
            .arg(r.stoppedAt.Text());
    case Outcome::NotCommitted:
        return r.cause.isEmpty() ? QStringLiteral("No se pudo guardar el ZAVOD; no se elaboro")
                                 : QStringLiteral("No se pudo guardar el ZAVOD: %1; no se elaboro").arg(r.cause);
    case Outcome::NoSeries:
        return QStringLiteral("La unidad no tiene serie de facturas; no se elaboro el ZAVOD");
    case Outcome::NotDistributed:
        return r.cause.isEmpty()
                   ? QStringLiteral("No se pudo distribuir la factura %1; no se elaboro el ZAVOD").arg(r.stoppedAt.Text())
                   : QStringLiteral("No se pudo distribuir la factura %1: %2; no se elaboro el ZAVOD")
                         .arg(r.stoppedAt.Text(), r.cause);
    case Outcome::Busy:
        return qv::data::HeldMessage(
            QStringLiteral("Otro usuario está modificando la factura %1; no se elaboro el ZAVOD").arg(r.stoppedAt.Text()),
            QStringLiteral("no se elaboro el ZAVOD"));
    case Outcome::DatabaseBusy:
        return qv::data::HeldMessage(QStringLiteral("Otra sesión está elaborando un ZAVOD u ocupando la base de datos; "
                                                    "no se elaboro el ZAVOD. Intente de nuevo."),
                                     QStringLiteral("no se elaboro el ZAVOD"));
    case Outcome::Done:
        break;
    }
    QString text = QStringLiteral("Numero de ZAVOD Asignado -> ") + qv_stdfu_mod::StrNumber(double(r.folio), 6, 0);
    // Each failed report adds a line of its own under the folio, so the user sees that the voucher
    // was made and which invoices the portal lacks.
    for (const PortalFailure& f : r.portalFailures)
        text += QStringLiteral("\nNo se informo al portal CFDI la factura %1: %2 %3")
                    .arg(f.invoice.Text())
                    .arg(f.code)
                    .arg(f.text);
    return text;
}

// Changes the caller's date as well as returning the year, and the two belong together in the
// request. With a server date in 2025, a payment date of 3 November 2024 becomes 31 December 2024
// and the year is 2024; one of May 2022 gives the same result. An empty date, or one in 2025 or
// later, stays as it is with year 2025.
short VoucherYear(const qv::Date& serverDate, qv::Date& paymentDate)
{
    const int serverYear = serverDate.year();
    if (!paymentDate.isEmptyDay() && paymentDate.year() < serverYear) {
        paymentDate = qv::Date::fromYmd(serverYear - 1, 12, 31);
        return short(serverYear - 1);
    }
    return short(serverYear);
}

QString PrintPage(const QString& environment, short branch, short unit, short year, int folio)
{
    return revenue::payments::ZavodPageUrl(environment, QStringLiteral("oimprimecegapnacional"),
                                           QStringLiteral("oimprimeerogacion"), branch, unit, year, folio);
}

bool OpenPrintPage(const QString& environment, short branch, short unit, short year, int folio)
{
    return revenue::payments::OpenZavodPage(PrintPage(environment, branch, unit, year, folio));
}

} // namespace revenue::zavod151

namespace revenue {

// The flag makes repeated calls harmless: only the first one adds the forms.
void RegisterZavod151Screens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using qv::screens::registry::Add;
    // The unary plus turns the lambda into a plain function pointer, and the const auto& return
    // type hands out the declaration itself and not a copy. The second lambda creates a new panel
    // at each call.
    Add(+[]() -> const auto& { return WSELECCIONCEGAP151::Declaration(false); }, [] { return new WSELECCIONCEGAP151; });
    // The true here has to go with the services panel; with false the registry would pair that
    // panel with the fields of the movement-151 form.
    Add(+[]() -> const auto& { return WSELECCIONCEGAP151::Declaration(true); }, [] { return new WSELECCIONFACTURASERVICIO; });
}

} // namespace revenue
