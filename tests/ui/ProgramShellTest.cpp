// The piece the four programs' main objects share: the environment named by
// the site's service, the account lists of the settings, and the road of a
// menu id or an object name to the shell or its menu module.
#include "UiTestSupport.h"

#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QVMenuBar.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace {

TEST(ProgramShell, EnvironmentOfTheSiteService) {
    struct Case {
        const char* site;
        const char* development;
        const char* qa;
        const char* caption;
        const char* name;
    };
    const Case cases[] = {
        {"DEMO", "DEMO", "QA", "DEV", "Desarrollo"},
        {"QA", "DEMO", "QA", "QAC", "Ambiente QA"},
        {"DEMO", "DEMO", "DEMO", "DEV", "Desarrollo"},   // the first that matches
        {"demo", "DEMO", "QA", "fallback", ""},          // letter case counts
        {"", "", "", "fallback", ""},                    // an empty service selects nothing
        {"OTRO", "DEMO", "QA", "fallback", ""},
    };
    for (const Case& c : cases) {
        const qv::ServiceEnvironment e = qv::EnvironmentOfService(
            QString::fromLatin1(c.site),
            {{QString::fromLatin1(c.development), QStringLiteral("DEV"), QStringLiteral("Desarrollo")},
             {QString::fromLatin1(c.qa), QStringLiteral("QAC"), QStringLiteral("Ambiente QA")}},
            QStringLiteral("fallback"));
        EXPECT_EQ(e.caption, QString::fromLatin1(c.caption)) << c.site;
        EXPECT_EQ(e.name, QString::fromLatin1(c.name)) << c.site;
    }
}

TEST(ProgramShell, SettingListKeepsTheAccountsAsWritten) {
    EXPECT_EQ(qv::SettingList(QStringLiteral(" ADMIN , captura,, ,X ")), QStringList({"ADMIN", "captura", "X"}));
    EXPECT_TRUE(qv::SettingList(QString()).isEmpty());
}

// A shell that knows one id and one object name.
QStringList formMenuIds;
void recordFormMenu(qv::MainForm*, qv::QVMenuBar&, const QString& id) { formMenuIds << id; }

class OneEntryShell : public qv::ProgramShell {
public:
    OneEntryShell() : ProgramShell(QStringLiteral("UNOENTRADA"), {.formMenu = recordFormMenu}, {}) {}
    QStringList ran;
    QStringList openedByName;

protected:
    bool RunMenuId(const QString& id) override {
        if (id != u"Id_uno") return false;
        ran << id;
        return true;
    }
    bool OpenByName(const QString& object, qv::TargetArgs& args) override {
        if (object != u"TUNO") return false;
        openedByName << object;
        args.unit = 9;
        return true;
    }
};

TEST(ProgramShell, MenuIdsAndObjectNamesReachTheShell) {
    uitest::app();
    formMenuIds.clear();
    OneEntryShell shell;
    shell.QVDspMnu(BQVM_MOD::MenuBar(), QStringLiteral("Id_uno"));
    shell.QVDspMnu(BQVM_MOD::MenuBar(), QStringLiteral("Id_otro"));
    EXPECT_EQ(shell.ran, QStringList{"Id_uno"});
    EXPECT_EQ(formMenuIds, QStringList{"Id_otro"});
    // other screens open the shell's targets by name while it lives
    qv::TargetArgs args{.branch = 1, .unit = 1};
    EXPECT_TRUE(qv::OpenScreenTarget(QStringLiteral("TUNO"), args));
    EXPECT_EQ(args.unit, 9);
    EXPECT_FALSE(qv::OpenScreenTarget(QStringLiteral("TDOS"), args));
    EXPECT_EQ(shell.openedByName, QStringList{"TUNO"});
}

TEST(ProgramShell, AGoneShellOpensNothing) {
    uitest::app();
    { OneEntryShell shell; }
    qv::TargetArgs args;
    EXPECT_FALSE(qv::OpenScreenTarget(QStringLiteral("TUNO"), args));
}

TEST(ProgramShell, RegistryHandsOutCopies) {
    qv::TargetRegistry<std::function<int()>> registry;
    registry.Register(QStringLiteral("A"), [] { return 1; });
    const auto found = registry.Find(QStringLiteral("A"));
    registry.Register(QStringLiteral("A"), [] { return 2; });   // replaced while the copy is held
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)(), 1);
    EXPECT_EQ((*registry.Find(QStringLiteral("A")))(), 2);
    registry.Unregister(QStringLiteral("A"));
    EXPECT_FALSE(registry.Has(QStringLiteral("A")));
    EXPECT_FALSE(registry.Find(QStringLiteral("A")));
}

} // namespace
