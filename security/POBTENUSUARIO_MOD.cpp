/*
 * Looks up one account's row and profile, tests whether the user table has a row, and streams an
 * XML file for one value. The functions share no state. The two database ones each declare a
 * cursor on the default connection, fetch at most one row and mark the cursor closable only after
 * reading it. Results go back through reference parameters that are set on every path, so a caller
 * sees no leftovers from an earlier call.
 */
#include "security/POBTENUSUARIO_MOD.h"

#include "security/Usuario.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QFile>
#include <QXmlStreamReader>

using qv::data::Cursor;

namespace POBTENUSUARIO_MOD {

void Execute(const QString&, const QString& account, Usuario& user, QString& found) {
    user.UsuCta = account;
    found = QStringLiteral("N");
    // The left join keeps an account whose profile row is missing: it is still found.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00621"), QStringLiteral("POBTENUSUARIO"),
        QStringLiteral("SELECT U.UsuCta, U.UsuNom, U.PerCve, U.UsuSuc, U.UsuUni, U.UsuAlm, P.PerAdmin "
                       "FROM ZEP.USUARIOS U LEFT JOIN ZEP.PERFILES P ON P.PerCve = U.PerCve "
                       "WHERE U.UsuCta = ? ORDER BY U.UsuCta"));
    // The search uses at most 20 characters without trailing blanks, while UsuCta keeps the
    // account as passed.
    c.SetText(1, qv::RTrim(account).left(20));
    if (c.FetchFirst() == 0) {
        user.UsuNom = qv::RTrim(c.GetText(2));
        user.UsuPwd.clear();
        user.PerCve = c.GetShort(3);
        user.UsuSuc = c.GetShort(4);
        user.UsuUni = c.GetShort(5);
        user.UsuAlm = c.GetShort(6);
        user.UsuSucOrigen = user.UsuSuc;
        user.UsuUniOrigen = user.UsuUni;
        user.UsuAlmOrigen = user.UsuAlm;
        user.PerAdmin = qv::RTrim(c.GetText(7));
        found = QStringLiteral("S");
    } else {
        // Any nonzero fetch status lands here, a failed read included. PerAdmin becomes "N" so a
        // reused record cannot keep an earlier user's administrator mark.
        user.UsuNom.clear();
        user.UsuPwd.clear();
        user.PerCve = user.UsuSuc = user.UsuUni = user.UsuAlm = 0;
        user.UsuSucOrigen = user.UsuUniOrigen = user.UsuAlmOrigen = 0;
        user.PerAdmin = QStringLiteral("N");
    }
    c.SetClosable();
}

bool AnyUser() {
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00622"), QStringLiteral("PINICIASESION"),
                                QStringLiteral("SELECT UsuCta FROM ZEP.USUARIOS ORDER BY UsuCta"));
    c.SetFetchSize(10);
    // One fetched row settles it; a nonzero status gives false.
    const bool any = c.FetchFirst() == 0;
    c.SetClosable();
    return any;
}

} // namespace POBTENUSUARIO_MOD

namespace POBTPREFS_MOD {

void Execute(const QString& fileName, const QString& section, const QString& key, QString& value) {
    value.clear();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        qv::ShowMessage(QStringLiteral("Error:1 Cannot open file %1: %2").arg(fileName, f.errorString()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Critical);
        return;
    }
    QXmlStreamReader r(&f);
    bool inSection = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString name = r.name().toString();
            if (!inSection) {
                if (qv::RTrim(name) == section) inSection = true;
                // The section's own element is never tested as the key. With section "A" and key
                // "B", <P><A><B>x</B></A></P> skips P, enters at A and yields "x".
                continue;
            }
            // Depth is not checked, so a key nested deeper in the section matches too; the first
            // one wins.
            if (name == key) {
                value = r.readElementText(QXmlStreamReader::IncludeChildElements);
                break;
            }
        } else if (r.isEndElement() && inSection && r.name() == section) {
            break;
        }
    }
    // Reading stops at the key or the section's end, so malformed XML after that point is not
    // reported.
    if (r.hasError())
        qv::ShowMessage(QStringLiteral("Error:%1 %2").arg(int(r.error())).arg(r.errorString()), qv::MsgButtons::Ok,
                        qv::MsgIcon::Critical);
}

} // namespace POBTPREFS_MOD
