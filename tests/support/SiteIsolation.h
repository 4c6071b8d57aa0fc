#pragma once
// A site's default isolation on the tests' server: the test database's
// sessions made from now on start at `level` unless they set their own
// (ALTER DATABASE ... SET default_transaction_isolation, as a site may),
// until the end of the scope. Nothing on the embedded engine, which has one
// isolation.
//
//     for (const QString& level : zeptest::SiteIsolation::Levels(GetParam())) {
//         SCOPED_TRACE(level.toStdString());
//         const zeptest::SiteIsolation site(GetParam(), settings.connInfo, level);
//         ... two programs started now meet at a row ...
//     }

#include "tests/support/TestDb.h"

#include <QString>
#include <QStringList>

namespace zeptest {

class SiteIsolation {
public:
    SiteIsolation(Engine engine, const QString& conninfo, const QString& level);
    ~SiteIsolation();
    SiteIsolation(const SiteIsolation&) = delete;
    SiteIsolation& operator=(const SiteIsolation&) = delete;

    // The server's three levels ("read committed", "repeatable read",
    // "serializable"); one empty level on the embedded engine.
    static QStringList Levels(Engine engine);

private:
    QString conninfo_, database_;
};

} // namespace zeptest
