#include "security/DatabaseDefinitions.h"

#include "db/DefinitionsRecord.h"
#include "db/DefinitionsStamp.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QVersionNumber>

using qv::data::Cursor;

namespace qv::security {

namespace {
const QString kObject = QStringLiteral("ZEPDEFINICION");
bool isPostgres() { return qv::data::CurrentSettings().engine == qv::data::Engine::Postgres; }
} // namespace

namespace {
// What the clerk is told of the database the datastore's statements reach
// on `conn` ("" when it holds these definitions). `datastore` is named
// when it is not the Default one.
QString refusalOn(short conn, const QString& datastore) {
    const bool pg = isPostgres();
    // the database, and whether it has the table at all (an earlier version's has not)
    Cursor& where = Cursor::Declare(
        conn, QStringLiteral("S00101"), kObject,
        pg ? QStringLiteral("SELECT current_database(), (SELECT count(*) FROM pg_class c JOIN pg_namespace n ON "
                            "n.oid = c.relnamespace WHERE n.nspname = 'zep' AND c.relname = 'zepdefinicion') FROM DUAL")
           : QStringLiteral("SELECT (SELECT file FROM pragma_database_list WHERE name = 'ZEP'), (SELECT count(*) FROM "
                            "ZEP.sqlite_master WHERE type = 'table' AND upper(name) = 'ZEPDEFINICION')"));
    if (where.FetchFirst() != 0) {
        where.SetClosable();
        return {};   // what the session cannot read is told where it is read
    }
    const QString database = pg ? qv::RTrim(where.GetText(1)) : QFileInfo(qv::RTrim(where.GetText(1))).absolutePath();
    const bool recorded = where.GetLong(2) > 0;
    where.SetClosable();
    QString fingerprint, version;
    if (recorded) {
        Cursor& row = Cursor::Declare(conn, QStringLiteral("S00102"), kObject,
                                      QStringLiteral("SELECT huella, version FROM ZEP.ZEPDEFINICION"));
        if (row.FetchFirst() == 0) {
            fingerprint = qv::RTrim(row.GetText(1));
            version = qv::RTrim(row.GetText(2));
        }
        row.SetClosable();
    }
    const QString mine = QString::fromLatin1(qv::db::PackageVersion());
    if (fingerprint == QLatin1String(qv::db::DefinitionsFingerprint())) return {};
    const QString named = datastore.isEmpty()
                              ? QStringLiteral("La base de datos %1").arg(database)
                              : QStringLiteral("La base de datos %1 (del almacén de datos %2)").arg(database, datastore);
    // a later version's definitions: this machine's programs are the older ones
    const QVersionNumber theirs = QVersionNumber::fromString(version), ours = QVersionNumber::fromString(mine);
    if (!theirs.isNull() && QVersionNumber::compare(theirs, ours) > 0)
        return QStringLiteral("%1 tiene las definiciones de la versión %2 del sistema, posterior a la de este programa "
                              "(%3): instale en esta máquina el paquete de la versión %2 o posterior y vuelva a entrar.")
            .arg(named, version, mine);
    const QString command =
        pg ? QStringLiteral("zepdb upgrade --pg \"dbname=%1 user=<administrador>\"").arg(database)
           : QStringLiteral("zepdb upgrade --sqlite %1").arg(QDir::toNativeSeparators(database));
    // an earlier package of the same version made them, as the record of the
    // sets the packages carried says: brought up as an earlier version's
    const bool earlierPackage = qv::db::RecordedBefore(version, fingerprint);
    // another build of the same version made them, which the record does not
    // name: which of the two is the later cannot be told, and no zepdb takes
    // them to another build's
    if (!theirs.isNull() && QVersionNumber::compare(theirs, ours) == 0 && !earlierPackage)
        return QStringLiteral("%1 tiene definiciones distintas de las de este programa, de la misma versión del sistema "
                              "(%2), que hizo otro paquete de esa versión: instale en esta máquina el paquete con que se "
                              "puso al día la base de datos y vuelva a entrar.")
            .arg(named, mine);
    return QStringLiteral("%1 tiene las definiciones de %2 y este programa es de la versión %3: el administrador de la "
                          "base de datos la pone al día, con la cuenta que la creó: %4 (man zepdb); después vuelva a "
                          "entrar.")
        .arg(named,
             version.isEmpty()  ? QStringLiteral("una versión anterior del sistema")
             : earlierPackage ? QStringLiteral("un paquete anterior de la misma versión del sistema (%1, definiciones %2)")
                                    .arg(version, fingerprint.left(12))
                              : QStringLiteral("otra versión del sistema (%1)").arg(version),
             mine, command);
}
} // namespace

QString DefinitionsRefusal() {
    if (const QString told = refusalOn(qvmdlcon_MOD::ConnDefault, {}); !told.isEmpty()) return told;
    // Every other database the program's datastores reach (a datastore of its
    // own section on another database of the server): each must hold these
    // definitions as the Default one does, one without any record of them
    // being an earlier version's. On the embedded engine the datastores share
    // the Default one's database.
    const QString defaultDatabase = qv::data::DatabaseOf(qvmdlcon_MOD::ConnDefault);
    QStringList checked{defaultDatabase};
    for (const QString& datastore : qv::data::ConfiguredDatastores()) {
        const short conn = qv::data::ConnHandle(datastore);
        const QString database = qv::data::DatabaseOf(conn);
        if (conn < 0 || database.isEmpty() || checked.contains(database)) continue;
        checked << database;
        if (const QString told = refusalOn(conn, datastore); !told.isEmpty()) return told;
    }
    return {};
}

} // namespace qv::security
