/*
 * Pays the contra-recibos named in the platform's answer file, together with their delivery-note
 * lines and invoices. Execute hands AnswerImport a layout, a report and two callbacks: prepare
 * loads the bank table and declares the statements, and apply handles one line of the file. apply
 * depends on the cursors prepare sets, so prepare has to run first. For each line it collects the
 * exact matches, rereads each with its row locked, and then either leaves it with a note or
 * updates it and its dependants.
 */
#include "payables/nafin/PCPDESCONTADOS_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/AnswerFile.h"
#include "common/factoring/AnswerImport.h"
#include "common/factoring/CoreMarks.h"
#include "common/factoring/DiscountedAnswer.h"
#include "common/factoring/DocumentNumber.h"
#include "common/factoring/PaymentHold.h"
#include "common/factoring/PublicationLine.h"

#include <QHash>
#include <QList>
#include <QStringList>

using qv::data::Cursor;

namespace payables {

namespace {

const QString kObject = QStringLiteral("PCPDESCONTADOS");

qv::factoring::ImportReportDecl Report()
{
    using C = qv::factoring::ImportColumn;
    // The cells that apply passes to the report follow this column order, fifteen in each line. A
    // column added or moved here needs the same change in both places that build cells.
    return {.docName = QStringLiteral("Importación de contra recibos para Nafin"),
            .title = QStringLiteral("RELACIÓN DE CRS DESCONTADOS EN NAFIN"),
            .columns = {C{QStringLiteral("SUCURSAL"), 44, 53}, C{QStringLiteral("UNIDAD"), 64, 73},
                        C{QStringLiteral("PROVEEDOR"), 93, 122}, C{QStringLiteral("PERIODO"), 163, 172},
                        C{QStringLiteral("CR"), 190, 219}, C{QStringLiteral("IMPORTE"), 224, 286},
                        C{QStringLiteral("FOLIO"), 293, 312}, C{QStringLiteral("EMISION"), 324, 369, 257},
                        C{QStringLiteral("VEN-PROV"), 374, 419, 257}, C{QStringLiteral("PAGO"), 424, 469, 257},
                        C{QStringLiteral("PUBLICACÓN"), 479, 524, 257}, C{QStringLiteral("VEN-BANCO"), 545, 590, 257},
                        C{QStringLiteral("DESCONTADO"), 614, 659, 257},
                        C{QStringLiteral("PAGO-BANCO"), 689, 734, 257}, C{QStringLiteral("E"), 748, 776, 256}}};
}

// The key of a contra-recibo.
struct Core {
    // Aggregate initialisation fills these in the order declared, shorts first. The find query
    // returns the provider fifth and the period sixth, so the code that fills a Core reads column
    // 6 before column 5.
    short year = 0, branch = 0, unit = 0, cls = 0, period = 0;
    qint32 provider = 0, number = 0;
};

} // namespace

PCPDESCONTADOS_MOD::Result PCPDESCONTADOS_MOD::Execute(const QString& answerPath, const QString& exportPath)
{
    using qv::factoring::DateField;
    // Lives outside the callbacks because apply raises it and the closing text reads it. The text
    // is built when the lambda is called, so it shows the count reached by then: after 12 lines it
    // says "y 12 registros".
    int paidLines = 0;
    const qv::factoring::AnswerImport import(
        {.layout = qv::factoring::DiscountedLayout(qv::factoring::discounted::NafinId),
         .report = Report(),
         .tableTextAtEnd = [&] {
             return QStringLiteral(" en la tabla de captura de Core1 y %1 registros, en la tabla Carga1.").arg(paidLines);
         }});
    QHash<QString, short> banks;
    // Null until prepare assigns them. Both lambdas capture the pointers by reference, which is
    // how apply sees the assigned values.
    Cursor *find = nullptr, *state = nullptr, *pay = nullptr, *listing = nullptr, *lines = nullptr,
           *payLine = nullptr, *invoice = nullptr;
    const auto prepare = [&] {
        banks = qv::factoring::BanksByName(QStringLiteral("P00232"), kObject);
        // Neither the year nor the provider class is in the condition, since the lookup has only
        // the values listed here. One line of the file can therefore match several rows, and apply
        // goes through them all.
        find = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P00233"),
             QStringLiteral("SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, corenume FROM ZEP.CORE1 "
                            "WHERE emprempr = ? AND emprsuc = ? AND provnum = ? AND corenume = ? AND corefolio = ? "
                            "AND coreimtot = ? AND corevennafin = ? "
                            "ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume")});
        // The marks of a matched contra-recibo, read with its row locked.
        state = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P00239"),
             QStringLiteral("SELECT corefpago, %1 FROM ZEP.CORE1 WHERE anio = ? AND emprempr = ? AND "
                            "emprsuc = ? AND provcls = ? AND provnum = ? AND periodo = ? AND corenume = ? "
                            "FOR UPDATE OF corestat NOWAIT")
                 .arg(QLatin1StringView(qv::factoring::kCoreMarkColumns))}, true);
        // The closing true is passed for the statements that lock or change rows and is left out
        // of the plain reads.
        pay = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P00234"),
             QStringLiteral("UPDATE ZEP.CORE1 SET coredescontado = ?, corefpago = ?, corestat = 'P', coreiden = 'C', "
                            "corebanco = ?, coreidnafin = ? WHERE anio = ? AND emprempr = ? AND emprsuc = ? AND "
                            "provcls = ? AND provnum = ? AND periodo = ? AND corenume = ?")}, true);
        listing = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P00235"),
             QStringLiteral("SELECT periodo, corefrxs, corefeve, corefpago, corepublicado, coredescontado, "
                            "corefpagobco, corestat FROM ZEP.CORE1 WHERE provnum = ? AND emprempr = ? AND emprsuc = ? "
                            "AND corenume = ? ORDER BY provnum, anio, provcls, periodo")});
        lines = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P00236"),
             QStringLiteral("SELECT aniio, empralma, tiporne, notent, linea, FacturUUID FROM ZEP.CARGA1 "
                            "WHERE emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND crecib = ? "
                            "ORDER BY aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea")});
        payLine = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P00237"),
             QStringLiteral("UPDATE ZEP.CARGA1 SET status1 = 'P', fechcr = ?, selecc = 'P', tipago = 'C' WHERE "
                            "aniio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND "
                            "empralma = ? AND tiporne = ? AND notent = ? AND linea = ?")}, true);
        invoice = &qv::factoring::DeclareStatement(
            kObject,
            {QStringLiteral("P00238"),
             QStringLiteral("UPDATE ZEP.FACT SET fechapagob = ?, pagadoen = 1, doctob = 1 WHERE emfc = ? AND "
                            "scfc = ? AND alfc = 0 AND foliofiscal = ?")}, true);
    };
    const auto number = [](qint64 v, const char* picture) {
        return qv::factoring::NumberCell(v, QString::fromLatin1(picture));
    };
    const auto apply = [&](qv::factoring::AnswerStep& step) {
        const qv::factoring::AnswerRecord& r = step.record;
        const qv::factoring::DiscountedDocument d = qv::factoring::ReadDiscounted(r, banks);
        // Returning true without touching anything passes over the line and lets the import go on.
        if (!d.named)
            return true;
        const qv::factoring::DocumentKey& key = d.key;
        const qint64 supplier = d.supplier;
        const qv::Currency amount = d.amount;
        const qv::Date due = d.due;
        const qv::Date discounted = d.discounted;
        const qv::factoring::DocumentCells doc(key, supplier, amount);
        const QStringList answerCells{doc.branch, doc.unit, doc.supplier};
        const QStringList crCells{doc.number, doc.amount, doc.folio};

        // The matches are copied into a list and the cursor is marked closable before any update,
        // so ZEP.CORE1 is not changed while this query is still walking it.
        QList<Core> matches;
        find->SetShort(1, short(key.branch)).SetShort(2, short(key.unit)).SetInt64(3, supplier);
        find->SetLong(4, qint32(key.number)).SetShort(5, short(key.folio)).SetCurrency(6, amount).SetDate(7, due);
        for (int st = find->FetchFirst(); st == 0; st = find->FetchNext())
            matches.push_back({find->GetShort(1), find->GetShort(2), find->GetShort(3), find->GetShort(4),
                               find->GetShort(6), find->GetLong(5), find->GetLong(7)});
        find->SetClosable();

        // With no exact match nothing is updated. The report lists the rows with the same
        // supplier, branch, unit and number, whatever their folio, amount or due date, so that the
        // clerk can see which value differs.
        if (matches.isEmpty()) {
            listing->SetInt64(1, supplier).SetShort(2, short(key.branch)).SetShort(3, short(key.unit));
            listing->SetLong(4, qint32(key.number));
            for (int st = listing->FetchFirst(); st == 0; st = listing->FetchNext()) {
                QStringList cells = answerCells;
                // The number, amount, folio and VEN-BANCO cells come from the file, the period,
                // the other dates and the status from the row. If the file says 1500.00 and the
                // row holds 1450.00, the report prints 1500.00.
                cells << number(listing->GetShort(1), "##;-#") << crCells
                      << DateField(listing->GetDateValue(2)) << DateField(listing->GetDateValue(3))
                      << DateField(listing->GetDateValue(4)) << DateField(listing->GetDateValue(5)) << DateField(due)
                      << DateField(listing->GetDateValue(6)) << DateField(listing->GetDateValue(7))
                      << listing->GetText(8).toUpper();
                step.report.Line(20, cells, QStringLiteral("Core1"));
            }
            listing->SetClosable();
            return true;
        }

        for (const Core& m : matches) {
            // A contra-recibo held for payment by another path is left as it
            // stands: paid already, in a payment request whose cheque is on
            // its way, or with a payment to its supplier on it. Marking it
            // discounted would hand it to the bank's voucher and pay it
            // twice. Its marks are read once the row is ours, so a payment
            // another program is applying is waited for and then seen.
            state->SetShort(1, m.year).SetShort(2, m.branch).SetShort(3, m.unit).SetShort(4, m.cls);
            state->SetLong(5, m.provider).SetShort(6, m.period).SetLong(7, m.number);
            // Status 0 means the row was read and 101 that there is none. On any status but 0 the
            // marks and the date keep their empty defaults, as there is no row to take them from.
            // Column 1 is the payment date, so the marks start at column 2.
            const int st = state->FetchFirst();
            const qv::factoring::PayableMarks marks = st == 0 ? qv::factoring::CoreMarks(*state, 2)
                                                              : qv::factoring::PayableMarks{};
            const qv::Date paidOn = st == 0 ? state->GetDateValue(1) : qv::Date();
            state->SetClosable();
            if (st == 101)
                continue;   // deleted meanwhile: nothing to pay
            if (st != 0)
                return step.Fail(m.number, st);
            using qv::factoring::Hold;
            const Hold held = qv::factoring::HeldForPayment(marks, qv::factoring::PayableWriter::BankDiscount);
            // A payment already made has its own note, which gives the date it was paid on. The
            // row, its lines and its invoices stay untouched, and the loop goes on to the next
            // match.
            if (held == Hold::Paid) {
                step.run.notes << qv::factoring::PaidAlreadyNote(r.line, m.number, m.branch, m.unit, m.provider,
                                                                 paidOn);
                continue;
            }
            // The other holds are told with their reason. Like the paid ones they do not raise the
            // updated count.
            if (held != Hold::Free) {
                step.run.notes << QStringLiteral("Renglón %1: el contra recibo %2 de la sucursal %3, unidad %4, "
                                                 "proveedor %5 %6; no se aplicó, revíselo.")
                                      .arg(r.line)
                                      .arg(m.number)
                                      .arg(m.branch)
                                      .arg(m.unit)
                                      .arg(m.provider)
                                      .arg(qv::factoring::HeldWhy(held, marks));
                continue;
            }
            // The discount date is bound twice, once as coredescontado and once as corefpago.
            // Parameters 5 to 11 are the whole key in the order of the WHERE clause, so the update
            // reaches just the row read above.
            pay->SetDate(1, discounted).SetDate(2, discounted).SetShort(3, d.bank).SetInt64(4, d.nafinId);
            pay->SetShort(5, m.year).SetShort(6, m.branch).SetShort(7, m.unit).SetShort(8, m.cls);
            pay->SetLong(9, m.provider).SetShort(10, m.period).SetLong(11, m.number);
            // Here even 101 is a failure: the row was found a moment ago, so an update that
            // reaches no row means the payment was not recorded.
            if (const int paid = pay->Execute(); paid != 0)
                return step.Fail(m.number, paid);
            ++step.run.updated;

            // Its delivery-note lines, and the invoices behind its bonus and
            // penalty lines.
            struct Line {
                // Declared shorts first, so the code that fills it takes the query's columns in
                // the order 1, 3, 5, 2, 6, 4. A change to either order has to be made in both.
                short year, type, line;
                QString store, uuid;
                qint32 note;
            };
            QList<Line> found;
            lines->SetShort(1, m.branch).SetShort(2, m.unit).SetShort(3, m.cls).SetLong(4, m.provider);
            lines->SetLong(5, m.number);
            // The fiscal identifier is trimmed because the test further down relies on isEmpty(),
            // and a value made up of blanks would pass as present.
            for (int st = lines->FetchFirst(); st == 0; st = lines->FetchNext())
                found.push_back({lines->GetShort(1), lines->GetShort(3), lines->GetShort(5), lines->GetText(2),
                                 lines->GetText(6).trimmed(), lines->GetLong(4)});
            lines->SetClosable();
            for (const Line& l : found) {
                // Only types 19 and 20 lead to an invoice, and only when they carry an identifier.
                // Without one the line itself is still paid.
                if ((l.type == 19 || l.type == 20) && !l.uuid.isEmpty()) {
                    invoice->SetDate(1, discounted).SetShort(2, m.branch).SetShort(3, m.unit).SetText(4, l.uuid);
                    // No matching invoice (101) is accepted and the line is paid all the same; any
                    // other status but 0 stops the import through Fail.
                    if (const int st = invoice->Execute(); st != 0 && st != 101)
                        return step.Fail(m.number, st);
                }
                // The year is the line's own and not the contra-recibo's: the lines query does not
                // filter by year, so the two can differ.
                payLine->SetDate(1, discounted).SetShort(2, l.year).SetShort(3, m.branch).SetShort(4, m.unit);
                payLine->SetShort(5, m.cls).SetLong(6, m.provider).SetText(7, l.store).SetShort(8, l.type);
                payLine->SetLong(9, l.note).SetShort(10, l.line);
                if (const int st = payLine->Execute(); st != 0)
                    return step.Fail(m.number, st);
                // Adds up over the whole file: two contra-recibos with 3 and 4 lines give 7.
                ++paidLines;
            }
            // The contra-recibo stays paid even without delivery-note lines; the report names it
            // under Carga1 so that the clerk knows no line was marked. Cells with nothing to show
            // are passed empty to keep the later ones in their columns.
            if (found.isEmpty()) {
                QStringList cells = answerCells;
                cells << number(m.period, "##;-#") << crCells << QString() << QString() << DateField(discounted)
                      << QString() << DateField(due) << DateField(discounted) << QString() << QStringLiteral("P");
                step.report.Line(17, cells, QStringLiteral("Carga1"));
            }
        }
        return true;
    };
    const qv::factoring::AnswerRun run = import.Execute(answerPath, exportPath, prepare, apply);
    // An unread file gives the default Result: read is false and every count is 0.
    if (!run.read)
        return {};
    // apply adds one note for each contra-recibo it leaves alone, so the number of notes serves as
    // leftPaid.
    return {.read = true,
            .rows = run.rows,
            .updated = run.updated,
            .lines = paidLines,
            .leftPaid = int(run.notes.size())};
}

} // namespace payables
