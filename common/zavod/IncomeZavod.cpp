#include "common/zavod/IncomeZavod.h"

#include "security/SecurityProgram.h"

#include "common/once/MadeOnce.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"
#include "runtime/data/Status.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/ShellAccess.h"

#include <QDate>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <functional>

using qv::data::Cursor;

namespace {

constexpr std::int64_t kLastFolio = 999999;   // folios have six digits
constexpr int kLastLine = 999;                // line numbers have three

short finan() {
    qvcsgral_MOD::ConnectOnce();
    return qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connfinan);
}

QString serverDate() {
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    return now.isEmpty() ? qv::Date::Today().toQDate().toString(QStringLiteral("yyyy-MM-dd")) : now.left(10);
}

} // namespace

// ------------------------------------------------------------------ folios

namespace {

// A folio of a counter table of finan, drawn and committed: 0 and the folio;
// NoNumberLeft past six digits; or the status that stopped it. A draw that
// stops leaves nothing open: the series' lock and whatever the draw wrote
// are rolled back here (the caller's unit with them, when there is one), so
// that no other program waits for a folio this one did not take.
int DrawFolio(const qv::data::NumberSeries& s, const QString& insertSql, const QString& insertCursor,
              const std::function<void(Cursor&)>& bindKey, int& folio) {
    folio = 0;
    Cursor& ins = Cursor::Declare(s.conn, insertCursor, s.objectName, insertSql);
    std::int64_t number = 0;
    const int st = qv::data::AllocateNumber(
        s, bindKey,
        [&](std::int64_t n) {
            if (n > kLastFolio)
                return revenue::payments::NoNumberLeft;
            bindKey(ins);
            ins.SetLong(4, std::int32_t(n));
            return ins.Execute();
        },
        &number);
    if (st != 0) {
        qv::data::RollbackAll();
        return st;
    }
    // The folio is the caller's only once its row is committed: a commit the
    // database refuses leaves no folio, told as a failure.
    if (const int committed = qv::data::CommitAll(); committed != 0) {
        qv::data::RollbackAll();
        return committed;
    }
    folio = int(number);
    return 0;
}

} // namespace

namespace PTRAEFOLIOCEGAP_MOD {

int Execute(int& Folio, short SucCve, short UniCve, short& CnAyo) {
    qv::data::NumberSeries s;
    s.conn = finan();
    s.series = QStringLiteral("ZOZIDIZER3.FOLIOSCEGAPNACIONAL/%1/%2/%3").arg(SucCve).arg(UniCve).arg(CnAyo);
    s.objectName = QStringLiteral("PTRAEFOLIOCEGAP_MOD");
    s.cursorName = QStringLiteral("P09342");
    s.maxSql = QStringLiteral("SELECT MAX(CnFolio) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL WHERE SucCve = ? AND "
                              "UniCve = ? AND CnAyo = ?");
    return DrawFolio(s,
                     QStringLiteral("INSERT INTO ZOZIDIZER3.FOLIOSCEGAPNACIONAL (SucCve, UniCve, CnAyo, CnFolio) "
                                    "VALUES (?, ?, ?, ?)"),
                     QStringLiteral("P09343"),
                     [&](Cursor& c) { c.SetShort(1, SucCve).SetShort(2, UniCve).SetShort(3, CnAyo); }, Folio);
}

} // namespace PTRAEFOLIOCEGAP_MOD

namespace PTRAEFOLIOEROGACION_MOD {

int Execute(short FolioAyo, short SucCve, short UniCve, int& FolioNum, short) {
    qv::data::NumberSeries s;
    s.conn = finan();
    s.series = QStringLiteral("ZOZIDIZER3.FOLIO/3/%1/%2/%3").arg(FolioAyo).arg(SucCve).arg(UniCve);
    s.objectName = QStringLiteral("PTRAEFOLIOEROGACION_MOD");
    s.cursorName = QStringLiteral("P09362");
    s.maxSql = QStringLiteral("SELECT MAX(FolioNum) FROM ZOZIDIZER3.FOLIO WHERE TipoDoc = 3 AND FolioAyo = ? AND "
                              "SucCve = ? AND UniCve = ?");
    return DrawFolio(s,
                     QStringLiteral("INSERT INTO ZOZIDIZER3.FOLIO (TipoDoc, FolioAyo, SucCve, UniCve, FolioNum) VALUES "
                                    "(3, ?, ?, ?, ?)"),
                     QStringLiteral("P09363"),
                     [&](Cursor& c) { c.SetShort(1, FolioAyo).SetShort(2, SucCve).SetShort(3, UniCve); }, FolioNum);
}

} // namespace PTRAEFOLIOEROGACION_MOD

