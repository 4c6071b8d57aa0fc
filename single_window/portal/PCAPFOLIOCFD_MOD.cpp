/*
 * Records one CFDI as a supplier document. Execute() trims the keys, takes the server's date and
 * runs attempt() up to three times, each pass in its own unit of work. attempt() sees to the
 * supplier's header, checks who holds the UUID and what is stored under the number, and then
 * updates or inserts the row. Its outcome decides between commit, rollback with a text, and
 * rollback with another pass. An empty text returned means recorded and committed.
 */
#include "single_window/portal/PCAPFOLIOCFD_MOD.h"

#include "single_window/invoices/CfdiHolder.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

#include <QDate>

#include <optional>

using qv::data::Cursor;

namespace PCAPFOLIOCFD_MOD {

namespace {

const QString kObject = QStringLiteral("PCAPFOLIOCFD");

Cursor& declare(const QString& name, const QString& sql)
{
    return Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, kObject, sql);
}

// Amounts are rounded just before they are bound, so 10.126 is stored as 10.13.
qv::Currency cents(const qv::Currency& v) { return qv_stdfu_mod::Round(v, 2); }

} // namespace

// Both ends belong to the range: 20 and 39 give 4, while 19 and 40 give 0. Within this code the
// value is written only when a document is inserted; an update keeps the stored one.
short ContraReciboType(short branch) { return branch >= 20 && branch <= 39 ? 4 : 0; }

namespace {

// What one attempt came to: recorded, refused (the text says why), or to be
// tried again because another session wrote the same key meanwhile.
struct Attempt {
    // Recorded is the default, so returning an empty Attempt means success.
    enum { Recorded, Refused, Again } outcome = Recorded;
    QString text;
};

// Used for status 103 from either write, the header's or the document's, so both tell the user the
// same thing.
QString busy(const QString& uuid)
{
    return qv::data::HeldMessage(QStringLiteral("La base de datos está ocupada por otra sesión; el C.F.D.I. %1 no se "
                                                "capturó, intente de nuevo.").arg(uuid),
                                 QStringLiteral("el C.F.D.I. %1 no se capturó, intente de nuevo").arg(uuid));
}

// One pass over the header, the CFDI and the document. Writes wait for a
// busy database (the data layer's lock wait); a duplicate key means that
// another session recorded the same header, CFDI or number in the meantime.
Attempt attempt(const Document& d, const QString& rfc, const QString& number, const QString& uuid,
                const QString& today)
{
    const auto refused = [](const QString& text) { return Attempt{Attempt::Refused, text}; };
    // The supplier's header for the branch and unit.
    Cursor& head = declare(QStringLiteral("PW0401"),
                           QStringLiteral("SELECT FProvrfc FROM ZEP.FFACTURAS WHERE SucCve = ? AND UopCve = ? AND "
                                          "FProvrfc = ?"));
    head.SetShort(1, d.branch).SetShort(2, d.unit).SetText(3, rfc);
    const bool hasHead = head.FetchFirst() == 0;
    head.SetClosable();
    if (!hasHead) {
        Cursor& add = declare(QStringLiteral("PW0402"),
                              QStringLiteral("INSERT INTO ZEP.FFACTURAS (SucCve, UopCve, FProvrfc) VALUES (?, ?, ?)"));
        add.SetLockRetry(true);
        add.SetShort(1, d.branch).SetShort(2, d.unit).SetText(3, rfc);
        const int st = add.Execute();   // another session's header (1) is as good
        add.SetClosable();
        if (st == 103)
            return refused(busy(uuid));
        if (st != 0 && st != 1)
            return refused(QStringLiteral("El C.F.D.I. %1 no se capturó: %2.").arg(uuid, qv::data::RefusalCause(st)));
    }

    // The CFDI (its UUID, blanks and letter case aside) belongs to one
    // document: recorded under another, it is not recorded again.
    const std::optional<single_window::InvoiceKey> holder = single_window::CfdiHolder(uuid);
    // A holder with the same five-part key is this very document, so capturing it again goes on
    // and ends as an update. A difference in any part, such as the same number under another unit,
    // is refused.
    if (holder && !single_window::SameInvoice(*holder, {d.branch, d.unit, rfc, number, d.type}))
        return refused(QStringLiteral("El C.F.D.I. %1 ya fue capturado como el documento %2; no se capturó de nuevo.")
                           .arg(uuid, holder->number));

    Cursor& row = declare(QStringLiteral("PW0404"),
                          QStringLiteral("SELECT FFolioFiscal FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND "
                                         "FProvrfc = ? AND FactNumero = ? AND Fatipodoc = ?"));
    row.SetShort(1, d.branch).SetShort(2, d.unit).SetText(3, rfc).SetText(4, number).SetShort(5, d.type);
    const bool present = row.FetchFirst() == 0;
    // The stored UUID is copied out before the cursor is given up.
    const QString storedUuid = present ? qv::Trim(row.GetText(1)) : QString();
    row.SetClosable();
    // Only a row with the same UUID may be overwritten, letter case aside. A row whose stored UUID
    // is blank also differs from a UUID that is not, and is refused.
    if (present && storedUuid.compare(uuid, Qt::CaseInsensitive) != 0)
        return refused(QStringLiteral("El documento %1 del proveedor ya fue capturado en otra sesión con otro "
                                      "C.F.D.I.; no se capturó.").arg(number));

    const QString set = QStringLiteral(
        "FechaFact = ?, FactConcep = ?, FAreaResp = ?, FImporteBru = ?, FIVA = ?, FimpoTot = ?, Fselect = 'S', "
        "Fstatus = 'C', Ftasaiva = ?, FTUA = ?, FReteniva = ?, FRetenISR = ?, FRetHotel = ?, FIepsTotal = ?, "
        "FFolioFiscal = ?, FDepositoReintegro = ?, FGarantia = ?, FVencimiento = ?, FDiaHabil = ?, "
        "FProximoViernes = ?, FNo_Empresa = ?, FUsuarioCap = ?");
    // Both statements take the same first 25 parameters in the same order: 20 values, then the
    // five key columns, which are the WHERE of the update and plain columns of the insert. A
    // column added or moved in one must be added or moved in the other and in the binding below.
    // The update leaves the columns that only the insert names, such as FactCR, as they are.
    Cursor& w = present
        ? declare(QStringLiteral("PW0405"),
                  QStringLiteral("UPDATE ZEP.FFACTURAS1 SET ") + set
                      + QStringLiteral(" WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? AND FactNumero = ? AND "
                                       "Fatipodoc = ?"))
        : declare(QStringLiteral("PW0406"),
                  QStringLiteral("INSERT INTO ZEP.FFACTURAS1 (FechaFact, FactConcep, FAreaResp, FImporteBru, FIVA, "
                                 "FimpoTot, Fselect, Fstatus, Ftasaiva, FTUA, FReteniva, FRetenISR, FRetHotel, "
                                 "FIepsTotal, FFolioFiscal, FDepositoReintegro, FGarantia, FVencimiento, FDiaHabil, "
                                 "FProximoViernes, FNo_Empresa, FUsuarioCap, SucCve, UopCve, FProvrfc, FactNumero, "
                                 "Fatipodoc, FTipoCR, factpartida, FechaFact1, FNomAreaResp, FactCR, FactFecheq, "
                                 "FCEGAP, FNumBco, FNumeCta, FNumChe, Ffepublicado, FFecPres, FDiasVen) VALUES "
                                 "(?, ?, ?, ?, ?, ?, 'S', 'C', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, 0, '0001-01-01 00:00:00', ' ', 0, '0001-01-01 00:00:00', 0, 0, ' ', 0, "
                                 "'0001-01-01 00:00:00', '0001-01-01 00:00:00', 0)"));
    w.SetLockRetry(true);
    int p = 1;
    w.SetDateTime(p++, today).SetText(p++, d.concepto).SetLong(p++, d.area);
    w.SetCurrency(p++, cents(d.subtotal)).SetCurrency(p++, cents(d.vat)).SetCurrency(p++, cents(d.total));
    // The two charges share one column and are rounded after adding: 10.004 + 5.004 is stored as
    // 15.01, where rounding each first would give 15.00.
    w.SetCurrency(p++, cents(d.vatRate)).SetCurrency(p++, cents(d.tua + d.yr));
    w.SetCurrency(p++, cents(d.retainedVat)).SetCurrency(p++, cents(d.retainedIsr));
    w.SetCurrency(p++, cents(d.otherRetentions)).SetCurrency(p++, cents(d.ieps));
    w.SetText(p++, uuid).SetCurrency(p++, cents(d.depositAmount)).SetShort(p++, d.deposit);
    w.SetDate(p++, d.due).SetShort(p++, d.workingDays).SetShort(p++, d.nextFriday).SetShort(p++, d.company);
    w.SetText(p++, d.user);
    w.SetShort(p++, d.branch).SetShort(p++, d.unit).SetText(p++, rfc).SetText(p++, number).SetShort(p++, d.type);
    // Parameter 26 exists only in the insert; the update has no place for it.
    if (!present)
        w.SetShort(p++, ContraReciboType(d.branch));
    const int st = w.Execute();
    w.SetClosable();
    // After an insert that met a duplicate, the next pass finds the row and either updates it or
    // refuses; after an update whose row is gone, it finds none and inserts.
    if (st == 1 || st == 101)   // recorded (or removed) meanwhile: read again what it is now
        return {Attempt::Again, {}};
    if (st == 103)
        return refused(busy(uuid));
    if (st != 0)
        return refused(QStringLiteral("El C.F.D.I. %1 no se capturó: %2.").arg(uuid, qv::data::RefusalCause(st)));
    return {};
}

} // namespace

