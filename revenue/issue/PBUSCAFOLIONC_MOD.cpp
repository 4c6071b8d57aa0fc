/*
 * Turns an issued document back into a draft, reading ZEP.FACT and ZEP.FACT1 and writing
 * ZEP.FACTTMP and ZEP.FACTTMP1 within one unit of work. Lists of column pairs drive both the
 * SELECT and the INSERT texts, so a row read can be bound to the insert by position once its new
 * key is set. Execute checks that the source exists, reads its header, inserts the draft header,
 * then its lines, and commits last. A failed step goes through one local function that rolls back,
 * tells the user and sets notFound to 2.
 */
#include "revenue/issue/PBUSCAFOLIONC_MOD.h"

#include "revenue/issue/ColumnCopy.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/core/Clock.h"

#include <QDate>
#include <QHash>

namespace PBUSCAFOLIONC_MOD {

using qv::data::Cursor;
using namespace revenue::issue;

namespace {

const QString Object = QStringLiteral("PBUSCAFOLIONC");

// ZEP.FACTTMP <- ZEP.FACT: the header of the new draft. Its number, type,
// client type and dates are set here; the related fiscal folio is the UUID of
// the document copied; what the draft takes on its way to being issued
// (substitution, core folio, order, relation, users) starts empty.
const QList<CopyColumn>& HeaderColumns()
{
    // Built once, on the first call. The order of this list is a contract: Execute binds the
    // insert by it and also takes the first three values by position.
    static const QList<CopyColumn> cols = [] {
        QHash<QString, QString> sourceOf;
        // An empty source means that nothing is taken from the issued document. Execute later
        // fills the series, number, types, dates and consecfactmp; the others stay empty. With
        // numsertmpx and numfacttmpx empty, issuing the copy marks no document as substituted,
        // since PCREAFACTURA_MOD::Copy does that only when both are present.
        for (const char* n : {"numsertmp", "numfacttmp", "tipctetmp", "tipdoctmp", "fecfacttmp", "consecfactmp",
                              "fecfacttmp2", "cancelfactmp", "folcore", "numsertmpx", "numfacttmpx",
                              "OrdenDoctoFactTmp", "TipoRelacionTMP", "TipoCoreNE", "UsrCapturaTMP", "UsrTimbraTMP"})
            sourceOf.insert(QString::fromLatin1(n), QString());
        // Replaces the usual pairing, so the draft points to the document it was copied from and
        // does not inherit the relation which that document had itself.
        sourceOf.insert(QStringLiteral("FolioFiscalOrigenTmp"), QStringLiteral("FolioFiscal"));
        QList<CopyColumn> c =
            PairedColumns(DraftHeaderPairs(), CopyWay::IssuedToDraft, sourceOf);
        // Columns only the draft has, empty on the new draft.
        c << CopyColumn{QStringLiteral("ConsecutivoFactTmp"), QString(), ColKind::Text}
          << CopyColumn{QStringLiteral("c_CveRegimenFiscal"), QString(), ColKind::Integer};
        return c;
    }();
    return cols;
}

// ZEP.FACTTMP1 <- ZEP.FACT1, under the new draft's key.
const QList<CopyColumn>& LineColumns()
{
    // These four key columns are left empty here and set on each line by Execute, with the same
    // values as the header; otherwise the lines would not belong to the new draft. The other pairs
    // keep the source's values.
    static const QList<CopyColumn> cols = PairedColumns(
        DraftLinePairs(), CopyWay::IssuedToDraft,
        {{QStringLiteral("numsertmp"), QString()}, {QStringLiteral("numfacttmp"), QString()},
         {QStringLiteral("tipctetmp"), QString()}, {QStringLiteral("tipdoctmp"), QString()}});
    return cols;
}

// Key columns of the source lines, read besides the copied ones.
const QList<CopyColumn>& SourceKeyColumns()
{
    using K = ColKind;
    // HeaderColumns leaves these same columns without a source, so the original key would be lost
    // without this second reading. Execute appends the list at the end and counts back from there,
    // so its order matters.
    static const QList<CopyColumn> cols = {
        {"k1", "numser", K::Text}, {"k2", "numfact", K::Text}, {"k3", "tipcte", K::Integer}, {"k4", "tipdoc", K::Integer},
    };
    return cols;
}

} // namespace

// tipdoc and tipcte describe the new draft and do not narrow the search for the source: a document
// of type 4 copied with tipdoc 1 becomes a draft of type 1.
void Execute(short branch, short unit, const QString& newSeries, const QString& newNumber,
             const QString& issuedSeries, const QString& issuedFolio, short tipdoc, short tipcte, short& notFound)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString series = newSeries.trimmed();
    // Trimmed but not padded. PCREAFACTURA_MOD::Copy looks a draft up under its eight-digit key,
    // so the caller passes "00000012" and not "12".
    const QString number = newNumber.trimmed();
    const QString srcSeries = issuedSeries.trimmed();
    const QString srcFolio = issuedFolio.trimmed();
    // Opened before the first read; a return that does not reach Commit leaves nothing written.
    qv::data::UnitOfWork work;
    // Nothing of the copy stays when one of its steps did not do its part:
    // the unit of work rolls back and the clerk is told why.
    const auto stop = [&](const QString& text) {
        // The rollback comes before the message, so that no written row stays held while the box
        // waits for the clerk.
        work.Rollback();
        qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        notFound = 2;
    };
    // Only builds the text. It is called before stop, so the cause of the refusal is read before
    // the rollback runs. Status 103 is a row or database held by another program; a commit that
    // came back as RolledBack takes its cause from StatusCode.
    const auto notCopied = [&](int status) {
        return status == 103
                   ? qv::data::HeldMessage(QStringLiteral("No fue posible crear el documento en captura %1-%2: otra "
                                                          "sesión está ocupando ese documento o la base de datos. No "
                                                          "se copió nada; intente de nuevo.")
                                               .arg(series, number),
                                           QStringLiteral("no se creó el documento en captura %1-%2; intente de nuevo")
                                               .arg(series, number))
                   : QStringLiteral("No fue posible crear el documento en captura %1-%2: %3. No se copió nada; "
                                    "intente de nuevo.")
                         .arg(series, number,
                              qv::data::RefusalCause(status == qv::data::UnitOfWork::RolledBack
                                                         ? qvcsgral_MOD::StatusCode
                                                         : status));
    };