// ------------------------------------------------------------------ header

namespace PELABORACEGAPINGCAB_MOD {

QString Concept(const QString& conceptText, const QString& series, const QString& number, const QString& uuid) {
    // The receipt's mark is what the voucher is found by: a long comment is
    // cut, never the mark.
    const QString mark = QStringLiteral("-- Recibo de Ingreso --") + series + u'/' + number +
                         QStringLiteral("-- CFDI --") + uuid;
    return qv::Trim(conceptText).left(std::max<qsizetype>(0, ConceptWidth - mark.size())) + mark;
}

namespace {

int write(const Args& a) {
    qvcsgral_MOD::ConnectOnce();
    const QString today = serverDate();
    Cursor& r = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P09932"),
                                QStringLiteral("PELABORACEGAPINGCAB_MOD"),
                                QStringLiteral("SELECT tipdoc, numfact, numser, scfc, emfc, ncliente, nomcliente, "
                                               "rfcfact, alfc, tipcte FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND "
                                               "numser = ? AND numfact = ? AND tipdoc = ? ORDER BY emfc, scfc"));
    r.SetShort(1, a.branch).SetShort(2, a.unit).SetText(3, a.series).SetText(4, a.number).SetShort(5, a.tipdoc);
    int client = 0;
    QString name;
    int read = r.FetchFirst();
    for (; read == 0; read = r.FetchNext()) {
        client = r.GetLong(6);
        name = qv::RTrim(r.GetText(7));
    }
    r.SetClosable();
    // A voucher is not written without its beneficiary because it could not be read.
    if (read != 101)
        return read;

    const bool national = a.branch == 1;
    const auto text = [](const QString& t, int width) {
        const QString v = t.left(width);
        return v.isEmpty() ? QStringLiteral(" ") : v;   // a text without value holds one blank
    };
    QString user = qv::security::Session::Account();
    Cursor& ins = Cursor::Declare(
        finan(), QStringLiteral("P09933"), QStringLiteral("PELABORACEGAPINGCAB_MOD"),
        revenue::payments::ZavodHeaderInsert());
    // Another program's write is waited for (and the wait told), as every write does.
    ins.SetLockRetry(true);
    ins.SetShort(1, a.branch)
        .SetShort(2, a.unit)
        .SetShort(3, a.year)
        .SetLong(4, a.folio)
        .SetShort(5, revenue::payments::VoucherType(a.branch))
        .SetText(6, QStringLiteral(" "))
        .SetLong(7, client)
        .SetText(8, text(name, 80))
        .SetShort(9, national ? 11 : 0)
        .SetShort(10, a.area)
        .SetLong(11, 50)
        .SetShort(12, 1)
        .SetText(13, text(qv::Trim(user), 20))
        .SetDate(14, today)
        .SetText(15, QStringLiteral(" "))
        .SetShort(16, 3)
        .SetText(17, text(Concept(a.conceptText, a.series, a.number, a.uuid), ConceptWidth))
        .SetLong(18, national ? a.folio : 0)
        .SetShort(19, a.area)
        .SetShort(20, national ? 1 : 0)
        .SetInt64(21, a.folio)
        .SetDate(22, a.incomeDate.isEmptyDay() ? qv::Date::fromYmd(1, 1, 1) : a.incomeDate)
        .SetText(23, text(a.account, 20))
        .SetShort(24, a.bank)
        .SetText(25, text(qv::RTrim(a.series), 7))
        .SetText(26, text(qv::RTrim(a.number), 8));
    if (const int st = ins.Execute(); st != 0)
        return st;
    return qv::data::CommitAll();
}

} // namespace

