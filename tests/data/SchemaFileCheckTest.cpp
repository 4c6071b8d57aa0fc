// Opening the embedded database checks every schema file first: a file that
// is no database, or cannot be read, is told naming it, before anything is
// attached; a file with nothing in it is a database yet to be made. A file
// the program may write that cannot be put in WAL mode is told too, and
// nothing is written to it.
#include "db/Schema.h"
#include "runtime/data/Driver.h"
#include "runtime/data/SqliteLibrary.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QFileInfo>
#include <QStringList>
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

// Each schema file of the folder put in `mode` through the library (no
// program has the folder open); false when one was not.
bool JournalMode(const QString& folder, const char* mode) {
    using qv::data::Sqlite;
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.db")}, QDir::Files)) {
        sqlite3* db = nullptr;
        bool done = Sqlite().sqlite3_open_v2(QFile::encodeName(f.filePath()).constData(), &db, SQLITE_OPEN_READWRITE,
                                             nullptr) == SQLITE_OK;
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("PRAGMA journal_mode=") + mode;
        done = done && Sqlite().sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK &&
               Sqlite().sqlite3_step(st) == SQLITE_ROW &&
               qstricmp(reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(st, 0)), mode) == 0;
        Sqlite().sqlite3_finalize(st);
        Sqlite().sqlite3_close(db);
        if (!done) return false;
    }
    return true;
}

// The library's files locked by lock files instead of the system's locks
// (its "unix-dotfile" way), which keeps no shared memory beside a database,
// so that no file can be put in WAL mode, while the object lasts.
class NoSharedMemory {
public:
    NoSharedMemory() {
        using qv::data::Sqlite;
        normal_ = Sqlite().sqlite3_vfs_find(nullptr);
        sqlite3_vfs* dotfile = Sqlite().sqlite3_vfs_find("unix-dotfile");
        ok_ = dotfile && Sqlite().sqlite3_vfs_register(dotfile, 1) == SQLITE_OK;
    }
    ~NoSharedMemory() {
        if (normal_) qv::data::Sqlite().sqlite3_vfs_register(normal_, 1);
    }
    bool ok() const { return ok_; }

private:
    sqlite3_vfs* normal_ = nullptr;
    bool ok_ = false;
};

// Where a schema file cannot be put in WAL mode the program does not work on
// it: a commit would wait for every other program's reading, and a list left
// open between pages would hold every other program's commit. The opening
// says which file and in what mode it stays; the file is left as it was. The
// same files where WAL can be had are put in it and open.
TEST(SchemaFileCheck, AFileThatCannotBePutInWalModeIsToldAndLeftAsItWas) {
    QTemporaryDir dir;
    QString err;
    ASSERT_TRUE(qv::db::CreateSqlite(qv::db::Catalog::Builtin(), dir.path(), false, qv::db::Existing::Replace, &err))
        << err.toStdString();
    ASSERT_TRUE(JournalMode(dir.path(), "delete"));   // as a copy of the files kept elsewhere may come
    const QString zep = QDir(dir.path()).filePath(QStringLiteral("ZEP.db"));
    {
        NoSharedMemory without;
        ASSERT_TRUE(without.ok());
        qv::data::DbError e;
        const std::unique_ptr<qv::data::DriverConnection> conn =
            qv::data::OpenSqlite(dir.path(), e, qv::data::SchemaFiles::AttachedNow);
        EXPECT_FALSE(conn);
        EXPECT_EQ(e.message, QStringLiteral("No se puede abrir la base de datos %1: no se pudo poner en modo WAL "
                                            "(sigue en modo delete)")
                                 .arg(QDir::toNativeSeparators(zep)));
    }
    EXPECT_FALSE(QFileInfo::exists(zep + QStringLiteral("-wal")));
    EXPECT_TRUE(JournalMode(dir.path(), "delete"));   // (asking puts it in no other)

    qv::data::DbError e;
    std::unique_ptr<qv::data::DriverConnection> conn =
        qv::data::OpenSqlite(dir.path(), e, qv::data::SchemaFiles::AttachedNow);
    ASSERT_TRUE(conn) << e.message.toStdString();
    EXPECT_EQ(conn->exec(QStringLiteral("INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'UNO')")), 0)
        << conn->error().message.toStdString();
    EXPECT_EQ(conn->commit(), 0);
    EXPECT_TRUE(QFileInfo::exists(zep + QStringLiteral("-wal")));
    conn.reset();
    EXPECT_TRUE(JournalMode(dir.path(), "wal"));
}

} // namespace
