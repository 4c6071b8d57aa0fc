/*
 * Reads the first sheet of a workbook into invoice references and replaces the contents of
 * ZEP.PASECFDIPAGO with them, all or nothing. The rows are checked in memory first, so a bad sheet
 * is refused before the table is touched. The delete and the inserts then share one unit of work,
 * and only its commit makes the new list stand. A progress callback links the load to its caller:
 * it reports the count done and can stop the work. The interactive entry point supplies a dialog
 * as that callback and turns the outcome into one message.
 */
#include "revenue/collected_invoice_selection/WorkbookImport.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/workbook/WorkbookReader.h"

#include <QApplication>
#include <QList>
#include <QProgressDialog>
#include <QSet>
#include <QStringList>

#include <vector>

namespace revenue::collected {

using qv::data::Cursor;

namespace {

// The row is kept because skipped rows make the position in the list differ from the sheet: with a
// title in row 1, the first invoice carries row 2, and a failed insert reports that number.
struct Line {
    int row = 0;
    QString id, series, number;
};

// Looser than allDigits on purpose of use: "12A" counts as having a digit, so it is not taken for
// a title and is refused later as a bad folio.
bool hasDigit(const QString& t) {
    for (const QChar c : t)
        if (c.isDigit())
            return true;
    return false;
}

// Accepts only the characters 0 to 9, and refuses an empty text, so a missing folio is reported as
// not a number.
bool allDigits(const QString& t) {
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return !t.isEmpty();
}

// The sheet's lines, checked; false with the row and the reason at the first bad one.
bool linesOf(const QList<QStringList>& rows, std::vector<Line>& lines, LoadResult& result) {
    QSet<QString> ids;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& r = rows.at(i);
        // value() gives an empty text for a cell the row lacks, so short rows need no length
        // check. The order is identifier, series, folio.
        const QString id = r.value(0).trimmed(), series = r.value(1).trimmed();
        QString number = r.value(2).trimmed();
        // Blank rows are passed over but still counted, since the reported row comes from the loop
        // index.
        if (id.isEmpty() && series.isEmpty() && number.isEmpty())
            continue;
        // Applies until the first row is accepted, so several heading rows can precede the data.
        // After that, a folio without digits is an error.
        if (lines.empty() && ids.isEmpty() && !hasDigit(number))
            continue;   // the title row
        const auto bad = [&](const QString& why) {
            result.row = i + 1;
            result.reason = why;
            return false;
        };
        if (id.isEmpty())
            return bad(QStringLiteral("falta el identificador del renglón"));
        if (id.size() > 20)
            return bad(QStringLiteral("el identificador %1 pasa de 20 caracteres").arg(id));
        if (ids.contains(id))
            return bad(QStringLiteral("el identificador %1 ya está en otro renglón").arg(id));
        if (series.isEmpty())
            return bad(QStringLiteral("falta la serie de la factura"));
        if (series.size() > 8)
            return bad(QStringLiteral("la serie %1 pasa de 8 caracteres").arg(series));
        if (!allDigits(number))
            return bad(QStringLiteral("el folio \"%1\" no es un número").arg(number));
        if (number.size() > 8)
            return bad(QStringLiteral("el folio %1 pasa de 8 dígitos").arg(number));
        // Pads to eight places, so "345" is stored as "00000345". The length was checked above
        // because rightJustified does not shorten a longer text.
        number = number.rightJustified(8, u'0');
        ids.insert(id);
        lines.push_back({i + 1, id, series, number});
    }
    return true;
}

} // namespace

