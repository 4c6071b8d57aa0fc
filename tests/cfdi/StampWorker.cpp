// Another program that stamps one document, for the tests whose claim is
// about what a program leaves behind when it ends (tests/support/Worker.h):
// once told to go, the clerk ACCOUNT stamps the document as the fiscal-
// documents panel does (PCFDIV3_MOD, messages shown) against the services of
// the location file. The clerk gives up every wait for a document or a
// database another program holds (reported as "wait"). Its one operation
// gives:
//     <UUID returned or -> <UUID stamped but not stored or -> <told>
// where <told> is "waiting" when the clerk was told the document was stamped
// with that UUID and waits to be recorded, "busy" when told another session
// is stamping it, and "-" otherwise. Every message it is shown goes to its
// error output too. Exit code 0 whatever the stamp gave.
//
//   cfdi_worker sqlite|pg FOLDER|CONNINFO LOCATIONS CFDFOLDER ACCOUNT EMFC SCFC ALFC SERIES FOLIO TIPCTE TIPDOC

#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/documents/DocumentKey.h"
#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"
#include "runtime/net/SOAPParm_mod.h"
#include "security/SecurityProgram.h"
#include "tests/support/Worker.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 13) {
        std::fprintf(stderr, "usage: cfdi_worker sqlite|pg FOLDER|CONNINFO LOCATIONS CFDFOLDER ACCOUNT EMFC SCFC ALFC "
                             "SERIES FOLIO TIPCTE TIPDOC\n");
        return 2;
    }
    qv::data::DataSettings settings;
    if (a[1] == QLatin1String("pg")) {
        settings.engine = qv::data::Engine::Postgres;
        settings.connInfo = a[2];
    } else {
        settings.engine = qv::data::Engine::Sqlite;
        settings.sqlitePath = a[2];
    }
    qv::data::ConfigureDatastores({QStringLiteral("Default")}, settings);
    qvcsgral_MOD::InitDataLayer();
    qv::net::SOAPParm_mod::SetProgram(QStringLiteral("UTERVAL"));
    qv::net::SOAPParm_mod::SetLocationFile(a[3]);
    revenue::cfdi::Settings s;
    s.CfdFolder = a[4];
    revenue::cfdi::SetCurrent(s);
    qv::security::Session::Start(a[5]);
    const revenue::documents::DocumentKey key{short(a[6].toInt()), short(a[7].toInt()), short(a[8].toInt()), a[9],
                                              a[10], short(a[11].toInt()), short(a[12].toInt())};

    QStringList shown;
    qv::ScopedMessageHandler messages([&](const qv::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", r.text.toLocal8Bit().constData());
        shown << r.text;
        return qv::MsgAnswer::Ok;
    });
    qvcsgral_MOD::ConnectOnce();
    // The clerk's Cancel at the first wait.
    qv::data::SetLockWaitHook([](int, const QString& object) {
        zepworker::Out() << "wait " << object << Qt::endl;
        return false;
    });
    zepworker::ReadyAndWaitForGo();

    const qint64 start = zepworker::Now();
    CFD cfd;
    int approval = 0, tipo = 0;
    QString uuid;
    PCFDIV3_MOD::Execute(cfd, key, approval, 2009, uuid, tipo, QStringLiteral("Produccion"), 0);
    const QString unrecorded = PCFDIV3_MOD::UnrecordedUuid().trimmed();
    QString told = QStringLiteral("-");
    for (const QString& text : shown) {
        if (!unrecorded.isEmpty() &&
            text.contains(QStringLiteral("fue timbrado con el UUID %1 y está en espera de registrarse").arg(unrecorded)))
            told = QStringLiteral("waiting");
        else if (text.contains(QStringLiteral("se está timbrando en otra sesión")))
            told = QStringLiteral("busy");
    }
    const auto orDash = [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("-") : t.trimmed(); };
    zepworker::Operation(start, zepworker::Now(), {orDash(uuid), orDash(unrecorded), told});
    qvdatadc_mod::EndDataLayer();
    return 0;
}