QString Execute(const Document& d)
{
    qvcsgral_MOD::ConnectOnce();
    const QString rfc = qv::Trim(d.rfc), number = qv::Trim(d.number), uuid = qv::Trim(d.uuid);
    // The first ten characters are taken as the date and the time is set to midnight, so the
    // document carries the day alone. It is read once, before the loop, so that each pass writes
    // the same day.
    const QString today = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10) + QStringLiteral(" 00:00:00");
    // A key another session wrote between the reads and the write is read
    // again: the second pass finds what that session recorded.
    for (int pass = 1; pass <= 3; ++pass) {
        // Each pass needs a fresh unit of work, since the one before it was rolled back.
        qv::data::UnitOfWork work;
        const Attempt a = attempt(d, rfc, number, uuid, today);
        if (a.outcome == Attempt::Refused) {
            // Also takes back a header inserted earlier in this pass, so a refused CFDI leaves no
            // header without a document.
            work.Rollback();
            return a.text;
        }
        if (a.outcome == Attempt::Again) {
            work.Rollback();
            continue;
        }
        const int committed = work.Commit();
        // A failed commit is reported and not tried again; only the Again outcome leads to another
        // pass.
        if (committed != 0)
            return QStringLiteral("El C.F.D.I. %1 no se capturó: %2.").arg(uuid, qv::data::RefusalCause(committed));
        return {};
    }
    // Reached only when all three passes ended in Again.
    return QStringLiteral("El C.F.D.I. %1 no se capturó: otra sesión escribe el mismo documento; intente de nuevo.")
        .arg(uuid);
}

} // namespace PCAPFOLIOCFD_MOD
