// The piece the four programs' main objects share: the environment named by
// the site's service, the account lists of the settings, and the road of a
// menu id or an object name to the shell or its menu module.
#include "UiTestSupport.h"

#include "tests/support/RunDay.h"
#include "tests/support/TestSettings.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Date.h"
#include "runtime/core/IniFile.h"
#include "runtime/ui/AccountList.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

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

TEST(ProgramShell, AccountListKeepsTheAccountsAsWritten) {
    using qv::AccountList;
    EXPECT_EQ(AccountList::FromText(QStringLiteral(" ADMIN , captura,, ,X "), qv::AccountMatch::Trimmed).Accounts(),
              QStringList({"ADMIN", "captura", "X"}));
    EXPECT_TRUE(AccountList::FromText(QString(), qv::AccountMatch::Trimmed).IsEmpty());
}

// The one reader of the settings' account lists: the accounts as written
// (blanks around them and empty parts dropped), looked up trimmed or with
// only the trailing blanks dropped, letter case kept, or without the trailing
// blanks in any letter case; no INI file, no list.
TEST(ProgramShell, AccountListReadsTheSettingAndComparesAsTheRuleSays) {
    using qv::AccountMatch;
    const QString before = QV_DISP_MOD::IniFile;
    {
        const zeptest::TestSettings settings(QStringLiteral("[UPELDORIX]\nMarks= ADMIN , captura,, ,X \n"));
        EXPECT_EQ(qv::AccountList(QStringLiteral("upeldorix"), QStringLiteral("MARKS"), AccountMatch::Trimmed).Accounts(),
                  QStringList({"ADMIN", "captura", "X"}));
        const struct {
            const char* account;
            bool trimmed, trailing, capitals;
        } cases[] = {{"ADMIN", true, true, true},      {"ADMIN  ", true, true, true}, {"  ADMIN", true, false, false},
                     {"admin", false, false, true},    {"Admin ", false, false, true}, {"captura", true, true, true},
                     {"CAPTURA", false, false, true},  {"x ", false, false, true},    {"", false, false, false},
                     {"   ", false, false, false},     {"Y", false, false, false},    {"ADMI", false, false, false}};
        const qv::AccountList trimmed(QStringLiteral("UPELDORIX"), QStringLiteral("Marks"), AccountMatch::Trimmed);
        const qv::AccountList trailing(QStringLiteral("UPELDORIX"), QStringLiteral("Marks"),
                                       AccountMatch::TrailingBlanks);
        const qv::AccountList capitals(QStringLiteral("UPELDORIX"), QStringLiteral("Marks"),
                                       AccountMatch::TrailingBlanksCapitals);
        for (const auto& c : cases) {
            EXPECT_EQ(trimmed.Contains(QString::fromLatin1(c.account)), c.trimmed) << '"' << c.account << '"';
            EXPECT_EQ(trailing.Contains(QString::fromLatin1(c.account)), c.trailing) << '"' << c.account << '"';
            EXPECT_EQ(capitals.Contains(QString::fromLatin1(c.account)), c.capitals) << '"' << c.account << '"';
        }
        EXPECT_EQ(capitals.Accounts(), QStringList({"ADMIN", "captura", "X"}));   // kept as written
        EXPECT_TRUE(qv::AccountList(QStringLiteral("UPELDORIX"), QStringLiteral("Other"), AccountMatch::Trimmed).IsEmpty());
    }
    EXPECT_EQ(QV_DISP_MOD::IniFile, before);
    QV_DISP_MOD::IniFile.clear();
    EXPECT_FALSE(qv::AccountList(QStringLiteral("UPELDORIX"), QStringLiteral("Marks"), AccountMatch::Trimmed)
                     .Contains(QStringLiteral("ADMIN")));
}