// A procedure that did not do its part ends its work: nothing of it stays (the
// caller's unit of work, if any, is rolled back with it).
int Execute(const Args& a) {
    const int status = write(a);
    if (status != 0)
        qv::data::RollbackAll();
    return status;
}

} // namespace PELABORACEGAPINGCAB_MOD

// ------------------------------------------------------------------- lines

namespace {

// The voucher lines of a receipt's distribution rows: those of the receipt
// number (CgFolioF) or, when a consecutive is given, of that consecutive.
struct LineCursors {
    const char* object;
    const char* last;
    const char* rows;
    const char* insert;
    const char* header;
};

int linesWritten(const LineCursors& k, short branch, short unit, const QString& series, int folio, int receipt,
                 const QString& consecutive, short year) {
    const short conn = finan();
    const QString object = QString::fromLatin1(k.object);
    const short type = revenue::payments::VoucherType(branch);

    // Line numbers continue after the last line of the year and folio.
    Cursor& last = Cursor::Declare(conn, QString::fromLatin1(k.last), object,
                                   QStringLiteral("SELECT MAX(CGMCONSEC) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGAYO = ? "
                                                  "AND CGFOLIO = ?"));
    last.SetShort(1, year).SetLong(2, folio);
    // MAX gives one row, null without lines: a read that failed gives none.
    const int read = last.FetchFirst();
    int line = read == 0 ? last.GetLong(1) : 0;
    last.SetClosable();
    if (read != 0 && read != 101)
        return read;

    const QString rowsSql =
        QStringLiteral("SELECT CgUniOriF, CgAreaF, CgSucOriF, CgSerieOrigen, NumFolioFact, CgPartidaF, CgImpIvaF, "
                       "CgFechaFactF, CgImporteF, CgRfcF, CgFolioCFDI, CgmFactFolioF FROM ZEP.FACT2 WHERE SucCve = ? "
                       "AND UopCve = ? AND AlmCve = 0 AND numser = ? AND ") +
        (consecutive.isEmpty() ? QStringLiteral("CgFolioF = ?") : QStringLiteral("ConsecutivoFact = ?")) +
        QStringLiteral(" ORDER BY SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, CgSucOriF, "
                       "CgUniOriF, CgPartidaF");
    Cursor& dist = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(k.rows), object, rowsSql);
    dist.SetShort(1, branch).SetShort(2, unit).SetText(3, series);
    if (consecutive.isEmpty())
        dist.SetLong(4, receipt);
    else
        dist.SetText(4, consecutive);
    Cursor& ins = Cursor::Declare(
        conn, QString::fromLatin1(k.insert), object,
        QStringLiteral("INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC, "
                       "CGMUNICVE, CGAREACONCVE, CGMSUCCVE, CGMFACTFOLIO, CGMPARTCVE, CGMIMPORTEIVA, CGMFACTFECHA, "
                       "CGMIMPORTE, CGMDEDUCIBLE, CGMFACTRFC, CGMAREACVE, CGMFACTFOLIOCFDI, CGMFACTCFDI, "
                       "CGMFACTFOLIOCFD, CGMFACTVIGENCIA, CGMCONTRATONUM, CGMFACTLUGEXP, CGMTPOIVA) VALUES (?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, TO_DATE('0001-01-01', 'YYYY-MM-DD'), ' ', "
                       "' ', 0)"));
    ins.SetLockRetry(true);
    bool any = false;
    int st = dist.FetchFirst();
    for (; st == 0; st = dist.FetchNext()) {
        if (line >= kLastLine) {
            dist.SetClosable();
            return revenue::payments::NoNumberLeft;   // no line number left in the voucher
        }
        any = true;
        ++line;
        const std::int32_t item = dist.GetLong(6);
        const qv::Currency importe = dist.GetCurrency(9);
        const qv::Currency iva = branch == 1 ? -dist.GetCurrency(7) : qv::Currency();
        const auto blank = [](const QString& t) { return t.isEmpty() ? QStringLiteral(" ") : t; };
        QString fecha = dist.GetDate(8).left(10);
        ins.SetShort(1, branch)
            .SetShort(2, unit)
            .SetShort(3, year)
            .SetLong(4, folio)
            .SetShort(5, type)
            .SetShort(6, short(line))
            .SetShort(7, dist.GetShort(1))
            .SetShort(8, dist.GetShort(2))
            .SetShort(9, dist.GetShort(3))
            .SetText(10, blank((qv::Trim(dist.GetText(4)) + u'/' + qv::Trim(dist.GetText(5))).left(25)))
            .SetLong(11, item)
            .SetCurrency(12, iva)
            .SetDate(13, fecha.isEmpty() ? QStringLiteral("0001-01-01") : fecha)
            .SetCurrency(14, item == 39908045 ? importe : -importe)
            .SetShort(15, 0)
            .SetText(16, blank(qv::RTrim(dist.GetText(10))))
            .SetShort(17, dist.GetShort(2))
            .SetText(18, blank(qv::RTrim(dist.GetText(11))))
            .SetText(19, QStringLiteral("S"))
            .SetText(20, blank(qv::RTrim(dist.GetText(12))));
        // The first line not written stops the voucher (1: a line of that
        // number exists; 103: another program holds it, the wait given up).
        if (const int written = ins.Execute(); written != 0) {
            dist.SetClosable();
            return written;
        }
    }
    dist.SetClosable();
    if (st != 101)
        return st;
    if (any) {
        Cursor& up = Cursor::Declare(conn, QString::fromLatin1(k.header), object,
                                     QStringLiteral("UPDATE ZOZIDIZER3.ZAVOD SET CGCONTACONSEC = ? WHERE SUCCVE = ? "
                                                    "AND UNICVE = ? AND CGAYO = ? AND CGFOLIO = ? AND CGTPODOC = ?"));
        up.SetLockRetry(true);
        up.SetLong(1, line).SetShort(2, branch).SetShort(3, unit).SetShort(4, year).SetLong(5, folio).SetShort(6, type);
        if (const int counted = up.Execute(); counted != 0)
            return counted;
    }
    return qv::data::CommitAll();
}

