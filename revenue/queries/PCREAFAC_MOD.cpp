/*
 * Copies receipts into invoices by letting the database duplicate the rows: two INSERT ... SELECT
 * statements, for ZEP.FACT and ZEP.FACT1, replace the number and document type and carry the other
 * columns over. CreateInvoices walks the folio range, reads the receipts of one number into
 * memory, then for each takes a new folio and runs the header copy before the line copy. One unit
 * of work spans the loop. The first refusal ends both loops and leads to a rollback, while a
 * series without numbers left only skips its receipt. Execute is the dialog in front of it.
 */
#include "revenue/queries/PCREAFAC_MOD.h"

#include "db/Schema.h"
#include "revenue/documents/DocumentFolio.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>
#include <QStringList>

#include <vector>

namespace PCREAFAC_MOD {

namespace {

using qv::data::Cursor;

const QString kObject = QStringLiteral("PCREAFAC");

// Folios are compared as text, so the number is padded to eight digits: 123 becomes 00000123. A
// longer number is not cut.
QString FolioText(std::int64_t n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// "INSERT INTO t (all columns) SELECT all columns FROM t WHERE key": the copy
// of a document's rows under a new number as an invoice. The column lists
// come from the table's definition; the number is the first parameter.
QString CopyStatement(const QString& table)
{
    const qv::db::Table* t = qv::db::Catalog::Builtin().table(table);
    QStringList into, from;
    // A column added to the table's definition is copied without a change here. Only two columns
    // differ from the source row: numfact becomes a placeholder and tipdoc the constant 1, while
    // the WHERE clause still selects by the old number and type.
    if (t)
        for (const qv::db::Column& c : t->columns) {
            into << c.name;
            if (c.name.compare(QLatin1String("numfact"), Qt::CaseInsensitive) == 0)
                from << QStringLiteral("?");
            else if (c.name.compare(QLatin1String("tipdoc"), Qt::CaseInsensitive) == 0)
                from << QStringLiteral("1");
            else
                from << c.name;
        }
    // Both lists are filled in the same pass, so each target column faces its own source. For
    // columns emfc, numfact and tipdoc the text reads INSERT INTO t (emfc, numfact, tipdoc) SELECT
    // emfc, ?, 1 FROM t, followed by the key conditions.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE emfc = ? AND scfc = ? AND alfc = ? "
                          "AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ?")
        .arg(table, into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")));
}

// The key of one receipt as read. The texts are bound again unchanged in the copy statements and
// are trimmed only for messages. The document type is not held, since the query reads type 2 only.
struct Receipt {
    short emfc = 0, scfc = 0, alfc = 0, tipcte = 0;
    QString numser, numfact;
};

// Serves both copy statements, which share the same eight parameters. Parameter 1 is the new
// number in the SELECT list and 2 to 8 are the receipt's key in the order of the WHERE clause, so
// a change of order must be made in both places.
void BindCopy(Cursor& c, const QString& number, const Receipt& r)
{
    c.SetText(1, number);
    c.SetShort(2, r.emfc);
    c.SetShort(3, r.scfc);
    c.SetShort(4, r.alfc);
    c.SetText(5, r.numser);
    c.SetText(6, r.numfact);
    c.SetShort(7, r.tipcte);
    // The type of the source rows; the new type 1 is written in the statement itself.
    c.SetShort(8, 2);
}

} // namespace

int CreateInvoices(short& emfc, short& scfc, short& alfc, QString& numser, int firstFolio, int lastFolio)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Gives the pointer back on every way out, the early returns after a refusal included.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;

