/*
 * Gives each screen test a database in a known state, a main window and recorded messages, on
 * SQLite or PostgreSQL as the test parameter says. SQLite tests work on copies of a template built
 * once, while PostgreSQL tests share one database per process and have the changed tables
 * refilled. SetUp chooses the database before it starts the data layer, and TearDown closes the
 * window before it ends that layer. Exec and Peek go through connections of their own, so they see
 * only what the screen has committed.
 */
#include "ScreenDb.h"

#include "revenue/catalogs/Catalogs.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <libpq-fe.h>
#include <unistd.h>

namespace screentest {
namespace {

// The tables the catalog tests change, children first.
const QStringList kResetTables = {
    QStringLiteral("ZEP.BKCUENTABANCARIA"), QStringLiteral("ZEP.BCBANCO"), QStringLiteral("ZEP.BCUOPERATIVAS"),
    QStringLiteral("ZEP.ESTADOS"), QStringLiteral("ZEP.VW_SUCURSAL_VOSK"), QStringLiteral("ZEP.CATEMP"),
    QStringLiteral("ZEP.CLIENTEDIVERMASK"), QStringLiteral("ZOZIDIZER3.ADEPRE")};

// Lives until the process ends, when the destructor drops the database through the base
// connection. FORCE ends sessions still open on it, which would otherwise block the drop.
struct PgDb {
    QString base, dbname, conninfo, error;
    bool tried = false;
    ~PgDb()
    {
        if (conninfo.isEmpty())
            return;
        PGconn* c = PQconnectdb(base.toUtf8().constData());
        PQclear(PQexec(c, ("DROP DATABASE IF EXISTS " + dbname + " WITH (FORCE)").toUtf8().constData()));
        PQfinish(c);
    }
};

PgDb& pgDb()
{
    static PgDb db;
    if (db.tried)
        return db;
    // Set before anything can fail, so a failure is kept and given to every later test without a
    // second attempt.
    db.tried = true;
    db.base = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
    if (db.base.isEmpty()) {
        db.error = QStringLiteral("ZEP_PG_CONNINFO not set");
        return db;
    }
    // The process id keeps test programs running at the same time on databases of their own.
    db.dbname = QStringLiteral("zep_test_screens_%1").arg(getpid());
    PGconn* c = PQconnectdb(db.base.toUtf8().constData());
    PQclear(PQexec(c, ("DROP DATABASE IF EXISTS " + db.dbname).toUtf8().constData()));
    // A failed connection also ends up here: PQexec then returns null, which PQresultStatus
    // reports as a fatal error. The message belongs to the connection and is copied before
    // PQfinish frees it.
    PGresult* r = PQexec(c, ("CREATE DATABASE " + db.dbname).toUtf8().constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
        db.error = QString::fromUtf8(PQerrorMessage(c));
    PQclear(r);
    PQfinish(c);
    const QString ci = db.base + QStringLiteral(" dbname=") + db.dbname;
    QString err;
    if (db.error.isEmpty() && !qv::db::CreatePostgres(qv::db::Catalog::Builtin(), ci, true, &err))
        db.error = err;
    if (db.error.isEmpty())
        db.conninfo = ci;
    return db;
}

bool touchesResetTable(const QString& stmt)
{
    // The space after the name keeps a table from matching a longer name that begins with it.
    for (const QString& t : kResetTables)
        if (stmt.contains(QStringLiteral("INTO ") + t + QLatin1Char(' '), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

void ScreenDbTest::SetUp()
{
    revenue::RegisterCatalogScreens();
    settings = {};
    settings.engine = GetParam();
    if (GetParam() == Engine::Sqlite) {
        static QTemporaryDir templ;
        static QString templError = [] {
            QString err;
            qv::db::CreateSqlite(qv::db::Catalog::Builtin(), templ.path(), true, &err);
            return err;
        }();
        ASSERT_TRUE(templError.isEmpty()) << templError.toStdString();
        dir = std::make_unique<QTemporaryDir>();
        for (const QFileInfo& f : QDir(templ.path()).entryInfoList({QStringLiteral("*.db")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(f.filePath(), QDir(dir->path()).filePath(f.fileName())));
        settings.sqlitePath = dir->path();
    } else {
        PgDb& db = pgDb();
        if (db.conninfo.isEmpty()) {
            // With ZEP_REQUIRE_PG at 1 a missing server fails the test instead of skipping it.
            if (qgetenv("ZEP_REQUIRE_PG") == "1")
                FAIL() << db.error.toStdString();
            GTEST_SKIP() << db.error.toStdString();
        }
        // Exec below connects with these settings, so they have to be in place first.
        settings.connInfo = db.conninfo;
        QStringList reset;
        for (const QString& t : kResetTables)
            reset << QStringLiteral("DELETE FROM ") + t;
        for (const QString& s : qv::db::Catalog::Builtin().demoStatements)
            if (touchesResetTable(s))
                reset << s;
        Exec(reset);
    }
    messages.clear();
    answerYes = true;
    // Stands in for the message boxes, so no test waits for a click: the text is recorded and a
    // yes/no question gets the answer in answerYes.
    handler = std::make_unique<qv::ScopedMessageHandler>([this](const qv::MessageRequest& r) {
        messages << r.text;
        if (r.buttons == qv::MsgButtons::YesNo)
            return answerYes ? qv::MsgAnswer::Yes : qv::MsgAnswer::No;
        return qv::MsgAnswer::Ok;
    });
    QV_DISP_MOD::ResetForTests();
    QV_DISP_MOD::SetViewerAliveCheck([] { return false; });
    QV_DISP_MOD::SetProcessEndHandler([](int) {});
    QV_DISP_MOD::ObjCount(1);   // the program's main object
    frame = std::make_unique<qv::MainForm>(QStringLiteral("ZEP"));
    frame->show();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    qv::data::ConfigureDatastores({QStringLiteral("Default"), QStringLiteral("finan")}, settings);
    qvcsgral_MOD::InitDataLayer();
}

void ScreenDbTest::TearDown()
{
    // The window goes while data layer and message handler are still there, and Pump carries out
    // its deferred deletions before the layer ends.
    frame.reset();
    Pump();
    qvdatadc_mod::EndDataLayer();
    handler.reset();
    QV_DISP_MOD::SetProcessEndHandler(nullptr);
    QV_DISP_MOD::SetViewerAliveCheck(nullptr);
}

std::unique_ptr<qv::data::DriverConnection> ScreenDbTest::Other()
{
    qv::data::DbError e;
    auto c = settings.engine == Engine::Sqlite ? qv::data::OpenSqlite(settings.sqlitePath, e)
                                               : qv::data::OpenPostgres(settings.connInfo, {}, {}, {}, e);
    EXPECT_TRUE(c) << e.message.toStdString();
    return c;
}

void ScreenDbTest::Exec(const QStringList& sql)
{
    auto c = Other();
    ASSERT_TRUE(c);
    // A failing statement returns before the commit, so the statements before it are not committed
    // either.
    for (const QString& s : sql)
        ASSERT_EQ(c->exec(s), 0) << s.toStdString() << ": " << c->error().message.toStdString();
    ASSERT_EQ(c->commit(), 0);
}

QString ScreenDbTest::Peek(const QString& sql)
{
    auto c = Other();
    if (!c)
        return {};
    auto st = c->prepare(sql);
    if (!st)
        return QStringLiteral("<error: ") + c->error().message + QLatin1Char('>');
    // An empty result may mean a null, a failed execution or a blank value; only a statement that
    // does not prepare gives an error text.
    if (st->execute({}) != 0 || st->isNull(0))
        return {};
    int n = 0;
    const char* p = st->text(0, &n);
    return QString::fromUtf8(p, n).trimmed();
}

int ScreenDbTest::Shown(const QString& fragment) const
{
    int n = 0;
    for (const QString& m : messages)
        if (m.contains(fragment))
            ++n;
    return n;
}

void ScreenDbTest::Pump()
{
    // Handled events may post new ones, hence several rounds. Deferred deletions are sent
    // separately because processEvents can leave them waiting.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace screentest