// Lines not all written leave none of them (the caller's unit of work, if any,
// is rolled back with them).
int writeLines(const LineCursors& k, short branch, short unit, const QString& series, int folio, int receipt,
               const QString& consecutive, short year) {
    const int status = linesWritten(k, branch, unit, series, folio, receipt, consecutive, year);
    if (status != 0)
        qv::data::RollbackAll();
    return status;
}

} // namespace

namespace PELABORACEGAPINGDETPE_MOD {

int Execute(short branch, short unit, const QString& series, int folio, const QString& number, short year) {
    return writeLines({"PELABORACEGAPINGDETPE_MOD", "P10012", "P10013", "P10014", "P10015"}, branch, unit, series,
                      folio, int(qv_stdfu_mod::ToLong(qv::Trim(number))), QString(), year);
}

} // namespace PELABORACEGAPINGDETPE_MOD

namespace PELABORACEGAPINGDET_MOD {

int Execute(short branch, short unit, const QString& series, int folio, const QString& consecutive, short year) {
    return writeLines({"PELABORACEGAPINGDET_MOD", "P09942", "P09943", "P09944", "P09945"}, branch, unit, series,
                      folio, 0, consecutive.isEmpty() ? QStringLiteral(" ") : consecutive, year);
}

} // namespace PELABORACEGAPINGDET_MOD

// ------------------------------------------------------------------- chain

