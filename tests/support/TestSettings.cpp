/*
 * Swaps process-wide values, the INI file name and the day, for a test's own while an object
 * lives.
 */
#include "tests/support/TestSettings.h"

#include "tests/support/RunDay.h"

#include "runtime/core/Clock.h"
#include "runtime/core/IniFile.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zeptest {

TestSettings::TestSettings(const QString& text)
    : dir_(std::make_unique<QTemporaryDir>()), previous_(QV_DISP_MOD::IniFile)
{
    path_ = dir_->filePath(QStringLiteral("PROGRAM.INI"));
    QFile f(path_);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text.toUtf8());
    QV_DISP_MOD::IniFile = path_;
}

// Each object puts back the name it found, so nested ones must end in reverse order of their
// making.
TestSettings::~TestSettings() { QV_DISP_MOD::IniFile = previous_; }

bool TestSettings::Set(const QString& section, const QString& key, const QString& value)
{
    return WriteSetting(path_, section, key, value);
}

bool WriteSetting(const QString& path, const QString& section, const QString& key, const QString& value)
{
    qv::IniFile ini(path);
    return ini.SetValue(section, key, value) && ini.Save(path, false);
}

FixedDay::FixedDay(const QDate& day) { qv::clock::FixTodayForTests(day); }
// Goes back to RunDay(), not to the day fixed before: once an inner FixedDay ends, an outer one is
// no longer in force.
FixedDay::~FixedDay() { qv::clock::FixTodayForTests(RunDay()); }

} // namespace zeptest
