/*
 * Compares a program's running version with its newest published row and, when they differ, tells
 * the clerk and opens the download address. Execute only reads and answers; ReportOutdated shows
 * the text that OutdatedMessage builds, then opens the location. The caller joins the two by
 * passing on the outputs of Execute.
 */
#include "security/PCHKVERSSRV_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/ShellAccess.h"

#include <QUrl>

using qv::data::Cursor;

namespace PCHKVERSSRV_MOD {

void Execute(const QString& versionName, const QString& runningVersion, QString& current, QString& newest,
             qv::Date& released, QString& download) {
    current = QStringLiteral("N");
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00901"), QStringLiteral("PCHKVERSSRV"),
        QStringLiteral("SELECT CtrlSisNombre, CtrlSisVersion, CtrlSisDownload, CtrlSisFecha FROM ZEP.CONTROLSISTEMAVER "
                       "WHERE CtrlSisNombre = ? ORDER BY CtrlSisNombre, CtrlSisFecha DESC"));
    c.SetFetchSize(10);
    c.SetText(1, versionName.left(20));
    // The date sorts descending, so the first row is the newest and one fetch is enough. Without a
    // row the answer stays "N" and the other outputs keep what the caller put in them.
    if (c.FetchFirst() == 0) {
        const QString published = qv::Trim(c.GetText(2));
        // Blanks around the published version do not count: a stored " 2.1 " equals a running
        // "2.1".
        if (qv::RTrim(runningVersion) == published) {
            current = QStringLiteral("S");
        } else {
            newest = qv::RTrim(c.GetText(2));
            released = qvdtfun_mod::IsoToDate(c.GetDate(4).left(10));
            download = qv::RTrim(c.GetText(3));
        }
    }
    c.SetClosable();
}

QString OutdatedMessage(const QString& newest, const qv::Date& released, const QString& download) {
    return QStringLiteral("ADVERTENCIA: Esta version NO es VALIDA, la ultima versión es ") + newest +
           QStringLiteral(" liberada el día ") + qvdtfun_mod::FormatDate(released, QStringLiteral("dd/mm/yy")) +
           QStringLiteral(". Obtengala desde el siguiente sitio:") + qv_strf_mod::NewLine() + download.trimmed();
}

void ReportOutdated(const QString& newest, const qv::Date& released, const QString& download) {
    qv::ShowMessage(OutdatedMessage(newest, released, download), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    // Only a web address is opened; a path or any other scheme is left alone.
    const QUrl url(download.trimmed());
    const QString scheme = url.scheme().toLower();
    // A local path like C:\setup.exe parses with the scheme "c" and is not opened; an empty
    // location has no scheme and ends here too.
    if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty()) {
        clsQVShell shell;
        shell.QVOpenDoc(url.toString());   // a host that is not configured is refused there
    }
}

} // namespace PCHKVERSSRV_MOD