Loaded LoadWorkbook(const QString& path, LoadResult& result, const std::function<bool(int, int)>& progress) {
    result = {};
    QList<QStringList> rows;
    QString error;
    if (!qv::workbook::ReadFirstSheet(path, rows, &error)) {
        result.reason = error;
        return Loaded::Unreadable;
    }
    std::vector<Line> lines;
    if (!linesOf(rows, lines, result))
        return Loaded::BadRow;
    if (lines.empty()) {
        result.reason = QStringLiteral("el libro no tiene renglones de facturas");
        return Loaded::Empty;
    }
    const int total = int(lines.size());
    // Gives the caller the total, and a chance to stop, before the database is used. An empty
    // callback means no reporting and no cancelling.
    if (progress && !progress(0, total))
        return Loaded::Cancelled;

    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // Must be open before the delete: a return ahead of Commit then undoes the emptying too, and
    // the previous list remains.
    qv::data::UnitOfWork work;
    Cursor& clear = Cursor::Declare(conn, QStringLiteral("P10071"), QStringLiteral("WorkbookImport"),
                                    QStringLiteral("DELETE FROM ZEP.PASECFDIPAGO"));
    // 101 means no rows were found to delete, so an already empty table is not a failure.
    if (const int st = clear.Execute(); st != 0 && st != 101) {
        result.reason = QStringLiteral("la tabla de facturas de la hoja no se pudo vaciar (%1)")
                            .arg(qv::data::RefusalCause(st));
        return Loaded::NotSaved;
    }
    Cursor& ins = Cursor::Declare(conn, QStringLiteral("P10072"), QStringLiteral("WorkbookImport"),
                                  QStringLiteral("INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) "
                                                 "VALUES (?, ?, ?)"));
    int done = 0;
    for (const Line& l : lines) {
        // The same cursor is bound again for each line; the parameter positions follow the column
        // list of the insert.
        ins.SetText(1, l.id).SetText(2, l.series).SetText(3, l.number);
        if (const int st = ins.Execute(); st != 0) {
            result.row = l.row;
            result.reason = QStringLiteral("el renglón %1 no se pudo guardar (%2)").arg(l.row).arg(qv::data::RefusalCause(st));
            return Loaded::NotSaved;
        }
        ++done;
        if (progress && !progress(done, total))
            return Loaded::Cancelled;   // the unit of work rolls back
    }
    if (const int committed = work.Commit(); committed != 0) {
        // RolledBack only says that the commit did not hold, so the cause is then taken from
        // StatusCode; other values are themselves the status to explain.
        result.reason = QStringLiteral("los renglones no se pudieron guardar (%1)")
                            .arg(qv::data::RefusalCause(committed == qv::data::UnitOfWork::RolledBack
                                                            ? qvcsgral_MOD::StatusCode
                                                            : committed));
        return Loaded::NotSaved;
    }
    result.lines = total;
    return Loaded::Done;
}

void ChooseAndLoadWorkbook(QWidget* parent) {
    QString path;
    if (QVCMDDLG_MOD::OpenFileDialog(path, {}, QStringLiteral("xls *.xlsx"), QStringLiteral("Carga Excel")) != 1)
        return;
    QProgressDialog dialog(QStringLiteral("Cargando las facturas de la hoja ..."), QStringLiteral("Cancelar"), 0, 1,
                           parent);
    dialog.setObjectName(QStringLiteral("CargaExcel"));
    dialog.setWindowTitle(QStringLiteral("Carga Excel"));
    dialog.setWindowModality(Qt::WindowModal);
    // Shows the dialog at once instead of after Qt's default delay.
    dialog.setMinimumDuration(0);
    LoadResult r;
    const Loaded outcome = LoadWorkbook(path, r, [&](int done, int total) {
        // The dialog starts with a maximum of 1, as the total is known only once the sheet has
        // been read and checked.
        dialog.setMaximum(total);
        dialog.setValue(done);
        // The load runs inside this call, so pending events are handled here to let a click on
        // "Cancelar" reach the dialog before it is asked.
        QApplication::processEvents();
        return !dialog.wasCanceled();
    });
    // Closes the progress window before a message appears, including when the load ended early.
    dialog.reset();
    switch (outcome) {
    case Loaded::Done:
        qv::ShowMessage(QStringLiteral("Se cargaron %1 facturas de la hoja").arg(r.lines), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        break;
    case Loaded::Cancelled:
        qv::ShowMessage(QStringLiteral("Carga cancelada: no se cargó ninguna factura"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        break;
    case Loaded::BadRow:
        qv::ShowMessage(QStringLiteral("El renglón %1 de la hoja no es válido: %2. No se cargó ninguna factura")
                            .arg(r.row)
                            .arg(r.reason),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        break;
    // Unreadable, Empty and NotSaved land here. The row is not added, because a failed insert
    // already names it in its reason, unlike BadRow.
    default:
        qv::ShowMessage(QStringLiteral("No se cargó ninguna factura: ") + r.reason + u'.', qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
        break;
    }
}

} // namespace revenue::collected
