#pragma once
// The mark `zepdb upgrade` leaves beside an embedded database while it holds
// it (the whole database, for as long as it brings it up): which tool, the
// machine and process that run it, the account it runs as and since when. A
// program whose write the database refuses as busy reads it to say what
// holds the database, where it would otherwise say only "another program". On the
// server the upgrade's session names itself instead ("zepdb upgrade", its
// application name). Never a database file: the mark is a file of its own.

#include <QString>

namespace qv::data {

struct UpgradeMarkRead {
    bool present = false;   // a mark of a tool still running
    QString account, since;   // "admin", "10:02"
};

class UpgradeMark {
public:
    // Leaves the mark in `folder` (the one holding "<SCHEMA>.db"); it goes
    // with the object. A mark that cannot be written is no failure of the
    // upgrade: the programs then say "another program".
    explicit UpgradeMark(const QString& folder);
    ~UpgradeMark();
    UpgradeMark(const UpgradeMark&) = delete;
    UpgradeMark& operator=(const UpgradeMark&) = delete;

    // The mark in `folder`, if one is there of an upgrade still running (a
    // mark its upgrade no longer holds, the upgrade killed, is none).
    static UpgradeMarkRead Read(const QString& folder);

private:
    QString path_;
    int fd_ = -1;   // the mark, held locked while the upgrade runs
};

} // namespace qv::data
