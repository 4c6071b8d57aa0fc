#pragma once
// The settings a program reads, given to it as a user's installation gives
// them: the program's INI file, written by the test, and the run's day.

#include <QDate>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace zeptest {

// A program's INI file of the test's own, the one the program reads
// (QV_DISP_MOD::IniFile) while this object lives; the file named before is
// named again afterwards.
class TestSettings {
public:
    // The file starts with `text` (INI lines; may be empty).
    explicit TestSettings(const QString& text = {});
    ~TestSettings();
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    // Writes one value into the file (the other lines kept); false when it
    // cannot be written.
    bool Set(const QString& section, const QString& key, const QString& value);
    const QString& Path() const { return path_; }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    QString previous_;
};

// Writes one value into an INI file (the other lines kept; the file made when
// missing); false when it cannot be written.
bool WriteSetting(const QString& path, const QString& section, const QString& key, const QString& value);

// The run's day (runtime/core/Clock.h) fixed while this object lives.
class FixedDay {
public:
    explicit FixedDay(const QDate& day);
    ~FixedDay();
    FixedDay(const FixedDay&) = delete;
    FixedDay& operator=(const FixedDay&) = delete;
};

} // namespace zeptest