namespace revenue::payments {

short VoucherType(short branch) { return branch == 1 ? 12 : 4; }

QString ZavodHeaderInsert() {
    return QStringLiteral(
        "INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGOFCANC, CGNUMBEN, CGNOMBEN, "
        "CGSTATUS, CGAREASOLCVE, CGFOLIOCOMPROBA, CGTPOBEN, CGUSUCTA, CGFCHELAB, CGJUSTCANCEL, CGTPOPAGO, "
        "CGCONCEPTO, CGFOLIODEF, CGAREAREGPAGA, CGTRANSNAC, CgNumIngreso, CgFchIngreso, CgBcoCtaIng, "
        "CgBcoCveIng, CGIMPPASAJE, CGCONTACONSEC, CGTPOCOMISION, CGNUMEXP, CGTRANSTERR, CGUSUIP, CGPOLINOM, "
        "CGIMPGASOLINA, CGNUMCHEQUE, CGIMPDEVOLUCION, CGNUMDEVOLUCION, CGIMPPPEAJE, CGOBSERVACION, CGKM, "
        "CGFOLIOCECOPRE, CGBCOCVE, CGFCHCHEQUE, CGBCOCTA, CGFOLIOACOMP, CGVIAFUN, CGCEGAPNOM, CgRecSerie, "
        "CgRecNumero) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, "
        "0, ' ', 0, 0, 0, 0, 0, 0, ' ', 0, 0, 0, TO_DATE('0001-01-01', 'YYYY-MM-DD'), ' ', 0, 0, 0, ?, ?)");
}

namespace {

// The receipt's own lock, under which its voucher is looked for and made.
QString ReceiptLock(const IncomeZavodRequest& q) {
    return QStringLiteral("ZOZIDIZER3.ZAVOD/%1/%2/%3/%4").arg(q.branch).arg(q.unit).arg(q.series, q.number);
}

} // namespace

int MakeIncomeZavod(const IncomeZavodRequest& q, int& folio) {
    folio = 0;
    PELABORACEGAPINGCAB_MOD::Args a;
    a.branch = a.receiptBranch = q.branch;
    a.unit = a.receiptUnit = q.unit;
    a.series = q.series;
    a.number = q.number;
    a.area = q.area;
    a.conceptText = q.conceptText;
    a.bank = q.bank;
    a.account = q.account;
    a.reference = q.reference;
    a.incomeDate = q.incomeDate;
    a.uuid = q.uuid;
    a.year = q.year;
    // A receipt has one income voucher: one it has already is the answer,
    // and no folio is drawn for it.
    if (const int there = FindIncomeZavod(q.branch, q.unit, q.series, q.number, &folio); there != 101) {
        if (there != 0)
            folio = 0;
        return there == 0 ? IncomeZavodThere : there;
    }
    // Each folio is committed as it is drawn, before its voucher is written:
    // a folio once drawn is never drawn again, whatever becomes of the
    // voucher, and a gap is never filled. A folio that meets a voucher
    // already there (one written without drawing it) is passed over and the
    // next one drawn, until one is free or the numbering has no more.
    for (;;) {
        int taken = 0;
        short year = q.year;
        const int st = (q.branch == 1 || q.branch == 20)
                           ? PTRAEFOLIOCEGAP_MOD::Execute(taken, q.branch, q.unit, year)
                           : PTRAEFOLIOEROGACION_MOD::Execute(q.year, q.branch, q.unit, taken, q.year);
        if (st != 0 || taken <= 0)
            return st != 0 ? st : NoNumberLeft;
        // The voucher, header and lines, is written whole or not at all, and
        // only while the receipt has none: asked under the receipt's own
        // lock, once another program making it has committed (its voucher is
        // then the answer; the folio drawn here stays drawn).
        qv::data::UnitOfWork work;
        a.folio = taken;
        int existing = 0;
        bool another = false;
        const qv::once::Once once = qv::once::MakeOnce(
            finan(), ReceiptLock(q), QStringLiteral("PELABORACEGAPINGCAB_MOD"),
            [&] {
                const int there = FindIncomeZavod(q.branch, q.unit, q.series, q.number, &existing);
                return there == 0 ? 1 : there == 101 ? 0 : there;
            },
            [&] {
                const int header = PELABORACEGAPINGCAB_MOD::Execute(a);
                if (header == 1) {
                    another = true;   // that voucher is another's: no line joins it
                    return header;
                }
                if (header != 0)
                    return header;
                return q.consecutive.isEmpty()
                           ? PELABORACEGAPINGDETPE_MOD::Execute(q.branch, q.unit, q.series, taken, q.number, q.year)
                           : PELABORACEGAPINGDET_MOD::Execute(q.branch, q.unit, q.series, taken, q.consecutive,
                                                              q.year);
            });
        if (another)
            continue;
        if (once.outcome == qv::once::Once::Already) {
            folio = existing;
            return IncomeZavodThere;
        }
        if (once.outcome != qv::once::Once::Made)
            return once.status != 0 ? once.status : 1;
        const int committed = work.Commit();
        if (committed != 0)
            return committed;
        folio = taken;
        return 0;
    }
}

QString IncomeZavodRefusal(int status) {
    if (status == 0 || status == NoNumberLeft || status == IncomeZavodThere)
        return {};
    return QStringLiteral(": ") + qv::data::RefusalCause(status);
}

namespace {

// What every income voucher's concept ends with: the receipt's mark,
// "-- Recibo de Ingreso --<series>/<number>-- CFDI --<uuid>".
const QString kReceiptMark = QStringLiteral("-- Recibo de Ingreso --");
const QString kUuidMark = QStringLiteral("-- CFDI --");

// The receipt an income voucher's concept names, "<series>/<number>": the one
// of its last mark (the concept's own text comes before the mark and may name
// any receipt); "" when it names none.
QString ReceiptNamed(const QString& text) {
    const qsizetype at = text.lastIndexOf(kReceiptMark);
    if (at < 0)
        return {};
    const qsizetype from = at + kReceiptMark.size();
    const qsizetype uuid = text.indexOf(kUuidMark, from);
    return uuid < 0 ? QString() : text.mid(from, uuid - from);
}

QString ReceiptKey(const QString& series, const QString& number) {
    return qv::RTrim(series) + u'/' + qv::RTrim(number);
}

// The receipt a voucher is made for, "<series>/<number>", as every look for
// a receipt's voucher decides it: the receipt its key keeps; for a voucher
// made before the key was kept (its key NULL), the one its concept's last
// mark names. A blank key is a voucher made for no receipt (the
// movement-151 and services vouchers): it names none, whatever its concept
// says.
QString VoucherReceipt(const QString& keySeries, const QString& keyNumber, bool keyKept, const QString& conceptText) {
    if (!keyKept)
        return ReceiptNamed(conceptText);
    return qv::RTrim(keyNumber).isEmpty() ? QString() : ReceiptKey(keySeries, keyNumber);
}

// A text for LIKE that matches itself alone: its wildcards, and the escape
// character, escaped with '!'.
QString LikeLiteral(const QString& text) {
    QString out;
    for (const QChar ch : text) {
        if (ch == u'%' || ch == u'_' || ch == u'!')
            out += u'!';
        out += ch;
    }
    return out;
}

} // namespace

int FindIncomeZavod(short branch, short unit, const QString& series, const QString& number, int* folio) {
    const short conn = finan();
    if (folio)
        *folio = 0;
    // The voucher that names the receipt by its key.
    Cursor& byKey = Cursor::Declare(conn, QStringLiteral("P09934"), QStringLiteral("PELABORACEGAPINGCAB_MOD"),
                                    QStringLiteral("SELECT CGFOLIO FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = ? AND UNICVE = ? "
                                                   "AND CgRecSerie = ? AND CgRecNumero = ? ORDER BY CGAYO, CGFOLIO"));
    byKey.SetShort(1, branch).SetShort(2, unit).SetText(3, qv::RTrim(series)).SetText(4, qv::RTrim(number));
    int st = byKey.FetchFirst();
    if (st == 0 && folio)
        *folio = byKey.GetLong(1);
    byKey.SetClosable();
    if (st != 101)
        return st;
    // One made before the key was kept: the receipt its concept's mark names,
    // read exactly (no wildcard, no case folded, no receipt the concept's own
    // text names).
    Cursor& before = Cursor::Declare(
        conn, QStringLiteral("P09936"), QStringLiteral("PELABORACEGAPINGCAB_MOD"),
        QStringLiteral("SELECT CGFOLIO, CGCONCEPTO FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = ? AND UNICVE = ? AND "
                       "CgRecNumero IS NULL AND CGCONCEPTO LIKE ? ESCAPE '!' ORDER BY CGAYO, CGFOLIO"));
    const QString wanted = ReceiptKey(series, number);
    before.SetShort(1, branch).SetShort(2, unit).SetText(
        3, u'%' + LikeLiteral(kReceiptMark + wanted + kUuidMark) + u'%');
    for (st = before.FetchFirst(); st == 0; st = before.FetchNext())
        if (VoucherReceipt(QString(), QString(), false, before.GetText(2)) == wanted) {
            if (folio)
                *folio = before.GetLong(1);
            break;
        }
    before.SetClosable();
    return st;
}

IncomeVouchers::IncomeVouchers(short branch, short unit) {
    const short conn = finan();
    Cursor& c = Cursor::Declare(conn, QStringLiteral("P09935"), QStringLiteral("PELABORACEGAPINGCAB_MOD"),
                                QStringLiteral("SELECT CgRecSerie, CgRecNumero, CGCONCEPTO, CASE WHEN CgRecNumero "
                                               "IS NULL THEN 0 ELSE 1 END FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = ? AND "
                                               "UNICVE = ? AND CGCONCEPTO LIKE ?"));
    c.SetFetchSize(200);
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, u'%' + kReceiptMark + u'%');
    // Each income voucher's receipt, as FindIncomeZavod decides it.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const QString receipt = VoucherReceipt(c.GetText(1), c.GetText(2), c.GetShort(4) == 1, c.GetText(3));
        if (!receipt.isEmpty())
            receipts_.insert(receipt);
    }
    c.SetClosable();
}