// A fixed day of the run is the day every reading of the clock gives, the
// time of day still the real one; unfixed, the workstation's clock again.
TEST(ProgramShell, TheRunsFixedDayIsEveryClocksDay) {
    {
        const zeptest::FixedDay day(QDate(2028, 2, 29));
        EXPECT_EQ(qv::Date::Today(), qv::Date::fromYmd(2028, 2, 29));
        EXPECT_EQ(qv::Date::Now().datePart(), qv::Date::fromYmd(2028, 2, 29));
        EXPECT_EQ(qv::clock::Today(), QDate(2028, 2, 29));
        EXPECT_EQ(qv::clock::OnTheDay(QStringLiteral("2026-12-28 23:59:58")), QStringLiteral("2028-02-29 23:59:58"));
        EXPECT_EQ(qv::clock::OnTheDay(QString()), QString());
    }
    // Back to the run's own day: the machine's, or the one the whole run is fixed to.
    const QString back = zeptest::RunDay().isValid() ? zeptest::RunDay().toString(Qt::ISODate) + QStringLiteral(" 23:59:58")
                                                      : QStringLiteral("2026-12-28 23:59:58");
    EXPECT_EQ(qv::clock::OnTheDay(QStringLiteral("2026-12-28 23:59:58")), back);
    const QDate today = qv::clock::Today();
    EXPECT_TRUE(qv::clock::Today() == today || qv::clock::Today() == today.addDays(1));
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

// A program's targets: the rows of its tables (a row without an object or an
// opening plugs in nothing), each called with its object name, and a target
// plugged in one at a time in place of a row of the same name.
struct Opened {
    QStringList objects;
};
struct Values {
    int unit = 0;
};
TEST(ProgramShell, TargetTablesPlugInTheirRowsAndHandTheObjectName) {
    using Row = qv::ShellTarget<Opened, Values>;
    const Row rows[] = {
        {"TUNO", [](Opened& o, const QString& object, Values& v) { o.objects << object; v.unit = 1; }},
        {"TDOS", [](Opened& o, const QString& object, Values& v) { o.objects << object; v.unit = 2; }},
        {"", [](Opened& o, const QString&, Values&) { o.objects << QStringLiteral("unnamed"); }},
        {"TSIN"},
    };
    qv::ShellTargets<Opened, Values> targets;
    targets.RegisterRows(rows);
    Opened shell;
    Values v;
    EXPECT_TRUE(targets.Run(shell, QStringLiteral("TDOS"), v));
    EXPECT_EQ(v.unit, 2);
    EXPECT_TRUE(targets.Run(shell, QStringLiteral("TUNO"), v));
    EXPECT_EQ(v.unit, 1);
    EXPECT_FALSE(targets.Has(QString()));
    EXPECT_FALSE(targets.Has(QStringLiteral("TSIN")));
    EXPECT_FALSE(targets.Run(shell, QStringLiteral("TSIN"), v));
    EXPECT_EQ(shell.objects, QStringList({"TDOS", "TUNO"}));
    // one plugged in by hand replaces the row; unplugged, the object has none
    targets.Register(QStringLiteral("TUNO"), [](Opened&, const QString&, Values& val) { val.unit = 9; });
    EXPECT_TRUE(targets.Run(shell, QStringLiteral("TUNO"), v));
    EXPECT_EQ(v.unit, 9);
    targets.Unregister(QStringLiteral("TUNO"));
    EXPECT_FALSE(targets.Run(shell, QStringLiteral("TUNO"), v));
    EXPECT_EQ(shell.objects, QStringList({"TDOS", "TUNO"}));
}

// A menu module as the programs have one: a menu tree and one tool-bar
// button, counting how often the menu is built.
int menuBuilds = 0;
const qv::MenuTreeEntry kTree[] = {
    {.parent = 0, .index = 1, .caption = "&Archivo", .id = "Id_archivo", .popup = true},
    {.parent = 1, .index = 2, .caption = "&Salir", .id = "Id_salir"},
};
void buildTree(qv::QVMenuBar& mb, qv::MainForm* form, int extra) {
    ++menuBuilds;
    qv::BuildMenuTree(mb, form, extra, QStringLiteral("BMNUPRUEBA"), 2, kTree);
}
void buildButtons(qv::QVToolBar& tb, QToolBar* bar) {
    if (!qv::ClaimToolBar(tb, bar, QStringLiteral("BMNUPRUEBA"), 1)) return;
    tb.AddBtn(QStringLiteral("Id_salir"), QStringLiteral("&Salir"), QString(), false);
}

// A screen with its own buttons that waits, as the login does.
class Covering : public qv::QVScreen {
public:
    Covering() : QVScreen(QStringLiteral("WCUBRE")) {
        setMenuMode(MenuMode::OwnButtons);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(new QLineEdit(this));
    }
};

struct Bars {
    int builds = 0;
    QStringList menus;
    QStringList buttons;
    bool operator==(const Bars&) const = default;
};
Bars barsOf(qv::MainForm& frame) {
    Bars b{menuBuilds, {}, {}};
    for (QAction* a : frame.menuBar()->actions()) b.menus << a->text();
    for (QAction* a : frame.toolBar()->actions()) b.buttons << a->objectName();
    return b;
}
void PrintTo(const Bars& b, std::ostream* os) {
    *os << b.builds << " builds, menus " << b.menus.join(QLatin1Char(',')).toStdString() << ", buttons "
        << b.buttons.join(QLatin1Char(',')).toStdString();
}

// A shell whose start step shows the covering screen, or nothing.
class StartingShell : public qv::ProgramShell {
public:
    explicit StartingShell(bool covered)
        : ProgramShell(QStringLiteral("UPRUEBA"), {.buildMenu = buildTree, .buildToolBar = buildButtons}, {}),
          covered_(covered) {
        setEntryKind(EntryKind::NonWaiting);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(MakeExitButton("cmdSalir"));
    }
    Bars whileCovered, afterCovered;

protected:
    void QVStart() override {
        if (!covered_) return;
        Covering covering;
        uitest::Later([this, &covering] {
            whileCovered = barsOf(*qv::MainForm::Instance());
            covering.Unload();
        });
        covering.QVObjDsp();
        afterCovered = barsOf(*qv::MainForm::Instance());
    }
    bool RunMenuId(const QString&) override { return false; }
    bool OpenByName(const QString&, qv::TargetArgs&) override { return false; }

private:
    bool covered_;
};

class ShellStart : public uitest::FrameTest {};

// The shell's menu and tool bar are built once, when the shell is seen: not
// for the login its start step shows over it (which takes them down), but
// as soon as the login is gone, or at the end of a start step that showed
// nothing over it.
TEST_F(ShellStart, MenuAndToolBarAreBuiltOnceWhenTheShellIsSeen) {
    const Bars built{1, {QStringLiteral("&Archivo")}, {QStringLiteral("Id_salir")}};
    for (bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "covered by a login" : "nothing over it");
        QV_DISP_MOD::ResetForTests();   // the last shell's end ended the program
        BQVM_MOD::Reset();
        menuBuilds = 0;
        StartingShell shell(covered);
        qv::StartValues values;
        shell.QVObjDsp(values);
        if (covered) {
            EXPECT_EQ(shell.whileCovered, (Bars{0, {}, {}}));
            EXPECT_EQ(shell.afterCovered, built);
        }
        EXPECT_EQ(barsOf(*frame), built);
        shell.Unload();
    }
}

