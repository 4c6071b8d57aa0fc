/*
 * Gives the process settings folders under one root and points the environment and the program's
 * settings folder at them from a static initializer. The single Isolation object notes the places
 * named by the environment first, then either takes over the root a parent test left there or
 * makes a new one. Only the program that made the root empties or deletes it, so a child process
 * cannot pull the folders away from its parent.
 */
#include "tests/support/SettingsIsolation.h"

#include "runtime/core/IniFile.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace zeptest {
namespace {

// Names the run's places to the programs a test starts.
constexpr const char* kRootVariable = "ZEP_TEST_SETTINGS_ROOT";

std::string variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct Isolation {
    std::string root;
    std::string machineSystem, machineUser;
    bool own = false;   // made by this program (removed at its end)

    Isolation() {
        // Both places have to be read before setenv replaces the variables below.
        const std::string system = variable("ZEP_SYSTEM_CONFIG_DIR");
        machineSystem = system.empty() ? "/etc/zep" : system;
        const std::string xdg = variable("XDG_CONFIG_HOME");
        // A relative XDG_CONFIG_HOME is passed over: with "conf" there and HOME=/home/x the result
        // is /home/x/.config/ZEP.
        machineUser = (!xdg.empty() && xdg[0] == '/' ? xdg : variable("HOME") + "/.config") + "/ZEP";

        root = variable(kRootVariable);
        if (!isFolder(root)) {
            const std::string tmp = variable("TMPDIR");
            std::string name = (tmp.empty() ? std::string("/tmp") : tmp) + "/zep-settings-XXXXXX";
            // mkdtemp writes the final name over the X characters, so it needs a writable,
            // null-terminated copy.
            std::vector<char> buffer(name.begin(), name.end());
            buffer.push_back('\0');
            if (!::mkdtemp(buffer.data())) {
                std::fprintf(stderr, "cannot make the test's settings folders under %s\n", name.c_str());
                std::abort();
            }
            root = buffer.data();
            own = true;
            for (const char* sub : {"/program", "/system", "/config"}) ::mkdir((root + sub).c_str(), 0700);
            ::setenv(kRootVariable, root.c_str(), 1);
            ::setenv("ZEP_SYSTEM_CONFIG_DIR", (root + "/system").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
            for (const char* key : {"ZEP_SITE_KEY", "ZEP_SITE_KEY_FILE", "ZEP_DOCUMENT_KEY", "ZEP_DOCUMENT_KEY_FILE"})
                ::unsetenv(key);
        }
        qv::SetProgramSettingsFolderForTests(QString::fromLocal8Bit((root + "/program").c_str()));
    }
    ~Isolation() {
        if (!own) return;
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

// The local static is built on first use, so a call from another file's static initializer finds
// the folders ready too.
const Isolation& isolation() {
    static const Isolation i;
    return i;
}

// Made before main() runs, so that nothing reads a setting first.
const Isolation& g_madeAtStart = isolation();

} // namespace

QString OwnSettingsRoot() { return QString::fromLocal8Bit(isolation().root.c_str()); }

void EmptyOwnSettingsPlaces() {
    const Isolation& i = isolation();
    if (!i.own) return;
    for (const char* sub : {"/program", "/system", "/config"}) {
        std::error_code ignored;
        // The paths are gathered before any is deleted, so the folder does not change under the
        // iterator.
        std::vector<std::filesystem::path> left;
        for (const auto& entry : std::filesystem::directory_iterator(i.root + sub, ignored)) left.push_back(entry.path());
        for (const auto& path : left) std::filesystem::remove_all(path, ignored);
    }
}

QStringList MachineSettingsFolders() {
    // applicationDirPath needs an application object; without one the first entry is an empty
    // string.
    return {QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(),
            QString::fromLocal8Bit(isolation().machineSystem.c_str()),
            QString::fromLocal8Bit(isolation().machineUser.c_str())};
}

} // namespace zeptest
