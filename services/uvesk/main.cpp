// UVESK stand-in for the demo and the tests: the budget-availability program
// lies outside this system. Called as "UVESK <parameter file>", it reads the
// six values (branch, unit, date, budget area, budget item, availability),
// asks the services simulator for the budget item's availability in the
// date's month and writes the six values back with the availability set.
// The simulator is the one the location file names (the one beside this
// program, or the file in ZEP_UVESK_LOCATIONS). When it cannot be asked, the
// file is left as it was.
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/ParmFile.h"
#include "runtime/net/SOAPLocation.h"
#include "runtime/net/SOAPParm_mod.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <cstdint>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    QString path = args.at(1);
    short branch = 0, unit = 0;
    qv::Date date;
    std::int32_t area = 0, item = 0;
    qv::Currency availability;
    qv_stdfu_mod::ParmFile(path, qv_stdfu_mod::ParmRead, 0, 0, {branch, unit, date, area, item, availability});

    using namespace qv::net;
    SOAPParm_mod::SetProgram(QStringLiteral("UMOSKARIN"));
    if (const QByteArray f = qgetenv("ZEP_UVESK_LOCATIONS"); !f.isEmpty())
        SOAPParm_mod::SetLocationFile(QString::fromLocal8Bit(f));
    const SOAPLocation* loc = SOAPParm_mod::FindLocation(QStringLiteral("raridevodizido_BuscaDisponibleCECOPRENAL_WS"));
    if (!loc)
        return 1;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(loc->Host);
    if (loc->Port > 0)
        url.setPort(loc->Port);
    QString base = loc->BaseURL();
    if (!base.endsWith(u'/'))
        base += u'/';
    url.setPath(base + QStringLiteral("disponibilidadpartida"));
    url.setQuery(QStringLiteral("%1,%2,%3,%4,%5,%6")
                     .arg(branch)
                     .arg(unit)
                     .arg(date.year())
                     .arg(date.month())
                     .arg(area)
                     .arg(item));
    QNetworkAccessManager nam;
    QNetworkReply* reply = nam.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!reply->isFinished() || reply->error() != QNetworkReply::NoError)
        return 1;
    bool ok = false;
    const qv::Currency answer = qv::Currency::fromText(QString::fromUtf8(reply->readAll()).trimmed(), &ok);
    if (!ok)
        return 1;
    availability = answer;
    qv_stdfu_mod::ParmFile(path, qv_stdfu_mod::ParmWrite, 0, 0, {branch, unit, date, area, item, availability});
    return 0;
}