bool IncomeVouchers::Has(const ReceiptOfVoucher& r) const { return receipts_.contains(ReceiptKey(r.series, r.number)); }

std::vector<bool> HaveIncomeZavods(short branch, short unit, const std::vector<ReceiptOfVoucher>& receipts) {
    std::vector<bool> out(receipts.size(), false);
    if (receipts.empty())
        return out;
    const IncomeVouchers vouchers(branch, unit);
    for (std::size_t i = 0; i < receipts.size(); ++i)
        out[i] = vouchers.Has(receipts[i]);
    return out;
}

QString ZavodPageUrl(const QString& environment, const QString& nationalPage, const QString& otherPage, short branch,
                     short unit, short year, int folio) {
    return ZavodPageUrl(environment, nationalPage, otherPage, branch, unit, year, folio, VoucherType(branch));
}

QString ZavodPageUrl(const QString& environment, const QString& nationalPage, const QString& otherPage, short branch,
                     short unit, short year, int folio, short type) {
    const bool qa = qv::RTrim(environment) == u"Ambiente QA";
    const QString host =
        qv::net::SOAPParm_mod::Host(qa ? QStringLiteral("zavod_print_qa") : QStringLiteral("zavod_print")).trimmed();
    if (host.isEmpty())
        return {};
    QUrl url(host.contains(u"://") ? host : QStringLiteral("http://") + host);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    url.setPath(QStringLiteral("/zepV3/servlet/") + (branch == 1 ? nationalPage : otherPage));
    url.setQuery(QStringLiteral("%1,%2,%3,%4,%5").arg(branch).arg(unit).arg(year).arg(folio).arg(type));
    return url.toString();
}

bool OpenZavodPage(const QString& url) {
    if (url.isEmpty())
        return false;
    const QString host = QUrl(url).host();
    QStringList allowed = qv::AllowedHosts();
    if (!allowed.contains(host, Qt::CaseInsensitive)) {
        allowed << host;
        qv::SetAllowedHosts(allowed);
    }
    return clsQVShell().QVOpenDoc(url) == 0;
}

QString ZavodPrintPage(const QString& environment, short branch, short unit, short year, int folio) {
    return ZavodPageUrl(environment, QStringLiteral("oimprimecegapnacional_ingreso"), QStringLiteral("oimprimeingreso"),
                        branch, unit, year, folio);
}

bool OpenZavodPrintPage(const QString& environment, short branch, short unit, short year, int folio) {
    return OpenZavodPage(ZavodPrintPage(environment, branch, unit, year, folio));
}

} // namespace revenue::payments
