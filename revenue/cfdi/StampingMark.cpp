#include "revenue/cfdi/StampingMark.h"

#include "revenue/cfdi/CfdiSettings.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/SOAPLocation.h"
#include "runtime/net/SOAPParm_mod.h"

#include "security/SecurityProgram.h"
#include "runtime/core/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace revenue::cfdi {

namespace {

const QString kObject = QStringLiteral("PCFDIV3");
constexpr int kTimeLength = 19;   // "yyyy-mm-dd hh:nn:ss"

QDateTime serverTime(const QString& text)
{
    return QDateTime::fromString(text.left(kTimeLength), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString thisMachine()
{
    const QString machine = QSysInfo::machineHostName().left(12);
    return machine.isEmpty() ? QStringLiteral("equipo") : machine;
}

QString thisAccount()
{
    return qv::security::Session::Account().left(10);
}

// A mark of this same account on this machine, left by a program of it that
// is no longer running: the clerk restarted after a lost answer.
bool leftByOwnDeadProgram(const QString& token)
{
    const QStringList parts = token.split(QLatin1Char('/'));
    if (parts.size() != 4 || parts[0] != thisMachine() || thisAccount().isEmpty() || parts[1] != thisAccount())
        return false;
    bool ok = false;
    const qint64 pid = parts[2].toLongLong(&ok);
    if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

QString ThisProgramMarkToken()
{
    static const QString instance = QString::number(QRandomGenerator::global()->generate() & 0xffffff, 16);
    return thisMachine() + QLatin1Char('/') + thisAccount() + QLatin1Char('/') +
           QString::number(QCoreApplication::applicationPid()) + QLatin1Char('/') + instance;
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
    if (!refusal.isEmpty())
        return refusal;
    const QString since = qv::Trim(text).left(kTimeLength);
    const QString who = qv::Trim(qv::Trim(text).mid(kTimeLength));
    if (since.isEmpty())
        return qv::data::HeldMessage(QStringLiteral("El documento %1 está abierto en otra sesión; no se envió a "
                                                    "timbrar. Intente de nuevo en unos momentos.")
                                         .arg(key.LongName()),
                                     QStringLiteral("el documento %1 no se envió a timbrar; intente de nuevo en unos "
                                                    "momentos")
                                         .arg(key.LongName()));
    const QDateTime from = serverTime(since);
    const QString retry = from.isValid()
                              ? from.addSecs(StaleMarkSeconds()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                              : since;
    return QStringLiteral("El documento %1 se está timbrando en otra sesión (desde %2, %3); no se envió de nuevo. "
                          "Espere a que termine y consulte su Folio Fiscal en Generar CFDI. Si esa sesión ya no "
                          "está abierta, intente de nuevo a partir de %4 (la hora del servidor): entonces se "
                          "consulta el Folio Fiscal que el servicio le haya dado y no se timbra dos veces. Desde el "
                          "mismo usuario y equipo puede intentarlo en cuanto ese programa se haya cerrado.")
        .arg(key.LongName(), since, who, retry);
}

StampingMark TakeStampingMark(const DocumentKey& key)
{
    StampingMark m;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // The mark must be committed before the service is called; inside a unit
    // of work it could not be (the unit commits later, or never), and a stamp
    // whose answer is lost would leave nothing to find it by.
    if (qv::data::InUnitOfWork()) {
        m.state = StampingMark::Busy;
        m.refusal = QStringLiteral("El documento %1 no se envió a timbrar: su envío no puede quedar registrado mientras "
                                   "otra operación sigue abierta. Intente de nuevo.")
                        .arg(key.LongName());
        return m;
    }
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
    if (st == 101) {
        qv::data::RollbackAll();
        m.state = StampingMark::Missing;
        return m;
    }
    if (st != 0) {
        qv::data::RollbackAll();
        m.state = StampingMark::Busy;
        m.refusal = QStringLiteral("No fue posible leer el documento %1; no se envió a timbrar. Intente de nuevo.")
                        .arg(key.LongName());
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
        now = qv::clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!mark.isEmpty()) {
        const QString token = qv::Trim(mark.mid(kTimeLength));
        const bool mine = token == ThisProgramMarkToken() || leftByOwnDeadProgram(token);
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
    // A fiscal folio that holds a text but no UUID: an answer lost before the
    // mark existed. It went out too.
    if (!stored.isEmpty())
        m.leftBefore = true;
    m.previous = mark.isEmpty() ? QStringLiteral(" ") : mark;
    m.text = now + QLatin1Char(' ') + ThisProgramMarkToken();
    qv::data::Cursor& u = qv::data::Cursor::Declare(
        conn, QStringLiteral("P097331"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET FacTimbrando = ? WHERE ") + DocumentKey::Where());
    u.SetText(1, m.text);
    key.Bind(u, 2);
    // Committed before the service is called: another program sees it. A
    // mark not written or not committed sends nothing.
    const int marked = u.Execute();
    const int refused = marked != 0 ? marked : qv::data::CommitAll();
    if (refused != 0) {
        if (marked != 103)
            m.refusal = QStringLiteral("No fue posible marcar el documento %1 como enviado a timbrar (%2); no se "
                                       "envió. Intente de nuevo.")
                            .arg(key.LongName(), qv::data::RefusalCause(refused));
        qv::data::RollbackAll();
        m.state = StampingMark::Busy;
        m.text.clear();
        return m;
    }
    m.state = StampingMark::Taken;
    return m;
}

namespace {

// What the clerk is told of a mark's write or commit that did not go
// through (`status`); the work is rolled back.
QString markLeft(const DocumentKey& key, int status)
{
    const QString cause =
        qv::data::RefusalCause(status == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : status);
    qv::data::RollbackAll();
    return MarkLeftText(key, cause);
}

} // namespace

QString MarkLeftText(const DocumentKey& key, const QString& cause)
{
    return QStringLiteral("No se quitó la marca de envío a timbrar del documento %1: %2. Queda como enviado sin "
                          "respuesta: al timbrarlo de nuevo se consulta primero su Folio Fiscal, y no se timbra dos "
                          "veces.")
        .arg(key.LongName(), cause);
}

QString ReleaseStampingMark(const DocumentKey& key, const StampingMark& mark)
{
    if (mark.state != StampingMark::Taken)
        return {};
    qv::data::Cursor& u = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P097332"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET FacTimbrando = ' ' WHERE ") + DocumentKey::Where() +
            QStringLiteral(" AND FacTimbrando = ?"));
    key.Bind(u);
    u.SetText(8, mark.text);
    // Not cleared, the mark stays as after a lost answer: the next attempt
    // asks the lookup before anything is sent.
    int st = u.Execute();
    if (st == 0)
        st = qv::data::CommitAll();
    return st == 0 ? QString() : markLeft(key, st);
}

QString RestoreStampingMark(const DocumentKey& key, const StampingMark& mark)
{
    if (mark.state != StampingMark::Taken)
        return {};
    qv::data::Cursor& u = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P097337"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET FacTimbrando = ? WHERE ") + DocumentKey::Where() +
            QStringLiteral(" AND FacTimbrando = ?"));
    u.SetText(1, mark.previous.isEmpty() ? QStringLiteral(" ") : mark.previous);
    key.Bind(u, 2);
    u.SetText(9, mark.text);
    // Not put back, this program's own mark stays: the document still went
    // out, and the next attempt asks the lookup first all the same.
    int st = u.Execute();
    if (st == 0)
        st = qv::data::CommitAll();
    return st == 0 ? QString() : markLeft(key, st);
}

} // namespace revenue::cfdi
