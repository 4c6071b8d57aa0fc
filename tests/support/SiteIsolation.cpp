/*
 * Alters the test database's default isolation through OnServer when the object is made and takes
 * the change back when it is destroyed. The constructor fills database_ only when there is a level
 * to set, so an empty name tells the destructor there is nothing to undo.
 */
#include "tests/support/SiteIsolation.h"

#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QRegularExpressionMatchIterator>

namespace zeptest {

SiteIsolation::SiteIsolation(Engine engine, const QString& conninfo, const QString& level) : conninfo_(conninfo)
{
    if (engine != Engine::Postgres || level.isEmpty())
        return;
    // the last one named is the one connected to
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("\\bdbname=(\\S+)")).globalMatch(conninfo))
        database_ = m.captured(1);
    EXPECT_FALSE(database_.isEmpty()) << "no database in " << conninfo.toStdString();
    const QString refused = OnServer(conninfo_, QStringLiteral("ALTER DATABASE %1 SET default_transaction_isolation "
                                                               "= '%2'")
                                                    .arg(database_, level));
    EXPECT_EQ(refused, QString()) << level.toStdString();
}

SiteIsolation::~SiteIsolation()
{
    // RESET removes the database's own setting; no earlier value was read that could be put back.
    if (!database_.isEmpty())
        EXPECT_EQ(OnServer(conninfo_, QStringLiteral("ALTER DATABASE %1 RESET default_transaction_isolation")
                                          .arg(database_)),
                  QString());
}

QStringList SiteIsolation::Levels(Engine engine)
{
    // One empty string, not an empty list, so that a loop over the levels still runs its body
    // once.
    if (engine != Engine::Postgres)
        return {QString()};
    return {QStringLiteral("read committed"), QStringLiteral("repeatable read"), QStringLiteral("serializable")};
}

} // namespace zeptest