    // Does a document of that series and folio exist at all?
    Cursor& exists = Cursor::Declare(
        conn, QStringLiteral("P09372"), Object,
        QStringLiteral("SELECT numfact, numser, scfc, emfc, FolioFiscal, ncliente, tipdoc, FacMov151, alfc, tipcte "
                       "FROM ZEP.FACT WHERE (emfc = ? AND scfc = ?) AND (numser = ?) AND (numfact = ?) "
                       "ORDER BY emfc, scfc"));
    exists.SetFetchSize(10);
    exists.SetShort(1, branch);
    exists.SetShort(2, unit);
    exists.SetText(3, srcSeries);
    exists.SetText(4, srcFolio);
    const int found = exists.FetchFirst();
    exists.SetClosable();
    // 101 means no row. This query does not filter by type, so notFound is 1 only when the series
    // and folio are absent altogether.
    if (found == 101) {
        notFound = 1;
        return;
    }
    // Stays 0 for a document whose type is neither 1 nor 4: the next query returns no rows, the
    // loop and the update are skipped, and an empty unit of work is committed without a message.
    notFound = 0;
    if (found != 0) {
        stop(QStringLiteral("No fue posible leer el documento %1-%2; no se copió nada. Intente de nuevo.")
                 .arg(srcSeries, srcFolio));
        return;
    }

