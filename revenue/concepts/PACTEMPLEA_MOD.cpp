/*
 * Copies the personnel rows of the human-resources connection into ZEP.EMPLEADOS, one row at a
 * time. Each row is cleaned up and tried as an insert; when the key is already there, the row is
 * looked up and only its area and account are updated. The first refusal stops the loop, and its
 * text travels in one string that decides between commit and rollback and picks the closing
 * message. The text helpers above Execute keep no state of their own.
 */
#include "revenue/concepts/PACTEMPLEA_MOD.h"

#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/ui/MainForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using qv::data::Cursor;

namespace PACTEMPLEA_MOD {

namespace {

const QString kObject = QStringLiteral("PACTEMPLEA");

// The human-resources database names its tables "database:table"; its
// tables live in the schema of that name.
QString hrStatement(const QString& sql)
{
    // Both sides of the colon must look like identifiers: "rec_hum:personallaboral" becomes
    // "REC_HUM.PERSONALLABORAL".
    static const QRegularExpression colon(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*):([A-Za-z_][A-Za-z0-9_]*)\\b"));
    QString out = sql;
    QRegularExpressionMatch m;
    // The search starts again from the beginning after a replacement, since the offsets of the old
    // match no longer apply. It ends because each pass removes one colon.
    while ((m = colon.match(out)).hasMatch())
        out.replace(m.capturedStart(), m.capturedLength(),
                    m.captured(1).toUpper() + QLatin1Char('.') + m.captured(2).toUpper());
    return out;
}

void progress(int done)
{
    // Without a main form the count is simply not shown.
    if (qv::MainForm* f = qv::MainForm::Instance())
        f->SetPanel(1, QStringLiteral("Actualizando Empleados... %1").arg(done));
}

} // namespace

// The cut comes after the separators are gone. "ABCD-800101-XY1" has 15 characters and keeps all
// 13 that matter; cut first, it would lose the final "Y1".
QString PlainRfc(const QString& rfc)
{
    QString out;
    for (const QChar ch : rfc)
        if (ch != QLatin1Char('-') && !ch.isSpace())
            out += ch;
    return out.left(13);
}

short AreaNumber(const QString& area)
{
    const QString t = area.trimmed();
    // Only the leading number is taken, with sign and decimals: "-7x" gives -7, "2.5" gives 2 and
    // "3.5" gives 4.
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return 0;
    const double v = std::nearbyint(m.captured(0).toDouble());   // halves to the even neighbour
    // Clamping has to precede the cast, because converting an out-of-range double to short is
    // undefined. "40000" ends as 32767.
    return short(std::clamp(v, -32768.0, 32767.0));
}

void Execute()
{
    qvcsgral_MOD::ConnectOnce();
    // A negative handle means there is no separate human-resources connection; the personnel table
    // is then read through the default one.
    short hr = qv::data::ConnHandle(QStringLiteral("rec_hum"));
    if (hr < 0)
        hr = qvmdlcon_MOD::ConnDefault;
    const short conn = qvmdlcon_MOD::ConnDefault;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts back the cursor and empties the panel on whichever way the function is
    // left, including the early return after a failure.
    struct Restore {
        ~Restore()
        {
            QApplication::restoreOverrideCursor();
            if (qv::MainForm* f = qv::MainForm::Instance())
                f->SetPanel(1, QString());
        }
    } restore;

    QString failure;
    int done = 0;
    try {
        qv::data::UnitOfWork work;
        Cursor& people = Cursor::Declare(
            hr, QStringLiteral("P03702"), kObject,
            hrStatement(QStringLiteral(" SELECT PLexp, PLn_completo, PLrfc, PLpto, PLn_pto, PLarea, PLn_area, PLCta "
                                       "FROM rec_hum:personallaboral    ")));
        people.SetFetchSize(10);
        Cursor& insert = Cursor::Declare(
            conn, QStringLiteral("P03703"), kObject,
            QStringLiteral(" INSERT INTO ZEP.EMPLEADOS (emep, scep, numemp, alep, nomemp, rfcemp, cvepto, arearesp,   "
                           "ctaemp, are2005, puesto, nomare05) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ' ', ' ')   "));
        Cursor& known = Cursor::Declare(
            conn, QStringLiteral("P03704"), kObject,
            QStringLiteral(" SELECT emep, scep, numemp, are2005, ctaemp FROM ZEP.EMPLEADOS WHERE emep = ? and   "
                           "scep = ? and numemp = ? ORDER BY emep, scep, numemp  "));
        Cursor& update = Cursor::Declare(
            conn, QStringLiteral("P03705"), kObject,
            QStringLiteral(" UPDATE ZEP.EMPLEADOS SET are2005=?, ctaemp=?  WHERE emep = ? AND scep = ? AND numemp   = ? "));
        insert.SetLockRetry(true);
        update.SetLockRetry(true);
        // Texts are bound as they are, a blank for an empty one: never NULL.
        const auto text = [](const QString& t) { return t.isEmpty() ? QStringLiteral(" ") : t; };
        QElapsedTimer tick;
        tick.start();
        int st = people.FetchFirst();
        for (; st == 0 && failure.isEmpty(); st = people.FetchNext()) {
            // Columns are read by their position in the SELECT list: 6 is PLarea and 8 is PLCta.
            // Reordering that list means renumbering these calls.
            const std::int32_t number = people.GetLong(1);
            const QString name = qv::RTrim(people.GetText(2)).left(40);
            const QString rfc = PlainRfc(people.GetText(3));
            const QString post = qv::RTrim(people.GetText(4)).left(6);
            const short area = AreaNumber(people.GetText(6));
            const QString account = qv::RTrim(people.GetText(8)).left(20);
            // Branch and unit are fixed at 1 and alep at 0. The area is bound twice, as arearesp
            // (8) and as are2005 (10).
            insert.SetShort(1, 1).SetShort(2, 1).SetLong(3, number).SetShort(4, 0);
            insert.SetText(5, text(name)).SetText(6, text(rfc)).SetText(7, text(post)).SetShort(8, area);
            insert.SetText(9, text(account)).SetShort(10, area);
            int w = insert.Execute();
            insert.SetClosable();
            // Status 1 is the duplicate key. A number occurring twice in the personnel table also
            // arrives here the second time, so its last row decides area and account.
            if (w == 1) {
                // Already an employee: the area and the account follow the
                // personnel table; the name, RFC and post stay.
                known.SetShort(1, 1).SetShort(2, 1).SetLong(3, number);
                const int found = known.FetchFirst();
                if (found == 0) {
                    // Only are2005 and ctaemp change; arearesp keeps the value it had.
                    update.SetShort(1, area).SetText(2, text(account));
                    update.SetShort(3, known.GetShort(1)).SetShort(4, known.GetShort(2)).SetLong(5, known.GetLong(3));
                    w = update.Execute();
                    update.SetClosable();
                } else {
                    // 101 means no row was found, which is not counted as a failure: the person is
                    // passed over and the loop goes on.
                    w = found == 101 ? 0 : found;
                }
                known.SetClosable();
            }
            // what the database refused, in the clerk's words, read at once
            if (w != 0)
                failure = qv::data::RefusalCause(w);
            ++done;
            // The panel is refreshed only when more than 10 ms have passed, so quick rows do not
            // each pay for a repaint.
            if (tick.elapsed() > 10) {
                progress(done);
                QApplication::processEvents();
                tick.restart();
            }
        }
        people.SetClosable();
        // The loop also stops on a fetch error. Only 101, the end of the rows, is a normal end;
        // without this test a half-read table would be committed.
        if (failure.isEmpty() && st != 101)
            failure = qv::data::RefusalCause(st);
        // A RolledBack result says only that the commit did not hold, so the cause is then taken
        // from StatusCode; other results are themselves the status.
        if (failure.isEmpty())
            if (const int committed = work.Commit(); committed != 0)
                failure = qv::data::RefusalCause(committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode
                                                                                                : committed);
        if (!failure.isEmpty())
            work.Rollback();
    } catch (const qv::QvError& e) {
        // The unit of work is declared inside the try block and is already destroyed here, hence
        // the general rollback.
        qv::data::RollbackAll();
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        qv::ShowMessage(QStringLiteral("Empleados no actualizados: ") + failure, qv::MsgButtons::Ok,
                        qv::MsgIcon::Critical);
        return;
    }
    qv::ShowMessage(QStringLiteral("Empleados Actualizados..."), qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

} // namespace PACTEMPLEA_MOD
