#include "revenue/cfdi/StampingMark.h"

#include "revenue/cfdi/CfdiSettings.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/SOAPLocation.h"
#include "runtime/net/SOAPParm_mod.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSysInfo>

namespace revenue::cfdi {

namespace {

const QString kObject = QStringLiteral("PCFDIV3");
constexpr int kTimeLength = 19;   // "yyyy-mm-dd hh:nn:ss"

QDateTime serverTime(const QString& text)
{
    return QDateTime::fromString(text.left(kTimeLength), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString ThisProgramMarkToken()
{
    static const QString token = [] {
        const QString machine = QSysInfo::machineHostName().left(24);
        return (machine.isEmpty() ? QStringLiteral("equipo") : machine) + QLatin1Char('/') +
               QString::number(QCoreApplication::applicationPid()) + QLatin1Char('/') +
               QString::number(QRandomGenerator::global()->generate() & 0xffffff, 16);
    }();
    return token;
}

int StaleMarkSeconds()
{
    int timeout = qv::net::QVHttpClient::DefaultTimeout;
    if (const qv::net::SOAPLocation* l = qv::net::SOAPParm_mod::FindLocation(QStringLiteral("Web_CFDI_Main")))
        if (l->Timeout > 0)
            timeout = l->Timeout;
    return timeout + 60;
}

QString StampingMark::BusyText(const DocumentKey& key) const
{
    const QString since = qv::Trim(text).left(kTimeLength);
    const QString who = qv::Trim(qv::Trim(text).mid(kTimeLength));
    if (since.isEmpty())
        return QStringLiteral("El documento %1 está abierto en otra sesión; no se envió a timbrar. Intente de nuevo "
                              "en unos momentos.")
            .arg(key.LongName());
    return QStringLiteral("El documento %1 se está timbrando en otra sesión (desde %2, %3); no se envió de nuevo. "
                          "Espere a que termine y consulte su Folio Fiscal en Generar CFDI.")
        .arg(key.LongName(), since, who);
}

StampingMark TakeStampingMark(const DocumentKey& key)
{
    StampingMark m;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // The row's lock: a second program taking the mark waits here for the
    // first one's short transaction, then sees its mark.
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        conn, QStringLiteral("P097330"), kObject,
        QStringLiteral("SELECT FolioFiscal, FacTimbrando FROM ZEP.FACT WHERE ") + DocumentKey::Where() +
            QStringLiteral(" FOR UPDATE OF FacTimbrando NOWAIT"));
    c.SetLockRetry(true);
    key.Bind(c);
    const int st = c.FetchFirst();
    QString stored, mark;
    if (st == 0) {
        stored = qv::Trim(c.GetText(1));
        mark = qv::Trim(c.GetText(2));
    }
    c.SetClosable();
    if (st == 103) {
        qv::data::RollbackAll();
        m.state = StampingMark::Busy;
        return m;
    }
    if (st != 0) {
        qv::data::RollbackAll();
        m.state = StampingMark::Missing;
        return m;
    }
    if (IsUuid(stored)) {
        qv::data::RollbackAll();
        m.state = StampingMark::AlreadyStamped;
        m.uuid = stored;
        return m;
    }
    QString now = qvdatadc_mod::ServerDateTime(conn).left(kTimeLength);
    if (now.size() != kTimeLength)
        now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!mark.isEmpty()) {
        const bool mine = qv::Trim(mark.mid(kTimeLength)) == ThisProgramMarkToken();
        const QDateTime since = serverTime(mark), at = serverTime(now);
        const bool stale = !since.isValid() || !at.isValid() || since.secsTo(at) >= StaleMarkSeconds();
        if (!mine && !stale) {
            qv::data::RollbackAll();
            m.state = StampingMark::Busy;
            m.text = mark;
            return m;
        }
        m.leftBefore = true;
    }
    m.text = now + QLatin1Char(' ') + ThisProgramMarkToken();
    qv::data::Cursor& u = qv::data::Cursor::Declare(
        conn, QStringLiteral("P097331"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET FacTimbrando = ? WHERE ") + DocumentKey::Where());
    u.SetText(1, m.text);
    key.Bind(u, 2);
    u.Execute();
    // Committed before the service is called: another program sees it.
    qv::data::CommitAll();
    m.state = StampingMark::Taken;
    return m;
}

void ReleaseStampingMark(const DocumentKey& key, const StampingMark& mark)
{
    if (mark.state != StampingMark::Taken)
        return;
    qv::data::Cursor& u = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P097332"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET FacTimbrando = ' ' WHERE ") + DocumentKey::Where() +
            QStringLiteral(" AND FacTimbrando = ?"));
    key.Bind(u);
    u.SetText(8, mark.text);
    u.Execute();
    qv::data::CommitAll();
}

} // namespace revenue::cfdi