    // The issued invoice or charge note.
    const QList<CopyColumn>& hcols = HeaderColumns();
    QList<CopyColumn> readCols = hcols;
    readCols << SourceKeyColumns();
    Cursor& src = Cursor::Declare(
        conn, QStringLiteral("P09373"), Object,
        SelectText(readCols, QStringLiteral("ZEP.FACT"),
                                   QStringLiteral("emfc = ? AND scfc = ? AND numfact = ? AND numser = ? "
                                                  "AND (tipdoc = 1 OR tipdoc = 4)"),
                                   QStringLiteral("emfc, scfc, alfc, numser, numfact, tipcte, tipdoc")));
    src.SetFetchSize(10);
    src.SetShort(1, branch);
    src.SetShort(2, unit);
    // Folio before series here, the reverse of the existence query above.
    src.SetText(3, srcFolio);
    src.SetText(4, srcSeries);
    int read = 0;
    const QList<RowValues> docs = ReadRows(src, readCols, &read);
    // A read that broke off may have returned some rows; they are not used, because a second
    // document could be among those not read.
    if (read != 0) {
        stop(QStringLiteral("No fue posible leer el documento %1-%2; no se copió nada. Intente de nuevo.")
                 .arg(srcSeries, srcFolio));
        return;
    }
    // One draft is made from one document: an invoice and a charge note (or
    // documents of two warehouses) that share series and folio are not
    // copied together into one draft.
    if (docs.size() > 1) {
        qv::ShowMessage(QStringLiteral("Hay más de un documento con la serie %1 y el folio %2 (factura y nota de cargo, "
                                       "o de distinto almacén o tipo de cliente); no se copió ninguno.")
                            .arg(srcSeries, srcFolio),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        // No rollback is needed at this point, as nothing has been written yet.
        notFound = 2;
        return;
    }

    const QString today = qv::clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    bool ok = false;
    // "00000012" gives 12. A number that is not all digits, such as "A12", leaves ok false and the
    // consecutive becomes 0.
    const qint64 numberValue = number.toLongLong(&ok);
    Cursor& insHeader = Cursor::Declare(conn, QStringLiteral("P09374"), Object,
                                        InsertText(hcols, QStringLiteral("ZEP.FACTTMP")));
    // The copy's first write waits for another program's write, as every
    // write does, until it is done or the clerk gives up.
    insHeader.SetLockRetry(true);
    QList<CopyColumn> lineRead = LineColumns();
    // Declared once here and bound inside the loop, because its key comes from the header row
    // read.
    Cursor& lines = Cursor::Declare(
        conn, QStringLiteral("P09375"), Object,
        SelectText(lineRead, QStringLiteral("ZEP.FACT1"),
                                   QStringLiteral("emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? "
                                                  "AND tipcte = ? AND tipdoc = ?"),
                                   QStringLiteral("emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac")));
    lines.SetFetchSize(10);
    Cursor& insLine = Cursor::Declare(conn, QStringLiteral("P09376"), Object,
                                      InsertText(LineColumns(), QStringLiteral("ZEP.FACTTMP1")));
    const int n = int(readCols.size());
    QString failure;
    for (RowValues doc : docs) {
        // The four source key columns are the last ones read: with 50 columns in readCols they are
        // values 46 to 49. They keep the issued series and folio, which the draft's own values no
        // longer show.
        const QString docSeries = doc.values.value(n - 4).toString();
        const QString docFolio = doc.values.value(n - 3).toString();
        const short docTipcte = short(doc.values.value(n - 2).toInt());
        const short docTipdoc = short(doc.values.value(n - 1).toInt());
        RowValues draft;
        // Cuts off the appended key columns, so that the row has exactly the columns of the header
        // insert.
        draft.values = doc.values.mid(0, hcols.size());
        SetValue(draft, hcols, QStringLiteral("numsertmp"), series);
        SetValue(draft, hcols, QStringLiteral("numfacttmp"), number);
        SetValue(draft, hcols, QStringLiteral("tipctetmp"), tipcte);
        SetValue(draft, hcols, QStringLiteral("tipdoctmp"), tipdoc);
        SetValue(draft, hcols, QStringLiteral("fecfacttmp"), today);
        SetValue(draft, hcols, QStringLiteral("fecfacttmp2"), today + QStringLiteral(" 00:00:00"));
        SetValue(draft, hcols, QStringLiteral("consecfactmp"), ok ? numberValue : 0);
        BindRow(insHeader, hcols, draft);
        // The header goes before the lines, so a number already taken (status 1, duplicate key) is
        // found before any line is written.
        if (const int st = insHeader.Execute(); st != 0) {
            // The number belongs to another draft: nothing is written.
            failure = st == 1 ? QStringLiteral("No fue posible crear el documento en captura %1-%2: ya existe un "
                                               "documento en captura con ese número. No se copió nada; intente de "
                                               "nuevo.")
                                    .arg(series, number)
                              : notCopied(st);
            break;
        }

        // Values 0, 1 and 2 are used as emfc, scfc and alfc, which holds only while
        // DraftHeaderPairs begins with those columns. The lines are looked up by the source's own
        // type and client type, not by those of the new draft.
        lines.SetShort(1, short(doc.values.value(0).toInt()));
        lines.SetShort(2, short(doc.values.value(1).toInt()));
        lines.SetShort(3, short(doc.values.value(2).toInt()));
        lines.SetText(4, docSeries);
        lines.SetText(5, docFolio);
        lines.SetShort(6, docTipcte);
        lines.SetShort(7, docTipdoc);
        const QList<RowValues> lineRows = ReadRows(lines, lineRead, &read);
        if (read != 0) {
            failure = QStringLiteral("No fue posible leer las líneas del documento %1-%2; no se copió nada. Intente de "
                                     "nuevo.")
                          .arg(srcSeries, srcFolio);
            break;
        }
        // Each line is a copy of the row read, so the new key can be set on it before binding. A
        // document without lines leaves a draft with only its header.
        for (RowValues line : lineRows) {
            SetValue(line, lineRead, QStringLiteral("numsertmp"), series);
            SetValue(line, lineRead, QStringLiteral("numfacttmp"), number);
            SetValue(line, lineRead, QStringLiteral("tipctetmp"), tipcte);
            SetValue(line, lineRead, QStringLiteral("tipdoctmp"), tipdoc);
            BindRow(insLine, LineColumns(), line);
            if (const int st = insLine.Execute(); st != 0) {
                // The message names the line by value 7 of its row, so it depends on the column
                // order of DraftLinePairs.
                failure = st == 103 ? notCopied(st)
                                    : QStringLiteral("No fue posible copiar la línea %1 al documento en captura %2-%3: "
                                                     "%4. No se copió nada; intente de nuevo.")
                                          .arg(line.values.value(7).toString(), series, number,
                                               qv::data::RefusalCause(st));
                // Leaves only the loop over the lines; the check of failure after it ends the
                // outer one.
                break;
            }
        }
        if (!failure.isEmpty())
            break;
    }
    if (!failure.isEmpty()) {
        stop(failure);
        return;
    }

    // The consecutive of the new draft (and of no other draft).
    if (!docs.isEmpty()) {
        // Runs only when a document was copied; otherwise it could change a draft that already had
        // this number.
        Cursor& upd = Cursor::Declare(
            conn, QStringLiteral("P09377"), Object,
            QStringLiteral("UPDATE ZEP.FACTTMP SET consecfactmp = ? WHERE (emfctmp = ? AND scfctmp = ?) AND (numsertmp = ?) "
                           "AND (numfacttmp = ?) AND (tipctetmp = ?) AND (tipdoctmp = ?)"));
        upd.SetLong(1, ok ? int(numberValue) : 0);
        upd.SetShort(2, branch);
        upd.SetShort(3, unit);
        upd.SetText(4, series);
        upd.SetText(5, number);
        upd.SetShort(6, tipcte);
        upd.SetShort(7, tipdoc);
        if (const int st = upd.Execute(); st != 0) {
            stop(notCopied(st));
            return;
        }
    }
    // A refused commit is told like a refused write. Only after a status of 0 does notFound keep
    // the 0 set earlier.
    if (const int committed = work.Commit(); committed != 0)
        stop(notCopied(committed));
}

} // namespace PBUSCAFOLIONC_MOD
