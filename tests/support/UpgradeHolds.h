#pragma once
// The database's upgrade as another program holding it, for a clerk's
// program behind it: on the embedded engine the upgrade's mark beside the
// database, held as a running upgrade holds it, with its writes in a process
// of its own; on the server a session named as the upgrade names its own.
// It holds what its statements write until it rolls back or goes.
//
//     zeptest::UpgradeHolds upgrade(settings);   // or (settings, OtherProgram()): a clerk's
//     ASSERT_TRUE(upgrade.Ready());
//     ASSERT_EQ(upgrade->exec("UPDATE ..."), 0);

#include "tests/support/OtherProgramProcess.h"

#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/data/UpgradeMark.h"

#include <QString>

#include <memory>
#include <utility>

namespace zeptest {

class UpgradeHolds {
public:
    // `clerk`, where given, another clerk's program holding instead (a case
    // that runs behind both): used as it is.
    explicit UpgradeHolds(const qv::data::DataSettings& settings,
                          std::unique_ptr<qv::data::DriverConnection> clerk = nullptr) {
        qv::data::DbError e;
        if (clerk) {
            conn_ = std::move(clerk);
        } else if (settings.engine == qv::data::Engine::Sqlite) {
            mark_ = std::make_unique<qv::data::UpgradeMark>(settings.sqlitePath);
            conn_ = OpenOtherProgram(settings.sqlitePath, e);
        } else {
            conn_ = qv::data::OpenPostgres(settings.connInfo + QStringLiteral(" application_name='zepdb upgrade'"), {}, {},
                                           {}, e);
        }
        error_ = e.message;
    }
    bool Ready() const { return conn_ != nullptr; }
    const QString& Error() const { return error_; }
    qv::data::DriverConnection* operator->() const { return conn_.get(); }

    // What the clerk is told behind it: its words, then what was not done.
    static bool Told(const QString& message, const QString& undone) {
        return message.startsWith(QStringLiteral("La base de datos la está poniendo al día zepdb upgrade, con la cuenta ")) &&
               message.endsWith(QStringLiteral("; ") + undone + u'.');
    }

private:
    std::unique_ptr<qv::data::UpgradeMark> mark_;
    std::unique_ptr<qv::data::DriverConnection> conn_;
    QString error_;
};

} // namespace zeptest