// The start's busy cursor, as the main object finds it when the start calls it
// (the frame shown, no screen active yet): the busy cursor on a start that has
// been slow so far or whose datastores are on a server, none on a quick start
// on the embedded engine.
TEST(StartWait, BusyCursorOverTheFrameOnASlowStartOrAServer) {
    uitest::app();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString programFolder = qv::ProgramSettingsFolder();
    qv::SetProgramSettingsFolderForTests(folder.path());
    struct Case {
        const char* what;
        bool slowSoFar;
        const char* database;
        bool busy;
    };
    const QString sqlite = QStringLiteral("Engine=sqlite\nPath=") + folder.path();
    const Case cases[] = {
        {"quick, embedded", false, "sqlite", false},
        {"slow so far, embedded", true, "sqlite", true},
        {"quick, on a server", false, "postgres", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile ini(folder.filePath(QStringLiteral("ZEPSTART.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write((QStringLiteral("[Database]\n") +
                   (qstrcmp(c.database, "sqlite") == 0 ? sqlite
                                                       : QStringLiteral("Engine=postgres\nConnInfo=host=127.0.0.1 user=zep")) +
                   QStringLiteral("\n"))
                      .toUtf8());
        ini.close();

        struct Watcher : qv::MainObject {
            std::optional<Qt::CursorShape>* seen;
            int QVObjDsp(qv::StartValues&) override {
                const QCursor* c = QApplication::overrideCursor();
                *seen = c ? std::optional(c->shape()) : std::nullopt;
                QV_DISP_MOD::EndFromFrame();
                return 0;
            }
        };
        std::optional<Qt::CursorShape> seen;
        QV_DISP_MOD::ResetForTests();
        std::vector<int> ends;
        QV_DISP_MOD::SetProcessEndHandler([&ends](int code) { ends.push_back(code); });
        QV_DISP_MOD::BeginStart();
        if (c.slowSoFar) std::this_thread::sleep_for(std::chrono::milliseconds(QV_DISP_MOD::StartWaitSeenMs + 20));
        EXPECT_EQ(QV_DISP_MOD::Run(QStringLiteral("ZEPSTART"),
                                   [&seen] {
                                       auto w = std::make_unique<Watcher>();
                                       w->seen = &seen;
                                       return std::unique_ptr<qv::MainObject>(std::move(w));
                                   },
                                   QString()),
                  0);
        QV_DISP_MOD::SetProcessEndHandler(nullptr);
        EXPECT_EQ(ends, std::vector<int>{0});
        EXPECT_EQ(seen, c.busy ? std::optional(Qt::WaitCursor) : std::nullopt);
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    qv::SetProgramSettingsFolderForTests(programFolder);
}

// A server whose account the settings do not name: the program says which
// setting is missing and where to write it before its login, connects to
// nothing (never as the operating system's account) and ends without an
// error code; an account named in any of the places the settings allow
// starts it.
TEST(StartWait, AServerAccountNobodyNamedIsToldBeforeTheLogin) {
    uitest::app();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString programFolder = qv::ProgramSettingsFolder();
    qv::SetProgramSettingsFolderForTests(folder.path());
    const QByteArray pgUser = qgetenv("PGUSER");
    qunsetenv("PGUSER");
    const struct {
        const char* settings;
        bool named;
    } cases[] = {
        {"[Database]\nEngine=postgres\nConnInfo=host=127.0.0.1 port=1\n", false},
        {"[Database]\nEngine=postgres\nConnInfo=host=127.0.0.1 port=1\n[Datastore_KELD2015]\nUser=zep\n", false},
        {"[Database]\nEngine=postgres\nConnInfo=host=127.0.0.1 port=1 user=zep\n", true},
        {"[Database]\nEngine=postgres\nConnInfo=host=127.0.0.1 port=1\n[Datastore_Default]\nUser=zep\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        QFile ini(folder.filePath(QStringLiteral("ZEPSTART.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.settings);
        ini.close();
        struct Watcher : qv::MainObject {
            bool* ran;
            int QVObjDsp(qv::StartValues&) override {
                *ran = true;
                QV_DISP_MOD::EndFromFrame();
                return 0;
            }
        };
        bool ran = false;
        QStringList told;
        qv::ScopedMessageHandler messages([&told](const qv::MessageRequest& m) {
            told << m.text;
            return qv::MsgAnswer::Ok;
        });
        QV_DISP_MOD::ResetForTests();
        QV_DISP_MOD::SetProcessEndHandler([](int) {});
        QV_DISP_MOD::BeginStart();
        EXPECT_EQ(QV_DISP_MOD::Run(QStringLiteral("ZEPSTART"),
                                   [&ran] {
                                       auto w = std::make_unique<Watcher>();
                                       w->ran = &ran;
                                       return std::unique_ptr<qv::MainObject>(std::move(w));
                                   },
                                   QString()),
                  0);
        QV_DISP_MOD::SetProcessEndHandler(nullptr);
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        EXPECT_EQ(ran, c.named) << told.join(" | ").toStdString();
        if (c.named) {
            EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
            continue;
        }
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith("Falta la cuenta con la que el programa se conecta al servidor de base de datos: "
                                       "escriba User=<cuenta> (y Password=<contraseña>) en la sección "
                                       "[Datastore_Default] de su archivo "))
            << told[0].toStdString();
        EXPECT_TRUE(told[0].contains("ZEP/ZEPSTART.INI")) << told[0].toStdString();
        EXPECT_FALSE(told[0].contains("Error code")) << told[0].toStdString();
    }
    if (!pgUser.isEmpty()) qputenv("PGUSER", pgUser);
    qv::SetProgramSettingsFolderForTests(programFolder);
}

} // namespace