    // The series is not among the conditions, so one number can yield several receipts: 00000045
    // in series A and in series B gives two rows, and each gets its own invoice folio.
    Cursor& receipts = Cursor::Declare(conn, QStringLiteral("P06912"), kObject,
                                       QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte FROM ZEP.FACT "
                                                      "WHERE emfc = ? AND scfc = ? AND alfc = ? AND tipdoc = 2 "
                                                      "AND numfact = ? "
                                                      "ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc"));
    Cursor& copyHeader = Cursor::Declare(conn, QStringLiteral("P06913"), kObject, CopyStatement(QStringLiteral("ZEP.FACT")));
    Cursor& copyLines = Cursor::Declare(conn, QStringLiteral("P06914"), kObject, CopyStatement(QStringLiteral("ZEP.FACT1")));

    // The caller's arguments are overwritten with each receipt's key inside the loop, so the
    // filter values are kept apart here.
    const short branch = emfc, unit = scfc, warehouse = alfc;
    // Opened before the first folio is taken, so that folios, headers and lines stand or fall
    // together.
    qv::data::UnitOfWork work;
    int created = 0;
    QStringList notCopied;
    QString refusal;
    // The 64-bit counter can pass a last folio at the int limit without overflowing. A refusal
    // breaks only the inner loop; the test here ends the outer one. A first folio above the last
    // makes no pass.
    for (std::int64_t folio = firstFolio; folio <= lastFolio && refusal.isEmpty(); ++folio) {
        receipts.SetShort(1, branch);
        receipts.SetShort(2, unit);
        receipts.SetShort(3, warehouse);
        receipts.SetText(4, FolioText(folio));
        std::vector<Receipt> found;
        // All receipts of the number are collected before the first insert, so nothing is being
        // fetched from the table while the copies write to it.
        for (int st = receipts.FetchFirst(); st == 0; st = receipts.FetchNext()) {
            Receipt r;
            r.emfc = receipts.GetShort(1);
            r.scfc = receipts.GetShort(2);
            r.alfc = receipts.GetShort(3);
            r.numser = receipts.GetText(4);
            r.numfact = receipts.GetText(5);
            r.tipcte = receipts.GetShort(6);
            found.push_back(r);
        }
        receipts.SetClosable();
        for (const Receipt& r : found) {
            // The invoice's folio comes from the allocator of its own series,
            // as the fiscal-documents panel takes it: under the series lock,
            // after the highest folio of any warehouse and client type.
            QString number;
            const int st = revenue::documents::AllocateFolio(r.emfc, r.scfc, r.numser, 1, number);
            // Status 1 means that the series has no number left. The receipt is noted and the run
            // goes on, since receipts of other series may still get a folio.
            if (st == 1) {
                notCopied << QStringLiteral("%1-%2").arg(qv::RTrim(r.numser), r.numfact);
                continue;
            }
            // Status 103 is a lock held by another session and gets its own message below; other
            // failures are told with their cause.
            if (st != 0 && st != 103) {
                refusal = QStringLiteral("No fue posible obtener el folio de la serie %1: %2. No se creó ninguna "
                                         "factura; intente de nuevo.")
                              .arg(qv::RTrim(r.numser), qv::data::RefusalCause(st));
                break;
            }
            if (st != 0) {
                // The series' lock is, on the embedded engine, the database's
                // one write lock, which any program writing anything holds.
                refusal = qv::data::HeldMessage(
                    (qv::data::WritesHoldWholeDatabase()
                         ? QStringLiteral("No fue posible obtener el folio de la serie %1: la base de datos está "
                                          "ocupada por otra sesión. No se creó ninguna factura; intente de nuevo.")
                         : QStringLiteral("No fue posible obtener el folio de la serie %1: otra sesión está emitiendo "
                                          "documentos de esa serie. No se creó ninguna factura; intente de nuevo."))
                        .arg(qv::RTrim(r.numser)),
                    QStringLiteral("no se creó ninguna factura; intente de nuevo"));
                break;
            }
            emfc = r.emfc;
            scfc = r.scfc;
            alfc = r.alfc;
            numser = r.numser;
            BindCopy(copyHeader, number, r);
            if (const int st = copyHeader.Execute(); st != 0) {
                // Someone wrote that folio without the lock, or is writing it:
                // nothing of the run is kept rather than a document over
                // another's key.
                refusal = (st == 103 ? qv::data::HeldMessage(QStringLiteral("Otro usuario está escribiendo el "
                                                                            "documento %1-%2. No se creó ninguna "
                                                                            "factura; intente de nuevo.")
                                                                 .arg(qv::RTrim(r.numser), number),
                                                             QStringLiteral("no se creó ninguna factura; intente de "
                                                                            "nuevo"))
                           : st == 1 ? QStringLiteral("El folio %1-%2 ya pertenece a otro documento. No se creó "
                                                      "ninguna factura; intente de nuevo.")
                                           .arg(qv::RTrim(r.numser), number)
                                     : QStringLiteral("No fue posible crear la factura %1-%2: %3. No se creó ninguna "
                                                      "factura; intente de nuevo.")
                                           .arg(qv::RTrim(r.numser), number, qv::data::RefusalCause(st)));
                break;
            }
            BindCopy(copyLines, number, r);
            // One statement copies all the lines of the receipt. Both 0 and 101 let the run go on;
            // any other status gives up the header just inserted as well.
            if (const int lines = copyLines.Execute(); lines != 0 && lines != 101) {
                // An invoice without its lines is never kept.
                refusal = QStringLiteral("No fue posible copiar las partidas del recibo %1-%2: %3. No se creó "
                                         "ninguna factura; intente de nuevo.")
                              .arg(qv::RTrim(r.numser), r.numfact, qv::data::RefusalCause(lines));
                break;
            }
            ++created;
        }
    }
    // The rollback comes before the message, so the transaction does not stay open while the user
    // reads it. It also undoes invoices already counted, hence the 0.
    if (!refusal.isEmpty()) {
        work.Rollback();
        qv::ShowMessage(refusal, qv::MsgButtons::Ok, qv::MsgIcon::Warning, QStringLiteral("Creación de Facturas"));
        return 0;
    }
    // RolledBack is the unit of work's own result and not a database status, so in that case the
    // cause is looked up from StatusCode.
    if (const int committed = work.Commit(); committed != 0) {
        qv::ShowMessage(QStringLiteral("No fue posible guardar las facturas: %1. No se creó ninguna factura; intente "
                                       "de nuevo.")
                            .arg(qv::data::RefusalCause(committed == qv::data::UnitOfWork::RolledBack
                                                            ? qvcsgral_MOD::StatusCode
                                                            : committed)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning, QStringLiteral("Creación de Facturas"));
        return 0;
    }
    // Told only after the commit: the other invoices of the run are stored by then.
    if (!notCopied.isEmpty())
        qv::ShowMessage(QStringLiteral("Se agotaron los números de factura (99999999). Estos recibos no se "
                                       "copiaron:\n%1")
                            .arg(notCopied.join(u'\n')),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning, QStringLiteral("Creación de Facturas"));
    return created;
}

void Execute(short& emfc, short& scfc, short& alfc, QString& numser)
{
    QStringList values{QStringLiteral("0"), QStringLiteral("0")};
    short cancelled = 0;
    qv_askm_mod::AskParameters(2, QStringLiteral("Creación de Facturas"), {0, 0}, {8, 8},
                               {QStringLiteral("Factura Inicial: "), QStringLiteral("Factura Final: ")}, values,
                               {QStringLiteral("ZZZZZZZ9"), QStringLiteral("ZZZZZZZ9")}, {0, 0}, cancelled);
    // Only -1 ends here, with the caller's arguments untouched.
    if (cancelled == -1)
        return;
    CreateInvoices(emfc, scfc, alfc, numser, qv_stdfu_mod::ToLong(values.value(0)),
                   qv_stdfu_mod::ToLong(values.value(1)));
}

} // namespace PCREAFAC_MOD
