// Opening the embedded database checks every schema file first: a file that
// is no database, or cannot be read, is told naming it, before anything is
// attached; a file with nothing in it is a database yet to be made.
#include "db/Schema.h"
#include "runtime/data/Driver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SchemaFileCheck, AFileThatIsNoDatabaseIsToldNamingItAndAnEmptyOneOpens) {
    struct Case {
        const char* name;
        QByteArray bytes;     // CATALOGOS.db's content; unset: a folder of that name
        bool folder;
        const char* told;     // "" when the database opens
    };
    const Case cases[] = {
        {"empty", QByteArray(), false, ""},
        {"shorter than a header", QByteArray("SQLite"), false, "file is not a database"},
        {"another header", QByteArray(4096, 'x'), false, "file is not a database"},
        {"a header alone", QByteArray("SQLite format 3\0", 16), false, ""},
        {"a folder", QByteArray(), true, "disk I/O error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QString err;
        ASSERT_TRUE(qv::db::CreateSqlite(qv::db::Catalog::Builtin(), dir.path(), false, qv::db::Existing::Replace, &err))
            << err.toStdString();
        const QString catalogs = QDir(dir.path()).filePath(QStringLiteral("CATALOGOS.db"));
        ASSERT_TRUE(QFile::remove(catalogs));
        if (c.folder) {
            ASSERT_TRUE(QDir().mkdir(catalogs));
        } else {
            QFile f(catalogs);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        qv::data::DbError e;
        const std::unique_ptr<qv::data::DriverConnection> conn =
            qv::data::OpenSqlite(dir.path(), e, qv::data::SchemaFiles::AttachedLater);
        if (*c.told == 0) {
            EXPECT_TRUE(conn) << e.message.toStdString();
            continue;
        }
        EXPECT_FALSE(conn);
        EXPECT_EQ(e.message, QStringLiteral("No se puede abrir la base de datos %1: %2")
                                 .arg(QDir::toNativeSeparators(catalogs), QString::fromLatin1(c.told)));
    }
}

} // namespace
